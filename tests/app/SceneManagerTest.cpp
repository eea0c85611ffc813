/*
 * Runs whole scene changes through SceneManager in a harness, with fakes for the popup cover and
 * the tracker. Both fakes write to one journal, so the order between them can be checked. The
 * fixture puts them in place before booting, because the persistent registry takes its services
 * from the slots when the GameStart scene is built. BootToTitle goes on to the title and empties
 * the journal; a test then calls LoadScene and steps until the cover is down again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ISceneChangeCover.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TrackingAppEventUtil.h"
#include "app/settings/CanvasReference.h"
#include "engine/core/Harness.h"
#include "support/AppTestState.h"
#include "support/FakeSceneChangeCover.h"
#include "support/FakeTrackingAppEvents.h"

using FZ2::Game::SceneBuilder;
using FZ2::Game::SceneManager;
using FZ2::Game::SceneType;
using Voxtel::Manager;

namespace {

using Journal = std::vector<std::string>;

// Stands in for the popup framework in its slot of the persistent list.
class FakeCover : public FZ2::Game::ISceneChangeCover {
public:
    explicit FakeCover(Journal* journal) : journal_(journal) {}
    void ShowLoadingPopup() override {
        journal_->push_back("show loading");
        // True from show to hide. Hiding is the last thing a normal change does, on success and on
        // failure, so tests wait for this flag to drop.
        shown = true;
    }
    void HideLoadingPopup() override {
        journal_->push_back("hide loading");
        shown = false;
    }
    void TurnOffAllPopups() override { journal_->push_back("close popups"); }
    bool shown = false;

private:
    Journal* journal_;
};

// Turns reports into lines such as "start WorldMap", in the same journal as the cover's calls.
class FakeTracker : public ITrackingAppEvents {
public:
    explicit FakeTracker(Journal* journal) : journal_(journal) {}
    void LogGameReady() override { journal_->push_back("ready"); }
    void LogSceneChangeStart(SceneType s) override { Note("start", s); }
    void LogSceneChangeSuccess(SceneType s) override { Note("success", s); }
    void LogSceneChangeFail(SceneType s) override { Note("fail", s); }

private:
    // Writes the scene's name and not its number, so a failed comparison can be read directly.
    void Note(const char* what, SceneType s) {
        journal_->push_back(std::string(what) + " " + std::string(FZ2::Game::SceneTypeName(s)));
    }
    Journal* journal_;
};

// A play-scene service with a dispose hook.
class FakeSpringPhysics : public Voxtel::IDisposable {
public:
    // The journal belongs to the fixture and has to outlive this service, which writes to it when
    // its scene is left.
    explicit FakeSpringPhysics(Journal* journal) : journal_(journal) {}
    void Dispose() override { journal_->push_back("spring disposed"); }

private:
    Journal* journal_;
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that leftovers go before the fakes are put in.
        Reset();
        auto* journal = &journal_;
        cover_ = std::make_shared<FakeCover>(journal);
        // The stored lambda captures this local copy, so it shares ownership of the cover and
        // holds no pointer to the fixture.
        auto cover = cover_;
        PersistentManagerSystemComponent::Declarations::Set(
            PersistentManagerSystemComponent::Slot::PopupManager,
            [cover](PersistentManagerSystemComponent& c) { c.RegisterInstance<FZ2::Game::ISceneChangeCover>(cover); });
        TrackingAppEventUtil::SetTracker(std::make_shared<FakeTracker>(journal));
    }
    void TearDown() override {
        // The harness goes before the reset, so scenes and their services end while the state they
        // rely on is still there. The journal is a member and still takes their dispose lines.
        harness_.reset();
        Reset();
    }
    static void Reset() { AppTestState::Reset(); }

    // Boots: registers the scenes and loads the boot scene.
    engine::Harness& Boot(bool withWorldMap = true) {
        harness_ = std::make_unique<engine::Harness>();
        if (withWorldMap) {
            SceneBuilder::RegisterScenes(harness_->GetEngine().Scenes());
        } else {
            // Registers just these two scenes, so loading any other fails in the engine. The type
            // is captured by value because the loop variable is gone when the builder runs.
            for (SceneType type : {SceneType::GameStart, SceneType::Title})
                harness_->RegisterScene(std::string(FZ2::Game::SceneTypeName(type)),
                                        [type](engine::Scene& scene) { SceneBuilder::Build(type, scene); });
        }
        // The ASSERT macros need a function that returns void, and this one returns a reference,
        // so a failed load is recorded and the test goes on.
        EXPECT_TRUE(harness_->LoadScene("GameStart"));
        return *harness_;
    }
    // Boots and runs the first-scene load to its end.
    engine::Harness& BootToTitle(bool withWorldMap = true) {
        auto& h = Boot(withWorldMap);
        Manager::Get<SceneManager>()->LoadStartScene();
        EXPECT_TRUE(h.StepUntil([] { return engine::Engine::Instance().Scenes().ActiveName() == "Title"; }, 10));
        // The title becomes active before the load has finished its reports. One more step lets
        // them be written, so that clearing the journal leaves none of them for the test.
        h.Step();
        journal_.clear();
        return h;
    }
    // Asks the engine which scene is shown. During a change this can differ from the scene
    // SceneManager already calls current.
    std::string Active() { return harness_->GetEngine().Scenes().ActiveName(); }

    // Members are destroyed in reverse order, so the journal outlives the cover and the harness
    // that write to it.
    Journal journal_;
    std::shared_ptr<FakeCover> cover_;
    std::unique_ptr<engine::Harness> harness_;
};

}  // namespace

TEST_F(ScenesTest, BootSceneDeclaresTheShellServicesInTheirPlaces) {
    Boot();
    EXPECT_TRUE(Manager::Has<SceneManager>());
    EXPECT_TRUE(Manager::Has<Voxtel::GameEvent::IGameEventManager>());
    // The bus is stored under its interface, so its concrete class is not a key.
    EXPECT_FALSE(Manager::Has<Voxtel::GameEvent::GameEventManager>());
    EXPECT_TRUE(Manager::Has<Voxtel::Util::ICoroutineManager>());
    EXPECT_TRUE(Manager::Has<CanvasReference>());
    // The routine host of the boot scene is the process's host.
    EXPECT_EQ(dynamic_cast<Voxtel::Util::CoroutineManager*>(Manager::Get<Voxtel::Util::ICoroutineManager>().get()),
              Voxtel::Util::CoroutineManager::Instance());
    auto* root = engine::Engine::Instance().Find("PersistentManagerSystem");
    ASSERT_NE(root, nullptr);
    // The persistent registry's object sits in the kept scene, which is what carries its services
    // over later changes. The boot scene's own registry is the separate object looked up next.
    EXPECT_TRUE(root->GetScene()->IsKeptScene());
    EXPECT_NE(engine::Engine::Instance().Find("GameStartManagerSystem"), nullptr);
}

namespace {
// Empty types with no hooks: the test looks only at where their keys end up in the list.
struct LateService {};
struct EarlyService {};
}  // namespace

TEST_F(ScenesTest, LaterSubsystemsFillTheirSlotsAtTheirPlaceInTheOrder) {
    using Slot = PersistentManagerSystemComponent::Slot;
    // Filled out of order: the declared order is still the slot order.
    PersistentManagerSystemComponent::Declarations::Set(
        Slot::LocalDataManager, [](PersistentManagerSystemComponent& c) { c.Register<LateService>(); });
    PersistentManagerSystemComponent::Declarations::Set(
        Slot::AndroidNativeManager, [](PersistentManagerSystemComponent& c) { c.Register<EarlyService>(); });
    // The slots have to be filled by now, because the registry reads them while the boot scene is
    // being built.
    Boot();
    auto* root = engine::Engine::Instance().Find("PersistentManagerSystem");
    auto keys = root->GetComponent<PersistentManagerSystemComponent>()->DeclaredKeys();
    std::vector<std::string> names;
    for (const auto& key : keys) names.push_back(key.Name());
    // LateService was set first but comes fourth, between the cover and the event bus, and
    // EarlyService leads. Services registered under an interface appear by the interface's name.
    EXPECT_EQ(names, (std::vector<std::string>{"EarlyService", "SceneManager", "ISceneChangeCover", "LateService",
                                               "IGameEventManager", "ICoroutineManager", "CanvasReference",
                                               "IScriptableObjectManager"}));
}

TEST_F(ScenesTest, StartSceneLoadsTheTitleAfterAFrameAndReportsTheGameReady) {
    auto& h = Boot();
    auto scenes = Manager::Get<SceneManager>();
    Journal events;
    scenes->SceneChangedEvent().Subscribe([&events](SceneType s, bool loaded) {
        events.push_back(std::string(FZ2::Game::SceneTypeName(s)) + (loaded ? " loaded" : " leaving"));
    });
    // The call itself changes nothing yet: the current type still reads GameStart until a frame
    // has run.
    scenes->LoadStartScene();
    EXPECT_EQ(scenes->GetCurrentSceneType(), SceneType::GameStart);
    h.Step();
    // The title is current (and previous) from the first frame on, while the
    // boot scene is still shown.
    EXPECT_TRUE(scenes->IsCurrentScene(SceneType::Title));
    EXPECT_EQ(scenes->GetBeforeSceneType(), SceneType::Title);
    EXPECT_EQ(Active(), "GameStart");
    // Waits for three journal lines because the cover's flag is of no use here. This first load
    // never shows the cover, so the flag is false from the start.
    ASSERT_TRUE(h.StepUntil([&] { return journal_.size() >= 3; }, 10));
    EXPECT_EQ(Active(), "Title");
    EXPECT_TRUE(scenes->IsCurrentScene(SceneType::Title));
    // The first load reports no start and shows no cover, yet it still hides one at the end. The
    // ready report comes after that.
    EXPECT_EQ(journal_, (Journal{"success Title", "hide loading", "ready"}));
    // The leaving event names Title and not GameStart, as the previous scene already reads Title
    // by then.
    EXPECT_EQ(events, (Journal{"Title leaving", "Title loaded"}));
    // The persistent services survived the change.
    EXPECT_TRUE(Manager::Has<SceneManager>());
    EXPECT_TRUE(Manager::Has<Voxtel::GameEvent::IGameEventManager>());
}

TEST_F(ScenesTest, ChangeFromTheTitleCoversItWaitsAFrameAndLeavesPopupsToTheChange) {
    auto& h = BootToTitle();
    auto scenes = Manager::Get<SceneManager>();
    // The start report and the cover both happen inside this call, before any frame. No "close
    // popups" line follows, because the scene being left is the title.
    scenes->LoadScene(SceneType::WorldMap);
    EXPECT_EQ(journal_, (Journal{"start WorldMap", "show loading"}));
    EXPECT_TRUE(cover_->shown);
    // Right after the call the old scene is still current.
    EXPECT_EQ(scenes->GetCurrentSceneType(), SceneType::Title);
    // One frame moves the current and previous types on, while the engine still shows the title.
    // Code that asks SceneManager in this gap gets the new scene.
    h.Step();
    EXPECT_EQ(scenes->GetCurrentSceneType(), SceneType::WorldMap);
    EXPECT_EQ(scenes->GetBeforeSceneType(), SceneType::Title);
    EXPECT_EQ(Active(), "Title");  // loaded at the start of the next frame
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_EQ(Active(), "WorldMap");
    EXPECT_NE(engine::Engine::Instance().Find("WorldMapManagerSystem"), nullptr);
    EXPECT_EQ(journal_, (Journal{"start WorldMap", "show loading", "success WorldMap", "hide loading"}));
}

TEST_F(ScenesTest, ChangeFromAnotherSceneClosesEveryOpenPopup) {
    auto& h = BootToTitle();
    auto scenes = Manager::Get<SceneManager>();
    // A first change leads away from the title, since leaving the title would not close popups.
    // Its lines are then cleared.
    scenes->LoadScene(SceneType::WorldMap);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    journal_.clear();
    scenes->LoadScene(SceneType::GamePlay);
    // Popups are closed in the same call, after the cover is already up.
    EXPECT_EQ(journal_, (Journal{"start GamePlay", "show loading", "close popups"}));
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_EQ(Active(), "GamePlay");
}

TEST_F(ScenesTest, LeavingThePlaySceneDisposesAndRemovesItsServicesOnly) {
    auto* journal = &journal_;
    // Filled before the play scene is loaded, since its registry reads the slot while that scene
    // is being built.
    GamePlayManagerSystemComponent::Declarations::Set(
        GamePlayManagerSystemComponent::Slot::SpringPhysicsManager,
        [journal](GamePlayManagerSystemComponent& c) { c.Register<FakeSpringPhysics>(journal); });
    auto& h = BootToTitle();
    auto scenes = Manager::Get<SceneManager>();
    scenes->LoadScene(SceneType::GamePlay);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_TRUE(Manager::Has<FakeSpringPhysics>());
    journal_.clear();
    scenes->LoadScene(SceneType::WorldMap);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_FALSE(Manager::Has<FakeSpringPhysics>());
    // The old scene's services are disposed after the cover is up and before success is reported,
    // so listeners to that report no longer find them.
    EXPECT_EQ(journal_, (Journal{"start WorldMap", "show loading", "close popups", "spring disposed", "success WorldMap",
                                "hide loading"}));
    EXPECT_TRUE(Manager::Has<SceneManager>());
}

TEST_F(ScenesTest, SceneThatCannotBeLoadedIsReportedAsFailedAndThePreviousSceneStaysCurrent) {
    auto& h = BootToTitle(/*withWorldMap=*/false);  // the engine knows no world map
    auto scenes = Manager::Get<SceneManager>();
    Journal events;
    scenes->SceneChangedEvent().Subscribe([&events](SceneType s, bool loaded) {
        events.push_back(std::string(FZ2::Game::SceneTypeName(s)) + (loaded ? " loaded" : " not loaded"));
    });
    scenes->LoadScene(SceneType::WorldMap);
    // The cover comes down after a failed change too; otherwise this wait would run out.
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_EQ(Active(), "Title");
    // The type had moved on to WorldMap during the attempt and is put back, so it agrees again
    // with the scene the engine shows.
    EXPECT_EQ(scenes->GetCurrentSceneType(), SceneType::Title);
    EXPECT_FALSE(scenes->LastChangeSucceeded());
    EXPECT_EQ(journal_, (Journal{"start WorldMap", "show loading", "fail WorldMap", "hide loading"}));
    // The first event is the leaving one and names the scene being left. The second is the failure
    // and names the scene that was wanted. Both carry false, so a listener can't tell them apart
    // by the flag alone.
    EXPECT_EQ(events, (Journal{"Title not loaded", "WorldMap not loaded"}));
    EXPECT_TRUE(h.Log().Contains("Loading the scene WorldMap failed", engine::LogLevel::Error));
}

TEST_F(ScenesTest, SceneWhoseSetUpThrowsIsReportedAsFailedAndIsWhatIsShown) {
    // The step is stored now and runs when the world map is built, after its registry component
    // has been added.
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry,
                          [](FZ2::Game::SceneBuildContext&) { throw std::runtime_error("broken map"); });
    auto& h = BootToTitle();
    auto scenes = Manager::Get<SceneManager>();
    scenes->LoadScene(SceneType::WorldMap);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    // Unlike an unknown scene, this one had already replaced the title when its set-up threw.
    // There is nothing to go back to, so WorldMap stays current while the tracker still gets a
    // failure.
    EXPECT_EQ(Active(), "WorldMap");
    EXPECT_EQ(scenes->GetCurrentSceneType(), SceneType::WorldMap);
    EXPECT_EQ(journal_, (Journal{"start WorldMap", "show loading", "fail WorldMap", "hide loading"}));
}

TEST_F(ScenesTest, AStepAddedAgainFromTheSamePlaceRunsOnceAndTheNewerOneWins) {
    Journal order;
    // Both installs go through the one AddStep call below, which makes them the same step, and the
    // second takes the place of the first. The tag is captured by value because the parameter is
    // gone when the step runs.
    auto install = [&order](const char* tag) {
        SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry,
                              [&order, tag](FZ2::Game::SceneBuildContext&) { order.push_back(tag); });
    };
    install("first");
    install("second");
    // A separate call in the code counts as a step of its own, so it is kept and runs after the
    // one added earlier.
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry,
                          [&order](FZ2::Game::SceneBuildContext&) { order.push_back("elsewhere"); });
    auto& h = BootToTitle();
    Manager::Get<SceneManager>()->LoadScene(SceneType::WorldMap);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_EQ(order, (Journal{"second", "elsewhere"}));
}

TEST_F(ScenesTest, BuildStepsRunBeforeAndAfterTheRegistryAndHandReferences) {
    Journal order;
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::BeforeRegistry,
                          [&order](FZ2::Game::SceneBuildContext& context) {
                              // The registry's object exists in this phase but has no registry
                              // component yet, which is what leaves time to collect references for
                              // it.
                              order.push_back(std::string("before, registry ") +
                                              (context.registryObject->GetComponent<WorldMapManagerSystemComponent>()
                                                   ? "made"
                                                   : "not made"));
                              auto* setter = context.scene.CreateObject("WorldMapSetter")
                                                 ->AddComponent<CanvasReference>();
                              // Handed over as a weak reference, so the scene object goes on
                              // owning the component. The name has to match the one the slot asks
                              // for below.
                              context.references["_worldMapSetter"] = engine::WeakRef<engine::Component>(setter);
                          });
    WorldMapManagerSystemComponent::Declarations::Set(
        WorldMapManagerSystemComponent::Slot::WorldMapSetter, [&order](WorldMapManagerSystemComponent& c) {
            // Slots run while the registry component is being made, between the two phases. A
            // reference added in the AfterRegistry phase would come too late for this lookup.
            order.push_back(c.Reference<CanvasReference>("_worldMapSetter") ? "reference handed" : "no reference");
        });
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry,
                          [&order](FZ2::Game::SceneBuildContext&) { order.push_back("after"); });
    auto& h = BootToTitle();
    Manager::Get<SceneManager>()->LoadScene(SceneType::WorldMap);
    ASSERT_TRUE(h.StepUntil([&] { return !cover_->shown; }, 10));
    EXPECT_EQ(order, (Journal{"before, registry not made", "reference handed", "after"}));
}

TEST(SceneSupportFakesTest, SharedFakesRecordAChange) {
    // This test doesn't use the fixture, so it holds the state in a local. Declared first, it is
    // destroyed last, after the harness and the scenes in it.
    AppTestState fresh;
    auto cover = std::make_shared<FakeSceneChangeCover>();
    auto tracker = std::make_shared<FakeTrackingAppEvents>();
    PersistentManagerSystemComponent::Declarations::Set(
        PersistentManagerSystemComponent::Slot::PopupManager,
        [cover](PersistentManagerSystemComponent& c) { c.RegisterInstance<FZ2::Game::ISceneChangeCover>(cover); });
    TrackingAppEventUtil::SetTracker(tracker);
    engine::Harness h;
    SceneBuilder::RegisterScenes(h.GetEngine().Scenes());
    ASSERT_TRUE(h.LoadScene("GameStart"));
    // Goes to the play scene straight from GameStart. That is not the title, so popups are closed
    // here as well.
    Manager::Get<SceneManager>()->LoadScene(SceneType::GamePlay);
    ASSERT_TRUE(h.StepUntil([&] { return !cover->loadingShown; }, 10));
    // These fakes keep two separate lists, so the order between cover calls and reports is not
    // checked here.
    EXPECT_EQ(cover->calls, (Journal{"show loading", "close popups", "hide loading"}));
    EXPECT_EQ(tracker->reports, (Journal{"start GamePlay", "success GamePlay"}));
}

TEST(SceneTypeTest, ValuesAndNames) {
    // Pins the numbers, which don't follow the order of play: Title is shown before WorldMap but
    // has the higher value. Inserting a type in the middle would shift them and fail here.
    EXPECT_EQ(static_cast<int>(SceneType::GameStart), 0);
    EXPECT_EQ(static_cast<int>(SceneType::WorldMap), 1);
    EXPECT_EQ(static_cast<int>(SceneType::GamePlay), 2);
    EXPECT_EQ(static_cast<int>(SceneType::Title), 3);
    EXPECT_EQ(static_cast<int>(SceneType::Loading), 4);
    EXPECT_EQ(FZ2::Game::SceneTypeName(SceneType::GamePlay), "GamePlay");
    EXPECT_EQ(FZ2::Game::SceneTypeFromName("Loading"), SceneType::Loading);
    // An unknown name gives an empty optional and not a default scene, so callers have to check
    // before using the result.
    EXPECT_FALSE(FZ2::Game::SceneTypeFromName("Lobby").has_value());
}
