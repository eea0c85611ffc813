/*
 * Turns the cannon's current rotation into a row of pooled dots and remembers the grid bubble that
 * the row touches. Update either makes a fresh set of dots, when one is asked for or the look no
 * longer fits, or lets DrawGuideLine place the existing ones. The hit and the index where the line
 * ended live on between frames and are reset when the angle changes, so the line keeps its end
 * while the dots march along it.
 */
#include "board/launcher/GamePlay_AimLine.h"

#include <algorithm>
#include <limits>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/services/BoardParts.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using D = GamePlayDatas;
using Voxtel::Manager;

namespace {
// Mode 6 has no case of its own and relies on the default, as does any number not listed.
const char* DotTemplate(int mode) {
    switch (mode) {
        case 1: return "Aim_G";
        case 2: return "Aim_P";
        case 3: return "Aim_R";
        case 4: return "Aim_Y";
        case 5: return "Aim_FireBall";
        case 7: return "Aim_None";
        default: return "Aim_RainBow";
    }
}
}  // namespace

void GamePlay_AimLine::Awake() {
    // An object assigned beforehand wins; the component's own object is only the fallback.
    if (!mTransform) mTransform = GetGameObject();
}

void GamePlay_AimLine::Wire(const BoardParts& parts) {
    _gamePlayShootManager = BoardParts::Require(parts.shootQueue, "GamePlay_AimLine", "shot queue");
    _gamePlayDestroyBubble = BoardParts::Require(parts.destroyBubble, "GamePlay_AimLine", "pop component");
}

void GamePlay_AimLine::Force_Start() { Init(); }

void GamePlay_AimLine::Init() {
    // The old dots go back while potList still lists them. What follows restores plain defaults,
    // so a long guide (the flag and a higher dot count) has to be set again after each Init.
    DeleteGuideLine();
    currentRotZ = beforeRotZ = 0;
    m_fDotsMovingSpeed = 2;
    isFirstMakeDot = true;
    isLongGuideLine = false;
    m_iMaxDotsCount = 20;
    potMoveScale = 0.4f;
    m_fCountForDotsMoving = 0;
    m_fRangeX = 2.85f;
    m_fDotsScale = 1.5f;
    m_bIsCollisionWithBubbles = false;
    m_bIsRebound = false;
    m_resultBubble.Reset();
    m_prevResultBubble.Reset();
    m_iIndexForLimit = 0;
    GuideLineMode = 0;
}

bool GamePlay_AimLine::DungBeetleHides() const {
    auto destroy = _gamePlayDestroyBubble.lock();
    return destroy && destroy->isDungBeetle;
}

// The look the ready bubble asks for, which Update compares with the look of the dots on hand. For
// a colour the enum value itself is the mode, so those values and the cases of DotTemplate must
// stay in step.
int GamePlay_AimLine::WantedMode() const {
    auto shoot = _gamePlayShootManager.lock();
    const BubbleType kind = shoot ? shoot->CurrentReadyBubbleType : BubbleType::None;
    if (IsColour(kind)) return ToInt(kind);
    switch (kind) {
        case BubbleType::M1:
        case BubbleType::RainBowBall:
        case BubbleType::FeatherBall: return 6;
        case BubbleType::FireBall: return 5;
        default: return 0;  // no look: the dots are made again every frame
    }
}

void GamePlay_AimLine::Update() {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot || !shoot->isDrawAimLine || D::CURRENT_STATE != D::STATE_READY) return;
    GameObject* turning = mTransform.Get();
    if (!turning) return;
    currentRotZ = turning->LocalRotationZ();
    // A turn voids the hit and opens the limit: at potList.size() no index can exceed it. Without
    // this, a line cut short at the old angle would stay short at the new one.
    if (currentRotZ != beforeRotZ) {
        m_resultBubble.Reset();
        m_prevResultBubble.Reset();
        m_bIsCollisionWithBubbles = false;
        m_iIndexForLimit = static_cast<int>(potList.size());
    }
    if (isFirstMakeDot) {
        FirstDrawGuideLine();
        isFirstMakeDot = false;
    } else if (DungBeetleHides() && GuideLineMode == 7) {
        DrawGuideLine();
    } else {
        const int wanted = WantedMode();
        if (wanted != 0 && GuideLineMode == wanted && !DungBeetleHides()) {
            DrawGuideLine();
        } else {
            // Each look is its own pool template, so a change of look swaps the whole set. New
            // dots are only parked here; they get their places when a later frame reaches
            // DrawGuideLine.
            DeleteGuideLine();
            FirstDrawGuideLine();
            isFirstMakeDot = false;
        }
    }
    const float dt = engine::Engine::HasInstance() ? static_cast<float>(engine::Engine::Instance().GetTime().DeltaTime()) : 0.0f;
    m_fCountForDotsMoving += dt * m_fDotsMovingSpeed;
    // At phase 1 a dot stands where its successor stood at phase 0, so falling back to 0 looks
    // like steady movement. With a scale of 0.4, dot 5 runs from 2.0 to 2.4, which is where dot 6
    // starts.
    if (m_fCountForDotsMoving > 1.0f) m_fCountForDotsMoving = 0;
    beforeRotZ = currentRotZ;
}

void GamePlay_AimLine::Park(GameObject* dot, bool world) const {
    if (world) dot->SetPosition({kParked, kParked, kParked});
    else dot->SetLocalPosition({kParked, kParked, kParked});
}

void GamePlay_AimLine::FirstDrawGuideLine() {
    int mode = 7;
    if (!DungBeetleHides()) {
        auto shoot = _gamePlayShootManager.lock();
        const BubbleType kind = shoot ? shoot->CurrentReadyBubbleType : BubbleType::None;
        mode = IsColour(kind) ? ToInt(kind) : kind == BubbleType::FireBall ? 5 : 6;
    }
    GuideLineMode = mode;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    for (int i = 0; i < m_iMaxDotsCount; ++i) {
        GameObject* dot = pool.Spawn(DotTemplate(mode), mTransform.Get());
        // A failed spawn ends the loop, and the line works with the dots it got, since the drawing
        // goes by potList.size().
        if (!dot) break;
        Park(dot, false);
        potList.emplace_back(dot);
    }
    m_iIndexForLimit = static_cast<int>(potList.size());
}

void GamePlay_AimLine::DeleteGuideLine() {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // A dot that is gone, or that the pool no longer counts as spawned, is skipped, so nothing is
    // despawned twice.
    for (auto& ref : potList)
        if (GameObject* dot = ref.Get(); dot && pool.IsSpawned(dot)) {
            dot->SetParent(pool.Root(), true);
            pool.Despawn(dot);
        }
    potList.clear();
}

void GamePlay_AimLine::DrawGuideLine() {
    m_bIsCollisionWithBubbles = false;
    m_bIsRebound = false;
    GameObject* turning = mTransform.Get();
    if (!turning) return;
    const GameObject* ceiling = TopBlocker.Get();
    // Without a ceiling the height is infinite, so the height test below cannot end the line.
    const float ceilingY = ceiling ? ceiling->Position().y : std::numeric_limits<float>::infinity();
    const float r = m_fRangeX;
    // The rows below the lowest occupied one hold nothing to touch.
    scanRows_ = D::Bubble_Tile.LastRow() + 1;
    for (size_t index = 0; index < potList.size(); ++index) {
        GameObject* dot = potList[index].Get();
        if (!dot) continue;
        const int i = static_cast<int>(index);
        Park(dot, false);
        // Every dot is parked first, so leaving the loop body early keeps it hidden. The limit may
        // stem from an earlier frame: the dot at the limit is still tested, the ones beyond it are
        // not.
        if (i < 3 || m_bIsRebound || i > m_iIndexForLimit) continue;
        if (dot->Parent() != turning) dot->SetParent(turning, false);
        dot->SetLocalPosition({0, (m_fCountForDotsMoving + static_cast<float>(i)) * potMoveScale, -1});
        dot->SetLocalScale({m_fDotsScale, m_fDotsScale, 0});
        Vec3 p = dot->Position();
        if (p.y > ceilingY - potMoveScale) {
            Park(dot, false);
            m_iIndexForLimit = i;
            continue;
        }
        float x = p.x;
        bool mirrored = false;
        // Reflection at the wall: with r = 2.85, x = 3.1 becomes 5.7 - 3.1 = 2.6. A dot so far out
        // that it would cross the opposite wall is folded again: x = 9 gives -3.3, then -2.4.
        if (x > r) {
            x = 2 * r - x;
            if (x < -r) x = -2 * r - x;
            mirrored = true;
        } else if (x < -r) {
            x = -2 * r - x;
            if (x > r) x = 2 * r - x;
            mirrored = true;
        }
        if (mirrored) {
            dot->SetPosition({x, p.y, p.z});
            p.x = x;
            if (!isLongGuideLine) m_bIsRebound = true;
        }
        if (m_bIsCollisionWithBubbles) {
            Park(dot, true);
            continue;
        }
        Bubble* touched = p.y > 0 ? CollisionCheckBetweenBubblesAndDot(dot) : nullptr;
        m_resultBubble = touched ? touched->Self() : engine::WeakRef<Bubble>{};
        // On the first touch the kept hit becomes this same bubble, so the row test below is false
        // and the limit gets recorded.
        if (!m_prevResultBubble) m_prevResultBubble = m_resultBubble;
        if (touched) {
            m_bIsCollisionWithBubbles = true;
            Park(dot, true);
            Bubble* kept = m_prevResultBubble.Get();
            // As the dots march, they can touch different bubbles at one angle. With a hit kept in
            // row 6, a touch in row 5 changes nothing, while one in row 6 or 7 replaces it and
            // moves the limit to this dot.
            if (kept && touched->PosY < kept->PosY) {
                m_resultBubble = m_prevResultBubble;
            } else {
                m_prevResultBubble = m_resultBubble;
                m_iIndexForLimit = i;
            }
        } else {
            // A dot that touches nothing must not wipe the result, so it is restored from the kept
            // hit.
            m_resultBubble = m_prevResultBubble;
        }
    }
    // Outside a draw the row count could be stale, so -1 makes a direct call to the collision
    // check scan the full grid height.
    scanRows_ = -1;
}

Bubble* GamePlay_AimLine::CollisionCheckBetweenBubblesAndDot(GameObject* dot) {
    if (!dot || m_bIsCollisionWithBubbles) return nullptr;
    const Vec3 p = dot->Position();
    const BubbleTile& grid = D::Bubble_Tile;
    Bubble* best = nullptr;
    // Starting from the touch distance makes this both the threshold and the best so far. The
    // strict comparison excludes a bubble at exactly that distance and, on a tie, keeps the one
    // met first: smaller row, then smaller column.
    float bestDistance = kTouchDistance;
    const int rows = scanRows_ >= 0 ? std::min(scanRows_, grid.Height()) : grid.Height();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            const Vec3 q = b->GetGameObject()->Position();
            // Depth is left out because the dots are placed at local z -1, which would otherwise
            // add to the distance.
            const float d = engine::Vec2::Distance({p.x, p.y}, {q.x, q.y});
            if (d < bestDistance) {
                bestDistance = d;
                best = b;
            }
        }
    return best;
}

std::vector<GameObject*> GamePlay_AimLine::VisibleDots() const {
    std::vector<GameObject*> out;
    // Dots are parked in local or in world space, and under a turned cannon the other space shows
    // different coordinates. Both x values are therefore tested, with a margin of 1 for rounding.
    for (const auto& ref : potList)
        if (GameObject* dot = ref.Get(); dot && dot->Position().x > kParked + 1 && dot->LocalPosition().x > kParked + 1)
            out.push_back(dot);
    return out;
}

}  // namespace FZ2
