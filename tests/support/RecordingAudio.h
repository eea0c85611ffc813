#pragma once
// An engine::IAudio for tests: behaves as the silent player (every instance
// lasts its given length, moved on by Update) and records every play and
// stop with its id, options, handle and time. Time starts at 0 and moves
// only through Update(dt).
//
//   RecordingAudio audio;
//   board.Btn_Click();             // plays "fz2_MainClick"
//   EXPECT_EQ(audio.PlayCount("fz2_MainClick"), 1);
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SilentAudio.h"

class RecordingAudio : public engine::SilentAudio {
public:
    enum class Kind { Play, Stop, StopAll };

    struct Event {
        Kind kind;
        std::string id;                   // empty for StopAll
        engine::AudioInstance instance;   // Play only
        engine::AudioPlayOptions options; // Play only
        double time = 0;
    };

    engine::AudioInstance Play(std::string_view id, const engine::AudioPlayOptions& options = {}) override {
        auto instance = SilentAudio::Play(id, options);
        events_.push_back(Event{Kind::Play, std::string(id), instance, options, now_});
        return instance;
    }
    void Stop(std::string_view id) override {
        SilentAudio::Stop(id);
        events_.push_back(Event{Kind::Stop, std::string(id), {}, {}, now_});
    }
    void StopAll() override {
        SilentAudio::StopAll();
        events_.push_back(Event{Kind::StopAll, {}, {}, {}, now_});
    }
    void Update(double dt) override {
        SilentAudio::Update(dt);
        if (std::isfinite(dt) && dt > 0) now_ += dt;
    }

    double Now() const { return now_; }
    const std::vector<Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // The ids played, in order.
    std::vector<std::string> Played() const { return Ids(Kind::Play); }
    // The ids stopped by Stop(id), in order.
    std::vector<std::string> Stopped() const { return Ids(Kind::Stop); }
    int PlayCount(std::string_view id) const { return Count(Kind::Play, id); }
    int StopCount(std::string_view id) const { return Count(Kind::Stop, id); }
    int StopAllCount() const { return Count(Kind::StopAll, {}); }

private:
    std::vector<std::string> Ids(Kind kind) const {
        std::vector<std::string> ids;
        for (const auto& e : events_)
            if (e.kind == kind) ids.push_back(e.id);
        return ids;
    }
    int Count(Kind kind, std::string_view id) const {
        int n = 0;
        for (const auto& e : events_)
            if (e.kind == kind && (kind == Kind::StopAll || e.id == id)) ++n;
        return n;
    }

    std::vector<Event> events_;
    double now_ = 0;
};
