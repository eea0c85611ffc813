// The layout records, the level-row copy and the play preferences.
#include <gtest/gtest.h>

#include "app/settings/Preference_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "level/play/LevelNumbers.h"
#include "level/records/LayoutRecords.h"
#include "level/records/LevelGameData.h"
#include "support/LevelPlayFixture.h"
#include "support/TempDataFolder.h"

namespace {

// Checks how text from layouts, user info and level rows turns into typed records, and how
// defaults stand in for what is absent or unreadable. Parsers report through a return value plus
// an error string. The level copy is tested twice: on a hand-made row, which touches only the
// returned object, and through the packed table, which sets the shared GamePlayDatas. The
// preference test goes through a store shared by the process, so it empties it before and after.
TEST(LayoutRecords, MapPositionReadsStagesWithDepthAndClickDefaults) {
    const char* text = R"({"stages":[
        {"stage_num":"1","objects":[{"object_num":"3","pos_x":"1.5","pos_y":"-2.25","img":"tree"},
                                    {"object_num":4,"img":"rock","depth":"9","click":"0"},
                                    {"img":"bush","depth":"deep"}],
         "level_balls":[{"level":"1","pos_x":"0.5","pos_y":"1"}],"gate":{"pos_x":"2","pos_y":"3"}},
        {"stage_num":"2"}]})";
    JSON_MAPPOSITION_ROOT root;
    std::string error;
    ASSERT_TRUE(JSON_MAPPOSITION_ROOT::Parse(text, root, error)) << error;
    ASSERT_EQ(root.stages.size(), 2u);
    const auto& objects = root.stages[0].objects;
    ASSERT_EQ(objects.size(), 3u);
    // The first object has neither depth nor click, so both defaults show: depth 5 and clickable.
    // The second overrides them with "9" and "0".
    EXPECT_EQ(objects[0].DrawDepth(), 5);
    EXPECT_TRUE(objects[0].IsClickable());
    EXPECT_EQ(*objects[1].object_num, "4");  // a number becomes its text
    EXPECT_EQ(objects[1].DrawDepth(), 9);
    EXPECT_FALSE(objects[1].IsClickable());
    EXPECT_EQ(objects[2].DrawDepth(), 5);  // not a number
    EXPECT_EQ(*root.stages[0].level_balls[0].level, "1");
    ASSERT_TRUE(root.stages[0].gate.has_value());
    EXPECT_EQ(*root.stages[0].gate->pos_y, "3");
    // A stage without a gate keeps an empty optional, so code must test it before reading a
    // position.
    EXPECT_FALSE(root.stages[1].gate.has_value());
}

TEST(LayoutRecords, DamagedLayoutIsRefusedWithAReason) {
    // Four ways to fail: empty text, valid JSON with an array at the top, JSON cut short, and text
    // that is no JSON. Each must give a reason and leave no stages behind.
    for (const char* text : {"", "[1,2]", "{\"stages\":", "nonsense"}) {
        JSON_MAPPOSITION_ROOT root;
        std::string error;
        EXPECT_FALSE(JSON_MAPPOSITION_ROOT::Parse(text, root, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(root.stages.empty());
    }
}

TEST(LayoutRecords, UserInfoKeepsAbsentMembersAbsent) {
    FZ2::JSON_USER_INFO info;
    std::string error;
    ASSERT_TRUE(FZ2::ParseUserInfo(R"({"uid":"77","fb_credit":120,"gid":""})", info, error));
    EXPECT_EQ(*info.uid, "77");
    EXPECT_EQ(*info.fb_credit, "120");
    // An empty text counts as present, unlike ticket below, which the input does not mention at
    // all.
    EXPECT_EQ(*info.gid, "");
    EXPECT_FALSE(info.ticket.has_value());
    EXPECT_FALSE(FZ2::ParseUserInfo("not json", info, error));
}

// The row's numeric gid 42 comes out as "42", and columns left unset come out as empty text, so
// readers of the copy meet "" and not a missing value.
TEST(LevelGameData, RowIsCopiedAsTextWithPositionUnset) {
    Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM row;
    row.gid = 42;
    row.balls = "25";
    row.star_point_1 = "1500";
    row.star_reward_1 = "3";
    row.map_data = "N1,N2";
    row.pot_count = "12";
    row.controller = "1";
    auto root = FZ2::LevelGameData::CopyGameDatas(row);
    EXPECT_EQ(root->game.gid, "42");
    EXPECT_EQ(root->game.balls, "25");
    EXPECT_EQ(root->game.star_reward_1, "3");
    EXPECT_EQ(root->game.star_point_2, "");  // absent in the row
    EXPECT_EQ(root->game.pos_x, "");
    EXPECT_EQ(root->myinfo.uid, "");
}

class LevelTableTest : public LevelTest::LevelPlayFixture {};

TEST_F(LevelTableTest, PackedLevelTableRowBecomesThePlayedLevel) {
    std::string error;
    // This overload looks the row up by level number and installs it as the played level, which is
    // why the checks read GamePlayDatas and not a returned object.
    ASSERT_TRUE(FZ2::LevelGameData::CopyGameDatas(12, error)) << error;
    ASSERT_NE(FZ2::GamePlayDatas::Game(), nullptr);
    EXPECT_EQ(FZ2::GamePlayDatas::Game()->gid, "12");
    EXPECT_EQ(FZ2::GamePlayDatas::currentPlayLevel, 12);
    EXPECT_FALSE(FZ2::GamePlayDatas::Game()->map_data.empty());
}

TEST_F(LevelTableTest, MissingRowLeavesPlayUnchanged) {
    engine::LogCapture log;
    std::string error;
    // A recognisable value set beforehand: a failed lookup must not overwrite it with 99999 or
    // reset it, nor install a game.
    FZ2::GamePlayDatas::currentPlayLevel = 3;
    EXPECT_FALSE(FZ2::LevelGameData::CopyGameDatas(99999, error));
    EXPECT_NE(error.find("99999"), std::string::npos);
    EXPECT_EQ(FZ2::GamePlayDatas::currentPlayLevel, 3);
    EXPECT_EQ(FZ2::GamePlayDatas::Game(), nullptr);
    EXPECT_TRUE(log.Contains("99999"));
}

TEST(LevelNumbers, TextsReadAsNumbersOrFallBack) {
    // Must exist before the parse calls, since the log check below looks for a message they cause.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(FZ2::LevelNumbers::ParseFloat("1500.5", "x"), 1500.5f);
    EXPECT_FLOAT_EQ(FZ2::LevelNumbers::ParseFloat(" 7 ", "x"), 7.0f);
    EXPECT_FLOAT_EQ(FZ2::LevelNumbers::ParseFloat("", "x"), 0.0f);
    // A comma is not taken as a decimal point: the whole text is refused and reads 0, not 1 or
    // 1.5. The second argument names the field in the log.
    EXPECT_FLOAT_EQ(FZ2::LevelNumbers::ParseFloat("1,5", "star_point_1"), 0.0f);
    EXPECT_TRUE(log.Contains("star_point_1"));
    EXPECT_EQ(FZ2::LevelNumbers::TryParseInt("-4"), -4);
    // Trailing characters refuse the whole number instead of yielding 4.
    EXPECT_FALSE(FZ2::LevelNumbers::TryParseInt("4x").has_value());
    // With empty text the caller's third argument, 9, is the result.
    EXPECT_EQ(FZ2::LevelNumbers::ParseInt("", "balls", 9), 9);
}

TEST(PlayPreferences, UnwrittenKeysReadTheirDefaultsAndWritesStick) {
    TempDataFolder folder;
    // Values left by another test would hide the defaults checked next.
    engine::Preferences::DeleteAll();
    EXPECT_FALSE(Preference_Manager::GetTutorialView(5));
    EXPECT_TRUE(Preference_Manager::GetEffectSound());
    EXPECT_TRUE(Preference_Manager::GetBGMSound());
    EXPECT_EQ(Preference_Manager::GetFailCount(), 0);
    EXPECT_FALSE(Preference_Manager::GetInsertItem(5));
    Preference_Manager::SetTutorialView(5, true);
    Preference_Manager::SetFailCount(6);
    Preference_Manager::SetBGMSound(false);
    Preference_Manager::SetInsertItem(5, true);
    EXPECT_TRUE(Preference_Manager::GetTutorialView(5));
    EXPECT_FALSE(Preference_Manager::GetTutorialView(6));
    // Pins the stored key names: the stage number alone for the tutorial and the number followed
    // by "item" for the item flag. Changing either would make flags already saved read as unset.
    EXPECT_EQ(engine::Preferences::GetInt("5", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("5item", 0), 1);
    EXPECT_EQ(Preference_Manager::GetFailCount(), 6);
    EXPECT_FALSE(Preference_Manager::GetBGMSound());
    engine::Preferences::DeleteAll();
}

}  // namespace
