/*
 * Turns JSON texts into records whose members are optional texts, for the player fields and for
 * the world-map layout. Both parsers clear the output, parse without exceptions, refuse a root
 * that is not an object, and then read member by member through TextMember and ArrayMember. A bad
 * member is left out and does not fail the whole text. Conversion to numbers waits until a reader
 * asks, as in DrawDepth.
 */
#include "level/records/LayoutRecords.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// A member as text: strings as they are, numbers and booleans as their JSON
// text, null or absent as absent. Objects and arrays are refused (warning).
FZ2::JsonText TextMember(const json& object, const char* name, std::string_view where) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // Taken with get, since dump would put quotes around the text; a number such as 12 goes
    // through dump below and becomes "12".
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    engine::Log::Warning(std::string(where) + ": member " + name + " is not a text; ignored");
    return std::nullopt;
}

// The result points into the given object, so it is valid only while that object lives. An absent
// or null member gives nullptr without a warning.
const json* ArrayMember(const json& object, const char* name, std::string_view where) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
        engine::Log::Warning(std::string(where) + ": member " + name + " is not a list; ignored");
        return nullptr;
    }
    return &*it;
}

JSON_OBJECTS ReadObject(const json& j) {
    JSON_OBJECTS o;
    o.object_num = TextMember(j, "object_num", "map layout object");
    o.pos_x = TextMember(j, "pos_x", "map layout object");
    o.pos_y = TextMember(j, "pos_y", "map layout object");
    o.img = TextMember(j, "img", "map layout object");
    o.depth = TextMember(j, "depth", "map layout object");
    o.click = TextMember(j, "click", "map layout object");
    return o;
}

JSON_LEVELBALLS ReadLevelBall(const json& j) {
    JSON_LEVELBALLS b;
    b.level = TextMember(j, "level", "map layout level ball");
    b.pos_x = TextMember(j, "pos_x", "map layout level ball");
    b.pos_y = TextMember(j, "pos_y", "map layout level ball");
    return b;
}

JSON_STAGES ReadStage(const json& j) {
    JSON_STAGES stage;
    stage.stage_num = TextMember(j, "stage_num", "map layout stage");
    // Entries that are not objects are dropped here, so positions in these lists can differ from
    // those in the JSON.
    if (const json* objects = ArrayMember(j, "objects", "map layout stage"))
        for (const json& o : *objects)
            if (o.is_object()) stage.objects.push_back(ReadObject(o));
    if (const json* balls = ArrayMember(j, "level_balls", "map layout stage"))
        for (const json& b : *balls)
            if (b.is_object()) stage.level_balls.push_back(ReadLevelBall(b));
    auto gate = j.find("gate");
    // A gate that is absent or not an object leaves stage.gate unset, which differs from a gate
    // without coordinates.
    if (gate != j.end() && gate->is_object()) {
        JSON_GATE g;
        g.pos_x = TextMember(*gate, "pos_x", "map layout gate");
        g.pos_y = TextMember(*gate, "pos_y", "map layout gate");
        stage.gate = g;
    }
    return stage;
}

}  // namespace

namespace FZ2 {

bool ParseUserInfo(std::string_view text, JSON_USER_INFO& out, std::string& error) {
    out = {};
    // With exceptions turned off, a malformed text comes back as a discarded value, which the next
    // test catches.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "user info is not a JSON object";
        return false;
    }
    constexpr std::string_view where = "user info";
    out.uid = TextMember(j, "uid", where);
    out.gid = TextMember(j, "gid", where);
    out.star_point = TextMember(j, "star_point", where);
    out.ticket = TextMember(j, "ticket", where);
    out.max_heart = TextMember(j, "max_heart", where);
    out.fb_credit = TextMember(j, "fb_credit", where);
    out.like_app = TextMember(j, "like_app", where);
    out.start_unix_time = TextMember(j, "start_unix_time", where);
    return true;
}

}  // namespace FZ2

int JSON_OBJECTS::DrawDepth() const {
    if (!depth || depth->empty()) return kDefaultDepth;
    int value = 0;
    const char* begin = depth->data();
    const char* end = begin + depth->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text has to be one integer in range: "12" gives 12, while "7.5" stops at the point
    // and gives the default 5, as does an overflowing number.
    if (ec != std::errc() || ptr != end) return kDefaultDepth;
    return value;
}

// Compares text exactly, so an empty text or "00" still counts as tappable.
bool JSON_OBJECTS::IsClickable() const { return !(click && *click == "0"); }

bool JSON_MAPPOSITION_ROOT::Parse(std::string_view text, JSON_MAPPOSITION_ROOT& out, std::string& error) {
    out = {};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "map layout is not a JSON object";
        return false;
    }
    // A layout without a stage list still succeeds, with no stages.
    if (const json* stages = ArrayMember(j, "stages", "map layout"))
        for (const json& s : *stages) {
            if (s.is_object())
                out.stages.push_back(ReadStage(s));
            else
                out.stages.push_back(JSON_STAGES{});  // keeps the stage numbering
        }
    return true;
}
