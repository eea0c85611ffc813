/*
 * Keeps the piggy bank's event data and decides whether it is available, what state its points are
 * in and whether its popup is due on the world map. Event data enters through Init, and
 * AddCurPoint adds points and raises first-time flags in Preferences. IsShowOnWorldMap reads those
 * flags together with a daily record stored per user, and RefreshShowWorldMap marks the flags as
 * shown. The record is local clock time as text, written by FormatRecord and read by ParseRecord,
 * which must agree on the layout.
 */
#include "map/events/PiggyBankManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Preferences.h"
#include "map/events/EventJson.h"

namespace FZ2::Events {

using Voxtel::Util::Log;

namespace {

constexpr int64_t kDay = 86400;

// Floor division for times before 1970.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

JSON_PiggyBankEventData JSON_PiggyBankEventData::Read(const nlohmann::ordered_json& piggy) {
    JSON_PiggyBankEventData d;
    d.pid = static_cast<int32_t>(EventJson::Int(piggy, "pid"));
    d.price = static_cast<float>(EventJson::Number(piggy, "price"));
    d.start_gid = static_cast<int32_t>(EventJson::Int(piggy, "start_gid"));
    d.adding_point = static_cast<int32_t>(EventJson::Int(piggy, "adding_point"));
    d.buyable_point = static_cast<int32_t>(EventJson::Int(piggy, "buyable_point"));
    d.max_point = static_cast<int32_t>(EventJson::Int(piggy, "max_point"));
    d.mypoint = static_cast<int32_t>(EventJson::Int(piggy, "mypoint"));
    return d;
}

// ---- PiggyBankDataManager -------------------------------------------------------------

void PiggyBankDataManager::Init(const JSON_PiggyBankEventData& e) {
    _pid = e.pid;
    _price = e.price;
    _startLevel = e.start_gid;
    _addingPerStar = e.adding_point;
    _purchasbleCount = e.buyable_point;
    _maxCount = e.max_point;
    _curPoint = e.mypoint;
    // Until this is set, IsAvailable returns false whatever the other fields hold.
    DataInitialized = true;
}

bool PiggyBankDataManager::Init(const nlohmann::ordered_json& piggy) {
    try {
        // Read fills a temporary first, so an exception while reading leaves the fields of the
        // last good data untouched.
        Init(JSON_PiggyBankEventData::Read(piggy));
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[PiggyBankDataManager] The game information's piggy-bank event is unreadable (") +
                     e.what() + "); the last one stays.");
        return false;
    }
}

// _curPoint may run past _maxCount, since AddCurPoint stores the plain sum; the cap is applied on
// reading.
int32_t PiggyBankDataManager::CurPoint() const { return std::min(_curPoint, _maxCount); }

void PiggyBankDataManager::AddCurPoint(int32_t points) {
    const int32_t c = _curPoint, n = c + points;
    // True only for the addition that crosses the mark: with a mark of 100, 90 + 20 raises the
    // flag, while a later 110 + 20 does not. One large addition can raise both flags.
    if (c < _purchasbleCount && _purchasbleCount <= n)
        PiggyBankManager::SetFlag(PiggyBankConstants::IsFirstPurchasableKey, PiggyBankConstants::Happened);
    if (c < _maxCount && _maxCount <= n)
        PiggyBankManager::SetFlag(PiggyBankConstants::IsFirstFullKey, PiggyBankConstants::Happened);
    _curPoint = n;
}

std::string PiggyBankDataManager::GetPiggyBankPrice() const {
    // Rounding to whole cents absorbs float error: 4.99f times 100 is just under 499 and becomes
    // 499. For 1234.5 the result is "$ 1,234.50".
    const long long cents = std::llround(static_cast<double>(_price) * 100.0);
    const long long whole = (cents < 0 ? -cents : cents) / 100;
    std::string digits = std::to_string(whole), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%02lld", (cents < 0 ? -cents : cents) % 100);
    return std::string("$ ") + (cents < 0 ? "-" : "") + grouped + fraction;
}

// ---- PiggyBankManager -----------------------------------------------------------------

PiggyBankManager::PiggyBankManager(std::shared_ptr<PiggyBankDataManager> data, EventClock clock,
                                   std::function<int32_t()> playerLevel, std::function<std::string()> userId)
    : data_(std::move(data)), clock_(std::move(clock)), playerLevel_(std::move(playerLevel)), userId_(std::move(userId)) {
    // The methods below use data_ without a null check, so an empty one is created here.
    if (!data_) data_ = std::make_shared<PiggyBankDataManager>();
    if (!playerLevel_)
        playerLevel_ = [] {
            auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
            return user ? user->gid : 0;
        };
    if (!userId_)
        userId_ = [] {
            auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
            return user && user->uid ? std::string(*user->uid) : std::string();
        };
}

bool PiggyBankManager::IsAvailable() const {
    // A start level of -1 keeps the event off at any player level.
    return data_->DataInitialized && data_->StartLevel() != -1 && playerLevel_() >= data_->StartLevel();
}

PiggyBankManager::PiggyBankState PiggyBankManager::StateOf(int32_t cappedPoints) const {
    // With limits 100 and 200, 99 is UnPurchasable, 100 to 199 Purchasable and 200 Full.
    if (cappedPoints < data_->PurchasableCount()) return PiggyBankState::UnPurchasable;
    return cappedPoints >= data_->MaxCount() ? PiggyBankState::Full : PiggyBankState::Purchasable;
}

PiggyBankManager::PiggyBankState PiggyBankManager::GetState() const {
    if (data_->CurPoint() < data_->PurchasableCount()) return PiggyBankState::UnPurchasable;
    return data_->RawPoint() >= data_->MaxCount() ? PiggyBankState::Full : PiggyBankState::Purchasable;
}

bool PiggyBankManager::IsShowOnWorldMap() {
    if (!IsAvailable() || !Tarnwick::LocalData::LocalDataManager::Load_USER_INFO()) return false;
    // This query has a side effect: the first call of a local day writes the record and returns
    // true, and later calls that day depend on the flags.
    if (!IsPiggyBankPopupOpenedToday()) {
        SavePopupOpened();
        return true;
    }
    using C = PiggyBankConstants;
    if (Flag(C::IsFirstReachLevelKey) == C::Happened) return true;
    if (Flag(C::IsFirstPurchasableKey) == C::Happened && data_->CurPoint() >= data_->PurchasableCount()) return true;
    return data_->RawPoint() >= data_->MaxCount() && Flag(C::IsFirstFullKey) == C::Happened;
}

void PiggyBankManager::RefreshShowWorldMap() {
    using C = PiggyBankConstants;
    // Without this step a flag at Happened could keep bringing the popup up; flags in another
    // state stay as they are.
    for (const char* key : {C::IsFirstReachLevelKey, C::IsFirstPurchasableKey, C::IsFirstFullKey})
        if (Flag(key) == C::Happened) SetFlag(key, C::Shown);
}

int PiggyBankManager::Flag(const char* key) { return engine::Preferences::GetInt(key, PiggyBankConstants::NotHappened); }
void PiggyBankManager::SetFlag(const char* key, int value) { engine::Preferences::SetInt(key, value); }

std::string PiggyBankManager::PopupKey() const {
    std::string key = PiggyBankConstants::PiggyBankPopupKey;
    // The user id replaces the three characters {0}, giving each account its own record. The key
    // must contain them, or replace throws std::out_of_range.
    return key.replace(key.find("{0}"), 3, userId_());
}

bool PiggyBankManager::IsPiggyBankPopupOpenedToday() const { return GetPiggyBankRecordTime() > LocalNow(); }

void PiggyBankManager::SavePopupOpened() {
    // The record is the next local midnight: 200000 falls in day 2, so 172800 + 86400 = 259200 is
    // stored.
    const int64_t localMidnight = FloorDiv(LocalNow(), kDay) * kDay;
    SavePiggyBankPopupRecord(localMidnight + kDay);
}

int64_t PiggyBankManager::GetPiggyBankRecordTime() const {
    const std::string text = engine::Preferences::GetString(PopupKey());
    if (auto parsed = ParseRecord(text)) return *parsed;
    if (!text.empty()) Log::Warning("[PiggyBankManager] The daily record \"" + text + "\" is unreadable; it counts as not shown today.");
    return LocalNow();
}

void PiggyBankManager::SavePiggyBankPopupRecord(int64_t localClockSeconds) {
    engine::Preferences::SetString(PopupKey(), FormatRecord(localClockSeconds));
}

std::string PiggyBankManager::FormatRecord(int64_t seconds) {
    using namespace std::chrono;
    // Floor division keeps the time of day positive before 1970: -1 gives day -1 and 86399
    // seconds, the last day of 1969 at 23:59. Seconds are dropped, which midnight records do not
    // miss.
    const int64_t days = FloorDiv(seconds, kDay);
    const int64_t inDay = seconds - days * kDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02lld:%02lld", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60));
    return text;
}

std::optional<int64_t> PiggyBankManager::ParseRecord(const std::string& text) {
    using namespace std::chrono;
    unsigned month = 0, day = 0, hour = 0, minute = 0;
    int yearValue = 0, used = 0;
    // %n stores the number of characters read without counting as a field, so 5 fields and used ==
    // 16 mean the whole text matched.
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%2u/%2u/%4d %2u:%2u%n", &month, &day, &yearValue, &hour, &minute, &used) != 5 ||
        used != 16 || hour > 23 || minute > 59)
        return std::nullopt;
    const year_month_day date{year{yearValue}, std::chrono::month{month}, std::chrono::day{day}};
    // Rejects dates such as 02/30, which the field widths let through.
    if (!date.ok()) return std::nullopt;
    return static_cast<int64_t>(sys_days{date}.time_since_epoch().count()) * kDay + hour * 3600 + minute * 60;
}

}  // namespace FZ2::Events
