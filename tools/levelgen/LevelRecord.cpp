/*
 * Turns a level set into JSON text and back. One table pairs field names with members of LevelRow,
 * and the writer, the reader and the public name list all walk it, so they agree on names and
 * order. The integer gid stands outside that table and is handled separately in those three
 * places. Reading is strict: the first bad row ends it and no partial set comes back.
 */
#include "tools/levelgen/LevelRecord.h"

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// The text fields in record order, with their members.
struct TextField {
    const char* name;
    std::string LevelRow::*member;
};

// A new text field needs a LevelRow member and an entry here. From then on the reader refuses
// files written without it, because it compares the number of fields. The table is built on the
// first call and kept, so the returned reference stays valid.
const std::vector<TextField>& TextFields() {
    static const std::vector<TextField> fields = {
        {"balls", &LevelRow::balls},
        {"star_point_1", &LevelRow::star_point_1},
        {"star_point_2", &LevelRow::star_point_2},
        {"star_point_3", &LevelRow::star_point_3},
        {"star_reward_1", &LevelRow::star_reward_1},
        {"star_reward_2", &LevelRow::star_reward_2},
        {"star_reward_3", &LevelRow::star_reward_3},
        {"bgm_bid", &LevelRow::bgm_bid},
        {"map_data", &LevelRow::map_data},
        {"cluster_count", &LevelRow::cluster_count},
        {"color_count", &LevelRow::color_count},
        {"pot_count", &LevelRow::pot_count},
        {"controller", &LevelRow::controller},
    };
    return fields;
}

}  // namespace

const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Collect: return "Collect";
        case GameMode::Plug: return "Plug";
        case GameMode::Endless: return "Endless";
        case GameMode::Boss: return "Boss";
        case GameMode::HoneyChip: return "HoneyChip";
    }
    return "?";
}

const std::vector<std::string>& LevelFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"gid"};
        for (const auto& field : TextFields()) all.emplace_back(field.name);
        return all;
    }();
    return names;
}

std::string LevelSetToJson(const std::vector<LevelRow>& rows) {
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        // The ordered JSON type keeps insertion order, so gid must be set first to come out first.
        Json row = Json::object();
        row["gid"] = rows[i].gid;
        for (const auto& field : TextFields()) row[field.name] = rows[i].*field.member;
        out += row.dump();
        out += (i + 1 < rows.size()) ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

std::optional<std::vector<LevelRow>> LevelSetFromJson(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<LevelRow>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_array()) return fail("not an array of rows");
    std::vector<LevelRow> rows;
    rows.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        const Json& item = root[i];
        const std::string where = "row " + std::to_string(i) + ": ";
        if (!item.is_object()) return fail(where + "not an object");
        // This count, together with the lookup of each expected name below, also rules out unknown
        // extra keys.
        if (item.size() != LevelFieldNames().size()) return fail(where + "wrong number of fields");
        LevelRow row;
        const auto gid = item.find("gid");
        if (gid == item.end() || !gid->is_number_integer()) return fail(where + "gid is not an integer");
        row.gid = gid->get<int>();
        for (const auto& field : TextFields()) {
            const auto value = item.find(field.name);
            if (value == item.end() || !value->is_string()) return fail(where + field.name + " is not a string");
            row.*field.member = value->get<std::string>();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace levelgen
