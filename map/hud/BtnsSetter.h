#pragma once
// The world map's HUD buttons: the side buttons (messages, invite, pets,
// starter pack, the maker's promoted game), the top bar's "+" buttons,
// settings and quick start.
// BtnsSetter places the side buttons at the screen corners and decides
// which show; each button opens its popup when tapped.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

class BtnsSetter : public engine::Component {
public:
    engine::WeakRef<engine::CameraAnchor> _messageButton;
    engine::WeakRef<engine::CameraAnchor> _inviteButton;
    engine::WeakRef<engine::CameraAnchor> _friendsBtn;
    engine::WeakRef<engine::CameraAnchor> starterPackBtn;
    engine::WeakRef<engine::CameraAnchor> _crossPromotionBtn;
    engine::WeakRef<engine::SpriteRenderer> _crossPromotionImage;  // the promoted game's icon
    engine::WeakRef<engine::Label> _quickStartLevel;  // Btn_QuickStart's text

    void Force_Start();
    void UpdateStarterPack();
    // Online and with a promotion loaded: shown with the promoted game's
    // icon; otherwise hidden.
    void UpdateCrossPromotion();

    // The taps.
    static void OnHeartAdd();
    static void OnHoneyAdd();
    static void OnTokenAdd();
    static void OnOption();
    static void OnStarterPack();
    static void OnFriends();
    static void OnInvite();
    static void OnMessage();
    static void OnQuickStart();
    static void OnCrossPromotion();

    // What the message and invite buttons do, set by the friends layer's
    // wiring (unset: the invite popup, with a warning).
    static inline std::function<void()> MessageAction;
    static inline std::function<void()> InviteAction;

    // "Level " + the headmost level ("Level 1" without a profile).
    static std::string QuickStartText();

private:
    static void Place(engine::CameraAnchor* anchor, engine::AnchorPoint corner, engine::Vec2 offset);
};

}  // namespace FZ2
