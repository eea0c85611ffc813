/*
 * Plays a spider's arrival as a chain, drop, web opening and rest, and its death as a separate
 * branch that cuts the chain off. The arrival holds the play state at STATE_CHANGING and its last
 * step releases it, while dying_ keeps late steps of the chain from running over the death
 * picture.
 */
#include "level/obstacles/Obstacle_Spider.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Spider::Awake() {
    ObstacleBase::Awake();
    GameObject* root = GetGameObject();
    Appear_Anim = Pictures::Child(root, "Appear_Anim");
    OpenLine_Anim = Pictures::Child(root, "OpenLine_Anim");
    Default_Anim = Pictures::Child(root, "Default_Anim");
    Died_Anim = Pictures::Child(root, "Died_Anim");
}

void Obstacle_Spider::ShowOnly(const engine::ObjectRef& picture) {
    Pictures::HideAll({&Appear_Anim, &OpenLine_Anim, &Default_Anim, &Died_Anim});
    Pictures::Show(picture);
}

void Obstacle_Spider::SetSpiderAppear_Anim() {
    // The old tween and routines go first, so a DiedRoutine from an earlier use cannot return the
    // new spider to the pool.
    Appear.Kill();
    StopAllRoutines();
    resting_ = dying_ = false;
    ShowOnly(Appear_Anim);
    GameObject* drop = Appear_Anim.Get();
    if (drop) drop->SetLocalPosition({0, kDropHeight, 0});
    // Set before the test for a missing drop picture, so the shortcut and the normal drop both
    // reach the web opening with the launcher waiting.
    GamePlayDatas::SetState(GamePlayDatas::STATE_CHANGING, "a spider comes down");
    if (!drop) {
        SetSpiderOpenLine_Anim();
        return;
    }
    engine::WeakRef<Obstacle_Spider> self(this);
    Appear = engine::Tweens::LocalMove(drop, {0, 0, 0}, kDropSeconds)
                 .SetEase(engine::Ease::InOutBack)
                 .OnComplete([self] {
                     if (auto* spider = self.Get()) spider->SetSpiderOpenLine_Anim();
                 });
}

void Obstacle_Spider::SetSpiderOpenLine_Anim() {
    // The tween may end after the spider was freed or returned to the pool; the chain then stops
    // here.
    if (dying_ || !Pictures::IsSpawned(GetGameObject())) return;
    ShowOnly(OpenLine_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(OpenLineRoutine());
}

engine::Routine Obstacle_Spider::OpenLineRoutine() {
    co_await engine::NextFrame();
    SetSpiderDefault_Anim();
}

void Obstacle_Spider::SetSpiderDefault_Anim() {
    ShowOnly(Default_Anim);
    resting_ = true;
    // The clear check comes before the state change, so a level decided by then is not set back to
    // STATE_READY.
    if (auto clear = BoardParts::Active().clear.lock()) {
        clear->Before_ClearCheck();
        clear->Check_GameClear();
    }
    if (!GamePlayDatas::IsLevelDecided()) GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the spider's arrival ended");
}

void Obstacle_Spider::SetSpiderDied_Anim() {
    // A repeated call is ignored, so the cue plays once and the pending return to the pool is not
    // restarted.
    if (dying_) return;
    Appear.Kill();
    StopAllRoutines();
    dying_ = true;
    resting_ = false;
    ShowOnly(Died_Anim);
    AudioPlay_Manager::Spider_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DiedRoutine());
    else Pictures::GiveBack(GetGameObject());
}

engine::Routine Obstacle_Spider::DiedRoutine() {
    co_await engine::WaitSeconds(1.0);
    Pictures::HideAll({&Appear_Anim, &OpenLine_Anim, &Default_Anim, &Died_Anim});
    if (GameObject* drop = Appear_Anim.Get()) drop->SetLocalPosition({0, kDropHeight, 0});
    dying_ = false;
    Pictures::GiveBack(GetGameObject());
}

}  // namespace FZ2
