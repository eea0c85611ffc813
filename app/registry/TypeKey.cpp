/*
 * Gives a type key its short name for log lines by demangling the run-time type name and cutting
 * off the outer namespaces.
 */
#include "app/registry/TypeKey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Voxtel {

namespace {

// Drops the namespace qualifiers that stand outside any template argument
// list: "Voxtel::GameEvent::GameEventManager" -> "GameEventManager",
// "a::Box<b::C>" -> "Box<b::C>".
std::string StripNamespaces(const std::string& full) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // Each outer "::" moves start past it, so the last one wins: "a::Box<b::C>" sets start to
        // 3, and the pair at depth 1 is ignored.
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace

std::string TypeKey::Name() const {
    if (!info_) return {};
    int status = 0;
    // The demangler allocates its buffer with malloc, hence std::free; if it fails, the raw name
    // is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info_->name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(info_->name());
    return StripNamespaces(full);
}

}  // namespace Voxtel
