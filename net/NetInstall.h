#pragma once
// Joins the game-server client to the game: fills the network queue's slot
// of the persistent root (NetworkManager, and level play's game-data
// reports and game-info request under FZ2::IGameDataReport and
// FZ2::IGameInfoRequest), binds the shell's INetworkQueue port
// and registers every command's response by its handler name; once the
// boot's services exist the commands take their app events.
//
//   FZ2::Network::NetInstall::Install();   // after AppShell::Install
namespace FZ2::Network {

class NetInstall {
public:
    static void Install();
    // The responses of the commands built here, by handler name.
    static void RegisterResponses();
    // Hands the commands their collaborators (ProtocolParts) from the
    // registry; the boot runs it once its services exist.
    static void WireProtocols();
};

}  // namespace FZ2::Network
