/*
 * Keeps one table from cue name to operation, and a sink that, while set, takes each cue in place
 * of the table.
 */
#include "board/core/BoardCues.h"

#include <map>
#include <string>
#include <utility>

namespace FZ2 {

namespace {
struct CueState {
    BoardCues::Sink sink;
    // std::less<> lets Play search by string_view without building a string.
    std::map<std::string, BoardCues::Operation, std::less<>> operations;
};
// Created on first use, so cues can be registered during static initialisation.
CueState& State() {
    static CueState state;
    return state;
}
}  // namespace

void BoardCues::SetSink(Sink sink) { State().sink = std::move(sink); }

void BoardCues::RegisterCue(std::string_view cueName, Operation operation) {
    State().operations[std::string(cueName)] = std::move(operation);
}

void BoardCues::Play(std::string_view cueName) {
    CueState& state = State();
    if (state.sink) {
        state.sink(cueName);
        return;
    }
    auto it = state.operations.find(cueName);
    if (it != state.operations.end() && it->second) it->second();
}

}  // namespace FZ2
