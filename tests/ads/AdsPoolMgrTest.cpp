// The ad pool manager over the fake mediation SDK: sound around full-screen
// ads (also when an ad never reports back), the banner after them, unit
// registration per store, readiness by ad-event id, and its collaborators.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/game/AdsPoolMgr.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "app/settings/BuildSet.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "platform/fakes/FakeMediationSdk.h"
#include "support/ScriptedAdRules.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::AdsPoolMgr;
using platform::MediationEventKind;
using Voxtel::Ads::AdType;
using Result = std::tuple<bool, bool, AdType>;


// Members are destroyed in reverse order of declaration, so the pool goes before the SDK, bus and
// routines it was given, then the harness, and the data folder last. Keep that order when adding a
// member.
class AdsPoolMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
        engine::Preferences::DeleteAll();
        // The coroutine manager is a process-wide instance, so the shared pointer gets a deleter
        // that does nothing. With the default deleter, the end of each test would delete an object
        // the next test still uses.
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                    [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        rules_ = std::make_shared<ScriptedAdRules>();
        // The time-out test counts on this value: it steps to just below 30 seconds and then just
        // past it.
        settings_.fullScreenTimeoutSeconds = 30;
        settings_.units = FZ2::AdsSettings::DesktopUnits();
    }
    // The store, the sound flags and the audio manager's state are static and outlive the fixture.
    // Without this reset, a test that ends muted or on another store would change the result of
    // the tests after it.
    void TearDown() override {
        BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
        AudioPlay_Manager::ResetForTests();
        StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = true;
    }
    // Builds the pool from the fixture's current members, so a test changes sdk_, settings_ or the
    // store before calling this. rules_ is shared by pointer, which lets a test alter a rule
    // afterwards and have the pool see it. Initialize comes before FinishInitializing, so the SDK
    // reports itself ready to a pool that is already set up.
    std::shared_ptr<AdsPoolMgr> Make() {
        FZ2::AdsParts parts{sdk_, routines_, bus_, nullptr, {}, rules_};
        pool_ = std::make_shared<AdsPoolMgr>([parts] { return parts; }, settings_);
        pool_->Initialize();
        sdk_->FinishInitializing();
        return pool_;
    }
    void SetSound(bool effects, bool music) {
        Preference_Manager::SetEffectSound(effects);
        Preference_Manager::SetBGMSound(music);
        AudioPlay_Manager::Force_Start();
    }
    // A sound counts as live only when both its static switch and the audio manager's flag are on,
    // so a restore that sets just one of them fails the test.
    bool LiveEffects() const { return StaticSet::IS_EFFECT_SOUND && AudioPlay_Manager::isEffect; }
    bool LiveMusic() const { return StaticSet::IS_MUSIC_SOUND && AudioPlay_Manager::isMusic; }
    // Muting is checked more strictly than with the two helpers above: one flag left on is enough
    // to make this true. With IS_EFFECT_SOUND off but isEffect still on, LiveEffects() is false,
    // yet this returns true.
    bool AnyLiveSound() const {
        return StaticSet::IS_EFFECT_SOUND || AudioPlay_Manager::isEffect || StaticSet::IS_MUSIC_SOUND || AudioPlay_Manager::isMusic;
    }
    // Appends every answer instead of keeping the last, so the size of results_ shows a callback
    // that ran twice. The callback holds a bare this and must not outlive the fixture.
    Voxtel::Ads::AdResultCallback Record() {
        return [this](bool s, bool c, AdType t) { results_.emplace_back(s, c, t); };
    }

    TempDataFolder data_;
    engine::Harness h_;
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<platform::FakeMediationSdk> sdk_;
    std::shared_ptr<ScriptedAdRules> rules_;
    FZ2::AdsSettings settings_;
    std::shared_ptr<AdsPoolMgr> pool_;
    std::vector<Result> results_;
};

TEST_F(AdsPoolMgrTest, SoundIsOffDuringAFullScreenAdAndThePlayersOwnSettingsComeBackUnsaved) {
    struct Case {
        bool effects, music;
        AdType type;
        std::vector<MediationEventKind> end;
    };
    using K = MediationEventKind;
    // The rows cover the four on/off combinations and different ways for an ad to end: rewarded,
    // closed without a reward, hidden, and failed to display. The first row fires two events but
    // must still produce a single result.
    const std::vector<Case> cases = {
        {true, true, AdType::Reward, {K::RewardedReceivedReward, K::RewardedHidden}},
        {true, false, AdType::Reward, {K::RewardedHidden}},
        {false, true, AdType::Interstitial, {K::InterstitialHidden}},
        {false, false, AdType::Interstitial, {K::InterstitialDisplayFailed}},
    };
    // One pool serves all rows, so a mute or full-screen flag left behind by one ad would show up
    // in the next row.
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Voxtel::Ads::AdTypeName(c.type)) + (c.effects ? " effects on" : " effects off") +
                     (c.music ? " music on" : " music off"));
        results_.clear();
        SetSound(c.effects, c.music);
        const std::string unit = c.type == AdType::Reward ? "desktop-rewarded" : "desktop-interstitial";
        sdk_->ready[unit] = true;
        pool_->Show(c.type, Record());
        EXPECT_TRUE(pool_->IsShowingFullScreenAds());
        EXPECT_FALSE(AnyLiveSound()) << "muted while the ad shows";
        EXPECT_EQ(Preference_Manager::GetEffectSound(), c.effects) << "the saved setting is never written";
        EXPECT_EQ(Preference_Manager::GetBGMSound(), c.music);
        for (auto k : c.end) sdk_->Fire(k, unit);
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_FALSE(pool_->IsShowingFullScreenAds());
        // Sound returns to what the player had, not simply to on: in the second row effects come
        // back and music stays off.
        EXPECT_EQ(LiveEffects(), c.effects);
        EXPECT_EQ(LiveMusic(), c.music);
        EXPECT_EQ(Preference_Manager::GetEffectSound(), c.effects);
        EXPECT_EQ(Preference_Manager::GetBGMSound(), c.music);
    }
}

TEST_F(AdsPoolMgrTest, AnAdThatNeverReportsBackEndsAfterTheTimeOutWithSoundBackAndALateReportIsDropped) {
    Make();
    SetSound(true, true);
    sdk_->ready["desktop-rewarded"] = true;
    pool_->ShowRewardAd(Record());
    EXPECT_FALSE(AnyLiveSound());
    // 29 seconds is inside the limit of 30; the further 1.5 seconds make 30.5 and pass it.
    h_.Advance(29);
    EXPECT_TRUE(results_.empty()) << "still waiting";
    EXPECT_TRUE(pool_->IsShowingFullScreenAds());
    h_.Advance(1.5);
    EXPECT_EQ(results_, (std::vector<Result>{{false, false, AdType::Reward}}));
    EXPECT_TRUE(LiveEffects());
    EXPECT_TRUE(LiveMusic());
    EXPECT_FALSE(pool_->IsShowingFullScreenAds());
    EXPECT_TRUE(h_.Log().Contains("did not report back in time"));
    // The ad's report arrives after all: the caller was answered already.
    sdk_->Fire(MediationEventKind::RewardedReceivedReward, "desktop-rewarded");
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_TRUE(LiveEffects());
}

TEST_F(AdsPoolMgrTest, ASecondFullScreenRequestIsRefusedAndTheFirstRemembersThePlayersSound) {
    Make();
    SetSound(true, false);
    sdk_->ready["desktop-rewarded"] = sdk_->ready["desktop-interstitial"] = true;
    pool_->ShowRewardAd(Record());
    pool_->ShowInterstitialAd(Record());
    // The refusal is answered at once even though the interstitial is ready, and the SDK is never
    // asked to show it.
    EXPECT_EQ(results_, (std::vector<Result>{{false, false, AdType::Interstitial}}));
    EXPECT_EQ(sdk_->CountOf("ShowInterstitial desktop-interstitial"), 0);
    // Sound is already muted when the second request arrives. Had that request stored the state
    // again, both values would be false and the player would be left in silence after the first
    // ad.
    EXPECT_TRUE(pool_->PrevSoundState());
    EXPECT_FALSE(pool_->PrevMusicState());
    sdk_->Fire(MediationEventKind::RewardedHidden, "desktop-rewarded");
    EXPECT_TRUE(LiveEffects());
    EXPECT_FALSE(LiveMusic());
}

TEST_F(AdsPoolMgrTest, ARequestThatCannotRunAnswersAtOnceAndLeavesNoMutedSoundOrFullScreenFlag) {
    // The SDK never initialises (offline): no network is available.
    FZ2::AdsParts parts{sdk_, routines_, bus_, nullptr, {}, rules_};
    // Built by hand because Make() would finish the SDK's initialization.
    auto pool = std::make_shared<AdsPoolMgr>([parts] { return parts; }, settings_);
    pool->Initialize();
    SetSound(true, true);
    pool->ShowRewardAd(Record());
    // No frame is stepped before this check, so the answer has to come from within the call
    // itself.
    EXPECT_EQ(results_, (std::vector<Result>{{false, false, AdType::Reward}}));
    EXPECT_FALSE(pool->IsShowingFullScreenAds());
    EXPECT_TRUE(LiveEffects());
    EXPECT_TRUE(LiveMusic());
}

TEST_F(AdsPoolMgrTest, TheBannerGoesDownForAFullScreenAdAndComesBackOnlyWhenTheRulesAllowIt) {
    Make();
    for (bool allowed : {true, false}) {
        // The rule governs only the banner's return. ShowBannerAd still brings the banner up in
        // the second round, where the rule is false.
        rules_->banner = allowed;
        pool_->ShowBannerAd();
        sdk_->Fire(MediationEventKind::BannerLoaded, "desktop-banner");
        ASSERT_TRUE(pool_->IsBannerShowing());
        sdk_->ready["desktop-interstitial"] = true;
        // A null callback is accepted for a caller that does not need the result.
        pool_->ShowInterstitialAd(nullptr);
        EXPECT_FALSE(pool_->IsBannerShowing()) << "taken down before the ad";
        sdk_->Fire(MediationEventKind::InterstitialHidden, "desktop-interstitial");
        EXPECT_EQ(pool_->IsBannerShowing(), allowed);
        // In the first round the banner is back up by now; closing it lets the next round start
        // without one.
        pool_->CloseBanner();
    }
}

TEST_F(AdsPoolMgrTest, UnitsAreRegisteredByStoreAndTheIdListKeepsEachIdOnce) {
    struct Case {
        BuildSet::PlatformType store;
        bool chain;
    };
    for (const Case& c : {Case{BuildSet::PlatformType::android, true}, Case{BuildSet::PlatformType::amazon, true},
                          Case{BuildSet::PlatformType::ios, false}}) {
        BuildSet::CurrentPlatformType = c.store;
        // Id 13 is listed twice on purpose and must appear once in the id list. The names in each
        // row follow the order android, amazon, ios.
        settings_.units = {{13, AdType::Reward, {"aos", "amz", "ios"}}, {14, AdType::Reward, {"aos2", "amz2", "ios2"}},
                           {13, AdType::Reward, {"aos", "amz", "ios"}}};
        // A new fake starts its call record afresh, so the load count below belongs to this store
        // alone.
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        Make();
        EXPECT_EQ(pool_->GetAdsIdList(), (std::vector<int>{13, 14}));
        EXPECT_EQ(pool_->Combined()->ChainOf(AdType::Reward) != nullptr, c.chain);
        const std::string unit = c.store == BuildSet::PlatformType::amazon ? "amz" : "aos";
        EXPECT_EQ(sdk_->CountOf("LoadRewardedAd " + unit), c.chain ? 1 : 0) << "the first unit of the kind";
        results_.clear();
        if (!c.chain) {
            pool_->ShowRewardAd(Record());
            EXPECT_EQ(results_, (std::vector<Result>{{false, false, AdType::Reward}}));
        }
    }
}

TEST_F(AdsPoolMgrTest, IsReadyTestsTheKindOfTheAdEventIdItIsAskedAbout) {
    Make();
    sdk_->ready["desktop-rewarded"] = true;
    EXPECT_TRUE(pool_->IsReady(2)) << "LEVEL_FAIL: a rewarded ad is ready";
    EXPECT_TRUE(pool_->IsReady(17));
    EXPECT_FALSE(pool_->IsReady(0)) << "INTERSTITIAL: none is ready";
    EXPECT_FALSE(pool_->IsReady(27)) << "INGAME: the banner has not loaded";
    // Banner readiness follows the loaded event, whereas the rewarded unit above is ready through
    // the fake's ready table.
    sdk_->Fire(MediationEventKind::BannerLoaded, "desktop-banner");
    EXPECT_TRUE(pool_->IsReady(27));
    EXPECT_FALSE(pool_->IsReady(99));
    EXPECT_EQ(AdsPoolMgr::GetAdTypeToID(24), AdType::MREC);
    EXPECT_EQ(AdsPoolMgr::GetAdTypeToID(4), AdType::Reward);
    EXPECT_EQ(AdsPoolMgr::GetAdTypeToID(12), AdType::Banner);
    EXPECT_EQ(AdsPoolMgr::GetAdTypeToID(-1), AdType::None);
}

TEST_F(AdsPoolMgrTest, AMissingRequiredCollaboratorFailsWhenTheLayerIsBuiltAndOptionalOnesWarnOnce) {
    FZ2::AdsParts noRoutines{sdk_, {}, bus_, nullptr, {}, rules_};
    AdsPoolMgr pool([noRoutines] { return noRoutines; }, settings_);
    // The constructor only receives the function that supplies the parts; the missing routines are
    // detected in Initialize.
    EXPECT_THROW(pool.Initialize(), FZ2::AdsParts::Missing);
    FZ2::AdsParts bare{sdk_, routines_, bus_, nullptr, {}, {}};
    AdsPoolMgr pool2([bare] { return bare; }, settings_);
    pool2.Initialize();
    EXPECT_TRUE(h_.Log().Contains("No house-ad network is built"));
    EXPECT_TRUE(h_.Log().Contains("No ad configuration is built"));
}

TEST(AdsPoolMgrScreen, TheScreenHelpersMeasureInPointsAndInches) {
    const Voxtel::Ads::ScreenMetrics phone{1080, 1920, 480};
    EXPECT_FLOAT_EQ(AdsPoolMgr::GetPixelToDP(480, phone), 160);
    const auto [x, y] = AdsPoolMgr::GetMRECCenterPosition(phone, 1920);
    // At density 480 a point is 3 pixels, so the screen measures 360 by 640 points. Centring a 300
    // by 250 ad gives x = 30 and y = 195.
    EXPECT_FLOAT_EQ(x, (360 - 300) * 0.5f);
    EXPECT_FLOAT_EQ(y, (640 - 250) * 0.5f);
    // The diagonal is the square root of 1080² + 1920², about 2202.9 pixels, divided by 480 per
    // inch.
    EXPECT_NEAR(AdsPoolMgr::DeviceDiagonalSizeInInches(phone), 4.589, 1e-3);
    const Voxtel::Ads::ScreenMetrics tablet{1600, 2560, 320};
    EXPECT_TRUE(AdsPoolMgr::IsTablet(false, tablet));
    EXPECT_FALSE(AdsPoolMgr::IsTablet(true, tablet)) << "never on an iPhone";
    // This screen and the next have almost the same diagonal, about 17.9 inches, so the
    // whole-number ratio alone separates them: 3199 / 1600 gives 1 and 3200 / 1600 gives 2.
    EXPECT_TRUE(AdsPoolMgr::IsTablet(false, {1600, 3199, 200})) << "3199 / 1600 is 1 in whole numbers";
    EXPECT_FALSE(AdsPoolMgr::IsTablet(false, {1600, 3200, 200})) << "a ratio of 2 is no tablet";
}

}  // namespace
