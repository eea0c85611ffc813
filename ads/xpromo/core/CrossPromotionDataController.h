#pragma once
// The cross-promotion SDK's settings, server address and key, its UI root
// and debugger objects, and the banner's background colour.
#include <memory>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"
#include "engine/core/GameObject.h"

namespace Voxtel::CrossPromotion::Core {

class CrossPromotionDataController : public ICrossPromotionDataController {
public:
    // Loads the settings asset; the test server's address in debug mode,
    // the live one otherwise.
    CrossPromotionDataController(std::string adKey, bool debugMode);
    ~CrossPromotionDataController() override;

    const std::string& GetUrl() const override { return url_; }
    std::shared_ptr<const CrossPromotionConfig> GetConfig() const override { return config_; }
    // Makes the UI root from the settings' UI template (replacing an earlier
    // one), keeps it across scenes, and makes sure the SDK's clock runs.
    void CreateUI(std::weak_ptr<ICrossPromotionController> controller,
                  std::weak_ptr<ICrossPromotionAnalytics> analytics) override;
    ICrossPromotionUI* GetUI() const override { return ui_.Get(); }
    const std::string& GetAdKey() const override { return adKey_; }
    // Shows the debugger made from the settings' template (once; again
    // later). Developer builds only register that template.
    void OpenDebugger(const std::string& devKey, const std::string& liveKey) override;
    engine::Color GetBannerBackgroundColor() const override { return bannerBackgroundColor_; }
    void SetBannerBackgroundColor(engine::Color color) override { bannerBackgroundColor_ = color; }
    void Dispose() override;

    engine::GameObject* UIObject() const { return uiObject_.Get(); }
    engine::GameObject* DebuggerObject() const { return debuggerUI_.Get(); }

private:
    std::string url_;
    std::string adKey_;
    std::shared_ptr<const CrossPromotionConfig> config_;
    engine::ObjectRef uiObject_;
    engine::WeakRef<ICrossPromotionUI> ui_;
    engine::ObjectRef debuggerUI_;
    engine::Color bannerBackgroundColor_{1, 1, 1, 1};
};

}  // namespace Voxtel::CrossPromotion::Core
