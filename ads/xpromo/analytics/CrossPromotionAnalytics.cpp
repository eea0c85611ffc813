/*
 * Sends the cross-promotion analytics through the networks object, either to a ready-made postback
 * address or as a log entry built from the stored address and ad key.
 */
#include "ads/xpromo/analytics/CrossPromotionAnalytics.h"

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "app/identity/UserInformation.h"

namespace Voxtel::CrossPromotion::Analytics {

// The data controller is read here and not kept, so its configuration, address and ad key must be
// available before this object is built.
CrossPromotionAnalytics::CrossPromotionAnalytics(std::shared_ptr<Core::ICrossPromotionNetworks> networks,
                                                 const Core::ICrossPromotionDataController& dataController,
                                                 std::shared_ptr<UserId::IUserInformation> userInformation)
    : networks_(std::move(networks)),
      config_(dataController.GetConfig()),
      userInformation_(std::move(userInformation)),
      url_(dataController.GetUrl()),
      adKey_(dataController.GetAdKey()) {}

void CrossPromotionAnalytics::LogAdImpressionPostback(const std::string& url) {
    // The configuration supplies the timeout; without one the postback is silently dropped, and
    // Send does the same.
    if (!config_) return;
    networks_->SendAnalyticsProtocol(url, config_->NetworkTimeOut);
}

void CrossPromotionAnalytics::Send(const std::string& logType, const std::string& adId,
                                   std::optional<std::map<std::string, std::string>> parameters) {
    if (!config_) return;
    // With no user information the entry is still sent, only without a user id.
    networks_->SendAnalyticsProtocol(url_, logType, adKey_, adId,
                                     userInformation_ ? userInformation_->UserId() : std::nullopt, parameters,
                                     config_->NetworkTimeOut);
}

}  // namespace Voxtel::CrossPromotion::Analytics
