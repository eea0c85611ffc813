// The shot queue's hooks for the pets beside the launcher, the launcher
// character and the boss queen: each forwards to the same operation of the
// LauncherExtrasLink in the registry. Without a link (a bare shot queue in a
// test) there is no pet, character or queen and they do nothing.
#include "app/registry/Manager.h"
#include "board/character/LauncherExtrasLink.h"
#include "board/queue/GamePlay_ShootManager.h"

namespace FZ2 {

namespace {

std::shared_ptr<LauncherExtrasLink> Link() { return Voxtel::Manager::Get<LauncherExtrasLink>(); }

}  // namespace

void GamePlay_ShootManager::Set_FrimpoFriends() {
    if (auto link = Link()) link->Set_FrimpoFriends();
    else isFrimpoFriend = false;
}

void GamePlay_ShootManager::Check_FrimpoFriend_Action() {
    if (auto link = Link()) link->Check_FrimpoFriend_Action();
}

void GamePlay_ShootManager::SetFirstFrimpoFriendsAnimation() {
    if (auto link = Link()) link->SetFirstFrimpoFriendsAnimation();
}

bool GamePlay_ShootManager::IsThisPetEnabled(int petType) const {
    auto link = Link();
    return link && link->IsThisPetEnabled(petType);
}

void GamePlay_ShootManager::Check_BossMode_ShootingCount() {
    if (auto link = Link()) link->Check_BossMode_ShootingCount();
}

void GamePlay_ShootManager::BossMode_ShootCount() {
    if (auto link = Link()) link->BossMode_ShootCount();
}

void GamePlay_ShootManager::CharacterThrow() {
    if (auto link = Link()) link->CharacterThrow();
}

void GamePlay_ShootManager::CharacterFewBubbles() {
    if (auto link = Link()) link->CharacterFewBubbles();
}

void GamePlay_ShootManager::SpawnQueenBesideCharacter() {
    if (auto link = Link()) link->SpawnQueenBesideCharacter();
}

void GamePlay_ShootManager::ShowPetAtLevelStart() {
    if (auto link = Link()) link->ShowPetAtLevelStart();
}

void GamePlay_ShootManager::EndBubbleEffect() {
    if (auto link = Link()) link->EndBubbleEffect();
}

}  // namespace FZ2
