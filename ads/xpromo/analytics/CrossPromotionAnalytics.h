#pragma once
// The reports the cross-promotion server counts its house ads by: loaded,
// impression (with the ad's impression postback), skip, finish and click.
// Each is one PUT sent at once, never retried; its outcome is only logged.
#include <map>
#include <memory>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"

namespace Voxtel::CrossPromotion::Analytics {

class CrossPromotionAnalytics : public Core::ICrossPromotionAnalytics {
public:
    CrossPromotionAnalytics(std::shared_ptr<Core::ICrossPromotionNetworks> networks,
                            const Core::ICrossPromotionDataController& dataController,
                            std::shared_ptr<UserId::IUserInformation> userInformation);

    void LogAdLoaded(const std::string& adId) override { Send("loaded", adId); }
    void LogAdImpression(const std::string& adId) override { Send("impression", adId); }
    void LogAdImpressionPostback(const std::string& url) override;
    void LogAdSkip(const std::string& adId) override { Send("skip", adId); }
    void LogAdFinish(const std::string& adId) override { Send("finish", adId); }
    void LogAdClick(const std::string& adId, const std::map<std::string, std::string>& parameters) override {
        Send("click", adId, parameters);
    }

private:
    void Send(const std::string& logType, const std::string& adId,
              std::optional<std::map<std::string, std::string>> parameters = std::nullopt);

    std::shared_ptr<Core::ICrossPromotionNetworks> networks_;
    std::shared_ptr<const Core::CrossPromotionConfig> config_;
    std::shared_ptr<UserId::IUserInformation> userInformation_;
    std::string url_;
    std::string adKey_;
};

}  // namespace Voxtel::CrossPromotion::Analytics
