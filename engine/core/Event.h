#pragma once
// A list of callbacks that can be raised. Subscribing returns an id for
// unsubscribing. Callbacks added while the event is being raised are called
// from the next raise on; callbacks removed while it is raised are not called
// any more. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Subscribe(Callback callback) {
        Id id = ++nextId_;
        entries_.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

    void Raise(Args... args) {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!Contains(entry.id)) continue;
            (*entry.callback)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Callback> callback;
    };
    bool Contains(Id id) const {
        for (const auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    Id nextId_ = 0;
};

}  // namespace engine
