#pragma once
// The commands that move currency and goods. The server is the authority:
// every answer carries the new balances, which the responses copy into the
// saved records; the game never adds currency on its own.
//
// All are Direct requests (the player waits; dropped with the
// connection-lost popup when offline). Each request keeps its own callback;
// a request that is dropped, or whose answer reports no success, calls it
// back with the failure form (nullopt / false), so no screen waits for ever.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/services/NeighbourServices.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Network {

struct JSON_Buy_Item {
    std::string iid, cnt, valid_time;
};

struct JSON_PurchaseHistory {
    int32_t sid = 0;
    int32_t price = 0;
    std::string type;
};

struct JSON_Exchange_Honey_Root {
    std::string result;  // "1" done, "0" failed, "-1" not enough currency
    std::optional<ProfileAnswer> myinfo;
    std::optional<std::vector<JSON_Buy_Item>> item;
    std::optional<ZoneAnswer> game_zone;
    std::optional<PetAnswer> pet;
    bool hasResult = false;

    static JSON_Exchange_Honey_Root Read(const std::string& text);
};

struct JSON_Buy_Credit {
    std::string network_result;
    std::optional<ProfileAnswer> myinfo;
    std::string verified;
    std::optional<std::vector<JSON_PurchaseHistory>> purchase_list;

    static JSON_Buy_Credit Read(const std::string& text);
};

class Protocol_m_json_buy_credit {
public:
    using Callback = std::function<void(const std::optional<JSON_Buy_Credit>&)>;
    static uint32_t Request(const std::string& productId, Callback callback, const std::string& hid,
                            const std::string& signature, const std::string& signedData, const std::string& iapItem,
                            const std::string& receipt, const std::string& buyType, bool isRetry);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_exchange_honey {
public:
    using Callback = std::function<void(const std::optional<JSON_Exchange_Honey_Root>&)>;
    static uint32_t Request(int32_t price, const std::string& targetType, const std::string& targetId,
                            const std::string& action, const std::string& pIdx, Callback callback);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_exchange_ticket {
public:
    // Told the answer's result once the answer has done its own part (the
    // connection-lost popup for "0", the honey store for "-1"); "0" also when
    // the request failed. Optional.
    using Done = std::function<void(const std::string& result)>;
    static uint32_t Request(const std::string& targetType, const std::string& targetId, const std::string& action,
                            Done done = {});
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_daily_reward {
public:
    static uint32_t Request();
    static void Response(NetworkAnswer& answer);
};

struct NET_ADResultInfo {
    std::string ca_command;
    int32_t ticket = 0;
    int32_t reward_spin_idx = 0;
    std::string network_result;
    bool IsOk() const { return ca_command.empty(); }
};

class Protocol_m_json_ad_reward {
public:
    using Callback = std::function<void(const std::optional<NET_ADResultInfo>&)>;
    static uint32_t Request(const std::string& rewardId, const std::string& adWatched, Callback callback);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_spin {
public:
    // ok, fb_credit, reward_spin_idx, cool_time
    using Callback = std::function<void(bool, int32_t, int32_t, int64_t)>;
    static uint32_t Request(const std::string& spinType, const std::string& charge, Callback callback);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_token_shop {
public:
    // ticket, purchase_left_time, ok
    using Callback = std::function<void(int32_t, int32_t, bool)>;
    static uint32_t Request(int32_t productId, const std::string& purchaseType, Callback callback);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_pet_free {
public:
    static uint32_t Request(const std::string& pIdx);
    static void Response(NetworkAnswer& answer);
};

class Protocol_m_json_welcome {
public:
    // ok, fb_credit
    using Callback = std::function<void(bool, int32_t)>;
    static uint32_t Request(const std::string& adShow, Callback callback);
    static void Response(NetworkAnswer& answer);
};

// Level play's honey exchange (the in-play booster box and the five extra
// moves) through exchange_honey: the answer's result code and goods, or an
// empty result when the request was dropped or its answer unreadable.
class ExchangeHoneyRequest : public FZ2::IExchangeHoneyRequest {
public:
    void Request(int price, const std::string& kind, const std::string& itemId, const std::string& extra,
                 const std::string& priceRow, std::function<void(const Answer&)> callback) override;
    // The level-play form of an answer (goods whose ids or counts are not
    // numbers are left out).
    static Answer ToAnswer(const std::optional<JSON_Exchange_Honey_Root>& root);
};

// The zone rewrite of both exchanges: stored under the request's target id.
void RewriteExchangedZone(const ZoneAnswer& zone, const std::string& targetId);

}  // namespace FZ2::Network
