// The pets popup's rules as tables: what a pet's panel shows in each state,
// the price and line-break formats, the carousel's drag, glide, drift and
// arrows, and the scaling of panels by their distance from the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/IRVManager.h"
#include "engine/core/Harness.h"
#include "map/pets/PetCommands.h"
#include "map/pets/PetPanelRules.h"
#include "map/pets/PetsParts.h"
#include "map/pets/PopupFrimpoFriends.h"

using namespace FZ2;
using Network::spec_pet_m;
using Network::spec_pet_level_m;

namespace {

// Builds a pet row with the same prices for each index, so a test can tell pets apart only by
// p_idx and by is_free, which is "1" for pet 1 alone. No name is set here, yet the tests expect
// "Kathy" for index 1 and "Oscar" for index 2.
spec_pet_m Pet(int index, const char* open = "1") {
    spec_pet_m row;
    row.p_idx = index;
    row.buy_honey = "1250";
    row.buy_ticket = "10";
    row.is_open = open;
    row.is_free = index == 1 ? "1" : "0";
    return row;
}

// Level rows exist for pet 1 only, which lets pet 2 serve as the pet without any. The prices in a
// row are those of the step up from that level: the row for level 1 holds the 20 honey that leads
// to level 2. Level 2 appears twice to fix which duplicate counts.
Network::SPEC_PetLevelContainer Levels() {
    Network::SPEC_PetLevelContainer levels;
    // The list needs a value before the lambda below can push rows through it.
    levels.SPEC_PET_LEVEL_ITEM_Dic.emplace();
    auto add = [&](const char* pet, const char* lv, const char* honey, const char* ticket, const char* desc) {
        spec_pet_level_m row;
        row.p_idx = pet;
        row.p_lv = lv;
        row.pl_upg_honey = honey;
        row.pl_upg_ticket = ticket;
        row.pl_desc = desc;
        levels.SPEC_PET_LEVEL_ITEM_Dic->push_back(row);
    };
    // The doubled backslash puts a backslash and the letter n into the text, not a line break. The
    // panel's description is expected to hold a real one.
    add("1", "1", "20", "4", "Throws the ready bubble\\nin every 10 combos");
    add("1", "2", "40", "7", "Level two");
    add("1", "2", "45", "8", "Level two, the later row");
    add("1", "3", "60", "10", "Level three");
    return levels;
}

TEST(PetRulesTest, APanelShowsWhatItsPetsStateAllows) {
    const auto levels = Levels();
    using Badge = PetPanelView::Badge;
    // One row of the table: the facts about a pet first, then each field expected in the view.
    // onTrial is read together with level: at level 0 the trial is only offered, from level 1 on
    // it is running.
    struct Case {
        const char* what;
        bool hasEntry;
        int level;
        bool onTrial;
        int days;
        const char* open;
        // expected
        const char* small;
        const char* large;
        Badge badge;
        const char* levelNo;
        bool honey, token, free, freeText;
        const char* honeyPrice;  // nullptr: left as it is
        const char* tokenPrice;
        const char* freeTextValue;
        const char* figure;
        const char* description;
        bool useBox;
    };
    // At level 0 the prices come from the pet's own row, so "1250" shows as "1,250", while the
    // description is already that of level 1. A pet without an entry differs from one not owned
    // only in its empty label and in Badge::Keep. In the last case is_open "0" replaces label,
    // buttons and description alike.
    const Case cases[] = {
        {"never stored", false, 0, false, 0, "1", "", "", Badge::Keep, "", true, true, false, false, "1,250", "10", "",
         "Lock", "Throws the ready bubble\nin every 10 combos", false},
        {"not owned", true, 0, false, 0, "1", "Unlock", "", Badge::Hide, "", true, true, false, false, "1,250", "10", "",
         "Lock", "Throws the ready bubble\nin every 10 combos", false},
        {"trial offered", true, 0, true, 2, "1", "Unlock", "", Badge::Hide, "", false, false, true, false, nullptr,
         nullptr, "", "Lock", "Throws the ready bubble\nin every 10 combos", false},
        {"level 1", true, 1, false, 0, "1", "Upgrade", "", Badge::Show, "1", true, true, false, false, "20", "4", "",
         "Lv1", "Throws the ready bubble\nin every 10 combos", true},
        {"level 2, the last row wins", true, 2, false, 0, "1", "Upgrade", "", Badge::Show, "2", true, true, false, false,
         "45", "8", "", "Lv2", "Level two, the later row", true},
        {"on trial, two days", true, 1, true, 2, "1", "", "Free Use", Badge::Hide, "", false, false, false, true, nullptr,
         nullptr, "2 Days Left", "Lv1", "Throws the ready bubble\nin every 10 combos", true},
        {"on trial, the last day", true, 1, true, 1, "1", "", "Free Use", Badge::Hide, "", false, false, false, true,
         nullptr, nullptr, "1 Day Left", "Lv1", "Throws the ready bubble\nin every 10 combos", true},
        {"top level", true, 3, false, 0, "1", "", "Max Level", Badge::Hide, "", false, false, false, false, nullptr,
         nullptr, "", "Lv3", "Level three", true},
        {"not yet open", true, 0, false, 0, "0", "", "Coming Soon", Badge::Hide, "", false, false, false, false, nullptr,
         nullptr, "", "Lock", "You can meet \nmore Friends!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const spec_pet_m row = Pet(1, c.open);
        // The facts hold pointers to row and levels, so both must outlive the call below.
        PetFacts facts{&row, &levels, c.hasEntry, c.level, c.onTrial, c.days};
        const PetPanelView v = DescribePetPanel(facts);
        EXPECT_EQ(v.smallLabel, c.small);
        EXPECT_EQ(v.largeLabel, c.large);
        EXPECT_EQ(v.badge, c.badge);
        EXPECT_EQ(v.levelNumber, c.levelNo);
        EXPECT_EQ(v.labelX, std::string(c.small) == "Upgrade" ? 0.49f : 0.0f);
        EXPECT_EQ(v.honeyButton, c.honey);
        EXPECT_EQ(v.tokenButton, c.token);
        EXPECT_EQ(v.freeButton, c.free);
        EXPECT_EQ(v.freeText, c.freeText);
        EXPECT_EQ(v.honeyPrice.value_or("(kept)"), c.honeyPrice ? c.honeyPrice : "(kept)");
        EXPECT_EQ(v.tokenPrice.value_or("(kept)"), c.tokenPrice ? c.tokenPrice : "(kept)");
        EXPECT_EQ(v.freeTextValue, c.freeTextValue);
        EXPECT_EQ(v.figureChild, c.figure);
        EXPECT_EQ(v.description, c.description);
        EXPECT_EQ(v.useBox, c.useBox);
        EXPECT_EQ(v.name, std::string(c.open) == "0" ? "?" : "Kathy");
    }
}

TEST(PetRulesTest, AMissingLevelRowKeepsBothButtonsWithTheirPrices) {
    const auto levels = Levels();
    const spec_pet_m oscar = Pet(2);
    // Pet 2 is owned at level 1 but has no level row. The buttons still show, and the prices stay
    // without a value instead of becoming "0".
    const PetPanelView v = DescribePetPanel({&oscar, &levels, true, 1, false, 0});
    EXPECT_TRUE(v.honeyButton);
    EXPECT_TRUE(v.tokenButton);
    EXPECT_FALSE(v.honeyPrice.has_value());
    EXPECT_FALSE(v.tokenPrice.has_value());
    EXPECT_EQ(v.name, "Oscar");
    EXPECT_EQ(v.description, "");
}

TEST(PetRulesTest, TheNextStepsHoneyPriceComesFromItsTable) {
    const auto levels = Levels();
    const spec_pet_m kathy = Pet(1);
    // Level 0 reads the buying price from the pet's row; higher levels look for the row of the
    // current level. Without a match the result is 0, unlike the panel, which leaves its price
    // unset.
    EXPECT_EQ(PetHoneyPrice(kathy, &levels, 0), 1250) << "buying";
    EXPECT_EQ(PetHoneyPrice(kathy, &levels, 1), 20) << "level 1 to 2";
    EXPECT_EQ(PetHoneyPrice(kathy, &levels, 2), 45) << "the last matching row";
    EXPECT_EQ(PetHoneyPrice(kathy, &levels, 4), 0) << "no row";
}

TEST(PetRulesTest, PricesAndLineBreaks) {
    // Only whole numbers get separators, and the minus sign is not counted as a digit. Empty or
    // non-numeric text passes through unchanged.
    const std::pair<const char*, const char*> prices[] = {
        {"0", "0"}, {"50", "50"}, {"999", "999"}, {"1000", "1,000"}, {"1234567", "1,234,567"}, {"-1200", "-1,200"},
        {"", ""},   {"abc", "abc"}};
    for (const auto& [in, out] : prices) EXPECT_EQ(PetRules::PriceText(in), out) << in;
    // The backslash itself is the mark: an n right after it is dropped, but another letter stays,
    // as the s of "slash" does. Text with two marks is not broken at all.
    const std::pair<const char*, const char*> texts[] = {
        {"one line", "one line"},
        {"first\\nsecond", "first\nsecond"},
        {"a\\nb\\nc", "a\\nb\\nc"},  // two marks: as it came
        {"ends with\\n", "ends with\n"},
        {"a back\\slash", "a back\nslash"},
    };
    for (const auto& [in, out] : texts) EXPECT_EQ(PetRules::WithLineBreak(in), out) << in;
}

TEST(PetRulesTest, PanelsScaleByTheirDistanceFromTheMiddle) {
    // Scale falls by 0.22 per unit of distance and stops at 0: at 5 it would be 1 - 1.1 = -0.1. y
    // grows by 0.13 per unit with no such stop in this range. info fades far sooner, from 1 at 0.1
    // to 0.25 at 0.15.
    struct Case {
        float d, scale, y, info;
    } cases[] = {{0.0f, 1.0f, 0.0f, 1.0f},   {0.1f, 0.978f, 0.013f, 1.0f}, {0.15f, 0.967f, 0.0195f, 0.25f},
                 {1.0f, 0.78f, 0.13f, 0.0f}, {2.0f, 0.56f, 0.26f, 0.0f},   {5.0f, 0.0f, 0.65f, 0.0f}};
    for (const Case& c : cases) {
        const PetScale s = PetScale::For(c.d);
        EXPECT_NEAR(s.scale, c.scale, 1e-4) << c.d;
        EXPECT_NEAR(s.y, c.y, 1e-4) << c.d;
        EXPECT_NEAR(s.info, c.info, 1e-4) << c.d;
    }
}

// Frames at 60 per second until the row rests (or a limit).
int TicksUntilResting(PetCarousel& row, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        row.Tick(1.0f / 60.0f);
        // Rest is judged by the glide, the slide flag and both arrow flags, not by x, so callers
        // check the position themselves. The count starts at 1, which leaves -1 free to mean that
        // the limit ran out; ASSERT_GT with 0 catches that.
        if (row.glide == 0.0f && row.isSlide && !row.leftArrow && !row.rightArrow) return i + 1;
    }
    return -1;
}

TEST(PetRulesTest, AFlingStopsOnTheNextPetItReaches) {
    PetCarousel row;
    row.fingerDown[0] = true;
    row.Begin();
    // A positive step moves x down, so three steps bring the row to about -0.9. Pets stand at 0,
    // -2 and -4, and the glide has to carry it on to -2.
    for (int i = 0; i < 3; ++i) row.Drag(0.3f);  // a quick drag to the left
    row.fingerDown[0] = false;
    row.End();
    EXPECT_FLOAT_EQ(row.glide, 0.3f) << "the last step was above the sensitivity";
    ASSERT_GT(TicksUntilResting(row), 0);
    EXPECT_NEAR(row.x, -2.0f, 0.1f) << "the second pet, not the third";
}

TEST(PetRulesTest, ASlowDragLeavesNoGlideAndTheRowDriftsToTheNearestPet) {
    // The nearest pet wins: -1.4 is 0.6 from -2 but 1.4 from 0, and -3.2 is 0.8 from -4 but 1.2
    // from -2.
    struct Case {
        float dragged;
        float restsNear;
    } cases[] = {{0.6f, 0.0f}, {1.4f, -2.0f}, {2.5f, -2.0f}, {3.2f, -4.0f}};
    for (const Case& c : cases) {
        PetCarousel row;
        row.fingerDown[0] = true;
        row.Begin();
        // The cast cuts off decimals, so 0.5 is added to round; a quotient of 5.9999 still gives 6
        // steps.
        const int steps = static_cast<int>(c.dragged / 0.1f + 0.5f);
        for (int i = 0; i < steps; ++i) row.Drag(0.1f);
        EXPECT_NEAR(row.x, -c.dragged, 1e-3);
        row.fingerDown[0] = false;
        row.End();
        EXPECT_EQ(row.glide, 0.0f) << "0.1 a frame is below the sensitivity";
        TicksUntilResting(row);
        EXPECT_NEAR(row.x, c.restsNear, 0.1f) << "dragged " << c.dragged;
    }
}

TEST(PetRulesTest, TheRowNeverLeavesItsEndsAndTwoFingersDoNotMoveIt) {
    PetCarousel row;
    row.fingerDown[0] = true;
    row.Drag(-1.0f);
    EXPECT_EQ(row.x, 0.0f) << "not past the first pet";
    // Thirty steps of 0.5 ask for 15 units, far beyond the 4 that the row can travel.
    for (int i = 0; i < 30; ++i) row.Drag(0.5f);
    EXPECT_EQ(row.x, -4.0f) << "not past the third pet";
    row.fingerDown[1] = true;
    // With one finger this step would bring the row back to -3.
    row.Drag(-1.0f);
    EXPECT_EQ(row.x, -4.0f);
}

TEST(PetRulesTest, AnArrowGlidesToTheNeighbouringPetAndIgnoresASecondPress) {
    PetCarousel row;
    EXPECT_FALSE(row.ShowsLeftArrow());
    EXPECT_TRUE(row.ShowsRightArrow());
    ASSERT_TRUE(row.PressRight());
    EXPECT_FALSE(row.PressLeft()) << "while the glide is on";
    // Six frames of 1/60 s make up the 0.1 s after which the test itself calls EndButtonException.
    for (int i = 0; i < 6; ++i) row.Tick(1.0f / 60.0f);
    row.EndButtonException();  // 0.1 s later
    ASSERT_GT(TicksUntilResting(row), 0);
    EXPECT_NEAR(row.x, -2.0f, 0.25f);
    EXPECT_TRUE(row.ShowsLeftArrow());
    EXPECT_TRUE(row.ShowsRightArrow());

    // The row is at rest here, so x can be set directly to try the other end. The press accepted
    // below also shows that the first glide no longer blocks the arrows.
    row.x = -4.0f;
    EXPECT_FALSE(row.ShowsRightArrow()) << "at the third pet";
    ASSERT_TRUE(row.PressLeft());
    for (int i = 0; i < 6; ++i) row.Tick(1.0f / 60.0f);
    row.EndButtonException();
    ASSERT_GT(TicksUntilResting(row), 0);
    EXPECT_NEAR(row.x, -2.0f, 0.25f);
}

// Pets stand 2 units apart, so pet 3 gives -2 * (3 - 1) = -4. Index 0 shares the place of pet 1
// rather than landing at +2, outside the row.
TEST(PetRulesTest, ThePetInUseStandsInTheMiddleOnTheFirstOpening) {
    EXPECT_EQ(PetCarousel::XForPet(0), 0.0f);
    EXPECT_EQ(PetCarousel::XForPet(1), 0.0f);
    EXPECT_EQ(PetCarousel::XForPet(2), -2.0f);
    EXPECT_EQ(PetCarousel::XForPet(3), -4.0f);
}

// The free-trial button of a panel claims that panel's pet, whichever it is.
TEST(PetRulesTest, TheFreeTrialButtonClaimsThePetOfItsPanel) {
    // Records the claimed pet indexes in call order; the two exchange commands do nothing.
    struct Claims : IPetCommands {
        std::vector<int> claimed;
        void ExchangeHoney(int, int, const std::string&, std::function<void(const std::string&, int)>) override {}
        void ExchangeTicket(int, const std::string&) override {}
        void ClaimFreeTrial(int petIndex) override { claimed.push_back(petIndex); }
    };
    engine::Harness harness;
    // The test keeps its own shared pointer so that it can read the recorded claims after the
    // parts have been moved away.
    auto commands = std::make_shared<Claims>();
    auto online = std::make_shared<IRVManager>();
    online->CurrentNetStatus = IRVManager::Status::NetVerified;
    PetsParts parts;
    parts.commands.Wire(commands, "the test", "economy commands");
    parts.reachability.Wire(online, "the test", "online state");
    PetsParts::SetActive(std::move(parts));
    // The order 2, 3, 1 matches neither a fixed pet nor a running count, so the claims agree only
    // if petIndex is what gets passed on.
    for (int pet : {2, 3, 1}) {
        auto* button = harness.CreateObject("Friend")->AddComponent<PetBuyButton>();
        button->petIndex = pet;
        button->OnClickFree();
    }
    EXPECT_EQ(commands->claimed, (std::vector<int>{2, 3, 1}));
    // The active parts outlive this test, so they are reset to empty ones; otherwise later tests
    // would find these commands still wired.
    PetsParts::SetActive({});
}

}  // namespace
