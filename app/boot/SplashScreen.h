#pragma once
// The splash of the boot scene: shown for `_animationTime` seconds of game
// time from its creation; then its canvas is hidden (when
// `_disableOnCompleted`) and the end callback runs, or, when nobody waits
// yet, `_isFinished` is set for the boot to read.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SplashScreen : public engine::Component {
public:
    // Builds the splash ("SplashScreen" with its canvas: the title picture
    // and the game's name) under `parent` and returns it; the wait starts.
    static SplashScreen* Create(engine::GameObject* parent, float animationTime = 2.5f);

    float _animationTime = 2.5f;
    bool _disableOnCompleted = true;
    engine::ObjectRef _canvas;
    bool _isFinished = false;
    std::function<void()> EndSplashScreenAnimationCallback;

    bool IsFinished() const { return _isFinished; }

    // Starts the wait (Create does); a second call does nothing.
    void BeginWait();

private:
    engine::Routine Wait();
    void Finish();

    bool waiting_ = false;
};

// The boot object: kept across scenes, the frame rate set to 60 frames a
// second, and the screen kept awake (a phone's idle sleep; the desktop
// build keeps the screen saver off).
class DontDestroy_Set : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Awake() override;
    void Start() override;
};
