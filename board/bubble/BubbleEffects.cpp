// The timed changes of a bubble: the tornado overlay appearing and
// absorbing a shot, a bubble turning into a larva cocoon, a spider ball or a
// webbed ball, a cocoon breaking up, and a bee's collider pausing while a
// fireball passes. Each is a routine with fixed waits; a routine stops when
// the object running it is deactivated (an effect object it was showing is
// then handed back by Bubble::OnDespawned).
#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/services/FieldServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using engine::WaitSeconds;
using Voxtel::Manager;

void Bubble::ShowTornadoFace(bool appear, bool idle, bool collision) {
    if (GameObject* o = Tornado_Appear.Get()) o->SetActive(appear);
    if (GameObject* o = Tornado_Default.Get()) o->SetActive(idle);
    if (GameObject* o = Tornado_Collision.Get()) o->SetActive(collision);
}

engine::Routine Bubble::TornadoAppear() {
    ShowTornadoFace(true, false, false);
    co_await WaitSeconds(0.5);
    ShowTornadoFace(false, true, false);
}

engine::Routine Bubble::SetTornado_Collision(Bubble* source) {
    return TornadoAbsorb(self_, source ? source->Self() : engine::WeakRef<Bubble>{});
}

engine::Routine Bubble::TornadoAbsorb(engine::WeakRef<Bubble> tornado, engine::WeakRef<Bubble> source) {
    if (Bubble* t = tornado.Get()) t->ShowTornadoFace(false, false, true);
    co_await WaitSeconds(0.5);
    Bubble* t = tornado.Get();
    if (!t) co_return;
    t->ShowTornadoFace(false, true, false);
    auto destroy = t->_gamePlayDestroyBubble.lock();
    if (Bubble* shot = source.Get(); shot && destroy) destroy->ResetBubble(shot->PosX, shot->PosY);
    t->SetReadyState();
    if (destroy) {
        destroy->EndShotSteps();
        // Walking insects (O17) move once after the tornado's turn.
        if (destroy->InsectBug_Count > 0 && destroy->TakeRowBugTurn())
            if (auto setter = t->_gamePlayBubbleSetter.lock()) setter->MoveWalkingInsects();
    }
}

engine::Routine Bubble::DelayCollectObj(engine::WeakRef<Bubble> bubble) {
    if (Bubble* b = bubble.Get(); b && b->GetGameObject()->ActiveInHierarchy())
        if (auto* c = b->mCircleCollider2D.Get()) c->SetEnabled(false);
    co_await WaitSeconds(0.2);
    if (Bubble* b = bubble.Get(); b && b->GetGameObject()->ActiveInHierarchy())
        if (auto* c = b->mCircleCollider2D.Get()) c->SetEnabled(true);
}

void Bubble::SetLarvaBubble(bool isSound) {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(LarvaRoutine(isSound));
}

void Bubble::SetSpiderBubble() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(SpiderRoutine());
}

void Bubble::SetSpiderArroundBubble() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(WebRoutine());
}

engine::Routine Bubble::LarvaRoutine(bool isSound) {
    co_await WaitSeconds(0.5);
    if (isSound) BoardCues::Play(BoardCues::Larva_Appear);
    BeforeBubbleType = CurrentBubbleType;
    CurrentBubbleType = BubbleType::Larva;
    GameObject* effect = SpawnChild("Eff_Larva", {0, -0.3f, -0.1f}, {1.9f, 1.9f, 1.9f});
    TrackEffect(effect);
    co_await WaitSeconds(0.5);
    SetBubbleImg();
    SetCreatureRendererOn(false);
    ReleaseEffect(effect);
}

engine::Routine Bubble::SpiderRoutine() {
    co_await WaitSeconds(0.5);
    BeforeBubbleType = CurrentBubbleType;
    CurrentBubbleType = BubbleType::Spider;
    GameObject* effect = SpawnChild("Eff_Spider_ball", {0, 0, -0.1f}, {1.25f, 1.25f, 1.25f});
    TrackEffect(effect);
    co_await WaitSeconds(0.5);
    SetBubbleImg();
    SetCreatureRendererOn(false);
    ReleaseEffect(effect);
}

engine::Routine Bubble::WebRoutine() {
    if (auto combo = _gamePlayComboManager.lock()) combo->RemoveCombo();
    co_await WaitSeconds(0.5);
    BeforeBubbleType = CurrentBubbleType;
    CurrentBubbleType = BubbleType::Spider_Arround;
    GameObject* effect = SpawnChild("Eff_Spider_ball", {0, 0, -0.1f}, {1.25f, 1.25f, 1.25f});
    TrackEffect(effect);
    co_await WaitSeconds(0.5);
    SetBubbleImg();
    SetCreatureRendererOn(false);
    ReleaseEffect(effect);
    // The web ends the turn's waiting, unless the level is decided or
    // another step holds the game.
    if (GamePlayDatas::MayReturnToReady()) GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the web's hold on the shot ended");
}

engine::Routine Bubble::LarvaDisappear() {
    GameObject* effect = SpawnChild("Eff_Larva_disappear", {0, -0.3f, -0.1f}, {1.9f, 1.9f, 1.9f});
    TrackEffect(effect);
    co_await WaitSeconds(0.5);
    ReleaseEffect(effect);
}

}  // namespace FZ2
