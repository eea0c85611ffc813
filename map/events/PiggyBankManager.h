#pragma once
// The piggy bank: from its start level on, every new star the player wins
// puts a fixed number of points into a honey jar; from a purchasable count
// on the jar can be bought (one store product), and it stops growing when
// full. PiggyBankDataManager holds the event's values as the game
// information sends them; PiggyBankManager holds the rules (state, the
// world map's start-up showing, first-time flags and the daily record).
//
// The daily record keeps the moment the day's purchase popup stops counting
// as shown: the next local midnight, written and compared as local clock
// time, so the day turns at local midnight whatever the device's time zone.
//
// Fault model: an answer without a piggy-bank event keeps what the service
// had; an unreadable record is refused whole (one Warning); an unreadable
// daily record counts as "not shown today".
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ports/NeighbourServices.h"
#include "level/services/NeighbourServices.h"
#include "map/events/EventClock.h"

namespace FZ2::Events {

struct PiggyBankConstants {
    static constexpr const char* PiggyBankPopupKey = "piggy_bank_popup_{0}";
    static constexpr const char* PiggyBankPopupRecordFormat = "MM/dd/yyyy HH:mm";
    static constexpr const char* IsFirstReachLevelKey = "piggybank_isfirstreachlevel";
    static constexpr const char* IsFirstPurchasableKey = "piggybank_isfirstpurchasable";
    static constexpr const char* IsFirstFullKey = "piggybank_isfirstfull";
    static constexpr const char* ProductId = "fz2_499_piggy_bank";
    // A first-time flag: not happened, happened and not yet shown, shown.
    enum Flag { NotHappened = 0, Happened = 1, Shown = 2 };
};

// The piggy-bank record of the game information.
struct JSON_PiggyBankEventData {
    int32_t pid = 0;
    float price = 0.0f;
    int32_t start_gid = -1;
    int32_t adding_point = 0;
    int32_t buyable_point = 0;
    int32_t max_point = 0;
    int32_t mypoint = 0;
    // Throws std::invalid_argument on a missing or unreadable member.
    static JSON_PiggyBankEventData Read(const nlohmann::ordered_json& piggy);
};

class PiggyBankDataManager {
public:
    bool DataInitialized = false;

    void Init(const JSON_PiggyBankEventData& eventData);
    // The record as the game information carries it; false when refused.
    bool Init(const nlohmann::ordered_json& piggy);
    // The server's count of the player's points (a level report's answer).
    void SetServerPoints(int32_t points) { _curPoint = points; }

    int32_t CurPoint() const;  // capped at the maximum
    int32_t RawPoint() const { return _curPoint; }
    void AddCurPoint(int32_t points);
    void ResetPoints() { _curPoint = 0; }
    // "$ 4.99" (two decimals, group separators).
    std::string GetPiggyBankPrice() const;

    int32_t Pid() const { return _pid; }
    float Price() const { return _price; }
    int32_t StartLevel() const { return _startLevel; }
    int32_t AddingPerStar() const { return _addingPerStar; }
    int32_t PurchasableCount() const { return _purchasbleCount; }
    int32_t MaxCount() const { return _maxCount; }

private:
    int32_t _pid = 0;
    float _price = 0.0f;
    int32_t _startLevel = -1;
    int32_t _addingPerStar = 0;
    int32_t _purchasbleCount = 0;
    int32_t _maxCount = 0;
    int32_t _curPoint = 0;
};

class PiggyBankManager : public IPiggyBankManager, public Ports::IPiggyBankMarks {
public:
    enum class PiggyBankState { UnPurchasable = 0, Purchasable = 1, Full = 2 };

    PiggyBankManager(std::shared_ptr<PiggyBankDataManager> data, EventClock clock = EventClock::Engine(),
                     std::function<int32_t()> playerLevel = {}, std::function<std::string()> userId = {});

    bool IsAvailable() const override;
    PiggyBankState GetState() const;
    // The state a count of points falls in (capped points against the counts).
    PiggyBankState StateOf(int32_t cappedPoints) const;
    bool IsShowOnWorldMap();
    void RefreshShowWorldMap() override;

    bool IsPiggyBankPopupOpenedToday() const;
    void SavePopupOpened();
    // The stored local clock time of the record (absent or unreadable: now,
    // as local clock time), in seconds of the local calendar.
    int64_t GetPiggyBankRecordTime() const;
    void SavePiggyBankPopupRecord(int64_t localClockSeconds);
    std::string PopupKey() const;

    // The first-time flags.
    static int Flag(const char* key);
    static void SetFlag(const char* key, int value);

    // "MM/dd/yyyy HH:mm" of local-calendar seconds, and back (nullopt when
    // the text is not of that form).
    static std::string FormatRecord(int64_t localClockSeconds);
    static std::optional<int64_t> ParseRecord(const std::string& text);

    const std::shared_ptr<PiggyBankDataManager>& Data() const { return data_; }
    // The data service, taken when the events are wired (it is declared
    // after this service).
    void SetData(std::shared_ptr<PiggyBankDataManager> data) {
        if (data) data_ = std::move(data);
    }

private:
    int64_t LocalNow() const { return clock_.Now() + clock_.Offset(); }
    std::shared_ptr<PiggyBankDataManager> data_;
    EventClock clock_;
    std::function<int32_t()> playerLevel_;
    std::function<std::string()> userId_;
};

}  // namespace FZ2::Events
