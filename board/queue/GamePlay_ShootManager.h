#pragma once
// GamePlay_ShootManager: the shot queue. It keeps the two bubbles beside the
// cannon, the ready bubble in the cannon (mReadyBubble) and the next bubble
// beside it (mChangeBubble); owns the move counter and its text; chooses the
// colour of every new bubble; swaps the two on the swap button; fires the
// ready bubble when the launcher asks (Shoot_Bubble: only while it is still
// in the launcher, not once it has landed in a cell or falls); moves the next bubble
// into the cannon after each shot (MoveToShootPoint, 0.2 s) and ends the
// turn (MoveToShootPoint_Complete: the last-move colour rule, the clear
// checks, STATE_READY, the new next bubble, the pet's skill, the stinkbug's
// forced shots).
//
// Colours. MakeShootBubble draws 1..100 against the cumulative shares of
// GamePlayDatas (green, purple, red, yellow; above their sum: yellow). The
// repeat rule draws again when the same colour would come a third time in a
// row, unless that colour is the only one the shares can give (then it is
// taken), so a level with all weight on one colour still gets its bubbles.
// Changing_mChangebubble picks the next bubble uniformly among the plain
// colours on the field when fewer than four are there. The turn-end check
// (CheckRemainBubble_Change) rewrites the shares from the colours on the
// field and replaces both bubbles when the ready one's colour is gone.
//
// Moves. ballCount (the level's budget) and Ball_Count_Kathy (the pet's
// extra moves, spent first) together are the moves left; a fireball or
// rainbow ball costs none. With fewer than two moves left there is no next
// bubble; after the last move the cannon stays empty.
//
// The pets, the launcher character and the boss queen have their parts in
// ShootManagerExtras.cpp, which forwards to the registry's LauncherExtrasLink
// (it also keeps the queen's shot count).
//
// Scene set-up (see BoardShotScene.h): the shoot point (parent of the ready
// bubble), the shot start point turned by the launcher, the next-bubble
// point, the swap pivot, the launcher head with its aim line, the counter
// texts. Registered in the play scene's registry under IGamePlay_ShootManager
// and under its own class. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "board/core/BoardTypes.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace engine {
class Label;
}

namespace FZ2 {

class Bubble;
class GamePlay_AimLine;
class GamePlay_Canon_Top;
class GamePlay_BubbleSetter;
class GamePlay_DestroyBubble;
class ILauncherExtras;
class ITutorialManagerLink;
struct BoardParts;

class GamePlay_ShootManager : public engine::Component, public IGamePlay_ShootManager {
public:
    static constexpr float kMoveInTime = 0.2f;
    static constexpr float kSwapTime = 0.2f;
    static constexpr engine::Vec3 kSlotPosition{0, 0, -2};
    static constexpr engine::Vec3 kSlotScale{0.65f, 0.65f, 1.0f};

    engine::WeakRef<GamePlay_AimLine> gamePlay_AimLine;
    engine::WeakRef<GamePlay_Canon_Top> gamePlay_Canon_Top;
    engine::ObjectRef FrimpoFriends_Transform;
    engine::ObjectRef SwapButtonTrasnform;
    engine::ObjectRef Cannon_top_Transform;
    engine::ObjectRef ShootReadyPos_Transform;
    engine::ObjectRef Rotation_Pos;
    // mReadyBubble, isDungBeetle_Start, CurrentReadyBubbleType, the shoot
    // points, beforeReadyBubble, isDrawAimLine, ballCount, Ball_Count_Kathy,
    // Aim_Area, isPetAnim and MovesLeft: IGamePlay_ShootManager.
    engine::WeakRef<Bubble> mChangeBubble;
    engine::WeakRef<engine::Label> Ball_Count_Text;
    engine::WeakRef<engine::Label> Ball_Count_Kathy_Text;
    bool isChanging = false;
    BubbleType Before_Color = BubbleType::None;
    int MakeSameBubbleCount = 0;
    bool isRemainChange = false;
    bool isFirstMake = true;
    bool isFrimpoFriend = false;
    int Before_FriendCombo = 0;
    bool isFirstFireball = false;
    bool isOnlyOneColor = false;

    int Ball_Count() const { return ballCount; }
    void SetBall_Count(int count) { ballCount = count; }

    // The pets, the launcher character and the queen (optional: a bare shot
    // queue has none).
    std::weak_ptr<ILauncherExtras> _launcherExtras;
    // Takes the collaborators from the scene's parts (once, when the scene
    // is built).
    void Wire(const BoardParts& parts);

    // ---- Level start ----------------------------------------------------------
    void Force_Start();
    void Init();
    void FirstReadyBubble();

    // ---- Colours ----------------------------------------------------------------
    // A template name: "Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble".
    std::string MakeShootBubble();
    std::string Changing_mChangebubble(const std::string& drawn);
    void CheckRemainBubble_Change();
    // The kind of a template name (0 for any other name).
    static BubbleType GetBubbleType(std::string_view templateName);
    static std::string_view TemplateOf(BubbleType colour);

    // ---- The turn -----------------------------------------------------------------
    // Makes the next bubble (and ends the step: clear checks, STATE_READY).
    void ReadyBubble();
    void ReadyBubble_LastRainBow();
    void ReadyBubble_LastRainBow_ForItemUse();
    void MakeFireBall();
    void MakeRainbowBall();
    void plusMoveReadyBubble();
    // Fires the ready bubble (refused while swapping, during the pet's throw
    // or the pet tutorial, or when it is already flying).
    void Shoot_Bubble() override;
    // Spends a move for a fired bubble of that kind and refreshes the text.
    void SetBallCountText(BubbleType kind) override;
    void SetFriendsBallCountText();
    void MoveToShootPoint() override;
    void MoveToShootPoint_Complete();
    // The stink bug's forced shots of a turn: the first 1.3 s after the turn
    // ends, the last one 1 s after (clears the stink bug when none is left).
    // Runs at the end of every turn and whenever the launcher stands ready
    // while the stink bug is out and no forced shot is on its way.
    void StinkBug_Turn();

    // ---- Swap button ------------------------------------------------------------------
    void Changing_Bubble_Down();
    void Changing_Bubble_Up();
    void Change_Bubble();
    void Change_Bubble_Complete();

    // ---- Pets, launcher character, boss queen (ShootManagerExtras.cpp) ------------------
    void Check_BossMode_ShootingCount() override;
    void BossMode_ShootCount();
    void Check_FrimpoFriend_Action() override;
    void SetFirstFrimpoFriendsAnimation();
    bool IsThisPetEnabled(int petType) const;
    void Set_FrimpoFriends();
    // The launcher character's Throw, and its Bubbles5 look when few moves
    // are left.
    void CharacterThrow();
    void CharacterFewBubbles();
    // Level start in the boss mode: the queen beside the launcher character.
    void SpawnQueenBesideCharacter();
    // Level start: the pet shown in its slot, the ready bubble hidden.
    void ShowPetAtLevelStart();
    // A shot left: the pet's ball effect off.
    void EndBubbleEffect();

protected:
    void Awake() override;
    void Update() override;

private:
    Bubble* SpawnSlotBubble(std::string_view templateName, engine::GameObject* slot);
    void PlaceInSlot(Bubble& bubble, engine::GameObject* slot);
    void ReturnSlotBubbles();
    void ShowDung(Bubble* bubble);
    bool IsDungBeetle() const;
    bool PlainColourOnField(BubbleType colour) const;
    int PlainColoursOnField(BubbleType present[4]) const;
    BubbleType LastPlainBubbleKind() const;
    // The clear checks, then STATE_READY unless the state or the dung beetle holds it.
    void EndStep();
    void EndStepShowingDung();
    void ShowLauncherDung();
    void FillNextSlot(BubbleType kind);
    void LongGuideEffects();
    engine::Routine Delay_Bug_Defence();
    engine::Routine Delay_StinkBug();
    engine::Routine Shoot_LastStink();
    bool StinkBugMayShoot() const;
    // The forced shot left the launcher (Shoot_Bubble may refuse).
    bool ReadyBubbleFired() const;
    std::shared_ptr<GamePlay_DestroyBubble> Destroy() const;
    std::shared_ptr<GamePlay_BubbleSetter> Setter() const;

    // The stage tutorial, until a shot or a swap has done what it asked
    // (then it is left alone for the rest of the level).
    std::shared_ptr<ITutorialManagerLink> Tutorial() const;

    bool bubbles5Shown_ = false;
    bool tutorialForgotten_ = false;
    engine::RoutineHandle stinkRoutine_;
    engine::Tween moveTween_;
    engine::Tween swapTween_;
};

}  // namespace FZ2
