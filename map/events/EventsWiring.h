#pragma once
// Installs the live events (honey boost, piggy bank, sales promotion): their
// services in the persistent registry, the game information's hand-over
// to them, the piggy bank's port for the popup framework, the popup
// templates, and the events' parts at every scene build.
//
//   FZ2::Events::EventsWiring::Install();   // from the game's install list
namespace FZ2::Events::EventsWiring {

void RegisterTemplates();
// Fills the events' parts from the registry (a step of every scene build).
void Wire();
void Install();

}  // namespace FZ2::Events::EventsWiring
