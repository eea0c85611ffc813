/*
 * Builds a level's play scene in code, as one tree of objects under a single root, and records the
 * parts other code needs. Create works from the field's scaler through the bars, managers, banners
 * and purchase boxes, filling each manager's references as the objects come into being, and adds
 * the main component last. Panels shown only at certain moments are built in full and then
 * switched off. Wire is the second step: it hands the level's services to the components that need
 * them, and has to run before the booster bar starts. Small components here keep the score gauge's
 * fill and the booster buttons up to date.
 */
#include "level/scene/LevelSceneObjects.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/Label.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/Item_Setting.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/popups/InGame_PopupClose.h"
#include "level/popups/InGame_PopupFailed.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelParts.h"
#include "level/services/PlayServices.h"

namespace FZ2 {

namespace {

// Draw orders: the field and board below 20, the bars 20s, popups 50s.
constexpr int kBarOrder = 22;
// The banners use the orders 51 (veil) to 54 (text) and the purchase box 55 (veil) to 59 (close
// button), so an open box covers a banner. A new layer has to fit into its own range.
constexpr int kBannerOrder = 52;
constexpr int kBoxOrder = 56;

// The position is local to the parent, so offsets add up down the tree: a bar at -0.5 under an
// anchor at 4.8 stands at 4.3.
engine::GameObject* Object(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLocalPosition(position);
    return object;
}

// The scale goes on the object and not on the sprite alone, so whatever is later put under the
// picture shrinks or grows with it.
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

// The hit shape gives the button its touch area. That area is independent of the picture, so
// resizing the picture does not change it; callers pass the two sizes separately.
engine::Button* ButtonOn(engine::GameObject* object, engine::Vec2 size) {
    auto* hit = object->AddComponent<engine::HitShape>();
    hit->SetBox({size.x, size.y, 1.0f});
    return object->AddComponent<engine::Button>();
}

// The handler runs on later clicks, after Create has returned. Callers must therefore capture by
// value and never refer to Create's locals.
template <class Fn>
engine::GameObject* ButtonPicture(engine::GameObject* parent, const std::string& name, std::string_view sprite,
                                  engine::Vec3 position, int order, engine::Vec2 size, Fn onClick) {
    engine::GameObject* object = Picture(parent, name, sprite, position, order);
    ButtonOn(object, size)->OnClick().Subscribe(onClick);
    return object;
}

// The purchase box's panel: the title and the close button stand inside its
// upper corners, the offers in the middle.
constexpr engine::Vec2 kBoxPanelSize{5.4f, 4.6f};

// Stretches an object's picture to `size` (units), keeping its corners.
void PanelSize(engine::GameObject* object, engine::Vec2 size) {
    // An object without a sprite renderer is left as it is.
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
        renderer->SetSize(size);
    }
}

// The dark veil behind a banner or a box: the whole view, not a picture.
engine::GameObject* Dim(engine::GameObject* parent, const std::string& name, int order) {
    engine::GameObject* object = Object(parent, name, {0, 0, 1});
    object->AddComponent<engine::ScreenFill>(engine::Color{0.0f, 0.0f, 0.0f, 0.6f})->SetSortingOrder(order);
    return object;
}

// The score gauge's fill: the score manager moves the mask along the track
// (from -0.3 when empty to 1.93 when full); the fill is drawn from the
// track's start up to the mask, so it never leaves the frame.
class ScoreGaugeFill : public engine::Component {
public:
    engine::ObjectRef mask;
    engine::WeakRef<engine::SpriteRenderer> fill;

protected:
    void LateUpdate() override { Follow(); }
    void Start() override { Follow(); }

private:
    // The mask and the fill are both children of the track, so their local x values can be
    // compared directly. With the mask at 0.815 the width is 0.815 + 0.3 = 1.115, half of the full
    // 2.23, and the fill is centred at 0.5575, which keeps its left edge at 0.
    void Follow() {
        engine::GameObject* m = mask.Get();
        engine::SpriteRenderer* f = fill.Get();
        if (!m || !f) return;
        float width = m->LocalPosition().x - GamePlay_ScoreManager::kGaugeStart;
        // A mask that stands before the start or runs past the end gives an empty or a full gauge,
        // never a negative width or a fill beyond the track.
        width = std::clamp(width, 0.0f, GamePlay_ScoreManager::kGaugeLength);
        // At 0.005 units or less the picture is switched off, so an empty gauge shows no sliver.
        // It comes back by itself once the mask moves on.
        f->SetEnabled(width > 0.005f);
        f->SetSize({width, kFillHeight});
        // The picture is drawn around its centre, hence the shift by half the width. The depth is
        // read back and kept, so the fill stays in its layer.
        f->GetGameObject()->SetLocalPosition({width * 0.5f, 0, f->GetGameObject()->LocalPosition().z});
    }
    // The same height that Create gives the fill; the two have to change together.
    static constexpr float kFillHeight = 0.2f;
};

// The bottom bar's booster buttons, left to right.
struct BoosterSlot {
    const char* name;       // the child of Item_Port_Set
    const char* mode;       // the item-box mode text
    const char* sprite;
    const char* buttonName; // the effect manager's name for it
};
// The order is shared by index with the button, icon and setting arrays in Create, with the effect
// manager's five button fields, and with the purchase boxes. Changing it here alone would pair a
// button with another booster's box or effect.
constexpr BoosterSlot kBoosters[5] = {
    {"Item_Rainbow", "Rainbow", "Item_Rainbow", "Item_Ranbow_BT_Port"},
    {"Item_LongGuide", "LongGuide", "Item_LongGuide", "Item_LongGuide_BT_Port"},
    {"Item_Hammer", "Hammer", "Item_Hammer", "Item_Hammer_BT_Port"},
    {"Item_Swatter", "Swatter", "Item_Swatter", "Item_Swatter_BT_Port"},
    {"Item_Fireball", "Fireball", "Item_Fireball", "Item_FireBall_BT_Port"},
};

// Without a booster manager (which sets the buttons up at level start) each
// button shows the saved count.
class BoosterBarLook : public engine::Component {
public:
    // Filled by Create in the order of kBoosters, since Start takes each button's mode text from
    // the entry with the same index.
    std::array<engine::WeakRef<Item_Setting>, 5> settings;
    // The booster manager, when the scene has one (then it sets the
    // buttons up itself).
    std::weak_ptr<IGamePlay_ItemManager> items;

protected:
    // A weak pointer that was never set also counts as expired. Wire must therefore have run
    // before this, or the buttons would be set up here although the scene has a booster manager.
    void Start() override {
        if (!items.expired()) return;
        for (size_t k = 0; k < settings.size(); ++k)
            if (Item_Setting* setting = settings[k].Get()) setting->Force_Start(true, kBoosters[k].mode);
    }
};

}  // namespace

// Works on world positions, so this object and its target may hang under different parents. Its
// own depth is kept, and nothing happens once the target is gone.
void FollowWorldXY::Follow() {
    engine::GameObject* to = target.Get();
    if (!to) return;
    const engine::Vec3 at = to->Position();
    engine::GameObject* self = GetGameObject();
    const engine::Vec3 now = self->Position();
    // An exact comparison is enough, because the coordinates are copied and not computed. The
    // position is written only when the target has moved.
    if (now.x != at.x || now.y != at.y) self->SetPosition({at.x, at.y, now.z});
}

// The order of the steps matters: references are plain assignments, so an object must exist before
// a manager can be given it. Objects used by several managers, such as the option button, are kept
// in the result and handed on further down.
LevelSceneObjects LevelSceneObjects::Create(engine::GameObject* parent) {
    LevelSceneObjects o;
    o.root = Object(parent, "GamePlay_Main");

    // ---- The play field's scaler ----------------------------------------------------
    engine::GameObject* field = Object(o.root, "GameScale");
    o.gameScale = field->AddComponent<GameScale>();
    o.fieldParent = field;
    // The two lines stand under the root and not under the scaled field, so a change of the
    // field's scale does not move them.
    o.gameScale->TopLine_Transform = Object(o.root, "TopLine", {0, kFieldTopY, 0});
    o.gameScale->BottomLine_Transform = Object(o.root, "BottomLine", {0, kFieldBottomY, 0});
    engine::GameObject* dropping = Object(o.root, "DropingBubbles");

    // ---- Portrait UI: top bar ------------------------------------------------------------
    engine::GameObject* portrait = Object(o.root, "Portrait_UI");
    engine::GameObject* top = Object(portrait, "Anchor_TopUI", {0, 4.8f, -50});
    // The bar is 1.0 high and centred 0.5 below the anchor, so its upper edge lies exactly on the
    // anchor and its content moves with the anchor.
    engine::GameObject* topBar = Picture(top, "topBar", "InGame_TopBar", {0, -0.5f, 0}, kBarOrder);
    if (auto* bar = topBar->GetComponent<engine::SpriteRenderer>()) {
        bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bar->SetSize({6.4f, 1.0f});
    }

    auto* clearObject = Object(o.root, "GamePlay_GameClearManager");
    o.clearManager = clearObject->AddComponent<GamePlay_GameClearManager>();
    GamePlay_GameClearManager& clear = *o.clearManager;
    clear.Goal_Img_Port = Object(topBar, "Goal_Img_Port", {-2.7f, 0.0f, -1});
    // The five goal pictures share one spot and are all active when built; shown together they
    // would lie on top of one another.
    clear.Goal_Img_Collect_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Collect_Port", "Icon_Bee", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Plug_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Plug_Port", "Icon_Plug", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Endless_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Endless_Port", "fz2m_ingame_pot_purple", {},
                                          kBarOrder + 1, 0.5f);
    clear.Goal_Img_Boss_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Boss_Port", "Boss_Collect", {}, kBarOrder + 1, 0.8f);
    clear.Goal_Img_Honey_Port = Picture(clear.Goal_Img_Port.Get(), "Goal_Img_Honey_Port", "Icon_HoneyChip", {}, kBarOrder + 1, 0.8f);
    // Anchored at its left end, so a longer number grows away from the goal picture instead of
    // over it.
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
    // The track starts 1.115, half of 2.23, left of the frame's middle. The fill's range is thus
    // centred in the 2.7 wide frame, with 0.235 free at each end. The mask begins at its own start
    // value, which the fill's follower subtracts again.
    score.Score_Guage_Mask_Port = Object(track, "Score_Guage_Mask_Port", {GamePlay_ScoreManager::kGaugeStart, 0, -0.1f});
    o.scoreGaugeFill = Picture(track, "Score_Gauge_Fill", "ScoreGauge_Fill", {0, 0, -0.1f}, kBarOrder + 2);
    if (auto* fill = o.scoreGaugeFill->GetComponent<engine::SpriteRenderer>()) {
        fill->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // Zero width and switched off until the follower has run, so the gauge does not flash up
        // at the picture's own size.
        fill->SetSize({0, 0.2f});
        fill->SetEnabled(false);
        auto* follower = o.scoreGaugeFill->AddComponent<ScoreGaugeFill>();
        // Needs the mask created above; without a mask the follower returns early and the fill
        // stays hidden.
        follower->mask = score.Score_Guage_Mask_Port;
        follower->fill = fill;
    }
    score.Gauge_Effect_Port = Object(track, "Gauge_Effect_Port", {0, 0, -0.2f});
    // All six stars are created at the track's start, and their places along it are not set here.
    // Each lit star lies one order above its unlit twin, so it covers the twin when both stand on
    // the same spot.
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
    // A strip of kBottomBarHeight along the bottom edge, below the board's
    // pots: five buttons at equal spacing, each with its count to its right.
    engine::GameObject* bottom = Object(portrait, "Anchor_BottomUI", {0, -4.8f, -50});
    // The boot binds the anchor 50 design pixels above the bottom edge.
    const float barY = -kBottomAnchorRise + kBottomBarHeight * 0.5f;
    // barY is the bar's centre: half its height above the point that lies kBottomAnchorRise below
    // the anchor. The bar's lower edge therefore meets the bottom edge of the view whatever height
    // is chosen.
    o.bottomBar = Picture(bottom, "bottomBar", "InGame_TopBar", {0, barY, 0}, kBarOrder);
    if (auto* bar = o.bottomBar->GetComponent<engine::SpriteRenderer>()) {
        bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bar->SetSize({6.4f, kBottomBarHeight});
        // The top bar's picture is reused upside down, so the edge that faces the board there
        // faces it here too.
        bar->SetFlipY(true);
    }
    engine::GameObject* itemSet = Object(bottom, "Item_Port_Set", {0, barY, -1});
    o.itemPortSet = itemSet;
    auto* barLook = itemSet->AddComponent<BoosterBarLook>();
    engine::GameObject* boosterButtons[5];
    for (size_t k = 0; k < 5; ++k) {
        const BoosterSlot& slot = kBoosters[k];
        // The indexes 0 to 4 become -2 to 2 spacings around the middle. All slots then move left
        // by half the count's width, because the count hangs to the right of the icon: the middle
        // slot stands at -kBoosterCountWidth / 2, which centres icon and count as a pair.
        const float x = (static_cast<float>(k) - 2.0f) * kBoosterSpacing - kBoosterCountWidth * 0.5f;
        engine::GameObject* button = Object(itemSet, slot.name, {x, 0, 0});
        // The whole slot with its count is the button (the booster manager
        // binds it); as a hit shape it also keeps the launcher from aiming.
        ButtonOn(button, {kBoosterSpacing - 0.1f, kBottomBarHeight});
        o.boosterButtons[k] = button;
        Picture(button, "Slot", "Item_Slot", {0, 0, 0.5f}, kBarOrder + 1, 0.52f);
        // The icon carries the effect manager's name for the button, while the clickable object
        // around it carries the slot's name.
        engine::GameObject* icon = Picture(button, slot.buttonName, slot.sprite, {0, 0, 0}, kBarOrder + 2, 0.55f);
        auto* setting = button->AddComponent<Item_Setting>();
        // The count, the plus and the lock all start hidden. What a button shows is decided when
        // its Item_Setting is set up, by the booster manager or by BoosterBarLook.
        setting->Text_Number = Text(button, "Text_Number", "", {0.3f, -0.08f, -0.5f}, 22, kBarOrder + 3,
                                    engine::AnchorPoint::MiddleLeft);
        setting->Text_Number->GetGameObject()->SetActive(false);
        setting->Text_Add = Picture(button, "Text_Add", "Icon_Plus", {0.45f, -0.08f, -0.5f}, kBarOrder + 3, 0.4f);
        setting->Text_Add->SetActive(false);
        setting->Lock_Img = Picture(button, "Lock_Img", "Icon_Lock", {0, 0, 1}, kBarOrder + 4, 0.55f);
        setting->Lock_Img->SetActive(false);
        barLook->settings[k] = setting;
        o.boosterSettings[k] = setting;
        // This local array holds the icons, for the effect manager; o.boosterButtons holds the
        // whole slots. Mixing them up would hand the effects an object with a different name and
        // extent.
        boosterButtons[k] = icon;
    }

    // ---- The clear manager's field pieces ------------------------------------------------
    engine::GameObject* blockers = Object(o.root, "TopBlockers", {0, 4.2f, 0});
    // The clear manager has six separate fields, so their addresses are collected to let one loop
    // fill them. The blockers stand 1.1 apart, from -2.75 to 2.75, and the first has no number in
    // its name.
    engine::ObjectRef* blockerRefs[6] = {&clear.TopBlocker, &clear.TopBlocker_1, &clear.TopBlocker_2,
                                         &clear.TopBlocker_3, &clear.TopBlocker_4, &clear.TopBlocker_5};
    for (int k = 0; k < 6; ++k)
        *blockerRefs[k] = Object(blockers, k == 0 ? std::string("TopBlocker") : "TopBlocker_" + std::to_string(k),
                                 {-2.75f + 1.1f * static_cast<float>(k), 0, 0});
    // The pots must be this object's first children, in order: the effect texts further down find
    // them by child index.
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
    // Assigned by the order of kBoosters: index 0 is the rainbow and index 4 the fireball.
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
    // The effect manager and the returned struct refer to the same object. It starts hidden, like
    // the bonus banner it stands below.
    effects.SkipButtonObject = o.skipButton;
    o.skipButton->SetActive(false);
    effects.Translate_bubble = Object(o.root, "Translate_bubble");
    for (size_t k = 0; k < 5; ++k) {
        // Relies on PotTexts holding the five pots as its children 0 to 4. A child added before
        // them would shift every score to the wrong pot.
        engine::GameObject* pot = potTexts->Child(k);
        engine::Label* scoreText = Text(pot, "Pot_Score_" + std::to_string(k + 1), "", {0, 1.0f, 0}, 26, 45);
        scoreText->GetGameObject()->SetActive(false);
        effects.Pot_Score[k] = scoreText;
        // The middle pot gets no combo text, so Bonus_Combo[2] is never filled in here. Code that
        // walks the array must not count on five labels.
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
    // At depth -250, against -260 for the purchase box, in keeping with the draw orders that put
    // the box over the banners.
    o.popupManager = bannerObject->AddComponent<InGame_PopupManager>();
    InGame_PopupManager& banners = *o.popupManager;
    banners.Black_BG = Dim(bannerObject, "Black_BG", kBannerOrder - 1);
    banners.Popup_BG = Picture(bannerObject, "Popup_BG", "UI_Ribbon", {}, kBannerOrder);
    // Wide enough (at the 1.5 it bounces to) for the longest goal text on its
    // face, between the folded ends.
    PanelSize(banners.Popup_BG.Get(), {4.0f, 0.72f});
    // Each entry points at the banner manager's own fields, so the loop below fills them directly.
    // The table is needed only while Create runs.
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
    // The banners share one layout: the text on the ribbon and the goal's picture above it. Only
    // the name, the picture and the fields filled differ, so a new mode needs one more entry and a
    // larger array.
    for (auto& slot : slots) {
        engine::GameObject* banner = Object(bannerObject, slot.name, {0, 0, -1});
        *slot.banner = banner;
        *slot.text = Text(banner, "Text", "", {0, -0.1f, -1}, 34, kBannerOrder + 2);
        *slot.anim = Picture(banner, "Anim", slot.icon, {0, 0.75f, -1}, kBannerOrder + 1, 0.9f);
        banner->SetActive(false);
    }
    // The veil and the ribbon are shared by all five banners and hang beside them, so hiding a
    // banner does not hide these. The manager's own object stays active.
    banners.Black_BG->SetActive(false);
    banners.Popup_BG->SetActive(false);

    // ---- Purchase box and the out-of-moves offer -------------------------------------------------------
    engine::GameObject* boxObject = Object(o.root, "Popup_Ingame_item", {0, 0, -260});
    o.popupItem = boxObject->AddComponent<InGame_PopupItem>();
    InGame_PopupItem& box = *o.popupItem;
    box.Anchor_TopUI = top;
    box.Balck_BG = Dim(boxObject, "Balck_BG", kBoxOrder - 1);
    // While the box is open its veil takes the touches that miss the box,
    // so none reaches the launcher or the bar behind it.
    box.Balck_BG->AddComponent<engine::HitShape>()->SetBox({20.0f, 20.0f, 1.0f});
    // The box's own bar of the player's goods lies over the play's top bar,
    // on the same anchor: its wood, the heart with its count, the timer, the
    // honey and the tokens, each count beside its icon.
    box.Top_Bar = Object(top, "Top_Bar", {0, -0.5f, -10});
    // This bar hangs on the top anchor, not under the box's object. Hiding the panels therefore
    // leaves it in view, and it has to be switched on and off by itself.
    if (auto* bar = Picture(box.Top_Bar.Get(), "Img_Bar", "InGame_TopBar", {0, 0, 0}, kBoxOrder)
                        ->GetComponent<engine::SpriteRenderer>()) {
        bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bar->SetSize({6.4f, 1.0f});
    }
    Picture(box.Top_Bar.Get(), "Icon_Heart", "Icon_Heart", {-2.2f, 0, -1}, kBoxOrder + 1, 0.75f);
    Picture(box.Top_Bar.Get(), "Icon_Honey", "Icon_Honey", {-0.35f, 0, -1}, kBoxOrder + 1, 0.6f);
    Picture(box.Top_Bar.Get(), "Icon_Token", "Icon_Token", {1.4f, 0, -1}, kBoxOrder + 1, 0.6f);
    // Stands on the same spot as the heart, one order higher, so the number is drawn on the
    // picture.
    box.heart_count = Text(box.Top_Bar.Get(), "heart_count", "", {-2.2f, 0, -1}, 26, kBoxOrder + 2);
    box.heart_time = Text(box.Top_Bar.Get(), "heart_time", "", {-1.3f, 0, -1}, 22, kBoxOrder + 2);
    // Shares its place and its order with the ordinary heart, as an alternative to it.
    box.goHeartUnlimited_Icon = Picture(box.Top_Bar.Get(), "goHeartUnlimited_Icon", "Icon_Heart_Unlimited", {-2.2f, 0, -1},
                                        kBoxOrder + 1, 0.5f);
    box.honey_count = Text(box.Top_Bar.Get(), "honey_count", "", {0.3f, 0, -1}, 26, kBoxOrder + 2);
    box.token_count = Text(box.Top_Bar.Get(), "token_count", "", {2.0f, 0, -1}, 26, kBoxOrder + 2);
    box.Honey_Add_Popup = Object(box.Top_Bar.Get(), "Btn_Honey_Add", {1.0f, 0, -1});
    box.Heart_Add_Popup = Object(box.Top_Bar.Get(), "Btn_Heart_Add", {-0.6f, 0, -1});
    // Fields, pictures and offers are matched by index in the order of kBoosters; the three lists
    // have to stay in step.
    engine::ObjectRef* boosterBoxes[5] = {&box.item_Rainbow, &box.item_LongGuide, &box.item_Hammer, &box.item_Swatter,
                                          &box.item_Fireball};
    const char* boosterPictures[5] = {"Item_Rainbow", "Item_LongGuide", "Item_Hammer", "Item_Swatter", "Item_Fireball"};
    using BuyOffer = void (InGame_PopupItem::*)();
    // Offer row k calls the method at index k, and the same three methods serve all five boosters.
    // The click says only which offer was chosen, so the booster has to come from the popup's own
    // state.
    const BuyOffer buyOffers[3] = {&InGame_PopupItem::Buy_Item_Type1, &InGame_PopupItem::Buy_Item_Type2,
                                   &InGame_PopupItem::Buy_Item_Type3};
    for (size_t b = 0; b < 5; ++b) {
        // A panel holding the booster's picture and its three offers, each a
        // button with the count on its left and the honey price on it.
        engine::GameObject* boosterBox =
            Picture(boxObject, "Popup_Ingame_item_0" + std::to_string(b + 1), "UI_Panel", {0, 0, -1}, kBoxOrder);
        PanelSize(boosterBox, kBoxPanelSize);
        *boosterBoxes[b] = boosterBox;
        Picture(boosterBox, "Img_Item", boosterPictures[b], {0, 1.65f, -1}, kBoxOrder + 1, 0.8f);
        for (size_t k = 0; k < 3; ++k) {
            // The rows stand at 0.6, -0.35 and -1.3, which leaves room for the booster's picture
            // at 1.65 above them.
            engine::GameObject* row = Object(boosterBox, "Offer_" + std::to_string(k + 1), {0, 0.6f - 0.95f * static_cast<float>(k), -1});
            // The popup and the method are copied into the handler, because buyOffers and k are
            // gone when the click comes. The button lies 0.5 behind the row's texts, which are the
            // row's children and not the button's.
            engine::GameObject* buy = ButtonPicture(row, "Btn_Buy", "UI_Button_Green", {1.0f, 0, 0.5f}, kBoxOrder + 1,
                                                    {2.0f, 0.8f}, [item = o.popupItem, buyOffer = buyOffers[k]] {
                                                        (item->*buyOffer)();
                                                    });
            PanelSize(buy, {2.0f, 0.8f});
            Picture(buy, "Icon_Honey", "Icon_Honey", {-0.65f, 0, -0.5f}, kBoxOrder + 2, 0.45f);
            box.offers[b][k].itemcount = Text(row, "itemcount", "", {-1.2f, 0, 0}, 28, kBoxOrder + 2);
            box.offers[b][k].honeycount = Text(row, "honeycount", "", {1.0f, 0, 0}, 28, kBoxOrder + 2);
            // Stands where the plain price stands, so the sale prices replace honeycount rather
            // than join it. Both texts are created empty.
            engine::GameObject* sale = Object(row, "SaleRoot", {1.0f, 0, 0});
            Text(sale, "Text_Sale", "", {0, 0.15f, 0}, 26, kBoxOrder + 2);
            Text(sale, "Text_Normal", "", {0, -0.18f, 0}, 20, kBoxOrder + 2);
            box.offers[b][k].saleRoot = sale;
            Picture(row, "SaleTag", "SaleTag", {-2.0f, 0.2f, 0}, kBoxOrder + 3, 0.5f)->SetActive(false);
        }
        engine::GameObject* close = Picture(boosterBox, "Btn_Close", "UI_Button_Close", {2.3f, 1.9f, -2}, kBoxOrder + 3, 0.7f);
        ButtonOn(close, {0.8f, 0.8f});
        auto* closer = close->AddComponent<InGame_PopupClose>();
        // The captured component sits on the same object as the button that calls it, so neither
        // outlives the other. Its services arrive only with Wire.
        close->GetComponent<engine::Button>()->OnClick().Subscribe([closer] { closer->ClosePopup(); });
        // Each box is hidden by itself, since all five lie on the same spot and the object around
        // them stays active.
        boosterBox->SetActive(false);
    }
    // The out-of-moves offer is a sixth panel beside the booster boxes, with the same size, place
    // and veil.
    engine::GameObject* offer = Picture(boxObject, "Popup_fail", "UI_Panel", {0, 0, -1}, kBoxOrder);
    PanelSize(offer, kBoxPanelSize);
    box.item_5Bubbles = offer;
    Text(offer, "Title", "Out of moves!", {0, 1.5f, -1}, 40, kBoxOrder + 2);
    Picture(offer, "Plus_bubble5", "Plus_bubble5", {0, 0.5f, -1}, kBoxOrder + 1, 0.8f);
    o.offerHoneyButton = ButtonPicture(offer, "Btn_Honey", "UI_Button_Green", {0, -1.0f, -1}, kBoxOrder + 1, {2.0f, 0.8f},
                                       [item = o.popupItem] { item->Buy_Item(); });
    PanelSize(o.offerHoneyButton, {2.0f, 0.8f});
    Picture(o.offerHoneyButton, "Icon_Honey", "Icon_Honey", {-0.5f, 0, -1}, kBoxOrder + 2, 0.45f);
    box.text5BubblesPrice = Text(o.offerHoneyButton, "text5BubblesPrice", "", {0.15f, 0, -1}, 32, kBoxOrder + 2);
    // The handler is empty because the component that answers this click does not exist yet. The
    // real one is subscribed below, once InGame_PopupFailed has been added to the panel.
    o.offerAdButton = ButtonPicture(offer, "Btn_RewardAds", "UI_Button_Blue", {1.12f, -1.0f, -1}, kBoxOrder + 1, {2.0f, 0.8f}, [] {});
    PanelSize(o.offerAdButton, {2.0f, 0.8f});
    Picture(o.offerAdButton, "Icon", "Icon_Video", {0, 0, -1}, kBoxOrder + 2, 0.6f);
    o.offerCloseButton = Picture(offer, "Btn_Close", "UI_Button_Close", {2.3f, 1.9f, -2}, kBoxOrder + 3, 0.7f);
    ButtonOn(o.offerCloseButton, {0.8f, 0.8f});
    auto* offerCloser = o.offerCloseButton->AddComponent<InGame_PopupClose>();
    o.offerCloseButton->GetComponent<engine::Button>()->OnClick().Subscribe([offerCloser] { offerCloser->ClosePopup(); });
    // Added to the offer after its buttons, so that both can be handed over at once.
    o.popupFailed = offer->AddComponent<InGame_PopupFailed>();
    o.popupFailed->_buttonHoney = o.offerHoneyButton;
    o.popupFailed->_buttonRewardAds = o.offerAdButton;
    o.popupFailed->_honeyBoostGauge = Object(offer, "HoneyBoostGauge", {0, -1.9f, -1});
    o.offerAdButton->GetComponent<engine::Button>()->OnClick().Subscribe([failed = o.popupFailed] { failed->OnClickAdsButton(); });
    // Hidden only after its children and components are complete. Wire still finds the closer and
    // the offer inside, as it searches inactive objects too.
    offer->SetActive(false);
    // The veil and the goods bar are siblings of the panels or hang elsewhere, so each needs its
    // own switch.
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
    // No background is built here, so the main component starts without one.
    main.Ingame_Background = nullptr;
    // The clear manager is given the same option button as the main component; a replaced button
    // has to be set in both.
    clear.btn_Option_Port = o.optionButton;
    return o;
}

// Call it after Create and before the scene's components start, because BoosterBarLook decides at
// its start whether a booster manager exists. Without a root it does nothing.
void LevelSceneObjects::Wire(const LevelParts& parts) const {
    if (!root) return;
    // The true argument takes in inactive objects. It is needed because every close button sits in
    // a panel that Create has switched off: five booster boxes and the out-of-moves offer.
    for (auto* closer : root->GetComponentsInChildren<InGame_PopupClose>(true)) closer->Wire(parts);
    for (auto* offer : root->GetComponentsInChildren<InGame_PopupFailed>(true)) offer->Wire(parts);
    // The bar keeps only a weak pointer, so it does not prolong the booster manager's life. With
    // no manager in the parts the pointer stays empty, and the bar shows the saved counts itself.
    for (auto* look : root->GetComponentsInChildren<BoosterBarLook>(true)) look->items = parts.items;
}

}  // namespace FZ2
