// The field builder: level start, the build of the cells, the colours, and
// the scroll primitives. The turn scroll, the Endless refill, ice growth,
// the honey-chip rotation and the end-of-level clearing are in
// FieldTurns.cpp.
#include "board/field/GamePlay_BubbleSetter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/Preference_Manager.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/services/BoardParts.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "data/store/LocalDataManager.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// The order is a contract: entry 0 belongs to colour number 1, and the pots, the seed and count
// arrays and the BubbleType casts all use the same green, purple, red, yellow order. Reordering
// one of them alone would mix up the colours.
constexpr std::array<std::string_view, 4> kColourTemplates{"Green_Bubble", "Purple_Bubble", "Red_Bubble",
                                                           "Yellow_Bubble"};
// Body for everything without a colour template of its own: bombs, blockers, bees, shells and the
// cells whose colour is drawn later.
constexpr std::string_view kPlainTemplate = "Blue_Bubble";
constexpr int kStuckFailCount = 6;
// Replaces a seed count of 0, which is also what an unreadable or out-of-range level value has
// become by then.
constexpr int kDefaultClusterCount = 60;
// Far beyond any real seed count; keeps the seed adjustment short on a
// damaged level text.
constexpr int kMaxClusterCount = 100000;

// An integer level field; `fallback` with a warning when it cannot be read.
int ReadNumber(const std::string& text, const char* what, int fallback, int level) {
    // A value that parses is returned as it is, negative ones too, so range checks are left to the
    // caller.
    if (auto v = GameUtils::ParseInt(text)) return *v;
    Log::Warning("Level " + std::to_string(level) + ": " + what + " \"" + text + "\" is not a number; using " +
                 std::to_string(fallback) + ".");
    return fallback;
}

}  // namespace

// ---------------------------------------------------------------------------
// BubbleDataGrid

const BubbleData& BubbleDataGrid::At(int x, int y) const {
    // The method returns a reference, so the answer for a position outside the grid has to outlive
    // the call; hence one static default cell.
    static const BubbleData kUnset{};
    if (!Inside(x, y)) return kUnset;
    // Cells are stored row by row: with a width of 10, x 3 and y 2 land at index 23.
    return cells_[static_cast<size_t>(y * width_ + x)];
}

void BubbleDataGrid::Set(int x, int y, const BubbleData& data) {
    // A position outside the grid is ignored, matching At(), which reads such a position as a
    // default cell.
    if (Inside(x, y)) cells_[static_cast<size_t>(y * width_ + x)] = data;
}

void BubbleDataGrid::ClearAll() { std::fill(cells_.begin(), cells_.end(), BubbleData{}); }

// ---------------------------------------------------------------------------
// Level start

int GamePlay_BubbleSetter::LevelIdForLog() const {
    // Prefers the id in the level record and falls back to the level being played when there is no
    // record or its id is not a number, so a message can be written even for a broken level.
    if (const JSON_GAME* game = GamePlayDatas::Game())
        if (auto gid = GameUtils::ParseInt(game->gid)) return *gid;
    return GamePlayDatas::currentPlayLevel;
}

// The banner is the one part that is not required; GetScreenEndPositionY copes with its absence.
void GamePlay_BubbleSetter::Wire(const BoardParts& parts) {
    constexpr const char* self = "GamePlay_BubbleSetter";
    _gamePlayShootManager = BoardParts::Require(parts.shootQueue, self, "shot queue");
    _gameClearManager = BoardParts::Require(parts.clear, self, "clear manager");
    _gamePlayEffectManager = BoardParts::Require(parts.effects, self, "effect manager");
    _gamePlayDestroyBubble = BoardParts::Require(parts.destroy, self, "pop component");
    _bannerAdState = parts.banner;
}

// The order matters: Init empties the last level, BubbleSetting creates the bubbles, and
// SetCluster colours them and publishes them to the shared grid. After a failed build nothing is
// coloured or scrolled. The opening scroll starts only on an active object; otherwise the built
// field stays where it is.
void GamePlay_BubbleSetter::Force_Start() {
    Init();
    if (!BubbleSetting()) return;
    SetCluster();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(OpeningScroll());
}

void GamePlay_BubbleSetter::ReturnToPool(Bubble* bubble) {
    if (!bubble) return;
    // The images are switched on again before the bubble goes back, so a bubble hidden during play
    // is not handed out hidden at its next spawn.
    bubble->EnableImageComponents();
    bubble->Despawn();
}

// Brings the setter back to an empty field. It runs at each level start and again from FailBuild,
// so it has to cope with a half-built field and with no level record at all.
void GamePlay_BubbleSetter::Init() {
    // Routines and the scroll tween stop first, because an opening scroll left over from the last
    // level would otherwise go on moving the container while the field is torn down and rebuilt.
    StopAllRoutines();
    scrollTween_.Kill(false);
    pendingChipTurns_ = 0;
    // Makes GetRandomBubbleNumber draw its four replacement colours afresh in the new level.
    IsFirstCrystalGreen = IsFirstCrystalPurple = IsFirstCrystalRed = IsFirstCrystalYellow = true;
    _crystalGreenColor = _crystalPurpleColor = _crystalRedColor = _crystalYellowColor = -1;
    _isRotatingT3 = false;
    if (GameObject* container = Bubble_Set_Transform.Get()) container->SetLocalPosition({0, 0, 0});
    const JSON_GAME* game = GamePlayDatas::Game();
    // The mode must be known before BubbleSetting runs, which uses it to read the map and to size
    // the shared grid. Without a record the mode number is 0.
    GamePlayDatas::GameMode = ToGameMode(game ? ReadNumber(game->controller, "the game mode", 0, LevelIdForLog()) : 0);

    engine::Pool& pool = PoolUtils::GetIngamePool();
    // A boss may have gone back to the pool during play, so only those still spawned are returned.
    // The bosses need this list because BuildCell never puts them in a grid.
    for (auto& ref : _bossObjectList)
        if (GameObject* boss = ref.Get(); boss && pool.IsSpawned(boss)) pool.Despawn(boss);
    _bossObjectList.clear();
    for (auto& ref : HoneyChipObjectList)
        if (Bubble* chip = ref.Get(); chip && pool.IsSpawned(chip->GetGameObject())) ReturnToPool(chip);
    HoneyChipObjectList.clear();
    HoneyChipRotationList.clear();

    if (GameObject* dropping = DropingBubble_Set_Transform.Get())
        for (GameObject* child : dropping->Children())
            if (auto* b = child->GetComponent<Bubble>()) b->Despawn();
    // After SetCluster both grids point to the same bubbles. Each cell is emptied before its
    // bubble is returned, and the active test keeps a bubble that is already inactive from being
    // returned again through the second grid.
    for (BubbleTile* grid : {&Bubble_Tile, &GamePlayDatas::Bubble_Tile}) {
        for (int y = 0; y < grid->Height(); ++y)
            for (int x = 0; x < grid->Width(); ++x) {
                Bubble* b = grid->Get(x, y);
                if (!b) continue;
                grid->Clear(x, y);
                if (b->GetGameObject()->ActiveInHierarchy()) ReturnToPool(b);
            }
    }
    _bubbleData.ClearAll();

    _randomBubbleR1.clear();
    _greenBubbleRandomPot.clear();
    _purpleBubbleRandomPot.clear();
    _redBubbleRandomPot.clear();
    _yellowBubbleRandomPot.clear();
    _totalBubbleCount = 0;
    _clusterCount = 0;
    _clusterNum = 0;
    lastPlan_ = ColourPlan{};
    buildFailed_ = false;
    buildError_.clear();
}

// Reports the reason and leaves the setter in the failed state with empty grids and no map.
// BubbleSetting calls it and then returns false, which stops Force_Start.
void GamePlay_BubbleSetter::FailBuild(const std::string& why) {
    buildFailed_ = true;
    buildError_ = "Level " + std::to_string(LevelIdForLog()) + " cannot be built: " + why;
    Log::Error(buildError_);
    // Nothing of the level stays: an empty field and no grid.
    Init();
    // Init has just cleared the flag and the message, so both are set a second time. Without this
    // the failure would look like a level that was never built.
    buildFailed_ = true;
    buildError_ = "Level " + std::to_string(LevelIdForLog()) + " cannot be built: " + why;
    Bubble_Tile = BubbleTile{};
    GamePlayDatas::Bubble_Tile = BubbleTile{};
    _bubbleData = BubbleDataGrid{};
    map_.reset();
}

// Turns the level record into bubbles in Bubble_Tile, in three passes: create every cell, place
// the bubbles, then link the honey chips to their neighbours. Random and cluster cells still have
// no colour when it returns true; SetCluster gives them one.
bool GamePlay_BubbleSetter::BubbleSetting() {
    const JSON_GAME* game = GamePlayDatas::Game();
    if (!game) {
        FailBuild("no level record was set");
        return false;
    }
    const int level = LevelIdForLog();
    std::string why;
    // The whole map text is read before any bubble is spawned, so a bad text fails with the
    // reader's reason and no half-built field.
    auto map = FieldMapText::Read(game->map_data, GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip, why);
    if (!map) {
        FailBuild(why);
        return false;
    }
    map_ = std::make_unique<FieldMap>(std::move(*map));

    auto clear = _gameClearManager.lock();
    // Has to run before the cells are built, because BuildCell raises this manager's Collect_Count
    // for each boss and honey chip.
    if (clear) clear->Force_Start();

    _clusterCount = ReadNumber(game->cluster_count, "the seed count", 0, level);
    if (_clusterCount < 0 || _clusterCount > kMaxClusterCount) {
        Log::Warning("Level " + std::to_string(level) + ": the seed count " + std::to_string(_clusterCount) +
                     " is out of range; using 60.");
        // 0 serves as "not set" here; the default is filled in after the reduction for stuck
        // players, so the default itself is not reduced.
        _clusterCount = 0;
    }
    // A player stuck on the furthest open level gets fewer, larger colour
    // patches.
    if (Preference_Manager::GetFailCount() >= kStuckFailCount) {
        auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        // The reduction applies only when the level being played is the one in the player's saved
        // record. The result is cut to a whole number: 90 seeds become 60, and 50 become 33.
        if (info && info->gid == GamePlayDatas::currentPlayLevel)
            _clusterCount = static_cast<int>(static_cast<double>(_clusterCount) / 1.5);
    }
    if (_clusterCount == 0) _clusterCount = kDefaultClusterCount;

    const int rows = map_->rows;
    Bubble_Tile = BubbleTile(FieldMapText::kColumns, rows);
    _bubbleData = BubbleDataGrid(FieldMapText::kColumns, rows);
    int balls = ReadNumber(game->balls, "the move count", 0, level);
    if (balls < 0) balls = 0;
    const bool endless = GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless;
    // The shared grid is taller than the map so that rows can be added during play. With 30 moves
    // and 12 map rows it gets 62 rows, or 74 in Endless, where the map height counts twice.
    GamePlayDatas::MaxHeight = balls + (endless ? 2 * rows : rows) + 20;
    GamePlayDatas::Bubble_Tile = BubbleTile(GamePlayDatas::MaxWidth, GamePlayDatas::MaxHeight);

    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < FieldMapText::kColumns; ++x)
            if (!BuildCell(map_->At(x, y), x, y)) {
                FailBuild("the bubble templates are missing");
                return false;
            }

    // Placing waits for its own pass because SetBubblePosXY picks scale and depth by the
    // honey-chip type, which BuildCell sets after spawning.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < FieldMapText::kColumns; ++x)
            if (Bubble* b = Bubble_Tile.Get(x, y)) SetBubblePosXY(x, y, b->GetGameObject());

    // Each bubble around a chip is marked as its shell and given a link to the chip. This needs
    // the finished grid, since some neighbours lie in rows built after the chip.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
        for (const auto& ref : HoneyChipObjectList) {
            Bubble* chip = ref.Get();
            if (!chip) continue;
            for (const GridCell& n : GameUtils::Neighbours(chip->PosX, chip->PosY))
                if (Bubble* shell = Bubble_Tile.Get(n)) {  // all six are bubbles (checked by the map reader)
                    shell->isHoneyChipChild = true;
                    shell->HoneyChip_Transform = chip->GetGameObject();
                }
        }
        // The chip built last, which is the lowest one and the rightmost in its row, starts out
        // marked inactive.
        if (!HoneyChipObjectList.empty())
            if (Bubble* last = HoneyChipObjectList.back().Get()) last->isHoneyChipInActive = true;
    }
    return true;
}

// Returns null when the template cannot be spawned, which BuildCell passes on as a failed build.
Bubble* GamePlay_BubbleSetter::MakeBomb(int x, int y) {
    Bubble* b = SpawnBubble(kPlainTemplate);
    if (!b) return nullptr;
    b->PosX = x;
    b->PosY = y;
    b->CurrentBubbleType = BubbleType::M1;
    b->CurrentObstacleType = ObstacleType::M1;
    b->SetBubbleImg();
    // The bomb sprite goes on after SetBubbleImg, so that the picture chosen there does not
    // replace it.
    if (auto* img = b->BubbleImg.Get()) {
        img->SetSprite("Bubble_bomb_active");
        img->GetGameObject()->SetLocalPosition({0, 0, -0.1f});
    }
    return b;
}

// Creates what one map cell asks for and enters it in Bubble_Tile. False means that a needed
// template could not be spawned and ends the whole build; a cell that is meant to be empty returns
// true.
bool GamePlay_BubbleSetter::BuildCell(const FieldCell& cell, int x, int y) {
    Bubble* b = nullptr;
    auto spawn = [&](std::string_view templateName) {
        b = SpawnBubble(templateName);
        if (b) {
            b->PosX = x;
            b->PosY = y;
        }
        return b != nullptr;
    };
    // A random cell gets a body but no colour and no picture yet. It is remembered in
    // _randomBubbleR1, the pool from which GiveRandomColour later draws.
    auto makeRandom = [&]() {
        if (!spawn(kPlainTemplate)) return false;
        b->isCluster = true;
        b->CurrentClusterType = ClusterType::R1;
        _randomBubbleR1.push_back(b->Self());
        return true;
    };

    switch (cell.kind) {
        case FieldCellKind::Colour: {
            // The second character of the item is the colour number: '3' gives 3, so template
            // index 2, Red_Bubble. It has to be 1 to 4, because it indexes the template array
            // without a check here.
            const int colour = cell.item[1] - '0';
            if (!spawn(kColourTemplates[static_cast<size_t>(colour - 1)])) return false;
            b->CurrentBubbleType = static_cast<BubbleType>(colour);
            // A type that starts with P takes its honeycomb kind from the colour number, not from
            // the digits in the type text.
            if (cell.hasType && cell.type[0] == 'P') b->CurrentHoneyCombType = static_cast<HoneyCombType>(colour);
            b->CurrentObstacleType = ParseByName<ObstacleType>(cell.type);
            b->SetBubbleImg();
            break;
        }
        case FieldCellKind::ClusterBomb:
        case FieldCellKind::RandomBomb:
            b = MakeBomb(x, y);
            if (!b) return false;
            break;
        case FieldCellKind::Cluster:
            if (!spawn(kPlainTemplate)) return false;
            b->isCluster = true;
            b->CurrentClusterType = ClusterType::C;
            // Cells with the same number get one shared colour in ColourClusters, which also sets
            // the picture; that is why SetBubbleImg is not called here.
            b->C_Cluster_Num = cell.itemNumber;
            b->CurrentHoneyCombType = ParseByName<HoneyCombType>(cell.type);
            b->CurrentObstacleType = ParseByName<ObstacleType>(cell.type);
            break;
        case FieldCellKind::Blocker:
            if (!spawn(kPlainTemplate)) return false;
            b->CurrentBubbleType = ParseByName<BubbleType>(cell.type);
            b->CurrentObstacleType = ParseByName<ObstacleType>(cell.type);
            b->SetBubbleImg();
            break;
        case FieldCellKind::RandomObstacle:
            if (!makeRandom()) return false;
            b->CurrentObstacleType = ParseByName<ObstacleType>(cell.type);
            break;
        case FieldCellKind::Bee: {
            if (!spawn(kPlainTemplate)) return false;
            BubbleType kind = ParseByName<BubbleType>(cell.type);
            if (kind == BubbleType::Q4) kind = BubbleType::Q3;  // Q4 is placed as Q3
            b->CurrentBubbleType = kind;
            // Parsed from the untouched cell text, so a Q4 cell looks up its collect type as Q4
            // although its bubble type is now Q3.
            b->CurrentCollectType = ParseByName<CollectType>(cell.type);
            b->SetBubbleImg();
            break;
        }
        case FieldCellKind::Shell:
            if (!spawn(kPlainTemplate)) return false;
            b->CurrentBubbleType = BubbleType::D1;
            b->SetBubbleImg();
            break;
        case FieldCellKind::RandomPlug:
            if (!makeRandom()) return false;
            b->CurrentHoneyCombType = HoneyCombType::P5;
            break;
        case FieldCellKind::BossCollect: {
            auto clear = _gameClearManager.lock();
            if (clear) {
                ++clear->Collect_Count;
                clear->BeforeCollect_Count = clear->Collect_Count;
                clear->SetBossGameMode();
            }
            GameObject* boss = PoolUtils::GetIngamePool().Spawn("Boss_Collect");
            if (!boss) return false;
            if (auto* c = boss->GetComponent<IBoss_Collect>()) c->Force_Start();
            _bossObjectList.emplace_back(boss);
            // Placed right here, because the placing pass in BubbleSetting only visits bubbles in
            // the grid and would miss the boss.
            SetBubblePosXY(x, y, boss);
            return true;  // the grid cell stays empty
        }
        case FieldCellKind::HoneyChip: {
            auto clear = _gameClearManager.lock();
            if (clear) {
                ++clear->Collect_Count;
                clear->BeforeCollect_Count = clear->Collect_Count;
                clear->SetHoneyChipGameMode();
            }
            if (!spawn("HoneyChip")) return false;
            b->CurrentBubbleType = ParseByName<BubbleType>(cell.type);
            b->CurrentHoneyChipType = ParseByName<HoneyChipType>(cell.type);
            b->SetBubbleImg();
            b->SetHoneyChipImg();
            GameObject* obj = b->GetGameObject();
            const Vec3 p = obj->LocalPosition();
            obj->SetLocalPosition({p.x, p.y, -1.0f});
            obj->SetLocalRotationZ(0.0f);
            HoneyChipObjectList.push_back(b->Self());
            // The index is the chip's position in HoneyChipObjectList, so the first chip gets 0.
            // Removing or reordering list entries would break the match.
            b->HoneyChipIdx = static_cast<int>(HoneyChipObjectList.size()) - 1;
            break;
        }
        case FieldCellKind::Random:
            if (!makeRandom()) return false;
            break;
        case FieldCellKind::Kindless:
            if (!spawn(kPlainTemplate)) return false;
            b->CurrentBubbleType = BubbleType::None;
            break;
        case FieldCellKind::RandomEmpty:
        case FieldCellKind::Empty: return true;
    }
    // This total is what the colour percentages are applied to in DistributeColourCounts. Bosses
    // and empty cells have returned before this point and do not add to it.
    if (cell.Counted()) ++_totalBubbleCount;
    Bubble_Tile.Set(x, y, b);
    return true;
}

// ---------------------------------------------------------------------------
// Colours

void GamePlay_BubbleSetter::ReadColourCounts(int percentages[4]) {
    const int level = LevelIdForLog();
    for (int i = 0; i < 4; ++i) percentages[i] = 0;
    const JSON_GAME* game = GamePlayDatas::Game();
    const std::string text = game ? game->color_count : std::string();
    for (const std::string& entry : GameUtils::Convert_Str_Comma(text)) {
        const auto parts = GameUtils::Convert_Str_Colon(entry);
        if (parts.size() < 2) {
            if (!entry.empty())
                Log::Warning("Level " + std::to_string(level) + ": colour entry \"" + entry +
                             "\" has no percentage; it is left out.");
            continue;
        }
        const std::string& name = parts[0];
        int index = -1;
        if (name == "N1") index = 0;
        else if (name == "N2") index = 1;
        else if (name == "N3") index = 2;
        else if (name == "N4") index = 3;
        if (index < 0) continue;  // other names are ignored
        int value = ReadNumber(parts[1], "the colour percentage", 0, level);
        if (value < 0 || value > 100) {
            Log::Warning("Level " + std::to_string(level) + ": colour percentage " + std::to_string(value) +
                         " is out of range; using " + (value < 0 ? "0" : "100") + ".");
            value = std::clamp(value, 0, 100);
        }
        percentages[index] = value;
    }
    // Published for other code in the same order; without a level record all four become 0.
    GamePlayDatas::GreenBubblePercentage = percentages[0];
    GamePlayDatas::PurpleBubblePercentage = percentages[1];
    GamePlayDatas::RedBubblePercentage = percentages[2];
    GamePlayDatas::YellowBubblePercentage = percentages[3];
}

// Turns percentages into whole bubble counts that add up to the total. With 33, 33, 34 and 0
// percent of 50 bubbles, rounding down gives 16, 16 and 17, which is 49, so one random draw adds
// the missing bubble. Percentages that add up to more than 100 are handled by the second loop,
// which takes bubbles away.
void GamePlay_BubbleSetter::DistributeColourCounts(const int p[4], ColourPlan& plan) {
    const int total = _totalBubbleCount;
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        // The product is formed in 64 bits, so a large total cannot overflow before the division.
        plan.count[c] = p[c] < 1 ? 0 : static_cast<int>(static_cast<int64_t>(p[c]) * total / 100);
        sum += plan.count[c];
    }
    // A draw of 1..4 picks a colour; it changes the count only when that
    // colour is in the level. With no colour in the level there is nothing
    // to adjust and the counts stay 0.
    const bool anyColour = p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 0;
    while (anyColour && sum < total) {
        const int c = BoardRandom::Range(1, 5) - 1;
        if (p[c] != 0) {
            ++plan.count[c];
            ++sum;
        }
    }
    // This loop ends because a sum above the total means at least one count is above 0, and such a
    // count belongs to a colour with a percentage.
    while (sum > total) {
        const int c = BoardRandom::Range(1, 5) - 1;
        if (p[c] != 0 && plan.count[c] > 0) {  // never below 0
            --plan.count[c];
            --sum;
        }
    }
}

// Splits the seed count over the colours in proportion to their bubble counts. With counts of 30
// and 20, 20 seeds and 40 random cells, the shares are 15 and 10; that is 25, so five are drawn
// away again.
void GamePlay_BubbleSetter::DistributeSeeds(ColourPlan& plan) {
    const int cells = static_cast<int>(_randomBubbleR1.size());
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        // The counts cover the counted bubbles of the level while the divisor is the random cells
        // alone, so the shares can add up to more than the seed count. A share below 1 is cut to
        // 0, and the loops below never give seeds back to such a colour.
        plan.seeds[c] = cells == 0 ? 0
                                   : static_cast<int>(static_cast<int64_t>(plan.count[c]) * _clusterCount / cells);
        sum += plan.seeds[c];
    }
    if (cells == 0) return;
    while (sum > _clusterCount) {
        const int c = BoardRandom::Range(1, 5) - 1;
        if (plan.seeds[c] != 0) {
            --plan.seeds[c];
            --sum;
        }
    }
    // Seeds are only added to colours that have some; with none there is
    // nothing to add to.
    const bool anySeeds = sum > 0;
    while (anySeeds && sum < _clusterCount) {
        const int c = BoardRandom::Range(1, 5) - 1;
        if (plan.seeds[c] != 0) {
            ++plan.seeds[c];
            ++sum;
        }
    }
}

// Gives each cluster number one colour for all its cells. Colours come from a bag without
// replacement, so the first four clusters found all differ and the fifth starts a new bag.
void GamePlay_BubbleSetter::ColourClusters() {
    std::vector<BubbleType> bag;
    std::set<int> seen;
    const int rows = Bubble_Tile.Height();
    auto isCluster = [](const Bubble* b) { return b && b->isCluster && b->CurrentClusterType == ClusterType::C; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < Bubble_Tile.Width(); ++x) {
            Bubble* first = Bubble_Tile.Get(x, y);
            // The insert doubles as the test for a number already coloured. It must stay behind
            // the isCluster check, or other bubbles would enter their numbers in the set.
            if (!isCluster(first) || !seen.insert(first->C_Cluster_Num).second) continue;
            if (bag.empty())
                bag = {BubbleType::Green_Bubble, BubbleType::Purple_Bubble, BubbleType::Red_Bubble,
                       BubbleType::Yellow_Bubble};
            const int k = BoardRandom::Range(0, static_cast<int>(bag.size()));
            const BubbleType colour = bag[static_cast<size_t>(k)];
            for (int yy = 0; yy < rows; ++yy)
                for (int xx = 0; xx < Bubble_Tile.Width(); ++xx) {
                    Bubble* b = Bubble_Tile.Get(xx, yy);
                    if (!isCluster(b) || b->C_Cluster_Num != first->C_Cluster_Num) continue;
                    b->CurrentBubbleType = colour;
                    b->SetBubbleImg();
                }
            bag.erase(bag.begin() + k);
        }
}

// Takes one random bubble out of the pool, colours it, gives it a fresh Cluster_Num and files it
// in the pot of its colour. `colour` is 0 to 3, one below the BubbleType number. False means the
// pool ran out before a living bubble was found.
bool GamePlay_BubbleSetter::GiveRandomColour(int colour) {
    while (!_randomBubbleR1.empty()) {
        const int k = BoardRandom::Range(0, static_cast<int>(_randomBubbleR1.size()));
        Bubble* b = _randomBubbleR1[static_cast<size_t>(k)].Get();
        _randomBubbleR1.erase(_randomBubbleR1.begin() + k);
        if (!b) continue;  // gone meanwhile: draw again
        b->CurrentBubbleType = static_cast<BubbleType>(colour + 1);
        b->Cluster_Num = ++_clusterNum;
        b->SetBubbleImg();
        BubbleList* pots[4] = {&_greenBubbleRandomPot, &_purpleBubbleRandomPot, &_redBubbleRandomPot,
                               &_yellowBubbleRandomPot};
        pots[colour]->push_back(b->Self());
        return true;
    }
    return false;
}

// Colours the random cells in two steps: first the seeds of each colour, then rounds that give one
// more cell to each colour that still has budget. With counts 30 and 20 and seeds 12 and 8, the
// budgets are 18 and 12. `plan` is updated, so lastPlan_ shows what was left.
void GamePlay_BubbleSetter::ColourRandomCells(ColourPlan& plan) {
    const BubbleList* pots[4] = {&_greenBubbleRandomPot, &_purpleBubbleRandomPot, &_redBubbleRandomPot,
                                 &_yellowBubbleRandomPot};
    for (int c = 0; c < 4; ++c) {
        int placed = 0;
        for (int i = 0; i < plan.seeds[c] && !_randomBubbleR1.empty(); ++i)
            if (GiveRandomColour(c)) ++placed;
        // A colour without seeds gets no budget, so it takes no part in the rounds either.
        plan.budget[c] = plan.seeds[c] > 0 ? plan.count[c] - placed : 0;
    }
    const int rounds = plan.budget[0] + plan.budget[1] + plan.budget[2] + plan.budget[3];
    int run = 0;
    while (!_randomBubbleR1.empty()) {
        bool placedAny = false;
        if (run < rounds) {
            ++run;
            for (int c = 0; c < 4 && !_randomBubbleR1.empty(); ++c) {
                if (plan.seeds[c] <= 0 || plan.budget[c] <= 0 || pots[c]->empty()) continue;
                if (GiveRandomColour(c)) {
                    --plan.budget[c];
                    placedAny = true;
                }
            }
        }
        // A round that places nothing means no colour can take more cells, and later rounds would
        // not change that. Leaving the loop here keeps it from running forever; the remaining
        // bubbles stay in the pool without a drawn colour.
        if (!placedAny && !_randomBubbleR1.empty()) {
            Log::Error("There are left randome bubbles not distributted! " + std::to_string(_randomBubbleR1.size()));
            break;
        }
    }
}

// Each step feeds the next: percentages, counts, seeds, then the colouring. The final pass must
// come last, because it records the finished colours in _bubbleData and enters the same bubble
// pointers in the shared grid used during play.
void GamePlay_BubbleSetter::SetCluster() {
    int percentages[4];
    ReadColourCounts(percentages);
    ColourPlan plan;
    DistributeColourCounts(percentages, plan);
    DistributeSeeds(plan);
    ColourClusters();
    ColourRandomCells(plan);
    lastPlan_ = plan;

    for (int y = 0; y < Bubble_Tile.Height(); ++y)
        for (int x = 0; x < Bubble_Tile.Width(); ++x) {
            Bubble* b = Bubble_Tile.Get(x, y);
            if (!b) continue;
            BubbleData data;
            data.BubbleType = b->CurrentBubbleType;
            data.CollectType = b->CurrentCollectType;
            data.ObstacleType = b->CurrentObstacleType;
            data.PlugType = b->CurrentHoneyCombType;
            data.PosX = x;
            data.PosY = y;
            b->isBreakingIce = false;
            _bubbleData.Set(x, y, data);
            GamePlayDatas::Bubble_Tile.Set(x, y, b);
        }
}

// ---------------------------------------------------------------------------
// Queries and scroll primitives

int GamePlay_BubbleSetter::GetLastPos() const { return GamePlayDatas::Bubble_Tile.LastRow(); }

bool GamePlay_BubbleSetter::IsPlaying() const {
    return !GamePlayDatas::IsLevelDecided();
}

bool GamePlay_BubbleSetter::IsScrolling() const {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SCROLLING ||
           GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_STARTSCROLLING;
}

bool GamePlay_BubbleSetter::IsReadyToShoot() const {
    // When the shot queue no longer exists, only the state decides.
    if (auto shoot = _gamePlayShootManager.lock(); shoot && shoot->isDungBeetle_Start) return false;
    return GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_CHANGING;
}

float GamePlay_BubbleSetter::GetScreenEndPositionY() const {
    // A missing banner part counts as no banner showing.
    auto banner = _bannerAdState.lock();
    return banner && banner->IsBannerShowing() ? kBannerEndPositionY : 0.0f;
}

float GamePlay_BubbleSetter::GetEndPositionOfMap(int lastPos) {
    // Container height at which the given last row is at its end position; each further row adds
    // 0.45. For row 20 this is 12.35 * 0.45 - 0.3, about 5.26.
    return (static_cast<float>(lastPos) - 7.65f) * 0.45f - 0.3f;
}

// Leaves a dead zone of 0.3 on both sides of the end position, so tiny scrolls are skipped. With
// an end of 5.26, a container at 5.1 stays and one at 4.9 scrolls.
bool GamePlay_BubbleSetter::DoesNeedToScrollMapFromTopToEnd(int lastPos) const {
    const GameObject* container = Bubble_Set_Transform.Get();
    const float y = container ? container->LocalPosition().y : 0.0f;
    const float end = GetEndPositionOfMap(lastPos);
    if (y == end) return false;
    return y <= end - 0.3f || y >= end + 0.3f;
}

void GamePlay_BubbleSetter::AnimateScrollingMap(Vec3 end, std::function<void()> completion) {
    GameObject* container = Bubble_Set_Transform.Get();
    if (!container) {
        Log::Error("The field container is missing; the field cannot scroll.");
        // The completion still runs, because callers such as the opening scroll depend on it to go
        // on to the ready state.
        if (completion) completion();
        return;
    }
    // The completion may hold a plain pointer to this setter, as the one from OpeningScroll does.
    // The weak reference lets the tween skip it if the setter is gone by the time the move ends.
    engine::WeakRef<GamePlay_BubbleSetter> self(this);
    scrollTween_ = engine::Tweens::LocalMove(container, end, _bubbleLineMoveTweenTime)
                       .SetEase(engine::Ease::InOutCubic)
                       .OnComplete([self, completion = std::move(completion)] {
                           if (self && completion) completion();
                       });
}

void GamePlay_BubbleSetter::ActivateBossCollect(bool enableGravity) {
    if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss) return;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    for (const auto& ref : _bossObjectList) {
        GameObject* boss = ref.Get();
        if (!boss || !pool.IsSpawned(boss)) continue;
        // The flag goes to SetKinematic unchanged: the opening scroll passes true before it moves
        // the field, and OpeningScrollEnd passes false.
        if (auto* body = boss->GetComponent<engine::RigidBody2D>()) body->SetKinematic(enableGravity);
    }
}

// Returns a replacement colour, 0 to 3, that always differs from the given one. It is drawn on the
// first request for each colour and then stays the same until Init. Numbers other than 0, 1 and 2
// are treated as 3, yellow.
int GamePlay_BubbleSetter::GetRandomBubbleNumber(int currentBubbleNumber) {
    bool* first = &IsFirstCrystalYellow;
    int* colour = &_crystalYellowColor;
    int index = 3;
    switch (currentBubbleNumber) {
        case 0: first = &IsFirstCrystalGreen; colour = &_crystalGreenColor; index = 0; break;
        case 1: first = &IsFirstCrystalPurple; colour = &_crystalPurpleColor; index = 1; break;
        case 2: first = &IsFirstCrystalRed; colour = &_crystalRedColor; index = 2; break;
        default: break;
    }
    if (*first) {
        // Adding 1 to 3 and wrapping at 4 can never lead back to the starting colour: red is 2,
        // and a draw of 3 gives 5, which wraps to 1, purple.
        int value = index + BoardRandom::Range(1, 4);
        if (value > 3) value -= 4;
        *colour = value;
        *first = false;
    }
    return *colour;
}

Bubble* GamePlay_BubbleSetter::SpawnBubble(std::string_view templateName) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    GameObject* obj = pool.Spawn(templateName);
    if (!obj) return nullptr;
    auto* b = obj->GetComponent<Bubble>();
    if (!b) {
        Log::Error("The template \"" + std::string(templateName) + "\" carries no Bubble.");
        // The object goes back to the pool, since the caller gets null and could not return it.
        pool.Despawn(obj);
    }
    return b;
}

void GamePlay_BubbleSetter::SetBubblePosXY(int posX, int posY, GameObject* bubbleTransform) {
    if (!bubbleTransform) return;
    // The parent is set before the position, because the position is local to that parent.
    bubbleTransform->SetParent(Bubbles_Transform.Get(), false);
    bubbleTransform->SetLocalPosition(GameUtils::GetPosXY(posX, posY));
    if (bubbleTransform->GetComponent<IBoss_Collect>()) return;  // keeps its scale
    const Bubble* b = bubbleTransform->GetComponent<Bubble>();
    if (!b || b->CurrentHoneyChipType == HoneyChipType::None) {
        bubbleTransform->SetLocalScale({0.65f, 0.65f, 1.0f});
    } else {
        bubbleTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
        const Vec3 p = bubbleTransform->LocalPosition();
        // GetPosXY has just replaced the whole position, including the depth BuildCell gave the
        // chip, so the depth is set again.
        bubbleTransform->SetLocalPosition({p.x, p.y, -1.0f});
    }
}

bool GamePlay_BubbleSetter::IsPositionInMap(int posX, int posY) const {
    // Tests against the shared play grid, which has more rows than the level map.
    return GamePlayDatas::Bubble_Tile.Inside(posX, posY);
}

// ---------------------------------------------------------------------------
// The opening scroll

engine::Routine GamePlay_BubbleSetter::OpeningScroll() {
    const bool endless = GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless;
    // The depth stays at 100 for the whole scroll; OpeningScrollEnd puts it back to 0.
    if (GameObject* container = Bubble_Set_Transform.Get()) container->SetLocalPosition({0, endless ? 0.9f : 0.0f, 100});
    co_await engine::WaitSeconds(1.0);
    GamePlayDatas::SetState(GamePlayDatas::STATE_STARTSCROLLING, "the field's opening scroll started");
    const int last = GetLastPos();
    const GameObject* container = Bubble_Set_Transform.Get();
    const float y = container ? container->LocalPosition().y : 0.0f;
    float target = 0.0f;
    if (endless) {
        if (!DoesNeedToScrollMapFromTopToEnd(last)) {
            // Close enough already, so the tween is skipped and the end step is called directly.
            OpeningScrollEnd();
            co_return;
        }
        target = GetEndPositionOfMap(last);
    } else if (last < MinLinesOnScreenToScroll) {
        if (y != 0.0f) ActivateBossCollect(true);
        target = GetScreenEndPositionY();
    } else if (DoesNeedToScrollMapFromTopToEnd(last)) {
        ActivateBossCollect(true);
        target = GetEndPositionOfMap(last);
    } else {
        // The tween runs even if the field is already there, so the end step still follows.
        target = GetScreenEndPositionY();
    }
    AnimateScrollingMap({0, target, 100}, [this] { OpeningScrollEnd(); });
}

void GamePlay_BubbleSetter::OpeningScrollEnd() {
    ActivateBossCollect(false);
    // Runs before IsPlaying is asked, so a level decided by these checks is not set to ready
    // afterwards.
    RunClearChecks();
    if (IsPlaying() && IsScrolling()) {
        if (IsReadyToShoot()) GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the field's opening scroll ended");
        if (GameObject* container = Bubble_Set_Transform.Get()) {
            const Vec3 p = container->LocalPosition();
            container->SetLocalPosition({p.x, p.y, 0});
        }
    }
    // Endless keeps the last row as it stands after the opening scroll.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless) _firstLineCount = GetLastPos();
}

void GamePlay_BubbleSetter::RunClearChecks() {
    if (auto clear = _gameClearManager.lock()) {
        clear->Before_ClearCheck();
        clear->Check_GameClear();
    }
}

void GamePlay_BubbleSetter::SetReadyWhenReadyToShoot() {
    // Otherwise the state is left as it is, and nothing here tries again later.
    if (IsReadyToShoot()) GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the launcher is ready to shoot");
}

}  // namespace FZ2
