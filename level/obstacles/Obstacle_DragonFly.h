#pragma once
// Obstacle_DragonFly (O18): the dragonfly, released four at a time by the
// pop component's swarm routine (which plays the one appear cue). It is
// the fly (FlyingInsect) but for its start: Init plays no cue and shows
// the start picture, and only 1 s later the move picture, when it begins to
// fly; it hovers at its start spot meanwhile, its collider already on. Its
// kill shows the kill picture alone. No start on the first frame.
// Pictures: Start_Anim, Move_Anim, Kill_Anim.
#include "level/obstacles/FlyingInsect.h"

namespace FZ2 {

class Obstacle_DragonFly : public FlyingInsect {
public:
    enum class Fly_AnimType { Start = 0, Kill = 1, Move = 2 };
    static constexpr float kHoverSeconds = 1.0f;

    engine::ObjectRef Move_Anim;

    void Init() override;
    void SetAnimation(Fly_AnimType type);
    // Kill picture, back to the pool 0.5 s later.
    void Kill_Fly() { StartKill(false); }

protected:
    void Awake() override;
    void ShowKill() override { SetAnimation(Fly_AnimType::Kill); }
    void AllPictures(std::vector<engine::ObjectRef*>& out) override { out = {&Start_Anim, &Move_Anim, &Kill_Anim}; }

private:
    engine::Routine HoverRoutine();
};

}  // namespace FZ2
