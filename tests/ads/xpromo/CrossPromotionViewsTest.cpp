// The house-ad views on the virtual clock: the full-screen view's timeline
// (run time, skip, finish at 30 s, focus), its tap report, the banner's fit,
// and real videos decoded frame by frame into the view's texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/network/ResultData.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "ads/xpromo/views/VideoFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "engine/render/Host.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "support/TempDataFolder.h"

namespace {

namespace xp = Voxtel::CrossPromotion;
namespace ui = Voxtel::CrossPromotion::UI;
using xp::Data::AdType;

// The path lies in the build tree, so the house ad has to have been made there before the tests
// run. The tests that use it first assert that it exists, which makes a missing video fail with
// its path.
const std::string kHouseAdVideo = std::string(FRIMPO_BINARY_DIR) + "/tools/videomaker/house-ad.mp4";

// Close both records the type and passes the call on to the real root, so a press of a view's
// close button runs the whole way from view to controller to root and back to the view. The other
// calls give fixed answers.
class RecordingController : public xp::Core::ICrossPromotionController {
public:
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void Load(AdType) override {}
    bool IsLoaded(AdType) const override { return true; }
    bool Show(AdType) override { return true; }
    bool IsShowing(AdType) const override { return false; }
    void Close(AdType type) override {
        closes.push_back(type);
        // The root is set by the fixture after the views are built; until then a close is only
        // recorded.
        if (root) root->Close(type);
    }
    std::vector<AdType> closes;
    xp::Core::ICrossPromotionUI* root = nullptr;
};

// Skips, finishes and clicks go into one list as "kind:id", so a single comparison checks their
// order, their ids and that nothing was reported twice. Loads and impressions are dropped, so the
// expected lists leave them out.
class RecordingAnalytics : public xp::Core::ICrossPromotionAnalytics {
public:
    void LogAdLoaded(const std::string&) override {}
    void LogAdImpression(const std::string&) override {}
    void LogAdImpressionPostback(const std::string&) override {}
    void LogAdSkip(const std::string& id) override { reports.push_back("skip:" + id); }
    void LogAdFinish(const std::string& id) override { reports.push_back("finish:" + id); }
    void LogAdClick(const std::string& id, const std::map<std::string, std::string>& p) override {
        reports.push_back("click:" + id);
        clicks.push_back(p);
    }
    std::vector<std::string> reports;
    // The parameters of each tap, in step with the "click:" entries in the list above.
    std::vector<std::map<std::string, std::string>> clicks;
};

// Each call makes a separate object. Tests use this to ask IsShowing about an ad equal in id, type
// and resource to the one shown but not the same object, sometimes with another skippable value.
xp::Data::AdInfoPtr Ad(int id, AdType type, const char* resource, int skippable, bool mute = false) {
    xp::Network::Data::AdData record;
    record.ad_id = id;
    // Types other than banner and interstitial become "reward".
    record.placement_type = type == AdType::Banner ? "banner" : type == AdType::Interstitial ? "interstitial" : "reward";
    record.resource_type = resource;
    record.resource_url = "https://h/x";
    record.destination_app_name = "Frimpo Farm";
    record.landing_destination = "market://details?id=farm";
    record.skippable_after = skippable;
    record.start_as_muted = mute ? 1 : 0;
    // The record is a local that ends with this call, so its address is good only while the AdInfo
    // is being constructed.
    return std::make_shared<xp::Data::AdInfo>(&record);
}

// A picture resource has a sprite and an empty file. Video resources in these tests are the
// reverse: a null sprite and a path.
xp::Data::AdResource Picture(int w, int h, engine::Color32 colour) {
    auto image = engine::Image::Solid(w, h, colour);
    return {std::make_shared<engine::Sprite>("ad", image), {}};
}

class CrossPromotionViewsTest : public ::testing::Test {
protected:
    // The order matters: the clock is reset and the screen sized before the engine starts, and the
    // template and settings are registered before the config is loaded and its prefab built. If an
    // ASSERT here fails, the test body is skipped but TearDown still runs.
    void SetUp() override {
        xp::Utils::TimeScale::ResetForTests();
        engine::Screen::SetSize(640, 960);
        harness_ = std::make_unique<engine::Harness>();
        ui::RegisterTemplate();
        // Read while the views are being built; the banner test works out the expected strip
        // height from this value, not from a later reading.
        dpiAtBuild_ = engine::Screen::Dpi();
        // Must come before Load, so that the config given to the views holds the 5 s limit that
        // the time-out test measures.
        engine::Settings::Register(xp::Core::CrossPromotionConfig::kAssetName,
                                   nlohmann::json{{"VideoLoadingTimeOut", 5}});
        config_ = xp::Core::CrossPromotionConfig::Load();
        engine::GameObject* object = config_->InstantiatePrefab(config_->UIPrefab);
        ASSERT_NE(object, nullptr);
        // The SDK clock runs as a component on the UI's own object, so it advances with the
        // harness's steps.
        object->AddComponent<xp::Utils::TimeScale>();
        root_ = object->GetComponent<ui::CrossPromotionUI>();
        ASSERT_NE(root_, nullptr);
        // Set before any view can ask for a close; otherwise the close would be recorded and the
        // view would stay up.
        controller_->root = root_;
        root_->Initialize(controller_, analytics_, config_);
        harness_->Step(2);  // the SDK clock's first frames
    }
    void TearDown() override {
        // The engine goes first, while the settings and clock it ran with are still in place.
        harness_.reset();
        engine::Settings::Clear();
        xp::Utils::TimeScale::ResetForTests();
    }

    // Shows an ad in its view; counts the success and fallback calls.
    void Show(const xp::Data::AdInfoPtr& ad, const xp::Data::AdResource& resource) {
        // The callbacks can run in later steps, long after this call has returned, so they count
        // into members of the fixture and not into locals.
        root_->Show(ad, resource, [this] { ++successes_; }, [this] { ++fallbacks_; });
    }
    ui::CrossPromotionFullScreenUI& View(AdType type = AdType::Interstitial) { return *root_->FullScreen(type); }
    // Frames until the view's clock reaches `seconds`.
    void RunTo(float seconds, AdType type = AdType::Interstitial) {
        // The small margin accepts a clock that adds up float steps and lands just short of the
        // mark. A failed ASSERT leaves only this helper, so the calling test goes on to its own
        // checks.
        ASSERT_TRUE(harness_->StepUntil([&] { return View(type).CurrentTime() >= seconds - 1e-4f; }, 100000));
    }

    TempDataFolder folder_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<const xp::Core::CrossPromotionConfig> config_;
    std::shared_ptr<RecordingController> controller_ = std::make_shared<RecordingController>();
    std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
    ui::CrossPromotionUI* root_ = nullptr;
    int successes_ = 0;
    int fallbacks_ = 0;
    float dpiAtBuild_ = 0;
};

TEST_F(CrossPromotionViewsTest, APictureAdRunsItsTimelineOnTheSdkClock) {
    struct Case {
        int skippable;
        float runTime;      // the close button appears then
        float skipFrom;     // the skip button from then (0: never)
    };
    // The run time is the larger of 15 s and the skip time. With 5 the skip button comes at 5 s of
    // 15. With 0 or -3 there is no skip and no round gauge. With 20 the run time grows to 20 s, so
    // the skip falls due at the very step that ends the showing: the gauge is shown but the button
    // never is.
    const Case cases[] = {{5, 15.0f, 5.0f}, {0, 15.0f, 0.0f}, {-3, 15.0f, 0.0f}, {20, 20.0f, 0.0f}};
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE("skippable " + std::to_string(c.skippable));
        analytics_->reports.clear();
        successes_ = 0;
        // A new id for each case, 201 to 204, ties the finish report to this showing and not to
        // the one before.
        ++id;
        Show(Ad(id, AdType::Interstitial, "image", c.skippable), Picture(64, 64, {200, 30, 30, 255}));
        auto& view = View();
        ASSERT_TRUE(view.IsShowing(*Ad(id, AdType::Interstitial, "image", 0)));
        EXPECT_FLOAT_EQ(view.TotalPlayTime(), c.runTime);
        EXPECT_EQ(view.RoundGauge()->IsShown(), c.skippable > 0);
        EXPECT_FALSE(view.SoundButton()->IsShown()) << "pictures have no sound";
        if (c.skipFrom > 0) {
            RunTo(c.skipFrom - 0.1f);
            EXPECT_FALSE(view.IsSkipShown());
            // The round gauge fills towards the skip time, not the run time: at 4.9 s of 5 it
            // stands at 0.98.
            EXPECT_NEAR(view.RoundGauge()->FillAmount(), (c.skipFrom - 0.1f) / c.skipFrom, 0.01f);
            RunTo(c.skipFrom);
            EXPECT_TRUE(view.IsSkipShown());
            EXPECT_FALSE(view.RoundGauge()->IsShown());
        }
        // The bar gauge measures the whole run. In the first case this is 7.5 s of 15, past the
        // skip time, which shows that an offered skip that is not pressed neither ends the ad nor
        // counts as watched.
        RunTo(c.runTime / 2);
        EXPECT_NEAR(view.BarGauge()->FillAmount(), 0.5f, 0.01f);
        EXPECT_EQ(successes_, 0);
        EXPECT_FALSE(view.IsCloseShown());
        harness_->StepUntil([&] { return view.HasEnded(); }, 100000);
        EXPECT_NEAR(view.CurrentTime(), c.runTime, 0.02f);
        EXPECT_TRUE(view.IsCloseShown());
        EXPECT_FALSE(view.IsSkipShown()) << "the step that ends the showing hides the skip button";
        EXPECT_EQ(successes_, 1);
        EXPECT_EQ(analytics_->reports, std::vector<std::string>{"finish:" + std::to_string(id)});
        harness_->Advance(3);
        EXPECT_EQ(successes_, 1) << "watched once";
        // The press reaches the controller, which records it and closes the view through the root;
        // the inactive object below proves the full round.
        view.OnCloseButtonClicked();
        EXPECT_EQ(controller_->closes.back(), AdType::Interstitial);
        EXPECT_FALSE(view.UIObject()->ActiveSelf());
    }
    EXPECT_EQ(fallbacks_, 0);
}

TEST_F(CrossPromotionViewsTest, ASkipCountsAsWatchedOnceAndAFocusLossHoldsTheClock) {
    Show(Ad(301, AdType::Reward, "image", 5), Picture(64, 64, {30, 30, 200, 255}));
    auto& view = View(AdType::Reward);
    RunTo(3.0f, AdType::Reward);
    harness_->GetEngine().SendApplicationFocus(false);
    // 60 s is far beyond this ad's 15 s run time, so a clock that kept counting without focus
    // would have ended the ad.
    harness_->Advance(60);
    EXPECT_TRUE(view.IsPaused());
    EXPECT_NEAR(view.CurrentTime(), 3.0f, 0.05f) << "no time counts without focus";
    harness_->GetEngine().SendApplicationFocus(true);
    RunTo(6.0f, AdType::Reward);
    EXPECT_TRUE(view.IsSkipShown());
    view.OnSkipButtonClicked();
    EXPECT_EQ(successes_, 1);
    EXPECT_TRUE(view.IsCloseShown());
    EXPECT_FALSE(view.BarGauge()->IsShown());
    harness_->Advance(40);  // past 30 s and the run time: nothing more
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(analytics_->reports, std::vector<std::string>{"skip:301"});
    view.OnSkipButtonClicked();  // again: no second report
    EXPECT_EQ(analytics_->reports.size(), 1u);
}

TEST_F(CrossPromotionViewsTest, ATapReportsWhereItFellOnTheCanvasAndTheMedia) {
    Show(Ad(7, AdType::Interstitial, "image", 0), Picture(64, 64, {1, 2, 3, 255}));
    RunTo(2.5f);
    auto& view = View();
    // Taps are in canvas pixels on the 640 x 960 screen, so {320, 480} gives 0.5 and 0.5, and
    // {160, 240} gives 0.25 and 0.25.
    view.OnScreenClickedAt({320, 480});
    view.OnScreenClickedAt({160, 240});
    ASSERT_EQ(analytics_->clicks.size(), 2u);
    const std::map<std::string, std::string> centre{{"playback_time", "2.5"}, {"screen_rx", "0.5"},
                                                    {"screen_ry", "0.5"},   {"media_rx", "0.5"},
                                                    {"media_ry", "0.5"}};
    EXPECT_EQ(analytics_->clicks[0], centre);
    EXPECT_EQ(analytics_->clicks[1].at("screen_rx"), "0.25");
    // The media area spans the full height even for this square picture. A centred 640 x 640 area
    // would run from 160 to 800, and a tap at 240 would give 0.125.
    EXPECT_EQ(analytics_->clicks[1].at("media_ry"), "0.25");
    // Ratios carry at most four decimals and lose their trailing zeros, so 0.25 stays "0.25" and
    // zero is plain "0".
    EXPECT_EQ(ui::FormatRatio(1.0f / 3.0f), "0.3333");
    EXPECT_EQ(ui::FormatRatio(0.00014f), "0.0001");
    EXPECT_EQ(ui::FormatRatio(1.0f / 32), "0.0312");  // 312.5 ten-thousandths: halves to even
    // 937.5 ten-thousandths go up to the even 938. Both 1/32 and 3/32 are exact in binary, so
    // these are true ties; rounding halves up would pass here but turn 1/32 into 0.0313.
    EXPECT_EQ(ui::FormatRatio(3.0f / 32), "0.0938");
    EXPECT_EQ(ui::FormatRatio(-0.25f), "-0.25");
    EXPECT_EQ(ui::FormatRatio(0.0f), "0");
    view.OnCloseButtonClicked();
    view.OnScreenClickedAt({1, 1});  // no ad held: nothing
    EXPECT_EQ(analytics_->clicks.size(), 2u);
}

TEST_F(CrossPromotionViewsTest, AnAdThatCannotShowFallsBack) {
    Show(Ad(9, AdType::Interstitial, "video", 0), {});  // no prepared video
    // "gif" is a resource type the view does not play. The fallback is called within Show itself,
    // as no frame is stepped before the count is checked.
    Show(Ad(10, AdType::Reward, "gif", 0), {});
    EXPECT_EQ(fallbacks_, 2);
    EXPECT_EQ(successes_, 0);
    EXPECT_FALSE(View().UIObject()->ActiveSelf());
    // A banner needs a sprite.
    Show(Ad(11, AdType::Banner, "video", 0), {nullptr, "/tmp/x.mp4"});
    EXPECT_EQ(fallbacks_, 3);
}

TEST_F(CrossPromotionViewsTest, TheBannerPictureFitsItsStrip) {
    // The scale is the smaller of the width and height ratios: 1080/640 is 1.6875 and 150/100 is
    // 1.5, so height decides. For 728 x 90 the ratios are about 1.483 and 1.667, so width decides
    // and the picture is 133.5 high in a strip of 150.
    EXPECT_FLOAT_EQ(ui::CrossPromotionBannerUI::FitScale({1080, 150}, {640, 100}), 1.5f);
    EXPECT_FLOAT_EQ(ui::CrossPromotionBannerUI::FitScale({1080, 150}, {728, 90}), 1080.0f / 728.0f);
    EXPECT_NEAR(90 * ui::CrossPromotionBannerUI::FitScale({1080, 150}, {728, 90}), 133.5f, 0.1f);

    engine::HeadlessView screen(*harness_);
    Show(Ad(101, AdType::Banner, "image", 0), Picture(320, 50, {240, 120, 20, 255}));
    EXPECT_EQ(successes_, 1) << "on screen at once";
    auto* banner = root_->Banner();
    ASSERT_TRUE(banner->IsShowing(*Ad(101, AdType::Banner, "image", 0)));
    // 50 points (90 on a tablet, as the desktop's 12-inch screen counts)
    // at the screen's dots per inch, 160 a point; across the screen.
    const float strip = (xp::Utils::DeviceDetectingUtils::IsTablet() ? 90.0f : 50.0f) * dpiAtBuild_ / 160.0f;
    EXPECT_FLOAT_EQ(banner->Strip()->Rect()->Size().y, strip);
    EXPECT_FLOAT_EQ(banner->Strip()->Rect()->Size().x, 640.0f);
    // Height decides only while the strip is at most 100 pixels high, since the width ratio is
    // 640/320 = 2.
    EXPECT_FLOAT_EQ(banner->PictureScale(), strip / 50.0f);  // the 320 x 50 picture's height fits
    screen.Render();
    // Screen y counts up from the bottom, where the strip lies, so half the strip's height is the
    // middle of the banner.
    const engine::Color32 inside = screen.PixelAt(engine::Vec2{320, strip / 2});
    EXPECT_EQ(inside.r, 240);
    EXPECT_EQ(inside.g, 120);
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-banner.png");
    banner->OnScreenClickedAt({320, strip});  // the top edge of the picture, centred
    ASSERT_EQ(analytics_->clicks.size(), 1u);
    EXPECT_EQ(analytics_->clicks[0].at("media_rx"), "0.5");
    EXPECT_EQ(analytics_->clicks[0].at("media_ry"), "1");
    EXPECT_EQ(analytics_->clicks[0].at("playback_time"), "0");
    root_->Close(AdType::Banner);
    EXPECT_FALSE(banner->IsShowing(*Ad(101, AdType::Banner, "image", 0)));
}

TEST_F(CrossPromotionViewsTest, AFullScreenPictureIsDrawnWithItsGauges) {
    engine::HeadlessView screen(*harness_);
    // 64 x 96 has the same 2:3 shape as the 640 x 960 screen. The stop at 6 s is past the skip
    // time of 5 s, so the saved picture shows the view with its skip on offer.
    Show(Ad(201, AdType::Interstitial, "image", 5), Picture(64, 96, {30, 160, 220, 255}));
    RunTo(6.0f);
    screen.Render();
    const engine::Color32 middle = screen.PixelAt(engine::Vec2{320, 480});
    EXPECT_EQ(middle.b, 220);
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-interstitial.png");
}

// ---- Video ----------------------------------------------------------------------------

TEST_F(CrossPromotionViewsTest, TheVideoFitAndClockRules) {
    using Fit = ui::CrossPromotionFullScreenVideo::Fit;
    const engine::Vec2 ref{1080, 1920};
    // The side is chosen by comparing width over height with the screen's 1080/2340, about 0.46.
    // 1920 x 1080 (1.78) and 1080 x 1920 (0.56) are wider and fill the width, 720 x 1560 is equal
    // and fills both, and 500 x 2000 (0.25) is narrower and fills the height.
    EXPECT_EQ(ui::CrossPromotionFullScreenVideo::FitRawImageSize(1920, 1080, 1080, 2340, ref, 0).side, Fit::Side::Width);
    EXPECT_EQ(ui::CrossPromotionFullScreenVideo::FitRawImageSize(1080, 1920, 1080, 2340, ref, 0).side, Fit::Side::Width);
    EXPECT_EQ(ui::CrossPromotionFullScreenVideo::FitRawImageSize(720, 1560, 1080, 2340, ref, 0).side, Fit::Side::Both);
    EXPECT_EQ(ui::CrossPromotionFullScreenVideo::FitRawImageSize(500, 2000, 1080, 2340, ref, 0).side, Fit::Side::Height);
    const Fit wide = ui::CrossPromotionFullScreenVideo::FitRawImageSize(1920, 1080, 1080, 2340, ref, 0);
    EXPECT_FLOAT_EQ(wide.size.x, 1080.0f);
    // The other side keeps the video's shape: 1080 x 1080 / 1920 = 607.5.
    EXPECT_NEAR(wide.size.y, 607.5f, 0.01f);
    // Halves go to the even tenth: 122.5 becomes 122 and 127.5 becomes 128. Both inputs are exact
    // in binary, so they are true ties.
    EXPECT_FLOAT_EQ(ui::CrossPromotionVideoPlayer::RoundToTenth(12.25), 12.2f);
    EXPECT_FLOAT_EQ(ui::CrossPromotionVideoPlayer::RoundToTenth(12.75), 12.8f);
}

TEST_F(CrossPromotionViewsTest, ARealVideoIsDecodedFrameByFrameIntoTheViewsTexture) {
    ASSERT_TRUE(std::filesystem::exists(kHouseAdVideo)) << kHouseAdVideo;
    auto ad = Ad(301, AdType::Reward, "video", 5, /*mute*/ true);
    std::optional<xp::Data::AdResource> prepared;
    int timeOuts = 0;
    // Preparing takes several frames and ends in one of the two callbacks. The resource handed to
    // the first is what Show needs below.
    root_->Preload(ad, {nullptr, kHouseAdVideo},
                   [&](const xp::Data::AdInfoPtr&, const xp::Data::AdResource& r) { prepared = r; },
                   [&](const xp::Data::AdErrorInfo&) { ++timeOuts; });
    ASSERT_TRUE(harness_->StepUntil([&] { return prepared.has_value(); }, 30));
    EXPECT_EQ(prepared->file, kHouseAdVideo) << "a prepared video's resource is its file";
    engine::HeadlessView screen(*harness_);
    Show(ad, *prepared);
    auto& view = View(AdType::Reward);
    // 300 frames at 15 a second; the file's length as FFmpeg reads it, to 0.1 s.
    EXPECT_NEAR(view.TotalPlayTime(), 20.0f, 0.11f);
    EXPECT_TRUE(view.SoundButton()->IsShown());

    auto* video = root_->Reward()->GetComponentInChildren<ui::CrossPromotionFullScreenVideo>(true);
    ASSERT_NE(video, nullptr);
    auto texture = video->Picture()->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 480);
    EXPECT_EQ(texture->Height(), 270);
    // The picture changes colour each second: red, green, blue, yellow.
    const engine::Color32 expected[] = {{220, 40, 40, 255}, {40, 180, 60, 255}, {40, 80, 220, 255},
                                        {230, 200, 40, 255}};
    for (int second = 0; second < 4; ++second) {
        // Half past each second is the middle of a colour, about seven frames from the nearest
        // change, so a frame early or late cannot alter the result.
        RunTo(second + 0.5f, AdType::Reward);
        ASSERT_NE(texture->Picture(), nullptr);
        const engine::Color32 p = texture->Picture()->GetImage()->PixelAt(240, 200);
        SCOPED_TRACE("second " + std::to_string(second));
        // Decoded colours come back close to the painted ones, not equal, hence the margin.
        EXPECT_NEAR(p.r, expected[second].r, 12);
        EXPECT_NEAR(p.g, expected[second].g, 12);
        EXPECT_NEAR(p.b, expected[second].b, 12);
        screen.Render();
        // Fitted to the 640 width, the 480 x 270 video is 360 high and, centred, spans 300 to 660,
        // so y 430 lies inside it.
        const engine::Color32 shown = screen.PixelAt(engine::Vec2{320, 430});
        EXPECT_NEAR(shown.r, expected[second].r, 16) << "the texture reaches the screen";
    }
    // 15 frames a second: about 4 s of frames written so far.
    EXPECT_GE(texture->FramesWritten(), 50);
    EXPECT_LE(texture->FramesWritten(), 70);
    screen.SavePng(std::string(FRIMPO_BINARY_DIR) + "/xpromo-video.png");
    view.SoundButton()->ToggleSound();  // started muted; now with sound
    auto* player = root_->Reward()->GetComponentInChildren<ui::CrossPromotionVideoPlayer>(true);
    EXPECT_FALSE(player->GetDirectAudioMute());
    // Skipped at 6 s: watched, the player rests at the end.
    RunTo(6.0f, AdType::Reward);
    view.OnSkipButtonClicked();
    EXPECT_EQ(successes_, 1);
    // A skip moves the player to its end, so its clock reads the full length and not 6 s.
    EXPECT_FLOAT_EQ(player->CurrentTime(), player->TotalPlayTime());
    EXPECT_EQ(analytics_->reports, std::vector<std::string>{"skip:301"});
    view.OnCloseButtonClicked();
    EXPECT_FALSE(player->EnginePlayer()->IsPrepared()) << "closing stops the player";
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(CrossPromotionViewsTest, AVideoThatNeverPreparesTimesOutAndALargeOneIsRefused) {
    const std::filesystem::path garbage = folder_.Path() / "broken.mp4";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is opened.
    std::ofstream(garbage) << "this is not a video";
    const std::filesystem::path large = folder_.Path() / "large.mp4";
    const std::string maker = std::string(FRIMPO_BINARY_DIR) + "/tools/videomaker/videomaker";
    // Only the width, 2064, is over the limit; one side too long is enough for Open to refuse the
    // file, and the error names both sides.
    ASSERT_EQ(std::system((maker + " " + large.string() + " 2064 16 1 2").c_str()), 0);
    std::string error;
    EXPECT_EQ(ui::VideoFile::Open(large, ui::VideoFile::kMaxSide, error), nullptr);
    EXPECT_NE(error.find("2064 x 16"), std::string::npos) << error;

    for (const auto& file : {garbage, large}) {
        SCOPED_TRACE(file.string());
        std::vector<xp::Data::AdErrorInfo> errors;
        bool prepared = false;
        auto ad = Ad(302, AdType::Interstitial, "video", 0);
        root_->Preload(ad, {nullptr, file}, [&](const xp::Data::AdInfoPtr&, const xp::Data::AdResource&) { prepared = true; },
                       [&](const xp::Data::AdErrorInfo& e) { errors.push_back(e); });
        // Neither file can be opened, yet no error comes early: both report through the same
        // time-out. 4.9 s is just before the 5 s limit, and the next 0.2 s crosses it.
        harness_->Advance(4.9);
        EXPECT_TRUE(errors.empty());
        harness_->Advance(0.2);
        ASSERT_EQ(errors.size(), 1u) << "after VideoLoadingTimeOut (5 s)";
        EXPECT_EQ(errors[0].ErrorType, xp::Data::AdErrorType::TimeOutVideoPrepare);
        EXPECT_EQ(errors[0].AdType, AdType::Interstitial);
        EXPECT_EQ(errors[0].Message, "Time out to prepare video.");
        // Longer than a second full time-out, so an error that repeated would be seen.
        harness_->Advance(6);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_FALSE(prepared);
        // Falls back once for each file, which makes the two counted after the loop.
        Show(ad, {nullptr, file});
    }
    EXPECT_EQ(fallbacks_, 2) << "an unprepared video is never shown";
}

}  // namespace

namespace {

// Linux lists the files mapped into the process in /proc/self/maps, so a loaded codec library
// shows up there by name. If the list cannot be opened, the answer is false.
bool VideoDecoderMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libavcodec.so") != std::string::npos) return true;
    return false;
}

}  // namespace

// FFmpeg and its codec libraries stay out of the process until a video is
// opened.
TEST(VideoFileLoadTest, TheDecoderIsLoadedWithTheFirstVideoAndNotBefore) {
    ASSERT_TRUE(std::filesystem::exists(kHouseAdVideo)) << kHouseAdVideo;
    // Loading is a state of the whole process. When earlier tests in the same run have already
    // opened a video, the "not before" half cannot be checked and is left out.
    if (!ui::VideoFile::DecoderLoadTried()) {
        EXPECT_FALSE(VideoDecoderMapped()) << "nothing else loads FFmpeg";
    }
    std::string error;
    // Even an Open that fails on a missing file loads the decoder, returns null and fills in the
    // error.
    EXPECT_EQ(ui::VideoFile::Open("/nonexistent/house-ad.mp4", ui::VideoFile::kMaxSide, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(VideoDecoderMapped()) << "the first Open loads the decoder";
    // Cleared so that a failure below prints its own message and not the one from the missing
    // file.
    error.clear();
    const auto file = ui::VideoFile::Open(kHouseAdVideo, ui::VideoFile::kMaxSide, error);
    ASSERT_TRUE(file) << error;
    EXPECT_GT(file->Width(), 0);
    EXPECT_GT(file->Length(), 0.0);
}
