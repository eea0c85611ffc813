/*
 * Turns one named member of a JSON record into a typed value or throws. The four readers first go
 * through a shared lookup that refuses absent members, then accept the JSON kinds they know and
 * end in a shared refusal for the rest. They keep no state, so a caller can fill a record member
 * by member and let the first bad one abort it.
 */
#include "map/events/EventJson.h"

#include <stdexcept>


namespace FZ2::Events::EventJson {

namespace {

const nlohmann::ordered_json& Member(const nlohmann::ordered_json& object, const char* name) {
    if (!object.is_object()) throw std::invalid_argument("the event record is not an object");
    auto it = object.find(name);
    // A JSON null counts as a missing member, so the readers never see one.
    if (it == object.end() || it->is_null()) throw std::invalid_argument(std::string("no ") + name);
    return *it;
}

[[noreturn]] void Bad(const char* name) { throw std::invalid_argument(std::string("unreadable ") + name); }

}  // namespace

int64_t Int(const nlohmann::ordered_json& object, const char* name) {
    const auto& v = Member(object, name);
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        size_t used = 0;
        try {
            const long long parsed = std::stoll(text, &used);
            // The parser stops at the first character it can't use, so the whole text must be
            // consumed: "12ab" uses 2 of 4 characters and is refused.
            if (used == text.size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    Bad(name);
}

double Number(const nlohmann::ordered_json& object, const char* name) {
    const auto& v = Member(object, name);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        size_t used = 0;
        try {
            const double parsed = std::stod(text, &used);
            if (used == text.size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    Bad(name);
}

bool Flag(const nlohmann::ordered_json& object, const char* name) {
    const auto& v = Member(object, name);
    if (v.is_boolean()) return v.get<bool>();
    // Any nonzero integer is true, but texts are matched exactly: the number 2 reads as true while
    // the text "2" is refused.
    if (v.is_number_integer()) return v.get<int64_t>() != 0;
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        if (text == "1" || text == "true") return true;
        if (text == "0" || text == "false") return false;
    }
    Bad(name);
}

std::string Text(const nlohmann::ordered_json& object, const char* name) {
    const auto& v = Member(object, name);
    if (!v.is_string()) Bad(name);
    return v.get<std::string>();
}

}  // namespace FZ2::Events::EventJson
