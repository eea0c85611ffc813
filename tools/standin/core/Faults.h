#pragma once
// The fault switch: a fault named per request (header X-Standin-Fault or the
// form field standin_fault) or armed for the next requests through the admin
// endpoint, optionally for one command only.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

struct Fault {
    enum class Kind {
        CaCommand,   // "ca:<code>"
        Result,      // "result:<n>" (0 or -1)
        HttpStatus,  // "http:<status>"
        Drop,        // "drop": the connection closes without an answer
        Malformed,   // "malformed": a body that is not JSON
        Gzip,        // "gzip:on" / "gzip:off"
        Slow,        // "slow:<ms>"
        Applied,     // "applied": the command is served first, then the other faults lose its answer
    };
    Kind kind = Kind::Drop;
    std::string code;  // CaCommand: the code text; Result: the result text
    int number = 0;    // HttpStatus: status; Slow: milliseconds; Gzip: 1 on, 0 off
    std::string text;  // as given

    // Parses one fault; none when the text names no fault.
    static std::optional<Fault> Parse(const std::string& text);
    // Faults joined with "," ("slow:200,gzip:on").
    static std::optional<std::vector<Fault>> ParseList(const std::string& text);
};

// The command name faults are armed for: the script name, but "mobile_auth"
// for the login's "auth".
std::string FaultCommandName(const std::string& name);

class FaultSwitch {
public:
    // Arms `faults` (applied together) for the next `count` requests, of
    // `command` only when it is not empty. The login is named "mobile_auth"
    // ("auth", its script's name, is taken as the same).
    void Arm(std::vector<Fault> faults, int count, std::string command);
    void Clear();
    // The faults armed for one request of `command` (taking one use), else none.
    std::vector<Fault> Take(const std::string& command);
    nlohmann::json Describe() const;

private:
    struct Armed {
        std::vector<Fault> faults;
        int count = 0;
        std::string command;
    };
    mutable std::mutex mutex_;
    std::deque<Armed> armed_;
};

}  // namespace standin
