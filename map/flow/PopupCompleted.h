#pragma once
// The level-completed popup (type Completed, template "Popup_Completed"),
// opened in the play scene after a win: the level, the score and the stars
// won; it pays the stars' tokens, gives back the life the level took and
// leaves the world-map state for the map's arrival. (The win's result and
// its level-end report were applied once by the clear manager, before any
// result popup opened.) Its OK button (Btn_Completed_Ok) goes back to the
// world map, directly or after a rewarded ad that pays extra tokens.
#include <any>
#include <array>

#include "app/popups/PopupBase.h"
#include "app/settings/GameStartDatas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class PopupCompleted : public PopupBase, public IPopupEnterState, public IPopupExitState, public IPopupReenterState {
public:
    std::array<engine::ObjectRef, 3> getStar;       // GetStar_1 .. GetStar_3 (pop-in)
    std::array<engine::ObjectRef, 3> getStarLight;  // GetStar_Light_1 .. _3
    engine::ObjectRef payUser;
    engine::ObjectRef btnPlay_Tr;
    engine::ObjectRef btnAdsPlay;
    engine::WeakRef<engine::UIText> popUpTitle_TextMesh;
    engine::WeakRef<engine::UIText> scoreText_TextMesh;
    engine::WeakRef<engine::UIText> rewardTokens_TextMesh;
    std::array<engine::ObjectRef, 3> starRenderer;  // star_1_MeshRenderer .. _3
    bool isClickClose = false;

    // The set-up run each time the popup is shown.
    void OnEnterState(const std::any& argument) override;
    void OnExitState() override;
    // Back from under a stacked popup (a store, the connection popup): the
    // stars won are shown at once, the star effect having stopped while it
    // was hidden. Nothing is paid, recorded or reported again.
    void OnReenterState(const std::any& argument) override;
    void CheckPayUser();
    void ShowMREC();
    void SetPositionButtonAtEnableRewardAds();
    void OnCloseButtonClicked();
    void ClickOKButton() { isClickClose = true; }

    // The score as "#,##0".
    static std::string FormatScore(int score);
    // The world-map state a won level leaves (`level` cleared, `headmost`
    // the player's frontier level before the report raised it).
    static WorldMapState StateAfterWin(int level, int headmost, bool onGate);

    static void BuildTemplate(engine::GameObject& root);

private:
    static engine::Routine GetStar_Effect(engine::WeakRef<PopupCompleted> self, int starCount);
    engine::RoutineHandle starRoutine_;
    int starsWon_ = 0;  // as the last opening showed them
};

class Btn_Completed_Ok : public engine::Component {
public:
    engine::WeakRef<engine::UIText> cntText;
    engine::WeakRef<PopupCompleted> _completePopup;

    void Refresh();
    void OnClick();
    void Click_Ads_Play();
    static void MoveToWorldMap();

private:
    static engine::Routine CoMoveToWorldMap();
};

}  // namespace FZ2
