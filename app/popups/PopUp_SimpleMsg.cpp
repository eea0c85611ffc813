/*
 * Runs one reusable message box: Init loads texts, callbacks and mode into the shared widgets, the
 * click handlers act on what it stored, and the covered and reenter steps save and restore that
 * state on a stack. BuildTemplate creates the objects, sets the references and binds the handlers,
 * so it comes before everything else. A reference is checked before it is used, so a widget that
 * is gone is skipped while the others are still updated.
 */
#include "app/popups/PopUp_SimpleMsg.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace {

void SetActive(const engine::ObjectRef& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Only x and y are scaled; z passes through. At 100 pixels per unit, {1.29, -2.197, -8} becomes
// {129, -219.7, -8}.
engine::Vec3 ToPixels(engine::Vec3 units) {
    return {units.x * PopupTemplateKit::kPixelsPerUnit, units.y * PopupTemplateKit::kPixelsPerUnit, units.z};
}

}  // namespace

void PopUp_SimpleMsg::BindControls() {
    // A second subscription would run each handler twice per click, so one tap would tick the box
    // and clear it again.
    if (controlsBound_) return;
    controlsBound_ = true;
    if (auto* yes = yesBtn.Get()) yes->OnClick().Subscribe([this] { Click_Yes(); });
    if (auto* no = noBtn.Get()) no->OnClick().Subscribe([this] { Click_No(); });
    if (auto* row = checkBox.Get())
        if (auto* button = row->GetComponent<engine::Button>()) button->OnClick().Subscribe([this] { Clkck_CheckBox(); });
}

void PopUp_SimpleMsg::Init(std::string_view title, std::string_view text, std::function<void()> yesCallback,
                           std::function<void()> noCallback) {
    Init(title, text, "", std::move(yesCallback), std::move(noCallback), MsgType::Accept);
}

void PopUp_SimpleMsg::Init(std::string_view title, std::string_view text, std::string_view checkBoxText,
                           std::function<void()> yesCallback, std::function<void()> noCallback, MsgType type) {
    clkYesBtn_Callback = std::move(yesCallback);
    clkNoBtn_Callback = std::move(noCallback);
    msgType = type;

    SetTitle(title);
    SetMsg(text);
    SetCheckBox(checkBoxText);

    // The callback alone decides whether No is shown, whatever the type: an empty function hides
    // it and centres OK.
    const bool withNo = static_cast<bool>(clkNoBtn_Callback);
    if (auto* no = noBtn.Get()) no->GetGameObject()->SetActive(withNo);
    if (auto* yes = yesBtn.Get()) yes->GetGameObject()->SetLocalPosition(ToPixels(withNo ? kYesPositionWithNo : kYesPositionAlone));

    if (msgType == MsgType::Warning) {
        SetActive(checkBox, true);
        SetCheckBox(false);
        SetYesEnabled(false);
    } else {
        // The object is reused, so an earlier Warning may have left the row showing and OK greyed
        // out; this branch undoes both.
        SetActive(checkBox, false);
        SetActive(yesBtnDisableImg, false);
        if (auto* yes = yesBtn.Get()) yes->SetInteractable(true);
    }
}

void PopUp_SimpleMsg::SetTitle(std::string_view text) {
    if (auto* label = title_Text.Get()) label->SetText(text);
}

void PopUp_SimpleMsg::SetMsg(std::string_view text) {
    if (auto* label = msg_Text.Get()) label->SetText(text);
}

void PopUp_SimpleMsg::SetCheckBox(std::string_view text) {
    // Kept without the line break, because OnReenterState passes it through Init again. Reading
    // the label back instead would turn "Agree\n" into "Agree\n\n".
    checkBoxLine_ = text;
    if (auto* label = checkBox_Text.Get()) label->SetText(std::string(text) + "\n");
}

// A plain string literal would select this overload, since pointer to bool is preferred to
// building a string_view; pass the text as a string_view.
void PopUp_SimpleMsg::SetCheckBox(bool isEnable) {
    isCheckerEnable = isEnable;
    SetActive(checker, isEnable);
}

void PopUp_SimpleMsg::SetYesEnabled(bool enabled) {
    SetActive(yesBtnDisableImg, !enabled);
    if (auto* yes = yesBtn.Get()) yes->SetInteractable(enabled);
}

void PopUp_SimpleMsg::Close() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOff(PopupType::SimpleMsg, true);
}

void PopUp_SimpleMsg::Click_Yes() {
    AudioPlay_Manager::Btn_Click();
    // The callback may open another popup: take it before closing.
    auto callback = clkYesBtn_Callback;
    // Closing can bring back a covered message, whose Init overwrites the stored callbacks. The
    // local copy still belongs to the message that was clicked.
    Close();
    if (callback) callback();
}

void PopUp_SimpleMsg::Click_No() {
    AudioPlay_Manager::Btn_Click();
    auto callback = clkNoBtn_Callback;
    Close();
    if (callback) callback();
}

void PopUp_SimpleMsg::Clkck_CheckBox() {
    AudioPlay_Manager::Btn_Click();
    SetCheckBox(!isCheckerEnable);
    // Reads the value just flipped above, so the order matters: an unticked box becomes ticked and
    // OK is enabled. For Accept only the tick changes.
    if (msgType == MsgType::Warning) SetYesEnabled(isCheckerEnable);
}

// Title and message are read back from the labels, so a text set through SetTitle or SetMsg after
// Init is kept as well.
void PopUp_SimpleMsg::OnCoveredState() {
    Shown shown;
    if (auto* label = title_Text.Get()) shown.title = label->Text();
    if (auto* label = msg_Text.Get()) shown.text = label->Text();
    shown.checkBoxText = checkBoxLine_;
    shown.yes = clkYesBtn_Callback;
    shown.no = clkNoBtn_Callback;
    shown.type = msgType;
    shown.ticked = isCheckerEnable;
    covered_.push_back(std::move(shown));
}

void PopUp_SimpleMsg::OnReenterState(const std::any&) {
    if (covered_.empty()) return;
    // Last in, first out: if A was covered by B and B by C, closing C restores B and closing B
    // restores A.
    Shown shown = std::move(covered_.back());
    covered_.pop_back();
    Init(shown.title, shown.text, shown.checkBoxText, std::move(shown.yes), std::move(shown.no), shown.type);
    // Has to come after Init, which clears the tick and disables OK for every Warning; a box the
    // player had already ticked would otherwise come back empty.
    if (shown.type == MsgType::Warning && shown.ticked) {
        SetCheckBox(true);
        SetYesEnabled(true);
    } else {
        SetCheckBox(shown.ticked);
    }
}

// The inverse of ToPixels, so the result compares directly with the kYesPosition constants.
// Without an OK button it is the zero vector.
engine::Vec3 PopUp_SimpleMsg::YesButtonPosition() const {
    auto* yes = yesBtn.Get();
    if (!yes) return {};
    engine::Vec3 p = yes->GetGameObject()->LocalPosition();
    return {p.x / PopupTemplateKit::kPixelsPerUnit, p.y / PopupTemplateKit::kPixelsPerUnit, p.z};
}

void PopUp_SimpleMsg::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 580.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* title = Kit::Title(*panel, "");
    auto* message = Kit::BodyText(*panel, "Msg", "", {0.0f, 70.0f}, {470.0f, 260.0f});

    // The check-box row: a box with its tick, and the line beside it.
    auto* row = panel->CreateChild("CheckBox");
    row->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -105.0f},
                                                      {490.0f, 64.0f});
    auto* rowHit = row->AddComponent<engine::UIImage>();
    rowHit->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // invisible, but takes the tap on the whole row
    rowHit->SetRaycastTarget(true);
    row->AddComponent<engine::Button>();
    auto* box = Kit::Image(*row, "Box", Kit::kCheckBoxSprite, {-217.0f, 0.0f}, {52.0f, 52.0f});
    auto* tick = Kit::Image(*box->GetGameObject(), "Checker", Kit::kCheckMarkSprite, {4.0f, 6.0f}, {52.0f, 52.0f});
    auto* line = Kit::BodyText(*row, "CheckBoxText", "", {28.0f, -15.0f}, {426.0f, 60.0f}, 24);  // the line ends in a line break: half a line lower
    line->SetAnchor(engine::AnchorPoint::MiddleLeft);

    auto* yes = Kit::TextButton(*panel, "Btn_Yes", Kit::kGreenButton, "OK", {0.0f, 0.0f});
    // The same resting place that Init uses without a No callback, set here with its depth as
    // well.
    yes->GetGameObject()->SetLocalPosition(ToPixels(kYesPositionAlone));
    // Laid over OK while it is disabled; takes the taps meant for it.
    auto* disabled = Kit::Image(*yes->GetGameObject(), "YesBtnDisableImg", Kit::kGreyButton, {0.0f, 0.0f},
                                Kit::kButtonSize);
    disabled->SetDrawMode(engine::SpriteDrawMode::Sliced);
    disabled->SetRaycastTarget(true);
    auto* disabledLabel = Kit::BodyText(*disabled->GetGameObject(), "Text", "OK", {0.0f, 0.0f}, Kit::kButtonSize);
    Kit::StyleLabel(*disabledLabel, 34);
    disabledLabel->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    disabled->GetGameObject()->SetActive(false);

    // No mirrors OK about the panel's centre: the same height with x negated, so moving
    // kYesPositionWithNo moves both buttons.
    auto* no = Kit::TextButton(*panel, "Btn_No", Kit::kRedButton, "NO",
                               {-kYesPositionWithNo.x * Kit::kPixelsPerUnit, kYesPositionWithNo.y * Kit::kPixelsPerUnit});
    no->GetGameObject()->SetActive(false);

    auto* popup = root.AddComponent<PopUp_SimpleMsg>();
    popup->title_Text = title;
    popup->msg_Text = message;
    popup->checkBox_Text = line;
    popup->checkBox = row;
    popup->checker = tick->GetGameObject();
    popup->yesBtnDisableImg = disabled->GetGameObject();
    popup->yesBtn = yes;
    popup->noBtn = no;
    // Must follow the assignments above: the binding happens once, so a button whose reference was
    // still empty would never get its handler.
    popup->BindControls();
    row->SetActive(false);
    // Hidden to match isCheckerEnable, which starts false.
    tick->GetGameObject()->SetActive(false);
}
