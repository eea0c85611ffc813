#pragma once
// Plain records of the game's older JSON protocol that survive as shapes
// other parts exchange: the player fields of the exchange and purchase
// answers (JSON_USER_INFO), the world-map layout read once at start-up from
// the packed text "MapData/map_position_info" (JSON_MAPPOSITION_ROOT with its
// stages, decorations, level buttons and gates), and a few records nothing
// uses any more. Every member is text; readers convert what they need. An
// absent member differs from an empty one (JSON_USER_INFO copies only the
// members that are present), so members are optional texts.
//
// The in-game level record (JSON_GAMEINFO_ROOT / JSON_GAME / JSON_MYINFO)
// lives with the live play state in board/core/LevelRecord.h; the copy of a
// level-table row into it is in level/records/LevelGameData.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FZ2 {

using JsonText = std::optional<std::string>;

// The player fields of the honey-exchange and purchase answers (their
// `myinfo`); the handlers copy each present member into USER_INFO.
struct JSON_USER_INFO {
    JsonText uid, gid, star_point, ticket, max_heart, fb_credit, like_app, start_unix_time;
};

// ---- Records of the older protocol that nothing uses --------------------
struct JSON_FBFRIENDS {
    JsonText name, id;
};
struct JSON_FBFRIENDS_ROOT {
    std::vector<JSON_FBFRIENDS> data;
};
struct JSON_RANK {
    JsonText uid, score;
};
struct JSON_RANK_ROOT {
    JsonText result;
    std::vector<JSON_RANK> rank;
};
// Result codes of the older protocol.
struct PCode {
    static constexpr int SUCCESS = 1;
    static constexpr int FAIL = 2;
    static constexpr int NO_MEMBER = 3;
    static constexpr int NO_STORE = 4;
    static constexpr int ALREADY_MEMBER = 5;
    static constexpr int NOT_UPDATE = 6;
};

// Reads a JSON_USER_INFO from JSON text (an object; numbers become their
// decimal text). False with `error` set when the text is not a JSON object.
bool ParseUserInfo(std::string_view json, JSON_USER_INFO& out, std::string& error);

}  // namespace FZ2

// ---- The world-map layout (global names: the start data holds one) -------

// A decoration of a stage.
struct JSON_OBJECTS {
    FZ2::JsonText object_num;  // integer id
    FZ2::JsonText pos_x;       // local position, invariant-culture decimals
    FZ2::JsonText pos_y;
    FZ2::JsonText img;         // sprite name
    FZ2::JsonText depth;       // drawing order (integer; 5 when absent)
    FZ2::JsonText click;       // "0": not tappable; absent or anything else: tappable

    static constexpr int kDefaultDepth = 5;
    // The drawing order: `depth` as an integer, 5 when absent or not a number.
    int DrawDepth() const;
    // Taps count unless `click` is "0".
    bool IsClickable() const;
};

// The button of one level.
struct JSON_LEVELBALLS {
    FZ2::JsonText level, pos_x, pos_y;
};

// The position of a stage's gate.
struct JSON_GATE {
    FZ2::JsonText pos_x, pos_y;
};

// One stage of ten levels.
struct JSON_STAGES {
    FZ2::JsonText stage_num;
    std::vector<JSON_OBJECTS> objects;
    std::vector<JSON_LEVELBALLS> level_balls;
    std::optional<JSON_GATE> gate;
};

// The whole layout: entry k is stage k + 1, one entry per stage, in order.
struct JSON_MAPPOSITION_ROOT {
    std::vector<JSON_STAGES> stages;

    // Reads the layout from its JSON text. A text that is not JSON, or whose
    // root is not an object, gives false with `error` set and leaves `out`
    // empty; members of the wrong kind are skipped (a warning line each).
    static bool Parse(std::string_view json, JSON_MAPPOSITION_ROOT& out, std::string& error);
};
