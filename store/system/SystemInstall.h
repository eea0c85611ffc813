#pragma once
// Wires the system popups into the boot: the notice manager and customer
// support in their slots of the persistent registry, the popup templates
// (notices, settings, the four deletion popups, rating, coming soon), the desktop
// support stand-in and its screen, and the popups' collaborators
// (SystemParts) once the boot scene's registry exists. Called once from
// GameWiring::Install.
namespace FZ2::SystemPopups::SystemInstall {

void RegisterTemplates();
void Install();

}  // namespace FZ2::SystemPopups::SystemInstall
