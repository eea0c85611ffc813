#pragma once
// The maker's promotion of one of its other games (`CrossPromotionManager`,
// built by the ad layer): the world map's cross-promotion button and the
// promotion popup read what the promotion server answered through this
// port and report the player's views and hits back.
//
//   auto promotion = FZ2::Ports::Port<FZ2::Ports::ICrossPromotionList>::Get();
//   if (promotion && promotion->IsCrossPromotionSuccess()) ... promotion->SmallIcon() ...
#include <memory>
#include <string>

namespace engine {
class Image;
}

namespace FZ2::Ports {

class ICrossPromotionList {
public:
    virtual ~ICrossPromotionList() = default;
    // A promotion is ready to show (`isCrossPromotionSuceess`).
    virtual bool IsCrossPromotionSuccess() const = 0;
    // The downloaded small icon and large picture, or null.
    virtual std::shared_ptr<engine::Image> SmallIcon() const = 0;
    virtual std::shared_ptr<engine::Image> LargeIcon() const = 0;
    // The promoted game's store id and store address.
    virtual std::string TargetStoreId() const = 0;
    virtual std::string TargetStoreUrl() const = 0;
    // The view and hit reports.
    virtual void SendLod_View() = 0;
    virtual void SendLod_Hit() = 0;
};

}  // namespace FZ2::Ports
