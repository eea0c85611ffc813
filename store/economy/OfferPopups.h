#pragma once
// The daily bonus (DailyBonus, "Popup_Daily_Bonus"), the starter pack
// (StarterPack, "Popup_StarterPack"), the timed sale (DefaultPromotion,
// "Popup_Event_Sale" in the event pool) and the daily spin (DailySpin).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "store/economy/StorePopupBase.h"

namespace engine {
class UIText;
}

namespace FZ2 {

// Six days of the 30-day streak; the server decides the day and the reward
// (daily_reward), and the grant is made by that command's answer.
class Popup_DailyBonus : public StorePopupBase, public IPopupEnterState {
public:
    static constexpr int kSlots = 6;
    struct Slot {
        engine::ObjectRef root, check, ready;
        engine::WeakRef<engine::UIText> day, reward;
    };
    std::array<Slot, kSlots> slots;
    engine::ObjectRef btnOpen, btnClose;
    int reservedIndex = -1;
    int reservedDay = 0;

    void OnEnterState(const std::any& argument) override;
    void SetSlot();
    void OnClickOpen();
    // The answer granted today's reward.
    void OnClickOpen_After();
    void OnCloseButtonClicked();
    // The first day of the six-day cycle holding `days`.
    static int FirstDayOfCycle(int days) { return days - ((days - 1) % 6); }
    static std::string RewardText(const std::string& type, const std::string& index, const std::string& count);

    static void BuildTemplate(engine::GameObject& root);
};

// The one-off offer of package 1 ("pakage_rainbow").
class Popup_StarterPack : public StorePopupBase, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    static constexpr const char* DataId = "1";
    std::array<engine::WeakRef<engine::UIText>, 4> item_text;
    engine::WeakRef<engine::UIText> ori_price_text, sale_price_text;
    bool isEffecting = false;

    void OnEnterState(const std::any& argument) override;
    void Force_Start();
    void Buy_PakageItem_1();
    void OnCloseButtonClicked();
    // A verified purchase: the offer is done.
    void OnClickEnd();

    static void BuildTemplate(engine::GameObject& root);
};

// The current sales promotion's product (from the game information's sales
// event) with a countdown to its end; without a running, unpaid promotion it
// says there is no sale and offers nothing.
class Popup_DefaultEvent : public StorePopupBase, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    engine::WeakRef<engine::UIText> textExpireTime, textProduct;
    engine::ObjectRef btnBuy, honeyEffectStartPoint;
    int nProductID = 0;
    std::string sProductName;

    void OnEnterState(const std::any& argument) override;
    void Force_Start();
    void UpdatePopupText();
    void Buy_EventProduct();
    void OnCloseButtonClicked();
    // "Expires in [Ndays ]HH:MM:SS".
    static std::string ExpireText(int64_t secondsLeft);

    static void BuildTemplate(engine::GameObject& root);

private:
    engine::Routine Countdown();
};

// The prize wheel alone: it turns and stops on its sector; no request, no
// grant.
class SpinController : public engine::Component {
public:
    engine::ObjectRef wheel_Tr;
    bool isRunSpin = false;
    void StartSpin(int rewardIdx);
    // Where the wheel rests for sector k and jitter r (degrees, [0, 360)).
    static float RestAngle(int k, int r);

private:
    engine::Routine CoSpin(int rewardIdx);
};

class Popup_DailySpin : public StorePopupBase {
public:
    int rewardIdx = 0;
    engine::WeakRef<SpinController> spinController;
    void Click_Spin();
    void OnCloseButtonClicked();

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2
