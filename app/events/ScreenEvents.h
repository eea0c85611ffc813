#pragma once
// Marker events the title and the world map raise on the bus for the
// analytics layer, which turns them into its timing events and start-up
// funnel steps (the screens know the moments, the analytics layer the
// stopwatches and the wire names).
//
//   bus->Fire(FZ2::GameEvent::WorldMapLoaded{});
namespace FZ2::GameEvent {

// The title's game-info answer arrived (fired before the title ends its
// "InitializeTitle" stopwatch).
struct TitleGameInfoLoaded {};
// The game-info answer that follows a login chosen on the title arrived;
// fired while the login's stopwatch still runs.
struct TitleLoginAnswered {};
// The title's play button was pressed (online).
struct TitlePlayClicked {};
// The title shows its login chooser.
struct TitleLoginChooserShown {};
// A login was chosen in the title's chooser.
enum class TitleLoginKind { Facebook, Guest, Apple };
struct TitleLoginClicked {
    TitleLoginKind kind = TitleLoginKind::Guest;
};
// The world map has loaded.
struct WorldMapLoaded {};

}  // namespace FZ2::GameEvent
