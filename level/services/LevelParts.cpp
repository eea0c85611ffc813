/*
 * Keeps one process-wide set of weak handles, which SetActive replaces whole and Active reads, and
 * turns any set into a name-and-bound list. Only weak handles are copied, so holding a set here
 * keeps no scene object alive.
 */
#include "level/services/LevelParts.h"

namespace FZ2 {

namespace {

// Built on the first call, so it has no start-up order to respect; before any SetActive each slot
// is empty.
LevelParts& ActiveParts() {
    static LevelParts parts;
    return parts;
}

}  // namespace

std::vector<LevelParts::SlotState> LevelParts::Slots() const {
    std::vector<SlotState> slots;
    // A slot never filled and one whose object has died both report bound = false.
    auto add = [&slots](const char* name, bool expired) { slots.push_back({name, !expired}); };
// The reported name is the member's own spelling, so renaming a member changes it.
#define FZ2_LEVEL_SLOT(slot) add(#slot, slot.expired())
    FZ2_LEVEL_SLOT(main);
    FZ2_LEVEL_SLOT(mainLink);
    FZ2_LEVEL_SLOT(clear);
    FZ2_LEVEL_SLOT(ui);
    FZ2_LEVEL_SLOT(score);
    FZ2_LEVEL_SLOT(effects);
    FZ2_LEVEL_SLOT(effectsLink);
    FZ2_LEVEL_SLOT(popupManager);
    FZ2_LEVEL_SLOT(popupItem);
    FZ2_LEVEL_SLOT(popupItemLink);
    FZ2_LEVEL_SLOT(items);
    FZ2_LEVEL_SLOT(tutorial);
    FZ2_LEVEL_SLOT(board);
    FZ2_LEVEL_SLOT(popups);
    FZ2_LEVEL_SLOT(setter);
    FZ2_LEVEL_SLOT(shootManager);
    FZ2_LEVEL_SLOT(destroyBubble);
    FZ2_LEVEL_SLOT(comboManager);
    FZ2_LEVEL_SLOT(aimFan);
    FZ2_LEVEL_SLOT(clearLink);
    FZ2_LEVEL_SLOT(scenes);
    FZ2_LEVEL_SLOT(shellPopups);
    FZ2_LEVEL_SLOT(events);
    FZ2_LEVEL_SLOT(routines);
    FZ2_LEVEL_SLOT(reachability);
    FZ2_LEVEL_SLOT(report);
    FZ2_LEVEL_SLOT(gameInfo);
    FZ2_LEVEL_SLOT(adsPool);
    FZ2_LEVEL_SLOT(adsData);
    FZ2_LEVEL_SLOT(adConditions);
    FZ2_LEVEL_SLOT(honeyBoost);
    FZ2_LEVEL_SLOT(piggyBank);
    FZ2_LEVEL_SLOT(appEvents);
    FZ2_LEVEL_SLOT(online);
    FZ2_LEVEL_SLOT(exchange);
    FZ2_LEVEL_SLOT(timeline);
    FZ2_LEVEL_SLOT(bannerAds);
#undef FZ2_LEVEL_SLOT
    // Compares sizes only: a new weak_ptr member makes 38 and stops the build until its line is
    // added above and the count raised.
    static_assert(sizeof(LevelParts) == 37 * sizeof(std::weak_ptr<int>), "every slot of LevelParts is listed here");
    return slots;
}

// The reference is to the shared set itself, so a caller that keeps it sees later SetActive and
// ClearActive calls.
const LevelParts& LevelParts::Active() { return ActiveParts(); }
void LevelParts::SetActive(const LevelParts& parts) { ActiveParts() = parts; }
void LevelParts::ClearActive() { ActiveParts() = LevelParts{}; }

}  // namespace FZ2
