/*
 * Holds one tracker for the whole process and passes start-up and scene-change reports to it;
 * while none is set, each report returns without effect.
 */
#include "app/scenes/TrackingAppEventUtil.h"

namespace {

std::shared_ptr<ITrackingAppEvents>& Stored() {
    static std::shared_ptr<ITrackingAppEvents> tracker;
    return tracker;
}

}  // namespace

void TrackingAppEventUtil::SetTracker(std::shared_ptr<ITrackingAppEvents> tracker) { Stored() = std::move(tracker); }

const std::shared_ptr<ITrackingAppEvents>& TrackingAppEventUtil::Tracker() { return Stored(); }

void TrackingAppEventUtil::LogGameReady() {
    // The local copy keeps the tracker alive through the call, even if the call itself replaces it
    // with SetTracker.
    if (auto tracker = Stored()) tracker->LogGameReady();
}

void TrackingAppEventUtil::LogSceneChangeStart(FZ2::Game::SceneType scene) {
    if (auto tracker = Stored()) tracker->LogSceneChangeStart(scene);
}

void TrackingAppEventUtil::LogSceneChangeSuccess(FZ2::Game::SceneType scene) {
    if (auto tracker = Stored()) tracker->LogSceneChangeSuccess(scene);
}

void TrackingAppEventUtil::LogSceneChangeFail(FZ2::Game::SceneType scene) {
    if (auto tracker = Stored()) tracker->LogSceneChangeFail(scene);
}
