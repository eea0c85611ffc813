#pragma once
// The retry spin: after a failed level's last move the player may spin a
// wheel of eight slots for extra moves or a booster: free when a free spin
// is due, for a rewarded ad when the RETRY_SPIN offer passes, or for honey.
// The game server draws the slot (spin, or ad_reward after an ad); the
// wheel turns onto it and the prize is granted.
//
//   RetrySpinInfoManager   the server's wheel table, the paid spin's price,
//                          the free-spin allowance and its cool-down
//   Popup_AD_RetrySpin     the wheel popup (AD_RetrySpinPopup)
//
// Faults it guards against:
//   - a drawn slot outside the wheel, a slot the table does not hold and a
//     prize id without a prize are logged and grant nothing; the wheel is
//     unlocked again;
//   - a spin whose command gets no good answer (refused, failed, offline)
//     unlocks the wheel and brings the close button back;
//   - a second tap while a spin is asked for or running starts nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/game/offers/AdOfferPopups.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class IGamePlay_ItemManager;
class InGame_PopupItem;

class RetrySpinInfoManager {
public:
    struct Slot {
        int32_t spin_idx = 0;
        int32_t item_id = 0;
        int32_t reward_count = 0;
    };
    using Clock = std::function<double()>;  // wall clock, seconds

    explicit RetrySpinInfoManager(Clock now) : now_(std::move(now)) {}
    // The process's one instance (on the engine's wall clock).
    static std::shared_ptr<RetrySpinInfoManager> Shared();

    // The game-table answer's "respin" static section; a damaged one keeps
    // the table it replaces (logged).
    void SetRetrySpinSpecData(const nlohmann::ordered_json& table);
    // The prize id of the slot at that position from 0; nullopt outside the table.
    std::optional<int32_t> GetItemId(int index) const;
    int32_t GetRetrySpinPrice() const { return spinPrice_; }
    size_t SlotCount() const { return slots_.size(); }
    // The game info's respin record.
    void SetFreeSpinInfo(int32_t freeSpin, int64_t coolTime);
    bool IsAbleToUseFreeSpin() const;
    // Seconds to the next free spin (negative once passed).
    double FreeSpinTimeLeft() const;
    // After a free or honey spin, with the answer's cool-down.
    void UpdateSpinInfo(int64_t seconds);
    int32_t FreeSpins() const { return nFreeSpin_; }
    int64_t CoolTime() const { return ldCooltime_; }

private:
    Clock now_;
    std::vector<Slot> slots_;
    int32_t spinPrice_ = 0;
    int32_t nFreeSpin_ = 0;
    int64_t ldCooltime_ = 0;
    double freeSpinAvailableAt_ = 0;  // the earliest time before any game info
};

// What the wheel needs of the play scene, given when the play scene is built.
struct RetrySpinPlayParts {
    std::weak_ptr<IGamePlay_ItemManager> items;
    std::weak_ptr<InGame_PopupItem> itemPopup;
    static RetrySpinPlayParts& Active();
};

class Popup_AD_RetrySpin : public Popup_AD_DefaultPopup {
public:
    enum class EnumSpinType { FreeSpin = 0, ADFreeSpin = 1, HoneySpin = 2 };
    enum class EnumSpinReward { None = 0, More5Moves = 1, More15Moves = 2, LongguideLine = 3, RainbowBubble = 4,
                                HoneyDipper = 5, FireBall = 6 };
    struct SpinReward {
        EnumSpinType spinType = EnumSpinType::FreeSpin;
        int32_t credit = 0;
        int32_t rewardIdx = 0;
        int64_t cool_time = 0;
    };
    static constexpr int kSlots = 8;
    static constexpr float kSlotDegrees = 45.0f;
    static constexpr float kPrizeSeconds = 4.0f;

    void OnClickFreeSpin();
    void OnClickHoneySpin();
    void OnClickShowAD() override;
    void OnRewardCallBack() override;
    void OnFailedCallBack(bool isUserCancel) override;
    bool CheckHoneyToRetrySpin() const;
    bool IsAvailableToShowADSpin();
    void OpenAdRetrySpinAgain();
    void StartSpinEffect(EnumSpinType type, int32_t credit, int32_t rewardIdx, int64_t cool_time);
    void OnCloseButton();

    // The countdown text of a time left ("FREE Spin available again in 01:02:03").
    static std::string CountdownText(double secondsLeft);
    // Where the wheel rests for slot t (from 0) and jitter a (degrees, [0, 360)).
    static float RestAngle(int slot, int jitter);
    static const char* PrizeName(int prizeId);
    static const char* SlotName(int prizeId);

    bool isSpining = false;
    bool IsFlipperMoving = false;
    engine::ObjectRef goRewards, goFreeSpinButton, goADSpinButton, goHoneySpinButton, goWheelObject, goPin, goPinEffect,
        goCloseButton, goFreeSpinText;
    std::vector<engine::ObjectRef> goRewardList;  // prize 1 first
    std::vector<engine::WeakRef<engine::UIText>> slotLabels;  // slot 0 first
    engine::WeakRef<engine::UIText> textFreeSpinTimeLeft;
    SpinReward lastSpin;  // the spin under way or last ended

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialise();
    void InitRewards();
    engine::Routine Countdown();
    engine::Routine PrizeWindow(int prizeId);
    void SpinFailed(const char* why);
    void WheelSpinSlowDown(int slot);
    void EndSpin();
    void MoveFlipper();
    void MoveFlipper2();
    void PinMoveEnd();
    void EndPinEffect();
    void ShowRewardEffectWindow(int prizeId);
    // The prize; `onScreen`: the wheel is open (moves close it, a booster
    // brings the buttons back).
    void GrantPrize(int prizeId, bool onScreen);
    void ApplySpin();
    int DrawnPrize() const;
    void SettleNow();
    enum class SpinStage { None, Turning, PrizeShown };
    SpinStage spinStage_ = SpinStage::None;

    std::shared_ptr<RetrySpinInfoManager> info_;
    engine::RoutineHandle countdown_;
};

namespace RetrySpin {
void RegisterTemplate();
}

}  // namespace FZ2
