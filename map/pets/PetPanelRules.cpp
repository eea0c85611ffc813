/*
 * Holds the pets popup's rules as plain calculations, apart from any drawing. DescribePetPanel
 * turns the facts about one pet into the labels, buttons and prices of its panel, using the level
 * table through PetLevelRow. PetCarousel keeps the scroll position x: drags move it directly,
 * while releases and arrow presses set a glide that Tick applies, and MoveBy clamps each move.
 * PetScale turns a distance into size, height and info strength.
 */
#include "map/pets/PetPanelRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/records/TableValues.h"

namespace FZ2 {

using Tarnwick::LocalData::TryParseInt;

namespace PetRules {

// Counts the digits still to come: in "1234567" a comma goes in where 6 and where 3 remain, giving
// "1,234,567". Text that is not a number comes back unchanged. Widening to 64 bits before the
// minus keeps the lowest 32-bit value from overflowing.
std::string PriceText(const std::string& number) {
    const auto value = TryParseInt(number);
    if (!value) return number;
    const bool negative = *value < 0;
    std::string digits = std::to_string(negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// The table text carries a backslash and an n as two characters. Each such pair shrinks to one
// backslash, which then serves as the split mark, so a lone backslash splits too.
std::string WithLineBreak(const std::string& text) {
    std::string marked;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            marked += '\\';
            ++i;
        } else {
            marked += text[i];
        }
    }
    std::vector<std::string> parts(1);
    for (char c : marked) {
        if (c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // Only a text with exactly one mark gets a real line break; with none or several the original
    // is returned untouched.
    if (parts.size() == 2) return parts[0] + "\n" + parts[1];
    return text;
}

}  // namespace PetRules

const Network::spec_pet_level_m* PetLevelRow(const Network::SPEC_PetLevelContainer* levels, int pet, int level) {
    if (!levels || !levels->SPEC_PET_LEVEL_ITEM_Dic) return nullptr;
    // The search does not stop at a hit, so the last of several matching rows wins. Rows with
    // unreadable numbers match nothing. The result points into the container and must not outlive
    // it.
    const Network::spec_pet_level_m* found = nullptr;
    for (const auto& row : *levels->SPEC_PET_LEVEL_ITEM_Dic)
        if (row && TryParseInt(row->p_idx.value_or("")) == pet && TryParseInt(row->p_lv.value_or("")) == level)
            found = &*row;
    return found;
}

// A pet's current level row holds the price of leaving that level, so level 2 reads the row of
// level 2. At 0 or below the purchase price applies. A result of 0 can also mean that no price was
// found.
int PetHoneyPrice(const Network::spec_pet_m& row, const Network::SPEC_PetLevelContainer* levels, int level) {
    if (level <= 0) return TryParseInt(row.buy_honey.value_or("")).value_or(0);
    const auto* next = PetLevelRow(levels, row.p_idx, level);
    return next ? TryParseInt(next->pl_upg_honey.value_or("")).value_or(0) : 0;
}

PetPanelView DescribePetPanel(const PetFacts& facts) {
    PetPanelView v;
    // The row must be set; it is read without a check.
    const Network::spec_pet_m& row = *facts.row;
    const int p = row.p_idx;
    const int lv = facts.hasEntry ? facts.level : 0;

    // The order decides: a locked pet on trial still reads "Unlock", and a fully upgraded one
    // reads "Max Level" even on trial.
    std::string label;
    if (!facts.hasEntry)
        label = "";
    else if (lv <= 0)
        label = "Unlock";
    else if (lv >= PetRules::kMaxUpgrade)
        label = "Max Level";
    else if (facts.onTrial)
        label = "Free Use";
    else
        label = "Upgrade";
    if (facts.hasEntry) {
        v.badge = label == "Upgrade" ? PetPanelView::Badge::Show : PetPanelView::Badge::Hide;
        v.levelNumber = label == "Upgrade" ? std::to_string(lv) : "";
    }
    v.labelX = label == "Upgrade" ? 0.49f : 0.0f;

    // Only an explicit "0" closes a pet; a missing value counts as open.
    const bool open = row.is_open.value_or("") != "0";
    if (!open) {
        v.useBox = false;
        v.largeLabel = "Coming Soon";
        v.name = "?";
    } else {
        static const char* const names[] = {"Kathy", "Oscar", "Sophia"};
        v.name = p >= 1 && p <= 3 ? names[p - 1] : "";
        v.useBox = lv > 0;
        if (label == "Unlock" || label == "Upgrade")
            v.smallLabel = label;
        else
            v.largeLabel = label;
    }

    // A locked pet on trial gets the free button, and an unlocked one on trial the remaining days
    // ("3 Days Left", "1 Day Left") in place of both price buttons. If an unlocked pet has no
    // level row, the buttons show but the prices are not filled in.
    if (lv < PetRules::kMaxUpgrade && open) {
        v.honeyButton = v.tokenButton = true;
        if (lv != 0) {
            if (const auto* level = PetLevelRow(facts.levels, p, lv)) {
                if (facts.onTrial) {
                    v.honeyButton = v.tokenButton = false;
                    v.freeText = true;
                    v.freeTextValue = std::to_string(facts.daysLeft) + (facts.daysLeft > 1 ? " Days Left" : " Day Left");
                } else {
                    v.honeyPrice = PetRules::PriceText(level->pl_upg_honey.value_or(""));
                    v.tokenPrice = PetRules::PriceText(level->pl_upg_ticket.value_or(""));
                }
            }
        } else if (facts.onTrial) {
            v.freeButton = true;
            v.honeyButton = v.tokenButton = false;
        } else {
            v.honeyPrice = PetRules::PriceText(row.buy_honey.value_or(""));
            v.tokenPrice = PetRules::PriceText(row.buy_ticket.value_or(""));
        }
    }

    static const char* const figures[] = {"Lock", "Lv1", "Lv2", "Lv3"};
    // The clamp protects the lookup only while kMaxUpgrade is at most 3, the last index of
    // figures.
    v.figureChild = figures[std::clamp(lv, 0, PetRules::kMaxUpgrade)];

    std::string description;
    if (!open) {
        description = "You can meet \\nmore Friends!";
    } else if (const auto* level = PetLevelRow(facts.levels, p, lv == 0 ? 1 : lv)) {
        description = level->pl_desc.value_or("");
    }
    v.description = PetRules::WithLineBreak(description);
    return v;
}

// At distance 1 the scale is 0.78, y is 0.13 and info is 0. Info is full up to 0.1, about half
// just beyond it, and gone from 0.2.
PetScale PetScale::For(float d) {
    PetScale s;
    s.scale = std::max(0.0f, 1.0f - 0.22f * d);
    s.y = 0.13f * d;
    s.info = d <= 0.1f ? 1.0f : std::max(0.0f, 1.0f - 5.0f * d);
    return s;
}

// ---- PetCarousel --------------------------------------------------------------------

bool PetCarousel::AnyFingerDown() const {
    return std::any_of(std::begin(fingerDown), std::end(fingerDown), [](bool down) { return down; });
}

void PetCarousel::Begin() { glide = 0.0f; }

void PetCarousel::Drag(float dx) {
    if (fingerDown[0] && fingerDown[1]) {
        MoveBy(0.0f);  // two fingers: the row stays
        return;
    }
    calcX = dx;
    MoveBy(dx);
}

void PetCarousel::End() {
    // calcX holds the last drag step, not the whole drag, so a finger that slows down before
    // lifting leaves no glide.
    if (std::fabs(calcX) > PetRules::kScrollSensitivity) glide = calcX;
    calcX = 0.0f;
}

bool PetCarousel::Tick(float deltaTime) {
    bool cameToRest = false;
    // Capping the time at 0.5 s lets a long frame bring the glide to 0 at most, never past it into
    // the other direction. At 0.1 s a glide of 1 becomes 0.8.
    glide -= 2.0f * glide * std::min(deltaTime, 0.5f);
    // A slow glide is held at 0.05 so that it creeps on to a pet instead of dying between two.
    if (glide > -0.05f && glide < -0.01f) {
        glide = -0.05f;
    } else if (glide > 0.01f && glide < 0.05f) {
        glide = 0.05f;
    } else if (std::fabs(glide) <= 0.01f) {
        // The glide has died away: rest on a pet, or drift to the nearest.
        const float m = std::fabs(std::fmod(x, kGap));
        // A remainder near 0 and one near kGap both mean the row is at a pet. isSlide remembers
        // that this was reported, so cameToRest is true once per stop and not on each tick.
        if (m < 0.1f || m > kGap - 0.1f) {
            cameToRest = !isSlide;
            isSlide = true;
            if (!buttonClickException) {
                glide = 0.0f;
                leftArrow = rightArrow = false;
            }
        } else {
            isSlide = false;
            if (!AnyFingerDown())
                glide = m > kGap / 2.0f ? 0.05f : -0.05f;
            else if (!buttonClickException)
                leftArrow = false;
        }
    }
    // Set again on each tick, so an arrow's glide does not decay; it runs until the arrow is
    // cleared.
    if (leftArrow) glide = -PetRules::kButtonSensitivity;
    if (rightArrow) glide = PetRules::kButtonSensitivity;
    MoveBy(glide);
    return cameToRest;
}

void PetCarousel::MoveBy(float step) {
    // A positive step lowers x, which brings pets with a higher index to the centre.
    const float wanted = x - step;
    const float next = std::clamp(wanted, LeftEnd(), rightLimit);
    // Passing a pet stops the glide, and so does an end of the row.
    const bool stops = std::trunc(x / kGap) != std::trunc(next / kGap) || next != wanted;
    x = next;
    if (stops && !buttonClickException) {
        glide = 0.0f;
        leftArrow = rightArrow = false;
    }
}

// A press is refused while either arrow runs. The exception flag keeps Tick and MoveBy from
// clearing the arrow at once, since moving off a pet can itself count as passing it; the row stops
// at a pet only when the flag is false again.
bool PetCarousel::PressLeft() {
    if (leftArrow || rightArrow) return false;
    leftArrow = true;
    buttonClickException = true;
    glide = -PetRules::kButtonSensitivity;
    return true;
}

bool PetCarousel::PressRight() {
    if (leftArrow || rightArrow) return false;
    rightArrow = true;
    buttonClickException = true;
    glide = PetRules::kButtonSensitivity;
    return true;
}

// Zero when x is -kGap * index, the position that centres that pet.
float PetCarousel::DistanceOf(int index) const { return std::fabs(x + kGap * static_cast<float>(index)); }

}  // namespace FZ2
