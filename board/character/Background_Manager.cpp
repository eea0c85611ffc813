/*
 * Picks, loads and places the background picture of the level in play. Force_Start turns the level
 * into a stage, folds high stages back, maps the result to a picture index and gives the picture
 * to the renderer. The three static steps are plain arithmetic and must run in that order, because
 * the index table knows only folded stages. The renderer and the index last shown carry over
 * between level starts.
 */
#include "board/character/Background_Manager.h"

#include <string>

#include "app/assets/AssetManagement.h"
#include "app/registry/Manager.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using Voxtel::Util::Log;

// Levels 1 to 10 give stage 1 and level 11 gives (11 - 1) / 10 + 1 = 2. The division truncates
// toward zero, so the clamp only matters from level -9 down.
int Background_Manager::StageOfLevel(int level) {
    const int stage = (level - 1) / 10 + 1;
    return stage < 1 ? 1 : stage;
}

int Background_Manager::ChangeStageCosiderAutoUpgrade(int stage) {
    const int top = StaticSet::AUTO_UPGRADE_MAX_STAGE;
    const int cycle = StaticSet::AUTO_UPGRADE_ROUND_CYCLE;
    // A cycle of zero or less turns folding off and keeps the modulo below from dividing by zero.
    if (stage <= top || cycle <= 0) return stage;
    const int r = (stage - top) % cycle;
    // With top 45 and cycle 44, stage 46 has r = 1 and becomes 2, stage 88 has r = 43 and becomes
    // 44, and stage 89 has r = 0 and becomes 45. Stage 1 never comes back.
    return r == 0 ? top : r + 1;
}

int Background_Manager::BackgroundIndex(int stage) {
    // Stages 25 ... 45.
    static constexpr int kShared[] = {24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29,
                                      29, 29, 30, 31, 31, 32, 32, 33, 33, 34};
    if (stage >= 25 && stage <= 45) return kShared[stage - 25];
    return stage - 1;
}

engine::SpriteRenderer* Background_Manager::Renderer() {
    if (!Background_Img) Background_Img = GetComponent<engine::SpriteRenderer>();
    return Background_Img.Get();
}

void Background_Manager::Force_Start() {
    const int stage = ChangeStageCosiderAutoUpgrade(StageOfLevel(GamePlayDatas::currentPlayLevel));
    const int index = BackgroundIndex(stage);
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer) {
        Log::Warning("No renderer for the play background " + std::to_string(index) + " of stage " +
                     std::to_string(stage) + ".");
        return;
    }
    // A level played again keeps the picture it shows; another one is let
    // go first, so that two are never decoded at once.
    if (renderer->GetSprite() && shownIndex_ == index) return;
    renderer->SetSprite(std::shared_ptr<engine::Sprite>());
    // No stage maps to -1, so a failed load below leaves a value that cannot pass for a shown
    // picture.
    shownIndex_ = -1;
    auto holder = Voxtel::Manager::Get<IScriptableObjectManager>();
    // The sprite name is used only when there is no holder; a holder that returns nothing is not
    // followed by a second try.
    std::shared_ptr<engine::Sprite> picture =
        holder ? holder->GetObject<engine::Sprite>(ScriptableObjectConst::InGameBackground, index)
               : engine::Sprites::GetWhileHeld("InGameBackground_" + std::to_string(index));
    // A missing or damaged picture has been logged where it was looked for
    // (once per picture); the background stays plain.
    if (!picture) return;
    renderer->SetSprite(std::move(picture));
    shownIndex_ = index;
}

void Background_Manager::Background_Img_SetScale(std::string_view) {
    engine::SpriteRenderer* renderer = Renderer();
    // Without a renderer, this component's own object is scaled and moved instead.
    engine::GameObject* background = renderer ? renderer->GetGameObject() : GetGameObject();
    background->SetLocalScale({2.35f, 2.16f, 1.0f});
    background->SetLocalPosition({0, 0.6f, 0});
}

}  // namespace FZ2
