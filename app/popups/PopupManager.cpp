/*
 * Runs one current popup at a time, with a stack of covered popups, a list of sub popups and a
 * queue of start-up popups around it. TurnOn goes through Open, which first closes what is
 * showing, then has ShowPopup find or spawn the object and run its enter step. TurnOff hides
 * objects, runs exit steps and, when asked, reopens the top of the stack or, on the world map,
 * moves on to the start-up queue. Spawned objects are kept by type and reused, and Force_Start
 * fills that table in advance. The loading popup stays outside this flow and follows its own list
 * of reasons.
 */
#include "app/popups/PopupManager.h"

#include <algorithm>
#include <string>

#include "app/popups/PopupComingSoon.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Tween.h"

using Voxtel::Util::Log;
using FZ2::Ports::Port;

namespace {

// A value without a name is logged as its number, so the message still tells which kind was asked
// for.
std::string TypeText(PopupType type) {
    std::string_view name = PopupTypeName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
T* FindOn(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

std::shared_ptr<FZ2::Ports::IStartupFunnel> Funnel() { return Port<FZ2::Ports::IStartupFunnel>::Get(); }

}  // namespace

PopupManager::PopupManager(engine::WeakRef<PopupLayerComponent> popupLayerComponent, OnlineQuery isOnline)
    : isOnline_(std::move(isOnline)), popupLayerComponent_(std::move(popupLayerComponent)) {
    // Construction goes on without a layer: later uses test the reference, and popups are then
    // spawned with a null parent.
    if (!popupLayerComponent_) Log::Error("[PopupManager] No popup layer was given: popups cannot be shown.");
}

PopupManager::~PopupManager() = default;

// ---- Opening and closing ----------------------------------------------------

bool PopupManager::TurnOn(PopupType type, std::any argument, bool stackCurrentPopup) {
    // Refused before anything is covered, so such a call leaves the open popup and the stack as
    // they were.
    if (type == PopupType::None) return false;
    // Covering has to come before Open, whose closing step would otherwise run the exit step of
    // the popup meant to return. With A open, a stacked TurnOn of B pushes A, and closing B with
    // showStackedPopup set brings A back.
    if (stackCurrentPopup) CoverCurrentPopup();
    Open(type, std::move(argument), nullptr);
    return true;
}

void PopupManager::Open(PopupType type, std::any argument, StackedPopup* reopened) {
    // Closing with false keeps the stack and the start-up queue out of it. It must precede the two
    // assignments below, because TurnOff resets both the current type and its argument. Listeners
    // therefore hear All closed before they hear this type opened.
    TurnOff(PopupType::All, false);
    currentPopupType_ = type;
    currentArgument_ = argument;
    OpenBannerAds(type);
    // The popup's steps get this opening's own copy: they may open another
    // popup, which replaces currentArgument_.
    ShowPopup(type, argument, reopened);
    popupEvent_.Raise(type, true);
}

// Moves the current popup and its sub popups onto the stack without ending them. With nothing open
// it still pushes an entry, of type None, so that closing the new popup takes off that entry and
// not an older one.
void PopupManager::CoverCurrentPopup() {
    StackedPopup entry;
    entry.type = currentPopupType_;
    engine::GameObject* covered = nullptr;
    if (currentPopupType_ != PopupType::None) {
        entry.argument = currentArgument_;
        entry.object = currentPopup_;
        // The swap also empties the live list, so the close that follows runs no exit step on
        // these sub popups.
        entry.subPopups.swap(subPopupList_);
        covered = currentPopup_.Get();
        // Forgotten here, so the close that follows runs no exit step of it.
        currentPopup_.Reset();
    }
    if (covered) {
        covered->SetActive(false);
        for (PopupType sub : entry.subPopups) SetActive(GetPopupObject(sub), false);
    }
    popupStack_.push_back(std::move(entry));
    // Called last, when the object is hidden and its entry is already on the stack, so the hook
    // sees the finished state.
    if (auto* hook = FindOn<IPopupCoveredState>(covered)) hook->OnCoveredState();
}

std::vector<PopupType> PopupManager::StackedTypes() const {
    std::vector<PopupType> types;
    types.reserve(popupStack_.size());
    for (const auto& entry : popupStack_) types.push_back(entry.type);
    return types;
}

// Just these three kinds bring up the banner, and only when banners are enabled and none is
// showing yet.
void PopupManager::OpenBannerAds(PopupType type) {
    if (type != PopupType::AD_RetrySpinPopup && type != PopupType::NoticeWindow && type != PopupType::Settings) return;
    auto banner = Port<FZ2::Ports::IBannerAds>::Get();
    if (!banner) return;
    if (banner->IsEnableBannerAd() && !banner->IsBannerShowing()) banner->ShowBannerAd();
}

// Tries the covered object first, then one already spawned, then a fresh spawn from the type's
// pool, and at last the message popup. It returns null only when even that one cannot be had.
engine::GameObject* PopupManager::ShowPopup(PopupType type, const std::any& argument, StackedPopup* reopened) {
    // A covered popup comes back as it was left, on its own object (which
    // may be the message popup standing in for it).
    engine::GameObject* coveredObject = reopened ? reopened->object.Get() : nullptr;
    engine::GameObject* object = coveredObject ? coveredObject : GetPopupObject(type);
    if (!object) {
        if (auto name = popupConstants_.GetPopupPrefabName(type)) {
            const char* pool = popupConstants_.IsPromotionPopup(type) ? PoolUtils::kEventPool : PoolUtils::kGeneralPool;
            if (PoolUtils::GetPool(pool).HasTemplate(*name)) {
                SpawnPopup(pool, type, *name);
                object = GetPopupObject(type);
            }
        }
    }
    bool standIn = false;
    if (!object) {
        // Every popup of the catalogue has its template: one that has none
        // (or a kind outside the catalogue) is a fault, and the message
        // popup says that it cannot be opened.
        Log::Error(TypeText(type) + " is not defined. Display the message popup instead.");
        // The message popup may have been spawned earlier; it is taken from the table then, and
        // spawned only when it is not there.
        object = GetPopupObject(PopupType::SimpleMsg);
        if (!object) {
            SpawnPopup(PoolUtils::kGeneralPool, PopupType::SimpleMsg, PopupConstants::SimpleMessage);
            object = GetPopupObject(PopupType::SimpleMsg);
        }
        standIn = true;
    }

    currentPopup_ = object;
    if (!object) {
        Log::Error("[PopupManager] The message popup is not available either: nothing is shown for " + TypeText(type));
        return nullptr;
    }
    object->SetActive(true);
    // CommingSoon opens without the dimming layer; its own closing path does not touch the blind
    // either.
    if (type != PopupType::CommingSoon)
        if (auto* layer = popupLayerComponent_.Get()) SetActive(layer->BlindObject.Get(), true);

    if (coveredObject) {
        // Back from under a stacked popup: its sub popups come back with it,
        // and it is given its argument again but not entered a second time.
        subPopupList_ = reopened->subPopups;
        for (PopupType sub : subPopupList_) SetActive(GetPopupObject(sub), true);
        if (auto* reenter = FindOn<IPopupReenterState>(object)) reenter->OnReenterState(argument);
    } else if (standIn) {
        // A stand-in never shows what the last message said.
        if (auto* message = FindOn<PopUp_SimpleMsg>(object)) message->Init(kStandInTitle, kStandInText, nullptr, nullptr);
    } else if (auto* enter = FindOn<IPopupEnterState>(object)) {
        enter->OnEnterState(argument);
    }

    // The enter step may have closed it (or opened another popup) already.
    if (currentPopup_ == object && object->ActiveInHierarchy()) {
        // The ranking popup appears without the bounce; a popup already closed or replaced by its
        // enter step is excluded by the test above.
        if (type != PopupType::Rankbox_Scrollable) PlayOpeningBounce(object);
    }
    if (auto funnel = Funnel()) funnel->LogPopUpOpen(type);
    return object;
}

// Overshoots to 1.3, squashes along each axis in turn and settles at scale 1. The four steps add
// up to 0.05 + 0.10 + 0.15 + 0.20 = 0.5 seconds, played once.
void PopupManager::PlayOpeningBounce(engine::GameObject* object) {
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalScale(object, engine::Vec3{1.3f, 1.3f, 1.0f}, 0.05f))
        .Append(engine::Tweens::LocalScale(object, engine::Vec3{1.2f, 1.0f, 1.0f}, 0.10f))
        .Append(engine::Tweens::LocalScale(object, engine::Vec3{1.0f, 1.1f, 1.0f}, 0.15f))
        .Append(engine::Tweens::LocalScale(object, engine::Vec3{1.0f, 1.0f, 1.0f}, 0.20f))
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(1, engine::LoopType::Restart)
        .SetLink(object);
}

// The type picks the way of hiding and is what listeners and the funnel are told; it does not
// select which popup closes. For anything but CommingSoon all spawned popups are hidden, so
// passing All or the open type has the same effect on screen.
void PopupManager::TurnOff(PopupType type, bool showStackedPopup) {
    // Cleared first, so exit steps and listeners find no current popup and may open one of their
    // own.
    currentPopupType_ = PopupType::None;
    currentArgument_.reset();

    if (type == PopupType::CommingSoon) {
        HidePopupForCommingSoon();
    } else {
        DisableAllPopups();
    }

    TurnOffSubPopup();

    // The reference is dropped before the exit step runs, so a nested TurnOff from that step
    // cannot run it a second time.
    engine::GameObject* closed = currentPopup_.Get();
    currentPopup_.Reset();
    HandlePopupExitState(closed);

    popupEvent_.Raise(type, false);

    if (showStackedPopup) {
        // The stack goes before the queue: start-up popups get their turn only when nothing is
        // left to reopen and the world map is the current scene.
        if (!popupStack_.empty()) {
            // Taken off the stack by value before Open, whose popup steps may push or pop entries
            // themselves. The local entry stays alive for the whole call, which keeps the pointer
            // given to Open valid.
            StackedPopup reopen = std::move(popupStack_.back());
            popupStack_.pop_back();
            // None on the stack reopens nothing (and drains no queue).
            if (reopen.type != PopupType::None) Open(reopen.type, reopen.argument, &reopen);
        } else {
            auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
            if (scenes && scenes->IsCurrentScene(FZ2::Game::SceneType::WorldMap)) TurnOnStartUpPopup();
        }
    }

    // A popup reopened above has logged its opening by now, so the exit of the closed one is
    // logged after it.
    if (auto funnel = Funnel()) funnel->LogPopUpExit(type);
}

void PopupManager::TurnOffCurrentPopup() {
    // The type must be read before TurnOff, which resets it to None.
    if (currentPopupType_ == PopupType::PiggyBankPackage)
        if (auto marks = Port<FZ2::Ports::IPiggyBankMarks>::Get()) marks->RefreshShowWorldMap();
    // The type is passed by value, so the reset inside TurnOff does not change what is reported.
    // With nothing open this still takes an entry off the stack.
    TurnOff(currentPopupType_, true);
}

// Works on a copy of the references, because deactivating an object may run code that spawns a
// popup and changes the map during the walk.
void PopupManager::DisableAllPopups() {
    std::vector<engine::ObjectRef> objects;
    objects.reserve(popupObjectsByType_.size());
    for (const auto& [type, spawned] : popupObjectsByType_) objects.push_back(spawned.object);
    for (const auto& object : objects) SetActive(object.Get(), false);
    if (auto* layer = popupLayerComponent_.Get()) SetActive(layer->BlindObject.Get(), false);
}

void PopupManager::HidePopupForCommingSoon() {
    engine::GameObject* object = GetPopupObject(PopupType::CommingSoon);
    if (!object) return;
    auto* comingSoon = object->GetComponent<PopupComingSoon>();
    // Without the component, or when not visible, there is no closing step to wait for and the
    // object is switched off at once.
    if (!comingSoon || !object->ActiveInHierarchy()) {
        object->SetActive(false);
        return;
    }
    // The callback holds a reference and looks the object up when it runs, so an object gone by
    // then is skipped.
    engine::ObjectRef ref = object;
    comingSoon->HidePopup([ref] { SetActive(ref.Get(), false); });
}

// Empties the member list before the first exit step, so a step that adds a sub popup does not
// disturb this loop, and a nested call does not repeat these exits.
void PopupManager::TurnOffSubPopup() {
    std::vector<PopupType> subPopups;
    subPopups.swap(subPopupList_);
    for (PopupType type : subPopups) {
        engine::GameObject* object = GetPopupObject(type);
        if (!object) continue;
        object->SetActive(false);
        HandlePopupExitState(object);
    }
}

// The exit step is optional: a null object or one without the interface is passed over.
void PopupManager::HandlePopupExitState(engine::GameObject* object) {
    if (auto* exit = FindOn<IPopupExitState>(object)) exit->OnExitState();
}

// ---- Looking popups up ------------------------------------------------------

engine::GameObject* PopupManager::GetPopupObject(PopupType type) const {
    auto it = popupObjectsByType_.find(type);
    // Null covers both a type never spawned and one whose object is gone; either way SpawnPopup
    // may create it again.
    return it == popupObjectsByType_.end() ? nullptr : it->second.object.Get();
}

bool PopupManager::TryGetPopupObject(PopupType type, engine::GameObject*& object) const {
    object = GetPopupObject(type);
    return object != nullptr;
}

PopupBase* PopupManager::FindComponent(PopupType type) const {
    auto it = popupObjectsByType_.find(type);
    return it == popupObjectsByType_.end() ? nullptr : it->second.component.Get();
}

void PopupManager::LogWrongPopupClass(PopupType type, const PopupBase& component, const std::string& wanted) {
    Log::Error("[PopupManager] The popup of " + TypeText(type) + " is a " + Voxtel::TypeKey::OfObject(component).Name() +
               ", not a " + wanted + ": nothing is returned.");
}

// ---- Spawning ---------------------------------------------------------------

engine::GameObject* PopupManager::LayerObject() const {
    auto* component = popupLayerComponent_.Get();
    return component ? component->LayerTransform.Get() : nullptr;
}

void PopupManager::SpawnPopup(const char* poolName, PopupType type, const std::string& name) {
    // An existing object makes this a no-op, which keeps one live instance per type in the table.
    if (name.empty() || GetPopupObject(type)) return;
    engine::Pool& pool = PoolUtils::GetPool(poolName);
    if (!pool.HasTemplate(name)) {
        Log::Error("The prefab of " + name + " isn't registered in pool manager.");
        return;
    }
    engine::GameObject* layer = nullptr;
    if (auto* component = popupLayerComponent_.Get()) layer = component->LayerTransform.Get();
    engine::GameObject* object = pool.Spawn(name, layer);
    if (!object) return;
    object->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Spawned hidden; ShowPopup or TurnOnSubPopup activates it when it is needed.
    object->SetActive(false);

    SpawnedPopup spawned;
    spawned.object = object;
    if (auto* component = object->GetComponent<PopupBase>()) {
        spawned.component = component;
    } else {
        Log::Error(TypeText(type) + " doesn't have a PopupBase class. Popup may not work well.");
    }
    // Recorded even without a PopupBase, so the popup can still be shown, though FindComponent
    // then yields null. A stale entry of the same type is overwritten.
    popupObjectsByType_[type] = spawned;
    if (popupConstants_.CanBePromotionPopup(type)) SetPromotionDeco(object);
    // The new object joins the same parent as the loading popup, which is therefore moved back to
    // the end.
    KeepLoadingOnTop();
}

void PopupManager::KeepLoadingOnTop() {
    if (auto* loading = loadingPopup_.Get()) loading->SetAsLastSibling();
}

void PopupManager::PrespawnPopups(const char* poolName, const std::vector<PopupConstants::Entry>& table) {
    // Gathers the absent names into a single log line instead of one per popup.
    std::string absent;
    for (const auto& [type, info] : table) {
        // Skips entries without a value, such as All and None, and those not marked for
        // prespawning.
        if (!info || !info->NeedToPrespawn || info->PrefabName.empty()) continue;
        if (GetPopupObject(type)) continue;
        // A popup this build does not have is not preloaded; opening it
        // shows the stand-in message instead.
        if (!PoolUtils::GetPool(poolName).HasTemplate(info->PrefabName)) {
            absent += (absent.empty() ? "" : ", ") + info->PrefabName;
            continue;
        }
        SpawnPopup(poolName, type, info->PrefabName);
    }
    if (!absent.empty()) Log::Info("[PopupManager] Not in this build, so not preloaded: " + absent);
}

bool PopupManager::IsAvailable(PopupType type) const {
    if (GetPopupObject(type)) return true;
    auto name = popupConstants_.GetPopupPrefabName(type);
    if (!name || name->empty()) return false;
    const char* pool = popupConstants_.IsPromotionPopup(type) ? PoolUtils::kEventPool : PoolUtils::kGeneralPool;
    return PoolUtils::GetPool(pool).HasTemplate(*name);
}

// Types already spawned are skipped and an existing loading popup is kept, so a repeated call
// fills in only what is absent.
void PopupManager::Force_Start() {
    PrespawnPopups(PoolUtils::kGeneralPool, popupConstants_.PopupPrefabNamesByType());
    PrespawnPopups(PoolUtils::kEventPool, popupConstants_.PromotionPopupPrefabNamesByType());

    // The loading popup is held in its own reference and not in popupObjectsByType_, so closing
    // all popups leaves it visible.
    if (!loadingPopup_) {
        engine::Pool& pool = PoolUtils::GetGeneralPool();
        const std::string name = PopupConstants::GetLoadingPopupName();
        if (!pool.HasTemplate(name)) {
            Log::Error("The prefab of " + name + " isn't registered in pool manager.");
        } else {
            engine::GameObject* layer = nullptr;
            if (auto* component = popupLayerComponent_.Get()) layer = component->LayerTransform.Get();
            if (engine::GameObject* loading = pool.Spawn(name, layer)) {
                loading->SetLocalPosition({0.0f, 0.0f, 0.0f});
                loading->SetActive(false);
                loadingPopup_ = loading;
            }
        }
    }
    currentPopupType_ = PopupType::None;
}

// ---- Start-up queue ---------------------------------------------------------

void PopupManager::AddStartUpPopup(PopupType type, std::any argument) {
    // Entries are served first in, first out, and the same type may be queued more than once.
    startUpPopupList_.push_back({type, std::move(argument)});
}

void PopupManager::RemoveStartUpPopup(PopupType type) {
    std::erase_if(startUpPopupList_, [type](const StartUpPopupInfo& info) { return info.Type == type; });
}

// The entry leaves the queue as it is handed over; on an empty queue `info` is left untouched.
bool PopupManager::GetStartUpPopup(StartUpPopupInfo& info) {
    if (startUpPopupList_.empty()) return false;
    info = std::move(startUpPopupList_.front());
    startUpPopupList_.pop_front();
    return true;
}

// Judged by the interface on the spawned component, so a type with no spawned component gives
// false.
bool PopupManager::DoesPopupRequireConnection(PopupType type) const {
    auto it = popupObjectsByType_.find(type);
    if (it == popupObjectsByType_.end()) return false;
    PopupBase* component = it->second.component.Get();
    return component && dynamic_cast<IRequireNetoworkConnection*>(component) != nullptr;
}

// Takes entries until one opens. With an absent popup, an offline one that needs a connection, and
// a third that can open, one call drops the first two and shows the third; later entries wait for
// the next close that reaches the queue. An empty queue leads to the pet tutorial instead.
void PopupManager::TurnOnStartUpPopup() {
    while (!IsPopupOpened()) {
        StartUpPopupInfo info;
        if (!GetStartUpPopup(info)) {
            TurnOnPetTutorial();
            return;
        }
        // Drops further entries of this type, so several queued requests show it once.
        if (info.Type == PopupType::PiggyBankPackage) RemoveStartUpPopup(PopupType::PiggyBankPackage);
        // A start-up popup this build does not have is left out rather than
        // greeting the player with the stand-in message.
        if (!IsAvailable(info.Type)) {
            Log::Info("[PopupManager] Start-up popup " + TypeText(info.Type) + " is not in this build: left out.");
            continue;
        }

        const bool online = IsOnline();
        // An entry that fails this test has already left the queue and is not put back for a later
        // time online.
        if (online || !DoesPopupRequireConnection(info.Type)) {
            // TurnOn refuses only None; the loop then takes the next entry.
            if (TurnOn(info.Type, std::move(info.Arguement), false)) return;
        }
    }
}

// Each test must pass before the tutorial starts: the service's own condition, loaded user info
// with a gid of at least 15, no recorded disconnection, and the tutorial not yet completed.
void PopupManager::TurnOnPetTutorial() {
    auto tutorial = Port<FZ2::Ports::IWorldMapPetTutorial>::Get();
    if (!tutorial || !tutorial->IsTutorialCondition(1)) return;
    auto userInfo = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
    if (!userInfo || userInfo->gid < 15) return;
    if (GameStartDatas::isPetTutorialDisconnected) return;
    if (FZ2::FlagStatus::IS_TUTORIAL_COMPLETE_PET()) return;
    tutorial->TurnOn_TutorialPet_1();
}

// ---- Sub popups -------------------------------------------------------------

void PopupManager::TurnOnSubPopup(PopupType type, std::any argument) {
    engine::GameObject* object = GetPopupObject(type);
    if (!object) return;
    // Listed before the enter step, so if that step closes the current popup, this one is hidden
    // and exited along with it.
    subPopupList_.push_back(type);
    object->SetActive(true);
    if (auto* enter = FindOn<IPopupEnterState>(object)) enter->OnEnterState(argument);
}

// ---- Message popups ---------------------------------------------------------

void PopupManager::Show_MsgPopup_OK(const std::string& title, const std::string& text,
                                    std::function<void()> okCallback, bool stackCurrentPopup) {
    // Init follows TurnOn because the object may first be spawned there, and because the enter
    // step runs during the opening; the text set afterwards is the one that stays. If no message
    // popup could be obtained, the callback is never stored.
    TurnOn(PopupType::SimpleMsg, {}, stackCurrentPopup);
    if (auto* message = GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg))
        message->Init(title, text, std::move(okCallback), nullptr);
}

void PopupManager::Show_MsgPopup_Choice(const std::string& title, const std::string& text,
                                        std::function<void()> okCallback) {
    // Passes an empty function where the OK variant passes nullptr, so Init can tell a choice from
    // a plain message.
    Show_MsgPopup_Choice(title, text, std::move(okCallback), [] {});
}

void PopupManager::Show_MsgPopup_Choice(const std::string& title, const std::string& text,
                                        std::function<void()> okCallback, std::function<void()> noCallback) {
    TurnOn(PopupType::SimpleMsg, {}, true);
    if (auto* message = GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg))
        message->Init(title, text, std::move(okCallback), std::move(noCallback));
}

void PopupManager::Show_MsgPopup(const std::string& title, const std::string& text, const std::string& checkBoxText,
                                 std::function<void()> okCallback, PopUp_SimpleMsg::MsgType msgType) {
    // Like both choice variants, this one stacks the current popup, which returns when the message
    // is closed with showStackedPopup set.
    TurnOn(PopupType::SimpleMsg, {}, true);
    if (auto* message = GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg))
        message->Init(title, text, checkBoxText, std::move(okCallback), [] {}, msgType);
}

// ---- Loading popup and circle -----------------------------------------------

void PopupManager::ShowLoadingPopup(LoadingType loadingType) {
    // Each reason is listed once, however often it is given, and None is not listed. After showing
    // for A, A and B, hiding A leaves the popup up for B, and hiding B takes it down.
    if (loadingType != LoadingType::None &&
        std::find(loadingTypes_.begin(), loadingTypes_.end(), loadingType) == loadingTypes_.end())
        loadingTypes_.push_back(loadingType);
    // The reason is recorded above even during the first loading, when the popup itself is held
    // back.
    if (GameStartDatas::isFirstLoading) return;
    engine::GameObject* loading = loadingPopup_.Get();
    if (loading && !loading->ActiveSelf()) {
        loading->SetAsLastSibling();
        loading->SetActive(true);
    }
}

// Hides only when no reason remains. Called with None it removes nothing, so it cannot take the
// popup from a reason still listed.
void PopupManager::HideLoadingPopup(LoadingType loadingType) {
    std::erase(loadingTypes_, loadingType);
    if (!loadingTypes_.empty()) return;
    engine::GameObject* loading = loadingPopup_.Get();
    if (loading && loading->ActiveSelf()) loading->SetActive(false);
}

bool PopupManager::IsLoadingPopupActive() const {
    engine::GameObject* loading = loadingPopup_.Get();
    return loading && loading->ActiveSelf();
}

// The circle keeps no list of reasons: one call to turn it off hides it, however many turned it
// on.
void PopupManager::TurnOnLoadingCircleClip() {
    if (auto* layer = popupLayerComponent_.Get()) SetActive(layer->LoadingCircleObject.Get(), true);
}

void PopupManager::TurnOffLoadingCircleClip() {
    if (auto* layer = popupLayerComponent_.Get()) SetActive(layer->LoadingCircleObject.Get(), false);
}

// ---- Scene-change cover -----------------------------------------------------

void PopupSceneChangeCover::ShowLoadingPopup() {
    // With None the scene change leaves no reason behind, so any later hide that finds the list
    // empty can end it. Without a PopupManager the call does nothing.
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->ShowLoadingPopup(LoadingType::None);
}

void PopupSceneChangeCover::HideLoadingPopup() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->HideLoadingPopup(LoadingType::None);
}

void PopupSceneChangeCover::TurnOffAllPopups() {
    // Passing false reopens nothing during the change; entries on the stack and in the start-up
    // queue are kept.
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOff(PopupType::All, false);
}
