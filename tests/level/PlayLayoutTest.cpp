// The play screen as a player sees it: on the built scene of a level of each
// mode (with a pet, and the queen in the boss mode), everything the player
// must see lies inside the 640 x 960 frame, and the pieces that crowd the
// launcher and the bottom bar do not cover one another.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/registry/Manager.h"
#include "board/character/LauncherExtrasLink.h"
#include "board/core/GamePlayDatas.h"
#include "board/pets/FrimpoFriendBase.h"
#include "data/store/LocalDataManager.h"
#include "engine/ui/Button.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/main/GamePlay_Main.h"
#include "level/layout/Item_Setting.h"
#include "level/popups/InGame_PopupItem.h"
#include "support/LevelWholePlay.h"
#include "support/TempDataFolder.h"
#include "support/WorldBounds.h"

namespace {

using engine::GameObject;
using engine::Rect;
using FZ2::GamePlayDatas;
using Tarnwick::LocalData::LocalDataManager;

// One row of the case table at the end. Level and mode have to agree: the test asserts the booted
// level's mode against this field before it measures anything.
struct LayoutCase {
    int level;
    FZ2::GameModeType mode;
    int pet;  // 1 Kathy, 2 Oscar, 3 Sophia
};

// A named box of the screen.
struct Piece {
    std::string name;
    Rect box;
};

// The helpers report with EXPECT, not ASSERT, so one failing piece does not end the test and a
// single run lists each misplaced or overlapping pair with its boxes.
class PlayLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    // A piece that must be seen: drawn, and inside the frame.
    Piece Seen(const std::string& name, GameObject* object) {
        std::optional<Rect> box = WorldBounds::Visible(object);
        EXPECT_TRUE(box.has_value()) << name << " is not drawn";
        // The failure is already recorded, so an empty box under the same name is handed back and
        // the caller can go on measuring the rest.
        if (!box) return {name, {}};
        EXPECT_TRUE(WorldBounds::Inside(*box, WorldBounds::Frame()))
            << name << " at " << WorldBounds::Describe(*box) << " leaves the frame";
        return {name, *box};
    }

    static void Apart(const Piece& a, const Piece& b) {
        EXPECT_FALSE(WorldBounds::Overlap(a.box, b.box))
            << a.name << " " << WorldBounds::Describe(a.box) << " overlaps " << b.name << " " << WorldBounds::Describe(b.box);
    }
    // A braced list of pieces at the call lands here, one check per entry. An empty list passes
    // without checking anything, so lists have to be filled before the call.
    static void Apart(const Piece& a, const std::vector<Piece>& others) {
        for (const Piece& b : others) Apart(a, b);
    }
    // Compares every piece of the first list with every one of the second, but not pieces within
    // one list. Two characters against five pots make ten checks.
    static void Apart(const std::vector<Piece>& some, const std::vector<Piece>& others) {
        for (const Piece& a : some) Apart(a, others);
    }

    // gtest builds a new fixture for each case, so this member exists before the body's first save
    // and outlives the play, which is a local of the body.
    TempDataFolder folder_;
};

// The order matters: the pet, the counts and the level reached are saved before Boot, texts are
// set just before they are measured, and the pairs are compared at the end from boxes taken
// earlier. Moving a step later does not update a piece already measured.
TEST_P(PlayLayoutTest, EverythingThePlayerMustSeeIsOnScreenAndUncovered) {
    const LayoutCase c = GetParam();
    LevelTest::WholePlay play;
    ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET_USE_INDEX(c.pet));
    // Two-digit counts: the widest texts the bar shows in play.
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) {
        // The value comes back further down as the expected "X 88" on each booster. If no info can
        // be loaded this block is skipped silently, and that later check is what would notice.
        info->item_1 = info->item_2 = info->item_3 = info->item_4 = info->item_5 = 88;
        ASSERT_TRUE(LocalDataManager::Save_LOCAL_INFO(info, true));
    }
    // A player far on the map: every booster button is unlocked (the
    // swatter's by the level reached).
    if (auto user = LocalDataManager::Load_USER_INFO()) {
        user->gid = 500;
        ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
    }
    ASSERT_TRUE(play.Boot(c.level));
    // The boss branch below is chosen by the case's mode, not the game's, so a mismatch has to
    // stop the test here.
    ASSERT_EQ(GamePlayDatas::GameMode, c.mode);
    // The pet's first throw has put the ready bubble back into the launcher.
    play.harness->Advance(3.0);
    FZ2::PlaySceneContent& scene = play.content;
    auto link = Voxtel::Manager::Get<FZ2::LauncherExtrasLink>();
    ASSERT_TRUE(link);

    // The launcher, its two bubbles and the move counter.
    const Piece launcher = Seen("launcher", scene.shot.launcher->FindChild("Launcher_Base"));
    const Piece barrel = Seen("barrel", scene.shot.cannon->FindChild("Launcher_Cannon"));
    FZ2::Bubble* ready = play.Queue().mReadyBubble.Get();
    FZ2::Bubble* next = play.Queue().mChangeBubble.Get();
    // Both pointers are dereferenced right after, hence ASSERT.
    ASSERT_TRUE(ready && next);
    const Piece readyBubble = Seen("ready bubble", ready->GetGameObject());
    const Piece nextBubble = Seen("next bubble", next->GetGameObject());
    const Piece moves = Seen("move counter", play.Queue().Ball_Count_Text->GetGameObject());
    // The text is set by hand so that the box is measured with a two-digit bonus whichever pet the
    // case uses.
    play.Queue().Ball_Count_Kathy_Text->SetText("(+22)");
    const Piece petMoves = {"pet's moves",
                            *WorldBounds::Own(play.Queue().Ball_Count_Kathy_Text->GetGameObject(), true)};
    // This piece was built without Seen, so the frame check has to be made separately.
    EXPECT_TRUE(WorldBounds::Inside(petMoves.box, WorldBounds::Frame()));

    // The bear, the pet and, in the boss mode, the queen with a full gauge.
    const Piece bear = Seen("bear", scene.pollux->GetGameObject());
    FZ2::FrimpoFriendBase* pet = link->CurrentFrimpoFriend();
    ASSERT_TRUE(pet) << "level " << c.level << " plays without its pet";
    const Piece petPiece = Seen("pet", pet->GetGameObject());
    // Collected so that the later checks against pots, arrows and boosters cover the queen and her
    // gauge too when the mode has them: two entries normally, four in the boss mode.
    std::vector<Piece> characters = {bear, petPiece};
    if (c.mode == GamePlayDatas::GameMode_Boss) {
        GameObject* queen = link->QueenObject();
        ASSERT_TRUE(queen);
        auto* display = queen->GetComponent<FZ2::QueenAnimation_Manager>();
        ASSERT_TRUE(display);
        // Has to come before the measuring: the loop below requires all five slots to be drawn,
        // and Seen fails for one that is not.
        display->SetGauge(5);
        const Piece queenPiece = Seen("queen", display->Anim_Default.Get());
        // Starts without a value and gathers the slots one by one, so the gauge is later compared
        // as a single box and not as five.
        std::optional<Rect> gauge;
        for (size_t k = 0; k < 5; ++k) {
            const Piece slot = Seen("gauge slot " + std::to_string(k + 1), display->Gauge[k].Get());
            WorldBounds::Add(gauge, slot.box);
        }
        Seen("gauge glow", display->Aurora[4].Get());
        const Piece gaugePiece{"queen's gauge", *gauge};
        // The queen and her gauge are each compared with the others but not with one another. They
        // join the characters only after their own check, for the comparisons at the end.
        for (const Piece& p : {queenPiece, gaugePiece}) {
            Apart(p, {bear, petPiece, launcher, barrel, readyBubble, nextBubble, moves});
            characters.push_back(p);
        }
    }

    // The pots, each with its arrow shown, and the texts over them.
    std::vector<Piece> pots, arrows;
    FZ2::GamePlay_GameClearManager& clear = play.Clear();
    // Pot k and arrow k are stored at the same index, which the pair loop near the end relies on.
    // The arrow is switched on before it is measured, since Seen demands that it is drawn.
    for (size_t k = 0; k < 5; ++k) {
        pots.push_back(Seen("pot " + std::to_string(k + 1), scene.shot.pots[k]->FindChild("Pot_Img")));
        clear.Pot_Arrow[k]->SetActive(true);
        arrows.push_back(Seen("pot arrow " + std::to_string(k + 1), clear.Pot_Arrow[k].Get()));
    }

    // The booster buttons and their counts.
    std::vector<Piece> boosters;
    for (size_t k = 0; k < 5; ++k) {
        FZ2::Item_Setting* setting = scene.level.boosterSettings[k];
        ASSERT_TRUE(setting);
        GameObject* button = setting->GetGameObject();
        // The count label must exist and be active before its text is read on the next lines.
        ASSERT_TRUE(setting->Text_Number && setting->Text_Number->GetGameObject()->ActiveSelf())
            << button->Name() << " shows no count";
        EXPECT_EQ(setting->Text_Number->Text(), "X 88");
        boosters.push_back(Seen(button->Name(), button));
        Seen(button->Name() + " count", setting->Text_Number->GetGameObject());
    }
    const Piece bar = Seen("bottom bar", scene.level.bottomBar);

    // The top bar's texts, with wide values.
    clear.ClearCondition_current_txt_Port->SetText("888");
    clear.ClearCondition_total_txt_Port->SetText("/888");
    play.Score().Current_Score_txt_Port->SetText("8,888,888");
    Seen("goal count", clear.ClearCondition_current_txt_Port->GetGameObject());
    Seen("goal total", clear.ClearCondition_total_txt_Port->GetGameObject());
    Seen("score", play.Score().Current_Score_txt_Port->GetGameObject());
    Seen("settings button", scene.level.optionButton);
    FZ2::InGame_PopupItem& box = *scene.level.popupItem;
    // The bar is shown by hand here, without opening a purchase box, and its texts are filled
    // before they are looked at. Labels that are missing or hold no text are skipped, as there
    // would be nothing drawn to measure.
    box.Top_Bar->SetActive(true);
    box.SetTopUIText();
    for (auto* label : {box.heart_count.Get(), box.heart_time.Get(), box.honey_count.Get(), box.token_count.Get()})
        if (label && !label->Text().empty()) Seen("box top bar " + label->GetGameObject()->Name(), label->GetGameObject());

    // The score gauge's fill stays inside its frame, empty and full.
    GameObject* fill = scene.level.scoreGaugeFill;
    ASSERT_TRUE(fill);
    // The frame is two levels above the fill in the object tree, so a change to that nesting has
    // to be followed here.
    std::optional<Rect> frame = WorldBounds::Own(fill->Parent()->Parent());
    ASSERT_TRUE(frame);
    // Must be asked before any score is added below, because it expects the fill to have no box at
    // all.
    EXPECT_FALSE(WorldBounds::Own(fill)) << "an empty gauge shows no fill";
    // Goes past the full mark on purpose, to show that the fill stops at its frame. With a full
    // score of 5000, for example, 6000 is added, so even a start from zero ends 1000 over.
    play.Score().AddScore(static_cast<int>(play.Score().fullScore) + 1000);
    play.harness->Advance(0.5);
    std::optional<Rect> full = WorldBounds::Own(fill);
    ASSERT_TRUE(full);
    EXPECT_TRUE(WorldBounds::Inside(*full, *frame)) << WorldBounds::Describe(*full) << " in " << WorldBounds::Describe(*frame);

    // The pairs that crowded the screen.
    Apart(petPiece, {launcher, barrel, readyBubble, nextBubble, moves, petMoves});
    Apart(bear, {launcher, barrel, readyBubble, nextBubble});
    Apart(characters, pots);
    Apart(characters, arrows);
    Apart(characters, boosters);
    // Index 2 is the middle one of the five pots.
    Apart(pots[2], {launcher, barrel, readyBubble});
    Apart(nextBubble, pots);
    Apart(petMoves, pots);
    Apart(petMoves, arrows);
    Apart(moves, pots);
    Apart(moves, arrows);
    Apart(boosters, {launcher, barrel, readyBubble, nextBubble});
    Apart(boosters, pots);
    Apart(boosters, arrows);
    // Starting b at a + 1 compares each pair once and no button with itself: five buttons give 4 +
    // 3 + 2 + 1 = 10 checks.
    for (size_t a = 0; a < boosters.size(); ++a)
        for (size_t b = a + 1; b < boosters.size(); ++b) Apart(boosters[a], boosters[b]);
    // Here both orders count, since pot 1 with arrow 2 is a different pair from pot 2 with arrow
    // 1. Only a pot's own arrow is left out, as it may lie over its pot, which leaves 5 x 5 - 5 =
    // 20 checks.
    for (size_t a = 0; a < pots.size(); ++a)
        for (size_t b = 0; b < arrows.size(); ++b)
            if (a != b) Apart(pots[a], arrows[b]);
    Apart(bar, pots);
}

// Each pet appears twice and the boss mode has two levels. The last argument names a case by its
// level, such as Level15, so a level can be listed only once: gtest requires the names to differ.
INSTANTIATE_TEST_SUITE_P(EveryModeWithAPet, PlayLayoutTest,
                         ::testing::Values(LayoutCase{15, GamePlayDatas::GameMode_Collect, 1},
                                           LayoutCase{22, GamePlayDatas::GameMode_Plug, 2},
                                           LayoutCase{31, GamePlayDatas::GameMode_Endless, 3},
                                           LayoutCase{20, GamePlayDatas::GameMode_Boss, 1},
                                           LayoutCase{500, GamePlayDatas::GameMode_Boss, 2},
                                           LayoutCase{296, GamePlayDatas::GameMode_HoneyChip, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });


// The purchase box as a player sees it: each booster's box and the
// out-of-moves offer hold everything on their panel, nothing covers its
// neighbour, and the box's bar of goods covers the play's top bar with an
// icon beside each count.
TEST(PurchaseBoxLayoutTest, EachBoxHoldsItsOffersOnItsPanelAndTheBarShowsItsIcons) {
    // Declared before the play so that it is destroyed after it.
    TempDataFolder folder;
    LevelTest::WholePlay play;
    if (auto user = LocalDataManager::Load_USER_INFO()) {
        user->gid = 500;
        // Stored as plain digits. The honey count is expected to show it as "1,234" at the end of
        // the test.
        user->fb_credit = std::string("1234");
        ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
    }
    ASSERT_TRUE(play.Boot(20));
    FZ2::InGame_PopupItem& box = *play.content.level.popupItem;
    // Checks only that the object is drawn. Where it must lie is left to the inside check, because
    // the limit here is a panel and not the whole frame.
    auto piece = [](const std::string& name, GameObject* object) {
        std::optional<Rect> b = WorldBounds::Visible(object);
        EXPECT_TRUE(b.has_value()) << name << " is not drawn";
        return Piece{name, b.value_or(Rect{})};
    };
    auto inside = [](const Piece& p, const Rect& panel) {
        EXPECT_TRUE(WorldBounds::Inside(p.box, panel))
            << p.name << " " << WorldBounds::Describe(p.box) << " leaves the panel " << WorldBounds::Describe(panel);
    };
    auto apart = [](const Piece& a, const Piece& b) {
        EXPECT_FALSE(WorldBounds::Overlap(a.box, b.box))
            << a.name << " " << WorldBounds::Describe(a.box) << " overlaps " << b.name << " " << WorldBounds::Describe(b.box);
    };

    struct BoosterCase {
        const char* mode;
        // A pointer to member, so the table can name each box's field before any box is open. It
        // is read through the popup only after that mode has been opened.
        engine::ObjectRef FZ2::InGame_PopupItem::*box;
    };
    const BoosterCase boosters[] = {{"Rainbow", &FZ2::InGame_PopupItem::item_Rainbow},
                                    {"LongGuide", &FZ2::InGame_PopupItem::item_LongGuide},
                                    {"Hammer", &FZ2::InGame_PopupItem::item_Hammer},
                                    {"Swatter", &FZ2::InGame_PopupItem::item_Swatter},
                                    {"Fireball", &FZ2::InGame_PopupItem::item_Fireball}};
    for (const BoosterCase& c : boosters) {
        SCOPED_TRACE(c.mode);
        box.Popup_Buy_Item(c.mode);
        // The box is given two steps after opening before anything in it is measured.
        play.harness->Step(2);
        GameObject* boosterBox = (box.*c.box).Get();
        ASSERT_TRUE(boosterBox && boosterBox->ActiveInHierarchy());
        std::optional<Rect> panel = WorldBounds::Own(boosterBox);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(WorldBounds::Inside(*panel, WorldBounds::Frame())) << WorldBounds::Describe(*panel);
        const Piece picture = piece("booster picture", boosterBox->FindChild("Img_Item"));
        const Piece close = piece("close button", boosterBox->FindChild("Btn_Close"));
        inside(picture, *panel);
        inside(close, *panel);
        apart(picture, close);
        // Holds the buy buttons of the rows already passed. Each new one is compared with all of
        // them before it is added, so three rows make 0 + 1 + 2 = 3 checks.
        std::vector<Piece> buttons;
        for (int k = 0; k < 3; ++k) {
            GameObject* row = boosterBox->FindChild("Offer_" + std::to_string(k + 1));
            ASSERT_TRUE(row);
            // All three row objects must exist, but a booster with fewer offers leaves the count
            // text of the spare rows empty, and those rows are not measured.
            if (row->FindChild("itemcount")->GetComponent<engine::Label>()->Text().empty()) continue;  // fewer offers
            const Piece count = piece("row " + std::to_string(k + 1) + " count", row->FindChild("itemcount"));
            const Piece buy = piece("row " + std::to_string(k + 1) + " buy button", row->FindChild("Btn_Buy"));
            EXPECT_TRUE(row->FindChild("Btn_Buy")->GetComponent<engine::Button>()) << "a row is bought by a touch";
            for (const Piece& p : {count, buy}) inside(p, *panel);
            apart(count, buy);
            apart(picture, count);
            apart(picture, buy);
            apart(close, buy);
            for (const Piece& other : buttons) apart(buy, other);
            buttons.push_back(buy);
        }
        // Without this, a box whose rows were all skipped would pass with no offer checked.
        EXPECT_FALSE(buttons.empty());
        // Closed before the next round opens the same popup in another mode.
        box.Close_Popup(true);
    }

    // The out-of-moves offer.
    box.Popup_Buy_Item(FZ2::InGame_PopupItem::kPlusFiveMode);
    play.harness->Step(2);
    GameObject* offer = box.item_5Bubbles.Get();
    ASSERT_TRUE(offer && offer->ActiveInHierarchy());
    std::optional<Rect> panel = WorldBounds::Own(offer);
    ASSERT_TRUE(panel);
    std::vector<Piece> parts;
    // The child names also serve as the piece names in failure messages.
    for (const char* name : {"Title", "Plus_bubble5", "Btn_Honey", "Btn_Close"}) {
        parts.push_back(piece(name, offer->FindChild(name)));
        inside(parts.back(), *panel);
    }
    EXPECT_NE(box.text5BubblesPrice->Text(), "");
    for (size_t a = 0; a < parts.size(); ++a)
        for (size_t b = a + 1; b < parts.size(); ++b) apart(parts[a], parts[b]);

    // The bar of goods over the play's top bar.
    ASSERT_TRUE(box.Top_Bar->ActiveInHierarchy());
    // Measured while the out-of-moves offer is still open, which is why the popup is closed only
    // at the very end.
    std::optional<Rect> bar = WorldBounds::Own(box.Top_Bar->FindChild("Img_Bar"));
    std::optional<Rect> playBar = WorldBounds::Own(play.content.level.main->topBar.Get());
    ASSERT_TRUE(bar && playBar);
    // Containment, not mere overlap: the play's bar must lie wholly within the box's bar, or part
    // of it would show beside it.
    EXPECT_TRUE(WorldBounds::Inside(*playBar, *bar)) << WorldBounds::Describe(*playBar) << " in " << WorldBounds::Describe(*bar);
    const Piece heartIcon = piece("heart icon", box.Top_Bar->FindChild("Icon_Heart"));
    const Piece honeyIcon = piece("honey icon", box.Top_Bar->FindChild("Icon_Honey"));
    const Piece tokenIcon = piece("token icon", box.Top_Bar->FindChild("Icon_Token"));
    const Piece time = piece("heart time", box.heart_time->GetGameObject());
    const Piece honey = piece("honey count", box.honey_count->GetGameObject());
    const Piece tokens = piece("token count", box.token_count->GetGameObject());
    EXPECT_EQ(box.honey_count->Text(), "1,234");
    for (const Piece& p : {heartIcon, honeyIcon, tokenIcon, time, honey, tokens}) inside(p, *bar);
    // Every text is compared with every icon, nine pairs, so a text growing wide may not run into
    // its own icon or a neighbour's.
    for (const Piece& p : {time, honey, tokens})
        for (const Piece& icon : {heartIcon, honeyIcon, tokenIcon}) apart(p, icon);
    apart(time, honey);
    apart(honey, tokens);
    box.Close_Popup(true);
}

}  // namespace
