/*
 * Keeps the scene tree consistent: it places objects under parents or scenes, turns activity
 * changes into component callbacks, caches world poses, delivers messages and hands destruction to
 * the engine. SetActive and SetParent both end in RefreshActiveInHierarchy, which settles one
 * object's flag, then its routines, components and children. Pose setters only store the local
 * value and mark the subtree dirty; World() recomputes on the next read, ancestors first. Loops
 * that run component callbacks walk a copy of the list, since a callback may add, move or remove
 * entries.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

// ---- Component ---------------------------------------------------------------

Component::~Component() = default;

const std::string& Component::Name() const {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::HierarchyChanged();
    // On an inactive object only the flag changes; RefreshActiveInHierarchy reads it and delivers
    // OnEnable when the object becomes active.
    if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy_) return;
    if (enabled)
        gameObject_->engine_->ComponentEnabled(*this);
    else
        gameObject_->engine_->ComponentDisabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Needs an attached component, so it cannot be called from a constructor. Passing this as
    // owner lets StopAllRoutines pick out this component's routines.
    return gameObject_->engine_->Routines().StartOwned(std::move(routine), *gameObject_, this);
}

void Component::StopAllRoutines() {
    if (!gameObject_) return;
    auto& scheduler = gameObject_->engine_->Routines();
    auto list = gameObject_->routines_;
    // The object's list mixes routines of the object and of all its components, hence the
    // ownerComponent test.
    for (auto& weak : list)
        if (auto state = weak.lock())
            if (!state->done && state->ownerComponent == this) scheduler.Stop(state);
}

void Component::RegisterMessage(std::string name, std::function<void(const MessageArg&)> handler) {
    // The map is made on first use; a null messages_ lets SendMessage skip components without
    // handlers.
    if (!messages_) messages_ = std::make_unique<std::unordered_map<std::string, std::function<void(const MessageArg&)>>>();
    (*messages_)[std::move(name)] = std::move(handler);
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    // Wrapped to fit the one handler type; whatever argument is sent gets dropped.
    RegisterMessage(std::move(name), std::function<void(const MessageArg&)>(
                                         [handler = std::move(handler)](const MessageArg&) { handler(); }));
}

// ---- GameObject: creation, activity, hierarchy ---------------------------------

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Instance().CreateObject(std::move(name), parent);
}

GameObject::GameObject(Token, Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent activeSelf_ changes but
    // the hierarchy flag stays false, so no callback runs.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // Descendants depend on this object only through this flag, so when it stays the same the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    // Set before any callback, so IsActiveAndEnabled() already gives the new answer inside
    // OnEnable and OnDisable.
    activeInHierarchy_ = now;
    Engine::HierarchyChanged();
    if (!now) {
        // Counts departures only: off, on and off again adds 2.
        ++epoch_;
        auto& scheduler = engine_->Routines();
        auto list = routines_;
        // Routines are stopped before the components hear OnDisable.
        for (auto& weak : list)
            if (auto state = weak.lock())
                if (!state->done) scheduler.Stop(state);
        routines_.clear();
    }
    // The copied shared pointers also keep each component alive while its callbacks run.
    auto components = components_;
    for (auto& c : components) {
        if (c->destroyed_ || !c->enabled_) continue;
        if (!activeInHierarchy_ && now) break;  // a callback turned us off again
        // enabledCalled_ keeps the calls paired: a component that an earlier callback already
        // enabled gets no second OnEnable, and one that never had OnEnable gets no OnDisable.
        if (now && !c->enabledCalled_)
            engine_->ComponentEnabled(*c);
        else if (!now && c->enabledCalled_)
            engine_->ComponentDisabled(*c);
    }
    auto children = children_;
    // Passes the current flag, not now, because a callback may have flipped it. A child that a
    // callback moved elsewhere is skipped; SetParent has refreshed it under its new parent.
    for (auto& child : children)
        if (child->parent_ == this) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

GameObject* GameObject::Root() {
    GameObject* obj = this;
    while (obj->parent_) obj = obj->parent_;
    return obj;
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    // The caller gets its own list and may re-parent objects while walking it, but the pointers
    // own nothing.
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

size_t GameObject::SiblingIndex() const {
    // With neither parent nor scene, children_ only serves as a list that cannot contain this
    // object, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    size_t current = SiblingIndex();
    // This copy keeps the object alive between erase and insert, as the list may hold its only
    // owning pointer.
    auto self = (*list)[current];
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(current));
    // Clamped after the erase, so index is the final position: in A B C D, moving B to 2 leaves A
    // C D, then gives A C B D.
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), self);
    Engine::HierarchyChanged();
}

// The largest size_t is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // Starting at the object itself is what makes SetParent refuse an object as its own parent.
    for (const GameObject* obj = this; obj; obj = obj->parent_)
        if (obj == ancestor) return true;
    return false;
}

bool GameObject::IsDestroyed() const {
    // destroyed_ is only ever set together with destroyRequested_.
    for (const GameObject* obj = this; obj; obj = obj->parent_)
        if (obj->destroyRequested_) return true;
    return false;
}

// Unlinks the object and returns an owning pointer, which the caller must hold until it is in a
// list again. Pose and activity are not updated here; SetParent does that afterwards.
std::shared_ptr<GameObject> GameObject::DetachFromParent() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    std::shared_ptr<GameObject> self;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
        if (it != list->end()) {
            self = *it;
            list->erase(it);
        }
    }
    // An object found in no list is still owned by someone, so a share is taken from that owner.
    if (!self) self = shared_from_this();
    parent_ = nullptr;
    scene_ = nullptr;
    Engine::HierarchyChanged();
    return self;
}

void GameObject::AdoptChild(std::shared_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    // Only roots carry a scene; GetScene climbs to the root to find it.
    child->scene_ = nullptr;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    Engine::HierarchyChanged();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    // A null parent is no change only for an object already in a scene; one without a scene goes
    // on and is placed in one.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent " + name_ + " under its own child " + parent->name_);
        return;
    }
    if (parent && parent->engine_ != engine_) return;
    // The world pose must be read before detaching, since World() composes through parent_.
    // Reading it also cleans the cache, so the MarkDirty below is not cut short and the watcher
    // hears of the new parent.
    Vec3 worldPos = Position();
    float worldRot = RotationZ();
    Vec3 lossy = LossyScale();
    // Taken now because DetachFromParent clears both links that GetScene follows.
    Scene* scene = GetScene();
    auto self = DetachFromParent();
    if (parent) {
        parent->AdoptChild(self, parent->children_.size());
    } else {
        Scene* target = scene ? scene : &engine_->Scenes().Active();
        scene_ = target;
        target->roots_.push_back(self);
        Engine::HierarchyChanged();
    }
    MarkDirty();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        Vec3 parentLossy = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
        // The world scale is divided by the parent's per axis: world 6 under parent 2 gives local
        // 3. A parent axis of about zero gives 0 instead of a division by zero.
        SetLocalScale(Vec3{div(lossy.x, parentLossy.x), div(lossy.y, parentLossy.y), div(lossy.z, parentLossy.z)});
    }
    // Comes last so that callbacks see the final parent and pose.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Tests destroyed_ only, so an object whose Destroy() is still pending is found.
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* obj = this;
    while (!path.empty() && obj) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "A//B" and "A/B/" both mean "A/B". Each step takes the first
        // match without backtracking: if two children are called A and only the second has a B,
        // "A/B" finds nothing.
        if (!part.empty()) obj = obj->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // A path without any name, such as "" or "/", never leaves this object and gives null.
    return obj == this ? nullptr : const_cast<GameObject*>(obj);
}

GameObject* GameObject::FindInDescendants(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        // A match deep under the first child wins over a direct second child.
        if (auto* found = c->FindInDescendants(name)) return found;
    }
    return nullptr;
}

GameObject* GameObject::CreateChild(std::string name) { return engine_->CreateObject(std::move(name), this); }

Scene* GameObject::GetScene() const {
    const GameObject* obj = this;
    while (obj->parent_) obj = obj->parent_;
    return obj->scene_;
}

void GameObject::KeepAcrossScenes() {
    GameObject* root = Root();
    Scene& kept = engine_->Scenes().Kept();
    if (root->scene_ == &kept) return;
    // A root has no parent before or after the move, so its world pose stays valid and needs no
    // MarkDirty.
    auto self = root->DetachFromParent();
    root->scene_ = &kept;
    kept.roots_.push_back(self);
    Engine::HierarchyChanged();
}

// ---- Transform -------------------------------------------------------------------

void GameObject::MarkDirty() {
    // A clean object always has a clean parent (World() cleans parents
    // first), so a dirty object's subtree is already all dirty.
    if (worldDirty_) return;
    // Set before the watcher is told, so a pose read inside its callback is recomputed. For the
    // same reason the setters store the new local value before calling MarkDirty.
    worldDirty_ = true;
    if (transformWatcher_) transformWatcher_->OnTransformChanged(*this);
    for (auto& c : children_) c->MarkDirty();
}

void GameObject::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void GameObject::SetLocalRotationZ(float degrees) {
    // Folding turns 370 into 10 and -90 into 270.
    localRotation_ = NormalizeDegrees(degrees);
    MarkDirty();
}

void GameObject::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

const GameObject::WorldCache& GameObject::World() const {
    if (!worldDirty_) return world_;
    // Most objects are not turned: cos 0 and sin(+-0) exactly, without the
    // library calls.
    float rad = localRotation_ * kDegToRad;
    float cs = rad == 0.0f ? 1.0f : std::cos(rad), sn = rad == 0.0f ? rad : std::sin(rad);
    // Local matrix R(theta) * S(sx, sy).
    float la = cs * localScale_.x, lb = -sn * localScale_.y;
    float lc = sn * localScale_.x, ld = cs * localScale_.y;
    // One negative axis mirrors; two make a half turn, which keeps the turning direction.
    float localMirror = (localScale_.x * localScale_.y < 0.0f) ? -1.0f : 1.0f;
    WorldCache w;
    if (parent_) {
        // Recursion cleans every dirty ancestor first, which is the invariant MarkDirty's early
        // return relies on.
        const WorldCache& p = parent_->World();
        w.a = p.a * la + p.b * lc;
        w.b = p.a * lb + p.b * ld;
        w.c = p.c * la + p.d * lc;
        w.d = p.c * lb + p.d * ld;
        // A parent at (10, 0), turned 90 degrees with scale 2, has a=0, b=-2, c=2, d=0, so a child
        // at local (1, 0) lands at (10, 2).
        w.tx = p.a * localPosition_.x + p.b * localPosition_.y + p.tx;
        w.ty = p.c * localPosition_.x + p.d * localPosition_.y + p.ty;
        w.z = p.z + p.scaleZ * localPosition_.z;
        w.scaleZ = p.scaleZ * localScale_.z;
        // Under a mirrored parent the local turn is subtracted: parent 30, local 20 gives 10. The
        // sum is left unfolded; RotationZ() folds it.
        w.rotation = p.rotation + p.mirror * localRotation_;
        w.mirror = p.mirror * localMirror;
    } else {
        w.a = la; w.b = lb; w.c = lc; w.d = ld;
        w.tx = localPosition_.x;
        w.ty = localPosition_.y;
        w.z = localPosition_.z;
        w.scaleZ = localScale_.z;
        w.rotation = localRotation_;
        w.mirror = localMirror;
    }
    float wr = w.rotation * kDegToRad;
    // Under a parent that is not turned the world angle is the local one:
    // its cosine and sine are known already.
    const bool sameAngle = std::bit_cast<uint32_t>(wr) == std::bit_cast<uint32_t>(rad);
    float wc = sameAngle ? cs : wr == 0.0f ? 1.0f : std::cos(wr);
    float ws = sameAngle ? sn : wr == 0.0f ? wr : std::sin(wr);
    // R(-rotation) * M gives the (signed) scale on its diagonal.
    w.lossyScale = Vec3{wc * w.a + ws * w.c, -ws * w.b + wc * w.d, w.scaleZ};
    world_ = w;
    worldDirty_ = false;
    return world_;
}

Vec3 GameObject::Position() const {
    const auto& w = World();
    return {w.tx, w.ty, w.z};
}

void GameObject::SetPosition(Vec3 position) {
    // A root's local space is the world, so its position is stored unchanged.
    SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position);
}

float GameObject::RotationZ() const { return NormalizeDegrees(World().rotation); }

void GameObject::SetRotationZ(float degrees) {
    if (!parent_) {
        SetLocalRotationZ(degrees);
        return;
    }
    const auto& p = parent_->World();
    // Undoes the sum in World(); mirror is 1 or -1, so multiplying equals dividing. Parent 30
    // mirrored, wanted 10: (10 - 30) * -1 = 20.
    SetLocalRotationZ((degrees - p.rotation) * p.mirror);
}

Vec3 GameObject::LossyScale() const { return World().lossyScale; }

void GameObject::RotateWorldZ(float degrees) { SetRotationZ(World().rotation + degrees); }

Vec3 GameObject::LocalToWorld(Vec3 p) const {
    const auto& w = World();
    return {w.a * p.x + w.b * p.y + w.tx, w.c * p.x + w.d * p.y + w.ty, w.z + w.scaleZ * p.z};
}

Vec3 GameObject::WorldToLocal(Vec3 p) const {
    const auto& w = World();
    float det = w.a * w.d - w.b * w.c;
    float x = p.x - w.tx, y = p.y - w.ty;
    Vec3 out;
    // With x or y scaled to zero the matrix has no inverse, so x and y keep the defaults of Vec3.
    // Depth has its own scale and is handled separately.
    if (std::fabs(det) > 1e-12f) {
        out.x = (w.d * x - w.b * y) / det;
        out.y = (-w.c * x + w.a * y) / det;
    }
    out.z = std::fabs(w.scaleZ) > 1e-12f ? (p.z - w.z) / w.scaleZ : 0.0f;
    return out;
}

Vec2 GameObject::LocalToWorldDirection(Vec2 v) const {
    const auto& w = World();
    return {w.a * v.x + w.b * v.y, w.c * v.x + w.d * v.y};
}

Vec2 GameObject::WorldToLocalDirection(Vec2 v) const {
    const auto& w = World();
    float det = w.a * w.d - w.b * w.c;
    if (std::fabs(det) <= 1e-12f) return {};
    return {(w.d * v.x - w.b * v.y) / det, (-w.c * v.x + w.a * v.y) / det};
}

// ---- Components, messages, routines, destruction ------------------------------

void GameObject::Attach(const std::shared_ptr<Component>& component) {
    // The back pointer and the list entry are set before Awake runs, so Awake can use its object
    // and find itself among the components.
    component->gameObject_ = this;
    components_.push_back(component);
    Engine::HierarchyChanged();
    component->awoken_ = true;
    engine_->Guarded(*component, "Awake", [&] { detail::EngineAccess::Awake(*component); });
    // Everything is tested again because Awake may have disabled the component, or deactivated or
    // destroyed the object. If Awake switched the object off and on, OnEnable has already come
    // through RefreshActiveInHierarchy, and enabledCalled_ prevents a second one.
    if (component->enabled_ && activeInHierarchy_ && !destroyed_ && !component->destroyed_ &&
        !component->enabledCalled_)
        engine_->ComponentEnabled(*component);
}

int GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    int count = 0;
    auto components = components_;
    std::string key(name);
    for (auto& c : components) {
        if (c->destroyed_ || !c->messages_) continue;
        auto it = c->messages_->find(key);
        if (it == c->messages_->end()) continue;
        // Copied because the handler may register its own name again, which would replace the
        // function while it runs.
        auto handler = it->second;
        engine_->Guarded(*c, "a message handler", [&] { handler(arg); });
        ++count;
    }
    return count;
}

int GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg, bool includeInactive) {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return 0;
    int count = SendMessage(name, arg);
    auto children = children_;
    // Skips a child that an earlier handler moved to another parent.
    for (auto& child : children)
        if (child->parent_ == this) count += child->BroadcastMessage(name, arg, includeInactive);
    return count;
}

RoutineHandle GameObject::StartRoutine(Routine routine) {
    // The null component marks the object as owner, so Component::StopAllRoutines leaves this
    // routine running.
    return engine_->Routines().StartOwned(std::move(routine), *this, nullptr);
}

void GameObject::StopAllRoutines() {
    auto& scheduler = engine_->Routines();
    auto list = routines_;
    for (auto& weak : list)
        if (auto state = weak.lock())
            if (!state->done) scheduler.Stop(state);
    routines_.clear();
}

void GameObject::RegisterRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    // Ended routines leave stale entries, swept out when the size is a power of two from 16 up (16
    // & 15 is 0, 24 & 23 is 16). If a sweep at 16 removes nothing, the next comes at 32, so long
    // lists are not scanned on every start.
    if (routines_.size() >= 16 && (routines_.size() & (routines_.size() - 1)) == 0) {
        std::erase_if(routines_, [](const std::weak_ptr<detail::RoutineState>& w) {
            auto s = w.lock();
            return !s || s->done;
        });
    }
    routines_.push_back(state);
}

void GameObject::Destroy() {
    // Repeated calls do nothing, so Destroy() queues the object only once.
    if (destroyRequested_ || destroyed_) return;
    destroyRequested_ = true;
    engine_->QueueDestroy(*this);
}

void GameObject::DestroyImmediate() {
    // Tests destroyed_ alone, so an object already waiting from Destroy() can still be taken down
    // now.
    if (destroyed_) return;
    // Set first so that IsDestroyed() is true for the object and its descendants during the
    // teardown.
    destroyRequested_ = true;
    engine_->DestroyNow(*this);
}

}  // namespace engine
