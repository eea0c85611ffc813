#pragma once
// The scene objects of the bubble field: the object carrying the field
// builder and the cluster finder, the container the scroll moves
// ("Bubble_Set_Transform") with the parent of the grid's bubbles inside it
// ("Bubbles_Transform"), the parent of falling bubbles
// ("DropingBubble_Set_Transform") and the scorpion's two patrol points.
//
// The root sits so that the twelve columns fill the 640 x 960 design frame
// with row 0 at the top; the play scene may move and scale it (the play
// field's fit). The caller registers the two components in the play scene's
// registry under their own classes.
#include "engine/core/GameObject.h"

namespace FZ2 {

class GamePlay_BubbleSetter;
class GamePlay_SameBubbleFinder;

struct BoardField {
    engine::GameObject* root = nullptr;
    GamePlay_BubbleSetter* setter = nullptr;
    GamePlay_SameBubbleFinder* finder = nullptr;
};

class BoardFieldBuilder {
public:
    static constexpr float kRootX = -2.93f;
    static constexpr float kRootY = 4.45f;
    static constexpr float kRootScale = 0.96f;

    // Builds the objects under `parent` (the active scene when null).
    static BoardField Create(engine::GameObject* parent = nullptr);
};

}  // namespace FZ2
