#pragma once
// The pets popup (type FrimpoFriends, template "Popup_Frimpo_Friends"):
// the three pets side by side in a carousel the player drags or steps
// through with two arrows; the pet in the middle shows its board with its
// level, prices and buttons. Buying and upgrading go through the server's
// honey and token exchanges, the free trial through its pet-free claim; the
// answers store the pet, and the popup plays the pet's effect and makes it
// the pet in use. Which pet is in use is the player's choice, kept on the
// device, and the next level from 15 on brings it beside the launcher.
//
// The world map's friends button opens it; the pet tutorial opens it too
// and, on the first opening while the tutorial applies, leads on to pet 1's
// free trial.
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "map/pets/PetPanelRules.h"

namespace FZ2 {

class PopupFrimpoFriends;

// The buttons of one pet's panel.
class PetBuyButton : public engine::Component {
public:
    int32_t petIndex = 0;
    bool toggle = false;  // the use box is ticked
    engine::WeakRef<PopupFrimpoFriends> popup;

    void OnClickUseHoney();
    void OnClickUseToken();
    void OnClickFree();
    void OnClickCheckBox();
    // "buy" while the pet is not owned, else "upg".
    std::string GetUpgradeType() const;
    void OnPurchasedWithHoney(const std::string& result, int32_t answeredPet);
};

class PopupFrimpoFriends : public PopupBase, public IPopupEnterState, public IPopupExitState,
                           public IPopupReenterState {
public:
    enum class EnumPetAnimationName { Lock = 0, Lv1 = 1, Lv2 = 2, Lv3 = 3 };
    static constexpr float kPixelsPerUnit = 100.0f;

    engine::ObjectRef content;  // the moving row
    engine::ObjectRef left, right;
    PetCarousel carousel;
    int coIndex = 0;
    int prevDir = 0;

    // Called when it opens (from the friends button or the pet tutorial).
    void OnEnterState(const std::any& argument) override;
    void OnReenterState(const std::any& argument) override;
    void OnExitState() override;
    void Force_Start();

    void SetFriendsItem();
    void ResetUpgradePanel(int index);
    void SetFriendsUI(engine::GameObject& panel, engine::GameObject& figure, const Network::spec_pet_m& row);
    static void TurnOffAllPetEffect(engine::GameObject& figure);
    void AfterBuyingPet(int index);
    void SetPetUseIndexAndCheckBox(int index);
    void OnClickCheckBox(int petIndex);
    void SetToggle();
    void SetCheckBox();
    void DeActiveButtonWhenTutorialStart();
    void ActiveButtonWhenTutorialEnd();
    void OnClickLeft();
    void OnClickRight();
    void OnCloseButtonClicked();

    // The panel and the figure of a pet (null before the first opening).
    engine::GameObject* PanelOf(int pet) const;
    engine::GameObject* FigureOf(int pet) const;
    // The pet in the middle of the row (1-based).
    int PetInTheMiddle() const;
    bool IsBuilt() const { return built_; }

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void TouchCheck();
    void PlaceRow();
    void ShowArrows();
    engine::GameObject* BuildPanel(int slot, const Network::spec_pet_m& row);
    static engine::Routine EffectEnds(engine::WeakRef<PopupFrimpoFriends> self, int serial, int index);
    static engine::Routine EndButtonException(engine::WeakRef<PopupFrimpoFriends> self);

    std::map<int, engine::ObjectRef> friendsItemDic, frimpofriendsItemDic;
    bool built_ = false;
    engine::Vec2 src_[5] = {};
    int arrowClass_ = -2;  // the last position class the arrows were set for
};

}  // namespace FZ2
