/*
 * Keeps the play field and the UI clear of the ad banner. OnEnable places the component and
 * subscribes to the show and hide events; OnDisable unsubscribes. Each event starts a routine that
 * waits Delay() seconds and then calls Place(). The pool and the bus are held weakly, so once the
 * pool is gone the component places itself as if no banner showed.
 */
#include "ads/game/BannerLayout.h"

#include "ads/game/AdsPoolMgr.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace FZ2 {

BannerAwareComponent::BannerAwareComponent(BannerLayoutParts parts, const char* name) : parts_(std::move(parts)) {
    if (!parts_.pool.lock()) throw BannerLayoutParts::Missing(name, "ad pool manager");
    if (!parts_.bus.lock()) throw BannerLayoutParts::Missing(name, "event bus");
}

bool BannerAwareComponent::BannerShowing() const {
    auto pool = parts_.pool.lock();
    return pool && pool->IsBannerShowing();
}

Voxtel::Ads::AdRect BannerAwareComponent::BannerRect() const {
    auto pool = parts_.pool.lock();
    return pool ? pool->GetBannerRect() : Voxtel::Ads::AdRect{};
}

void BannerAwareComponent::OnEnable() {
    Place();
    if (auto bus = parts_.bus.lock()) {
        bus->RegisterEvent(this, &BannerAwareComponent::OnShowBanner);
        bus->RegisterEvent(this, &BannerAwareComponent::OnHideBanner);
    }
}

void BannerAwareComponent::OnDisable() {
    if (auto bus = parts_.bus.lock()) {
        bus->UnregisterEvent(this, &BannerAwareComponent::OnShowBanner);
        bus->UnregisterEvent(this, &BannerAwareComponent::OnHideBanner);
    }
}

void BannerAwareComponent::OnShowBanner(const Voxtel::GameEvent::ShowBannerEvent&) { StartRoutine(PlaceLater(Delay())); }
void BannerAwareComponent::OnHideBanner(const Voxtel::GameEvent::HideBannerEvent&) { StartRoutine(PlaceLater(Delay())); }

engine::Routine BannerAwareComponent::PlaceLater(double seconds) {
    co_await engine::WaitSeconds(seconds);
    Place();
}

void ReplacementForBanner::ReplacePosition() {
    // Starts from the stored position, not the current one, so repeated calls don't add up: y 2.0
    // with a banner height of 100 gives 3.0 however often it runs.
    engine::Vec3 p = _originalLacalPosition;
    if (BannerShowing()) p.y += BannerRect().height * 0.01f;
    if (engine::GameObject* self = GetGameObject()) self->SetLocalPosition(p);
}

void UIAnchorForBanner::ReplaceUIPosition() {
    engine::CameraAnchor* anchor = _anchor.Get();
    if (!anchor) return;
    if (parts_.camera2d)
        if (engine::Camera* camera = parts_.camera2d()) anchor->SetCamera(camera);
    float y = 0;
    if (BannerShowing()) {
        const Voxtel::Ads::ScreenMetrics screen = parts_.screen ? parts_.screen() : Voxtel::Ads::ScreenMetrics::Current();
        y = BannerRect().height + 0.5f * engine::Screen::SafeArea().y;
        // With a height of 100, a safe area y of 40 and a configured offset of 10, the anchor ends
        // at 100 + 20 + 10 = 130, or 150 on a tablet narrower than 4 inches.
        if (screen.IsTablet() && screen.WidthInches() < 4.0f) y += 20.0f;
    }
    anchor->SetOffset({_offset.x, y + _offset.y});
    anchor->Apply();
}

}  // namespace FZ2
