// The honey store's piggy-bank section by the jar's state: which jar, the
// "full" mark and which button show, the price and the points, and the
// section following a purchase of the jar while it is shown (not while
// hidden).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "engine/core/Harness.h"
#include "engine/render/Canvas.h"
#include "map/events/PiggyBankManager.h"
#include "store/economy/HoneyStorePiggyBankUI.h"
#include "store/services/StoreParts.h"

using namespace FZ2;

namespace {

// Each test changes the level or the points behind the section, then has it read them again
// through Initialize, IsAvailable or a fired event, and checks what it shows.
class HoneyStorePiggyBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = std::make_shared<Events::PiggyBankDataManager>();
        Events::JSON_PiggyBankEventData piggy;
        // These numbers set the bounds the tests check: 0 to 199 points show jar 0 and cannot be
        // bought, 200 to 599 show jar 1, and 600 or more show jar 2 as full.
        piggy.pid = 1;
        piggy.price = 4.99f;
        piggy.start_gid = 1;
        piggy.adding_point = 50;
        piggy.buyable_point = 200;
        piggy.max_point = 600;
        data_->Init(piggy);
        // The level callback captures this and reads level_ on each call, so a test changes the
        // player's level by assigning the field, without rebuilding the manager.
        manager_ = std::make_shared<Events::PiggyBankManager>(data_, Events::EventClock::Engine(), [this] { return level_; },
                                                              [] { return std::string("player"); });
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        parts_.piggyBank = manager_;
        parts_.piggyData = data_;
        parts_.events = bus_;

        engine::GameObject* section = h_.CreateObject("HoneyStorePiggyBankUI");
        ui_ = section->AddComponent<HoneyStorePiggyBankUI>();
        auto part = [&](const char* name) { return h_.CreateObject(name, section); };
        auto text = [&](const char* name) {
            return engine::WeakRef<engine::UIText>(part(name)->AddComponent<engine::UIText>(""));
        };
        ui_->_gbjHoneyJar0 = part("_gbjHoneyJar0");
        ui_->_gbjHoneyJar1 = part("_gbjHoneyJar1");
        ui_->_gbjHoneyJar2 = part("_gbjHoneyJar2");
        ui_->_gbjIsFull = part("_gbjIsFull");
        ui_->_gbjUnPurchasableBtn = part("_gbjUnPurchasableBtn");
        ui_->_gbjPurchasableBtn = part("_gbjPurchasableBtn");
        ui_->_texCurPoint = text("_texCurPoint");
        ui_->_texPrice = text("_texPrice");
        // The section is switched off while it is wired, so that it becomes active with the jar's
        // data, manager and event bus already in place.
        section->SetActive(false);
        ui_->Wire(parts_);
        section->SetActive(true);
        h_.Step();
    }

    // The names of the section's parts that show.
    std::string Shown() {
        // Names are joined by single spaces in the fixed order of the list, so the expected
        // strings must keep that order. ActiveSelf reads the part's own flag, whether or not the
        // section above it is active.
        std::string shown;
        for (engine::ObjectRef* part : {&ui_->_gbjHoneyJar0, &ui_->_gbjHoneyJar1, &ui_->_gbjHoneyJar2, &ui_->_gbjIsFull,
                                        &ui_->_gbjUnPurchasableBtn, &ui_->_gbjPurchasableBtn})
            if (part->Get()->ActiveSelf()) shown += (shown.empty() ? "" : " ") + part->Get()->Name();
        return shown;
    }

    int32_t level_ = 5;
    std::shared_ptr<Events::PiggyBankDataManager> data_;
    std::shared_ptr<Events::PiggyBankManager> manager_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    StoreParts parts_;
    // Not owned: the component lives on an object created through h_.
    HoneyStorePiggyBankUI* ui_ = nullptr;
    engine::Harness h_;  // last: its objects go before the parts they hold
};

TEST_F(HoneyStorePiggyBankTest, TheJarTheFullMarkAndTheButtonFollowTheState) {
    struct Case {
        int32_t points;
        const char* shown;
        const char* pointsText;
    };
    // The rows sit on both sides of each bound: 199 and 200 for buying, 599 and 600 for full.
    const std::vector<Case> cases = {
        {0, "_gbjHoneyJar0 _gbjUnPurchasableBtn", "0"},
        {199, "_gbjHoneyJar0 _gbjUnPurchasableBtn", "199"},
        {200, "_gbjHoneyJar1 _gbjPurchasableBtn", "200"},
        {599, "_gbjHoneyJar1 _gbjPurchasableBtn", "599"},
        {600, "_gbjHoneyJar2 _gbjIsFull _gbjPurchasableBtn", "600"},
        {750, "_gbjHoneyJar2 _gbjIsFull _gbjPurchasableBtn", "600"},  // the points stop at the jar's size
    };
    for (const auto& c : cases) {
        // Setting the points changes only the data; Initialize then brings the section up to date
        // for this row.
        data_->SetServerPoints(c.points);
        ui_->Initialize();
        EXPECT_EQ(Shown(), c.shown) << c.points << " points";
        EXPECT_EQ(ui_->_texCurPoint.Get()->Text(), c.pointsText) << c.points << " points";
        EXPECT_EQ(ui_->_texPrice.Get()->Text(), "$ 4.99");
    }
}

TEST_F(HoneyStorePiggyBankTest, AvailableFromTheStartLevelOnWithTheEvent) {
    EXPECT_TRUE(ui_->IsAvailable());
    level_ = 0;
    EXPECT_FALSE(ui_->IsAvailable()) << "below the start level";
    // The level goes back to 5 so that the missing event alone can cause the next false.
    level_ = 5;
    auto none = std::make_shared<Events::PiggyBankDataManager>();
    // This data never had Init called, which is how the test expresses that no event is running.
    manager_->SetData(none);
    EXPECT_FALSE(ui_->IsAvailable()) << "no piggy-bank event";
}

TEST_F(HoneyStorePiggyBankTest, AJarBoughtWhileShownEmptiesTheSectionAndWhileHiddenChangesNothing) {
    data_->SetServerPoints(350);
    ui_->Initialize();
    ASSERT_EQ(Shown(), "_gbjHoneyJar1 _gbjPurchasableBtn");
    // The points go to 0 before the event fires, because the event is built here with no values
    // and the section takes the new count from the data.
    data_->ResetPoints();
    bus_->Fire(GameEvent::PiggyBankPurchaseEvent{});
    EXPECT_EQ(Shown(), "_gbjHoneyJar0 _gbjUnPurchasableBtn");
    EXPECT_EQ(ui_->_texCurPoint.Get()->Text(), "0");

    ui_->GetGameObject()->SetActive(false);
    // 600 differs from the 0 on display, so a text still at 0 shows that the hidden section
    // ignored the event.
    data_->SetServerPoints(600);
    bus_->Fire(GameEvent::PiggyBankPurchaseEvent{});
    EXPECT_EQ(ui_->_texCurPoint.Get()->Text(), "0") << "hidden, it does not listen";
    ui_->GetGameObject()->SetActive(true);
    // The 600 points set while hidden are still in the data, so the section, shown again and told
    // of a purchase, ends on the full jar.
    bus_->Fire(GameEvent::PiggyBankPurchaseEvent{});
    EXPECT_EQ(Shown(), "_gbjHoneyJar2 _gbjIsFull _gbjPurchasableBtn");
}

}  // namespace
