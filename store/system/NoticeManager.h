#pragma once
// The server's notices: the list the game-info answer brings, the title
// picture of every notice (downloaded all at once, in parallel), and the
// player's "don't show today" choice, kept by calendar date.
//
//   notices->SetNoticeItemList(answer["notice"]["list"]);   // the login chain
//   if (!notices->IsDontShowNoticeTodayChecked()) ...       // the start-up board
//
// Faults: a picture address that is not https is not fetched (logged); every
// download has a time-out; a failed download leaves its notice without a
// picture and logs one line. A missing list in an answer keeps the current
// one. Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {
class HttpClient;
class Sprite;
}  // namespace engine

namespace FZ2::SystemPopups {

class NoticeManager {
public:
    static constexpr const char* kDontShowKey = "DontShowNoticeToday";
    static constexpr const char* kLastTimeKey = "LastNoticeTime";
    static constexpr double kDownloadTimeoutSeconds = 20.0;

    struct NoticeItem {
        int32_t Index = 0;  // the entry's seq
        std::string Url;    // title picture
        std::shared_ptr<engine::Sprite> Image;
        std::string Description;
        int32_t lineCount = 0;
        int32_t Type = 0;  // 1 update, 2 out-link, other plain
        std::string Link;
    };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Absent until the first enabled notice block.
    std::optional<std::vector<NoticeItem>> NoticeItemList;
    // The board was queued as a start-up popup during this run.
    bool IsOpened = false;
    // The position in NoticeItemList of a notice whose picture arrived.
    engine::Event<int>& ImageDownloadFinished() { return imageDownloadFinished_; }

    void SetHttp(std::weak_ptr<engine::HttpClient> client, std::filesystem::path trustCa);
    // The device's local clock (tests step their own).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    void SetNoticeItemList(const nlohmann::ordered_json& list);
    bool IsDontShowNoticeTodayChecked() const;
    void SetDontShowNoticeToday();
    bool IsUpdateNoticeExisted() const;

    // 100-nanosecond ticks since 1 January of year 1 on the local clock, as
    // "LastNoticeTime" stores them, and back to a local calendar day number.
    static int64_t TicksOf(std::chrono::system_clock::time_point moment);
    static int64_t LocalDayOfTicks(int64_t ticks);

private:
    void Download(size_t position);
    std::chrono::system_clock::time_point Now() const;

    std::weak_ptr<engine::HttpClient> http_;
    std::filesystem::path trustCa_;
    Clock clock_;
    uint64_t generation_ = 0;  // a newer list drops older downloads' answers
    engine::Event<int> imageDownloadFinished_;
    // Downloads answer after the manager is gone only into nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2::SystemPopups
