#pragma once
// The play core's IPlayBoard over the board's real components: the field
// builder, the shot queue with its cannon and aim line, the pop component
// and the combo ladder. The board's launcher character, pets, background
// character and the background are driven when the scene has them; the pet's
// animations are the pet's own business (nothing here), and the boss queen
// is the one the shot queue spawned.
#include "engine/core/GameObject.h"
#include "level/services/PlayBoard.h"

namespace FZ2 {

class GamePlay_BubbleSetter;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_ComboManager;
class PolluxAnimation_Manager;
class Background_Manager;

class BoardPlayLink : public IPlayBoard {
public:
    BoardPlayLink(GamePlay_BubbleSetter* setter, GamePlay_ShootManager* shoot, GamePlay_DestroyBubble* destroy,
                  GamePlay_ComboManager* combo, PolluxAnimation_Manager* pollux = nullptr,
                  Background_Manager* background = nullptr);

    void FieldBuilder_Force_Start() override;
    bool FieldBuildFailed() const override;
    std::string FieldBuildError() const override;
    void Launcher_Force_Start() override;
    void Combo_Force_Start() override;
    void Pollux_Force_Start() override;
    void Background_Force_Start() override;
    void Background_Img_SetScale(const std::string& mode) override;

    int BallCount() const override;
    int KathyBallCount() const override;
    void ZeroMoves() override;
    int ReadyBubbleType() const override;
    engine::GameObject* ReadyBubbleObject() const override;
    engine::GameObject* NextBubbleObject() const override;
    void ClearReadyMark() override;
    void DespawnLauncherBubbles() override;
    engine::GameObject* CannonTop() const override;
    engine::Vec3 ShotPoint() const override;
    void StopAiming() override;
    void SetAimHalfWidth(float halfWidth) override;
    bool IsDungBeetleActive() const override;
    void ClearStinkBug() override;
    void CleanObstacle() override;
    engine::GameObject* DropSet() const override;
    void ClearRemainBubble() override;

    void SetPolluxAnimation(Pollux_AnimType type) override;
    void SetPolluxDepth(float z) override;
    void SetPetAnimation(EnumFrimpoFriendsAnimationState) override {}
    engine::GameObject* QueenObject() const override;
    void ForgetQueenObject() override {}

    Pollux_AnimType LastPolluxAnimation() const { return lastPollux_; }

private:
    engine::WeakRef<GamePlay_BubbleSetter> setter_;
    engine::WeakRef<GamePlay_ShootManager> shoot_;
    engine::WeakRef<GamePlay_DestroyBubble> destroy_;
    engine::WeakRef<GamePlay_ComboManager> combo_;
    engine::WeakRef<PolluxAnimation_Manager> pollux_;
    engine::WeakRef<Background_Manager> background_;
    Pollux_AnimType lastPollux_ = Pollux_AnimType::Default;
};

}  // namespace FZ2
