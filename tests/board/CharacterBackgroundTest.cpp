/*
 * Checks the character at the launcher and the picture behind the board. For the character, a
 * requested mood becomes an animator trigger only when it differs from the current one, and a
 * throw ends by itself depending on the moves left. For the background, a level becomes a stage,
 * high stages are folded back, and the stage gives a picture index; the picture comes from the
 * asset holder or, without one, by its name. The last test also follows who keeps a picture in
 * memory, so the order in which it releases things matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/assets/AssetManagement.h"
#include "board/character/Background_Manager.h"
#include "board/character/ExtrasTemplates.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;
using Type = Pollux::Pollux_AnimType;

namespace {

// Force_Start runs last, when the character is built and its animator is known, and leaves the
// mood at Default.
struct Bear {
    Bear() {
        pollux = ExtrasTemplates::BuildPollux(*rig.Harness().CreateObject("Pollux"));
        animator = pollux->charAnimator.Get();
        pollux->Force_Start();
    }
    BoardExtrasRig rig;
    PolluxAnimation_Manager* pollux = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace

TEST(LauncherCharacter, ATriggerFiresOnlyWhenTheAnimationChanges) {
    Bear b;
    EXPECT_EQ(b.animator->TriggerCount(), 0);  // Default already
    b.pollux->SetAnimation(Type::Bubbles5);
    b.pollux->SetAnimation(Type::Bubbles5);
    // Two requests for the same mood fire one trigger. The first Force_End adds the second, and
    // the next one adds none because Default is already current.
    EXPECT_EQ(b.animator->TriggerCount(), 1);
    EXPECT_EQ(b.animator->LastTrigger(), "Bubbles5");
    b.pollux->Force_End();
    EXPECT_EQ(b.pollux->GetCurrentPolluxAnim(), Type::Default);
    EXPECT_EQ(b.animator->LastTrigger(), "Default");
    b.pollux->Force_End();
    EXPECT_EQ(b.animator->TriggerCount(), 2);
}

TEST(LauncherCharacter, AThrowReturnsByItselfAFrameLater) {
    struct Case {
        int balls, kathy;
        Type after;
    };
    // The two numbers are added: 5 + 0 and 3 + 2 both give 5 and lead to Bubbles5, while 6 + 0 and
    // 4 + 2 give 6 and lead to Default.
    for (const Case c : {Case{6, 0, Type::Default}, Case{5, 0, Type::Bubbles5}, Case{4, 2, Type::Default},
                         Case{3, 2, Type::Bubbles5}}) {
        Bear b;
        b.rig.shootLink->ballCount = c.balls;
        b.rig.shootLink->kathy = c.kathy;
        b.pollux->SetAnimation(Type::Throw);
        EXPECT_EQ(b.pollux->GetCurrentPolluxAnim(), Type::Throw);
        b.rig.Harness().Step();
        EXPECT_EQ(b.pollux->GetCurrentPolluxAnim(), c.after) << c.balls << " + " << c.kathy << " moves";
        EXPECT_EQ(b.animator->LastTrigger(), Pollux::TriggerOf(c.after));
    }
}

TEST(LauncherCharacter, TheAnimatorShowsEachMoodsPicture) {
    Bear b;
    b.pollux->SetAnimation(Type::Success);
    // The trigger alone does not change the picture; the animator applies it on its next step.
    b.rig.Harness().Step();
    auto* picture = b.pollux->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->SpriteName(), "Pollux_Success");
}

TEST(PlayBackground, TheStagePicksThePicture) {
    struct Case {
        int level, index;
    };
    // Ten levels make a stage, so 1 to 10 share index 0 and 11 starts index 1. Some neighbouring
    // stages share a picture, as 241 and 260 do. Level 451 is stage 46, which folds to 2 and so
    // shows index 1; levels of zero and below use index 0.
    const Case cases[] = {{1, 0},    {10, 0},   {11, 1},   {231, 23}, {240, 23}, {241, 24}, {260, 24},
                          {261, 25}, {351, 29}, {361, 29}, {370, 29}, {371, 30}, {381, 31}, {431, 33}, {441, 34},
                          {450, 34}, {451, 1},  {890, 34}, {891, 1},  {0, 0},    {-30, 0}};
    for (const Case& c : cases) {
        const int stage = Background_Manager::ChangeStageCosiderAutoUpgrade(Background_Manager::StageOfLevel(c.level));
        EXPECT_EQ(Background_Manager::BackgroundIndex(stage), c.index) << "level " << c.level;
    }
    // Folding: stages beyond 45 come back in cycles of 44.
    EXPECT_EQ(Background_Manager::ChangeStageCosiderAutoUpgrade(46), 2);
    // 89 - 44 = 45 still fits, while 90 needs two cycles taken off: 90 - 88 = 2.
    EXPECT_EQ(Background_Manager::ChangeStageCosiderAutoUpgrade(89), 45);
    EXPECT_EQ(Background_Manager::ChangeStageCosiderAutoUpgrade(90), 2);
}

TEST(PlayBackground, ForceStartShowsThePictureFromTheAssetHolder) {
    BoardExtrasRig rig;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // Indices 0 to 34 are the whole range that the level table above can produce.
    for (int i = 0; i < 35; ++i)
        pictures.push_back(
            std::make_shared<engine::Sprite>("InGameBackground_" + std::to_string(i), engine::Sprites::Placeholder()->GetImage()));
    auto* holder = rig.Harness().CreateObject("Assets")->AddComponent<ScriptableObjectManager>(
        std::vector<std::shared_ptr<BaseScriptableObject>>{std::make_shared<StageScriptableObject>(),
                                                           std::make_shared<InGameScriptableObject>(pictures)},
        std::make_shared<BundleVersionCodeConfig>());
    // Shares ownership with the component but points to its interface, so the registered service
    // keeps no separate count of its own.
    std::shared_ptr<IScriptableObjectManager> shared(holder->SharedComponent(), holder);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IScriptableObjectManager>(),
                                             Voxtel::ServiceInstance::Referenced<IScriptableObjectManager>(shared));

    engine::GameObject* object = rig.Harness().CreateObject("Background");
    object->AddComponent<engine::SpriteRenderer>();
    auto* background = object->AddComponent<Background_Manager>();
    // Level 365 is stage 37, whose picture index is 29.
    GamePlayDatas::currentPlayLevel = 365;
    background->Force_Start();
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->SpriteName(), "InGameBackground_29");

    background->Background_Img_SetScale("Portrait");
    EXPECT_EQ(object->LocalScale(), (engine::Vec3{2.35f, 2.16f, 1.0f}));
    EXPECT_EQ(object->LocalPosition(), (engine::Vec3{0, 0.6f, 0}));
}

// Without the asset holder the picture is taken by its sprite name; a
// missing picture leaves the background plain. Either way the renderer is
// the only holder, so the picture goes with it.
TEST(PlayBackground, WithoutTheAssetHolderThePictureIsTakenByNameAndAMissingOneLeavesItPlain) {
    // The process id keeps test runs that happen side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("frimpo2-backgrounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    ASSERT_TRUE(engine::Image::Solid(4, 4, {10, 20, 30, 255})->SavePng((folder / "sprites" / "InGameBackground_1.png").string()));
    const auto previousRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({folder});
    // Pictures cached from the former roots would otherwise hide what this folder does or does not
    // contain.
    engine::Sprites::ClearCache();
    struct Case {
        int level;
        const char* shown;  // "" for a plain background
        const char* warning;
    };
    // Level 12 is stage 2 and finds index 1, the one file written above. Level 25 is stage 3 and
    // asks for index 2, which has no file, so the name stays empty and a warning is logged.
    const Case cases[] = {{12, "InGameBackground_1", nullptr},
                          {25, "", "Picture \"InGameBackground_2\" not found (sprites/InGameBackground_2.png)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BoardExtrasRig rig;
        engine::GameObject* object = rig.Harness().CreateObject("Background");
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        auto* background = object->AddComponent<Background_Manager>();
        GamePlayDatas::currentPlayLevel = c.level;
        background->Force_Start();
        EXPECT_EQ(renderer->SpriteName(), c.shown);
        if (c.warning) {
            EXPECT_TRUE(rig.Harness().Log().Contains(c.warning, engine::LogLevel::Warning));
        }
        // The same level again keeps the picture it shows.
        std::shared_ptr<engine::Sprite> shown = renderer->GetSprite();
        background->Force_Start();
        EXPECT_EQ(renderer->GetSprite(), shown);
        // This local pointer would itself keep the picture alive, so it is dropped before the
        // renderer is destroyed and the cache is asked.
        shown.reset();
        object->DestroyImmediate();
        EXPECT_FALSE(engine::Sprites::IsHeld("InGameBackground_1"));
    }
    // The roots are shared by the whole process, so the old ones are put back before the folder is
    // deleted.
    engine::Resources::SetRoots(previousRoots);
    engine::Sprites::ClearCache();
    std::filesystem::remove_all(folder);
}
