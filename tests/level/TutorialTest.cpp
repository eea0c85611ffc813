// The stage tutorials: each stage's overlay and its seen key, the booster
// choreography on the real play scene driven by touches, and that no
// tutorial leaves the board locked (a retry mid-tutorial, the fly box that
// cannot show, the last honey-chip box).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/settings/Preference_Manager.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "engine/render/Host.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "engine/render/Label.h"
#include "level/layout/Item_Setting.h"
#include "level/services/LevelParts.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "support/LevelWholePlay.h"
#include "support/TempDataFolder.h"
#include "support/WorldBounds.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::Tutorial_Manager;
using Tarnwick::LocalData::LocalDataManager;

// ---- The manager alone --------------------------------------------------------------------

class TutorialAlone : public ::testing::Test {
protected:
    void SetUp() override {
        LevelTest::ResetPlayDatas();
        engine::Preferences::DeleteAll();
        Voxtel::Manager::CreateInstance();
        boosters = std::make_shared<LevelTest::FakeItemManager>();
        LevelTest::RegisterOwned<FZ2::IGamePlay_ItemManager>(boosters);
        root = harness.CreateObject("GamePlay_Main");
        tutorial = Tutorial_Manager::Build(root);
        FZ2::LevelParts parts;
        parts.items = boosters;
        tutorial->Wire(parts);
        harness.Step();
    }
    void TearDown() override {
        Voxtel::Manager::ResetForTests();
        engine::Preferences::DeleteAll();
        LevelTest::ResetPlayDatas();
    }
    void Start(int stage) {
        tutorial->curGameLevel = stage;
        GamePlayDatas::currentPlayLevel = stage;
        tutorial->CheckTutorial(stage);
    }

    TempDataFolder dataFolder;  // the free boosters are saved
    engine::Harness harness;
    std::shared_ptr<LevelTest::FakeItemManager> boosters;
    engine::GameObject* root = nullptr;
    Tutorial_Manager* tutorial = nullptr;
};

struct StageCase {
    int stage;
    const char* shown;  // the box on screen after the start ("" none)
    bool keySetAtOnce;
    bool blocks;        // the background takes touches
};

TEST_F(TutorialAlone, EachStageShowsItsBoxAndSetsItsKeyAsTheTableSays) {
    const StageCase cases[] = {
        {1, "tutorial_1", true, true},          {2, "tutorial_2", true, true},
        {3, "", false, false} /* no swap button in this rig */, {4, "tutorial_4", true, true},
        {5, "tutorial_5_step1", false, true},   {6, "tutorial_6_step1", true, true},
        {7, "", false, false},                  {8, "tutorial_8_pre", false, true} /* set with the fly box */,
        {12, "tutorial_12", true, true},        {22, "tutorial_22_step1", true, true},
        {26, "tutorial_26_step1", true, true},  {61, "tutorial_61_step1", true, true},
        {151, "tutorial_151", true, true},      {411, "tutorial_411_1", false, true},
        {451, "tutorial_451", true, true},      {452, "", false, false},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        tutorial->ResetTutorial();
        engine::Preferences::DeleteAll();
        Start(c.stage);
        harness.Step();
        if (*c.shown) {
            EXPECT_TRUE(tutorial->IsShowing(c.shown));
            EXPECT_TRUE(tutorial->isTutorialViewing);
        } else {
            EXPECT_FALSE(tutorial->isTutorialViewing);
        }
        EXPECT_EQ(Preference_Manager::GetTutorialView(c.stage), c.keySetAtOnce);
        EXPECT_EQ(tutorial->BlocksTouches(), c.blocks);
        // Seen: the next play shows nothing.
        tutorial->ResetTutorial();
        Preference_Manager::SetTutorialView(c.stage, true);
        Start(c.stage);
        EXPECT_FALSE(tutorial->isTutorialViewing);
        EXPECT_FALSE(tutorial->BlocksTouches());
    }
}

// Every box's text lies inside its panel, clear of the border, and above its
// OK: the four lines of stage 2's box ran over the panel's top edge and into
// the button.
TEST_F(TutorialAlone, EveryBoxTextFitsInsideItsPanelAboveItsButton) {
    constexpr float kBorder = 0.12f;  // the panel picture's frame, in units
    int checked = 0;
    for (const auto& [name, ref] : tutorial->boxes) {
        engine::GameObject* box = ref.Get();
        ASSERT_TRUE(box) << name;
        engine::GameObject* panel = box->FindChild("Panel");
        engine::GameObject* text = box->FindChild("Text");
        if (!panel || !text) continue;  // a stage's container of steps
        SCOPED_TRACE(name);
        ++checked;
        const auto panelBox = WorldBounds::Own(panel, true);
        const auto textBox = WorldBounds::Own(text, true);
        ASSERT_TRUE(panelBox && textBox);
        const engine::Rect inner = engine::Rect::MinMax(panelBox->XMin() + kBorder, panelBox->YMin() + kBorder,
                                                        panelBox->XMax() - kBorder, panelBox->YMax() - kBorder);
        EXPECT_TRUE(WorldBounds::Inside(*textBox, inner))
            << "text " << WorldBounds::Describe(*textBox) << " in panel " << WorldBounds::Describe(*panelBox);
        if (engine::GameObject* ok = box->FindChild("Btn_OK")) {
            const auto okBox = WorldBounds::Own(ok, true);
            ASSERT_TRUE(okBox);
            EXPECT_TRUE(WorldBounds::Inside(*okBox, inner)) << "OK " << WorldBounds::Describe(*okBox);
            EXPECT_FALSE(WorldBounds::Overlap(*textBox, *okBox))
                << "text " << WorldBounds::Describe(*textBox) << " over OK " << WorldBounds::Describe(*okBox);
        }
    }
    EXPECT_GT(checked, 40);

    // Stage 2 shows its box by the real start of the tutorial.
    Start(2);
    harness.Advance(0.7);
    EXPECT_TRUE(tutorial->IsShowing("tutorial_2"));
}

// A stage's box speaks of what the stage brings, as the level table has it:
// stage 10 was told to fill beehives on a bee level, stage 31 (the first pot
// level) of the Queen Bee, stage 11 (the first beehive level) of stones; from
// stage 41 on each box names the insect or blocker its level brings in.
TEST_F(TutorialAlone, EachStageBoxSpeaksOfWhatItsLevelBrings) {
    std::ifstream in(std::filesystem::path(FRIMPO_BINARY_DIR) / "seed" / "SPEC_GAME_MAP_M.json");
    ASSERT_TRUE(in) << "the built level table";
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_array());
    auto row = [&table](int level) {
        for (const auto& r : table)
            if (r.value("gid", 0) == level) return r;
        return nlohmann::json::object();
    };
    // Map texts hold "item:kind" cells separated by "," and "/".
    auto holds = [](const nlohmann::json& r, const std::string& kind) {
        const std::string map = r.value("map_data", "") + ",";
        return map.find(":" + kind + ",") != std::string::npos || map.find(":" + kind + "/") != std::string::npos;
    };
    struct Case {
        int stage;
        const char* box;
        const char* word;    // what the box must speak of
        std::string controller;  // the level's mode ("" any)
        std::string cell;        // a kind of cell the level brings ("" none)
    };
    const Case cases[] = {
        {4, "tutorial_4", "bees", "1", ""},
        {10, "tutorial_10", "bomb", "", "M"},
        {11, "tutorial_11", "beehives", "2", ""},
        {16, "tutorial_16", "Black", "", "O41"},
        {21, "tutorial_21", "Wooden", "", "O42"},
        {31, "tutorial_31", "pots", "3", ""},
        {61, "tutorial_61_step1", "Stone", "", "O43"},
        // From stage 41 on every one-box tutorial had one generic text.
        {41, "tutorial_41", "spider", "", "O7"},
        {51, "tutorial_51", "Ice", "", "O47"},
        {71, "tutorial_71", "mosquito", "", "O11"},
        {81, "tutorial_81", "spike", "", "O45"},
        {91, "tutorial_91", "beetle", "", "O2"},
        {111, "tutorial_111", "Hard stones", "", "O44"},
        {131, "tutorial_131", "Ants", "", "O3"},
        {151, "tutorial_151", "tornado", "", "O46"},
        {171, "tutorial_171", "Crystal", "", "O48"},
        {191, "tutorial_191", "butterfly", "", "O10"},
        {211, "tutorial_211", "Smoke", "", "O49"},
        {231, "tutorial_231", "cicada", "", "O9"},
        {251, "tutorial_251", "mite", "", "O16"},
        {271, "tutorial_271", "Dragonflies", "", "O18"},
        {291, "tutorial_291", "Smoke", "", "O49"},
        {311, "tutorial_311", "scorpion", "", "O4"},
        {331, "tutorial_331", "firefly", "", "O12"},
        {351, "tutorial_351", "flybug", "", "O6"},
        {371, "tutorial_371", "moth", "", "O14"},
        {391, "tutorial_391", "dung beetle", "", "O15"},
        {411, "tutorial_411_1", "stink bug", "", "O13"},
        {431, "tutorial_431", "row bug", "", "O17"},
        {451, "tutorial_451", "larva", "", "O5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        const nlohmann::json r = row(c.stage);
        ASSERT_FALSE(r.empty());
        if (!c.controller.empty()) {
            EXPECT_EQ(r.value("controller", ""), c.controller);
        }
        if (!c.cell.empty()) {
            EXPECT_TRUE(holds(r, c.cell)) << c.cell;
        }
        engine::GameObject* box = tutorial->boxes[c.box].Get();
        ASSERT_TRUE(box);
        const std::string text = box->FindChild("Text")->GetComponent<engine::Label>()->Text();
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
    }
}

TEST_F(TutorialAlone, WithoutTheBoosterManagerNoBoosterTutorialHoldsTheBoard) {
    tutorial->Wire(FZ2::LevelParts{});
    for (int stage : {6, 12, 22, 26}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Start(stage);
        EXPECT_FALSE(tutorial->isTutorialViewing);
        EXPECT_FALSE(tutorial->BlocksTouches());
        EXPECT_FALSE(Preference_Manager::GetTutorialView(stage)) << "shown on a later play";
    }
    // The first fly of stage 8: the opening box shows, the fly box does not.
    Start(8);
    tutorial->Click_OK_BT();
    harness.Advance(0.7);
    GamePlayDatas::SetState(GamePlayDatas::STATE_TUTORIAL, "the test sets it");
    tutorial->Tutorial_After8_View();
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
}

TEST_F(TutorialAlone, OkPressesCloserThanTheGuardAreIgnoredAndTheBoxCloses) {
    Start(1);
    tutorial->Click_OK_BT();
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_FALSE(tutorial->BlocksTouches());
    harness.Advance(0.7);
    EXPECT_FALSE(tutorial->IsShowing("tutorial_1")) << "the closing tween hid the box";

    // Stage 5: two presses 0.3 s apart count once; step 2 stays until its button.
    Start(5);
    tutorial->curGameLevel = 5;
    tutorial->Click_OK_BT();
    harness.Advance(0.3);
    tutorial->Click_OK_BT();
    harness.Advance(0.7);
    EXPECT_TRUE(tutorial->IsShowing("tutorial_5_step2"));
    EXPECT_TRUE(tutorial->isTutorialViewing);
    tutorial->Popup_Close_Tutorial5();
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_FALSE(tutorial->BlocksTouches());
}

TEST_F(TutorialAlone, TheHoneyChipBoxesShowOneAfterTheOtherAndTheLastEndsTheTutorial) {
    GamePlayDatas::GameMode = GamePlayDatas::GameMode_HoneyChip;
    Start(31);
    EXPECT_TRUE(tutorial->IsShowing("tutorial_292"));
    EXPECT_TRUE(Preference_Manager::GetTutorialView(292));
    EXPECT_FALSE(Preference_Manager::GetTutorialView(31)) << "the stage's own tutorial waits for a later play";
    tutorial->SetHoneyChipAfterTutorial();
    harness.Advance(0.7);
    EXPECT_TRUE(tutorial->IsShowing("tutorial_296"));
    EXPECT_TRUE(tutorial->isTutorialViewing);
    EXPECT_TRUE(Preference_Manager::GetTutorialView(296));
    tutorial->SetHoneyChipAfterTutorial_After();
    harness.Advance(0.7);
    EXPECT_FALSE(tutorial->IsShowing("tutorial_296"));
    EXPECT_FALSE(tutorial->isTutorialViewing) << "nothing is left holding the back key and the boosters";
    EXPECT_FALSE(tutorial->BlocksTouches());
}

TEST_F(TutorialAlone, TheFlyBoxThatCannotShowGivesThePlayStateBack) {
    // Stage 8 seen earlier: no opening box in this scene.
    Preference_Manager::SetTutorialView(8, true);
    Start(8);
    GamePlayDatas::SetState(GamePlayDatas::STATE_TUTORIAL, "the test sets it");  // the first fly holds the game
    tutorial->Tutorial_After8_View();
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);

    // With the opening box: the fly box shows and its OK gives a free swatter.
    tutorial->ResetTutorial();
    Preference_Manager::SetTutorialView(8, false);
    Start(8);
    tutorial->Click_OK_BT();
    harness.Advance(0.7);
    tutorial->Tutorial_After8_View();
    EXPECT_TRUE(tutorial->IsShowing("tutorial_8_step1"));
    harness.Advance(0.6);
    tutorial->Tutorial_After8_ClickOk();
    EXPECT_TRUE(tutorial->IsShowing("tutorial_8_step2"));
    tutorial->Popup_Close_Tutorial8();
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_FALSE(tutorial->BlocksTouches());
}

// ---- The real play scene ---------------------------------------------------------------------------

class TutorialPlay : public ::testing::Test {
protected:
    Tutorial_Manager* Tutorial() { return play.content.tutorial; }
    engine::GameObject* RainbowButton() { return play.Effects().Item_Ranbow_BT_Port.Get(); }
    void Tap(engine::GameObject* object) {
        const engine::Vec2 s = LevelTest::WholePlay::ScreenOf(object->Position());
        play.input->Tap(s.x, s.y);
        play.harness->Step(3);
    }
    int SortingOrderOf(engine::GameObject* object) {
        auto* renderer = object->GetComponent<engine::Renderer>();
        return renderer ? renderer->SortingOrder() : -1;
    }
    void Shot(engine::HeadlessView& view, const std::string& name) {
        view.Render();
        if (const char* dir = std::getenv("FRIMPO_SHOTS_DIR")) view.SavePng(std::string(dir) + "/" + name + ".png");
    }

    LevelTest::WholePlay play;
};

TEST_F(TutorialPlay, TheRainbowTutorialOfStageSixPlaysThroughByTouchesAndSetsItsKey) {
    Preference_Manager::SetTutorialView(6, false);
    auto info = LocalDataManager::Load_LOCAL_INFO();
    ASSERT_TRUE(info);
    const int rainbows = info->item_1;
    ASSERT_TRUE(play.Boot(6));
    engine::HeadlessView view(*play.harness);
    ASSERT_TRUE(play.harness->StepUntil([this] { return Tutorial()->isTutorialViewing; }, 300));
    play.harness->Advance(0.6);
    EXPECT_TRUE(Preference_Manager::GetTutorialView(6));
    EXPECT_TRUE(Tutorial()->IsShowing("tutorial_6_step1"));
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->item_1, rainbows + 1) << "a free rainbow";
    EXPECT_EQ(play.content.level.boosterSettings[0]->Text_Number->Text(), "X " + std::to_string(rainbows + 1))
        << "the count shows the free rainbow";
    EXPECT_LT(RainbowButton()->Position().z, -400.0f) << "raised in front of the background";
    EXPECT_TRUE(Tutorial()->hands["Tutorial_Touch_6"]->ActiveSelf()) << "the hand points at the button";
    EXPECT_TRUE(Tutorial()->Black_BG->ActiveInHierarchy());
    EXPECT_TRUE(Tutorial()->BlocksTouches());
    // The board is dimmed; the raised button is not.
    view.Render();
    const engine::Vec2 button = LevelTest::WholePlay::ScreenOf(RainbowButton()->Position());
    const engine::Color32 field = view.PixelAt({320, 800});
    Tutorial()->Black_BG->SetActive(false);
    view.Render();
    const engine::Color32 fieldLit = view.PixelAt({320, 800});
    const engine::Color32 buttonLit = view.PixelAt(button);
    Tutorial()->Black_BG->SetActive(true);
    view.Render();
    const engine::Color32 buttonRaised = view.PixelAt(button);
    EXPECT_LT(field.r + field.g + field.b, (fieldLit.r + fieldLit.g + fieldLit.b) / 2);
    EXPECT_EQ(buttonRaised.r + buttonRaised.g + buttonRaised.b, buttonLit.r + buttonLit.g + buttonLit.b);
    Shot(view, "tutorial-stage6-step1");

    // The board does not take aim through the background.
    const int moves = play.Queue().MovesLeft();
    play.TouchAndRelease({0.3f, 2.0f, 0});
    play.harness->Step(30);
    EXPECT_EQ(play.Queue().MovesLeft(), moves);
    EXPECT_TRUE(GamePlayDatas::IsState(GamePlayDatas::STATE_READY));

    // The raised rainbow button takes the touch: the booster manager loads the
    // rainbow and its guide effect moves the tutorial on; now touches reach
    // the board.
    Tap(RainbowButton());
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->item_1, rainbows);
    EXPECT_EQ(play.Queue().mReadyBubble->CurrentBubbleType, FZ2::BubbleType::RainBowBall);
    play.harness->Advance(0.7);
    EXPECT_TRUE(Tutorial()->IsShowing("tutorial_6_step2"));
    EXPECT_TRUE(Tutorial()->isTutorialViewing);
    EXPECT_FALSE(Tutorial()->BlocksTouches());
    EXPECT_GT(RainbowButton()->Position().z, -400.0f) << "lowered again";

    // Shooting the rainbow ends the tutorial.
    FZ2::Bubble* target = play.ChooseTarget();
    play.TouchAndRelease(target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0});
    ASSERT_TRUE(play.harness->StepUntil([this] { return !Tutorial()->isTutorialViewing; }, 120));
    EXPECT_FALSE(Tutorial()->Black_BG->ActiveSelf());
    EXPECT_FALSE(Tutorial()->IsShowing("tutorial_6"));
    ASSERT_TRUE(play.WaitUntilReady());
    Shot(view, "tutorial-stage6-after");
}

TEST_F(TutorialPlay, ARetryInTheMiddleOfATutorialLeavesNoLockOnTheBoard) {
    Preference_Manager::SetTutorialView(6, false);
    ASSERT_TRUE(play.Boot(6));
    ASSERT_TRUE(play.harness->StepUntil([this] { return Tutorial()->isTutorialViewing; }, 300));
    engine::GameObject* button = RainbowButton();
    const float restingZ = -51.0f;  // the bottom bar's depth
    EXPECT_LT(button->Position().z, -400.0f);
    const int liftedOrder = SortingOrderOf(button);

    // Retry in place with the tutorial on screen.
    play.content.level.main->RetryGame(false);
    play.harness->Step();
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    EXPECT_FALSE(Tutorial()->BlocksTouches());
    EXPECT_FALSE(Tutorial()->Black_BG->ActiveSelf());
    EXPECT_NEAR(button->Position().z, restingZ, 1e-3f) << "the raised button stands where it stood";
    EXPECT_EQ(SortingOrderOf(button), liftedOrder - Tutorial_Manager::kRaisedOrderLift);
    for (auto& [name, hand] : Tutorial()->hands) EXPECT_FALSE(hand->ActiveSelf()) << name;

    // The key was set: the retried level has no tutorial and takes shots.
    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    const int moves = play.Queue().MovesLeft();
    FZ2::Bubble* target = play.ChooseTarget();
    play.TouchAndRelease(target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0});
    ASSERT_TRUE(play.harness->StepUntil([&] { return play.Queue().MovesLeft() < moves; }, 120)) << "the shot left";

    // The back key works again (it is ignored while a tutorial shows).
    ASSERT_TRUE(play.WaitUntilReady());
    play.content.level.main->HandleBackKey();
    EXPECT_EQ(play.popups->Count(FZ2::PlayPopup::Quit), 1);
}

TEST_F(TutorialPlay, TheBackKeyIsIgnoredWhileAStageTutorialShows) {
    Preference_Manager::SetTutorialView(1, false);
    ASSERT_TRUE(play.Boot(1));
    ASSERT_TRUE(play.harness->StepUntil([this] { return Tutorial()->isTutorialViewing; }, 300));
    play.content.level.main->HandleBackKey();
    EXPECT_EQ(play.popups->Count(FZ2::PlayPopup::Quit), 0);
    // Its OK, by touch.
    play.harness->Advance(0.6);
    engine::GameObject* ok = Tutorial()->Box("tutorial_1")->FindChild("Btn_OK");
    ASSERT_TRUE(ok);
    Tap(ok);
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    play.harness->Advance(0.7);
    play.content.level.main->HandleBackKey();
    EXPECT_EQ(play.popups->Count(FZ2::PlayPopup::Quit), 1);
}

}  // namespace


namespace {

// Each box that asks for a touch stands clear of what it asks the player to
// touch: the raised booster, the next bubble, and the field's bubbles where
// it asks for a shot or a tap on a bubble (the rainbow's "Shoot it!" box
// stood over the rows to aim at).
TEST(TutorialBoxes, EachBoxStandsClearOfWhatItPointsAt) {
    struct Case {
        int level;
        const char* box;
        const char* target;  // "" none
        bool field;          // the field's bubbles too
    };
    const Case cases[] = {
        {3, "tutorial_3", "swap", false},          {6, "tutorial_6_step1", "rainbow", false},
        {6, "tutorial_6_step2", "ready bubble", true},         {8, "tutorial_8_step2", "swatter", false},
        {12, "tutorial_12", "long guide", false},  {22, "tutorial_22_step2", "hammer", true},
        {26, "tutorial_26_step2", "fireball", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box));
        LevelTest::WholePlay play;
        ASSERT_TRUE(play.Boot(c.level));
        Tutorial_Manager* tutorial = play.content.tutorial;
        engine::GameObject* box = tutorial->boxes[c.box].Get();
        ASSERT_TRUE(box);
        box->SetActive(true);
        if (engine::GameObject* parent = box->Parent(); parent && parent != tutorial->GetGameObject()) parent->SetActive(true);
        const auto panel = WorldBounds::Own(box->FindChild("Panel"));
        ASSERT_TRUE(panel);
        auto& effects = play.Effects();
        const std::string target = c.target;
        engine::GameObject* touched = target == "swap"           ? play.Queue().SwapButtonTrasnform.Get()
                                      : target == "ready bubble" ? play.Queue().mReadyBubble->GetGameObject()
                                      : target == "rainbow"    ? effects.Item_Ranbow_BT_Port.Get()
                                      : target == "swatter"    ? effects.Item_Swatter_BT_Port.Get()
                                      : target == "long guide" ? effects.Item_LongGuide_BT_Port.Get()
                                      : target == "hammer"     ? effects.Item_Hammer_BT_Port.Get()
                                      : target == "fireball"   ? effects.Item_FireBall_BT_Port.Get()
                                                               : nullptr;
        if (!target.empty()) {
            ASSERT_TRUE(touched) << target;
            // What it shows, or (a tap area of its own, the swap) a bubble's
            // room around it.
            auto drawn = WorldBounds::Visible(touched);
            const engine::Vec3 at = touched->Position();
            if (!drawn) drawn = engine::Rect::MinMax(at.x - 0.4f, at.y - 0.4f, at.x + 0.4f, at.y + 0.4f);
            EXPECT_FALSE(WorldBounds::Overlap(*panel, *drawn))
                << "box " << WorldBounds::Describe(*panel) << " over the " << target << " " << WorldBounds::Describe(*drawn);
        }
        if (c.field) {
            const auto& grid = GamePlayDatas::Bubble_Tile;
            for (int y = 0; y < grid.Height(); ++y)
                for (int x = 0; x < grid.Width(); ++x)
                    if (FZ2::Bubble* b = grid.Get(x, y); b && b->GetGameObject()->ActiveInHierarchy())
                        if (const auto drawn = WorldBounds::Visible(b->GetGameObject()))
                            EXPECT_FALSE(WorldBounds::Overlap(*panel, *drawn))
                                << "box " << WorldBounds::Describe(*panel) << " over the bubble at " << x << "," << y;
        }
    }
}

}  // namespace
