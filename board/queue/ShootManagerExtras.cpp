// The shot queue's hooks for the pets beside the launcher, the launcher
// character and the boss queen. Without a pet in play, a character or a
// queen they do nothing; those parts fill them in.
#include "board/queue/GamePlay_ShootManager.h"

namespace FZ2 {

void GamePlay_ShootManager::Set_FrimpoFriends() { isFrimpoFriend = false; }

void GamePlay_ShootManager::Check_FrimpoFriend_Action() {}

void GamePlay_ShootManager::SetFirstFrimpoFriendsAnimation() {}

bool GamePlay_ShootManager::IsThisPetEnabled(int petType) const {
    (void)petType;
    return false;
}

void GamePlay_ShootManager::Check_BossMode_ShootingCount() {}

void GamePlay_ShootManager::BossMode_ShootCount() {}

void GamePlay_ShootManager::CharacterThrow() {}

void GamePlay_ShootManager::CharacterFewBubbles() {}

}  // namespace FZ2
