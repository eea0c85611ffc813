#pragma once
// The play scene's button for two extra moves from a rewarded ad: shown at
// level start when rewarded ads are enabled (GamePlay_Main), once per
// level. A tap hides it, plays the ad and, only when it was watched to its
// end, adds two moves. Nothing is claimed from the ads backend.
//
// Collaborators (AdsItemParts, taken once on its first frame): the ad port,
// level play's popups (the loading popup) and booster manager (the moves),
// the event bus (analytics); Missing is thrown without one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"

namespace FZ2 {
namespace Ports {
class IAdService;
}
class IPlayPopups;
class IGamePlay_ItemManager;
namespace GameEvent {
class IAnalyticsEvent;
}

struct AdsItemParts {
    std::weak_ptr<Ports::IAdService> ads;
    std::weak_ptr<IPlayPopups> popups;
    std::weak_ptr<IGamePlay_ItemManager> items;
    std::function<void(const GameEvent::IAnalyticsEvent&)> fire;
    std::function<int()> level;  // the level being played

    class Missing : public std::logic_error {
    public:
        explicit Missing(const std::string& what) : std::logic_error("AdsItem is built without its " + what) {}
    };
};

class AdsItem : public engine::Component {
public:
    using PartsProvider = std::function<AdsItemParts()>;
    static constexpr const char* kPurpose = "ingame_add_move";
    static constexpr int kMoves = 2;

    void SetParts(PartsProvider provider) { provider_ = std::move(provider); }
    void Click();

protected:
    void Awake() override;
    void Start() override;

private:
    void Wire(AdsItemParts parts);
    PartsProvider provider_;
    AdsItemParts parts_;
    bool wired_ = false;
};

}  // namespace FZ2
