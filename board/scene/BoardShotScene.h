#pragma once
// The scene objects of the shot road around a bubble field
// (BoardFieldBuilder): the two side walls ("Left_Wall", "Right_Wall"), the
// ceiling above row 0 ("TopBlocker", a child of the field container so it
// scrolls with the field), the five pots ("Hole_1" ... "Hole_5") with the
// floor ("Bottom_Wall") and the catch below it ("Emergency_Wall"), the
// launcher (base, the turning head "Cannon_top" with GamePlay_Canon_Top and
// GamePlay_AimLine, the shoot point, the shot start point, the next-bubble
// point, the swap pivot, the swap button over the next bubble, the move
// counter), the shot queue and the pop
// component with its insect parent ("Obstacle_Set").
//
// Layout in the board's own units (6.4 x 9.6, centre at 0; the play scene
// scales the whole board to fit between its top and bottom bars): the
// launcher's pivot at (0, -3.55) with its dome around the pivot, the next
// bubble at (-0.9, -3.62) and the move counter at (0.75, -3.45), clear of the
// pots along the bottom edge (y -4.55, 1.28 wide each, their pictures
// standing on y -4.8), the walls just outside x = +/-3.2.
//
// BoardShotServices registers the components in the service registry (the
// pop component and the shot queue under their interfaces and classes, a
// new SpringPhysicsManager, the bubble's shot road, a LauncherExtrasLink over
// the shot queue under its class and IShootManagerLink) and removes them again
// when its object is destroyed; the play scene's own registry component can
// do the same instead.
#include <array>
#include <memory>

#include "engine/core/Component.h"

namespace FZ2 {

struct BoardField;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_Canon_Top;
class GamePlay_AimLine;
class IBubbleShotRoad;
class IShootManagerLink;
class ILauncherExtras;

struct BoardShotObjects {
    engine::GameObject* root = nullptr;
    engine::GameObject* launcher = nullptr;
    engine::GameObject* cannon = nullptr;
    engine::GameObject* topBlocker = nullptr;
    engine::GameObject* leftWall = nullptr;
    engine::GameObject* rightWall = nullptr;
    engine::GameObject* bottomWall = nullptr;
    engine::GameObject* emergencyWall = nullptr;
    std::array<engine::GameObject*, 5> pots{};
    // Over the next bubble: press and release swap the launcher's bubbles.
    engine::GameObject* swapButton = nullptr;
    GamePlay_ShootManager* shootManager = nullptr;
    GamePlay_DestroyBubble* destroyBubble = nullptr;
    GamePlay_Canon_Top* canon_Top = nullptr;
    GamePlay_AimLine* aimLine = nullptr;
};

class BoardShotSceneBuilder {
public:
    static constexpr float kLauncherX = 0.0f;
    static constexpr float kLauncherY = -3.55f;
    static constexpr float kNextX = -0.9f;
    static constexpr float kNextY = -3.62f;
    static constexpr float kPotY = -4.55f;
    static constexpr float kPotWidth = 1.28f;
    static constexpr float kSwapButtonRadius = 0.35f;
    static constexpr float kWallX = 3.2f;

    // Builds the objects under `parent` (the active scene when null) around
    // the field; the ceiling goes into the field's container.
    static BoardShotObjects Create(const BoardField& field, engine::GameObject* parent = nullptr);
};

// Registers the shot road's services for as long as its object lives.
class BoardShotServices : public engine::Component {
public:
    void Register(const BoardShotObjects& objects);
    // The bubble's shot road and the extras' link over the shot queue made
    // by Register (the board's parts take them from here).
    std::shared_ptr<IBubbleShotRoad> ShotRoad() const { return shotRoad_; }
    std::shared_ptr<IShootManagerLink> ShootLink() const { return shootLink_; }
    std::shared_ptr<ILauncherExtras> LauncherExtras() const { return launcherExtras_; }

protected:
    void OnDestroy() override;

private:
    bool registered_ = false;
    std::shared_ptr<IBubbleShotRoad> shotRoad_;
    std::shared_ptr<IShootManagerLink> shootLink_;
    std::shared_ptr<ILauncherExtras> launcherExtras_;
};

}  // namespace FZ2
