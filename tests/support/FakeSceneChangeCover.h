#pragma once
// Stands in for the popup framework around scene changes: records the
// loading-popup and close-all requests of SceneManager.
//
//   auto cover = std::make_shared<FakeSceneChangeCover>();
//   PersistentManagerSystemComponent::Declarations::Set(
//       PersistentManagerSystemComponent::Slot::PopupManager,
//       [cover](PersistentManagerSystemComponent& c) { c.RegisterInstance<FZ2::Game::ISceneChangeCover>(cover); });
#include <string>
#include <vector>

#include "app/scenes/ISceneChangeCover.h"

class FakeSceneChangeCover : public FZ2::Game::ISceneChangeCover {
public:
    void ShowLoadingPopup() override {
        calls.push_back("show loading");
        loadingShown = true;
    }
    void HideLoadingPopup() override {
        calls.push_back("hide loading");
        loadingShown = false;
    }
    void TurnOffAllPopups() override { calls.push_back("close popups"); }

    std::vector<std::string> calls;
    bool loadingShown = false;
};
