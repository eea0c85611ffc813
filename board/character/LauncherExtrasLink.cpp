/*
 * Passes calls between the shot queue, the level's pet, the launcher character and the queen. The
 * queue is held by a weak reference and the others are looked up at each call, so a missing
 * partner gives 0, false or no action. Set_FrimpoFriends must come first for the pet: it spawns it
 * and sets the queue's isFrimpoFriend flag, which the later pet calls check along with the pet
 * itself. Combo skills, throws and bomb effects then go to the pet through its base class.
 */
#include "board/character/LauncherExtrasLink.h"

#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "board/pets/FrimpoFriendBase.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/services/ShotRoadServices.h"

namespace FZ2 {

using Voxtel::Manager;

// The queue is not owned here; once it is gone, Shoot() gives null and the calls fall back to
// their defaults.
LauncherExtrasLink::LauncherExtrasLink(GamePlay_ShootManager* shootManager) : shoot_(shootManager) {}

// ---- IShootManagerLink ------------------------------------------------------------------

int LauncherExtrasLink::GetBallCount() const { return Shoot() ? Shoot()->ballCount : 0; }
int LauncherExtrasLink::GetBallCountKathy() const { return Shoot() ? Shoot()->Ball_Count_Kathy : 0; }

void LauncherExtrasLink::SetBallCountKathy(int count) {
    if (auto* s = Shoot()) s->Ball_Count_Kathy = count;
}

void LauncherExtrasLink::SetPetAnim(bool throwing) {
    if (auto* s = Shoot()) s->isPetAnim = throwing;
}

bool LauncherExtrasLink::IsFrimpoFriend() const { return Shoot() && Shoot()->isFrimpoFriend; }

void LauncherExtrasLink::SetBeforeFriendCombo(int combo) {
    if (auto* s = Shoot()) s->Before_FriendCombo = combo;
}

void LauncherExtrasLink::ReadyBubble() {
    if (auto* s = Shoot()) s->ReadyBubble();
}

void LauncherExtrasLink::SetFriendsBallCountText() {
    if (auto* s = Shoot()) s->SetFriendsBallCountText();
}

// ---- The pet ----------------------------------------------------------------------------------

FrimpoFriendBase* LauncherExtrasLink::CurrentFrimpoFriend() const {
    // The component is searched for each time and not cached, so the answer follows whatever
    // object currentFrimpoFriend holds now. This does not look at the isFrimpoFriend flag; callers
    // test that themselves.
    engine::GameObject* pet = currentFrimpoFriend.Get();
    return pet ? pet->GetComponent<FrimpoFriendBase>() : nullptr;
}

void LauncherExtrasLink::Set_FrimpoFriends() {
    GamePlay_ShootManager* s = Shoot();
    if (!s) return;
    FrimpoFriendBase* pet = FrimpoFriendBase::SpawnForLevel(s->FrimpoFriends_Transform.Get(), currentFrimpoFriend);
    // The flag is written in both cases, so a level without a pet also clears what an earlier
    // level left.
    s->isFrimpoFriend = pet != nullptr;
}

void LauncherExtrasLink::ShowPetAtLevelStart() {
    FrimpoFriendBase* pet = CurrentFrimpoFriend();
    // IsFrimpoFriend is false without a shot queue, so past this line Shoot() can be used without
    // another check.
    if (!pet || !IsFrimpoFriend()) return;
    if (Bubble* ready = Shoot()->mReadyBubble.Get()) ready->GetGameObject()->SetActive(false);
    pet->GetGameObject()->SetActive(true);
    pet->SetBubbleColor();
    pet->SetAnimationState(EnumFrimpoFriendsAnimationState::Default);
    // The routine runs on the shot queue's object, which must be active for it to start. With a
    // tutorial manager present, the first throw is left to that manager's call.
    if (!Manager::Has<ITutorialManagerLink>() && Shoot()->GetGameObject()->ActiveInHierarchy())
        Shoot()->StartRoutine(FirstThrowWhenReady());
}

// The routine is static and asks the registry for the link after the wait, so it does not depend
// on the link that started it still existing.
engine::Routine LauncherExtrasLink::FirstThrowWhenReady() {
    co_await engine::WaitUntil([] { return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY; });
    if (auto link = Manager::Get<LauncherExtrasLink>()) link->SetFirstFrimpoFriendsAnimation();
}

void LauncherExtrasLink::Check_FrimpoFriend_Action() {
    GamePlay_ShootManager* s = Shoot();
    FrimpoFriendBase* pet = CurrentFrimpoFriend();
    if (!s || !pet || !s->isFrimpoFriend) return;
    auto combo = Manager::Get<IGamePlay_ComboManager>();
    const int current = combo ? combo->GetCombo() : 0;
    // The remembered combo moves only when the skill was used. If it is 2 and the combo reaches 4
    // without a skill, it stays 2, and the next check still measures from 2. Without a combo
    // manager the current combo counts as 0.
    if (pet->TryComboSkill(current, s->Before_FriendCombo)) s->Before_FriendCombo = current;
}

void LauncherExtrasLink::SetFirstFrimpoFriendsAnimation() {
    FrimpoFriendBase* pet = CurrentFrimpoFriend();
    if (!pet || !IsFrimpoFriend()) return;
    // While a tutorial is showing, the request is dropped, not queued, so it has to be made again
    // later.
    if (auto tutorial = Manager::Get<ITutorialManagerLink>(); tutorial && tutorial->IsTutorialViewing()) return;
    pet->FirstThrow();
}

bool LauncherExtrasLink::IsThisPetEnabled(int petType) const {
    const FrimpoFriendBase* pet = CurrentFrimpoFriend();
    return IsFrimpoFriend() && pet && ToInt(pet->MyPetType) == petType;
}

bool LauncherExtrasLink::PetBombEffect(BubbleType kind, engine::Vec3 position) {
    // Just two bubble kinds have a pet of their own; every other kind maps to None.
    const EnumPetType owner = kind == BubbleType::M1            ? EnumPetType::Oscar
                              : kind == BubbleType::FeatherBall ? EnumPetType::Sophia
                                                                : EnumPetType::None;
    // None is ruled out first, so that a pet whose type is None could not match an ordinary
    // bubble. When IsThisPetEnabled passes, a current pet exists, which the next line relies on.
    if (owner == EnumPetType::None || !IsThisPetEnabled(ToInt(owner))) return false;
    CurrentFrimpoFriend()->BombEffect(position);
    return true;
}

// The pet is asked only while it is in play, so a level without one passes through quietly.
void LauncherExtrasLink::EndBubbleEffect() {
    if (FrimpoFriendBase* pet = CurrentFrimpoFriend(); pet && IsFrimpoFriend()) pet->EndBubbleEffect();
}

// ---- The queen ---------------------------------------------------------------------------------------

void LauncherExtrasLink::SpawnQueenBesideCharacter() {
    engine::GameObject* parent = nullptr;
    if (auto pollux = Manager::Get<PolluxAnimation_Manager>()) parent = pollux->GetGameObject()->Parent();
    // The pet slot is tried when there is no character or the character has no parent. The queen
    // is thus placed next to them, not underneath. If neither gives a parent, SpawnQueen receives
    // null.
    if (!parent && Shoot())
        if (engine::GameObject* slot = Shoot()->FrimpoFriends_Transform.Get()) parent = slot->Parent();
    SpawnQueen(parent);
}

// ---- The launcher character -----------------------------------------------------------------------

void LauncherExtrasLink::CharacterThrow() {
    // Throw is short-lived: SetAnimation itself brings the character back to a resting mood, so
    // nothing has to be called afterwards.
    if (auto pollux = Manager::Get<PolluxAnimation_Manager>()) pollux->SetAnimation(Pollux::Pollux_AnimType::Throw);
}

void LauncherExtrasLink::CharacterFewBubbles() {
    if (auto pollux = Manager::Get<PolluxAnimation_Manager>()) pollux->SetAnimation(Pollux::Pollux_AnimType::Bubbles5);
    // The character and the pet are handled separately, so either one reacts even if the other is
    // absent.
    if (FrimpoFriendBase* pet = CurrentFrimpoFriend(); pet && IsFrimpoFriend())
        pet->SetAnimationState(EnumFrimpoFriendsAnimationState::FewBubbleLeft);
}

// ---- The queen's hooks ----------------------------------------------------------------------------

engine::Component* LauncherExtrasLink::BossRoutineHost() { return Shoot(); }
// With no shot queue the queen's code sees zero moves left, no beetle start and a null routine
// host.
int LauncherExtrasLink::BossMovesLeft() const { return Shoot() ? Shoot()->MovesLeft() : 0; }
bool LauncherExtrasLink::BossDungBeetleStart() const { return Shoot() && Shoot()->isDungBeetle_Start; }

}  // namespace FZ2
