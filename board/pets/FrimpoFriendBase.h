#pragma once
// FrimpoFriendBase: the pet beside the launcher (from level 15 on), the
// base of FrimpoFriends_Kathy, FrimpoFriends_Oscar and FrimpoFriends_Sophia.
//
// At the level's start, and again whenever the combo reaches a new value
// that the pet's skill condition accepts, the pet plays its throw and loads
// something into the launcher: Kathy throws the ready bubble in and sets her
// extra moves to 2, Oscar loads a bomb (M1), Sophia a feather ball. How
// often the skill comes is read from the pet-level table: the row of the
// pet's saved level (LOCAL_PET p_lv) and kind (p_idx) gives `pl_attr`, whose
// pieces after the first are "NAME:number" conditions (COMBO:5 fires at
// combos 5, 10, 15 ...; -1 at every value; 0 never, since the shot queue
// never asks for the value 0 twice).
//
// The shot queue creates the pet (SpawnForLevel), hides the ready bubble
// (its object inactive) before SetBubbleColor and the throw, and the throw
// shows it again. The pet reads and changes the shot queue through
// IShootManagerLink and IGamePlay_ShootManager (mReadyBubble), and plays the
// cannon effects of the bomb and the feather ball through IEffectManagerLink.
//
// The pet templates of "IngamePool" ("Kanggaroo_Kathy", "Turtle_Oscar",
// "Owl_Set") carry the pet's component, its animator (one trigger per
// animation state) and its effect objects (PetTemplates.h builds them).
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace FZ2 {

class Bubble;
class IGamePlay_ShootManager;
class IShootManagerLink;

enum class EnumPetType : int { None = 0, Kathy = 1, Oscar = 2, Sophia = 3, Count = 4 };

enum class EnumFrimpoFriendsAnimationState : int {
    Default = 0,
    LongWait = 1,
    Throw = 2,
    SkillCharging = 3,
    FewBubbleLeft = 4,
    Fail = 5,
    Hooray = 6,
};

enum class EnumSkillConditionType : int { None = 0, COMBO = 1 };

class FrimpoFriendBase : public engine::Component {
public:
    // The first level with a pet.
    static constexpr int kFirstPetLevel = 15;
    // Fewer moves left than this: the pet waits in FewBubbleLeft.
    static constexpr int kFewMoves = 6;

    // The trigger of each animation state, in state order.
    std::vector<std::string> AnimationTriggers{"Default",       "LongWait",      "Throw", "SkillCharging",
                                               "FewBubbleLeft", "Fail",          "Hooray"};
    engine::WeakRef<engine::Animator> _animator;
    // Shown while the pet's ball sits in the launcher.
    engine::ObjectRef _setBallEffect;
    // Shown for 1 s where the pet's bomb or feather ball went off.
    engine::ObjectRef _useBallEffect;
    EnumPetType MyPetType = EnumPetType::None;
    std::weak_ptr<IShootManagerLink> _gamePlayShootManager;
    // Skill conditions by name ("COMBO" -> 5).
    std::map<std::string, int, std::less<>> _dicPetSkillCondition;

    // Fetches the shot queue, sets the kind, reads the skill conditions.
    virtual void Init(EnumPetType petType);
    // Prepares the ready bubble for the throw (the ready bubble is hidden).
    virtual void SetBubbleColor() = 0;
    // The pet's throw sequence.
    virtual void SetAnim_Throw() = 0;
    // The explosion of the pet's bomb or feather ball at a world position
    // (nothing for a pet without one).
    virtual void BombEffect(engine::Vec3 position);
    // The pet's ball was fired: its effect off.
    virtual void EndBubbleEffect();

    // Reads the skill conditions from the saved pet level and the pet-level
    // table (none when either is missing; malformed pieces are skipped with
    // a warning).
    void SetPetSkillConditions();
    // Whether the condition of that kind holds for the value.
    bool PetSkillConditionCheck(EnumSkillConditionType type, int value) const;
    // Fires the animator trigger of the state; a state past the trigger list
    // logs "Can't find an animation trigger for {0}" and changes nothing.
    void SetAnimationState(EnumFrimpoFriendsAnimationState state);

    // ---- The shot queue's pet steps ------------------------------------------------
    // The first throw of the level (SetFirstFrimpoFriendsAnimation): the pet
    // shown, the ready bubble hidden, SetBubbleColor, SetAnim_Throw.
    void FirstThrow();
    // The combo skill (Check_FrimpoFriend_Action): when the COMBO condition
    // holds for `combo` and the skill has not fired at that value
    // (`beforeFriendCombo`), the ready bubble is hidden and the pet throws;
    // true when it threw (the caller then stores `combo` as Before_FriendCombo).
    bool TryComboSkill(int combo, int beforeFriendCombo);

    // The template of a pet kind ("" for none).
    static std::string_view TemplateOf(EnumPetType petType);
    // The level's pet (Set_FrimpoFriends): none below level 15 or for the
    // saved pet index 0 (or an index that names no pet); otherwise the pet's
    // template spawned under `parent` at local 0 (then z -1 for all but
    // Oscar) and started with Init. A pet still out from an earlier start
    // (`current`) goes back to the pool first; `current` holds the new pet.
    static FrimpoFriendBase* SpawnForLevel(engine::GameObject* parent, engine::ObjectRef& current);

protected:
    // The bubble in the launcher, or null.
    Bubble* ReadyBubble() const;
    void ShowReadyBubble(bool shown) const;
    int MovesLeft() const;
    // FewBubbleLeft with fewer than 6 moves left, else Default.
    void SetWaitingAnimation();
    static void EndTutorialHold();
    std::shared_ptr<IShootManagerLink> Shoot() const;
    static void Show(const engine::ObjectRef& object, bool shown);
    // _useBallEffect at the position (z - 0.1) for 1 s.
    void ShowUseBallEffect(engine::Vec3 position);

private:
    engine::Routine HideUseBallEffect();

    std::weak_ptr<IGamePlay_ShootManager> readyBubbleOwner_;
};

}  // namespace FZ2
