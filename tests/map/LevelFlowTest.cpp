// The road from the world map into a level and back: the level-start
// popup, the level-completed popup and the gate popups, each built from its
// real template, driven by touches on the real world map and play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "board/core/GamePlayDatas.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDriver.h"
#include "app/popups/PopupTemplateKit.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/scene/PlayScene.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/NeighbourServices.h"
#include "map/MapServices.h"
#include "map/camera/Camera3DScroller.h"
#include "map/flow/GateCommands.h"
#include "map/flow/GatePopups.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/LevelFlowServices.h"
#include "map/flow/PopupCompleted.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/scene/WorldMap.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "support/LevelFakes.h"
#include "support/MapTestFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
namespace LD = Tarnwick::LocalData;

namespace {

// The game-data reports as the game server's client makes them: a won "ge"
// of the headmost level raises it at once.
class RaisingGameDataReport : public IGameDataReport {
public:
    std::vector<std::string> starts;
    std::vector<std::vector<std::string>> ends;
    // One entry per call, in the argument order of RequestWhenItemUse.
    std::vector<std::vector<std::string>> itemUses;  // level, item id, count
    void RequestWhenItemUse(const std::string& level, const std::string& itemId, const std::string& count) override {
        itemUses.push_back({level, itemId, count});
    }
    void RequestWhenGameStart(const std::string& level) override { starts.push_back(level); }
    // Each result is recorded before the profile is looked at, so losses and replays of older
    // levels land in ends as well. The profile moves on for a win whose level equals gid: with gid
    // 1, winning level 1 saves gid 2, while winning level 1 again at gid 2 changes nothing.
    void RequestWhenGameEnd(const LevelOutcome& outcome) override {
        ends.push_back(LevelTest::EndTexts(outcome));
        auto user = LocalDataManager::Load_USER_INFO();
        if (outcome.Won() && user && user->gid == outcome.level) {
            ++user->gid;
            LocalDataManager::Save_USER_INFO(user);
        }
    }
    bool IsGameEndQueued(const LevelOutcome&) override { return false; }
};

// The exchange commands as the server answers them: the price is paid,
// the zone is unlocked, and "1" comes back; with too little honey "-1".
class FakeGateCommands : public IGateCommands {
public:
    // One text per call: a verb, then the arguments separated by spaces, such as "ck 1" or "ticket
    // key 1". The tests match on these prefixes and on the type-and-id part, so the format must
    // stay in step with them.
    std::vector<std::string> journal;
    // The amounts really taken from the profile. A test sets them before the purchase; the price
    // passed to ExchangeHoney is written to the journal but not used for the payment.
    int honeyPrice = 0, tokenPrice = 0;
    // Answers yes before returning, so the caller's follow-up runs inside the same call and a test
    // can look for the popup without stepping the engine.
    void RequestWhenGateKeyCheck(const std::string& zone, std::function<void(bool)> done) override {
        journal.push_back("ck " + zone);
        done(true);
    }
    void ExchangeHoney(int price, const std::string& type, const std::string& id,
                       std::function<void(const std::string&)> done) override {
        journal.push_back("honey " + std::to_string(price) + " " + type + " " + id);
        auto user = LocalDataManager::Load_USER_INFO();
        // Honey is stored as text; a missing or unreadable value counts as 0.
        const int honey = LD::TryParseInt(user->fb_credit.value_or("0")).value_or(0);
        if (honey < honeyPrice) {
            // Refusal comes before any write, so both the profile and the zone keep their old
            // values.
            done("-1");
            return;
        }
        user->fb_credit = std::to_string(honey - honeyPrice);
        // The payment and the unlock are saved before done is called, because the callback may
        // read both back at once.
        LocalDataManager::Save_USER_INFO(user);
        Unlock(id);
        done("1");
    }
    // There is no balance check here, so the test has to give the player at least tokenPrice
    // tokens beforehand.
    void ExchangeTicket(const std::string& type, const std::string& id,
                        std::function<void(const std::string&)> done) override {
        journal.push_back("ticket " + type + " " + id);
        auto user = LocalDataManager::Load_USER_INFO();
        user->ticket -= tokenPrice;
        LocalDataManager::Save_USER_INFO(user);
        Unlock(id);
        done("1");
    }
    // Marks the zone open in the saved data. The zone must already have an entry, since the result
    // of Find is dereferenced unchecked; the gate tests call SetZone first.
    static void Unlock(const std::string& zone) {
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        (*zones->USER_GAME_ZONE_Dic->Find(zone))->stage_unlock = "1";
        LocalDataManager::Save_USER_GAME_ZONE(zones);
    }
};

// Joins the real map, play scene and popup manager to a recording report service, and offers
// helpers that act as the player does: find a ball or button on the screen, tap it, then step the
// engine. The helpers use ASSERT, which leaves the helper and not the calling test, so a test goes
// on to its own checks after a helper has failed.
class LevelFlowTest : public MapTestFixture {
protected:
    void SetUp() override {
        MapTestFixture::SetUp();
        input_ = std::make_unique<engine::InputDriver>(H());
        MapServices::Install();
        PlayScene::Install();
        LevelFlowServices::Install();
        GameStartDataSetter().SetMapPositionData();
        // Shared between the service registry and this fixture, so that the tests can ask for the
        // current scene directly.
        scenes_ = std::make_shared<Game::SceneManager>();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<Game::SceneManager>(),
                                                 Voxtel::ServiceInstance::Owned<Game::SceneManager>(scenes_));
        // The popup layer hangs on an object that survives scene changes. Without that, loading
        // the play scene or the map would destroy the layer the popup manager points to.
        auto* kept = H().CreateObject("PersistentManagerSystem");
        kept->KeepAcrossScenes();
        layer_ = PopupLayerComponent::Create(kept);
        // The manager gets a weak reference, as the layer belongs to the engine object.
        // Connectivity is looked up on each question instead of being captured, so an IRVManager
        // that a test registers after SetUp still counts; when none is found the answer is
        // offline.
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] {
            auto connectivity = Voxtel::Manager::Get<FZ2::IRVManager>();
            return connectivity && connectivity->IsOnline();
        });
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<PopupManager>(),
                                                 Voxtel::ServiceInstance::Owned<PopupManager>(popups_));
        reports_ = std::make_shared<RaisingGameDataReport>();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IGameDataReport>(),
                                                 Voxtel::ServiceInstance::Owned<IGameDataReport>(reports_));
        ShellPopupTemplates::Register();
        LevelFlowServices::RegisterTemplates();
        Game::SceneBuilder::RegisterScenes(H().GetEngine().Scenes());
        // These values are static and outlive a test, so they are put back here. Otherwise a level
        // or a taken life left by an earlier test would upset checks such as currentPlayLevel
        // being 0 when no level has started.
        GamePlayDatas::currentPlayLevel = 0;
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        Btn_Play::heartTakenForLevel = 0;
        view_ = std::make_unique<engine::HeadlessView>(H());
    }
    // The view and the input driver were built on H(), so they are released before the base
    // fixture tears down.
    void TearDown() override {
        view_.reset();
        popups_.reset();
        input_.reset();
        MapTestFixture::TearDown();
    }

    void EnterMap() {
        ASSERT_TRUE(H().GetEngine().Scenes().LoadNow("WorldMap"));
        H().Step(3);
        ASSERT_TRUE(Find<WorldMap>() && Find<WorldMapSetter>() && Find<Camera3DScroller>());
    }
    // Stages hold ten levels, and both levels and stages count from 1 while the ball index counts
    // from 0. Level 10 gives stage 1, index 9; level 11 gives stage 2, index 0. Returns null when
    // the stage is not found.
    LevelBall_X* Ball(int32_t level) {
        Stage_X* stage = Find<WorldMapSetter>()->StageOf((level - 1) / 10 + 1);
        return stage ? stage->levelBalls[static_cast<size_t>((level - 1) % 10)].Get() : nullptr;
    }
    // Gives the position of the highest active star rather than a count: if just the third star
    // were active the answer would still be 3. The ball must exist.
    int StarsShown(int32_t level) {
        LevelBall_X* ball = Ball(level);
        int shown = 0;
        for (size_t i = 0; i < 3; ++i)
            if (ball->_starObjects[i].Get()->ActiveSelf()) shown = static_cast<int>(i) + 1;
        return shown;
    }
    // Projects the ball's world position through the map camera and taps that screen point, so the
    // ball has to be in view. The 30 steps give the level-start popup time to open.
    void TapBall(int32_t level) {
        engine::Camera* camera = Find<Camera3DScroller>()->camera3D.Get();
        const engine::Vec3 p = camera->WorldToScreenPoint(Ball(level)->GetGameObject()->Position());
        input_->Tap(p.x, p.y);
        H().Step(30);
    }
    // Taps the middle of a popup's button, by its name under the popup.
    void TapButton(PopupType type, const char* name) {
        engine::GameObject* popup = popups_->GetPopupObject(type);
        ASSERT_TRUE(popup) << name;
        engine::GameObject* button = popup->FindInDescendants(name);
        // An inactive button fails here by name, instead of the tap landing on whatever lies at
        // that place.
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << name;
        // The rectangle is already in screen units, the same as the tap. A button at x 100 with
        // width 40 is tapped at x 120.
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        input_->Tap(r.x + r.width / 2, r.y + r.height / 2);
        H().Step(2);
    }
    std::string Text(PopupType type, const char* name) {
        engine::GameObject* object = popups_->GetPopupObject(type)->FindInDescendants(name);
        auto* text = object ? object->GetComponent<engine::UIText>() : nullptr;
        return text ? text->Text() : "<none>";
    }
    // Rendering happens on every call, so drawing is exercised even when no picture is wanted; the
    // PNG is written when FRIMPO_SHOTS_DIR is set.
    void Shot(const std::string& name) {
        view_->Render();
        if (const char* dir = std::getenv("FRIMPO_SHOTS_DIR")) view_->SavePng(std::string(dir) + "/" + name + ".png");
    }
    // The returned reference points into the table, so table_ keeps that table alive after the
    // call. The next call replaces table_, so don't hold a row across another Row or WinLevel
    // call. The level must be in the table.
    const LD::SPEC_GAME_MAP_M_ITEM& Row(int32_t level) {
        table_ = LocalDataManager::Load_SPEC_GAME_MAP_M();
        return **table_->SPEC_GAME_MAP_M_Dic->Find(level);
    }
    // Plays the loaded level to a win: the score of three stars, then the
    // play scene's own success road.
    void WinLevel() {
        // The managers appear some steps after the scene is loaded, so wait for one before
        // fetching both.
        ASSERT_TRUE(H().StepUntil([] { return Voxtel::Manager::Get<GamePlay_GameClearManager>() != nullptr; }, 300));
        H().Advance(3.0);
        auto score = Voxtel::Manager::Get<GamePlay_ScoreManager>();
        auto clear = Voxtel::Manager::Get<GamePlay_GameClearManager>();
        ASSERT_TRUE(score && clear);
        // Adding the three-star threshold itself is enough for three stars. The level number comes
        // from the play data, so the helper works for whichever level was started.
        score->AddScore(LD::TryParseInt(Row(GamePlayDatas::currentPlayLevel).star_point_3.value_or("0")).value_or(0));
        // The goal is done: the clear check decides the win, the end bonus
        // runs and the completed popup follows.
        clear->BeforeCollect_Count = clear->Collect_Count = clear->FloatingCollect_Count = 0;
        clear->Before_ClearCheck();
        clear->Check_GameClear();
        // No engine step lies between the check and this line: the state must change inside
        // Check_GameClear itself.
        ASSERT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SUCCESS);
        // The step limit is generous because the end bonus has to play out before the popup opens.
        ASSERT_TRUE(H().StepUntil([this] { return popups_->IsPopupOpened(PopupType::Completed); }, 3600));
    }

    // Not owned: it belongs to the persistent engine object made in SetUp.
    PopupLayerComponent* layer_ = nullptr;
    std::shared_ptr<PopupManager> popups_;
    std::shared_ptr<RaisingGameDataReport> reports_;
    std::unique_ptr<engine::HeadlessView> view_;
    std::unique_ptr<engine::InputDriver> input_;
    std::shared_ptr<Game::SceneManager> scenes_;
    std::shared_ptr<LD::SPEC_GAME_MAP_M> table_;
};

}  // namespace

// Follows one start from tap to play scene: the popup's texts come from the level's table row,
// Play takes a life (5 to 4) and fills the play data, and the scene change comes in the following
// steps.
TEST_F(LevelFlowTest, TappingLevelOneOpensTheLevelStartAndPlaySpendsALifeAndLoadsThePlayScene) {
    SetProfile(1, 5);
    EnterMap();
    TapBall(1);
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::LevelStart));
    EXPECT_EQ(Text(PopupType::LevelStart, "Title"), "Level 1");
    const auto& row = Row(1);
    EXPECT_EQ(Text(PopupType::LevelStart, "textToken"),
              row.star_reward_1.value_or("") + " ~ " + row.star_reward_3.value_or(""));
    EXPECT_FALSE(popups_->GetPopupObject(PopupType::LevelStart)->FindInDescendants("Btn_AdsPlay")->ActiveSelf())
        << "no rewarded ad is ready";
    H().Advance(0.5);
    Shot("level-start");
    TapButton(PopupType::LevelStart, "Btn_Play");
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 4) << "one life spent";
    // Holds the number of the level the life was taken for, so 1 here means level 1 and not one
    // life; 0 means no life was taken.
    EXPECT_EQ(Btn_Play::heartTakenForLevel, 1);
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 1);
    ASSERT_TRUE(GamePlayDatas::JSONGameRootData);
    // The play data carries the level as text, unlike the integer currentPlayLevel.
    EXPECT_EQ(GamePlayDatas::JSONGameRootData->game.gid, "1");
    EXPECT_EQ(GamePlayDatas::JSONGameRootData->game.map_data, row.map_data.value_or(""));
    EXPECT_EQ(GamePlayDatas::JSONGameRootData->game.controller, row.controller.value_or(""));
    H().Step(10);
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::GamePlay));
    // Being the current scene does not yet mean its managers exist, hence the second, longer wait.
    EXPECT_TRUE(H().StepUntil([] { return Voxtel::Manager::Get<GamePlay_ScoreManager>() != nullptr; }, 300))
        << "the play scene is built";
}

// The inner boxes of the level-flow popups (the goal, the score, the
// tokens) are stretched by their borders, so their corners stay round and
// smooth instead of the small picture's corners blown up into steps.
TEST_F(LevelFlowTest, TheInnerBoxesOfTheLevelPopupsKeepTheirCorners) {
    SetProfile(1, 5);
    EnterMap();
    TapBall(1);
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::LevelStart));
    // Walks the popup's whole tree and counts the images that use the inner panel sprite, checking
    // each one's draw mode. It is a std::function captured by reference because a lambda has no
    // name of its own to call for the recursion.
    std::function<int(engine::GameObject*)> check = [&check](engine::GameObject* object) {
        int found = 0;
        if (auto* image = object->GetComponent<engine::UIImage>();
            image && image->SpriteName() == PopupTemplateKit::kInnerPanelSprite) {
            ++found;
            EXPECT_EQ(image->DrawMode(), engine::SpriteDrawMode::Sliced) << object->Name();
        }
        for (engine::GameObject* child : object->Children()) found += check(child);
        return found;
    };
    // The exact count matters: if the sprite were renamed or the box dropped, the walk would check
    // nothing and pass unnoticed.
    EXPECT_EQ(check(popups_->GetPopupObject(PopupType::LevelStart)), 1);
    popups_->TurnOff(PopupType::LevelStart, false);
    H().Step(30);
    // These popups are opened directly, without a level being played, as just their templates
    // matter. Each is closed and stepped away before the next one opens.
    for (PopupType type : {PopupType::Completed, PopupType::Failed, PopupType::FailedLowPoint, PopupType::Quit}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(popups_->TurnOn(type));
        H().Step(2);
        engine::GameObject* popup = popups_->GetPopupObject(type);
        ASSERT_TRUE(popup);
        EXPECT_EQ(check(popup), 1);
        popups_->TurnOff(type, false);
        H().Step(30);
    }
}

TEST_F(LevelFlowTest, WithoutALifeTheLevelDoesNotStart) {
    SetProfile(1, 0);
    EnterMap();
    TapBall(1);
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::LevelStart));
    TapButton(PopupType::LevelStart, "Btn_Play");
    // Still the 0 from SetUp: the refusal must come before any play data is written.
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 0);
    EXPECT_FALSE(popups_->IsPopupOpened(PopupType::LevelStart)) << "the life store takes its place";
    H().Step(10);
    EXPECT_FALSE(scenes_->IsCurrentScene(Game::SceneType::GamePlay));
    EXPECT_TRUE(Find<WorldMap>());
}

TEST_F(LevelFlowTest, AWonLevelPaysTokensGivesTheLifeBackOnceAndTheMapArrivesWithItsStars) {
    // The third argument is the starting token balance; the reward is checked on top of these 10.
    SetProfile(1, 5, 10);
    EnterMap();
    TapBall(1);
    TapButton(PopupType::LevelStart, "Btn_Play");
    ASSERT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 4);
    WinLevel();
    const int reward = LD::TryParseInt(Row(1).star_reward_3.value_or("0")).value_or(0);
    // The payment is the three-star reward alone, not the sum of the three star rewards.
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 10 + reward);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 5) << "the life comes back";
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_NEW_STAGE_CLEAR);
    ASSERT_EQ(reports_->ends.size(), 1u);
    EXPECT_EQ(reports_->ends[0][0], "1");
    EXPECT_EQ(reports_->ends[0][1], "1");
    // Raised by RaisingGameDataReport when the result was reported, not by the popup.
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 2);
    auto games = LocalDataManager::Load_USER_GAME();
    ASSERT_TRUE(games && games->USER_GAME_Dic && games->USER_GAME_Dic->Find("1"));
    EXPECT_EQ((*games->USER_GAME_Dic->Find("1"))->star_point.value_or(""), "3");
    EXPECT_EQ(Text(PopupType::Completed, "Title"), "Level 1");
    EXPECT_EQ(Text(PopupType::Completed, "rewardTokens"), Row(1).star_reward_3.value_or(""));
    // The stars appear one after another, so the third is checked after some time has passed.
    H().Advance(2.5);
    EXPECT_TRUE(popups_->GetPopupObject(PopupType::Completed)->FindInDescendants("star_3_MeshRenderer")->ActiveSelf());
    Shot("completed");

    // Shown again (the popup's set-up runs each time), no second life.
    popups_->TurnOff(PopupType::Completed, false);
    GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
    // Puts level 1 back as the headmost level, so the second win goes down the same road as the
    // first: reported at gid 1, raised to 2 again.
    auto user = LocalDataManager::Load_USER_INFO();
    user->gid = 1;
    LocalDataManager::Save_USER_INFO(user);
    // (Closing it took the close road to the map; come back to play.)
    H().Step(10);
    EnterMap();
    auto info = LocalDataManager::Load_LOCAL_INFO();
    // A known starting point for the second round: Play takes the count to 4 and the win returns
    // it to 5.
    info->heart = 5;
    LocalDataManager::Save_LOCAL_INFO(info, true);
    TapBall(1);
    TapButton(PopupType::LevelStart, "Btn_Play");
    ASSERT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 4);
    WinLevel();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 5);
    // Runs the set-up again for a win that has already given its life back.
    popups_->TurnOn(PopupType::Completed);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 5) << "the life comes back once";

    // OK: back to the map, which walks to level 2 with level 1's stars.
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_NEW_STAGE_CLEAR;
    H().Step(2);
    TapButton(PopupType::Completed, "Btn_Completed_Ok");
    // Waits for the scene and for its WorldMap object, as the checks that follow need both.
    ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::WorldMap) && Find<WorldMap>(); }, 300));
    H().Step(3);
    // Has to be read soon after arrival, while the picture is still walking. The stars, the opened
    // ball and the next level are checked after the 2.5 seconds that let the walk finish.
    EXPECT_TRUE(GameStartDatas::isPlayerPictureMoving) << "the arrival of state 1 walks the picture";
    H().Advance(2.5);
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_TRUE(Ball(2)->IsOpen());
    EXPECT_EQ(GameStartDatas::readyToPlayLevel, 2);
}

TEST_F(LevelFlowTest, ALevelStartedWithoutSpendingALifeGetsNoneBackAndTheMaximumHolds) {
    // Unlimited lives: nothing is taken, so nothing comes back.
    SetProfile(1, 5);
    // Done after SetProfile, so the unlimited time is added to the lives it has just saved.
    auto info = LocalDataManager::Load_LOCAL_INFO();
    info->heart_unlimited_time = 600;
    LocalDataManager::Save_LOCAL_INFO(info, true);
    EnterMap();
    TapBall(1);
    TapButton(PopupType::LevelStart, "Btn_Play");
    // With 0 recorded, the completed popup has no life to return, and the count stays at 5 through
    // the whole level.
    EXPECT_EQ(Btn_Play::heartTakenForLevel, 0);
    WinLevel();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 5) << "never above the maximum";
}

TEST_F(LevelFlowTest, TheGateOpensWithHoneyAndWithTokensAndCongratulationsReloadsTheMap) {
    // Bound before the map is entered, so every gate request of this test reaches the fake.
    auto commands = std::make_shared<FakeGateCommands>();
    Ports::Port<IGateCommands>::BindInstance(commands);
    auto connectivity = std::make_shared<IRVManager>();
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IRVManager>(),
                                             Voxtel::ServiceInstance::Owned<IRVManager>(connectivity));
    // A new IRVManager does not count as online until it is told so; the offline test below relies
    // on the same rule.
    connectivity->netStatusChanged(IRVManager::Status::NetVerified);
    // Kept in a local for the whole test because zoneRow refers into it.
    auto zones = LocalDataManager::Load_SPEC_GAME_ZONE();
    const auto& zoneRow = **zones->SPEC_GAME_ZONE_Dic->Find(1);
    const int honeyPrice = LD::TryParseInt(zoneRow.key_price.value_or("0")).value_or(0);
    const int tokenPrice = LD::TryParseInt(zoneRow.key_t_price.value_or("0")).value_or(0);
    // A price of 0 would make the token button show in the honey case too, and the two cases would
    // no longer differ.
    ASSERT_GT(tokenPrice, 0);
    commands->honeyPrice = honeyPrice;
    commands->tokenPrice = tokenPrice;

    struct Case {
        const char* name;
        int tokens;
        int honey;
        const char* button;
        const char* expected;
    };
    // The honey player has no tokens and 5 honey more than the price, so 5 must be left. The token
    // player has exactly the price and no honey, so both end at 0.
    const Case cases[] = {
        {"honey", 0, honeyPrice + 5, "Btn_Buy", "honey"},
        {"tokens", tokenPrice, 0, "Btn_Token", "ticket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commands->journal.clear();
        // Level 11 is the first level of the second stage, just beyond the gate of zone 1, which
        // the next line locks.
        SetProfile(11, 5, c.tokens, std::to_string(c.honey).c_str());
        SetZone(1, "0");
        // The first case ends with STATE_GATE_OPENED, which would otherwise carry over into the
        // second map start.
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        EnterMap();
        // Clears whatever the map's start opened, so the gate check begins with no popup in the
        // way.
        popups_->TurnOffAll(false);
        // 3723 seconds are 3600 + 2 * 60 + 3, shown below as one hour, two minutes and three
        // seconds.
        GameStartDatas::key_process_time = 3723;
        RequestGateKeyCheckCommand().Execute(nullptr, true);
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Unlock));
        H().Advance(1.2);
        EXPECT_EQ(Text(PopupType::Unlock, "keyProcessTime"), "01 : 02 : 03");
        EXPECT_EQ(Text(PopupType::Unlock, "keyPrice"), zoneRow.key_price.value_or(""));
        EXPECT_EQ(Text(PopupType::Unlock, "tokenPrice"), zoneRow.key_t_price.value_or(""));
        auto* root = popups_->GetPopupObject(PopupType::Unlock);
        // The two buttons take turns: exactly the price is enough for the token button, one token
        // less brings the ask-friends button.
        EXPECT_EQ(root->FindInDescendants("Btn_Token")->ActiveSelf(), c.tokens >= tokenPrice);
        EXPECT_EQ(root->FindInDescendants("Btn_AskFriends")->ActiveSelf(), c.tokens < tokenPrice);
        if (std::string(c.name) == "tokens") Shot("unlock");
        // Drops the gate check that opened the popup, so entry 0 is the purchase and entry 1 the
        // check after it.
        commands->journal.clear();
        TapButton(PopupType::Unlock, c.button);
        ASSERT_GE(commands->journal.size(), 2u);
        // rfind from position 0 matches at the start alone, so this tests the prefix.
        EXPECT_EQ(commands->journal[0].rfind(c.expected, 0), 0u) << commands->journal[0];
        EXPECT_NE(commands->journal[0].find("key 1"), std::string::npos) << commands->journal[0];
        EXPECT_EQ(commands->journal[1], "ck 1") << "the purchase is followed by the gate check";
        auto user = LocalDataManager::Load_USER_INFO();
        // Holds for both cases: the honey player started with none and the token player spent
        // exactly the price.
        EXPECT_EQ(user->ticket, 0);
        EXPECT_EQ(user->fb_credit.value_or(""), std::to_string(c.honey > 0 ? 5 : 0));
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Congratulations));
        H().Advance(0.5);
        if (std::string(c.name) == "tokens") Shot("congratulations");
        TapButton(PopupType::Congratulations, "Btn_Ok");
        EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_GATE_OPENED);
        EXPECT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::WorldMap); }, 60));
        H().Step(5);
    }
    // The port is bound outside the fixture, so the test takes its fake out again itself.
    Ports::Port<IGateCommands>::Unbind();
}

TEST_F(LevelFlowTest, NotEnoughHoneyLeadsToTheHoneyStoreAndOfflineNothingIsSent) {
    auto commands = std::make_shared<FakeGateCommands>();
    // Far above the 3 honey of the profile, so the fake answers "-1".
    commands->honeyPrice = 1000000;
    Ports::Port<IGateCommands>::BindInstance(commands);
    auto connectivity = std::make_shared<IRVManager>();
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IRVManager>(),
                                             Voxtel::ServiceInstance::Owned<IRVManager>(connectivity));
    SetProfile(11, 5, 0, "3");
    SetZone(1, "0");
    EnterMap();
    popups_->TurnOffAll(false);
    GameStartDatas::key_process_time = 100;
    // Offline: refused with the connection popup.
    RequestGateKeyCheckCommand().Execute(nullptr, true);
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Unlock));
    // Opening the popup already sent a "ck"; after this any entry would come from the buy itself.
    commands->journal.clear();
    popups_->GetPopup<Popup_Unlock>(PopupType::Unlock)->OnClickBuy();
    EXPECT_TRUE(commands->journal.empty());
    EXPECT_TRUE(popups_->IsPopupOpened(PopupType::ConnectLost));
    // Online with too little honey: the honey store.
    popups_->TurnOffAll(false);
    connectivity->netStatusChanged(IRVManager::Status::NetVerified);
    RequestGateKeyCheckCommand().Execute(nullptr, true);
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Unlock));
    popups_->GetPopup<Popup_Unlock>(PopupType::Unlock)->OnClickBuy();
    EXPECT_TRUE(popups_->IsPopupOpened(PopupType::HoneyStore));
    // The fake refuses before it reaches Unlock, so the zone keeps the "0" set above.
    EXPECT_FALSE(GateFlow::IsZoneUnlocked("1"));
    Ports::Port<IGateCommands>::Unbind();
}

// Needs no fixture, as the functions are static and work on their arguments alone.
TEST(LevelFlowTexts, KeyTimesAndScores) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Hours are not folded into days and may take more than two digits: 360059 seconds are 100
    // hours and 59 seconds.
    for (const Case& c : {Case{3723, "01 : 02 : 03"}, Case{0, "00 : 00 : 00"}, Case{360000 + 59, "100 : 00 : 59"}})
        EXPECT_EQ(Popup_Unlock::KeyTimeText(c.seconds), c.text);
    EXPECT_EQ(PopupCompleted::FormatScore(0), "0");
    EXPECT_EQ(PopupCompleted::FormatScore(999), "999");
    EXPECT_EQ(PopupCompleted::FormatScore(1234567), "1,234,567");
    // Equal first and second arguments stand for a win of the headmost level. 20 ends a stage of
    // ten and leads to the front door; 21 does not, so it is a plain new clear.
    EXPECT_EQ(PopupCompleted::StateAfterWin(20, 20, false), WorldMapState::STATE_NEW_STAGE_CLEAR_FRONT_DOOR);
    EXPECT_EQ(PopupCompleted::StateAfterWin(21, 21, false), WorldMapState::STATE_NEW_STAGE_CLEAR);
    // For a win behind the headmost level the last argument decides: true leaves the map idle,
    // false reports an old stage cleared.
    EXPECT_EQ(PopupCompleted::StateAfterWin(5, 21, true), WorldMapState::IDLE);
    EXPECT_EQ(PopupCompleted::StateAfterWin(5, 21, false), WorldMapState::STATE_OLD_STAGE_CLEAR);
}
