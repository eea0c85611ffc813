// The house-ad SDK's developer screens against the stand-in over loopback:
// the debugger (its own instance, events and cache folder; the test/live
// switch; what its panels show) and the sample scene (initialise, load and
// show a house ad, open the debugger, go back).
#if FRIMPO_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include <filesystem>

#include "CrossPromotionRig.h"
#include "ads/xpromo/core/CrossPromotionDataController.h"
#include "ads/xpromo/debug/DebugToolView.h"
#include "ads/xpromo/debug/SampleCode.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "engine/core/Scene.h"
#include "engine/render/Host.h"
#include "engine/ui/Button.h"

namespace XPromoTest {
namespace {

namespace fs = std::filesystem;
using xp::Debug::DebugToolView;

constexpr const char* kDevKey = xp::Core::CrossPromotionKey::kDefaultDevAndroidKey;
constexpr const char* kLiveKey = xp::Core::CrossPromotionKey::kDefaultLiveAndroidKey;
// Nothing listens there: the live server is out of reach in these tests.
constexpr const char* kUnreachableLive = "https://127.0.0.1:9/xpromo/v1";

// A folder that does not exist counts as having no files: the error_code overloads report it
// without throwing.
bool HasFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

// Adds the debugger's template to the rig and finds the open debugger through the game's SDK.
class CrossPromotionDebuggerTest : public CrossPromotionRig {
protected:
    void SetUp() override {
        CrossPromotionRig::SetUp();
        xp::Core::CrossPromotionEnvironment env;
        env.http = http_->ClientPtr();
        env.placementSeed = 7;
        xp::Debug::RegisterTemplate(env);
    }
    void TearDown() override {
        // The template is removed by the name a default configuration gives it, before the rig is
        // taken down, so it does not stay registered for the next test.
        xp::Core::CrossPromotionConfig::UnregisterTemplate(xp::Core::CrossPromotionConfig{}.DebuggerUIPrefab.name);
        CrossPromotionRig::TearDown();
    }

    // The SDK hands out its data controller through a base type, so a cast is needed to reach the
    // debugger. Before Initialize there is no controller, the cast gives null and so does this.
    engine::GameObject* DebuggerObject() {
        auto dc = std::dynamic_pointer_cast<xp::Core::CrossPromotionDataController>(sdk_->DataController());
        return dc ? dc->DebuggerObject() : nullptr;
    }
    // Null when no debugger has been opened, which is why the tests assert on it before using it.
    DebugToolView* Debugger() {
        auto* object = DebuggerObject();
        return object ? object->GetComponentInChildren<DebugToolView>(true) : nullptr;
    }
    static std::string TextOf(engine::UIText* text) { return text ? text->Text() : std::string("<none>"); }
    bool WaitState(DebugToolView& d, const std::string& state) {
        return StepUntil([&] { return TextOf(d.View().initializeStateText) == state; });
    }
    // Counts the session calls recorded under one key; the tests compare counts to see whether a
    // session was really started.
    size_t Sessions(const std::string& key) { return Calls("endpoint='session' AND key='" + key + "'").size(); }
};

TEST_F(CrossPromotionDebuggerTest, OpensOnlyAfterInitializeAndOnceWithItsFirstKeys) {
    MakeSdk().OpenDebugger(kDevKey, kLiveKey);  // before Initialize: nothing
    EXPECT_FALSE(sdk_->DataController());
    // The same call works from here on, which shows that the early one failed only for want of
    // Initialize.
    ASSERT_TRUE(Start());
    sdk_->OpenDebugger(kDevKey, kLiveKey);
    DebugToolView* debugger = Debugger();
    ASSERT_NE(debugger, nullptr);
    // The debugger starts its own session when it opens, so its labels are read only after that
    // has been answered.
    ASSERT_TRUE(WaitState(*debugger, "State: SDK Initialized"));
    EXPECT_TRUE(debugger->DebugMode());
    EXPECT_EQ(TextOf(debugger->View().keyText), kDevKey);
    EXPECT_EQ(TextOf(debugger->View().sdkVersionText), "1.2.0");
    EXPECT_FALSE(TextOf(debugger->View().osText).empty());

    // Closed with its X, opened again: the same screen, same instance and keys.
    engine::GameObject* object = DebuggerObject();
    // Closing only deactivates the object. That is what lets the next open return the same object
    // and controller.
    debugger->OnCloseButtonClicked();
    EXPECT_FALSE(object->ActiveSelf());
    const auto controller = debugger->Controller();
    // The keys of a second open are ignored: the label keeps the dev key, and no session is sent
    // for "other-dev".
    sdk_->OpenDebugger("other-dev", "other-live");
    EXPECT_EQ(DebuggerObject(), object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(debugger->Controller(), controller);
    EXPECT_EQ(TextOf(debugger->View().keyText), kDevKey);
    EXPECT_EQ(TextOf(debugger->View().initializeStateText), "State: SDK Initialized");
    // Gives a wrongly started session some frames to go out before the count is taken.
    harness_->Step(3);
    EXPECT_EQ(Sessions("other-dev"), 0u);
}

TEST_F(CrossPromotionDebuggerTest, ItsInstanceIsSeparateFromTheGames) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Banner));  // the game's own cached banner
    // Needed for the end of the test: that the game's folder survives means something only if it
    // held files to begin with.
    ASSERT_TRUE(HasFiles(CacheFolder()));
    sdk_->OpenDebugger(kDevKey, kLiveKey);
    DebugToolView* d = Debugger();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitState(*d, "State: SDK Initialized"));
    // The game's listeners hear nothing of the debugger's session.
    EXPECT_EQ(events_->initialized, 1);
    EXPECT_NE(d->DataController(), sdk_->DataController());
    EXPECT_NE(d->DataController()->GetUI(), sdk_->DataController()->GetUI());
    // The game's session was answered before the debugger opened, so row 0 is the game's and row 1
    // the debugger's. Different user ids mean the server sees two users.
    const auto users = Calls("endpoint='session'");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_NE(users[1]["user_id"], users[0]["user_id"]);
    EXPECT_EQ(std::string(users[1]["user_id"]).size(), 36u);

    // The debugger's banner goes to its own folder.
    const int gameLoads = events_->loaded[AdType::Banner];
    // The game's load count was read just before this, so any load event leaking over from the
    // debugger would show as a difference below.
    ASSERT_TRUE(d->View().openBannerViewButton->Click());
    ASSERT_TRUE(d->View().bannerView->View().loadButton->Click());
    ASSERT_TRUE(StepUntil([&] { return TextOf(d->View().bannerView->View().stateText) == "State: Banner loaded"; }));
    EXPECT_EQ(events_->loaded[AdType::Banner], gameLoads);
    const fs::path own = xp::Downloader::CrossPromotionCacheFolder::DebuggerPath();
    // If both paths were the same, the checks after the switch could not tell which banner was
    // cleared.
    EXPECT_NE(own, CacheFolder());
    EXPECT_TRUE(HasFiles(own));

    // A switch clears the debugger's folder only: the game's cached banner stays.
    d->OnLiveUrlButtonClicked();
    // No frame is stepped after the switch, so the folder is cleared inside the click itself.
    EXPECT_FALSE(HasFiles(own));
    EXPECT_TRUE(HasFiles(CacheFolder()));
    EXPECT_TRUE(sdk_->IsLoaded(AdType::Banner));
}

TEST_F(CrossPromotionDebuggerTest, TheServerSwitchRebuildsTheInstance) {
    // Set before the SDK and the debugger start. The live address has no listener, so the switch
    // to it must end in a failed session.
    Configure({{"LiveUrl", kUnreachableLive}, {"NetworkTimeOut", 2}});
    ASSERT_TRUE(Start());
    sdk_->OpenDebugger(kDevKey, kLiveKey);
    DebugToolView* d = Debugger();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitState(*d, "State: SDK Initialized"));
    const std::string testUrl = TextOf(d->View().urlText);
    EXPECT_EQ(testUrl, standin_->BaseUrl() + "xpromo/v1");
    // Only the button leading to the other server is shown: on the test server the live button is
    // active and the test button is not.
    EXPECT_FALSE(d->View().testButton->ActiveSelf());
    EXPECT_TRUE(d->View().liveButton->ActiveSelf());
    // Once the session is up, Initialize is disabled and the panels can be opened; after a failure
    // it is the other way round.
    EXPECT_FALSE(d->View().initializeButton->Interactable());
    EXPECT_TRUE(d->View().openRewardViewButton->Interactable());
    const std::string firstUser = d->UserId();
    auto oldController = d->Controller();
    auto* oldUi = d->DataController()->GetUI();
    ASSERT_NE(oldUi, nullptr);

    // The view holds this button as an object, so the click goes through its Button component.
    // Everything checked before the next Step has already changed within the click.
    ASSERT_TRUE(d->View().liveButton->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(d->DebugMode());
    EXPECT_EQ(TextOf(d->View().urlText), kUnreachableLive);
    EXPECT_EQ(TextOf(d->View().keyText), kLiveKey);
    EXPECT_TRUE(d->View().testButton->ActiveSelf());
    EXPECT_FALSE(d->View().liveButton->ActiveSelf());
    // The new instance has no session yet, so Initialize is open again.
    EXPECT_TRUE(d->View().initializeButton->Interactable());
    EXPECT_NE(d->Controller(), oldController);
    EXPECT_NE(d->UserId(), firstUser);
    harness_->Step(2);  // the old UI root is gone at the end of the frame
    EXPECT_NE(d->DataController()->GetUI(), nullptr);

    // The live server does not answer: failed, the views stay closed, another try is possible.
    ASSERT_TRUE(WaitState(*d, "State: SDK Initialize failed"));
    EXPECT_TRUE(d->View().initializeButton->Interactable());
    EXPECT_FALSE(d->View().openBannerViewButton->Interactable());
    // Click returns false on a disabled button, so the panel cannot be opened this way either.
    EXPECT_FALSE(d->View().openBannerViewButton->Click());

    // Back on the test server: a new session with the dev key and a new user.
    const size_t devSessions = Sessions(kDevKey);
    // The session count was taken just before, so the check below proves exactly one new dev
    // session for this switch.
    d->OnTestUrlButtonClicked();
    EXPECT_EQ(TextOf(d->View().urlText), testUrl);
    EXPECT_EQ(TextOf(d->View().keyText), kDevKey);
    ASSERT_TRUE(WaitState(*d, "State: SDK Initialized"));
    EXPECT_EQ(Sessions(kDevKey), devSessions + 1);
    // Still 1 after two switches: the game's listener heard neither the failure nor the new
    // session.
    EXPECT_EQ(events_->initialized, 1);
}

TEST_F(CrossPromotionDebuggerTest, ThePanelsShowTheLatestEventAndTheRatio) {
    ASSERT_TRUE(Start());
    sdk_->OpenDebugger(kDevKey, kLiveKey);
    DebugToolView* d = Debugger();
    ASSERT_NE(d, nullptr);
    auto* banner = d->View().bannerView;
    const auto& b = banner->View();
    // Opened before the session answer: the placement text stays as it was.
    d->OnOpenView(*banner);
    EXPECT_EQ(TextOf(b.placementValueText), "Placement(%): -");
    ASSERT_TRUE(WaitState(*d, "State: SDK Initialized"));
    // The ratio is written when a panel opens, so it has to be opened again now that the session
    // has delivered it.
    d->OnOpenView(*banner);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_FALSE(d->View().rewardView->IsShown());
    EXPECT_EQ(TextOf(b.placementValueText), "Placement(%): 100");
    // With nothing loaded, only Load can be pressed. A load swaps it for Show, a shown banner
    // enables Hide, and closing the banner brings Load back.
    EXPECT_TRUE(b.loadButton->Interactable());
    EXPECT_FALSE(b.showButton->Interactable());
    EXPECT_FALSE(b.hideButton->Interactable());

    ASSERT_TRUE(b.loadButton->Click());
    ASSERT_TRUE(StepUntil([&] { return TextOf(b.stateText) == "State: Banner loaded"; }));
    const std::string loadedLog = TextOf(b.logsText);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(loadedLog.rfind("Banner loaded:\n{\n    \"Id\": ", 0), 0u) << loadedLog;
    EXPECT_NE(loadedLog.find("\"PlacementType\": 1,"), std::string::npos) << loadedLog;
    EXPECT_EQ(loadedLog.substr(loadedLog.size() - 3), "}\n\n");
    EXPECT_FALSE(b.loadButton->Interactable());
    EXPECT_TRUE(b.showButton->Interactable());

    ASSERT_TRUE(b.showButton->Click());
    // "Show finished" arrives while the banner is still up, which is why Hide is enabled at that
    // point.
    ASSERT_TRUE(StepUntil([&] { return TextOf(b.stateText) == "State: Banner show finished"; }));
    // The text starts with the new event, so the entry for the load has been replaced, not added
    // to.
    EXPECT_EQ(TextOf(b.logsText).rfind("Banner show finished:\n{", 0), 0u);
    EXPECT_TRUE(b.hideButton->Interactable());
    ASSERT_TRUE(b.hideButton->Click());
    ASSERT_TRUE(StepUntil([&] { return TextOf(b.stateText) == "State: Banner show closed"; }));
    EXPECT_TRUE(b.loadButton->Interactable());
    EXPECT_FALSE(b.hideButton->Interactable());

    // A reward show that the ratio declines: the fallback line only.
    standin_->Execute("UPDATE xp_ratios SET reward=0 WHERE id=1");
    // Already on the test server, but pressing the button again rebuilds the instance, and its new
    // session picks up the ratio of 0.
    d->OnTestUrlButtonClicked();
    // Initialize is disabled once the session has been answered; only then does opening the panel
    // show the new ratio.
    ASSERT_TRUE(StepUntil([&] { return !d->View().initializeButton->Interactable(); }));
    auto* reward = d->View().rewardView;
    d->OnOpenView(*reward);
    EXPECT_EQ(TextOf(reward->View().placementValueText), "Placement(%): 0");
    // A ratio of 0 does not stop the load; it is the show that gets declined.
    ASSERT_TRUE(reward->View().loadButton->Click());
    ASSERT_TRUE(StepUntil([&] { return TextOf(reward->View().stateText) == "State: Reward loaded"; }));
    EXPECT_NE(TextOf(reward->View().logsText).find("\"ResourceType\": 2,"), std::string::npos);
    ASSERT_TRUE(reward->View().showButton->Click());
    // Checked without stepping a frame: the decline is reported from inside the click.
    EXPECT_EQ(TextOf(reward->View().stateText), "State: Reward fallback");
    // An exact match: a fallback has no ad data after it, and the loaded entry is gone.
    EXPECT_EQ(TextOf(reward->View().logsText), "Reward fallback\n");

    d->OnOpenView(*banner);
    engine::HeadlessView screen(*harness_);
    screen.Render();
    // The picture is for looking at; nothing is compared with it.
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-debugger.png");
}

// The sample scene with the real house-ad views.
class CrossPromotionSampleTest : public CrossPromotionRig {
protected:
    void SetUp() override {
        CrossPromotionRig::SetUp();
        engine::Screen::SetSize(640, 960);
        Configure({{"UIPrefab", "CrossPromotionUI"}});
        xp::Core::CrossPromotionEnvironment env;
        env.http = http_->ClientPtr();
        env.placementSeed = 7;
        xp::Sample::SampleCode::RegisterScene(harness_->GetEngine().Scenes(), env, "Title");
        // "Title" is where Back leads. Its marker object lets the test see that this scene has
        // been reached.
        harness_->RegisterScene("Title", [](engine::Scene& scene) { scene.CreateObject("TitleMarker"); });
    }
    void TearDown() override {
        xp::Core::CrossPromotionConfig::UnregisterTemplate(xp::Core::CrossPromotionConfig{}.DebuggerUIPrefab.name);
        CrossPromotionRig::TearDown();
    }
    // Looks the sample up afresh on every call, so it gives null once the scene is gone, where a
    // kept pointer would dangle.
    xp::Sample::SampleCode* Sample() {
        engine::GameObject* object = harness_->GetEngine().Find("SampleCode");
        return object ? object->GetComponent<xp::Sample::SampleCode>() : nullptr;
    }
    // Matches the whole log text, so the event waited for must be the only one shown.
    bool WaitLog(const std::string& text) {
        return StepUntil([&] { return Sample() && Sample()->LogText() == text; });
    }
};

TEST_F(CrossPromotionSampleTest, LoadsShowsAHouseAdOpensTheDebuggerAndGoesBack) {
    ASSERT_TRUE(harness_->LoadScene(xp::Sample::SampleCode::kSceneName));
    xp::Sample::SampleCode* sample = Sample();
    ASSERT_NE(sample, nullptr);
    // Before Initialize: nothing happens, no event, the loading sign stays up.
    sample->OnLoadInterstitialClicked();
    // The sign goes up with the click itself, whether or not a load could start.
    EXPECT_TRUE(sample->IsLoadingShown());
    sample->OnDebuggerClicked();
    harness_->Step(3);
    EXPECT_EQ(sample->LogText(), "");
    EXPECT_FALSE(sample->Sdk().DataController());

    sample->OnInitializeClicked();
    ASSERT_TRUE(WaitLog("Initialized"));
    const auto session = Calls("endpoint='session'");
    // Exactly one session, so the clicks before Initialize sent none.
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0]["key"], kDevKey);
    EXPECT_EQ(std::string(session[0]["user_id"]).size(), 36u);

    sample->OnLoadInterstitialClicked();
    EXPECT_TRUE(sample->IsLoadingShown());
    ASSERT_TRUE(WaitLog("Interstitial loaded"));
    // The loaded event takes the sign down; showing the ad puts it up again until the ad is
    // closed.
    EXPECT_FALSE(sample->IsLoadingShown());
    sample->OnShowInterstitialClicked();
    EXPECT_TRUE(sample->IsLoadingShown());
    ASSERT_TRUE(sample->Sdk().IsShowing(AdType::Interstitial));
    harness_->Step(30);
    engine::HeadlessView screen(*harness_);
    screen.Render();
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-sample-ad.png");
    // Closed through the SDK, not through a button on the ad; the sample still hears the event.
    sample->Sdk().Close(AdType::Interstitial);
    ASSERT_TRUE(WaitLog("Interstitial show closed"));
    EXPECT_FALSE(sample->IsLoadingShown());
    screen.Render();
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-sample.png");

    sample->OnDebuggerClicked();
    auto dc = std::dynamic_pointer_cast<xp::Core::CrossPromotionDataController>(sample->Sdk().DataController());
    ASSERT_TRUE(dc && dc->DebuggerObject());
    // These references turn null when their objects are destroyed. They are taken now because the
    // sample, and the SDK reached through it, go with the scene.
    engine::ObjectRef debugger(dc->DebuggerObject());
    engine::ObjectRef ui(dc->UIObject());

    // Back: the title, and the sample's views and debugger go with the scene.
    sample->OnBackClicked();
    // The scene changes over some frames, so the marker is waited for before checking that the old
    // objects are gone.
    ASSERT_TRUE(StepUntil([this] { return harness_->GetEngine().Find("TitleMarker") != nullptr; }));
    harness_->Step(2);
    EXPECT_EQ(Sample(), nullptr);
    EXPECT_EQ(debugger.Get(), nullptr);
    EXPECT_EQ(ui.Get(), nullptr);
    // What the sample's SDK still had on the way lands and is dropped.
    ASSERT_TRUE(StepUntil([this] { return http_->ClientPtr()->InFlight() == 0; }));
}

}  // namespace
}  // namespace XPromoTest
#endif
