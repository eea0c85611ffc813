// seedpack: turns the readable seed tables (data/seed/<TABLE>.json, a JSON
// array of row objects keyed by the record's field names) into the packed
// files the store seeds the data folder from on the first run, in the same
// format the game writes them: the enciphered record envelope for the game
// tables and price lists, a plain key-value file for the pet tables.
//
//   seedpack <TABLE> <input.json> <output file>
//   seedpack --pictures <output folder>    (the placeholder profile pictures)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/codec/RecordFiles.h"
#include "data/keyvalue/DefineKey.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/PetTables.h"
#include "data/records/VersionRecords.h"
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

template <typename Table, typename Row>
std::string PackList(const OrderedJson& rows) {
    Table table{};
    table.List.emplace();
    for (const auto& row : rows) table.List->push_back(RecordJson::FromJson<Row>(row));
    return ProtoBufAlternativeManager::Encode(table);
}

template <typename Container, typename Row, auto Member>
std::string PackKeyFile(const OrderedJson& rows, const char* key) {
    Container container{};
    auto& list = (container.*Member).emplace();
    for (const auto& row : rows) list.push_back(RecordJson::FromJson<Row>(row));
    return FZ2::SaveTool::PlainTextContent(key, RecordJson::ToText(container));
}

std::string Pack(const std::string& table, const OrderedJson& rows) {
    if (table == "SPEC_OPTION") return PackTable<SPEC_OPTION>(rows);
    if (table == "SPEC_GAME_MAP_M") return PackTable<SPEC_GAME_MAP_M>(rows);
    if (table == "SPEC_GAME_ZONE") return PackTable<SPEC_GAME_ZONE>(rows);
    if (table == "SPEC_ITEM") return PackTable<SPEC_ITEM>(rows);
    if (table == "SPEC_DAILY_REWARD") return PackTable<SPEC_DAILY_REWARD>(rows);
    if (table == "SPEC_PACKAGE_PRICE") return PackTable<SPEC_PACKAGE_PRICE>(rows);
    if (table == "SPEC_PACKAGE_ITEM_M") return PackTable<SPEC_PACKAGE_ITEM_M>(rows);
    if (table == "SPEC_ITEM_PRICE_M") return PackTable<SPEC_ITEM_PRICE_M>(rows);
    if (table == "SPEC_HONEY_PRICE_M") return PackList<FZ2::Data::HoneyPriceDataTable, FZ2::Data::HoneyPriceData>(rows);
    if (table == "SPEC_TOKEN_PRICE_M") return PackList<FZ2::Data::TokenPriceDataTable, FZ2::Data::TokenPriceData>(rows);
    if (table == "SPEC_PET")
        return PackKeyFile<FZ2::Network::SPEC_PetContainer, FZ2::Network::spec_pet_m,
                           &FZ2::Network::SPEC_PetContainer::SPEC_PET_ITEM_Dic>(rows, DefineKey::FileName_SPEC_PET);
    if (table == "SPEC_PET_LEVEL")
        return PackKeyFile<FZ2::Network::SPEC_PetLevelContainer, FZ2::Network::spec_pet_level_m,
                           &FZ2::Network::SPEC_PetLevelContainer::SPEC_PET_LEVEL_ITEM_Dic>(
            rows, DefineKey::FileName_SPEC_PET_LEVEL);
    throw DataError("unknown table " + table);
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

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--pictures") {
            std::filesystem::path dir = argv[2];
            std::filesystem::create_directories(dir);
            DrawPlaceholder((dir / "dummy_pollux.png").string(), 250, 200, 60);
            DrawPlaceholder((dir / "dummy_friend_1.png").string(), 120, 180, 240);
            DrawPlaceholder((dir / "dummy_friend_2.png").string(), 140, 210, 120);
            return 0;
        }
        if (argc != 4) {
            std::cerr << "usage: seedpack <TABLE> <input.json> <output file> | seedpack --pictures <folder>\n";
            return 2;
        }
        std::string content = Pack(argv[1], ReadRows(argv[2]));
        if (!engine::WriteFileAtomic(argv[3], content.data(), content.size())) return 1;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "seedpack: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
