/*
 * Loads the game's spec tables from JSON files once, in the constructor, and keeps them in the
 * shapes that are sent or looked up later. Loading fills the raw rows and an id index; from those
 * rows the constructor then builds positional text arrays, named objects and one array per level,
 * so loading has to come first. The lookups after that are const and hand out references or
 * pointers into this state, apart from the level range, which is copied. A file that cannot be
 * read or a row without a usable id throws, so no half-loaded object comes into being.
 */
#include "tools/standin/gameserver/Tables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/records/GameTables.h"

namespace standin::gameserver {

namespace LD = Tarnwick::LocalData;

namespace {

nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the table file " + path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off a syntax error comes back as a discarded value, so the throw
    // below can name the file for bad JSON and for a top level that is not an array alike.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) throw std::runtime_error("The table file " + path + " is not a JSON array");
    return j;
}

// A fraction goes through a stream at its default six significant digits: 0.25 gives "0.25",
// 1234567.5 gives "1.23457e+06". Null, arrays and objects become empty text.
std::string AsText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) {
        std::ostringstream s;
        s << v.get<double>();
        return s.str();
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return "";
}

// Field names of a table record in field-number order.
template <typename Item>
std::vector<std::string> FieldOrder() {
    // The map sorts by field number, so the order in which Fields visits the members does not
    // matter. Gaps close up: numbers 1, 2 and 4 give three names in a row.
    std::map<int, std::string> byNumber;
    Item::Fields([&](int number, const char* name, auto) { byNumber[number] = name; });
    std::vector<std::string> names;
    for (auto& [n, name] : byNumber) names.push_back(name);
    return names;
}

// A field the row lacks still takes its place as empty text, since a reader of these arrays knows
// a value only by its position.
OrderedJson Positional(const std::vector<nlohmann::json>& rows, const std::vector<std::string>& fields) {
    OrderedJson out = OrderedJson::array();
    for (const auto& row : rows) {
        OrderedJson r = OrderedJson::array();
        for (const auto& f : fields) r.push_back(Tables::Text(row, f));
        out.push_back(std::move(r));
    }
    return out;
}

// Named rows with every value as text but the listed integer members.
OrderedJson Named(const std::vector<nlohmann::json>& rows, const std::vector<std::string>& fields,
                  const std::vector<std::string>& integers) {
    OrderedJson out = OrderedJson::array();
    for (const auto& row : rows) {
        OrderedJson r = OrderedJson::object();
        for (const auto& f : fields) {
            // A field listed in `integers` but absent from `fields` has no effect: only `fields`
            // decides which members are written, and in which order.
            bool isInt = std::find(integers.begin(), integers.end(), f) != integers.end();
            if (isInt)
                r[f] = Tables::Int(row, f);
            else
                r[f] = Tables::Text(row, f);
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

const std::vector<std::string>& Tables::DataTableNames() {
    static const std::vector<std::string> names{"spec_option",          "spec_game_zone_m",     "spec_item_m",
                                                "spec_daily_reward_m",  "spec_package_price_m", "spec_package_item_m",
                                                "spec_item_price_m",    "spec_token_price_m"};
    return names;
}

const std::vector<std::string>& Tables::StaticTableNames() {
    static const std::vector<std::string> names{"spec_honey_price", "spec_pet_m", "spec_pet_level_m"};
    return names;
}

// An absent field and a null one both read as empty text, so callers cannot tell them apart.
std::string Tables::Text(const nlohmann::json& row, const std::string& field) {
    auto it = row.find(field);
    return it == row.end() ? std::string() : AsText(*it);
}

// Reads through the text form, so the number 12 and the string "12" give the same result. The
// whole text must be used up: "12abc" and "2.5" give the fallback, as do empty text and values too
// large for the type, for which stoll throws.
int64_t Tables::Int(const nlohmann::json& row, const std::string& field, int64_t fallback) {
    std::string text = Text(row, field);
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        return used == text.size() ? v : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

void Tables::LoadNamed(const std::string& table, const std::string& path, const std::string& idField) {
    auto j = ReadJsonFile(path);
    auto& rows = rows_[table];
    auto& index = index_[table];
    for (auto& row : j) {
        if (!row.is_object()) throw std::runtime_error("A row of " + path + " is not an object");
        // The fallback of -1 lets one test catch a missing id, one that is not a number and a
        // negative one.
        int64_t id = Int(row, idField, -1);
        if (id < 0) throw std::runtime_error("A row of " + path + " has no id " + idField);
        // Taken before the push, the size is the position the row is about to get. When an id
        // occurs twice both rows stay in the list, but the index points to the later one.
        index[static_cast<int32_t>(id)] = rows.size();
        rows.push_back(row);
    }
}

Tables::Tables(const std::string& dir, const std::string& levelTable, int32_t version) : version_(version) {
    auto file = [&](const std::string& name) { return (std::filesystem::path(dir) / (name + ".json")).string(); };
    LoadNamed("SPEC_OPTION", file("SPEC_OPTION"), "oid");
    LoadNamed("SPEC_GAME_ZONE", file("SPEC_GAME_ZONE"), "zid");
    LoadNamed("SPEC_ITEM", file("SPEC_ITEM"), "iid");
    LoadNamed("SPEC_DAILY_REWARD", file("SPEC_DAILY_REWARD"), "dr_idx");
    LoadNamed("SPEC_PACKAGE_PRICE", file("SPEC_PACKAGE_PRICE"), "p_idx");
    LoadNamed("SPEC_PACKAGE_ITEM_M", file("SPEC_PACKAGE_ITEM_M"), "pi_idx");
    LoadNamed("SPEC_ITEM_PRICE_M", file("SPEC_ITEM_PRICE_M"), "p_idx");
    LoadNamed("SPEC_TOKEN_PRICE_M", file("SPEC_TOKEN_PRICE_M"), "pid");
    LoadNamed("SPEC_HONEY_PRICE_M", file("SPEC_HONEY_PRICE_M"), "hid");
    LoadNamed("SPEC_PET", file("SPEC_PET"), "p_idx");
    LoadNamed("SPEC_PET_LEVEL", file("SPEC_PET_LEVEL"), "pl_idx");
    // The level table comes with its own full path and is not looked up in `dir`.
    LoadNamed("SPEC_GAME_MAP_M", levelTable, "gid");

    data_["spec_option"] = Positional(rows_["SPEC_OPTION"], FieldOrder<LD::SPEC_OPTION_ITEM>());
    data_["spec_game_zone_m"] = Positional(rows_["SPEC_GAME_ZONE"], FieldOrder<LD::SPEC_GAME_ZONE_ITEM>());
    data_["spec_item_m"] = Positional(rows_["SPEC_ITEM"], FieldOrder<LD::SPEC_ITEM_ITEM>());
    data_["spec_daily_reward_m"] = Positional(rows_["SPEC_DAILY_REWARD"], FieldOrder<LD::SPEC_DAILY_REWARD_ITEM>());
    data_["spec_package_price_m"] =
        Positional(rows_["SPEC_PACKAGE_PRICE"], FieldOrder<LD::SPEC_PACKAGE_PRICE_ITEM>());
    data_["spec_package_item_m"] =
        Positional(rows_["SPEC_PACKAGE_ITEM_M"], FieldOrder<LD::SPEC_PACKAGE_ITEM_M_ITEM>());
    data_["spec_item_price_m"] = Positional(rows_["SPEC_ITEM_PRICE_M"], FieldOrder<LD::SPEC_ITEM_PRICE_M_ITEM>());
    // The column order is spelled out here instead of being taken from a record type, so it has to
    // be kept in step with the reader by hand.
    data_["spec_token_price_m"] = Positional(rows_["SPEC_TOKEN_PRICE_M"], {"pid", "token", "price", "show_order"});

    // The empty last list means that every member is sent as text, the id `hid` included.
    static_["spec_honey_price_m"] = Named(rows_["SPEC_HONEY_PRICE_M"],
                                          {"hid", "honey", "price", "discount_rate", "origin_honey", "product_id"}, {});
    static_["spec_pet_m"] = Named(rows_["SPEC_PET"],
                                  {"p_idx", "p_name", "p_type", "max_lv", "buy_honey", "buy_ticket", "is_open",
                                   "is_free", "is_free_time"},
                                  {"p_idx"});
    static_["spec_pet_level_m"] = Named(rows_["SPEC_PET_LEVEL"],
                                        {"pl_idx", "p_idx", "p_lv", "pl_skill_type", "pl_skill_effect",
                                         "pl_upg_honey", "pl_upg_ticket", "pl_desc", "pl_attr"},
                                        {"pl_idx"});
    // The retry spin's wheel of eight: prize ids 1 +5 moves, 2 +15 moves,
    // 3 long guide line, 4 rainbow bubble, 5 honey dipper, 6 fireball.
    OrderedJson spins = OrderedJson::array();
    // Each pair is the prize id and its count, in wheel order. The third pair, {2, 15}, becomes
    // spin_idx 3 with item_id 2 and reward_count 15.
    const int rewards[8][2] = {{1, 5}, {3, 1}, {2, 15}, {4, 1}, {1, 5}, {5, 1}, {3, 1}, {6, 1}};
    for (int i = 0; i < 8; ++i)
        spins.push_back({{"spin_idx", i + 1}, {"item_id", rewards[i][0]}, {"reward_count", rewards[i][1]}});
    static_["respin"] = {{"spec_respin", spins}, {"spin_price", 5}};

    auto levelFields = FieldOrder<LD::SPEC_GAME_MAP_M_ITEM>();
    for (const auto& row : rows_["SPEC_GAME_MAP_M"]) {
        OrderedJson r = OrderedJson::array();
        for (const auto& f : levelFields) r.push_back(Text(row, f));
        int32_t gid = static_cast<int32_t>(Int(row, "gid"));
        // A later row with the same gid replaces the earlier one, which agrees with what the id
        // index does.
        levels_[gid] = std::move(r);
        // Taking the maximum keeps the highest level right whatever order the file lists its rows
        // in.
        maxLevel_ = std::max(maxLevel_, gid);
    }
}

// An unknown name gives an empty array, which lives as long as the program, so the returned
// reference stays valid.
const OrderedJson& Tables::DataRows(const std::string& name) const {
    static const OrderedJson empty = OrderedJson::array();
    auto it = data_.find(name);
    return it == data_.end() ? empty : it->second;
}

const OrderedJson& Tables::Static(const std::string& member) const {
    // Unlike the fallback in DataRows this one is a JSON null, not an empty array.
    static const OrderedJson empty;
    auto it = static_.find(member);
    return it == static_.end() ? empty : it->second;
}

// Both ends are included and absent levels are skipped: with levels 1, 2 and 4, asking for 2 to 4
// gives two rows. A `from` above `to` gives an empty array.
OrderedJson Tables::LevelRows(int32_t from, int32_t to) const {
    OrderedJson out = OrderedJson::array();
    for (auto it = levels_.lower_bound(from); it != levels_.end() && it->first <= to; ++it) out.push_back(it->second);
    return out;
}

const nlohmann::json* Tables::Row(const std::string& table, int32_t id) const {
    auto t = index_.find(table);
    if (t == index_.end()) return nullptr;
    auto r = t->second.find(id);
    if (r == t->second.end()) return nullptr;
    // LoadNamed creates the row list and the index of a table together, so `at` finds the list
    // whenever the index was found. The pointer leads into this object's own rows and must not
    // outlive it.
    return &rows_.at(table)[r->second];
}

const std::vector<nlohmann::json>& Tables::RowsOf(const std::string& table) const {
    static const std::vector<nlohmann::json> empty;
    auto it = rows_.find(table);
    return it == rows_.end() ? empty : it->second;
}

// The index knows pet level rows by pl_idx alone, so a pair of pet and level is found by scanning
// the rows. The first match in file order wins, and null means there is no such level.
const nlohmann::json* Tables::PetLevel(int32_t pet, int32_t level) const {
    for (const auto& row : RowsOf("SPEC_PET_LEVEL"))
        if (Int(row, "p_idx") == pet && Int(row, "p_lv") == level) return &row;
    return nullptr;
}

}  // namespace standin::gameserver
