/*
 * Builds the walls, pots, launcher and shot queue around an existing bubble field and publishes
 * the result as services. Create makes the plain objects first and the components after them,
 * because each component is handed references to objects and components that must already exist.
 * The BoardShotObjects it returns is the input of BoardShotServices::Register, which enters the
 * components and a few new services in the registry with itself as owner. OnDestroy then removes
 * them by the same keys and owner.
 */
#include "board/scene/BoardShotScene.h"

#include <string>

#include "app/registry/Manager.h"
#include "board/character/LauncherExtrasLink.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardField.h"
#include "board/shot/BubbleRoad.h"
#include "board/spring/SpringPhysicsManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Uses SetPosition, not SetLocalPosition, so the position does not count from the parent. A
// trigger box reports contact without blocking, a plain one is solid.
GameObject* Box(GameObject* parent, const char* name, Vec3 position, Vec2 size, bool trigger) {
    GameObject* obj = parent->CreateChild(name);
    obj->SetPosition(position);
    auto* box = obj->AddComponent<engine::BoxCollider2D>(size);
    box->SetTrigger(trigger);
    return obj;
}

}  // namespace

BoardShotObjects BoardShotSceneBuilder::Create(const BoardField& field, GameObject* parent) {
    BoardShotObjects o;
    o.root = GameObject::Create("BoardShot", parent);

    // Walls, floor and the catch below it.
    o.leftWall = Box(o.root, "Left_Wall", {-kWallX - 0.25f, 0, 0}, {0.5f, 14.0f}, false);
    // Half the 0.5 thickness is added to kWallX, so the inner face stands exactly at x 3.2 and a
    // thicker wall needs a larger shift.
    o.rightWall = Box(o.root, "Right_Wall", {kWallX + 0.25f, 0, 0}, {0.5f, 14.0f}, false);
    o.bottomWall = Box(o.root, "Bottom_Wall", {0, -5.3f, 0}, {8.0f, 0.5f}, false);
    // Covers y -7.25 to -5.75, below the floor's underside at -5.55, and is wider than the floor
    // (14 against 8) to catch what passes beside it.
    o.emergencyWall = Box(o.root, "Emergency_Wall", {0, -6.5f, 0}, {14.0f, 1.5f}, true);

    // The ceiling moves with the field: its height is the top of row 0.
    GameObject* container = field.setter ? field.setter->Bubble_Set_Transform.Get() : nullptr;
    // Without a setter or container the ceiling hangs on the shot root instead, where it no longer
    // scrolls with the field.
    o.topBlocker = (container ? container : o.root)->CreateChild("TopBlocker");
    o.topBlocker->SetLocalPosition({2.9f, 0.2f, 0});
    // The offset is half the height, so the box grows upward only and its lower edge stays at the
    // object's own height, local y 0.2.
    o.topBlocker->AddComponent<engine::BoxCollider2D>(Vec2{14.0f, 3.0f})->SetOffset({0, 1.5f});

    // The five pots along the bottom.
    GameObject* pots = o.root->CreateChild("Pots");
    for (int i = 0; i < 5; ++i) {
        // Centres the row on x 0: i = 0 gives -2.56 and i = 4 gives 2.56. With half a pot on
        // either side the row ends at x -3.2 and 3.2, flush with the walls.
        const float x = (static_cast<float>(i) - 2.0f) * kPotWidth;
        GameObject* pot = pots->CreateChild("Hole_" + std::to_string(i + 1));
        pot->SetPosition({x, kPotY, 1.0f});
        pot->AddComponent<engine::BoxCollider2D>(Vec2{kPotWidth, 0.5f})->SetOffset({0, -0.05f});
        GameObject* picture = pot->CreateChild("Pot_Img");
        // Standing on the board's bottom edge (local y -4.8).
        picture->SetLocalPosition({0, 0.2f, 0});
        picture->SetLocalScale(0.92f);
        picture->AddComponent<engine::SpriteRenderer>("fz2m_ingame_pot");
        o.pots[static_cast<size_t>(i)] = pot;
    }

    // The launcher.
    o.launcher = o.root->CreateChild("Launcher");
    o.launcher->SetPosition({kLauncherX, kLauncherY, 0});
    GameObject* base = o.launcher->CreateChild("Launcher_Base");
    // The dome under the barrel, kept clear of the middle pot below it.
    base->SetLocalPosition({0, 0, 0.5f});
    base->SetLocalScale(0.62f);
    base->AddComponent<engine::SpriteRenderer>("Launcher_Base");
    o.cannon = o.launcher->CreateChild("Cannon_top");
    GameObject* barrel = o.cannon->CreateChild("Launcher_Cannon");
    barrel->SetLocalPosition({0, 0, 0.3f});
    barrel->AddComponent<engine::SpriteRenderer>("Launcher_Cannon");
    // A sibling of the turning head, not its child, so it does not inherit the head's rotation;
    // the head component gets a reference to it further down.
    GameObject* shootStart = o.launcher->CreateChild("ShootStartPos");
    GameObject* shootPoint = o.launcher->CreateChild("ShootPos");
    GameObject* nextPoint = o.root->CreateChild("ShootReadyPos");
    nextPoint->SetPosition({kNextX, kNextY, 0});
    GameObject* pivot = o.root->CreateChild("Rotation_Pos");
    GameObject* counter = o.root->CreateChild("Ball_Count_Text");
    counter->SetPosition({0.75f, -3.45f, -1});
    auto* label = counter->AddComponent<engine::Label>("0");
    label->SetFontSize(36);
    label->SetBold(true);
    GameObject* kathy = counter->CreateChild("Ball_Count_Kathy_Text");
    // Relative to the main counter, so it follows when that one is moved: -3.45 - 0.3 puts it at y
    // -3.75.
    kathy->SetLocalPosition({0, -0.3f, 0});
    auto* kathyLabel = kathy->AddComponent<engine::Label>("");
    kathyLabel->SetFontSize(24);

    // The services' objects.
    GameObject* destroyObject = o.root->CreateChild("GamePlay_DestroyBubble");
    GameObject* obstacles = destroyObject->CreateChild("Obstacle_Set");
    o.destroyBubble = destroyObject->AddComponent<GamePlay_DestroyBubble>();
    o.destroyBubble->Obstacle_Set = obstacles;

    o.canon_Top = o.cannon->AddComponent<GamePlay_Canon_Top>();
    o.canon_Top->ShootStartPos_Transform = shootStart;
    o.aimLine = o.cannon->AddComponent<GamePlay_AimLine>();
    o.aimLine->mTransform = o.cannon;
    o.aimLine->TopBlocker = o.topBlocker;

    GameObject* queueObject = o.root->CreateChild("GamePlay_ShootManager");
    o.shootManager = queueObject->AddComponent<GamePlay_ShootManager>();
    o.shootManager->gamePlay_AimLine = o.aimLine;
    o.shootManager->gamePlay_Canon_Top = o.canon_Top;
    o.shootManager->Cannon_top_Transform = o.cannon;
    o.shootManager->ShootPos_Transform = shootPoint;
    o.shootManager->ShootStartPos_Transform = shootStart;
    o.shootManager->ShootReadyPos_Transform = nextPoint;
    o.shootManager->Rotation_Pos = pivot;
    o.shootManager->Ball_Count_Text = label;
    o.shootManager->Ball_Count_Kathy_Text = kathyLabel;
    o.shootManager->Aim_Area = 3.05f;

    // The swap button over the next bubble: press and release swap the two
    // bubbles (the flybug sits on it and locks it).
    GameObject* swap = o.root->CreateChild("SwapButton");
    swap->SetPosition({kNextX, kNextY, -0.5f});
    swap->AddComponent<engine::HitShape>()->SetCircle(kSwapButtonRadius);
    auto* swapButton = swap->AddComponent<engine::Button>();
    // The button's handlers capture a weak reference by value. They outlive this function, and a
    // press after the queue is gone finds null and does nothing.
    engine::WeakRef<GamePlay_ShootManager> queue(o.shootManager);
    swapButton->OnPress().Subscribe([queue] {
        if (auto* q = queue.Get()) q->Changing_Bubble_Down();
    });
    swapButton->OnRelease().Subscribe([queue] {
        if (auto* q = queue.Get()) q->Changing_Bubble_Up();
    });
    o.shootManager->SwapButtonTrasnform = swap;
    o.swapButton = swap;
    return o;
}

// ---------------------------------------------------------------------------
// Registration

namespace {

// Registers a component the scene owns. The aliasing shared_ptr shares the control block of
// SharedComponent() but points at the T itself; a fresh shared_ptr from the raw pointer would
// start a second count and delete the component twice. TKey is named by the caller and T deduced,
// so one component can be entered under its class and its interface. The component must not be
// null.
template <class TKey, class T>
void AddReferenced(T* component, const void* owner) {
    std::shared_ptr<T> shared(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Referenced<TKey>(shared),
                                             owner);
}

// For services that are not scene components: the registry entry is given the shared_ptr itself.
// Calling it twice with the same pointer enters one object under two keys.
template <class TKey, class T>
void AddOwned(std::shared_ptr<T> service, const void* owner) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Owned<TKey>(service),
                                             owner);
}

}  // namespace

// Works once per object: a later call returns at once, even with other objects. The shot queue and
// the pop component must be set, since only the head is checked for null.
void BoardShotServices::Register(const BoardShotObjects& objects) {
    if (registered_) return;
    // Has to come before the first AddOwned, as the helpers use Manager::Instance() without a null
    // check.
    Voxtel::Manager::CreateInstance();
    registered_ = true;
    AddOwned<SpringPhysicsManager>(std::make_shared<SpringPhysicsManager>(), this);
    shotRoad_ = std::make_shared<BubbleShotRoad>();
    AddOwned<IBubbleShotRoad>(shotRoad_, this);
    AddReferenced<GamePlay_ShootManager>(objects.shootManager, this);
    AddReferenced<IGamePlay_ShootManager>(objects.shootManager, this);
    AddReferenced<GamePlay_DestroyBubble>(objects.destroyBubble, this);
    AddReferenced<IGamePlay_DestroyBubble>(objects.destroyBubble, this);
    if (objects.canon_Top) AddReferenced<ILauncherAimFan>(objects.canon_Top, this);
    // The pets', launcher character's and queen's part of the shot queue:
    // one link, found under its class and as the shot queue's link.
    auto link = std::make_shared<LauncherExtrasLink>(objects.shootManager);
    // Both keys lead to the same link, so state changed through one is seen through the other.
    AddOwned<LauncherExtrasLink>(link, this);
    AddOwned<IShootManagerLink>(link, this);
    shootLink_ = link;
    // The shot queue holds the extras only as a weak_ptr (see Wire), so shared references such as
    // this one are what keep its pet and queen hooks working.
    launcherExtras_ = link;
}

// Mirrors Register: every key added there needs its removal here, with the same owner pointer, or
// the registry would keep an entry for a destroyed board. Does nothing if Register never ran, or
// if the registry itself is already gone at shutdown. The flag stays set, so the object cannot be
// registered again afterwards.
void BoardShotServices::OnDestroy() {
    if (!registered_) return;
    Voxtel::Manager* manager = Voxtel::Manager::Instance();
    if (!manager) return;
    manager->RemoveInstance(Voxtel::TypeKey::Of<SpringPhysicsManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IBubbleShotRoad>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<GamePlay_ShootManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_ShootManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<GamePlay_DestroyBubble>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_DestroyBubble>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<ILauncherAimFan>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<LauncherExtrasLink>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IShootManagerLink>(), this);
}

}  // namespace FZ2
