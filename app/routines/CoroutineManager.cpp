/*
 * Runs routines on one process-wide host component that is kept across scenes. Instance finds or
 * makes the host; Awake records it, and destroys the object of a second host while the first still
 * lives. A routine started for an owner also has its handle kept by a HostRoutineWatch on that
 * owner, which stops it when the owner is destroyed.
 */
#include "app/routines/CoroutineManager.h"

#include <algorithm>

#include "app/util/Log.h"
#include "engine/core/Engine.h"

namespace Voxtel::Util {

namespace {

engine::WeakRef<CoroutineManager>& Recorded() {
    static engine::WeakRef<CoroutineManager> instance;
    return instance;
}

}  // namespace

CoroutineManager* CoroutineManager::Instance() {
    if (CoroutineManager* host = Recorded().Get()) {
        // A host whose object is already destroyed counts as none; a new one is made below, and
        // its Awake takes over the record.
        if (!host->GetGameObject()->IsDestroyed()) return host;
    }
    engine::GameObject* object = engine::Engine::Instance().CreateObject("CoroutineManager");
    object->KeepAcrossScenes();
    return object->AddComponent<CoroutineManager>();
}

void CoroutineManager::Awake() {
    CoroutineManager* recorded = Recorded().Get();
    if (recorded && recorded != this && !recorded->GetGameObject()->IsDestroyed()) {
        Log::Error("Duplicate Coroutine Manager. " + GetGameObject()->Name());
        GetGameObject()->Destroy();
        return;
    }
    Recorded() = engine::WeakRef<CoroutineManager>(this);
}

engine::RoutineHandle CoroutineManager::Coroutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

engine::RoutineHandle CoroutineManager::Coroutine(engine::Routine routine, engine::GameObject* owner) {
    if (!owner || owner->IsDestroyed()) {
        Log::Warning("[CoroutineManager] A routine for an object that is gone was not started");
        return {};
    }
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine that is not running at this point needs no watch, so the owner gets no component
    // for it.
    if (!handle.IsRunning()) return handle;
    auto* watch = owner->GetComponent<detail::HostRoutineWatch>();
    if (!watch) watch = owner->AddComponent<detail::HostRoutineWatch>();
    watch->Watch(handle);
    return handle;
}

void CoroutineManager::Stop(engine::RoutineHandle handle) { handle.Stop(); }

namespace detail {

void HostRoutineWatch::Watch(engine::RoutineHandle handle) {
    // Finished handles are dropped on each call, so the list of a long-lived owner does not keep
    // growing.
    std::erase_if(handles_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    handles_.push_back(std::move(handle));
}

void HostRoutineWatch::OnDestroy() {
    // The list is moved out first, so a Stop that leads back into Watch cannot disturb this loop.
    auto handles = std::move(handles_);
    handles_.clear();
    for (auto& handle : handles) handle.Stop();
}

}  // namespace detail

}  // namespace Voxtel::Util

namespace FZ2::CoroutineManagerExtension {

engine::RoutineHandle SafeCoroutine(engine::Routine routine) {
    return Voxtel::Util::CoroutineManager::Instance()->Coroutine(std::move(routine));
}

}  // namespace FZ2::CoroutineManagerExtension
