#pragma once
// What a pet's panel in the pets popup shows, worked out from the pet's
// table rows and its saved state, and the carousel that slides the panels
// (drag, glide, drift to the nearest pet, arrow buttons). Both are plain
// values so the popup only applies them to its objects.
#include <optional>
#include <string>

#include "data/records/PetTables.h"

namespace FZ2 {

namespace PetRules {

constexpr int kMaxUpgrade = 3;                 // StaticSet.MAX_UPGRADE
constexpr float kScrollSensitivity = 0.2f;     // least last drag step that leaves the row gliding
constexpr float kButtonSensitivity = 0.2f;     // glide per frame of an arrow button
constexpr float kEffectSeconds = 1.53f;        // the purchase effect

// "#,##0": whole numbers with thousands separators; text that is no number
// stays as it is.
std::string PriceText(const std::string& number);

// The line-break mark of the tables: one "\n" mark (backslash, n) splits the
// text into two lines; any other count leaves the text as it came.
std::string WithLineBreak(const std::string& text);

}  // namespace PetRules

// What the panel knows of its pet.
struct PetFacts {
    const Network::spec_pet_m* row = nullptr;  // the pet's table row (required)
    const Network::SPEC_PetLevelContainer* levels = nullptr;
    bool hasEntry = false;  // LOCAL_PET holds the pet
    int level = 0;          // its p_lv (0 without an entry)
    bool onTrial = false;   // free trial running
    int daysLeft = 0;       // of the trial, counted as the player reads it
};

struct PetPanelView {
    enum class Badge { Keep, Show, Hide };
    std::string smallLabel, largeLabel;
    Badge badge = Badge::Keep;
    std::string levelNumber;  // "Text_level_no" (untouched with Badge::Keep)
    float labelX = 0.0f;      // world units
    bool useBox = false;
    std::string name;
    bool freeButton = false, freeText = false, honeyButton = false, tokenButton = false;
    std::optional<std::string> honeyPrice, tokenPrice;  // nullopt: keep what they show
    std::string freeTextValue;
    std::string figureChild;  // "Lock", "Lv1", "Lv2", "Lv3"
    std::string description;  // line breaks applied
};

PetPanelView DescribePetPanel(const PetFacts& facts);

// The level-table row of a pet at a level, the last that matches, or null.
const Network::spec_pet_level_m* PetLevelRow(const Network::SPEC_PetLevelContainer* levels, int pet, int level);

// The honey a pet's next step costs ("buy": the pet row's price, "upg": the
// level row's), 0 when the tables do not say.
int PetHoneyPrice(const Network::spec_pet_m& row, const Network::SPEC_PetLevelContainer* levels, int level);

// The scale of a panel at distance d (world units) from the middle.
struct PetScale {
    float scale = 1.0f;  // the panel, on x and y
    float y = 0.0f;      // its local y
    float info = 1.0f;   // its board, use box and description
    static PetScale For(float d);
};

// The row of panels: its local x picks the pet in the middle (0: the first
// pet, -2: the second, -4: the third, with the default spacing).
class PetCarousel {
public:
    static constexpr float kGap = 2.0f;
    static constexpr int kCount = 3;

    float rightLimit = 0.0f;
    float x = 0.0f;
    float glide = 0.0f;   // extraForceX: moved per frame
    float calcX = 0.0f;   // the finger's last step
    bool isSlide = true;  // resting on a pet
    bool leftArrow = false, rightArrow = false;
    bool buttonClickException = false;
    bool fingerDown[5] = {};

    float LeftEnd() const { return rightLimit - kGap * (kCount - 1); }

    // Finger 0's touch, in world units.
    void Begin();
    void Drag(float dx);
    void End();
    // One frame; true when the row has just come to rest on a pet (the click).
    bool Tick(float deltaTime);
    // Moves the row by a step (x - step), within its ends; passing a pet or
    // reaching an end stops the glide (outside the first 0.1 s of an arrow
    // press).
    void MoveBy(float step);
    // The arrows; false when ignored (an arrow glide is on).
    bool PressLeft();
    bool PressRight();
    // The first 0.1 s of an arrow press are over.
    void EndButtonException() { buttonClickException = false; }

    // Which arrows show: the left one hides at the right end, the right one
    // at the left end.
    bool ShowsLeftArrow() const { return x < rightLimit - 0.12f; }
    bool ShowsRightArrow() const { return x > LeftEnd() + 0.1f; }
    // The panel of the pet at `index` (0-based) lies this far from the middle.
    float DistanceOf(int index) const;
    // The row's x that puts a pet (1-based; 0: none) in the middle.
    static float XForPet(int petInUse) { return petInUse <= 0 ? 0.0f : 2.0f - 2.0f * static_cast<float>(petInUse); }

private:
    bool AnyFingerDown() const;
};

}  // namespace FZ2
