// A new player meets the friends layer in the whole game: the world map's
// message and invite buttons open the invite popup with its login panels
// (the player is a guest), and the level-start popup shows the rank strip's
// login prompt under it; the ranking button opens the vertical ranking with
// its login prompt.
#include <gtest/gtest.h>

#include "data/keyvalue/SaveTool.h"
#include "map/camera/Camera3DScroller.h"
#include "map/hud/BtnsSetter.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "store/social/Popup_Invite_Scrollable.h"
#include "store/social/Popup_Rankbox_Scrollable.h"
#include "support/GameBootFixture.h"

using namespace FZ2;

class FriendsGameTest : public GameBootFixture {
protected:
    void TapHud(const char* name) {
        auto* buttons = FindInGame<BtnsSetter>();
        ASSERT_TRUE(buttons);
        const std::string which = name;
        auto* anchor = which == "Btn_Message" ? buttons->_messageButton.Get()
                       : which == "Btn_Ranking" ? buttons->_rankingBtn.Get()
                                                : buttons->_inviteButton.Get();
        ASSERT_TRUE(anchor) << name;
        engine::GameObject* button = anchor->GetGameObject();
        engine::Camera* hud = FindInGame<Camera3DScroller>()->camera2D.Get();
        ASSERT_TRUE(hud);
        const engine::Vec3 at = hud->WorldToScreenPoint(button->Position());
        Input().Tap(at.x, at.y);
        H().Step(10);
    }
};

TEST_F(FriendsGameTest, AGuestMeetsTheFriendsButtonsAndTheRankStrip) {
    BootToTitle();
    // (Past the new player's first level, which the map would start at once.)
    SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
    PlayAsNewGuest();
    ASSERT_TRUE(Drained());
    Advance(1.0);
    // The map's start-up popups (the update notice among them) are not what
    // this test is about.
    Popups()->ClearStartUpPopupList();
    Popups()->TurnOffAll(false);
    H().Step(5);

    for (const char* button : {"Btn_Message", "Btn_Invite"}) {
        SCOPED_TRACE(button);
        TapHud(button);
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Invite_Scrollable)) << "not the stand-in message";
        auto* invite = Popups()->GetPopup<Social::Popup_Invite_Scrollable>(PopupType::Invite_Scrollable);
        ASSERT_TRUE(invite);
        EXPECT_TRUE(invite->PlayWithFriendsContainer.Get()->ActiveInHierarchy()) << "the login panel of a guest";
        Advance(0.5);
        Shot(std::string("friends-") + button);
        ASSERT_TRUE(TapPopupButton(PopupType::Invite_Scrollable, "Btn_Close"));
        Advance(0.5);
        EXPECT_FALSE(Popups()->IsPopupOpened())
            << "still open: popup " << static_cast<int>(Popups()->GetCurrentPopupType());
    }

    Popups()->TurnOn(PopupType::LevelStart, LevelStartPopupPayload(1));
    Advance(0.5);
    auto* strip = Popups()->GetPopup<Social::Popup_Rankbox_Scrollable>(PopupType::Rankbox_Scrollable);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->GetGameObject()->ActiveInHierarchy())
        << "the strip shows under the level-start popup: self " << strip->GetGameObject()->ActiveSelf() << ", subs "
        << Popups()->SubPopups().size() << ", parent "
        << (strip->GetGameObject()->Parent() ? strip->GetGameObject()->Parent()->Name() : "-") << " "
        << (strip->GetGameObject()->Parent() ? strip->GetGameObject()->Parent()->ActiveInHierarchy() : false);
    EXPECT_TRUE(strip->loginButtonObject.Get()->ActiveInHierarchy());
    Shot("level-start-rank-strip");
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Close"));
    Advance(0.5);
    EXPECT_FALSE(strip->GetGameObject()->ActiveInHierarchy()) << "closed with it";

    TapHud("Btn_Ranking");
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Rankbox_Scrollable_Vertical)) << "not the stand-in message";
    auto* ranking = Popups()->GetPopup<Social::Popup_Rankbox_Scrollable_Vertical>(PopupType::Rankbox_Scrollable_Vertical);
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(ranking->playWith.Get()->ActiveInHierarchy()) << "a guest sees the login prompt";
    EXPECT_FALSE(ranking->content.Get()->ActiveInHierarchy());
    EXPECT_EQ(ranking->_level, 1) << "the headmost level";
    Advance(0.5);
    Shot("friends-ranking-guest");
    ASSERT_TRUE(TapPopupButton(PopupType::Rankbox_Scrollable_Vertical, "Btn_Close"));
    Advance(0.5);
    EXPECT_FALSE(Popups()->IsPopupOpened());
    EXPECT_EQ(ErrorLines(), "");
}
