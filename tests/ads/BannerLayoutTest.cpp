// The banner room: the play field's lift and the anchored UI's offset,
// placed when enabled and a short while after each banner event.
#include <gtest/gtest.h>

#include <memory>

#include "ads/game/AdsPoolMgr.h"
#include "ads/game/BannerLayout.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "platform/fakes/FakeMediationSdk.h"
#include "support/ScriptedAdRules.h"
#include "support/TempDataFolder.h"

namespace {

using FZ2::BannerLayoutParts;
using platform::MediationEventKind;


// Runs the real ads pool and layout components against a fake mediation SDK. SetUp wires the pool
// to the shared bus and coroutine manager and finishes the SDK's start-up, so a test may show a
// banner at once. Components get the same pool and bus through parts_. Since they move only a
// short while after a banner event, the tests advance harness time and look on both sides of the
// wait.
class BannerLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();  // 640 x 960 at 96 dpi: a tablet by the rule, factor 1.2
        // The empty deleter is needed because the coroutine manager is a singleton: the shared
        // pointer only borrows it, and a normal deleter would destroy it at the end of the first
        // test.
        routines_ = std::shared_ptr<Voxtel::Util::ICoroutineManager>(Voxtel::Util::CoroutineManager::Instance(),
                                                                    [](Voxtel::Util::ICoroutineManager*) {});
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        sdk_ = std::make_shared<platform::FakeMediationSdk>();
        FZ2::AdsSettings settings;
        settings.units = FZ2::AdsSettings::DesktopUnits();
        FZ2::AdsParts parts{sdk_, routines_, bus_, nullptr, {}, rules_};
        pool_ = std::make_shared<FZ2::AdsPoolMgr>([parts] { return parts; }, settings);
        pool_->Initialize();
        sdk_->FinishInitializing();
        parts_.pool = pool_;
        parts_.bus = bus_;
    }
    void TearDown() override { engine::Screen::Reset(); }
    // A banner of that rectangle height (1.2 x the adaptive height here).
    void ShowBanner(float height) {
        // Divides by the factor that the pool applies again: for a 150 high banner the SDK reports
        // 125, and 125 x 1.2 gives 150. The height must be set before the banner is shown and its
        // load event fired.
        sdk_->adaptiveBannerHeight = height / 1.2f;
        pool_->ShowBannerAd();
        sdk_->Fire(MediationEventKind::BannerLoaded, "desktop-banner");
        ASSERT_NEAR(pool_->GetBannerRect().height, height, 1e-3);
    }

    // Declared ahead of the harness, so the folder exists before the engine starts and outlives it
    // when the fixture is torn down.
    TempDataFolder data_;
    engine::Harness h_;
    std::shared_ptr<Voxtel::Util::ICoroutineManager> routines_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
    std::shared_ptr<platform::FakeMediationSdk> sdk_;
    std::shared_ptr<ScriptedAdRules> rules_ = std::make_shared<ScriptedAdRules>();
    std::shared_ptr<FZ2::AdsPoolMgr> pool_;
    BannerLayoutParts parts_;
};

TEST_F(BannerLayoutTest, TheFieldRisesByTheBannerHeightAndComesBackPointTwoSecondsAfterTheHideEvent) {
    auto* field = h_.CreateObject("GameScale");
    auto* room = field->AddComponent<FZ2::ReplacementForBanner>(parts_);
    room->SetOriginalLocalPosition({0, -1, 0});
    room->ReplacePosition();
    EXPECT_FLOAT_EQ(field->LocalPosition().y, -1);
    ShowBanner(150);
    // 0.15 s is short of the 0.2 s wait and the 0.1 s that follows makes 0.25 s, so the two checks
    // bracket the delay without resting on an exact frame.
    h_.Advance(0.15);
    EXPECT_FLOAT_EQ(field->LocalPosition().y, -1) << "not before the wait";
    h_.Advance(0.1);
    // A 150 high banner lifts the field by 1.5 units on this screen, 100 pixels to the unit, so -1
    // becomes 0.5.
    EXPECT_NEAR(field->LocalPosition().y, 0.5f, 1e-5) << "1.5 units up";
    pool_->CloseBanner();
    h_.Advance(0.15);
    EXPECT_NEAR(field->LocalPosition().y, 0.5f, 1e-5);
    h_.Advance(0.1);
    EXPECT_FLOAT_EQ(field->LocalPosition().y, -1) << "back where it stood";
}

TEST_F(BannerLayoutTest, AComponentEnabledWhileABannerShowsPlacesItselfAtOnce) {
    ShowBanner(150);
    auto* field = h_.CreateObject("GameScale");
    // Inactive while the component is added, so that enabling happens only after the original
    // position is set. The placement on enable starts from that position.
    field->SetActive(false);
    auto* room = field->AddComponent<FZ2::ReplacementForBanner>(parts_);
    room->SetOriginalLocalPosition({0, 2, 0});
    field->SetActive(true);
    // No time is advanced here: with a banner already up the lift is applied on enabling, 2 + 1.5
    // = 3.5.
    EXPECT_NEAR(field->LocalPosition().y, 3.5f, 1e-5);
}

TEST_F(BannerLayoutTest, TheAnchorOffsetIsTheBannerRoomPlusTheConfiguredOffsetOnce) {
    struct Case {
        const char* name;
        float banner;  // 0: none
        Voxtel::Ads::ScreenMetrics screen;
        engine::Vec2 want;
    };
    const Voxtel::Ads::ScreenMetrics phone{1080, 1920, 420};
    const Voxtel::Ads::ScreenMetrics smallTablet{780, 1540, 200};  // 3.9 inches wide, 8.6 inch diagonal
    // The y wanted is the banner room plus the configured 30. The phone takes the banner as it is,
    // 120 + 30 = 150; the small tablet gets 20 more, 140 + 30 = 170. The x of 10 is never touched
    // by the banner.
    const std::vector<Case> cases = {
        {"phone with a banner", 120, phone, {10, 150}},
        {"small tablet with a banner", 120, smallTablet, {10, 170}},
        {"no banner", 0, phone, {10, 30}},
    };
    for (const Case& c : cases) {
        auto* camera = h_.CreateObject("Camera")->AddComponent<engine::Camera>();
        auto* ui = h_.CreateObject("Anchor_BottomUI");
        auto* anchor = ui->AddComponent<engine::CameraAnchor>();
        anchor->SetCamera(camera);
        BannerLayoutParts parts = parts_;
        // Only the component sees this screen. The pool still measures by the engine's screen, so
        // ShowBanner's 1.2 holds in each case.
        parts.screen = [s = c.screen] { return s; };
        auto* room = ui->AddComponent<FZ2::UIAnchorForBanner>(parts);
        room->Setup(engine::WeakRef<engine::CameraAnchor>(anchor), {10, 30});
        if (c.banner > 0) {
            ShowBanner(c.banner);
            h_.Advance(0.12);
        }
        EXPECT_EQ(anchor->Offset().x, c.want.x) << c.name;
        EXPECT_NEAR(anchor->Offset().y, c.want.y, 1e-3) << c.name;
        if (c.banner > 0) {
            pool_->CloseBanner();
            h_.Advance(0.12);
            // Falling back to exactly 30 shows that the room is not piled onto the offset from one
            // event to the next.
            EXPECT_NEAR(anchor->Offset().y, 30, 1e-3) << c.name << ": after the banner closed";
        }
        ui->Destroy();
        camera->GetGameObject()->Destroy();
        // Lets the engine run a frame after both destroys before the next case builds objects with
        // the same names.
        h_.Step();
    }
}

TEST_F(BannerLayoutTest, AComponentWithoutItsCollaboratorsFailsWhenItIsMade) {
    auto* field = h_.CreateObject("GameScale");
    // Both the pool and the bus are null here, and the throw comes out of AddComponent itself, not
    // later at the first banner event.
    EXPECT_THROW(field->AddComponent<FZ2::ReplacementForBanner>(BannerLayoutParts{}), BannerLayoutParts::Missing);
}

}  // namespace
