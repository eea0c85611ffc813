#pragma once
// The piggy bank's views: the collect popup shown after a won level that
// added stars ("PopUp_PiggyBank_Collect": the points count into the jar,
// then the win goes on to the honey boost or the completed popup), the
// purchase popup ("PopUp_PiggyBank_Package": the jar, its slider and the
// store purchase) and the world-map button with its badge.
#include <any>
#include <memory>

#include "app/events/GameEvents.h"
#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "map/events/PiggyBankManager.h"

namespace engine {
class UIText;
class UIImage;
class Label;
class SpriteRenderer;
}  // namespace engine

namespace FZ2::Events {

// The jar pictures of the three states.
inline constexpr const char* kJarSprites[3] = {"popup_store_honey_02", "popup_store_honey_04", "popup_store_honey_05"};

class PopUp_PiggyBank_Collect : public PopupBase, public IPopupEnterState, public IPopupReenterState {
public:
    static constexpr float kCountDownSeconds = 0.7f, kPauseSeconds = 1.0f, kCountUpSeconds = 0.8f;
    engine::ObjectRef _gbjCurCoinFull, _gbjCurCoinNonFull, _gbjCoin, _gbjEffectNonFull, _gbjEffectFull;
    engine::WeakRef<engine::UIText> _texCurCoin, _texGetCoin;
    engine::WeakRef<engine::UIImage> _imgHoneyJar;
    int _preCoin = 0;
    int _getCoin = 0;
    PiggyBankManager::PiggyBankState _curAnimationState = PiggyBankManager::PiggyBankState::UnPurchasable;
    int flashes = 0;  // jar picture changes of this opening

    void OnEnterState(const std::any& argument) override;
    // Back from under a stacked popup (its routines stopped while it was
    // hidden): the points are counted already; the win goes on shortly.
    void OnReenterState(const std::any& argument) override;
    void Init();

    static void BuildTemplate(engine::GameObject& root);

private:
    engine::Routine CountRoutine();
    engine::Routine PunchRoutine();
    engine::Routine EndRoutine();
    engine::Routine GoOnLater();
    void GoOn();
    void SetJar(PiggyBankManager::PiggyBankState state);
    std::shared_ptr<PiggyBankManager> manager_;
    std::shared_ptr<PiggyBankDataManager> data_;
};

class PopUp_PiggyBank_Package : public PopupBase, public IPopupEnterState, public IPopupReenterState {
public:
    engine::ObjectRef _gbjTexCurPointNotMax, _gbjTexCurPointMax, _trHoneyEffect;
    engine::ObjectRef _gbjHoneyJar[3];
    engine::ObjectRef _gbjLightPurchasable, _gbjLightMax, _trSliderElPurchasable, _gbjPurchasableButton,
        _gbjUnPurchasableButton;
    engine::WeakRef<engine::UIText> _texCurPoint, _texPointPerStar, _texSliderElPurchasableCount, _texSliderElMaxCount,
        _texDescription, _texPrice;
    engine::WeakRef<engine::UIImage> _collectPointSlider;  // its width is the fill
    static constexpr float kSliderWidth = 380.0f;
    bool purchasing = false;

    void OnEnterState(const std::any& argument) override;
    void OnReenterState(const std::any&) override { SetUp(); }
    void SetUp();
    void OnClickPurchase();
    void OnClickClose();
    static const char* Description(PiggyBankManager::PiggyBankState state);

    static void BuildTemplate(engine::GameObject& root);

private:
    std::shared_ptr<PiggyBankManager> manager_;
    std::shared_ptr<PiggyBankDataManager> data_;
};

// The world map's piggy-bank button (upper-right corner).
class Btn_PiggyBank : public engine::Component {
public:
    engine::ObjectRef _gbjNonFull, _gbjFull, _gbjPop;
    engine::WeakRef<engine::SpriteRenderer> _jar;
    engine::WeakRef<engine::Label> _texCurPoint;
    engine::WeakRef<engine::CameraAnchor> _cameraAnchor;

    void Force_Start();
    void Refresh();
    static void OnClick();
    void OnPurchased(const GameEvent::PiggyBankPurchaseEvent&) { Refresh(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PiggyBankManager> manager_;
    std::shared_ptr<PiggyBankDataManager> data_;
    bool listening_ = false;
};

}  // namespace FZ2::Events
