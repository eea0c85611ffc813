#pragma once
// The sound cues the board plays, by the cue names of the sound cue board
// (AudioPlay_Manager): "Brokenstone_Destroy", "Larva_Appear", ...
//
// A cue name plays the cue board's operation registered under it
// (RegisterCue); BoardCueBoard::Connect (board/scene) registers the cue
// board's operations of the cues below, so the cue board's switches apply as
// everywhere else. Other parts of the board register their own cues the same way. A
// name without an operation plays nothing. A sink set with SetSink receives
// every cue name instead (tests record them). Main thread only.
#include <functional>
#include <string_view>

namespace FZ2 {

class BoardCues {
public:
    using Sink = std::function<void(std::string_view cueName)>;
    using Operation = std::function<void()>;

    // Every cue name goes to the sink while one is set (empty: none).
    static void SetSink(Sink sink);
    // The operation a cue name plays (replaces an earlier one).
    static void RegisterCue(std::string_view cueName, Operation operation);
    static void Play(std::string_view cueName);

    // The cues the field, the bubbles and the searches use.
    static constexpr std::string_view Brokenstone_Destroy = "Brokenstone_Destroy";
    static constexpr std::string_view Larva_Appear = "Larva_Appear";
    static constexpr std::string_view Larva_DisAppear = "Larva_DisAppear";
    static constexpr std::string_view Ladybug_Appear = "Ladybug_Appear";
    static constexpr std::string_view Mosquito_Appear = "Mosquito_Appear";
    static constexpr std::string_view Mite_Appear = "Mite_Appear";
    static constexpr std::string_view FireFly_Appear = "FireFly_Appear";
    static constexpr std::string_view FireFly_Die = "FireFly_Die";
    static constexpr std::string_view FrimpoFriends_OscarBomb = "FrimpoFriends_OscarBomb";
    static constexpr std::string_view FrimpoFriends_SophiaFeather = "FrimpoFriends_SophiaFeather";
};

}  // namespace FZ2
