#pragma once
// The game tables the game server hands out: read once from the readable
// seed tables (and the level table) and kept as the answers' rows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin::gameserver {

using OrderedJson = nlohmann::ordered_json;

class Tables {
public:
    // Reads every table from `dir` and the level table; std::runtime_error
    // naming the file when one is missing or damaged.
    Tables(const std::string& dir, const std::string& levelTable, int32_t version);

    int32_t Version() const { return version_; }
    int32_t MaxLevel() const { return maxLevel_; }

    // The names of the download's data and static tables, in answer order
    // (the names the login's version list uses).
    static const std::vector<std::string>& DataTableNames();
    static const std::vector<std::string>& StaticTableNames();

    // Positional rows (arrays of texts) of a data table.
    const OrderedJson& DataRows(const std::string& name) const;
    // The static section's members: "spec_honey_price_m", "spec_pet_m",
    // "spec_pet_level_m", "respin".
    const OrderedJson& Static(const std::string& member) const;
    // Positional level rows for levels from..to.
    OrderedJson LevelRows(int32_t from, int32_t to) const;

    // One row by id, every value as text ("" when absent): SPEC_OPTION,
    // SPEC_GAME_ZONE, SPEC_ITEM, SPEC_ITEM_PRICE_M, SPEC_DAILY_REWARD,
    // SPEC_TOKEN_PRICE_M, SPEC_PET, SPEC_PACKAGE_PRICE, SPEC_GAME_MAP_M.
    // Null when there is no such row.
    const nlohmann::json* Row(const std::string& table, int32_t id) const;
    // Rows of a table in file order.
    const std::vector<nlohmann::json>& RowsOf(const std::string& table) const;
    // A pet level row (SPEC_PET_LEVEL) by pet and level, or null.
    const nlohmann::json* PetLevel(int32_t pet, int32_t level) const;
    static std::string Text(const nlohmann::json& row, const std::string& field);
    static int64_t Int(const nlohmann::json& row, const std::string& field, int64_t fallback = 0);

private:
    void LoadNamed(const std::string& table, const std::string& path, const std::string& idField);

    int32_t version_;
    int32_t maxLevel_ = 0;
    std::map<std::string, OrderedJson> data_;
    std::map<std::string, OrderedJson> static_;
    std::map<int32_t, OrderedJson> levels_;
    std::map<std::string, std::vector<nlohmann::json>> rows_;
    std::map<std::string, std::map<int32_t, size_t>> index_;
};

}  // namespace standin::gameserver
