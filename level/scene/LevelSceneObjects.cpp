#include "level/scene/LevelSceneObjects.h"

#include <string>

#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/popups/InGame_PopupClose.h"
#include "level/popups/InGame_PopupFailed.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/score/GamePlay_ScoreManager.h"

namespace FZ2 {

namespace {

// Draw orders: the field and board below 20, the bars 20s, popups 50s.
constexpr int kBarOrder = 22;
constexpr int kBannerOrder = 52;
constexpr int kBoxOrder = 56;

engine::GameObject* Object(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLocalPosition(position);
    return object;
}

engine::GameObject* Picture(engine::GameObject* parent, const std::string& name, std::string_view sprite,
                            engine::Vec3 position, int order, float scale = 1.0f) {
    engine::GameObject* object = Object(parent, name, position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
    object->SetLocalScale(scale);
    return object;
}

engine::Label* Text(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec3 position,
                    int size, int order, engine::AnchorPoint anchor = engine::AnchorPoint::MiddleCenter) {
    engine::GameObject* object = Object(parent, name, position);
    auto* label = object->AddComponent<engine::Label>(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetOutline({0.2f, 0.1f, 0.0f, 1.0f}, 2);
    label->SetAnchor(anchor);
    label->SetSortingOrder(order);
    return label;
}

engine::Button* ButtonOn(engine::GameObject* object, engine::Vec2 size) {
    auto* hit = object->AddComponent<engine::HitShape>();
    hit->SetBox({size.x, size.y, 1.0f});
    return object->AddComponent<engine::Button>();
}

template <class Fn>
engine::GameObject* ButtonPicture(engine::GameObject* parent, const std::string& name, std::string_view sprite,
                                  engine::Vec3 position, int order, engine::Vec2 size, Fn onClick) {
    engine::GameObject* object = Picture(parent, name, sprite, position, order);
    ButtonOn(object, size)->OnClick().Subscribe(onClick);
    return object;
}

}  // namespace

LevelSceneObjects LevelSceneObjects::Create(engine::GameObject* parent) {
    LevelSceneObjects o;
    o.root = Object(parent, "GamePlay_Main");

    // ---- The play field's scaler ----------------------------------------------------
    engine::GameObject* field = Object(o.root, "GameScale");
    o.gameScale = field->AddComponent<GameScale>();
    o.fieldParent = field;
    o.gameScale->TopLine_Transform = Object(o.root, "TopLine", {0, kFieldTopY, 0});
    o.gameScale->BottomLine_Transform = Object(o.root, "BottomLine", {0, -4.65f, 0});
    engine::GameObject* dropping = Object(o.root, "DropingBubbles");

    // ---- Portrait UI: top bar ------------------------------------------------------------
    engine::GameObject* portrait = Object(o.root, "Portrait_UI");
    engine::GameObject* top = Object(portrait, "Anchor_TopUI", {0, 4.8f, -50});
    engine::GameObject* topBar = Picture(top, "topBar", "InGame_TopBar", {0, -0.5f, 0}, kBarOrder);
    if (auto* bar = topBar->GetComponent<engine::SpriteRenderer>()) {
        bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bar->SetSize({6.4f, 1.0f});
    }

    auto* clearObject = Object(o.root, "GamePlay_GameClearManager");
    o.clearManager = clearObject->AddComponent<GamePlay_GameClearManager>();
    GamePlay_GameClearManager& clear = *o.clearManager;
    clear.Goal_Img_Port = Object(topBar, "Goal_Img_Port", {-2.7f, 0.0f, -1});
    clear.Goal_Img_Collect_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Collect_Port", "Icon_Bee", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Plug_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Plug_Port", "Icon_Plug", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Endless_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Endless_Port", "fz2m_ingame_pot_purple", {},
                                          kBarOrder + 1, 0.5f);
    clear.Goal_Img_Boss_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Boss_Port", "Boss_Collect", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Honey_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Honey_Port", "Icon_HoneyChip", {}, kBarOrder + 1, 0.8f);
    clear.ClearCondition_current_txt_Port = Text(topBar, "ClearCondition_current_txt_Port", "0", {-2.25f, 0.14f, -1}, 30,
                                                 kBarOrder + 2, engine::AnchorPoint::MiddleLeft);
    clear.ClearCondition_total_txt_Port = Text(topBar, "ClearCondition_total_txt_Port", "/0", {-2.25f, -0.2f, -1}, 24,
                                               kBarOrder + 2, engine::AnchorPoint::MiddleLeft);
    clear.HoneywaveEffectPosition = Object(o.root, "HoneywaveEffectPosition", {0, -2.8f, -150});

    auto* scoreObject = Object(o.root, "GamePlay_ScoreManager");
    o.scoreManager = scoreObject->AddComponent<GamePlay_ScoreManager>();
    GamePlay_ScoreManager& score = *o.scoreManager;
    score.Current_Score_txt_Port = Text(topBar, "Current_Score_txt_Port", "0", {0.3f, 0.2f, -1}, 30, kBarOrder + 2);
    engine::GameObject* gauge = Picture(topBar, "ScoreGauge", "ScoreGauge_Frame", {0.3f, -0.2f, -1}, kBarOrder + 1);
    if (auto* frame = gauge->GetComponent<engine::SpriteRenderer>()) {
        frame->SetDrawMode(engine::SpriteDrawMode::Sliced);
        frame->SetSize({2.7f, 0.3f});
    }
    // The gauge's own coordinates run from 0 (empty) to 2.23 (three stars).
    engine::GameObject* track = Object(gauge, "GaugeTrack", {-1.115f, 0, 0});
    score.Score_Guage_Mask_Port = Picture(track, "Score_Guage_Mask_Port", "ScoreGauge_Fill", {-0.3f, 0, -0.1f}, kBarOrder + 2, 0.4f);
    score.Gauge_Effect_Port = Object(track, "Gauge_Effect_Port", {0, 0, -0.2f});
    score.star_1_Off_Port = Picture(track, "star_1_Off_Port", "ScoreGauge_Star_Off", {0, 0.02f, -0.3f}, kBarOrder + 3, 0.5f);
    score.star_2_Off_Port = Picture(track, "star_2_Off_Port", "ScoreGauge_Star_Off", {0, 0.02f, -0.3f}, kBarOrder + 3, 0.5f);
    score.star_3_Off_Port = Picture(track, "star_3_Off_Port", "ScoreGauge_Star_Off", {0, 0.02f, -0.3f}, kBarOrder + 3, 0.5f);
    score.star_1_On_Port = Picture(track, "star_1_On_Port", "ScoreGauge_Star_On", {0, 0.02f, -0.4f}, kBarOrder + 4, 0.5f);
    score.star_2_On_Port = Picture(track, "star_2_On_Port", "ScoreGauge_Star_On", {0, 0.02f, -0.4f}, kBarOrder + 4, 0.5f);
    score.star_3_On_Port = Picture(track, "star_3_On_Port", "ScoreGauge_Star_On", {0, 0.02f, -0.4f}, kBarOrder + 4, 0.5f);
    score.Effect_Set = Object(o.root, "Effect_Set");

    o.optionButton = Picture(top, "Option_Port", "Icon_Settings", {2.75f, -0.5f, -2}, kBarOrder + 2, 0.6f);
    ButtonOn(o.optionButton, {1.0f, 1.0f});
    o.optionButton->AddComponent<Btn_Option_Ingame>();

    // ---- Bottom bar: the booster buttons (the boosters themselves come later) ---------
    engine::GameObject* bottom = Object(portrait, "Anchor_BottomUI", {0, -4.8f, -50});
    const char* boosterSprites[5] = {"Item_Rainbow", "Item_LongGuide", "Item_Hammer", "Item_Swatter", "Item_Fireball"};
    const char* boosterNames[5] = {"Item_Ranbow_BT_Port", "Item_LongGuide_BT_Port", "Item_Hammer_BT_Port",
                                   "Item_Swatter_BT_Port", "Item_FireBall_BT_Port"};
    engine::GameObject* boosterButtons[5];
    for (int k = 0; k < 5; ++k)
        boosterButtons[k] = Picture(bottom, boosterNames[k], boosterSprites[k], {-2.6f + 0.55f * static_cast<float>(k), 0.35f, 0},
                                    kBarOrder, 0.45f);

    // ---- The clear manager's field pieces ------------------------------------------------
    engine::GameObject* blockers = Object(o.root, "TopBlockers", {0, 4.2f, 0});
    engine::ObjectRef* blockerRefs[6] = {&clear.TopBlocker, &clear.TopBlocker_1, &clear.TopBlocker_2,
                                         &clear.TopBlocker_3, &clear.TopBlocker_4, &clear.TopBlocker_5};
    for (int k = 0; k < 6; ++k)
        *blockerRefs[k] = Object(blockers, k == 0 ? std::string("TopBlocker") : "TopBlocker_" + std::to_string(k),
                                 {-2.75f + 1.1f * static_cast<float>(k), 0, 0});
    engine::GameObject* potTexts = Object(o.root, "PotTexts", {0, kPotRowY, -110});
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* pot = Object(potTexts, "Pot_" + std::to_string(k + 1), {kPotX[k], 0, 0});
        clear.Pot[k] = pot->AddComponent<engine::SpriteRenderer>(GamePlay_GameClearManager::kPotSprite);
        clear.Pot[k]->SetSortingOrder(6);
        clear.Pot[k]->SetEnabled(false);  // the board's pots are drawn; this one carries the colour
        clear.Pot_Arrow[k] = Picture(pot, "Pot_Arrow_" + std::to_string(k + 1), "Pot_Arrow", {0, 0.55f, 0}, 18, 0.6f);
        clear.Pot_Arrow[k]->SetActive(false);
    }

    // ---- Effects -------------------------------------------------------------------------------
    auto* effectObject = Object(o.root, "GamePlay_EffectManager");
    o.effectManager = effectObject->AddComponent<GamePlay_EffectManager>();
    GamePlay_EffectManager& effects = *o.effectManager;
    effects.Item_Ranbow_BT_Port = boosterButtons[0];
    effects.Item_LongGuide_BT_Port = boosterButtons[1];
    effects.Item_Hammer_BT_Port = boosterButtons[2];
    effects.Item_Swatter_BT_Port = boosterButtons[3];
    effects.Item_FireBall_BT_Port = boosterButtons[4];
    effects.Endless_Wall = Object(o.root, "Endless_Wall", {0, 4.3f, 0});
    effects.Endless_Wall->SetActive(false);
    effects.Bonus_BubbleTime = Object(o.root, "Bonus_BubbleTime", {0, 0.5f, -250});
    Text(effects.Bonus_BubbleTime.Get(), "Text", "Bonus Time!", {}, 56, kBannerOrder);
    effects.Bonus_BubbleTime->SetActive(false);
    o.skipButton = Picture(o.root, "SkipButtonObject", "UI_Button_Orange", {0, -1.2f, -250}, kBannerOrder, 0.8f);
    Text(o.skipButton, "Text", "SKIP", {0, 0, -1}, 36, kBannerOrder + 1);
    ButtonOn(o.skipButton, {2.0f, 0.8f});
    o.skipButton->AddComponent<BonusBubbleTimeSkipButton>();
    effects.SkipButtonObject = o.skipButton;
    o.skipButton->SetActive(false);
    effects.Translate_bubble = Object(o.root, "Translate_bubble");
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* pot = potTexts->Child(k);
        engine::Label* scoreText = Text(pot, "Pot_Score_" + std::to_string(k + 1), "", {0, 1.0f, 0}, 26, 45);
        scoreText->GetGameObject()->SetActive(false);
        effects.Pot_Score[k] = scoreText;
        if (k != 2) {
            engine::Label* combo = Text(pot, "Bonus_Combo_" + std::to_string(k + 1), "x2", {0, 0.63f, 0}, 24, 45);
            combo->GetGameObject()->SetActive(false);
            effects.Bonus_Combo[k] = combo;
        }
    }

    // ---- UI manager ----------------------------------------------------------------------------
    auto* uiObject = Object(o.root, "GamePlay_UIManager");
    o.uiManager = uiObject->AddComponent<GamePlay_UIManager>();
    o.uiManager->Top_UI = top;
    o.uiManager->Bottom_UI = bottom;

    // ---- Mode banners ------------------------------------------------------------------------------
    auto* bannerObject = Object(o.root, "InGame_PopupManager", {0, 0, -250});
    o.popupManager = bannerObject->AddComponent<InGame_PopupManager>();
    InGame_PopupManager& banners = *o.popupManager;
    banners.Black_BG = Picture(bannerObject, "Black_BG", "UI_Dim", {0, 0, 1}, kBannerOrder - 1, 8.0f);
    banners.Popup_BG = Picture(bannerObject, "Popup_BG", "UI_Ribbon", {}, kBannerOrder);
    struct BannerSlot {
        const char* name;
        engine::ObjectRef* banner;
        engine::WeakRef<engine::Label>* text;
        engine::ObjectRef* anim;
        const char* icon;
    } slots[5] = {
        {"Popup_PlugMode", &banners.Popup_PlugMode, &banners.PlugMode_Text, &banners.PlugMode_Anim, "Icon_Plug"},
        {"Popup_CollectMode", &banners.Popup_CollectMode, &banners.CollectMode_Text, &banners.CollectMode_Anim, "Icon_Bee"},
        {"Popup_EndlessMode", &banners.Popup_EndlessMode, &banners.EndlessMode_Text, &banners.EndlessMode_Anim,
         "fz2m_ingame_pot_purple"},
        {"Popup_BossMode", &banners.Popup_BossMode, &banners.BossMode_Text, &banners.BossMode_Anim, "Boss_Collect"},
        {"Popup_HoneyChipMode", &banners.Popup_HoneyChipMode, &banners.HoneyChipMode_Text, &banners.HoneyChipMode_Anim,
         "Icon_HoneyChip"},
    };
    for (auto& slot : slots) {
        engine::GameObject* banner = Object(bannerObject, slot.name, {0, 0, -1});
        *slot.banner = banner;
        *slot.text = Text(banner, "Text", "", {0, -0.1f, -1}, 34, kBannerOrder + 2);
        *slot.anim = Picture(banner, "Anim", slot.icon, {0, 0.75f, -1}, kBannerOrder + 1, 0.9f);
        banner->SetActive(false);
    }
    banners.Black_BG->SetActive(false);
    banners.Popup_BG->SetActive(false);

    // ---- Purchase box and the out-of-moves offer -------------------------------------------------------
    engine::GameObject* boxObject = Object(o.root, "Popup_Ingame_item", {0, 0, -260});
    o.popupItem = boxObject->AddComponent<InGame_PopupItem>();
    InGame_PopupItem& box = *o.popupItem;
    box.Anchor_TopUI = top;
    box.Balck_BG = Picture(boxObject, "Balck_BG", "UI_Dim", {0, 0, 1}, kBoxOrder - 1, 8.0f);
    box.Top_Bar = Object(boxObject, "Top_Bar", {0, 3.9f, -1});
    box.heart_count = Text(box.Top_Bar.Get(), "heart_count", "", {-2.2f, 0, -1}, 26, kBoxOrder + 2);
    box.heart_time = Text(box.Top_Bar.Get(), "heart_time", "", {-1.3f, 0, -1}, 22, kBoxOrder + 2);
    box.goHeartUnlimited_Icon = Picture(box.Top_Bar.Get(), "goHeartUnlimited_Icon", "Icon_Heart_Unlimited", {-2.2f, 0, -1},
                                        kBoxOrder + 1, 0.5f);
    box.honey_count = Text(box.Top_Bar.Get(), "honey_count", "", {0.3f, 0, -1}, 26, kBoxOrder + 2);
    box.token_count = Text(box.Top_Bar.Get(), "token_count", "", {2.0f, 0, -1}, 26, kBoxOrder + 2);
    box.Honey_Add_Popup = Object(box.Top_Bar.Get(), "Btn_Honey_Add", {1.0f, 0, -1});
    box.Heart_Add_Popup = Object(box.Top_Bar.Get(), "Btn_Heart_Add", {-0.6f, 0, -1});
    engine::ObjectRef* boosterBoxes[5] = {&box.item_Rainbow, &box.item_LongGuide, &box.item_Hammer, &box.item_Swatter,
                                          &box.item_Fireball};
    for (size_t b = 0; b < 5; ++b) {
        engine::GameObject* boosterBox =
            Picture(boxObject, "Popup_Ingame_item_0" + std::to_string(b + 1), "UI_Panel", {0, 0, -1}, kBoxOrder);
        *boosterBoxes[b] = boosterBox;
        for (size_t k = 0; k < 3; ++k) {
            engine::GameObject* row = Object(boosterBox, "Offer_" + std::to_string(k + 1), {0, 1.0f - 1.0f * static_cast<float>(k), -1});
            box.offers[b][k].itemcount = Text(row, "itemcount", "", {-1.2f, 0, 0}, 28, kBoxOrder + 2);
            box.offers[b][k].honeycount = Text(row, "honeycount", "", {1.0f, 0, 0}, 28, kBoxOrder + 2);
            engine::GameObject* sale = Object(row, "SaleRoot", {1.0f, 0, 0});
            Text(sale, "Text_Sale", "", {0, 0.15f, 0}, 26, kBoxOrder + 2);
            Text(sale, "Text_Normal", "", {0, -0.18f, 0}, 20, kBoxOrder + 2);
            box.offers[b][k].saleRoot = sale;
            Picture(row, "SaleTag", "SaleTag", {-2.0f, 0.2f, 0}, kBoxOrder + 3, 0.5f)->SetActive(false);
        }
        engine::GameObject* close = Picture(boosterBox, "Btn_Close", "UI_Button_Close", {2.3f, 1.9f, -2}, kBoxOrder + 3, 0.7f);
        ButtonOn(close, {0.8f, 0.8f});
        auto* closer = close->AddComponent<InGame_PopupClose>();
        close->GetComponent<engine::Button>()->OnClick().Subscribe([closer] { closer->ClosePopup(); });
        boosterBox->SetActive(false);
    }
    engine::GameObject* offer = Picture(boxObject, "Popup_fail", "UI_Panel", {0, 0, -1}, kBoxOrder);
    box.item_5Bubbles = offer;
    Text(offer, "Title", "Out of moves!", {0, 1.5f, -1}, 40, kBoxOrder + 2);
    Picture(offer, "Plus_bubble5", "Plus_bubble5", {0, 0.5f, -1}, kBoxOrder + 1, 0.8f);
    o.offerHoneyButton = ButtonPicture(offer, "Btn_Honey", "UI_Button_Green", {0, -1.0f, -1}, kBoxOrder + 1, {2.0f, 0.8f},
                                       [item = o.popupItem] { item->Buy_Item(); });
    box.text5BubblesPrice = Text(o.offerHoneyButton, "text5BubblesPrice", "", {0, 0, -1}, 32, kBoxOrder + 2);
    o.offerAdButton = ButtonPicture(offer, "Btn_RewardAds", "UI_Button_Blue", {1.12f, -1.0f, -1}, kBoxOrder + 1, {2.0f, 0.8f}, [] {});
    Picture(o.offerAdButton, "Icon", "Icon_Video", {0, 0, -1}, kBoxOrder + 2, 0.6f);
    o.offerCloseButton = Picture(offer, "Btn_Close", "UI_Button_Close", {2.3f, 1.9f, -2}, kBoxOrder + 3, 0.7f);
    ButtonOn(o.offerCloseButton, {0.8f, 0.8f});
    auto* offerCloser = o.offerCloseButton->AddComponent<InGame_PopupClose>();
    o.offerCloseButton->GetComponent<engine::Button>()->OnClick().Subscribe([offerCloser] { offerCloser->ClosePopup(); });
    o.popupFailed = offer->AddComponent<InGame_PopupFailed>();
    o.popupFailed->_buttonHoney = o.offerHoneyButton;
    o.popupFailed->_buttonRewardAds = o.offerAdButton;
    o.popupFailed->_honeyBoostGauge = Object(offer, "HoneyBoostGauge", {0, -1.9f, -1});
    o.offerAdButton->GetComponent<engine::Button>()->OnClick().Subscribe([failed = o.popupFailed] { failed->OnClickAdsButton(); });
    offer->SetActive(false);
    box.Balck_BG->SetActive(false);
    box.Top_Bar->SetActive(false);

    // ---- The root --------------------------------------------------------------------------------------
    o.main = o.root->AddComponent<GamePlay_Main>();
    GamePlay_Main& main = *o.main;
    main.Anchor_TopUI = top;
    main.Anchor_BottomUI = bottom;
    main.gameScale = o.gameScale;
    main.Option_Port = o.optionButton;
    main.DropingBubbles_Transform = dropping;
    main.Portrait_UI = portrait;
    main.topBar = topBar;
    main.Tutorial6Pos = Object(o.root, "Tutorial6Pos", {0, -2.5f, -400});
    main.Tutorial21Pos = Object(o.root, "Tutorial21Pos", {1.5f, -3.9f, -400});
    main.Ingame_Background = nullptr;
    clear.btn_Option_Port = o.optionButton;
    return o;
}

}  // namespace FZ2
