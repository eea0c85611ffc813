/*
 * Runs the engine from construction to teardown: the frame loop, application events, and the
 * creation, lookup and destruction of objects. ComponentEnabled puts a component in the behaviour
 * list, which the frame passes walk, and in the start queue, which RunStarts drains ahead of the
 * updates. Queued destructions wait until after rendering, and TearDownSubtree then notifies
 * components first and systems last. Component and system callbacks run behind exception guards,
 * so one that throws is logged and the pass goes on to the next.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/TweenInternal.h"

namespace engine {
namespace {

// The constructor saves the earlier value in previous_ and the destructor puts it back, so nested
// engines must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;

template <class Fn>
void GuardSystem(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in system ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in system ") + what);
    }
}

}  // namespace

Engine::Engine()
    : behaviours_(std::make_unique<detail::BehaviourList>()),
      routines_(std::make_unique<detail::RoutineScheduler>(*this)),
      tweens_(std::make_unique<detail::TweenManager>(*this)) {
    // Done before the scene and pool managers are built, so code their constructors reach can
    // already call Instance().
    previous_ = gCurrent;
    gCurrent = this;
    scenes_ = std::make_unique<SceneManager>(*this);
    pools_ = std::make_unique<PoolManager>(*this);
    HierarchyChanged();
}

Engine::~Engine() {
    shuttingDown_ = true;
    routines_->StopAll();
    tweens_->Clear();
    // Runs between two rounds of stopping routines and tweens: the first keeps them from acting on
    // objects being torn down, the second catches those started by OnDisable or OnDestroy.
    scenes_->DestroyAll();
    routines_->StopAll();
    tweens_->Clear();
    // The systems go last because TearDownSubtree still reports destroyed objects to them.
    pools_.reset();
    scenes_.reset();
    while (!systems_.empty()) systems_.pop_back();
    gCurrent = previous_;
    HierarchyChanged();
}

Engine& Engine::Instance() {
    if (!gCurrent) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::HasInstance() { return gCurrent != nullptr; }

void Engine::AddSystem(std::shared_ptr<ISystem> system) {
    if (system) systems_.push_back(std::move(system));
}

void Engine::RemoveSystem(ISystem* system) {
    std::erase_if(systems_, [system](const auto& s) { return s.get() == system; });
}

// ---- Components --------------------------------------------------------------

void Engine::ComponentEnabled(Component& c) {
    if (c.enabledCalled_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    // The flag and the slot are in place before OnEnable runs, so an OnEnable that disables its
    // own component finds consistent state to undo.
    behaviours_->Add(c, c.behaviourSlot_);
    // Weak, so waiting for Start does not keep a component alive.
    if (!c.started_) startQueue_.push_back(c.weak_from_this());
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::ComponentDisabled(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    behaviours_->Remove(c.behaviourSlot_);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::RunStarts() {
    // Components enabled during a Start get theirs in the same pass.
    while (!startQueue_.empty()) {
        std::vector<std::weak_ptr<Component>> queue;
        // The swap leaves startQueue_ free to grow while this batch is walked; the outer loop then
        // takes what was added.
        queue.swap(startQueue_);
        for (auto& weak : queue) {
            auto c = weak.lock();
            // A component disabled before its Start is dropped here and queued again by its next
            // ComponentEnabled, as started_ is still false. One queued twice by quick toggling is
            // started once.
            if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not tried again.
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

// ---- Destruction ---------------------------------------------------------------

void Engine::QueueDestroy(GameObject& object) { destroyQueue_.push_back(ObjectRef(&object)); }

void Engine::TearDownSubtree(GameObject& object) {
    if (object.destroyed_) return;
    // Children and components are walked through copies, because callbacks may change the real
    // lists. Children go first, so a parent's OnDestroy runs after those of its whole subtree.
    auto children = object.children_;
    for (auto& child : children) TearDownSubtree(*child);
    object.destroyed_ = true;
    object.destroyRequested_ = true;
    object.activeInHierarchy_ = false;
    ++object.epoch_;
    HierarchyChanged();
    auto routines = object.routines_;
    for (auto& weak : routines)
        if (auto state = weak.lock())
            if (!state->done) routines_->Stop(state);
    object.routines_.clear();
    auto components = object.components_;
    for (auto& c : components) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) ComponentDisabled(*c);
        // ComponentDisabled has already given the slot back if it ran; a second Remove sees
        // kNoSlot and does nothing.
        behaviours_->Remove(c->behaviourSlot_);
        Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
    // Counted again because a callback above may have rebuilt a cached list halfway through the
    // teardown, and that list must not pass as fresh.
    HierarchyChanged();
    for (auto& s : systems_) GuardSystem("OnObjectDestroyed", [&] { s->OnObjectDestroyed(object); });
}

void Engine::DestroyNow(GameObject& object) {
    // An object that is torn down but still attached goes on, since it must yet be detached;
    // TearDownSubtree returns at once for it.
    if (object.destroyed_ && !object.parent_ && !object.scene_) return;
    auto keep = object.shared_from_this();
    TearDownSubtree(object);
    object.DetachFromParent();
    // `keep` frees the subtree here unless a routine frame on the stack
    // still holds a handle to it.
}

void Engine::ProcessDestroys() {
    // Objects queued by an OnDestroy are handled in the next round. The limit stops endless
    // chains; what is left after 16 rounds stays queued for the next call.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<ObjectRef> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue)
            if (GameObject* obj = ref.Get()) DestroyNow(*obj);
    }
}

// ---- Frame ---------------------------------------------------------------------

void Engine::Frame(double unscaledDelta) {
    if (inFrame_) {
        Log::Error("Engine::Frame called inside a frame");
        return;
    }
    inFrame_ = true;
    time_.BeginFrame(unscaledDelta);
    // The size is read again at each step, so a system added by a callback is reached in the same
    // pass.
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("BeginFrame", [&] { systems_[i]->BeginFrame(); });
    scenes_->ProcessPending();
    RunStarts();

    // With 2.5 steps accumulated, two run and half a step is carried over. The epsilon lets a sum
    // that rounding left just short of a step count as a full one.
    while (time_.fixedAccumulator_ + Time::kEpsilon >= Time::kFixedDeltaTime) {
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.BeginFixedStep();
        // The size is taken once, so components enabled during the pass, which are appended, wait
        // for the next one. Those removed leave null entries, so the indices stay valid.
        size_t count = behaviours_->Size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = behaviours_->At(i)) Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            GuardSystem("FixedStep", [&] { systems_[i]->FixedStep(Time::kFixedDeltaTime); });
        for (size_t i = 0; i < systems_.size(); ++i)
            GuardSystem("AfterFixedStep", [&] { systems_[i]->AfterFixedStep(); });
        routines_->RunFixedStep();
        time_.EndFixedStep();
    }
    // Gives components enabled during the fixed steps their Start before the first Update.
    RunStarts();

    size_t count = behaviours_->Size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_->At(i)) Guarded(*c, "Update", [&] { c->Update(); });
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("Update", [&] { systems_[i]->Update(); });
    routines_->RunUpdate();
    tweens_->Advance();

    count = behaviours_->Size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_->At(i)) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("LateUpdate", [&] { systems_[i]->LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("Render", [&] { systems_[i]->Render(); });
    routines_->RunEndOfFrame();
    ProcessDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("EndFrame", [&] { systems_[i]->EndFrame(); });
    // Moves entries, so it must stay outside the passes. It acts once at least half the entries
    // are holes: 4 holes in 10 are left, 5 are squeezed out.
    behaviours_->Compact([](Component& c) -> size_t& { return c.behaviourSlot_; });
    inFrame_ = false;
}

int Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested_) {
        auto frameStart = Clock::now();
        double delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Frame(delta);
        auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
        // Measured from the start of the frame, so the work counts against the budget: at 50 fps,
        // a frame that took 12 ms sleeps about 8. A late frame is followed at once by the next,
        // whose delta is longer.
        auto next = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
    SendApplicationQuit();
    return 0;
}

// ---- Application events ----------------------------------------------------------

void Engine::SendApplicationFocus(bool hasFocus) {
    size_t count = behaviours_->Size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_->At(i)) Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    for (size_t i = 0; i < systems_.size(); ++i)
        GuardSystem("OnApplicationFocus", [&] { systems_[i]->OnApplicationFocus(hasFocus); });
    // Saved after the callbacks, so preferences they set are included.
    if (!hasFocus) Preferences::Save();
}

void Engine::SendApplicationPause(bool pauseStatus) {
    size_t count = behaviours_->Size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_->At(i)) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(pauseStatus); });
    for (size_t i = 0; i < systems_.size(); ++i)
        GuardSystem("OnApplicationPause", [&] { systems_[i]->OnApplicationPause(pauseStatus); });
    if (pauseStatus) Preferences::Save();
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    // Set before the broadcast, so a handler that sends quit again returns at once.
    quitSent_ = true;
    size_t count = behaviours_->Size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_->At(i)) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    for (size_t i = 0; i < systems_.size(); ++i)
        GuardSystem("OnApplicationQuit", [&] { systems_[i]->OnApplicationQuit(); });
    Preferences::Save();
}

// ---- Objects ---------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(GameObject::Token{}, *this, std::move(name));
    GameObject* raw = obj.get();
    // A destroyed parent is treated like none: the object becomes a root of the active scene.
    if (parent && !parent->destroyed_) {
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->AdoptChild(std::move(obj), parent->children_.size());
    } else {
        Scene& scene = scenes_->Active();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(obj));
    }
    HierarchyChanged();
    return raw;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    auto searchScene = [&](const Scene& scene) -> GameObject* {
        // "/Hud/Bar/Fill" loses its leading slash, then looks for "Bar/Fill" under a root "Hud".
        // If several roots share the name, the next is tried when one gives no active match.
        if (nameOrPath.find('/') != std::string_view::npos) {
            std::string_view path = nameOrPath;
            if (!path.empty() && path.front() == '/') path.remove_prefix(1);
            size_t slash = path.find('/');
            std::string_view rootName = path.substr(0, slash);
            for (const auto& root : scene.roots_) {
                if (root->Name() != rootName || root->destroyed_) continue;
                GameObject* obj = slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
                if (obj && obj->ActiveInHierarchy()) return obj;
            }
            return nullptr;
        }
        std::vector<GameObject*> stack;
        // Pushed in reverse so that the first sibling is popped first, which gives a depth-first
        // search in tree order. An inactive object is skipped together with its subtree.
        for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* obj = stack.back();
            stack.pop_back();
            if (!obj->ActiveInHierarchy()) continue;
            if (obj->Name() == nameOrPath) return obj;
            for (auto it = obj->children_.rbegin(); it != obj->children_.rend(); ++it) stack.push_back(it->get());
        }
        return nullptr;
    };
    if (GameObject* obj = searchScene(scenes_->Active())) return obj;
    return searchScene(scenes_->Kept());
}

RoutineHandle Engine::StartRoutine(Routine routine) { return routines_->StartHosted(std::move(routine)); }

}  // namespace engine
