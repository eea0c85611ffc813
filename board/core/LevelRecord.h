#pragma once
// The in-game level record that carries one level's definition from the
// world map into the play scene: a root holding the level (`game`) and an
// empty player record. Every member is text, as the level table holds it;
// readers convert what they need.
//
// These plain records belong with the game-server protocol's old JSON
// records; the board declares them here because the live play state
// (GamePlayDatas::JSONGameRootData) holds one.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace FZ2 {

struct JSON_GAME {
    std::string gid;
    std::string balls;          // move budget (integer text); also sizes the live grid
    std::string star_point_1;
    std::string star_point_2;
    std::string star_point_3;
    std::string star_reward_1;
    std::string star_reward_2;
    std::string star_reward_3;
    std::string bgm_bid;
    std::string map_data;       // the map text (see GamePlay_BubbleSetter.h)
    std::string cluster_count;  // colour seed count (integer text; 0 means 60)
    std::string color_count;    // "N1:<percent>,N2:<percent>,..."
    std::string pot_count;      // goal parameters of the game mode
    std::string controller;     // game mode 0..5 (integer text)
    std::string pos_x;
    std::string pos_y;
};

struct JSON_MYINFO {
    std::string uid, gid, star_point, ticket, heart, max_heart, fb_credit, fb_fname, fb_name, fb_imgsrc,
        sound_stat, like_app, life_process_time;
};

struct JSON_GAMEINFO_ROOT {
    std::string result;
    JSON_GAME game;
    JSON_MYINFO myinfo;
};

// Reading and writing the records as JSON (LevelRecord.cpp): every member
// by its own name; a member missing from the text keeps its default.
void to_json(nlohmann::json& j, const JSON_GAME& record);
void from_json(const nlohmann::json& j, JSON_GAME& record);
void to_json(nlohmann::json& j, const JSON_MYINFO& record);
void from_json(const nlohmann::json& j, JSON_MYINFO& record);
void to_json(nlohmann::json& j, const JSON_GAMEINFO_ROOT& record);
void from_json(const nlohmann::json& j, JSON_GAMEINFO_ROOT& record);

}  // namespace FZ2
