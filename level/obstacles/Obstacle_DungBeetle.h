#pragma once
// Obstacle_DungBeetle (kind O15): covers the loaded and the next bubble with
// dung ("Bubble_Dung"), so their colours cannot be seen, for five shots.
//
// Opening (3 s; the launcher's isDungBeetle_Start holds the play state
// meanwhile): Appear; after 1.5 s Start; after 0.5 s more the dung lands on
// both bubbles (their dung pictures, "fz2_DungBeetle_Make", both bubbles
// show "Bubble_Dung"), the pop component's isDungBeetle sets and
// isDungBeetle_Animationing clears; after 1 s more Idle, the hold ends,
// both bubbles show dung again and the play state is READY. While
// isDungBeetle is set the launcher dresses every new bubble in dung and the
// aim line is colourless; a landing shot shows its colour again and calls
// DungBeetle_DungOut (the splash at the shot, 0.5 s).
//
// SetDungBeetle_HP (end of every shot, only while isDungBeetle): at 0 or
// less the flag clears, the countdown goes back to 4 and it leaves
// (DungBeetleObstacle_Out: Out, both bubbles show their colours at once,
// "fz2_DungBeetle_Die", pool 1.5 s later); else one less. A release during
// the opening or while it is out sets the countdown to 5. Kill_Start: 0.1 s,
// DestroyObstacle (flag off, the long-guide effect back when the long guide
// is on, countdown 4, DungBeetleObstacle_End: DisAppear, colours back,
// "fz2_DungBeetle_Disappear", pool 0.5 s later). DestroyImmidiate: flag off,
// colours back, pool at once. Leaving or going back to the pool stops the
// opening and ends its hold of the launcher.
//
// Template "Obstacle_DungBeetle" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "board/services/LauncherInsectServices.h"
#include "engine/core/Routine.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

class Obstacle_DungBeetle : public ObstacleBase,
                            public IObstacleStart,
                            public IObstacle_DungBeetle,
                            public IObstacle_DungOut {
public:
    static constexpr int kShots = 4;
    static constexpr int kShotsAgain = 5;
    static constexpr float kAppearSeconds = 1.5f;
    static constexpr float kStartSeconds = 0.5f;
    static constexpr float kDungSeconds = 1.0f;
    static constexpr float kSplashSeconds = 0.5f;
    static constexpr float kOutSeconds = 1.5f;
    static constexpr float kEndSeconds = 0.5f;
    static constexpr const char* kDungSprite = "Bubble_Dung";

    int DungBeetle_HP = kShots;
    engine::ObjectRef Appear_Anim, Start_Anim, Idle_Anim, Out_Anim, DisAppear_Anim;
    engine::ObjectRef ReadyBubble_Anim, ChangeBubble_Anim;
    engine::ObjectRef Dung_Out;
    std::weak_ptr<GamePlay_ShootManager> _gamePlayShootManager;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;

    void Init() override;
    void DungBeetleObstacle_Start();
    void DungBeetle_Anim_Init();
    void DungBeetle_DungOut(engine::Vec3 shotWorldPosition) override;
    void SetDungBeetle_HP() override;
    void AddDungBeetle_HP() override { DungBeetle_HP = kShotsAgain; }
    void DungBeetleObstacle_Out();
    void DungBeetleObstacle_End();
    void DespawnDungBeetle();
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    bool Opening() const { return opening_.IsRunning(); }

protected:
    void OnDisable() override;

private:
    engine::Routine Opening_Routine();
    engine::Routine HideSplash();
    engine::Routine DespawnAfter(float seconds);
    engine::Routine KillDelay();
    void Show(engine::GameObject* picture);
    void DressInDung();
    void ColoursBack(bool nextToo);
    void StopOpening();

    engine::RoutineHandle opening_;
    bool leaving_ = false;
};

}  // namespace FZ2
