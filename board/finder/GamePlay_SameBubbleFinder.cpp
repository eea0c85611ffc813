/*
 * Works out which bubbles leave the field after a shot lands and passes them to the pop component.
 * A search gathers a set around the landed bubble by colour, by neighbourhood or along its row,
 * adds the stones the bubble reports around itself, then steps the combo and hands the set over.
 * Most searches share one table of cell marks and one explicit stack, so only one marked set can
 * be under construction at a time and BeginSet must open it. A separate flood from the cells that
 * hold the field up finds the bubbles left without support and queues them for falling.
 */
#include "board/finder/GamePlay_SameBubbleFinder.h"

#include <algorithm>

#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/services/BoardParts.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"

namespace FZ2 {

using Voxtel::Manager;

namespace {
// Turns raw pointers into the object references the pop component takes. Each entry is
// dereferenced, so the set must hold no null.
BubbleList ToList(const std::vector<Bubble*>& set) {
    BubbleList list;
    list.reserve(set.size());
    for (Bubble* b : set) list.push_back(b->Self());
    return list;
}
}  // namespace

// Must run before the searches. The collaborators are held weakly and locked at each use, so one
// that is gone makes its step drop out instead of being called.
void GamePlay_SameBubbleFinder::Wire(const BoardParts& parts) {
    constexpr const char* self = "GamePlay_SameBubbleFinder";
    _gamePlayDestroyBubble = BoardParts::Require(parts.destroy, self, "pop component");
    _gamePlayBubbleSetter = BoardParts::Require(parts.setter, self, "field builder");
    _gameClearManager = BoardParts::Require(parts.clear, self, "clear manager");
    _gamePlayComboManager = BoardParts::Require(parts.combo, self, "combo ladder");
    _gamePlayEffectManager = BoardParts::Require(parts.effects, self, "effect manager");
    _gamePlayShootManager = BoardParts::Require(parts.shootQueue, self, "shot queue");
}

// While the flag is set, a failed colour match leaves the combo alone. Clearing it makes misses
// count again from the first shot of the level.
void GamePlay_SameBubbleFinder::Force_Start() {
    isHoneyChipBreak = false;
}

// ---------------------------------------------------------------------------
// Kinds

bool GamePlay_SameBubbleFinder::IsClosedKind(const Bubble& b) {
    // O47 is recorded as an obstacle on the bubble, not as its bubble type, so the switch below
    // would not catch it.
    if (b.CurrentObstacleType == ObstacleType::O47) return true;
    switch (b.CurrentBubbleType) {
        case BubbleType::D1:
        case BubbleType::Q1:
        case BubbleType::Q2:
        case BubbleType::Q3:
        case BubbleType::Q4:
        case BubbleType::T1:
        case BubbleType::T3:
        case BubbleType::Spider:
        case BubbleType::Spider_Arround:
        case BubbleType::Larva:
        case BubbleType::O41:
        case BubbleType::O42:
        case BubbleType::O43:
        case BubbleType::O44:
        case BubbleType::O45:
        case BubbleType::O46: return true;
        default: return false;
    }
}

// A narrower list than IsClosedKind: Larva, O42, O43, O44 and bubbles with obstacle O47 are closed
// to the colour and neighbour searches, but a feather takes them.
bool GamePlay_SameBubbleFinder::IsFeatherClosed(const Bubble& b) {
    switch (b.CurrentBubbleType) {
        case BubbleType::D1:
        case BubbleType::Q1:
        case BubbleType::Q2:
        case BubbleType::Q3:
        case BubbleType::Q4:
        case BubbleType::T1:
        case BubbleType::T3:
        case BubbleType::Spider:
        case BubbleType::Spider_Arround:
        case BubbleType::O41:
        case BubbleType::O45:
        case BubbleType::O46: return true;
        default: return false;
    }
}

// Zero means no obstacle, and 41 to 49 are excluded as well. So 40 and 50 count as an insect,
// while 47 does not.
bool GamePlay_SameBubbleFinder::CarriesInsect(const Bubble& b) {
    const int o = ToInt(b.CurrentObstacleType);
    return o != 0 && !(o >= 41 && o <= 49);
}

bool GamePlay_SameBubbleFinder::AnyCarriesInsect(const std::vector<Bubble*>& set) {
    return std::any_of(set.begin(), set.end(), [](const Bubble* b) { return CarriesInsect(*b); });
}

// Despite the name, true means that the cell holds a bubble and that its kind is open. An empty
// cell gives false.
bool GamePlay_SameBubbleFinder::isNullBubbleCheck(int posX, int posY) const {
    const Bubble* b = GamePlayDatas::Bubble_Tile.Get(posX, posY);
    return b && !IsClosedKind(*b);
}

bool GamePlay_SameBubbleFinder::FeatherIngoreBubbleCheck(int posX, int posY) const {
    const Bubble* b = GamePlayDatas::Bubble_Tile.Get(posX, posY);
    return b && !IsFeatherClosed(*b);
}

// Clamped at 0, so a field with no more rows than the view starts at the top row instead of a
// negative one.
int GamePlay_SameBubbleFinder::GetLastViewPos() const {
    const int last = GamePlayDatas::Bubble_Tile.LastRow();
    return std::max(0, last - GamePlayDatas::ViewBubbleCount);
}

// ---------------------------------------------------------------------------
// Set membership by cell

void GamePlay_SameBubbleFinder::BeginSet() {
    // A cell belongs to the current set when its mark equals generation_, so raising the number
    // empties the set without touching the table. Marks from the previous set become void here.
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // A grid of another size changes the index of the cells, so the table is rebuilt. The new
    // marks are 0 and the generation is raised to 1 below, so no cell starts out marked.
    if (grid.Width() != markWidth_ || grid.Height() != markHeight_) {
        markWidth_ = grid.Width();
        markHeight_ = grid.Height();
        marks_.assign(static_cast<size_t>(markWidth_) * static_cast<size_t>(markHeight_), 0);
        generation_ = 0;
    }
    if (++generation_ == 0) {  // wrapped: start the table afresh
        // Without the refill, marks left from long ago could equal a reused number. Zero is kept
        // for cells that were never marked.
        std::fill(marks_.begin(), marks_.end(), 0);
        generation_ = 1;
    }
}

bool GamePlay_SameBubbleFinder::IsMarked(int x, int y) const {
    if (x < 0 || y < 0 || x >= markWidth_ || y >= markHeight_) return false;
    // Cells are stored row by row: with a width of 12, cell (3, 2) has index 2 * 12 + 3 = 27.
    return marks_[static_cast<size_t>(y) * static_cast<size_t>(markWidth_) + static_cast<size_t>(x)] == generation_;
}

void GamePlay_SameBubbleFinder::Mark(int x, int y) {
    if (x < 0 || y < 0 || x >= markWidth_ || y >= markHeight_) return;
    marks_[static_cast<size_t>(y) * static_cast<size_t>(markWidth_) + static_cast<size_t>(x)] = generation_;
}

// Adds the bubbles not yet in the set, skipping nulls. It relies on the marks of the BeginSet that
// opened this same set.
void GamePlay_SameBubbleFinder::AppendNew(std::vector<Bubble*>& set, const std::vector<Bubble*>& extra) {
    for (Bubble* b : extra) {
        if (!b) continue;
        // A bubble in the grid is looked up by its cell. One outside the grid has no cell to mark,
        // so the set itself is searched.
        const bool known = b->IsInGrid() ? IsMarked(b->PosX, b->PosY)
                                         : std::find(set.begin(), set.end(), b) != set.end();
        if (known) continue;
        Mark(b->PosX, b->PosY);
        set.push_back(b);
    }
}

// ---------------------------------------------------------------------------
// The colour fill: from a cell that is open, every same-kind neighbour not
// yet in the set is appended and expanded at once (depth first).

void GamePlay_SameBubbleFinder::ColourFill(int x, int y, std::vector<Bubble*>& set) {
    // The start bubble is not appended here. The caller must already have marked and appended it,
    // or a neighbour's expansion would come back to it and add it a second time.
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    const Bubble* start = grid.Get(x, y);
    if (!start || IsClosedKind(*start)) return;
    const BubbleType kind = start->CurrentBubbleType;
    // An explicit stack replaces recursion, so a large group cannot exhaust the call stack. Each
    // frame keeps the next of its six directions to try and resumes there once the cells pushed
    // above it are finished.
    stack_.clear();
    stack_.push_back({x, y, 0});
    while (!stack_.empty()) {
        Frame& f = stack_.back();
        if (f.next == 6) {
            stack_.pop_back();
            continue;
        }
        const GridCell n = GameUtils::Neighbour(f.x, f.y, f.next++);
        Bubble* b = grid.Get(n);  // null outside the grid
        if (!b || IsClosedKind(*b) || b->CurrentBubbleType != kind || IsMarked(n.x, n.y)) continue;
        // Marked when found, not when expanded, so a cell reached from two sides is appended once.
        Mark(n.x, n.y);
        set.push_back(b);
        stack_.push_back({n.x, n.y, 0});  // f may move: not used after this
    }
}

// The bubble itself is in the group even when its kind is closed, so the result has at least one
// entry for a non-null bubble.
std::vector<Bubble*> GamePlay_SameBubbleFinder::FindGroup(Bubble* bubble) {
    std::vector<Bubble*> group;
    if (!bubble) return group;
    BeginSet();
    group.push_back(bubble);
    Mark(bubble->PosX, bubble->PosY);
    ColourFill(bubble->PosX, bubble->PosY, group);
    return group;
}

// ---------------------------------------------------------------------------
// Hand-over

void GamePlay_SameBubbleFinder::HandOver(Bubble* source, const std::vector<Bubble*>& set) {
    // The count takes in the whole set: the source bubble and added stones as well as the matched
    // ones.
    GamePlayDatas::DestroyBubble_Count += static_cast<int>(set.size());
    if (auto destroy = _gamePlayDestroyBubble.lock()) destroy->DestroyBubble(source, ToList(set));
}

void GamePlay_SameBubbleFinder::RaiseCombo(Bubble* source, const std::vector<Bubble*>& set) {
    // A set with an insect in it neither raises nor resets the combo.
    if (AnyCarriesInsect(set)) return;
    if (auto combo = _gamePlayComboManager.lock()) combo->AddCombo(source->GetGameObject());
}

void GamePlay_SameBubbleFinder::MissStep() {
    if (auto combo = _gamePlayComboManager.lock()) combo->RemoveCombo();
}

// ---------------------------------------------------------------------------
// The searches

bool GamePlay_SameBubbleFinder::CheckSameBubble(Bubble* _bubble) {
    if (!_bubble) return false;
    std::vector<Bubble*> stones;
    _bubble->CheckBrokenStoneArround(stones);
    std::vector<Bubble*> group = FindGroup(_bubble);
    // Only the colour group counts towards the three, the shot bubble included. A shot touching
    // one bubble of its colour makes 2 and misses, even with four stones beside it; with two such
    // bubbles it makes 3 and the stones go along.
    if (group.size() < 3) {
        stones.clear();
        if (!isHoneyChipBreak) MissStep();
        return false;
    }
    AppendNew(group, stones);
    stones.clear();
    HandOver(_bubble, group);
    RaiseCombo(_bubble, group);
    return true;
}

bool GamePlay_SameBubbleFinder::TestCheckRainbowBubble(Bubble* _bubble) {
    if (!_bubble) return false;
    BeginSet();
    std::vector<Bubble*> set{_bubble};
    Mark(_bubble->PosX, _bubble->PosY);
    // The seeds are kept apart from the set because ColourFill appends to the set while the seeds
    // are being walked. When two neighbours belong to one group, the first fill marks it all and
    // the second adds nothing.
    std::vector<Bubble*> seeds{_bubble};
    std::vector<Bubble*> stones;
    _bubble->CheckBrokenStoneArround(stones);
    if (_bubble->IsInGrid())
        for (const GridCell& n : GameUtils::Neighbours(_bubble->PosX, _bubble->PosY)) {
            if (!isNullBubbleCheck(n.x, n.y) || IsMarked(n.x, n.y)) continue;
            Bubble* b = GamePlayDatas::Bubble_Tile.Get(n);
            Mark(n.x, n.y);
            set.push_back(b);
            seeds.push_back(b);
        }
    // Each neighbour brings the whole same-colour group it belongs to; the
    // ball itself, of a special kind, brings nothing.
    for (Bubble* seed : seeds) ColourFill(seed->PosX, seed->PosY, set);
    auto effect = _gamePlayEffectManager.lock();
    if (effect) effect->RainBowBubble_Destroy_Effect(_bubble->GetGameObject());
    AppendNew(set, stones);
    RaiseCombo(_bubble, set);
    stones.clear();
    // Raised before the hand-over, so the pop component already sees it as true.
    if (effect) effect->isRainbowBubble_Destroyed = true;
    HandOver(_bubble, set);
    return true;
}

bool GamePlay_SameBubbleFinder::CkeckBombBubble(Bubble* _bubble) {
    if (!_bubble) return false;
    // Takes only the ring of neighbours and the stones, with no colour fill, so nothing further
    // out joins through a shared colour.
    BeginSet();
    std::vector<Bubble*> set{_bubble};
    Mark(_bubble->PosX, _bubble->PosY);
    BoardCues::Play(BoardCues::FrimpoFriends_OscarBomb);
    std::vector<Bubble*> stones;
    _bubble->CheckBrokenStoneArround(stones);
    if (_bubble->IsInGrid())
        for (const GridCell& n : GameUtils::Neighbours(_bubble->PosX, _bubble->PosY)) {
            if (!isNullBubbleCheck(n.x, n.y) || IsMarked(n.x, n.y)) continue;
            Mark(n.x, n.y);
            set.push_back(GamePlayDatas::Bubble_Tile.Get(n));
        }
    AppendNew(set, stones);
    RaiseCombo(_bubble, set);
    stones.clear();

    bool fireballShot = false;
    if (auto shoot = _gamePlayShootManager.lock())
        if (Bubble* ready = shoot->mReadyBubble.Get()) fireballShot = ready->CurrentBubbleType == BubbleType::FireBall;
    if (fireballShot) {
        // A flying fireball hit the bomb: everything goes at once.
        std::vector<GridCell> cells;
        // The cells are copied out first, so the loop that resets them does not need to read a
        // bubble whose cell was already cleared.
        for (Bubble* b : set) cells.push_back({b->PosX, b->PosY});
        if (auto destroy = _gamePlayDestroyBubble.lock())
            for (const GridCell& c : cells) destroy->ResetBubble(c.x, c.y);
    } else {
        HandOver(_bubble, set);
    }
    return true;
}

bool GamePlay_SameBubbleFinder::CkeckFeatherBubble(Bubble* _bubble) {
    if (!_bubble) return false;
    // No marks are needed: the scan visits each cell of the row at most once and never the
    // feather's own.
    std::vector<Bubble*> set{_bubble};
    BoardCues::Play(BoardCues::FrimpoFriends_SophiaFeather);
    const int x = _bubble->PosX;
    const int y = _bubble->PosY;
    if (_bubble->IsInGrid()) {
        // Up to three cells on each side, cut at columns 0 and 11. From column 10 that is column
        // 11 on the right and 9, 8 and 7 on the left. A closed or empty cell is passed over and
        // does not stop the scan.
        for (int cx = x + 1; cx <= std::min(x + 3, 11); ++cx)
            if (FeatherIngoreBubbleCheck(cx, y)) set.push_back(GamePlayDatas::Bubble_Tile.Get(cx, y));
        for (int cx = x - 1; cx >= std::max(x - 3, 0); --cx)
            if (FeatherIngoreBubbleCheck(cx, y)) set.push_back(GamePlayDatas::Bubble_Tile.Get(cx, y));
    }
    // The set starts with the feather, so a size above 1 means that it took something.
    if (set.size() > 1) {
        RaiseCombo(_bubble, set);
        HandOver(_bubble, set);
        return true;
    }
    // A feather that took nothing still leaves the field through the hand-over, but it costs the
    // combo and returns false.
    MissStep();
    if (auto effect = _gamePlayEffectManager.lock()) effect->isRainbowBubble_Destroyed = true;
    HandOver(_bubble, set);
    if (auto clear = _gameClearManager.lock()) {
        // The count is read after Before_ClearCheck, and the clear check is held back while it is
        // above zero.
        clear->Before_ClearCheck();
        if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
    }
    return false;
}

// ---------------------------------------------------------------------------
// Floating bubbles

std::vector<Bubble*> GamePlay_SameBubbleFinder::CollectFloating() {
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    lastViewPos = 0;
    auto setter = _gamePlayBubbleSetter.lock();
    lastBubblePos = setter ? setter->GetLastPos() : grid.LastRow();
    BeginSet();

    // Any bubble conducts support whatever its kind or colour; closed kinds matter only to the
    // shot searches.
    auto takeable = [&](int x, int y) { return y <= lastBubblePos && grid.Get(x, y) && !IsMarked(x, y); };
    // Takes a cell when it can be taken and then everything connected to it.
    auto flood = [&](int x, int y, bool expandAnyway) {
        stack_.clear();
        if (takeable(x, y)) {
            Mark(x, y);
            stack_.push_back({x, y, 0});
        } else if (expandAnyway && grid.Inside(x, y)) {
            // A start cell that cannot be taken is still expanded when it lies in the grid. If an
            // earlier flood already covered it, its neighbours are marked too and the loop ends
            // quickly.
            stack_.push_back({x, y, 0});
        }
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            if (f.next == 6) {
                stack_.pop_back();
                continue;
            }
            const GridCell n = GameUtils::Neighbour(f.x, f.y, f.next++);
            if (!takeable(n.x, n.y)) continue;
            Mark(n.x, n.y);
            stack_.push_back({n.x, n.y, 0});
        }
    };

    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
        // The honey chips hold the field up; the top row does not.
        if (setter)
            for (const auto& ref : setter->HoneyChipObjectList)
                if (Bubble* chip = ref.Get(); chip && chip->IsInGrid()) flood(chip->PosX, chip->PosY, true);
    } else {
        // A top cell already reached from another one adds nothing new, so the order of the
        // columns does not change the result.
        for (int x = 0; x < std::min(grid.Width(), 12); ++x)
            if (grid.Get(x, 0)) flood(x, 0, true);
    }

    // Whatever the floods did not mark has no support. In the top row mode, a bubble at row 3 with
    // no chain of occupied cells up to row 0 lands here. With lastBubblePos at -1 the list stays
    // empty.
    std::vector<Bubble*> floating;
    for (int x = 0; x < std::min(grid.Width(), 12); ++x)
        for (int y = 0; y <= lastBubblePos && y < grid.Height(); ++y)
            if (Bubble* b = grid.Get(x, y); b && !IsMarked(x, y)) floating.push_back(b);
    return floating;
}

// Appends to the pop component's list without clearing it and removes nothing from the grid here.
void GamePlay_SameBubbleFinder::FindFloatingBubble() {
    std::vector<Bubble*> floating = CollectFloating();
    if (auto destroy = _gamePlayDestroyBubble.lock())
        for (Bubble* b : floating) destroy->floatingBubbleList.push_back(b->Self());
}

}  // namespace FZ2
