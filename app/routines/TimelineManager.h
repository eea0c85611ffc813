#pragma once
// Named millisecond stopwatches with tags, used to time loading steps for
// analytics (the game's stopwatch controller makes and owns its own
// TimelineManager; the stopwatches are not in the service registry).
//
// Times are milliseconds relative to the manager's creation, read from the
// engine's millisecond tick counter with its sign bit cleared. Each
// stopwatch's state is explicit: it is running from its start until it is
// ended, whatever the clock read at its start (a stopwatch started in the
// manager's first millisecond runs like any other), and its elapsed time is
// never negative: end minus start once ended, the time so far while running.
//
//   TimelineManager timelines;
//   timelines.StartTimeline("title_load", {"loading"});
//   ...
//   timelines.EndTimeline("title_load");
//   int32_t ms = timelines.GetElapsedTime("title_load");
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Voxtel::Util {

class ITimelineManager {
public:
    virtual ~ITimelineManager() = default;

    // From now on starts and ends are ignored (cannot be undone).
    virtual void DisableTimeline() = 0;
    virtual bool IsDisabled() const = 0;
    // Makes or restarts the stopwatch: tags replaced, running from now.
    virtual void StartTimeline(const std::string& id, const std::vector<std::string>& tags = {}) = 0;
    // Ends a running stopwatch now; ending twice keeps the first end.
    virtual void EndTimeline(const std::string& id) = 0;
    virtual bool DoesExist(const std::string& id) const = 0;
    virtual bool IsRunning(const std::string& id) const = 0;
    // The stored times; -1 for an unknown id. The end time reads 0 while
    // the stopwatch runs.
    virtual int32_t GetStartTime(const std::string& id) const = 0;
    virtual int32_t GetEndTime(const std::string& id) const = 0;
    // End minus start once ended, the time so far while running; -1 for an
    // unknown id.
    virtual int32_t GetElapsedTime(const std::string& id) const = 0;
    // Ends the stopwatch if it runs (even when disabled) and writes its report
    // as an information line; nothing for an unknown id.
    virtual void PrintTimeline(const std::string& id) = 0;
    // Reports of the stopwatches carrying every one of `tags` (all of them
    // for no tags), by start time, each followed by an empty line, as one
    // information line; the error line "Couldn't get proper timelines with
    // the tags." when none matches.
    virtual void PrintTimelineByTags(const std::vector<std::string>& tags) = 0;
    // Every report by start time as one information line (even when empty).
    virtual void PrintAllTimeline() = 0;
    virtual void Clear() = 0;
};

class TimelineManager : public ITimelineManager {
public:
    struct Timeline {
        std::string Id;
        int32_t StartTime = 0;  // ms since the manager was made
        int32_t EndTime = 0;    // ms since the manager was made; 0 while running
        std::vector<std::string> Tags;
        bool Ended = false;
    };

    // `clock` gives milliseconds (wrapping 32-bit counter); by default the
    // engine's tick counter, or the system's steady clock without an engine.
    explicit TimelineManager(std::function<int32_t()> clock = {});

    void DisableTimeline() override { disable_ = true; }
    bool IsDisabled() const override { return disable_; }
    void StartTimeline(const std::string& id, const std::vector<std::string>& tags = {}) override;
    void EndTimeline(const std::string& id) override;
    bool DoesExist(const std::string& id) const override;
    bool IsRunning(const std::string& id) const override;
    int32_t GetStartTime(const std::string& id) const override;
    int32_t GetEndTime(const std::string& id) const override;
    int32_t GetElapsedTime(const std::string& id) const override;
    void PrintTimeline(const std::string& id) override;
    void PrintTimelineByTags(const std::vector<std::string>& tags) override;
    void PrintAllTimeline() override;
    void Clear() override { timelineTable_.clear(); }

    // "[{id}]\nElapsedTime: {secs} secs\nStartTime: {ms}\nEndTime: {ms}",
    // the seconds as the shortest single-precision decimal ("1.5").
    std::string Report(const Timeline& timeline) const;

private:
    int32_t Now() const;
    int32_t Elapsed(const Timeline& timeline) const;
    std::vector<const Timeline*> SortedByStart() const;
    void End(Timeline& timeline);

    std::function<int32_t()> clock_;
    std::unordered_map<std::string, Timeline> timelineTable_;
    int32_t startTime_ = 0;
    bool disable_ = false;
};

}  // namespace Voxtel::Util
