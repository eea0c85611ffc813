#pragma once
// The popup framework: the game's dialog windows over whatever scene is
// current. One persistent service (declared eighth in the persistent
// registry, built with the PopupLayerComponent), alive for the process.
//
//   auto popups = Voxtel::Manager::Get<PopupManager>();
//   popups->TurnOn(PopupType::LevelStart, levelStartArgument);
//   popups->Show_MsgPopup_OK("Notice", "Your gift has arrived!", [] { ... });
//   if (auto* unlock = popups->GetPopup<Popup_Unlock>(PopupType::Unlock)) unlock->SetButtons();
//
// Rules (app/popups/README.md has them in full):
// - One popup at a time. Opening closes what is open first (its exit step
//   runs, PopupEvent(All, false) is raised) and then opens the new one
//   (PopupEvent(type, true)).
// - Opening with stackCurrentPopup covers the open popup instead: it is
//   pushed on a stack with the argument it was opened with (None too, when
//   nothing is open), hidden with its sub popups, keeps its state and runs
//   no exit step (IPopupCoveredState is told). A later close with
//   showStackedPopup reopens the top of the stack: the same object, shown
//   again with its sub popups, given back its argument through
//   IPopupReenterState and not entered a second time. A close without
//   showStackedPopup leaves the stack as it is.
// - A first-in-first-out queue of start-up popups that the world map drains
//   one by one: each close on the world map with an empty stack opens the
//   next entry. Offline, entries whose popup needs the network are dropped.
// - Sub popups are shown beside the open popup and closed by the next close.
// - The loading popup is held by tokens (LoadingType); None shows it
//   without holding it.
// - Popups are templates of the named pools ("PoolManager", and
//   "PoolManagerForEvent" for the promotion popup), spawned once, parented
//   under the popup layer and then only shown and hidden. A type without a
//   template (or whose pool lacks it) logs an error and shows the message
//   popup in its place, with a stand-in text.
//
// Main thread only; nothing is locked. Calls may come from inside popup
// steps (an exit step that opens another popup): every walk over the
// popup tables works on a copy.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupType.h"
#include "app/popups/PopUp_SimpleMsg.h"
#include "app/registry/TypeKey.h"
#include "app/scenes/ISceneChangeCover.h"
#include "app/util/Log.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

// One entry of the start-up queue. (`Arguement` keeps its historical spelling.)
struct StartUpPopupInfo {
    PopupType Type = PopupType::None;
    std::any Arguement;
};

class PopupManager {
public:
    // What the message popup shows when it stands in for a type without a
    // template.
    static constexpr const char* kStandInTitle = "Sorry";
    static constexpr const char* kStandInText = "This can't be opened right now.\nPlease try again later.";

    // Whether the game is online now (the connectivity service's IsOnline),
    // asked before a start-up popup that needs the connection is shown. The
    // boot hands it in; empty counts as offline.
    using OnlineQuery = std::function<bool()>;

    PopupManager(engine::WeakRef<PopupLayerComponent> popupLayerComponent, OnlineQuery isOnline);
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    // The connectivity as the boot handed it in (false when none was).
    bool IsOnline() const { return isOnline_ && isOnline_(); }

    // Raised synchronously with (type, opened) on every open and close.
    engine::Event<PopupType, bool>& PopupEvent() { return popupEvent_; }

    // ---- Opening and closing -------------------------------------------
    // Opens a popup; false only for None (nothing changes then).
    bool TurnOn(PopupType type, std::any argument = {}, bool stackCurrentPopup = false);
    // Closes the open popup; `type` is what PopupEvent and the tracker are
    // told (All when closing everything).
    void TurnOff(PopupType type, bool showStackedPopup = true);
    void TurnOffAll(bool showStackedPopup = true) { TurnOff(PopupType::All, showStackedPopup); }
    // The back key's close of the title, world map and play scenes: the
    // piggy-bank package first refreshes the piggy bank's world-map marks.
    void TurnOffCurrentPopup();

    bool IsPopupOpened() const { return currentPopupType_ != PopupType::None; }
    bool IsPopupOpened(PopupType type) const { return currentPopupType_ == type; }
    PopupType GetCurrentPopupType() const { return currentPopupType_; }

    // ---- Looking popups up ---------------------------------------------
    // The spawned object of that type; null when it has not been spawned.
    engine::GameObject* GetPopupObject(PopupType type) const;
    bool TryGetPopupObject(PopupType type, engine::GameObject*& object) const;
    // The popup component of class T; null when the type has not been
    // spawned, has no PopupBase, or its component is of another class (that
    // is logged as an error: the caller asked for the wrong class).
    template <class T>
    T* GetPopup(PopupType type) const;
    template <class T>
    bool TryGetPopup(PopupType type, T*& popup) const {
        popup = GetPopup<T>(type);
        return popup != nullptr;
    }

    // ---- Start-up queue ------------------------------------------------
    void AddStartUpPopup(PopupType type, std::any argument = {});
    // Removes every queued entry of that type.
    void RemoveStartUpPopup(PopupType type);
    void ClearStartUpPopupList() { startUpPopupList_.clear(); }
    bool HasStartUpPopups() const { return !startUpPopupList_.empty(); }
    const std::deque<StartUpPopupInfo>& StartUpPopups() const { return startUpPopupList_; }
    // Opens queued entries until one is open (nothing while a popup is open);
    // an empty queue runs the pet-tutorial check.
    void TurnOnStartUpPopup();

    // ---- Sub popups ----------------------------------------------------
    // Shows a spawned popup beside the open one (ignored when not spawned):
    // no blind, bounce, banner, event or tracking; the current type stays.
    void TurnOnSubPopup(PopupType type, std::any argument = {});
    const std::vector<PopupType>& SubPopups() const { return subPopupList_; }

    // The object every popup is parented to (null before the layer exists):
    // for a window of the platform's own (the desktop social sign-in).
    engine::GameObject* LayerObject() const;

    // ---- Message popups (SimpleMsg) ------------------------------------
    // One OK button.
    void Show_MsgPopup_OK(const std::string& title, const std::string& text, std::function<void()> okCallback,
                          bool stackCurrentPopup = true);
    // OK, and a No button that only closes.
    void Show_MsgPopup_Choice(const std::string& title, const std::string& text, std::function<void()> okCallback);
    // OK and No with their callbacks.
    void Show_MsgPopup_Choice(const std::string& title, const std::string& text, std::function<void()> okCallback,
                              std::function<void()> noCallback);
    // With a check-box line and a message type (Warning: OK only after the
    // box is ticked); No only closes.
    void Show_MsgPopup(const std::string& title, const std::string& text, const std::string& checkBoxText,
                       std::function<void()> okCallback, PopUp_SimpleMsg::MsgType msgType);

    // ---- Loading popup and circle --------------------------------------
    // Takes a token (None takes none) and shows the loading popup, unless the
    // first login of the run is under way. Before Force_Start there is no
    // loading popup: the token is only recorded.
    void ShowLoadingPopup(LoadingType loadingType = LoadingType::None);
    // Gives a token back; hides the loading popup when none is left.
    void HideLoadingPopup(LoadingType loadingType = LoadingType::None);
    bool IsLoadingPopupActive() const;
    // The popup is in this build (spawned, or its template is registered):
    // a button may offer it.
    bool IsAvailable(PopupType type) const;
    const std::vector<LoadingType>& LoadingTokens() const { return loadingTypes_; }
    void TurnOnLoadingCircleClip();
    void TurnOffLoadingCircleClip();

    // Title time: prespawns the flagged templates and spawns the loading
    // popup.
    void Force_Start();

    const PopupConstants& Constants() const { return popupConstants_; }
    size_t StackSize() const { return popupStack_.size(); }
    // The types on the stack, bottom first.
    std::vector<PopupType> StackedTypes() const;

private:
    OnlineQuery isOnline_;

    struct SpawnedPopup {
        engine::ObjectRef object;
        engine::WeakRef<PopupBase> component;  // empty when the template has none
    };

    // A covered popup: what it was opened with and what was shown of it.
    struct StackedPopup {
        PopupType type = PopupType::None;
        std::any argument;
        engine::ObjectRef object;          // empty when nothing was shown
        std::vector<PopupType> subPopups;  // shown beside it, hidden with it
    };

    // Opens `type`: a fresh opening, or the reopening of a covered popup.
    void Open(PopupType type, std::any argument, StackedPopup* reopened);
    void CoverCurrentPopup();
    void SpawnPopup(const char* poolName, PopupType type, const std::string& name);
    void PrespawnPopups(const char* poolName, const std::vector<PopupConstants::Entry>& table);
    engine::GameObject* ShowPopup(PopupType type, const std::any& argument, StackedPopup* reopened);
    void OpenBannerAds(PopupType type);
    void DisableAllPopups();
    void HandlePopupExitState(engine::GameObject* object);
    void HidePopupForCommingSoon();
    void TurnOffSubPopup();
    bool GetStartUpPopup(StartUpPopupInfo& info);
    bool DoesPopupRequireConnection(PopupType type) const;
    void TurnOnPetTutorial();
    void SetPromotionDeco(engine::GameObject* object) { (void)object; }
    void PlayOpeningBounce(engine::GameObject* object);
    void KeepLoadingOnTop();
    PopupBase* FindComponent(PopupType type) const;
    static void LogWrongPopupClass(PopupType type, const PopupBase& component, const std::string& wanted);

    engine::Event<PopupType, bool> popupEvent_;
    PopupType currentPopupType_ = PopupType::None;
    std::any currentArgument_;  // what the open popup was opened with
    engine::ObjectRef currentPopup_;
    engine::WeakRef<PopupLayerComponent> popupLayerComponent_;
    std::deque<StartUpPopupInfo> startUpPopupList_;
    std::vector<StackedPopup> popupStack_;
    std::vector<PopupType> subPopupList_;
    PopupConstants popupConstants_;
    std::map<PopupType, SpawnedPopup> popupObjectsByType_;
    engine::ObjectRef loadingPopup_;
    std::vector<LoadingType> loadingTypes_;
};

// What the scene service asks of the popups around a scene change
// (registered in the persistent registry under ISceneChangeCover beside
// PopupManager; it finds the manager in the registry at each call).
class PopupSceneChangeCover : public FZ2::Game::ISceneChangeCover {
public:
    void ShowLoadingPopup() override;
    void HideLoadingPopup() override;
    void TurnOffAllPopups() override;
};

template <class T>
T* PopupManager::GetPopup(PopupType type) const {
    PopupBase* component = FindComponent(type);
    if (!component) return nullptr;
    T* popup = dynamic_cast<T*>(component);
    if (!popup) LogWrongPopupClass(type, *component, Voxtel::TypeName<T>());
    return popup;
}
