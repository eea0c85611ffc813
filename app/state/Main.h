#pragma once
// Schedules the game's local notifications whenever the player leaves it
// (declared twelfth in the persistent registry; focus and quit hooks).
//
// Losing focus or quitting cancels every pending notification and
// schedules a fresh set from the saved lives: id 1 "a life is back" when
// there are none, id 2 "lives are full" when some are missing, and always
// ids 3 to 6 after one, three, seven and fourteen days. Regaining focus
// cancels them all. Each text is drawn from its set every time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/registry/LifecycleHooks.h"

namespace FZ2 {

class Main : public Voxtel::IApplicationFocus, public Voxtel::IApplicationQuit {
public:
    static constexpr const char* ProfileName = "default";
    static constexpr const char* Title = "Frimpo2";

    static constexpr int32_t kOneDay = 86400;
    static constexpr int32_t kThreeDays = 259200;
    static constexpr int32_t kSevenDays = 604800;
    static constexpr int32_t kFourteenDays = 1209600;

    static const std::vector<std::string>& OneLifeTexts();
    static const std::vector<std::string>& LivesFullTexts();
    static const std::vector<std::string>& DailyBonusTexts();
    static const std::vector<std::string>& AbsentTexts();
    static constexpr const char* kMissedYouText = "We missed you, My friend. Have some fun with a free gift!";

    // Replace the delays of notifications 1 to 6 when 0 or more (set by the
    // developer console); -1 keeps the normal delay.
    inline static int32_t HeartAddedNotificationForDebug = -1;
    inline static int32_t HeartFullNotificationForDebug = -1;
    inline static int32_t OneDayNotificationForDebug = -1;
    inline static int32_t ThreeDaysNotificationForDebug = -1;
    inline static int32_t SevenDaysNotificationForDebug = -1;
    inline static int32_t FourTeenDaysNotificationForDebug = -1;

    // Initialises the local-notification bridge.
    Main();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    void CancelAllNotification();
    // Schedules the set (after cancelling every pending notification).
    void SetNotification();

    // Draws the index of one text of a set of `count` (tests pin it).
    std::function<int(int count)> pickText;

    static void ResetOverridesForTests();
};

}  // namespace FZ2
