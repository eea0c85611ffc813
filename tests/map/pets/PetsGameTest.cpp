// The pets as a player meets them, in the whole game against the stand-in
// game server: the pet tutorial at level 15 by touches up to Kathy's free
// trial, the trial running out on the game's clock, and pets bought and
// upgraded with honey and tokens from the world map's friends button, with
// the pet in use beside the launcher in the next level.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/GameStartDatas.h"
#include "board/pets/FrimpoFriendBase.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/TableValues.h"
#include "engine/render/Camera.h"
#include "map/pets/PopupFrimpoFriends.h"
#include "map/pets/TutorialManagerForWorldMap.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;

namespace {

class PetsGameTest : public GameBootFixture {
protected:
    // A new guest whom the server puts on `gid` with `honey` and `tokens`,
    // on the world map with the start-up popups closed.
    void ToTheWorldMap(int gid, int honey, int tokens, bool triedKathyBefore = false) {
        BootToTitle();
        ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=?1, honey=?2, ticket=?3", {gid, honey, tokens}), 1);
        if (triedKathyBefore) {
            // Kathy's free trial, claimed and over long ago.
            ASSERT_EQ(standin_.Execute("INSERT INTO pet_free(account_id, p_idx) SELECT id, 1 FROM accounts"), 1);
            ASSERT_EQ(standin_.Execute("INSERT INTO pets(account_id, p_idx, p_lv, free_end_time) SELECT id, 1, 1, 1000 "
                                       "FROM accounts"),
                      1);
        }
        PlayAsNewGuest();
        ASSERT_TRUE(Drained());
        Advance(2.0);
        ASSERT_TRUE(Drained());
        CloseStartupPopups();
        ASSERT_TRUE(Drained());
        H().Step(30);
    }


    PopupFrimpoFriends* PetsPopup() {
        engine::GameObject* object = Popups()->GetPopupObject(PopupType::FrimpoFriends);
        return object ? object->GetComponent<PopupFrimpoFriends>() : nullptr;
    }
    std::shared_ptr<TutorialManagerForWorldMap> Tutorial() { return Voxtel::Manager::Get<TutorialManagerForWorldMap>(); }
    engine::GameObject* OnPanel(int pet, const char* name) {
        engine::GameObject* panel = PetsPopup() ? PetsPopup()->PanelOf(pet) : nullptr;
        return panel ? panel->FindInDescendants(name) : nullptr;
    }
    std::string PanelText(int pet, const char* name) {
        engine::GameObject* object = OnPanel(pet, name);
        auto* text = object ? object->GetComponent<engine::UIText>() : nullptr;
        return text ? text->Text() : "(none)";
    }
    bool Shows(int pet, const char* name) {
        engine::GameObject* object = OnPanel(pet, name);
        return object && object->ActiveSelf();
    }
    // The pet's saved level and trial seconds, "lv/seconds".
    std::string SavedPet(int pet) {
        auto pets = LocalDataManager::Load_LOCAL_PET();
        const auto* entry = pets && pets->LOCAL_PET_Dic ? pets->LOCAL_PET_Dic->Find(std::to_string(pet)) : nullptr;
        if (!entry || !entry->has_value()) return "none";
        return (*entry)->p_lv.value_or("-") + "/" + (*entry)->free_end_time.value_or("-");
    }
    std::string ServerPet(int pet) {
        auto rows = standin_.Query("SELECT p_lv FROM pets WHERE p_idx=?1", {pet});
        return rows.size() == 1 ? std::to_string(rows[0]["p_lv"].get<int>()) : "none";
    }
    int SavedHoney() {
        auto info = LocalDataManager::Load_USER_INFO();
        return info ? TryParseInt(info->fb_credit.value_or("")).value_or(-1) : -1;
    }
    int SavedTokens() {
        auto info = LocalDataManager::Load_USER_INFO();
        return info ? info->ticket : -1;
    }
    int ServerHoney() { return standin_.Query("SELECT honey FROM players")[0]["honey"].get<int>(); }
    int ServerTokens() { return standin_.Query("SELECT ticket FROM players")[0]["ticket"].get<int>(); }

    // Opens the pets popup from the friends button.
    void OpenPetsByTheFriendsButton() {
        TapHud(H().GetEngine().Find("Btn_Friends"));
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::FrimpoFriends)) << static_cast<int>(Popups()->GetCurrentPopupType());
        Advance(0.6);  // the opening bounce
    }
    // Taps a button on a pet's panel and waits for the server's answer and
    // the pet's effect.
    void TapOnPanel(int pet, const char* button) {
        ASSERT_TRUE(TapObject(OnPanel(pet, button))) << button << " of pet " << pet;
        ASSERT_TRUE(Drained());
        H().Step(5);
        Advance(1.7);
    }
};

TEST_F(PetsGameTest, ThePetTutorialLeadsANewLevel15PlayerToKathysFreeTrialWhichRunsOutOnTheClock) {
    ToTheWorldMap(15, 30, 0);
    ASSERT_TRUE(Tutorial());
    ASSERT_TRUE(Tutorial()->CurrentStep()) << "step 1 shows once the start-up popups are closed\n" << AllErrorLines();
    EXPECT_EQ(Tutorial()->CurrentStep()->Name().rfind(TutorialManagerForWorldMap::kStep1, 0), 0u);
    EXPECT_EQ(Tutorial()->CurrentStep()->Parent()->Name(), "Btn_Friends");
    EXPECT_TRUE(GameStartDatas::isPetTutorialShowing);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_TUTORIAL_SHOWN(), 1);
    EXPECT_FALSE(Popups()->IsPopupOpened());
    Shot("pets-tutorial-1");

    // Step 1: a tap opens the pets popup with step 2 over Kathy.
    TapHud(Tutorial()->CurrentStep());
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::FrimpoFriends));
    Advance(0.6);
    ASSERT_TRUE(Tutorial()->CurrentStep());
    EXPECT_EQ(Tutorial()->CurrentStep()->Name().rfind(TutorialManagerForWorldMap::kStep2, 0), 0u);
    EXPECT_EQ(PetsPopup()->PetInTheMiddle(), 1);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_USE_INDEX(), 1);
    EXPECT_FALSE(Shows(1, "Btn_Honey")) << "Kathy's buy buttons rest during the tutorial";
    EXPECT_FALSE(Shows(1, "Btn_Token"));
    Shot("pets-tutorial-2");

    // Step 2: a tap puts the blind on the popup; a tap on the blind claims.
    ASSERT_TRUE(TapObject(Tutorial()->CurrentStep()));
    ASSERT_FALSE(Tutorial()->CurrentStep());
    ASSERT_TRUE(Tutorial()->Background());
    Shot("pets-tutorial-3");
    EXPECT_TRUE(standin_.Query("SELECT p_idx FROM pet_free").empty());
    ASSERT_TRUE(TapObject(Tutorial()->Background()));
    EXPECT_FALSE(Tutorial()->Background());
    ASSERT_TRUE(Drained());
    H().Step(5);

    EXPECT_FALSE(GameStartDatas::isPetTutorialShowing);
    EXPECT_TRUE(FlagStatus::IS_TUTORIAL_COMPLETE_PET()) << "the tutorial is written complete when it completes";
    EXPECT_EQ(standin_.Query("SELECT p_idx FROM pet_free").size(), 1u);
    EXPECT_EQ(ServerPet(1), "1");
    EXPECT_EQ(SavedPet(1), "1/86400");
    auto granted = LocalDataManager::Load_USER_PET_FREE();
    ASSERT_TRUE(granted && granted->USER_PET_FREE_List);
    ASSERT_EQ(granted->USER_PET_FREE_List->size(), 1u);
    EXPECT_EQ(granted->USER_PET_FREE_List->front().value_or(""), "1");
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_USE_INDEX(), 1);
    Advance(1.7);  // Kathy's effect
    EXPECT_EQ(PanelText(1, "Text_upgrade_large"), "Free Use");
    EXPECT_EQ(PanelText(1, "Text_Free"), "2 Days Left");
    EXPECT_FALSE(Shows(1, "Btn_Honey"));
    EXPECT_TRUE(OnPanel(1, "Icn_check")->ActiveSelf());
    Shot("pets-trial");
    ASSERT_TRUE(TapPopupButton(PopupType::FrimpoFriends, "Btn_Close"));
    H().Step(30);

    // A day and a bit later (the app in the background meanwhile) the trial
    // is over: Kathy is for sale again.
    H().GetEngine().SendApplicationPause(true);
    H().SetWallClock(H().GetTime().WallClock() + 86400 + 60);
    H().GetEngine().SendApplicationPause(false);
    H().Step(2);
    EXPECT_EQ(SavedPet(1), "0/0");
    OpenPetsByTheFriendsButton();
    EXPECT_FALSE(Tutorial()->CurrentStep()) << "no second tutorial";
    EXPECT_EQ(PanelText(1, "Text_upgrade"), "Unlock");
    EXPECT_TRUE(Shows(1, "Btn_Honey"));
    EXPECT_EQ(PanelText(1, "Text_Price"), "50");
    EXPECT_FALSE(Shows(1, "Btn_Free"));
    EXPECT_FALSE(Shows(1, "Text_Free"));
    Shot("pets-trial-over");
    EXPECT_EQ(AllErrorLines(), "");
}

TEST_F(PetsGameTest, PetsBoughtAndUpgradedAgainstTheServerAndThePetInUseJoinsTheNextLevel) {
    ToTheWorldMap(16, 500, 12, true);
    GameStartDatas::IsAllowAge = true;  // as when the player has passed the age gate: the app events go out
    ASSERT_FALSE(Tutorial()->CurrentStep());
    EXPECT_EQ(SavedPet(1), "0/0");
    OpenPetsByTheFriendsButton();
    PopupFrimpoFriends* popup = PetsPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PetInTheMiddle(), 1);
    EXPECT_EQ(PanelText(1, "Text_name"), "Kathy");
    EXPECT_EQ(PanelText(1, "Text_upgrade"), "Unlock");
    Shot("pets-popup");

    // The right arrow glides to Oscar.
    ASSERT_TRUE(TapPopupButton(PopupType::FrimpoFriends, "Btn_Right"));
    Advance(1.0);
    ASSERT_EQ(popup->PetInTheMiddle(), 2);
    EXPECT_NEAR(popup->carousel.x, -2.0f, 0.1f);
    EXPECT_EQ(PanelText(2, "Text_name"), "Oscar");

    // Bought with honey at its table price, then upgraded with honey.
    TapOnPanel(2, "Btn_Honey");
    EXPECT_EQ(SavedPet(2), "1/0");
    EXPECT_EQ(ServerPet(2), "1");
    EXPECT_EQ(SavedHoney(), 420);
    EXPECT_EQ(ServerHoney(), 420);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_USE_INDEX(), 2) << "the pet just bought is the one in use";
    EXPECT_EQ(PanelText(2, "Text_upgrade"), "Upgrade");
    EXPECT_EQ(PanelText(2, "Text_level_no"), "1");
    ASSERT_TRUE(OnPanel(2, "Btn_Honey"));
    EXPECT_EQ(OnPanel(2, "Btn_Honey")->FindInDescendants("Text_Price")->GetComponent<engine::UIText>()->Text(), "40");
    Shot("pets-bought");
    TapOnPanel(2, "Btn_Honey");
    EXPECT_EQ(SavedPet(2), "2/0");
    EXPECT_EQ(ServerPet(2), "2");
    EXPECT_EQ(SavedHoney(), 380);
    EXPECT_EQ(ServerHoney(), 380);

    // The last level with tokens.
    const int tokenPrice = TryParseInt(
        OnPanel(2, "Btn_Token")->FindInDescendants("Text_Price")->GetComponent<engine::UIText>()->Text()).value_or(-1);
    ASSERT_GT(tokenPrice, 0);
    TapOnPanel(2, "Btn_Token");
    EXPECT_EQ(SavedPet(2), "3/0");
    EXPECT_EQ(ServerPet(2), "3");
    EXPECT_EQ(SavedTokens(), 12 - tokenPrice);
    EXPECT_EQ(ServerTokens(), 12 - tokenPrice);
    EXPECT_EQ(PanelText(2, "Text_upgrade_large"), "Max Level");
    EXPECT_FALSE(Shows(2, "Btn_Honey"));
    EXPECT_FALSE(Shows(2, "Btn_Token"));
    EXPECT_TRUE(OnPanel(2, "Icn_check")->ActiveSelf());
    Shot("pets-max-level");

    // The spend-honey events carry what each step cost: Oscar's price, then
    // his first upgrade's.
    // (As the social service received them.)
    const char* kSpent = "SELECT params FROM social_app_events WHERE event_name='MOBILE_SPEND_HONEY' ORDER BY id";
    ASSERT_TRUE(StepUntilReal([&] { return standin_.Query(kSpent).size() >= 2; })) << AllErrorLines();
    std::vector<std::string> spent;
    for (const auto& row : standin_.Query(kSpent)) {
        const auto params = nlohmann::json::parse(row["params"].get<std::string>());
        spent.push_back(params.value("spend_type", "") + " " + std::to_string(params.value("sped_honey_count", -1)));
    }
    EXPECT_EQ(spent, (std::vector<std::string>{"pet 80", "pet 40"}));

    // The next level brings Oscar beside the launcher.
    ASSERT_TRUE(TapPopupButton(PopupType::FrimpoFriends, "Btn_Close"));
    H().Step(30);
    TapHud(H().GetEngine().Find("Btn_QuickStart"));
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart));
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 16);
    auto* pet = FindInGame<FrimpoFriendBase>();
    ASSERT_TRUE(pet) << "a pet stands beside the launcher";
    EXPECT_EQ(pet->MyPetType, EnumPetType::Oscar);
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace
