/*
 * Drives the honey boost's gauge, result popup, notice popup and world-map button. On opening, the
 * result popup copies the service's grade into the gauge, then applies a pending result to both
 * and lets the gauge's completion callback decide whether another pass follows. Ad clicks are
 * ignored until _isSettingEnd marks the animation over, and closing goes through Route, which
 * picks the next step from _boostState. The service is held weakly and locked at use, so a
 * vanished one reads as grade 0 or no time left.
 */
#include "map/events/HoneyBoostPopups.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/popups/PopupType.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "map/events/EventParts.h"
#include "map/events/EventUi.h"
#include "map/flow/LevelFlowPorts.h"
#include "net/protocol/Protocol_m_json_game_data.h"

namespace FZ2::Events {

using Voxtel::Util::Log;
using namespace EventUi;


// ---- HoneyBoostGauge ----------------------------------------------------------------------

void HoneyBoostGauge::SetMarkOForGrade(int grade) {
    // Each step shows one of its two marks: grade 2 puts O at indices 0 and 1 and X from index 2
    // on.
    for (int i = 0; i < kSteps; ++i) {
        Show(_markOArray[i], i < grade);
        Show(_markXArray[i], i >= grade);
    }
}

void HoneyBoostGauge::ApplyGaugeForGrade() {
    SetMarkOForGrade(_currentGrade);
    if (auto* needle = _fullbarCenterPoint.Get()) needle->SetLocalRotationZ(HoneyBoostManager::NeedleAngle(_currentGrade));
}

// The service must still hold the grade from before the step to be animated, so this runs ahead of
// SetGrade.
void HoneyBoostGauge::SetHoneyBoostGauge() {
    auto boost = _honeyBoost.lock();
    _currentGrade = boost ? boost->GetUserGrade() : 0;
    ApplyGaugeForGrade();
}

float HoneyBoostGauge::NeedleAngleNow() const {
    auto* needle = _fullbarCenterPoint.Get();
    if (!needle) return 0.0f;
    float angle = needle->LocalRotationZ();
    // Maps 0 to 360 onto signed angles: 310 becomes -50, while 50 stays 50.
    return angle > 180.0f ? angle - 360.0f : angle;
}

// The marks switch only when the needle arrives. With _tweenTime at 0.7 it waits 0.7 seconds and
// turns for 0.7, so `done` comes after about 1.4.
void HoneyBoostGauge::RotateTo(int grade, std::function<void()> done) {
    // The tween may outlive the gauge: the marks go through the weak reference, while `done` runs
    // either way and must guard its own captures.
    engine::WeakRef<HoneyBoostGauge> self(this);
    auto finish = [self, grade, done = std::move(done)] {
        if (auto* gauge = self.Get()) gauge->SetMarkOForGrade(grade);
        if (done) done();
    };
    auto* needle = _fullbarCenterPoint.Get();
    if (!needle) {
        finish();
        return;
    }
    engine::Tweens::LocalRotateZ(needle, HoneyBoostManager::NeedleAngle(grade), _tweenTime)
        .SetDelay(_tweenTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(finish));
}

// The callback also runs when the gauge is already full, because the popup waits for it before it
// goes on.
void HoneyBoostGauge::EffectIncreaseGrade(std::function<void()> callback) {
    if (_currentGrade >= kSteps) {
        _currentGrade = kSteps;
        if (callback) callback();
        return;
    }
    const int was = _currentGrade++;
    // The step from 0 to 1 only swaps the first mark and calls back before returning; the needle
    // turns from the next step on.
    if (was == 0) {
        SetMarkOForGrade(1);
        if (callback) callback();
        return;
    }
    RotateTo(_currentGrade, std::move(callback));
}

void HoneyBoostGauge::EffectDecreaseGrade(std::function<void()> callback) {
    if (_currentGrade < 1) {
        _currentGrade = 0;
        if (callback) callback();
        return;
    }
    --_currentGrade;
    RotateTo(_currentGrade, std::move(callback));
}

// _currentGrade drops once while the tween replays that drop, so a second call would show the next
// lower step. The marks stay unchanged.
void HoneyBoostGauge::EffectLoopDecreaseGrade() {
    if (_currentGrade < 1) {
        _currentGrade = 0;
        return;
    }
    --_currentGrade;
    auto* needle = _fullbarCenterPoint.Get();
    if (!needle) return;
    _decreaseGradeEffectSequence.Kill();
    _decreaseGradeEffectSequence = engine::Tweens::NewSequence();
    // One round is a wait, a turn and a rest of _tweenTime each, about 2.1 seconds at 0.7; -1
    // repeats it until OnDisable or a new call kills it.
    _decreaseGradeEffectSequence
        .Append(engine::Tweens::LocalRotateZ(needle, HoneyBoostManager::NeedleAngle(_currentGrade), _tweenTime)
                    .SetDelay(_tweenTime)
                    .SetEase(engine::Ease::Linear))
        .AppendInterval(_tweenTime)
        .SetLoops(-1);
}

void HoneyBoostGauge::OnDisable() { _decreaseGradeEffectSequence.Kill(); }

// Fills the gauge's references except _honeyBoost, which the owner must set before
// SetHoneyBoostGauge, or the grade reads 0.
HoneyBoostGauge* HoneyBoostGauge::Build(engine::GameObject& parent, engine::Vec2 position) {
    using Kit = PopupTemplateKit;
    auto* frame = Kit::Image(parent, "HoneyBoostGauge", Kit::kInnerPanelSprite, position, {300.0f, 150.0f});
    frame->SetDrawMode(engine::SpriteDrawMode::Sliced);
    engine::GameObject& root = *frame->GetGameObject();
    auto* gauge = root.AddComponent<HoneyBoostGauge>();
    // The dial: three steps from left (empty) to right (full).
    auto* dial = Kit::Image(root, "Dial", "ScoreGauge_Frame", {0.0f, 20.0f}, {240.0f, 60.0f});
    dial->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The needle turns clockwise from the dial's left end (empty, 0) to its
    // right end (full, -100): its holder leans it 50 degrees to the left.
    engine::GameObject* holder = root.CreateChild("NeedleHolder");
    if (auto* rect = holder->AddComponent<engine::RectTransform>()) rect->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -25.0f}, {1.0f, 1.0f});
    // The lean adds to the pivot's turn: pivot angle 0 shows as 50, -50 as upright and -100 as
    // -50.
    holder->SetLocalRotationZ(50.0f);
    auto* pivot = Kit::Image(*holder, "_fullbarCenterPoint", "ScoreGauge_Star_On", {0.0f, 0.0f}, {30.0f, 30.0f});
    auto* needle = Kit::Image(*pivot->GetGameObject(), "Needle", "ScoreGauge_Fill", {0.0f, 40.0f}, {14.0f, 80.0f});
    needle->SetDrawMode(engine::SpriteDrawMode::Sliced);
    gauge->_fullbarCenterPoint = pivot->GetGameObject();
    for (int i = 0; i < kSteps; ++i) {
        // x is -80, 0 and 80 for indices 0 to 2. O and X share each place, since SetMarkOForGrade
        // shows one at a time.
        const engine::Vec2 at{-80.0f + 80.0f * static_cast<float>(i), -50.0f};
        gauge->_markOArray[i] = Kit::Image(root, "MarkO_" + std::to_string(i), Kit::kCheckMarkSprite, at, {40.0f, 40.0f})->GetGameObject();
        auto* x = Kit::BodyText(root, "MarkX_" + std::to_string(i), "X", at, {40.0f, 40.0f}, 30);
        x->SetColor({0.75f, 0.2f, 0.15f, 1.0f});
        gauge->_markXArray[i] = x->GetGameObject();
    }
    return gauge;
}

// ---- Popup_HoneyBoost -----------------------------------------------------------------

void Popup_HoneyBoost::OnEnterState(const std::any& argument) {
    // Cleared for each opening; left set, the popup would close without routing.
    _isExiting = false;
    _honeyBoost = Parts().honeyBoost;
    auto boost = _honeyBoost.lock();
    _boostState = HoneyBoostState::None;
    bool queued = false;
    // The pointer form of any_cast gives null on a type mismatch, so an empty argument passes both
    // tests and the state stays None.
    if (const auto* data = std::any_cast<HoneyBoostData>(&argument)) {
        _boostState = data->State;
        queued = true;
    } else if (const auto* play = std::any_cast<PlayHoneyBoostPayload>(&argument)) {
        // The first set flag wins: complete together with retry counts as Complete, and no flag at
        // all as Fail.
        _boostState = play->complete ? HoneyBoostState::Complete
                      : play->retry  ? HoneyBoostState::Retry
                      : play->quit   ? HoneyBoostState::Quit
                                     : HoneyBoostState::Fail;
        queued = true;
    }
    // Records the loss before SetHoneyBoostPopup reads it back through GetIngameResult.
    if (queued && _boostState != HoneyBoostState::Complete && boost) boost->SetIngameResult(false);
    if (auto* gauge = _gauge.Get()) {
        gauge->_honeyBoost = _honeyBoost;
        gauge->SetHoneyBoostGauge();
    }
    SetHoneyBoostPopup();
}

// Runs one pass over the pending result. A win steps up and calls this again through `done`, a
// loss steps down and stops, and no result settles the popup; so a chain of wins ends once
// GetIngameResult returns nothing.
void Popup_HoneyBoost::SetHoneyBoostPopup() {
    auto boost = _honeyBoost.lock();
    const std::optional<HoneyBoostData> data = boost ? boost->GetIngameResult() : std::nullopt;
    // Set before SetGrade, so both still go by the old grade; a win that fills the boost shows OK
    // and the full text in the following pass.
    SetButtonEnable(data);
    SetText(data);
    if (!data) {
        _isSettingEnd = true;
        SetPolluxImage(true);
        return;
    }
    _isSettingEnd = false;
    engine::WeakRef<Popup_HoneyBoost> self(this);
    const bool win = data->IsSuccess;
    // A loss needs no new pass: its text, picture and ad button stay, and only clicks are let
    // through again.
    auto done = [self, win] {
        auto* popup = self.Get();
        if (!popup) return;
        if (win)
            popup->SetHoneyBoostPopup();
        else
            popup->_isSettingEnd = true;
    };
    SetPolluxImage(win);
    if (boost) boost->SetGrade(win);
    if (auto* gauge = _gauge.Get()) {
        if (win)
            gauge->EffectIncreaseGrade(done);
        else
            gauge->EffectDecreaseGrade(done);
    } else {
        done();
    }
}

void Popup_HoneyBoost::SetButtonEnable(const std::optional<HoneyBoostData>& data) {
    auto boost = _honeyBoost.lock();
    // A pending loss counts as not full even at the top grade, which is not lowered yet, so the ad
    // button shows instead of OK.
    const bool full = boost && boost->GetUserGrade() >= HoneyBoostManager::MaxHoneyBoostValue && (!data || data->IsSuccess);
    Show(_buttonOK, full);
    Show(_buttonAD, !full);
}

void Popup_HoneyBoost::SetText(const std::optional<HoneyBoostData>& data) {
    Show(_normalText, false);
    Show(_fullText, false);
    Show(_lostText, false);
    auto boost = _honeyBoost.lock();
    if (data && !data->IsSuccess) {
        Show(_lostText, true);
        return;
    }
    const bool full = boost && boost->GetUserGrade() >= HoneyBoostManager::MaxHoneyBoostValue;
    Show(full ? _fullText : _normalText, true);
}

void Popup_HoneyBoost::SetPolluxImage(bool isComplete) {
    Show(_normalPollux, isComplete);
    Show(_lostPollux, !isComplete);
}

// Raises the boost one step in a fixed order: rewarded ad, server request, service grade, gauge,
// fresh pass. If either of the first two fails, the grade stays.
void Popup_HoneyBoost::OnClickShowAD() {
    if (!_isSettingEnd) return;
    auto ads = Parts().ads.Lock();
    if (!ads || !ads->IsEnableRewardAd()) {
        Log::Info("[HoneyBoost] No rewarded ad is ready; the grade stays.");
        return;
    }
    // Blocks further clicks while the ad and request run; each failure exit must set it back.
    _isSettingEnd = false;
    if (auto popups = Popups()) popups->ShowLoadingPopup();
    Play::FireAnalytics(GameEvent::RewardAdsImpressionEvent("honey_boost"));
    engine::WeakRef<Popup_HoneyBoost> self(this);
    ads->ShowRewardAd([self](bool rewarded) {
        // Done before `self` is checked, so the loading popup goes even if this popup no longer
        // exists.
        if (auto popups = Popups()) popups->HideLoadingPopup();
        auto* popup = self.Get();
        if (!popup) return;
        if (!rewarded) {
            popup->_isSettingEnd = true;
            return;
        }
        Play::FireAnalytics(GameEvent::RewardAdsFinishedEvent("honey_boost"));
        Network::Protocol_m_json_game_data::RequestWhenShowADOnHoneyBoost([self](bool handled) {
            auto* p = self.Get();
            if (!p) return;
            if (!handled) {
                Log::Warning("[HoneyBoost] The ad's step was not recorded by the game server; the grade stays.");
                p->_isSettingEnd = true;
                return;
            }
            if (auto boost = p->_honeyBoost.lock()) boost->SetGrade(true);
            auto* gauge = p->_gauge.Get();
            if (!gauge) {
                p->SetHoneyBoostPopup();
                return;
            }
            gauge->EffectIncreaseGrade([self] {
                if (auto* again = self.Get()) again->SetHoneyBoostPopup();
            });
        });
    });
}

void Popup_HoneyBoost::OnPopupClose() {
    if (_isExiting) return;
    // Set before Route, because turning the popup off can lead back here through OnExitState.
    _isExiting = true;
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    Route();
}

void Popup_HoneyBoost::OnExitState() { OnPopupClose(); }

void Popup_HoneyBoost::Route() {
    auto popups = Popups();
    const EventParts& parts = Parts();
    switch (_boostState) {
        case HoneyBoostState::None:
            if (popups && popups->IsPopupOpened(PopupType::HoneyBoost)) popups->TurnOff(PopupType::HoneyBoost, true);
            break;
        case HoneyBoostState::Complete: {
            auto score = parts.score.lock();
            // A missing score manager is reported as 0 stars. This road only turns on Completed
            // and does not turn this popup off itself.
            Play::FireAnalytics(GameEvent::LevelClearEvent(GamePlayDatas::currentPlayLevel, score ? score->GetStarCount() : 0));
            if (popups) popups->TurnOn(PopupType::Completed);
            break;
        }
        case HoneyBoostState::Retry:
            if (popups && popups->IsPopupOpened(PopupType::HoneyBoost)) popups->TurnOff(PopupType::HoneyBoost, false);
            InGame_PopupItem::RetryOrLeaveToMap();
            break;
        case HoneyBoostState::Fail:
        case HoneyBoostState::Quit: {
            // The popup closes before the clear manager is checked, so it goes down even when
            // there is no road to follow.
            if (popups && popups->IsPopupOpened(PopupType::HoneyBoost)) popups->TurnOff(PopupType::HoneyBoost, false);
            auto clear = parts.clear.lock();
            if (!clear) {
                Log::Warning("[HoneyBoost] The level's clear manager is gone; the result popup closes without its road.");
                break;
            }
            if (_boostState == HoneyBoostState::Fail)
                clear->After_5Plus_Close();
            else
                clear->AfterHoneyBoostClose();
            break;
        }
    }
}

// The two pictures, the three texts and the two buttons each share one position, so
// SetPolluxImage, SetText and SetButtonEnable must leave one of each group visible.
void Popup_HoneyBoost::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 640.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_HoneyBoost>();
    Kit::Title(*panel, "Honey Boost");
    popup->_normalPollux = Kit::Image(*panel, "_normalPollux", "Pollux_Success", {0.0f, 170.0f}, {140.0f, 150.0f})->GetGameObject();
    popup->_lostPollux = Kit::Image(*panel, "_lostPollux", "Pollux_Fail", {0.0f, 170.0f}, {140.0f, 150.0f})->GetGameObject();
    popup->_gauge = engine::WeakRef<HoneyBoostGauge>(HoneyBoostGauge::Build(*panel, {0.0f, 10.0f}));
    popup->_normalText = Kit::BodyText(*panel, "_normalText", "Win levels in a row\nto fill the boost!", {0.0f, -130.0f},
                                       {480.0f, 90.0f}, 28)->GetGameObject();
    popup->_fullText = Kit::BodyText(*panel, "_fullText", "Boost is full!\nYour boosters are ready.", {0.0f, -130.0f},
                                     {480.0f, 90.0f}, 28)->GetGameObject();
    popup->_lostText = Kit::BodyText(*panel, "_lostText", "The boost dropped a step.\nWatch an ad to keep it!",
                                     {0.0f, -130.0f}, {480.0f, 90.0f}, 28)->GetGameObject();
    auto* ok = Kit::TextButton(*panel, "_buttonOK", Kit::kGreenButton, "OK", {0.0f, -240.0f}, {220.0f, 84.0f});
    ok->OnClick().Subscribe([popup] { popup->OnPopupClose(); });
    popup->_buttonOK = ok->GetGameObject();
    auto* ad = Kit::TextButton(*panel, "_buttonAD", Kit::kOrangeButton, "+1 STEP (AD)", {0.0f, -240.0f}, {260.0f, 84.0f});
    ad->OnClick().Subscribe([popup] { popup->OnClickShowAD(); });
    popup->_buttonAD = ad->GetGameObject();
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnPopupClose(); });
}

// ---- Popup_HoneyBoostNotice ---------------------------------------------------------------

void Popup_HoneyBoostNotice::OnEnterState(const std::any&) {
    closing_ = false;
    _honeyBoost = Parts().honeyBoost;
    // Writes the time now, because Refresh waits 5 seconds before its first update.
    SetRemainingTime();
}

void Popup_HoneyBoostNotice::SetRemainingTime() {
    auto boost = _honeyBoost.lock();
    Write(_textTime, HoneyBoostManager::RemainingTimeText(boost ? boost->GetRemainingTime() : std::chrono::seconds(0)));
}

void Popup_HoneyBoostNotice::OnEnable() {
    _isCheckTime = true;
    StartRoutine(Refresh());
}

void Popup_HoneyBoostNotice::OnDisable() {
    // The flag ends the loop at its next check, and StopAllRoutines drops the wait in progress.
    _isCheckTime = false;
    StopAllRoutines();
}

engine::Routine Popup_HoneyBoostNotice::Refresh() {
    while (_isCheckTime) {
        co_await engine::WaitSeconds(5.0);
        SetRemainingTime();
    }
}

void Popup_HoneyBoostNotice::OnPopupClose() {
    if (closing_) return;
    // Set before TurnOff, so an OnExitState it raises does not play the sound again.
    closing_ = true;
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups(); popups && popups->IsPopupOpened(PopupType::HoneyBoostNotice))
        popups->TurnOff(PopupType::HoneyBoostNotice, true);
}

// Covers a close that did not come through the buttons; the exit is already under way, so TurnOff
// is not called.
void Popup_HoneyBoostNotice::OnExitState() {
    if (closing_) return;
    closing_ = true;
    AudioPlay_Manager::Lobby_Play_ClosePopup();
}

void Popup_HoneyBoostNotice::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{540.0f, 520.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_HoneyBoostNotice>();
    Kit::Title(*panel, "Honey Boost");
    Kit::Image(*panel, "Img_Pollux", "Pollux_Success", {0.0f, 110.0f}, {130.0f, 140.0f});
    Kit::BodyText(*panel, "Text_Notice", "Win levels in a row to fill the boost\nand start each level with boosters!",
                  {0.0f, -20.0f}, {480.0f, 90.0f}, 26);
    popup->_textTime = Kit::BodyText(*panel, "_textTime", "", {0.0f, -95.0f}, {300.0f, 44.0f}, 30);
    auto* ok = Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -180.0f}, {200.0f, 84.0f});
    ok->OnClick().Subscribe([popup] { popup->OnPopupClose(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnPopupClose(); });
}

// ---- ButtonHoneyBoost ---------------------------------------------------------------------

void ButtonHoneyBoost::Force_Start() {
    _honeyBoost = Parts().honeyBoost;
    if (auto* anchor = _cameraAnchor.Get()) {
        anchor->SetCamera(engine::Camera::Main());
        anchor->SetAnchor(engine::AnchorPoint::UpperLeft);
        anchor->SetOffset({80, -608});
        anchor->Apply();
    }
    auto boost = _honeyBoost.lock();
    if (boost && boost->IsEnableHoneyBoost()) SetRemainingTime();
}

void ButtonHoneyBoost::SetRemainingTime() {
    auto boost = _honeyBoost.lock();
    const auto left = boost ? boost->GetRemainingTime() : std::chrono::seconds(0);
    if (auto* label = _textTime.Get()) label->SetText(HoneyBoostManager::RemainingTimeText(left));
    // Hides the button below 5 + 1 = 6 seconds. Checks come 5 seconds apart, so 6 left stays now
    // and hides at about 1, and 5 left hides at once, before the time runs out.
    if (left.count() < CheckEndTime + AfterCheckEndToDisableTime && GetGameObject()) GetGameObject()->SetActive(false);
}

void ButtonHoneyBoost::OnEnable() {
    _isCheckTime = true;
    StartRoutine(Refresh());
}

void ButtonHoneyBoost::OnDisable() {
    _isCheckTime = false;
    StopAllRoutines();
}

engine::Routine ButtonHoneyBoost::Refresh() {
    while (_isCheckTime) {
        // SetRemainingTime's hiding limit builds on this wait, so the two must change together.
        co_await engine::WaitSeconds(CheckEndTime);
        SetRemainingTime();
    }
}

void ButtonHoneyBoost::OnClickHoneyBoost() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // Opened without an argument, the popup keeps state None, and closing it only turns it off.
    if (auto popups = Popups()) popups->TurnOn(PopupType::HoneyBoost);
}

}  // namespace FZ2::Events
