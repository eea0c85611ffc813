#pragma once
// How a component gets its collaborators (docs/architecture.md, "Wiring"):
// once, while its scene is built or its subsystem installed, never at the
// call. A subsystem names what its components may be given in a parts
// struct (BoardParts, LevelParts, MapParts); its wiring code fills the
// struct and hands it to every component's Wire, which keeps weak handles.
//
//   void GamePlay_Main::Wire(const LevelParts& parts) {
//       _gameClearManager = Wiring::Require(parts.clear, "GamePlay_Main", "clear manager");  // throws Missing
//       _gameInfoRequest.Wire(parts.gameInfo, "GamePlay_Main", "game-info request");     // one Warning when absent
//   }
//   ...
//   if (auto info = _gameInfoRequest.Lock()) info->Request();
//
// Required: the component cannot do its work without it; a wiring that lacks
// it fails with Missing while the scene is built. Optional: the component
// goes on without it (the call is skipped, the answer is the safe one), and
// says so once at Warning, so an absence is never silent.
//
// The one locator is the service registry, asked by Locate only from install
// and wiring code (tools/wiringcheck checks the converted folders). A port
// (app/ports/ServicePort.h) is only for a lower layer that has to call up;
// it is bound at install.
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "app/registry/Manager.h"
#include "app/util/Log.h"

namespace FZ2::Wiring {

// A required collaborator was absent when the component was wired.
class Missing : public std::logic_error {
public:
    Missing(const std::string& who, const std::string& what) : std::logic_error(who + " is built without its " + what) {}
};

// The slot's object; throws Missing when it is empty.
template <class T>
std::shared_ptr<T> Require(const std::weak_ptr<T>& slot, const char* who, const char* what) {
    std::shared_ptr<T> live = slot.lock();
    if (!live) throw Missing(who, what);
    return live;
}

// What the registry holds under key T, as a weak handle (empty when nothing
// is). For install and wiring code only.
template <class T>
std::weak_ptr<T> Locate() {
    return Voxtel::Manager::Get<T>();
}

// A slot nobody filled takes what the registry holds under its key (for
// wiring code that fills a parts struct).
template <class T>
void FillFromRegistry(std::weak_ptr<T>& slot) {
    if (slot.expired()) slot = Locate<T>();
}

// A scene component as a shared handle that shares its object's lifetime
// (null for null), for the slots of a parts struct.
template <class T>
std::shared_ptr<T> Shared(T* component) {
    if (!component) return nullptr;
    return std::shared_ptr<T>(component->SharedComponent(), component);
}

// The text of the one Warning an absent optional collaborator logs.
inline std::string AbsentText(const char* who, const char* what) {
    return std::string("[Wiring] ") + who + " goes on without its " + what;
}

// The absences said so far in this process, as "<who>: <what>".
inline std::set<std::string>& AbsencesSaid() {
    static std::set<std::string> said;
    return said;
}
// Says at Warning that `who` goes on without its `what`: once per process
// for each pair (a scene built again says nothing new).
inline void SayAbsent(const char* who, const char* what) {
    if (AbsencesSaid().insert(std::string(who) + ": " + what).second) Voxtel::Util::Log::Warning(AbsentText(who, what));
}
// Forgets what was said (tests start each case as a fresh process).
inline void ForgetAbsences() { AbsencesSaid().clear(); }

// An optional collaborator: a weak handle that says the first time it is
// found absent (at Wire, or at a call once its object is gone) that its
// component goes on without it (SayAbsent: once per process and pair), and
// is quiet after. Used before it was wired, it says that once.
template <class T>
class Optional {
public:
    Optional() = default;

    // Takes the slot as it is; an empty slot is reported now.
    void Wire(const std::weak_ptr<T>& slot, const char* who, const char* what) {
        handle_ = slot;
        who_ = who;
        what_ = what;
        wired_ = true;
        if (handle_.expired()) ReportAbsent();
    }

    // Wired as absent on purpose (a scene's collaborator outside that scene):
    // calls answer the safe value without a Warning.
    void WireNone() {
        handle_.reset();
        wired_ = true;
        warned_ = true;
    }

    // The collaborator, or null (reported once).
    std::shared_ptr<T> Lock() const {
        std::shared_ptr<T> live = handle_.lock();
        if (!live) ReportAbsent();
        return live;
    }
    // Whether it is there, without a report (for guards that only ask).
    bool IsPresent() const { return !handle_.expired(); }
    const std::weak_ptr<T>& Handle() const { return handle_; }

private:
    void ReportAbsent() const {
        if (warned_) return;
        warned_ = true;
        if (wired_)
            SayAbsent(who_, what_);
        else
            Voxtel::Util::Log::Warning(std::string("[Wiring] an optional ") + TypeKeyName() + " was used before it was wired");
    }
    static std::string TypeKeyName() { return Voxtel::TypeKey::Of<T>().Name(); }

    std::weak_ptr<T> handle_;
    const char* who_ = "";
    const char* what_ = "";
    bool wired_ = false;
    mutable bool warned_ = false;
};

}  // namespace FZ2::Wiring
