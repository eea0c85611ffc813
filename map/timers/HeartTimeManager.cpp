/*
 * Keeps the lives, the unlimited-lives time and the gate's key wait running, with the lives data
 * held in the LOCAL_INFO record. CheckHeartTime settles the time that passed while nothing ticked,
 * using stamps from the key-value store, and starts the tick if that has not happened yet. From
 * then on OneSecondRoutine takes single seconds off the counters, and CountHeartTime hands over to
 * CheckHeartAddedTime when a refill falls due. Pausing and Dispose save the stamp from which the
 * next catch-up of the unlimited time is worked out.
 */
#include "map/timers/HeartTimeManager.h"
#include "map/MapParts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "map/rules/GameUtilsForWorldMap.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// The saved stamps are int32, so the game clock is narrowed to match them.
int32_t Now() { return static_cast<int32_t>(GameUtilsForWorldMap::GetNowTime()); }

bool IsSceneCurrent(Game::SceneType type) {
    auto scenes = MapParts::Active().scenes.Lock();
    return scenes && scenes->IsCurrentScene(type);
}

// The saved int32 under `key`, or nothing when absent or unreadable (the
// damaged value is logged and then replaced by the caller's next save).
std::optional<int32_t> LoadTime(const char* key) {
    if (!SaveTool::Exists(key)) return std::nullopt;
    try {
        return SaveTool::Load<int32_t>(key);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[HeartTimeManager] The saved time ") + key + " cannot be read (" + e.what() +
                     "); it starts again from now.");
        return std::nullopt;
    }
}

void CacheLocalInfo(const std::shared_ptr<Tarnwick::LocalData::LOCAL_INFO>& info) {
    LocalDataManager::Save_LOCAL_INFO(info, false);
}

}  // namespace

HeartTimeManager::HeartTimeManager() = default;

HeartTimeManager::~HeartTimeManager() {
    // The tick sees this go and ends at its next second. No registry look-up
    // here: the registry may be the one destroying us, at process exit too.
    alive_.reset();
    if (auto host = host_.lock(); host && routine_.IsRunning()) host->Stop(routine_);
}

void HeartTimeManager::CheckHeartTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (info) {
        if (info->heart_unlimited_time <= 0)
            CheckHeartAddedTime();
        else
            CheckUnlimitedHeartTime();
    }
    // Later calls, such as the one on resume, only catch up; a second tick would count each second
    // twice.
    if (routineStarted_) return;
    auto host = MapParts::Active().routines.Lock();
    if (!host) {
        Log::Error("[HeartTimeManager] There is no routine host; lives do not count down until the next check.");
        return;
    }
    host_ = host;
    routine_ = host->Coroutine(OneSecondRoutine(this, alive_));
    // Stays false if the routine did not start, so the next check tries again.
    routineStarted_ = routine_.IsRunning();
}

bool HeartTimeManager::IsTickRunning() const { return routine_.IsRunning(); }

void HeartTimeManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        SaveLastUnlimitedTime();
    else
        CheckHeartTime();
}

void HeartTimeManager::Dispose() { SaveLastUnlimitedTime(); }

void HeartTimeManager::SaveLastUnlimitedTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (info && info->heart_unlimited_time > 0) SaveTool::Save(LastUnlimitedTimeKey, Now());
}

void HeartTimeManager::CheckUnlimitedHeartTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info || info->heart_unlimited_time <= 0) return;
    const int32_t now = Now();
    const int32_t last = LoadTime(LastUnlimitedTimeKey).value_or(now);
    // With 600 s left and a stamp of 1000, a check at 1250 leaves 350; at 1700 the result would be
    // -100 and is clamped to 0. Without a stamp last equals now and nothing is taken off. The sum
    // is 64-bit because the counter plus a clock time can pass INT32_MAX.
    const int64_t left = static_cast<int64_t>(info->heart_unlimited_time) + last - now;
    info->heart_unlimited_time = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
    SaveTool::Save(LastUnlimitedTimeKey, now);
    CacheLocalInfo(info);
}

void HeartTimeManager::CheckHeartAddedTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) return;
    const int32_t interval = StaticSet::MAX_HEART_PROCESS_TIME;
    if (interval <= 0) {
        // A refill interval of 0 (or less) from the option table: no refill.
        Log::Warning("[HeartTimeManager] The life refill interval is " + std::to_string(interval) +
                     " s; lives do not refill.");
        return;
    }
    const int32_t now = Now();
    auto before = LoadTime(BeforeHeartAddedTimeKey);
    if (!before) {
        // The first check only sets the base time, so elapsed is 0 and no life is given.
        SaveTool::Save(BeforeHeartAddedTimeKey, now);
        before = now;
    }
    const int64_t elapsed = static_cast<int64_t>(now) - *before;
    // With an interval of 600 and 1500 s elapsed, n is 2 and rest is 300: two lives are due, the
    // base moves to 300 s ago and the next life is 300 s away.
    const int64_t n = elapsed / interval;
    const int64_t rest = elapsed % interval;  // negative when the clock was set back
    if (n >= 1) {
        SaveTool::Save(BeforeHeartAddedTimeKey, static_cast<int32_t>(now - rest));
        auto user = LocalDataManager::Load_USER_INFO();
        const int32_t maxHeart = user ? user->max_heart : 0;
        // Room does not go below 0, so lives above the maximum are kept and not cut back.
        const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(maxHeart) - info->heart);
        info->heart += static_cast<int32_t>(std::min(n, room));
    }
    info->heart_process_time = static_cast<int32_t>(interval - rest);
    CacheLocalInfo(info);
}

void HeartTimeManager::CountUnlimitedHeartTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info || info->heart_unlimited_time <= 0) return;
    info->heart_unlimited_time -= 1;
    CacheLocalInfo(info);
}

void HeartTimeManager::CountHeartTime() {
    auto info = LocalDataManager::Load_LOCAL_INFO();
    if (!info) return;
    auto user = LocalDataManager::Load_USER_INFO();
    int32_t limit = user ? user->max_heart : 0;
    // In play one life is out on the level being played.
    if (IsSceneCurrent(Game::SceneType::GamePlay)) limit -= 1;
    // With a maximum of 5 lives, the count-down runs below 5 outside play and below 4 in play.
    GameStartDatas::is_heart_counting = info->heart < limit;
    if (GameStartDatas::is_heart_counting) {
        info->heart_process_time -= 1;
        CacheLocalInfo(info);
        // The counter only triggers the check. The saved base time decides whether a life is due,
        // and CheckHeartAddedTime sets the counter again from it.
        if (info->heart_process_time <= 0) CheckHeartAddedTime();
    } else {
        info->heart_process_time = StaticSet::MAX_HEART_PROCESS_TIME;
        CacheLocalInfo(info);
        // The refill clock restarts from the moment a life is missing.
        SaveTool::Save(BeforeHeartAddedTimeKey, Now());
    }
}

void HeartTimeManager::CountUnlockKeyTime() {
    // The wait runs down in every scene, but a check starts only on the world map, at a gate,
    // after the first loading and with no other check open.
    if (GameStartDatas::key_process_time > 0) GameStartDatas::key_process_time -= 1;
    if (!IsSceneCurrent(Game::SceneType::WorldMap) || GameStartDatas::key_process_time > 0 ||
        !GameUtilsForWorldMap::CheckIsOnGate() || GameStartDatas::isFirstLoading || _checkingGateUnlock)
        return;
    auto check = MapParts::Active().gateKeys.Lock();
    if (!check) {
        if (!warnedNoGateCheck_)
            Log::Warning("[HeartTimeManager] No gate-key check is available; the gate's free key waits.");
        warnedNoGateCheck_ = true;
        return;
    }
    // Set before Execute, because the callback that clears it could run at once.
    _checkingGateUnlock = true;
    std::weak_ptr<bool> alive = alive_;
    check->Execute(
        [this, alive] {
            if (alive.expired()) return;
            _checkingGateUnlock = false;
        },
        true);
}

engine::Routine HeartTimeManager::OneSecondRoutine(HeartTimeManager* self, std::weak_ptr<bool> alive) {
    while (!alive.expired()) {
        engine::WaitSeconds oneSecond(1.0);
        if (auto host = MapParts::Active().routines.Lock()) oneSecond = host->WaitForOneSecond();
        // The manager can be destroyed during this wait, so alive is tested again before self is
        // touched.
        co_await oneSecond;
        if (alive.expired()) co_return;
        self->CountUnlimitedHeartTime();
        self->CountHeartTime();
        self->CountUnlockKeyTime();
    }
}

}  // namespace FZ2
