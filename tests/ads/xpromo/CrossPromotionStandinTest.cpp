// The cross-promotion SDK against the stand-in house-ad server over
// loopback HTTPS: the session, ads filed by placement, the show dice, the
// banner refresh, one ad per full-screen kind, the reports in order, the
// resource cache across restarts, and the faults the SDK must survive.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ads/xpromo/CrossPromotionRig.h"

namespace XPromoTest {
namespace {

namespace fs = std::filesystem;

// The die values of the log lines of one kind, in order.
std::vector<int> DiceOf(engine::LogCapture& log, const std::string& kind) {
    std::vector<int> dice;
    const std::regex line("RollDiceToShow / AdType: " + kind + " / Dice result: (\\d+) < (\\d+)");
    for (const auto& l : log.Lines()) {
        std::smatch m;
        if (std::regex_search(l.text, m, line)) dice.push_back(std::stoi(m[1]));
    }
    return dice;
}

std::map<std::string, std::string> QueryFields(const std::string& query) {
    std::map<std::string, std::string> out;
    std::stringstream s(query);
    std::string pair;
    while (std::getline(s, pair, '&')) {
        auto eq = pair.find('=');
        out[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    }
    return out;
}

using CrossPromotionSessionTest = CrossPromotionRig;

TEST_F(CrossPromotionSessionTest, RatiosArriveAndAdsAreFiledByTheirPlacement) {
    standin_->Execute("UPDATE xp_ratios SET banner=30, interstitial=60, reward=90");
    // The interstitial member carries the banner ad: it is still the banner.
    standin_->Execute("UPDATE xp_ads SET member='interstitial' WHERE ad_id=101");
    ASSERT_TRUE(Start("user&id=1 x"));
    ASSERT_TRUE(sdk_->PlacementRatio());
    EXPECT_EQ(sdk_->PlacementRatio()->BannerRatio(), 30);
    EXPECT_EQ(sdk_->PlacementRatio()->InterstitialRatio(), 60);
    EXPECT_EQ(sdk_->PlacementRatio()->RewardRatio(), 90);
    ASSERT_TRUE(Load(AdType::Banner));
    EXPECT_TRUE(sdk_->IsLoaded(AdType::Banner));

    auto session = Calls("endpoint='session'");
    ASSERT_EQ(session.size(), 1u);
    // The common fields in their order, values escaped: the device model's
    // "&" and "=" and the user id's add no fields.
    const std::string query = session[0]["query"];
    std::vector<std::string> names;
    for (const auto& part : std::vector<std::string>{"device_model", "os_version", "app_version", "sdk_version",
                                                     "screen_width", "screen_height", "timezone_offset_minutes",
                                                     "key", "user_id"})
        names.push_back(part + "=");
    size_t at = 0;
    for (const auto& name : names) {
        at = query.find(name, at);
        ASSERT_NE(at, std::string::npos) << name << " in " << query;
    }
    const auto fields = QueryFields(query);
    EXPECT_EQ(fields.size(), 9u) << query;
    EXPECT_EQ(fields.at("device_model"), "Pixel%207%20%26%20Co%3Dx");
    EXPECT_EQ(fields.at("user_id"), "user%26id%3D1%20x");
    EXPECT_EQ(fields.at("sdk_version"), "1.2.0");
    EXPECT_EQ(session[0]["user_id"], "user&id=1 x");
    auto request = Calls("endpoint='request'");
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0]["ad_type"], "banner");
    EXPECT_EQ(request[0]["ad_id"], "101");
    std::printf("session ratios: banner %d, interstitial %d, reward %d; the banner ad 101 carried in the "
                "\"interstitial\" member was filed under Banner and loaded\n",
                sdk_->PlacementRatio()->BannerRatio(), sdk_->PlacementRatio()->InterstitialRatio(),
                sdk_->PlacementRatio()->RewardRatio());
}

TEST_F(CrossPromotionSessionTest, AnUnknownKeyFailsTheSessionAndALaterInitializeRetries) {
    MakeSdk().Initialize("not-a-key", true, User());
    ASSERT_TRUE(StepUntil([this] { return events_->initializeFailed > 0; }));
    EXPECT_FALSE(sdk_->IsInitialized());
    EXPECT_EQ(events_->sessionErrors[0].ErrorType, xp::Data::AdErrorType::NetworkError);
    // The first key stays: a second Initialize asks again with it.
    sdk_->Initialize(xp::Core::CrossPromotionKey::kDefaultDevAndroidKey, true, User("other"));
    ASSERT_TRUE(StepUntil([this] { return events_->initializeFailed > 1; }));
    auto calls = Calls("endpoint='session'");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["key"], "not-a-key");
    EXPECT_EQ(calls[1]["user_id"], "player-1");
    EXPECT_EQ(calls[1]["status"], 401);

    // A server answer that cannot be read, then a good one.
    ASSERT_TRUE(standin_->ArmFault("malformed", 1, "xpromo_session"));
    MakeSdk().Initialize(xp::Core::CrossPromotionKey::kDefaultDevAndroidKey, true, User());
    ASSERT_TRUE(StepUntil([this] { return events_->initializeFailed > 0; }));
    EXPECT_EQ(events_->sessionErrors[0].ErrorType, xp::Data::AdErrorType::NetworkResultException);
    sdk_->Initialize("ignored", false, nullptr);
    ASSERT_TRUE(StepUntil([this] { return sdk_->IsInitialized(); }));
    EXPECT_EQ(events_->initialized, 1);
    sdk_->Initialize("ignored", false, nullptr);
    EXPECT_TRUE(harness_->Log().Contains("[VCrossPromotion.Controller] Already initialized"));
}

TEST_F(CrossPromotionSessionTest, TheFacadeDoesNothingBeforeInitializeAndKeepsItsFirstBuild) {
    // A phone: 1080 x 1920 at 420 dpi has the small banner; the desktop's
    // 640 x 960 frame at 96 dpi counts as a tablet.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420);
    EXPECT_EQ(MakeSdk().GetBannerSize(), (engine::Vec2{320, 50}));
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    engine::Screen::SetDpi(engine::Screen::kDefaultDpi);
    auto& sdk = MakeSdk();
    EXPECT_EQ(sdk.GetBannerSize(), (engine::Vec2{728, 90}));
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Reward}) {
        sdk.Load(type);
        EXPECT_FALSE(sdk.Show(type));
        sdk.Close(type);
        EXPECT_FALSE(sdk.IsLoaded(type));
        EXPECT_FALSE(sdk.IsShowing(type));
    }
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.GetBannerBackgroundColor(), engine::Color::Black());
    harness_->Step(5);
    EXPECT_TRUE(events_->order.empty());
    EXPECT_TRUE(Calls().empty());

    // Without user information: a fresh random id goes out as the user.
    sdk.Initialize(xp::Core::CrossPromotionKey::kDefaultDevAndroidKey, true, nullptr);
    EXPECT_EQ(sdk.GetBannerBackgroundColor(), engine::Color::White());
    ASSERT_TRUE(StepUntil([&] { return sdk.IsInitialized(); }));
    const std::string user = Calls()[0]["user_id"];
    EXPECT_TRUE(std::regex_match(user, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << user;
    // A handler added after Initialize hears the next event.
    int late = 0;
    sdk.Callbacks().OnBannerLoadedEvent.Subscribe([&](const AdInfoPtr&) { ++late; });
    ASSERT_TRUE(Load(AdType::Banner));
    EXPECT_EQ(late, 1);
    // Loading what is loaded answers at once, without a request or a report.
    sdk.Load(AdType::Banner);
    EXPECT_EQ(late, 2);
    EXPECT_EQ(Calls("endpoint='request'").size(), 1u);
}

using CrossPromotionDiceTest = CrossPromotionRig;

TEST_F(CrossPromotionDiceTest, TheDiceOnASeededGeneratorDecideEachShow) {
    standin_->Execute("UPDATE xp_ratios SET banner=50");
    ASSERT_TRUE(Start("player-1", 42));
    ASSERT_TRUE(Load(AdType::Banner));
    std::vector<bool> shown;
    for (int round = 0; round < 16; ++round) {
        shown.push_back(sdk_->Show(AdType::Banner));
        sdk_->Close(AdType::Banner);
    }
    const auto dice = DiceOf(harness_->Log(), "Banner");
    ASSERT_EQ(dice.size(), 16u);
    std::printf("show | die (seed 42) | ratio | outcome\n");
    int shows = 0;
    for (size_t i = 0; i < dice.size(); ++i) {
        EXPECT_EQ(shown[i], dice[i] < 50) << "round " << i;
        shows += shown[i];
        std::printf("%4zu | %13d | %5d | %s\n", i + 1, dice[i], 50, shown[i] ? "shown" : "fallback");
    }
    EXPECT_EQ(events_->fallback[AdType::Banner], 16 - shows);
    EXPECT_EQ(events_->finished[AdType::Banner], shows);
    EXPECT_GT(shows, 0);
    EXPECT_LT(shows, 16);

    // The same seed rolls the same dice; ratio 0 never shows, 100 always does.
    harness_->Log().Clear();
    standin_->Execute("UPDATE xp_ratios SET banner=0, interstitial=100");
    ASSERT_TRUE(Start("player-1", 42));
    ASSERT_TRUE(Load(AdType::Banner));
    for (int round = 0; round < 16; ++round) EXPECT_FALSE(sdk_->Show(AdType::Banner));
    EXPECT_EQ(DiceOf(harness_->Log(), "Banner"), dice);
    EXPECT_EQ(events_->fallback[AdType::Banner], 16);
    ASSERT_TRUE(Load(AdType::Interstitial));
    EXPECT_TRUE(sdk_->Show(AdType::Interstitial));
    // A show of the ad already on screen raises nothing.
    const auto before = events_->order.size();
    EXPECT_TRUE(sdk_->Show(AdType::Interstitial));
    EXPECT_EQ(events_->order.size(), before);
}

TEST_F(CrossPromotionDiceTest, ADeclineWhileAnAdIsLoadedAnswersOnce) {
    standin_->Execute("UPDATE xp_ratios SET banner=0, reward=100");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Banner));
    EXPECT_FALSE(sdk_->Show(AdType::Banner));
    EXPECT_EQ(events_->fallback[AdType::Banner], 1);
    EXPECT_EQ(events_->finished[AdType::Banner], 0);
    EXPECT_TRUE(Ui()->shows.empty());
    EXPECT_TRUE(sdk_->IsLoaded(AdType::Banner));  // stays ready

    // A view that falls back and then reports success answers once: the first.
    ASSERT_TRUE(Load(AdType::Reward));
    Ui()->answerBothAtOnce = true;
    EXPECT_FALSE(sdk_->Show(AdType::Reward));
    EXPECT_EQ(events_->fallback[AdType::Reward], 1);
    EXPECT_EQ(events_->finished[AdType::Reward], 0);
    Ui()->showing.at(AdType::Reward).success();
    Ui()->showing.at(AdType::Reward).fallback();
    EXPECT_EQ(events_->fallback[AdType::Reward], 1);
    EXPECT_EQ(events_->finished[AdType::Reward], 0);
}

using CrossPromotionBannerTest = CrossPromotionRig;

TEST_F(CrossPromotionBannerTest, ARefreshComesAfterItsPeriodOfRealTimeWhateverTheTimeScale) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Banner));  // ad 101: refresh every 15 s
    ASSERT_TRUE(sdk_->Show(AdType::Banner));
    EXPECT_EQ(Ui()->shows.back()->Id(), 101);
    EXPECT_TRUE(sdk_->IsShowing(AdType::Banner));

    // The game stops time: 14 real seconds pass, no refresh yet; at 15 one.
    harness_->GetTime().SetTimeScale(0.0f);
    harness_->Advance(14.0);
    EXPECT_EQ(Calls("endpoint='request'").size(), 1u);
    harness_->Advance(1.1);
    ASSERT_TRUE(WaitCalls("endpoint='request'", 2));
    ASSERT_TRUE(StepUntil([this] { return Ui()->shows.size() == 2; }));
    EXPECT_EQ(Ui()->shows.back()->Id(), 102);  // refreshes every 30 s

    // At three times the speed the 30 s are still real seconds. Closed after
    // 10 of them and shown again, the banner refreshes 20 s later.
    harness_->GetTime().SetTimeScale(3.0f);
    harness_->Advance(10.0);
    sdk_->Close(AdType::Banner);
    EXPECT_EQ(events_->closed[AdType::Banner], 1);
    harness_->Advance(40.0);  // closed: no timing
    EXPECT_EQ(Calls("endpoint='request'").size(), 2u);
    ASSERT_TRUE(sdk_->Show(AdType::Banner));
    harness_->Advance(19.0);
    EXPECT_EQ(Calls("endpoint='request'").size(), 2u);
    harness_->Advance(1.2);
    ASSERT_TRUE(WaitCalls("endpoint='request'", 3));
    ASSERT_TRUE(StepUntil([this] { return Ui()->shows.size() == 4; }));
    EXPECT_EQ(Ui()->shows.back()->Id(), 101);

    // One loaded report per answer that ended loaded, one impression per display.
    ASSERT_TRUE(WaitCalls("endpoint='impression'", 4));
    EXPECT_EQ(Calls("endpoint='loaded'").size(), 3u);
    EXPECT_EQ(Calls("endpoint='impression'").size(), 4u);
}

using CrossPromotionFullScreenTest = CrossPromotionRig;

TEST_F(CrossPromotionFullScreenTest, OneAdPerKindWithItsReportsInOrder) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Interstitial));
    ASSERT_TRUE(WaitCalls("endpoint='loaded'", 1));
    ASSERT_TRUE(sdk_->Show(AdType::Interstitial));
    ASSERT_TRUE(WaitCalls("endpoint='impression'", 1));
    ASSERT_TRUE(WaitCalls("endpoint='postback'", 1));
    Ui()->Clicked(AdType::Interstitial);
    ASSERT_TRUE(WaitCalls("endpoint='click'", 1));
    Ui()->Watched(AdType::Interstitial);
    ASSERT_TRUE(WaitCalls("endpoint='finish'", 1));
    EXPECT_EQ(events_->finished[AdType::Interstitial], 1);
    // The player closes it: the ad and its file are dropped, the next is asked for.
    const auto file = CacheFolder() / xp::Downloader::CrossPromotionCacheFolder::FileNameOf(*Ui()->shows.back());
    EXPECT_TRUE(fs::exists(file));
    Ui()->PressClose(AdType::Interstitial);
    EXPECT_EQ(events_->closed[AdType::Interstitial], 1);
    EXPECT_FALSE(sdk_->IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(StepUntil([this] { return events_->loaded[AdType::Interstitial] == 2; }));
    ASSERT_TRUE(WaitCalls("endpoint='loaded'", 2));

    // The reward ad is a video: prepared through the UI root, then skipped.
    ASSERT_TRUE(Load(AdType::Reward));
    EXPECT_EQ(Ui()->preloads, 1);
    ASSERT_TRUE(WaitCalls("endpoint='loaded'", 3));
    ASSERT_TRUE(sdk_->Show(AdType::Reward));
    ASSERT_TRUE(WaitCalls("endpoint='impression'", 2));
    Ui()->Skipped(AdType::Reward);
    ASSERT_TRUE(WaitCalls("endpoint='skip'", 1));
    EXPECT_EQ(events_->finished[AdType::Reward], 1);
    Ui()->PressClose(AdType::Reward);
    ASSERT_TRUE(StepUntil([this] { return events_->loaded[AdType::Reward] == 2; }));
    ASSERT_TRUE(WaitCalls("endpoint='loaded'", 4));

    auto calls = Calls("endpoint NOT IN ('session','request')");
    std::vector<std::string> order;
    std::printf("reports received by the stand-in, in order:\n");
    for (const auto& c : calls) {
        order.push_back(c["endpoint"].get<std::string>() + ":" + c["ad_id"].get<std::string>());
        std::printf("  %-10s ad %s  accepted %d\n", c["endpoint"].get<std::string>().c_str(),
                    c["ad_id"].get<std::string>().c_str(), static_cast<int>(c["accepted"].get<int64_t>()));
        EXPECT_EQ(c["accepted"], 1) << c.dump();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"loaded:201", "postback:201/", "impression:201", "click:201",
                                               "finish:201", "loaded:201", "loaded:301", "postback:301/",
                                               "impression:301", "skip:301", "loaded:301"}));
    // A report body: the common fields as text, the ad id, the click's parameters.
    auto click = nlohmann::json::parse(Calls("endpoint='click'")[0]["body"].get<std::string>());
    EXPECT_EQ(click["ad_id"], "201");
    EXPECT_EQ(click["user_id"], "player-1");
    EXPECT_EQ(click["screen_width"], std::to_string(engine::Screen::Width()));
    EXPECT_EQ(click["params"]["playback_time"], "3.5");
    EXPECT_EQ(Calls("endpoint='postback'")[0]["body"], "{}");
}

TEST_F(CrossPromotionFullScreenTest, AVideoNotReadyInTimeFailsAndTheNextLoadAsksAgain) {
    ASSERT_TRUE(Start());
    Ui()->videoNeverReady = true;
    EXPECT_FALSE(Load(AdType::Reward));
    EXPECT_EQ(events_->errors.back().ErrorType, xp::Data::AdErrorType::TimeOutVideoPrepare);
    EXPECT_EQ(events_->errors.back().AdType, AdType::Reward);
    EXPECT_FALSE(sdk_->IsLoaded(AdType::Reward));
    Ui()->videoNeverReady = false;
    EXPECT_TRUE(Load(AdType::Reward));
    EXPECT_EQ(Calls("endpoint='request' AND ad_type='reward'").size(), 2u);
    // Close without an ad does nothing and asks for nothing.
    sdk_->Close(AdType::Interstitial);
    EXPECT_EQ(events_->closed[AdType::Interstitial], 0);
    EXPECT_EQ(Calls("endpoint='request' AND ad_type='interstitial'").size(), 0u);
}

using CrossPromotionCacheTest = CrossPromotionRig;

TEST_F(CrossPromotionCacheTest, ARestartReusesTheCacheAndADamagedFileIsFetchedAgain) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Interstitial));
    const fs::path folder = CacheFolder();
    const auto name = xp::Downloader::CrossPromotionCacheFolder::FileNameOf(*events_->lastLoaded[AdType::Interstitial]);
    const fs::path file = folder / name;
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(file.string() + ".sum"));
    EXPECT_EQ(Downloads(), 1u);
    std::printf("downloaded into %s/%s\n", folder.filename().c_str(), name.c_str());

    // Restart: the same folder, the file used again without a download.
    ASSERT_TRUE(Start());
    EXPECT_EQ(CacheFolder(), folder);
    ASSERT_TRUE(Load(AdType::Interstitial));
    EXPECT_EQ(Downloads(), 1u);
    std::printf("after a restart: loaded from the cache, downloads still %zu\n", Downloads());

    // The file is damaged (cut short): the next start fetches it again.
    fs::resize_file(file, fs::file_size(file) / 2);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Interstitial));
    EXPECT_EQ(Downloads(), 2u);
    EXPECT_TRUE(xp::Downloader::CrossPromotionCacheFolder::IsIntact(file));
    // Damaged while the process runs: caught before use.
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture"; }
    sdk_->Show(AdType::Interstitial);
    Ui()->PressClose(AdType::Interstitial);  // drops it and loads the next: 201 again
    ASSERT_TRUE(StepUntil([this] { return events_->loaded[AdType::Interstitial] == 2; }));
    EXPECT_EQ(Downloads(), 3u);
    std::printf("a damaged file was fetched again: downloads %zu\n", Downloads());
}

TEST_F(CrossPromotionCacheTest, AServerAddressWithDotsAndAQueryIsCachedSafely) {
    standin_->Execute(
        "UPDATE xp_ads SET resource_url='/xpromo/res/a/../b/../banner.png?name=../../../escape.png&q=%2F..' "
        "WHERE ad_id=101");
    standin_->Execute(
        "UPDATE xp_ads SET resource_url='/xpromo/res/elsewhere/banner.png?name=../../../escape.png&q=%2F..' "
        "WHERE ad_id=201");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Banner));
    ASSERT_TRUE(Load(AdType::Interstitial));
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
        if (!entry.is_regular_file()) continue;
        const auto relative = fs::relative(entry.path(), folder_.Path()).string();
        if (relative == "Preferences.json") continue;
        files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 4u);  // two files and their records, nothing else anywhere
    const std::string cache = CacheFolder().filename().string();
    for (const auto& f : files) {
        EXPECT_EQ(f.rfind(cache + "/", 0), 0u) << f;
        EXPECT_TRUE(std::regex_match(f.substr(cache.size() + 1), std::regex("(101|201)_[0-9a-f]{16}\\.png(\\.sum)?")))
            << f;
        std::printf("cached: %s\n", f.c_str());
    }
    EXPECT_FALSE(fs::exists(folder_.Path().parent_path() / "escape.png"));
    EXPECT_TRUE(sdk_->Show(AdType::Banner));
}

TEST_F(CrossPromotionCacheTest, OnlyHttpsIsFetchedAndPostedToAndDownloadsHaveLimits) {
    Configure({{"MaxImageBytes", 20000}, {"NetworkTimeOut", 1}});
    const std::string plain = "http://127.0.0.1:" + std::to_string(standin_->Port());
    standin_->Execute("UPDATE xp_ads SET resource_url=?1 WHERE ad_id=201", {plain + "/xpromo/res/i.png"});
    standin_->Execute("UPDATE xp_ads SET impression_postback=?1 WHERE ad_id IN (101, 102)",
                      {plain + "/xpromo/postback/101"});
    standin_->Execute(
        "UPDATE xp_ads SET resource_type='image', resource_url='/xpromo/res/big.png?bytes=50000' WHERE ad_id=301");
    ASSERT_TRUE(Start());

    EXPECT_FALSE(Load(AdType::Interstitial));
    EXPECT_EQ(events_->errors.back().ErrorType, xp::Data::AdErrorType::NetworkError);
    EXPECT_EQ(standin_->Query("SELECT id FROM xp_downloads").size(), 0u);

    EXPECT_FALSE(Load(AdType::Reward));  // over the size limit
    EXPECT_NE(events_->errors.back().Message.find("larger than the limit"), std::string::npos)
        << events_->errors.back().Message;

    ASSERT_TRUE(standin_->ArmFault("slow:2500", 1, "xpromo_res"));
    EXPECT_FALSE(Load(AdType::Banner));  // a download over the time-out
    EXPECT_EQ(events_->errors.back().ErrorType, xp::Data::AdErrorType::NetworkError);
    ASSERT_TRUE(Load(AdType::Banner));
    ASSERT_TRUE(sdk_->Show(AdType::Banner));
    ASSERT_TRUE(WaitCalls("endpoint='impression'", 1));
    EXPECT_TRUE(Calls("endpoint='postback'").empty());  // the plain postback was not sent
    EXPECT_TRUE(harness_->Log().Contains("Refused to send an impression postback to an address that is not https"));
    // Nothing of the refused or cut files is left behind.
    for (const auto& entry : fs::directory_iterator(CacheFolder()))
        EXPECT_EQ(entry.path().filename().string().rfind("10", 0), 0u) << entry.path();
}

TEST_F(CrossPromotionCacheTest, TheLogIsQuietWithoutTheDebugSwitch) {
    xp::Utils::CrossPromotionLogHandler::DebugLog = false;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(AdType::Banner));
    ASSERT_TRUE(sdk_->Show(AdType::Banner));
    ASSERT_TRUE(WaitCalls("endpoint='impression'", 1));
    for (const auto& line : harness_->Log().Lines()) {
        EXPECT_EQ(line.text.find(xp::Core::CrossPromotionKey::kDefaultDevAndroidKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("player-1"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("[VCrossPromotion."), std::string::npos) << line.text;
    }
    xp::Utils::CrossPromotionLogHandler::DebugLog = true;
    sdk_->Show(AdType::Banner);
    EXPECT_TRUE(harness_->Log().Contains("RollDiceToShow / AdType: Banner"));
}

}  // namespace
}  // namespace XPromoTest
