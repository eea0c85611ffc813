/*
 * Drives the heart, gate-key and pet-trial timers and the map-version check against a clock the
 * tests control. A test writes a starting state through LocalDataManager, SaveTool or
 * GameStartDatas, moves time, then reads the same records back and compares exact seconds. Time
 * moves in two ways: H().Advance lets a running tick count, while H().SetWallClock jumps the clock
 * as if the game had been in the background. The interval, the request flag and the port bindings
 * are static, so the fixture sets them up and undoes them around each test. The port fakes keep
 * the callbacks they receive, which lets a test decide when an answer comes, if at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ports/ServicePort.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/PetTables.h"
#include "data/records/VersionRecords.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/timers/GameMapVersionManager.h"
#include "map/timers/HeartTimeManager.h"
#include "map/timers/PetFreeTimeManager.h"
#include "support/MapTestFixture.h"

using FZ2::GameMapVersionManager;
using FZ2::HeartTimeManager;
using FZ2::PetFreeTimeManager;
using FZ2::SaveTool;
using Tarnwick::LocalData::LocalDataManager;
namespace LD = Tarnwick::LocalData;

namespace {

class TimersTest : public MapTestFixture {
protected:
    void SetUp() override {
        MapTestFixture::SetUp();
        // The interval is a process-wide static. It is kept here and put back in TearDown, so the
        // 1200 s that all the numbers below are worked out from does not leak into other tests.
        savedInterval_ = StaticSet::MAX_HEART_PROCESS_TIME;
        StaticSet::MAX_HEART_PROCESS_TIME = 1200;
        // A wait left over from an earlier test would otherwise still count as running here.
        GameMapVersionManager::isRequest = false;
    }
    void TearDown() override {
        StaticSet::MAX_HEART_PROCESS_TIME = savedInterval_;
        // Bindings are static too; without the unbind a fake from one test would still answer in
        // the next, and the test of a wait with no request to send depends on none being bound.
        FZ2::Ports::Port<FZ2::IGameMapRequest>::Unbind();
        FZ2::Ports::Port<FZ2::IGateKeyCheck>::Unbind();
        MapTestFixture::TearDown();
    }

    int32_t Now() const { return static_cast<int32_t>(FZ2::GameUtilsForWorldMap::GetNowTime()); }

    // The maximum and the current count live in two different records, so both are loaded, changed
    // and saved. Other fields of the records keep their values. Leaving out the last argument sets
    // the unlimited time to 0.
    void SetLives(int32_t maxHeart, int32_t heart, int32_t unlimited = 0) {
        auto user = LocalDataManager::Load_USER_INFO();
        user->max_heart = maxHeart;
        LocalDataManager::Save_USER_INFO(user);
        auto info = LocalDataManager::Load_LOCAL_INFO();
        info->heart = heart;
        info->heart_unlimited_time = unlimited;
        LocalDataManager::Save_LOCAL_INFO(info, true);
    }
    // Loads the record afresh at each call, so an expectation sees what the timer stored and not a
    // copy taken earlier.
    std::shared_ptr<LD::LOCAL_INFO> Lives() { return LocalDataManager::Load_LOCAL_INFO(); }
    int32_t Saved(const char* key) { return SaveTool::Load<int32_t>(key); }

    int32_t savedInterval_ = 0;
};

}  // namespace

TEST_F(TimersTest, LivesCatchUpAfterTimeAwayKeepingThePartOfAnIntervalThatRan) {
    // An away time is split into whole intervals, which become lives, and a remainder, which is
    // taken off the next wait. For 3000 s that is 2 lives and 600 s over, so 1200 - 600 = 600 s
    // remain and the base time moves to now - 600.
    struct Case {
        const char* what;
        int32_t maxHeart, heart, away;
        int32_t heartAfter, processTime, baseOffset;  // base time = now + baseOffset
    };
    const std::vector<Case> cases = {
        {"2 of 5, 3000 s away: two lives, 600 s to the next", 5, 2, 3000, 4, 600, -600},
        {"2 of 5, 7200 s away: full, never above the maximum", 5, 2, 7200, 5, 1200, 0},
        {"0 of 5, 1199 s away: no life yet", 5, 0, 1199, 0, 1, -1199},
        {"0 of 5, exactly one interval", 5, 0, 1200, 1, 1200, 0},
        {"5 of 5, 5000 s away: no room", 5, 5, 5000, 5, 1000, -200},
        {"clock set back by 500 s: nothing added, the wait grows", 5, 1, -500, 1, 1700, 500},
        {"above the maximum stays", 5, 7, 3000, 7, 600, -600},
    };
    for (const Case& c : cases) {
        SetLives(c.maxHeart, c.heart);
        // The base time is the moment the current interval began. It has to be saved before the
        // check, which measures the time away from it.
        SaveTool::Save(HeartTimeManager::BeforeHeartAddedTimeKey, Now() - c.away);
        HeartTimeManager timer;
        timer.CheckHeartAddedTime();
        EXPECT_EQ(Lives()->heart, c.heartAfter) << c.what;
        EXPECT_EQ(Lives()->heart_process_time, c.processTime) << c.what;
        // The base time moves only when at least one whole interval has passed. Below that, and
        // with the clock set back, it stays as saved: with away = -500 it lies 500 s in the
        // future, which gives the wait of 1200 + 500 = 1700 s.
        const int32_t expectedBase = c.away >= 1200 ? Now() + c.baseOffset : Now() - c.away;
        EXPECT_EQ(Saved(HeartTimeManager::BeforeHeartAddedTimeKey), expectedBase) << c.what;
    }
}

TEST_F(TimersTest, TheNextLifeComesWhenTheCountDownEnds) {
    SetLives(5, 2);
    // 3000 s holds two whole intervals, so the check lifts 2 lives to 4 and leaves 600 s, one life
    // short of full.
    SaveTool::Save(HeartTimeManager::BeforeHeartAddedTimeKey, Now() - 3000);
    auto timer = std::make_shared<HeartTimeManager>();
    timer->CheckHeartTime();
    ASSERT_TRUE(timer->IsTickRunning());
    EXPECT_EQ(Lives()->heart, 4);
    EXPECT_EQ(Lives()->heart_process_time, 600);
    H().Advance(10.0);
    EXPECT_EQ(Lives()->heart_process_time, 590);
    EXPECT_TRUE(GameStartDatas::is_heart_counting);
    // Together with the 10 s above this makes exactly the 600 s that were left, so the fifth life
    // must arrive on this very second.
    H().Advance(590.0);
    EXPECT_EQ(Lives()->heart, 5);
    // Full: the count-down shows the whole interval and the base time
    // follows the clock.
    H().Advance(3.0);
    EXPECT_EQ(Lives()->heart_process_time, 1200);
    EXPECT_FALSE(GameStartDatas::is_heart_counting);
    EXPECT_EQ(Saved(HeartTimeManager::BeforeHeartAddedTimeKey), Now());
    // A second check does not start a second tick.
    timer->CheckHeartTime();
    H().Advance(1.0);
    EXPECT_EQ(Lives()->heart_process_time, 1200);
}

TEST_F(TimersTest, UnlimitedLivesCountDownAndCatchUpAfterAPause) {
    SetLives(5, 5, 100);
    auto timer = std::make_shared<HeartTimeManager>();
    timer->CheckHeartTime();
    // Starting the tick takes nothing off by itself; the first second is counted only when time
    // advances.
    EXPECT_EQ(Lives()->heart_unlimited_time, 100);
    timer->OnApplicationPause(true);
    // The pause stamps the moment of leaving, and the resume subtracts the time since that stamp:
    // 100 - 40 = 60.
    EXPECT_EQ(Saved(HeartTimeManager::LastUnlimitedTimeKey), Now());
    // 40 s in the background, the tick not running meanwhile.
    H().SetWallClock(H().GetTime().WallClock() + 40);
    timer->OnApplicationPause(false);
    EXPECT_EQ(Lives()->heart_unlimited_time, 60);
    // The resume also leaves the tick running, so the following five seconds are counted one by
    // one.
    H().Advance(5.0);
    EXPECT_EQ(Lives()->heart_unlimited_time, 55);
    // Longer away than the time left: it ends at 0.
    timer->OnApplicationPause(true);
    H().SetWallClock(H().GetTime().WallClock() + 1000);
    timer->OnApplicationPause(false);
    EXPECT_EQ(Lives()->heart_unlimited_time, 0);
}

TEST_F(TimersTest, TheTickStopsWithItsService) {
    SetLives(5, 1);
    auto timer = std::make_shared<HeartTimeManager>();
    timer->CheckHeartTime();
    H().Advance(2.0);
    const int32_t left = Lives()->heart_process_time;
    // This is the sole reference the test holds. If the running tick kept its service alive, the
    // count would go on through the next three seconds and differ from the value read before.
    timer.reset();
    H().Advance(3.0);
    EXPECT_EQ(Lives()->heart_process_time, left);
}

namespace {
// Keeps the callback without calling it, so a check that was started would stay visible in the
// list and unfinished.
struct FakeGateKeyCheck : FZ2::IGateKeyCheck {
    std::vector<std::function<void()>> pending;
    void Execute(std::function<void()> done, bool openPopup) override {
        EXPECT_TRUE(openPopup);
        pending.push_back(std::move(done));
    }
};
}  // namespace

TEST_F(TimersTest, GateKeyWaitCountsDownButChecksOnlyOnTheWorldMap) {
    auto check = std::make_shared<FakeGateKeyCheck>();
    // With a check bound, an empty list below shows that the timer chose not to ask, rather than
    // that it had nobody to ask.
    FZ2::Ports::Port<FZ2::IGateKeyCheck>::BindInstance(check);
    GameStartDatas::key_process_time = 2;
    HeartTimeManager timer;
    timer.CountUnlockKeyTime();
    timer.CountUnlockKeyTime();
    // Three calls on a wait of 2 go 2, 1, 0 and then stay at 0; the count must not turn negative.
    timer.CountUnlockKeyTime();
    EXPECT_EQ(GameStartDatas::key_process_time, 0);
    // No scene manager: not on the world map, so no check is started.
    EXPECT_TRUE(check->pending.empty());
    EXPECT_FALSE(timer.IsCheckingGateUnlock());
}

TEST_F(TimersTest, PetTrialsCountDownAndAnExpiredGrantedTrialEndsOwnership) {
    auto spec = std::make_shared<FZ2::Network::SPEC_PetContainer>();
    spec->SPEC_PET_ITEM_Dic.emplace();
    for (int i = 1; i <= 3; ++i) {
        FZ2::Network::spec_pet_m row;
        row.p_idx = i;
        // All three pets are marked free in the spec, so the granted list below is what sets pet 3
        // apart from pets 1 and 2.
        row.is_free = "1";
        spec->SPEC_PET_ITEM_Dic->push_back(row);
    }
    LocalDataManager::Save_SPEC_PET(spec);
    LD::USER_PET_FREE granted;
    granted.USER_PET_FREE_List = std::vector<LD::Text>{"1", "2"};
    LocalDataManager::Save_USER_PET_FREE(granted);
    auto pets = std::make_shared<LD::LOCAL_PET>();
    pets->LOCAL_PET_Dic.emplace();
    // Pet 1: 30 s left (granted); pet 2: 100 s left (granted); pet 3: 20 s
    // left, not granted (a local trial), owned at level 2.
    for (auto [index, left, level] : std::vector<std::tuple<int, const char*, const char*>>{
             {1, "30", "1"}, {2, "100", "1"}, {3, "20", "2"}}) {
        LD::LOCAL_PET_ITEM item;
        item.p_idx = std::to_string(index);
        item.p_lv = level;
        item.free_end_time = left;
        pets->LOCAL_PET_Dic->Set(std::to_string(index), item);
    }
    LocalDataManager::Save_LOCAL_PET(pets);
    PetFreeTimeManager timer;
    timer.CheckPetFreeTime();  // first count: stamps the time
    EXPECT_EQ(Saved(PetFreeTimeManager::RefreshTimeKey), Now());
    H().SetWallClock(H().GetTime().WallClock() + 45);
    timer.OnApplicationPause(true);  // a pause does nothing
    EXPECT_EQ((*LocalDataManager::Load_LOCAL_PET()->LOCAL_PET_Dic->Find("2"))->free_end_time, "100");
    // The resume takes the 45 s since the stamp off each trial: 30 and 20 end at 0 instead of
    // going negative, and 100 becomes 55.
    timer.OnApplicationPause(false);
    Kill();  // read back from the files
    Boot();
    auto after = LocalDataManager::Load_LOCAL_PET();
    auto entry = [&](const char* id) { return **after->LOCAL_PET_Dic->Find(id); };
    EXPECT_EQ(entry("1").free_end_time, "0");
    EXPECT_EQ(entry("1").p_lv, "0");  // granted trial over: no longer owned
    EXPECT_EQ(entry("2").free_end_time, "55");
    EXPECT_EQ(entry("2").p_lv, "1");
    EXPECT_EQ(entry("3").free_end_time, "0");
    EXPECT_EQ(entry("3").p_lv, "2");  // not a granted trial: kept
    // Clock set back: trials grow by the same amount.
    H().SetWallClock(H().GetTime().WallClock() - 10);
    // The elapsed time is now -10 s, and subtracting it turns 55 into 65.
    timer.CheckPetFreeTime();
    EXPECT_EQ((*LocalDataManager::Load_LOCAL_PET()->LOCAL_PET_Dic->Find("2"))->free_end_time, "65");
}

namespace {
// Records the level and holds the answer back until the test calls the stored function, so the
// state in between can be checked.
struct FakeMapRequest : FZ2::IGameMapRequest {
    std::vector<std::pair<int32_t, std::function<void(bool)>>> requests;
    void Request(int32_t level, std::function<void(bool)> done) override { requests.emplace_back(level, std::move(done)); }
};
}  // namespace

TEST_F(TimersTest, MapVersionOfALevel) {
    auto versions = std::make_shared<FZ2::Data::DataVersionInfoForGameMap>();
    versions->ServerVersion = 9005;
    versions->EachStageVersionDictionary.emplace();
    versions->EachStageVersionDictionary->Set(12, 9005);
    versions->EachStageVersionDictionary->Set(13, 9004);
    GameStartDatas::GameMapVersionData = versions;
    // A level counts as current when its own version matches the server's, as 9005 does for level
    // 12. An older one (9004), a level without an entry and missing version data as a whole give
    // false.
    EXPECT_TRUE(GameMapVersionManager::CheckCurrentGameMapVersion(12));
    EXPECT_FALSE(GameMapVersionManager::CheckCurrentGameMapVersion(13));
    EXPECT_FALSE(GameMapVersionManager::CheckCurrentGameMapVersion(14));  // missing: stale
    GameStartDatas::GameMapVersionData.reset();
    EXPECT_FALSE(GameMapVersionManager::CheckCurrentGameMapVersion(12));
}

TEST_F(TimersTest, MapDataWaitEndsOnAnswerAndOnFailure) {
    // Without a request to send, the wait ends at once.
    GameMapVersionManager::RequestAndLoading(30);
    EXPECT_TRUE(GameMapVersionManager::CheckRequest());
    EXPECT_TRUE(H().Log().Contains("No map-data request"));

    auto request = std::make_shared<FakeMapRequest>();
    FZ2::Ports::Port<FZ2::IGameMapRequest>::BindInstance(request);
    Rewire();
    // The wait must end on a failed answer as well; a caller polling CheckRequest would otherwise
    // never get past it.
    for (bool succeeded : {true, false}) {
        GameMapVersionManager::RequestAndLoading(31);
        EXPECT_FALSE(GameMapVersionManager::CheckRequest());
        ASSERT_EQ(request->requests.size(), 1u);
        EXPECT_EQ(request->requests[0].first, 31);
        request->requests[0].second(succeeded);
        // Emptied so that the next round again finds exactly one request, its own.
        request->requests.clear();
        EXPECT_TRUE(GameMapVersionManager::CheckRequest()) << succeeded;
    }
}
