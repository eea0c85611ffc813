// The field after every turn: the turn scroll, the Endless refill, closing
// the turn, ice growth, the rotating honey chips and the clearing of the
// field at the end of a won level.
#include <algorithm>

#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/render/Screen.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {
// Chips of these two kinds keep their own parent and grid cell when a family of bubbles is hung on
// a chip, cleared and put back.
bool IsRotatingChip(const Bubble& b) {
    return b.CurrentBubbleType == BubbleType::T1 || b.CurrentBubbleType == BubbleType::T3;
}

// True when the safe area is less than one and a half times as high as it is wide: 768 x 1024
// gives 1024 < 1152, so yes; 1080 x 1920 gives 1920 < 1620, so no.
bool WideScreen() {
    const engine::Rect safe = engine::Screen::SafeArea();
    return safe.height < 1.5f * safe.width;
}
}  // namespace

// ---------------------------------------------------------------------------
// Walking insects

void GamePlay_BubbleSetter::ForEachWalkingInsect(const std::function<void(GameObject&)>& fn) const {
    // Insects are recognised by their component among the direct children of the container; one
    // hung anywhere deeper would not be found.
    GameObject* container = Bubble_Set_Transform.Get();
    if (!container) return;
    for (GameObject* child : container->Children())
        if (child->GetComponent<IObstacle_InsectBug>()) fn(*child);
}

void GamePlay_BubbleSetter::MoveWalkingInsects() {
    ForEachWalkingInsect([](GameObject& insect) {
        if (auto* bug = insect.GetComponent<IObstacle_InsectBug>()) bug->InsectBug_Move();
    });
}

void GamePlay_BubbleSetter::SetInsectPosXY(int posY, GameObject* targetTransform) {
    if (!targetTransform) return;
    // Hung under the bubbles' parent first, so that the row can be set in the bubbles' own local
    // coordinates: row 3 lies at -3 * kRowHeight. The second SetParent then moves the insect to
    // the container with its world position kept.
    targetTransform->SetParent(Bubbles_Transform.Get(), false);
    targetTransform->SetLocalPosition({0, -GameUtils::kRowHeight * static_cast<float>(posY), 0});
    targetTransform->SetParent(Bubble_Set_Transform.Get(), true);
}

// ---------------------------------------------------------------------------
// The turn scroll

void GamePlay_BubbleSetter::SetBubblePositionTop() {
    // Endless refills a field that has become short and then scrolls, while the other modes only
    // scroll. Both ways end by running the clear checks and letting the next shot come. A won
    // Endless level leaves at once and gets neither.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless) {
        if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS) return;
        int last = GetLastPos();
        if (last < _firstLineCount) {
            // Refill the top: the old bubbles move K rows down in the grid,
            // the map's rows are built again above them from the records and
            // the container rises by K rows, so nothing moves on screen.
            const int k = GetMakeLastPos() + 1;
            BubbleTile& grid = GamePlayDatas::Bubble_Tile;
            GameObject* container = Bubble_Set_Transform.Get();
            // K is the map's lowest filled row plus one: rows 0 to 11 filled give 11 + 1 = 12. A
            // map without bubbles gives -1 + 1 = 0, and there is nothing to refill.
            if (k > 0 && container) {
                // The bubbles leave their parent with their world positions kept, so that raising
                // the container below does not carry them along.
                for (int y = 0; y < grid.Height(); ++y)
                    for (int x = 0; x < grid.Width(); ++x)
                        if (Bubble* b = grid.Get(x, y)) b->GetGameObject()->SetParent(nullptr, true);
                // From the bottom up, so that no moved bubble lands on one
                // still to be moved.
                for (int y = last; y >= 0; --y)
                    for (int x = 0; x < grid.Width(); ++x) {
                        Bubble* b = grid.Get(x, y);
                        if (!b) continue;
                        grid.Clear(x, y);
                        // The old cell is already empty at this point, so a bubble with no room
                        // left can be despawned without the grid still pointing at it. With 30
                        // rows and K = 12, the bubble of row 18 would need row 30 and is taken
                        // off.
                        if (!grid.Inside(x, y + k)) {
                            Log::Error("The Endless refill ran out of grid rows; a bubble was taken off the field.");
                            b->Despawn();
                            continue;
                        }
                        // The bubble's own row and its grid cell have to change together, since
                        // later steps such as AfterRotatingT3HoneyChip look the cell up by the
                        // bubble's coordinates.
                        b->PosY = y + k;
                        grid.Set(x, y + k, b);
                    }
                for (int y = 0; y < k; ++y)
                    for (int x = 0; x < _bubbleData.Width(); ++x) {
                        // The records are only read here, so the same rows can be built again at
                        // the next refill.
                        const BubbleData& data = _bubbleData.At(x, y);
                        if (!data.IsSet()) continue;
                        Bubble* b = SpawnBubble("Blue_Bubble");
                        if (!b) continue;
                        // Each bubble is spawned from the same template and gets its kinds from
                        // the record. They are set before SetBubbleImg is called, so that the
                        // picture can follow them.
                        b->CurrentBubbleType = data.BubbleType;
                        b->CurrentObstacleType = data.ObstacleType;
                        b->CurrentCollectType = data.CollectType;
                        b->CurrentHoneyCombType = data.PlugType;
                        b->PosX = x;
                        b->PosY = y;
                        b->SetBubbleImg();
                        grid.Set(x, y, b);
                        SetBubblePosXY(x, y, b->GetGameObject());
                    }
                const Vec3 p = container->LocalPosition();
                container->SetLocalPosition({p.x, p.y + GameUtils::kRowHeight * static_cast<float>(k), 0});
                GameObject* bubbles = Bubbles_Transform.Get();
                // Old and new bubbles alike go under the bubbles' parent once the container has
                // its new height, again with their world positions kept.
                for (int y = 0; y < grid.Height(); ++y)
                    for (int x = 0; x < grid.Width(); ++x)
                        if (Bubble* b = grid.Get(x, y)) b->GetGameObject()->SetParent(bubbles, true);
                auto destroy = _gamePlayDestroyBubble.lock();
                if (destroy && destroy->InsectBug_Count > 0)
                    ForEachWalkingInsect([this](GameObject& insect) {
                        if (auto* bug = insect.GetComponent<IObstacle_InsectBug>()) bug->CurrentLine += _firstLineCount;
                        const Vec3 q = insect.LocalPosition();
                        insect.SetLocalPosition({0, 2.0f * q.y - 4.35f, -300});
                    });
            }
        }
        // The checks run before the state is touched. If they decide the level, IsPlaying is false
        // and neither READY nor SCROLLING overwrites the result.
        RunClearChecks();
        if (IsPlaying() && IsReadyToShoot()) GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the field needs no scroll after the turn");
        // Read again, because a refill has moved the lowest row down.
        last = GetLastPos();
        if (DoesNeedToScrollMapFromTopToEnd(last)) {
            if (IsPlaying()) GamePlayDatas::SetState(GamePlayDatas::STATE_SCROLLING, "the field scrolls to its lowest row");
            // The completion runs as the callback of the scroll, or directly when there is none,
            // so the turn is closed either way.
            AnimateScrollingMap({0, GetEndPositionOfMap(last), 0}, [this] { SetBubblePositionTop_Complete(); });
        } else {
            SetBubblePositionTop_Complete();
        }
        return;
    }

    const int last = GetLastPos();
    const GameObject* container = Bubble_Set_Transform.Get();
    const float y = container ? container->LocalPosition().y : 0.0f;
    Vec3 target;
    // A field with few rows no longer follows its lowest row but goes to one fixed height, with
    // kWideScreenExtraDrop taken off on a wide screen. A container exactly at 0 is left where it
    // is.
    if (last < MinLinesOnScreenToScroll) {
        if (y == 0.0f) {
            // Even with nothing to scroll the turn has to pass through CheckBossModeChange,
            // because that is where the state becomes ready again.
            CheckBossModeChange();
            return;
        }
        float end = -GetScreenEndPositionY();
        if (WideScreen()) end -= kWideScreenExtraDrop;
        target = {0, end, 0};
    } else {
        if (!DoesNeedToScrollMapFromTopToEnd(last)) {
            CheckBossModeChange();
            return;
        }
        target = {0, GetEndPositionOfMap(last), 0};
    }
    CheckMapStateAndScrollMap(target);
}

// Scrolls to the given place and closes the turn afterwards. In HoneyChip mode the scroll needs
// the consent of CheckHoneyChipInActive; without it the turn closes with the field unmoved.
void GamePlay_BubbleSetter::CheckMapStateAndScrollMap(Vec3 scrollPosIfNeedScroll) {
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip && !CheckHoneyChipInActive()) {
        CheckBossModeChange();
        return;
    }
    if (IsPlaying()) GamePlayDatas::SetState(GamePlayDatas::STATE_SCROLLING, "the field scrolls to keep its lowest row in view");
    AnimateScrollingMap(scrollPosIfNeedScroll, [this] { CheckBossModeChange(); });
}

// Tells whether the field may scroll, and switches chips on along the way, so it is more than a
// question. A chip is in play once isHoneyChipInActive is true. If the last chip of the list is
// not, it is switched on and the answer is yes; if it is, the answer is yes only for T1. An empty
// list or a vanished chip gives no.
bool GamePlay_BubbleSetter::CheckHoneyChipInActive() {
    if (HoneyChipObjectList.empty()) return false;
    Bubble* c = HoneyChipObjectList.back().Get();
    if (!c) return false;
    if (c->isHoneyChipInActive) return c->CurrentHoneyChipType == HoneyChipType::T1;
    c->isHoneyChipInActive = true;
    // Chips of kind T1 and T3 on the same row join the last one: with that chip on row 20, a T3 on
    // row 20 is switched on and one on row 14 is not.
    for (const auto& ref : HoneyChipObjectList) {
        Bubble* chip = ref.Get();
        if (!chip || chip->isHoneyChipInActive || chip->PosY != c->PosY) continue;
        if (chip->CurrentHoneyChipType == HoneyChipType::T1 || chip->CurrentHoneyChipType == HoneyChipType::T3)
            chip->isHoneyChipInActive = true;
    }
    return true;
}

// Closes the turn for the modes other than Endless, after the scroll or in place of it: first the
// clear checks, then whatever the field does by itself, then the ready state. In HoneyChip mode
// that state may come only after a rotation.
void GamePlay_BubbleSetter::CheckBossModeChange() {
    auto shoot = _gamePlayShootManager.lock();
    if (shoot)
        if (Bubble* ready = shoot->mReadyBubble.Get(); ready && ready->CurrentBubbleType == BubbleType::FireBall)
            shoot->MoveToShootPoint();
    RunClearChecks();
    if (IsPlaying()) {
        if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_HoneyChip) {
            // Ice grows from level 291 on. It grows before the state becomes ready, so the next
            // shot meets the field in its final form.
            if (GamePlayDatas::currentPlayLevel > 290) Check_IceBubble();
            SetReadyWhenReadyToShoot();
            auto destroy = _gamePlayDestroyBubble.lock();
            // TakeRowBugTurn stands last in the condition, so it is asked only when there are
            // insects to move.
            if (destroy && destroy->InsectBug_Count > 0 && destroy->TakeRowBugTurn()) MoveWalkingInsects();
        } else if (!_isRotatingT3) {
            // A T3 at the end of the list makes the field turn first, and the rotation then sets
            // the ready state itself. With another last chip, or none, the shot is free at once.
            Bubble* last = HoneyChipObjectList.empty() ? nullptr : HoneyChipObjectList.back().Get();
            if (!last) {
                GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the boss field's mode change ended");
            } else if (last->CurrentBubbleType == BubbleType::T3) {
                // Set before the routine starts, so that a further call during its opening wait
                // does not start a second one.
                _isRotatingT3 = true;
                if (GetGameObject()->ActiveInHierarchy()) StartRoutine(RotationRoutine());
            } else {
                GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the boss field's mode change ended");
            }
        }
    }
    // This stands outside the IsPlaying test, so it also runs when the checks above have just
    // decided the level.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Boss) {
        ActivateBossCollect(false);
        if (shoot) shoot->Check_BossMode_ShootingCount();
    }
}

// Closes an Endless turn. The insects walk before the clear checks here, whereas in
// CheckBossModeChange they walk after them and only while the level is still being played.
void GamePlay_BubbleSetter::SetBubblePositionTop_Complete() {
    auto destroy = _gamePlayDestroyBubble.lock();
    if (destroy && destroy->InsectBug_Count > 0 && destroy->TakeRowBugTurn()) MoveWalkingInsects();
    RunClearChecks();
    if (IsPlaying()) {
        if (GamePlayDatas::currentPlayLevel > 290) Check_IceBubble();
        SetReadyWhenReadyToShoot();
    }
}

// ---------------------------------------------------------------------------
// Ice growth: at most one bubble a turn, below an iced bubble.

void GamePlay_BubbleSetter::Check_IceBubble() {
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    const int last = GetLastPos();
    // Accepts only a plain colour bubble that carries no obstacle, insect or honey part, is not
    // falling and has no isBreakingIce mark; rows 0 and 1 never freeze. The cell may lie outside
    // the grid, such as x = -1, so this relies on grid.Get giving null there.
    auto canFreeze = [&](GridCell c) {
        Bubble* b = grid.Get(c);
        if (!b) return false;
        return GameUtils::IsNormalColorBubble(b->CurrentBubbleType) && b->CurrentObstacleType == ObstacleType::None &&
               b->CurrentObstacle == FZ2::CurrentObstacle::None && !b->isLadybug && !b->isMosquito && !b->isMite &&
               !b->isFireFly && b->CurrentHoneyCombType == HoneyCombType::None &&
               b->CurrentHoneyChipType == HoneyChipType::None && b->IsInGrid() && c.y != 0 && c.y != 1 &&
               !b->isDroping && !b->isBreakingIce;
    };
    bool frozen = false;
    // Starts nine rows above the lowest one, but not above the top: a lowest row of 20 starts at
    // 11, one of 5 starts at 0. The search ends after the row in which a bubble froze.
    for (int y = std::max(last - 9, 0); y < grid.Height() && !frozen; ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b || b->CurrentObstacleType != ObstacleType::O47) continue;
            // The rows are staggered, so the two cells below depend on the row: under (4, 3) lie
            // (4, 4) and (5, 4), under (4, 2) lie (3, 3) and (4, 3). The left one is tried first.
            const bool odd = GameUtils::IsOddRow(y);
            const GridCell below[2] = {odd ? GridCell{x, y + 1} : GridCell{x - 1, y + 1},
                                       odd ? GridCell{x + 1, y + 1} : GridCell{x, y + 1}};
            for (const GridCell& c : below)
                if (canFreeze(c)) {
                    grid.Get(c)->SetIceBubble();
                    frozen = true;
                    break;
                }
            break;  // only the row's first iced bubble is tried
        }
    // The mark protects a bubble for a single pass; it is taken off the whole grid whether or not
    // anything froze.
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (Bubble* b = grid.Get(x, y)) b->isBreakingIce = false;
}

// ---------------------------------------------------------------------------
// Rotating honey chips (T3)

void GamePlay_BubbleSetter::RotatingT3HoneyChipStart() {
    if (HoneyChipObjectList.empty() || _isRotatingT3) return;
    // The flag is raised early only for a last chip of kind T3, but the routine starts in any
    // case. It looks through the whole list itself and lowers the flag again if nothing turns.
    if (Bubble* last = HoneyChipObjectList.back().Get(); last && last->CurrentBubbleType == BubbleType::T3)
        _isRotatingT3 = true;
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(RotationRoutine());
}

// Gathers the chip and every bubble connected to it through neighbouring cells, then hangs the
// ones that are not rotating chips under the chip's object, so that turning this object carries
// them along.
void GamePlay_BubbleSetter::FindHoneyChipFamilyBubble(Bubble* chip, BubbleList& family) {
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    family.clear();
    if (!chip || !grid.Inside(chip->PosX, chip->PosY)) return;
    // One mark per cell, stored row by row: in a grid 11 wide, cell (3, 2) has index 2 * 11 + 3 =
    // 25. Cells are marked when found; without this, two neighbours would add each other without
    // end.
    std::vector<bool> taken(static_cast<size_t>(grid.Width() * grid.Height()), false);
    auto index = [&](int x, int y) { return static_cast<size_t>(y * grid.Width() + x); };
    taken[index(chip->PosX, chip->PosY)] = true;
    family.push_back(chip->Self());
    // Depth first through occupied cells, whatever their kinds.
    std::vector<std::pair<GridCell, int>> frames{{{chip->PosX, chip->PosY}, 0}};
    while (!frames.empty()) {
        // Both names refer into the vector's last frame. The push_back below may move the frames,
        // so next is advanced before it and neither name is used after it.
        auto& [cell, next] = frames.back();
        if (next == 6) {
            frames.pop_back();
            continue;
        }
        const GridCell n = GameUtils::Neighbour(cell.x, cell.y, next++);
        Bubble* b = grid.Get(n);
        if (!b || taken[index(n.x, n.y)]) continue;
        taken[index(n.x, n.y)] = true;
        family.push_back(b->Self());
        frames.push_back({n, 0});
    }
    GameObject* chipObject = chip->GetGameObject();
    for (const auto& ref : family) {
        Bubble* b = ref.Get();
        // The other rotating chips are listed in the family but keep their parent, as each turns
        // by itself. A bubble reached from two turning chips ends up under the one handled last.
        if (!b || IsRotatingChip(*b)) continue;
        b->GetGameObject()->SetParent(chipObject, true);
        b->isHoneyChipChild = true;
        b->HoneyChip_Transform = chipObject;
    }
}

engine::Routine GamePlay_BubbleSetter::RotationRoutine() {
    // Set before the wait, so the board does not count as ready during the half second before the
    // turn.
    GamePlayDatas::SetState(GamePlayDatas::STATE_SCROLLING, "the boss field turns");
    co_await engine::WaitSeconds(0.5);
    // Every active T3 chip turns with what hangs on it. The families of all
    // turning chips are kept together, so that every cell they leave is
    // emptied before any of them snaps back into the grid.
    HoneyChipRotationList.clear();
    std::vector<GameObject*> turning;
    for (const auto& ref : HoneyChipObjectList) {
        Bubble* chip = ref.Get();
        if (!chip || chip->CurrentHoneyChipType != HoneyChipType::T3 || !chip->isHoneyChipInActive) continue;
        _isRotatingT3 = true;
        GameObject* obj = chip->GetGameObject();
        const Vec3 p = obj->LocalPosition();
        // Done before the family is attached: the bubbles keep their world position when they are
        // hung on, so this change of depth touches the chip alone.
        obj->SetLocalPosition({p.x, p.y, -1});
        BubbleList family;
        FindHoneyChipFamilyBubble(chip, family);
        // Two chips in one connected group find the same bubbles, and each of these is stored
        // once.
        for (const auto& member : family)
            if (std::find(HoneyChipRotationList.begin(), HoneyChipRotationList.end(), member) ==
                HoneyChipRotationList.end())
                HoneyChipRotationList.push_back(member);
        turning.push_back(obj);
    }
    // The count must stand before the tweens start, as each finished tween lowers it. With two
    // chips it goes from 2 to 1 to 0, and only the last one calls AfterRotatingT3HoneyChip.
    pendingChipTurns_ = static_cast<int>(turning.size());
    // Held weakly, because a tween may finish after the setter is gone.
    engine::WeakRef<GamePlay_BubbleSetter> self(this);
    for (GameObject* obj : turning)
        engine::Tweens::LocalRotateZ(obj, -60.0f, 0.5f, engine::RotateMode::Relative).OnComplete([self] {
            if (auto* setter = self.Get(); setter && --setter->pendingChipTurns_ == 0) setter->AfterRotatingT3HoneyChip();
        });
    if (!turning.empty()) {
        GamePlayDatas::SetState(GamePlayDatas::STATE_SCROLLING, "the boss field turns");
    } else {
        _isRotatingT3 = false;  // nothing turns: the next turn may rotate again
        SetReadyWhenReadyToShoot();
    }
}

// Puts the turned bubbles back into the grid in two passes: all their old cells are emptied first,
// and then each one takes its new place. In a single pass, a bubble could land in a cell that a
// later one still had to clear.
void GamePlay_BubbleSetter::AfterRotatingT3HoneyChip() {
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (const auto& ref : HoneyChipRotationList) {
        Bubble* b = ref.Get();
        if (!b || IsRotatingChip(*b) || !b->IsInGrid()) continue;
        // The cell is cleared only if it still holds this very bubble, so that another one
        // standing there is not lost.
        if (grid.Get(b->PosX, b->PosY) == b) grid.Clear(b->PosX, b->PosY);
    }
    GameObject* bubbles = Bubbles_Transform.Get();
    for (const auto& ref : HoneyChipObjectList) {
        Bubble* chip = ref.Get();
        if (!chip || chip->CurrentBubbleType != BubbleType::T3) continue;
        const auto children = chip->GetGameObject()->Children();
        // Walked from the end, so that taking a child away from the chip does not shift those
        // still to come.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Bubble* b = (*it)->GetComponent<Bubble>();
            if (!b) continue;
            // A D1 bubble keeps its child mark and its link to the chip, though it changes parent
            // like the others.
            if (b->CurrentBubbleType != BubbleType::D1) {
                b->isHoneyChipChild = false;
                b->HoneyChip_Transform.Reset();
            }
            // The bubble leaves the turned chip with its world position kept, so
            // SetPositionHoneyChip is called with it standing where the turn has brought it.
            b->GetGameObject()->SetParent(bubbles, true);
            b->SetPositionHoneyChip();
        }
    }
    // Lowered before the ready state is set, so that the next turn finds the rotation finished.
    _isRotatingT3 = false;
    SetReadyWhenReadyToShoot();
}

void GamePlay_BubbleSetter::RemoveRotationIdx(int posX, int posY) {
    auto destroy = _gamePlayDestroyBubble.lock();
    // Counting down means an erase shifts only entries already looked at, and an empty list never
    // enters the loop despite the unsigned index.
    for (size_t i = HoneyChipRotationList.size(); i-- > 0;) {
        Bubble* b = HoneyChipRotationList[i].Get();
        if (!b || b->PosX != posX || b->PosY != posY) continue;
        if (destroy) destroy->ResetBubble(posX, posY);
        HoneyChipRotationList.erase(HoneyChipRotationList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------------------
// The end of a won level

void GamePlay_BubbleSetter::Clear_RemainBubble() {
    // Empties the field at the end: the bubbles fall one by one and are counted by the effect
    // manager. Endless lets only the lowest rows fall.
    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    if (!grid.Exists()) return;
    auto effect = _gamePlayEffectManager.lock();
    auto fall = [&](int x, int y) {
        Bubble* b = grid.Get(x, y);
        if (!b) return;
        // Taken out of the grid before it drops, so a falling bubble no longer counts as part of
        // the field.
        grid.Clear(x, y);
        b->isLastDropBubble = true;
        b->Drop();
        if (effect) effect->AddLastDropBubbleCount();
    };
    if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Endless) {
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) fall(x, y);
        return;
    }
    const int last = GetLastPos();
    // The lowest twelve rows fall and those above are simply removed: a lowest row of 30 gives c =
    // 19, so rows 0 to 18 despawn and rows 19 to 30 drop. With a lowest row of 11 or less, the
    // field is left as it is.
    const int c = last - 11;
    if (c <= 0) return;
    for (int y = 0; y < c; ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (Bubble* b = grid.Get(x, y)) {
                grid.Clear(x, y);
                b->Despawn();
            }
    for (int y = c; y <= last; ++y)
        for (int x = 0; x < grid.Width(); ++x) fall(x, y);
}

// Gives the lowest row that holds a bubble in the map records, or -1 if none does. It reads the
// records and not the live grid, so popped bubbles do not change the answer.
int GamePlay_BubbleSetter::GetMakeLastPos() const {
    for (int y = _bubbleData.Height() - 1; y >= 0; --y)
        for (int x = 0; x < _bubbleData.Width(); ++x)
            if (_bubbleData.At(x, y).IsSet()) return y;
    return -1;
}

}  // namespace FZ2
