#pragma once
// Set-up shared by the level benchmarks: a fresh save store and play state
// in a temporary folder, and the scripted player's aim.
#include <cmath>
#include <filesystem>
#include <string>

#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "app/settings/Preference_Manager.h"

namespace LevelBench {

using FZ2::GamePlayDatas;

// The play state a new level starts from (the play state holder is static and
// outlives each run): its start values, then the reset of a level start.
inline void ResetPlayState() {
    GamePlayDatas::ResetToProcessStart();
    GamePlayDatas::ResetForNewLevel();
}

// A fresh save store, preferences, registry and play state in `folder`.
inline void OpenStore(const std::filesystem::path& folder) {
    engine::DataFolder::SetRoot(folder);
    engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
    Tarnwick::LocalData::SaveSettings::Reset();
    Tarnwick::LocalData::LocalDataManager::ResetState();
    Tarnwick::LocalData::StoreHooks hooks;
    hooks.getDeviceId = [] { return std::string("bench-level"); };
    Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
    Tarnwick::LocalData::LocalDataManager().PreInitialize();
    engine::Preferences::DeleteAll();
    // The stage tutorials were seen: the player (scripted) starts at once.
    for (int key : FZ2::Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
    Voxtel::Manager::ResetForTests();
    ResetPlayState();
    FZ2::GamePlay_DestroyBubble::ResetDestroyState();
    FZ2::BoardRandom::Seed(20261226);
}

inline void CloseStore() {
    Tarnwick::LocalData::LocalDataManager::SetHooks({});
    Tarnwick::LocalData::LocalDataManager::ResetState();
}

// OpenStore in a fresh temporary folder for the object's life; the folder
// goes with it.
struct TempStore {
    std::filesystem::path folder;
    explicit TempStore(const std::string& name) : folder(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        OpenStore(folder);
    }
    ~TempStore() {
        CloseStore();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
};

// One level booted by the real play scene in a headless engine (after
// OpenStore), with the log kept quiet.
struct Play {
    engine::LogCapture quiet;
    engine::Harness harness{1.0 / 60.0};
    engine::InputDriver input{harness};
    FZ2::PlaySceneContent content;

    // False, with the reason, when the level's row cannot be copied in.
    bool Start(int level, std::string& error) {
        Voxtel::Manager::CreateInstance();
        if (!FZ2::LevelGameData::CopyGameDatas(level, error)) return false;
        content = FZ2::PlayScene::Assemble();
        return true;
    }
    // Touches the screen over a world point and lets go two frames later.
    void Shoot(engine::Vec3 at) {
        const float sx = at.x * 100.0f + 320.0f, sy = at.y * 100.0f + 480.0f;
        input.TouchDown(sx, sy);
        harness.Step(2);
        input.TouchUp(sx, sy);
    }
    ~Play() { Voxtel::Manager::ResetForTests(); }
};

inline bool Decided() {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS ||
           GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_FAILED;
}

inline bool Ready(const FZ2::GamePlay_ShootManager* shoot) {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
           GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot && shoot->mReadyBubble &&
           !shoot->mReadyBubble->isShoot;
}

// The lowest visible-looking bubble of the ready colour, else the lowest bubble.
inline engine::Vec3 Target(const FZ2::GamePlay_ShootManager* shoot) {
    const auto& grid = GamePlayDatas::Bubble_Tile;
    const int colour = FZ2::ToInt(shoot->mReadyBubble->CurrentBubbleType);
    engine::Vec3 best{0.3f, 2.0f, 0};
    float bestScore = -1e9f;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const FZ2::Bubble* b = grid.Get(x, y);
            if (!b || !b->GetGameObject() || b->isDroping) continue;
            const engine::Vec3 at = b->GetGameObject()->Position();
            if (at.y < -2.9f) continue;
            // Open below: nothing in the two cells under it.
            bool open = true;
            for (const FZ2::GridCell& n : FZ2::GameUtils::Neighbours(x, y))
                if (n.y == y + 1 && grid.Get(n.x, n.y)) open = false;
            float score = -at.y + (FZ2::ToInt(b->CurrentBubbleType) == colour ? 20.0f : 0.0f) + (open ? 10.0f : 0.0f);
            if (at.y + 3.6f <= 0.2f || std::fabs(at.x) / (at.y + 3.6f) > 1.6f) score -= 100;
            if (score > bestScore) bestScore = score, best = at;
        }
    return best;
}

}  // namespace LevelBench
