#pragma once
// The world map's pet tutorial: from level 15 on it leads the player, in
// two steps, to the free trial of pet 1 (Kathy). Step 1 points at the
// friends button; a tap opens the pets popup, which shows step 2 over
// Kathy's panel on its first opening; a tap there puts a blind on the
// popup, and a tap on the blind claims the trial from the server.
//
// A service of the world-map scene; its step objects are templates of the
// world pool. While a step shows, the pets carousel and the map's back key
// rest (GameStartDatas::isPetTutorialShowing).
#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class TutorialManagerForWorldMap : public Ports::IWorldMapPetTutorial, public Voxtel::IDisposable {
public:
    static constexpr const char* kStep1 = "Tutorial_01_Pet";
    static constexpr const char* kStep1Blind = "Img_Popup_Blind_Pet";
    static constexpr const char* kStep2 = "Tutorial_02_Pet";
    static constexpr const char* kStep2Blind = "Img_Popup_Blind_gradient";
    static constexpr const char* kCentreBlind = "Img_Popup_Blind_gradient_center";

    bool IsTutorialCondition(int petIndex) override;
    void TurnOn_TutorialPet_1() override;
    void TurnOff_Tutorial_Pet_1();
    void TurnOn_TutorialPet_2();
    void TurnOff_Tutorial_Pet_2();
    void TurnOn_BlindGradientCenter();
    // The tap on the centred blind: claims pet 1's trial.
    void OnClickGradientCenter();
    // Closes what is shown; `complete`: the tutorial has reached its end
    // (the claim was granted) and is not offered again.
    void TurnOff(bool complete);
    void Dispose() override { TurnOff(false); }

    engine::GameObject* CurrentStep() const { return currentTutorial_.Get(); }
    engine::GameObject* Background() const { return background_.Get(); }

    // The step and blind templates of the world pool.
    static void RegisterTemplates();

private:
    engine::ObjectRef currentTutorial_;
    engine::ObjectRef background_;
};

}  // namespace FZ2
