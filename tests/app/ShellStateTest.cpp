/*
 * Checks what happens around the running game: how changes of the connection reach popups, login
 * and the queue, and how start data is loaded at boot and saved on pause, disposal or shutdown.
 * The connectivity tests push a status into the fake reachability service and then read the popups
 * and the journals of the fakes. The start data tests write through LocalDataManager, run
 * GameStartDataSetter, then drop the cache and boot again, so that what they read was really
 * stored. GameStartDatas is static and is reset around each start data test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "PopupTestRig.h"
#include "app/boot/AppShell.h"
#include "app/popups/Popup_Connectlost.h"
#include "app/state/GameStartDataSetter.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Preferences.h"
#include "platform/fakes/FakePlatform.h"
#include "support/DataStoreFixture.h"

using FZ2::Game::SceneType;
using platform::ReachabilityStatus;
using Tarnwick::LocalData::LocalDataManager;
using Journal = std::vector<std::string>;

namespace {

// The gate-unlock popup as the world map builds it: its buttons follow the
// connection.
class UnlockPopup : public RecordingPopup, public FZ2::IConnectionDependentPopup {
public:
    // The journal may be null, so a popup without one stays silent. The entry lets a test see that
    // a connection change reached the popup.
    void SetButtons() override {
        if (journal) journal->push_back("unlock buttons");
    }
};

// Connects the popups, the connectivity manager and the fake services. Tests drive it through
// fakes_.reachability and look at the result in rig_ and neighbours_.
class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The play scene is registered with an empty builder, since the tests need only the scene
        // change and none of its objects.
        rig_.harness->RegisterScene("GamePlay", [](engine::Scene&) {});
        rig_.RegisterRecording(PopupType::MessageCenter_Scrollable);
        rig_.RegisterRecording<UnlockPopup>(PopupType::Unlock);
        rig_.RegisterRecording(PopupType::LifeStore);
        neighbours_.Bind();
        rig_.popups->Force_Start();
        // Connectivity starts last, once the popups are registered and the neighbour services
        // bound, because a status change acts on both.
        rig_.connectivity->Initialize();
    }
    FZ2::IRVManager& Connectivity() { return *rig_.connectivity; }

    // Declared first, so it is constructed before the rig and the neighbours and destroyed after
    // them.
    platform::FakePlatform fakes_;
    PopupTestRig rig_;
    FakeNeighbourServices neighbours_;
};

TEST_F(ConnectivityTest, OnlineExactlyWhileVerified) {
    EXPECT_EQ(Connectivity().CurrentNetStatus, ReachabilityStatus::PendingVerification);  // the checker's status
    EXPECT_TRUE(Connectivity().IsPendingVerification());
    // NetVerified stands at both ends, so the list covers losing the connection and gaining it
    // again. Mismatch counts as not online, just like Offline.
    for (auto status : {ReachabilityStatus::NetVerified, ReachabilityStatus::Mismatch, ReachabilityStatus::Offline,
                        ReachabilityStatus::NetVerified}) {
        fakes_.reachability->SetStatus(status);
        EXPECT_EQ(Connectivity().IsOnline(), status == ReachabilityStatus::NetVerified);
    }
}

TEST_F(ConnectivityTest, ErrorIsLoggedWithTheCheckersText) {
    fakes_.reachability->SetStatus(ReachabilityStatus::Error, "no route to host");
    EXPECT_TRUE(rig_.harness->Log().Contains("IRVManager / netStatusChanged() / error  = no route to host",
                                             engine::LogLevel::Error));
}

TEST_F(ConnectivityTest, VerifiedInTheTitleChangesOnlyTheStatus) {
    rig_.GoTo(SceneType::Title);
    // The store is left uninitialized on purpose: on the world map this same state leads to a new
    // login, so an empty journal shows that the title scene holds it back.
    neighbours_.storePurchasing->initialized = false;
    neighbours_.journal.clear();
    fakes_.reachability->SetStatus(ReachabilityStatus::NetVerified);
    EXPECT_TRUE(Connectivity().IsOnline());
    EXPECT_TRUE(neighbours_.journal.empty());
    EXPECT_FALSE(GameStartDatas::NeedToShowStartUpPopups);
}

TEST_F(ConnectivityTest, GoingOfflineOnTheWorldMapClosesTheMessageCentreIntoConnectionLost) {
    rig_.GoTo(SceneType::WorldMap);
    rig_.popups->TurnOn(PopupType::MessageCenter_Scrollable);
    // Both loading covers are switched on first, or their being off at the end would prove
    // nothing.
    rig_.popups->ShowLoadingPopup(LoadingType::None);
    rig_.popups->TurnOnLoadingCircleClip();
    // Cleared after the setup, so that only what the status change causes is counted.
    neighbours_.journal.clear();

    fakes_.reachability->SetStatus(ReachabilityStatus::Offline);
    EXPECT_TRUE(rig_.popups->IsPopupOpened(PopupType::ConnectLost));
    // The connection-lost popup is open while the stack is empty, so it is not counted there, and
    // the message centre has left the stack.
    EXPECT_EQ(rig_.popups->StackSize(), 0u);
    auto* lost = rig_.popups->GetPopup<Popup_Connectlost>(PopupType::ConnectLost);
    ASSERT_NE(lost, nullptr);
    // No retry is offered while offline; the button appears once the connection is verified.
    EXPECT_FALSE(lost->btn_Retry->ActiveSelf());
    EXPECT_EQ(neighbours_.With("flush").size(), 1u);
    EXPECT_FALSE(rig_.popups->IsLoadingPopupActive());
    EXPECT_FALSE(rig_.layer->LoadingCircleObject->ActiveSelf());

    // Back online: the connection-lost popup offers the retry.
    fakes_.reachability->SetStatus(ReachabilityStatus::NetVerified);
    EXPECT_TRUE(lost->btn_Retry->ActiveSelf());
}

TEST_F(ConnectivityTest, InThePlaySceneOnlyTheQueueAndTheLoadingCoversAreTouched) {
    rig_.GoTo(SceneType::GamePlay);
    rig_.popups->TurnOn(PopupType::MessageCenter_Scrollable);
    rig_.popups->ShowLoadingPopup(LoadingType::None);
    neighbours_.journal.clear();
    fakes_.reachability->SetStatus(ReachabilityStatus::Offline);
    // On the world map the same popup would be closed; in the play scene it stays open, while the
    // queue is still flushed and the loading popup goes away.
    EXPECT_TRUE(rig_.popups->IsPopupOpened(PopupType::MessageCenter_Scrollable));
    EXPECT_EQ(neighbours_.With("flush").size(), 1u);
    EXPECT_FALSE(rig_.popups->IsLoadingPopupActive());
}

TEST_F(ConnectivityTest, VerifiedAfterAnOfflineStartLogsInAgain) {
    rig_.GoTo(SceneType::WorldMap);
    rig_.popups->TurnOn(PopupType::Unlock);
    // An uninitialized store marks a start without a connection, which is what makes the verified
    // status log in again.
    neighbours_.storePurchasing->initialized = false;
    // Opening the popup may already have set its buttons, so the journal is emptied before the
    // status changes.
    rig_.journal.clear();
    neighbours_.journal.clear();
    fakes_.reachability->SetStatus(ReachabilityStatus::NetVerified);
    EXPECT_TRUE(rig_.popups->IsLoadingPopupActive());
    EXPECT_TRUE(GameStartDatas::NeedToShowStartUpPopups);
    EXPECT_EQ(neighbours_.With("auth"), (Journal{"auth with data"}));
    EXPECT_EQ(neighbours_.With("flush").size(), 1u);
    EXPECT_EQ(rig_.journal, (Journal{"unlock buttons"}));

    // With the store set up, a verified connection only refreshes.
    neighbours_.storePurchasing->initialized = true;
    // The status passes through Offline so that NetVerified is a change again, and the journal is
    // cleared only afterwards.
    fakes_.reachability->SetStatus(ReachabilityStatus::Offline);
    neighbours_.journal.clear();
    fakes_.reachability->SetStatus(ReachabilityStatus::NetVerified);
    EXPECT_TRUE(neighbours_.With("auth").empty());
}

// ---- Start data ---------------------------------------------------------------

class StartDataTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Boot();
        GameStartDatas::ResetForTests();
    }
    void TearDown() override {
        GameStartDatas::ResetForTests();
        DataStoreFixture::TearDown();
    }
    // Edits the stored profile and saves it back. The record must already exist, because the
    // loaded pointer is used without a check; SetUp's Boot comes first.
    void SetProfile(int32_t gid, int32_t maxHeart) {
        auto user = LocalDataManager::Load_USER_INFO();
        user->gid = gid;
        user->max_heart = maxHeart;
        LocalDataManager::Save_USER_INFO(user);
    }
    // Stores one gate record under the zone's number as text. The table and its dictionary are
    // created when absent, so it also works on fresh data. A freekey of nullopt stands for a gate
    // without a timer.
    void SetZone(const std::string& zone, std::optional<std::string> freekey, std::string unlock) {
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        if (!zones) zones = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
        if (!zones->USER_GAME_ZONE_Dic) zones->USER_GAME_ZONE_Dic.emplace();
        Tarnwick::LocalData::USER_GAME_ZONE_ITEM item;
        item.zid = zone;
        item.freekey_time = std::move(freekey);
        item.stage_unlock = std::move(unlock);
        zones->USER_GAME_ZONE_Dic->Set(zone, item);
        LocalDataManager::Save_USER_GAME_ZONE(zones);
    }
    engine::LogCapture log_;
};

TEST_F(StartDataTest, LifeMaximumIsAtLeastFive) {
    for (auto [before, after] : {std::pair{3, 5}, std::pair{4, 5}, std::pair{5, 5}, std::pair{7, 7}}) {
        SetProfile(1, before);
        GameStartDataSetter::SetGameStartData();
        // Dropping the cache and booting again makes the next load come from storage, so the
        // raised maximum must have been saved and not merely changed in memory.
        LocalDataManager::ResetState();
        Boot();
        EXPECT_EQ(LocalDataManager::Load_USER_INFO()->max_heart, after) << before;
    }
}

TEST_F(StartDataTest, ZoneOfTheCurrentLevel) {
    // Zones are ten levels long: 1 and 10 fall in zone 1, 20 still in zone 2, and 21 opens zone 3.
    // Level 0 is taken as zone 1.
    EXPECT_EQ(GameStartDataSetter::CurrentZone(1), 1);
    EXPECT_EQ(GameStartDataSetter::CurrentZone(10), 1);
    EXPECT_EQ(GameStartDataSetter::CurrentZone(20), 2);
    EXPECT_EQ(GameStartDataSetter::CurrentZone(21), 3);
    EXPECT_EQ(GameStartDataSetter::CurrentZone(0), 1);

    SetProfile(21, 5);
    SetZone("3", "640", "1");
    // A count left from earlier play, which setting the start data must return to zero.
    GameStartDatas::continuingFailedCount = 4;
    GameStartDataSetter::SetGameStartData();
    EXPECT_EQ(GameStartDatas::key_process_time, 640);
    EXPECT_EQ(GameStartDatas::stage_unlock, "1");
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
}

TEST_F(StartDataTest, NoZoneRecordOrNoTimerStartsAtOne) {
    SetProfile(5, 5);
    GameStartDataSetter::SetGameStartData();
    // Without a gate record the timer starts at 1 and the gate counts as locked, "0". With a
    // record but no timer, only the timer falls back and the unlock state is kept.
    EXPECT_EQ(GameStartDatas::key_process_time, 1);
    EXPECT_EQ(GameStartDatas::stage_unlock, "0");

    SetZone("1", std::nullopt, "1");
    GameStartDataSetter::SetGameStartData();
    EXPECT_EQ(GameStartDatas::key_process_time, 1);
    EXPECT_EQ(GameStartDatas::stage_unlock, "1");
}

TEST_F(StartDataTest, ADamagedTimerIsLoggedAndRestarts) {
    SetProfile(5, 5);
    // Text that merely begins with digits is refused as a whole: the timer becomes 1, not 12, and
    // the unlock state survives.
    SetZone("1", "12 min", "1");
    GameStartDataSetter::SetGameStartData();
    EXPECT_EQ(GameStartDatas::key_process_time, 1);
    EXPECT_EQ(GameStartDatas::stage_unlock, "1");
    EXPECT_TRUE(log_.Contains("The free-key time of zone 1 is not a number", engine::LogLevel::Error));
}

TEST_F(StartDataTest, PausingSavesOnlyAfterTheBootSetTheStartData) {
    SetProfile(5, 5);
    SetZone("1", "300", "0");
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 2;
    LocalDataManager::Save_LOCAL_INFO(local, false);  // cached only

    GameStartDataSetter setter;
    GameStartDatas::key_process_time = 99;
    // isStartingCompleted is still false, so neither the cached lives nor the 99 may be written
    // over the stored data.
    setter.OnApplicationPause(true);  // before the boot: nothing
    LocalDataManager::ResetState();
    Boot();
    // The value 2 was only in the cache, so it is lost when the state is reset, unless the pause
    // had saved it.
    EXPECT_NE(LocalDataManager::Load_LOCAL_INFO()->heart, 2);
    EXPECT_EQ(*(*LocalDataManager::Load_USER_GAME_ZONE()->USER_GAME_ZONE_Dic->Find("1"))->freekey_time, "300");

    local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 2;
    LocalDataManager::Save_LOCAL_INFO(local, false);
    GameStartDatas::isStartingCompleted = true;
    GameStartDatas::key_process_time = 99;
    GameStartDatas::stage_unlock = "1";
    setter.OnApplicationPause(false);  // resuming saves nothing
    setter.OnApplicationPause(true);
    LocalDataManager::ResetState();
    Boot();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 2);
    const auto& zone = *LocalDataManager::Load_USER_GAME_ZONE()->USER_GAME_ZONE_Dic->Find("1");
    // The running timer is written back as text into the record of the current zone, replacing
    // "300".
    EXPECT_EQ(zone->freekey_time, "99");
    EXPECT_EQ(zone->stage_unlock, "1");
}

TEST_F(StartDataTest, CachedLivesAreSavedEvenWithoutAGateRecord) {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 1;
    LocalDataManager::Save_LOCAL_INFO(local, false);
    GameStartDatas::isStartingCompleted = true;
    GameStartDataSetter setter;
    // Disposal saves as a pause does, and the missing gate record must not keep the lives from
    // being stored.
    setter.Dispose();
    LocalDataManager::ResetState();
    Boot();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 1);
}

TEST_F(StartDataTest, TerminationSignalQuitsAndTheRunEndSaves) {
    engine::Harness h;
    FZ2::Boot::AppShell::ResetSignalForTests();
    FZ2::Boot::AppShell::InstallSignalHandlers(h.GetEngine());
    h.Step();
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    // raise returns only after the handler has run, so the flag can be checked at once. The
    // engine's quit request is checked after the next frame.
    std::raise(SIGTERM);
    EXPECT_TRUE(FZ2::Boot::AppShell::SignalReceived());
    h.Step();
    EXPECT_TRUE(h.GetEngine().QuitRequested());

    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 3;
    LocalDataManager::Save_LOCAL_INFO(local, false);
    GameStartDatas::isStartingCompleted = true;
    FZ2::Boot::AppShell::Shutdown();
    LocalDataManager::ResetState();
    Boot();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 3);
    FZ2::Boot::AppShell::ResetSignalForTests();
    // Signal handlers belong to the whole process; the defaults are put back so that a later
    // SIGTERM or SIGINT ends the test run as usual.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
