/*
 * Rebuilds the pending notifications from the saved lives and a few fixed delays. Losing focus and
 * quitting both lead to SetNotification, which cancels before it schedules, so repeated calls
 * replace the set instead of piling up. The constructor initialises the notification bridge that
 * the other methods go through.
 */
#include "app/state/Main.h"

#include "app/bridges/LocalNotification.h"
#include "app/settings/StaticSet.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Random.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

// Each of these sets is a local static, built on first use and alive until the program ends, so
// SetNotification can hold references into it.
const std::vector<std::string>& Main::OneLifeTexts() {
    static const std::vector<std::string> texts{"Would you like to RETRY last level 1 more time?",
                                                "One More Chance! One More Fun!", "One more play is NOW available!"};
    return texts;
}

const std::vector<std::string>& Main::LivesFullTexts() {
    static const std::vector<std::string> texts{"Wait for LIVES? Pollux Bear is ready!",
                                                "LIFE charging is over! It's time to play FRIMPO2.",
                                                "Are you ready to play FRIMPO2? Check your LIVES!"};
    return texts;
}

const std::vector<std::string>& Main::DailyBonusTexts() {
    static const std::vector<std::string> texts{"Today is another day. New Daily Bonus is ready!",
                                                "Don't you forget about your Daily Bonus? Come get it!",
                                                "Wonder your next Daily Bonus? This is the time for check."};
    return texts;
}

const std::vector<std::string>& Main::AbsentTexts() {
    static const std::vector<std::string> texts{"Too busy to play a game? Pollux Bear is waiting for you!",
                                                "Long time no see! Would you like to play FRIMPO2?",
                                                "Now LIFE Gauge is full, so it's good to play FRIMPO2!"};
    return texts;
}

Main::Main() : pickText([](int count) { return engine::Random::Shared().Range(0, count); }) {
    LocalNotification::Initialize();
}

void Main::ResetOverridesForTests() {
    HeartAddedNotificationForDebug = HeartFullNotificationForDebug = OneDayNotificationForDebug = -1;
    ThreeDaysNotificationForDebug = SevenDaysNotificationForDebug = FourTeenDaysNotificationForDebug = -1;
}

void Main::OnApplicationFocus(bool hasFocus) {
    // Runs for both directions of the change; on regaining focus it is the whole job.
    CancelAllNotification();
    if (!hasFocus) SetNotification();
}

void Main::OnApplicationQuit() { SetNotification(); }

void Main::CancelAllNotification() { LocalNotification::CancelAllPendingNotifications(); }

void Main::SetNotification() {
    CancelAllNotification();
    auto pick = [this](const std::vector<std::string>& texts) -> const std::string& {
        int index = pickText ? pickText(static_cast<int>(texts.size())) : 0;
        // A missing pickText or an index outside the set falls back to the first text, so the sets
        // must never be empty.
        if (index < 0 || index >= static_cast<int>(texts.size())) index = 0;
        return texts[static_cast<size_t>(index)];
    };
    // An override of 0 counts as set and gives a delay of 0; only a negative value keeps the
    // normal delay.
    auto delay = [](int32_t override, int64_t normal) -> int64_t { return override >= 0 ? override : normal; };
    auto send = [](int32_t id, int64_t seconds, const std::string& text) {
        LocalNotification::SendNotification(id, seconds, Title, text, ProfileName);
    };

    auto local = LocalDataManager::Load_LOCAL_INFO();
    auto user = LocalDataManager::Load_USER_INFO();
    // Without both saved records the two life notifications are left out, while ids 3 to 6 are
    // still scheduled.
    if (local && user) {
        const int64_t lives = local->heart;
        const int64_t maxLives = user->max_heart;
        // The branches exclude each other: with no lives left only id 1 is sent, although lives
        // are missing then too.
        if (lives == 0) {
            send(1, delay(HeartAddedNotificationForDebug, local->heart_process_time), pick(OneLifeTexts()));
        } else if (maxLives - lives > 0) {
            // heart_process_time covers the first missing life and each further one adds a full
            // MAX_HEART_PROCESS_TIME. With 2 of 5 lives and 100 on the timer this is 100 + 2 *
            // MAX_HEART_PROCESS_TIME. At full lives, or above the maximum, the branch is not
            // entered.
            const int64_t full =
                local->heart_process_time + (maxLives - lives - 1) * static_cast<int64_t>(StaticSet::MAX_HEART_PROCESS_TIME);
            send(2, delay(HeartFullNotificationForDebug, full), pick(LivesFullTexts()));
        }
    }
    send(3, delay(OneDayNotificationForDebug, kOneDay), pick(DailyBonusTexts()));
    // Ids 4 and 5 draw separately from the same set, so both can carry the same text.
    send(4, delay(ThreeDaysNotificationForDebug, kThreeDays), pick(AbsentTexts()));
    send(5, delay(SevenDaysNotificationForDebug, kSevenDays), pick(AbsentTexts()));
    send(6, delay(FourTeenDaysNotificationForDebug, kFourteenDays), kMissedYouText);
}

}  // namespace FZ2
