// The shot queue's hooks for the pets beside the launcher, the launcher
// character and the boss queen: each forwards to the same operation of the
// extras (LauncherExtrasLink) handed over when the scene was built. Without
// them (a bare shot queue in a test) there is no pet, character or queen and
// they do nothing.
#include "board/queue/GamePlay_ShootManager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/services/BoardParts.h"

namespace FZ2 {

void GamePlay_ShootManager::Wire(const BoardParts& parts) { _launcherExtras = parts.launcherExtras; }

void GamePlay_ShootManager::Set_FrimpoFriends() {
    if (auto link = _launcherExtras.lock()) link->Set_FrimpoFriends();
    else isFrimpoFriend = false;
}

void GamePlay_ShootManager::Check_FrimpoFriend_Action() {
    if (auto link = _launcherExtras.lock()) link->Check_FrimpoFriend_Action();
}

void GamePlay_ShootManager::SetFirstFrimpoFriendsAnimation() {
    if (auto link = _launcherExtras.lock()) link->SetFirstFrimpoFriendsAnimation();
}

bool GamePlay_ShootManager::IsThisPetEnabled(int petType) const {
    auto link = _launcherExtras.lock();
    return link && link->IsThisPetEnabled(petType);
}

void GamePlay_ShootManager::Check_BossMode_ShootingCount() {
    if (auto link = _launcherExtras.lock()) link->Check_BossMode_ShootingCount();
}

void GamePlay_ShootManager::BossMode_ShootCount() {
    if (auto link = _launcherExtras.lock()) link->BossMode_ShootCount();
}

void GamePlay_ShootManager::CharacterThrow() {
    if (auto link = _launcherExtras.lock()) link->CharacterThrow();
}

void GamePlay_ShootManager::CharacterFewBubbles() {
    if (auto link = _launcherExtras.lock()) link->CharacterFewBubbles();
}

void GamePlay_ShootManager::SpawnQueenBesideCharacter() {
    if (auto link = _launcherExtras.lock()) link->SpawnQueenBesideCharacter();
}

void GamePlay_ShootManager::ShowPetAtLevelStart() {
    if (auto link = _launcherExtras.lock()) link->ShowPetAtLevelStart();
}

void GamePlay_ShootManager::EndBubbleEffect() {
    if (auto link = _launcherExtras.lock()) link->EndBubbleEffect();
}

}  // namespace FZ2
