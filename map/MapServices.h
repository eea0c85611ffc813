#pragma once
// The world map's part of the boot: its persistent services take their
// slots in the boot scene's root and the shell's ports reach them.
//
//   FZ2::MapServices::Install();   // in main, after AppShell::Install
namespace FZ2::MapServices {

// Fills the persistent root's PetFreeTimeManager and HeartTimeManager slots
// and binds the shell's IPetFreeTime and IHeartTime ports to them; gives
// the start data the reader of the packed world-map layout.
void Install();

}  // namespace FZ2::MapServices
