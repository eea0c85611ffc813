/*
 * Picks the stage the map opens on and keeps a window of stage objects around it. Reset turns a
 * level number into currentViewStage and calls LoadStage, which fills the gaps around that stage
 * from the world pool, returns the two at the far edges and then hands out the pictures. stageList
 * holds weak references, so an entry counts as loaded only while StageOf still finds its object.
 */
#include "map/stage/WorldMapSetter.h"

#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "map/stage/Stage_X.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

int32_t WorldMapSetter::ShownHeadmostLevel() {
    auto user = LocalDataManager::Load_USER_INFO();
    const int32_t gid = user ? user->gid : 0;
    return gid >= StaticSet::MAX_LEVEL ? StaticSet::MAX_LEVEL : gid;
}

void WorldMapSetter::Reset() {
    // The map shows at most the last level; the saved progress keeps what
    // the player reached (a later raise of MAX_LEVEL then shows it again).
    const int32_t gid = ShownHeadmostLevel();
    const WorldMapState state = GameStartDatas::currentWorldMapState;
    const int32_t played = GamePlayDatas::currentPlayLevel;
    // A last played level of 0 counts as none, and the map then opens at the headmost level.
    int32_t level = gid;
    if ((state == WorldMapState::IDLE || state == WorldMapState::STATE_OLD_STAGE_CLEAR ||
         state == WorldMapState::STATE_STAGE_FAILED) &&
        played != 0)
        level = played;
    // Ten levels make a stage: level 10 gives 9 / 10 + 1 = 1, level 11 gives 2, and 0 or less
    // falls back to stage 1.
    currentViewStage = level <= 0 ? 1 : (level - 1) / 10 + 1;
    LoadStage();
}

Stage_X* WorldMapSetter::StageOf(int32_t stage) const {
    auto it = stageList.find(stage);
    return it == stageList.end() ? nullptr : it->second.Get();
}

void WorldMapSetter::LoadStage() {
    const int32_t v = currentViewStage;
    engine::Pool& world = PoolUtils::GetWorldPool();
    engine::GameObject* canvas = worldMapCanvas_Transform.Get();
    for (int32_t s = v - 1; s <= v + 5; ++s) {
        if (s <= 0) continue;
        if (StageOf(s)) continue;
        // StageOf is also null for an entry whose object was destroyed, so the dead reference goes
        // before a new stage is spawned.
        stageList.erase(s);
        engine::GameObject* object = world.Spawn("Stage_X", canvas);
        auto* stage = object ? object->GetComponent<Stage_X>() : nullptr;
        if (!stage) continue;
        stage->Reset(s, links_);
        stageList[s] = engine::WeakRef<Stage_X>(stage);
    }
    for (int32_t s = v - 1; s <= v + 5; ++s)
        if (auto* stage = StageOf(s)) stage->GetGameObject()->SetActive(true);
    // With v = 10 this takes out stages 4 and 16; stages 5 to 8, if loaded earlier, stay in the
    // list without a picture.
    for (int32_t s : {v - 6, v + 6}) {
        if (auto* stage = StageOf(s); stage && world.IsSpawned(stage->GetGameObject())) world.Despawn(stage->GetGameObject());
        stageList.erase(s);
    }
    for (auto& [s, ref] : stageList)
        if (auto* stage = ref.Get()) stage->ShowPicture(IsPictureShown(s), IsStageInView(s));
    // Must follow the loop above, because the ground borrows the sprite that stage 1 has just
    // taken or let go.
    if (auto* ground = groundPicture.Get()) {
        Stage_X* first = StageOf(1);
        auto* picture = first ? first->imgMap_SpriteRenderer.Get() : nullptr;
        ground->SetSprite(picture ? picture->GetSprite() : std::shared_ptr<engine::Sprite>());
    }
    if (auto* pictures = links_.pictures.Get()) {
        pictures->UpdatePlayerPicture();
        pictures->SetFriendsPicture();
    }
    if (auto* camera = links_.camera.Get()) camera->TiltCurrentViewObjects();
}

void WorldMapSetter::OnDestroy() {
    // The stages are children of the map's canvas and go with the scene;
    // the pool forgets them when they are destroyed.
    stageList.clear();
}

}  // namespace FZ2
