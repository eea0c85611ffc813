// A booster bought in play against the loopback stand-in server: the play
// scene's purchase box sends the honey exchange through the request queue,
// the answer writes the new honey and the booster into the profile, and the
// bought booster is used at once; its use is reported ("ui") to the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/core/BoardRandom.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Preferences.h"
#include "app/settings/Preference_Manager.h"
#include "engine/render/Screen.h"
#include "level/items/GamePlay_ItemManager.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "support/LevelFakes.h"
#include "support/StandinClientRig.h"

namespace {

using FZ2::GamePlay_ItemManager;
using Booster = GamePlay_ItemManager::Booster;
using Tarnwick::LocalData::LocalDataManager;

class BoosterPurchaseStandinTest : public StandinClientRig {
protected:
    void TearDown() override {
        scene_.reset();
        FZ2::GamePlayDatas::ResetToProcessStart();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        StandinClientRig::TearDown();
    }

    // The play scene of `level` in the rig's harness, with the game's own
    // honey exchange and reports and stand-ins for the popups.
    bool BootLevel(int level) {
        FZ2::GamePlayDatas::ResetToProcessStart();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        engine::Screen::Reset();
        FZ2::BoardRandom::Seed(20261229);
        popups_ = std::make_shared<LevelTest::FakePlayPopups>();
        RegisterService<FZ2::IPlayPopups>(popups_);
        RegisterService<FZ2::IOnlineState>(std::make_shared<LevelTest::FakeOnline>());
        RegisterService<FZ2::IExchangeHoneyRequest>(std::make_shared<FZ2::Network::ExchangeHoneyRequest>());
        RegisterService<FZ2::IGameDataReport>(std::make_shared<FZ2::Network::GameDataReport>());
        std::string error;
        if (!FZ2::LevelGameData::CopyGameDatas(level, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        scene_ = std::make_unique<FZ2::PlaySceneContent>(FZ2::PlayScene::Assemble());
        return StepUntil([this] {
            auto* shoot = scene_->shot.shootManager;
            return FZ2::GamePlayDatas::IsState(FZ2::GamePlayDatas::STATE_READY) &&
                   FZ2::GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot &&
                   shoot->mReadyBubble;
        });
    }

    std::unique_ptr<FZ2::PlaySceneContent> scene_;
    std::shared_ptr<LevelTest::FakePlayPopups> popups_;
};

TEST_F(BoosterPurchaseStandinTest, ABoughtHammerChangesHoneyAndItemsInTheProfileAndIsUsed) {
    ASSERT_TRUE(Login());
    ASSERT_EQ(standin_->Execute("UPDATE players SET honey=100"), 1);
    auto user = LocalDataManager::Load_USER_INFO();
    ASSERT_TRUE(user);
    user->gid = 20;
    user->fb_credit = std::string("100");
    ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
    auto info = LocalDataManager::Load_LOCAL_INFO();
    ASSERT_TRUE(info);
    info->item_3 = 0;  // no hammer left
    ASSERT_TRUE(LocalDataManager::Save_LOCAL_INFO(info, true));
    // Back on level 20 after the hammer's tutorial (level 22) unlocked it.
    user->gid = 30;
    ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
    Preference_Manager::SetTutorialView(22, true);
    ASSERT_TRUE(BootLevel(20));
    GamePlay_ItemManager* items = scene_->items;
    ASSERT_TRUE(items);

    // The hammer's button with none left opens its box; its first offer is bought.
    items->Use(Booster::Hammer);
    FZ2::InGame_PopupItem& box = *scene_->level.popupItem;
    ASSERT_EQ(box.itemId, "Hammer");
    const int price = box.GetItemPrice(box.p_idx_type_index[0]);
    ASSERT_GT(price, 0);
    box.Buy_Item_Type1();
    ASSERT_TRUE(StepUntil([&] { return !RequestsOf("exchange_honey").empty() && !popups_->loading; }));
    ASSERT_TRUE(Drain());

    const auto request = RequestsOf("exchange_honey");
    ASSERT_EQ(request.size(), 1u);
    const std::string form = request[0]["form"];
    EXPECT_NE(form.find(R"({"name":"target_id","value":"8"})"), std::string::npos) << form;

    // The server's books and the profile agree: honey spent, one hammer got.
    const int serverHoney = Player()["honey"].get<int>();
    EXPECT_EQ(serverHoney, 100 - price);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), std::to_string(serverHoney));
    // Bought and used at once: the count the server granted less the one in use.
    EXPECT_TRUE(items->isUsingHammer);
    EXPECT_EQ(FZ2::GamePlayDatas::CURRENT_STATE, FZ2::GamePlayDatas::STATE_HAMMER);
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Hammer), 0);
    EXPECT_EQ(FZ2::GamePlayDatas::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
    // Its use reached the server as a "ui" report of item 8.
    auto uses = standin_->Query("SELECT * FROM reports WHERE pt=?1", {"ui"});
    ASSERT_EQ(uses.size(), 1u) << uses.dump();
    EXPECT_EQ(uses[0].value("iid", std::string()), "8") << uses.dump();
}

TEST_F(BoosterPurchaseStandinTest, TooLittleHoneyOnTheServerLeadsToTheHoneyStoreAndGrantsNothing) {
    ASSERT_TRUE(Login());
    ASSERT_EQ(standin_->Execute("UPDATE players SET honey=1"), 1);
    auto user = LocalDataManager::Load_USER_INFO();
    user->gid = 20;
    user->fb_credit = std::string("100");  // the profile thinks there is enough
    ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
    auto info = LocalDataManager::Load_LOCAL_INFO();
    info->item_1 = 0;
    ASSERT_TRUE(LocalDataManager::Save_LOCAL_INFO(info, true));
    ASSERT_TRUE(BootLevel(20));
    GamePlay_ItemManager* items = scene_->items;
    items->Use(Booster::Rainbow);
    FZ2::InGame_PopupItem& box = *scene_->level.popupItem;
    ASSERT_EQ(box.itemId, "Rainbow");
    box.Buy_Item_Type1();
    ASSERT_TRUE(StepUntil([&] { return !RequestsOf("exchange_honey").empty() && !popups_->loading; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Player()["honey"].get<int>(), 1);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), "1");
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Rainbow), 0);
    EXPECT_FALSE(items->isUsingRainbow);
    ASSERT_FALSE(popups_->opened.empty());
    EXPECT_EQ(popups_->opened.back(), FZ2::PlayPopup::HoneyStore);
}

}  // namespace
