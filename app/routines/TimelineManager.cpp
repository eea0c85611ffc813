/*
 * Keeps a table of stopwatches keyed by id and turns them into text reports. Times are stored as
 * the masked clock reading minus the reading taken in the constructor, so starts, ends and running
 * times share one zero point. Starting overwrites an entry, ending freezes it, and elapsed time is
 * worked out on demand. The disable flag blocks only StartTimeline and EndTimeline; queries,
 * printing and Clear still act on what the table holds.
 */
#include "app/routines/TimelineManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "app/util/Log.h"
#include "engine/core/Engine.h"

namespace Voxtel::Util {

namespace {

// Keeps readings in 0 to 2^31 - 1, so the masked count repeats after about 24.8 days.
constexpr int32_t kSignMask = 0x7fffffff;

int32_t DefaultClock() {
    if (engine::Engine::HasInstance()) return engine::Time::Current().TickCountMs();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Going through uint32_t keeps the low 32 bits of the long count: 4294967301 ms becomes 5.
    return static_cast<int32_t>(static_cast<uint32_t>(ms.count()));
}

// The shortest form of a float fits well within 32 characters. to_chars writes no terminator, so
// the string is built from the end pointer.
std::string ShortestFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// An empty function is replaced by DefaultClock, so the clock can be called without a test from
// here on.
TimelineManager::TimelineManager(std::function<int32_t()> clock) : clock_(clock ? std::move(clock) : DefaultClock) {
    startTime_ = clock_() & kSignMask;
}

int32_t TimelineManager::Now() const {
    // Modular difference: stays right (and non-negative) when the counter
    // wraps past its sign bit.
    uint32_t now = static_cast<uint32_t>(clock_() & kSignMask);
    // Example: a manager made at reading 2147483600 and asked at reading 52 gets 100, because the
    // unsigned subtraction wraps and the mask drops the top bit.
    return static_cast<int32_t>((now - static_cast<uint32_t>(startTime_)) & kSignMask);
}

int32_t TimelineManager::Elapsed(const Timeline& timeline) const {
    int32_t end = timeline.Ended ? timeline.EndTime : Now();
    // A start later than the end or the present reading gives 0 instead of a negative time.
    return std::max(0, end - timeline.StartTime);
}

void TimelineManager::StartTimeline(const std::string& id, const std::vector<std::string>& tags) {
    if (disable_) return;
    // Creates the entry or reuses the old one. Every field is then overwritten, so a restart keeps
    // nothing of the earlier run.
    Timeline& timeline = timelineTable_[id];
    timeline.Id = id;
    timeline.Tags = tags;
    timeline.EndTime = 0;
    timeline.Ended = false;
    // Read last, so that copying the id and tags is not counted as elapsed time.
    timeline.StartTime = Now();
}

// Does not look at disable_; EndTimeline tests it before calling, while PrintTimeline calls
// straight through.
void TimelineManager::End(Timeline& timeline) {
    if (timeline.Ended) return;
    timeline.EndTime = Now();
    timeline.Ended = true;
}

void TimelineManager::EndTimeline(const std::string& id) {
    if (disable_) return;
    auto it = timelineTable_.find(id);
    if (it != timelineTable_.end()) End(it->second);
}

bool TimelineManager::DoesExist(const std::string& id) const { return timelineTable_.count(id) != 0; }

bool TimelineManager::IsRunning(const std::string& id) const {
    auto it = timelineTable_.find(id);
    return it != timelineTable_.end() && !it->second.Ended;
}

int32_t TimelineManager::GetStartTime(const std::string& id) const {
    auto it = timelineTable_.find(id);
    return it == timelineTable_.end() ? -1 : it->second.StartTime;
}

int32_t TimelineManager::GetEndTime(const std::string& id) const {
    auto it = timelineTable_.find(id);
    // A stopwatch ended in the manager's first millisecond also stores 0, so use IsRunning to tell
    // whether it has ended.
    return it == timelineTable_.end() ? -1 : it->second.EndTime;
}

int32_t TimelineManager::GetElapsedTime(const std::string& id) const {
    auto it = timelineTable_.find(id);
    return it == timelineTable_.end() ? -1 : Elapsed(it->second);
}

std::string TimelineManager::Report(const Timeline& timeline) const {
    float seconds = static_cast<float>(Elapsed(timeline)) / 1000.0f;
    return "[" + timeline.Id + "]\nElapsedTime: " + ShortestFloat(seconds) +
           " secs\nStartTime: " + std::to_string(timeline.StartTime) + "\nEndTime: " + std::to_string(timeline.EndTime);
}

// The pointers lead into the table and stay valid until an entry is erased, so use the result
// before any Clear.
std::vector<const TimelineManager::Timeline*> TimelineManager::SortedByStart() const {
    std::vector<const Timeline*> sorted;
    sorted.reserve(timelineTable_.size());
    for (const auto& [id, timeline] : timelineTable_) sorted.push_back(&timeline);
    // The table has no defined order. Ids are unique, so comparing them on equal starts makes the
    // report order repeatable.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Timeline* a, const Timeline* b) {
        if (a->StartTime != b->StartTime) return a->StartTime < b->StartTime;
        return a->Id < b->Id;  // equal starts: a fixed order
    });
    return sorted;
}

void TimelineManager::PrintTimeline(const std::string& id) {
    auto it = timelineTable_.find(id);
    if (it == timelineTable_.end()) return;
    // Ended before the report is made, so that the report shows a real end time and not the 0 of a
    // running stopwatch.
    End(it->second);
    Log::Info(Report(it->second));
}

void TimelineManager::PrintTimelineByTags(const std::vector<std::string>& tags) {
    std::string text;
    bool any = false;
    for (const Timeline* timeline : SortedByStart()) {
        // Order and extra tags do not matter: asking for {"a", "b"} matches a stopwatch tagged
        // {"b", "c", "a"}.
        bool hasAll = std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) {
            return std::find(timeline->Tags.begin(), timeline->Tags.end(), tag) != timeline->Tags.end();
        });
        if (!hasAll) continue;
        any = true;
        text += Report(*timeline) + "\n\n";
    }
    if (!any) {
        // An empty table ends here too, even when no tags were asked for.
        Log::Error("Couldn't get proper timelines with the tags.");
        return;
    }
    Log::Info(text);
}

// Running stopwatches are not ended; they show the time so far and an end time of 0.
void TimelineManager::PrintAllTimeline() {
    std::string text;
    for (const Timeline* timeline : SortedByStart()) text += Report(*timeline) + "\n";
    Log::Info(text);
}

}  // namespace Voxtel::Util
