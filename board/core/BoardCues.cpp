#include "board/core/BoardCues.h"

#include <map>
#include <string>
#include <utility>

#include "app/sound/AudioPlay_Manager.h"

namespace FZ2 {

namespace {
struct CueState {
    BoardCues::Sink sink;
    std::map<std::string, BoardCues::Operation, std::less<>> operations;
};
CueState& State() {
    static CueState state;
    return state;
}
}  // namespace

void BoardCues::SetSink(Sink sink) { State().sink = std::move(sink); }

void BoardCues::RegisterCue(std::string_view cueName, Operation operation) {
    State().operations[std::string(cueName)] = std::move(operation);
}

void BoardCues::ConnectCueBoard() {
    RegisterCue(Brokenstone_Destroy, &AudioPlay_Manager::Brokenstone_Destroy);
    RegisterCue(Larva_Appear, &AudioPlay_Manager::Larva_Appear);
    RegisterCue(Larva_DisAppear, &AudioPlay_Manager::Larva_DisAppear);
    RegisterCue(Ladybug_Appear, &AudioPlay_Manager::Ladybug_Appear);
    RegisterCue(Mosquito_Appear, &AudioPlay_Manager::Mosquito_Appear);
    RegisterCue(Mite_Appear, &AudioPlay_Manager::Mite_Appear);
    RegisterCue(FireFly_Appear, &AudioPlay_Manager::FireFly_Appear);
    RegisterCue(FireFly_Die, &AudioPlay_Manager::FireFly_Die);
    RegisterCue(FrimpoFriends_OscarBomb, &AudioPlay_Manager::FrimpoFriends_OscarBomb);
    RegisterCue(FrimpoFriends_SophiaFeather, &AudioPlay_Manager::FrimpoFriends_SophiaFeather);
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
