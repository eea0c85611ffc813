/*
 * Runs scene changes as routines on the routine host. LoadScene reports and covers the change at
 * once, then leaves the rest to ChangeSceneRoutine; the first load reaches the same routine
 * through FirstSceneRoutine. The routines lock their weak handle again after each wait and end
 * quietly if the service is gone. The scene types are switched before the load and put back if it
 * fails while another scene is still shown.
 */
#include "app/scenes/SceneManager.h"

#include <exception>
#include <string>

#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ISceneChangeCover.h"
#include "app/scenes/TrackingAppEventUtil.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"

namespace FZ2::Game {

using Voxtel::Util::Log;

// The handle is expired when no shared_ptr owns the object. Callers test it first, so a refused
// change is neither reported nor covered.
std::weak_ptr<SceneManager> SceneManager::Self() {
    std::weak_ptr<SceneManager> self = weak_from_this();
    if (self.expired()) Log::Error("[SceneManager] is not held by a shared_ptr; the scene change is not run");
    return self;
}

// Without a registered host, Instance() finds or makes one, so a change can start even then.
engine::RoutineHandle SceneManager::StartOnHost(engine::Routine routine) {
    auto host = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
    if (host) return host->Coroutine(std::move(routine));
    return Voxtel::Util::CoroutineManager::Instance()->Coroutine(std::move(routine));
}

void SceneManager::LoadStartScene() {
    auto self = Self();
    if (self.expired()) return;
    StartOnHost(FirstSceneRoutine(self));
}

void SceneManager::LoadScene(SceneType type) {
    auto self = Self();
    if (self.expired()) return;
    TrackingAppEventUtil::LogSceneChangeStart(type);
    if (auto cover = Voxtel::Manager::Get<ISceneChangeCover>()) {
        cover->ShowLoadingPopup();
        // currentSceneType_ still names the scene being left, because the routine switches it only
        // after a frame.
        if (currentSceneType_ != SceneType::Title) cover->TurnOffAllPopups();
    }
    StartOnHost(ChangeSceneRoutine(self, type));
}

engine::Routine SceneManager::FirstSceneRoutine(std::weak_ptr<SceneManager> self) {
    co_await engine::NextFrame();
    SceneType first = SceneType::Title;
    {
        // The block releases the shared pointer before the next wait, so the routine does not keep
        // the service alive.
        auto manager = self.lock();
        if (!manager) co_return;
        first = manager->firstScene_;
        // Both are set, so the change that follows sees the title as its previous scene and
        // GameStart is never reported as one.
        manager->currentSceneType_ = first;
        manager->beforeSceneType_ = first;
    }
    co_await ChangeSceneRoutine(self, first);
    // The inner routine leaves its outcome in lastChangeSucceeded_, which is read here after it
    // has ended.
    auto manager = self.lock();
    if (manager && manager->lastChangeSucceeded_) TrackingAppEventUtil::LogGameReady();
}

engine::Routine SceneManager::ChangeSceneRoutine(std::weak_ptr<SceneManager> self, SceneType type) {
    co_await engine::NextFrame();
    auto manager = self.lock();
    if (!manager) co_return;

    // Saved for the failure path. Going from WorldMap (before it, Title) to GamePlay gives
    // GamePlay and WorldMap; a failed load that leaves the old scene active restores WorldMap and
    // Title.
    const SceneType previous = manager->currentSceneType_;
    const SceneType previousBefore = manager->beforeSceneType_;
    manager->beforeSceneType_ = previous;
    manager->currentSceneType_ = type;
    manager->sceneChangedEvent_.Raise(previous, false);
    manager.reset();  // nothing is held across the wait

    const std::string name(SceneTypeName(type));
    std::shared_ptr<engine::SceneLoadOperation> load;
    std::string error;
    try {
        load = engine::Engine::Instance().Scenes().LoadAsync(name);
    } catch (const std::exception& e) {
        // A handler may not contain co_await, so the handlers only record the text and the wait
        // follows outside.
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    if (load) {
        co_await load;
        // An empty error means success below, so a failure without a message is given a text.
        if (load->Failed()) error = load->Error().empty() ? "the load failed" : load->Error();
    } else if (error.empty()) {
        error = "the engine gave no load operation";
    }

    manager = self.lock();
    if (!manager) co_return;
    const bool failed = !error.empty();
    // Stored before the event is raised, so that its handlers can already read the outcome.
    manager->lastChangeSucceeded_ = !failed;
    if (failed) {
        Log::Error("[SceneManager] Loading the scene " + name + " failed: " + error);
        TrackingAppEventUtil::LogSceneChangeFail(type);
        // The scene shown decides which is current: the previous one unless
        // the engine already replaced it.
        if (engine::Engine::Instance().Scenes().ActiveName() != name) {
            manager->currentSceneType_ = previous;
            manager->beforeSceneType_ = previousBefore;
        }
    } else {
        TrackingAppEventUtil::LogSceneChangeSuccess(type);
    }
    // Hidden before the event is raised; otherwise a handler that starts another change would have
    // its new popup hidden.
    if (auto cover = Voxtel::Manager::Get<ISceneChangeCover>()) cover->HideLoadingPopup();
    manager->sceneChangedEvent_.Raise(type, !failed);
}

}  // namespace FZ2::Game
