// Purchases, exchanges of honey and tokens, daily reward, ad rewards, the
// retry spin, the token shop, pet trials and the welcome-back gift. The
// server is the authority: every answer carries the new balances.
#include <algorithm>
#include <random>

#include "tools/standin/gameserver/GameServer.h"

namespace standin::gameserver {

namespace {

// Seconds, added to the current time when a free spin is taken. A paid spin leaves the stored end
// of the wait as it is.
constexpr int64_t kFreeSpinCoolSeconds = 24 * 3600;
constexpr int64_t kTokenShopCoolSeconds = 24 * 3600;

// The number of whole UTC days since the epoch, for a time in seconds: 172799 gives 1 and 172800
// gives 2. Daily claims are compared by this number, so a new reward is due at midnight UTC and
// not 24 hours after the last one.
int64_t UtcDay(int64_t now) { return now / 86400; }

// A price of -1 means not for sale, and Exchange refuses anything below 0. A price of 0 is a real
// offer that costs nothing.
struct Offer {
    int64_t price = -1;
    int64_t count = 0;
};

// Reads an item row or a price row alike, since both carry the same four columns. A missing price
// column leaves -1, so the offer can't be sold.
Offer ItemOffer(const nlohmann::json& row, bool onSale) {
    Offer o;
    o.price = Tables::Int(row, onSale ? "sale_price" : "normal_price", -1);
    o.count = Tables::Int(row, onSale ? "sale_cnt" : "normal_cnt", 0);
    return o;
}

// exchange_honey and exchange_ticket: `currency` is "honey" or "ticket".
OrderedJson Exchange(Call& call, const std::string& currency) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    const std::string type = call.Field("target_type");
    const int64_t target = FieldInt(call, "target_id", -1);
    const std::string action = call.Field("action");
    // A reference into the local player, so the charge and whatever a grant adds land in the same
    // copy and are saved together.
    int64_t& balance = currency == "honey" ? player.honey : player.ticket;
    OrderedJson answer = OrderedJson::object();
    std::string result = "0";
    int64_t price = -1;
    // Set by the branch that finds something to sell, and run only after the price has been
    // checked and taken. A branch that finds nothing leaves it empty, or leaves the price at -1.
    std::function<void()> grant;

    if (type == "item" && currency == "honey") {
        const auto* item = call.tables.Row("SPEC_ITEM", static_cast<int32_t>(target));
        if (item) {
            const bool onSale = Tables::Text(*item, "onsale") == "1";
            Offer offer = ItemOffer(*item, onSale);
            // With p_idx the price comes from a row of its own, which must belong to the item
            // asked for through p_grp. An unknown row, or one of another item, turns into the
            // empty offer and its price of -1. Whether the sale columns apply is still decided by
            // the item's own row.
            if (!call.Field("p_idx").empty()) {
                const auto* row = call.tables.Row("SPEC_ITEM_PRICE_M", static_cast<int32_t>(FieldInt(call, "p_idx", -1)));
                offer = row && Tables::Int(*row, "p_grp", -1) == target ? ItemOffer(*row, onSale) : Offer{};
            }
            price = offer.price;
            // The offer is copied into the function because it goes out of scope before the call.
            // What is captured by reference lives until the end of Exchange.
            grant = [&, offer] {
                answer["item"] = OrderedJson::array(
                    {{{"iid", std::to_string(target)}, {"cnt", std::to_string(offer.count)}, {"valid_time", "0"}}});
            };
        }
    } else if (type == "key") {
        const auto* row = call.tables.Row("SPEC_GAME_ZONE", static_cast<int32_t>(target));
        if (row) {
            price = Tables::Int(*row, currency == "honey" ? "key_price" : "key_t_price", -1);
            grant = [&] {
                // A zone the account has no record of yet starts as a locked one, so unlocking
                // works the same for both.
                Zone zone = call.store.LoadZone(a.id, target).value_or(Zone{target, false, call.now, {}});
                zone.unlocked = true;
                call.store.SaveZone(a.id, zone);
                answer["game_zone"] = ZoneAnswer(call, zone);
            };
        }
    } else if (type == "token" && currency == "honey") {
        const auto* row = call.tables.Row("SPEC_TOKEN_PRICE_M", static_cast<int32_t>(target));
        if (row) {
            price = Tables::Int(*row, "price", -1);
            const int64_t tokens = Tables::Int(*row, "token", 0);
            // Only the local player changes here. The tokens are stored by the SavePlayer that
            // follows the grant.
            grant = [&, tokens] { player.ticket += tokens; };
        }
    } else if (type == "pet") {
        const auto* pet = call.tables.Row("SPEC_PET", static_cast<int32_t>(target));
        // A pet without a record counts as level 0, which means not owned. The record is taken as
        // it stands at the present time, and an end time above 0 then marks a trial.
        auto owned = call.store.LoadPet(a.id, target).value_or(Store::Pet{target, 0, 0}).At(call.now);
        const bool onTrial = owned.freeEndTime > 0;
        // Buying is open to a player who doesn't own the pet or has it on trial. A pet owned for
        // good falls through and is answered as nothing to sell.
        if (pet && action == "buy" && (owned.level == 0 || onTrial)) {
            price = Tables::Int(*pet, currency == "honey" ? "buy_honey" : "buy_ticket", -1);
            grant = [&, owned]() mutable {
                // A pet on trial keeps the level it has and a new one starts at 1. Clearing the
                // end time is what turns a trial into ownership.
                owned.level = std::max<int64_t>(1, owned.level);
                owned.freeEndTime = 0;
                call.store.SavePet(a.id, owned);
                answer["pet"] = {{"p_idx", std::to_string(owned.index)},
                                 {"p_lv", std::to_string(owned.level)},
                                 {"free_end_time", "0"}};
            };
        } else if (pet && action == "upg" && owned.level >= 1 && !onTrial &&
                   owned.level < Tables::Int(*pet, "max_lv", 1)) {
            // The price stands in the row of the level the pet has now: going from 3 to 4 is paid
            // by the row of level 3. Without such a row the price stays -1, and the grant below is
            // never run.
            const auto* level = call.tables.PetLevel(static_cast<int32_t>(target), static_cast<int32_t>(owned.level));
            if (level) price = Tables::Int(*level, currency == "honey" ? "pl_upg_honey" : "pl_upg_ticket", -1);
            grant = [&, owned]() mutable {
                owned.level += 1;
                call.store.SavePet(a.id, owned);
                answer["pet"] = {{"p_idx", std::to_string(owned.index)},
                                 {"p_lv", std::to_string(owned.level)},
                                 {"free_end_time", std::to_string(owned.TrialSecondsLeft(call.now))}};
            };
        }
    }

    // Result "0" is for nothing to sell and "-1" for too small a balance. In both cases nothing is
    // charged or stored.
    if (price < 0 || !grant) {
        call.Log("nothing to sell for " + type + " " + std::to_string(target) + (action.empty() ? "" : " " + action));
        result = "0";
    } else if (balance < price) {
        result = "-1";
    } else {
        // The charge comes first, then the grant, then the save. A token purchase changes the
        // player inside the grant, so saving before it would lose the tokens.
        balance -= price;
        grant();
        call.store.SavePlayer(a.id, player);
        result = "1";
    }
    // The player info is built after the charge, so it shows the new balance. The members a grant
    // left behind are added next to it.
    OrderedJson out{{"result", result}, {"myinfo", MyInfo(call, player)}};
    for (auto& [k, v] : answer.items()) out[k] = v;
    return out;
}

OrderedJson ExchangeHoney(Call& call) { return Exchange(call, "honey"); }
OrderedJson ExchangeTicket(Call& call) { return Exchange(call, "ticket"); }

OrderedJson DailyReward(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    // Worked out before the claim is recorded, because DailyRewardDay reads the last claimed day
    // that is overwritten below.
    const int64_t due = DailyRewardDay(call, player);
    if (player.dailyClaimedDay == UtcDay(call.now)) {
        call.Log("today's reward was already taken");
        return OrderedJson{{"daily_reward", {{"days", std::to_string(due)}, {"r_get", "1"}}},
                           {"myinfo", MyInfo(call, player)}};
    }
    const auto* row = call.tables.Row("SPEC_DAILY_REWARD", static_cast<int32_t>(due));
    // The day counts as claimed even if the table has no row for it. The answer then lacks the
    // r_type, r_idx and r_cnt members.
    OrderedJson reward{{"days", std::to_string(due)}, {"r_get", "1"}};
    if (row) {
        const std::string type = Tables::Text(*row, "r_type");
        const int64_t count = Tables::Int(*row, "r_cnt", 0);
        // Only honey and tickets change a balance here. A reward of another type is named in the
        // answer and nothing more is stored for it.
        if (type == "honey") player.honey += count;
        if (type == "ticket") player.ticket += count;
        reward["r_type"] = type;
        reward["r_idx"] = Tables::Text(*row, "r_idx");
        reward["r_cnt"] = Tables::Text(*row, "r_cnt");
    }
    player.dailyDays = due;
    player.dailyClaimedDay = UtcDay(call.now);
    call.store.SavePlayer(a.id, player);
    return OrderedJson{{"daily_reward", reward}, {"myinfo", MyInfo(call, player)}};
}

// A slot of the retry-spin wheel, drawn at random (1 when the table is empty).
int64_t DrawSpinSlot(Call& call) {
    const auto& wheel = call.tables.Static("respin")["spec_respin"];
    if (!wheel.is_array() || wheel.empty()) return 1;
    // One generator per thread, seeded once, so requests served on different threads don't share
    // its state.
    static thread_local std::mt19937 random{std::random_device{}()};
    return wheel[std::uniform_int_distribution<size_t>(0, wheel.size() - 1)(random)].value("spin_idx", 1);
}

OrderedJson AdReward(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    // Slot 0 tells that no slot was drawn, either because the ad wasn't watched or because the
    // reward was a ticket.
    int64_t slot = 0;
    if (call.Field("ad_watched") != "1") {
        call.Log("ad not watched: no reward");
    } else if (call.Field("reward_id") == "10") {
        // The retry spin's ad: the wheel's slot is drawn here.
        slot = DrawSpinSlot(call);
    } else {
        player.ticket += 1;
        call.store.SavePlayer(a.id, player);
    }
    return OrderedJson{{"ticket", player.ticket}, {"reward_spin_idx", slot}};
}

OrderedJson Spin(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    const auto& respin = call.tables.Static("respin");
    const int64_t price = respin.value("spin_price", 5);
    const bool charge = call.Field("charge") == "1";
    int result = 0;
    int64_t index = 0;
    // A paid spin needs the honey and ignores the wait. A free one needs the wait to be over and
    // ignores the honey. If the condition fails, the result and the slot stay 0 and nothing is
    // saved.
    if (charge ? player.honey >= price : player.spinFreeAt <= call.now) {
        if (charge)
            player.honey -= price;
        else
            player.spinFreeAt = call.now + kFreeSpinCoolSeconds;
        index = DrawSpinSlot(call);
        call.store.SavePlayer(a.id, player);
        result = 1;
    }
    // cool_time is the rest of the free spin's wait and never goes below 0. With spinFreeAt at
    // 1000 and the time at 940 it is 60, and from 1000 on it is 0.
    return OrderedJson{{"result", result},
                       {"fb_credit", player.honey},
                       {"reward_spin_idx", index},
                       {"cool_time", std::max<int64_t>(0, player.spinFreeAt - call.now)}};
}

OrderedJson TokenShop(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    const int64_t product = FieldInt(call, "product_id", -1);
    // Product 1 costs 5 tickets and product 2 costs 8. Another id, or a missing one, gets -1 and
    // is turned down before the kind of request is looked at.
    const int64_t price = product == 1 ? 5 : product == 2 ? 8 : -1;
    int result = 0;
    int64_t left = 0;
    if (price < 0) {
        call.Log("no such token shop product");
    } else if (call.Field("pt") == "reset") {
        // A reset succeeds without a charge and reports no time left.
        result = 1;
    } else if (call.Field("pt") == "buy" && player.ticket >= price) {
        player.ticket -= price;
        call.store.SavePlayer(a.id, player);
        result = 1;
        left = kTokenShopCoolSeconds;
    }
    return OrderedJson{{"result", result}, {"ticket", player.ticket}, {"purchase_left_time", left}};
}

OrderedJson PetFree(Call& call) {
    Account& a = *call.account;
    const int64_t index = FieldInt(call, "p_idx", -1);
    const auto* pet = call.tables.Row("SPEC_PET", static_cast<int32_t>(index));
    auto used = call.store.LoadPetFree(a.id);
    // A trial needs a known pet marked as free that this account hasn't tried before. The list of
    // used trials is kept apart from the pets, so it still counts once a trial has ended.
    if (!pet || Tables::Text(*pet, "is_free") != "1" || std::find(used.begin(), used.end(), index) != used.end()) {
        call.Log("no free trial for pet " + std::to_string(index));
        return OrderedJson{{"result", "0"}};
    }
    auto owned = call.store.LoadPet(a.id, index).value_or(Store::Pet{index, 0, 0}).At(call.now);
    // Only a pet the player doesn't have gets level 1 and an end time. One already there keeps its
    // level and end time, but its trial is marked as used all the same.
    if (owned.level == 0) {
        owned.level = 1;
        owned.freeEndTime = call.now + Tables::Int(*pet, "is_free_time", 86400);
    }
    call.store.SavePet(a.id, owned);
    call.store.AddPetFree(a.id, index);
    return OrderedJson{{"result", "1"},
                       {"pet",
                        {{"p_idx", std::to_string(owned.index)},
                         {"p_lv", std::to_string(owned.level)},
                         {"free_end_time", std::to_string(owned.TrialSecondsLeft(call.now))}}}};
}

OrderedJson Welcome(Call& call) {
    Account& a = *call.account;
    Player player = call.store.LoadPlayer(a.id);
    // The gift is paid once per due mark: the mark is cleared in the same save that stores the
    // honey, so a second call ends here with result 0.
    if (!player.welcomeDue) return OrderedJson{{"result", 0}, {"fb_credit", player.honey}};
    player.honey += call.Field("ad_show") == "1" ? 10 : 5;
    player.welcomeDue = 0;
    call.store.SavePlayer(a.id, player);
    return OrderedJson{{"result", 1}, {"fb_credit", player.honey}};
}

}  // namespace

// The step of the reward calendar that is due. It is 1 before the first claim, the claimed step
// again for the rest of that day, and then the next one, wrapping at the end. With 7 rows, step 3
// leads to 4 and step 7 gives 7 % 7 + 1 = 1. A skipped day doesn't reset the count. The row count
// is held at 1 or more, so an empty table can't cause a division by zero.
int64_t DailyRewardDay(Call& call, const Player& player) {
    const int64_t days = std::max<int64_t>(1, static_cast<int64_t>(call.tables.RowsOf("SPEC_DAILY_REWARD").size()));
    if (player.dailyClaimedDay < 0) return 1;
    if (player.dailyClaimedDay == UtcDay(call.now)) return player.dailyDays;
    return player.dailyDays % days + 1;
}

// The flag says that the command needs a signed key. The handlers above rely on it: they use
// call.account unchecked, and HandleCommand runs them only after a key matched an existing
// account.
void AddEconomyCommands(CommandTable& t) {
    t["exchange_honey"] = {true, ExchangeHoney};
    t["exchange_ticket"] = {true, ExchangeTicket};
    t["daily_reward"] = {true, DailyReward};
    t["ad_reward"] = {true, AdReward};
    t["spin"] = {true, Spin};
    t["token_shop"] = {true, TokenShop};
    t["pet_free"] = {true, PetFree};
    t["welcome"] = {true, Welcome};
}

}  // namespace standin::gameserver
