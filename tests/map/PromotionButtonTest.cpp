// The world map's sales-promotion button on the harness's clock: its
// count-down texts, the in-hurry look taken once in the last day, the
// button going off when the sale is paid or over, starting when a sale
// arrives after it, and its count-down stopping while it is hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/ui/HitShape.h"
#include "map/events/Btn_DefaultEvent.h"
#include "map/events/EventParts.h"
#include "map/events/GamePromotionManager.h"
#include "support/MapTestFixture.h"

using namespace FZ2;
using Events::Btn_DefaultEvent;

namespace {

TEST(PromotionButtonText, DaysFromADayOnAndAClockUnderIt) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const std::vector<Case> cases = {
        {30 * 3600, "01 days"},          {24 * 3600, "01 days"},           {24 * 3600 - 1, "23:59:59"},
        {3600, "01:00:00"},              {3599, "00:59:59"},               {0, "00:00:00"},
        {3 * 86400 + 5 * 3600, "03 days"}, {12 * 86400 + 86399, "12 days"}, {5 * 3600 + 3 * 60 + 9, "05:03:09"},
        {-5, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Btn_DefaultEvent::TimeText(std::chrono::seconds(c.seconds)), c.text) << c.seconds << " s";
}

class PromotionButtonTest : public MapTestFixture {
protected:
    void SetUp() override {
        MapTestFixture::SetUp();
        promotion_ = std::make_shared<Events::GamePromotionManager>(Events::EventClock::Engine(),
                                                                     [] { return std::string("1.0.0"); });
        Events::EventParts parts;
        parts.promotion = promotion_;
        Events::EventParts::SetActive(std::move(parts));
    }
    void TearDown() override {
        Events::EventParts::SetActive({});
        promotion_.reset();
        MapTestFixture::TearDown();
    }

    static int64_t Now() { return static_cast<int64_t>(std::floor(engine::Time::Current().WallClock())); }
    // A sale that began a minute ago and ends `secondsLeft` from now.
    void Sale(int64_t secondsLeft, bool paid = false) {
        Events::JSON_EventData sale;
        sale.enabled = true;
        sale.product_id = 3;
        sale.start_time = Now() - 60;
        sale.end_time = Now() + secondsLeft;
        sale.ev_paying_user = paid;
        sale.product_name = "fz2_120_honey_shop_package";
        promotion_->InitGameEventManager(sale);
    }
    // The button as the world map builds it: a tap area, the normal and
    // the in-hurry look, each with its text, both off.
    Btn_DefaultEvent* Button() {
        engine::GameObject* object = H().CreateObject("Btn_DefaultEvent");
        auto* button = object->AddComponent<Btn_DefaultEvent>();
        button->_cameraAnchor = engine::WeakRef<engine::CameraAnchor>(object->AddComponent<engine::CameraAnchor>());
        auto* hit = object->AddComponent<engine::HitShape>();
        hit->SetBox({0.8f, 0.8f, 1.0f});
        button->_buttonCollider = engine::WeakRef<engine::HitShape>(hit);
        auto look = [&](const char* name, engine::WeakRef<engine::Label>& text) {
            engine::GameObject* child = H().CreateObject(name, object);
            engine::GameObject* label = H().CreateObject("Text_Time", child);
            text = engine::WeakRef<engine::Label>(label->AddComponent<engine::Label>(""));
            child->SetActive(false);
            return child;
        };
        normal_ = look("goIconObject", button->timeText);
        hurry_ = look("goInHurryObject", button->inHurryTimeText);
        button->goIconObject = normal_;
        button->goInHurryObject = hurry_;
        H().Step();  // its first frame
        return button;
    }
    std::string NormalText() { return normal_->GetComponentInChildren<engine::Label>(true)->Text(); }
    std::string HurryText() { return hurry_->GetComponentInChildren<engine::Label>(true)->Text(); }
    bool Off(Btn_DefaultEvent* button) {
        return !button->IsTappable() && !button->IsCounting() && !normal_->ActiveSelf() && !hurry_->ActiveSelf();
    }

    std::shared_ptr<Events::GamePromotionManager> promotion_;
    engine::GameObject* normal_ = nullptr;
    engine::GameObject* hurry_ = nullptr;
};

TEST_F(PromotionButtonTest, WithoutASaleItStaysOff) {
    Btn_DefaultEvent* button = Button();
    H().Advance(2.5);
    EXPECT_TRUE(Off(button));
    EXPECT_EQ(NormalText(), "");
}

// More than a day left: the days on the normal look; the last day takes
// the in-hurry look (once), which stays when the sale is later extended.
TEST_F(PromotionButtonTest, CountsDaysThenTakesTheInHurryLookOnceInTheLastDay) {
    Sale(24 * 3600 + 2);
    Btn_DefaultEvent* button = Button();
    ASSERT_TRUE(button->IsTappable());
    ASSERT_TRUE(button->IsCounting());
    EXPECT_TRUE(normal_->ActiveSelf());
    EXPECT_FALSE(hurry_->ActiveSelf());
    EXPECT_FALSE(button->isSwitched);
    EXPECT_EQ(NormalText(), "01 days");

    H().Advance(3.0);  // under a day now
    EXPECT_TRUE(button->isSwitched);
    EXPECT_FALSE(normal_->ActiveSelf());
    EXPECT_TRUE(hurry_->ActiveSelf());
    EXPECT_EQ(HurryText().substr(0, 6), "23:59:");
    EXPECT_EQ(NormalText(), "01 days") << "the normal look's text is no longer written";

    // Each second the clock ticks on.
    const std::string before = HurryText();
    H().Advance(1.0);
    EXPECT_NE(HurryText(), before);

    // A new sales event gives more days: the in-hurry look stays and shows them.
    Sale(10 * 86400 + 100);
    H().Advance(1.0);
    EXPECT_TRUE(button->isSwitched);
    EXPECT_TRUE(hurry_->ActiveSelf());
    EXPECT_FALSE(normal_->ActiveSelf());
    EXPECT_EQ(HurryText(), "10 days");
}

TEST_F(PromotionButtonTest, UnderADayAtTheStartItOpensInHurry) {
    Sale(2 * 3600);
    Btn_DefaultEvent* button = Button();
    EXPECT_TRUE(button->isSwitched);
    EXPECT_TRUE(hurry_->ActiveSelf());
    EXPECT_FALSE(normal_->ActiveSelf());
    EXPECT_TRUE(button->IsTappable());
    EXPECT_EQ(HurryText().substr(0, 3), "02:");
}

// Paid, over, or the purchase's effect ended: tap area and icon off, the
// count-down stopped, within a second of the change.
TEST_F(PromotionButtonTest, GoesOffWhenPaidOverOrTurnedOff) {
    struct Case {
        const char* what;
        int64_t secondsLeft;
        double wait;  // how long after the change the button is off
        void (*change)(Events::GamePromotionManager&, Btn_DefaultEvent&);
    };
    const std::vector<Case> cases = {
        {"paid", 3 * 86400, 1.0, [](Events::GamePromotionManager& p, Btn_DefaultEvent&) { p.PurchaseItem(true); }},
        {"over", 3, 3.5, [](Events::GamePromotionManager&, Btn_DefaultEvent&) {}},
        {"turned off", 3 * 86400, 0.0, [](Events::GamePromotionManager&, Btn_DefaultEvent& b) { b.DisableEventState(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sale(c.secondsLeft);
        Btn_DefaultEvent* button = Button();
        ASSERT_TRUE(button->IsTappable());
        ASSERT_TRUE(button->IsCounting());
        c.change(*promotion_, *button);
        if (c.wait > 0) H().Advance(c.wait);
        EXPECT_TRUE(Off(button));
        H().Advance(2.0);
        EXPECT_TRUE(Off(button)) << "it stays off";
        button->GetGameObject()->Destroy();
        H().Step();
    }
}

// Without a running sale the button waits for one: a sales event that
// brings a running, unpaid sale starts it; a paid one does not, and the
// wait is then over.
TEST_F(PromotionButtonTest, ASaleArrivingLaterStartsTheWaitingButtonOnce) {
    Btn_DefaultEvent* button = Button();
    ASSERT_TRUE(Off(button));
    Sale(3 * 86400 + 10);
    EXPECT_TRUE(button->IsTappable()) << "the sale's arrival started the button";
    EXPECT_TRUE(button->IsCounting());
    EXPECT_EQ(NormalText(), "03 days");

    button->GetGameObject()->Destroy();
    H().Step();
    promotion_->PurchaseItem(true);
    Btn_DefaultEvent* second = Button();
    ASSERT_TRUE(Off(second));
    Sale(3 * 86400, /*paid=*/true);
    EXPECT_TRUE(Off(second)) << "a paid sale does not start it";
    Sale(3 * 86400);
    EXPECT_TRUE(Off(second)) << "the wait ended with the paid sale";
}

// Hidden, the count-down stops; shown again, it goes on.
TEST_F(PromotionButtonTest, HiddenItStopsCountingAndShownAgainItCountsOn) {
    Sale(2 * 3600);
    Btn_DefaultEvent* button = Button();
    ASSERT_TRUE(button->IsCounting());
    button->GetGameObject()->SetActive(false);
    EXPECT_FALSE(button->IsCounting());
    const std::string hidden = HurryText();
    H().Advance(3.0);
    EXPECT_EQ(HurryText(), hidden) << "nothing is written while hidden";
    button->GetGameObject()->SetActive(true);
    EXPECT_TRUE(button->IsCounting());
    EXPECT_NE(HurryText(), hidden) << "shown again, it writes the time left at once";
}

}  // namespace
