#pragma once
// One level's button on a world-map stage: its number, the stars the player
// earned, the mode badge and the open (normal or boss) or grey image. A tap
// (not a drag of the map) opens the level-start popup, after fetching the
// level's map data when the stored one is stale.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class LevelBall_X : public engine::Component {
public:
    static constexpr int kModes = 5;

    // Parts, set by the stage template.
    std::array<engine::ObjectRef, kModes> _modeImageObjects;  // badge of mode m at m - 1
    std::array<engine::ObjectRef, 3> _starObjects;            // one, two, three stars
    engine::ObjectRef _normalLevelImageObject;
    engine::ObjectRef _bossLevelImageObject;
    engine::ObjectRef _unavailableLevelObject;
    engine::WeakRef<engine::HitShape> _boxCollider;
    engine::WeakRef<engine::Button> _button;
    engine::WeakRef<engine::Label> _levelText;
    float _onDownPosY = 0.0f;
    int32_t _level = 0;

    void SetLinks(const WorldMapLinks& links) { links_ = links; }

    // Shows the ball at its layout place with the level's number, stars,
    // mode and open state (see the stage's ball routine).
    void SetLevelBall(const std::string& ballNumber, int32_t level, int32_t index, engine::Vec3 position, bool placed);
    void EnableLevelButton();
    void SetLevelImageObject(bool enable);
    bool IsOpen() const;
    int32_t Level() const { return _level; }

    // The touch-down and tap of the tap area.
    void OnTouchDown();
    void OnTap();

protected:
    void Awake() override;

private:
    void SwitchAllOff();
    void OpenLevelStartRoad();

    WorldMapLinks links_;
    bool subscribed_ = false;
};

}  // namespace FZ2
