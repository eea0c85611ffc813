#pragma once
// Puts the app shell's process-wide state back to a fresh run, on
// construction and again on destruction: the service registry's tables,
// the registry components' declaration slots, the scene build steps, the
// funnel tracker, the sound board's switches and the start data.
//
//   TEST(MyTest, Something) {
//       AppTestState fresh;
//       engine::Harness h;      // after it: the harness goes first
//       ...
//   }
#include "app/registry/Manager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrackingAppEventUtil.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"

class AppTestState {
public:
    AppTestState() { Reset(); }
    ~AppTestState() { Reset(); }
    AppTestState(const AppTestState&) = delete;
    AppTestState& operator=(const AppTestState&) = delete;

    static void Reset() {
        Voxtel::Manager::ResetForTests();
        PersistentManagerSystemComponent::Declarations::Reset();
        WorldMapManagerSystemComponent::Declarations::Reset();
        GamePlayManagerSystemComponent::Declarations::Reset();
        FZ2::Game::SceneBuilder::ResetSteps();
        TrackingAppEventUtil::SetTracker(nullptr);
        AudioPlay_Manager::ResetForTests();
        GameStartDatas::ResetForTests();
    }
};
