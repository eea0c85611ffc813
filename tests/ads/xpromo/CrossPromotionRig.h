/*
 * Runs the whole SDK in a test process and lets a test drive it step by step. The fixture builds
 * the harness, HTTP client, server and settings, then Start creates the facade and steps frames
 * until the session is answered. From there control passes from the facade to RecordingUI, whose
 * stored callbacks the test fires to play the view's part, while EventLog counts what the facade
 * raises and Calls reads what the server received. Settings, preferences, the UI template and the
 * SDK clock are shared by the process, so SetUp and TearDown must put them in order around each
 * test.
 */
#pragma once
// The cross-promotion SDK against the stand-in house-ad server over real
// HTTPS: a fresh data folder, a harness whose frames poll the HTTP client,
// the stand-in on a free port (trusted through its test authority), the
// settings pointing the SDK at it, and a UI root that stands in for the
// views: it records what the controllers hand it and, when a test says so,
// answers as the views do (on screen, watched, skipped, finished, clicked,
// closed by the player) with the same reports.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/xpromo/core/CrossPromotionSdk.h"
#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/downloader/CrossPromotionResources.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "app/identity/UserInformation.h"
#include "engine/core/Component.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "support/HttpTestServer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

namespace XPromoTest {

namespace xp = Voxtel::CrossPromotion;
using xp::Core::AdInfoPtr;
using xp::Core::AdResource;
using xp::Data::AdType;

// The UI root the tests stand in for the views with.
class RecordingUI : public engine::Component, public xp::Core::ICrossPromotionUI {
public:
    // Keeps the callbacks of a show, so that a test can answer long after Show has returned, or
    // answer twice.
    struct Shown {
        AdInfoPtr ad;
        std::function<void()> success;
        std::function<void()> fallback;
    };

    // Only weak pointers are kept, so the UI does not prolong the life of the controller or the
    // analytics. The helpers below lock them without a check and therefore need a living SDK.
    void Initialize(std::weak_ptr<xp::Core::ICrossPromotionController> controller,
                    std::weak_ptr<xp::Core::ICrossPromotionAnalytics> analytics,
                    std::shared_ptr<const xp::Core::CrossPromotionConfig>) override {
        controller_ = std::move(controller);
        analytics_ = std::move(analytics);
    }
    // Answers before it returns, so a load never waits on the view here. Only a video can time
    // out; a picture is reported prepared even with videoNeverReady set.
    void Preload(const AdInfoPtr& ad, const AdResource& data, PreparedCallback prepared,
                 TimeOutCallback timeOut) override {
        ++preloads;
        if (videoNeverReady && ad->ResourceType() == xp::Data::AdResourceType::Video)
            timeOut(xp::Data::AdErrorInfo(ad->PlacementType(), xp::Data::AdErrorType::TimeOutVideoPrepare,
                                          "Time out to prepare video."));
        else
            prepared(ad, data);
    }
    void Show(const AdInfoPtr& ad, const AdResource&, std::function<void()> success,
              std::function<void()> fallback) override {
        shows.push_back(ad);
        // Stored before a callback runs, so that code reached from success or fallback already
        // finds the ad showing.
        showing[ad->PlacementType()] = {ad, success, fallback};
        // The banner view puts a picture up at once.
        if (ad->PlacementType() == AdType::Banner && bannerOnScreenAtOnce) success();
        // Gives two contrary answers to one show, fallback first, to check that the SDK takes the
        // first and ignores the second.
        if (answerBothAtOnce) {
            fallback();
            success();
        }
    }
    // Records the call even when nothing of that type is showing; erasing an absent key does no
    // harm.
    void Close(AdType type) override {
        closes.push_back(type);
        showing.erase(type);
    }
    // The id must match as well as the type: another ad of the same placement does not count as
    // showing.
    bool IsShowing(const xp::Data::AdInfo& ad) const override {
        auto it = showing.find(ad.PlacementType());
        return it != showing.end() && it->second.ad->Id() == ad.Id();
    }
    engine::GameObject* RoutineHost() override { return GetGameObject(); }

    // What the full-screen view does.
    void Watched(AdType type) {  // past 30 s or the end: the finish report, then watched
        // at() throws when nothing of this type is showing, so Show must have come first. The same
        // holds for Skipped and Clicked.
        auto& s = showing.at(type);
        analytics_.lock()->LogAdFinish(std::to_string(s.ad->Id()));
        s.success();
    }
    void Skipped(AdType type) {
        auto& s = showing.at(type);
        // Skipping differs from watching only in the report: success still follows, so the facade
        // counts a skipped ad as finished.
        analytics_.lock()->LogAdSkip(std::to_string(s.ad->Id()));
        s.success();
    }
    void Clicked(AdType type) {
        auto& s = showing.at(type);
        analytics_.lock()->LogAdClick(std::to_string(s.ad->Id()), {{"playback_time", "3.5"},
                                                                   {"screen_rx", "0.5"},
                                                                   {"screen_ry", "0.25"},
                                                                   {"media_rx", "0.4"},
                                                                   {"media_ry", "0.6"}});
    }
    // Goes through the controller and not through this class's Close, so the SDK's own closing
    // work runs as it does for a player.
    void PressClose(AdType type) { controller_.lock()->Close(type); }

    // Grows with every show and is never trimmed, whereas showing holds just the latest open ad
    // per type.
    std::vector<AdInfoPtr> shows;
    std::vector<AdType> closes;
    std::map<AdType, Shown> showing;
    int preloads = 0;
    bool bannerOnScreenAtOnce = true;
    bool videoNeverReady = false;
    bool answerBothAtOnce = false;

private:
    std::weak_ptr<xp::Core::ICrossPromotionController> controller_;
    std::weak_ptr<xp::Core::ICrossPromotionAnalytics> analytics_;
};

// Registered in SetUp and named by UIPrefab in Configure; the two must agree for the SDK to build
// RecordingUI as its root.
inline constexpr const char* kUiTemplate = "TestCrossPromotionUI";

// Counts of every event of the facade.
struct EventLog {
    int initialized = 0, initializeFailed = 0;
    // Reading a type that has had no event yet inserts a zero, so tests can compare counts without
    // looking for the key first.
    std::map<AdType, int> loaded, loadFailed, finished, closed, fallback;
    std::vector<xp::Data::AdErrorInfo> errors;
    std::vector<xp::Data::ErrorInfo> sessionErrors;
    std::vector<std::string> order;  // "loaded:Banner", "fallback:Reward", ...
    std::map<AdType, AdInfoPtr> lastLoaded;

    // The handlers capture this, so the log must outlive the facade's callbacks. MakeSdk and
    // TearDown see to that by dropping the SDK first.
    void Attach(xp::Core::CrossPromotionCallbacks& c) {
        c.OnInitializedEvent.Subscribe([this] { ++initialized; });
        c.OnInitializeFailedEvent.Subscribe([this](const xp::Data::ErrorInfo& e) {
            ++initializeFailed;
            sessionErrors.push_back(e);
        });
        Kind(AdType::Banner, c.OnBannerLoadedEvent, c.OnBannerLoadFailedEvent, c.OnBannerDisplayFinishedEvent,
             c.OnBannerDisplayClosedEvent, c.OnBannerFallbackEvent);
        Kind(AdType::Interstitial, c.OnInterstitialLoadedEvent, c.OnInterstitialLoadFailedEvent,
             c.OnInterstitialDisplayFinishedEvent, c.OnInterstitialDisplayClosedEvent, c.OnInterstitialFallbackEvent);
        Kind(AdType::Reward, c.OnRewardLoadedEvent, c.OnRewardLoadFailedEvent, c.OnRewardDisplayFinishedEvent,
             c.OnRewardDisplayClosedEvent, c.OnRewardFallbackEvent);
    }

private:
    void Kind(AdType type, engine::Event<const AdInfoPtr&>& loadedEvent,
              engine::Event<const xp::Data::AdErrorInfo&>& failedEvent, engine::Event<const AdInfoPtr&>& finishedEvent,
              engine::Event<const AdInfoPtr&>& closedEvent, engine::Event<>& fallbackEvent) {
        // A local string, so the handlers below capture it by value.
        const std::string name = xp::Data::AdTypeName(type);
        loadedEvent.Subscribe([this, type, name](const AdInfoPtr& ad) {
            ++loaded[type];
            lastLoaded[type] = ad;
            order.push_back("loaded:" + name);
        });
        failedEvent.Subscribe([this, type, name](const xp::Data::AdErrorInfo& e) {
            ++loadFailed[type];
            errors.push_back(e);
            order.push_back("failed:" + name);
        });
        finishedEvent.Subscribe([this, type, name](const AdInfoPtr&) {
            ++finished[type];
            order.push_back("finished:" + name);
        });
        closedEvent.Subscribe([this, type, name](const AdInfoPtr&) {
            ++closed[type];
            order.push_back("closed:" + name);
        });
        fallbackEvent.Subscribe([this, type, name] {
            ++fallback[type];
            order.push_back("fallback:" + name);
        });
    }
};

class CrossPromotionRig : public ::testing::Test {
protected:
    void SetUp() override {
        // folder_ is a member and is already constructed here, so the reload reads from the fresh
        // folder.
        engine::Preferences::Reload();
        harness_ = std::make_unique<engine::Harness>();
        http_ = std::make_shared<engine::HttpSystem>();
        // As a system of the harness the client is polled by its frames; requests progress only
        // while a test keeps stepping.
        harness_->AddSystem(http_);
        standin_ = std::make_unique<StandinServer>();
        // A failed assertion leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE(standin_->Ok()) << standin_->Error();
        xp::Utils::TimeScale::ResetForTests();
        xp::Core::CrossPromotionConfig::RegisterTemplate(kUiTemplate, [](engine::GameObject& root) {
            root.AddComponent<RecordingUI>();
        });
        // Needs the running server, since the addresses contain its port.
        Configure(nlohmann::json::object());
    }

    void TearDown() override {
        // The SDK goes first because it uses the client and the harness, and the server last so
        // that it outlives its client. The shared state is cleaned up after them.
        sdk_.reset();
        harness_.reset();
        http_.reset();
        standin_.reset();
        xp::Core::CrossPromotionConfig::UnregisterTemplate(kUiTemplate);
        engine::Settings::Clear();
        xp::Utils::TimeScale::ResetForTests();
        // Restored here as well as in the test that turns it off, because a failed assertion there
        // would return before its own reset.
        xp::Utils::CrossPromotionLogHandler::DebugLog = true;
    }

    // The settings asset: the stand-in's address and authority, the test
    // UI template, and any other fields given.
    void Configure(nlohmann::json extra) {
        nlohmann::json config{{"DevUrl", standin_->BaseUrl() + "xpromo/v1"},
                              {"LiveUrl", standin_->BaseUrl() + "xpromo/v1"},
                              {"CaFile", StandinServer::CaFile()},
                              {"NetworkTimeOut", 10},
                              {"UIPrefab", kUiTemplate}};
        // Fields given here replace the defaults of the same name: {"NetworkTimeOut", 1} turns 10
        // into 1, while MaxImageBytes is simply added.
        if (extra.is_object()) config.update(extra);
        engine::Settings::Clear();
        engine::Settings::Register(xp::Core::CrossPromotionConfig::kAssetName, config);
    }

    // A new facade (a restart of the SDK: the same data folder).
    xp::Core::CrossPromotionSdk& MakeSdk(std::optional<uint64_t> seed = 7) {
        sdk_.reset();
        harness_->Step();  // the old UI root goes at the end of a frame
        xp::Core::CrossPromotionEnvironment env;
        env.http = http_->ClientPtr();
        // The "&" and "=" in the model would break the query into extra fields if they were not
        // escaped.
        env.device = {"Pixel 7 & Co=x", "Android 14", "1.0.0"};
        env.placementSeed = seed;
        sdk_ = std::make_unique<xp::Core::CrossPromotionSdk>(env);
        // A new log per SDK, so counts start at zero after a restart. It is attached before
        // Initialize so that no early event is missed.
        events_ = std::make_unique<EventLog>();
        events_->Attach(sdk_->Callbacks());
        return *sdk_;
    }

    std::shared_ptr<Voxtel::UserId::UserInformation> User(const std::string& id = "player-1") {
        return std::make_shared<Voxtel::UserId::UserInformation>(id, std::nullopt);
    }

    // Built, initialised against the stand-in (session answered).
    bool Start(const std::string& user = "player-1", std::optional<uint64_t> seed = 7) {
        MakeSdk(seed).Initialize(xp::Core::CrossPromotionKey::kDefaultDevAndroidKey, true, User(user));
        // Waits for either outcome, so a refused session ends the wait at once instead of running
        // into the time limit; the second test then tells success from failure.
        return StepUntil([this] { return events_->initialized + events_->initializeFailed > 0; }) &&
               sdk_->IsInitialized();
    }

    bool Load(AdType type) {
        // The counts are taken before the call because an ad that is already loaded is answered
        // inside Load; taken afterwards, the wait would miss that answer.
        const int loadedBefore = events_->loaded[type], failedBefore = events_->loadFailed[type];
        sdk_->Load(type);
        return StepUntil([&] {
                   return events_->loaded[type] > loadedBefore || events_->loadFailed[type] > failedBefore;
               }) &&
               events_->loaded[type] > loadedBefore;
    }

    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return StepUntilReal(*harness_, done, limit);
    }

    // Null before the SDK has a data controller, or when its UI root is of another class. Tests
    // call it after a successful Start.
    RecordingUI* Ui() {
        auto dc = sdk_->DataController();
        return dc ? dynamic_cast<RecordingUI*>(dc->GetUI()) : nullptr;
    }

    // The default condition matches every row. The text is pasted into the statement as it stands,
    // and sorting by id gives the order in which the calls were recorded.
    nlohmann::json Calls(const std::string& where = "1=1") {
        return standin_->Query("SELECT * FROM xp_calls WHERE " + where + " ORDER BY id");
    }
    // Counts completed downloads only; requests that ended with another status are left out.
    size_t Downloads() { return standin_->Query("SELECT id FROM xp_downloads WHERE status=200").size(); }
    // Waits until the stand-in has recorded `count` calls matching `where`.
    bool WaitCalls(const std::string& where, size_t count) {
        // More calls than asked for also satisfy the wait, so a test that needs an exact number
        // checks it afterwards.
        return StepUntil([&] { return Calls(where).size() >= count; });
    }

    std::filesystem::path CacheFolder() { return xp::Downloader::CrossPromotionCacheFolder::Path(); }

    // Declared first so that it is constructed before the other members and destroyed after them.
    TempDataFolder folder_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<engine::HttpSystem> http_;
    std::unique_ptr<StandinServer> standin_;
    std::unique_ptr<xp::Core::CrossPromotionSdk> sdk_;
    std::unique_ptr<EventLog> events_;
};

}  // namespace XPromoTest
