#pragma once
// The level flow's part of the boot: the templates of the level-start,
// completed, gate-unlock, congratulations, level-failure, stuck and quit
// popups in the general pool,
// the world map's gate-key check port bound to RequestGateKeyCheckCommand,
// the gate commands bound to the game server's queue (NetGateCommands),
// and the title scene.
//
//   FZ2::LevelFlowServices::Install();   // in main, after MapServices::Install
namespace FZ2::LevelFlowServices {

void Install();
// Registers the level flow's popup templates (again) in the general pool.
void RegisterTemplates();

}  // namespace FZ2::LevelFlowServices
