#pragma once
// What every service of the stand-in shares: the database (behind one lock),
// the fault switch, the clock and the options.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

#include "tools/standin/core/Database.h"
#include "tools/standin/core/Faults.h"
#include "tools/standin/core/Options.h"

namespace standin {

// The server's clock: Unix seconds, shifted by the admin endpoint for tests.
class Clock {
public:
    int64_t Now() const { return static_cast<int64_t>(std::time(nullptr)) + offset_.load(); }
    void SetOffset(int64_t seconds) { offset_ = seconds; }
    int64_t Offset() const { return offset_.load(); }

private:
    std::atomic<int64_t> offset_{0};
};

struct Context {
    Options options;
    Database db;
    std::mutex dbMutex;  // one user of the database at a time
    FaultSwitch faults;
    Clock clock;

    explicit Context(Options o) : options(std::move(o)), db(options.db) {}

    void Log(const std::string& line) const;
    void Verbose(const std::string& line) const {
        if (options.verbose) Log(line);
    }
};

}  // namespace standin
