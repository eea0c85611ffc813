#pragma once
// GamePlay_SameBubbleFinder: the play scene's answers to the board's set
// questions over the live grid GamePlayDatas::Bubble_Tile: which bubbles pop
// when a shot lands (the same-colour group of three or more, the rainbow's
// and fireball's union of neighbour groups, the bomb's blast, the feather's
// row sweep) and which bubbles have lost their hold and fall. It hands every
// popped set to the pop component (IGamePlay_DestroyBubble), keeps
// GamePlayDatas::DestroyBubble_Count in step, and raises the combo or makes
// the combo ladder take its miss step.
//
// A popped set is a list whose first entry is the bubble that caused it. An
// entry carries an insect when its CurrentObstacleType is neither None nor
// one of O41..O49 (the insects O1..O19 and the bomb mark M1); a set with
// such an entry pops without raising the combo.
//
// Closed kinds never join a colour search and are not expanded through:
// D1, Q1..Q4, T1, T3, Spider, Spider_Arround, Larva, O41..O46, and any
// bubble carrying ice (O47). The feather passes over D1, Q1..Q4, T1, T3,
// Spider, Spider_Arround, O41, O45 and O46, and takes larvae, O42..O44 and
// iced bubbles.
//
// The searches only read the grid; they walk it with explicit stacks (no
// recursion) and test every cell against the grid's width and height before
// reading it. Membership is kept in a table of the grid's cells, so a search
// costs one visit per cell and neighbour. A set never holds the same bubble
// twice. Main thread only; the component is registered in the play scene's
// registry as a ready-made instance under its own class.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/core/BubbleTile.h"
#include "engine/core/Component.h"

namespace FZ2 {

struct BoardParts;

class Bubble;
class GamePlay_BubbleSetter;
class IGamePlay_DestroyBubble;
class IGamePlay_GameClearManager;
class IGamePlay_ComboManager;
class IGamePlay_EffectManager;
class IGamePlay_ShootManager;

class GamePlay_SameBubbleFinder : public engine::Component {
public:
    // Set while the current landing frees a honey chip: a landing that pops
    // nothing then takes no combo miss step.
    bool isHoneyChipBreak = false;
    int lastViewPos = 0;    // first row of the floating search (always 0)
    int lastBubblePos = 0;  // lowest occupied row when the floating search began

    std::weak_ptr<IGamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<IGamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<IGamePlay_ComboManager> _gamePlayComboManager;
    std::weak_ptr<IGamePlay_EffectManager> _gamePlayEffectManager;
    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;

    // Takes the collaborators from the scene's parts (once, when the scene
    // is built); throws BoardParts::Missing without a required one.
    void Wire(const BoardParts& parts);
    // isHoneyChipBreak := false. Runs on the first frame.
    void Force_Start();

    // An ordinary bubble landed: true when its group of three or more pops.
    bool CheckSameBubble(Bubble* _bubble);
    // A RainBowBall or FireBall landed: always true.
    bool TestCheckRainbowBubble(Bubble* _bubble);
    // A bomb goes off: always true.
    bool CkeckBombBubble(Bubble* _bubble);
    // A feather sweeps its row: true when it took at least one bubble.
    bool CkeckFeatherBubble(Bubble* _bubble);
    // Appends the unsupported bubbles to the pop component's
    // floatingBubbleList, column by column from the left, each column from
    // the top.
    void FindFloatingBubble();

    // The cell is inside the grid, holds a bubble and that bubble is open.
    bool isNullBubbleCheck(int posX, int posY) const;
    // The cell is inside the grid and holds a bubble the feather takes.
    bool FeatherIngoreBubbleCheck(int posX, int posY) const;
    // GetLastPos() - ViewBubbleCount, at least 0.
    int GetLastViewPos() const;

    // ---- The searches themselves (no side effects) ----------------------------
    static bool IsClosedKind(const Bubble& bubble);
    static bool IsFeatherClosed(const Bubble& bubble);
    static bool CarriesInsect(const Bubble& bubble);
    static bool AnyCarriesInsect(const std::vector<Bubble*>& set);
    // The same-colour group the bubble's cell belongs to, the bubble first,
    // in the depth-first order of the neighbour order (its size is the
    // number that would pop, before stones are added).
    std::vector<Bubble*> FindGroup(Bubble* bubble);
    // The bubbles without hold, in falling order (what FindFloatingBubble
    // appends); sets lastViewPos and lastBubblePos.
    std::vector<Bubble*> CollectFloating();

protected:
    void Start() override { Force_Start(); }

private:
    // Membership of the current set, by cell.
    void BeginSet();
    bool IsMarked(int x, int y) const;
    void Mark(int x, int y);
    // Grows `set` from the cell by the colour fill.
    void ColourFill(int x, int y, std::vector<Bubble*>& set);
    // Appends each bubble of `extra` the set does not hold yet.
    void AppendNew(std::vector<Bubble*>& set, const std::vector<Bubble*>& extra);
    void HandOver(Bubble* source, const std::vector<Bubble*>& set);
    void RaiseCombo(Bubble* source, const std::vector<Bubble*>& set);
    void MissStep();

    struct Frame {
        int x;
        int y;
        int next;
    };
    std::vector<uint32_t> marks_;
    uint32_t generation_ = 0;
    int markWidth_ = 0;
    int markHeight_ = 0;
    std::vector<Frame> stack_;
};

}  // namespace FZ2
