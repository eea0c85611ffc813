#pragma once
// Obstacle_Ice: the overlay of an iced bubble (O47). Ice_Start: the appear
// picture and cue, the idle picture 1.5 s later. Ice_Obstacle_Broken: the
// break picture; 1.5 s later off the bubble and back to the pool.
// Pictures: Idle_Anim, Appear_Anim, Break_Anim. Main thread only.
#include "board/services/LevelPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class Obstacle_Ice : public engine::Component, public IObstacle_Ice {
public:
    static constexpr float kPictureSeconds = 1.5f;

    engine::ObjectRef Idle_Anim, Appear_Anim, Break_Anim;

    void Ice_Start() override;
    void Ice_Obstacle_Broken() override;
    void Ice_Anim_Init();

protected:
    void Awake() override;

private:
    engine::Routine IdleLater();
    engine::Routine BrokenEnd();
};

}  // namespace FZ2
