/*
 * Assembles the pieces a PopupManager needs and hands tests direct access to them. The constructor
 * resets the ports, starts the engine, creates the registry and layer, then registers the
 * services; the destructor releases them in an order that leaves the engine until after the
 * registry. Popups built from the rig's templates write their steps into its one journal, so the
 * order between different popups can be compared.
 */
#pragma once
// A headless popup layer with a PopupManager in the registry, plus simple
// recording popups registered under real template names, for the popup
// framework's tests.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/PopupBase.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/PoolUtils.h"
#include "app/state/IRVManager.h"
#include "engine/core/Harness.h"
#include "engine/render/Canvas.h"
#include "support/AppTestState.h"
#include "support/FakeNeighbourServices.h"

// Records its enter and re-enter arguments (as text: the payload's int, or
// "none"), its exit steps and its covering into a journal shared by the test.
class RecordingPopup : public PopupBase, public IPopupEnterState, public IPopupExitState, public IPopupCoveredState,
                       public IPopupReenterState {
public:
    // The pointer form of any_cast returns null instead of throwing, so an empty payload or any
    // type other than int becomes "none"; an int 7 becomes "7".
    static std::string ArgumentText(const std::any& argument) {
        const int* value = std::any_cast<int>(&argument);
        return value ? std::to_string(*value) : "none";
    }
    void OnEnterState(const std::any& argument) override {
        lastArgument = ArgumentText(argument);
        Record("enter " + lastArgument);
    }
    void OnExitState() override { Record("exit"); }
    void OnCoveredState() override { Record("covered"); }
    void OnReenterState(const std::any& argument) override { Record("reenter " + ArgumentText(argument)); }
    void Record(const std::string& step) {
        // Without a journal the step is dropped, which lets tests add this component on its own.
        if (journal) journal->push_back(GetGameObject()->Name() + " " + step);
    }
    // Not owned; the template sets it to the rig's journal.
    std::vector<std::string>* journal = nullptr;
    std::string lastArgument;
};

// Adds only the marker interface, so recording works as in the base.
class NetworkPopup : public RecordingPopup, public IRequireNetoworkConnection {};

class PopupTestRig {
public:
    PopupTestRig() {
        FZ2::Ports::ResetAllPorts();
        harness = std::make_unique<engine::Harness>();
        Voxtel::Manager::CreateInstance();

        auto* root = harness->CreateObject("PersistentManagerSystem");
        root->KeepAcrossScenes();
        layer = PopupLayerComponent::Create(root);

        // The lambda looks the service up on each call, so it may be registered later, as happens
        // below. A missing service counts as offline.
        popups = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer), [] {
            auto irv = Voxtel::Manager::Get<FZ2::IRVManager>();
            return irv && irv->IsOnline();
        });
        Add<PopupManager>(popups);
        scenes = std::make_shared<FZ2::Game::SceneManager>();
        Add<FZ2::Game::SceneManager>(scenes);
        connectivity = std::make_shared<FZ2::IRVManager>();
        Add<FZ2::IRVManager>(connectivity);

        ShellPopupTemplates::Register();
        // Empty scenes suffice: only their names matter to the code that waits for them.
        harness->RegisterScene("WorldMap", [](engine::Scene&) {});
        harness->RegisterScene("Title", [](engine::Scene&) {});
    }
    // The rig's own references go first, so that resetting the registry can release the services
    // while the engine still exists.
    ~PopupTestRig() {
        popups.reset();
        scenes.reset();
        connectivity.reset();
        Voxtel::Manager::ResetForTests();
        harness.reset();
        FZ2::Ports::ResetAllPorts();
    }

    template <class T>
    void Add(std::shared_ptr<T> instance) {
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<T>(),
                                                 Voxtel::ServiceInstance::Owned<T>(std::move(instance)));
    }

    // Registers a recording popup under the template name of `type` in its
    // pool (a panel and a title, so it can be seen).
    template <class TPopup = RecordingPopup>
    void RegisterRecording(PopupType type) {
        PopupConstants constants;
        // Dereferenced unchecked, so the type must have a name in the catalogue.
        const std::string name = *constants.GetPopupPrefabName(type);
        // The builder keeps this pointer, so it must not run after the rig is gone.
        auto* journalPtr = &journal;
        PoolUtils::GetPool(constants.IsPromotionPopup(type) ? PoolUtils::kEventPool : PoolUtils::kGeneralPool)
            .RegisterTemplate(name, [journalPtr](engine::GameObject& root) {
                auto* panel = PopupTemplateKit::Panel(PopupTemplateKit::Root(root), {400.0f, 300.0f});
                PopupTemplateKit::Title(*panel, root.Name());
                root.AddComponent<TPopup>()->journal = journalPtr;
            });
    }

    // Makes the scene service report the world map (or the title).
    void GoTo(FZ2::Game::SceneType type) {
        scenes->LoadScene(type);
        // Both the scene service and the engine must agree, since the service alone could report
        // the type before the engine's scene is active.
        harness->StepUntil([this, type] { return scenes->IsCurrentScene(type) &&
                                                 harness->GetEngine().Scenes().ActiveName() ==
                                                     FZ2::Game::SceneTypeName(type); },
                           20);
        harness->Step();
    }

    void SetOnline(bool online) {
        connectivity->CurrentNetStatus = online ? platform::ReachabilityStatus::NetVerified
                                                : platform::ReachabilityStatus::Offline;
    }

    bool Active(PopupType type) const {
        auto* object = popups->GetPopupObject(type);
        // An unspawned popup counts as inactive, so a false result does not prove that the object
        // exists.
        return object && object->ActiveSelf();
    }
    bool BlindShown() const { return layer->BlindObject.Get()->ActiveSelf(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    AppTestState fresh;
    std::unique_ptr<engine::Harness> harness;
    // Belongs to the engine's object tree and is valid only while the harness lives.
    PopupLayerComponent* layer = nullptr;
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<FZ2::Game::SceneManager> scenes;
    std::shared_ptr<FZ2::IRVManager> connectivity;
    std::vector<std::string> journal;
};
