#pragma once
// What the scene service asks of the popup framework around a scene change:
// the loading popup of kind None over the change, and closing every open
// popup (without reopening stacked ones) when leaving a scene other than the
// title. Until the popup framework is registered, SceneManager looks this
// interface up in the registry; without one it changes scenes uncovered.
namespace FZ2::Game {

class ISceneChangeCover {
public:
    virtual ~ISceneChangeCover() = default;
    // PopupManager.ShowLoadingPopup(LoadingType.None)
    virtual void ShowLoadingPopup() = 0;
    // PopupManager.HideLoadingPopup(LoadingType.None)
    virtual void HideLoadingPopup() = 0;
    // PopupManager.TurnOff(PopupType.All, false)
    virtual void TurnOffAllPopups() = 0;
};

}  // namespace FZ2::Game
