// The level failure popups and the quit popup, each built from its real
// template, on the real world map, title and play scene: the failure count
// and the stuck popup, the quit and retry roads with their "ge" reports (one
// of them to the stand-in game server), the life for a rewarded ad, and the
// popups as a player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/bubble/Bubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/popups/InGame_PopupItem.h"
#include "engine/ui/Button.h"
#include "level/scene/PlayScene.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelEvents.h"
#include "level/services/NeighbourServices.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "map/MapServices.h"
#include "map/camera/Camera3DScroller.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/LevelFlowServices.h"
#include "map/flow/PopupCompleted.h"
#include "map/flow/PopupFailed.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/flow/Popup_Quit.h"
#include "map/scene/WorldMap.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "support/LevelFakes.h"
#include "support/MapTestFixture.h"
#include "support/NetQueueRig.h"
#include "map/title/Title.h"
#include "support/StandinServer.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// Takes the place of the real report service in the registry and sends nothing. A level's end is
// turned into texts and kept, so a test can read how often the game reported and what. Starts and
// item uses are dropped.
class RecordingReports : public IGameDataReport {
public:
    // One entry for each reported end, in order. The tests read index 0 as the level, 1 as the
    // result, 2 as the reason and 3 as the score, all as text.
    std::vector<std::vector<std::string>> ends;
    void RequestWhenGameStart(const std::string&) override {}
    void RequestWhenGameEnd(const LevelOutcome& outcome) override { ends.push_back(LevelTest::EndTexts(outcome)); }
    // Answers no for any outcome, so a caller never hears from this fake that a report is already
    // waiting to be sent.
    bool IsGameEndQueued(const LevelOutcome&) override { return false; }
    void RequestWhenItemUse(const std::string&, const std::string&, const std::string&) override {}
};

// The ad layer with a rewarded ad ready; the test says how the claim ends.
class ReadyAds : public ILevelFailAds {
public:
    // Read at the moment of the claim, so a test may change it between two taps on the ad button.
    bool claimGranted = true;
    // Counts the claims asked for, refused ones included, which lets a test tell a refused claim
    // from one that was never made.
    int claims = 0;
    bool IsAdAvailable() const override { return true; }
    bool IsActivedAds(int) const override { return true; }
    bool IsEnableRewardAd() const override { return true; }
    bool IsEnableMRECAd() const override { return false; }
    void ShowMRECAd() override {}
    bool IsMRECShowing() const override { return false; }
    void CloseMREC() override {}
    bool IsBannerShowing() const override { return false; }
    void CloseBanner() override {}
    // The ad itself always succeeds, and the callback runs before this call returns. Whether a
    // life follows is therefore decided by the claim in RequestAdsReward alone.
    void ShowRewardAd(std::function<void(bool)> done) override { done(true); }
    void RequestAdsReward(int id, std::function<void(bool)> done) override {
        EXPECT_EQ(id, LevelFail::kLevelFail);
        ++claims;
        done(claimGranted);
    }
};

// Fixture that builds the map, play and title scenes with a real scene manager and popup manager,
// and a recording report service. The helpers drive it by touches and keys: EnterMap, then
// TapBall, then the start popup, then WaitUntilPlayable, after which a test fails the level in its
// own way.
class LevelFailTest : public MapTestFixture {
protected:
    void SetUp() override {
        MapTestFixture::SetUp();
        // One board for every run: on a board drawn from the clock the first
        // shot of level 1 now and then frees both bees and wins it.
        BoardRandom::Seed(20261226);
        input_ = std::make_unique<engine::InputDriver>(H());
        MapServices::Install();
        PlayScene::Install();
        LevelFlowServices::Install();
        TitleScene::Install();
        GameStartDataSetter().SetMapPositionData();
        scenes_ = std::make_shared<Game::SceneManager>();
        // The registry and the fixture share one scene manager, so the scene the tests ask about
        // is the one the game code switches. The popup manager and the reports below are shared in
        // the same way.
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<Game::SceneManager>(),
                                                 Voxtel::ServiceInstance::Owned<Game::SceneManager>(scenes_));
        auto* kept = H().CreateObject("PersistentManagerSystem");
        // The popup layer hangs on an object that outlives scene changes, so an open popup
        // outlives them too. This is why EnterMap and PlayLevel close popups by hand.
        kept->KeepAcrossScenes();
        layer_ = PopupLayerComponent::Create(kept);
        // The manager gets only a weak reference to the layer; the layer itself belongs to the
        // kept object.
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] { return false; });
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<PopupManager>(),
                                                 Voxtel::ServiceInstance::Owned<PopupManager>(popups_));
        reports_ = std::make_shared<RecordingReports>();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IGameDataReport>(),
                                                 Voxtel::ServiceInstance::Owned<IGameDataReport>(reports_));
        ShellPopupTemplates::Register();
        LevelFlowServices::RegisterTemplates();
        Game::SceneBuilder::RegisterScenes(H().GetEngine().Scenes());
        // These values are static and outlast a test. Without the reset, failures counted by an
        // earlier test would carry over, and checks such as "one failure after the first quit"
        // would depend on the order of the tests.
        GamePlayDatas::currentPlayLevel = 0;
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        GameStartDatas::continuingFailedCount = 0;
        GameStartDatas::userType = 0;
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        // Marks the tutorial of each stage key as already viewed, so that reaching a playable
        // board does not depend on stepping through a tutorial first.
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        view_ = std::make_unique<engine::HeadlessView>(H());
    }
    void TearDown() override {
        // The view and the input driver were built on H(), so they are let go before the base
        // fixture's TearDown runs.
        view_.reset();
        popups_.reset();
        input_.reset();
        MapTestFixture::TearDown();
    }

    // Loading takes several frames, so this waits for both the scene type and the WorldMap object,
    // at most 300 frames. Whatever popup the map has opened on arrival is then closed, or it would
    // lie over the ball that TapBall touches.
    void EnterMap() {
        scenes_->LoadScene(Game::SceneType::WorldMap);
        ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::WorldMap) && Find<WorldMap>(); }, 300));
        H().Step(3);
        popups_->TurnOffAll(false);
    }
    // Levels count from 1 and a stage holds ten balls. Level 6 gives stage (6-1)/10+1 = 1 and ball
    // index 5; level 10 gives stage 1, index 9; level 11 gives stage 2, index 0. The tap goes to
    // the ball's place on the screen, so the camera must have the ball in view.
    void TapBall(int32_t level) {
        Stage_X* stage = Find<WorldMapSetter>()->StageOf((level - 1) / 10 + 1);
        LevelBall_X* ball = stage->levelBalls[static_cast<size_t>((level - 1) % 10)].Get();
        engine::Camera* camera = Find<Camera3DScroller>()->camera3D.Get();
        const engine::Vec3 p = camera->WorldToScreenPoint(ball->GetGameObject()->Position());
        input_->Tap(p.x, p.y);
        H().Step(30);
    }
    // From the map into the level, until the player may shoot.
    void PlayLevel(int32_t level) {
        // Entering a level costs a life: a profile with one life reads 0 once this returns, which
        // the test of the rewarded ad relies on.
        EnterMap();
        TapBall(level);
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::LevelStart));
        TapButton(PopupType::LevelStart, "Btn_Play");
        // (The shell closes open popups on a scene change; this rig has no
        // scene-change cover.)
        ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::GamePlay); }, 300));
        popups_->TurnOffAll(false);
        WaitUntilPlayable();
    }
    // Waits in two steps, and the order matters. After a retry the ready state without any popup
    // may still be left from the lost level, so the second wait alone could end at once on the old
    // board. Seeing the mode banner first proves that a new boot has run.
    void WaitUntilPlayable() {
        // The play scene is built and its boot has run (the mode banner is up).
        ASSERT_TRUE(H().StepUntil(
            [] {
                return Voxtel::Manager::Get<Tutorial_Manager>() != nullptr &&
                       GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::MODE;
            },
            600));
        // Now the banner has to go away again and the board has to accept a shot. The message
        // prints each state, so a timeout shows which condition was not met.
        ASSERT_TRUE(H().StepUntil(
            [this] {
                return scenes_->IsCurrentScene(Game::SceneType::GamePlay) && !popups_->IsPopupOpened() &&
                       GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
                       GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE;
            },
            1200))
            << "scene " << static_cast<int>(scenes_->GetCurrentSceneType()) << " popup " << static_cast<int>(popups_->GetCurrentPopupType())
            << " state " << static_cast<int>(GamePlayDatas::CURRENT_STATE) << " ingame "
            << static_cast<int>(GamePlayDatas::currentIngamePopupState);
        H().Step(5);
    }
    // Serves play, map and title. Only in play does it check by itself that a popup came up, and
    // that failure is not fatal: the test goes on to its own assertion with the states already
    // printed.
    void BackKey() {
        input_->PressKey(engine::KeyCode::Escape);
        H().Step(3);
        if (scenes_->IsCurrentScene(Game::SceneType::GamePlay) && !popups_->IsPopupOpened())
            ADD_FAILURE() << "no popup after the back key: state " << static_cast<int>(GamePlayDatas::CURRENT_STATE)
                          << " ingame " << static_cast<int>(GamePlayDatas::currentIngamePopupState) << " loading "
                          << popups_->IsLoadingPopupActive();
    }
    // Touches the screen at the centre of the button's rectangle instead of calling Click(), so
    // the input takes the road a player's finger takes. A rectangle at x 100 with width 80 is
    // touched at x 140. The button has to be active, and two frames then let the popup react.
    void TapButton(PopupType type, const char* name) {
        engine::GameObject* popup = popups_->GetPopupObject(type);
        ASSERT_TRUE(popup) << name;
        engine::GameObject* button = popup->FindInDescendants(name);
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << name;
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        input_->Tap(r.x + r.width / 2, r.y + r.height / 2);
        H().Step(2);
    }
    std::string Text(PopupType type, const char* name) {
        engine::GameObject* object = popups_->GetPopupObject(type)->FindInDescendants(name);
        auto* text = object ? object->GetComponent<engine::UIText>() : nullptr;
        return text ? text->Text() : "<none>";
    }
    // False for a hidden child and also for a name that does not exist in the popup.
    bool Shown(PopupType type, const char* name) {
        engine::GameObject* object = popups_->GetPopupObject(type)->FindInDescendants(name);
        return object && object->ActiveInHierarchy();
    }
    // Half a second of game time passes and the view is rendered even when no folder is set and no
    // picture is saved, so a test runs the same way with and without pictures.
    void Shot(const std::string& name) {
        H().Advance(0.5);
        view_->Render();
        if (const char* dir = std::getenv("FRIMPO_SHOTS_DIR")) view_->SavePng(std::string(dir) + "/" + name + ".png");
    }
    // Back key, Quit: one failure counted, the failed popup open.
    void QuitByBackKey() {
        BackKey();
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Quit));
        TapButton(PopupType::Quit, "Btn_Exit");
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Failed));
    }

    // Not owned here; the component lives on the kept object made in SetUp.
    PopupLayerComponent* layer_ = nullptr;
    std::shared_ptr<PopupManager> popups_;
    std::shared_ptr<RecordingReports> reports_;
    std::unique_ptr<engine::HeadlessView> view_;
    std::unique_ptr<engine::InputDriver> input_;
    std::shared_ptr<Game::SceneManager> scenes_;
};

}  // namespace

// ---- The failure count and the stuck popup -------------------------------------------------------

TEST(LevelFailRules, TheStuckPopupComesOnTheThirdFailureInARowFromLevelSixByGroup) {
    // The level and group decide together. The table expects group 0 to need three failures on one
    // level, and group 1 to count across levels as well.
    struct Case {
        int32_t group;
        std::vector<int> failedLevels;
        bool stuck;  // a stuck popup on the last failure's Retry
    };
    // For group 0, failures on 10, 11, 12 open nothing, while 7, 9, 9, 9 does: the change to 9
    // starts a new row, which then reaches three. For group 1, 4, 5, 6 is enough, since only the
    // last failure has to be on level 6 or above.
    const Case cases[] = {
        {0, {6, 6, 6}, true},
        {0, {6, 6}, false},
        {0, {5, 5, 5}, false},
        {0, {1, 1, 1}, false},
        {0, {10, 11, 12}, false},
        {1, {10, 11, 12}, true},
        {1, {4, 5, 6}, true},
        {0, {7, 9, 9, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << static_cast<int>(c.group) << ", " << c.failedLevels.size()
                                        << " failures ending on " << c.failedLevels.back());
        // Each case starts from nothing, as the count and the flags are static and the previous
        // case has just changed them.
        GamePlayDatas::ResetToProcessStart();
        GameStartDatas::continuingFailedCount = 0;
        GameStartDatas::userType = c.group;
        for (int level : c.failedLevels) {
            // CountFailure takes no argument, so the level has to be in place before the call.
            GamePlayDatas::currentPlayLevel = level;
            GamePlay_GameClearManager::CountFailure();
        }
        EXPECT_EQ(LevelFail::OpenStuckWhenDue(true), c.stuck);
        // Opening the stuck popup uses up the row: the count returns to 0, so three new failures
        // are needed for the next one. The two flags remember that a retry is still owed.
        if (c.stuck) {
            EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
            EXPECT_TRUE(GamePlayDatas::willRetryInStuck);
            EXPECT_TRUE(GamePlayDatas::isAfterStuck);
        }
    }
    GamePlayDatas::ResetToProcessStart();
    GameStartDatas::continuingFailedCount = 0;
}

TEST(LevelFailRules, TheStuckOfferNamesOnlyBoostersWhoseTutorialStageIsBehindThePlayer) {
    struct Case {
        int level;
        int draws;  // m: the number of kinds drawn among
    };
    // The levels stand in pairs on both sides of each step: 7 and 8, 11 and 12, 21 and 22, 25 and
    // 26. Level 400 shows that the number stays at five.
    for (const Case c : {Case{6, 1}, Case{7, 1}, Case{8, 2}, Case{11, 2}, Case{12, 3}, Case{21, 3}, Case{22, 4},
                         Case{25, 4}, Case{26, 5}, Case{400, 5}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Starts at 1 so that a level with a single kind passes whether or not the chooser asks
        // for a draw.
        int seenM = 1;
        std::vector<PopupType> kinds;
        // The lambda replaces the random draw and notes how many kinds it was offered. A pick
        // outside the range falls back to 0: on level 8, with two kinds, the picks 0 to 4 return
        // 0, 1, 0, 0, 0.
        for (int pick = 0; pick < 5; ++pick)
            kinds.push_back(LevelFail::ChooseStuckPopup(c.level, [&](int m) {
                seenM = m;
                return pick < m ? pick : 0;
            }));
        EXPECT_EQ(seenM, c.draws);
        const PopupType order[5] = {PopupType::StuckRainbow, PopupType::StuckSwatter, PopupType::StuckLongGuideLine,
                                    PopupType::StuckHoneyDipper, PopupType::StuckFireball};
        // Only picks within the range are compared, since the others repeated the first kind.
        // Kinds are added at the end of the order, so a higher level keeps the earlier ones.
        for (int pick = 0; pick < c.draws; ++pick) EXPECT_EQ(kinds[static_cast<size_t>(pick)], order[pick]);
    }
}

// Walks the whole road in play with group 0 from SetUp, on the lowest level where the rule
// applies: three quits, two plain retries between them, then the third retry, which is held up by
// the stuck popup and its purchase box.
TEST_F(LevelFailTest, QuittingThreeTimesOnLevelSixShowsTheStuckPopupOnRetry) {
    SetProfile(6, 5);
    std::vector<std::string> analytics;
    Voxtel::GameEvent::EventListener<GameEvent::IAnalyticsEvent> listener([&analytics](const GameEvent::IAnalyticsEvent& e) {
        // Other analytics events arrive through the same interface; the cast keeps the level
        // events and skips the rest.
        if (auto* level = dynamic_cast<const GameEvent::LevelAnalyticsEvent*>(&e)) analytics.push_back(level->EventName());
    });
    bus_->RegisterEvent<GameEvent::IAnalyticsEvent>(listener);
    PlayLevel(6);
    Shot("play-level6");

    // 1st failure: the quit popup of play, then the failed popup.
    BackKey();
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Quit));
    EXPECT_EQ(Text(PopupType::Quit, "Title"), "Quit Level?");
    EXPECT_EQ(Text(PopupType::Quit, "contentsText"), Popup_Quit::kPlayContents);
    // One template serves play, map and title and holds both pictures. Play shows the cracked
    // heart and the map shows the bear.
    EXPECT_TRUE(Shown(PopupType::Quit, "crackheart"));
    EXPECT_FALSE(Shown(PopupType::Quit, "cryBear"));
    Shot("quit-play");
    TapButton(PopupType::Quit, "Btn_Exit");
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Failed));
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
    ASSERT_EQ(reports_->ends.size(), 1u);
    // The texts say level 6, result 0 for a lost level, and reason 2, which a retry from the quit
    // popup reports as well.
    EXPECT_EQ(reports_->ends[0][0], "6");
    EXPECT_EQ(reports_->ends[0][1], "0");
    EXPECT_EQ(reports_->ends[0][2], "2");
    // Set on this road too, although the back key opened the popup.
    EXPECT_TRUE(GameStartDatas::QuitLevelViaSettingsPopup);
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "level_quit"), analytics.end()) << "the quit reaches analytics";
    EXPECT_EQ(Text(PopupType::Failed, "Title"), "Failed");
    EXPECT_FALSE(Shown(PopupType::Failed, "Btn_AdsPlay")) << "no ad is ever ready";
    EXPECT_TRUE(Shown(PopupType::Failed, "_payUser"));
    Shot("failed");

    // The failed popup's Retry does not count again; a life is spent.
    const int hearts = LocalDataManager::Load_LOCAL_INFO()->heart;
    // Cleared so that the count of one below belongs to this Retry alone.
    analytics.clear();
    TapButton(PopupType::Failed, "Btn_Retry");
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "level_retry"), 1);
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, hearts - 1);
    WaitUntilPlayable();

    // 2nd and 3rd failures.
    QuitByBackKey();
    TapButton(PopupType::Failed, "Btn_Retry");
    WaitUntilPlayable();
    QuitByBackKey();
    // One from the first quit and one from each of the two later ones; the retries in between
    // added nothing.
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 3);

    // Retry now opens the stuck popup first.
    TapButton(PopupType::Failed, "Btn_Retry");
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::StuckRainbow)) << "below level 8 the rainbow is offered";
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
    EXPECT_TRUE(GamePlayDatas::willRetryInStuck);
    EXPECT_TRUE(GamePlayDatas::isAfterStuck);
    Shot("stuck-rainbow");

    // Buy opens the rainbow's purchase box over the lost level; it neither
    // retries nor leaves before the box is closed.
    const int heartsBefore = LocalDataManager::Load_LOCAL_INFO()->heart;
    TapButton(PopupType::StuckRainbow, "Btn_Buy");
    // The purchase box is not one of the popup manager's popups. It shows only in the in-game
    // popup state, which is why the two are checked separately.
    EXPECT_FALSE(popups_->IsPopupOpened());
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::RAINBOW);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, heartsBefore);
    EXPECT_TRUE(GamePlayDatas::isAfterStuck);
    H().Step(10);
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::RAINBOW) << "no retry started meanwhile";

    // Closing the box goes on with the retry that was chosen.
    auto* box = Voxtel::Manager::Get<InGame_PopupItem>().get();
    ASSERT_TRUE(box);
    engine::GameObject* close = box->item_Rainbow->FindChild("Btn_Close");
    ASSERT_TRUE(close);
    // Clicked directly, because TapButton finds buttons only inside the popup manager's popups.
    close->GetComponent<engine::Button>()->Click();
    // Passes only after a new mode banner, so it also proves that closing the box really started
    // the level again.
    WaitUntilPlayable();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, heartsBefore - 1) << "the retry spent a life";
    EXPECT_FALSE(GamePlayDatas::isAfterStuck) << "the level was reset by the retry";
}

// ---- Quit and retry to the stand-in game server -----------------------------------------------------

TEST_F(LevelFailTest, RetryFromTheQuitPopupReportsReasonTwoToTheGameServer) {
    StandinServer standin;
    ASSERT_TRUE(standin.Ok()) << standin.Error();
    using namespace FZ2::Network;
    // The recording fake from SetUp has to leave the registry before the real report service takes
    // its place. From here on reports_ stays empty and the server's tables are what the test
    // reads.
    Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<IGameDataReport>());
    Voxtel::Manager::Instance()->AddInstance(
        Voxtel::TypeKey::Of<IGameDataReport>(),
        Voxtel::ServiceInstance::Owned<IGameDataReport>(std::make_shared<GameDataReport>()));
    auto http = std::make_shared<engine::HttpSystem>();
    H().AddSystem(http);
    auto env = std::make_shared<FakeNetworkEnvironment>();
    auto queue = std::make_shared<NetworkManager>(env, http->ClientPtr());
    NetworkManager::SetCurrent(queue);
    queue->Init();
    // The queue moves only when it is ticked, so requests go out and answers come in only while
    // frames are stepped.
    H().BeforeFrame([queue] { queue->Tick(); });
    NetworkManager::ClearResponses();
    FZ2::Network::NetInstall::RegisterResponses();
    // The name has to match the login record's ResponseCallBack below. The handler takes the
    // signed key out of the login answer and keeps it in a static.
    NetworkManager::RegisterResponse("Protocol_m_json_mobile_auth", [](NetworkAnswer& answer) {
        NetworkManager::Signed_Key =
            ParseAnswerObject(answer.text).at("ca_mobile_auth").at("signed_key").get<std::string>();
    });
    // The server address and CA file are static settings, kept here so that the end of the test
    // can put them back.
    const std::string previousUrl = BuildSet::ServerURL, previousCa = BuildSet::ServerCAFile;
    BuildSet::ServerURL = standin.GameServerUrl();
    BuildSet::ServerCAFile = StandinServer::CaFile();
    // Both halves are needed: a queue with no request under way may still hold records waiting to
    // be sent.
    auto drained = [&] { return queue->IsIdle() && !queue->HasQueuedRecords(); };
    auto login = MakeRecord("auth", ReservationType::Reservation, RequestType::MobileAuth);
    login.ResponseCallBack = "Protocol_m_json_mobile_auth";
    queue->Regist_NetworkData(std::move(login));
    // The login is finished before the level starts, so the signed key is in place when the first
    // report is queued.
    ASSERT_TRUE(StepUntilReal(H(), drained));

    SetProfile(7, 5);
    PlayLevel(7);
    BackKey();
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Quit));
    // In play this button retries the level; on the map the same button only closes the popup.
    TapButton(PopupType::Quit, "Btn_CancelRetry");
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1) << "a retry counts one failure";
    WaitUntilPlayable();
    // The rows are read only after the queue has run empty, otherwise a report still on its way
    // would be missing from them.
    ASSERT_TRUE(StepUntilReal(H(), drained));

    auto rows = standin.Query("SELECT pt, gid, result, result_reason FROM reports WHERE pt='ge' ORDER BY id");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["gid"], "7");
    EXPECT_EQ(rows[0]["result"], "0");
    EXPECT_EQ(rows[0]["result_reason"], "2");
    auto starts = standin.Query("SELECT gid FROM reports WHERE pt='gs'");
    EXPECT_EQ(starts.size(), 2u) << "the level start and the retry's start";

    // The current queue, the response handlers, the key and the server settings are static, so
    // they are cleared or put back for the tests that follow.
    queue->Dispose();
    NetworkManager::SetCurrent({});
    NetworkManager::ClearResponses();
    NetworkManager::Signed_Key.clear();
    BuildSet::ServerURL = previousUrl;
    BuildSet::ServerCAFile = previousCa;
}

// ---- The low-score popup ----------------------------------------------------------------------------

TEST_F(LevelFailTest, TheLowScorePopupCountsTheFailureAndReportsReasonThree) {
    SetProfile(3, 5);
    PlayLevel(3);
    auto score = Voxtel::Manager::Get<GamePlay_ScoreManager>();
    ASSERT_TRUE(score);
    // A score above zero, so that the score in the report and on the popup cannot agree merely
    // because both are empty or 0.
    score->AddScore(120);
    // Opened directly instead of playing to a low score. Opening it is what counts the failure and
    // sends the report; no button has been touched when both are checked.
    ASSERT_TRUE(popups_->TurnOn(PopupType::FailedLowPoint));
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
    ASSERT_EQ(reports_->ends.size(), 1u);
    EXPECT_EQ(reports_->ends[0][2], "3");
    EXPECT_EQ(reports_->ends[0][3], std::to_string(score->Current_Score));
    EXPECT_EQ(Text(PopupType::FailedLowPoint, "textScore"), PopupCompleted::FormatScore(score->Current_Score));
    Shot("failed-lowpoint");
    TapButton(PopupType::FailedLowPoint, "Btn_Close");
    ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::WorldMap); }, 300));
    // The map is told through this state that the player comes back from a lost stage.
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_STAGE_FAILED);
}

// ---- A life for a rewarded ad --------------------------------------------------------------------------

TEST_F(LevelFailTest, TheLifeForAnAdComesOnlyWithAGrantedClaim) {
    auto ads = std::make_shared<ReadyAds>();
    // The port and the test share the object, so the test can later change the claim's answer and
    // read the count. It is bound before the level starts.
    Ports::Port<ILevelFailAds>::BindInstance(ads);
    // The second number is the lives. Entering the level takes the only one, which leaves the 0
    // that makes the popup offer the ad.
    SetProfile(4, 1);
    PlayLevel(4);
    ASSERT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 0);

    // The claim is refused: no life, and Retry without a life leads to the map.
    QuitByBackKey();
    EXPECT_TRUE(Shown(PopupType::Failed, "Btn_AdsPlay")) << "no life left and an ad ready";
    Shot("failed-ad-life");
    ads->claimGranted = false;
    TapButton(PopupType::Failed, "Btn_AdsPlay");
    H().Advance(0.5);
    EXPECT_EQ(ads->claims, 1);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 0);
    ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::WorldMap); }, 300));

    // The claim is granted: one life, spent at once by the retry in place.
    auto info = LocalDataManager::Load_LOCAL_INFO();
    info->heart = 1;
    LocalDataManager::Save_LOCAL_INFO(info, true);
    H().Step(5);
    PlayLevel(4);
    QuitByBackKey();
    ads->claimGranted = true;
    TapButton(PopupType::Failed, "Btn_AdsPlay");
    // TapButton steps only two frames, so the life is seen here before the retry takes it. With a
    // longer wait in between this would already read 0.
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 1) << "the granted life";
    H().Advance(0.5);
    WaitUntilPlayable();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 0) << "spent by the retry";
    EXPECT_TRUE(scenes_->IsCurrentScene(Game::SceneType::GamePlay));
}

// ---- The quit popup on the world map and the title --------------------------------------------------------

TEST_F(LevelFailTest, TheBackKeyOnTheMapOffersTheTitleAndOnTheTitleTheExit) {
    SetProfile(2, 5);
    EnterMap();
    BackKey();
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Quit));
    EXPECT_EQ(Text(PopupType::Quit, "Title"), "Go To Title");
    EXPECT_EQ(Text(PopupType::Quit, "contentsText"), "Do you want to \ngo to title?");
    EXPECT_TRUE(Shown(PopupType::Quit, "cryBear"));
    EXPECT_FALSE(Shown(PopupType::Quit, "crackheart"));
    Shot("quit-map");
    // Cancel closes it.
    TapButton(PopupType::Quit, "Btn_CancelRetry");
    EXPECT_FALSE(popups_->IsPopupOpened(PopupType::Quit));
    BackKey();
    TapButton(PopupType::Quit, "Btn_Exit");
    ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(Game::SceneType::Title); }, 300));
    // The title logs in afresh on this visit; its loading takes the back key
    // until the login has ended, and what that login says is closed.
    ASSERT_TRUE(StepUntilReal(H(), [this] { return !popups_->IsLoadingPopupActive(); }, std::chrono::seconds(30)));
    H().Step(30);
    popups_->TurnOffAll(false);
    H().Step(30);

    BackKey();
    ASSERT_TRUE(popups_->IsPopupOpened(PopupType::Quit));
    EXPECT_EQ(Text(PopupType::Quit, "Title"), "Exit Game");
    EXPECT_EQ(Text(PopupType::Quit, "contentsText"), "Do you want to \nExit the game?");
    Shot("quit-title");
    // Opening the popup must not ask for the exit by itself; only the button does. The request is
    // just a flag on the engine, so the test process goes on running.
    EXPECT_FALSE(H().GetEngine().QuitRequested());
    TapButton(PopupType::Quit, "Btn_Exit");
    EXPECT_TRUE(H().GetEngine().QuitRequested());
}

// A click that closes a popup over the board belongs to the popup: after a
// first shot (the launcher then still holds that shot's aim) the X of the
// quit popup and OK on a message over the play scene
// each close their popup and fire nothing, and the next touch on the field
// shoots as before.
TEST_F(LevelFailTest, ClosingAPopupOverTheBoardFiresNoShot) {
    SetProfile(1, 5);
    PlayLevel(1);
    auto* shoot = Find<GamePlay_ShootManager>();
    ASSERT_TRUE(shoot);
    // The touch stays down for three frames so that the launcher can take its aim, and letting go
    // fires.
    auto shootUpTheField = [&] {
        input_->TouchDown(300, 700);
        H().Step(3);
        input_->TouchUp(300, 700);
        H().Step();
    };
    // The ready state alone is not enough: the next bubble must also be loaded and not yet shot,
    // or a following touch would find nothing to fire.
    auto waitReady = [&] {
        return H().StepUntil(
            [&] {
                return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY && shoot->mReadyBubble &&
                       !shoot->mReadyBubble->isShoot;
            },
            3600);
    };
    const int moves = shoot->Ball_Count();
    shootUpTheField();
    ASSERT_EQ(shoot->Ball_Count(), moves - 1) << "the first shot";
    ASSERT_TRUE(waitReady()) << "state " << static_cast<int>(GamePlayDatas::CURRENT_STATE) << " ingame "
                             << static_cast<int>(GamePlayDatas::currentIngamePopupState) << " popup "
                             << static_cast<int>(popups_->GetCurrentPopupType());
    // The first shot's aim line must be gone before the popups open, so that the cases start with
    // no aim in progress.
    ASSERT_TRUE(shoot->isDrawAimLine == false);

    struct Case {
        const char* name;
        std::function<void()> open;
        PopupType popup;
        const char* button;
    };
    const Case cases[] = {
        {"quit popup X", [&] { BackKey(); }, PopupType::Quit, "Btn_Close"},
        {"message OK", [&] { popups_->Show_MsgPopup_OK("Note", "Something to read.", nullptr); }, PopupType::SimpleMsg,
         "Btn_Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for each case, so a move lost in one case does not also fail the next.
        const int before = shoot->Ball_Count();
        c.open();
        H().Step(30);
        ASSERT_TRUE(popups_->IsPopupOpened(c.popup));
        TapButton(c.popup, c.button);
        // Leaves a full 60 frames after the click, so that a shot fired late would still show in
        // the count or the state.
        H().Step(60);
        EXPECT_FALSE(popups_->IsPopupOpened(c.popup));
        EXPECT_EQ(shoot->Ball_Count(), before) << "closing the popup cost no move";
        EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY) << "no ball is in flight";
    }
    // The counter-check: without it, a board that had stopped taking touches altogether would pass
    // both cases above.
    const int before = shoot->Ball_Count();
    shootUpTheField();
    EXPECT_EQ(shoot->Ball_Count(), before - 1) << "a touch on the field still shoots";
}
