#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/assets/AssetManagement.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "engine/core/Harness.h"
#include "engine/core/Settings.h"
#include "engine/render/Sprite.h"

using FZ2::ScriptableObjectConst;
using Voxtel::AssetManagement::ResourcesAssetManager;

namespace {

std::vector<std::shared_ptr<engine::Sprite>> Pictures(int count) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (int i = 0; i < count; ++i) {
        auto image = engine::Image::Solid(2, 2, engine::Color32{1, 2, 3, 255});
        pictures.push_back(std::make_shared<engine::Sprite>("stage_" + std::to_string(i), image));
    }
    return pictures;
}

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
    FZ2::IScriptableObjectManager& manager = *holder;
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 10), stages->Background[10]);
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::StageBackground, 45), stages->Background[44]);
    EXPECT_TRUE(log.Contains("[StageScriptableObject] IndexOutOfRangeException\ndata: 45", engine::LogLevel::Error));
    EXPECT_EQ(manager.GetObject<engine::Sprite>(ScriptableObjectConst::InGameBackground, -1), inGame->Background[2]);
    EXPECT_TRUE(log.Contains("[InGameScriptableObject] IndexOutOfRangeException\ndata: -1", engine::LogLevel::Error));
    EXPECT_EQ(manager.GetBundleCode(), "311");
}

TEST(ScriptableObjectTest, WrongTypeEmptyListAndMissingBundleCode) {
    engine::LogCapture log;
    auto stages = std::make_shared<FZ2::StageScriptableObject>(Pictures(2));
    EXPECT_EQ(stages->GetObject<engine::Image>(0), nullptr);
    EXPECT_TRUE(log.Contains("[StageScriptableObject] Wrong type!\nChange Type <color=red>Image</color> to "
                             "<color=white>Sprite</color>",
                             engine::LogLevel::Error));
    FZ2::InGameScriptableObject empty;
    EXPECT_EQ(empty.GetObject<engine::Sprite>(0), nullptr);
    EXPECT_TRUE(log.Contains("has no pictures", engine::LogLevel::Error));
    engine::Harness h;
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
    h.Step(3);
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["apiKey"], "abc");

    std::shared_ptr<AnalyticsConfig> typed;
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
    Voxtel::Manager::ResetForTests();
    engine::Harness h;
    FZ2::Game::SceneBuilder::RegisterScenes(h.GetEngine().Scenes());
    ASSERT_TRUE(h.LoadScene("GameStart"));
    auto holder = Voxtel::Manager::Get<FZ2::IScriptableObjectManager>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetBundleCode(), "");
}
