#pragma once
// LauncherExtrasLink: the shot queue's parts for the pet, the launcher
// character and the boss queen, over a GamePlay_ShootManager. It is the
// shot queue's IShootManagerLink (the pets, the combo ladder, the bear and
// the insects read and change the shot queue through it), keeps the pet in
// play, and runs the queen's count and attack (BossQueenAttack, whose
// Shooting_Count it keeps).
//
// The shot queue's own operations forward to it (see each line):
//   Force_Start step 2    Set_FrimpoFriends      the level's pet, isFrimpoFriend
//   Force_Start step 5    SpawnQueenBesideCharacter  boss mode: the queen's display
//   Force_Start step 10   ShowPetAtLevelStart    pet shown, ready bubble hidden,
//                                                SetBubbleColor, Default
//   Shoot_Bubble step 6   EndBubbleEffect        the pet's ball effect off
//   Shoot_Bubble step 7   BossMode_ShootCount    boss mode
//   turn end, pop end     Check_FrimpoFriend_Action
//   tutorial manager      SetFirstFrimpoFriendsAnimation
//   pop routine           IsThisPetEnabled, PetBombEffect (else the effect
//                         manager's BombEffect)
//   MoveToShootPoint,     CharacterThrow         the bear's Throw
//   Change_Bubble
//   SetBallCountText      CharacterFewBubbles    Bubbles5 and the pet's FewBubbleLeft
//   scroll end, fly       Check_BossMode_ShootingCount
// The play scene registers one instance under IShootManagerLink and under
// its own class. Main thread only.
#include "board/boss/BossQueenAttack.h"
#include "board/core/BoardTypes.h"
#include "board/services/BoardExtrasServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class FrimpoFriendBase;
class GamePlay_ShootManager;

class LauncherExtrasLink : public IShootManagerLink, public ILauncherExtras, public BossQueenAttack {
public:
    explicit LauncherExtrasLink(GamePlay_ShootManager* shootManager);

    // ---- IShootManagerLink ---------------------------------------------------------
    int GetBallCount() const override;
    int GetBallCountKathy() const override;
    void SetBallCountKathy(int count) override;
    void SetPetAnim(bool throwing) override;
    bool IsFrimpoFriend() const override;
    void SetBeforeFriendCombo(int combo) override;
    void ReadyBubble() override;
    void SetFriendsBallCountText() override;

    // ---- The pet ------------------------------------------------------------------------
    // The pet object of this level (none below level 15 or without a saved pet).
    engine::ObjectRef currentFrimpoFriend;
    FrimpoFriendBase* CurrentFrimpoFriend() const;
    void Set_FrimpoFriends() override;
    // Without a tutorial manager in the registry nobody else would ask for
    // the pet's first throw and the ready bubble would stay hidden: the
    // first throw then comes once play reaches STATE_READY.
    void ShowPetAtLevelStart() override;
    void Check_FrimpoFriend_Action() override;
    void SetFirstFrimpoFriendsAnimation() override;
    bool IsThisPetEnabled(int petType) const override;
    void EndBubbleEffect() override;
    // The pop of a bomb (M1) while Oscar plays, or of a feather ball while
    // Sophia plays: the pet's own explosion at the world position, and true.
    // False otherwise (the effect manager's bomb effect plays instead).
    bool PetBombEffect(BubbleType kind, engine::Vec3 position) override;

    // ---- The queen ----------------------------------------------------------------------------
    // SpawnQueen under the launcher character's parent (the bear's, else the
    // pet slot's).
    void SpawnQueenBesideCharacter() override;

    // ---- The launcher character ------------------------------------------------------------
    void CharacterThrow() override;
    void CharacterFewBubbles() override;

    // ---- The queen's shot count (BossQueenAttack's, for ILauncherExtras) ----
    void BossMode_ShootCount() override { BossQueenAttack::BossMode_ShootCount(); }
    void Check_BossMode_ShootingCount() override { BossQueenAttack::Check_BossMode_ShootingCount(); }

protected:
    engine::Component* BossRoutineHost() override;
    int BossMovesLeft() const override;
    bool BossDungBeetleStart() const override;

private:
    GamePlay_ShootManager* Shoot() const { return shoot_.Get(); }
    static engine::Routine FirstThrowWhenReady();

    engine::WeakRef<GamePlay_ShootManager> shoot_;
};

}  // namespace FZ2
