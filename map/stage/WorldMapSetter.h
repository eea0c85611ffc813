#pragma once
// The window of world-map stages around the stage the camera shows: stages
// v - 1 to v + 5 are out (taken from the world pool as they come near), and
// v - 6 and v + 6 go back to the pool. The view shows stages v to v + 2 and
// v + 3 by a sliver: those take their pictures at once. The next stage
// either way (v - 1 and v + 4) decodes its picture on a worker thread, so
// that it is ready before it comes into view; the others let theirs go. The
// ground under the first stage shows the first stage's picture while that
// stage holds it.
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class Stage_X;

class WorldMapSetter : public engine::Component {
public:
    int32_t MinCachingStage = 0;
    int32_t MaxCachingStage = 0;
    engine::ObjectRef worldMapCanvas_Transform;  // parent of the stage objects
    engine::WeakRef<engine::SpriteRenderer> groundPicture;  // the strip under stage 1
    int32_t currentViewStage = 1;
    std::map<int32_t, engine::WeakRef<Stage_X>> stageList;

    // Given once when the scene is built.
    void SetLinks(const WorldMapLinks& links) { links_ = links; }

    // Clamps the headmost level to the maximum level (on the cached record
    // the map shows, never on the saved progress), picks the view stage and
    // loads the window.
    void Reset();
    void LoadStage();
    int32_t MinCurrentViewStage() const { return currentViewStage - 3; }
    int32_t MaxCurrentViewStage() const { return currentViewStage + 3; }
    bool IsStageViewing(int32_t stage) const { return stage >= MinCurrentViewStage() && stage <= MaxCurrentViewStage(); }
    // Whether the stage holds its picture, and whether it is in view (it
    // takes it at once; the next ones decode theirs off the main thread).
    bool IsPictureShown(int32_t stage) const { return stage >= currentViewStage - 1 && stage <= currentViewStage + 4; }
    bool IsStageInView(int32_t stage) const { return stage >= currentViewStage && stage <= currentViewStage + 3; }
    // The loaded stage, or null.
    Stage_X* StageOf(int32_t stage) const;
    // The headmost level the map shows: USER_INFO.gid, at most MAX_LEVEL.
    static int32_t ShownHeadmostLevel();

protected:
    void OnDestroy() override;

private:
    WorldMapLinks links_;
};

}  // namespace FZ2
