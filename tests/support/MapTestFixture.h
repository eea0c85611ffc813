#pragma once
// A fresh save store, registry and headless engine for the world map's
// rules and timers: the store is booted (tables seeded), the routine host
// and the event bus are in the registry, and the clocks follow the
// harness (wall clock 2026-01-01 00:00 UTC at start, UTC offset 0).
#include "map/MapWiring.h"
#include <memory>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "support/AppTestState.h"
#include "support/DataStoreFixture.h"

// The first component of type T in the active scene (roots and their
// children), or null.
template <class T>
T* Find() {
    for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects()) {
        if (auto* found = root->GetComponent<T>()) return found;
        if (auto* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

class MapTestFixture : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        fresh_ = std::make_unique<AppTestState>();
        harness_ = std::make_unique<engine::Harness>();
        harness_->SetUtcOffset(0);
        Voxtel::Manager::CreateInstance();
        auto* host = Voxtel::Util::CoroutineManager::Instance();
        std::shared_ptr<Voxtel::Util::CoroutineManager> shared(host->SharedComponent(), host);
        Voxtel::Manager::Instance()->AddInstance(
            Voxtel::TypeKey::Of<Voxtel::Util::ICoroutineManager>(),
            Voxtel::ServiceInstance::Referenced<Voxtel::Util::ICoroutineManager>(shared));
        bus_ = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        Voxtel::Manager::Instance()->AddInstance(
            Voxtel::TypeKey::Of<Voxtel::GameEvent::IGameEventManager>(),
            Voxtel::ServiceInstance::Owned<Voxtel::GameEvent::IGameEventManager>(bus_));
        Boot();
        Rewire();
    }
    // The map's components take their collaborators when a scene is wired:
    // a test that registers or binds one after SetUp wires again.
    void Rewire() { FZ2::MapWiring::Wire(); }
    void TearDown() override {
        FZ2::Ports::ResetAllPorts();
        harness_.reset();
        fresh_.reset();
        DataStoreFixture::TearDown();
    }

    engine::Harness& H() { return *harness_; }

    // The player's headmost level, lives (of 5, none unlimited), tokens
    // and honey, saved.
    void SetProfile(int32_t gid, int32_t hearts = 5, int32_t tokens = 0, const char* honey = "0") {
        auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        user->gid = gid;
        user->max_heart = 5;
        user->ticket = tokens;
        user->fb_credit = honey;
        Tarnwick::LocalData::LocalDataManager::Save_USER_INFO(user);
        auto info = Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO();
        info->heart = hearts;
        info->heart_unlimited_time = 0;
        Tarnwick::LocalData::LocalDataManager::Save_LOCAL_INFO(info, true);
    }
    // A gate zone with its defaults and the given unlock state, saved.
    void SetZone(int32_t zone, const char* unlock) {
        auto zones = Tarnwick::LocalData::LocalDataManager::Load_USER_GAME_ZONE();
        if (!zones) zones = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
        if (!zones->USER_GAME_ZONE_Dic) zones->USER_GAME_ZONE_Dic.emplace();
        Tarnwick::LocalData::USER_GAME_ZONE_ITEM item;
        Tarnwick::LocalData::LocalDataManager::FillGateDefaults(item, zone);
        item.stage_unlock = unlock;
        zones->USER_GAME_ZONE_Dic->Set(std::to_string(zone), item);
        Tarnwick::LocalData::LocalDataManager::Save_USER_GAME_ZONE(zones);
    }
    int64_t WallNow() const { return static_cast<int64_t>(harness_->GetTime().WallClock()); }

    std::unique_ptr<AppTestState> fresh_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
};
