#pragma once
// Connects the board's sound cues (BoardCues) to the sound cue board
// (AudioPlay_Manager): every scene that holds a board calls Connect when it
// is built (the play scene, the board test scene).
namespace FZ2 {

class BoardCueBoard {
public:
    // Registers the cue board's operation of every cue BoardCues names.
    static void Connect();
};

}  // namespace FZ2
