#pragma once
// The maker's promoted game (kind CrossPromotion, template
// "Popup_CrossPromotion"): its large picture on "Img_CrossPromotion", a play
// button that takes the player to the game's store page, and a close
// button. The world map's cross-promotion button opens it once the
// promotion has loaded. Play reports the hit and the "cross_promo_landed"
// event and opens the store page (https or a store link only); the popup
// stays open. Before the promotion has loaded, play does nothing.
#include <any>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIImage;
}

namespace FZ2::SystemPopups {

class Popup_CrossPromotion : public PopupBase, public IPopupEnterState {
public:
    static constexpr const char* kSource = "WorldMap";

    void OnEnterState(const std::any& argument) override;
    void Force_Start();
    void SetBannerImage();
    void OnClickPlay();
    void OnCloseButtonClicked();

    static void BuildTemplate(engine::GameObject& root);

    engine::WeakRef<engine::UIImage> Img_CrossPromotion;
};

}  // namespace FZ2::SystemPopups
