#pragma once
// The generic message popup (type SimpleMsg, template "Popup_SimpleMsg"):
// a title, a message, an OK button, an optional No button and an optional
// check-box line. Normally opened through PopupManager's Show_MsgPopup_OK,
// Show_MsgPopup_Choice and Show_MsgPopup, which open it and then call Init.
//
// Pressing OK or No plays the click cue, closes the popup (reopening a
// stacked popup, or going on with the world map's start-up queue) and only
// then runs the stored callback. In Warning mode OK stays disabled until
// the player ticks the box.
//
// The popup keeps its texts, callbacks and check-box state between
// openings; each Init overwrites them. A message covered by another one (a
// message stacked over a message shares this one object) gets its own
// texts, callbacks and tick back when it is reopened.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/popups/PopupBase.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class UIText;
}  // namespace engine

class PopUp_SimpleMsg : public PopupBase, public IPopupCoveredState, public IPopupReenterState {
public:
    enum class MsgType { Accept = 0, Warning = 1 };

    // Where the OK button sits (world units of 100 design pixels, relative
    // to the panel's centre): beside No, or alone in the middle.
    static constexpr engine::Vec3 kYesPositionWithNo{1.29f, -2.197f, -8.0f};
    static constexpr engine::Vec3 kYesPositionAlone{0.0f, -2.197f, -8.0f};

    // The template's references (set by the template builder).
    MsgType msgType = MsgType::Accept;
    engine::WeakRef<engine::UIText> title_Text;
    engine::WeakRef<engine::UIText> msg_Text;
    engine::WeakRef<engine::UIText> checkBox_Text;
    engine::ObjectRef checkBox;          // the check-box row
    engine::ObjectRef checker;           // its tick mark
    engine::ObjectRef yesBtnDisableImg;  // laid over OK while it is disabled
    engine::WeakRef<engine::Button> yesBtn;
    engine::WeakRef<engine::Button> noBtn;
    std::function<void()> clkYesBtn_Callback;
    std::function<void()> clkNoBtn_Callback;
    bool isCheckerEnable = false;

    // Init(title, text, "", yes, no, Accept).
    void Init(std::string_view title, std::string_view text, std::function<void()> yesCallback,
              std::function<void()> noCallback);
    // Stores the callbacks and the type, fills the texts, shows No exactly
    // when a No callback is given (OK beside it, else OK centred), and sets
    // the check-box row for the type.
    void Init(std::string_view title, std::string_view text, std::string_view checkBoxText,
              std::function<void()> yesCallback, std::function<void()> noCallback, MsgType type = MsgType::Accept);

    void SetTitle(std::string_view text);
    void SetMsg(std::string_view text);
    // The check-box line: the text followed by a line break.
    void SetCheckBox(std::string_view text);
    // Ticks or clears the box.
    void SetCheckBox(bool isEnable);

    // Closes the popup with the stacked popup reopened.
    void Close();

    // Button handlers (bound to the template's buttons).
    void Click_Yes();
    void Click_No();
    void Clkck_CheckBox();

    // Where the OK button sits now, in world units (tests, layout checks).
    engine::Vec3 YesButtonPosition() const;

    // Covered: what it shows is kept aside; reopened: it is shown again.
    void OnCoveredState() override;
    void OnReenterState(const std::any& argument) override;

    // Binds the handlers to the referenced buttons (once; the template
    // builder calls it after setting the references).
    void BindControls();

    // Builds the template into a pool root (see ShellPopupTemplates.h).
    static void BuildTemplate(engine::GameObject& root);

private:
    struct Shown {
        std::string title, text, checkBoxText;
        std::function<void()> yes, no;
        MsgType type = MsgType::Accept;
        bool ticked = false;
    };

    void SetYesEnabled(bool enabled);

    bool controlsBound_ = false;
    std::string checkBoxLine_;  // the check-box text as Init was given it
    std::vector<Shown> covered_;  // one per covered opening, the latest last
};
