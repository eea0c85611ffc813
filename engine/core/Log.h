#pragma once
// The engine log: Info, Warning and Error lines, callable from any thread.
// Lines go to stderr by default; tests install a capture to read them.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores the default (stderr).
    // Returns the previous sink so callers can restore it.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped by the default sink (captures see all).
    static void SetMinimumLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// Captures every log line while alive (and still forwards nothing to stderr).
// Not nestable across threads; meant for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<LogLine> Lines(LogLevel level) const;
    // True when any line of the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace engine
