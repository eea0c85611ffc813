/*
 * Wires the SDK's objects together on the first Initialize and afterwards forwards each call of
 * the facade to the controller or the data controller. The pointers to those two double as the
 * built state: while they are null, queries answer a default and commands return at once. The
 * settings are read first, because networks, resources, analytics and the controllers are built
 * from them, and the UI root comes last. The event table is older than all of these, being made in
 * the constructor, so handlers can be attached before anything is built.
 */
#include "ads/xpromo/core/CrossPromotionSdk.h"

#include <sys/utsname.h>

#include "ads/xpromo/analytics/CrossPromotionAnalytics.h"
#include "ads/xpromo/core/CrossPromotionController.h"
#include "ads/xpromo/core/CrossPromotionDataController.h"
#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/downloader/CrossPromotionResources.h"
#include "ads/xpromo/network/CrossPromotionNetworks.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "app/identity/UserInformation.h"
#include "app/settings/StaticSet.h"
#include "platform/identity/Uuid.h"

namespace Voxtel::CrossPromotion::Core {

// If uname fails, model and operatingSystem stay empty and only the version is filled. With
// machine "x86_64", sysname "Linux" and release "6.1.0" the result is "Desktop x86_64" and "Linux
// 6.1.0".
CrossPromotionDevice CrossPromotionDevice::Current() {
    CrossPromotionDevice device;
    utsname name{};
    if (uname(&name) == 0) {
        device.model = std::string("Desktop ") + name.machine;
        device.operatingSystem = std::string(name.sysname) + " " + name.release;
    }
    device.applicationVersion = StaticSet::AppVer;
    return device;
}

CrossPromotionSdk::CrossPromotionSdk(CrossPromotionEnvironment environment)
    : environment_(std::move(environment)),
      callbacks_(std::make_shared<CrossPromotionCallbacks>()),
      bannerSize_(Utils::DeviceDetectingUtils::IsTablet() ? engine::Vec2{728, 90} : engine::Vec2{320, 50}) {
    // Tests the member, since the parameter has already been moved from.
    if (!environment_.http) throw InitializationContainer::Missing("HTTP client");
}

CrossPromotionSdk::~CrossPromotionSdk() = default;

void CrossPromotionSdk::Initialize(const std::string& adKey, bool debugMode,
                                   std::shared_ptr<UserId::IUserInformation> userInformation) {
    if (!controller_) {
        userInformation_ = userInformation ? std::move(userInformation)
                                           : std::make_shared<UserId::UserInformation>(platform::NewUuidV4(), std::nullopt);
        auto dataController = std::make_shared<CrossPromotionDataController>(adKey, debugMode);
        dataController_ = dataController;
        auto config = dataController->GetConfig();
        // The configuration can be null here, so the networks then get an empty authority path and
        // a limit of 0.
        auto networks = std::make_shared<Network::CrossPromotionNetworks>(
            environment_.http, environment_.device, config ? config->CaFile : std::string(),
            config ? config->MaxAnswerBytes : 0);
        auto resources = std::make_shared<Downloader::CrossPromotionResources>(networks, dataController);
        analytics_ = std::make_shared<Analytics::CrossPromotionAnalytics>(networks, *dataController, userInformation_);
        auto internalCallbacks = std::make_shared<CrossPromotionInternalCallbacks>(callbacks_);
        InitializationContainer container(resources, networks, analytics_, dataController, internalCallbacks,
                                          userInformation_, environment_.placementSeed);
        auto controller = std::make_shared<CrossPromotionController>(container);
        // Set only once the container and controller exist: if building throws earlier, the next
        // Initialize builds again. controller_ and ratios_ are two interfaces of the same object.
        controller_ = controller;
        ratios_ = controller;
        // The UI root takes weak pointers, so the members assigned above must own the controller
        // and analytics before this call and keep them alive after it.
        dataController_->CreateUI(controller_, analytics_);
    }
    controller_->Initialize();
}

// Returns a copy, so the caller holds no reference into the controller.
std::optional<AdPlacementRatio> CrossPromotionSdk::PlacementRatio() const {
    return ratios_ ? ratios_->GetAdPlacementRatio() : std::nullopt;
}

bool CrossPromotionSdk::IsInitialized() const { return controller_ && controller_->IsInitialized(); }

void CrossPromotionSdk::Load(AdType adType) {
    if (controller_) controller_->Load(adType);
}

bool CrossPromotionSdk::IsLoaded(AdType adType) const { return controller_ && controller_->IsLoaded(adType); }

bool CrossPromotionSdk::Show(AdType adType) { return controller_ && controller_->Show(adType); }

bool CrossPromotionSdk::IsShowing(AdType adType) const { return controller_ && controller_->IsShowing(adType); }

void CrossPromotionSdk::Close(AdType adType) {
    if (controller_) controller_->Close(adType);
}

void CrossPromotionSdk::OpenDebugger(const std::string& devKey, const std::string& liveKey) {
    if (dataController_) dataController_->OpenDebugger(devKey, liveKey);
}

engine::Color CrossPromotionSdk::GetBannerBackgroundColor() const {
    return dataController_ ? dataController_->GetBannerBackgroundColor() : engine::Color::Black();
}

// A colour set before the first Initialize is dropped, not remembered, so set it afterwards.
void CrossPromotionSdk::SetBannerBackgroundColor(engine::Color color) {
    if (dataController_) dataController_->SetBannerBackgroundColor(color);
}

}  // namespace Voxtel::CrossPromotion::Core
