#pragma once
// The start-up funnel tracker as the shell reports to it. The analytics
// layer supplies the tracker (SetTracker); until it does, the reports go
// nowhere.
#include <memory>

#include "app/scenes/SceneType.h"

class ITrackingAppEvents {
public:
    virtual ~ITrackingAppEvents() = default;
    // The game is ready: the first scene after the boot (the title) loaded.
    virtual void LogGameReady() = 0;
    virtual void LogSceneChangeStart(FZ2::Game::SceneType scene) = 0;
    virtual void LogSceneChangeSuccess(FZ2::Game::SceneType scene) = 0;
    virtual void LogSceneChangeFail(FZ2::Game::SceneType scene) = 0;
};

class TrackingAppEventUtil {
public:
    static void SetTracker(std::shared_ptr<ITrackingAppEvents> tracker);
    static const std::shared_ptr<ITrackingAppEvents>& Tracker();

    static void LogGameReady();
    static void LogSceneChangeStart(FZ2::Game::SceneType scene);
    static void LogSceneChangeSuccess(FZ2::Game::SceneType scene);
    static void LogSceneChangeFail(FZ2::Game::SceneType scene);
};
