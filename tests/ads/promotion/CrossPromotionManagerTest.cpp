// The maker's promotion list against the stand-in promotion server over
// loopback HTTPS: the JSON and XML answers, both pictures, the empty list,
// failed lists and pictures, and the view and hit reports as the server
// records them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ads/promotion/CrossPromotionManager.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/Sprite.h"
#include "support/StandinServer.h"

namespace {

using FZ2::CrossPromotionManager;

class CrossPromotionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a server
        // that did not start.
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        http_ = std::make_shared<engine::HttpSystem>();
        h_.AddSystem(http_);
    }
    // The manager comes back idle: nothing is requested until the test calls Initialize or
    // callAppInfo. The platform word is captured by value, because the callback outlives this
    // function's argument.
    std::shared_ptr<CrossPromotionManager> Make(std::string platform = "android") {
        FZ2::CrossPromotionParts parts;
        parts.http = http_->ClientPtr();
        parts.caFile = StandinServer::CaFile();
        parts.serverUrl = "https://127.0.0.1:" + std::to_string(standin_.Port());
        parts.deviceKey = [] { return std::string("device-42"); };
        parts.platformWord = [platform] { return platform; };
        return std::make_shared<CrossPromotionManager>(std::move(parts));
    }
    // Frames until the condition holds, giving the server real time to answer.
    bool WaitFor(const std::function<bool()>& condition) {
        // The condition is tested before the frame, so one that already holds costs no step.
        // Giving up takes at least 20000 x 500 microseconds, that is 10 seconds of sleep.
        for (int i = 0; i < 20000; ++i) {
            if (condition()) return true;
            h_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // One last look, so that what the final frame brought still counts.
        return condition();
    }
    // Declared first and so destroyed last: the server is still there while the harness and the
    // HTTP system go down.
    StandinServer standin_;
    engine::Harness h_;
    std::shared_ptr<engine::HttpSystem> http_;
};

TEST_F(CrossPromotionManagerTest, TheJsonListBringsThePromotedGameAndBothPictures) {
    auto manager = Make();
    manager->Initialize();
    // The picture names come from the list, so once both pictures are there the list has been read
    // as well and the fields below can be checked without another wait.
    ASSERT_TRUE(WaitFor([&] { return manager->CM_SmallIcon && manager->CM_LageIconIcon; }));
    EXPECT_TRUE(manager->isCrossPromotionSuceess);
    EXPECT_EQ(manager->dataFormat, "json");
    EXPECT_EQ(manager->BannerID, "7");
    EXPECT_EQ(manager->TargetProjectCode, "FPOP");
    EXPECT_EQ(manager->TargetAppBunddleID, "com.frimpo.pop");
    EXPECT_EQ(manager->TargetAppUrl, "https://127.0.0.1:" + std::to_string(standin_.Port()) + "/mobile_xpromo/store/com.frimpo.pop");
    EXPECT_EQ(manager->CM_SmallIcon->Width(), 96);
    EXPECT_EQ(manager->CM_LageIconIcon->Width(), 400);
    // The list request carried the four fields in order.
    EXPECT_EQ(standin_.Query("SELECT origin, display, platform, data FROM promo_requests"),
              nlohmann::json::parse(R"([{"origin":"FZ2","display":"all","platform":"android","data":"json"}])"));

    // View and hit reports, as the world map and the popup send them.
    manager->SendLod_View();
    // Sent straight after the view report, without waiting for its answer, so both may be out at
    // once.
    manager->SendLod_Hit();
    ASSERT_TRUE(WaitFor([&] { return standin_.Query("SELECT id FROM promo_logs").size() == 2; }));
    // Sorting by action puts "hit" before "impression" whichever report the server stored first.
    // The view report is the one recorded as "impression".
    EXPECT_EQ(standin_.Query("SELECT origin, banner_id, target, platform, action, action_source, device_key FROM "
                             "promo_logs ORDER BY action"),
              nlohmann::json::parse(R"([
                {"origin":"FZ2","banner_id":"7","target":"FPOP","platform":"android","action":"hit",
                 "action_source":"","device_key":"device-42"},
                {"origin":"FZ2","banner_id":"7","target":"FPOP","platform":"android","action":"impression",
                 "action_source":"","device_key":"device-42"}])"));

    // Disposing drops both pictures at once; no frame is needed before the checks.
    manager->Dispose();
    EXPECT_FALSE(manager->CM_SmallIcon);
    EXPECT_FALSE(manager->CM_LageIconIcon);
}

TEST_F(CrossPromotionManagerTest, TheXmlListKeepsEveryBannerAndReadsTheFirst) {
    // The name holds an ampersand and angle brackets, which XML has to escape, so finding it
    // unchanged below shows that the text was unescaped on the way in.
    ASSERT_EQ(standin_.Execute("INSERT INTO promotions (id, destination_app, store_id, platform, enabled, icon, image) "
                               "VALUES (9, 'FRUN & <co>', 'com.frimpo.run', 'aws', 1, 'pop_icon', 'pop_banner')"),
              1);
    auto manager = Make("aws");
    // Called directly, because Initialize asks for JSON, as the first test shows.
    manager->callAppInfo("FZ2", "all", "aws", "xml");
    ASSERT_TRUE(WaitFor([&] { return manager->CM_SmallIcon && manager->CM_LageIconIcon; }));
    ASSERT_TRUE(manager->crossPromotionObj);
    // Both rows are kept: the one the server already had, FPOP, at index 0 and the inserted one at
    // index 1. The Target fields come from index 0.
    ASSERT_EQ(manager->crossPromotionObj->size(), 2u);
    EXPECT_EQ((*manager->crossPromotionObj)[1].at("destination_app"), "FRUN & <co>");
    EXPECT_EQ((*manager->crossPromotionObj)[1].at("store_id"), "com.frimpo.run");
    EXPECT_EQ(manager->TargetProjectCode, "FPOP");
    // The id and the store id are not read from XML.
    EXPECT_FALSE(manager->BannerID);
    // An unread store id is an empty string, whereas an unread banner id has no value at all.
    EXPECT_EQ(manager->TargetAppBunddleID, "");
    EXPECT_TRUE(manager->isCrossPromotionSuceess);

    // A report before any id is known leaves "id" out, with a warning.
    engine::LogCapture log;
    manager->SendLod_View();
    ASSERT_TRUE(WaitFor([&] { return standin_.Query("SELECT id FROM promo_logs").size() == 1; }));
    EXPECT_TRUE(log.Contains("id value is null", engine::LogLevel::Warning));
    // The report still goes out without an id; the server stores null for it and keeps the other
    // fields.
    EXPECT_EQ(standin_.Query("SELECT banner_id, platform FROM promo_logs"),
              nlohmann::json::parse(R"([{"banner_id":null,"platform":"aws"}])"));
}

TEST_F(CrossPromotionManagerTest, AnEmptyListOrAFailedAnswerLeavesNothingToShow) {
    struct Case {
        const char* name;
        const char* setUp;   // SQL run before the request
        const char* fault;   // armed for the list, or ""
        const char* logged;  // a line the answer writes
        engine::LogLevel level;
    };
    const Case cases[] = {
        {"empty list", "UPDATE promotions SET enabled = 0", "",
         "Fail get cross promotion data. Please check your Project Code or Device Text", engine::LogLevel::Info},
        {"server error", "", "http:500", "error", engine::LogLevel::Info},
        {"cut answer", "", "malformed", "the promotion list is not a JSON list", engine::LogLevel::Error},
    };
    // Each pass has its own log capture and manager, so a line or state from the case before
    // cannot satisfy this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means the step is skipped; the test looks at its first character, which
        // is then the terminator.
        if (*c.setUp) standin_.Execute(c.setUp);
        if (*c.fault) {
            ASSERT_TRUE(standin_.ArmFault(c.fault, 1, "promotion_list"));
        }
        engine::LogCapture log;
        auto manager = Make();
        manager->Initialize();
        // A failure brings no picture to wait for, so the log line is the sign that the answer was
        // handled.
        ASSERT_TRUE(WaitFor([&] { return log.Contains(c.logged, c.level); }));
        // Some more frames, so that a picture or success flag set late would still be caught.
        for (int i = 0; i < 30; ++i) h_.Step();
        EXPECT_FALSE(manager->isCrossPromotionSuceess);
        EXPECT_FALSE(manager->CM_SmallIcon);
        EXPECT_FALSE(manager->CM_LageIconIcon);
        // Puts the list back for the next case: the first one disabled every promotion, and the
        // later ones need them enabled so that only the fault can fail.
        standin_.Execute("UPDATE promotions SET enabled = 1");
        standin_.ClearFaults();
    }
}

TEST_F(CrossPromotionManagerTest, PicturesThatFailLeaveNothingToShow) {
    // The list names pictures the server does not have (404) and one that is
    // not an image at all.
    ASSERT_EQ(standin_.Execute("UPDATE promotions SET icon = 'missing', image = 'gone'"), 1);
    engine::LogCapture log;
    auto manager = Make();
    manager->Initialize();
    // Each failed picture writes one line reading exactly "error". Waiting for two of them means
    // both downloads have ended, not just the first.
    ASSERT_TRUE(WaitFor([&] {
        size_t errors = 0;
        for (const auto& line : log.Lines(engine::LogLevel::Info)) errors += line.text == "error";
        return errors == 2;
    }));
    // The list itself was read, so the project code is set, yet the success flag stays false: a
    // good list alone does not count as success.
    EXPECT_EQ(manager->TargetProjectCode, "FPOP");
    EXPECT_FALSE(manager->CM_SmallIcon);
    EXPECT_FALSE(manager->CM_LageIconIcon);
    EXPECT_FALSE(manager->isCrossPromotionSuceess);
}

TEST_F(CrossPromotionManagerTest, OddAnswersAndAddressesAreLoggedAndChangeNothing) {
    // An answer format the manager cannot read.
    auto manager = Make();
    engine::LogCapture log;
    manager->callAppInfo("FZ2", "all", "android", "yaml");
    ASSERT_TRUE(WaitFor([&] { return log.Contains("It's bad format data form", engine::LogLevel::Error); }));
    EXPECT_FALSE(manager->isCrossPromotionSuceess);
    EXPECT_EQ(manager->TargetProjectCode, "");
}

TEST_F(CrossPromotionManagerTest, TheServerAddressComesFromTheSettingsOrTheGameServersHost) {
    const std::string previous = BuildSet::ServerURL;
    BuildSet::ServerURL = "https://127.0.0.1:5555/frimpo2_m/";
    // Starts with no settings, so the address must come from BuildSet. Its scheme, host and port
    // are kept and the path /frimpo2_m/ is dropped.
    engine::Settings::Clear();
    EXPECT_EQ(CrossPromotionManager::ServerUrlFromSettings(), "https://127.0.0.1:5555");
    engine::Settings::Register("MakerPromotion", {{"ServerURL", "https://promo.example"}});
    EXPECT_EQ(CrossPromotionManager::ServerUrlFromSettings(), "https://promo.example");
    // A plain http address is refused with an error, and the result is the same as with no
    // setting.
    engine::Settings::Register("MakerPromotion", {{"ServerURL", "http://promo.example"}});
    engine::LogCapture log;
    EXPECT_EQ(CrossPromotionManager::ServerUrlFromSettings(), "https://127.0.0.1:5555");
    EXPECT_TRUE(log.Contains("not an https address", engine::LogLevel::Error));
    engine::Settings::Clear();
    // Restores the global address for tests that run later in the same process. The checks above
    // are EXPECTs, so a failed one still reaches this line.
    BuildSet::ServerURL = previous;

    BuildSet::CurrentPlatformType = BuildSet::PlatformType::amazon;
    EXPECT_EQ(CrossPromotionManager::PlatformWord(), "aws");
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
    EXPECT_EQ(CrossPromotionManager::PlatformWord(), "android");
}

TEST_F(CrossPromotionManagerTest, AnswersAfterTheManagerIsGoneFallIntoNothing) {
    auto manager = Make();
    manager->Initialize();
    // Drops the test's reference while the list request may still be out; its answer then has no
    // manager to go to.
    manager.reset();
    // At least 400 x 500 microseconds, or 0.2 seconds, for the answer to land.
    for (int i = 0; i < 400; ++i) {
        h_.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // There is no value left to compare: getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
