#pragma once
// The pets' part of the game: the pets popup's template in the general
// pool, the world map's pet tutorial (its step templates, its service in
// the world map's registry, the shell's pet-tutorial port), what the
// economy answers do in the pets popup, and the wiring of the pets' parts
// at every scene build.
//
//   FZ2::PetsInstall::Install();   // in GameWiring::Install
namespace FZ2::PetsInstall {

void Install();
// The parts from the registry, made the active ones (as a scene build does).
void Wire(bool worldMap);
// Registers the pets popup's template (again) in the general pool.
void RegisterTemplates();

}  // namespace FZ2::PetsInstall
