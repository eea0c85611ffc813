/*
 * Checks the two ways the app hands out assets: picture sets asked for by index through a manager,
 * and single assets loaded by name with callbacks. The picture tests build sets either from ready
 * sprites or from file names, then compare the returned pointers and the log lines. The load tests
 * register settings objects and count how often the callbacks run. Resource roots, the sprite
 * cache, settings and the service registry are shared by the whole process, so tests that touch
 * them reset or restore them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/assets/AssetManagement.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "engine/render/Sprite.h"

using FZ2::ScriptableObjectConst;
using Voxtel::AssetManagement::ResourcesAssetManager;

namespace {

// Makes a separate sprite object per index. The tests compare shared pointers, so an equal pointer
// proves which index was returned, not merely an equal picture.
std::vector<std::shared_ptr<engine::Sprite>> Pictures(int count) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (int i = 0; i < count; ++i) {
        auto image = engine::Image::Solid(2, 2, engine::Color32{1, 2, 3, 255});
        pictures.push_back(std::make_shared<engine::Sprite>("stage_" + std::to_string(i), image));
    }
    return pictures;
}

// A plain C++ type, to show that the loader can return a registered object as well as JSON.
struct AnalyticsConfig {
    std::string apiKey;
};

}  // namespace

TEST(ScriptableObjectTest, OutOfRangePictureFallsBackToTheLastWithTheRangeError) {
    engine::Harness h;
    auto& log = h.Log();
    auto stages = std::make_shared<FZ2::StageScriptableObject>(Pictures(45));
    auto inGame = std::make_shared<FZ2::InGameScriptableObject>(Pictures(3));
    auto* holder = h.CreateObject("ScriptableObjectManager")
                       ->AddComponent<FZ2::ScriptableObjectManager>(
                           std::vector<std::shared_ptr<FZ2::BaseScriptableObject>>{stages, inGame},
                           std::make_shared<FZ2::BundleVersionCodeConfig>(FZ2::BundleVersionCodeConfig{"311"}));
    // The calls go through the interface, the way other code gets the manager from the registry.
    FZ2::IScriptableObjectManager& manager = *holder;
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 10), stages->Background[10]);
    // 45 pictures have the indices 0 to 44, so 45 is the first one out of range and gives picture
    // 44.
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 45), stages->Background[44]);
    EXPECT_TRUE(log.Contains("[StageScriptableObject] IndexOutOfRangeException\ndata: 45", engine::LogLevel::Error));
    // A negative index also falls back to the last picture, here 2 of 0 to 2, and not to the
    // first.
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::InGameBackground, -1), inGame->Background[2]);
    EXPECT_TRUE(log.Contains("[InGameScriptableObject] IndexOutOfRangeException\ndata: -1", engine::LogLevel::Error));
    EXPECT_EQ(manager.GetBundleCode(), "311");
}

// Sets of picture names: a picture is decoded when asked for, shared while
// held and freed with its last holder; a missing one gives nothing.
TEST(ScriptableObjectTest, NamedPicturesAreDecodedWhenAskedForAndFreedWhenLetGo) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("frimpo2-named-sets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    for (const char* name : {"Stage_0", "Stage_1"})
        ASSERT_TRUE(engine::Image::Solid(3, 2, engine::Color32{9, 8, 7, 255})
                        ->SavePng((folder / "sprites" / (std::string(name) + ".png")).string()));
    // The roots are static, so the old ones are kept here and put back at the end for the tests
    // that follow.
    const auto previousRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({folder});
    // Pictures still cached from earlier tests would upset the held counts below.
    engine::Sprites::ClearCache();
    {
        // The harness and the sets live in an inner block, so they are gone before the roots
        // change back and the folder is deleted.
        engine::Harness h;
        auto stages = std::make_shared<FZ2::StageScriptableObject>(
            std::vector<std::string>{"Stage_0", "Stage_1", "Stage_Missing"});
        auto* holder = h.CreateObject("ScriptableObjectManager")
                           ->AddComponent<FZ2::ScriptableObjectManager>(
                               std::vector<std::shared_ptr<FZ2::BaseScriptableObject>>{
                                   // The vector's type is spelled out to choose the constructor
                                   // that takes names, since a bare pair of braces would not say
                                   // whether names or sprites are meant.
                                   stages, std::make_shared<FZ2::InGameScriptableObject>(std::vector<std::string>{})},
                               nullptr);
        FZ2::IScriptableObjectManager& manager = *holder;
        EXPECT_EQ(engine::Sprites::HeldCount(), 0u) << "nothing is decoded before it is asked for";
        auto first = manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Name(), "Stage_0");
        EXPECT_EQ(first->PixelWidth(), 3);
        // The same pointer comes back while "first" holds the picture, so it was not decoded a
        // second time. The temporary returned here is gone at the end of the line, which leaves
        // "first" as the last holder.
        EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 0), first);
        EXPECT_TRUE(engine::Sprites::IsHeld("Stage_0"));
        EXPECT_FALSE(engine::Sprites::IsHeld("Stage_1"));
        first.reset();
        EXPECT_FALSE(engine::Sprites::IsHeld("Stage_0")) << "let go, the picture is freed";

        // A missing picture: nothing, one warning; out of range: the last.
        EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 2), nullptr);
        // Three names have the indices 0 to 2, so 7 falls back to 2, which is the missing picture:
        // the range error is logged and the result is still nothing.
        EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 7), nullptr);
        EXPECT_TRUE(h.Log().Contains("[StageScriptableObject] IndexOutOfRangeException\ndata: 7", engine::LogLevel::Error));
        // Stage_Missing was asked for twice, at index 2 and through the fallback from 7, yet it is
        // warned about once.
        EXPECT_EQ(h.Log().Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(h.Log().Contains("Picture \"Stage_Missing\" not found", engine::LogLevel::Warning));
        // An empty set has no last picture to fall back to, so even index 0 gives nothing and an
        // error.
        EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::InGameBackground, 0), nullptr);
        EXPECT_TRUE(h.Log().Contains("has no pictures", engine::LogLevel::Error));
        EXPECT_EQ(engine::Sprites::HeldCount(), 0u);
    }
    engine::Resources::SetRoots(previousRoots);
    engine::Sprites::ClearCache();
    std::filesystem::remove_all(folder);
}

TEST(ScriptableObjectTest, WrongTypeEmptyListAndMissingBundleCode) {
    engine::LogCapture log;
    auto stages = std::make_shared<FZ2::StageScriptableObject>(Pictures(2));
    // The set holds sprites, so asking for an Image gives null instead of a cast. The message
    // names the requested type first and the held type second.
    EXPECT_EQ(stages->GetObject<engine::Image>(0), nullptr);
    EXPECT_TRUE(log.Contains("[StageScriptableObject] Wrong type!\nChange Type <color=red>Image</color> to "
                             "<color=white>Sprite</color>",
                             engine::LogLevel::Error));
    FZ2::InGameScriptableObject empty;
    EXPECT_EQ(empty.GetObject<engine::Sprite>(0), nullptr);
    EXPECT_TRUE(log.Contains("has no pictures", engine::LogLevel::Error));
    engine::Harness h;
    // Added without sets or a bundle config, the manager must still answer both calls below.
    auto* holder = h.CreateObject("Holder")->AddComponent<FZ2::ScriptableObjectManager>();
    EXPECT_EQ(holder->GetBundleCode(), "");
    EXPECT_EQ(holder->GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 0), nullptr);
}

TEST(AssetLoadTest, LoadThatCompletesAtOnceReportsProgressOnceAndCompletesOnce) {
    engine::Harness h;
    engine::Settings::Register("VoxtelAnalyticsConfig", {{"apiKey", "abc"}});
    engine::Settings::RegisterObject("TypedConfig", std::make_shared<AnalyticsConfig>(AnalyticsConfig{"typed"}));
    ResourcesAssetManager assets;
    std::vector<float> progress;
    int completed = 0;
    std::shared_ptr<nlohmann::json> loaded;
    assets.LoadAsset<nlohmann::json>(
        "VoxtelAnalyticsConfig", [&progress](float p) { progress.push_back(p); },
        [&](std::shared_ptr<nlohmann::json> asset) {
            ++completed;
            loaded = asset;
        });
    // The extra frames give a repeated progress or completion call the chance to show up before
    // the counts are checked.
    h.Step(3);
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["apiKey"], "abc");

    std::shared_ptr<AnalyticsConfig> typed;
    // No frame is stepped before the check, so the completion callback has to run inside LoadAsset
    // itself. The progress callback may be null.
    assets.LoadAsset<AnalyticsConfig>("TypedConfig", nullptr, [&typed](auto asset) { typed = asset; });
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->apiKey, "typed");
    engine::Settings::Clear();
}

TEST(AssetLoadTest, MissingAssetEndsTheLoadWithTheErrorAndNothing) {
    engine::Harness h;
    ResourcesAssetManager assets;
    int completed = 0;
    bool gotNothing = false;
    // The completion callback runs on failure too, once and with a null asset, so a caller that
    // waits for it is not left hanging and has to test the pointer.
    assets.LoadAsset<nlohmann::json>("NoSuchConfig", nullptr, [&](std::shared_ptr<nlohmann::json> asset) {
        ++completed;
        gotNothing = asset == nullptr;
    });
    h.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(gotNothing);
    EXPECT_TRUE(h.Log().Contains("[ResourcesAssetManager] Failed to load", engine::LogLevel::Error));
}

TEST(AssetLoadTest, BootSceneRegistersTheHolderUnderItsInterface) {
    // Clears what earlier tests registered; otherwise the lookup below could find a holder that
    // this scene did not make.
    Voxtel::Manager::ResetForTests();
    engine::Harness h;
    FZ2::Game::SceneBuilder::RegisterScenes(h.GetEngine().Scenes());
    ASSERT_TRUE(h.LoadScene("GameStart"));
    auto holder = Voxtel::Manager::Get<FZ2::IScriptableObjectManager>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetBundleCode(), "");
}
