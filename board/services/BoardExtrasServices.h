#pragma once
// What the combo ladder, the fever, the insect spawner, the pets, the
// launcher character and the boss queen use of the shot queue and of Level
// play beyond board/services. The shot queue and the Level-play managers
// implement these interfaces next to the ones they already have and are
// registered under them in the play scene's registry
// (Voxtel::Manager::Get<IShootManagerLink>() ...). Every caller tolerates a
// missing service: the call is skipped and the answer is the safe one (no
// moves, no pet, normal pots, no attack).
//
// The interfaces carry accessors, not fields: the real classes already hold
// these values as their own fields (ballCount, Pot_normal, BossAttack_Mode),
// and a second copy in an interface would never be updated.
#include "board/core/BoardTypes.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

// The shot queue (GamePlay_ShootManager) as the extras read and change it.
// Its mReadyBubble and isDungBeetle_Start come through IGamePlay_ShootManager.
class IShootManagerLink {
public:
    virtual ~IShootManagerLink() = default;

    // Moves left from the level's budget (`ballCount`).
    virtual int GetBallCount() const = 0;
    // The pet Kathy's extra moves (`Ball_Count_Kathy`), spent first.
    virtual int GetBallCountKathy() const = 0;
    virtual void SetBallCountKathy(int count) = 0;
    // The pet is throwing (`isPetAnim`): input, shots and swaps wait.
    virtual void SetPetAnim(bool throwing) = 0;
    // A pet is in play (`isFrimpoFriend`).
    virtual bool IsFrimpoFriend() const = 0;
    // The combo value at which the pet's skill last fired (`Before_FriendCombo`).
    virtual void SetBeforeFriendCombo(int combo) = 0;
    // Makes the next bubble (the shot queue's ReadyBubble).
    virtual void ReadyBubble() = 0;
    // Refreshes the text of the pet's extra moves.
    virtual void SetFriendsBallCountText() = 0;
};

// The clear manager (GamePlay_GameClearManager) beyond IGamePlay_GameClearManager.
class IGameClearManagerLink {
public:
    virtual ~IGameClearManagerLink() = default;

    // `Pot_<pot>_normal`: true when pot 1 ... 5 has its normal colour, false
    // when it is a purple target pot of the Endless mode.
    virtual bool IsPotNormal(int pot) const = 0;
    // `Pot_3`: the middle pot's object (the beetle sits above it), or null.
    virtual engine::GameObject* GetPot_3() const = 0;
    // `BossAttack_Mode` (0 recolour, 1 to 19 the insect O<mode>) and
    // `BossAttack_Count` (bubbles per attack).
    virtual int GetBossAttack_Mode() const = 0;
    virtual int GetBossAttack_Count() const = 0;
};

// The effect manager (GamePlay_EffectManager) beyond IGamePlay_EffectManager:
// the cannon's guide effect for a pet's ball.
class IEffectManagerLink {
public:
    virtual ~IEffectManagerLink() = default;
    // "Eff_turtle_gl" on the cannon (Oscar's bomb is loaded).
    virtual void Bomb_Effect_Spawn() = 0;
    // "Eff_Owl_gl" on the cannon (Sophia's feather ball is loaded).
    virtual void FeatherBall_Effect_Spawn() = 0;
};

// The booster manager (GamePlay_ItemManager) as the launcher, the shot queue
// and the insects use it.
class IItemManagerLink {
public:
    virtual ~IItemManagerLink() = default;
    // `isUsingSwatter`.
    virtual void SetUsingSwatter(bool inUse) = 0;
    // `isUsingHammer` (the hammer's follow-up clears it).
    virtual void SetUsingHammer(bool inUse) = 0;
    // The shot queue fired a fireball (FireBall) or rainbow ball
    // (RainBowBall) that a booster made: the booster-used event with the
    // moves of `ballCount`, the booster's button glow off and its in-use flag
    // (`isUsingFireball` / `isUsingRainbow`) cleared.
    virtual void BoosterBallShot(BubbleType kind, int ballCount) = 0;
};

// The stage tutorials (Tutorial_Manager) as the insects, the pets and the
// shot queue use them.
class ITutorialManagerLink {
public:
    virtual ~ITutorialManagerLink() = default;
    // `isTutorialViewing`: a tutorial is on screen (the pet's first throw waits).
    virtual bool IsTutorialViewing() const = 0;
    // Shows the level-8 tutorial (unless already shown) and clears the pop
    // component's isFirstFlyTutorial; when it cannot show, the fly's hold on
    // the play state (STATE_TUTORIAL) ends.
    virtual void Tutorial_After8_View() = 0;
    // Presses the tutorial's OK (the swap on stage 3).
    virtual void Click_OK_BT() = 0;
    // Closes the stage-6 tutorial (the rainbow ball was shot).
    virtual void Popup_Close_Tutorial6() = 0;
};

// What the shot queue and the pop component ask of the pets beside the
// launcher, the launcher character and the boss queen (LauncherExtrasLink
// implements it over the shot queue). They sit below the extras in the build
// order and reach them only through this interface, handed over by
// BoardParts; without it there is no pet, character or queen.
class ILauncherExtras {
public:
    virtual ~ILauncherExtras() = default;
    virtual void Set_FrimpoFriends() = 0;
    virtual void ShowPetAtLevelStart() = 0;
    virtual void Check_FrimpoFriend_Action() = 0;
    virtual void SetFirstFrimpoFriendsAnimation() = 0;
    virtual bool IsThisPetEnabled(int petType) const = 0;
    virtual void EndBubbleEffect() = 0;
    // The pet's own explosion for a bomb or feather ball; false when none.
    virtual bool PetBombEffect(BubbleType kind, engine::Vec3 position) = 0;
    virtual void SpawnQueenBesideCharacter() = 0;
    virtual void CharacterThrow() = 0;
    virtual void CharacterFewBubbles() = 0;
    virtual void BossMode_ShootCount() = 0;
    virtual void Check_BossMode_ShootingCount() = 0;
};

}  // namespace FZ2
