#pragma once
// What the shot road uses of Level play beyond LevelPlayServices.h.
//
// The score manager is looked up in the service registry under this
// interface (Voxtel::Manager::Get<IGamePlay_ScoreManager>()): the play scene
// registers its real score manager (or an adapter) under it. A missing
// service is tolerated: no points are added.
namespace FZ2 {

// The level's score (GamePlay_ScoreManager).
class IGamePlay_ScoreManager {
public:
    virtual ~IGamePlay_ScoreManager() = default;
    // Adds points: +20 a popped bubble, the pot score of a bubble that falls
    // into a pot, +500 a goal piece that reaches the goal.
    virtual void AddScore(int points) = 0;
};

}  // namespace FZ2
