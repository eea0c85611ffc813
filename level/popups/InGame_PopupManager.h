#pragma once
// InGame_PopupManager: the game-mode banner that opens every level start
// and retry. The banner frame bounces in (0.5 s), the mode's banner shows
// its goal text for 2 s, the frame shrinks away (0.55 s); then the in-game
// music starts, the stage tutorial is handed over and the in-play popup
// state becomes NONE (the launcher's swap and the back key work from then).
//
// Banner texts (N = the goal total):
//   Plug       "Collect N Beehives"     Collect    "Knockdown N Bees"
//   Endless    "Drop Bubbles into the pot"
//   Boss       "Drop the honeycombs"    HoneyChip  "Hit the honeychips"
// A level of another mode shows no banner and goes straight on.
//
// Registered in the play scene's registry as a ready-made instance under its
// own class. Main thread only.
#include <array>
#include <string>

#include "board/core/GamePlayDatas.h"
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace engine {
class Label;
}

namespace FZ2 {

class GamePlay_GameClearManager;
class IGamePlay_Main;
struct LevelParts;

// Wire requires the clear manager and the main component.
class InGame_PopupManager : public engine::Component {
public:
    void Wire(const LevelParts& parts);

    static constexpr float kBannerSeconds = 2.0f;

    engine::ObjectRef Popup_PlugMode, Popup_CollectMode, Popup_EndlessMode, Popup_BossMode, Popup_HoneyChipMode;
    engine::WeakRef<engine::Label> PlugMode_Text, CollectMode_Text, EndlessMode_Text, BossMode_Text,
        HoneyChipMode_Text;
    engine::ObjectRef PlugMode_Anim, CollectMode_Anim, EndlessMode_Anim, BossMode_Anim, HoneyChipMode_Anim;
    engine::ObjectRef Popup_BG;
    engine::ObjectRef Black_BG;

    void Force_Start();
    void Show_TargetAnimation();
    void Popup_Close_End();

    // The banner text of a mode for a goal total.
    static std::string BannerText(GameModeType gameMode, int goalTotal);

private:
    engine::Routine Popup_Close(engine::ObjectRef banner, int start);
    engine::Sequence bounce_;
    engine::Tween shrink_;
    // Counts banner starts: the close of an earlier banner does nothing
    // after a retry showed a new one.
    int start_ = 0;
    std::weak_ptr<GamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<IGamePlay_Main> _gamePlayMain;
};

}  // namespace FZ2
