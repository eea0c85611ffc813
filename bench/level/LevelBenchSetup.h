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
#include "engine/core/Preferences.h"

namespace LevelBench {

using FZ2::GamePlayDatas;

// The play state a new level starts from (the play state holder is static and
// outlives each run).
inline void ResetPlayState() {
    using D = GamePlayDatas;
    D::JSONGameRootData.reset();
    D::Bubble_Tile = FZ2::BubbleTile();
    D::GameMode = 0;
    D::CURRENT_STATE = D::STATE_READY;
    D::DestroyBubble_Count = 0;
    D::currentPlayLevel = 0;
    D::beforePlayLevel = 0;
    D::FailRewardAdsCount = 0;
    D::isFirstPlay = true;
    D::isCollisioning = false;
    D::isInsectBug_Moving = false;
    D::IsIngameItemEffect = false;
    D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;
    D::willRetryInStuck = false;
    D::isAfterStuck = false;
    D::isOscarTutorial = false;
    D::isAdsMove = false;
    D::MaxHeight = 200;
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
    Voxtel::Manager::ResetForTests();
    ResetPlayState();
    FZ2::GamePlay_DestroyBubble::ResetDestroyState();
    FZ2::BoardRandom::Seed(20261226);
}

inline void CloseStore() {
    Tarnwick::LocalData::LocalDataManager::SetHooks({});
    Tarnwick::LocalData::LocalDataManager::ResetState();
}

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
