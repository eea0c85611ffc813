/*
 * Each piece of work runs in its own forked child, and its text comes back through a pipe. Start
 * adds the child to running_; WaitOne polls the pipes and takes one child out, either finished or
 * out of time. The destructor kills and reaps whatever is left. Start does not check the job limit
 * itself, so a caller asks Full first.
 */
#include "tools/levelplay/ChildPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace levelplay {

ChildPool::~ChildPool() {
    for (Child& c : running_) {
        ::kill(c.pid, SIGKILL);
        ::close(c.fd);
        ::waitpid(c.pid, nullptr, 0);
    }
}

bool ChildPool::Start(long tag, const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // Unflushed stdio text would be copied into the child, and a flush there would print it a
    // second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The added newline makes even an empty result one byte long, so WaitOne can tell it from
        // a child that died silently.
        const std::string text = work() + "\n";
        size_t at = 0;
        while (at < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) _exit(4);
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, so later children cannot inherit it and this pipe
    // reaches end-of-file when its child exits.
    running_.push_back({pid, fds[0], tag, {}, static_cast<long long>(std::time(nullptr))});
    return true;
}

ChildPool::Done ChildPool::WaitOne() {
    Done done;
    while (!running_.empty()) {
        std::vector<pollfd> polls;
        for (const Child& c : running_) polls.push_back({c.fd, POLLIN, 0});
        // The one-second limit lets the timeout check below run even while no child writes.
        if (::poll(polls.data(), polls.size(), 1000) < 0) continue;
        const long long now = static_cast<long long>(std::time(nullptr));
        for (size_t i = 0; i < running_.size(); ++i) {
            Child& c = running_[i];
            if (now - c.started < timeoutSeconds_) continue;
            ::kill(c.pid, SIGKILL);
            ::close(c.fd);
            ::waitpid(c.pid, nullptr, 0);
            done.tag = c.tag;
            done.timedOut = true;
            running_.erase(running_.begin() + static_cast<long>(i));
            return done;
        }
        // polls[i] still belongs to running_[i] here, because each erase returns at once.
        for (size_t i = 0; i < running_.size(); ++i) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running_[i];
            char buffer[4096];
            const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
            if (n > 0) {
                c.out.append(buffer, static_cast<size_t>(n));
                continue;
            }
            ::close(c.fd);
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            done.tag = c.tag;
            done.text = c.out;
            done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !c.out.empty();
            running_.erase(running_.begin() + static_cast<long>(i));
            return done;
        }
    }
    return done;
}

}  // namespace levelplay
