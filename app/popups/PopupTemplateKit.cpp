/*
 * Builds the objects popup templates are made of: child elements with a rect, sprites and labels.
 * Pieces placed by position and size go through one helper that centres them on their parent,
 * while button captions stretch over their button. A panel comes first, because the title takes
 * its width and height from the panel's rect. Title and button labels also carry a small component
 * that keeps shrinking or regrowing their font as text or width changes; body text has none.
 */
#include "app/popups/PopupTemplateKit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

namespace {

// Design pixels at each end of the ribbon that hold its folded end and the
// rounded corner of its face; at each end of a button, its rim.
constexpr float kRibbonEnd = 36.0f;
constexpr float kButtonEdge = 14.0f;

// Position is the offset of the child's centre from the parent's centre, so {0, 0} is the middle
// of a panel and positive y lies towards its title.
engine::GameObject* Element(engine::GameObject& parent, std::string_view name, engine::Vec2 position,
                            engine::Vec2 size) {
    auto* object = parent.CreateChild(std::string(name));
    auto* rect = object->GetComponent<engine::RectTransform>();
    // Adds a rect only when the new child came without one, so the lines below can rely on a
    // single rect.
    if (!rect) rect = object->AddComponent<engine::RectTransform>();
    rect->Place(engine::AnchorPoint::MiddleCenter, position, size);
    return object;
}

// Keeps a one-line label within the width of an element less its `edge` at
// each end: whenever its text (or that width) changes, its font size goes
// back to `size` and down as far as needed (a long title on its ribbon, a
// long word on a button).
class FitLabelToWidth : public engine::Component {
public:
    void Fit(engine::UIText* text, engine::RectTransform* bounds, float edge, int size) {
        text_ = engine::WeakRef<engine::UIText>(text);
        bounds_ = engine::WeakRef<engine::RectTransform>(bounds);
        edge_ = edge;
        size_ = size;
        // Forgetting the last fit makes the next Refit measure again and keeps it from taking the
        // label's present font size for one set from outside, which would override `size`.
        fitted_.reset();
        Refit();
    }

protected:
    // Checks every time instead of being told: popup code writes straight to the label, and
    // nothing notifies this component of a new text or a new width.
    void LateUpdate() override { Refit(); }

private:
    static constexpr int kSmallestSize = 20;

    void Refit() {
        engine::UIText* text = text_.Get();
        engine::RectTransform* bounds = bounds_.Get();
        if (!text || !bounds) return;
        // A size set from outside since the last fit is the one wanted now.
        if (fitted_ && text->Style().fontSize != lastSize_) size_ = text->Style().fontSize;
        // The usable width: a 200 wide button with an edge of 14 leaves 172, a 406 wide ribbon
        // with an edge of 36 leaves 334.
        const float room = bounds->LocalRect().width - 2.0f * edge_;
        // Nothing changed since the last fit, so the text is not measured again. Comparing floats
        // exactly works here because an unchanged rect yields the same number.
        if (fitted_ && *fitted_ == text->Text() && room == room_ && text->Style().fontSize == lastSize_) return;
        fitted_ = text->Text();
        room_ = room;
        // Each fit starts from the wanted size, not the last fitted one, so a shorter text grows
        // back after a long one had shrunk the label.
        int size = size_;
        SetSize(*text, size);
        const float width = text->PixelSize().x;
        // A zero text width would divide by zero below, and without room there is nothing to fit
        // to. In both cases the label keeps its full size; room_ is already stored, so a later
        // change of width triggers a new fit.
        if (width > room && width > 0.0f && room > 0.0f) {
            // Scales in one step: a text 400 wide at size 40 with room for 334 gives 40 * 334 /
            // 400 = 33.4, floored to 33. Text widths need not scale exactly with the font size, so
            // the loop after this takes off single points while the label is still too wide. At
            // kSmallestSize it stops, even if the text still overflows.
            size = std::max(kSmallestSize, static_cast<int>(std::floor(static_cast<float>(size) * room / width)));
            SetSize(*text, size);
            while (size > kSmallestSize && text->PixelSize().x > room) SetSize(*text, --size);
        }
        // Kept so the next pass can tell this component's own size from one set by other code.
        lastSize_ = size;
    }
    static void SetSize(engine::UIText& text, int size) {
        if (text.Style().fontSize != size) text.SetFontSize(size);
    }

    engine::WeakRef<engine::UIText> text_;
    engine::WeakRef<engine::RectTransform> bounds_;
    float edge_ = 0.0f;
    float room_ = 0.0f;
    // The wanted size every fit starts from; lastSize_ is the one it ended on. They differ while a
    // label is shrunk, for example 40 and 33.
    int size_ = 0;
    int lastSize_ = 0;
    // The text of the last fit; empty until the first one, which an empty string could not
    // express.
    std::optional<std::string> fitted_;
};

}  // namespace

engine::GameObject& PopupTemplateKit::Root(engine::GameObject& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    return root;
}

// The size given here is what Title later reads back from the panel's rect.
engine::GameObject* PopupTemplateKit::Panel(engine::GameObject& parent, engine::Vec2 size, engine::Vec2 position) {
    auto* panel = Element(parent, "Panel", position, size);
    auto* image = panel->AddComponent<engine::UIImage>(kPanelSprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetRaycastTarget(true);
    return panel;
}

engine::UIText* PopupTemplateKit::Title(engine::GameObject& panel, std::string_view text) {
    auto* panelRect = panel.GetComponent<engine::RectTransform>();
    const float panelHeight = panelRect ? panelRect->SizeDelta().y : 0.0f;
    // The fallback for a panel without a rect: 480 gives a ribbon of 2 * round(187.2) = 374.
    const float panelWidth = panelRect ? panelRect->SizeDelta().x : 480.0f;
    // Whole, even pixel sizes keep the sliced ribbon's pieces seamless.
    const float ribbonWidth = 2.0f * std::round(panelWidth * 0.39f);
    // Centres the ribbon 6 below the panel's top edge: a 420 high panel puts it at y = 204, and at
    // 80 high it reaches 34 above the edge.
    auto* ribbon = Element(panel, "Ribbon", {0.0f, std::round(panelHeight / 2.0f - 6.0f)}, {ribbonWidth, 80.0f});
    auto* ribbonImage = ribbon->AddComponent<engine::UIImage>(kRibbonSprite);
    ribbonImage->SetDrawMode(engine::SpriteDrawMode::Sliced);
    ribbonImage->SetRaycastTarget(false);
    auto* label = Element(*ribbon, "Title", {0.0f, 4.0f}, {panelWidth * 0.72f, 64.0f});
    auto* title = label->AddComponent<engine::UIText>(text);
    StyleLabel(*title, 40);
    // The fitter compares the width of a single line; wrapped text would break into lines instead
    // of shrinking.
    title->SetWrap(false);
    title->SetRaycastTarget(false);
    // The text stays on the ribbon's face, between its folded ends.
    label->AddComponent<FitLabelToWidth>()->Fit(title, ribbon->GetComponent<engine::RectTransform>(), kRibbonEnd, 40);
    return title;
}

// Has no FitLabelToWidth, so `size` must be large enough for the text at `fontSize`.
engine::UIText* PopupTemplateKit::BodyText(engine::GameObject& parent, std::string_view name, std::string_view text,
                                           engine::Vec2 position, engine::Vec2 size, int fontSize) {
    auto* object = Element(parent, name, position, size);
    auto* label = object->AddComponent<engine::UIText>(text);
    label->SetFontSize(fontSize);
    label->SetColor(BodyTextColor());
    label->SetAnchor(engine::AnchorPoint::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* PopupTemplateKit::TextButton(engine::GameObject& parent, std::string_view name,
                                             std::string_view sprite, std::string_view label, engine::Vec2 position,
                                             engine::Vec2 size) {
    auto* object = Element(parent, name, position, size);
    auto* image = object->AddComponent<engine::UIImage>(sprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    auto* caption = object->CreateChild("Text");
    // The caption covers the whole button, so its centred text stays centred at any button size.
    caption->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = caption->AddComponent<engine::UIText>(label);
    StyleLabel(*text, 34);
    text->SetWrap(false);
    // The caption lies over the button's image and must not take the taps meant for it.
    text->SetRaycastTarget(false);
    caption->AddComponent<FitLabelToWidth>()->Fit(text, object->GetComponent<engine::RectTransform>(), kButtonEdge, 34);
    return button;
}

// `panelSize` is not read from the panel, so pass the size the panel was made with. For 540 x 520
// the centre lands at (248, 238), and the 72 wide button overhangs the corner by 14 on both sides.
engine::Button* PopupTemplateKit::CloseButton(engine::GameObject& panel, engine::Vec2 panelSize) {
    auto* object = Element(panel, "Btn_Close", {panelSize.x / 2.0f - 22.0f, panelSize.y / 2.0f - 22.0f}, {72.0f, 72.0f});
    auto* image = object->AddComponent<engine::UIImage>(kCloseButton);
    image->SetRaycastTarget(true);
    return object->AddComponent<engine::Button>();
}

engine::UIImage* PopupTemplateKit::Image(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                                         engine::Vec2 position, engine::Vec2 size) {
    auto* object = Element(parent, name, position, size);
    auto* image = object->AddComponent<engine::UIImage>(sprite);
    // Pictures take no taps, so they don't block a control they overlap.
    image->SetRaycastTarget(false);
    return image;
}

// On a label that already has a FitLabelToWidth, a font size set here that differs from the fitted
// one becomes the new wanted size at its next pass.
void PopupTemplateKit::StyleLabel(engine::UIText& text, int fontSize) {
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetColor(engine::Color::White());
    text.SetOutline(LabelOutlineColor(), 3);
    text.SetAnchor(engine::AnchorPoint::MiddleCenter);
}
