#pragma once
// One world-map stage: ten level balls along the road, the decorations, the
// gate at the top, drifting clouds while the stage is still locked, and an
// ambient particle effect. A pooled object: the window of stages takes it
// from the world pool and resets it for a stage number. Its picture is
// taken only while the window shows it (ShowPicture) and let go when it
// goes back to the pool, so only the pictures in view and the next ones
// are decoded.
//
// Stage n stands at local y = 5.1 (n - 1) - 3.6 under the map's canvas.
// Stages past the drawn ones reuse the drawn art (GameUtilsForWorldMap).
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "map/stage/WorldMapLinks.h"

namespace engine {
class SpriteLoad;
}

namespace FZ2 {

class LevelBall_X;
class Gate_X;

// A decoration (tappable ones bounce a little when pressed).
class Object_X : public engine::Component {
public:
    engine::WeakRef<engine::SpriteRenderer> Sprite;
    void Place(const std::string& sprite, int order, bool clickable);
    void OnPress();

private:
    bool subscribed_ = false;
};

class Stage_X : public engine::Component {
public:
    static constexpr float PlusPosY = 5.1f;

    int32_t stageNum = 0;
    std::array<engine::WeakRef<LevelBall_X>, 10> levelBalls;
    engine::WeakRef<engine::SpriteRenderer> imgMap_SpriteRenderer;
    std::map<int32_t, engine::WeakRef<Object_X>> objectList;
    engine::WeakRef<Gate_X> gate;
    std::array<engine::ObjectRef, 3> cloudLayers;
    engine::ObjectRef _commingSoonCloudlayer;
    std::vector<engine::WeakRef<engine::SpriteRenderer>> _cloudList;
    engine::ObjectRef _commingSoonCloud;
    engine::ObjectRef _particleObject;
    int32_t _fixedStage = 0;

    // Rebuilds the stage for stage number n.
    void Reset(int32_t n, const WorldMapLinks& links);
    // The clouds' colour while the map is dragged (t = 1: faded out).
    void LerpCloudColors(float t);
    // World position of ball index i (0..9).
    engine::Vec3 BallWorldPosition(int32_t index) const;
    engine::Vec3 BallLocalPosition(int32_t index) const;
    engine::Vec3 GateLocalPosition() const;
    engine::Vec3 GateWorldPosition() const;
    bool BallsPlaced() const { return ballsPlaced_; }
    // Takes the stage's picture or lets it go; a stage is reset without it.
    // With `now` (a stage in view) the picture is there when this returns;
    // otherwise (the next stage, out of view) it is decoded on a worker
    // thread and shown when ready. A picture another view holds is shared.
    // A missing picture leaves the stage empty (the sky shows through).
    void ShowPicture(bool shown, bool now = true);
    bool PictureShown() const { return pictureShown_; }
    // Whether the picture is still being decoded.
    bool PictureLoading() const { return pictureLoad_ != nullptr; }
    // The picture of an art stage (1 ...), held by the caller; null when it
    // is missing.
    static std::shared_ptr<engine::Sprite> Picture(int32_t artStage);

protected:
    void OnDespawned() override;
    void LateUpdate() override;

private:
    void ClearPooled();
    void SetStage();
    void PlaceObjects();
    void PlaceGate();
    void PlaceClouds();
    void PlaceParticles();
    static engine::Routine BallsRoutine(engine::WeakRef<Stage_X> self);
    void SetBalls(int32_t from);
    static engine::Routine DriftCloud(engine::WeakRef<engine::SpriteRenderer> cloud);

    WorldMapLinks links_;
    engine::RoutineHandle ballsRoutine_;
    bool ballsPlaced_ = false;
    bool pictureShown_ = false;
    std::shared_ptr<engine::SpriteLoad> pictureLoad_;  // the picture being decoded
    void TakePicture();
};

}  // namespace FZ2
