/*
 * Holds the root objects of scenes and swaps one active scene for another, next to a kept scene
 * that loads leave alone. A Scene shares ownership of its roots through roots_, and its lookups
 * skip roots already marked destroyed. A load goes from LoadAsync into pending_, and
 * ProcessPending hands one operation per call to Perform. LoadNow uses the same queue but runs
 * Perform itself when no frame is running. Perform reports the outcome through the operation the
 * caller holds.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool kept) : engine_(engine), name_(std::move(name)), kept_(kept) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

GameObject* Scene::CreateObject(std::string name) {
    GameObject* obj = engine_.CreateObject(std::move(name));
    // The engine may have put the new object in another scene. It is then detached first, and the
    // owning pointer that gives back moves into roots_, so the object has an owner throughout.
    if (obj->scene_ != this) {
        auto self = obj->DetachFromParent();
        obj->scene_ = this;
        roots_.push_back(std::move(self));
        Engine::HierarchyChanged();
    }
    return obj;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root that matches by name but lacks the rest of the path does not end the search,
        // since several roots may share a name.
        if (GameObject* obj = root->Find(path.substr(slash + 1))) return obj;
    }
    return nullptr;
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", false)),
      kept_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool SceneManager::Has(std::string_view name) const { return factories_.count(std::string(name)) > 0; }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    if (!Has(name)) {
        op->done_ = true;
        op->failed_ = true;
        op->error_ = "no scene named \"" + std::string(name) + "\"";
        Log::Error("Scene load failed: " + op->error_);
        return op;
    }
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadNow(std::string_view name) {
    if (engine_.InFrame()) {
        Log::Warning("Scene \"" + std::string(name) + "\" requested inside a frame; it loads next frame");
        LoadAsync(name);
        return false;
    }
    auto op = LoadAsync(name);
    // Still inside this call, done_ can only mean that LoadAsync refused the name, and then
    // nothing was queued.
    if (op->done_) return false;
    // Taken out of the queue so that ProcessPending does not build the scene a second time.
    pending_.erase(std::find(pending_.begin(), pending_.end(), op));
    return Perform(*op);
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    auto op = pending_.front();
    // Removed before Perform runs, because the factory may call LoadAsync and change pending_.
    pending_.erase(pending_.begin());
    Perform(*op);
}

bool SceneManager::Perform(SceneLoadOperation& op) {
    auto it = factories_.find(op.sceneName_);
    if (it == factories_.end()) {
        op.done_ = op.failed_ = true;
        op.error_ = "no scene named \"" + op.sceneName_ + "\"";
        Log::Error("Scene load failed: " + op.error_);
        return false;
    }
    // A copy, so a factory that registers its own name again does not destroy the function being
    // run.
    Factory factory = it->second;
    std::string previous = active_->Name();
    // Iterates over a copy, which stays valid and keeps the roots alive while DestroyNow changes
    // the scene.
    auto roots = active_->roots_;
    for (auto& root : roots) engine_.DestroyNow(*root);
    active_ = std::make_unique<Scene>(engine_, op.sceneName_, false);
    Engine::HierarchyChanged();
    try {
        factory(*active_);
    } catch (const std::exception& e) {
        op.failed_ = true;
        op.error_ = e.what();
    } catch (...) {
        op.failed_ = true;
        op.error_ = "unknown error";
    }
    // Set before the event is raised, so handlers already see the operation as done. The event is
    // raised after a failed build too.
    op.done_ = true;
    if (op.failed_) Log::Error("Scene \"" + op.sceneName_ + "\" failed to build: " + op.error_);
    activeSceneChanged_.Raise(previous, op.sceneName_);
    return !op.failed_;
}

void SceneManager::DestroyAll() {
    pending_.clear();
    // Destroying objects can run code that creates new ones, so the sweep repeats until both
    // scenes are empty. The limit of four rounds stops objects that keep recreating each other
    // from hanging teardown.
    for (int round = 0; round < 4; ++round) {
        auto roots = active_->roots_;
        for (auto& root : roots) engine_.DestroyNow(*root);
        auto kept = kept_->roots_;
        for (auto& root : kept) engine_.DestroyNow(*root);
        if (active_->roots_.empty() && kept_->roots_.empty()) break;
    }
    Engine::HierarchyChanged();
}

}  // namespace engine
