/*
 * Boots the app from the GameStart scene on fake platform layers and follows it to the title. Boot
 * builds a harness and loads the scene, which already creates and pre-initialises the services;
 * the steps after that play the consent gate, the start data, the feature service and the splash.
 * The tests steer the boot through hooks that run before each frame and answer for the fakes, then
 * check the active scene, the time, the log and the journal of the neighbour services. Much of the
 * app's state is static, so the fixture resets it, and tests that boot several times repeat part
 * of that reset by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/AppShell.h"
#include "app/boot/CameraManager.h"
#include "app/boot/GameStart.h"
#include "app/boot/c_gv.h"
#include "app/bridges/AndroidNativeManager.h"
#include "app/consent/TrackingTransparency.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "app/state/Main.h"
#include "app/ui/SafeArea.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/render/Screen.h"
#include "platform/Platform.h"
#include "platform/fakes/FakePlatform.h"
#include "support/AppTestState.h"
#include "support/FakeNeighbourServices.h"
#include "support/TempDataFolder.h"

using FZ2::Boot::AppShell;
using Journal = std::vector<std::string>;
using Slot = PersistentManagerSystemComponent::Slot;

namespace {

// Set only around the Boot call of the creation order test, since the recorders write to it from
// their constructors without a check.
Journal* gJournal = nullptr;

// A stand-in service for declaration slot N: notes its creation and, when
// the slot's service has one, its pre-initialise hook.
template <int N, bool PreInit>
class Recorder;

// N is part of the type, so each slot gets a service type of its own.
template <int N>
class Recorder<N, false> {
public:
    Recorder() {
        gJournal->push_back("create " + std::to_string(N));
        // The ready-made instances exist before the first service is made.
        if (N == 1 && Voxtel::Manager::Has<IAppTrackingTransparencyManager>() &&
            Voxtel::Manager::Has<Voxtel::Util::ICoroutineManager>() && Voxtel::Manager::Has<CameraManager>())
            gJournal->push_back("ready-made present");
    }
};

// Derives from the plain recorder, so it notes "create N" through the base constructor and adds
// "pre N" later from the hook.
template <int N>
class Recorder<N, true> : public Recorder<N, false>, public Voxtel::IPreInitializable {
public:
    void PreInitialize() override { gJournal->push_back("pre " + std::to_string(N)); }
};

// Has to be constexpr because the result is a template argument. The same eight slots are listed
// in the expected journal of the creation order test, so the two must change together.
constexpr bool HasPreInit(int n) { return n == 1 || n == 2 || n == 4 || n == 11 || n == 13 || n == 14 || n == 21 || n == 28; }

// The sequence counts from 0 and the slots from 1, hence the + 1: 0 to 30 fills slots 1 to 31. The
// fold expression makes one Set call per number. It has to run after SetUp, which installs the
// shell's own declarations, and before Boot, which uses them.
template <int... N>
void SetRecorders(std::integer_sequence<int, N...>) {
    (PersistentManagerSystemComponent::Declarations::Set(
         static_cast<Slot>(N + 1),
         [](PersistentManagerSystemComponent& c) { c.Register<Recorder<N + 1, HasPreInit(N + 1)>>(); }),
     ...);
}

// A fresh process: an empty data folder, the packed seeds of the build, fake
// platform layers, unbound ports, the shell installed.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Preferences::Reload();
        // This flag and the advertising id are static and would otherwise carry over from an
        // earlier test.
        iPhoneXUIPositionSetter::isEnable = false;
        c_gv::AdvertisingID.clear();
        AppShell::Install();
        neighbours_.Bind();
    }
    void TearDown() override {
        // The harness goes first, so the scene's objects are gone before the registry and the data
        // store they use are reset.
        harness_.reset();
        Voxtel::Manager::ResetForTests();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Resources::SetRoots(previousRoots_);
        engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
        // The timing tests count on this splash length: their bounds of 2.5 and 3.5 seconds are
        // derived from it.
        AppShell::SplashSeconds = 2.5f;
    }

    // Loads the scene but steps no frame, so a test can look at the result of creation alone and
    // add hooks before the first frame. The returned reference is valid until harness_ is reset or
    // Boot is called again.
    engine::Harness& Boot(bool consentAnswers = true) {
        harness_ = std::make_unique<engine::Harness>();
        harness_->AddSystem(std::make_shared<platform::PlatformSystem>());
        // The consent SDK answers its update at the next frame.
        if (consentAnswers) harness_->BeforeFrame([this] { fakes_.consent->CompleteUpdate(); });
        FZ2::Game::SceneBuilder::RegisterScenes(harness_->GetEngine().Scenes());
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(harness_->LoadScene("GameStart"));
        return *harness_;
    }
    std::string Active() const { return harness_->GetEngine().Scenes().ActiveName(); }
    // Looks the object up anew on each call, as it may be gone after a scene change; callers must
    // expect null.
    GameStart* Controller() const {
        auto* object = harness_->GetEngine().Find("GameStart");
        return object ? object->GetComponent<GameStart>() : nullptr;
    }
    // Steps until the title scene is the active scene; the time it took.
    double RunToTitle(double limit = 10.0) {
        while (Active() != "Title" && harness_->GetTime().TimeSinceStart() < limit) harness_->Step();
        // Also reached when the limit runs out first, so callers check Active() as well as the
        // time.
        return harness_->GetTime().TimeSinceStart();
    }

    // Members are destroyed in reverse order, so harness_ stays last: its hooks and systems use
    // the fakes declared above it.
    AppTestState fresh_;
    TempDataFolder folder_;
    platform::FakePlatform fakes_;
    FakeNeighbourServices neighbours_;
    std::vector<std::filesystem::path> previousRoots_;
    std::unique_ptr<engine::Harness> harness_;
};

TEST_F(BootTest, ServicesAreCreatedInDeclarationOrderThenPreInitialised) {
    Journal journal;
    gJournal = &journal;
    SetRecorders(std::make_integer_sequence<int, 31>{});
    // No frame is stepped: creation and pre-initialisation both have to be finished when the scene
    // has loaded.
    Boot();
    gJournal = nullptr;

    Journal expected{"create 1", "ready-made present"};
    // No hook may run until service 31 exists, so a PreInitialize can look up services from later
    // slots.
    for (int n = 2; n <= 31; ++n) expected.push_back("create " + std::to_string(n));
    for (int n : {1, 2, 4, 11, 13, 14, 21, 28}) expected.push_back("pre " + std::to_string(n));
    EXPECT_EQ(journal, expected);
}

TEST_F(BootTest, TheShellDeclaresItsServicesInTheirPlaces) {
    Boot();
    auto* root = harness_->GetEngine().Find("PersistentManagerSystem");
    ASSERT_NE(root, nullptr);
    auto* component = root->GetComponent<PersistentManagerSystemComponent>();
    ASSERT_NE(component, nullptr);
    Journal keys;
    for (const auto& key : component->DeclaredKeys()) keys.push_back(key.Name());
    // Only filled slots appear, 16 of the 31, in slot order. Several keys are interface names,
    // because that is what other code asks the registry for. A newly declared service needs its
    // name added here at its place.
    EXPECT_EQ(keys, (Journal{"AndroidNativeManager", "SceneManager", "IRVManager", "PopupManager",
                             "ISceneChangeCover", "GameStartDataSetter", "OrientationManager", "Main",
                             "LocalDataManager", "FirebaseInit", "IGameEventManager",
                             "IAppTrackingTransparencyManager", "ICoroutineManager", "CameraManager",
                             "CanvasReference", "IScriptableObjectManager"}));
    // The missing services of later subsystems are named once each.
    for (const char* name : {"NetworkManager", "AuthManager", "IAPManager", "AdsPoolMgr", "ZendeskCustomerServiceManager"})
        EXPECT_TRUE(harness_->Log().Contains(std::string("[Boot] ") + name + " is not built yet; the game goes on without it."))
            << name;

    // Pre-initialised: the store knows its user, the bridge reached the
    // (fake) activity, the 2D camera has the design size.
    EXPECT_TRUE(Tarnwick::LocalData::LocalDataManager::IsUserIdValid());
    EXPECT_TRUE(Voxtel::Manager::Get<FZ2::AndroidNativeManager>()->IsSet());
    auto cameras = Voxtel::Manager::Get<CameraManager>();
    ASSERT_TRUE(cameras && cameras->MainCamera2d.Get());
    EXPECT_FLOAT_EQ(cameras->MainCamera2d->OrthographicSize(), 4.8f);
    EXPECT_TRUE(Voxtel::Manager::Has<PopupManager>());
}

TEST_F(BootTest, TitleLoadsWhenTheSplashEndsIfTheFeatureServiceAnsweredBefore) {
    auto& h = Boot();
    h.BeforeFrame([this] {
        // onLoad is empty until the boot has started the feature service, so it is tested before
        // the time.
        if (neighbours_.voxtelFeature->onLoad && harness_->GetTime().TimeSinceStart() >= 1.0) {
            auto onLoad = std::move(neighbours_.voxtelFeature->onLoad);
            // A moved-from std::function has an unspecified value, so it is cleared by hand;
            // otherwise this hook could answer again in the next frame. Clearing it before the
            // call also keeps a callback that onLoad() might store.
            neighbours_.voxtelFeature->onLoad = nullptr;
            onLoad();
        }
    });
    double started = -1.0;
    // If the step is never seen, the loop ends at 10 seconds with -1 in "started", and the lower
    // bound below fails.
    while (started < 0 && h.GetTime().TimeSinceStart() < 10.0) {
        h.Step();
        if (Controller() && Controller()->CurrentStep() == GameStart::Step::TitleLoadStarted)
            started = h.GetTime().TimeSinceStart();
    }
    // The answer came at about 1 second, yet the title load waits for the splash to end at 2.5.
    // The 0.05 above that leaves room for a few frames.
    EXPECT_GE(started, 2.5);
    EXPECT_LT(started, 2.55);
    const double title = RunToTitle();
    EXPECT_EQ(Active(), "Title");
    EXPECT_LT(title, 2.6);
    // The title start prespawned the message popup and made the loading popup.
    auto popups = Voxtel::Manager::Get<PopupManager>();
    ASSERT_NE(popups, nullptr);
    EXPECT_NE(popups->GetPopupObject(PopupType::SimpleMsg), nullptr);
    popups->ShowLoadingPopup(LoadingType::None);
    EXPECT_TRUE(popups->IsLoadingPopupActive());
    popups->HideLoadingPopup(LoadingType::None);
    h.Step(2);
    // PermissionCheck is not in the list, because nobody answers the fake Android bridge in this
    // test.
    EXPECT_EQ(neighbours_.With("funnel"),
              (Journal{"funnel ok COPPA", "funnel ok SetGameStartDataSetter", "funnel ok SetPetFreeTimeManager",
                       "funnel ok HeartTimeManager", "funnel ok ConnectVoxtelFeature", "funnel ok LoadStartScene"}))
        << "the start data, then the feature service, then the title";
}

TEST_F(BootTest, TitleLoadsRightAfterALateFeatureServiceAnswer) {
    auto& h = Boot();
    // The hook holds a reference to this local, so no frame may be stepped after the test body has
    // returned.
    double answeredAt = -1.0;
    h.BeforeFrame([this, &answeredAt] {
        if (neighbours_.voxtelFeature->onLoad && harness_->GetTime().TimeSinceStart() >= 4.0) {
            auto onLoad = std::move(neighbours_.voxtelFeature->onLoad);
            neighbours_.voxtelFeature->onLoad = nullptr;
            answeredAt = harness_->GetTime().TimeSinceStart();
            onLoad();
        }
    });
    // At 3 seconds the splash of 2.5 is over but the answer is not due before 4, so only the
    // feature service holds the boot back.
    h.Advance(3.0);
    EXPECT_EQ(Active(), "GameStart");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->CurrentStep(), GameStart::Step::WaitingForFeatureService);
    const double title = RunToTitle();
    EXPECT_EQ(Active(), "Title");
    EXPECT_GE(answeredAt, 4.0);
    // The splash is not waited for again after the answer; the title follows within a few frames.
    EXPECT_LT(title - answeredAt, 0.1);
}

TEST_F(BootTest, BootStepsOnTheWay) {
    // An answer given before anyone asks must not be kept: the request made during Boot is still
    // found waiting below.
    fakes_.advertisingId->Answer({});  // nothing waiting yet
    auto& h = Boot();
    // Creation: the advertising id is asked and stored when it arrives; the
    // request queue of the last run is cleared; the A/B group is drawn.
    EXPECT_EQ(fakes_.advertisingId->Waiting(), 1u);
    fakes_.advertisingId->Answer({"38400000-8cf0-11bd-b23e-10b96e40000d", false, ""});
    EXPECT_EQ(c_gv::AdvertisingID, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(neighbours_.With("queue cleared").size(), 1u);
    // The group is drawn at random, so either value is accepted.
    EXPECT_TRUE(GameStartDatas::userType == 0 || GameStartDatas::userType == 1);

    // First frame: the session start reaches the bus; the gate completes at
    // once; the start data are set; the feature service gets its context.
    int sessionStarts = 0;
    auto bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    Voxtel::GameEvent::EventListener<FZ2::GameEvent::SessionStart> listener(
        [&sessionStarts](const FZ2::GameEvent::SessionStart&) { ++sessionStarts; });
    // Has to come before the first step: the event is raised in that frame and a later listener
    // would miss it.
    bus->RegisterEvent<FZ2::GameEvent::SessionStart>(listener);
    h.Step();
    EXPECT_EQ(sessionStarts, 1);
    EXPECT_TRUE(GameStartDatas::isStartingCompleted);
    EXPECT_EQ(neighbours_.With("pet free time").size(), 1u);
    EXPECT_EQ(neighbours_.With("heart time").size(), 1u);
    const auto& context = neighbours_.voxtelFeature->context;
    EXPECT_EQ(context.game, "fz2");
    EXPECT_EQ(context.uid, std::to_string(Tarnwick::LocalData::LocalDataManager::UserId()));
    EXPECT_EQ(context.id_device, fakes_.deviceIdentity->id);
    EXPECT_EQ(context.user_type, "guest");
    EXPECT_EQ(context.name, "unknown");
    EXPECT_EQ(context.platform, "mobile");
    // No hook answers onLoad in this test, so the boot stops here.
    EXPECT_EQ(Controller()->CurrentStep(), GameStart::Step::WaitingForFeatureService);
}

TEST_F(BootTest, MissingTimersAreReportedAsFailedAndTheBootGoesOn) {
    // Done after SetUp has bound the fakes and before Boot looks for them. The next test's SetUp
    // binds them again.
    FZ2::Ports::Port<FZ2::Ports::IPetFreeTime>::Unbind();
    FZ2::Ports::Port<FZ2::Ports::IHeartTime>::Unbind();
    auto& h = Boot();
    h.Step();
    EXPECT_EQ(neighbours_.With("funnel fail SetPetFreeTimeManager").size(), 1u);
    EXPECT_EQ(neighbours_.With("funnel fail HeartTimeManager").size(), 1u);
    EXPECT_TRUE(h.Log().Contains("The pets' free-trial timer is not built yet; the boot goes on without it."));
    EXPECT_TRUE(GameStartDatas::isStartingCompleted);
}

TEST_F(BootTest, FeatureServiceErrorOrThrowStillReachesTheTitle) {
    struct Case {
        bool throws;
        const char* line;
    };
    for (const Case c : {Case{false, "answered with an error: down"}, Case{true, "Starting the publisher's feature service failed"}}) {
        SCOPED_TRACE(c.line);
        // SetUp runs once per test, not per case, so each pass drops the old harness first and
        // then repeats the resets. The reference "h" from the pass before is invalid from here on.
        harness_.reset();
        AppTestState::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        AppShell::Install();
        neighbours_.journal.clear();
        neighbours_.voxtelFeature->throwOnInit = c.throws;
        auto& h = Boot();
        h.BeforeFrame([this] {
            if (neighbours_.voxtelFeature->onError) {
                auto onError = std::move(neighbours_.voxtelFeature->onError);
                neighbours_.voxtelFeature->onError = nullptr;
                // The service gives one answer, so the success callback is dropped together with
                // the error callback.
                neighbours_.voxtelFeature->onLoad = nullptr;
                onError("down");
            }
        });
        RunToTitle();
        EXPECT_EQ(Active(), "Title");
        EXPECT_TRUE(h.Log().Contains(c.line));
        // Both kinds of failure, a reported error and an exception, must be counted once as failed
        // and never as ok.
        EXPECT_EQ(neighbours_.With("funnel fail ConnectVoxtelFeature").size(), 1u);
        EXPECT_TRUE(neighbours_.With("funnel ok ConnectVoxtelFeature").empty());
    }
}

TEST_F(BootTest, ConsentThatNeverAnswersTimesOut) {
    auto& h = Boot(false);
    // Set between Boot, which creates the controller, and the first frame, so the shorter limit is
    // in place before the wait begins.
    Controller()->consentTimeoutSeconds = 1.0f;
    h.BeforeFrame([this] {
        // The move and the test are one step: an empty function moves to an empty one, so nothing
        // happens in frames where no callback is waiting.
        if (auto onLoad = std::move(neighbours_.voxtelFeature->onLoad)) {
            neighbours_.voxtelFeature->onLoad = nullptr;
            onLoad();
        }
    });
    const double title = RunToTitle();
    EXPECT_EQ(Active(), "Title");
    // The splash starts counting only when the gate is over: 1.0 second of timeout plus 2.5 of
    // splash gives 3.5.
    EXPECT_GE(title, 3.5);
    EXPECT_LT(title, 3.6);
    EXPECT_TRUE(h.Log().Contains("The consent check did not answer in time; the title loads.", engine::LogLevel::Error));
    // The answer that comes after all is ignored.
    fakes_.consent->CompleteUpdate();
    h.Step(3);
    // A second entry here would mean that the late answer had loaded the title again.
    EXPECT_EQ(neighbours_.With("funnel ok LoadStartScene").size(), 1u);
}

TEST_F(BootTest, PermissionsAreRequestedAtMostOncePerInstallation) {
    struct Case {
        const char* answer;
        bool requests;
    };
    // The order of the cases matters. The second and third give the same answer, but the second
    // has already made the request, so the third must not. The passes share one data folder, and
    // the resets between them must leave the asked flag alone.
    for (const Case c : {Case{"Permissions\ntrue\nfalse\ntrue\n", false}, Case{"Permissions\ntrue\ntrue\ntrue\n", true},
                         Case{"Permissions\ntrue\ntrue\ntrue\n", false}}) {
        SCOPED_TRACE(c.answer);
        harness_.reset();
        AppTestState::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        AppShell::Install();
        // The fakes outlive the harness, so calls recorded in the pass before would spoil the
        // counts.
        fakes_.androidBridge->calls.clear();
        neighbours_.journal.clear();
        auto& h = Boot();
        h.Step();
        ASSERT_EQ(fakes_.androidBridge->calls.size(), 1u);
        EXPECT_EQ(fakes_.androidBridge->calls[0].method, "GetPermissions");
        EXPECT_TRUE(neighbours_.With("funnel ok PermissionCheck").empty());  // not before the answer
        EXPECT_TRUE(Voxtel::Manager::Get<FZ2::AndroidNativeManager>()->CallUnityFunc(c.answer));
        // GetPermissions is the first call in each pass; a second one appears only when the answer
        // leads to a request.
        EXPECT_EQ(fakes_.androidBridge->calls.size(), c.requests ? 2u : 1u);
        if (c.requests) {
            EXPECT_EQ(fakes_.androidBridge->calls[1].method, "GetRequestPermissions");
        }
        // The flag is checked only where a request was made; in the other cases the condition is
        // true whatever the flag says.
        EXPECT_TRUE(FZ2::AndroidNativeManager::HaveAskedPermission() || !c.requests);
        EXPECT_EQ(neighbours_.With("funnel ok PermissionCheck").size(), 1u);
    }
}

TEST_F(BootTest, AMissingAndroidBridgeLeavesThePermissionsAloneAndTheBootGoesOn) {
    // Set before Boot, because the bridge attaches during pre-initialisation, while the scene is
    // loading.
    fakes_.androidBridge->attachResult = false;
    auto& h = Boot();
    h.BeforeFrame([this] {
        if (auto onLoad = std::move(neighbours_.voxtelFeature->onLoad)) {
            neighbours_.voxtelFeature->onLoad = nullptr;
            onLoad();
        }
    });
    RunToTitle();
    EXPECT_EQ(Active(), "Title");
    EXPECT_TRUE(fakes_.androidBridge->calls.empty());
    EXPECT_EQ(neighbours_.With("funnel fail PermissionCheck").size(), 1u);
    EXPECT_TRUE(h.Log().Contains("[AndroidNativeManager] Awake error : no Android activity"));
}

TEST_F(BootTest, TallScreensSetTheNotchFlag) {
    struct Case {
        int width, height;
        bool tall;
    };
    // The height to width ratios are about 2.22 and 1.78, so the limit for a tall screen has to
    // lie between them.
    for (const Case c : {Case{1080, 2400, true}, Case{1080, 1920, false}}) {
        harness_.reset();
        AppTestState::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        AppShell::Install();
        // Cleared in each pass, so the true left by the tall screen cannot be mistaken for a
        // result of the second case.
        iPhoneXUIPositionSetter::isEnable = false;
        // The flag is read right after Boot with no frame stepped, so the screen size has to be in
        // place before it.
        engine::Screen::SetSize(c.width, c.height);
        Boot();
        EXPECT_EQ(iPhoneXUIPositionSetter::isEnable, c.tall) << c.width << " x " << c.height;
    }
}

}  // namespace
