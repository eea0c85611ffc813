#pragma once
// The analytics manager every analytics event logs itself to: one service
// per back end, reached by its kind. Events name the kind they log to; a
// kind with no service registered logs nothing.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Voxtel::Analytics {

// A parameter value: nothing, a 32-bit integer, a single-precision float
// (rounded to 6 decimals on the wire) or a text.
using AnalyticsValue = std::variant<std::monostate, int, float, std::string>;
// Parameters in the order they go on the wire; no list at all is not the
// same as an empty one ("params" null against []).
using AnalyticsArgs = std::optional<std::vector<std::pair<std::string, AnalyticsValue>>>;

// The back ends: the publisher's analytics service, the mobile analytics
// SDK, the attribution SDK.
enum class AnalyticsServiceType { Voxtel, Firebase, Adjust };

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual void LogEvent(AnalyticsServiceType service, const std::string& eventName, const AnalyticsArgs& args) = 0;
};

}  // namespace Voxtel::Analytics

namespace FZ2 {

// A processed store purchase as the analytics back ends need it.
struct AnalyticsPurchase {
    std::string productId;      // the game's product id
    std::string storeProductId; // the store's product id
    double localizedPrice = 0;  // in `isoCurrencyCode`
    std::string isoCurrencyCode;
    std::string transactionId;
};

// The analytics handler as the store purchasing service calls it (registry
// key IAnalyticsHandler): a processed purchase goes to the mobile analytics
// and attribution SDKs.
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;
    virtual void LogIAPEvent(const Voxtel::Analytics::AnalyticsArgs& args, const AnalyticsPurchase& product,
                             bool isRestored) = 0;
};

}  // namespace FZ2
