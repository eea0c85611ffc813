#pragma once
// Obstacle_Larva: the component of the larva bubble's picture. The larva's
// rules and its disappearing belong to the board code; the component does
// nothing of its own. Main thread only.
#include "engine/core/Component.h"

namespace FZ2 {

class Obstacle_Larva : public engine::Component {
public:
    void Init() {}

protected:
    void Start() override {}
};

}  // namespace FZ2
