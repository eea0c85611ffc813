/*
 * Puts the hatched insects on the board, renews, counts down and clears them, using objects from
 * the in-game pool. CheckObstacleBubble sends a hatch to one spawn routine; a board-wide kind
 * keeps a flag and an object reference, so a second hatch reaches the insect already out, while an
 * infestation kind just raises a flag and leaves the bubbles to a later Spread. The references are
 * checked against the pool before use, because an object can return there while its flag still
 * stands. End-of-shot work is gated by a shot serial that BeginShotSteps advances and TakeShotStep
 * compares. Clean_Obstacle depends on its order: routines stop first, then objects go, then
 * leftover flags are dropped, and the bubbles, walking insects and shot steps follow.
 */
#include "board/obstacles/ObstacleSpawner.h"

#include <set>
#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/obstacles/ObstacleProtocol.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Pool.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// Without a registered bubble setter the grid's own last row stands in. The result sets both the
// window of an infestation and the cap on walking insects.
int LastOccupiedRow() {
    if (auto setter = Manager::Get<GamePlay_BubbleSetter>()) return setter->GetLastPos();
    return GamePlayDatas::Bubble_Tile.LastRow();
}

// Null when no setter is registered or its set is gone; both callers then skip their walk over the
// children.
GameObject* BubbleSet() {
    auto setter = Manager::Get<GamePlay_BubbleSetter>();
    return setter ? setter->Bubble_Set_Transform.Get() : nullptr;
}

// A non-null reference is not enough: a despawned insect stays in the pool as an object, so the
// pool itself is asked whether it is still out.
bool IsSpawned(const engine::ObjectRef& object) {
    const GameObject* o = object.Get();
    return o && PoolUtils::GetIngamePool().IsSpawned(o);
}

// The component of an insect still out of the pool, or null.
template <class T>
T* InsectOf(const engine::ObjectRef& object) {
    // IsSpawned also rules out an empty reference, so the dereference behind it is reached with a
    // real object. Callers get the same null for a missing component and for an insect back in the
    // pool.
    return IsSpawned(object) ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// The bubble's flags choose the branch, in the order ladybug, mosquito, mite, firefly, and one
// call sends at most one rider away. The result is true even when the bubble merely cleared a
// rider whose object was gone.
bool ObstacleSpawner::SendRiderAway(Bubble& b) {
    // A mite whose object is no longer out is only cleared by its bubble.
    if (b.isLadybug) {
        if (auto* rider = InsectOf<IObstacle_Ladybug>(b.LadyBug_Transform))
            rider->LadyObstacle_End();
        else
            b.DespawnLadybugBubble();
    } else if (b.isMosquito) {
        if (auto* rider = InsectOf<IObstacle_Mosquito>(b.Mosquito_Transform))
            rider->MosquitoObstacle_End();
        else
            b.DespawnMosquitoBubble();
    } else if (b.isMite) {
        if (auto* rider = InsectOf<IObstacle_Mite>(b.Mite_Transform))
            rider->MiteObstacle_End();
        else
            b.DespawnMiteBubble();
    } else if (b.isFireFly) {
        if (auto* rider = InsectOf<IObstacle_FireFly>(b.FireFly_Transform))
            rider->FireFlyObstacle_End();
        else
            b.DespawnFireFlyBubble();
    } else {
        return false;
    }
    return true;
}

int ObstacleSpawner::NextMothNumber() {
    static int count = 0;
    // Incrementing before the return makes the first number 1, which keeps 0 free as the mark of
    // an unnumbered moth. The counter is a local static, so a level reset does not restart it.
    return ++count;
}

// ---- Placing ------------------------------------------------------------------------

GameObject* ObstacleSpawner::Place(const char* templateName, GameObject* parent) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // A missing template is caught before Spawn and becomes a null result, which the callers take
    // as "not placed".
    if (!pool.HasTemplate(templateName)) {
        static std::set<std::string> reported;
        // insert reports true just for a new name, so a template that is missing for a whole level
        // of hatches is logged once and not at every hatch.
        if (reported.insert(templateName).second)
            Log::Warning(std::string("The in-game pool has no template \"") + templateName + "\"; the insect is not placed.");
        return nullptr;
    }
    return pool.Spawn(templateName, parent);
}

// The position is local to Obstacle_Set and is set before the caller starts the insect, so Init
// already finds it in place.
GameObject* ObstacleSpawner::PlaceAtLocal(const char* templateName, Vec3 local) {
    GameObject* insect = Place(templateName, ObstacleParent());
    if (insect) insect->SetLocalPosition(local);
    return insect;
}

Vec3 ObstacleSpawner::RandomFlySpot() {
    // The upper bound of Range is exclusive, hence 281 and 71. The draw is in whole hundredths: x
    // = 135 and y = -42 give the spot (1.35, -0.42, -10).
    const int x = BoardRandom::Range(-280, 281);
    const int y = BoardRandom::Range(-70, 71);
    return {static_cast<float>(x) / 100.0f, static_cast<float>(y) / 100.0f, -10.0f};
}

// Null is accepted so that the result of a placement can be passed straight in, even when the
// template was missing.
void ObstacleSpawner::StartInsect(GameObject* insect) {
    if (!insect) return;
    if (auto* start = insect->GetComponent<IObstacleStart>()) start->Init();
}

engine::RoutineHandle ObstacleSpawner::StartInsectRoutine(engine::Routine routine) {
    engine::Component* host = ObstacleRoutineHost();
    if (host && host->GetGameObject()->ActiveInHierarchy()) {
        // Finished routines are dropped before a new one is added, so the list does not grow with
        // every swarm of a long level.
        std::erase_if(insectRoutines_, [](const engine::RoutineHandle& r) { return !r.IsRunning(); });
        // The handle is kept because Clean_Obstacle stops the spawner's routines one by one
        // through this list, leaving the host's other routines alone.
        insectRoutines_.push_back(host->StartRoutine(std::move(routine)));
        return insectRoutines_.back();
    }
    Log::Warning("The insects' routine host is not active; the routine does not run.");
    return {};
}

// ---- The spawn switch -------------------------------------------------------------------

void ObstacleSpawner::CheckObstacleBubble(ObstacleType type, Bubble* bubble) {
    // The return stands before Combo_Reset, so a held hatch leaves the combo as it was.
    if (IsHatchingHeld() || type == ObstacleType::M1) return;
    if (auto combo = Manager::Get<IGamePlay_ComboManager>()) combo->Combo_Reset();
    switch (type) {
        case ObstacleType::O1: SpawnFly(); break;
        case ObstacleType::O2: SpawnBeetle(); break;
        case ObstacleType::O3: SpawnAnt(); break;
        // No flag or reference is kept for a scorpion. Clean_Obstacle finds it, like the flies,
        // dragonflies, butterflies and moths, as a child of Obstacle_Set.
        case ObstacleType::O4: StartInsect(PlaceAtLocal("Obstacle_Scorpion", {0, 0, 0})); break;
        case ObstacleType::O6: SpawnFlybug(); break;
        case ObstacleType::O7:
            // The kinds that need a place on the grid do nothing more than break the combo when no
            // bubble is given.
            if (bubble) SpawnSpider(*bubble);
            break;
        // The flag holds no count: two ladybug bubbles hatching before it is read still ask for
        // one spread.
        case ObstacleType::O8: isLadybug = true; break;
        case ObstacleType::O9: SpawnCicada(); break;
        case ObstacleType::O10:
            if (bubble) SpawnButterfly(*bubble);
            break;
        case ObstacleType::O11: isMosquito = true; break;
        case ObstacleType::O12: isFireFly = true; break;
        case ObstacleType::O13: SpawnStinkBug(); break;
        case ObstacleType::O14:
            if (bubble) SpawnMoth(*bubble);
            break;
        case ObstacleType::O15: SpawnDungBeetle(); break;
        case ObstacleType::O16: isMite = true; break;
        case ObstacleType::O17:
            if (bubble) SpawnInsectBug(*bubble);
            break;
        case ObstacleType::O18:
            StartInsectRoutine(DragonFlySwarm());  // every release adds four more
            break;
        default: break;  // O5, O19 and the rest: the combo break alone
    }
}

// The fly itself is placed on every call; the tutorial is an extra. isFirstFlyTutorial is not
// cleared here, so flyTutorialRunning_ is what keeps a second fly from starting another tutorial
// while the first one waits.
void ObstacleSpawner::SpawnFly() {
    StartInsect(PlaceAtLocal("Obstacle_Fly", RandomFlySpot()));
    // The first fly holds the game for its tutorial, but never a level
    // already won or lost.
    if (GamePlayDatas::currentPlayLevel == kFlyTutorialLevel && isFirstFlyTutorial && !flyTutorialRunning_ &&
        !GamePlayDatas::IsLevelDecided()) {
        GamePlayDatas::SetState(GamePlayDatas::STATE_SHOOT, "a fly takes the turn");
        StartInsectRoutine(FirstFlyTutorial());
    }
}

void ObstacleSpawner::SpawnBeetle() {
    if (isBeetle) {
        if (auto* beetle = InsectOf<IObstacle_Beetle>(Obstacle_BeetleObj)) beetle->AddBeetle_HP();
        return;
    }
    GameObject* beetle = Place("Obstacle_Beetle", ObstacleParent());
    if (!beetle) return;
    isBeetle = true;
    auto clear = Manager::Get<IGameClearManagerLink>();
    // Without the clear manager or its pot the beetle falls back to the origin of Obstacle_Set.
    if (GameObject* pot = clear ? clear->GetPot_3() : nullptr) {
        const Vec3 p = pot->Position();
        beetle->SetPosition({p.x, p.y + 0.76f, p.z - 1.0f});
        // The world position lines the beetle up with the pot; reading it back as a local one and
        // setting z to 0 then puts it in the plane of Obstacle_Set, so the final depth does not
        // come from the pot.
        const Vec3 local = beetle->LocalPosition();
        beetle->SetLocalPosition({local.x, local.y, 0.0f});
    } else {
        beetle->SetLocalPosition({0, 0, 0});
    }
    StartInsect(beetle);
    Obstacle_BeetleObj = beetle;
}

void ObstacleSpawner::SpawnAnt() {
    // The cue stands before the isAnt test, so a renewal is heard as well as a first hatch.
    AudioPlay_Manager::Ant_Appear();
    if (isAnt) {
        if (auto* ant = InsectOf<IObstacle_Ant>(Obstacle_AntObj)) ant->AddAnt_HP();
        return;
    }
    GameObject* ant = PlaceAtLocal("Obstacle_Ant", {0, 0, 0});
    if (!ant) return;
    isAnt = true;
    StartInsect(ant);
    if (auto* a = ant->GetComponent<IObstacle_Ant>()) a->AntObstacle_Start();
    Obstacle_AntObj = ant;
}

void ObstacleSpawner::SpawnFlybug() {
    AudioPlay_Manager::Flybug_Appear();
    if (isFlybug) {
        if (auto* flybug = InsectOf<IObstacle_Flybug>(Obstacle_FlybugObj)) flybug->AddFlybug_HP();
        return;
    }
    GameObject* flybug = PlaceAtLocal("Obstacle_Flybug", {0, 0, 0});
    if (!flybug) return;
    isFlybug = true;
    StartInsect(flybug);
    Obstacle_FlybugObj = flybug;
}

void ObstacleSpawner::SpawnSpider(Bubble& bubble) {
    AudioPlay_Manager::Spider_Appear();
    GamePlayDatas::SetState(GamePlayDatas::STATE_STARTSCROLLING, "a spider comes down");
    if (GameObject* spider = Place("Obstacle_Spider", bubble.GetGameObject())) {
        spider->SetLocalScale(1.0f);
        spider->SetLocalPosition({0, 0, -1});
        StartInsect(spider);
        Obstacle_SpiderObj = spider;
        bubble.Spider_Transform = spider;
    }
    // The bubble turns and its neighbours are webbed outside the block above, so the spider's
    // effect on the board does not depend on its object having been placed.
    bubble.SetSpiderBubble();
    for (const GridCell& cell : GameUtils::Neighbours(bubble.PosX, bubble.PosY)) SetSpiderArroundBubble(cell.x, cell.y);
}

void ObstacleSpawner::SetSpiderArroundBubble(int posX, int posY) {
    if (Bubble* b = GamePlayDatas::Bubble_Tile.Get(posX, posY)) b->SetSpiderArroundBubble();
}

void ObstacleSpawner::SpawnCicada() {
    AudioPlay_Manager::Cicada_Appear();
    if (isCicada) {
        if (auto* cicada = InsectOf<IObstacle_Cicada>(Obstacle_CicadaObj)) cicada->AddCicada_HP();
        return;
    }
    GameObject* cicada = PlaceAtLocal("Obstacle_Cicada", {0, 0, 0});
    if (!cicada) return;
    isCicada = true;
    StartInsect(cicada);
    Obstacle_CicadaObj = cicada;
}

void ObstacleSpawner::SpawnButterfly(const Bubble& bubble) {
    if (GameObject* butterfly = Place("Obstacle_Butterfly", ObstacleParent())) {
        const Vec3 p = bubble.GetGameObject()->Position();
        butterfly->SetPosition({p.x, p.y, p.z - 30.0f});
        StartInsect(butterfly);
    }
    AudioPlay_Manager::Butterfly_Appear();
}

void ObstacleSpawner::SpawnStinkBug() {
    auto shoot = Manager::Get<IShootManagerLink>();
    // The two ball counts are added, so either one above zero is enough. Without a shoot manager
    // the sum is 0 and no stinkbug comes.
    const int moves = shoot ? shoot->GetBallCount() + shoot->GetBallCountKathy() : 0;
    if (isStinkBug || moves <= 0) return;
    // The forced shots are the stinkbug's play; its object is only its look.
    StinkBug_Count = 2;
    isStinkBug = true;
    if (GameObject* bug = Place("Obstacle_StinkBug", ObstacleParent())) {
        bug->SetPosition({-0.65f, -2.96f, -1.0f});
        const Vec3 local = bug->LocalPosition();
        bug->SetLocalPosition({local.x, local.y, 0.0f});
        StartInsect(bug);
        Obstacle_StinkBugObj = bug;
    }
}

void ObstacleSpawner::SpawnMoth(const Bubble& bubble) {
    if (GameObject* moth = Place("Obstacle_Moth", ObstacleParent())) {
        int number = 0;
        if (auto* m = moth->GetComponent<IObstacle_Moth>()) {
            // The number is given once and read back on later hatches of the same pooled object,
            // so reuse does not use up new numbers.
            if (m->InstanceNumber <= 0) m->InstanceNumber = NextMothNumber();
            number = m->InstanceNumber;
        }
        const Vec3 p = bubble.GetGameObject()->Position();
        // The step of 2 keeps the moths at separate depths: number 1 stands at -232 and number 3
        // at -236. A template without the component keeps number 0 and stands at -230.
        moth->SetPosition({p.x, p.y, -230.0f - 2.0f * static_cast<float>(number)});
        StartInsect(moth);
    }
    AudioPlay_Manager::Butterfly_Appear();
}

void ObstacleSpawner::SpawnDungBeetle() {
    AudioPlay_Manager::DungBeetle_Appear();
    if (isDungBeetle || isDungBeetle_Animationing) {
        if (auto* dung = InsectOf<IObstacle_DungBeetle>(Obstacle_DungBeetleObj)) dung->AddDungBeetle_HP();
        return;
    }
    GameObject* dung = PlaceAtLocal("Obstacle_DungBeetle", {0, 0, 0});
    if (!dung) return;
    // This flag marks the arrival. isDungBeetle is not raised here, and Check_DungBeetle_Obstacle
    // tests that one alone, so a beetle still arriving is renewed by a second hatch but loses
    // nothing to a shot.
    isDungBeetle_Animationing = true;
    StartInsect(dung);
    Obstacle_DungBeetleObj = dung;
}

void ObstacleSpawner::SpawnInsectBug(Bubble& bubble) {
    // This is a reference to the owner's counter, so the increment below is seen outside the
    // spawner.
    int& count = InsectBugCounter();
    // With last row 1, one insect out already blocks the second, since 1 >= 1. The test comes
    // before the look at the row, so with two insects out a hatch on a held row does not move them
    // either.
    if (count > 1 || count >= LastOccupiedRow()) return;
    if (!bubble.isInsectBug) {
        GameObject* bug = Place("Obstacle_InsectBug", nullptr);  // the insect finds its own parent
        if (!bug) return;
        ++count;
        if (auto* life = bug->GetComponent<IObstacle_InsectBugLife>()) {
            life->Init();
            life->InsectBug_Start(&bubble);
        }
        return;
    }
    // The row is already held, so nothing is placed and the count stays; the walkers are found
    // among the children of the bubble set, not under Obstacle_Set.
    if (GameObject* set = BubbleSet())
        for (GameObject* child : set->Children())
            if (auto* walker = child->GetComponent<IObstacle_InsectBug>()) walker->InsectBug_Move();
}

engine::Routine ObstacleSpawner::DragonFlySwarm() {
    for (int i = 0; i < kDragonFlies; ++i) {
        StartInsect(PlaceAtLocal("Obstacle_DragonFly", RandomFlySpot()));
        // The wait follows the last dragonfly too: they come at about 0, 0.2, 0.4 and 0.6 seconds,
        // and the cue sounds at about 0.8.
        co_await engine::WaitSeconds(kDragonFlyInterval);
    }
    AudioPlay_Manager::Dragonfly_Appear();
}

engine::Routine ObstacleSpawner::FirstFlyTutorial() {
    // Clean_Obstacle reads this flag to learn that a stopped tutorial still has the swatter state
    // to undo.
    flyTutorialRunning_ = true;
    GamePlayDatas::SetState(GamePlayDatas::STATE_TUTORIAL, "the first fly's tutorial holds play");
    if (auto items = Manager::Get<IItemManagerLink>()) items->SetUsingSwatter(true);
    co_await engine::WaitSeconds(kFlyTutorialWait);
    // The managers are looked up again after the wait instead of being held across it, so one that
    // went away in the meantime is simply skipped.
    if (auto items = Manager::Get<IItemManagerLink>()) items->SetUsingSwatter(false);
    if (auto tutorial = Manager::Get<ITutorialManagerLink>()) tutorial->Tutorial_After8_View();
    flyTutorialRunning_ = false;
}

// ---- The spread ------------------------------------------------------------------------------

std::vector<Bubble*> ObstacleSpawner::InfestationCandidates() const {
    std::vector<Bubble*> candidates;
    const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    // With last occupied row 14 the scan starts at row 5, which makes ten rows. With last row 6
    // the result is -3 and is raised to 0.
    int first = LastOccupiedRow() - kSpreadRows;
    if (first < 0) first = 0;
    for (int y = first; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            // A candidate must be a plain colour bubble with no hidden insect, obstacle, honey
            // part or rider. The test on PosY keeps out rows 0 and 1 even when a short field lets
            // the scan start at the top, and a falling bubble or one without a column is passed
            // over.
            if (!IsColour(b->CurrentBubbleType) || b->CurrentObstacleType != ObstacleType::None ||
                b->CurrentObstacle != CurrentObstacle::None || b->CurrentHoneyCombType != HoneyCombType::None ||
                b->CurrentHoneyChipType != HoneyChipType::None || b->isLadybug || b->isMosquito || b->isMite ||
                b->isFireFly || b->PosX == -1 || b->PosY < 2 || b->isDroping)
                continue;
            candidates.push_back(b);
        }
    return candidates;
}

// The candidates are gathered once, before the first pick. The loop ends at the limit or when the
// list runs out: three candidates under a limit of ten give three insects.
void ObstacleSpawner::Spread(int limit, void (ObstacleSpawner::*make)(Bubble*)) {
    std::vector<Bubble*> candidates = InfestationCandidates();
    for (int picked = 0; picked < limit && !candidates.empty(); ++picked) {
        // The upper bound is exclusive, so the index stays inside the list; the loop condition has
        // already ruled out an empty one.
        const int index = BoardRandom::Range(0, static_cast<int>(candidates.size()));
        Bubble* b = candidates[static_cast<size_t>(index)];
        // Taking the bubble off the list keeps it from being picked twice in the same spread.
        candidates.erase(candidates.begin() + index);
        (this->*make)(b);
    }
}

void ObstacleSpawner::SetLadyBubble() { Spread(kLadybugLimit, &ObstacleSpawner::MakeLadyBubble); }
void ObstacleSpawner::SetMosquitoBubble() { Spread(kMosquitoLimit, &ObstacleSpawner::MakeMosquitoBubble); }
void ObstacleSpawner::SetMiteBubble() { Spread(kMiteLimit, &ObstacleSpawner::MakeMiteBubble); }
void ObstacleSpawner::SetFireFlyBubble() { Spread(kFireFlyLimit, &ObstacleSpawner::MakeFireFlyBubble); }

void ObstacleSpawner::MakeLadyBubble(Bubble* bubble) {
    if (bubble) bubble->SetLadybugBubble();
}
void ObstacleSpawner::MakeMosquitoBubble(Bubble* bubble) {
    if (bubble) bubble->SetMosquitoBubble();
}
void ObstacleSpawner::MakeMiteBubble(Bubble* bubble) {
    if (bubble) bubble->SetMiteBubble();
}
void ObstacleSpawner::MakeFireFlyBubble(Bubble* bubble) {
    if (bubble) bubble->SetFireFlyBubble();
}

// ---- Per-shot countdowns ------------------------------------------------------------------------

void ObstacleSpawner::Check_Ant_Obstacle() {
    // The flag says an ant should be out and InsectOf checks that it really is; when the two
    // disagree, the countdown does nothing. The other three countdowns follow the same pattern.
    if (!isAnt) return;
    if (auto* ant = InsectOf<IObstacle_Ant>(Obstacle_AntObj)) ant->SetAnt_HP();
}

void ObstacleSpawner::Check_Flybug_Obstacle() {
    if (!isFlybug) return;
    if (auto* flybug = InsectOf<IObstacle_Flybug>(Obstacle_FlybugObj)) flybug->SetFlybug_HP();
}

void ObstacleSpawner::Check_Cicada_Obstacle() {
    if (!isCicada) return;
    if (auto* cicada = InsectOf<IObstacle_Cicada>(Obstacle_CicadaObj)) cicada->SetCicada_HP();
}

void ObstacleSpawner::Check_DungBeetle_Obstacle() {
    if (!isDungBeetle) return;
    if (auto* dung = InsectOf<IObstacle_DungBeetle>(Obstacle_DungBeetleObj)) dung->SetDungBeetle_HP();
}

// There is no guard in here: two calls in one shot count the insects down twice. The once-per-shot
// rule rests on the caller asking TakeShotStep first.
void ObstacleSpawner::CountDownBoardWideInsects() {
    Check_Ant_Obstacle();
    Check_Flybug_Obstacle();
    Check_Cicada_Obstacle();
    Check_DungBeetle_Obstacle();
}

// ---- The clean-up ------------------------------------------------------------------------------------

void ObstacleSpawner::Clean_Obstacle() {
    // The spawner's own routines end first, so no dragonfly comes out of an
    // old swarm after the reset.
    // (Only these: the host's other routines, the pops, go on.)
    for (engine::RoutineHandle& routine : insectRoutines_) routine.Stop();
    insectRoutines_.clear();
    // A tutorial stopped in its wait does not reach its own closing lines, so the swatter state
    // and the running flag are put back here.
    if (flyTutorialRunning_) {
        flyTutorialRunning_ = false;
        if (auto items = Manager::Get<IItemManagerLink>()) items->SetUsingSwatter(false);
    }
    isLadybug = isMosquito = isMite = isFireFly = false;

    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (GameObject* set = ObstacleParent()) {
        // A copy is walked because removing an insect can change the parent's list of children
        // during the loop.
        std::vector<GameObject*> children = set->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            engine::ObjectRef child(*it);
            // An insect that has already gone back to the pool is skipped, so none is returned
            // twice.
            if (!child || !pool.IsSpawned(child.Get())) continue;
            if (auto* insect = child->GetComponent<IObstacleBase>())
                insect->DestroyImmidiate();
            else
                pool.Despawn(child.Get());  // a picture without the protocol
        }
    }
    // This has to follow the removal. Run earlier, it would find the insects still out and keep
    // their flags.
    ForgetGoneInsects();

    BubbleTile& grid = GamePlayDatas::Bubble_Tile;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            Bubble* b = grid.Get(x, y);
            if (!b) continue;
            if (b->CurrentBubbleType == BubbleType::Larva) {
                b->ReturnBeforeColor();
            } else if (b->CurrentBubbleType == BubbleType::Spider) {
                PopSpiderBubble(*b);
            } else {
                // The result is ignored, since a bubble without a rider needs nothing here.
                SendRiderAway(*b);
            }
        }

    // The walking insects stand under the bubble set, so the loop over Obstacle_Set did not reach
    // them.
    if (InsectBugCounter() > 0)
        if (GameObject* set = BubbleSet())
            for (GameObject* child : set->Children())
                if (auto* walker = child->GetComponent<IObstacle_InsectBugLife>()) walker->InsectBug_Out();
    // Whatever the row bugs left behind: no count, no held row, no move lock.
    InsectBugCounter() = 0;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (Bubble* b = grid.Get(x, y)) b->isInsectBug = false;
    GamePlayDatas::isInsectBug_Moving = false;
    ForgetShotSteps();
}

// ---- One shot's steps -----------------------------------------------------------------

void ObstacleSpawner::BeginShotSteps() { ++shotSerial_; }

// Asking also marks the step, so call this right before running it and not as a mere query. At
// serial 3 the first CountDown stores 3 and returns true, and a second one finds 3 and returns
// false; RiderPass has its own slot and is unaffected. The next shot makes the serial 4, which
// opens the steps again.
bool ObstacleSpawner::TakeShotStep(ShotStep step) {
    if (shotSerial_ == 0) return true;  // no shot fired yet: nothing to hold back
    // The enum value is the index, so a new ShotStep also needs a new entry in stepDoneAt_.
    int& doneAt = stepDoneAt_[static_cast<int>(step)];
    if (doneAt == shotSerial_) return false;
    doneAt = shotSerial_;
    return true;
}

// Both parts must be reset together. If a slot kept 1 from the old level, the first shot of the
// new one, again serial 1, would find its step already done. The value -1 matches no serial, as
// they count up from 0.
void ObstacleSpawner::ForgetShotSteps() {
    shotSerial_ = 0;
    for (int& doneAt : stepDoneAt_) doneAt = -1;
}

// A board-wide insect removed without clearing its flag (a template without
// the protocol, an object taken away elsewhere) would leave the flag set for
// the rest of the level, and every later hatch of its kind would renew an
// insect that is not there.
void ObstacleSpawner::ForgetGoneInsects() {
    // Flag and reference are dropped together, and an empty reference counts as gone. An insect
    // still out keeps both.
    auto forget = [](bool& flag, engine::ObjectRef& object) {
        if (flag && !IsSpawned(object)) {
            flag = false;
            object.Reset();
        }
    };
    forget(isBeetle, Obstacle_BeetleObj);
    forget(isAnt, Obstacle_AntObj);
    forget(isFlybug, Obstacle_FlybugObj);
    forget(isCicada, Obstacle_CicadaObj);
    // The dung beetle has two flags for one object, arriving and settled, so it is handled apart
    // from the single-flag helper.
    if ((isDungBeetle || isDungBeetle_Animationing) && !IsSpawned(Obstacle_DungBeetleObj)) {
        isDungBeetle = isDungBeetle_Animationing = false;
        Obstacle_DungBeetleObj.Reset();
    }
}

}  // namespace FZ2
