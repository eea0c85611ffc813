#pragma once
// The honey boost's views: the three-step gauge (needle and O/X marks), the
// result popup ("Popup_HoneyBoost") that animates queued level results and
// routes the player on by the road that opened it, the notice popup
// ("Popup_HoneyBoost_Notice") and the world-map button with its count-down.
//
// The result popup's routing runs exactly once per opening, whether it is
// closed by its button or by the popup framework (the back key in play).
#include <any>
#include <functional>
#include <memory>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/core/Tween.h"
#include "map/events/HoneyBoostManager.h"

namespace engine {
class UIText;
}

namespace FZ2::Events {

class HoneyBoostGauge : public engine::Component {
public:
    static constexpr float Full = -100.0f;
    static constexpr float Half = -50.0f;
    static constexpr float Empty = 0.0f;
    static constexpr int kSteps = HoneyBoostManager::MaxHoneyBoostValue;

    engine::ObjectRef _fullbarCenterPoint;  // the needle's pivot
    engine::ObjectRef _markOArray[kSteps];
    engine::ObjectRef _markXArray[kSteps];
    std::weak_ptr<HoneyBoostManager> _honeyBoost;
    float _tweenTime = 0.7f;
    int _currentGrade = 0;

    void SetHoneyBoostGauge();
    void ApplyGaugeForGrade();
    void EffectIncreaseGrade(std::function<void()> callback);
    void EffectDecreaseGrade(std::function<void()> callback);
    // The warning of the quit and failure popups: the needle drops one step
    // again and again (the service's grade is not touched).
    void EffectLoopDecreaseGrade();
    void SetMarkOForGrade(int grade);
    float NeedleAngleNow() const;

    // Builds a gauge under `parent` at `position` (design pixels).
    static HoneyBoostGauge* Build(engine::GameObject& parent, engine::Vec2 position);

protected:
    void OnDisable() override;

private:
    void RotateTo(int grade, std::function<void()> done);
    engine::Sequence _decreaseGradeEffectSequence;
};

class Popup_HoneyBoost : public PopupBase, public IPopupEnterState, public IPopupExitState {
public:
    engine::ObjectRef _normalPollux, _lostPollux;
    engine::ObjectRef _normalText, _fullText, _lostText;
    engine::ObjectRef _buttonOK, _buttonAD;
    engine::WeakRef<HoneyBoostGauge> _gauge;
    std::weak_ptr<HoneyBoostManager> _honeyBoost;
    HoneyBoostState _boostState = HoneyBoostState::None;
    bool _isSettingEnd = false;
    bool _isExiting = false;

    // The argument: a HoneyBoostData, or the play scene's payload
    // (PlayHoneyBoostPayload); none from the world map.
    void OnEnterState(const std::any& argument) override;
    void SetHoneyBoostPopup();
    void SetButtonEnable(const std::optional<HoneyBoostData>& data);
    void SetText(const std::optional<HoneyBoostData>& data);
    void SetPolluxImage(bool isComplete);
    void OnClickShowAD();
    void OnPopupClose();
    void OnExitState() override;

    static void BuildTemplate(engine::GameObject& root);

private:
    void Route();
};

class Popup_HoneyBoostNotice : public PopupBase, public IPopupEnterState, public IPopupExitState {
public:
    engine::WeakRef<engine::UIText> _textTime;
    bool _isCheckTime = false;
    std::weak_ptr<HoneyBoostManager> _honeyBoost;

    void OnEnterState(const std::any& argument) override;
    void SetRemainingTime();
    void OnPopupClose();
    void OnExitState() override;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();
    bool closing_ = false;
};

// The world map's honey-boost button (upper-left corner).
class ButtonHoneyBoost : public engine::Component {
public:
    static constexpr int CheckEndTime = 5;
    static constexpr int AfterCheckEndToDisableTime = 1;
    engine::WeakRef<engine::CameraAnchor> _cameraAnchor;
    engine::WeakRef<engine::Label> _textTime;
    bool _isCheckTime = false;
    std::weak_ptr<HoneyBoostManager> _honeyBoost;

    void Force_Start();
    void SetRemainingTime();
    static void OnClickHoneyBoost();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();
};

}  // namespace FZ2::Events
