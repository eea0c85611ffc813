// The table catalogue: every table the store keeps is listed once, with a
// seed file, a packed copy, a unique wire and file name and its own entry
// in the version record.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/keyvalue/SaveTool.h"
#include "data/records/TableCatalogue.h"

using namespace Tarnwick::LocalData;
using FZ2::Data::DataVersionInfo;

TEST(TableCatalogue, NamesAreUniqueAndEveryTableHasItsSeedAndPackedCopy) {
    std::set<std::string> tables, wireNames, fileNames;
    int count = 0;
    ForEachGameTable([&](const auto& entry) {
        ++count;
        EXPECT_TRUE(tables.insert(entry.table).second) << entry.table;
        EXPECT_TRUE(wireNames.insert(entry.wireName).second) << entry.wireName;
        EXPECT_TRUE(fileNames.insert(entry.fileName).second) << entry.fileName;
        const auto seed = std::filesystem::path(FRIMPO_SOURCE_DIR) / "data/seed" / (std::string(entry.table) + ".json");
        EXPECT_TRUE(std::filesystem::exists(seed)) << seed;
        const std::string packedName =
            entry.road == TableRoad::KeyValue ? FZ2::SaveTool::FileNameOf(entry.fileName) : entry.fileName;
        const auto packed = std::filesystem::path(FRIMPO_BINARY_DIR) / "assets/LocalData" / packedName;
        EXPECT_TRUE(std::filesystem::exists(packed)) << entry.table << ": " << packed;
    });
    EXPECT_EQ(count, 12);
}

TEST(TableCatalogue, EveryVersionFieldBelongsToExactlyOneTable) {
    // The level table keeps its versions per level; every other field of the
    // version record is one table's.
    std::set<std::string> expected;
    DataVersionInfo::Fields([&](int, const char* name, auto) { expected.insert(name); });
    expected.erase("spec_game_map_m");

    std::set<std::string> listed;
    ForEachGameTable([&](const auto& entry) {
        if (!entry.version) {
            EXPECT_STREQ(entry.table, "SPEC_GAME_MAP_M");
            return;
        }
        DataVersionInfo::Fields([&](int, const char* name, auto member) {
            if (member == entry.version) {
                EXPECT_TRUE(listed.insert(name).second) << name;
            }
        });
    });
    EXPECT_EQ(listed, expected);
}

TEST(TableCatalogue, GameTablesTravelAsProtocolBuffersAndListsAsJsonOrKeyFiles) {
    ForEachGameTable([](const auto& entry) {
        using T = typename std::remove_cvref_t<decltype(entry)>::Type;
        EXPECT_EQ(entry.road == TableRoad::Proto, ProtoTableRecord<T>) << entry.table;
    });
    EXPECT_STREQ(GameTable<SPEC_OPTION>().wireName, "spec_option");
    EXPECT_STREQ(GameTable<FZ2::Network::SPEC_PetContainer>().fileName, DefineKey::FileName_SPEC_PET);
}
