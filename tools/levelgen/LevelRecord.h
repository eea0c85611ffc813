#pragma once
// One row of the level table SPEC_GAME_MAP_M as the default level set ships
// it, and the JSON form the seed packer reads.
//
// The JSON is an array of row objects. Keys are the row record's field names
// in the record's order; `gid` (the row id, an integer field) is a JSON
// number, every other field is held as text and written as a JSON string.
// One row per line, so the file diffs well.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// Game modes of the level record's `controller`.
enum class GameMode { Collect = 1, Plug = 2, Endless = 3, Boss = 4, HoneyChip = 5 };
inline constexpr int kGameModeCount = 5;
const char* GameModeName(GameMode mode);

struct LevelRow {
    int gid = 0;
    std::string balls;
    std::string star_point_1;
    std::string star_point_2;
    std::string star_point_3;
    std::string star_reward_1;
    std::string star_reward_2;
    std::string star_reward_3;
    std::string bgm_bid;
    std::string map_data;
    std::string cluster_count;
    std::string color_count;
    std::string pot_count;
    std::string controller;

    bool operator==(const LevelRow&) const = default;
};

// The record's field names in order (gid first).
const std::vector<std::string>& LevelFieldNames();

std::string LevelSetToJson(const std::vector<LevelRow>& rows);

// Reads the JSON form back. nullopt (with `error` filled) when the text is not
// an array of rows with exactly the record's fields and value types.
std::optional<std::vector<LevelRow>> LevelSetFromJson(std::string_view json, std::string* error = nullptr);

}  // namespace levelgen
