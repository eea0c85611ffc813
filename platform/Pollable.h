#pragma once
// Desktop stand-ins answer the way the device SDKs do: later, on the main
// thread. Each one that has work to move on (callbacks to deliver, a probe in
// flight) is an IPollable; PlatformSystem polls every installed one at the
// start of each frame (see platform/Platform.h). Tests may call Poll()
// themselves.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace platform {

class IPollable {
public:
    virtual ~IPollable() = default;
    // Moves the work on without blocking and delivers what is due.
    virtual void Poll() = 0;
};

// Completions waiting for the next Poll. A completion posted while the queue
// is being drained runs at the following drain, so a callback that asks again
// never recurses. A throwing completion is logged and the others still run,
// so every posted completion runs exactly once. Completions still waiting
// when the queue is destroyed are dropped: the objects they would reach may
// be going away with their owner.
class CallbackQueue {
public:
    void Post(std::function<void()> completion) {
        if (completion) pending_.push_back(std::move(completion));
    }
    // Runs the completions posted before this call; returns how many ran.
    size_t Drain() {
        std::vector<std::function<void()>> due;
        due.swap(pending_);
        for (auto& completion : due) {
            try {
                completion();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Exception in a platform callback: ") + e.what());
            } catch (...) {
                engine::Log::Error("Exception in a platform callback");
            }
        }
        return due.size();
    }
    size_t Size() const { return pending_.size(); }
    bool Empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
