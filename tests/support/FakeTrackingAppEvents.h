/*
 * Each report becomes one string in a single list, in call order, so a test can compare a whole
 * start-up sequence at once.
 */
#pragma once
// Records the start-up funnel reports ("start WorldMap", "success Title",
// "fail GamePlay", "ready").
//
//   auto tracker = std::make_shared<FakeTrackingAppEvents>();
//   TrackingAppEventUtil::SetTracker(tracker);
#include <string>
#include <vector>

#include "app/scenes/TrackingAppEventUtil.h"

class FakeTrackingAppEvents : public ITrackingAppEvents {
public:
    void LogGameReady() override { reports.push_back("ready"); }
    void LogSceneChangeStart(FZ2::Game::SceneType scene) override { Note("start", scene); }
    void LogSceneChangeSuccess(FZ2::Game::SceneType scene) override { Note("success", scene); }
    void LogSceneChangeFail(FZ2::Game::SceneType scene) override { Note("fail", scene); }

    std::vector<std::string> reports;

private:
    // Wrapping `what` in std::string makes + concatenate; a const char* plus a literal would not
    // compile.
    void Note(const char* what, FZ2::Game::SceneType scene) {
        reports.push_back(std::string(what) + " " + std::string(FZ2::Game::SceneTypeName(scene)));
    }
};
