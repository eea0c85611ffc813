#pragma once
// The game-server commands the pets popup and the pet tutorial send: the
// honey and token exchanges that unlock and upgrade a pet, and the claim of
// a pet's free trial. The server decides; its answers store the pet and the
// balances (net/protocol/EconomyCommands) before the popup hears of them.
#include <functional>
#include <string>

namespace FZ2 {

class IPetCommands {
public:
    virtual ~IPetCommands() = default;
    // The honey exchange for a pet ("buy" or "upg"). `price` is the price the
    // panel shows (it goes into the spend-honey event). `done` hears the
    // answer's result and the pet it names (0 when none), or "" when the
    // request was dropped or its answer unreadable.
    virtual void ExchangeHoney(int price, int petIndex, const std::string& action,
                               std::function<void(const std::string& result, int petIndex)> done) = 0;
    // The token exchange; its answer handles its own refusals and the pet's
    // purchase effect.
    virtual void ExchangeTicket(int petIndex, const std::string& action) = 0;
    // Claims the free trial of a pet.
    virtual void ClaimFreeTrial(int petIndex) = 0;
};

// Through the game server's request queue.
class NetPetCommands : public IPetCommands {
public:
    void ExchangeHoney(int price, int petIndex, const std::string& action,
                       std::function<void(const std::string& result, int petIndex)> done) override;
    void ExchangeTicket(int petIndex, const std::string& action) override;
    void ClaimFreeTrial(int petIndex) override;
};

}  // namespace FZ2
