/*
 * Turns the level records into JSON and back by expanding one macro per record, which yields a
 * to_json and a from_json that nlohmann finds by argument-dependent lookup. The root's pair goes
 * through the pairs of the game and player records, so converting the root converts the whole
 * tree.
 */
#include "board/core/LevelRecord.h"

#include <nlohmann/json.hpp>

namespace FZ2 {

// The reader and writer nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT
// makes, defined once here instead of inline in every file that includes the
// records.
#define FZ2_RECORD_JSON(Type, ...)                                                        \
    void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))          \
    }                                                                                     \
    void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {        \
        const Type nlohmann_json_default_obj;                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

// A member added to the struct must be listed here too, or writing drops it and reading leaves it
// untouched.
FZ2_RECORD_JSON(JSON_GAME, gid, balls, star_point_1, star_point_2, star_point_3, star_reward_1, star_reward_2,
                star_reward_3, bgm_bid, map_data, cluster_count, color_count, pot_count, controller, pos_x, pos_y)
FZ2_RECORD_JSON(JSON_MYINFO, uid, gid, star_point, ticket, heart, max_heart, fb_credit, fb_fname, fb_name,
                fb_imgsrc, sound_stat, like_app, life_process_time)
FZ2_RECORD_JSON(JSON_GAMEINFO_ROOT, result, game, myinfo)

#undef FZ2_RECORD_JSON

}  // namespace FZ2
