#include "engine/core/Pool.h"

#include "engine/core/Engine.h"

namespace engine {

Pool::Pool(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
Pool::~Pool() = default;
GameObject* Pool::Root() const { return root_.Get(); }
void Pool::RegisterTemplate(std::string, Factory) {}
bool Pool::HasTemplate(std::string_view) const { return false; }
GameObject* Pool::Spawn(std::string_view, GameObject*) { return nullptr; }
GameObject* Pool::Spawn(std::string_view, Vec3, GameObject*) { return nullptr; }
void Pool::Despawn(GameObject*, float) {}
bool Pool::IsSpawned(const GameObject*) const { return false; }
void Pool::Prewarm(std::string_view, int) {}
void Pool::DespawnAll() {}
size_t Pool::SpawnedCount(std::string_view) const { return 0; }
size_t Pool::WaitingCount(std::string_view) const { return 0; }

PoolManager::PoolManager(Engine& engine) : engine_(engine) {}
PoolManager::~PoolManager() = default;
Pool& PoolManager::Get(std::string_view name) {
    if (Pool* p = Find(name)) return *p;
    pools_.push_back(std::make_unique<Pool>(engine_, std::string(name)));
    return *pools_.back();
}
Pool* PoolManager::Find(std::string_view name) const {
    for (const auto& p : pools_)
        if (p->Name() == name) return p.get();
    return nullptr;
}
Pool* PoolManager::PoolOf(const GameObject* object) const { return object ? object->OwningPool() : nullptr; }

}  // namespace engine
