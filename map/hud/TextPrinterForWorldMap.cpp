/*
 * Writes the stored balances and the heart timer into the top bar's labels. The Print methods read
 * the local store afresh and skip a label that is gone, so they can be called in any order. Reset
 * runs them all, while the routine started by OnEnable repeats only the two heart methods, once a
 * second. Token and honey changes therefore need a call from outside.
 */
#include "map/hud/TextPrinterForWorldMap.h"

#include "map/MapParts.h"
#include "app/routines/CoroutineManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/ui/LabelFit.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/TextFormat.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

// 3725 seconds splits into 1, 2 and 5 for the clock form; 125 gives "02 : 05". Negative input
// counts as 0.
std::string TextPrinterForWorldMap::TimerText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds >= 3600) return engine::FormatClock(seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return engine::FormatD2(seconds / 60) + " : " + engine::FormatD2(seconds % 60);
}

void TextPrinterForWorldMap::Reset() {
    PrintTextTokenCount();
    PrintTextHoneyCount();
    PrintTextHeartCount();
    PrintTextHeartProcessTime();
    HoneyAd();
}

void TextPrinterForWorldMap::PrintTextTokenCount() {
    auto user = LocalDataManager::Load_USER_INFO();
    if (auto* text = tokenCount_TextMesh.Get()) {
        text->SetText(engine::FormatThousands(user ? user->ticket : 0));
        FitLabelToWidth(*text, tokenCountRoom);
    }
}

// The honey balance is stored as optional text; a missing or unreadable value prints as 0.
void TextPrinterForWorldMap::PrintTextHoneyCount() {
    auto user = LocalDataManager::Load_USER_INFO();
    const int32_t honey = user ? Tarnwick::LocalData::TryParseInt(user->fb_credit.value_or("0")).value_or(0) : 0;
    if (auto* text = honeyCount_TextMesh.Get()) {
        text->SetText(engine::FormatThousands(honey));
        FitLabelToWidth(*text, honeyCountRoom);
    }
}

void TextPrinterForWorldMap::PrintTextHeartCount() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    const bool unlimited = info && info->heart_unlimited_time > 0;
    if (auto* icon = goHeartUnlimited_Icon.Get()) icon->SetActive(unlimited);
    if (auto* text = heartCount_TextMesh.Get()) {
        // The unlimited icon and the count take each other's place; the hidden label still gets
        // its text.
        text->GetGameObject()->SetActive(!unlimited);
        text->SetText(std::to_string(info ? info->heart : 0));
        FitLabelToWidth(*text, heartCountRoom);
    }
}

void TextPrinterForWorldMap::PrintTextHeartProcessTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    auto* text = heartProcessTime_TextMesh.Get();
    if (!text) return;
    // A negative value stands for "no timer" and prints FULL, while 0 is a real time and prints
    // "00 : 00". Unlimited time is tested first, so it wins over a running refill.
    int64_t seconds = -1;
    if (info && info->heart_unlimited_time > 0) {
        if (auto* icon = goHeartUnlimited_Icon.Get()) icon->SetActive(true);
        if (auto* count = heartCount_TextMesh.Get()) count->GetGameObject()->SetActive(false);
        seconds = info->heart_unlimited_time;
    } else if (GameStartDatas::is_heart_counting) {
        seconds = info ? info->heart_process_time : 0;
    }
    if (seconds < 0) {
        text->SetText("FULL");
    } else {
        text->SetCharacterSpacing(seconds >= 3600 ? -0.14f : -0.12f);
        text->SetText(TimerText(seconds));
    }
    // Fitted last, since both the spacing and the text change the width.
    FitLabelToWidth(*text, heartTimeRoom);
}

void TextPrinterForWorldMap::HoneyAd() {
    // The rewarded honey ad comes with the ad services; until then no ad is
    // ever ready, so the button stays hidden.
    if (auto* button = goHoneyAds_Btn.Get()) button->SetActive(false);
}

void TextPrinterForWorldMap::OnEnable() {
    // Keeps a repeated OnEnable from starting a second loop beside the running one.
    if (refresh_.IsRunning()) return;
    refresh_ = GetGameObject()->StartRoutine(RefreshRoutine(engine::WeakRef<TextPrinterForWorldMap>(this)));
}

void TextPrinterForWorldMap::OnDisable() { refresh_ = {}; }

engine::Routine TextPrinterForWorldMap::RefreshRoutine(engine::WeakRef<TextPrinterForWorldMap> self) {
    for (;;) {
        // Looked up again on each round, because the component may be destroyed during the wait;
        // the loop then ends.
        auto* printer = self.Get();
        if (!printer) co_return;
        printer->PrintTextHeartCount();
        printer->PrintTextHeartProcessTime();
        engine::WaitSeconds oneSecond(1.0);
        if (auto host = MapParts::Active().routines.Lock()) oneSecond = host->WaitForOneSecond();
        co_await oneSecond;
    }
}

}  // namespace FZ2
