#pragma once
// What the play core drives of the board's launcher side: the shot queue's
// moves and bubbles, the cannon, the shooter character, the pet, the boss
// queen object the launcher keeps, the combo ladder, the background and the
// obstacle clean-up. The play scene registers one implementation under
// IPlayBoard (BoardPlayLink over the board's components); tests register a
// small fake. Every caller tolerates a missing implementation (no moves, no
// character).
#include <string>

#include "board/character/PolluxAnimation_Manager.h"
#include "board/pets/FrimpoFriendBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace FZ2 {

// Animations of the shooter character (PolluxAnimation_Manager) and of the
// pet in play (FrimpoFriendBase, EnumFrimpoFriendsAnimationState).
using Pollux_AnimType = Pollux::Pollux_AnimType;

class IPlayBoard {
public:
    virtual ~IPlayBoard() = default;

    // ---- Level start (in the boot's order) --------------------------------
    virtual void FieldBuilder_Force_Start() = 0;
    // The last field build failed, and why.
    virtual bool FieldBuildFailed() const = 0;
    virtual std::string FieldBuildError() const = 0;
    virtual void Launcher_Force_Start() = 0;
    virtual void Combo_Force_Start() = 0;
    virtual void Pollux_Force_Start() = 0;
    virtual void Background_Force_Start() = 0;
    virtual void Background_Img_SetScale(const std::string& mode) = 0;

    // ---- Launcher ---------------------------------------------------------
    // The shot queue's moves (`ballCount`) and the pet's extra balls
    // (`Ball_Count_Kathy`).
    virtual int BallCount() const = 0;
    virtual int KathyBallCount() const = 0;
    int MovesLeft() const { return BallCount() + KathyBallCount(); }
    // Both counts to 0, their texts "0" and "(+0)".
    virtual void ZeroMoves() = 0;
    // The kind of the bubble in the launcher (BubbleType value), 0 when none.
    virtual int ReadyBubbleType() const = 0;
    // The launcher's ready and next bubble objects (null when none).
    virtual engine::GameObject* ReadyBubbleObject() const = 0;
    virtual engine::GameObject* NextBubbleObject() const = 0;
    // Takes the ready bubble's ready mark off (end bonus).
    virtual void ClearReadyMark() = 0;
    // Despawns the ready and next bubbles when spawned and forgets both.
    virtual void DespawnLauncherBubbles() = 0;
    // The cannon's top (its position and rotation place the launcher
    // effects) and the point where a shot starts.
    virtual engine::GameObject* CannonTop() const = 0;
    virtual engine::Vec3 ShotPoint() const = 0;
    // Stops drawing the aim line, removes its dots, turns the cannon straight.
    virtual void StopAiming() = 0;
    // The aiming half-width: the guide line's range and the side walls.
    virtual void SetAimHalfWidth(float halfWidth) = 0;
    // The dung beetle hides the colours (its flag or the launcher's).
    virtual bool IsDungBeetleActive() const = 0;
    // The stink bug's forced shots off.
    virtual void ClearStinkBug() = 0;
    // Every obstacle removed at once (the level reset's clean-up).
    virtual void CleanObstacle() = 0;
    // The parent of bubbles falling into the pots (the end bonus puts its
    // bubbles there).
    virtual engine::GameObject* DropSet() const = 0;
    // Removes the field's remaining bubbles at a win (they fall into the pots).
    virtual void ClearRemainBubble() = 0;

    // ---- Characters ---------------------------------------------------------
    virtual void SetPolluxAnimation(Pollux_AnimType type) = 0;
    // The shooter character's local depth (in front of the offer at -300).
    virtual void SetPolluxDepth(float z) = 0;
    // Only when a pet is in play.
    virtual void SetPetAnimation(EnumFrimpoFriendsAnimationState state) = 0;
    // The boss queen object the launcher made for this level (null when none).
    virtual engine::GameObject* QueenObject() const = 0;
    // Forgets the queen object (after the boot despawned a leftover one).
    virtual void ForgetQueenObject() = 0;
};

}  // namespace FZ2
