// Speed of the board's field: building the field of the largest generated
// level, and one cluster query on a full field of 12 x 40 cells.
//
// Targets: a build in at most 2 ms (the in-game pool already holds the
// bubble objects, as after the play scene's first level), one query in at
// most 20 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardTemplates.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"

namespace {

using namespace FZ2;

// A headless field in a throw-away data folder. The services of the shot
// road and of Level play are absent (the board skips them).
class BenchField {
public:
    BenchField() {
        std::string name = "frimpo2-bench-";
        name += std::to_string(std::random_device{}());
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(folder_);
        engine::DataFolder::SetRoot(folder_);
        harness_ = std::make_unique<engine::Harness>();
        Voxtel::Manager::ResetForTests();
        Voxtel::Manager::CreateInstance();
        BoardTemplates::RegisterMissing(PoolUtils::GetIngamePool());
        field_ = BoardFieldBuilder::Create();
        auto setter = std::shared_ptr<GamePlay_BubbleSetter>(field_.setter->SharedComponent(), field_.setter);
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<GamePlay_BubbleSetter>(),
                                                 Voxtel::ServiceInstance::Referenced<GamePlay_BubbleSetter>(setter));
        BoardRandom::Seed(1);
        harness_->Step();
    }
    ~BenchField() {
        GamePlayDatas::Bubble_Tile = BubbleTile{};
        GamePlayDatas::JSONGameRootData.reset();
        Voxtel::Manager::ResetForTests();
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void SetLevel(const nlohmann::json& row) {
        auto root = std::make_shared<JSON_GAMEINFO_ROOT>();
        root->game.gid = std::to_string(row.at("gid").get<int>());
        root->game.balls = row.at("balls").get<std::string>();
        root->game.map_data = row.at("map_data").get<std::string>();
        root->game.cluster_count = row.at("cluster_count").get<std::string>();
        root->game.color_count = row.at("color_count").get<std::string>();
        root->game.controller = row.at("controller").get<std::string>();
        GamePlayDatas::JSONGameRootData = root;
        GamePlayDatas::currentPlayLevel = row.at("gid").get<int>();
    }
    void SetLevel(const std::string& map, const std::string& colours) {
        auto root = std::make_shared<JSON_GAMEINFO_ROOT>();
        // Moved in whole (GCC 12 warns falsely on short literals assigned here).
        root->game.gid = std::string("1");
        root->game.balls = std::string("20");
        root->game.map_data = map;
        root->game.cluster_count = std::string("60");
        root->game.color_count = colours;
        root->game.controller = std::string("1");
        GamePlayDatas::JSONGameRootData = root;
    }
    GamePlay_BubbleSetter& Setter() { return *field_.setter; }
    GamePlay_SameBubbleFinder& Finder() { return *field_.finder; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Harness> harness_;
    BoardField field_;
};

// The level of the generated set with the most occupied cells.
nlohmann::json LargestLevel() {
    std::ifstream in(std::filesystem::path(FRIMPO_BINARY_DIR) / "seed" / "SPEC_GAME_MAP_M.json");
    if (!in) return {};
    const nlohmann::json levels = nlohmann::json::parse(in);
    nlohmann::json best;
    size_t bestCells = 0;
    for (const auto& row : levels) {
        const std::string map = row.at("map_data").get<std::string>();
        size_t cells = 0;
        for (const auto& r : GameUtils::Convert_Str_Y(map))
            for (const auto& c : GameUtils::Convert_Str_X(r)) cells += c != "0" ? 1 : 0;
        if (cells > bestCells) {
            bestCells = cells;
            best = row;
        }
    }
    return best;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    const nlohmann::json level = LargestLevel();
    if (level.is_null()) {
        state.SkipWithError("the level set is missing: build the levelset target");
        return;
    }
    BenchField field;
    field.SetLevel(level);
    const auto coldStart = std::chrono::steady_clock::now();
    field.Setter().Force_Start();  // the first build also makes the bubble objects
    const double coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    if (field.Setter().BuildFailed()) {
        state.SkipWithError("the level did not build");
        return;
    }
    for (auto _ : state) {
        field.Setter().Force_Start();
        benchmark::DoNotOptimize(GamePlayDatas::Bubble_Tile.Height());
    }
    state.counters["level"] = level.at("gid").get<int>();
    state.counters["bubbles"] = GamePlayDatas::Bubble_Tile.CountBubbles();
    state.counters["first_build_ms"] = coldMs;
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

std::string FullField(bool oneColour) {
    std::string map;
    std::mt19937 random(7);
    for (int y = 0; y < 40; ++y) {
        if (y) map += "/";
        const int cells = y % 2 ? 11 : 12;
        for (int x = 0; x < cells; ++x) {
            if (x) map += ",";
            map += 'N';
            map += static_cast<char>('1' + (oneColour ? 0 : random() % 4));
        }
    }
    return map;
}

// The colour group of a landed bubble (the group search of a landing).
void BM_ColourGroupOnFullField(benchmark::State& state) {
    const bool oneColour = state.range(0) != 0;
    BenchField field;
    field.SetLevel(FullField(oneColour), "N1:25,N2:25,N3:25,N4:25");
    field.Setter().Force_Start();
    Bubble* shot = GamePlayDatas::Bubble_Tile.Get(5, 39);
    size_t size = 0;
    for (auto _ : state) {
        auto group = field.Finder().FindGroup(shot);
        size = group.size();
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["group"] = static_cast<double>(size);
}
BENCHMARK(BM_ColourGroupOnFullField)->Arg(0)->Arg(1)->ArgName("one_colour")->Unit(benchmark::kMicrosecond);

// The floating search after a pop: every cell of the field is connected.
void BM_FloatingSearchOnFullField(benchmark::State& state) {
    BenchField field;
    field.SetLevel(FullField(false), "N1:25,N2:25,N3:25,N4:25");
    field.Setter().Force_Start();
    for (auto _ : state) {
        auto floating = field.Finder().CollectFloating();
        benchmark::DoNotOptimize(floating.data());
    }
}
BENCHMARK(BM_FloatingSearchOnFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
