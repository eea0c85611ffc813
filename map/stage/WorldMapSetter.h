#pragma once
// The window of world-map stages around the stage the camera shows: stages
// v - 1 to v + 5 are out (taken from the world pool as they come near), and
// v - 6 and v + 6 go back to the pool.
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class Stage_X;

class WorldMapSetter : public engine::Component {
public:
    int32_t MinCachingStage = 0;
    int32_t MaxCachingStage = 0;
    engine::ObjectRef worldMapCanvas_Transform;  // parent of the stage objects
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
