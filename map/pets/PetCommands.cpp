/*
 * Passes the pet commands on as protocol requests, with the pet index sent as text. Only the honey
 * exchange reports back to its caller; the other two hand over no callback.
 */
#include "map/pets/PetCommands.h"

#include "data/records/TableValues.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

void NetPetCommands::ExchangeHoney(int price, int petIndex, const std::string& action,
                                   std::function<void(const std::string& result, int petIndex)> done) {
    Network::Protocol_m_json_exchange_honey::Request(
        price, "pet", std::to_string(petIndex), action, "",
        [done = std::move(done)](const std::optional<Network::JSON_Exchange_Honey_Root>& root) {
            if (!done) return;
            if (!root) return done("", 0);
            // Stays 0 when the answer names no pet or its index is not a number; the result text
            // is passed on either way.
            int pet = 0;
            if (root->pet && root->pet->p_idx)
                pet = Tarnwick::LocalData::TryParseInt(*root->pet->p_idx).value_or(0);
            done(root->result, pet);
        });
}

void NetPetCommands::ExchangeTicket(int petIndex, const std::string& action) {
    Network::Protocol_m_json_exchange_ticket::Request("pet", std::to_string(petIndex), action);
}

void NetPetCommands::ClaimFreeTrial(int petIndex) { Network::Protocol_m_json_pet_free::Request(std::to_string(petIndex)); }

}  // namespace FZ2
