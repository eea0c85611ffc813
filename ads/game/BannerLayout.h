#pragma once
// Content that makes room for the banner at the bottom of the screen:
//   ReplacementForBanner   on the play field: lifts its local position by the
//                          banner's height x 0.01 world units while a banner shows
//   UIAnchorForBanner      on screen-anchored UI: its camera anchor's vertical
//                          offset becomes the banner's height (plus half the
//                          safe area's bottom inset, plus 20 on a small tablet)
//                          plus the configured offset
// Both place themselves when enabled, then again a short while after every
// banner event (0.2 s and 0.1 s), so the last event wins.
//
// Without a banner the anchor's offset is the configured offset, once (not
// twice): the configured offset is where the UI sits on a screen without ads.
//
// Collaborators (BannerLayoutParts, handed to the constructor):
//   field->AddComponent<ReplacementForBanner>(parts);
// the ad pool manager and the event bus are required; without them the
// constructor throws BannerLayoutParts::Missing.
#include <functional>
#include <memory>
#include <stdexcept>

#include "ads/service/Advertisements.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "level/layout/PlayLayout.h"

namespace Voxtel::GameEvent {
class IGameEventManager;
struct ShowBannerEvent;
struct HideBannerEvent;
}  // namespace Voxtel::GameEvent

namespace FZ2 {

class AdsPoolMgr;

struct BannerLayoutParts {
    std::weak_ptr<AdsPoolMgr> pool;
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus;
    // The scene's 2D UI camera (UIAnchorForBanner); null: the anchor's own.
    std::function<engine::Camera*()> camera2d;
    // The screen (the engine's when unset).
    std::function<Voxtel::Ads::ScreenMetrics()> screen;

    class Missing : public std::logic_error {
    public:
        explicit Missing(const std::string& who, const std::string& what)
            : std::logic_error(who + " is built without its " + what) {}
    };
};

class BannerAwareComponent : public engine::Component {
public:
    BannerAwareComponent(BannerLayoutParts parts, const char* name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Place() = 0;
    virtual double Delay() const = 0;
    bool BannerShowing() const;
    Voxtel::Ads::AdRect BannerRect() const;

    BannerLayoutParts parts_;

private:
    void OnShowBanner(const Voxtel::GameEvent::ShowBannerEvent&);
    void OnHideBanner(const Voxtel::GameEvent::HideBannerEvent&);
    engine::Routine PlaceLater(double seconds);
};

class ReplacementForBanner : public BannerAwareComponent, public IBannerAwareField {
public:
    explicit ReplacementForBanner(BannerLayoutParts parts) : BannerAwareComponent(std::move(parts), "ReplacementForBanner") {}
    void SetOriginalLocalPosition(engine::Vec3 position) override { _originalLacalPosition = position; }
    void ReplacePosition() override;
    engine::Vec3 OriginalLocalPosition() const { return _originalLacalPosition; }

protected:
    void Place() override { ReplacePosition(); }
    double Delay() const override { return 0.2; }

private:
    engine::Vec3 _originalLacalPosition{};
};

class UIAnchorForBanner : public BannerAwareComponent {
public:
    explicit UIAnchorForBanner(BannerLayoutParts parts) : BannerAwareComponent(std::move(parts), "UIAnchorForBanner") {}
    // The anchor to move and its offset without ads (design pixels); places
    // it at once.
    void Setup(engine::WeakRef<engine::CameraAnchor> anchor, engine::Vec2 offset) {
        _anchor = anchor;
        _offset = offset;
        ReplaceUIPosition();
    }
    void ReplaceUIPosition();

protected:
    void Place() override { ReplaceUIPosition(); }
    double Delay() const override { return 0.1; }

private:
    engine::WeakRef<engine::CameraAnchor> _anchor;
    engine::Vec2 _offset{};
};

}  // namespace FZ2
