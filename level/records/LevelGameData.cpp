/*
 * Moves one level's table row into the global play state. The overload taking a level finds the
 * row, has the other overload build a record from it, and then sets the record and the level
 * number together, so a failed lookup leaves both as they were.
 */
#include "level/records/LevelGameData.h"

#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Log.h"

namespace FZ2 {

// Absent columns become empty texts, so readers of the record cannot tell a missing value from an
// empty one.
std::shared_ptr<JSON_GAMEINFO_ROOT> LevelGameData::CopyGameDatas(const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM& row) {
    auto root = std::make_shared<JSON_GAMEINFO_ROOT>();
    JSON_GAME& game = root->game;
    game.gid = std::to_string(row.gid);
    game.balls = row.balls.value_or("");
    game.star_point_1 = row.star_point_1.value_or("");
    game.star_point_2 = row.star_point_2.value_or("");
    game.star_point_3 = row.star_point_3.value_or("");
    game.star_reward_1 = row.star_reward_1.value_or("");
    game.star_reward_2 = row.star_reward_2.value_or("");
    game.star_reward_3 = row.star_reward_3.value_or("");
    game.bgm_bid = row.bgm_bid.value_or("");
    game.map_data = row.map_data.value_or("");
    game.cluster_count = row.cluster_count.value_or("");
    game.color_count = row.color_count.value_or("");
    game.pot_count = row.pot_count.value_or("");
    game.controller = row.controller.value_or("");
    return root;
}

bool LevelGameData::CopyGameDatas(int level, std::string& error) {
    auto table = Tarnwick::LocalData::LocalDataManager::Load_SPEC_GAME_MAP_M();
    const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM* row = nullptr;
    if (table && table->SPEC_GAME_MAP_M_Dic) {
        // Two things can be missing: the key itself, or the value stored under it. The row pointer
        // leads into the table, so the copy below is made while table is still held.
        if (const auto* entry = table->SPEC_GAME_MAP_M_Dic->Find(level); entry && entry->has_value()) row = &**entry;
    }
    if (!row) {
        error = table ? "level " + std::to_string(level) + " is not in the level table" : "the level table is missing";
        engine::Log::Error("[LevelGameData] " + error);
        return false;
    }
    GamePlayDatas::JSONGameRootData = CopyGameDatas(*row);
    GamePlayDatas::currentPlayLevel = level;
    return true;
}

}  // namespace FZ2
