/*
 * Turns fault texts into Fault values and keeps a queue of armed faults that requests use up. Arm
 * appends an entry with a use count, Take hands a request the faults of the oldest entry that fits
 * its command, and Describe renders the queue as JSON. The queue has its own mutex, so none of
 * this needs the database lock. Names are mapped when arming only, so Take must be given the
 * mapped name.
 */
#include "tools/standin/core/Faults.h"

#include <charconv>

namespace standin {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers: "12" gives 12, while "12x", " 12" and a number too big for
    // int give none.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Fault> Fault::Parse(const std::string& text) {
    Fault f;
    f.text = text;
    auto colon = text.find(':');
    // Without a colon, substr takes the whole text. "drop:" leaves arg empty and so parses like
    // "drop".
    std::string name = text.substr(0, colon);
    std::string arg = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (name == "drop" && arg.empty()) {
        f.kind = Kind::Drop;
    } else if (name == "applied" && arg.empty()) {
        f.kind = Kind::Applied;
    } else if (name == "malformed" && arg.empty()) {
        f.kind = Kind::Malformed;
    } else if (name == "ca" && !arg.empty()) {
        f.kind = Kind::CaCommand;
        f.code = arg;
    } else if (name == "result" && ParseInt(arg)) {
        f.kind = Kind::Result;
        f.code = arg;
    } else if (name == "http" && ParseInt(arg) && *ParseInt(arg) >= 100 && *ParseInt(arg) <= 599) {
        f.kind = Kind::HttpStatus;
        f.number = *ParseInt(arg);
    } else if (name == "gzip" && (arg == "on" || arg == "off")) {
        f.kind = Kind::Gzip;
        f.number = arg == "on" ? 1 : 0;
    } else if (name == "slow" && ParseInt(arg) && *ParseInt(arg) >= 0 && *ParseInt(arg) <= 600000) {
        f.kind = Kind::Slow;
        f.number = *ParseInt(arg);
    } else {
        return std::nullopt;
    }
    return f;
}

std::optional<std::vector<Fault>> Fault::ParseList(const std::string& text) {
    std::vector<Fault> faults;
    size_t start = 0;
    // The <= lets an empty last part reach Parse, which refuses it: "drop," and an empty text fail
    // as a whole.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto fault = Parse(part);
        if (!fault) return std::nullopt;
        faults.push_back(*fault);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return faults;
}

std::string FaultCommandName(const std::string& name) { return name == "auth" ? "mobile_auth" : name; }

void FaultSwitch::Arm(std::vector<Fault> faults, int count, std::string command) {
    if (count <= 0 || faults.empty()) return;
    std::lock_guard lock(mutex_);
    armed_.push_back({std::move(faults), count, FaultCommandName(command)});
}

void FaultSwitch::Clear() {
    std::lock_guard lock(mutex_);
    armed_.clear();
}

std::vector<Fault> FaultSwitch::Take(const std::string& command) {
    std::lock_guard lock(mutex_);
    for (auto it = armed_.begin(); it != armed_.end(); ++it) {
        if (!it->command.empty() && it->command != command) continue;
        std::vector<Fault> faults = it->faults;
        // With a count of 2 the first fitting request leaves 1 and the second erases the entry.
        // The faults are copied beforehand, and the loop returns at once because erase invalidates
        // the iterator.
        if (--it->count <= 0) armed_.erase(it);
        return faults;
    }
    return {};
}

nlohmann::json FaultSwitch::Describe() const {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : armed_) {
        std::string text;
        for (const auto& f : a.faults) text += (text.empty() ? "" : ",") + f.text;
        list.push_back({{"fault", text}, {"count", a.count}, {"command", a.command}});
    }
    return list;
}

}  // namespace standin
