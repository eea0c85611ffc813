#pragma once
// The coming-soon popup (type CommingSoon, template
// "Popup_ComingSoon_Pollux"): a cloud with "Coming soon!" over the scene,
// without the blind layer. Each time it is shown its image starts opaque;
// closing it fades the image out over 0.5 s before the manager hides it.
// A tap anywhere on it closes it.
#include <functional>

#include "app/popups/PopupBase.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

class PopupComingSoon : public PopupBase {
public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::WeakRef<engine::UIImage> _comingSoonImage;  // the faded picture
    engine::WeakRef<engine::UIText> _comingSoonText;    // its label, faded with it

    // Fades the image to transparent (out-quad) and then calls the callback.
    // The fade ends without the callback when the popup is hidden first.
    void HidePopup(std::function<void()> animationFinishedCallback);

    void BindControls();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;

private:
    bool controlsBound_ = false;
};
