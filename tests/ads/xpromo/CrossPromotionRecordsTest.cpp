// The cross-promotion SDK's records, answers, type words, device rules,
// settings, cache names and clock, without a server.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/downloader/CrossPromotionResources.h"
#include "ads/xpromo/network/CrossPromotionNetworks.h"
#include "ads/xpromo/network/ResultData.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "support/TempDataFolder.h"

namespace {

namespace xp = Voxtel::CrossPromotion;
using xp::Data::AdType;
using xp::Network::Data::ReadError;
using xp::Network::Data::RequestResultData;
using xp::Network::Data::SessionResultData;
using xp::Utils::AdTypeUtils;

// The word lookup is case-sensitive and never fails: "Banner", an empty word and the unknown
// "mrec" come back as None, so a caller has to treat None as "not an ad kind".
TEST(CrossPromotionTypesTest, ServerWordsMapExactlyAndKindsJoinInOrder) {
    struct Case {
        const char* word;
        AdType type;
    } cases[] = {{"banner", AdType::Banner}, {"interstitial", AdType::Interstitial}, {"reward", AdType::Reward},
                 {"Banner", AdType::None},   {"", AdType::None},                     {"mrec", AdType::None}};
    for (const auto& c : cases) EXPECT_EQ(AdTypeUtils::ToAdType(c.word), c.type) << c.word;
    EXPECT_EQ(xp::Utils::AdResourceTypeUtils::ToAdResourceType("video"), xp::Data::AdResourceType::Video);
    // Resource words follow the same rule: the capital in "Image" is enough to give None.
    EXPECT_EQ(xp::Utils::AdResourceTypeUtils::ToAdResourceType("Image"), xp::Data::AdResourceType::None);
    EXPECT_EQ(AdTypeUtils::ToArrayString({AdType::Banner, AdType::Reward}), "banner,reward");
    // No kinds give an empty string, without a stray comma.
    EXPECT_EQ(AdTypeUtils::ToArrayString({}), "");
}

TEST(CrossPromotionTypesTest, TabletRuleAndScaleFactor) {
    using xp::Utils::DeviceDetectingUtils;
    // The shape passes here, since 1920 / 1080 is below 2, so it is the small diagonal that rules
    // this phone out.
    EXPECT_FALSE(DeviceDetectingUtils::IsTablet(1080, 1920, 420));  // 1.78, 5.2 in
    EXPECT_TRUE(DeviceDetectingUtils::IsTablet(1600, 2560, 320));   // 1.6, 9.4 in
    // The diagonal is about 26.8 inches, so only the ratio can reject it: the bound is strict, and
    // 2.0 itself is no tablet.
    EXPECT_FALSE(DeviceDetectingUtils::IsTablet(1200, 2400, 100));  // exactly 2.0
    // Floating-point division by zero gives infinity, which passes the size test, so an unknown
    // density leaves the decision to the shape, here 1.5.
    EXPECT_TRUE(DeviceDetectingUtils::IsTablet(1000, 1500, 0));     // 0 dpi: infinite diagonal
    // The square root of 1600² + 2560² is about 3018.9 pixels, and 3018.9 / 320 is about 9.43
    // inches.
    EXPECT_NEAR(DeviceDetectingUtils::DiagonalInches(1600, 2560, 320), 9.43f, 0.01f);
    // Both axes grow alike, 1280 / 640 = 1920 / 960 = 2, so the result does not depend on how 0.5
    // weighs them.
    EXPECT_FLOAT_EQ(xp::Utils::CrossPromotionUIUtils::GetScaleFactor(1280, 1920, 640, 960, 0.5f), 2.0f);
}

TEST(CrossPromotionTypesTest, OnlyHttpsIsFetchedAndStoresMayBeOpened) {
    using xp::Utils::CrossPromotionUrlPolicy;
    // Two verdicts are kept per address because the rules differ: store schemes may be opened but
    // not fetched. The scheme is matched without regard to case, and an https address still fails
    // both rules when its host is empty or holds a space.
    struct Case {
        const char* url;
        bool fetch, open;
    } cases[] = {{"https://ads.example/v1", true, true},      {"HTTPS://ads.example/a.png", true, true},
                 {"http://ads.example/a.png", false, false},  {"file:///etc/passwd", false, false},
                 {"javascript:alert(1)", false, false},       {"market://details?id=com.x", false, true},
                 {"itms-apps://apps.apple.com/x", false, true}, {"https://a b/", false, false},
                 {"https://", false, false},                   {"", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CrossPromotionUrlPolicy::IsHttps(c.url), c.fetch) << c.url;
        EXPECT_EQ(CrossPromotionUrlPolicy::IsOpenableLanding(c.url), c.open) << c.url;
    }
}

TEST(CrossPromotionAnswersTest, SessionAnswersGiveRatiosOrZeros) {
    // The parsed answer is local to the lambda and is gone once the ratio is returned, so the
    // ratio object must not go on using the pointer it was built from.
    auto ratio = [](const std::string& body) {
        auto answer = SessionResultData::Parse(body);
        return xp::Data::AdPlacementRatio(&answer);
    };
    // The extra member "x" is there to show that unknown fields do not make an answer unreadable.
    auto full = ratio(R"({"data":{"banner_placement_ratio":30,"interstitial_placement_ratio":60,"reward_placement_ratio":100,"x":1}})");
    EXPECT_EQ(full.BannerRatio(), 30);
    EXPECT_EQ(full.InterstitialRatio(), 60);
    EXPECT_EQ(full.RewardRatio(), 100);
    // A missing "data" object is a readable answer with ratios of zero, unlike the wrongly typed
    // ones below.
    auto empty = ratio("{}");
    EXPECT_EQ(empty.BannerRatio() + empty.InterstitialRatio() + empty.RewardRatio(), 0);
    // One case per way to be unreadable: a top level that is no object, text that is not JSON, a
    // ratio sent as text, and "data" as an array. They share one exception type, so a caller needs
    // a single handler.
    for (const char* bad : {"[1,2]", "not json", R"({"data":{"banner_placement_ratio":"30"}})", R"({"data":[]})"})
        EXPECT_THROW(SessionResultData::Parse(bad), ReadError) << bad;
}

TEST(CrossPromotionAnswersTest, AdsAreFiledUnderTheirOwnPlacementType) {
    // The "banner" member carries a reward ad; an empty member is left out.
    auto table = RequestResultData::Parse(R"({"data":{
        "banner":{"ad_id":7,"placement_type":"reward","resource_type":"video","resource_url":"https://h/v.mp4",
                  "landing_destination":"market://x","skippable_after":5,"start_as_muted":1,"impression_postback":""},
        "interstitial":{"ad_id":8,"placement_type":"interstitial","resource_url":"","landing_destination":""},
        "reward":null}})")
                     .ToTable();
    ASSERT_EQ(table.size(), 1u);
    // The key is the ad's placement_type, reward, and not the member "banner" that carried it.
    const auto& ad = *table.at(AdType::Reward);
    EXPECT_EQ(ad.Id(), 7);
    EXPECT_EQ(ad.ResourceType(), xp::Data::AdResourceType::Video);
    // The server sends the flag as the number 1, and it is read as true.
    EXPECT_TRUE(ad.StartAsMute());
    // The skippable_after value of 5 is what RefreshTime returns.
    EXPECT_FLOAT_EQ(ad.RefreshTime(), 5.0f);
    // Two ads of one placement type make the answer unreadable.
    EXPECT_THROW(RequestResultData::Parse(R"({"data":{
        "banner":{"ad_id":1,"placement_type":"banner","resource_url":"https://h/a.png"},
        "reward":{"ad_id":2,"placement_type":"banner","resource_url":"https://h/b.png"}}})")
                     .ToTable(),
                 ReadError);
    EXPECT_TRUE(RequestResultData::Parse(R"({"data":{"banner":null,"interstitial":null,"reward":null}})").ToTable().empty());
}

TEST(CrossPromotionCommonFieldsTest, TimeZoneRoundsHalvesToEvenAndFieldsKeepTheirOrder) {
    using xp::Network::Protocols::BaseRequestData;
    // The halves tell the rounding rule apart: 150 / 60 = 2.5 gives 2, 210 / 60 = 3.5 gives 4, and
    // -2.5 gives -2. Rounding away from zero would give 3 and -3 instead.
    struct Case {
        double seconds;
        int minutes;
    } cases[] = {{19800, 330}, {-28800, -480}, {150, 2}, {210, 4}, {-150, -2}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BaseRequestData::TimezoneOffsetMinutes(c.seconds), c.minutes) << c.seconds;

    engine::Harness harness;
    BaseRequestData request("k", std::nullopt, {"Model", "OS", "1.0"});
    std::vector<std::string> names;
    for (const auto& [name, value] : request.ToDictionary()) names.push_back(name);
    // A vector is compared, not a set, so a field that moves fails the test as surely as one that
    // is missing.
    EXPECT_EQ(names, (std::vector<std::string>{"device_model", "os_version", "app_version", "sdk_version",
                                                "screen_width", "screen_height", "timezone_offset_minutes", "key",
                                                "user_id"}));
    // Without a user id the field keeps its place at the end and carries no value.
    EXPECT_FALSE(request.ToDictionary().back().second.has_value());
}

TEST(CrossPromotionSettingsTest, BuiltInValuesGiveWayToTheAssetFieldByField) {
    // Settings are shared by the whole process, so anything registered earlier is dropped to reach
    // the case with no asset.
    engine::Settings::Clear();
    auto builtIn = xp::Core::CrossPromotionConfig::Load();
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->LiveUrl, xp::Core::CrossPromotionConfig::kDefaultUrl);

    // The harness has to exist before the next Load, because its log is searched for the refusal
    // below.
    engine::Harness harness;
    engine::Settings::Register(xp::Core::CrossPromotionConfig::kAssetName,
                               {{"LiveUrl", "http://plain.example/v1"},   // refused: not https
                                {"DevUrl", "https://dev.example/v1"},
                                {"NetworkTimeOut", 0},                    // refused: not positive
                                {"VideoLoadingTimeOut", 12}});
    auto config = xp::Core::CrossPromotionConfig::Load();
    EXPECT_EQ(config->LiveUrl, xp::Core::CrossPromotionConfig::kDefaultUrl);
    EXPECT_EQ(config->DevUrl, "https://dev.example/v1");
    // The refused 0 leaves the built-in 10, while the valid 12 beside it is taken: one bad field
    // does not spoil the others.
    EXPECT_EQ(config->NetworkTimeOut, 10);
    EXPECT_EQ(config->VideoLoadingTimeOut, 12);
    EXPECT_TRUE(harness.Log().Contains("LiveUrl is not an https address ending in /v1"));

    // An asset of the wrong shape is not treated like a missing one: Load returns null instead of
    // the built-in values, so its result must be checked.
    engine::Settings::Register(xp::Core::CrossPromotionConfig::kAssetName, nlohmann::json::array());
    EXPECT_EQ(xp::Core::CrossPromotionConfig::Load(), nullptr);

    // The key: the live Android key on Android and Amazon builds, the iOS key on iOS.
    engine::Settings::Register(xp::Core::CrossPromotionKey::kAssetName,
                               {{"live", {{"androidKey", "A"}, {"iosKey", "I"}, {"amazonKey", "Z"}}}});
    auto key = xp::Core::CrossPromotionKey::GetAssetInstance();
    // The asset's amazonKey "Z" is deliberately different, which shows that an Amazon build does
    // not read it.
    EXPECT_EQ(key->GetKey(xp::Core::BuildPlatform::Amazon), "A");
    EXPECT_EQ(key->GetKey(xp::Core::BuildPlatform::Android), "A");
    EXPECT_EQ(key->GetKey(xp::Core::BuildPlatform::Ios), "I");
    // The asset has no "dev" part, so those keys keep their defaults.
    EXPECT_EQ(key->dev.androidKey, xp::Core::CrossPromotionKey::kDefaultDevAndroidKey);
    engine::Settings::Clear();
}

// Builds an ad through the real parser. The address must not be empty: such an ad is left out of
// the table, and at() would throw.
xp::Data::AdInfoPtr Ad(int id, const std::string& url) {
    auto table = RequestResultData::Parse(nlohmann::json{{"data",
                                                          {{"banner",
                                                            {{"ad_id", id},
                                                             {"placement_type", "banner"},
                                                             {"resource_type", "image"},
                                                             {"resource_url", url}}}}}}
                                              .dump())
                     .ToTable();
    return table.at(AdType::Banner);
}

TEST(CrossPromotionCacheNamesTest, NamesComeFromTheIdAndAHashNeverFromTheAddress) {
    using xp::Downloader::CrossPromotionCacheFolder;
    TempDataFolder folder;
    // Preferences are read again once the temporary folder is in place, so values from an earlier
    // test do not carry over.
    engine::Preferences::Reload();
    const auto cache = CrossPromotionCacheFolder::Path();
    // "voxtel_" is 7 characters long, so the rest is the number. substr throws if the folder name
    // is shorter than that.
    const std::string number = cache.filename().string().substr(7);
    EXPECT_EQ(cache.filename().string().substr(0, 7), "voxtel_");
    EXPECT_EQ(number.size(), 7u);
    EXPECT_EQ(CrossPromotionCacheFolder::Path(), cache);  // kept for the installation

    // These try to steer the file name through parent steps in the path, the query or the
    // fragment, an escaped slash, a backslash and a colon, or by leaving no file name at all.
    const std::string hostile[] = {"https://h/res/../../../etc/passwd", "https://h/a.png?x=../../y&z=%2F..",
                                   "https://h/", "https://h/..", "https://h/a/b/.\\x:y?.png", "https://h/a.PNG#.."};
    // The ads share the id 5, so only the hash can keep their names apart; a collision would make
    // this set smaller than the list.
    std::set<std::string> names;
    for (const auto& url : hostile) {
        const std::string name = CrossPromotionCacheFolder::FileNameOf(*Ad(5, url));
        EXPECT_TRUE(engine::DataFolder::IsPlainFileName(name)) << url << " -> " << name;
        // rfind with position 0 looks only at the start, which makes it a prefix test.
        EXPECT_EQ(name.rfind("5_", 0), 0u) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(hostile));
    // "5_" and 16 hash digits make 18 characters, so the rest is the extension: lower-cased, with
    // the fragment removed.
    EXPECT_EQ(CrossPromotionCacheFolder::FileNameOf(*Ad(5, "https://h/a.PNG#..")).substr(18), ".png");
    // Two ads whose addresses end alike never share a file.
    EXPECT_NE(CrossPromotionCacheFolder::FileNameOf(*Ad(1, "https://h/x/banner.png")),
              CrossPromotionCacheFolder::FileNameOf(*Ad(2, "https://h/y/banner.png")));
}

// A component that records the SDK clock each frame.
TEST(CrossPromotionClockTest, CountsRealSecondsWhateverTheTimeScaleAndNotTheTimeAway) {
    // The clock's state is static, so it is cleared before the first component is added and again
    // at the end for the tests that follow.
    xp::Utils::TimeScale::ResetForTests();
    engine::Harness harness;
    auto* clock = harness.CreateObject("Clock")->AddComponent<xp::Utils::TimeScale>();
    auto* second = harness.CreateObject("Second")->AddComponent<xp::Utils::TimeScale>();
    EXPECT_FALSE(second->IsEnabled());  // one live clock
    EXPECT_EQ(xp::Utils::TimeScale::DeltaTime(), 0.0f);
    harness.Step();
    // A clock following game time would advance by 0, 6 and 2 seconds in these rounds; the real
    // clock advances by 2 in each.
    for (float scale : {0.0f, 3.0f, 1.0f}) {
        harness.GetTime().SetTimeScale(scale);
        const float before = xp::Utils::TimeScale::Time();
        harness.Advance(2.0);
        EXPECT_NEAR(xp::Utils::TimeScale::Time() - before, 2.0f, 0.05f) << "time scale " << scale;
    }
    // A minute in the background: focus comes back, the next step is one frame.
    harness.GetEngine().SendApplicationFocus(false);
    // The tick count jumps by 60000 ms while focus is away. Counted as a frame, that would make
    // DeltaTime 60 seconds instead of under 0.05.
    harness.SetTickCount(harness.GetTime().TickCountMs() + 60000);
    harness.GetEngine().SendApplicationFocus(true);
    harness.Step();
    EXPECT_LT(xp::Utils::TimeScale::DeltaTime(), 0.05f);
    (void)clock;
    xp::Utils::TimeScale::ResetForTests();
}

}  // namespace
