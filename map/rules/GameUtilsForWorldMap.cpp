#include "map/rules/GameUtilsForWorldMap.h"
#include "map/MapParts.h"

#include <cmath>
#include <ctime>
#include <exception>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/settings/StaticSet.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "map/rules/MapEvents.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;

namespace {

int32_t HeadmostLevel() {
    auto info = LocalDataManager::Load_USER_INFO();
    return info ? info->gid : 0;
}

bool IsTextOne(const std::optional<std::string>& text) { return text && *text == "1"; }

const Tarnwick::LocalData::LOCAL_PET_ITEM* LocalPetEntry(const Tarnwick::LocalData::LOCAL_PET& pets, int32_t index) {
    if (!pets.LOCAL_PET_Dic) return nullptr;
    const auto* entry = pets.LOCAL_PET_Dic->Find(std::to_string(index));
    return entry && *entry ? &**entry : nullptr;
}

bool HasPetFreeGrant(int32_t index) { return LocalDataManager::CONTAINS_USER_PET_FREE(index); }

// The pet's row in SPEC_PET, when it has a free trial ("is_free" "1").
bool HasFreeTrialRow(int32_t index) {
    auto spec = LocalDataManager::Load_SPEC_PET();
    if (!spec) return false;
    const auto* row = spec->ContainsValue(index);
    return row && IsTextOne(row->is_free);
}

// The local time zone's offset from UTC at the given instant, in seconds.
int64_t LocalOffsetAt(std::time_t instant) {
    std::tm local{};
    if (!localtime_r(&instant, &local)) return 0;
    return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(instant);
}

}  // namespace

int32_t GameUtilsForWorldMap::GetHeadmostStage() { return GetHeadmostStage(HeadmostLevel()); }

int32_t GameUtilsForWorldMap::GetHeadmostStage(int32_t gid) { return gid <= 0 ? 1 : (gid - 1) / 10 + 1; }

int32_t GameUtilsForWorldMap::GetHeadmostStageForKey() {
    const int32_t gid = HeadmostLevel();
    return gid <= 0 ? 0 : (gid - 1) / 10;
}

bool GameUtilsForWorldMap::CheckIsOnGate() { return CheckIsOnGate(GetHeadmostStage()); }

bool GameUtilsForWorldMap::CheckIsOnGate(int32_t stage) {
    if (HeadmostLevel() % 10 != 1) return false;
    auto zones = LocalDataManager::Load_USER_GAME_ZONE();
    if (!zones || !zones->USER_GAME_ZONE_Dic || zones->USER_GAME_ZONE_Dic->Empty()) return false;
    const auto& dic = *zones->USER_GAME_ZONE_Dic;
    auto zoneOf = [&](int32_t id) -> const Tarnwick::LocalData::USER_GAME_ZONE_ITEM* {
        const auto* entry = dic.Find(std::to_string(id));
        return entry && *entry ? &**entry : nullptr;
    };
    // An entry whose record is missing counts as a zone without an open gate.
    const bool zoneExists = dic.ContainsKey(std::to_string(stage));
    const auto* zone = zoneOf(stage);
    if (zoneExists && !(zone && IsTextOne(zone->stage_unlock))) return true;
    const bool previousExists = dic.ContainsKey(std::to_string(stage - 1));
    if (!previousExists) return true;
    const auto* previous = zoneOf(stage - 1);
    return !(previous && IsTextOne(previous->stage_unlock));
}

int32_t GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade(int32_t stage) {
    const int32_t last = StaticSet::AUTO_UPGRADE_MAX_STAGE;
    const int32_t cycle = StaticSet::AUTO_UPGRADE_ROUND_CYCLE;
    if (stage <= last || cycle <= 0) return stage;
    const int32_t r = (stage - last) % cycle;
    return r == 0 ? last : r + 1;
}

int32_t GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade_WorldMap(int32_t stage) {
    const int32_t last = StaticSet::AUTO_UPGRADE_MAX_STAGE_WORLDMAP;
    const int32_t cycle = StaticSet::AUTO_UPGRADE_ROUND_CYCLE_WORLDMAP;
    if (stage <= last || cycle <= 0) return stage;
    return (stage - (last + 1)) % cycle + 4;
}

void GameUtilsForWorldMap::SetMaxLevelAndStage() {
    auto options = LocalDataManager::Load_SPEC_OPTION();
    if (!options || !options->SPEC_OPTION_Dic) return;
    for (const auto& [oid, row] : *options->SPEC_OPTION_Dic) {
        if (!row || !row->key || *row->key != "MAX_LEVEL") continue;
        const std::string value = row->value.value_or("");
        if (auto parsed = TryParseInt(value)) {
            StaticSet::MAX_LEVEL = *parsed;
            StaticSet::MAX_STAGE = (*parsed - 1) / 10 + 1;
            continue;
        }
        StaticSet::MAX_LEVEL = kUnparsableMaxLevel;
        StaticSet::MAX_STAGE = (kUnparsableMaxLevel - 1) / 10 + 1;
        Log::Error("[WorldMap] The option MAX_LEVEL is not a number (\"" + value + "\"); the map goes on with " +
                   std::to_string(kUnparsableMaxLevel) + " levels.");
        if (auto bus = MapParts::Active().events.Lock())
            bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::ErrorParsingEvent(kMaxLevelParseError, row->value));
        if (auto popups = MapParts::Active().popups.Lock())
            popups->Show_MsgPopup_OK("Notice",
                                     "[Error " + std::to_string(kMaxLevelParseError) +
                                         "] \nWe could not load the game data\ndue to an unstable network",
                                     nullptr, true);
        return;
    }
}

int32_t GameUtilsForWorldMap::GetBONUS_TERM() { return LocalDataManager::GetOptionInt("BONUS_TERM", 100); }

std::string GameUtilsForWorldMap::GetNoticeText() { return LocalDataManager::GetOptionValue("NOTICE_TEXT").value_or(""); }

std::string GameUtilsForWorldMap::LineUpDescription(std::string_view text) {
    // A written backslash + "n" becomes one backslash, then every backslash
    // is a line break with a blank on either side.
    std::string collapsed;
    collapsed.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            collapsed += '\\';
            ++i;
        } else {
            collapsed += text[i];
        }
    }
    std::string out;
    out.reserve(collapsed.size() + 8);
    for (char c : collapsed) {
        if (c == '\\')
            out += " \n ";
        else
            out += c;
    }
    return out;
}

void GameUtilsForWorldMap::SubtractMessageCount() {
    auto info = LocalDataManager::Load_USER_INFO();
    if (!info) return;
    const std::string text = info->message.value_or("0");
    auto count = TryParseInt(text);
    if (!count) {
        Log::Warning("[WorldMap] The unread message count is not a number (\"" + text + "\"); it becomes 0.");
        count = 0;
    }
    info->message = std::to_string(*count - 1 < 0 ? 0 : *count - 1);
    LocalDataManager::Save_USER_INFO(info);
}

bool GameUtilsForWorldMap::CheckInclusion(int32_t target, const std::vector<int32_t>& list) {
    for (int32_t v : list)
        if (v == target) return true;
    return false;
}

std::string GameUtilsForWorldMap::GetUIDString() {
    auto info = LocalDataManager::Load_USER_INFO();
    return info && info->uid ? *info->uid : std::string();
}

int64_t GameUtilsForWorldMap::GetNowTime() {
    const auto& time = engine::Time::Current();
    const int64_t now = static_cast<int64_t>(std::floor(time.WallClock()));
    // Local now minus local 1970: Unix time shifted by how much the zone's
    // offset changed since then.
    return now + time.UtcOffsetSeconds() - LocalOffsetAt(0);
}

int32_t GameUtilsForWorldMap::GetLeftDay(int64_t seconds) {
    if (seconds == 604800) return 6;
    return static_cast<int32_t>(seconds / 86400);
}

void GameUtilsForWorldMap::AuthenticatePetUseIndex() {
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets) return;
    const int32_t selected = LocalDataManager::Load_LOCAL_PET_USE_INDEX();
    const auto* entry = LocalPetEntry(*pets, selected);
    if (entry && entry->p_lv && *entry->p_lv == "0") LocalDataManager::Save_LOCAL_PET_USE_INDEX(0);
}

bool GameUtilsForWorldMap::IsFree(int32_t index) {
    if (!HasFreeTrialRow(index)) return false;
    if (HasPetFreeGrant(index)) return true;
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets) return false;
    const auto* entry = LocalPetEntry(*pets, index);
    if (!entry) return false;
    auto left = TryParseInt(entry->free_end_time.value_or(""));
    return left && *left > 0;
}

bool GameUtilsForWorldMap::IsFreeOver(int32_t index) {
    if (!HasFreeTrialRow(index) || !HasPetFreeGrant(index)) return false;
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets) return false;
    const auto* entry = LocalPetEntry(*pets, index);
    if (!entry) return false;
    auto left = TryParseInt(entry->free_end_time.value_or(""));
    return left && *left == 0;
}

bool GameUtilsForWorldMap::IsTutorialCondition(int32_t index) {
    auto online = MapParts::Active().reachability.Lock();
    if (!online || !online->IsOnline()) return false;
    if (!HasFreeTrialRow(index)) return false;
    if (auto pets = LocalDataManager::Load_LOCAL_PET()) {
        const auto* entry = LocalPetEntry(*pets, index);
        if (!entry || entry->free_end_time.value_or("") != "0") return false;
    }
    return !HasPetFreeGrant(index);
}

void GameUtilsForWorldMap::SetCalc_ForCameraPos(float targetWidth, float targetHeight, float nativeWidth,
                                                 float nativeHeight) {
    if (nativeWidth <= 0.0f || nativeHeight <= 0.0f || targetWidth <= 0.0f || targetHeight <= 0.0f) {
        Log::Warning("[WorldMap] The camera has no size yet; touch positions use a scale of 1.");
        DivX = DivY = 1.0f;
        return;
    }
    DivX = targetWidth / nativeWidth;
    DivY = targetHeight / nativeHeight;
    // std::nearbyint rounds halves to the even number in the default mode.
    if (DivX > DivY)
        DivX = static_cast<float>(std::nearbyint(nativeWidth * DivY)) / targetWidth * DivX;
    else
        DivY = static_cast<float>(std::nearbyint(nativeHeight * DivX)) / targetHeight * DivY;
}

engine::Vec2 GameUtilsForWorldMap::GetTouchWorldPos(engine::Vec2 touch, float screenWidth, float screenHeight,
                                                     float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f || DivX == 0.0f || DivY == 0.0f) return {};
    return {(touch.x - screenWidth * 0.5f) / DivX / pixelsPerUnit,
            (touch.y - screenHeight * 0.5f) / DivY / pixelsPerUnit};
}

int32_t GameUtilsForWorldMap::LoadSavedOrDefault(std::string_view key, int32_t fallback) {
    if (!SaveTool::Exists(key)) return fallback;
    try {
        return SaveTool::Load<int32_t>(key);
    } catch (const std::exception& e) {
        Log::Warning("[WorldMap] The saved value " + std::string(key) + " cannot be read (" + e.what() +
                     "); the default is used.");
        return fallback;
    }
}

bool GameUtilsForWorldMap::LoadSavedOrDefault(std::string_view key, bool fallback) {
    if (!SaveTool::Exists(key)) return fallback;
    try {
        return SaveTool::Load<bool>(key);
    } catch (const std::exception& e) {
        Log::Warning("[WorldMap] The saved flag " + std::string(key) + " cannot be read (" + e.what() +
                     "); the default is used.");
        return fallback;
    }
}

}  // namespace FZ2
