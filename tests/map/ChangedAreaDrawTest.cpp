// The window's recorded road on the real game, as a new player meets it: a
// second render system with a recording headless device presents every
// frame (drawn again only where it changed, over the frame it still holds,
// as the window's software road does) beside the test view that draws every
// frame whole, and after every frame's drawing the two are compared pixel
// for pixel. The title's floating bubbles, the login chooser, level 1 with
// the tutorial's and the goal banner's veils and the scripted player's
// shots, the completed popup opening over the board, the world map with the
// level-start popup, the settings popup, the map dragged up across stage
// boundaries and back, and level 2's banner veil and shots.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/popups/PopupType.h"
#include "engine/core/System.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "map/camera/Camera3DScroller.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

// Runs after both render systems: compares the whole frame with the one
// drawn only where it changed.
class FrameComparer : public engine::ISystem {
public:
    FrameComparer(engine::RenderDevice& whole, engine::RenderDevice& inPart) : whole_(whole), inPart_(inPart) {}

    void Render() override {
        ++compared_;
        const std::shared_ptr<engine::Image> whole = whole_.ReadFrame();
        const std::shared_ptr<engine::Image> inPart = inPart_.ReadFrame();
        if (!whole || !inPart || !Same(*whole, *inPart)) {
            ++differing_;
            if (differing_ == 1 && whole && inPart) {
                whole->SavePng(::testing::TempDir() + "changed-area-whole.png");
                inPart->SavePng(::testing::TempDir() + "changed-area-in-part.png");
                firstDiffering_ = compared_;
            }
        }
    }

    int64_t Compared() const { return compared_; }
    int64_t Differing() const { return differing_; }
    int64_t FirstDiffering() const { return firstDiffering_; }

private:
    static bool Same(const engine::Image& a, const engine::Image& b) {
        const SDL_Surface* sa = a.Surface();
        const SDL_Surface* sb = b.Surface();
        if (!sa || !sb || a.Width() != b.Width() || a.Height() != b.Height()) return false;
        const size_t row = static_cast<size_t>(a.Width()) * 4;
        for (int y = 0; y < a.Height(); ++y)
            if (std::memcmp(static_cast<const uint8_t*>(sa->pixels) + static_cast<ptrdiff_t>(y) * sa->pitch,
                            static_cast<const uint8_t*>(sb->pixels) + static_cast<ptrdiff_t>(y) * sb->pitch, row) != 0)
                return false;
        return true;
    }

    engine::RenderDevice& whole_;
    engine::RenderDevice& inPart_;
    int64_t compared_ = 0;
    int64_t differing_ = 0;
    int64_t firstDiffering_ = -1;
};

class ChangedAreaDrawTest : public GameBootFixture {
protected:
    std::shared_ptr<engine::RenderSystem> recorded;
    std::shared_ptr<FrameComparer> comparer;

    void TearDown() override {
        RemoveRecordedDevice();
        GameBootFixture::TearDown();
    }

    void AddRecordedDevice() {
        std::shared_ptr<engine::RenderDevice> device =
            engine::RenderDevice::CreateHeadless(engine::Screen::Width(), engine::Screen::Height());
        ASSERT_TRUE(device);
        device->SetRecording(true);
        recorded = std::make_shared<engine::RenderSystem>(std::move(device));
        recorded->SetPresent(true);
        H().AddSystem(recorded);
        comparer = std::make_shared<FrameComparer>(view_->Device(), recorded->Device());
        H().AddSystem(comparer);
    }
    void RemoveRecordedDevice() {
        if (!harness_) return;
        if (comparer) H().GetEngine().RemoveSystem(comparer.get());
        if (recorded) H().GetEngine().RemoveSystem(recorded.get());
        comparer.reset();
        recorded.reset();
    }
    int64_t InPart() const { return recorded->Device().FramesPresentedInPart(); }
    // The frames so far drew the same pixels both ways.
    void ExpectSameSoFar(const char* where) {
        EXPECT_EQ(comparer->Differing(), 0) << where << ": of " << comparer->Compared()
                                            << " frames, the first differing is frame " << comparer->FirstDiffering()
                                            << " (" << ::testing::TempDir() << "changed-area-*.png)";
    }
    // The frame as the recorded road holds it, for a look.
    void ShotInPart(const std::string& name) {
        const std::filesystem::path dir = std::getenv("FRIMPO_SHOTS_DIR")
                                              ? std::filesystem::path(std::getenv("FRIMPO_SHOTS_DIR"))
                                              : std::filesystem::path(FRIMPO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        recorded->Device().SavePng((dir / (name + ".png")).string());
    }
    // A player's drag on the map, then the map left to come to rest.
    void DragMap(float from, float to) {
        Input().TouchDown(60.0f, from);
        H().Step();
        for (int k = 1; k <= 10; ++k) {
            Input().TouchMove(60.0f, from + (to - from) * static_cast<float>(k) / 10.0f);
            H().Step();
        }
        Input().TouchUp(60.0f, to);
        H().Step(45);
    }
};

TEST_F(ChangedAreaDrawTest, ANewPlayersTitleLevelOneAndPopupsDrawnOnlyWhereTheyChangedMatchTheWholeFrames) {
    BootToTitle();
    AddRecordedDevice();
    H().Step(90);
    ExpectSameSoFar("the title");
    EXPECT_GT(InPart(), 30) << "the floating bubbles are drawn in part";
    ShotInPart("changed-area-title");

    // The login chooser opening over the title, then level 1 at once.
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    ASSERT_TRUE(Chooser() && Chooser()->IsShow());
    H().Step(20);
    ExpectSameSoFar("the login chooser");
    ASSERT_TRUE(TapObject(Chooser()->panel.Get()->FindInDescendants("Btn_GuestLogin")));
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    H().Step(20);
    ShotInPart("changed-area-level-1-veils");
    ExpectSameSoFar("the way into level 1");
    const int64_t framesBeforePlay = comparer->Compared();
    const LevelTest::PlayOutcome outcome = Player().PlayToTheEnd(60);
    EXPECT_TRUE(outcome.decided);
    EXPECT_GT(outcome.shots, 3);
    EXPECT_GT(comparer->Compared(), framesBeforePlay + 300);
    ExpectSameSoFar("level 1 played with the tutorial");

    // The completed popup opens over the board.
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    Advance(2.5);
    ShotInPart("changed-area-completed");
    ExpectSameSoFar("the completed popup opening");
    EXPECT_GT(comparer->Compared(), 600);
}

TEST_F(ChangedAreaDrawTest, TheMapItsPopupsItsScrollingAndLevelTwoDrawnOnlyWhereTheyChangedMatchTheWholeFrames) {
    // A player who won level 1: the map opens over level 2.
    BootToTitle();
    ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
    ASSERT_EQ(standin_.Execute("UPDATE players SET gid=2"), 1);
    standin_.Execute("INSERT INTO game_results(account_id, gid, best_score, star_point) SELECT id, 1, 5000, 3 FROM accounts");
    AddRecordedDevice();
    PlayAsNewGuest();
    ASSERT_TRUE(Drained());
    Advance(2.0);
    CloseStartupPopups();
    ASSERT_FALSE(Popups()->IsPopupOpened());
    ExpectSameSoFar("the title, the world map and its start-up popups");

    // The map at rest: only its sparkles and clouds move, over the scaled
    // ground, and only they are drawn again.
    const int64_t inPartBefore = InPart();
    H().Step(60);
    EXPECT_GT(InPart(), inPartBefore + 50) << "the map at rest is drawn in part";
    ExpectSameSoFar("the map at rest");

    // The level-start popup opens over the map and closes.
    ASSERT_TRUE(Ball(2) && Ball(2)->IsOpen());
    ASSERT_TRUE(DragIntoView(Ball(2)->GetGameObject()));
    TapWorld(Ball(2)->GetGameObject());
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart));
    Advance(0.5);
    ShotInPart("changed-area-level-start");
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Close"));
    H().Step(40);
    ExpectSameSoFar("the level-start popup over the map");

    // The settings popup, from the map's button.
    engine::GameObject* option = H().GetEngine().Find("Btn_Option");
    ASSERT_TRUE(option);
    const engine::Vec3 at = FindInGame<FZ2::Camera3DScroller>()->camera2D.Get()->WorldToScreenPoint(option->Position());
    Input().Tap(at.x, at.y);
    H().Step(30);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Settings));
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Close"));
    H().Step(30);
    ExpectSameSoFar("the settings popup over the map");

    // Dragged up across the stages' boundaries, then back down.
    auto* scroller = FindInGame<FZ2::Camera3DScroller>();
    const int32_t startStage = FZ2::Camera3DScroller::ViewStageFor(scroller->RootHeight());
    for (int i = 0; i < 5; ++i) DragMap(700.0f, 300.0f);
    EXPECT_GE(FZ2::Camera3DScroller::ViewStageFor(scroller->RootHeight()), startStage + 2)
        << "the map went up by stages, from stage " << startStage;
    ShotInPart("changed-area-map-scrolled");
    for (int i = 0; i < 5; ++i) DragMap(300.0f, 700.0f);
    ExpectSameSoFar("the map scrolling");

    // Level 2: the goal banner's veil, then shots.
    ASSERT_TRUE(Ball(2)) << "back at level 2's stage";
    ASSERT_TRUE(DragIntoView(Ball(2)->GetGameObject()));
    TapWorld(Ball(2)->GetGameObject());
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart));
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    ExpectSameSoFar("the way into level 2 with the banner's veil");
    const LevelTest::PlayOutcome outcome = Player().PlayToTheEnd(12);
    EXPECT_GE(outcome.shots, 3);
    ShotInPart("changed-area-level-2");
    ExpectSameSoFar("level 2's shots");
    RecordProperty("framesCompared", static_cast<int>(comparer->Compared()));
    RecordProperty("framesDrawnInPart", static_cast<int>(InPart()));
}

}  // namespace
