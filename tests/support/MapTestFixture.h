#pragma once
// A fresh save store, registry and headless engine for the world map's
// rules and timers: the store is booted (tables seeded), the routine host
// and the event bus are in the registry, and the clocks follow the
// harness (wall clock 2026-01-01 00:00 UTC at start, UTC offset 0).
#include <memory>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Harness.h"
#include "support/AppTestState.h"
#include "support/DataStoreFixture.h"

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
    }
    void TearDown() override {
        FZ2::Ports::ResetAllPorts();
        harness_.reset();
        fresh_.reset();
        DataStoreFixture::TearDown();
    }

    engine::Harness& H() { return *harness_; }
    int64_t WallNow() const { return static_cast<int64_t>(harness_->GetTime().WallClock()); }

    std::unique_ptr<AppTestState> fresh_;
    std::unique_ptr<engine::Harness> harness_;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus_;
};
