/*
 * Drives the shared message popup and the connection-lost popup through a PopupManager, from the
 * opening call to the button click, and reads the outcome from the widgets, the popup stack and a
 * journal. The fixture builds a new rig for each test and points the engine's resource roots at
 * the built assets meanwhile. A single SimpleMsg object serves the messages, so a later Show_ call
 * rewrites the texts, callbacks and buttons that an earlier one set. Fitting text and drawing take
 * frames, so the tests that measure or draw run the harness first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PopupTestRig.h"
#include "app/popups/Btn_Popups_Common_Close.h"
#include "app/popups/PopUp_SimpleMsg.h"
#include "app/popups/Popup_Connectlost.h"
#include "engine/core/Files.h"
#include "engine/render/Host.h"
#include "engine/ui/Button.h"
#include "support/RecordingAudio.h"

using Journal = std::vector<std::string>;

namespace {

class MessagePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are static engine state. The old ones are kept here and put back in TearDown,
        // or later tests in the same process would load from this folder.
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        rig_ = std::make_unique<PopupTestRig>();
        // The recording popups write their enter, reenter and exit lines, with the argument they
        // were opened with, to the rig's journal, which lets a test check the order of events.
        rig_->RegisterRecording(PopupType::LifeStore);
        rig_->RegisterRecording(PopupType::HoneyStore);
        neighbours_.Bind();
        rig_->popups->Force_Start();
    }
    void TearDown() override {
        // The rig goes first, while the roots it was built with are still set.
        rig_.reset();
        engine::Resources::SetRoots(previousRoots_);
    }

    PopupManager& Popups() { return *rig_->popups; }
    PopUp_SimpleMsg& Message() { return *Popups().GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg); }
    // A ref may point to nothing; that counts as not shown, and the second Get() is not reached.
    bool Shown(const engine::ObjectRef& object) { return object.Get() && object.Get()->ActiveSelf(); }
    bool NoShown() { return Message().noBtn->GetGameObject()->ActiveSelf(); }

    std::vector<std::filesystem::path> previousRoots_;
    FakeNeighbourServices neighbours_;
    std::unique_ptr<PopupTestRig> rig_;
};

TEST_F(MessagePopupTest, OkAloneIsCentredAndBesideNoItSitsRight) {
    Popups().Show_MsgPopup_OK("Notice", "Hello", nullptr);
    EXPECT_FALSE(NoShown());
    EXPECT_FLOAT_EQ(Message().YesButtonPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Message().YesButtonPosition().y, -2.197f);

    // The callback is null here as well, yet No is shown: with the Show_ functions the form
    // decides about the No button, not the callback.
    Popups().Show_MsgPopup_Choice("Quit", "Leave?", nullptr);
    EXPECT_TRUE(NoShown());
    EXPECT_FLOAT_EQ(Message().YesButtonPosition().x, 1.29f);
    EXPECT_EQ(Message().title_Text->Text(), "Quit");
    EXPECT_EQ(Message().msg_Text->Text(), "Leave?");
    EXPECT_FALSE(Shown(Message().checkBox));

    // Init with a No callback given directly, and then without one.
    Message().Init("A", "B", nullptr, [] {});
    // With Init the No callback itself decides: even an empty lambda shows the button, while
    // nullptr hides it and centres OK again.
    EXPECT_TRUE(NoShown());
    Message().Init("A", "B", nullptr, nullptr);
    EXPECT_FALSE(NoShown());
    EXPECT_FLOAT_EQ(Message().YesButtonPosition().x, 0.0f);
}

TEST_F(MessagePopupTest, WarningEnablesOkOnlyWhileTheBoxIsTicked) {
    int oks = 0;
    Popups().Show_MsgPopup("Delete account", "All progress will be lost.", "I understand", [&oks] { ++oks; },
                           PopUp_SimpleMsg::MsgType::Warning);
    PopUp_SimpleMsg& message = Message();
    EXPECT_TRUE(Shown(message.checkBox));
    // The popup adds a line break to the text it was given, so the comparison needs it too.
    EXPECT_EQ(message.checkBox_Text->Text(), "I understand\n");
    EXPECT_FALSE(message.isCheckerEnable);
    EXPECT_FALSE(Shown(message.checker));
    EXPECT_TRUE(Shown(message.yesBtnDisableImg));
    // A click on a disabled button returns false and does not reach the callback, so oks stays 0.
    EXPECT_FALSE(message.yesBtn->Click());  // disabled
    EXPECT_EQ(oks, 0);

    message.Clkck_CheckBox();
    EXPECT_TRUE(message.isCheckerEnable);
    EXPECT_TRUE(Shown(message.checker));
    EXPECT_FALSE(Shown(message.yesBtnDisableImg));
    // The box toggles: ticked, unticked, ticked. OK has to follow it both ways, and the third call
    // leaves it ticked for the click that counts.
    message.Clkck_CheckBox();
    EXPECT_FALSE(message.yesBtn->Interactable());
    EXPECT_TRUE(Shown(message.yesBtnDisableImg));
    message.Clkck_CheckBox();
    EXPECT_TRUE(message.yesBtn->Click());
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(Popups().IsPopupOpened());

    // Accept mode: the box row is hidden and OK works; the tick is kept.
    Popups().Show_MsgPopup("Title", "Text", "Line", nullptr, PopUp_SimpleMsg::MsgType::Accept);
    EXPECT_FALSE(Shown(message.checkBox));
    EXPECT_TRUE(message.yesBtn->Interactable());
    EXPECT_TRUE(message.isCheckerEnable);
    message.Clkck_CheckBox();  // only the tick changes
    EXPECT_FALSE(message.isCheckerEnable);
    EXPECT_TRUE(message.yesBtn->Interactable());
}

TEST_F(MessagePopupTest, OkClosesBeforeItsCallbackRuns) {
    Journal order;
    // Starts as true, so the check for false passes only if the callback ran and found the popup
    // already closed.
    bool openWhenCalled = true;
    Popups().Show_MsgPopup_Choice(
        "Sure?", "Really?", [&] {
            openWhenCalled = Popups().IsPopupOpened(PopupType::SimpleMsg);
            order.push_back("ok");
        },
        [&] { order.push_back("no"); });
    Message().yesBtn->Click();
    EXPECT_EQ(order, (Journal{"ok"}));
    EXPECT_FALSE(openWhenCalled);

    Popups().Show_MsgPopup_Choice("Sure?", "Really?", [&] { order.push_back("ok"); }, [&] { order.push_back("no"); });
    Message().noBtn->Click();
    EXPECT_EQ(order, (Journal{"ok", "no"}));
    EXPECT_FALSE(Popups().IsPopupOpened());
}

TEST_F(MessagePopupTest, CallbackOpeningAPopupOpensItAfterTheStackedPopupCameBack) {
    Popups().TurnOn(PopupType::LifeStore, 1);
    // Stacks LifeStore; OK reopens it and then the callback opens HoneyStore,
    // which closes LifeStore again.
    Popups().Show_MsgPopup_OK("Gift", "Open the honey store?", [this] { Popups().TurnOn(PopupType::HoneyStore, 2); });
    // Cleared after the setup, so the journal holds only what the click causes. The 1 in the
    // expected reenter line is the argument LifeStore was first opened with, handed over again
    // when it comes back.
    rig_->journal.clear();
    Message().yesBtn->Click();
    EXPECT_EQ(rig_->journal, (Journal{"Popup_Life_Store reenter 1", "Popup_Life_Store exit",
                                      "Popup_Honey_Store enter 2"}));
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::HoneyStore));
}

TEST_F(MessagePopupTest, AMessageOverAMessageGivesTheFirstOneBackAsItWas) {
    Journal order;
    Popups().Show_MsgPopup("Warning", "Delete everything?", "I understand", [&] { order.push_back("first ok"); },
                           PopUp_SimpleMsg::MsgType::Warning);
    Message().Clkck_CheckBox();  // ticked: OK may be pressed
    // A notice comes over it (as a server error does), on the same object.
    Popups().Show_MsgPopup_Choice("Notice", "Try again?", [&] { order.push_back("second ok"); },
                                  [&] { order.push_back("second no"); });
    EXPECT_EQ(Message().msg_Text->Text(), "Try again?");
    // (The first message stacked None: nothing was open under it.)
    EXPECT_EQ(Popups().StackedTypes(), (std::vector<PopupType>{PopupType::None, PopupType::SimpleMsg}));

    Message().noBtn->Click();
    EXPECT_EQ(order, (Journal{"second no"}));
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::SimpleMsg));
    EXPECT_EQ(Message().title_Text->Text(), "Warning");
    EXPECT_EQ(Message().msg_Text->Text(), "Delete everything?");
    EXPECT_EQ(Message().checkBox_Text->Text(), "I understand\n");
    EXPECT_TRUE(Message().checkBox.Get()->ActiveSelf());
    EXPECT_TRUE(Message().isCheckerEnable);
    EXPECT_TRUE(Message().yesBtn->Interactable());
    EXPECT_TRUE(Message().noBtn->GetGameObject()->ActiveSelf());  // its own No, which only closes

    // Shows that the callbacks were given back along with the looks: had the second message's OK
    // stayed on the button, the journal would end with "second ok".
    Message().yesBtn->Click();
    EXPECT_EQ(order, (Journal{"second no", "first ok"}));
    EXPECT_FALSE(Popups().IsPopupOpened());
}

TEST_F(MessagePopupTest, ButtonsPlayTheClickCue) {
    auto audio = std::make_shared<RecordingAudio>();
    // The audio object is static state, so it is set before the click and taken out again at the
    // end; otherwise later tests would go on playing into this one.
    AudioPlay_Manager::SetAudio(audio);
    Popups().Show_MsgPopup_OK("Notice", "Hello", nullptr);
    Message().yesBtn->Click();
    EXPECT_TRUE(audio->PlayCount("fz2_MainClick") == 1);
    AudioPlay_Manager::SetAudio(nullptr);
}

TEST_F(MessagePopupTest, ConnectionLostRetryFollowsTheConnection) {
    rig_->SetOnline(false);
    Popups().TurnOn(PopupType::ConnectLost);
    auto* popup = Popups().GetPopup<Popup_Connectlost>(PopupType::ConnectLost);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->btn_Retry.Get()->ActiveSelf());

    rig_->SetOnline(true);
    // SetPopup looks at the connection again, so Retry appears on a popup that is already open
    // without closing it first.
    popup->SetPopup();
    EXPECT_TRUE(popup->btn_Retry.Get()->ActiveSelf());
    popup->TurnOff_Btn();
    EXPECT_FALSE(popup->btn_Retry.Get()->ActiveSelf());

    // Retry offline only closes; online it also resumes the request queue.
    rig_->SetOnline(false);
    // Emptied so that the search for "flush" sees only what the next click adds.
    neighbours_.journal.clear();
    popup->OnClick();
    EXPECT_TRUE(neighbours_.With("flush").empty());
    EXPECT_FALSE(Popups().IsPopupOpened());

    rig_->SetOnline(true);
    Popups().TurnOn(PopupType::ConnectLost);
    neighbours_.journal.clear();
    // Clicks the button itself where the offline case called OnClick directly, so its wiring to
    // the handler is covered too.
    popup->btn_Retry.Get()->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(neighbours_.With("flush"), (Journal{"flush"}));
    EXPECT_FALSE(Popups().IsPopupOpened());
}

TEST_F(MessagePopupTest, ConnectionLostCloseButton) {
    auto audio = std::make_shared<RecordingAudio>();
    AudioPlay_Manager::SetAudio(audio);
    Popups().TurnOn(PopupType::LifeStore);
    // The true makes the manager stack the open LifeStore instead of dropping it, which is why
    // closing this popup brings it back.
    Popups().TurnOn(PopupType::ConnectLost, {}, true);
    Popups().GetPopup<Popup_Connectlost>(PopupType::ConnectLost)->btn_Close->Click();
    EXPECT_TRUE(audio->PlayCount("fz2_ClosePopup") == 1);
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::LifeStore));  // the stacked popup came back
    AudioPlay_Manager::SetAudio(nullptr);
}

// A title longer than its ribbon's face (as "Choose an account" and
// "Congratulations!" were) and a word longer than its button get a smaller
// font that fits; a short one keeps the full size, also after a long one.
TEST_F(MessagePopupTest, LongTitlesAndButtonWordsShrinkToFitTheirRibbonAndButton) {
    // The room is read from the title's parent on each call, so the limit follows the real layout.
    // The check below takes 30 off at each end, 60 in all.
    auto titleRoom = [this] {
        engine::GameObject* ribbon = Message().title_Text->GetGameObject()->Parent();
        return ribbon->GetComponent<engine::RectTransform>()->LocalRect().width;
    };
    struct Case {
        const char* title;
        bool shrinks;
    };
    // With "Quit" last, a font left small by the long title before it would fail the check for the
    // full size of 40.
    const Case cases[] = {{"Notice", false}, {"Choose an account", true}, {"Congratulations!", true}, {"Quit", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Popups().Show_MsgPopup_OK(c.title, "Hello", nullptr);
        // The text is measured only after frames have run, which gives the layout time to choose
        // the font size.
        rig_->harness->Step(2);
        engine::UIText& title = *Message().title_Text;
        EXPECT_EQ(title.Text(), c.title);
        // The face lies between the ribbon's folded ends.
        EXPECT_LE(title.PixelSize().x, titleRoom() - 2 * 30.0f) << "font " << title.Style().fontSize;
        if (c.shrinks) {
            EXPECT_LT(title.Style().fontSize, 40);
        } else {
            EXPECT_EQ(title.Style().fontSize, 40);
        }
        Popups().TurnOffAll(false);
        rig_->harness->Step(2);
    }
    // A button whose label is set longer than the button.
    Popups().Show_MsgPopup_OK("Notice", "Hello", nullptr);
    engine::GameObject* yes = Message().yesBtn->GetGameObject();
    auto* caption = yes->FindChild("Text")->GetComponent<engine::UIText>();
    caption->SetText("CONNECT NOW");
    rig_->harness->Step(2);
    // The word may use the button's width less 10 on each side.
    EXPECT_LE(caption->PixelSize().x, yes->GetComponent<engine::RectTransform>()->LocalRect().width - 2 * 10.0f);
    caption->SetText("OK");
    rig_->harness->Step(2);
    // 34 is this caption's full size: shrinking must not stick once the word is short again.
    EXPECT_EQ(caption->Style().fontSize, 34);
    Popups().TurnOffAll(false);
}

TEST_F(MessagePopupTest, DeprecatedCloseButtonLogsAndClosesEverything) {
    Popups().TurnOn(PopupType::LifeStore);
    auto* panel = Popups().GetPopupObject(PopupType::LifeStore)->FindChild("Panel");
    auto* button = PopupTemplateKit::TextButton(*panel, "Btn_Old", PopupTemplateKit::kRedButton, "X", {0, 0});
    // The component sits on the same object as the Button and answers its click. The line it logs
    // ends with "Panel", the name of the button's parent, so where the button is placed matters to
    // the check below.
    button->GetGameObject()->AddComponent<Btn_Popups_Common_Close>();
    rig_->harness->Log().Clear();
    button->Click();
    EXPECT_TRUE(rig_->harness->Log().Contains("Btn_Popups_Common_Close is deprecated. Panel", engine::LogLevel::Error));
    EXPECT_FALSE(Popups().IsPopupOpened());
}

// Draws the three forms of the message popup into PNG files of the build
// (build/<dir>/screenshots/) to look at, and checks that each reads: the
// panel, the buttons where they belong, the dim behind.
TEST_F(MessagePopupTest, HeadlessScreenshotsOfTheThreeForms) {
    engine::HeadlessView view(*rig_->harness);
    const auto folder = std::filesystem::path(FRIMPO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);

    struct Form {
        const char* file;
        std::function<void()> open;
        // These two flags choose where the OK and No buttons are sampled below and which colours
        // are expected there.
        bool no;
        bool checkBox;
    };
    const Form forms[] = {
        {"message_ok.png",
         [this] { Popups().Show_MsgPopup_OK("Notice", "Your lives are full.\nGo and play a level!", nullptr); }, false,
         false},
        {"message_choice.png",
         [this] { Popups().Show_MsgPopup_Choice("Quit Game", "Do you really want to leave Frimpo 2?", [] {}); }, true,
         false},
        {"message_warning.png",
         [this] {
             Popups().Show_MsgPopup("Delete Account", "Your progress and honey will be lost for good.",
                                    "I understand this can't be undone.", [] {}, PopUp_SimpleMsg::MsgType::Warning);
         },
         true, true},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.file);
        form.open();
        rig_->harness->Advance(0.7);  // past the opening bounce
        view.Render();
        ASSERT_TRUE(view.SavePng((folder / form.file).string()));

        // The dim darkens the corner; the panel is light in the middle.
        engine::Color32 corner = view.PixelAt(10, 10);
        // The three channels together stay under 330, an average below 110 of 255.
        EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110);
        engine::Color32 panel = view.PixelAt(320, 560);
        EXPECT_GT(panel.r, 200);
        EXPECT_GT(panel.g, 170);
        // OK (green, or grey while disabled) and No (red) where they belong:
        // the panel is centred at (320, 480); OK at y -219.7 px.
        const int buttonY = static_cast<int>(480 - 219.7f);
        // Samples 60 pixels left of the button's centre, away from the middle of its caption: x is
        // 320 + 129 - 60 = 389 beside a No button and 260 for OK alone. The 129 is the offset 1.29
        // in pixels.
        engine::Color32 ok = view.PixelAt(form.no ? 320 + 129 - 60 : 320 - 60, buttonY);
        if (form.checkBox) {
            // In the warning form the box is still unticked, so OK is disabled: grey means red and
            // green lie within 30 of each other.
            EXPECT_NEAR(ok.r, ok.g, 30);  // grey
        } else {
            EXPECT_GT(ok.g, ok.r);  // green
        }
        if (form.no) {
            engine::Color32 no = view.PixelAt(320 - 129 - 60, buttonY);
            EXPECT_GT(no.r, no.g + 60);  // red
        }
        // Closes the form so that the next one opens from an empty screen and does not stack this
        // one.
        Popups().TurnOffAll(false);
    }

    // The other shell popups in the same look.
    rig_->SetOnline(true);
    Popups().TurnOn(PopupType::ConnectLost);
    rig_->harness->Advance(0.7);
    view.Render();
    ASSERT_TRUE(view.SavePng((folder / "connection_lost.png").string()));
    EXPECT_GT(view.PixelAt(320 - 60, static_cast<int>(480 - 180)).g, view.PixelAt(320 - 60, 300).r / 2);  // RETRY
    Popups().TurnOn(PopupType::CommingSoon);
    rig_->harness->Advance(0.7);
    view.Render();
    ASSERT_TRUE(view.SavePng((folder / "coming_soon.png").string()));
    Popups().TurnOffAll(false);
}

}  // namespace
