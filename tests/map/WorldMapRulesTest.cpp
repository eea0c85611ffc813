/*
 * Checks the world map's rule functions by saving chosen player, zone, option and pet records
 * through LocalDataManager and comparing what GameUtilsForWorldMap then answers. Most tests are
 * tables of cases: a helper writes the records, the rule is called, and the case's label or input
 * is printed when a check fails. The rules read stored data and static limits, not arguments
 * alone, so a case must write its records before it calls the rule. The fixture puts the changed
 * statics back, so that the tests don't depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/events/GameEvents.h"
#include "app/settings/StaticSet.h"
#include "app/state/IRVManager.h"
#include "data/records/PetTables.h"
#include "map/rules/MapEvents.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "support/MapTestFixture.h"

using FZ2::GameUtilsForWorldMap;
using Tarnwick::LocalData::LocalDataManager;
namespace LD = Tarnwick::LocalData;

namespace {

// Loads the whole record and changes only gid, so the other fields of the player survive the save.
// The loaded pointer is used unchecked, so a user record must exist by the time this is called.
void SetHeadmostLevel(int32_t gid) {
    auto info = LocalDataManager::Load_USER_INFO();
    info->gid = gid;
    LocalDataManager::Save_USER_INFO(info);
}

// Zones as (zone id, stage_unlock); an unlock of nullopt stores an entry
// whose record is missing.
void SetZones(const std::vector<std::pair<int, std::optional<std::string>>>& zones) {
    auto record = std::make_shared<LD::USER_GAME_ZONE>();
    // The dictionary is optional, and emplace() makes it present but empty. An empty zone list
    // therefore means a table without rows, not a table without its dictionary.
    record->USER_GAME_ZONE_Dic.emplace();
    for (const auto& [id, unlock] : zones) {
        LD::USER_GAME_ZONE_ITEM item;
        item.zid = std::to_string(id);
        item.stage_unlock = unlock;
        record->USER_GAME_ZONE_Dic->Set(std::to_string(id), item);
    }
    LocalDataManager::Save_USER_GAME_ZONE(record);
}

// Rows are keyed by a running oid from 1, not by option name, so one name can appear twice and the
// rows keep the order given; the MAX_LEVEL cases with two rows need both. Each call saves a whole
// new table, which drops the options of the call before.
void SetOptions(const std::vector<std::pair<std::string, std::string>>& rows) {
    auto table = std::make_shared<LD::SPEC_OPTION>();
    table->SPEC_OPTION_Dic.emplace();
    int32_t oid = 1;
    for (const auto& [key, value] : rows) {
        LD::SPEC_OPTION_ITEM item;
        item.oid = oid;
        item.key = key;
        item.value = value;
        table->SPEC_OPTION_Dic->Set(oid++, item);
    }
    LocalDataManager::Save_SPEC_OPTION(table);
}

// Collects the parsing errors fired on the bus as "code value".
struct ParsingErrors {
    std::vector<std::string> events;
    // The listener is registered for the base interface, so other analytics events arrive here
    // too; the cast drops them. A parsing error without a value is written with "-" in its place.
    void On(const FZ2::GameEvent::IAnalyticsEvent& e) {
        if (auto* parsing = dynamic_cast<const FZ2::GameEvent::ErrorParsingEvent*>(&e))
            events.push_back(std::to_string(parsing->errorCode) + " " + parsing->errorValue.value_or("-"));
    }
};

// MAX_LEVEL, MAX_STAGE, DivX and DivY are statics that outlive a test. The two limits go back to
// what they were after the base SetUp, while the two ratios are simply reset to 1.
class WorldMapRulesTest : public MapTestFixture {
protected:
    void SetUp() override {
        MapTestFixture::SetUp();
        savedMaxLevel_ = StaticSet::MAX_LEVEL;
        savedMaxStage_ = StaticSet::MAX_STAGE;
    }
    void TearDown() override {
        StaticSet::MAX_LEVEL = savedMaxLevel_;
        StaticSet::MAX_STAGE = savedMaxStage_;
        GameUtilsForWorldMap::DivX = GameUtilsForWorldMap::DivY = 1.0f;
        MapTestFixture::TearDown();
    }
    int32_t savedMaxLevel_ = 0;
    int32_t savedMaxStage_ = 0;
};

}  // namespace

// Ten levels make a stage: gid 20 gives (20 - 1) / 10 + 1 = 2, and gid 21 gives 3. The gate zone
// is one less than the stage, and levels below 1 count as stage 1, zone 0.
TEST_F(WorldMapRulesTest, StageAndGateZoneOfTheHeadmostLevel) {
    struct Case {
        int32_t gid, stage, zone;
    };
    for (const Case& c : std::vector<Case>{{-3, 1, 0}, {0, 1, 0}, {1, 1, 0}, {10, 1, 0}, {11, 2, 1}, {20, 2, 1},
                                           {21, 3, 2}, {500, 50, 49}, {501, 51, 50}}) {
        SetHeadmostLevel(c.gid);
        // Without an argument the level comes from the saved record, with one from the caller;
        // both forms must agree.
        EXPECT_EQ(GameUtilsForWorldMap::GetHeadmostStage(), c.stage) << "gid " << c.gid;
        EXPECT_EQ(GameUtilsForWorldMap::GetHeadmostStage(c.gid), c.stage) << "gid " << c.gid;
        EXPECT_EQ(GameUtilsForWorldMap::GetHeadmostStageForKey(), c.zone) << "gid " << c.gid;
    }
}

// Only the first level of a stage can stand on a gate. Level 21 opens stage 3, so the zone before
// is 2 and the own zone is 3. The two are not treated alike: a missing entry for the zone before
// means closed, a missing own entry does not. An entry without an unlock value counts as closed
// for either, and a table with no rows at all gives no gate.
TEST_F(WorldMapRulesTest, StandingOnAClosedGate) {
    using Zones = std::vector<std::pair<int, std::optional<std::string>>>;
    struct Case {
        const char* what;
        int32_t gid;
        Zones zones;
        bool onGate;
    };
    const std::vector<Case> cases = {
        {"no zones at all", 11, {}, false},
        {"not the first level of a stage", 12, {{1, "0"}, {2, "0"}}, false},
        {"the last level of a stage", 20, {{1, "0"}, {2, "0"}}, false},
        {"the stage's own zone is closed", 11, {{1, "1"}, {2, "0"}}, true},
        {"both zones open", 11, {{1, "1"}, {2, "1"}}, false},
        {"the zone before is missing", 21, {{3, "1"}}, true},
        {"the zone before is closed", 21, {{2, "0"}}, true},
        {"the zone before is open, the own zone missing", 21, {{2, "1"}}, false},
        {"the zone before has no record", 21, {{2, std::nullopt}}, true},
        {"the own zone has no record", 21, {{2, "1"}, {3, std::nullopt}}, true},
    };
    for (const Case& c : cases) {
        SetHeadmostLevel(c.gid);
        SetZones(c.zones);
        EXPECT_EQ(GameUtilsForWorldMap::CheckIsOnGate(), c.onGate) << c.what;
    }
}

// Past the last drawn stage the art repeats in a cycle of 44, which leaves out the first pictures.
// In play, 46 starts again at 2, since (46 - 2) % 44 + 2 = 2, and 89 reaches 45. On the map, 48
// starts again at 4 and 91 reaches 47.
TEST_F(WorldMapRulesTest, StageArtPastTheDrawnStages) {
    const std::vector<std::pair<int32_t, int32_t>> play = {{1, 1}, {45, 45}, {46, 2}, {88, 44}, {89, 45}, {90, 2}, {133, 45}};
    for (const auto& [stage, art] : play)
        EXPECT_EQ(GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade(stage), art) << "play stage " << stage;
    const std::vector<std::pair<int32_t, int32_t>> map = {{1, 1}, {47, 47}, {48, 4}, {91, 47}, {92, 4}, {135, 47}};
    for (const auto& [stage, art] : map)
        EXPECT_EQ(GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade_WorldMap(stage), art) << "map stage " << stage;
}

// The stage limit is the level limit divided by ten and rounded up, so 1001 levels need 101
// stages. A value that can't be parsed sets 4090 and 409, fires one error and ends the scan, so a
// good row after it is not used.
TEST_F(WorldMapRulesTest, MaxLevelAndStageFromTheOptionTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rows;
        int32_t level, stage;
        bool error;
    };
    const std::vector<Case> cases = {
        {"no MAX_LEVEL row keeps the limits", {{"BONUS_TERM", "100"}}, 500, 50, false},
        {"1000 levels", {{"MAX_LEVEL", "1000"}}, 1000, 100, false},
        {"1001 levels", {{"MAX_LEVEL", "1001"}}, 1001, 101, false},
        {"the last row wins", {{"MAX_LEVEL", "300"}, {"MAX_LEVEL", "250"}}, 250, 25, false},
        {"not a number", {{"MAX_LEVEL", "lots"}}, 4090, 409, true},
        {"not a number stops the scan", {{"MAX_LEVEL", "x"}, {"MAX_LEVEL", "300"}}, 4090, 409, true},
    };
    for (const Case& c : cases) {
        // The rule writes these statics, and without a MAX_LEVEL row it leaves them alone. Each
        // case has to start from the same limits, or it would see those of the case before.
        StaticSet::MAX_LEVEL = 500;
        StaticSet::MAX_STAGE = 50;
        SetOptions(c.rows);
        // A new listener for each case starts the count of errors at zero.
        auto listener = std::make_shared<ParsingErrors>();
        bus_->RegisterEvent<FZ2::GameEvent::IAnalyticsEvent>(listener, &ParsingErrors::On);
        GameUtilsForWorldMap::SetMaxLevelAndStage();
        bus_->UnregisterEvent<FZ2::GameEvent::IAnalyticsEvent>(listener, &ParsingErrors::On);
        const auto& events = listener->events;
        EXPECT_EQ(StaticSet::MAX_LEVEL, c.level) << c.what;
        EXPECT_EQ(StaticSet::MAX_STAGE, c.stage) << c.what;
        EXPECT_EQ(events.size(), c.error ? 1u : 0u) << c.what;
        // EXPECT_EQ doesn't stop the test, so the emptiness check keeps events[0] from being read
        // when no error came.
        if (c.error && !events.empty()) {
            EXPECT_EQ(events[0].substr(0, 6), "50003 ") << c.what;
        }
    }
}

TEST_F(WorldMapRulesTest, OptionsAndNoticeTexts) {
    // In the C++ literal, "\\n" is a backslash and the letter n, not a line break. GetNoticeText
    // returns the two characters untouched; LineUpDescription turns them into a break with a space
    // on each side.
    SetOptions({{"NOTICE_TEXT", "Maintenance\\nat noon"}});
    EXPECT_EQ(GameUtilsForWorldMap::GetBONUS_TERM(), 100);
    EXPECT_EQ(GameUtilsForWorldMap::GetNoticeText(), "Maintenance\\nat noon");
    EXPECT_EQ(GameUtilsForWorldMap::LineUpDescription(GameUtilsForWorldMap::GetNoticeText()), "Maintenance \n at noon");
    EXPECT_EQ(GameUtilsForWorldMap::LineUpDescription("No breaks here"), "No breaks here");
    // A lone backslash is a break as well, and the letter after it stays unless it is n.
    EXPECT_EQ(GameUtilsForWorldMap::LineUpDescription("a\\b"), "a \n b");
    // The new table has no NOTICE_TEXT row, so the notice becomes empty. The 100 expected earlier
    // is the default bonus term when its row is missing.
    SetOptions({{"BONUS_TERM", "1800"}});
    EXPECT_EQ(GameUtilsForWorldMap::GetBONUS_TERM(), 1800);
    EXPECT_EQ(GameUtilsForWorldMap::GetNoticeText(), "");
}

// The count is stored as text. Text that isn't a number ends as "0", just as a count already at
// zero does.
TEST_F(WorldMapRulesTest, MessageCountNeverGoesBelowZero) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"3", "2"}, {"1", "0"}, {"0", "0"}, {"junk", "0"}};
    for (const auto& [before, after] : cases) {
        auto info = LocalDataManager::Load_USER_INFO();
        info->message = before;
        LocalDataManager::Save_USER_INFO(info);
        GameUtilsForWorldMap::SubtractMessageCount();
        Kill();  // read back from the file
        Boot();
        EXPECT_EQ(LocalDataManager::Load_USER_INFO()->message.value_or("?"), after) << before;
    }
}

// Whole days of 86400 seconds, rounded down and capped at 6: 604800 seconds are exactly 7 days but
// give 6, and one second less than 6 days gives 5.
TEST_F(WorldMapRulesTest, TrialDaysLeft) {
    const std::vector<std::pair<int64_t, int32_t>> cases = {
        {604800, 6}, {604799, 6}, {6 * 86400, 6}, {6 * 86400 - 1, 5}, {86400, 1}, {86399, 0}, {0, 0}};
    for (const auto& [seconds, days] : cases) EXPECT_EQ(GameUtilsForWorldMap::GetLeftDay(seconds), days) << seconds;
}

TEST_F(WorldMapRulesTest, GameClockIsUnixTimeWhileTheOffsetHoldsAndAdvancesWithTheClock) {
    EXPECT_EQ(GameUtilsForWorldMap::GetNowTime(), WallNow());
    H().Advance(2.0);
    EXPECT_EQ(GameUtilsForWorldMap::GetNowTime(), WallNow());
    // Summer time in force: the clock runs one hour ahead of Unix time.
    H().SetUtcOffset(3600);
    EXPECT_EQ(GameUtilsForWorldMap::GetNowTime(), WallNow() + 3600);
}

// A pet is free when the table offers a trial and the trial is either granted or still has local
// time left. It is over when it was granted and the time is "0". The tutorial condition needs an
// offered trial, no grant, the time "0" and a verified network. The time "00" separates two
// readings: it leaves no time for IsFree, yet doesn't count as the "0" the tutorial asks for.
TEST_F(WorldMapRulesTest, PetTrialRules) {
    // Pets 1 and 2 have free trials, pet 3 none.
    auto spec = std::make_shared<FZ2::Network::SPEC_PetContainer>();
    spec->SPEC_PET_ITEM_Dic.emplace();
    for (int i = 1; i <= 3; ++i) {
        FZ2::Network::spec_pet_m row;
        row.p_idx = i;
        row.is_free = i == 3 ? "0" : "1";
        spec->SPEC_PET_ITEM_Dic->push_back(row);
    }
    LocalDataManager::Save_SPEC_PET(spec);

    struct Case {
        const char* what;
        int32_t index;
        bool granted;                          // USER_PET_FREE lists the pet
        std::optional<std::string> freeLeft;   // LOCAL_PET entry's free_end_time (nullopt: no entry)
        bool online;
        bool isFree, isFreeOver, tutorial;
    };
    const std::vector<Case> cases = {
        {"granted trial running", 1, true, "500", true, true, false, false},
        {"granted trial over (a grant still counts as free)", 1, true, "0", true, true, true, false},
        {"not granted, local trial running", 1, false, "500", true, true, false, false},
        {"not granted, no trial yet", 1, false, "0", true, false, false, true},
        {"not granted, no trial yet, offline", 1, false, "0", false, false, false, false},
        {"not granted, trial time written \"00\"", 2, false, "00", true, false, false, false},
        {"no free trial in the table", 3, true, "500", true, false, false, false},
        {"no such pet", 9, true, "500", true, false, false, false},
    };
    // The test keeps its own pointer to the registered manager, so each case can switch the
    // network status that the rules read.
    auto network = std::make_shared<FZ2::IRVManager>();
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<FZ2::IRVManager>(),
                                             Voxtel::ServiceInstance::Owned<FZ2::IRVManager>(network));
    Rewire();
    for (const Case& c : cases) {
        // Grants and local pets are both saved anew for each case, so no trial carries over from
        // the one before.
        LD::USER_PET_FREE granted;
        granted.USER_PET_FREE_List.emplace();
        if (c.granted) granted.USER_PET_FREE_List->push_back(std::to_string(c.index));
        LocalDataManager::Save_USER_PET_FREE(granted);
        auto pets = std::make_shared<LD::LOCAL_PET>();
        pets->LOCAL_PET_Dic.emplace();
        if (c.freeLeft) {
            LD::LOCAL_PET_ITEM item;
            item.p_idx = std::to_string(c.index);
            item.p_lv = "1";
            item.free_end_time = *c.freeLeft;
            pets->LOCAL_PET_Dic->Set(std::to_string(c.index), item);
        }
        LocalDataManager::Save_LOCAL_PET(pets);
        network->CurrentNetStatus = c.online ? FZ2::IRVManager::Status::NetVerified : FZ2::IRVManager::Status::Offline;
        EXPECT_EQ(GameUtilsForWorldMap::IsFree(c.index), c.isFree) << c.what;
        EXPECT_EQ(GameUtilsForWorldMap::IsFreeOver(c.index), c.isFreeOver) << c.what;
        EXPECT_EQ(GameUtilsForWorldMap::IsTutorialCondition(c.index), c.tutorial) << c.what;
    }
}

// Level "0" marks a pet that isn't owned. Selecting pet 1 at level "2" stands, while selecting pet
// 2 falls back to index 0, no selection.
TEST_F(WorldMapRulesTest, ASelectedPetThatIsNotOwnedIsUnselected) {
    auto pets = std::make_shared<LD::LOCAL_PET>();
    pets->LOCAL_PET_Dic.emplace();
    for (auto [index, level] : std::vector<std::pair<int, const char*>>{{1, "2"}, {2, "0"}}) {
        LD::LOCAL_PET_ITEM item;
        item.p_idx = std::to_string(index);
        item.p_lv = level;
        item.free_end_time = "0";
        pets->LOCAL_PET_Dic->Set(std::to_string(index), item);
    }
    LocalDataManager::Save_LOCAL_PET(pets);
    LocalDataManager::Save_LOCAL_PET_USE_INDEX(1);
    GameUtilsForWorldMap::AuthenticatePetUseIndex();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_USE_INDEX(), 1);
    LocalDataManager::Save_LOCAL_PET_USE_INDEX(2);
    GameUtilsForWorldMap::AuthenticatePetUseIndex();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_PET_USE_INDEX(), 0);
}

TEST_F(WorldMapRulesTest, TouchPositionsInWorldUnits) {
    // Target 1080 x 1920 over a native 640 x 960: the width ratio is the
    // smaller, so DivY is rounded to whole native pixels.
    GameUtilsForWorldMap::SetCalc_ForCameraPos(1080, 1920, 640, 960);
    EXPECT_FLOAT_EQ(GameUtilsForWorldMap::DivX, 1080.0f / 640.0f);
    // The width ratio is 1080 / 640 = 1.6875, and 960 * 1.6875 = 1620 pixels of height. Then 1620
    // / 1920 * 2 is 1.6875 again, so both axes scale alike.
    EXPECT_FLOAT_EQ(GameUtilsForWorldMap::DivY, 1620.0f / 1920.0f * (1920.0f / 960.0f));
    const engine::Vec2 centre = GameUtilsForWorldMap::GetTouchWorldPos({320, 480}, 640, 960, 100);
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.y, 0.0f);
    // Equal target and native sizes make both ratios 1. The corner is then 320 and 480 pixels from
    // the centre, which at 100 pixels per unit gives 3.2 and 4.8.
    GameUtilsForWorldMap::SetCalc_ForCameraPos(640, 960, 640, 960);
    const engine::Vec2 corner = GameUtilsForWorldMap::GetTouchWorldPos({640, 960}, 640, 960, 100);
    EXPECT_FLOAT_EQ(corner.x, 3.2f);
    EXPECT_FLOAT_EQ(corner.y, 4.8f);
}

// The default answers both for a key never saved and for saved text that isn't a number; a saved
// integer takes its place.
TEST_F(WorldMapRulesTest, SavedValueOrDefault) {
    EXPECT_EQ(GameUtilsForWorldMap::LoadSavedOrDefault("SomeFlagKey", 7), 7);
    FZ2::SaveTool::Save("SomeFlagKey", int32_t{3});
    EXPECT_EQ(GameUtilsForWorldMap::LoadSavedOrDefault("SomeFlagKey", 7), 3);
    FZ2::SaveTool::Save("SomeTextKey", "not a number");
    EXPECT_EQ(GameUtilsForWorldMap::LoadSavedOrDefault("SomeTextKey", 7), 7);
}
