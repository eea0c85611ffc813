/*
 * Plays the three pets' throws as timed routines. SetBubbleColor prepares the ball first: Kathy's
 * held ball takes the ready bubble's sprite, while Oscar and Sophia change the kind of the hidden
 * ready bubble itself. SetAnim_Throw then starts a routine that sets the queue's pet hold with
 * SetPetAnim, waits, shows the ready bubble and lets the hold go. The shot queue is fetched anew
 * for each use, since it may be gone after a wait.
 */
#include "board/pets/FrimpoFriends.h"

#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/core/GamePlayDatas.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using State = EnumFrimpoFriendsAnimationState;
using engine::WaitSeconds;
using Voxtel::Manager;

namespace {

// For an inactive pet nothing is started, so the hold at the top of the sequence is not set
// either.
void StartOn(engine::Component& pet, engine::Routine routine) {
    if (pet.GetGameObject()->ActiveInHierarchy()) pet.StartRoutine(std::move(routine));
}

void TurnReadyBubbleInto(Bubble* ready, BubbleType kind) {
    if (!ready) return;
    // The kind goes in first because SetBubbleImg takes no argument and has to work from the
    // bubble's own fields.
    ready->CurrentBubbleType = kind;
    ready->SetBubbleImg();
}

}  // namespace

// ---- Kathy ------------------------------------------------------------------------------

void FrimpoFriends_Kathy::SetBubbleColor() {
    Bubble* ready = ReadyBubble();
    if (!ready) return;
    const int kind = ToInt(ready->CurrentBubbleType);
    // The kind serves as an index into the sprites; one outside the list leaves the held ball with
    // its last picture.
    if (kind < 0 || static_cast<size_t>(kind) >= _bubbleSprites.size()) return;
    for (const auto& renderer : _bubbleRenderers)
        if (auto* r = renderer.Get()) r->SetSprite(_bubbleSprites[static_cast<size_t>(kind)]);
}

void FrimpoFriends_Kathy::SetAnim_Throw() { StartOn(*this, ThrowSequence()); }

engine::Routine FrimpoFriends_Kathy::ThrowSequence() {
    if (auto shoot = Shoot()) shoot->SetPetAnim(true);
    SetAnimationState(State::Throw);
    AudioPlay_Manager::FrimpoFriends_Kathy_Throw();
    co_await WaitSeconds(0.5);
    ShowReadyBubble(true);
    Show(_setBallEffect, true);
    AudioPlay_Manager::FrimpoFriends_PlusBall();
    if (auto shoot = Shoot()) {
        shoot->SetBallCountKathy(kExtraMoves);
        if (shoot->GetBallCount() == 1) shoot->ReadyBubble();
        shoot->SetFriendsBallCountText();
        shoot->SetPetAnim(false);
    }
    SetAnimationState(State::SkillCharging);
    co_await WaitSeconds(1.0);
    // Judged one second after the extra moves were set, so they count, as do shots fired
    // meanwhile: 4 moves and 2 extra give Default, 3 and 2 give FewBubbleLeft.
    SetWaitingAnimation();
    EndTutorialHold();
}

// ---- Oscar --------------------------------------------------------------------------------

void FrimpoFriends_Oscar::SetBubbleColor() { TurnReadyBubbleInto(ReadyBubble(), BubbleType::M1); }

void FrimpoFriends_Oscar::SetAnim_Throw() { StartOn(*this, ThrowSequence()); }

engine::Routine FrimpoFriends_Oscar::ThrowSequence() {
    if (auto shoot = Shoot()) shoot->SetPetAnim(true);
    SetAnimationState(State::SkillCharging);
    AudioPlay_Manager::FrimpoFriends_Oscar_Throw();
    co_await WaitSeconds(0.5);
    SetAnimationState(State::Throw);
    co_await WaitSeconds(0.5);
    ShowReadyBubble(true);
    Show(_setBallEffect, true);
    Show(_petBallEffect, true);
    if (auto shoot = Shoot()) shoot->SetPetAnim(false);
    GamePlayDatas::isOscarTutorial = false;
    SetWaitingAnimation();
    if (auto effects = Manager::Get<IEffectManagerLink>()) effects->Bomb_Effect_Spawn();
    co_await WaitSeconds(0.55);
    EndTutorialHold();
}

void FrimpoFriends_Oscar::BombEffect(engine::Vec3 position) { ShowUseBallEffect(position); }

// Replaces the base version without calling it, so _setBallEffect has to be switched off here as
// well.
void FrimpoFriends_Oscar::EndBubbleEffect() {
    Show(_setBallEffect, false);
    Show(_petBallEffect, false);
}

// ---- Sophia ---------------------------------------------------------------------------------

void FrimpoFriends_Sophia::SetBubbleColor() { TurnReadyBubbleInto(ReadyBubble(), BubbleType::FeatherBall); }

void FrimpoFriends_Sophia::SetAnim_Throw() { StartOn(*this, ThrowSequence()); }

engine::Routine FrimpoFriends_Sophia::ThrowSequence() {
    if (auto shoot = Shoot()) shoot->SetPetAnim(true);
    SetAnimationState(State::SkillCharging);
    AudioPlay_Manager::FrimpoFriends_Sophia_Throw();
    co_await WaitSeconds(0.5);
    SetAnimationState(State::Throw);
    co_await WaitSeconds(0.7);
    Show(_setBallEffect, true);
    co_await WaitSeconds(0.5);
    ShowReadyBubble(true);
    if (auto shoot = Shoot()) shoot->SetPetAnim(false);
    // Sophia's throw clears this flag too, in spite of its name.
    GamePlayDatas::isOscarTutorial = false;
    SetWaitingAnimation();
    if (auto effects = Manager::Get<IEffectManagerLink>()) effects->FeatherBall_Effect_Spawn();
    EndTutorialHold();
}

void FrimpoFriends_Sophia::BombEffect(engine::Vec3 position) { ShowUseBallEffect(position); }

}  // namespace FZ2
