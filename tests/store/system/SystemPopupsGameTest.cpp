// The system popups in the whole game, against the stand-in: the notice
// board of the start-up popups (pictures, folding, don't show today), the
// settings popup's switches across a restart, the account-deletion roads,
// customer support's hidden fields, and the maker's promoted game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/popups/PopupManager.h"
#include "app/settings/StaticSet.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/render/Sprite.h"
#include "map/camera/Camera3DScroller.h"
#include "map/hud/BtnsSetter.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "store/system/DeleteAccountPopups.h"
#include "store/system/Popup_CrossPromotion.h"
#include "store/system/NoticeManager.h"
#include "store/system/Popup_Notice.h"
#include "store/system/Popup_Settings.h"
#include "store/system/SystemParts.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using namespace FZ2::SystemPopups;

namespace {

class SystemPopupsGameTest : public GameBootFixture {
protected:
    // Boots, skips the new player's first direct level, and enters the map
    // as a new guest (the start-up popups run).
    void EnterMapAsGuest() {
        // A failed ASSERT in a helper leaves only that helper. It is checked here after the boot,
        // and the tests check again after calling this one.
        BootToTitle();
        if (HasFatalFailure()) return;
        // Saved before play is pressed, because entering as a new guest would otherwise lead into
        // the direct level instead of the map.
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        RecordOutside();
        PlayAsNewGuest();
    }
    // Closes the start-up popups (the daily bonus, ...).
    bool CloseStartUpPopups() {
        // The second of game time lets start-up popups appear before the closing begins.
        Advance(1.0);
        // Clearing the list and closing are repeated on every poll, so a popup that turns up
        // during the wait is closed too. The result is false if a popup or the loading popup is
        // still there when the wait gives up.
        return StepUntilReal([this] {
            Popups()->ClearStartUpPopupList();
            Popups()->TurnOffAll(false);
            return !Popups()->IsPopupOpened() && !Popups()->IsLoadingPopupActive();
        });
    }
    // The web opener and the clipboard record instead of leaving the test.
    void RecordOutside() {
        // The hooks are set on the active parts after a boot; the restart test sets them again
        // after its second one. They capture the fixture, and opened_ grows with each link while
        // copied_ keeps just the last text.
        SystemParts::Active().openUrl = [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        };
        SystemParts::Active().copyText = [this](const std::string& text) {
            copied_ = text;
            return true;
        };
    }
    std::string Base() const { return "https://127.0.0.1:" + std::to_string(standin_.Port()); }
    // Call this before entering the map, since the notices are fetched on the way there. The three
    // rows differ on purpose: the first has three lines and no link, the second a link, the third
    // a plain-http picture. The doubled backslash puts a backslash and an n into the SQL text, not
    // a line break.
    void AddNotices() {
        ASSERT_EQ(standin_.Execute("UPDATE notice_settings SET enabled=1"), 1);
        const std::string base = Base();
        ASSERT_EQ(standin_.Execute(
                      "INSERT INTO notices (seq, title_img, description, notice_type, lines, link_url) VALUES "
                      "(1, ?1, 'Welcome to Frimpo 2!\\nHave fun.\\n- Frimpo 2 Team', 0, 3, ''), "
                      "(2, ?2, 'The spring event starts today.', 2, 1, 'https://frimpo.example/event'), "
                      "(3, ?3, 'A new version is out.', 1, 1, '')",
                      {base + "/notices/img/welcome.png", base + "/notices/img/event.png", "http://127.0.0.1/insecure.png"}),
                  3);
    }
    // Null when the popup does not exist or has no such child. Tests that use the result directly
    // first assert that the popup is open.
    engine::GameObject* PopupChild(PopupType type, const char* name) {
        engine::GameObject* popup = Popups()->GetPopupObject(type);
        return popup ? popup->FindInDescendants(name) : nullptr;
    }
    // Gives null once the manager is gone; while the returned pointer is held, the manager stays
    // alive.
    std::shared_ptr<NoticeManager> Notices() { return SystemParts::Active().notices.lock(); }

    std::vector<std::string> opened_;
    std::string copied_;
};

TEST_F(SystemPopupsGameTest, TheNoticeBoardOpensOnceWithItsPicturesFoldsAndHidesForTheDay) {
    AddNotices();
    EnterMapAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::NoticeWindow); })) << AllErrorLines();
    auto notices = Notices();
    ASSERT_TRUE(notices && notices->NoticeItemList);
    ASSERT_EQ(notices->NoticeItemList->size(), 3u);
    EXPECT_TRUE(notices->IsUpdateNoticeExisted());
    // Both https pictures arrive; the plain-http one is never fetched.
    ASSERT_TRUE(StepUntilReal([&] { return (*notices->NoticeItemList)[0].Image && (*notices->NoticeItemList)[1].Image; }));
    // Checked after the other two have arrived, so the missing picture is less likely to be just a
    // slow one.
    EXPECT_FALSE((*notices->NoticeItemList)[2].Image);
    // The downloads may finish in either order, and a picture may be fetched more than once;
    // DISTINCT and ORDER BY keep both from changing the result.
    EXPECT_EQ(standin_.Query("SELECT DISTINCT name FROM notice_downloads WHERE status=200 ORDER BY name"),
              nlohmann::json::parse(R"([{"name": "event"}, {"name": "welcome"}])"));
    Advance(1.0);
    auto* board = Popups()->GetPopup<Popup_Notice>(PopupType::NoticeWindow);
    ASSERT_TRUE(board);
    // Rows stand in the order of seq, so index 1 is the event notice with the link.
    ASSERT_EQ(board->NoticeItemObjectList.size(), 3u);
    EXPECT_TRUE(board->NoticeItemObjectList[0].Get()->HasImage());
    EXPECT_TRUE(board->NoticeItemObjectList[1].Get()->HasImage());
    EXPECT_FALSE(board->NoticeItemObjectList[2].Get()->HasImage());
    Shot("notice-board");

    // A tap unfolds the second row (with its out-link), a second tap folds it.
    Popup_NoticeItem* second = board->NoticeItemObjectList[1].Get();
    ASSERT_TRUE(TapObject(second->GetGameObject()->FindInDescendants("ImageContainer")));
    // The index counts from 0, and -1 means that no row is unfolded, as the second tap shows
    // further down.
    EXPECT_EQ(board->SelectedItemIndex, 1);
    EXPECT_TRUE(second->DescriptionContainer.Get()->ActiveSelf());
    // ActiveInHierarchy also needs every parent to be active, so this proves the link can be seen,
    // not just that its own switch is on.
    EXPECT_TRUE(second->OutLinkButton.Get()->ActiveInHierarchy());
    Shot("notice-board-unfolded");
    ASSERT_TRUE(TapObject(second->OutLinkButton.Get()));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "https://frimpo.example/event");
    ASSERT_TRUE(TapObject(second->GetGameObject()->FindInDescendants("ImageContainer")));
    EXPECT_EQ(board->SelectedItemIndex, -1);
    EXPECT_FALSE(second->DescriptionContainer.Get()->ActiveSelf());

    // Don't show today: the board closes 0.15 s after the tick.
    ASSERT_TRUE(TapObject(PopupChild(PopupType::NoticeWindow, "Chk_DontShow")));
    Advance(0.5);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::NoticeWindow));
    EXPECT_TRUE(notices->IsDontShowNoticeTodayChecked());
    // Across midnight the tick is from another day.
    notices->SetClock([] { return std::chrono::system_clock::now() + std::chrono::hours(24); });
    // The stored tick has not changed; moving the clock 24 hours ahead is enough to make it count
    // as an old one.
    EXPECT_FALSE(notices->IsDontShowNoticeTodayChecked());
    // The override is removed so that the settings part below runs without the shifted clock.
    notices->SetClock(nullptr);

    // From the settings the board opens every time, hidden for today or not.
    BtnsSetter::OnOption();
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Settings));
    Shot("settings-popup");
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Notice"));
    Advance(0.5);
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::NoticeWindow));

    // A new run on the same day: the ticked board does not open by itself.
    Boot();
    ASSERT_TRUE(StepUntilReal([this] { return FindInGame<Title>() != nullptr; }));
    // The manager is looked up again, because the pointer held above was taken before this boot.
    EXPECT_TRUE(Notices()->IsDontShowNoticeTodayChecked());
}

TEST_F(SystemPopupsGameTest, TheSwitchesAreStoredAndComeBackAfterARestart) {
    EnterMapAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartUpPopups());
    // The buttons toggle, so the taps below switch both off only if both start on. The flags are
    // static and could carry a value over from an earlier test.
    ASSERT_TRUE(StaticSet::IS_MUSIC_SOUND && StaticSet::IS_EFFECT_SOUND);
    BtnsSetter::OnOption();
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Settings));
    auto* settings = Popups()->GetPopup<Popup_Settings>(PopupType::Settings);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->uidTxt.Get()->Text(), AccountUid());
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Music"));
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Sound"));
    EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
    EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
    EXPECT_TRUE(settings->musicOff.Get()->ActiveSelf());
    EXPECT_TRUE(settings->soundOff.Get()->ActiveSelf());
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_CopyUid"));
    // The copied text is two lines: the account's uid, then the device id.
    EXPECT_EQ(copied_, AccountUid() + "\n" + Tarnwick::LocalData::LocalDataManager::GetDeviceId());
    Shot("settings-switches-off");

    // The next run starts with both off.
    StaticSet::IS_MUSIC_SOUND = StaticSet::IS_EFFECT_SOUND = true;
    // The static flags outlive a boot within one process. They were just set to true, so finding
    // them false afterwards shows that the boot read the stored choice.
    BootToTitle();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
    EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
    RecordOutside();
    // The guest account already exists, so this run presses play directly instead of going through
    // PlayAsNewGuest.
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); })) << AllErrorLines();
    ASSERT_TRUE(CloseStartUpPopups());
    BtnsSetter::OnOption();
    Advance(0.5);
    // Fetched again, since the earlier pointer belongs to the popup from before the restart.
    settings = Popups()->GetPopup<Popup_Settings>(PopupType::Settings);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->musicOff.Get()->ActiveSelf());
    EXPECT_TRUE(settings->soundOff.Get()->ActiveSelf());
    // Both on again.
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Music"));
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Sound"));
    EXPECT_TRUE(engine::Preferences::GetInt("isBGM", -1) != 0);
}

TEST_F(SystemPopupsGameTest, DeletionIsRequestedWithTheTypedWordAndTheLockedAccountCountsDown) {
    EnterMapAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartUpPopups());
    BtnsSetter::OnOption();
    Advance(0.5);
    // The three popups follow one another: Want asks, Confirm takes the typed word, Complete
    // reports the result. Each is asserted open before its parts are used.
    engine::GameObject* remove = PopupChild(PopupType::Settings, "Btn_DeleteAccount");
    ASSERT_TRUE(remove && remove->ActiveInHierarchy()) << "the desktop offers deletion when the server allows it";
    ASSERT_TRUE(TapObject(remove));
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DeleteAccountWant));
    auto* want = Popups()->GetPopup<PopupDeleteAccountWant>(PopupType::DeleteAccountWant);
    // The expected text is built from the same day count the game holds, so the check follows the
    // server's setting instead of a fixed number.
    EXPECT_EQ(want->_noticeText.Get()->Text(), PopupDeleteAccountWant::NoticeText(Network::NetworkManager::WithdrawDay));
    Shot("delete-want");
    ASSERT_TRUE(TapPopupButton(PopupType::DeleteAccountWant, "Btn_Delete"));
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DeleteAccountConfirm));
    auto* confirm = Popups()->GetPopup<PopupDeleteAccountConfirm>(PopupType::DeleteAccountConfirm);
    engine::InputField* field = confirm->_inputTextUI.Get();
    ASSERT_TRUE(field);

    // The typed word decides the button; case and spaces count.
    for (const auto& [typed, blue] : std::vector<std::pair<std::string, bool>>{
             {"confirm", false}, {"CONFIRM ", false}, {"CONFIR", false}, {"CONFIRM", true}}) {
        // The popup needs a step or two to react to new text. Blue and gray are always checked as
        // opposites: "CONFIRM " with its trailing space leaves gray on and blue off, and only
        // "CONFIRM" swaps them.
        field->SetText(typed);
        H().Step(2);
        EXPECT_EQ(confirm->_confirmButtonBlue.Get()->ActiveSelf(), blue) << typed;
        EXPECT_EQ(confirm->_confirmButtonGray.Get()->ActiveSelf(), !blue) << typed;
    }
    Shot("delete-confirm");

    // An error first: the message stacks over the confirmation.
    ASSERT_TRUE(standin_.ArmFault("http:500", 1, "set_withdraw"));
    ASSERT_TRUE(TapPopupButton(PopupType::DeleteAccountConfirm, "Btn_Confirm_Blue"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::SimpleMsg); })) << AllErrorLines();
    // The confirmation is kept under the message rather than closed, which is why the same field
    // pointer is still used after the message is dismissed.
    EXPECT_EQ(Popups()->StackedTypes(), std::vector<PopupType>{PopupType::DeleteAccountConfirm});
    Shot("delete-error");
    ASSERT_TRUE(TapPopupButton(PopupType::SimpleMsg, "Btn_Yes"));
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DeleteAccountConfirm));
    EXPECT_EQ(field->Text(), "") << "it comes back emptied";

    // Code 0: the deletion is scheduled.
    field->SetText("CONFIRM");
    // The fault was armed for one request only, so this second try reaches the normal answer. The
    // word had to be typed again because the error emptied the field.
    H().Step(2);
    ASSERT_TRUE(TapPopupButton(PopupType::DeleteAccountConfirm, "Btn_Confirm_Blue"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::DeleteAccountComplete); })) << AllErrorLines();
    EXPECT_TRUE(PopupChild(PopupType::DeleteAccountComplete, "Txt_Applied")->ActiveSelf());
    EXPECT_FALSE(PopupChild(PopupType::DeleteAccountComplete, "Txt_Deleted")->ActiveSelf());
    // One row for two presses: the request that failed with 500 scheduled nothing.
    EXPECT_EQ(standin_.Query("SELECT provider FROM deletions").size(), 1u);
    Shot("delete-complete");
    // Code 3001: a login to the account meets the lock (the check the
    // title's play button and the social logins send) and the countdown shows.
    Network::Protocol_m_json_set_withdraw::RequestWhenCheckAccount(
        Network::AuthManager::AUTH_TYPE::GUEST, [] {}, [this](const std::string& code, const std::string& text) {
            // An ASSERT here leaves only the callback. With another code the popup is never turned
            // on, and the wait below is what then stops the test.
            ASSERT_EQ(code, "3001");
            Popups()->TurnOn(PopupType::DeleteAccountLeft,
                             std::make_shared<Network::DeleteLeftPayload>(std::stoll(text), nullptr));
        });
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::DeleteAccountLeft); })) << AllErrorLines();
    auto* left = Popups()->GetPopup<PopupDeleteAccountLeft>(PopupType::DeleteAccountLeft);
    // Only the fixed parts of the text are compared, since the days and hours depend on the time
    // left.
    const std::string first = left->_remainTimeText.Get()->Text();
    EXPECT_NE(first.find("D "), std::string::npos) << first;
    EXPECT_NE(first.find("H left"), std::string::npos) << first;
    EXPECT_TRUE(left->_remainTimer.Get()->ActiveSelf());
    Shot("delete-left");

    // Cancelling sends "rmv" once, however often it is pressed.
    ASSERT_TRUE(TapPopupButton(PopupType::DeleteAccountLeft, "Btn_Proceed"));
    // The handlers are called directly, before the wait below steps the game on, so they act as
    // further presses while the first request may still be under way.
    left->OnClickProceed();
    left->OnClickClose();  // leaving after a cancel does nothing
    ASSERT_TRUE(StepUntilReal([this] { return !Popups()->IsPopupOpened(PopupType::DeleteAccountLeft); })) << AllErrorLines();
    // Waiting for the traffic to end comes before the counting; a second "rmv" still in flight
    // would otherwise be missed.
    ASSERT_TRUE(Drained());
    EXPECT_TRUE(standin_.Query("SELECT provider FROM deletions").empty()) << "the deletion is cancelled";
    EXPECT_TRUE(InScene(SceneType::WorldMap));
    // The earlier deletion requests use the same command, so the form's content is what singles
    // out the cancellation.
    EXPECT_EQ(standin_.Query("SELECT id FROM requests WHERE command='set_withdraw' AND form LIKE '%rmv%'").size(), 1u);
}

}  // namespace

TEST_F(SystemPopupsGameTest, TheMakersPromotedGameIsShownOnTheMapAndLeadsToItsStorePage) {
    EnterMapAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartUpPopups());
    auto* buttons = FindInGame<BtnsSetter>();
    ASSERT_TRUE(buttons && buttons->_crossPromotionBtn.Get());
    engine::GameObject* button = buttons->_crossPromotionBtn.Get()->GetGameObject();
    // The promotion was asked for at start; once the map places its buttons
    // again the button shows the promoted game's icon.
    ASSERT_TRUE(StepUntilReal([&] {
        buttons->Force_Start();
        return button->ActiveSelf();
    }));
    auto* icon = buttons->_crossPromotionImage.Get();
    ASSERT_TRUE(icon && icon->GetSprite());
    // The two widths tell the pictures apart: 96 pixels for the button's icon, 400 for the large
    // one in the popup. Mixing them up would fail one of the two checks.
    EXPECT_EQ(icon->GetSprite()->PixelWidth(), 96);
    Shot("cross-promotion-button");

    // A tap: the view report and the impression event, then the popup with
    // the large picture.
    engine::Camera* hud = FindInGame<Camera3DScroller>()->camera2D.Get();
    ASSERT_TRUE(hud);
    // The button's position is in world units, while Tap takes screen coordinates. The HUD's own
    // camera has to convert it, because the button is drawn by that one.
    const engine::Vec3 at = hud->WorldToScreenPoint(button->Position());
    Input().Tap(at.x, at.y);
    H().Step(10);
    Advance(0.5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::CrossPromotion));
    auto* popup = Popups()->GetPopup<Popup_CrossPromotion>(PopupType::CrossPromotion);
    ASSERT_TRUE(popup && popup->Img_CrossPromotion.Get() && popup->Img_CrossPromotion.Get()->GetSprite());
    EXPECT_EQ(popup->Img_CrossPromotion.Get()->GetSprite()->PixelWidth(), 400);
    Shot("cross-promotion-popup");

    // Play: the hit report and the store page; the popup stays.
    ASSERT_TRUE(TapPopupButton(PopupType::CrossPromotion, "Btn_Play"));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], Base() + "/mobile_xpromo/store/com.frimpo.pop");
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::CrossPromotion));
    // The reports travel on their own and may arrive after the store page has opened. Exactly two
    // are expected: the impression from opening the popup and the hit from Play.
    ASSERT_TRUE(StepUntilReal([&] { return standin_.Query("SELECT id FROM promo_logs").size() == 2; }));
    // Sorted by action, "hit" comes before "impression" although it was sent later, so the
    // expected list does not depend on arrival order.
    EXPECT_EQ(standin_.Query("SELECT action, banner_id, target, device_key FROM promo_logs ORDER BY action"),
              nlohmann::json::parse(R"([{"action":"hit","banner_id":"7","target":"FPOP","device_key":")" +
                                    Tarnwick::LocalData::LocalDataManager::GetDeviceId() +
                                    R"("},{"action":"impression","banner_id":"7","target":"FPOP","device_key":")" +
                                    Tarnwick::LocalData::LocalDataManager::GetDeviceId() + R"("}])"));
    // Both analytics events reach the collector.
    ASSERT_TRUE(StepUntilReal([&] {
        // These events go into another table than the promotion's own reports, so they are waited
        // for separately.
        return standin_.Query("SELECT id FROM an_events WHERE ev_name IN ('cross_promo_impression', 'cross_promo_landed')")
                   .size() == 2;
    }));
    ASSERT_TRUE(TapPopupButton(PopupType::CrossPromotion, "Btn_Close"));
    Advance(0.5);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::CrossPromotion));
}

TEST_F(SystemPopupsGameTest, WithoutAPromotionTheButtonStaysHidden) {
    // Switched off before entering the map, because the game asks for its promotion at start-up.
    ASSERT_EQ(standin_.Execute("UPDATE promotions SET enabled = 0"), 1);
    EnterMapAsGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CloseStartUpPopups());
    // Without this wait the button could be hidden merely because the game had not asked yet. The
    // second that follows gives the answer time to be handled.
    ASSERT_TRUE(StepUntilReal([&] { return standin_.Query("SELECT id FROM promo_requests").size() == 1; }));
    Advance(1.0);
    auto* buttons = FindInGame<BtnsSetter>();
    ASSERT_TRUE(buttons && buttons->_crossPromotionBtn.Get());
    // In the test above, this same call makes the button appear once a promotion is there; here it
    // must leave the button hidden.
    buttons->Force_Start();
    EXPECT_FALSE(buttons->_crossPromotionBtn.Get()->GetGameObject()->ActiveSelf());
    // A tap on the hidden button's handler does nothing.
    BtnsSetter::OnCrossPromotion();
    Advance(0.5);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::CrossPromotion));
    // Neither an impression nor a hit may be reported when there was nothing to show.
    EXPECT_TRUE(standin_.Query("SELECT id FROM promo_logs").empty());
}
