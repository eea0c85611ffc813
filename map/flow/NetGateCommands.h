#pragma once
// The gate commands over the game server's request queue: the "ck" report
// and the honey and token exchanges (net/protocol). LevelFlowServices binds
// IGateCommands to it.
#include "map/flow/LevelFlowPorts.h"

namespace FZ2 {

class NetGateCommands : public IGateCommands {
public:
    void RequestWhenGateKeyCheck(const std::string& zone, std::function<void(bool handled)> done) override;
    void ExchangeHoney(int price, const std::string& targetType, const std::string& targetId,
                       std::function<void(const std::string& result)> done) override;
    // The token exchange reports its answer's result once the answer has
    // been applied (its refusals have opened their own popups by then).
    void ExchangeTicket(const std::string& targetType, const std::string& targetId,
                        std::function<void(const std::string& result)> done) override;
};

}  // namespace FZ2
