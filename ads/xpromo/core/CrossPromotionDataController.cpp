/*
 * Loads the settings once and makes the UI root and the debugger from their templates. Without
 * settings, whether none were loaded or Dispose dropped them, CreateUI and OpenDebugger do
 * nothing.
 */
#include "ads/xpromo/core/CrossPromotionDataController.h"

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"

namespace Voxtel::CrossPromotion::Core {

using Utils::CrossPromotionLog;

CrossPromotionDataController::CrossPromotionDataController(std::string adKey, bool debugMode)
    : adKey_(std::move(adKey)), config_(CrossPromotionConfig::Load()) {
    if (config_) url_ = debugMode ? config_->DevUrl : config_->LiveUrl;
}

CrossPromotionDataController::~CrossPromotionDataController() = default;

void CrossPromotionDataController::CreateUI(std::weak_ptr<ICrossPromotionController> controller,
                                            std::weak_ptr<ICrossPromotionAnalytics> analytics) {
    if (!config_) return;
    if (auto* old = uiObject_.Get()) old->Destroy();
    // Cleared before the new root is made, so a failed attempt leaves GetUI without the old one.
    uiObject_.Reset();
    ui_.Reset();
    engine::GameObject* object = config_->InstantiatePrefab(config_->UIPrefab);
    if (!object) {
        CrossPromotionLog::Warning("[VCrossPromotion.DataController] No UI root: house ads cannot be shown.");
        return;
    }
    auto* ui = object->GetComponentInChildren<ICrossPromotionUI>(true);
    if (!ui) {
        CrossPromotionLog::Warning("[VCrossPromotion.DataController] The UI template \"" + config_->UIPrefab.name +
                                   "\" has no UI root component: house ads cannot be shown.");
        // The object already exists here, and no member refers to it yet, so it must be destroyed
        // before returning.
        object->Destroy();
        return;
    }
    // The banner's refresh counts on this clock; an existing instance is reused.
    if (!Utils::TimeScale::HasInstance()) object->AddComponent<Utils::TimeScale>();
    CrossPromotionConfig::DontDestroyOnLoadObject(object);
    uiObject_ = engine::ObjectRef(object);
    ui_ = engine::WeakRef<ICrossPromotionUI>(ui);
    // Called last, so GetUI already answers with this root during its set-up.
    ui->Initialize(std::move(controller), std::move(analytics), config_);
}

void CrossPromotionDataController::OpenDebugger(const std::string& devKey, const std::string& liveKey) {
    if (!config_) return;
    if (auto* debugger = debuggerUI_.Get()) {
        // A debugger that exists is only shown again; the keys of this call are not passed on.
        debugger->SetActive(true);
        return;
    }
    engine::GameObject* object = config_->InstantiatePrefab(config_->DebuggerUIPrefab);
    if (!object) return;
    if (auto* view = object->GetComponentInChildren<ICrossPromotionDebugger>(true))
        view->Initialize(devKey, liveKey, true);
    CrossPromotionConfig::DontDestroyOnLoadObject(object);
    debuggerUI_ = engine::ObjectRef(object);
}

void CrossPromotionDataController::Dispose() {
    // Drops only this object's share; the controllers hold their own pointers to the settings.
    config_.reset();
    if (auto* object = uiObject_.Get()) object->Destroy();
    if (auto* object = debuggerUI_.Get()) object->Destroy();
    uiObject_.Reset();
    ui_.Reset();
    debuggerUI_.Reset();
}

}  // namespace Voxtel::CrossPromotion::Core
