/*
 * Forwards the gate commands to the network protocol classes and reduces the honey answer to the
 * plain result text its callers compare.
 */
#include "map/flow/NetGateCommands.h"

#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_data.h"

namespace FZ2 {

void NetGateCommands::RequestWhenGateKeyCheck(const std::string& zone, std::function<void(bool handled)> done) {
    Network::Protocol_m_json_game_data::RequestWhenGateKeyCheck(zone, std::move(done));
}

void NetGateCommands::ExchangeHoney(int price, const std::string& targetType, const std::string& targetId,
                                    std::function<void(const std::string& result)> done) {
    Network::Protocol_m_json_exchange_honey::Request(
        price, targetType, targetId, "", "",
        [done = std::move(done)](const std::optional<Network::JSON_Exchange_Honey_Root>& root) {
            // A missing root becomes blank text. That equals neither "1" nor "-1", so Popup_Unlock
            // handles it like any other failure.
            if (done) done(root ? root->result : std::string());
        });
}

void NetGateCommands::ExchangeTicket(const std::string& targetType, const std::string& targetId,
                                     std::function<void(const std::string& result)> done) {
    // The token protocol already reports plain result text, so the callback goes through
    // unwrapped.
    Network::Protocol_m_json_exchange_ticket::Request(targetType, targetId, "", std::move(done));
}

}  // namespace FZ2
