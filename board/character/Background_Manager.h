#pragma once
// Background_Manager: the play field's background picture, chosen by the
// stage of the current level and fitted to the portrait screen.
//
// stage = (level - 1) / 10 + 1 (at least 1), folded back into 2 ... 45 for
// stages beyond 45 (ChangeStageCosiderAutoUpgrade); the picture index is
// stage - 1 except for stages 25 to 45, which share pictures:
//   stage  25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45
//   index  24 24 25 25 26 26 27 27 28 28 29 29 29 30 31 31 32 32 33 33 34
// so 35 pictures (0 ... 34) serve every stage. The picture comes from the
// settings-asset holder (IScriptableObjectManager, kind InGameBackground),
// or without a holder the sprite "InGameBackground_<index>"; it is decoded
// when the level starts and held by the background's renderer only, so it
// is freed when the level's scene goes. A missing picture leaves the
// background empty (the camera's plain colour); the sprite loader logs it.
//
// A scene component of the play scene; Force_Start at every level start.
// Main thread only.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace FZ2 {

class Background_Manager : public engine::Component {
public:
    // The background's renderer (when not set: the one on this object).
    engine::WeakRef<engine::SpriteRenderer> Background_Img;

    // Chooses and shows the background of the current level's stage.
    void Force_Start();
    // Local scale (2.35, 2.16, 1) and position (0, 0.6, 0) of the
    // background, whatever the orientation text.
    void Background_Img_SetScale(std::string_view orientation);

    // The stage of a level, before folding.
    static int StageOfLevel(int level);
    // Stages beyond 45 fold back into 2 ... 45 in cycles of 44.
    static int ChangeStageCosiderAutoUpgrade(int stage);
    // The picture index of a (folded) stage.
    static int BackgroundIndex(int stage);

private:
    engine::SpriteRenderer* Renderer();
    int shownIndex_ = -1;  // the picture the renderer was given, or -1
};

}  // namespace FZ2
