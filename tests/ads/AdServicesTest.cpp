// The ad-service layer on the virtual clock: the fallback chain's order,
// each network's results, the load retries and cycles, the reward and
// hidden event orders, and the banner maths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/service/AppLovinMaxAdsService.h"
#include "ads/service/AppLovinMaxPlacements.h"
#include "ads/service/CombinedAdvertisementsService.h"
#include "ads/service/MockUpAdvertisementService.h"
#include "ads/service/PubMaticManager.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/routines/CoroutineManager.h"
#include "engine/core/Harness.h"
#include "engine/render/Screen.h"
#include "platform/fakes/FakeMediationSdk.h"

namespace {

using Voxtel::Ads::AdType;
using platform::MediationEventKind;
using Result = std::tuple<bool, bool, AdType>;

// Collects the answers in the order they arrive, so a test can check their number and sequence as
// well as their values. The callback captures this object's address, so a Results must stay in
// place and outlive each request that was given its callback.
struct Results {
    std::vector<Result> got;
    Voxtel::Ads::AdResultCallback Callback() {
        return [this](bool s, bool c, AdType t) { got.emplace_back(s, c, t); };
    }
};

// A network whose answer the test sets: serve (true, false), fall back, or
// stay silent; it records who was asked.
class ScriptedNetwork : public Voxtel::Ads::IAdvertisementsService {
public:
    // Serve and Fallback answer inside Show, before it returns. Silent calls neither function,
    // which leaves the request pending until something else moves it on.
    enum class Answer { Serve, Fallback, Silent };
    // The list is held by reference and shared by the networks of one test, so it shows the order
    // across networks. It has to outlive them.
    ScriptedNetwork(std::string name, std::vector<std::string>& asked) : name_(std::move(name)), asked_(asked) {}
    Answer answer = Answer::Serve;
    bool available = true;
    // Set by the tests to pretend an ad is on screen. Show leaves it alone, even when it serves;
    // only CloseAds clears it.
    bool showing = false;
    int closes = 0;
    engine::Event<>& OnInitializedEvent() override { return init_; }
    void Initialize() override {}
    bool IsAvailable() const override { return available; }
    bool IsAdReady(AdType) const override { return true; }
    void Register(AdType, const std::string&) override {}
    // The name is noted before the answer goes out, because the fallback may ask the next network
    // from inside this call. Noted afterwards, a chain of house then mediation would be recorded
    // in reverse. The callback that the chosen answer uses must not be null, as it is called
    // unchecked.
    void Show(AdType t, Voxtel::Ads::AdResultCallback r, Voxtel::Ads::FallbackCallback f, const std::any&) override {
        asked_.push_back(name_);
        if (answer == Answer::Serve) r(true, false, t);
        if (answer == Answer::Fallback) f();
    }
    void LoadAd(AdType) override {}
    void CloseAds(AdType) override {
        // Counts closes of every ad kind together, since the type is ignored.
        ++closes;
        showing = false;
    }
    bool IsAdsShowing(AdType) const override { return showing; }
    Voxtel::Ads::AdRect GetBannerSize() const override { return {0, 0, 1, 2}; }
    Voxtel::Ads::LocalTime GetWatchedTime(AdType) const override { return Voxtel::Ads::Now(); }

private:
    engine::Event<> init_;
    std::string name_;
    std::vector<std::string>& asked_;
};

TEST(CombinedAdvertisementsService, NetworksAreAskedByFallingWeightWhicheverOrderTheyWereAdded) {
    struct Case {
        const char* name;
        bool heavyFirst;
        ScriptedNetwork::Answer heavy, light;
        std::vector<std::string> asked;
        Result result;
    };
    using A = ScriptedNetwork::Answer;
    // In the last row house (weight 2) falls back, mediation (weight 1) falls back too, and the
    // end of the chain becomes one failed result. The second row differs from the first only in
    // the order of adding, so an equal outcome shows that weight decides.
    const std::vector<Case> cases = {
        {"house ads serve", true, A::Serve, A::Serve, {"house"}, {true, false, AdType::Reward}},
        {"added light first", false, A::Serve, A::Serve, {"house"}, {true, false, AdType::Reward}},
        {"house ads fall back", true, A::Fallback, A::Serve, {"house", "mediation"}, {true, false, AdType::Reward}},
        {"both fall back", false, A::Fallback, A::Fallback, {"house", "mediation"}, {false, false, AdType::Reward}},
    };
    for (const Case& c : cases) {
        // Each row gets its own list, networks and service, so no request or order is carried over
        // from the row before.
        std::vector<std::string> asked;
        auto heavy = std::make_shared<ScriptedNetwork>("house", asked);
        auto light = std::make_shared<ScriptedNetwork>("mediation", asked);
        heavy->answer = c.heavy;
        light->answer = c.light;
        Voxtel::Ads::CombinedAdvertisementsService combined;
        if (c.heavyFirst) combined.AddService(2, heavy);
        combined.AddService(1, light);
        if (!c.heavyFirst) combined.AddService(2, heavy);
        combined.Register(AdType::Reward, "unit");
        Results r;
        combined.Show(AdType::Reward, r.Callback(), {});
        EXPECT_EQ(asked, c.asked) << c.name;
        // Stops here if there was no answer, since the next check indexes the first element. It
        // also catches a request that is answered twice.
        ASSERT_EQ(r.got.size(), 1u) << c.name;
        EXPECT_EQ(r.got[0], c.result) << c.name;
        EXPECT_FALSE(combined.ChainOf(AdType::Reward)->HasRequest()) << c.name << ": the request is forgotten";
    }
}

TEST(CombinedAdvertisementsService, RequestsThatCannotRunAreAnsweredAtOnce) {
    std::vector<std::string> asked;
    auto network = std::make_shared<ScriptedNetwork>("mediation", asked);
    Voxtel::Ads::CombinedAdvertisementsService combined;
    combined.AddService(1, network);
    Results r;
    // Never registered with a unit; an empty unit makes no chain; None never has one.
    combined.Register(AdType::Banner, "");
    combined.Show(AdType::Banner, r.Callback(), {});
    combined.Show(AdType::None, r.Callback(), {});
    // Registered, but no network is available.
    combined.Register(AdType::Interstitial, "unit");
    // Switched off only after the network was added and the unit registered, so availability has
    // to be looked at when the request comes in.
    network->available = false;
    combined.Show(AdType::Interstitial, r.Callback(), {});
    EXPECT_TRUE(asked.empty());
    // The three answers come in request order, each with the kind that was asked for, so a caller
    // sharing one callback can tell them apart.
    EXPECT_EQ(r.got, (std::vector<Result>{{false, false, AdType::Banner}, {false, false, AdType::None},
                                          {false, false, AdType::Interstitial}}));
}

TEST(CombinedAdvertisementsService, ANewBannerRequestClosesTheShowingOneButAShowingFullScreenAdIsLeftAlone) {
    std::vector<std::string> asked;
    auto network = std::make_shared<ScriptedNetwork>("mediation", asked);
    Voxtel::Ads::CombinedAdvertisementsService combined;
    combined.AddService(1, network);
    combined.Register(AdType::Banner, "b");
    combined.Register(AdType::Interstitial, "i");
    Results r;
    // No banner request has been made yet; the network merely claims to show one. Closing
    // therefore depends on what the network reports, not on a request remembered from earlier.
    network->showing = true;
    combined.Show(AdType::Banner, r.Callback(), {});
    EXPECT_EQ(network->closes, 1) << "the old banner goes down first";
    EXPECT_EQ(asked.size(), 1u);

    network->showing = true;  // a full-screen ad still on screen
    EXPECT_NO_THROW(combined.Show(AdType::Interstitial, r.Callback(), {}));
    // The count is still the 1 from the banner step. The showing flag also stays true, as only a
    // close would clear it.
    EXPECT_EQ(network->closes, 1) << "a full-screen ad is never closed from here";
    // One answer belongs to the banner and one to the interstitial. The assertion guards the index
    // used below.
    ASSERT_EQ(r.got.size(), 2u);
    EXPECT_EQ(r.got[1], (Result{false, false, AdType::Interstitial})) << "the new request still gets its answer";
}

TEST(CombinedAdvertisementsService, AFallbackEventOfTheHouseAdSdkMovesTheRequestOnOnceAndIsIgnoredAfterwards) {
    std::vector<std::string> asked;
    auto houseFallback = std::make_shared<engine::Event<>>();
    auto house = std::make_shared<ScriptedNetwork>("house", asked);
    auto mediation = std::make_shared<ScriptedNetwork>("mediation", asked);
    house->answer = ScriptedNetwork::Answer::Silent;
    // Only the reward kind has a fallback event. Other kinds get a null pointer, which the service
    // has to accept as having nothing to listen to.
    Voxtel::Ads::CombinedAdvertisementsService combined(
        [&](AdType t) { return t == AdType::Reward ? houseFallback : nullptr; });
    combined.AddService(2, house);
    combined.AddService(1, mediation);
    combined.Register(AdType::Reward, "r");
    houseFallback->Raise();  // no request stored: nothing
    EXPECT_TRUE(asked.empty());
    Results r;
    combined.Show(AdType::Reward, r.Callback(), {});
    // The house network stayed silent, so the request is still stored. This raise hands it to
    // mediation, which serves inside the call and so finishes the request; the next raise finds
    // nothing to move.
    houseFallback->Raise();
    houseFallback->Raise();  // after the answer: ignored
    EXPECT_EQ(asked, (std::vector<std::string>{"house", "mediation"}));
    EXPECT_EQ(r.got, (std::vector<Result>{{true, false, AdType::Reward}}));
}

TEST(CombinedAdvertisementsService, TheHouseAdSdkMayGoBeforeTheAdsThatListenToItsFallbacks) {
    std::vector<std::string> asked;
    auto houseFallback = std::make_shared<engine::Event<>>();
    // A weak pointer lets the lookup below reach the event without owning it. A captured shared
    // pointer would keep the event alive after the reset and defeat the test.
    std::weak_ptr<engine::Event<>> event = houseFallback;
    auto house = std::make_shared<ScriptedNetwork>("house", asked);
    auto mediation = std::make_shared<ScriptedNetwork>("mediation", asked);
    house->answer = ScriptedNetwork::Answer::Silent;
    // Declared outside the inner block so that it outlives the service, whose request is still
    // unanswered when the block ends.
    Results r;
    {
        Voxtel::Ads::CombinedAdvertisementsService combined(
            [event](AdType t) { return t == AdType::Reward ? event.lock() : nullptr; });
        combined.AddService(2, house);
        combined.AddService(1, mediation);
        combined.Register(AdType::Reward, "r");
        // Registering the kind subscribed exactly once, so there is a live subscription to clean
        // up when the event disappears.
        EXPECT_EQ(houseFallback->Count(), 1u);
        houseFallback.reset();  // the SDK is torn down first
        combined.Register(AdType::Reward, "r");  // subscribes again: nothing to subscribe to
        combined.Show(AdType::Reward, r.Callback(), {});
    }  // the ads go after it, without touching its freed events
    // Expiry shows that the service held no owning reference to the event. An owner would have
    // kept it alive past the reset.
    EXPECT_TRUE(event.expired());
    // Mediation is absent because the silent house network keeps the request and no event is left
    // to move it on.
    EXPECT_EQ(asked, (std::vector<std::string>{"house"}));
}

// ---- The mediation network over the fake SDK -------------------------------------------------

class MediationTest : public ::testing::Test {
protected:
    // The SDK finishes initialising before any test registers a unit, so registrations and
    // requests start on a ready network. The test for the uninitialised case builds its own
    // service instead.
    void SetUp() override {
        // The deleter does nothing because the coroutine manager is a shared instance that this
        // fixture does not own. A normal deleter would destroy it after the first test.
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(
            Voxtel::Util::CoroutineManager::Instance(), [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        service_ = std::make_shared<Voxtel::Ads::AppLovinMaxAdsService>(
            Voxtel::Ads::MediationContext{sdk_, routines_, bus_}, "key");
        service_->Initialize();
        sdk_->FinishInitializing();
        banners_ = std::make_shared<Listener>();
        bus_->RegisterEvent(banners_, &Listener::OnShow);
        bus_->RegisterEvent(banners_, &Listener::OnHide);
    }
    // Records banner events from the bus in order. It is held by a shared pointer, which is what
    // the registration calls are given.
    struct Listener : std::enable_shared_from_this<Listener> {
        std::vector<std::string> events;
        void OnShow(const Voxtel::GameEvent::ShowBannerEvent&) { events.push_back("show"); }
        void OnHide(const Voxtel::GameEvent::HideBannerEvent&) { events.push_back("hide"); }
    };
    // Passes no fallback, so a request that cannot be served has to report through the result
    // callback, where the tests can see it.
    void Show(AdType t) {
        service_->Show(t, results_.Callback(), nullptr, {});
    }
    // Declared first, so it is built before the other members and destroyed after them. The
    // service and its routines therefore live entirely within the harness.
    engine::Harness h_;
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<platform::FakeMediationSdk> sdk_;
    std::shared_ptr<Voxtel::Ads::AppLovinMaxAdsService> service_;
    std::shared_ptr<Listener> banners_;
    Results results_;
};

TEST_F(MediationTest, EachKindReportsWhatTheResultTableSays) {
    struct Case {
        const char* name;
        AdType type;
        std::vector<MediationEventKind> events;
        std::vector<Result> want;
    };
    using K = MediationEventKind;
    // Each row expects exactly one answer, whatever number of events follows. For rewards the
    // first decisive event wins: reward then hidden gives (true, false), while hidden then reward
    // gives (false, true), and the later event adds no second answer.
    const std::vector<Case> cases = {
        {"banner on screen", AdType::Banner, {K::BannerLoaded}, {{true, true, AdType::Banner}}},
        {"MREC on screen", AdType::MREC, {K::MRecLoaded}, {{true, true, AdType::MREC}}},
        {"interstitial closed", AdType::Interstitial, {K::InterstitialLoaded, K::InterstitialHidden}, {{true, true, AdType::Interstitial}}},
        {"interstitial display failed", AdType::Interstitial, {K::InterstitialLoaded, K::InterstitialDisplayFailed},
         {{false, false, AdType::Interstitial}}},
        {"reward, then hidden", AdType::Reward, {K::RewardedLoaded, K::RewardedReceivedReward, K::RewardedHidden},
         {{true, false, AdType::Reward}}},
        {"hidden before the reward", AdType::Reward, {K::RewardedLoaded, K::RewardedHidden, K::RewardedReceivedReward},
         {{false, true, AdType::Reward}}},
        {"rewarded display failed", AdType::Reward, {K::RewardedLoaded, K::RewardedDisplayFailed}, {{false, false, AdType::Reward}}},
    };
    const std::map<AdType, std::string> units = {{AdType::Banner, "b"}, {AdType::MREC, "m"}, {AdType::Interstitial, "i"},
                                                 {AdType::Reward, "r"}};
    // Registered once for the whole table, so rows of the same kind reuse one placement. Each row
    // must leave it idle, or the next request would be refused as a second one.
    for (const auto& [type, unit] : units) service_->Register(type, unit);
    for (const Case& c : cases) {
        results_.got.clear();
        const std::string unit = units.at(c.type);
        Show(c.type);
        // Fired while the row's own request is waiting. If units were not compared, this event
        // could count as the interstitial's load.
        sdk_->Fire(MediationEventKind::InterstitialLoaded, "another unit");  // someone else's event
        for (MediationEventKind k : c.events) sdk_->Fire(k, unit);
        // Lets work that was put off to a later frame run before the answers are compared.
        h_.Step(2);
        EXPECT_EQ(results_.got, c.want) << c.name;
        // A banner or MREC stays up after reporting success, so it must be closed before the
        // placement counts as idle. The full-screen kinds end through their own hidden or failed
        // events.
        if (c.type == AdType::Banner || c.type == AdType::MREC) service_->CloseAds(c.type);
        EXPECT_FALSE(service_->PlacementOf(c.type)->IsRunning()) << c.name;
    }
    // Over all seven rows only the banner row reaches the bus, once for showing and once for
    // closing. The MREC row is shown and closed too but raises neither event.
    EXPECT_EQ(banners_->events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(MediationTest, ASecondRequestWhileOneRunsIsAnsweredWithFailureAndTheFirstGoesOn) {
    service_->Register(AdType::Reward, "r");
    Show(AdType::Reward);
    Show(AdType::Reward);
    // The only answer so far is the refusal of the second request; the first still waits for its
    // load.
    EXPECT_EQ(results_.got, (std::vector<Result>{{false, false, AdType::Reward}}));
    sdk_->Fire(MediationEventKind::RewardedLoaded, "r");
    sdk_->Fire(MediationEventKind::RewardedReceivedReward, "r");
    EXPECT_EQ(results_.got.back(), (Result{true, false, AdType::Reward}));
    // A single show call means the refused request did not reach the SDK and was not queued behind
    // the first.
    EXPECT_EQ(sdk_->CountOf("ShowRewardedAd r"), 1);
}

TEST_F(MediationTest, TheHiddenEventLoadsTheNextRewardedAdOneFrameLaterAndTheInterstitialAtOnce) {
    service_->Register(AdType::Reward, "r");
    service_->Register(AdType::Interstitial, "i");
    sdk_->ready["r"] = sdk_->ready["i"] = true;
    sdk_->Fire(MediationEventKind::RewardedLoaded, "r");
    sdk_->Fire(MediationEventKind::InterstitialLoaded, "i");
    // Moves the clock on, so that the moment of the show differs from the time read next. Without
    // it the strict comparison could fail on equal times.
    h_.Advance(1);
    const Voxtel::Ads::LocalTime before = service_->GetWatchedTime(AdType::Reward);
    Show(AdType::Reward);
    EXPECT_GT(service_->GetWatchedTime(AdType::Reward), before) << "a ready ad shows at once: the show's moment";
    Show(AdType::Interstitial);
    sdk_->Fire(MediationEventKind::RewardedHidden, "r");
    sdk_->Fire(MediationEventKind::InterstitialHidden, "i");
    EXPECT_EQ(sdk_->CountOf("LoadInterstitial i"), 2) << "the first load and the next one at once";
    // Still only the load made at registration. The interstitial above already has its second load
    // at this point, with no frame in between.
    EXPECT_EQ(sdk_->CountOf("LoadRewardedAd r"), 1);
    h_.Step(2);
    EXPECT_EQ(sdk_->CountOf("LoadRewardedAd r"), 2) << "a frame later";
}

TEST_F(MediationTest, BannerAndMrecLoadsAreRetriedAfterTwoFourAndSixSecondsThenTheRequestFails) {
    for (AdType type : {AdType::Banner, AdType::MREC}) {
        results_.got.clear();
        const std::string unit = type == AdType::Banner ? "b" : "m";
        const std::string create = type == AdType::Banner ? "CreateBanner " + unit : "CreateMRec " + unit;
        const MediationEventKind failed = type == AdType::Banner ? MediationEventKind::BannerLoadFailed
                                                                 : MediationEventKind::MRecLoadFailed;
        service_->Register(type, unit);
        Show(type);
        std::vector<double> loadTimes;
        const double start = h_.GetTime().UnscaledTimeSinceStart();
        // The baseline is taken after Show, so creations made by registering or showing are not
        // mistaken for retries.
        int seen = sdk_->CountOf(create);
        for (int i = 0; i < 4; ++i) {
            sdk_->Fire(failed, unit);
            // The fourth failure is the one that ends the request, so there is no further load to
            // wait for.
            if (i == 3) break;
            // The limit makes a missing retry fail the test instead of looping for ever.
            ASSERT_TRUE(h_.StepUntil([&] { return sdk_->CountOf(create) > seen; }, 1000));
            seen = sdk_->CountOf(create);
            loadTimes.push_back(h_.GetTime().UnscaledTimeSinceStart() - start);
        }
        ASSERT_EQ(loadTimes.size(), 3u);
        // Times count from the start, so the waits add up: 2, then 2 + 4 = 6, then 6 + 6 = 12
        // seconds. The tolerance allows for the clock moving in whole frames.
        EXPECT_NEAR(loadTimes[0], 2.0, 0.05);
        EXPECT_NEAR(loadTimes[1], 6.0, 0.05);
        EXPECT_NEAR(loadTimes[2], 12.0, 0.05);
        EXPECT_EQ(results_.got, (std::vector<Result>{{false, false, type}})) << "given up after three retries";
        EXPECT_FALSE(service_->IsAdsShowing(type)) << "nothing shows after giving up";
        EXPECT_FALSE(service_->PlacementOf(type)->IsRunning());
    }
}

TEST_F(MediationTest, AFullScreenLoadCycleMakesAtMostThreeLoadsTwoSecondsApartThenAnswersTheWaitingRequest) {
    for (AdType type : {AdType::Interstitial, AdType::Reward}) {
        results_.got.clear();
        const bool inter = type == AdType::Interstitial;
        const std::string unit = inter ? "i" : "r";
        const std::string load = (inter ? "LoadInterstitial " : "LoadRewardedAd ") + unit;
        const MediationEventKind failed = inter ? MediationEventKind::InterstitialLoadFailed : MediationEventKind::RewardedLoadFailed;
        service_->Register(type, unit);  // the first load of the cycle
        Show(type);                      // a load is under way: it waits
        EXPECT_EQ(sdk_->CountOf(load), 1);
        const double start = h_.GetTime().UnscaledTimeSinceStart();
        std::vector<double> times;
        for (int i = 0; i < 2; ++i) {
            sdk_->Fire(failed, unit);
            // Counted after the failure was fired, so a load made inside that event would not pass
            // for the delayed retry.
            const int before = sdk_->CountOf(load);
            ASSERT_TRUE(h_.StepUntil([&] { return sdk_->CountOf(load) > before; }, 1000));
            times.push_back(h_.GetTime().UnscaledTimeSinceStart() - start);
        }
        // The wait stays at two seconds each time, giving 2 and 4, unlike the growing waits of
        // banners and MRECs.
        EXPECT_NEAR(times[0], 2.0, 0.05);
        EXPECT_NEAR(times[1], 4.0, 0.05);
        // Two failed loads are not reported to the caller; the request waits until the cycle has
        // used its last load.
        EXPECT_TRUE(results_.got.empty());
        sdk_->Fire(failed, unit);  // the third load failed too
        EXPECT_EQ(results_.got, (std::vector<Result>{{false, false, type}}));
        // Five seconds is well past the two-second wait, so a retry that was still scheduled would
        // have shown up by now.
        h_.Advance(5);
        EXPECT_EQ(sdk_->CountOf(load), 3) << "no fourth load in the cycle";
        // The next request starts a new cycle.
        Show(type);
        // The failed cycle leaves the placement usable: a new request loads at once, without
        // another registration.
        EXPECT_EQ(sdk_->CountOf(load), 4);
    }
}

TEST_F(MediationTest, AFullScreenPlacementRefusesToBeClosedWithoutThrowing) {
    service_->Register(AdType::Interstitial, "i");
    sdk_->ready["i"] = true;
    Show(AdType::Interstitial);
    // Goes to the placement directly, past the service, to test its own refusal: a log line, no
    // exception, and the ad still showing.
    EXPECT_NO_THROW(service_->PlacementOf(AdType::Interstitial)->Close());
    EXPECT_TRUE(h_.Log().Contains("Trying to close a wrong method."));
    EXPECT_TRUE(service_->IsAdsShowing(AdType::Interstitial));
}

TEST_F(MediationTest, AnMrecGoesWhereItsEventDataSaysAndKeepsThatPlace) {
    service_->Register(AdType::MREC, "m");
    sdk_->Fire(MediationEventKind::MRecLoaded, "m");
    // The position travels in the untyped event data. Both callbacks are null here, so showing
    // must cope without them.
    service_->Show(AdType::MREC, nullptr, nullptr, std::any(Voxtel::Ads::AdMRECData(10, 20)));
    service_->CloseAds(AdType::MREC);
    // No event data this time. The count of 2 below shows that the position is sent again on this
    // show, with the 10,20 remembered from the first.
    service_->Show(AdType::MREC, nullptr, nullptr, {});
    EXPECT_EQ(sdk_->CountOf("UpdateMRecPosition m 10,20"), 2);
}

TEST_F(MediationTest, WithoutTheSdkInitialisedARequestFallsBackOrFails) {
    auto sdk = std::make_shared<platform::FakeMediationSdk>();
    // Neither this service nor its SDK is initialised, so it stays cold for both requests.
    Voxtel::Ads::AppLovinMaxAdsService cold({sdk, routines_, bus_}, "key");
    cold.Register(AdType::Reward, "r");
    int fallbacks = 0;
    // With a fallback given, only the fallback runs and no result is reported. The next call has
    // none, so it gets the failed result, which makes one of each in total.
    cold.Show(AdType::Reward, results_.Callback(), [&] { ++fallbacks; }, {});
    cold.Show(AdType::Reward, results_.Callback(), nullptr, {});
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(results_.got, (std::vector<Result>{{false, false, AdType::Reward}}));
}

// ---- Banner maths ------------------------------------------------------------------------------

TEST(BannerMaths, TheBannerHeightFactorFollowsTheScreenWidthAndTheTabletRule) {
    struct Case {
        float w, h, dpi;
        bool tablet;
        float factor;
    };
    // On phones the factor is the width in inches held between 2.5 and 3.5; tablets get a fixed
    // 1.2. A tablet needs a diagonal above 6.5 inches and a side ratio below 2. For 1600x2560 at
    // 320 dpi that is about 9.4 inches and 1.6, while 1600x3200 fails on its ratio despite a
    // diagonal of nearly 18 inches.
    const std::vector<Case> cases = {
        {1080, 1920, 420, false, 1080.0f / 420.0f},  // 2.57 inches wide
        {1080, 1920, 200, true, 1.2f},               // 5.4 inches wide, 11 inch diagonal
        {720, 1280, 320, false, 2.5f},               // 2.25 inches: clamped up
        {1600, 3200, 200, false, 3.5f},              // ratio exactly 2: no tablet; 8 inches: clamped down
        {1600, 2560, 320, true, 1.2f},
    };
    for (const Case& c : cases) {
        const Voxtel::Ads::ScreenMetrics s{c.w, c.h, c.dpi};
        EXPECT_EQ(s.IsTablet(), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_NEAR(Voxtel::Ads::BannerHeightFactor(s), c.factor, 1e-4) << c.w << "x" << c.h << "@" << c.dpi;
    }
    // A diagonal of exactly 6.5 inches is no tablet.
    EXPECT_FALSE((Voxtel::Ads::ScreenMetrics{390, 520, 100}.IsTablet()));
}

TEST(BannerMaths, TheBannerConditionIsAStrictAspectTest) {
    Voxtel::Ads::BannerConditionByResolution condition;
    engine::Screen::SetSize(640, 960);
    EXPECT_FALSE(condition.CanShowBanner()) << "exactly 1.5";
    // 1000 / 640 is 1.5625, just above the default limit of 1.5. The same screen fails again once
    // the limit is raised to 2.
    engine::Screen::SetSize(640, 1000);
    EXPECT_TRUE(condition.CanShowBanner());
    condition.SetCondition(2.0f);
    EXPECT_FALSE(condition.CanShowBanner());
    // The screen size is global, so it is put back for later tests. The checks above are
    // expectations, which carry on after a failure, so this line is still reached.
    engine::Screen::Reset();
}

TEST_F(MediationTest, TheBannerRectangleIsTheLayoutWithTheRuleHeightWhileShowingAndZeroOtherwise) {
    // Fixed metrics replace the real screen, so the expected height can be worked out: 1080 / 420
    // is about 2.571, and 50 times that is about 128.6.
    service_->SetScreenMetrics([] { return Voxtel::Ads::ScreenMetrics{1080, 1920, 420}; });
    service_->Register(AdType::Banner, "b");
    // The unit is registered but nothing is showing yet, so registration alone must not reserve
    // any height.
    auto zero = service_->GetBannerSize();
    EXPECT_EQ(zero.height, 0);
    Show(AdType::Banner);
    sdk_->Fire(MediationEventKind::BannerLoaded, "b");
    const Voxtel::Ads::AdRect r = service_->GetBannerSize();
    EXPECT_EQ(r.y, -1800);
    EXPECT_EQ(r.width, 1080);
    EXPECT_NEAR(r.height, 50 * 1080.0f / 420.0f, 1e-3);
}

// ---- The mock network and the header-bidding settings ---------------------------------------------

TEST(MockUpAdvertisementService, EveryRegisteredKindSucceedsAtOnceAndAnUnregisteredOneFallsBackOrStaysSilent) {
    Voxtel::Ads::MockUpAdvertisementService mock;
    // An empty unit still registers the kind here, unlike in the combined service, where it makes
    // no chain.
    mock.Register(AdType::Reward, "");
    Results r;
    int fallbacks = 0;
    mock.Show(AdType::Reward, r.Callback(), nullptr, {});
    // The banner was not registered, so the request goes to the fallback and adds nothing to the
    // results.
    mock.Show(AdType::Banner, r.Callback(), [&] { ++fallbacks; }, {});
    EXPECT_EQ(r.got, (std::vector<Result>{{true, false, AdType::Reward}}));
    EXPECT_EQ(fallbacks, 1);
    // The mock says an ad is showing even for a kind that was neither registered nor requested, so
    // its answer does not reflect earlier calls.
    EXPECT_TRUE(mock.IsAdsShowing(AdType::MREC));
}

TEST(PubMaticManager, TestSwitchesUseTheLastUnitOfEachKindAndTheStoreAddressFollowsTheStore) {
    auto sdk = std::make_shared<platform::FakeMediationSdk>();
    FZ2::HeaderBiddingSettings settings;
    FZ2::PubMaticManager manager(sdk, settings);
    manager.EnableTestMode();
    EXPECT_EQ(sdk->extras[""][settings.testModeKey], "true") << "before any registration: the empty unit";
    manager.RegisterAdUnit(AdType::Reward, "r1");
    manager.RegisterAdUnit(AdType::Reward, "r2");
    // The switch applies to the unit registered last, here r2. Register a unit before calling it,
    // or the setting goes to another key.
    manager.EnableTestProfile();
    EXPECT_EQ(sdk->extras["r2"][settings.versionIdKey], "1757");
    // Uses count because indexing could create the missing entry and hide the difference.
    EXPECT_FALSE(sdk->extras.count("r1"));
    EXPECT_EQ(*manager.GetStoreURL(BuildSet::PlatformType::android),
              "https://play.google.com/store/apps/details?id=" + settings.androidPackage + "&pli=1");
    EXPECT_EQ(*manager.GetStoreURL(BuildSet::PlatformType::amazon), "amzn://apps/android?p=" + settings.androidPackage);
    // A platform without a store address gives an empty optional, so callers must test it before
    // reading the value.
    EXPECT_FALSE(manager.GetStoreURL(BuildSet::PlatformType::ios).has_value());
}

}  // namespace
