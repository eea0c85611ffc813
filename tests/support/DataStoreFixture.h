#pragma once
// A fresh save-data store for one test: an empty data folder, the store's
// static state emptied, the packed seed copies of the build (under
// <build>/assets) as resources, and a device id the test can choose.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "support/TempDataFolder.h"

class DataStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempDataFolder>();
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        Tarnwick::LocalData::StoreHooks hooks;
        hooks.getDeviceId = [this] { return deviceId_; };
        hooks.setHeartProcessTime = [this](int32_t v) { heartProcessTime_ = v; };
        hooks.setGameMapVersionData = [this](auto record) { gameMapVersionData_ = record; };
        hooks.refreshStartData = [this] { ++startDataRefreshes_; };
        Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
    }
    void TearDown() override {
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Resources::SetRoots(previousRoots_);
        folder_.reset();
    }

    // Runs the registry's pre-initialise pass, as at boot.
    void Boot() { Tarnwick::LocalData::LocalDataManager().PreInitialize(); }
    // Forgets everything in memory, as when the process is killed.
    void Kill() { Tarnwick::LocalData::LocalDataManager::ResetState(); }

    std::unique_ptr<TempDataFolder> folder_;
    std::vector<std::filesystem::path> previousRoots_;
    std::string deviceId_ = "pc-7f3a";  // hashes to 1122747849
    int32_t heartProcessTime_ = -1;
    std::shared_ptr<FZ2::Data::DataVersionInfoForGameMap> gameMapVersionData_;
    int startDataRefreshes_ = 0;
};
