/*
 * Passes each log line first to a single sink, or to stderr when none is set, and then to the
 * listeners. LogCapture is such a sink: it stores the lines and puts the previous sink back when
 * destroyed. The sink and the listener list have separate mutexes, and listeners are called with
 * neither held by the writing thread.
 */
#include "engine/core/Log.h"

#include "engine/core/LogListeners.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Function-local statics are made on first use, so code running during static initialisation can
// already log. This mutex guards both the sink and the minimum level.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    {
        // Held through the sink call, so threads write one at a time and SetSink cannot swap a
        // sink that is running. A sink must not log or call SetSink itself, as the mutex is not
        // recursive.
        std::lock_guard lock(SinkMutex());
        auto& sink = CurrentSink();
        // A string_view need not end in a null, so the stderr branch prints by length.
        if (sink)
            sink(level, text);
        else if (level >= MinimumLevel())
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    LogListeners::Notify(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address until the destructor runs. Captures must end in reverse
    // order of creation, since each restores the sink it found.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogLine> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line);
    return out;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    // An empty text matches any line, so the result is then false only if no line has the level.
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

namespace engine::LogListeners {

namespace {

std::mutex& ListenerMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::pair<uint64_t, std::shared_ptr<Listener>>>& Listeners() {
    static std::vector<std::pair<uint64_t, std::shared_ptr<Listener>>> listeners;
    return listeners;
}
thread_local bool insideListener = false;

}  // namespace

void Notify(LogLevel level, std::string_view text) {
    // The flag is per thread: a line logged by a listener stops here, while other threads still
    // notify.
    if (insideListener) return;
    std::vector<std::shared_ptr<Listener>> copy;
    {
        std::lock_guard lock(ListenerMutex());
        if (Listeners().empty()) return;
        // Copying the pointers lets a listener call Add or Remove without deadlock. One removed
        // during the round may still be called, and its shared_ptr keeps it alive until then.
        for (const auto& [id, listener] : Listeners()) copy.push_back(listener);
    }
    insideListener = true;
    for (const auto& listener : copy) (*listener)(level, text);
    insideListener = false;
}

uint64_t Add(Listener listener) {
    static uint64_t nextId = 0;
    std::lock_guard lock(ListenerMutex());
    // Ids start at 1 and are not reused after Remove, so 0 never names a listener.
    Listeners().emplace_back(++nextId, std::make_shared<Listener>(std::move(listener)));
    return nextId;
}

void Remove(uint64_t id) {
    std::lock_guard lock(ListenerMutex());
    auto& all = Listeners();
    std::erase_if(all, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::LogListeners
