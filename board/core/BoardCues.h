#pragma once
// The sound cues the board plays, by the cue names of the sound cue board
// (AudioPlay_Manager): "Brokenstone_Destroy", "Larva_Appear", ...
//
// The board does not talk to the audio layer itself: the game hands a sink
// to SetSink at start-up that calls the cue board's operation of that name
// (which applies the effect switch). Without a sink a cue plays nothing.
// Tests set a recording sink. Main thread only.
#include <functional>
#include <string_view>

namespace FZ2 {

class BoardCues {
public:
    using Sink = std::function<void(std::string_view cueName)>;

    static void SetSink(Sink sink);
    static void Play(std::string_view cueName);

    // The cues the board uses.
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
