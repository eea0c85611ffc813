#pragma once
// The one look of the game's popups, for building popup templates in code:
// a cream panel with a red title ribbon, dark brown body text, sliced
// coloured buttons with white outlined labels, a round red close button.
// Every popup template of every subsystem is made from these pieces so the
// popups read alike.
//
//   pool.RegisterTemplate("Popup_Quit", [](engine::GameObject& root) {
//       auto* panel = PopupTemplateKit::Panel(PopupTemplateKit::Root(root), {520, 420});
//       PopupTemplateKit::Title(*panel, "Quit");
//       PopupTemplateKit::BodyText(*panel, "Msg", "Leave the game?", {0, 40}, {440, 160});
//       PopupTemplateKit::TextButton(*panel, "Btn_Yes", PopupTemplateKit::kGreenButton, "YES", {120, -150});
//       root.AddComponent<Popup_Quit>();
//   });
//
// Positions and sizes are design pixels of the 640 x 960 frame, relative to
// the centre of the parent (the panel sits at the centre of the screen).
// The templates of older popups give positions in world units of 100 design
// pixels (kPixelsPerUnit).
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class UIImage;
class UIText;
}  // namespace engine

class PopupTemplateKit {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // Sprite names of the generated art.
    static constexpr const char* kPanelSprite = "UI_Panel";
    static constexpr const char* kInnerPanelSprite = "UI_Panel_Inner";
    static constexpr const char* kRibbonSprite = "UI_Ribbon";
    static constexpr const char* kGreenButton = "UI_Button_Green";
    static constexpr const char* kOrangeButton = "UI_Button_Orange";
    static constexpr const char* kBlueButton = "UI_Button_Blue";
    static constexpr const char* kRedButton = "UI_Button_Red";
    static constexpr const char* kGreyButton = "UI_Button_Grey";
    static constexpr const char* kCloseButton = "UI_Button_Close";
    static constexpr const char* kCheckBoxSprite = "UI_CheckBox";
    static constexpr const char* kCheckMarkSprite = "Img_Check_Mark";

    // The colours of the look.
    static engine::Color BodyTextColor() { return {0.35f, 0.23f, 0.12f, 1.0f}; }
    static engine::Color LabelOutlineColor() { return {0.24f, 0.14f, 0.05f, 1.0f}; }

    static constexpr engine::Vec2 kButtonSize{200.0f, 84.0f};

    // Makes `root` a full-screen popup root (stretched over the popup layer)
    // and returns it.
    static engine::GameObject& Root(engine::GameObject& root);
    // The panel "Panel" of `size`, centred at `position`; it takes the taps
    // that land on it so they do not reach the blind.
    static engine::GameObject* Panel(engine::GameObject& parent, engine::Vec2 size, engine::Vec2 position = {});
    // The title ribbon "Ribbon" across the top edge of `panel`, with its
    // label "Title"; returns the label.
    static engine::UIText* Title(engine::GameObject& panel, std::string_view text);
    // A wrapped, centred text block "name".
    static engine::UIText* BodyText(engine::GameObject& parent, std::string_view name, std::string_view text,
                                    engine::Vec2 position, engine::Vec2 size, int fontSize = 30);
    // A button "name" with a sliced sprite and the label "Text"; returns the
    // button (its object is the button's).
    static engine::Button* TextButton(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                      std::string_view label, engine::Vec2 position,
                                      engine::Vec2 size = kButtonSize);
    // The round close button "Btn_Close" at the top-right corner of a panel
    // of `panelSize`.
    static engine::Button* CloseButton(engine::GameObject& panel, engine::Vec2 panelSize);
    // An image "name" of `size` at `position`.
    static engine::UIImage* Image(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                  engine::Vec2 position, engine::Vec2 size);
    // The white outlined label style of buttons and titles.
    static void StyleLabel(engine::UIText& text, int fontSize);
};
