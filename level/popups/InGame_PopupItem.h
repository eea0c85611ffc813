#pragma once
// InGame_PopupItem: the in-play purchase box and the play scene's top bar.
//
// The box (scene object "Popup_Ingame_item") shows one booster's offers (up
// to three price rows of its group, or the item's own single offer) or the
// out-of-moves offer of five extra moves for honey. Buying checks the
// connection and the player's honey and sends the honey exchange; its answer
// goes to the booster manager. Closing sets the in-play popup state back to
// NONE. After a failed level Click_Retry restarts in place (spending a heart)
// or, without a heart, leaves for the world map; Click_Close leaves.
//
// The top bar shows tokens, honey, hearts and the heart timer, refreshed
// every second while the box object is enabled.
//
// Registered in the play scene's registry as a ready-made instance under its
// own class. Main thread only.
#include <array>
#include <string>

#include "app/registry/Wiring.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "level/services/LevelFlowServices.h"
#include "level/services/NeighbourServices.h"

namespace engine {
class Label;
}

namespace FZ2 {

class IGamePlay_ItemManager;
struct LevelParts;

// Wire requires the main component; it goes on without the boosters and the
// honey exchange (one Warning each).
class InGame_PopupItem : public engine::Component, public IInGame_PopupItem {
public:
    void Wire(const LevelParts& parts);

    // kPlusFiveMode: IInGame_PopupItem.
    static constexpr int kPlusFiveItemId = 11;

    // The boosters of the box, in this order (index of the offer arrays).
    enum class Booster { Rainbow = 0, LongGuide = 1, Hammer = 2, Swatter = 3, Fireball = 4 };
    // "Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball" -> booster.
    static bool BoosterOfMode(const std::string& mode, Booster& booster);
    // Item ids: Rainbow 9, LongGuide 7, Hammer 8, Swatter 10, Fireball 13.
    static int ItemIdOf(Booster booster);

    // One offer row of a booster box.
    struct OfferRow {
        engine::WeakRef<engine::Label> itemcount;  // "x <count>"; its parent is the row; sibling "SaleTag"
        engine::WeakRef<engine::Label> honeycount; // plain price
        engine::ObjectRef saleRoot;                // children "Text_Sale" and "Text_Normal"
    };

    engine::ObjectRef Anchor_TopUI;
    engine::ObjectRef item_Rainbow, item_LongGuide, item_Hammer, item_Swatter, item_5Bubbles, item_Fireball;
    engine::WeakRef<engine::Label> text5BubblesPrice;
    engine::ObjectRef Balck_BG, Top_Bar;
    engine::ObjectRef Honey_Add_Popup, Heart_Add_Popup;
    engine::ObjectRef goHeartUnlimited_Icon;
    engine::WeakRef<engine::Label> heart_count, honey_count, token_count, heart_time;
    std::array<std::array<OfferRow, 3>, 5> offers{};  // [booster][offer]
    std::string itemId;
    int p_idx_type = 0;
    std::array<int, 3> p_idx_type_index{};
    bool isFailSound = true;
    bool isOutOfMovePopupOn = false;

    // ---- The box ---------------------------------------------------------------
    void Popup_Buy_Item(const std::string& mode) override;
    void SetItemBox(const std::string& mode);
    void Buy_Item();
    void Buy_Item_Type1();
    void Buy_Item_Type2();
    void Buy_Item_Type3();
    // The sale price of a price row (0 when the table or the row is missing).
    int GetItemPrice(int p_idx) const;
    void OnItemPurchasedWithHoney(const IExchangeHoneyRequest::Answer& answer);
    void Popup_Buy_Honey();
    void Close_Popup(bool isCloseMove5);
    void Init(bool isCloseMove5);

    // ---- After a failed level -----------------------------------------------------
    void Click_Retry();
    // The level again, spending a life, when the player may start one;
    // otherwise back to the world map as after a failed level.
    static void RetryOrLeaveToMap();
    void Click_Close();
    void AddMoreMove();

    // ---- Top bar ----------------------------------------------------------------------
    void SetTopUIText();
    void PrintTextTokenCount();
    void PrintTextHoneyCount();
    void PrintTextHeartCount();
    void PrintTextHeartProcessTime();
    void SetHeartTimeText(int seconds);
    // "{0:00}:{1:00}:{2:00}" from an hour on, else "{0:00} : {1:00}".
    static std::string HeartTimeText(int seconds);
    void Open_SuccessPopup() { SetTopUIText(); }
    void SetEventDeco(engine::GameObject*) {}

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ObjectRef& BoxOf(Booster booster);
    void ShowBoosterBoxes(bool shown);
    engine::Routine RefreshTopBar();

    engine::RoutineHandle refresh_;
    std::weak_ptr<IGamePlay_Main> _gamePlayMain;
    Wiring::Optional<IGamePlay_ItemManager> _gamePlayItemManager;
    Wiring::Optional<IExchangeHoneyRequest> _exchangeHoneyRequest;
};

}  // namespace FZ2
