/*
 * Writes a log line to stderr, stamped in UTC from the system clock, under one process-wide mutex
 * so concurrent lines do not mix.
 */
#include "tools/standin/core/Context.h"

#include <cstdio>
#include <ctime>

namespace standin {

void Context::Log(const std::string& line) const {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &utc);
    std::fprintf(stderr, "%s frimpo_standin %s\n", stamp, line.c_str());
    std::fflush(stderr);
}

}  // namespace standin
