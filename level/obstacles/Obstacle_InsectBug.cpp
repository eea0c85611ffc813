/*
 * Moves a bug between rows of the bubble grid and marks the bubbles of the row it holds through
 * their isInsectBug flag. Init must run before InsectBug_Start, which takes the first row from the
 * carrier bubble; each InsectBug_Move then makes one decision: skip, hop, stay or leave. While it
 * moves, the static isInsectBug_Moving flag and the TORNADO state hold play, and GiveUpMoveLock
 * hands it back as READY. Every exit goes through End, which also returns the bug's share of the
 * pop component's count.
 */
#include "level/obstacles/Obstacle_InsectBug.h"

#include <algorithm>
#include <vector>

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/services/BoardParts.h"
#include "board/services/ShotRoadServices.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;
using D = GamePlayDatas;

void Obstacle_InsectBug::Awake() {
    GameObject* root = GetGameObject();
    Anim_Start = Pictures::Child(root, "Anim_Start");
    Anim_Idle = Pictures::Child(root, "Anim_Idle");
    Anim_Up = Pictures::Child(root, "Anim_Up");
    Anim_Down = Pictures::Child(root, "Anim_Down");
    Anim_Disappear = Pictures::Child(root, "Anim_Disappear");
    Anim_Die = Pictures::Child(root, "Anim_Die");
}

void Obstacle_InsectBug::InsectBug_Anim_Init() {
    Pictures::HideAll({&Anim_Start, &Anim_Idle, &Anim_Up, &Anim_Down, &Anim_Disappear, &Anim_Die});
}

bool Obstacle_InsectBug::LevelEnded() { return D::IsLevelDecided(); }

void Obstacle_InsectBug::GiveUpMoveLock() {
    // After the level is decided neither the flag nor the state is touched, so the result is not
    // overwritten by READY.
    if (LevelEnded()) return;
    D::isInsectBug_Moving = false;
    D::SetState(D::STATE_READY, "the insect bug let go of the moves");
}

// Gives a reference so that callers can lower the shared count in place; without a pop component
// they get a stand-alone counter and need no null test. Use it at once, as it does not keep the
// component alive.
int& Obstacle_InsectBug::Count() const {
    if (auto destroy = _gamePlayDestroyBubble.lock()) return destroy->InsectBug_Count;
    return noCount_;
}

int Obstacle_InsectBug::LastRow() const {
    if (auto setter = _gamePlayBubbleSetter.lock()) return setter->GetLastPos();
    return D::Bubble_Tile.LastRow();
}

bool Obstacle_InsectBug::RowHasBubble(int row) const {
    const BubbleTile& grid = D::Bubble_Tile;
    // A row outside the grid counts as empty, so a bug whose row no longer exists dies like one
    // whose bubbles are gone.
    if (row < 0 || row >= grid.Height()) return false;
    for (int x = 0; x < grid.Width(); ++x)
        if (grid.Get(x, row)) return true;
    return false;
}

// Marks only the bubbles present at the time of the call; empty cells carry no mark.
void Obstacle_InsectBug::MarkRow(int row, bool mark) const {
    const BubbleTile& grid = D::Bubble_Tile;
    if (row < 0 || row >= grid.Height()) return;
    for (int x = 0; x < grid.Width(); ++x)
        if (Bubble* b = grid.Get(x, row)) b->isInsectBug = mark;
}

void Obstacle_InsectBug::Init() {
    // A tween or wait left from an earlier use would otherwise move or end the reused bug.
    move_.Kill();
    StopAllRoutines();
    ending_ = false;
    BeforeLine = 0;
    isFirstMotion = true;
    InsectBug_HP = kHops;
    CurrentLine = 0;
    const BoardParts& parts = BoardParts::Active();
    _gamePlayBubbleSetter = parts.setter;
    _gamePlayDestroyBubble = parts.destroy;
    InsectBug_Anim_Init();
}

void Obstacle_InsectBug::InsectBug_Start(Bubble* bubble) {
    if (!bubble) return;
    CurrentLine = bubble->PosY;
    D::isInsectBug_Moving = true;
    AudioPlay_Manager::InsectBug_Appear();
    Pictures::Show(Anim_Start);
    auto setter = _gamePlayBubbleSetter.lock();
    GameObject* set = setter ? setter->Bubble_Set_Transform.Get() : nullptr;
    const float y = bubble->GetGameObject()->Position().y;
    GetGameObject()->SetParent(set, true);
    GetGameObject()->SetPosition({0, y, kDepth});
    if (!LevelEnded()) D::SetState(D::STATE_TORNADO, "the insect bug starts to move");
    MarkRow(CurrentLine, true);
    if (RowHasBubble(CurrentLine)) {
        if (GetGameObject()->ActiveInHierarchy()) StartRoutine(AppearRoutine());
    } else {
        // With no bubble in the row there is nothing to hold, so the bug dies at once; EndRoutine
        // lets go of the lock taken above.
        End(true, false);
    }
}

engine::Routine Obstacle_InsectBug::AppearRoutine() {
    co_await engine::WaitSeconds(kMoveSeconds);
    GiveUpMoveLock();
    InsectBug_Anim_Init();
    Pictures::Show(Anim_Idle);
    // The carrier's own row, emptied by the pop that released the bug.
    if (!RowHasBubble(CurrentLine)) InsectBug_Die();
}

void Obstacle_InsectBug::InsectBug_Move() {
    if (ending_ || !Pictures::IsSpawned(GetGameObject())) return;
    // The first call after a release is used up without a move or a loss of InsectBug_HP.
    if (isFirstMotion) {
        isFirstMotion = false;
        return;
    }
    if (!RowHasBubble(CurrentLine)) {
        InsectBug_Die();
        return;
    }
    if (InsectBug_HP <= 0) {
        D::isInsectBug_Moving = true;
        End(false, false);
        return;
    }
    if (!LevelEnded()) {
        D::isInsectBug_Moving = true;
        D::SetState(D::STATE_TORNADO, "the insect bug moves");
    }
    // Paid before a target is known, so a call that ends with the bug staying put costs a hop too.
    InsectBug_HP -= 1;
    const int last = LastRow();
    // The band ends at the last row and is cut off at row 0. Were kBandRows 5, a last row of 12
    // would give rows 7 to 12, and a last row of 3 would give 0 to 3. The + 1 below lets the last
    // row itself be drawn.
    const int first = last - kBandRows <= 0 ? 0 : last - kBandRows;
    int target = BoardRandom::Range(first, last + 1);
    if (!RowHasBubble(target)) {
        // No bubble to take the height from: another row of the band that has one.
        std::vector<int> rows;
        for (int r = first; r <= last; ++r)
            if (RowHasBubble(r)) rows.push_back(r);
        if (rows.empty()) {
            InsectBug_Idle_Direct();
            return;
        }
        target = rows[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(rows.size())))];
    }
    const BubbleTile& grid = D::Bubble_Tile;
    // A mark in the target row means that a bug holds it. This bug's own row is still marked here,
    // so drawing it also counts as held and the bug stays.
    bool held = false;
    for (int x = 0; x < grid.Width(); ++x)
        if (Bubble* b = grid.Get(x, target); b && b->isInsectBug) held = true;
    if (held) {
        // Both branches let go of the lock; only the first also goes back to the idle picture.
        if (Count() < last) InsectBug_Idle_Direct();
        else GiveUpMoveLock();
        return;
    }
    // The old row is cleared before the new one is marked; if both were the same row, the reverse
    // order would leave it unmarked.
    MarkRow(CurrentLine, false);
    BeforeLine = CurrentLine;
    MarkRow(target, true);
    CurrentLine = target;
    Bubble* aim = nullptr;
    // Searches from the right and stops at the first bubble, whose height becomes the goal of the
    // move.
    for (int x = grid.Width() - 1; x >= 0 && !aim; --x) aim = grid.Get(x, target);
    D::isInsectBug_Moving = true;
    CheckMoveAnim();
    const float y = aim ? aim->GetGameObject()->Position().y : GetGameObject()->Position().y;
    // The tween can outlast the bug, so the callback holds a weak reference and also leaves a bug
    // that is already ending alone.
    engine::WeakRef<Obstacle_InsectBug> self(this);
    move_.Kill();
    move_ = engine::Tweens::Move(GetGameObject(), {0, y, kDepth}, kMoveSeconds).OnComplete([self] {
        if (auto* bug = self.Get(); bug && !bug->ending_) bug->InsectBug_Idle_Direct();
    });
}

void Obstacle_InsectBug::InsectBug_Idle_Direct() {
    GiveUpMoveLock();
    InsectBug_Anim_Init();
    Pictures::Show(Anim_Idle);
}

void Obstacle_InsectBug::CheckMoveAnim() {
    // With the row unchanged there is no direction to show, so the picture stays and neither cue
    // nor wait starts.
    if (!Pictures::IsSpawned(GetGameObject()) || CurrentLine == BeforeLine) return;
    InsectBug_Anim_Init();
    AudioPlay_Manager::InsectBug_Move();
    // Row numbers grow downwards: from row 7 to 4 is Up, from 4 to 7 is Down.
    Pictures::Show(CurrentLine < BeforeLine ? Anim_Up : Anim_Down);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(MoveLockRoutine());
}

engine::Routine Obstacle_InsectBug::MoveLockRoutine() {
    co_await engine::WaitSeconds(kMoveSeconds);
    // Clears the flag even when the level is decided, a case in which GiveUpMoveLock does nothing.
    // The state is left to the tween's end.
    D::isInsectBug_Moving = false;
}

void Obstacle_InsectBug::InsectBug_Die() { End(true, false); }

void Obstacle_InsectBug::InsectBug_Out() { End(false, true); }

void Obstacle_InsectBug::End(bool dying, bool atReset) {
    // Lets an ending run only once, so the count is lowered once per bug even if a death and a
    // reset both ask for it.
    if (ending_ || !Pictures::IsSpawned(GetGameObject())) return;
    ending_ = true;
    move_.Kill();
    StopAllRoutines();
    InsectBug_Anim_Init();
    if (dying) {
        AudioPlay_Manager::InsectBug_Die();
        Pictures::Show(Anim_Die);
    } else {
        AudioPlay_Manager::InsectBug_Disappear();
        Pictures::Show(Anim_Disappear);
    }
    if (atReset) {
        // The field is being rebuilt: give everything back now.
        int& count = Count();
        // The count never goes below zero here, even if it was already reset elsewhere.
        if (count > 0) --count;
        MarkRow(CurrentLine, false);
        D::isInsectBug_Moving = false;
    }
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(EndRoutine(atReset));
    else if (!atReset) {
        // An inactive bug cannot wait for its picture, so the steps of EndRoutine are done here at
        // once.
        int& count = Count();
        if (count > 0) --count;
        MarkRow(CurrentLine, false);
        GiveUpMoveLock();
        Pictures::GiveBack(GetGameObject());
    }
}

engine::Routine Obstacle_InsectBug::EndRoutine(bool atReset) {
    co_await engine::WaitSeconds(kMoveSeconds);
    // At a reset End has already returned the count, the marks and the flag; doing it again would
    // lower the count twice and could unmark bubbles of the rebuilt field.
    if (!atReset) {
        int& count = Count();
        if (count > 0) --count;
        MarkRow(CurrentLine, false);
        GiveUpMoveLock();
    }
    Pictures::GiveBack(GetGameObject());
}

}  // namespace FZ2
