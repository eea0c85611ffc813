/*
 * Pairs each BoardCues cue with the address of the AudioPlay_Manager function that sounds it;
 * Connect calls none of those functions, so connecting makes no sound.
 */
#include "board/scene/BoardCueBoard.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/core/BoardCues.h"

namespace FZ2 {

void BoardCueBoard::Connect() {
    using C = BoardCues;
    // Cue and function share one name in every pair. Keep that when adding a cue: a crossed pair
    // can still compile and would play the wrong sound.
    C::RegisterCue(C::Brokenstone_Destroy, &AudioPlay_Manager::Brokenstone_Destroy);
    C::RegisterCue(C::Larva_Appear, &AudioPlay_Manager::Larva_Appear);
    C::RegisterCue(C::Larva_DisAppear, &AudioPlay_Manager::Larva_DisAppear);
    C::RegisterCue(C::Ladybug_Appear, &AudioPlay_Manager::Ladybug_Appear);
    C::RegisterCue(C::Mosquito_Appear, &AudioPlay_Manager::Mosquito_Appear);
    C::RegisterCue(C::Mite_Appear, &AudioPlay_Manager::Mite_Appear);
    C::RegisterCue(C::FireFly_Appear, &AudioPlay_Manager::FireFly_Appear);
    C::RegisterCue(C::FireFly_Die, &AudioPlay_Manager::FireFly_Die);
    C::RegisterCue(C::FrimpoFriends_OscarBomb, &AudioPlay_Manager::FrimpoFriends_OscarBomb);
    C::RegisterCue(C::FrimpoFriends_SophiaFeather, &AudioPlay_Manager::FrimpoFriends_SophiaFeather);
}

}  // namespace FZ2
