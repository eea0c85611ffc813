// The store's rules against worked examples: the featured packages, the
// receipt forms, the confirmation answer's grants, the outstanding record,
// one purchase at a time, the token shop's clock, the daily bonus's cycle,
// the sale's countdown text and the wheel's resting angle.
#include <gtest/gtest.h>

#include "ads/analytics/FacebookAppEventManager.h"
#include "app/events/AnalyticsManager.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "net/protocol/ProtocolCommon.h"
#include "platform/fakes/FakeSocialAppEvents.h"
#include "platform/fakes/FakeStorePurchasing.h"
#include "store/economy/OfferPopups.h"
#include "store/economy/Popup_Honey_Store.h"
#include "store/economy/Popup_TokenExchangeStore.h"
#include "store/economy/TokenShopInfoManager.h"
#include "store/purchase/IAPManager.h"
#include "support/DataStoreFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// Package numbers with their price texts, not in price order: package 1 at 1.99 is dearer than
// package 2 at 0.99. In cents by price they run 2 (99), 1 (199), 3 (498), 4 (999), 5 (1999), which
// is the order the picks below follow.
const std::vector<std::pair<int, std::string>> kPrices = {
    {1, "1.99"}, {2, "0.99"}, {3, "4.99"}, {4, "9.99"}, {5, "19.99"}};

// Both picks take the cheapest package priced strictly above an amount: A for the average of the
// history, B for its first entry. When both land on the same package, B moves to its neighbour.
// For 50 and 2950 the average 1500 gives package 5 (1999) and the first entry gives package 2
// (99), so no move is needed.
TEST(FeaturedPackages, PicksAgainstWorkedExamples) {
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> history;
        int a, b;
    };
    // With 5000 and 3000 no price lies above the average of 4000, so A falls back to the dearest
    // package, 5. B lands there too, and as nothing dearer is left it steps down to 4. A missing
    // history and an empty one must give the same pair, 2 and 3, although package 1 is the second
    // cheapest.
    const Case cases[] = {
        {"no history file", std::nullopt, 2, 3},
        {"an empty history", std::vector<int32_t>{}, 2, 3},
        // average 749 picks 4; the first, 499, picks 4 too (498 is not above
        // 499), so B is the next one.
        {"499 then 999", std::vector<int32_t>{499, 999}, 4, 5},
        {"above every price", std::vector<int32_t>{5000, 3000}, 5, 4},
        {"a small first and a dear average", std::vector<int32_t>{50, 2950}, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeaturedPackages f = FeaturedPackages::Pick(kPrices, c.history);
        EXPECT_EQ(f.a, c.a);
        EXPECT_EQ(f.b, c.b);
    }
    EXPECT_EQ(FeaturedPackages::Cents("0.99"), 99);
    // As a float, 4.99 times 100 comes out just under 499 and is cut to 498, while 9.99 times 100
    // rounds to exactly 999. The case "499 then 999" above depends on this: with 499 here as well
    // the comparison would still have to be strict to skip package 3.
    EXPECT_EQ(FeaturedPackages::Cents("4.99"), 498) << "single precision, truncated";
    EXPECT_EQ(FeaturedPackages::Cents("9.99"), 999);
    EXPECT_EQ(FeaturedPackages::Cents("19.99"), 1999);
}

TEST(StoreTexts, CountdownsAndCycles) {
    // 90061 seconds are 25 hours, 1 minute and 1 second; the hours run past 24 and are not split
    // into days. A negative time left reads as zero, so a deadline already passed shows no minus
    // sign.
    EXPECT_EQ(Popup_TokenExchangeStore::FormatTimeLeft(90061), "25:01:01");
    EXPECT_EQ(Popup_TokenExchangeStore::FormatTimeLeft(0), "00:00:00");
    EXPECT_EQ(Popup_TokenExchangeStore::FormatTimeLeft(-5), "00:00:00");
    EXPECT_EQ(Popup_DefaultEvent::ExpireText(2 * 86400 + 5 * 3600 + 3 * 60 + 9), "Expires in 2days 05:03:09");
    // One day and five hours stays in hours, 24 + 5 = 29, while the two-day example above gets a
    // separate day count.
    EXPECT_EQ(Popup_DefaultEvent::ExpireText(86400 + 5 * 3600), "Expires in 29:00:00");
    // A cycle is six days long, so its first day is (days - 1) / 6 * 6 + 1 in whole numbers. Day
    // 12 gives 11 / 6 = 1 and so 7, day 13 opens the next cycle, and day 30 gives 29 / 6 = 4 and
    // so 25.
    const std::pair<int, int> cycles[] = {{1, 1}, {6, 1}, {7, 7}, {8, 7}, {12, 7}, {13, 13}, {30, 25}};
    for (const auto& [days, first] : cycles) EXPECT_EQ(Popup_DailyBonus::FirstDayOfCycle(days), first) << days;
    // The four angles fit sectors of 45 degrees with the jitter subtracted, wrapped into one turn:
    // sector 0 with 19 is -19, so 341; sector 4 is 180 - 19 = 161; sector 7 with -20 is 315 + 20 =
    // 335.
    EXPECT_FLOAT_EQ(SpinController::RestAngle(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(SpinController::RestAngle(0, 19), 341.0f);
    EXPECT_FLOAT_EQ(SpinController::RestAngle(4, 19), 161.0f);
    EXPECT_FLOAT_EQ(SpinController::RestAngle(7, -20), 335.0f);
}

TEST(ReceiptForms, PerStore) {
    // JSON nested three deep: the receipt's Payload is a string holding JSON, and its "json"
    // member is again a string holding the order. Each level adds its own escaping, so the
    // backslashes must stay exactly as they are.
    const std::string google =
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\",\"signature\":\"c2ln\"}"})";
    // ReceiptFor chooses the form from this process-wide setting, so it is put back at the end for
    // the tests that run later. The checks here are EXPECTs, which go on after a failure; an
    // ASSERT would return early and skip the restoring line.
    const auto previous = BuildSet::CurrentPlatformType;
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
    auto f = IAP::IAPPurchaseProvider::ReceiptFor("fz2_honey_60", google);
    EXPECT_TRUE(f.supported);
    // The signed data must be the order's text with only the escaping removed. Google Play's
    // signature covers those exact characters, so parsing the order and printing it again could
    // make the signature fail.
    EXPECT_EQ(f.signedData, R"({"orderId":"GPA.1"})");
    EXPECT_EQ(f.signature, "c2ln");
    EXPECT_FALSE(IAP::IAPPurchaseProvider::ReceiptFor("x", R"({"Payload":"not json"})").supported)
        << "a damaged receipt has no form";
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::amazon;
    // For this store the whole payload travels in the signature field, not in the receipt field
    // that the iOS form uses.
    f = IAP::IAPPurchaseProvider::ReceiptFor("x", R"({"Payload":"amazon-receipt"})");
    EXPECT_EQ(f.signature, "amazon-receipt");
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::ios;
    EXPECT_EQ(IAP::IAPPurchaseProvider::ReceiptFor("x", "plain").receipt, "plain") << "no braces: as it is";
    // The three bytes of "{a}" encode to the four characters e2F9 without padding.
    EXPECT_EQ(IAP::IAPPurchaseProvider::ReceiptFor("x", "{a}").receipt, "e2F9") << "braces: Base64";
    BuildSet::CurrentPlatformType = previous;
}

// Purchase rules on a booted data store, without a store, popups or a server. The helpers build
// the package table and the confirmation answers by hand.
class StorePurchaseTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Boot();
    }
    // Package 3: 5 lives, 2 rainbow bubbles, 120 honey.
    void SavePackageThree() {
        auto table = std::make_shared<Tarnwick::LocalData::SPEC_PACKAGE_ITEM_M>();
        // The dictionary inside the table is optional and starts out empty, so it has to exist
        // before the row helper adds to it.
        table->SSPEC_PACKAGE_ITEM_M_Dic.emplace();
        auto row = [&](int idx, const char* p, const char* type, const char* iid, const char* amount) {
            Tarnwick::LocalData::SPEC_PACKAGE_ITEM_M_ITEM r;
            r.pi_idx = idx;
            r.p_idx = p;
            r.pi_type = type;
            r.pi_iid = iid;
            r.pi_amount = amount;
            table->SSPEC_PACKAGE_ITEM_M_Dic->Add(idx, r);
        };
        row(1, "3", "heart", "0", "5");
        row(2, "3", "item", "9", "2");
        row(3, "3", "honey", "0", "120");
        // A row of another package with the same booster id. A grant that forgot to filter by
        // package would add 2 + 7 = 9 boosters instead of 2, which the test below would notice.
        row(4, "2", "item", "9", "7");
        LocalDataManager::Save_SPEC_PACKAGE_ITEM_M(table);
    }
    static Network::JSON_Buy_Credit Answer(const std::string& verified, std::optional<std::string> honey) {
        Network::JSON_Buy_Credit a;
        a.verified = verified;
        // Without honey the answer has no myinfo at all, which is a different case from a myinfo
        // with an empty balance.
        if (honey) {
            a.myinfo.emplace();
            a.myinfo->fb_credit = honey;
        }
        return a;
    }
};

TEST_F(StorePurchaseTest, AVerifiedPackageAddsItsLivesAndBoostersAndTakesTheServersHoney) {
    SavePackageThree();
    auto info = LocalDataManager::Load_USER_INFO();
    // The starting balance is chosen so that each wrong way of crediting shows: adding the
    // package's honey to it would give 220, and adding it to the server's balance would give 570.
    // The right result is 450, the server's figure taken as it is.
    info->fb_credit = "100";
    LocalDataManager::Save_USER_INFO(info);
    // Copied by value, so that the grant cannot change the figures it is compared with.
    const auto before = *LocalDataManager::Load_LOCAL_INFO();
    IAP::IAPPurchaseProvider provider;
    EXPECT_TRUE(provider.Response(Answer("1", "450"), "3", "package"));
    const auto after = *LocalDataManager::Load_LOCAL_INFO();
    EXPECT_EQ(after.heart, before.heart + 5);
    EXPECT_EQ(after.item_1, before.item_1 + 2) << "only package 3's rows";
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), "450") << "the honey row adds nothing itself";

    // Refused: nothing granted, the balance untouched.
    EXPECT_FALSE(provider.Response(Answer("0", "9999"), "3", "package"));
    // The refused answer carries a balance of 9999, so this also shows that the balance is not
    // taken before the answer is found to be verified.
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, after.heart);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), "450");
    // Verified without a balance: the saved one stays.
    EXPECT_TRUE(provider.Response(Answer("1", std::nullopt), "1", "honey"));
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), "450");
}

TEST_F(StorePurchaseTest, OutstandingPurchasesAreKeptOnDiskUntilStruckOff) {
    IAP::PurchaseConsumeManager consume;
    platform::FakeStorePurchasing store;
    const auto first = store.MakePurchase("fz2_honey_60");
    const auto second = store.MakePurchase("pakage_rainbow");
    consume.AddPurchaseItem("1", first);
    consume.AddPurchaseItem("1", second);
    consume.AddPurchaseItem("1", first);  // the same transaction again
    EXPECT_TRUE(consume.IsContainedUnconsumedItem());
    // A fresh process reads the same list.
    IAP::PurchaseConsumeManager again;
    auto list = again.Outstanding();
    ASSERT_EQ(list.size(), 2u);
    // Three additions leave two entries. Adding the first transaction again replaced its old entry
    // and put it at the end, so the second purchase now leads the list.
    EXPECT_EQ(list[0].sTransactionID, second.transactionId);
    EXPECT_EQ(list[1].sReceipt, first.receipt);
    again.ConsumeItem(second.transactionId);
    // The entry was struck off through the other manager, yet this one sees it gone: the list is
    // read from disk on each call here and not kept in memory.
    ASSERT_EQ(consume.Outstanding().size(), 1u);
    consume.ConsumeItem(first.transactionId);
    // Striking off the last entry deletes the file rather than leaving an empty list, so the
    // file's mere existence means that a purchase is outstanding.
    EXPECT_FALSE(engine::DataFolder::Exists(IAP::PurchaseConsumeManager::FileName()));

    // A damaged file is kept aside, never read as "nothing outstanding" and overwritten.
    engine::DataFolder::WriteText(IAP::PurchaseConsumeManager::FileName(), "{damaged");
    // The damaged content yields an empty list, but reading it also leaves a copy under another
    // name, so a record of something already paid for can still be recovered.
    EXPECT_TRUE(consume.Outstanding().empty());
    EXPECT_TRUE(engine::DataFolder::Exists(IAP::PurchaseConsumeManager::FileName() + ".damaged"));
}

// Adds a purchase manager wired to a fake store that answers only when a test tells it to, through
// Approve, Fail or Deliver. That lets a test hold a purchase open and look at the state in
// between.
class StoreBuyingTest : public StorePurchaseTest {
protected:
    void SetUp() override {
        StorePurchaseTest::SetUp();
        harness_ = std::make_unique<engine::Harness>();
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(), PopupManager::OnlineQuery{});
        store_ = std::make_shared<platform::FakeStorePurchasing>();
        iap_ = std::make_shared<IAP::IAPManager>();
        provider_ = std::make_shared<IAP::IAPPurchaseProvider>();
        consume_ = std::make_shared<IAP::PurchaseConsumeManager>();
        // Only the popups and the store are set; the event bus and the app events stay unset, and
        // the tests that need them wire the manager again with their own parts.
        StoreParts parts;
        parts.popups = popups_;
        parts.store = store_;
        iap_->Wire(parts, provider_, consume_);
    }
    // The manager goes first because it holds the other parts, then the popups, then the harness,
    // and the data store of the base class last: the reverse of the set-up.
    void TearDown() override {
        iap_.reset();
        popups_.reset();
        harness_.reset();
        StorePurchaseTest::TearDown();
    }
    void Register() {
        // Registration takes two steps: the rows are handed to the store, and then the store
        // reports that it is ready. A purchase tried before this is refused.
        iap_->InitPurchase(nlohmann::ordered_json::parse(R"([{"hid":"1","product_id":"fz2_honey_60"}])"));
        store_->CompleteInitialization();
    }
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<PopupManager> popups_;
    std::shared_ptr<platform::FakeStorePurchasing> store_;
    std::shared_ptr<IAP::IAPManager> iap_;
    std::shared_ptr<IAP::IAPPurchaseProvider> provider_;
    std::shared_ptr<IAP::PurchaseConsumeManager> consume_;
};

TEST_F(StoreBuyingTest, OnePurchaseAtATimeAndTheProductsRegisteredOnce) {
    std::vector<std::string> log;
    auto buy = [&](const std::string& name, const std::string& product) {
        // The callbacks run after this helper has returned, so they hold the name by value; the
        // log outlives them and is held by reference.
        iap_->BuyProduct(
            product, [&log, name](bool verified) { log.push_back(name + (verified ? " verified" : " refused")); },
            [&log, name](platform::PurchaseFailureReason r) {
                log.push_back(name + " failed " + platform::PurchaseFailureReasonName(r));
            });
    };
    buy("early", "fz2_honey_60");
    EXPECT_EQ(log, std::vector<std::string>{"early failed Unknown"}) << "before registration";
    Register();
    // A second call, even with an empty list, must neither register again nor drop the products
    // already known.
    iap_->InitPurchase(nlohmann::ordered_json::array());
    ASSERT_EQ(store_->registrations.size(), 1u) << "registered once per process";
    EXPECT_EQ(store_->registrations[0].front(), "fz2_honey_60");
    EXPECT_EQ(store_->registrations[0].size(), 7u) << "the honey row, five packages and the piggy bank";
    EXPECT_TRUE(iap_->IsStoreInitialized());

    log.clear();
    buy("first", "fz2_honey_60");
    buy("second", "pakage_rainbow");
    EXPECT_EQ(log, std::vector<std::string>{"second failed Unknown"}) << "refused while the first waits for the store";
    // The refused purchase never reached the store, so the player could not be asked to pay for
    // it.
    EXPECT_EQ(store_->asked.size(), 1u);
    // The store charges the first; without a game server the confirmation
    // gets no answer: the purchase stays on disk and unfinished in the store.
    EXPECT_EQ(store_->Approve(), platform::PurchaseProcessingResult::Pending);
    // The buyer is told of a failure although the store has charged: the callback reports only
    // that no confirmation came. The record on disk and the pending transaction are what let a
    // later run finish the purchase.
    EXPECT_EQ(log.back(), "first failed Unknown");
    EXPECT_EQ(consume_->Outstanding().size(), 1u);
    EXPECT_EQ(store_->pending.size(), 1u);
    EXPECT_TRUE(store_->confirmed.empty());

    // A store failure reaches the buyer with its reason.
    log.clear();
    // This purchase may start although the first is still on disk. What blocks a new purchase is
    // one still waiting for its result, not one left outstanding.
    buy("third", "pakage_rainbow");
    store_->Fail(platform::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(log, std::vector<std::string>{"third failed UserCancelled"});
    EXPECT_FALSE(iap_->IsBusy());
}

TEST_F(StoreBuyingTest, APurchaseDeliveredAgainWithoutItsBuyerCallsNoBuyer) {
    Register();
    int calls = 0;
    // This purchase is started and failed only to leave used callbacks behind. If the manager kept
    // them after the failure, the delivery below would call them and the count would become 2.
    iap_->BuyProduct(
        "pakage_rainbow", [&](bool) { ++calls; }, [&](platform::PurchaseFailureReason) { ++calls; });
    store_->Fail(platform::PurchaseFailureReason::UserCancelled);
    ASSERT_EQ(calls, 1);
    // A purchase of an earlier run arrives: written down, no buyer called.
    store_->Deliver(store_->MakePurchase("fz2_honey_60"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(consume_->Outstanding().size(), 1u);
    // A product the game does not know is kept in the store for later.
    EXPECT_EQ(store_->Deliver(store_->MakePurchase("unknown_product")), platform::PurchaseProcessingResult::Pending);
    // An unknown product is not written down either: the count is still the one from the purchase
    // before it.
    EXPECT_EQ(consume_->Outstanding().size(), 1u);
}

TEST_F(StoreBuyingTest, AReceiptWithoutAFormForThisStoreEndsTheWaitAndKeepsThePurchase) {
    Register();
    std::vector<std::string> log;
    iap_->BuyProduct(
        "fz2_honey_60", [&](bool) { log.push_back("success"); },
        [&](platform::PurchaseFailureReason r) { log.push_back(platform::PurchaseFailureReasonName(r)); });
    // A Google Play receipt without its signature: nothing can be sent.
    EXPECT_EQ(store_->Approve("{}", ""), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(log, std::vector<std::string>{"Unknown"}) << "the buyer hears of it at once";
    EXPECT_FALSE(popups_->IsLoadingPopupActive());
    EXPECT_EQ(consume_->Outstanding().size(), 1u) << "the paid purchase stays written down";
    EXPECT_FALSE(iap_->IsBusy()) << "the next purchase may start";
}

// A started purchase is reported to analytics on the bus, before the store
// is asked; a refused one is not.
TEST_F(StoreBuyingTest, AStartedPurchaseIsReportedToAnalytics) {
    // Stands in for the analytics services and keeps each event's name and arguments in the order
    // they arrive.
    struct Recorder : Voxtel::Analytics::IAnalyticsManager {
        std::vector<std::pair<std::string, Voxtel::Analytics::AnalyticsArgs>> events;
        void LogEvent(Voxtel::Analytics::AnalyticsServiceType, const std::string& name,
                      const Voxtel::Analytics::AnalyticsArgs& args) override {
            events.emplace_back(name, args);
        }
    } recorder;
    auto bus = std::make_shared<Voxtel::GameEvent::GameEventManager>();
    // The bus carries the event object, and the event writes itself into whichever analytics
    // manager it is given, here the recorder.
    Voxtel::GameEvent::EventListener<FZ2::GameEvent::IAnalyticsEvent> listener(
        [&](const FZ2::GameEvent::IAnalyticsEvent& e) { e.LogEvent(recorder); });
    bus->RegisterEvent<FZ2::GameEvent::IAnalyticsEvent>(listener);
    StoreParts parts;
    parts.popups = popups_;
    parts.store = store_;
    parts.events = bus;
    // Wiring again replaces the parts from the set-up, so the popups and the store must be passed
    // once more along with the bus.
    iap_->Wire(parts, provider_, consume_);

    // Both callbacks may be null, for a refused purchase here and for a started one below.
    iap_->BuyProduct("fz2_honey_60", nullptr, nullptr);  // not registered yet: refused
    EXPECT_TRUE(recorder.events.empty());
    Register();
    iap_->BuyProduct("fz2_honey_60", nullptr, nullptr);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].first, "purchase_initiated");
    using V = Voxtel::Analytics::AnalyticsValue;
    // The fake store's product reports a price of zero and no currency. The arguments are compared
    // as a list, so their order counts as well as their values.
    const std::vector<std::pair<std::string, V>> expected = {
        {"price", V(0.0f)}, {"currency", V(std::string())}, {"sku", V(std::string("fz2_honey_60"))},
        {"internal_sku", V(std::string("fz2_honey_60"))}};
    EXPECT_EQ(recorder.events[0].second, expected);
    EXPECT_EQ(store_->asked.size(), 1u);
}

// The purchase and the honey exchange as the social network's app events:
// each trigger, the event's name and its parameters in order (the keys as
// the campaign tools know them), then the four common ones.
class StoreAppEventsTest : public StoreBuyingTest {
protected:
    void SetUp() override {
        StoreBuyingTest::SetUp();
        Analytics::AppEventParts parts;
        parts.sdk = sdk_;
        // Fixed answers in place of the game's state, so the four common parameters have known
        // values: not a first login, not a paying user, level 4 and 25 honey.
        parts.ageAllowed = [] { return true; };
        parts.isFirstLogin = [] { return false; };
        parts.isPaidUser = [] { return false; };
        parts.clearedLevel = [] { return 4; };
        parts.currentHoney = [] { return std::string("25"); };
        events_->Wire(parts);
        StoreParts store;
        store.popups = popups_;
        store.store = store_;
        store.appEvents = events_;
        iap_->Wire(store, provider_, consume_);
        // The commands find the app events through this process-wide slot and not through the
        // manager, so it needs wiring of its own and must be emptied again in TearDown.
        Network::ProtocolParts::Active().appEvents.Wire(events_, "the test's commands", "app events");
        previousPlatform_ = BuildSet::CurrentPlatformType;
        // The approved purchase below is sent with the Google Play form of its receipt, which this
        // setting selects.
        BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
    }
    void TearDown() override {
        BuildSet::CurrentPlatformType = previousPlatform_;
        Network::ProtocolParts::Active().appEvents.WireNone();
        StoreBuyingTest::TearDown();
    }
    // The events since the last call.
    std::vector<std::pair<std::string, platform::AppEventParameters>> Taken() {
        // A vector that has been moved from is left in an unspecified state; the clear makes sure
        // that the next call starts from an empty one.
        auto taken = std::move(sdk_->events);
        sdk_->events.clear();
        return taken;
    }
    std::shared_ptr<platform::FakeSocialAppEvents> sdk_ = std::make_shared<platform::FakeSocialAppEvents>();
    std::shared_ptr<Analytics::FacebookAppEventManager> events_ =
        std::make_shared<Analytics::FacebookAppEventManager>(nullptr);
    BuildSet::PlatformType previousPlatform_{};
};

TEST_F(StoreAppEventsTest, EachTriggerSendsItsEventWithItsKeys) {
    using P = platform::AppEventParameters;
    const P common = {{"is_first_login", false}, {"is_payed_user", false}, {"clear_level", 4},
                      {"current_honey", std::string("25")}};
    // Takes the event's own parameters by value and appends the common ones after them, since the
    // lists are compared in order.
    auto with = [&common](P own) {
        own.insert(own.end(), common.begin(), common.end());
        return own;
    };
    // Keys and step names are compared letter for letter. The rows below expect "purchase_end"
    // with an underscore for a failure and "purchase end" with a space for a success.
    auto purchase = [&](const std::string& product, const std::string& step, const std::string& result) {
        return std::make_pair(std::string("MOBILE_PURCHASE"),
                              with({{"product_id", product}, {"step", step}, {"pruchase_result", result}}));
    };
    Register();
    struct Row {
        const char* trigger;
        std::function<void()> act;
        std::vector<std::pair<std::string, P>> expected;
    };
    // The rows share one manager and run from top to bottom: the second fails the purchase that
    // the first started, and the third can start only because that one has ended. They cannot be
    // reordered or run alone.
    const std::vector<Row> rows = {
        {"a purchase started", [&] { iap_->BuyProduct("fz2_honey_60", nullptr, nullptr); },
         {purchase("fz2_honey_60", "click_purchase", "none")}},
        {"the store's failure", [&] { store_->Fail(platform::PurchaseFailureReason::UserCancelled); },
         {purchase("fz2_honey_60", "purchase_end", "failed : UserCancelled")}},
        {"a charged purchase, sent to the game server",
         [&] {
             iap_->BuyProduct("pakage_rainbow", nullptr, nullptr);
             // Drops the event of the purchase being started, which the first row has covered, so
             // that only what follows the store's approval is compared.
             Taken();
             store_->Approve();
         },
         {purchase("pakage_rainbow", "purchase end", "success"),
          purchase("pakage_rainbow", "request_unconsumed_item", "package")}},
        {"a first confirmation",
         [] {
             // Sent directly, with false as its last argument, the command reports "request_item";
             // the approved purchase above reports "request_unconsumed_item" for its request.
             Network::Protocol_m_json_buy_credit::Request("fz2_honey_60", nullptr, "1", "c2ln", "{}", "", "", "honey",
                                                          false);
         },
         {purchase("fz2_honey_60", "request_item", "honey")}},
        {"a honey exchange for lives",
         [] { Network::Protocol_m_json_exchange_honey::Request(30, "item", "2", "", "", nullptr); },
         {{"MOBILE_SPEND_HONEY", with({{"spend_type", std::string("item")}, {"sped_honey_count", 30}})}}},
        {"a honey exchange for a pet",
         [] { Network::Protocol_m_json_exchange_honey::Request(120, "pet", "3", "buy", "1", nullptr); },
         {{"MOBILE_SPEND_HONEY", with({{"spend_type", std::string("pet")}, {"sped_honey_count", 120}})}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        row.act();
        EXPECT_EQ(Taken(), row.expected);
    }
}

TEST(TokenShopInfo, TheDeadlineFollowsTheGameClock) {
    engine::Harness harness;
    harness.SetWallClock(1'800'000'000.0);
    TokenShopInfoManager shop;
    int opened = 0;
    // Registered before the shop's info exists, so the handler has to wait for the first
    // InitTokenShopInfo; the second call must not run it again.
    shop.RegistEvent([&] { ++opened; });
    // The second product gives its numbers as strings, which are still read as numbers. The third
    // has a list for its id and is dropped without losing the other two.
    auto info = JSON_GameInfo_Token_Shop::Read(nlohmann::ordered_json::parse(
        R"({"enabled":true,"product_list":[{"product_id":1,"token_price":5,"purchase_left_time":100,"enable_ad":false},
            {"product_id":"2","token_price":"8"},{"product_id":[3]}]})"));
    ASSERT_EQ(info.product_list.size(), 2u) << "a product that cannot be read is left out";
    shop.InitTokenShopInfo(info);
    shop.InitTokenShopInfo(info);
    EXPECT_EQ(opened, 1) << "waiting handlers run once";
    EXPECT_TRUE(shop.IsOpened());
    EXPECT_EQ(shop.GetRewardInfo(2)->token_price, 8);
    EXPECT_EQ(shop.GetRewardInfo(4), nullptr);
    harness.SetWallClock(1'800'000'040.0);
    // The 100 seconds were turned into a deadline at 1,800,000,100 on the game's clock, so 40
    // seconds later 60 are left without any ticking in between.
    EXPECT_EQ(shop.GetShopInfo()[0].purchase_left_time, 60);
    harness.SetWallClock(1'800'000'100.0);
    EXPECT_EQ(shop.GetShopInfo()[0].purchase_left_time, 0);
    // The server sent this flag as false; reading the info at the very moment the deadline is
    // reached turned it on.
    EXPECT_TRUE(shop.GetShopInfo()[0].enable_ad) << "exactly 0 offers the ad again";
    shop.SetEnableAD(false);
    // The clock must move on before the info is read again: it still stands exactly on the
    // deadline, and a read there would turn the flag back on. Far beyond it the time left is about
    // minus 100 million seconds, and the flag stays as set.
    harness.SetWallClock(1'900'000'000.0);
    EXPECT_LT(shop.GetShopInfo()[0].purchase_left_time, 0);
    EXPECT_FALSE(shop.GetShopInfo()[0].enable_ad) << "a deadline long passed leaves the ad flag";
}

}  // namespace
