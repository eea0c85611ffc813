#pragma once
// Obstacle_Fly (O1): the fly. See FlyingInsect for the flight, the eaten
// shot and the kill road. Its start (Init) plays the appear cue, fetches
// the shot queue, shows the start picture, draws its facing, takes its
// start position and flies. A fly also starts on its first frame after the
// object is made (so a new fly sounds and draws its facing twice); a fly
// reused from the pool starts once. Pictures: Start_Anim, Kill_Anim,
// Hit_Anim; the kill shows Hit and Kill together.
#include "level/obstacles/FlyingInsect.h"

namespace FZ2 {

class Obstacle_Fly : public FlyingInsect {
public:
    enum class Fly_AnimType { Start = 0, Kill = 1, Hit = 2 };

    engine::ObjectRef Hit_Anim;

    void Init() override;
    void SetAnimation(Fly_AnimType type);
    // Kill picture, and after `delay` seconds back to the pool.
    void Kill_Fly(float delay);

protected:
    void Awake() override;
    // (A fly hit or swatted before its first frame keeps dying.)
    void Start() override {
        if (!IsDying()) Init();
    }
    void ShowKill() override { SetAnimation(Fly_AnimType::Kill); }
    void AllPictures(std::vector<engine::ObjectRef*>& out) override { out = {&Start_Anim, &Kill_Anim, &Hit_Anim}; }
};

}  // namespace FZ2
