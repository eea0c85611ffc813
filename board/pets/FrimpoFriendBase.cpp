/*
 * Runs what the pets share: choosing and spawning the level's pet, reading its skill conditions
 * from saved data and the pet-level table, and starting its throws. SpawnForLevel places a pooled
 * template and calls Init, which fills the condition map. TryComboSkill later tests a combo
 * against that map and, like FirstThrow, hides the ready bubble before handing over to the
 * subclass through SetBubbleColor and SetAnim_Throw. The shot queue is held by weak pointers, and
 * the helpers ask the Manager again once those have expired.
 */
#include "board/pets/FrimpoFriendBase.h"

#include <optional>
#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/services/ShotRoadServices.h"
#include "data/store/LocalDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Pool.h"

namespace FZ2 {

using engine::GameObject;
using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// The text is the lookup key into _dicPetSkillCondition, so it must match the names written in
// `pl_attr`. A value outside the enum gives an empty view, which finds nothing because empty names
// are never stored.
std::string_view ConditionName(EnumSkillConditionType type) {
    switch (type) {
        case EnumSkillConditionType::COMBO: return "COMBO";
        case EnumSkillConditionType::None: return "None";
    }
    return {};
}

// The saved level of the pet, or nothing when the device has no record of it.
std::optional<std::string> SavedPetLevel(EnumPetType petType) {
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets || !pets->LOCAL_PET_Dic) return std::nullopt;
    // The dictionary is keyed by the pet's number as text, so Oscar is looked up as "2".
    const auto* entry = pets->LOCAL_PET_Dic->Find(std::to_string(ToInt(petType)));
    if (!entry || !*entry || !(*entry)->p_lv) return std::nullopt;
    return *(*entry)->p_lv;
}

// `pl_attr` of the first pet-level row of that pet and level ("" when none).
std::string PetLevelAttributes(EnumPetType petType, const std::string& level) {
    auto table = LocalDataManager::Load_SPEC_PET_LEVEL();
    if (!table || !table->SPEC_PET_LEVEL_ITEM_Dic) return {};
    const std::string index = std::to_string(ToInt(petType));
    for (const auto& row : *table->SPEC_PET_LEVEL_ITEM_Dic) {
        // Level and index are compared as text, so the saved level has to be spelled exactly as in
        // the table.
        if (!row || row->p_lv != level || row->p_idx != index) continue;
        return row->pl_attr.value_or("");
    }
    return {};
}

}  // namespace

void FrimpoFriendBase::Init(EnumPetType petType) {
    _gamePlayShootManager = Manager::Get<IShootManagerLink>();
    readyBubbleOwner_ = Manager::Get<IGamePlay_ShootManager>();
    MyPetType = petType;
    // Must come after MyPetType is set, since both lookups go by that member.
    SetPetSkillConditions();
}

void FrimpoFriendBase::SetPetSkillConditions() {
    // Emptied before the early returns, so a pooled pet that is started again cannot keep the
    // conditions of its last Init.
    _dicPetSkillCondition.clear();
    const std::optional<std::string> level = SavedPetLevel(MyPetType);
    if (!level) return;
    const std::string attributes = PetLevelAttributes(MyPetType, *level);
    if (attributes.empty()) return;
    const std::vector<std::string> pieces = GameUtils::Convert_Str_Comma(attributes);
    // Pieces {"a", "COMBO:5"} store COMBO -> 5; piece 0 is never parsed.
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string> parts = GameUtils::Convert_Str_Colon(pieces[i]);
        // The size test guards parts[1]: a piece without a number part must not be indexed.
        const std::optional<int> number = parts.size() == 2 ? GameUtils::ParseInt(parts[1]) : std::nullopt;
        if (parts.size() != 2 || parts[0].empty() || !number) {
            Log::Warning("Pet skill condition \"" + pieces[i] + "\" of pl_attr \"" + attributes +
                         "\" is not NAME:number; it is skipped.");
            continue;
        }
        // emplace leaves an existing entry alone, which is what makes the first of two equal names
        // hold.
        if (!_dicPetSkillCondition.emplace(parts[0], *number).second)
            Log::Warning("Pet skill condition " + parts[0] + " appears twice in pl_attr \"" + attributes +
                         "\"; the first one holds.");
    }
}

bool FrimpoFriendBase::PetSkillConditionCheck(EnumSkillConditionType type, int value) const {
    auto it = _dicPetSkillCondition.find(ConditionName(type));
    if (it == _dicPetSkillCondition.end()) return false;
    const int n = it->second;
    // With n = 5 the value 10 passes (10 % 5 = 0) and 12 fails (remainder 2). The 0 case has to be
    // caught before the modulo, where dividing by 0 is undefined.
    if (n == -1) return true;
    if (n == 0) return value == 0;  // no multiple of 0 but 0 itself
    return value % n == 0;
}

void FrimpoFriendBase::SetAnimationState(EnumFrimpoFriendsAnimationState state) {
    const int index = ToInt(state);
    // The bound is the current size of the trigger list, which is a public member and may be
    // shorter than the enum.
    if (index < 0 || static_cast<size_t>(index) >= AnimationTriggers.size()) {
        Log::Error("Can't find an animation trigger for " + std::to_string(index));
        return;
    }
    if (auto* animator = _animator.Get()) animator->SetTrigger(AnimationTriggers[static_cast<size_t>(index)]);
}

void FrimpoFriendBase::BombEffect(engine::Vec3) {}

void FrimpoFriendBase::EndBubbleEffect() { Show(_setBallEffect, false); }

void FrimpoFriendBase::ShowUseBallEffect(engine::Vec3 position) {
    GameObject* effect = _useBallEffect.Get();
    if (!effect) return;
    effect->SetPosition({position.x, position.y, position.z - 0.1f});
    effect->SetActive(true);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideUseBallEffect());
}

engine::Routine FrimpoFriendBase::HideUseBallEffect() {
    // The effect is only deactivated afterwards, so the same object serves the next explosion.
    co_await engine::WaitSeconds(1.0);
    Show(_useBallEffect, false);
}

// ---- The shot queue's pet steps ------------------------------------------------------

void FrimpoFriendBase::FirstThrow() {
    // Must come first: the pets start their throw routine only while they are active in the
    // hierarchy.
    GetGameObject()->SetActive(true);
    ShowReadyBubble(false);
    SetBubbleColor();
    SetAnim_Throw();
}

bool FrimpoFriendBase::TryComboSkill(int combo, int beforeFriendCombo) {
    // With COMBO 5, combo 5 after 0 throws; asked again with 5 and 5 it does not; 10 after 5
    // throws again.
    if (!PetSkillConditionCheck(EnumSkillConditionType::COMBO, combo) || beforeFriendCombo == combo) return false;
    ShowReadyBubble(false);
    SetBubbleColor();
    SetAnim_Throw();
    return true;
}

std::string_view FrimpoFriendBase::TemplateOf(EnumPetType petType) {
    switch (petType) {
        case EnumPetType::Kathy: return "Kanggaroo_Kathy";
        case EnumPetType::Oscar: return "Turtle_Oscar";
        case EnumPetType::Sophia: return "Owl_Set";
        default: return {};
    }
}

FrimpoFriendBase* FrimpoFriendBase::SpawnForLevel(GameObject* parent, engine::ObjectRef& current) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // The old pet may have gone back to the pool by another way, so IsSpawned keeps it from being
    // despawned twice.
    if (GameObject* old = current.Get(); old && pool.IsSpawned(old)) pool.Despawn(old);
    // Reset ahead of the returns below, so a level without a pet leaves `current` empty.
    current.Reset();
    const int index = LocalDataManager::Load_LOCAL_PET_USE_INDEX();
    if (GamePlayDatas::currentPlayLevel < kFirstPetLevel || index == 0) return nullptr;
    // The cast takes any saved number; TemplateOf then turns away the ones that are no pet.
    const auto petType = static_cast<EnumPetType>(index);
    const std::string_view name = TemplateOf(petType);
    if (name.empty()) {
        Log::Warning("The saved pet index " + std::to_string(index) + " names no pet; the level plays without one.");
        return nullptr;
    }
    if (!pool.HasTemplate(name)) {
        Log::Warning("The in-game pool has no pet template \"" + std::string(name) + "\"; the level plays without a pet.");
        return nullptr;
    }
    GameObject* pet = pool.Spawn(name, parent);
    if (!pet) return nullptr;
    auto* friendBase = pet->GetComponent<FrimpoFriendBase>();
    if (!friendBase) {
        Log::Warning("The pet template \"" + std::string(name) + "\" has no pet component.");
        // Returned at once, or an object that nobody refers to would stay on the board.
        pool.Despawn(pet);
        return nullptr;
    }
    pet->SetLocalPosition({0, 0, 0});
    if (petType != EnumPetType::Oscar) pet->SetLocalPosition({0, 0, -1});
    current = pet;
    friendBase->Init(petType);
    return friendBase;
}

// ---- Helpers --------------------------------------------------------------------------------

Bubble* FrimpoFriendBase::ReadyBubble() const {
    auto owner = readyBubbleOwner_.lock();
    // The fallback is not stored, so an expired pointer means a new lookup on each call until Init
    // runs again.
    if (!owner) owner = Manager::Get<IGamePlay_ShootManager>();
    return owner ? owner->mReadyBubble.Get() : nullptr;
}

void FrimpoFriendBase::ShowReadyBubble(bool shown) const {
    if (Bubble* ready = ReadyBubble()) ready->GetGameObject()->SetActive(shown);
}

std::shared_ptr<IShootManagerLink> FrimpoFriendBase::Shoot() const {
    auto shoot = _gamePlayShootManager.lock();
    return shoot ? shoot : Manager::Get<IShootManagerLink>();
}

int FrimpoFriendBase::MovesLeft() const {
    auto shoot = Shoot();
    // Without a shot queue the answer is 0, which SetWaitingAnimation treats as few moves.
    return shoot ? shoot->GetBallCount() + shoot->GetBallCountKathy() : 0;
}

void FrimpoFriendBase::SetWaitingAnimation() {
    // 3 moves plus 2 extra ones make 5 and give FewBubbleLeft; 4 plus 2 make 6 and give Default.
    SetAnimationState(MovesLeft() < kFewMoves ? EnumFrimpoFriendsAnimationState::FewBubbleLeft
                                               : EnumFrimpoFriendsAnimationState::Default);
}

void FrimpoFriendBase::EndTutorialHold() {
    // Acts only from the tutorial state, so a state set by something else during the throw is
    // kept.
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_TUTORIAL)
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the pet's tutorial hold ended");
}

void FrimpoFriendBase::Show(const engine::ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace FZ2
