/*
 * Runs the level's opening banner as a chain of timed steps: Force_Start leads to
 * Show_TargetAnimation, which starts the Popup_Close routine, and Popup_Close_End finishes. Each
 * step is reached from the tween or wait before it, with direct calls when the frame is gone or
 * this object is inactive, so the closing step still runs. start_ ties the delayed closing steps
 * to the start that scheduled them. Wire has to run first, as it supplies the goal total's source
 * and the tutorial's receiver.
 */
#include "level/popups/InGame_PopupManager.h"

#include "app/registry/Wiring.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "engine/render/Label.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/play/LevelNumbers.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/LevelParts.h"

namespace FZ2 {

namespace {

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::string InGame_PopupManager::BannerText(GameModeType gameMode, int goalTotal) {
    switch (gameMode) {
        case GamePlayDatas::GameMode_Plug: return "Collect " + std::to_string(goalTotal) + " Beehives";
        case GamePlayDatas::GameMode_Collect: return "Knockdown " + std::to_string(goalTotal) + " Bees";
        case GamePlayDatas::GameMode_Endless: return "Drop Bubbles into the pot";
        case GamePlayDatas::GameMode_Boss: return "Drop the honeycombs";
        case GamePlayDatas::GameMode_HoneyChip: return "Hit the honeychips";
        default: return "";
    }
}

void InGame_PopupManager::Wire(const LevelParts& parts) {
    _gameClearManager = Wiring::Require(parts.clear, "InGame_PopupManager", "clear manager");
    _gamePlayMain = Wiring::Require(parts.mainLink, "InGame_PopupManager", "main component");
}

void InGame_PopupManager::Force_Start() {
    ++start_;
    Show(Black_BG, true);
    Show(Popup_BG, true);
    const JSON_GAME* game = GamePlayDatas::Game();
    // A controller text that is not a number becomes 0 before ToGameMode; with no level record the
    // mode set earlier stays.
    if (game) GamePlayDatas::GameMode = ToGameMode(LevelNumbers::TryParseInt(game->controller).value_or(0));
    // The bounce callback carries no start number, so a bounce left over from an earlier start
    // could open the new banner too early.
    if (bounce_) bounce_.Kill();
    if (shrink_) shrink_.Kill();
    // All five are hidden because the previous start may have shown another mode's banner.
    for (const auto* banner : {&Popup_PlugMode, &Popup_CollectMode, &Popup_EndlessMode, &Popup_BossMode, &Popup_HoneyChipMode})
        Show(*banner, false);
    if (engine::GameObject* frame = Popup_BG.Get()) {
        bounce_ = engine::Tweens::NewSequence();
        bounce_.Append(engine::Tweens::LocalScale(frame, {1.7f, 1.7f, 1}, 0.05f))
            .Append(engine::Tweens::LocalScale(frame, {1.7f, 1.5f, 1}, 0.1f))
            .Append(engine::Tweens::LocalScale(frame, {1.5f, 1.7f, 1}, 0.15f))
            .Append(engine::Tweens::LocalScale(frame, {1.5f, 1.5f, 1}, 0.2f));
        bounce_.SetEase(engine::Ease::InOutQuad).SetLink(frame);
        engine::WeakRef<InGame_PopupManager> self(this);
        bounce_.OnComplete([self] {
            if (auto* me = self.Get()) me->Show_TargetAnimation();
        });
    } else {
        Show_TargetAnimation();
    }
    AudioPlay_Manager::InGame_Play_GameModePopup();
}

void InGame_PopupManager::Show_TargetAnimation() {
    auto clear = _gameClearManager.lock();
    // Read when the bounce ends, not in Force_Start; a clear manager that no longer exists counts
    // as 0.
    int total = clear ? clear->Collect_Count : 0;
    const GameModeType mode = GamePlayDatas::GameMode;
    engine::ObjectRef banner;
    engine::WeakRef<engine::Label> text;
    switch (mode) {
        case GamePlayDatas::GameMode_Plug: banner = Popup_PlugMode; text = PlugMode_Text; break;
        case GamePlayDatas::GameMode_Collect: banner = Popup_CollectMode; text = CollectMode_Text; break;
        case GamePlayDatas::GameMode_Endless: banner = Popup_EndlessMode; text = EndlessMode_Text; break;
        case GamePlayDatas::GameMode_Boss: banner = Popup_BossMode; text = BossMode_Text; break;
        case GamePlayDatas::GameMode_HoneyChip: banner = Popup_HoneyChipMode; text = HoneyChipMode_Text; break;
        default: break;
    }
    if (auto* label = text.Get()) label->SetText(BannerText(mode, total));
    Show(banner, true);
    // The routine needs an active object; without one the closing step is called at once, so the
    // popup state still reaches NONE.
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy())
        StartRoutine(Popup_Close(banner, start_));
    else
        Popup_Close_End();
}

engine::Routine InGame_PopupManager::Popup_Close(engine::ObjectRef banner, int start) {
    co_await engine::WaitSeconds(kBannerSeconds);
    // Example: start 1 waits here and a retry raises start_ to 2; 1 is not 2, so the old routine
    // ends without touching the retry's banner.
    if (start != start_) co_return;
    Show(banner, false);
    // Fetched after the wait, because the frame can disappear during it.
    engine::GameObject* frame = Popup_BG.Get();
    if (!frame) {
        Popup_Close_End();
        co_return;
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::LocalScale(frame, {1.7f, 1.7f, 1}, 0.05f))
        .Append(engine::Tweens::LocalScale(frame, {0, 0, 0}, 0.5f));
    sequence.SetEase(engine::Ease::InOutQuad).SetLink(frame);
    engine::WeakRef<InGame_PopupManager> self(this);
    sequence.OnComplete([self, start] {
        if (auto* me = self.Get(); me && start == me->start_) me->Popup_Close_End();
    });
    // Kept so that the next Force_Start can kill a shrink still running on the same frame.
    shrink_ = sequence;
}

void InGame_PopupManager::Popup_Close_End() {
    AudioPlay_Manager::InGame_BGM_Play();
    Show(Popup_BG, false);
    Show(Black_BG, false);
    if (auto main = _gamePlayMain.lock()) main->GetTutorial_Object();
    GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
}

}  // namespace FZ2
