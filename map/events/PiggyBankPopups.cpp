/*
 * Runs the three piggy-bank views over the manager and data services taken from Parts(). After a
 * won level the collect popup adds the new stars' points at once, then plays the count as routines
 * and hands the win on through GoOn. The world-map button opens the purchase popup, whose verified
 * purchase empties the jar, reopens the popup and fires PiggyBankPurchaseEvent; the button listens
 * for that event while enabled and redraws itself. The points live in the shared
 * PiggyBankDataManager, so a view shows a change only after it is redrawn.
 */
#include "map/events/PiggyBankPopups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/popups/PopupType.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "board/core/GameUtils.h"
#include "data/store/LocalDataManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/services/LevelEvents.h"
#include "level/play/PlayLinks.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "map/events/EventParts.h"
#include "map/events/EventUi.h"
#include "map/events/HoneyBoostManager.h"
#include "map/hud/WorldMapEffectManager.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Events {

using State = PiggyBankManager::PiggyBankState;
using Voxtel::Util::Log;
using namespace EventUi;

namespace {

// The enum values 0, 1 and 2 serve as indices into kJarSprites and _gbjHoneyJar, so the pictures
// and the enum must keep the same order.
int Index(State state) { return static_cast<int>(state); }

}  // namespace

// ---- PopUp_PiggyBank_Collect ---------------------------------------------------------------

void PopUp_PiggyBank_Collect::OnEnterState(const std::any&) { Init(); }

void PopUp_PiggyBank_Collect::SetJar(State state) {
    // The state is recorded even when the image is gone, because CountRoutine compares against it
    // to notice the next change.
    _curAnimationState = state;
    if (auto* jar = _imgHoneyJar.Get()) jar->SetSprite(kJarSprites[Index(state)]);
}

void PopUp_PiggyBank_Collect::Init() {
    manager_ = Parts().piggyBank.lock();
    data_ = Parts().piggyData.lock();
    // Routines of an earlier opening must end here, or an old EndRoutine could reach GoOn as well
    // and move the win on twice.
    StopAllRoutines();
    flashes = 0;
    // Without the services the gain is zero, but both routines still start below, since EndRoutine
    // is what leads to GoOn and the win's next popup.
    if (!manager_ || !data_) {
        Log::Warning("[PiggyBank] The collect popup opened without the piggy bank; the win goes on.");
        _preCoin = _getCoin = 0;
    } else {
        auto score = Parts().score.lock();
        auto clear = Parts().clear.lock();
        const int starsNow = score ? score->GetStarCount() : 0;
        // When the clear manager is gone, the stars before count as the stars now, which makes the
        // gain zero rather than paying for all stars again.
        const int starsBefore = clear ? clear->StarsSavedBeforeEnd() : starsNow;
        // With 1 star saved before, 3 now and 10 points a star, the gain is (3 - 1) * 10 = 20. A
        // replay that wins fewer stars than before is held at 0 and takes nothing out of the jar.
        _getCoin = std::max(0, starsNow - starsBefore) * data_->AddingPerStar();
        // The old count is read ahead of AddCurPoint because the animation starts from it. The
        // points are added here and not at the end of the count, so a popup hidden midway has
        // already credited them.
        _preCoin = data_->CurPoint();
        data_->AddCurPoint(_getCoin);
    }
    Write(_texGetCoin, "+" + std::to_string(_getCoin));
    Show(_gbjCoin, false);
    SetJar(manager_ ? manager_->StateOf(_preCoin) : State::UnPurchasable);
    // The frame is chosen by where the count will end, not where it starts: 480 points and a gain
    // of 30 against a maximum of 500 make 510, so FULL! stands from the beginning.
    const bool reachesFull = data_ && _preCoin + _getCoin >= data_->MaxCount();
    Show(_gbjCurCoinNonFull, !reachesFull);
    Show(_gbjCurCoinFull, reachesFull);
    Write(_texCurCoin, std::to_string(_preCoin));
    Show(_gbjEffectNonFull, false);
    Show(_gbjEffectFull, false);
    // The two routines run side by side. The count is done after about 2.5 seconds (0.7 + 1.0 +
    // 0.8) and EndRoutine goes on after about 4.1 (0.1 + 2.0 + 2.0); longer count constants need
    // longer waits there, or the popup closes in mid-count.
    StartRoutine(CountRoutine());
    StartRoutine(EndRoutine());
}

engine::Routine PopUp_PiggyBank_Collect::CountRoutine() {
    // A tween may outlast the popup, so its callback holds a weak reference and does nothing once
    // the popup is gone.
    engine::WeakRef<PopUp_PiggyBank_Collect> self(this);
    const int gain = _getCoin, before = _preCoin;
    engine::Tweens::Value(static_cast<float>(gain), 0.0f, kCountDownSeconds, [self](float v) {
        if (auto* p = self.Get()) Write(p->_texGetCoin, "+" + std::to_string(static_cast<int>(std::lround(v))));
    }).SetEase(engine::Ease::Linear);
    // Starting a tween does not wait for it, so this wait covers the count-down as well as the
    // pause: 0.7 + 1.0 seconds.
    co_await engine::WaitSeconds(kCountDownSeconds + kPauseSeconds);
    engine::Tweens::Value(static_cast<float>(before), static_cast<float>(before + gain), kCountUpSeconds, [self](float v) {
        auto* p = self.Get();
        if (!p) return;
        const int shown = static_cast<int>(std::lround(v));
        if (!p->data_ || !p->manager_) return;
        // The tween's end value can pass the maximum, so the number on show is capped, in step
        // with what CurPoint returns.
        Write(p->_texCurCoin, std::to_string(std::min(shown, p->data_->MaxCount())));
        const State state = p->manager_->StateOf(std::min(shown, p->data_->MaxCount()));
        // The state follows the number on show, so the jar changes as the count crosses a limit.
        // Going from 90 to 110 with a purchasable count of 100, it changes once, at 100; SetJar
        // then stores the new state, which keeps the later steps from restarting the fade.
        if (state != p->_curAnimationState) {
            ++p->flashes;
            p->SetJar(state);
            if (auto* jar = p->_imgHoneyJar.Get()) {
                jar->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
                engine::Tweens::Fade(jar, 1.0f, 0.25f);
            }
        }
    }).SetEase(engine::Ease::Linear);
    StartRoutine(PunchRoutine());
}

engine::Routine PopUp_PiggyBank_Collect::PunchRoutine() {
    // Eight beats of 0.1 seconds fill the 0.8 seconds of the count-up that CountRoutine has just
    // started. A new kCountUpSeconds needs a matching number of beats.
    for (int i = 0; i < 8; ++i) {
        AudioPlay_Manager::Lobby_HoneySpawn();
        if (auto* jar = _imgHoneyJar.Get()) {
            engine::GameObject* object = jar->GetGameObject();
            // A punch lasts as long as a beat, so the one before may not have settled yet;
            // returning to full scale first keeps leftovers from adding up.
            object->SetLocalScale(1.0f);
            engine::Tweens::PunchScale(object, {0.15f, 0.15f, 0.15f}, 0.1f).OnComplete([object = engine::ObjectRef(object)]() mutable {
                if (auto* o = object.Get()) o->SetLocalScale(1.0f);
            });
        }
        co_await engine::WaitSeconds(0.1);
    }
}

engine::Routine PopUp_PiggyBank_Collect::EndRoutine() {
    co_await engine::WaitSeconds(0.1);
    // The count before the win decides, so the full effect belongs to a jar that was already full
    // when the level was won.
    const bool wasFull = data_ && _preCoin >= data_->MaxCount();
    Show(wasFull ? _gbjEffectFull : _gbjEffectNonFull, true);
    co_await engine::WaitSeconds(2.0);
    if (auto* coin = _gbjCoin.Get()) {
        coin->SetActive(true);
        coin->SetLocalScale(0.0f);
        engine::Tweens::LocalScale(coin, 0.8f, 1.0f).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitSeconds(2.0);
    GoOn();
}

// Init must not run again here, as it would add the same stars' points a second time. CurPoint
// already includes the gain, so the final texts can be written directly.
void PopUp_PiggyBank_Collect::OnReenterState(const std::any&) {
    Write(_texGetCoin, "+0");
    if (data_) Write(_texCurCoin, std::to_string(data_->CurPoint()));
    StartRoutine(GoOnLater());
}

engine::Routine PopUp_PiggyBank_Collect::GoOnLater() {
    co_await engine::WaitSeconds(2.0);
    GoOn();
}

void PopUp_PiggyBank_Collect::GoOn() {
    auto popups = Popups();
    if (popups && popups->IsPopupOpened(PopupType::PiggyBankCollect)) popups->TurnOff(PopupType::PiggyBankCollect, true);
    auto boost = Parts().honeyBoost.lock();
    // The win takes one of two ways. With the honey boost available its popup carries the result
    // on, and no level-clear event is fired here; otherwise the event is fired first and the
    // completed popup follows.
    if (boost && boost->IsEnableHoneyBoost()) {
        boost->SetIngameResult(true);
        if (popups) popups->TurnOn(PopupType::HoneyBoost, PlayHoneyBoostPayload{true});
    } else {
        auto score = Parts().score.lock();
        Play::FireAnalytics(GameEvent::LevelClearEvent(GamePlayDatas::currentPlayLevel, score ? score->GetStarCount() : 0));
        if (popups) popups->TurnOn(PopupType::Completed);
    }
}

void PopUp_PiggyBank_Collect::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{520.0f, 560.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<PopUp_PiggyBank_Collect>();
    Kit::Title(*panel, "Piggy Bank");
    popup->_gbjEffectNonFull = Kit::Image(*panel, "_gbjEffectNonFull", "Eff_Boss_Gauge", {0.0f, 80.0f}, {260.0f, 260.0f})->GetGameObject();
    popup->_gbjEffectFull = Kit::Image(*panel, "_gbjEffectFull", "Eff_Levelball_now", {0.0f, 80.0f}, {280.0f, 280.0f})->GetGameObject();
    popup->_imgHoneyJar = Kit::Image(*panel, "_imgHoneyJar", kJarSprites[0], {0.0f, 80.0f}, {200.0f, 200.0f});
    popup->_texGetCoin = Kit::BodyText(*panel, "_texGetCoin", "+0", {0.0f, -70.0f}, {300.0f, 50.0f}, 40);
    // The two frames share one spot and Init shows one of them. The running count is built inside
    // this one, so it belongs to the non-full view.
    auto* nonFull = Kit::Image(*panel, "_gbjCurCoinNonFull", Kit::kInnerPanelSprite, {0.0f, -150.0f}, {260.0f, 60.0f});
    nonFull->SetDrawMode(engine::SpriteDrawMode::Sliced);
    popup->_gbjCurCoinNonFull = nonFull->GetGameObject();
    popup->_texCurCoin = Kit::BodyText(*nonFull->GetGameObject(), "_texCurCoin", "0", {20.0f, 0.0f}, {200.0f, 50.0f}, 30);
    Kit::Image(*nonFull->GetGameObject(), "Icon", "Icon_Honey", {-95.0f, 0.0f}, {44.0f, 44.0f});
    auto* full = Kit::Image(*panel, "_gbjCurCoinFull", Kit::kInnerPanelSprite, {0.0f, -150.0f}, {260.0f, 60.0f});
    full->SetDrawMode(engine::SpriteDrawMode::Sliced);
    popup->_gbjCurCoinFull = full->GetGameObject();
    Kit::BodyText(*full->GetGameObject(), "Text_Full", "FULL!", {0.0f, 0.0f}, {240.0f, 50.0f}, 32);
    popup->_gbjCoin = Kit::Image(*panel, "_gbjCoin", "Icon_Honey", {170.0f, 160.0f}, {90.0f, 90.0f})->GetGameObject();
}

// ---- PopUp_PiggyBank_Package ---------------------------------------------------------------

const char* PopUp_PiggyBank_Package::Description(State state) {
    switch (state) {
        case State::UnPurchasable: return "Get new stars to\nsave more Honey!";
        case State::Purchasable: return "Fill the jar for \nthe max sweetness!";
        case State::Full: return "Can't store more!\nBest time to savour!";
    }
    return "";
}

void PopUp_PiggyBank_Package::OnEnterState(const std::any&) {
    purchasing = false;
    SetUp();
}

void PopUp_PiggyBank_Package::SetUp() {
    // A service once found is kept; one still missing is looked up again on the next entry or
    // re-entry.
    if (!manager_) manager_ = Parts().piggyBank.lock();
    if (!data_) data_ = Parts().piggyData.lock();
    if (!manager_ || !data_) {
        Log::Warning("[PiggyBank] The purchase popup opened without the piggy bank.");
        return;
    }
    const State state = manager_->GetState();
    Write(_texCurPoint, std::to_string(data_->CurPoint()));
    Show(_gbjTexCurPointNotMax, state != State::Full);
    Show(_gbjTexCurPointMax, state == State::Full);
    Write(_texPointPerStar, "+" + std::to_string(data_->AddingPerStar()) + " per new star");
    Write(_texSliderElPurchasableCount, std::to_string(data_->PurchasableCount()));
    Write(_texSliderElMaxCount, std::to_string(data_->MaxCount()));
    // The floor of 1 keeps the divisions below defined while the maximum is 0, its value before
    // the data service is initialized.
    const float max = static_cast<float>(std::max(1, data_->MaxCount()));
    // The marker's share of the track: 300 of 500 gives 0.6, which puts it at -190 + 380 * 0.6 =
    // 38 from the centre. The clamp keeps it on the track when the purchasable count exceeds the
    // maximum.
    const float marker = std::clamp(static_cast<float>(data_->PurchasableCount()) / max, 0.0f, 1.0f);
    if (auto* object = _trSliderElPurchasable.Get())
        if (auto* rect = object->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({-kSliderWidth / 2 + kSliderWidth * marker, rect->AnchoredPosition().y});
    if (auto* fill = _collectPointSlider.Get())
        if (auto* rect = fill->GetGameObject()->GetComponent<engine::RectTransform>()) {
            const float value = std::clamp(static_cast<float>(data_->CurPoint()) / max, 0.0f, 1.0f);
            // The width is the fill: 250 of 500 points give 190. It never drops below 1, and an
            // empty jar hides the fill instead.
            rect->SetSize({std::max(1.0f, kSliderWidth * value), rect->Size().y});
            fill->GetGameObject()->SetActive(value > 0.0f);
        }
    Write(_texPrice, data_->GetPiggyBankPrice());
    for (int i = 0; i < 3; ++i) Show(_gbjHoneyJar[i], i == Index(state));
    Write(_texDescription, Description(state));
    Show(_gbjLightPurchasable, state != State::UnPurchasable);
    // A full jar can be bought too, so the buy button goes by "not UnPurchasable"; it and the grey
    // button are never shown together.
    Show(_gbjPurchasableButton, state != State::UnPurchasable);
    Show(_gbjUnPurchasableButton, state == State::UnPurchasable);
    Show(_gbjLightMax, state == State::Full);
}

namespace {

// The player's honey as the profile holds it.
int SavedHoney() {
    // The credit is stored as text. A missing profile, a missing member or text that does not
    // parse counts as 0.
    auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
    return user && user->fb_credit ? GameUtils::ParseInt(*user->fb_credit).value_or(0) : 0;
}

// "hard_currency_earned": honey the player got, where from.
class HardCurrencyEarnedEvent : public GameEvent::LevelAnalyticsEvent {
public:
    HardCurrencyEarnedEvent(std::string category, std::string id, int quantity)
        : category(std::move(category)), id(std::move(id)), quantity(quantity) {}
    std::string category, id;
    int quantity = 0;
    std::string EventName() const override { return "hard_currency_earned"; }
    Parameters EventParameters() const override {
        return {{"source_category", category}, {"source_id", id}, {"quantity", quantity}};
    }
};

}  // namespace

void PopUp_PiggyBank_Package::OnClickPurchase() {
    // The purchasing flag blocks further clicks until the store has answered. It is set only after
    // the purchase service is found, so a click without that service leaves the button usable.
    if (!manager_ || manager_->GetState() == State::UnPurchasable || purchasing) return;
    auto purchase = Parts().purchase.Lock();
    if (!purchase) return;
    purchasing = true;
    if (auto popups = Popups()) popups->ShowLoadingPopup();
    engine::WeakRef<PopUp_PiggyBank_Package> self(this);
    // Taken before the purchase starts, so that the callback can work out how much honey it
    // brought.
    const int honeyBefore = SavedHoney();
    purchase->BuyProduct(PiggyBankConstants::ProductId, [self, honeyBefore](bool verified) {
        auto popups = Popups();
        if (popups) popups->HideLoadingPopup();
        // The popup may be gone when the store answers. Only its flag and the flight's start point
        // depend on it; the jar is emptied and the events are fired either way.
        auto* popup = self.Get();
        if (popup) popup->purchasing = false;
        if (!verified) return;  // the points stay
        const EventParts& parts = Parts();
        if (auto flights = parts.flights.lock()) {
            engine::Vec3 from{};
            if (popup)
                if (auto* at = popup->_trHoneyEffect.Get()) from = at->Position();
            flights->CreateUIEffect(from, WorldMapEffectManager::EffectType::EffectType_Honey, 5, nullptr);
        }
        if (auto effects = parts.protocolEffects.Lock()) effects->RefreshTopBar();
        // The points must be reset before the popup reopens and before the purchase event is
        // fired, because both the popup and the map button read the count again at that time.
        if (auto data = parts.piggyData.lock()) data->ResetPoints();
        if (popups) {
            // The popup is closed and opened again to show the emptied jar. Its pointer is not
            // used from here on, since closing may end its life.
            popups->TurnOff(PopupType::PiggyBankPackage, false);
            popups->TurnOn(PopupType::PiggyBankPackage);
        }
        if (auto bus = parts.bus.Lock()) {
            bus->Fire(GameEvent::PiggyBankPurchaseEvent{});
            // The quantity is the stored honey now less the amount at the click: 120 before and
            // 620 after report 500. The event is fired as IAnalyticsEvent, the type named in the
            // call, not as its own class.
            bus->Fire<GameEvent::IAnalyticsEvent>(HardCurrencyEarnedEvent("piggybank", "pigybank", SavedHoney() - honeyBefore));
        }
    });
}

void PopUp_PiggyBank_Package::OnClickClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (manager_) manager_->RefreshShowWorldMap();
    if (auto popups = Popups()) popups->TurnOff(PopupType::PiggyBankPackage, false);
}

void PopUp_PiggyBank_Package::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 700.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<PopUp_PiggyBank_Package>();
    Kit::Title(*panel, "Piggy Bank");
    popup->_gbjLightMax = Kit::Image(*panel, "_gbjLightMax", "Eff_Levelball_now", {0.0f, 170.0f}, {250.0f, 250.0f})->GetGameObject();
    for (int i = 0; i < 3; ++i)
        popup->_gbjHoneyJar[i] =
            Kit::Image(*panel, "_gbjHoneyJar_" + std::to_string(i), kJarSprites[i], {0.0f, 170.0f}, {190.0f, 190.0f})->GetGameObject();
    // The three jars stand at the same place, so the third one marks where the honey flies from
    // whichever jar is showing.
    popup->_trHoneyEffect = popup->_gbjHoneyJar[2];
    auto* points = Kit::Image(*panel, "_gbjTexCurPointNotMax", Kit::kInnerPanelSprite, {0.0f, 40.0f}, {240.0f, 56.0f});
    points->SetDrawMode(engine::SpriteDrawMode::Sliced);
    popup->_gbjTexCurPointNotMax = points->GetGameObject();
    Kit::Image(*panel, "Icon_Honey", "Icon_Honey", {-90.0f, 40.0f}, {44.0f, 44.0f});
    popup->_texCurPoint = Kit::BodyText(*panel, "_texCurPoint", "0", {15.0f, 40.0f}, {180.0f, 50.0f}, 32);
    popup->_gbjTexCurPointMax = Kit::BodyText(*panel, "_gbjTexCurPointMax", "MAX", {150.0f, 40.0f}, {90.0f, 44.0f}, 28)->GetGameObject();
    popup->_texPointPerStar = Kit::BodyText(*panel, "_texPointPerStar", "", {0.0f, -12.0f}, {400.0f, 36.0f}, 22);
    auto* track = Kit::Image(*panel, "_trSliderLeft", "ScoreGauge_Frame", {0.0f, -60.0f}, {kSliderWidth + 16.0f, 36.0f});
    track->SetDrawMode(engine::SpriteDrawMode::Sliced);
    auto* fill = Kit::Image(*track->GetGameObject(), "_collectPointSlider", "ScoreGauge_Fill", {0.0f, 0.0f}, {kSliderWidth, 24.0f});
    fill->SetDrawMode(engine::SpriteDrawMode::Sliced);
    if (auto* rect = fill->GetGameObject()->GetComponent<engine::RectTransform>()) {
        // With the pivot on the left edge and the position at the track's left end, SetUp only has
        // to change the width for the bar to grow to the right.
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({-kSliderWidth / 2, 0.0f});
    }
    popup->_collectPointSlider = fill;
    auto* mark = Kit::Image(*track->GetGameObject(), "_trSliderElPurchasable", "ScoreGauge_Star_Off", {0.0f, 0.0f}, {36.0f, 36.0f});
    popup->_trSliderElPurchasable = mark->GetGameObject();
    // The lit star and the count label are children of the marker, so they move along when SetUp
    // places it.
    popup->_gbjLightPurchasable = Kit::Image(*mark->GetGameObject(), "_gbjLightPurchasable", "ScoreGauge_Star_On", {0.0f, 0.0f},
                                             {36.0f, 36.0f})->GetGameObject();
    popup->_texSliderElPurchasableCount =
        Kit::BodyText(*mark->GetGameObject(), "_texSliderElPurchasableCount", "", {0.0f, -34.0f}, {90.0f, 30.0f}, 20);
    Kit::Image(*track->GetGameObject(), "_trSliderElMax", "ScoreGauge_Star_On", {kSliderWidth / 2, 0.0f}, {40.0f, 40.0f});
    popup->_texSliderElMaxCount = Kit::BodyText(*track->GetGameObject(), "_texSliderElMaxCount", "", {kSliderWidth / 2, -34.0f},
                                                {90.0f, 30.0f}, 20);
    popup->_texDescription = Kit::BodyText(*panel, "_texDescription", "", {0.0f, -150.0f}, {460.0f, 80.0f}, 26);
    auto* buy = Kit::TextButton(*panel, "_gbjPurchasableButton", Kit::kGreenButton, "", {0.0f, -260.0f}, {260.0f, 84.0f});
    buy->OnClick().Subscribe([popup] { popup->OnClickPurchase(); });
    popup->_gbjPurchasableButton = buy->GetGameObject();
    // The price goes onto the buy button's own label, which is created empty and filled by SetUp.
    if (auto* label = buy->GetGameObject()->FindChild("Text")) popup->_texPrice = label->GetComponent<engine::UIText>();
    // This button takes the buy button's place while the jar cannot be bought yet; no click
    // handler is attached to it.
    auto* locked = Kit::TextButton(*panel, "_gbjUnPurchasableButton", Kit::kGreyButton, "NOT YET", {0.0f, -260.0f}, {260.0f, 84.0f});
    popup->_gbjUnPurchasableButton = locked->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnClickClose(); });
}

// ---- Btn_PiggyBank -----------------------------------------------------------------------

void Btn_PiggyBank::Force_Start() {
    if (auto* anchor = _cameraAnchor.Get()) {
        anchor->SetCamera(engine::Camera::Main());
        anchor->SetAnchor(engine::AnchorPoint::UpperRight);
        anchor->SetOffset({-65, -445});
        anchor->Apply();
    }
}

void Btn_PiggyBank::OnEnable() {
    if (!data_) data_ = Parts().piggyData.lock();
    if (!manager_) manager_ = Parts().piggyBank.lock();
    Refresh();
    // The flag keeps repeated enabling from registering the handler twice. Without a bus it stays
    // false, so the next enabling tries again.
    if (auto bus = Parts().bus.Lock(); bus && !listening_) {
        bus->RegisterEvent(this, &Btn_PiggyBank::OnPurchased);
        listening_ = true;
    }
}

void Btn_PiggyBank::OnDisable() {
    if (!listening_) return;
    // The bus was given this object's address, so the handler has to be taken off before the
    // button goes away. The flag is cleared even if the bus is already gone.
    if (auto bus = Parts().bus.Lock()) bus->UnregisterEvent(this, &Btn_PiggyBank::OnPurchased);
    listening_ = false;
}

void Btn_PiggyBank::Refresh() {
    if (!data_ || !manager_) return;
    const int points = data_->CurPoint();
    if (auto* jar = _jar.Get()) jar->SetSprite(kJarSprites[Index(manager_->StateOf(points))]);
    if (auto* text = _texCurPoint.Get()) text->SetText(std::to_string(points));
    // CurPoint is capped, so the full mark comes on exactly at the maximum. The pop badge starts
    // earlier, at the purchasable count, and stays on up to a full jar.
    Show(_gbjFull, points >= data_->MaxCount());
    Show(_gbjNonFull, points < data_->MaxCount());
    Show(_gbjPop, points >= data_->PurchasableCount());
}

void Btn_PiggyBank::OnClick() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (auto popups = Popups()) popups->TurnOn(PopupType::PiggyBankPackage);
}

}  // namespace FZ2::Events
