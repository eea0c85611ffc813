#pragma once
// Runs pieces of work in forked child processes, a few at a time: each child
// runs its work and hands back one text; a child that dies first (a crash,
// a sanitizer's abort) is reported as such. The parent never runs the play
// scene itself, so every child starts from the same clean state.
#include <sys/types.h>

#include <ctime>

#include <functional>
#include <string>
#include <vector>

namespace levelplay {

class ChildPool {
public:
    // A child still running after `timeoutSeconds` of wall time is killed
    // and reported as timed out (an endless loop inside one frame).
    explicit ChildPool(int jobs, int timeoutSeconds = 900)
        : jobs_(jobs < 1 ? 1 : jobs), timeoutSeconds_(timeoutSeconds) {}
    ~ChildPool();
    ChildPool(const ChildPool&) = delete;
    ChildPool& operator=(const ChildPool&) = delete;

    bool Full() const { return static_cast<int>(running_.size()) >= jobs_; }
    bool Empty() const { return running_.empty(); }
    // Starts `work` in a child; `tag` comes back with its result.
    bool Start(long tag, const std::function<std::string()>& work);

    struct Done {
        long tag = 0;
        std::string text;
        bool ok = false;  // false: the child ended without handing back its text
        bool timedOut = false;
    };
    // Waits until one child has ended.
    Done WaitOne();

private:
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        long tag = 0;
        std::string out;
        long long started = 0;
    };
    int jobs_;
    int timeoutSeconds_;
    std::vector<Child> running_;
};

}  // namespace levelplay
