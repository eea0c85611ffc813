#pragma once
// The level-start popup (type LevelStart, template "Popup_Levelstart"):
// the level's number, the stars already won, the tokens its stars pay and
// the goal of its game mode, with the play button and the play-after-ad
// button (Btn_Play). Opened with a LevelStartPopupPayload.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Popup_Levelstart : public PopupBase, public IPopupEnterState {
public:
    std::array<engine::ObjectRef, 3> stars;              // star_1_MeshRenderer .. star_3_MeshRenderer
    engine::WeakRef<engine::UIText> textTitle;
    engine::WeakRef<engine::UIText> textToken;
    std::array<engine::ObjectRef, 5> goalImages;         // Goal_Img_01 .. Goal_Img_05
    std::array<engine::WeakRef<engine::UIText>, 5> goalTexts;  // textGoalResultMsg_01 .. _05
    engine::ObjectRef btnPlay_Tr;
    engine::ObjectRef btnAdsPlay;

    void OnEnterState(const std::any& argument) override;
    // Fills every element for one level.
    void Force_Start(int32_t level);
    void OnCloseButtonClicked();

    static void BuildTemplate(engine::GameObject& root);
};

// The two play buttons of the level-start popup.
class Btn_Play : public engine::Component {
public:
    // Plain play.
    void OnClick();
    // Play after a rewarded ad that grants extra moves.
    void Click_Ads_Play();

    // A life or unlimited time is left; otherwise the life store opens.
    static bool IsCheckLife();
    // Starts at once when the level's map data is current; otherwise after
    // the map-data answer.
    void CheckMapDataVersionBeforeStartGame();
    // Spends the life, copies the level's row into play and loads the play
    // scene. Does nothing when no life is left by now.
    static void StartGame();
    // The level's row into the in-game level record; false when the row is
    // missing (logged).
    static bool CopyGameDatas();

    // The level the last StartGame took a heart for (0: none). The win
    // gives that heart back.
    static inline int32_t heartTakenForLevel = 0;

    // The map-data version check and request (set by the world map's
    // wiring): whether the level's stored map data is current, and asking
    // for it (`done(succeeded)` called once). Unset: levels start with the
    // stored rows.
    static inline std::function<bool(int32_t level)> IsMapDataCurrent;
    static inline std::function<void(int32_t level, std::function<void(bool)> done)> RequestMapData;

private:
    engine::Routine CoStartGame();
};

namespace LevelFlow {
// A full-screen ad for `purpose` ("before_level_start", "after_level_quit"),
// as the level-start button shows it: the loading popup, the impression
// event, the interstitial, and on its result the interstitial terms
// restarted and `then` (at once without the ad layer).
void ShowInterstitial(const std::string& purpose, std::function<void()> then);
}  // namespace LevelFlow

}  // namespace FZ2
