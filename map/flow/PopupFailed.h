#pragma once
// The level failure popups, opened in the play scene over the board:
//
// - PopupFailed (type Failed, template "Popup_Failed"): after the
//   out-of-moves offer was declined or after quitting the level. Retry and
//   Close; a life for a rewarded ad when the player has no life left; a
//   medium-rectangle ad or the paying players' decoration.
// - Popup_fail_LowPoint (type FailedLowPoint, template "Popup_fail_LowPoint"):
//   the goal was reached below the first star; counts the failure and sends
//   the level-end report (reason "3").
// - PopupStuck (types StuckRainbow ... StuckFireball, templates
//   "Popup_Stuck_..."): after the third failure in a row from level 6, Retry
//   and Close open one of them first; it suggests a booster to buy.
//
// Before the player retries or leaves, the level-fail ad offers may show
// (ILevelFailAds and IAdOfferRules ports; unbound: no offer, the step runs
// at once). The life for an ad is granted only when the ads backend granted
// the claim.
#include <any>
#include <array>
#include <functional>

#include "app/popups/PopupBase.h"
#include "app/popups/PopupType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class UIText;
}

namespace FZ2 {

// The shared roads of the failure popups.
namespace LevelFail {
// AdsEventType values used here.
constexpr int kLevelFail = 2;
constexpr int kLevelFailFreeItem = 14;
constexpr int kLevelFailSurpriseGift = 15;
constexpr int kDontLeaveNewbieGift = 16;

// The level-fail ad offer: the free-item offer when its rule passes, else
// the surprise gift, else `closeStep` at once.
void RunAdOffer(std::function<void()> closeStep);
// The stuck test of Retry and Close: on the third failure in a row from
// level 6 it resets the count, remembers the choice, opens a stuck popup
// and answers true.
bool OpenStuckWhenDue(bool willRetry);
// The stuck popup for level `level`: `draw(m)` gives an integer in [0, m).
PopupType ChooseStuckPopup(int level, const std::function<int(int)>& draw);
// Retry in place when a life is left (a life is spent), else back to the
// world map in STATE_STAGE_FAILED.
void RetryOrLeave(bool fireRetryEvents);
void Leave();
}  // namespace LevelFail

class PopupFailed : public PopupBase, public IPopupEnterState, public IPopupExitState {
public:
    engine::WeakRef<engine::UIText> popup_Title_txt;
    // Goal texts and icons, by game mode: collect, plug, endless, boss, honey chip.
    std::array<engine::WeakRef<engine::UIText>, 5> popup_Mission_txt;
    std::array<engine::ObjectRef, 5> popup_Mission_icon;
    engine::ObjectRef btnPlay_Tr;
    engine::ObjectRef btnAdsPlay;
    engine::ObjectRef _payUser;
    bool isClicking = false;
    bool _isClickRetry = false;
    bool _isClickClose = false;

    static constexpr float kRetryXWithAd = -1.402f;

    void OnEnterState(const std::any& payload) override;
    void OnExitState() override;
    void Click_Retry();
    void Click_Close();
    void Click_Ads_Play();

    // The goal line of the failed level's mode ("Knockdown 12 Bees" ...).
    static std::string GoalText(int mode, const std::string& goal);

    static void BuildTemplate(engine::GameObject& root);

private:
    void CloseMrec();
    void RetryStep();
    static engine::Routine RetryLater(engine::WeakRef<PopupFailed> self);
};

class Popup_fail_LowPoint : public PopupBase, public IPopupEnterState {
public:
    engine::WeakRef<engine::UIText> textScore;
    engine::WeakRef<engine::UIText> textScoreStar;
    bool isClicking = false;

    void OnEnterState(const std::any& payload) override;
    void Click_Retry();
    void Click_Close();

    static void BuildTemplate(engine::GameObject& root);
};

class PopupStuck : public PopupBase, public IPopupEnterState, public IPopupExitState {
public:
    enum class StuckPopupType { StuckHoneyDipper = 0, StuckLongGuideLine = 1, StuckRainbow = 2, StuckSwatter = 3, StuckFireball = 4 };

    StuckPopupType type = StuckPopupType::StuckRainbow;
    bool isClicked = false;

    void OnEnterState(const std::any& payload) override;
    void OnExitState() override;
    void OnClickBuy();
    void OnClickClose();

    // The purchase box's mode text of a stuck kind ("Rainbow", "Hammer" ...).
    static const char* ModeOf(StuckPopupType type);
    static PopupType PopupTypeOf(StuckPopupType type);

    static void BuildTemplate(engine::GameObject& root, StuckPopupType type);
};

}  // namespace FZ2
