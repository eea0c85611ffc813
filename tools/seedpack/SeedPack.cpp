// seedpack: turns the readable seed tables (data/seed/<TABLE>.json, a JSON
// array of row objects keyed by the record's field names) into the packed
// files the store seeds the data folder from on the first run, in the same
// format the game writes them: the enciphered record envelope for the game
// tables and price lists, a plain key-value file for the pet tables.
//
//   seedpack --all <seed folder> <output folder> [--levels <level table.json>]
//       every table of the catalogue (TableCatalogue.h): <seed folder>/<TABLE>.json
//       to <output folder>/<file name>
//   seedpack <TABLE> <input.json> <output file>    (one table)
//   seedpack --pictures <output folder>    (the placeholder profile pictures)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/codec/RecordFiles.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/TableCatalogue.h"
#include "engine/core/Files.h"

using namespace Tarnwick::LocalData;

namespace {

OrderedJson ReadRows(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    OrderedJson rows = OrderedJson::parse(ss.str(), nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) throw DataError(path + " is not a JSON array of rows");
    return rows;
}

template <ProtoTableRecord T>
std::string PackTable(const OrderedJson& rows) {
    T table{};
    auto& dic = (table.*T::Dic()).emplace();
    for (const auto& row : rows) {
        auto item = RecordJson::FromJson<typename T::Item>(row);
        int32_t id = 0;
        T::Item::Fields([&](int number, const char*, auto member) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(item.*member)>, int32_t>)
                if (number == 1) id = item.*member;
        });
        if (dic.ContainsKey(id)) throw DataError("repeated row id " + std::to_string(id));
        dic.Add(id, std::move(item));
    }
    return ProtoBufManager::Encode(table);
}

// A record whose one member is the list of rows (price lists, pet tables).
template <typename T>
T ListRecord(const OrderedJson& rows) {
    T record{};
    T::Fields([&](int, const char*, auto member) {
        auto& list = (record.*member).emplace();
        using Row = typename std::remove_cvref_t<decltype(list)>::value_type::value_type;
        for (const auto& row : rows) list.push_back(RecordJson::FromJson<Row>(row));
    });
    return record;
}

// The packed file of one catalogue table, in the form the store reads.
template <typename T>
std::string Pack(const TableEntry<T>& entry, const OrderedJson& rows) {
    if constexpr (ProtoTableRecord<T>) {
        return PackTable<T>(rows);
    } else {
        if (entry.road == TableRoad::KeyValue)
            return FZ2::SaveTool::PlainTextContent(entry.fileName, RecordJson::ToText(ListRecord<T>(rows)));
        return ProtoBufAlternativeManager::Encode(ListRecord<T>(rows));
    }
}

// The name of the packed file in the data folder.
template <typename T>
std::string PackedFileName(const TableEntry<T>& entry) {
    return entry.road == TableRoad::KeyValue ? FZ2::SaveTool::FileNameOf(entry.fileName) : entry.fileName;
}

void Write(const std::filesystem::path& path, const std::string& content) {
    if (!engine::WriteFileAtomic(path, content.data(), content.size()))
        throw DataError("cannot write " + path.string());
}

// Packs one table by its seed name; false for a name the catalogue lacks.
bool PackOne(const std::string& table, const std::string& input, const std::string& output) {
    bool found = false;
    ForEachGameTable([&](const auto& entry) {
        if (found || table != entry.table) return;
        found = true;
        Write(output, Pack(entry, ReadRows(input)));
    });
    return found;
}

// Packs every catalogue table from <seed dir>/<table>.json (the level table
// from levels when given) into <output dir>/<file name>.
void PackAll(const std::filesystem::path& seedDir, const std::filesystem::path& outputDir,
             const std::optional<std::filesystem::path>& levels) {
    std::filesystem::create_directories(outputDir);
    ForEachGameTable([&](const auto& entry) {
        using T = typename std::remove_cvref_t<decltype(entry)>::Type;
        std::filesystem::path input = seedDir / (std::string(entry.table) + ".json");
        if (std::is_same_v<T, SPEC_GAME_MAP_M> && levels) input = *levels;
        try {
            Write(outputDir / PackedFileName(entry), Pack(entry, ReadRows(input.string())));
        } catch (const std::exception& e) {
            throw DataError(std::string(entry.table) + ": " + e.what());
        }
    });
}

// A round face of the given colour with two eyes, 50 x 50 pixels.
void DrawPlaceholder(const std::string& path, Uint8 r, Uint8 g, Uint8 b) {
    const int size = 50;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw DataError(SDL_GetError());
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x - 24.5f, dy = y - 24.5f;
            bool face = dx * dx + dy * dy <= 23.0f * 23.0f;
            bool eye = ((x - 17) * (x - 17) + (y - 20) * (y - 20) <= 9) || ((x - 32) * (x - 32) + (y - 20) * (y - 20) <= 9);
            bool mouth = y >= 31 && y <= 33 && x >= 17 && x <= 32;
            Uint32 c = 0;
            if (face) c = SDL_MapRGBA(s->format, r, g, b, 255);
            if (face && (eye || mouth)) c = SDL_MapRGBA(s->format, 40, 30, 20, 255);
            px[y * (s->pitch / 4) + x] = c;
        }
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw DataError("cannot write " + path + ": " + IMG_GetError());
}

int Usage() {
    std::cerr << "usage: seedpack --all <seed folder> <output folder> [--levels <level table.json>]\n"
                 "       seedpack <TABLE> <input.json> <output file>\n"
                 "       seedpack --pictures <folder>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 2 && args[0] == "--pictures") {
            std::filesystem::path dir = args[1];
            std::filesystem::create_directories(dir);
            DrawPlaceholder((dir / "dummy_pollux.png").string(), 250, 200, 60);
            DrawPlaceholder((dir / "dummy_friend_1.png").string(), 120, 180, 240);
            DrawPlaceholder((dir / "dummy_friend_2.png").string(), 140, 210, 120);
            return 0;
        }
        if ((args.size() == 3 || args.size() == 5) && args[0] == "--all") {
            std::optional<std::filesystem::path> levels;
            if (args.size() == 5) {
                if (args[3] != "--levels") return Usage();
                levels = args[4];
            }
            PackAll(args[1], args[2], levels);
            return 0;
        }
        if (args.size() != 3) return Usage();
        if (!PackOne(args[0], args[1], args[2])) throw DataError("unknown table " + args[0]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "seedpack: " << e.what() << "\n";
        return 1;
    }
}
