/*
 * Turns the server's notice list into typed items, fetches their https title pictures and
 * remembers the player's choice to hide the board for the rest of the day. A new list replaces the
 * old one whole and then starts its downloads; an answer puts its picture into the item at the
 * same position and raises the event. The HTTP client must be set before the list, since a
 * download that finds no client is not tried again. The hide choice is a flag plus a tick count in
 * the preferences, and it holds only while that tick count falls on today's local date.
 */
#include "store/system/NoticeManager.h"

#include <ctime>

#include "app/util/Log.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Sprite.h"

namespace FZ2::SystemPopups {

using Voxtel::Util::Log;

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// Days from 1 January of year 1 to the civil date (proleptic Gregorian).
int64_t DaysFromYearOne(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    const sys_days yearOne = std::chrono::year(1) / January / 1;
    return (date - yearOne).count();
}

std::string Text(const nlohmann::ordered_json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts 12 and "12" alike. A missing key, a fraction, or text that std::stoi cannot read or fit
// gives 0.
int32_t Int(const nlohmann::ordered_json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number_integer()) return it->get<int32_t>();
    if (it->is_string()) {
        try {
            return std::stoi(it->get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

}  // namespace

// On 2 January of year 1 at 00:00:01 local time, days is 1 and secondOfDay is 1, which gives
// 864,010,000,000 ticks.
int64_t NoticeManager::TicksOf(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t days = DaysFromYearOne(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday));
    const int64_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return days * kTicksPerDay + secondOfDay * kTicksPerSecond;
}

// Negative ticks need their own value: the division rounds toward zero, so -1 would otherwise land
// on day 0.
int64_t NoticeManager::LocalDayOfTicks(int64_t ticks) { return ticks < 0 ? -1 : ticks / kTicksPerDay; }

std::chrono::system_clock::time_point NoticeManager::Now() const {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

void NoticeManager::SetHttp(std::weak_ptr<engine::HttpClient> client, std::filesystem::path trustCa) {
    http_ = std::move(client);
    trustCa_ = std::move(trustCa);
}

void NoticeManager::SetNoticeItemList(const nlohmann::ordered_json& list) {
    if (!list.is_array()) {
        Log::Error("noticeInfoList == null");
        return;
    }
    std::vector<NoticeItem> items;
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            Log::Warning("[NoticeManager] a notice that is not an object is left out");
            continue;
        }
        NoticeItem item;
        item.Index = Int(entry, "seq");
        item.Url = Text(entry, "title_img");
        item.Description = Text(entry, "description");
        item.lineCount = Int(entry, "lines");
        item.Type = Int(entry, "notice_type");
        item.Link = Text(entry, "link_url");
        items.push_back(std::move(item));
    }
    NoticeItemList = std::move(items);
    // Raised before the downloads start, because each one keeps the current number and its answer
    // counts only while that number is unchanged.
    ++generation_;
    for (size_t i = 0; i < NoticeItemList->size(); ++i) Download(i);
}

void NoticeManager::Download(size_t position) {
    const std::string& url = (*NoticeItemList)[position].Url;
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("[NoticeManager] a notice picture that is not https is not fetched: \"" + url + "\"");
        return;
    }
    auto client = http_.lock();
    if (!client) {
        Log::Warning("[NoticeManager] no HTTP client; the notice pictures are not fetched");
        return;
    }
    auto request = engine::HttpRequest::Get(url).Timeout(kDownloadTimeoutSeconds).MaxBodyBytes(8 << 20);
    if (!trustCa_.empty()) request.TrustCa(trustCa_);
    const uint64_t generation = generation_;
    std::weak_ptr<bool> alive = alive_;
    client->Send(std::move(request), [this, alive, generation, position](const engine::HttpOperation& op) {
        // The expired test must come first: the other tests read members through this, which is
        // gone once alive_ is. The generation test keeps an older list's picture off a newer
        // notice at the same position.
        if (alive.expired() || generation != generation_ || !NoticeItemList || position >= NoticeItemList->size()) return;
        switch (op.Result()) {
            case engine::HttpResult::Success: break;
            case engine::HttpResult::ProtocolError:
            case engine::HttpResult::DataProcessingError: Log::Warning("Failed to download image."); return;
            default: Log::Warning(engine::HttpResultName(op.Result())); return;
        }
        const engine::Bytes& body = op.Body();
        auto sprite = engine::Sprite::FromBytes("Notice_" + std::to_string(position), body);
        if (!sprite) {
            Log::Warning("Failed to download image.");
            return;
        }
        (*NoticeItemList)[position].Image = std::move(sprite);
        // Raised after the picture is stored, so a listener can read it at this position.
        imageDownloadFinished_.Raise(static_cast<int>(position));
    });
}

bool NoticeManager::IsDontShowNoticeTodayChecked() const {
    if (engine::Preferences::GetInt(kDontShowKey, 0) == 0) return false;
    int64_t ticks = 0;
    try {
        const std::string stored = engine::Preferences::GetString(kLastTimeKey, "");
        ticks = stored.empty() ? 0 : std::stoll(stored);
    } catch (...) {
        Log::Warning("[NoticeManager] a damaged LastNoticeTime reads as 0");
        ticks = 0;
    }
    // Calendar days are compared, not 24 hours: a choice made at 23:59 ends one minute later, at
    // midnight.
    return LocalDayOfTicks(ticks) == LocalDayOfTicks(TicksOf(Now()));
}

// Toggles today's state, not the raw flag: a flag left at 1 from yesterday reads as unchecked, so
// the call renews the time instead of clearing the flag.
void NoticeManager::SetDontShowNoticeToday() {
    if (IsDontShowNoticeTodayChecked()) {
        engine::Preferences::SetInt(kDontShowKey, 0);
    } else {
        engine::Preferences::SetInt(kDontShowKey, 1);
        engine::Preferences::SetString(kLastTimeKey, std::to_string(TicksOf(Now())));
    }
    engine::Preferences::Save();
}

bool NoticeManager::IsUpdateNoticeExisted() const {
    if (!NoticeItemList) return false;
    for (const auto& item : *NoticeItemList)
        if (item.Type == 1) return true;
    return false;
}

}  // namespace FZ2::SystemPopups
