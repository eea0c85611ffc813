#pragma once
// The scene service: changes scenes, remembers the current and the previous
// one, covers each change with the loading popup and reports it to the
// start-up funnel. Declared fifth in the persistent registry.
//
//   Manager::Get<FZ2::Game::SceneManager>()->LoadScene(SceneType::WorldMap);
//
// LoadScene reports the start of the change, shows the loading popup, closes
// every open popup unless the title is being left (the title's popups go
// with the scene change), and starts the change on the routine host, so the
// change outlives the scene that asked for it. The change waits one frame,
// makes the requested scene current (from then on IsCurrentScene answers
// for it, while the old scene is still shown), loads the scene by name and
// waits until the load has completed.
//
// A load that fails (unknown scene, a scene set-up that throws) is reported
// to the funnel as failed and logged; the previous scene stays current
// unless the engine already replaced it (the failed scene is then what is
// shown and stays current). Either way the loading popup is hidden and
// SceneChangedEvent tells the outcome.
//
// Must be held by a std::shared_ptr (the registry does that): the change
// routine keeps only a weak handle to it. Main thread only.
#include <memory>

#include "app/scenes/SceneType.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace FZ2::Game {

class SceneManager : public std::enable_shared_from_this<SceneManager> {
public:
    SceneManager() = default;

    // Raised around every change: (previous scene, false) when the new scene
    // becomes current, then (new scene, true) once it has loaded, or
    // (requested scene, false) when its load failed.
    engine::Event<SceneType, bool>& SceneChangedEvent() { return sceneChangedEvent_; }

    // Called once by the boot: after one frame the title becomes the current
    // and previous scene and is loaded; the game is then reported ready.
    void LoadStartScene();
    // Every later change (see the header comment).
    void LoadScene(SceneType type);

    bool IsCurrentScene(SceneType type) const { return currentSceneType_ == type; }
    SceneType GetCurrentSceneType() const { return currentSceneType_; }
    SceneType GetBeforeSceneType() const { return beforeSceneType_; }
    // False after a change whose load failed (true before any change).
    bool LastChangeSucceeded() const { return lastChangeSucceeded_; }

private:
    static engine::Routine FirstSceneRoutine(std::weak_ptr<SceneManager> self);
    static engine::Routine ChangeSceneRoutine(std::weak_ptr<SceneManager> self, SceneType type);
    static engine::RoutineHandle StartOnHost(engine::Routine routine);
    std::weak_ptr<SceneManager> Self();

    engine::Event<SceneType, bool> sceneChangedEvent_;
    SceneType firstScene_ = SceneType::Title;
    SceneType currentSceneType_ = SceneType::GameStart;
    SceneType beforeSceneType_ = SceneType::GameStart;
    bool lastChangeSucceeded_ = true;
};

}  // namespace FZ2::Game
