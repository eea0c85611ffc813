/*
 * Keeps the game tables and the player's records on disk and in memory. PreInitialize settles the
 * user id first, because it is part of most player file names, and InitData then seeds missing
 * tables and creates missing records. Failed reads arrive as DataError and are answered here: a
 * table is seeded again from its packed copy, a player record is restored from its last good copy
 * or starts from defaults. Server versions wait in a staging record until CommitTableVersions
 * makes them the main ones. All functions share one State object that takes no lock, so calls must
 * not overlap.
 */
#include "data/store/LocalDataManager.h"

#include <algorithm>
#include <chrono>

#include "data/codec/RecordFiles.h"
#include "data/keyvalue/DefineKey.h"
#include "data/records/TableCatalogue.h"
#include "data/store/StringHash.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Tarnwick::LocalData {
namespace {

using engine::DataFolder;
using engine::Log;
using FZ2::SaveTool;

// Stored without a user suffix and unenciphered through SaveTool::Load and Save, since it has to
// be found before the user is known.
constexpr const char* kUserIdKey = "UserID";
// The version packed tables count as. The server must report a higher number for a table to be
// requested: 9001 leads to a download, 9000 does not.
constexpr int32_t kFirstRunVersion = 9000;
// Used for the heart process time until InitData has read the option BONUS_TERM, and afterwards
// when that option is absent or not an integer.
constexpr int32_t kDefaultBonusTerm = 100;

// Everything the store remembers between calls. An empty pointer means "not loaded yet", so
// clearing one makes the next load go back to the file.
struct State {
    // 0 stands for no user chosen yet; IsUserIdValid accepts positive ids only.
    int32_t userId = 0;
    bool newUserInfoCreated = false;
    int32_t heartProcessTime = kDefaultBonusTerm;
    StoreHooks hooks;

    std::shared_ptr<USER_INFO> userInfo;
    std::shared_ptr<LOCAL_INFO> localInfo;
    std::shared_ptr<USER_GAME> userGame;
    std::shared_ptr<USER_GAME_ZONE> userGameZone;
    // The pet record's file carries no user id, so this slot belongs to the device and stays
    // filled when the user changes.
    std::shared_ptr<LOCAL_PET> petInfo;

    // One cached table per catalogue entry (TableCatalogue.h).
    PerGameTable<std::shared_ptr>::type tables;
};

// A function-local static is built at the first call, so the store does not depend on the order in
// which other globals are initialised.
State& S() {
    static State state;
    return state;
}

// The slot is found by its type alone. std::get needs that type exactly once in the tuple, so
// listing one record type twice in the catalogue stops the build here.
template <typename T>
std::shared_ptr<T>& Cache() {
    return std::get<std::shared_ptr<T>>(S().tables);
}

// Catalogue callbacks receive their entry as a const reference, which must be stripped before its
// Type member can be named.
template <typename T>
using EntryType = typename std::remove_cvref_t<T>::Type;

std::string Key(const char* name) { return std::string(name); }

// The limit itself does not pass: with a limit of 9, a file of 9 bytes gives false and one of 10
// gives true. A file without a size, such as an absent one, gives false too.
bool LongerThan(const std::string& file, uint64_t bytes) {
    auto size = DataFolder::Size(file);
    return size && *size > bytes;
}

// Moves a damaged file out of the way, into the sub-folder "Damaged/", so
// that a fresh record can take its name without the old bytes being lost
// (and so that listings of the data folder by name never pick it up). Two
// files kept aside in the same second get distinct names. Returns the name
// it is kept under (empty when it could not be moved).
std::string KeepAside(const std::string& file, bool logIt = true) {
    if (!DataFolder::Exists(file)) return {};
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    const std::string base = "Damaged/" + file + "." + std::to_string(seconds);
    std::string aside = base;
    // A second file kept in the same second gets the suffix "-2", the next one "-3".
    for (int n = 2; DataFolder::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (!DataFolder::Rename(file, aside)) return {};
    if (logIt) Log::Warning("Kept the damaged file " + file + " as " + aside);
    return aside;
}

// ---- last good copies of the player's records
//
// Every save of a player record first keeps the file it replaces as
// "Previous/<name>" (DataFolder::KeepPreviousCopy). When the current file
// does not read, it is kept aside and that copy is put back in its place;
// the record falls back to its defaults only when both are gone.

// Puts the last good copy of a file back under its name (the damaged file
// already kept aside). False when there is none.
bool PutBackPreviousCopy(const std::string& file) {
    // The copy is read and written, not moved, so it stays available after the restore. An empty
    // copy counts as none.
    auto bytes = DataFolder::ReadBytes(DataFolder::PreviousCopyName(file));
    return bytes && !bytes->empty() && DataFolder::WriteBytes(file, *bytes);
}

// Reads a player record's file with read(), which throws DataError when the
// file does not read. A damaged file is kept aside and its last good copy
// read instead, with one log line either way; nullopt when neither reads.
template <typename Read>
auto ReadWithLastGoodCopy(const std::string& file, const std::string& what, Read read)
    -> std::optional<decltype(read())> {
    // The first error text is kept outside the handler because the log line is only composed once
    // the outcome of the restore is known.
    std::string error;
    try {
        // When read() itself returns an optional, the result has two levels: the outer one is
        // empty when no file could be read, the inner one when the file was readable but held
        // null.
        return read();
    } catch (const DataError& e) {
        error = e.what();
    }
    // The damaged file has to move first: PutBackPreviousCopy writes to the same name and would
    // otherwise overwrite the bytes that are to be kept.
    const std::string aside = KeepAside(file, false);
    const std::string keptAs = aside.empty() ? std::string("; it could not be moved aside") : "; kept it as " + aside;
    if (PutBackPreviousCopy(file)) {
        try {
            // The same read() serves again because the restored copy now stands under the original
            // name.
            auto value = read();
            Log::Warning(what + " " + file + " could not be read (" + error + ")" + keptAs +
                         " and restored its last good copy");
            return value;
        } catch (const DataError& e) {
            // The copy is damaged too: it goes aside as well (its bytes
            // stay in Damaged/) and is not offered again.
            KeepAside(file, false);
            DataFolder::Delete(DataFolder::PreviousCopyName(file));
            Log::Error(what + " " + file + " could not be read (" + error + ")" + keptAs +
                       "; its last copy could not be read either (" + e.what() + "); it falls back to its defaults");
            return std::nullopt;
        }
    }
    Log::Error(what + " " + file + " could not be read (" + error + ")" + keptAs +
               "; there is no earlier copy; it falls back to its defaults");
    return std::nullopt;
}

// The shortest file each road writes: the enciphered envelope is never
// shorter than 24 characters, an enciphered key file never shorter than
// 32 bytes (vector and one block).
constexpr uint64_t kShortestRecordFile = 24;
constexpr uint64_t kShortestEncryptedKeyFile = 32;

// A player file that exists but is too short to hold anything (a zero-byte
// file left by a crash of the file system, say) is damage like any other:
// kept aside and replaced by its last good copy; without one the file is
// left absent, so the first-run pass gives the record its defaults. A file
// that is missing while its last good copy exists is put back too.
void CheckPlayerFile(const std::string& file, uint64_t shortest, const std::string& what) {
    auto size = DataFolder::Size(file);
    // Only the length is judged here. A long enough file with damaged contents passes and is dealt
    // with by its first load.
    if (size && *size >= shortest) return;
    if (!size && !DataFolder::Exists(file)) {
        // With neither the file nor a copy this is the ordinary state of a new player, so it
        // returns without a log line and leaves the defaults to the CheckFirst_ functions.
        if (!DataFolder::Exists(DataFolder::PreviousCopyName(file)) || !PutBackPreviousCopy(file)) return;
        Log::Warning(what + " " + file + " was missing; restored its last good copy");
        return;
    }
    // Too short, or something that is not a file stands under its name.
    const std::string held = size ? "held " + std::to_string(*size) + " bytes" : std::string("is not a file");
    const std::string aside = KeepAside(file, false);
    if (PutBackPreviousCopy(file))
        Log::Warning(what + " " + file + " " + held + "; kept it as " + aside + " and restored its last good copy");
    else
        Log::Error(what + " " + file + " " + held + "; kept it as " + aside +
                   "; there is no earlier copy, it falls back to its defaults");
}

// ---- seeding

std::string PackedName(const std::string& file) { return "LocalData/" + file; }

// Copies the packed bytes unchanged and undecoded, so a packed copy must already have the stored
// form its loader expects. Whatever stands under the name is replaced, which is why loaders move a
// damaged file aside before calling this.
bool SeedFromPacked(const std::string& file) {
    auto bytes = engine::Resources::ReadBytes(PackedName(file));
    if (!bytes) {
        Log::Warning("No packed copy of " + file + " to seed from");
        return false;
    }
    return DataFolder::WriteBytes(file, *bytes);
}

// The version field of a table file, so that a table seeded again after
// damage is downloaded again at the next login.
int32_t DataVersionInfo::*VersionFieldOf(const std::string& file) {
    int32_t DataVersionInfo::*field = nullptr;
    ForEachGameTable([&](const auto& entry) {
        // The comparison is by text, since file is a std::string. The level table has no version
        // member and is passed over, so its name gives null and ResetTableVersion does nothing for
        // it.
        if (entry.version && file == entry.fileName) field = entry.version;
    });
    return field;
}

void ResetTableVersion(const std::string& file) {
    auto field = VersionFieldOf(file);
    if (!field) return;
    // Both records are reset. With only the main one at 9000, committing an untouched staging copy
    // would bring the old number back and the seeded table would count as up to date. Reset from
    // 9005 to 9000, it is requested again as soon as the server reports 9005.
    for (bool staging : {false, true}) {
        auto record = staging ? LocalDataManager::Pre_Load_DATA_VERSION_INFO() : LocalDataManager::Load_DATA_VERSION_INFO();
        if ((*record).*field == kFirstRunVersion) continue;
        (*record).*field = kFirstRunVersion;
        staging ? LocalDataManager::Pre_Save_DATA_VERSION_INFO(record) : LocalDataManager::Save_DATA_VERSION_INFO(record);
    }
}

// Marks every row of a seeded level table as current at the first-run version.
void MarkSeededLevels(const SPEC_GAME_MAP_M& table) {
    // Entries of levels outside the seeded table are left alone, and so is ServerVersion. The
    // seeded levels therefore count as current only while ServerVersion is 9000; at 9004 they are
    // all out of date and due for download.
    auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    auto& dic = versions->EachStageVersionDictionary;
    if (!dic) dic.emplace();
    if (table.SPEC_GAME_MAP_M_Dic)
        for (const auto& [gid, row] : *table.SPEC_GAME_MAP_M_Dic) dic->Set(gid, kFirstRunVersion);
    LocalDataManager::SaveDataVersionInfoForGameMap(versions);
}

SPEC_GAME_MAP_M PlaceholderLevelTable() {
    SPEC_GAME_MAP_M table;
    // Row 0 holds an item of default values, so code that walks the table meets a row with an item
    // and not a bare key.
    table.SPEC_GAME_MAP_M_Dic.emplace().Add(0, SPEC_GAME_MAP_M_ITEM{});
    return table;
}

// ---- record files

template <typename T>
bool WriteProto(const std::string& file, const T& record) {
    // A DataError ends here as a log line and false, so save functions report failure by their
    // result. Callers put the record in the cache before writing, so after a false the memory is
    // ahead of the file.
    try {
        ProtoBufManager::SerializeProtoObject(file, record);
        return true;
    } catch (const DataError& e) {
        Log::Error(std::string("Could not save ") + file + ": " + e.what());
        return false;
    }
}

template <typename T>
bool WriteJsonFile(const std::string& file, const T& record) {
    try {
        ProtoBufAlternativeManager::SerializeProtoObject(file, record);
        return true;
    } catch (const DataError& e) {
        Log::Error(std::string("Could not save ") + file + ": " + e.what());
        return false;
    }
}

// Only the two record-file roads may be passed: anything but Proto takes the JSON branch, and the
// key-value tables are handled by LoadPetTable before it comes to this.
template <TableRoad road, typename T>
T ReadRecordFile(const std::string& file) {
    if constexpr (road == TableRoad::Proto) return ProtoBufManager::DeserializeProtoObject<T>(file);
    else return ProtoBufAlternativeManager::DeserializeProtoObject<T>(file);
}

// A game table or price list: cached; read when present (longer than 9
// bytes); a missing or damaged file is seeded again from its packed copy.
// When nothing works, an empty table is returned (not cached, so the next
// load tries again).
template <TableRoad road, typename T>
std::shared_ptr<T> LoadSeededTable(std::shared_ptr<T>& cache, const std::string& file) {
    if (cache) return cache;
    // The first pass reads what is on disk, the second what the seeding wrote. The second pass
    // never seeds, so a packed copy that cannot be read ends the loop instead of repeating it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (LongerThan(file, 9)) {
            try {
                cache = std::make_shared<T>(ReadRecordFile<road, T>(file));
                return cache;
            } catch (const DataError& e) {
                Log::Error("The game table " + file + " could not be read (" + e.what() +
                           "); seeding it again from its packed copy");
                // Moved before SeedFromPacked writes to the same name.
                KeepAside(file);
            }
        } else {
            Log::Warning("The game table " + file + " is missing; seeding it from its packed copy");
        }
        if (attempt > 0 || !SeedFromPacked(file)) break;
        // The packed rows may be older than the recorded version says, so the version goes back to
        // 9000 along with them.
        ResetTableVersion(file);
    }
    Log::Error("The game table " + file + " is not available; using an empty table");
    auto empty = std::make_shared<T>();
    // A game table starts with its dictionary absent, so an empty one is created for callers that
    // walk it. The price lists already begin with a present, empty list.
    if constexpr (ProtoTableRecord<T>) (empty.get()->*T::Dic()).emplace();
    return empty;
}

template <TableRoad road, typename T>
bool SaveCachedTable(std::shared_ptr<T>& cache, std::shared_ptr<T> table, const std::string& file) {
    // A null table is refused before the cache is touched. Otherwise the new table is in use for
    // the rest of the run even when the write below fails.
    if (!table) return false;
    cache = table;
    if constexpr (road == TableRoad::Proto) return WriteProto(file, *table);
    else return WriteJsonFile(file, *table);
}

// Looks at the length alone: up to 9 bytes counts as missing and is overwritten by the packed
// copy. Damage in a longer file shows at the first load.
void CheckFirstTable(const std::string& file) {
    if (!LongerThan(file, 9)) SeedFromPacked(file);
}

// ---- key-value records (JSON text in a key-value file)

// The record in an enciphered (or plain) key file: nullopt when the file is
// absent or holds null. The enciphered ones are the player's records: a
// damaged file is kept aside and its last good copy read instead (nullopt
// when there is none). A damaged plain file (a pet table) is logged, kept
// aside and reads as absent.
template <typename T>
std::optional<T> ReadKeyRecord(const std::string& key, bool encrypted = true) {
    if (!SaveTool::Exists(key)) return std::nullopt;
    auto read = [&]() -> std::optional<T> {
        // Two kinds of "nothing" are possible: the key may hold a null text, or a text that is the
        // JSON null. Both come out as nullopt and neither counts as damage.
        auto text = encrypted ? SaveTool::LoadEncrypt<std::optional<std::string>>(key)
                              : SaveTool::Load<std::optional<std::string>>(key);
        if (!text) return std::nullopt;
        return RecordJson::FromText<std::optional<T>>(*text);
    };
    // value_or folds "no file could be read" into "no record", so callers have a single empty case
    // to handle.
    if (encrypted) return ReadWithLastGoodCopy(SaveTool::FileNameOf(key), "The saved record", read).value_or(std::nullopt);
    try {
        return read();
    } catch (const DataError& e) {
        Log::Error("The saved record " + key + " could not be read (" + e.what() + "); it is kept aside");
        KeepAside(SaveTool::FileNameOf(key));
        return std::nullopt;
    }
}

template <typename T>
bool WriteKeyRecord(const std::string& key, const T& record, bool encrypted = true) {
    try {
        // The text is built before any file is touched, so a record that cannot be written as JSON
        // leaves both the current file and its last good copy as they were.
        std::string text = RecordJson::ToText(record);
        // Must come before the save, or the copy would be taken of the new contents. Plain files
        // get no copy because they are pet tables, which can be seeded again.
        if (encrypted) DataFolder::KeepPreviousCopy(SaveTool::FileNameOf(key));
        encrypted ? SaveTool::SaveEncrypt(key, text) : SaveTool::Save(key, text);
        return true;
    } catch (const DataError& e) {
        Log::Error("Could not save " + key + ": " + e.what());
        return false;
    }
}

// Stores a bare integer or text with no JSON record around it. The reader has to ask LoadEncrypt
// for the matching type, as ReadKeyInt does for integers.
template <typename T>
bool WriteKeyValue(const std::string& key, const T& value) {
    try {
        DataFolder::KeepPreviousCopy(SaveTool::FileNameOf(key));
        SaveTool::SaveEncrypt(key, value);
        return true;
    } catch (const DataError& e) {
        Log::Error("Could not save " + key + ": " + e.what());
        return false;
    }
}

// An enciphered integer key of the player; the last good copy when it is
// damaged; fallback when absent or when both are damaged.
int32_t ReadKeyInt(const std::string& key, int32_t fallback) {
    // The fallback is returned but not stored, so an absent key stays absent until something saves
    // it.
    if (!SaveTool::Exists(key)) return fallback;
    return ReadWithLastGoodCopy(SaveTool::FileNameOf(key), "The saved value",
                                [&] { return SaveTool::LoadEncrypt<int32_t>(key); })
        .value_or(fallback);
}

// ---- the catalogue's tables

// A pet table: the plain key file, seeded again from its packed copy when it
// is missing or damaged.
template <typename T>
std::shared_ptr<T> LoadPetTable(std::shared_ptr<T>& cache, const char* key) {
    if (cache) return cache;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto record = ReadKeyRecord<T>(key, false)) {
            cache = std::make_shared<T>(std::move(*record));
            return cache;
        }
        // ReadKeyRecord moves a damaged file aside, so it no longer exists at this point and goes
        // on to be seeded. A file still standing here was readable but held null.
        if (attempt > 0 || SaveTool::Exists(key)) break;  // present but null: nothing to do
        if (!SeedFromPacked(SaveTool::FileNameOf(key))) break;
        ResetTableVersion(key);
    }
    // Null when no table could be had, unlike LoadSeededTable, which returns an empty one. Callers
    // have to test the result.
    return cache;
}

// Load, save and first-run check of a catalogue table, by its road. The
// level table has rules of its own (LocalDataManager's *_SPEC_GAME_MAP_M).
template <typename T>
std::shared_ptr<T> LoadGameTable() {
    // The level table is tested before its road: it is a Proto table too and would otherwise take
    // the general loader, which knows nothing of its per-level versions and its placeholder.
    constexpr TableRoad road = GameTable<T>().road;
    if constexpr (std::is_same_v<T, SPEC_GAME_MAP_M>) return LocalDataManager::Load_SPEC_GAME_MAP_M();
    else if constexpr (road == TableRoad::KeyValue) return LoadPetTable(Cache<T>(), GameTable<T>().fileName);
    else return LoadSeededTable<road>(Cache<T>(), Key(GameTable<T>().fileName));
}

template <typename T>
bool SaveGameTable(std::shared_ptr<T> table) {
    constexpr TableRoad road = GameTable<T>().road;
    // Unlike loading, saving needs no branch for the level table, whose file is written like that
    // of any other Proto table.
    if constexpr (road == TableRoad::KeyValue) {
        if (!table) return false;
        Cache<T>() = table;
        return WriteKeyRecord(GameTable<T>().fileName, *table, false);
    } else {
        return SaveCachedTable<road>(Cache<T>(), std::move(table), Key(GameTable<T>().fileName));
    }
}

template <typename T>
void CheckFirstGameTable() {
    constexpr TableRoad road = GameTable<T>().road;
    if constexpr (std::is_same_v<T, SPEC_GAME_MAP_M>) {
        LocalDataManager::CheckFirst_SPEC_GAME_MAP_M();
    } else if constexpr (road == TableRoad::KeyValue) {
        const std::string file = SaveTool::FileNameOf(GameTable<T>().fileName);
        // An absent file has no size, and an empty optional never equals 0, so only a file that
        // really has zero bytes is moved. Once moved it no longer exists, and the next line seeds
        // it.
        if (DataFolder::Size(file) == uint64_t{0}) KeepAside(file);  // an empty file is damage, not a table
        if (!DataFolder::Exists(file)) SeedFromPacked(file);
    } else {
        CheckFirstTable(GameTable<T>().fileName);
    }
}

// The token price list from the server's rows: product id, token, price,
// show order, all decimal integers.
std::shared_ptr<TokenPriceDataTable> TokenTableFromRows(const std::vector<TableRow>& rows) {
    // The table is filled apart from the cache and returned only when every row has parsed, so a
    // bad row throws before anything is replaced. Columns after the fourth are ignored, and a
    // repeated product id stays as two entries.
    auto table = std::make_shared<TokenPriceDataTable>();
    for (const auto& row : rows) {
        if (row.size() < 4) throw DataError("Token price row too short");
        int32_t v[4];
        for (int i = 0; i < 4; ++i) {
            auto parsed = TryParseInt(row[static_cast<size_t>(i)]);
            if (!parsed) throw DataError("Not an integer in a token price row: \"" + row[static_cast<size_t>(i)] + "\"");
            v[i] = *parsed;
        }
        table->List->push_back(FZ2::Data::TokenPriceData{v[0], v[1], v[2], v[3]});
    }
    return table;
}

// ---- user switching

void ClearUserCaches() {
    // Only records stored under a user id are dropped here. The game tables are the same for every
    // user and are emptied by InitData instead.
    S().userInfo.reset();
    S().localInfo.reset();
    S().userGame.reset();
    S().userGameZone.reset();
}

// Every change of the user id goes through here: the previous user's
// write-behind LOCAL_INFO is written under the previous id, then the caches
// of that user are emptied.
void SwitchUserId(int32_t id) {
    // Choosing the current user again returns at once, so that user's cached and possibly
    // unwritten records survive.
    if (id == S().userId) return;
    // UserKey builds the file name from the current id, so this write has to come before the new
    // id is assigned; afterwards the old player's items would land in the new player's file. With
    // id 0 there is no user to write for.
    if (S().localInfo && S().userId != 0) LocalDataManager::Save_CacheData_LOCAL_INFO();
    ClearUserCaches();
    S().userId = id;
}

// Takes the uid and the heart process time from the current state, so the user must already be
// switched and the option BONUS_TERM already read.
std::shared_ptr<LOCAL_INFO> NewLocalInfo() {
    auto info = std::make_shared<LOCAL_INFO>();
    info->player_id = "-1";
    info->uid = std::to_string(S().userId);
    info->heart = 5;
    info->heart_process_time = S().heartProcessTime;
    info->heart_unlimited_time = 0;
    info->item_1 = 2;
    info->item_2 = 2;
    info->item_3 = 2;
    info->item_4 = 1;
    info->item_5 = 2;
    info->isOnGate = false;
    return info;
}

// The pet record keeps its numbers as text: pet 3 starts as p_idx "3" at level "0".
LOCAL_PET_ITEM NewPetItem(int32_t petId) {
    LOCAL_PET_ITEM item;
    item.p_idx = std::to_string(petId);
    item.p_lv = "0";
    item.free_end_time = "0";
    return item;
}

// The first-run pass's look at the player's files (see CheckPlayerFile).
void CheckPlayerFiles() {
    // The profile and the purchase history are record files and stand in the data folder under
    // their key itself. The others are key files, whose names come from SaveTool::FileNameOf, and
    // have a longer minimum length.
    CheckPlayerFile(LocalDataManager::UserKey(DefineKey::FileName_USER_INFO), kShortestRecordFile, "The player profile");
    CheckPlayerFile(LocalDataManager::UserKey(DefineKey::FileName_PurchaseHistory), kShortestRecordFile,
                    "The purchase history");
    for (const char* name :
         {DefineKey::FileName_LOCAL_INFO, DefineKey::FileName_USER_GAME, DefineKey::FileName_USER_GAME_ZONE,
          DefineKey::FileName_USER_DAILY_REWARD, DefineKey::FileName_USER_PET_FREE, DefineKey::FileName_USER_PACK_CHK,
          DefineKey::FileName_LOCAL_PET_USE_INDEX, DefineKey::FileName_LOCAL_PET_TUTORIAL_SHOWN,
          DefineKey::FileName_FB_FRIENDS, DefineKey::FileName_FB_INVITABLE_FRIENDS, DefineKey::FileName_GAME_RANK,
          DefineKey::FileName_USER_APP_FRIENDS})
        CheckPlayerFile(SaveTool::FileNameOf(LocalDataManager::UserKey(name)), kShortestEncryptedKeyFile,
                        "The saved record");
    // Outside the loop because its key takes no user id.
    CheckPlayerFile(SaveTool::FileNameOf(DefineKey::FileName_LOCAL_PET), kShortestEncryptedKeyFile, "The saved record");
}

}  // namespace

// ======================================================================
// Lifecycle and identity

void LocalDataManager::PreInitialize() {
    // Writes cut short by a crash or a kill of an earlier run leave their
    // temporary files behind; nothing else ever removes them.
    DataFolder::RemoveLeftovers(std::chrono::seconds(30));
    // Comes before InitData, which would otherwise look for and create the player's records under
    // the wrong id.
    UpdateUserId();
    InitData();
}

// Hooks belong in place before PreInitialize: UpdateUserId asks getDeviceId for an id, and
// InitData passes the heart process time on through setHeartProcessTime.
void LocalDataManager::SetHooks(StoreHooks hooks) { S().hooks = std::move(hooks); }
const StoreHooks& LocalDataManager::Hooks() { return S().hooks; }

// Drops the caches without writing them. Item changes saved only to memory are lost unless
// SavePlayerProgress runs first. The hooks are moved out and back because they belong to the
// application and not to the player.
void LocalDataManager::ResetState() {
    StoreHooks hooks = std::move(S().hooks);
    S() = State{};
    S().hooks = std::move(hooks);
}

int32_t LocalDataManager::UserId() { return S().userId; }
bool LocalDataManager::NewUserInfoCreated() { return S().newUserInfoCreated; }
// Create_USER_INFO raises this flag and loading a profile does not lower it, so the code that
// reacts to a new player clears it here.
void LocalDataManager::SetNewUserInfoCreated(bool value) { S().newUserInfoCreated = value; }
int32_t LocalDataManager::HeartProcessTime() { return S().heartProcessTime; }

// Without the hook the id is an empty text, which UpdateUserId takes as "no device id" and does
// not hash.
std::string LocalDataManager::GetDeviceId() {
    return S().hooks.getDeviceId ? S().hooks.getDeviceId() : std::string();
}

// Appends the id directly: the key NAME for user 42 becomes "NAME42". Before a user is chosen the
// suffix is 0.
std::string LocalDataManager::UserKey(const char* defineKeyName) {
    return std::string(defineKeyName) + std::to_string(S().userId);
}

int32_t LocalDataManager::GetSavedUserId() {
    try {
        return SaveTool::Load<int32_t>(kUserIdKey);
    } catch (const DataError& e) {
        Log::Error(std::string("The saved user id could not be read: ") + e.what());
        // 0 is the "no user" id, so after a failed read UpdateUserId goes on to the device id.
        return 0;
    }
}

void LocalDataManager::UpdateUserId() {
    if (SaveTool::Exists(kUserIdKey)) SwitchUserId(GetSavedUserId());
    // A positive id, saved or already in use, wins over the device. The hash below serves only
    // when there is none, and it is not stored here, so it is worked out again at the next start.
    if (S().userId > 0) return;
    std::string device = GetDeviceId();
    if (!device.empty()) SwitchUserId(StringHash(device));
}

bool LocalDataManager::IsUserIdValid() { return S().userId > 0; }

// True when the saved user is the guest this device's id stands for. ChangeUserID makes the same
// comparison with the id in use.
bool LocalDataManager::CompareSavedUserIdAndDeviceIdHashCode() {
    return GetSavedUserId() == StringHash(GetDeviceId());
}

void LocalDataManager::SetDeviceId(const std::string& id) {
    if (!S().hooks.setNativeDeviceId) return;  // only where the native bridge keeps it
    S().hooks.setNativeDeviceId(id);
    // Switching writes the previous user's cached LOCAL_INFO under the old id first. InitData does
    // not run here, so a missing profile or LOCAL_INFO of the new user is created by its first
    // load.
    SwitchUserId(StringHash(id));
    try {
        SaveTool::Save(kUserIdKey, S().userId);
    } catch (const DataError& e) {
        Log::Error(std::string("Could not save the user id: ") + e.what());
    }
}

void LocalDataManager::ChangeUserID(int32_t id) {
    const int32_t previous = S().userId;
    // A guest is a user whose id is the hash of the device id. Only a guest's progress moves to
    // the new user; a switch between two other users carries nothing.
    const bool deviceGuest = StringHash(GetDeviceId()) == previous;

    // Both stay at -1 when there is nothing to carry, and the test after the switch relies on
    // that.
    int32_t honey = -1, level = -1;
    LOCAL_INFO kept;
    std::shared_ptr<USER_GAME> keptGame;
    if (deviceGuest && id != previous) {
        auto info = Load_USER_INFO();
        honey = ParseIntOr(info->fb_credit, 0, "the guest's honey");
        level = info->gid;
        // Copied by value, so later changes to cached records cannot alter it. keptGame only needs
        // its pointer, which keeps the guest's record alive after the caches are cleared.
        kept = *Load_LOCAL_INFO();
        keptGame = Load_USER_GAME();
    }

    try {
        // A failed save is logged and the switch still goes ahead for this run; the next start
        // then reads whatever id was stored before.
        SaveTool::Save(kUserIdKey, id);
    } catch (const DataError& e) {
        Log::Error(std::string("Could not save the user id: ") + e.what());
    }

    if (id != previous) {
        SwitchUserId(id);
        // Creates the new user's missing records first, so the loads below find something to put
        // the guest's values into.
        InitData();
        // A malformed guest credit was read as 0 and still passes, so the level moves along with
        // it.
        if (level >= 0 && honey >= 0) {
            auto info = Load_USER_INFO();
            info->fb_credit = std::to_string(honey);
            info->gid = level;
            auto local = Load_LOCAL_INFO();
            local->isOnGate = kept.isOnGate;
            local->heart = kept.heart;
            local->heart_process_time = kept.heart_process_time;
            local->item_1 = kept.item_1;
            local->item_2 = kept.item_2;
            local->item_3 = kept.item_3;
            local->item_4 = kept.item_4;
            Save_USER_INFO(info);
            Save_LOCAL_INFO(local, true);
            // Replaces the new user's level results as a whole; the two sets are not merged. A
            // guest without results has a null record here, and the new user's own stay.
            if (keptGame) Save_USER_GAME(keptGame);
        }
    }
    // Called even when the id did not change.
    if (S().hooks.refreshStartData) S().hooks.refreshStartData();
}

// ======================================================================
// First-run pass

void LocalDataManager::InitData() {
    // The version records come before the tables, because seeding the level table marks its levels
    // in the level-map version record.
    CheckFirst_DATA_VERSION_INFO();
    // Runs before any table is loaded. A load that has to seed may read the main version file and
    // rewrite an old record as JSON, after which ConvertOldMapVersion could no longer take the
    // level map's version from it.
    CheckFirst_DATA_VERSION_INFO_FOR_GAME_MAP();

    // Every table of the catalogue, in its order: the cache is emptied and
    // a missing file seeded from its packed copy (the pet tables too, so
    // pets work before the first table download).
    ForEachGameTable([](const auto& entry) {
        using T = EntryType<decltype(entry)>;
        // Emptied first, so that the next load reads the file as this check leaves it.
        Cache<T>().reset();
        CheckFirstGameTable<T>();
    });

    // Needs the option table just checked above, and has to come before CheckFirst_LOCAL_INFO,
    // which copies the value into a new player's record.
    S().heartProcessTime = GetOptionInt("BONUS_TERM", kDefaultBonusTerm);
    if (S().hooks.setHeartProcessTime) S().hooks.setHeartProcessTime(S().heartProcessTime);

    // Has to precede the CheckFirst_ calls. They only ask whether a file exists, so they would
    // accept a zero-byte file, and they would write defaults over a missing one whose last good
    // copy could still be restored.
    CheckPlayerFiles();
    CheckFirst_USER_INFO();
    CheckFirst_LOCAL_INFO();
    CheckFirst_FB_FRIENDS();
    CheckFirst_FB_INVITABLE_FRIENDS();
    CheckFirst_FB_PICTURES();
}

// ======================================================================
// Game tables

#define FRIMPO_GAME_TABLE_FUNCTIONS(Type)                                                          \
    std::shared_ptr<Type> LocalDataManager::Load_##Type() { return LoadGameTable<Type>(); }        \
    bool LocalDataManager::Save_##Type(std::shared_ptr<Type> table) {                              \
        return SaveGameTable<Type>(std::move(table));                                             \
    }                                                                                             \
    void LocalDataManager::CheckFirst_##Type() { CheckFirstGameTable<Type>(); }

// The level table is not in this list because its load and first-run check are written out below.
// The price lists and pet tables follow later, with wrappers of their own.
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_OPTION)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_GAME_ZONE)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_ITEM)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_DAILY_REWARD)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_PACKAGE_PRICE)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_PACKAGE_ITEM_M)
FRIMPO_GAME_TABLE_FUNCTIONS(SPEC_ITEM_PRICE_M)
#undef FRIMPO_GAME_TABLE_FUNCTIONS

// The level table: seeded from its packed copy when the build has one (the
// levels then count as current at version 9000), else a placeholder of one
// empty row under key 0 until the levels are downloaded.
std::shared_ptr<SPEC_GAME_MAP_M> LocalDataManager::Load_SPEC_GAME_MAP_M() {
    // A reference to the slot itself, so assigning to it below fills the shared cache.
    auto& cache = Cache<SPEC_GAME_MAP_M>();
    if (cache) return cache;
    const std::string file = DefineKey::FileName_SPEC_GAME_MAP_M;
    if (LongerThan(file, 9)) {
        try {
            cache = std::make_shared<SPEC_GAME_MAP_M>(ProtoBufManager::DeserializeProtoObject<SPEC_GAME_MAP_M>(file));
            return cache;
        } catch (const DataError& e) {
            Log::Error("The level table could not be read (" + std::string(e.what()) + "); seeding it again");
            // Without this move CheckFirst_SPEC_GAME_MAP_M would see a file longer than 9 bytes
            // and leave the damaged one in place.
            KeepAside(file);
        }
    }
    CheckFirst_SPEC_GAME_MAP_M();
    if (LongerThan(file, 9)) {
        try {
            cache = std::make_shared<SPEC_GAME_MAP_M>(ProtoBufManager::DeserializeProtoObject<SPEC_GAME_MAP_M>(file));
            return cache;
        } catch (const DataError& e) {
            Log::Error("The seeded level table could not be read: " + std::string(e.what()));
        }
    }
    // Returned without being cached, so the next load tries the file again.
    return std::make_shared<SPEC_GAME_MAP_M>(PlaceholderLevelTable());
}

bool LocalDataManager::Save_SPEC_GAME_MAP_M(std::shared_ptr<SPEC_GAME_MAP_M> table) {
    return SaveGameTable<SPEC_GAME_MAP_M>(std::move(table));
}

void LocalDataManager::CheckFirst_SPEC_GAME_MAP_M() {
    const std::string file = DefineKey::FileName_SPEC_GAME_MAP_M;
    if (LongerThan(file, 9)) return;
    // Existence is asked first because a build without packed levels is a normal case, and
    // SeedFromPacked would log a warning for it.
    if (engine::Resources::Exists(PackedName(file)) && SeedFromPacked(file)) {
        try {
            // The copy is decoded at once because its level ids are needed to mark them as
            // current. If that fails, the placeholder below overwrites the copy.
            MarkSeededLevels(ProtoBufManager::DeserializeProtoObject<SPEC_GAME_MAP_M>(file));
            return;
        } catch (const DataError& e) {
            Log::Error("The packed level table does not decode: " + std::string(e.what()));
        }
    }
    WriteProto(file, PlaceholderLevelTable());
}

std::optional<std::string> LocalDataManager::GetOptionValue(std::string_view name) {
    auto table = Load_SPEC_OPTION();
    std::optional<std::string> value;
    if (!table->SPEC_OPTION_Dic) return value;
    // The loop runs to the end, so when two rows share a key the later one wins. A row with the
    // key but no value gives an empty text, which keeps it apart from an option that is missing.
    for (const auto& [id, row] : *table->SPEC_OPTION_Dic)
        if (row && row->key && *row->key == name) value = row->value ? *row->value : std::string();
    return value;
}

int32_t LocalDataManager::GetOptionInt(std::string_view name, int32_t fallback) {
    auto value = GetOptionValue(name);
    // A missing option falls back silently. One that is present with an empty value goes on to
    // ParseIntOr and falls back with a warning.
    if (!value) return fallback;
    return ParseIntOr(value, fallback, "the option " + std::string(name));
}

// ======================================================================
// Price lists

std::shared_ptr<HoneyPriceDataTable> LocalDataManager::LoadHoneyPriceData() { return LoadGameTable<HoneyPriceDataTable>(); }
bool LocalDataManager::SaveHoneyPriceData(std::shared_ptr<HoneyPriceDataTable> table) {
    return SaveGameTable<HoneyPriceDataTable>(std::move(table));
}
void LocalDataManager::CheckFirst_HoneyPriceData() { CheckFirstGameTable<HoneyPriceDataTable>(); }

std::shared_ptr<TokenPriceDataTable> LocalDataManager::LoadTokenPriceData() { return LoadGameTable<TokenPriceDataTable>(); }
bool LocalDataManager::SaveTokenPriceData(std::shared_ptr<TokenPriceDataTable> table) {
    return SaveGameTable<TokenPriceDataTable>(std::move(table));
}
void LocalDataManager::CheckFirst_TokenPriceDataTable() { CheckFirstGameTable<TokenPriceDataTable>(); }

// ======================================================================
// Pet tables

std::shared_ptr<SPEC_PetContainer> LocalDataManager::Load_SPEC_PET() { return LoadGameTable<SPEC_PetContainer>(); }
bool LocalDataManager::Save_SPEC_PET(std::shared_ptr<SPEC_PetContainer> table) {
    return SaveGameTable<SPEC_PetContainer>(std::move(table));
}
// Null when neither the key file nor its packed copy yields a table.
std::shared_ptr<SPEC_PetLevelContainer> LocalDataManager::Load_SPEC_PET_LEVEL() {
    return LoadGameTable<SPEC_PetLevelContainer>();
}
bool LocalDataManager::Save_SPEC_PET_LEVEL(std::shared_ptr<SPEC_PetLevelContainer> table) {
    return SaveGameTable<SPEC_PetLevelContainer>(std::move(table));
}

// ======================================================================
// Table versions

namespace {
// The staging record holds the versions a download is working towards. If the run ends before
// CommitTableVersions, the main record still has the old numbers and the next server answer asks
// for the same tables again.
std::string StagingName() { return std::string(DefineKey::FileName_DATA_VERSION_INFO) + "_Pre"; }

DataVersionInfo FirstRunVersions() {
    DataVersionInfo v;
    // Walks the field list, so a version entry added to the record gets its first-run value
    // without a change here.
    DataVersionInfo::Fields([&](int, const char*, auto member) { v.*member = kFirstRunVersion; });
    return v;
}

std::shared_ptr<DataVersionInfoForGameMap> FirstRunMapVersions() {
    auto v = std::make_shared<DataVersionInfoForGameMap>();
    v->ServerVersion = kFirstRunVersion;
    v->MaxLevel = 0;
    // Present but empty: no level counts as current until seeding or a download enters it.
    v->EachStageVersionDictionary.emplace();
    return v;
}
}  // namespace

std::shared_ptr<DataVersionInfo> LocalDataManager::Load_DATA_VERSION_INFO() {
    return LoadDataVersionInfo(DefineKey::FileName_DATA_VERSION_INFO);
}
// A null record is refused with false and leaves the file as it is.
bool LocalDataManager::Save_DATA_VERSION_INFO(std::shared_ptr<DataVersionInfo> record) {
    return record && SaveDataVersionInfo(DefineKey::FileName_DATA_VERSION_INFO, *record);
}
std::shared_ptr<DataVersionInfo> LocalDataManager::Pre_Load_DATA_VERSION_INFO() {
    return LoadDataVersionInfo(StagingName());
}
bool LocalDataManager::Pre_Save_DATA_VERSION_INFO(std::shared_ptr<DataVersionInfo> record) {
    return record && SaveDataVersionInfo(StagingName(), *record);
}

// The record is not cached: each call reads the file and returns an object of its own, so a change
// is lost unless it is saved. The result is never null.
std::shared_ptr<DataVersionInfo> LocalDataManager::LoadDataVersionInfo(const std::string& filePath) {
    std::string jsonError;
    try {
        return std::make_shared<DataVersionInfo>(ProtoBufAlternativeManager::DeserializeProtoObject<DataVersionInfo>(filePath));
    } catch (const DataError& e) {
        jsonError = e.what();
    }
    // An older build wrote the eleven versions as Protocol Buffers.
    try {
        auto old = ProtoBufManager::DeserializeProtoObject<DATA_VERSION_INFO>(filePath);
        auto converted = std::make_shared<DataVersionInfo>();
        // Pairs the two records by field name and not by position, so their orders may differ. The
        // string_view makes the comparison one of text and not of pointers.
        DATA_VERSION_INFO::Fields([&](int, const char* name, auto oldMember) {
            DataVersionInfo::Fields([&](int, const char* newName, auto newMember) {
                if (std::string_view(name) == newName) (*converted).*newMember = old.*oldMember;
            });
        });
        // The old record had no entry for the token prices. Left at 0 it would not match the
        // packed price list, which counts as 9000.
        converted->spec_token_price_m = kFirstRunVersion;
        // Written back as JSON, so later loads succeed on the first attempt and the conversion
        // happens once.
        SaveDataVersionInfo(filePath, *converted);
        Log::Info("Converted the old table-version file " + filePath);
        return converted;
    } catch (const DataError& e) {
        // Neither road reads it: start again from the first-run versions, so
        // the next login downloads every table that is newer on the server.
        Log::Error("The table-version file " + filePath + " could not be read (" + jsonError + "; " + e.what() +
                   "); starting again from the first-run versions");
        // Kept aside before the fresh record takes over the name.
        KeepAside(filePath);
        auto fresh = std::make_shared<DataVersionInfo>(FirstRunVersions());
        SaveDataVersionInfo(filePath, *fresh);
        return fresh;
    }
}

bool LocalDataManager::SaveDataVersionInfo(const std::string& filePath, const DataVersionInfo& record) {
    return WriteJsonFile(filePath, record);
}

void LocalDataManager::CheckFirst_DATA_VERSION_INFO() {
    // Nine bytes or fewer count as no record. In that case the main and the staging file are both
    // written anew, so that they start equal.
    if (LongerThan(DefineKey::FileName_DATA_VERSION_INFO, 9)) {
        // A staging copy too short to be a record (a crash of the file
        // system) is damage: it starts again from the main file.
        if (auto size = DataFolder::Size(StagingName()); size && *size < kShortestRecordFile) {
            const std::string aside = KeepAside(StagingName(), false);
            Log::Error("The table-version staging copy held " + std::to_string(*size) + " bytes; kept it as " + aside +
                       " and copied the main file's versions into it");
            if (auto main = Load_DATA_VERSION_INFO()) SaveDataVersionInfo(StagingName(), *main);
        }
        return;
    }
    DataVersionInfo first = FirstRunVersions();
    SaveDataVersionInfo(DefineKey::FileName_DATA_VERSION_INFO, first);
    SaveDataVersionInfo(StagingName(), first);
}

std::shared_ptr<DataVersionInfoForGameMap> LocalDataManager::LoadDataVersionInfoForGameMap() {
    return LoadDataVersionInfoForGameMap(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP);
}

namespace {
// Older builds kept the level map's version in the old version record, in
// the main version file on the Protocol Buffers road; nullopt (with the
// reason in error) while that file holds anything else.
std::shared_ptr<DataVersionInfoForGameMap> ConvertOldMapVersion(std::string& error) {
    try {
        auto old = ProtoBufManager::DeserializeProtoObject<DATA_VERSION_INFO>(DefineKey::FileName_DATA_VERSION_INFO);
        auto converted = std::make_shared<DataVersionInfoForGameMap>();
        converted->ServerVersion = old.spec_game_map_m;
        converted->MaxLevel = 0;
        // The old record had one number for the whole map and nothing per level, so no level
        // counts as current after the conversion. MaxLevel stays 0 until SaveJsonDataForGameMap
        // stores the server's value.
        converted->EachStageVersionDictionary.emplace();
        return converted;
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
}
}  // namespace

std::shared_ptr<DataVersionInfoForGameMap> LocalDataManager::LoadDataVersionInfoForGameMap(const std::string& filePath) {
    std::string mapError;
    try {
        // Read as an optional so that a file holding null can be told from damage; it is then
        // treated like a file that could not be read.
        auto record = ProtoBufAlternativeManager::DeserializeProtoObject<std::optional<DataVersionInfoForGameMap>>(filePath);
        if (record) return std::make_shared<DataVersionInfoForGameMap>(std::move(*record));
        mapError = "it holds no record";
    } catch (const DataError& e) {
        mapError = e.what();
    }
    std::string oldError;
    if (auto converted = ConvertOldMapVersion(oldError)) {
        Log::Info("The level-map version file " + filePath + " could not be read (" + mapError +
                  "); converted the old version record's level-map version " + std::to_string(converted->ServerVersion));
        // Takes the place of the file that could not be read, so the next load finds the converted
        // record.
        SaveDataVersionInfoForGameMap(filePath, converted);
        return converted;
    }
    Log::Error("The level-map version file " + filePath + " could not be read (" + mapError +
               ") and the main version file holds no old version record to convert (" + oldError +
               "); starting again from the first-run version");
    KeepAside(filePath);
    auto fresh = FirstRunMapVersions();
    SaveDataVersionInfoForGameMap(filePath, fresh);
    return fresh;
}

bool LocalDataManager::SaveDataVersionInfoForGameMap(std::shared_ptr<DataVersionInfoForGameMap> record) {
    return SaveDataVersionInfoForGameMap(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, std::move(record));
}

bool LocalDataManager::SaveDataVersionInfoForGameMap(const std::string& filePath,
                                                     std::shared_ptr<DataVersionInfoForGameMap> record) {
    if (!record) return false;
    bool ok = WriteJsonFile(filePath, *record);
    // The hook is told even when the write failed, so the running game works with the new
    // versions. It is handed the same shared record, not a copy.
    if (S().hooks.setGameMapVersionData) S().hooks.setGameMapVersionData(record);
    return ok;
}

bool LocalDataManager::SaveJsonDataForGameMap(int32_t version, int32_t maxGameMap) {
    // The entries per level keep their numbers on purpose: when ServerVersion goes from 9000 to
    // 9001, every level entered as 9000 becomes out of date until MergeGameMapRows stores its row
    // again.
    auto record = LoadDataVersionInfoForGameMap();
    record->ServerVersion = version;
    record->MaxLevel = maxGameMap;
    return SaveDataVersionInfoForGameMap(record);
}

void LocalDataManager::CheckFirst_DATA_VERSION_INFO_FOR_GAME_MAP() {
    if (LongerThan(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, 2)) return;
    // A build that kept the level map's version in the old version record
    // left no file of its own: its version is carried over, not reset (the
    // main version file is converted later, at its first load).
    std::string oldError;
    if (auto converted = ConvertOldMapVersion(oldError)) {
        Log::Info("Converted the old version record's level-map version " + std::to_string(converted->ServerVersion));
        SaveDataVersionInfoForGameMap(converted);
        return;
    }
    SaveDataVersionInfoForGameMap(FirstRunMapVersions());
}

// ======================================================================
// What the game server's answers write

std::vector<std::pair<std::string, int32_t>> LocalDataManager::ApplyServerTableVersions(
    const std::vector<std::pair<std::string, std::string>>& serverVersions, int32_t maxGameMap) {
    // Starts from the main versions and not the staging ones, so a download that was never
    // committed is asked for again. The result pairs each table name to request with the version
    // held locally.
    auto record = Load_DATA_VERSION_INFO();
    std::vector<std::pair<std::string, int32_t>> request;

    for (const auto& [name, version] : serverVersions) {
        // The level map is handled in a pass of its own, because its version goes to another
        // record. It is stored at once and does not appear in the request list.
        if (name != GameTable<SPEC_GAME_MAP_M>().wireName) continue;
        auto v = TryParseInt(version);
        if (!v) {
            Log::Warning("Not an integer level-map version from the server: \"" + version + "\"");
        } else if (*v != LoadDataVersionInfoForGameMap()->ServerVersion) {
            SaveJsonDataForGameMap(*v, maxGameMap);
        }
        // Only the first level-map entry of the answer counts.
        break;
    }
    for (const auto& served : serverVersions) {
        const std::string& name = served.first;
        const std::string& version = served.second;
        if (name.empty()) continue;
        // Every catalogue table with a version entry (the level table's
        // versions were taken above).
        ForEachGameTable([&](const auto& entry) {
            const auto field = entry.version;
            if (!field || name != entry.wireName) return;
            auto v = TryParseInt(version);
            if (!v) {
                Log::Warning("Not an integer table version from the server for " + name + ": \"" + version + "\"");
                return;
            }
            // Only a higher version leads to a request, whereas the level map reacts to any
            // difference. With 9000 held and 9003 served, the request gets the name with 9000 and
            // the record moves to 9003. A repeated entry with 9003 is then no longer higher and is
            // not requested twice.
            if (*v <= (*record).*field) return;
            // The old number has to be noted before the next line overwrites it.
            request.emplace_back(name, (*record).*field);
            (*record).*field = *v;
            if (name == GameTable<SPEC_OPTION>().wireName) {
                try {
                    SaveTool::Save(DefineKey::KeyName_NEED_UPDATE_NOTICE, true);
                } catch (const DataError& e) {
                    Log::Error(std::string("Could not save the update-notice flag: ") + e.what());
                }
            }
        });
    }
    // Goes to the staging file only. The main record keeps the old versions until the downloaded
    // tables are stored and committed.
    Pre_Save_DATA_VERSION_INFO(record);
    return request;
}

bool LocalDataManager::ReplaceTableFromServer(std::string_view wireName, const std::vector<TableRow>& rows) {
    // Stays false for a name the catalogue does not have, for a table whose rows do not come this
    // way, and when the write fails.
    bool saved = false;
    ForEachGameTable([&](const auto& entry) {
        using T = EntryType<decltype(entry)>;
        if (wireName != entry.wireName) return;
        if constexpr (ProtoTableRecord<T>) {
            // The rows are turned into a complete table before SaveGameTable is called, so a
            // malformed row or a repeated id throws DataError to the caller while the old table is
            // still in the cache and on disk.
            saved = SaveGameTable<T>(std::make_shared<T>(TableFromRows<T>(rows)));
        } else if constexpr (std::is_same_v<T, TokenPriceDataTable>) {
            saved = SaveGameTable<T>(TokenTableFromRows(rows));
        }
        // The pet tables and the honey prices come in answers of their own
        // (Save_SPEC_PET, Save_SPEC_PET_LEVEL, SaveHoneyPriceData).
    });
    return saved;
}

// Call this only when every requested table has been saved. Committed earlier, a table whose
// download failed would already count as up to date and would not be requested again.
bool LocalDataManager::CommitTableVersions() { return Save_DATA_VERSION_INFO(Pre_Load_DATA_VERSION_INFO()); }

void LocalDataManager::MergeGameMapRows(const std::vector<TableRow>& rows) {
    std::vector<SPEC_GAME_MAP_M_ITEM> items;
    items.reserve(rows.size());
    for (const auto& row : rows) items.push_back(ItemFromRow<SPEC_GAME_MAP_M_ITEM>(row));  // may throw: nothing changed yet
    auto versions = LoadDataVersionInfoForGameMap();
    // New rows are merged into the loaded table, so levels missing from this answer keep their
    // rows.
    auto table = Load_SPEC_GAME_MAP_M();
    if (!table->SPEC_GAME_MAP_M_Dic) table->SPEC_GAME_MAP_M_Dic.emplace();
    if (!versions->EachStageVersionDictionary) versions->EachStageVersionDictionary.emplace();
    for (auto& item : items) {
        // Read out first because the item is moved into the table on the next line.
        int32_t gid = item.gid;
        table->SPEC_GAME_MAP_M_Dic->Set(gid, std::move(item));
        // Marks the level as current at the stored ServerVersion, so ApplyServerTableVersions must
        // already have taken over the server's number.
        versions->EachStageVersionDictionary->Set(gid, versions->ServerVersion);
    }
    // The table is written before the versions. If the run stops in between, the levels still
    // count as out of date and are downloaded again; the other order could mark rows as current
    // that were never stored.
    Save_SPEC_GAME_MAP_M(table);
    SaveDataVersionInfoForGameMap(versions);
}

void LocalDataManager::FillGateDefaults(USER_GAME_ZONE_ITEM& gate, int32_t zid) {
    // Only absent values are filled in. An empty text is a value and stays.
    if (!gate.zid) gate.zid = std::to_string(zid);
    if (!gate.stage_unlock) gate.stage_unlock = "0";
    if (!gate.open_key_cnt) gate.open_key_cnt = "1";
    if (!gate.key_cnt) gate.key_cnt = "0";
    // Comes after open_key_cnt has its default, because the list gets one "0" per key: a count of
    // "3" gives three entries.
    if (!gate.send_uid) {
        // The clamp keeps a negative count from turning into a huge size in the cast below, so
        // "-1" gives an empty list, and it limits a large count to 100 entries.
        const int32_t keys = std::clamp(ParseIntOr(gate.open_key_cnt, 1, "a gate's key count"), 0, 100);
        gate.send_uid = std::vector<Text>(static_cast<size_t>(keys), Text("0"));
    }
}

bool LocalDataManager::RecordLevelResult(int32_t level, int32_t stars, int32_t score) {
    auto game = Load_USER_GAME();
    if (!game) game = std::make_shared<USER_GAME>();
    if (!game->USER_GAME_Dic) game->USER_GAME_Dic.emplace();
    const std::string key = std::to_string(level);
    USER_GAME_ITEM entry;
    // Works on a copy. A level without an entry, or with a key but no item, starts from an empty
    // one.
    if (auto* found = game->USER_GAME_Dic->Find(key); found && *found) entry = **found;
    // Stars and score improve independently: a stored 2 stars and 5000 points followed by 3 stars
    // and 4000 points gives 3 and 5000. Absent stars are always written, even as "0", while an
    // absent best score is written only for a score above 0.
    if (!entry.star_point || stars > ParseIntOr(entry.star_point, 0, "a level's stars")) entry.star_point = std::to_string(stars);
    if (score > ParseIntOr(entry.best_score, 0, "a level's best score")) entry.best_score = std::to_string(score);
    entry.gid = key;
    // Removed and added again, so the level just played goes to the end of the dictionary's order.
    game->USER_GAME_Dic->Remove(key);
    game->USER_GAME_Dic->Add(key, entry);
    return Save_USER_GAME(game);
}

bool LocalDataManager::SavePlayerProgress() {
    bool ok = true;
    // The save stands before "&& ok" here and below, so a failure of the first does not keep the
    // second from running. Records that were never loaded have nothing to write and do not count
    // as failures.
    if (S().localInfo) ok = Save_CacheData_LOCAL_INFO() && ok;
    if (S().userInfo) ok = Save_USER_INFO(S().userInfo) && ok;
    return ok;
}

// ======================================================================
// Player records

std::shared_ptr<USER_INFO> LocalDataManager::Load_USER_INFO() {
    // Callers share this one object. Changes made to it are seen by every later load, but reach
    // the file only through a save.
    if (S().userInfo) return S().userInfo;
    const std::string file = UserKey(DefineKey::FileName_USER_INFO);
    if (DataFolder::Exists(file)) {
        // A file too short to be a profile is damaged, never absent.
        auto info = ReadWithLastGoodCopy(file, "The player profile", [&] {
            // Thrown inside the reader, so a short file takes the same road as any other damage:
            // kept aside and replaced by the last good copy.
            if (!LongerThan(file, 9)) throw DataError("too short to be a profile");
            return ProtoBufManager::DeserializeProtoObject<USER_INFO>(file);
        });
        if (info) {
            S().userInfo = std::make_shared<USER_INFO>(std::move(*info));
            return S().userInfo;
        }
    }
    // Reached when there is no file or when neither it nor its copy can be read, so the result is
    // never null.
    return Create_USER_INFO();
}

bool LocalDataManager::Save_USER_INFO(std::shared_ptr<USER_INFO> info) {
    if (!info) return false;
    S().userInfo = info;
    const std::string file = UserKey(DefineKey::FileName_USER_INFO);
    // Taken before WriteProto replaces the file; afterwards the copy would hold the new contents.
    DataFolder::KeepPreviousCopy(file);
    return WriteProto(file, *info);
}

std::shared_ptr<USER_INFO> LocalDataManager::Create_USER_INFO() {
    auto info = std::make_shared<USER_INFO>();
    // A new profile belongs to the user chosen at this moment. gid is what ChangeUserID carries
    // over as the level, and fb_credit is the honey, kept as text.
    info->uid = std::to_string(S().userId);
    info->gid = 1;
    info->star_point = 0;
    info->ticket = 0;
    info->max_heart = 5;
    info->like_app = 5;
    info->fb_credit = "10";
    info->start_unix_time = "10000";
    info->message = "0";
    // Saving also fills the cache, so the next load returns this same object.
    Save_USER_INFO(info);
    S().newUserInfoCreated = true;
    return info;
}

void LocalDataManager::CheckFirst_USER_INFO() {
    S().userInfo.reset();
    // A file that exists but is damaged or short is dealt with (logged and
    // kept aside) by the first load, never silently replaced here.
    if (!DataFolder::Exists(UserKey(DefineKey::FileName_USER_INFO))) Create_USER_INFO();
}

std::shared_ptr<LOCAL_INFO> LocalDataManager::Load_LOCAL_INFO() {
    const std::string key = UserKey(DefineKey::FileName_LOCAL_INFO);
    // The file is asked for before the cache. Once it is gone, a cached record is passed over and
    // a new one started.
    if (SaveTool::Exists(key)) {
        if (S().localInfo) return S().localInfo;
        if (auto record = ReadKeyRecord<LOCAL_INFO>(key)) {
            S().localInfo = std::make_shared<LOCAL_INFO>(std::move(*record));
            return S().localInfo;
        }
    }
    auto info = NewLocalInfo();
    // Written at once, so an absent, null or unrecoverable record is replaced on disk as well as
    // in memory.
    Save_LOCAL_INFO(info, true);
    return info;
}

bool LocalDataManager::Save_LOCAL_INFO(std::shared_ptr<LOCAL_INFO> info, bool saveLocal) {
    if (!info) return false;
    S().localInfo = info;
    // Without saveLocal the change stays in memory. Save_CacheData_LOCAL_INFO writes it later,
    // called from SavePlayerProgress or from SwitchUserId before the user changes.
    if (!saveLocal) return true;
    return WriteKeyRecord(UserKey(DefineKey::FileName_LOCAL_INFO), *info);
}

bool LocalDataManager::Save_CacheData_LOCAL_INFO() {
    // False here means that no record is loaded, not that a write failed.
    if (!S().localInfo) return false;
    return WriteKeyRecord(UserKey(DefineKey::FileName_LOCAL_INFO), *S().localInfo);
}

void LocalDataManager::CheckFirst_LOCAL_INFO() {
    if (!SaveTool::Exists(UserKey(DefineKey::FileName_LOCAL_INFO))) Save_LOCAL_INFO(NewLocalInfo(), true);
}

std::string LocalDataManager::GetCurrentItemInfo() {
    auto info = Load_LOCAL_INFO();
    // The five item counts in a fixed order; a new player's record gives "2,2,2,1,2".
    return std::to_string(info->item_1) + "," + std::to_string(info->item_2) + "," + std::to_string(info->item_3) +
           "," + std::to_string(info->item_4) + "," + std::to_string(info->item_5);
}

std::shared_ptr<USER_GAME> LocalDataManager::Load_USER_GAME() {
    // Nothing is created when no record exists: the result is null, and the next call looks at the
    // file again. RecordLevelResult starts the record with the first finished level.
    if (!S().userGame)
        if (auto record = ReadKeyRecord<USER_GAME>(UserKey(DefineKey::FileName_USER_GAME)))
            S().userGame = std::make_shared<USER_GAME>(std::move(*record));
    return S().userGame;
}

bool LocalDataManager::Save_USER_GAME(std::shared_ptr<USER_GAME> record) {
    if (!record) return false;
    S().userGame = record;
    return WriteKeyRecord(UserKey(DefineKey::FileName_USER_GAME), *record);
}

std::shared_ptr<USER_GAME_ZONE> LocalDataManager::Load_USER_GAME_ZONE() {
    // Null for a player without a stored record, as with Load_USER_GAME, so callers have to test
    // it.
    if (!S().userGameZone)
        if (auto record = ReadKeyRecord<USER_GAME_ZONE>(UserKey(DefineKey::FileName_USER_GAME_ZONE)))
            S().userGameZone = std::make_shared<USER_GAME_ZONE>(std::move(*record));
    return S().userGameZone;
}

bool LocalDataManager::Save_USER_GAME_ZONE(std::shared_ptr<USER_GAME_ZONE> record) {
    if (!record) return false;
    S().userGameZone = record;
    return WriteKeyRecord(UserKey(DefineKey::FileName_USER_GAME_ZONE), *record);
}

std::shared_ptr<USER_DAILY_REWARD> LocalDataManager::Load_USER_DAILY_REWARD() {
    // Read from the file at each call and not cached, so a change to the returned record counts
    // only after Save_USER_DAILY_REWARD.
    if (auto record = ReadKeyRecord<USER_DAILY_REWARD>(UserKey(DefineKey::FileName_USER_DAILY_REWARD)))
        return std::make_shared<USER_DAILY_REWARD>(std::move(*record));
    auto fresh = std::make_shared<USER_DAILY_REWARD>();
    fresh->days = "1";
    fresh->r_get = "1";
    // The starting values are stored as well as returned, so the next call finds them.
    Save_USER_DAILY_REWARD(*fresh);
    return fresh;
}

bool LocalDataManager::Save_USER_DAILY_REWARD(const USER_DAILY_REWARD& record) {
    return WriteKeyRecord(UserKey(DefineKey::FileName_USER_DAILY_REWARD), record);
}

void LocalDataManager::CheckFirst_USER_PET_FREE() {
    const std::string key = UserKey(DefineKey::FileName_USER_PET_FREE);
    if (SaveTool::Exists(key)) return;
    USER_PET_FREE empty;
    // The list is created empty and not left absent, so later readers find a list to search or
    // extend.
    empty.USER_PET_FREE_List.emplace();
    WriteKeyRecord(key, empty);
}

std::shared_ptr<USER_PET_FREE> LocalDataManager::Load_USER_PET_FREE() {
    CheckFirst_USER_PET_FREE();
    if (auto record = ReadKeyRecord<USER_PET_FREE>(UserKey(DefineKey::FileName_USER_PET_FREE)))
        return std::make_shared<USER_PET_FREE>(std::move(*record));
    // Still needed after the first-run check above, which only covers a missing key: this is for a
    // record that holds null or that could not be recovered.
    auto empty = std::make_shared<USER_PET_FREE>();
    empty->USER_PET_FREE_List.emplace();
    Save_USER_PET_FREE(*empty);
    return empty;
}

bool LocalDataManager::Save_USER_PET_FREE(const USER_PET_FREE& record) {
    return WriteKeyRecord(UserKey(DefineKey::FileName_USER_PET_FREE), record);
}

bool LocalDataManager::CONTAINS_USER_PET_FREE(int32_t index) {
    auto record = Load_USER_PET_FREE();
    if (!record->USER_PET_FREE_List) return false;
    // Ids are stored as text and compared as text, so 7 matches "7" but not "07". The record is
    // read from its file at each call.
    const std::string text = std::to_string(index);
    for (const auto& id : *record->USER_PET_FREE_List)
        if (id && *id == text) return true;
    return false;
}

void LocalDataManager::CheckFirst_USER_PACK_CHK() {
    const std::string key = UserKey(DefineKey::FileName_USER_PACK_CHK);
    // "1" is the mark of a new record, and Load_USER_PACK_CHK also falls back to it.
    if (!SaveTool::Exists(key)) WriteKeyValue(key, std::string_view("1"));
}

std::string LocalDataManager::Load_USER_PACK_CHK() {
    CheckFirst_USER_PACK_CHK();
    const std::string key = UserKey(DefineKey::FileName_USER_PACK_CHK);
    auto mark = ReadWithLastGoodCopy(SaveTool::FileNameOf(key), "The starter-pack mark",
                                     [&] { return SaveTool::LoadEncrypt<std::optional<std::string>>(key); });
    if (!mark) WriteKeyValue(key, std::string_view("1"));  // both damaged: the new-record mark
    // The outer optional is empty only when neither file could be read, and the mark has then been
    // written again above. A readable file holding null ends in the "1" below and is left as it
    // is.
    if (mark && *mark) return **mark;
    return "1";
}

bool LocalDataManager::Save_USER_PACK_CHK(const std::string& mark) {
    return WriteKeyValue(UserKey(DefineKey::FileName_USER_PACK_CHK), std::string_view(mark));
}

std::shared_ptr<LOCAL_PET> LocalDataManager::Load_LOCAL_PET() {
    const std::string key = DefineKey::FileName_LOCAL_PET;
    // Before the first save there is no key. The record held in memory is returned then, or null
    // when there is none, so callers have to test the result.
    if (!SaveTool::Exists(key)) return S().petInfo;
    auto record = ReadKeyRecord<LOCAL_PET>(key);
    auto pets = std::make_shared<LOCAL_PET>(record ? std::move(*record) : LOCAL_PET{});
    // Covers an absent dictionary as well as a record that could not be read, so the code below
    // can count on one.
    if (!pets->LOCAL_PET_Dic) pets->LOCAL_PET_Dic.emplace();
    S().petInfo = pets;
    auto table = Load_SPEC_PET();
    // A count comparison that spares the walk once every pet has an entry. Table rows without an
    // item count as well, and the loop then simply finds nothing to add for them.
    if (table && table->SPEC_PET_ITEM_Dic && pets->LOCAL_PET_Dic->Count() < table->SPEC_PET_ITEM_Dic->size()) {
        for (const auto& row : *table->SPEC_PET_ITEM_Dic) {
            if (!row) continue;
            const std::string id = std::to_string(row->p_idx);
            if (pets->LOCAL_PET_Dic->ContainsKey(id)) continue;
            pets->LOCAL_PET_Dic->Add(id, NewPetItem(row->p_idx));
            // Written after each added pet: a record of three pets against a table of five is
            // saved twice.
            WriteKeyRecord(key, *pets);
        }
    }
    return pets;
}

bool LocalDataManager::Save_LOCAL_PET(std::shared_ptr<LOCAL_PET> record) {
    if (!record) return false;
    if (!record->LOCAL_PET_Dic) record->LOCAL_PET_Dic.emplace();
    // Fills gaps in the caller's own record before it is stored. Pets already present are not
    // changed, and without a pet table the record is saved as it came.
    if (auto table = Load_SPEC_PET(); table && table->SPEC_PET_ITEM_Dic) {
        for (const auto& row : *table->SPEC_PET_ITEM_Dic) {
            if (!row) continue;
            const std::string id = std::to_string(row->p_idx);
            if (!record->LOCAL_PET_Dic->ContainsKey(id)) record->LOCAL_PET_Dic->Add(id, NewPetItem(row->p_idx));
        }
    }
    S().petInfo = record;
    return WriteKeyRecord(DefineKey::FileName_LOCAL_PET, *record);
}

// 1 when no index is stored or neither copy can be read.
int32_t LocalDataManager::Load_LOCAL_PET_USE_INDEX() { return ReadKeyInt(UserKey(DefineKey::FileName_LOCAL_PET_USE_INDEX), 1); }
bool LocalDataManager::Save_LOCAL_PET_USE_INDEX(int32_t index) {
    return WriteKeyValue(UserKey(DefineKey::FileName_LOCAL_PET_USE_INDEX), index);
}
int32_t LocalDataManager::Load_LOCAL_PET_TUTORIAL_SHOWN() {
    return ReadKeyInt(UserKey(DefineKey::FileName_LOCAL_PET_TUTORIAL_SHOWN), 0);
}
bool LocalDataManager::Save_LOCAL_PET_TUTORIAL_SHOWN(int32_t index) {
    return WriteKeyValue(UserKey(DefineKey::FileName_LOCAL_PET_TUTORIAL_SHOWN), index);
}

std::shared_ptr<PurchaseHistoryList> LocalDataManager::LoadPurchseHistory() {
    const std::string file = UserKey(DefineKey::FileName_PurchaseHistory);
    // No file gives null and nothing is created, so an empty history on disk means that one was
    // really saved.
    if (!DataFolder::Exists(file)) return nullptr;
    auto list = ReadWithLastGoodCopy(file, "The purchase history", [&] {
        return ProtoBufAlternativeManager::DeserializeProtoObject<std::optional<PurchaseHistoryList>>(file);
    });
    // Both levels of the optional are tested: the outer is empty when no copy could be read, the
    // inner when the file holds null. Either way the caller gets null.
    return list && *list ? std::make_shared<PurchaseHistoryList>(std::move(**list)) : nullptr;
}

bool LocalDataManager::SavePurchaseHistory(const PurchaseHistoryList& list) {
    const std::string file = UserKey(DefineKey::FileName_PurchaseHistory);
    // The history cannot be rebuilt from a packed copy, so the file being replaced is kept first.
    DataFolder::KeepPreviousCopy(file);
    return WriteJsonFile(file, list);
}

// ======================================================================
// Friends and rankings

std::string LocalDataManager::GetFacebookFriendsKey() { return UserKey(DefineKey::FileName_FB_FRIENDS); }
std::string LocalDataManager::FacebookInvitableFriendsKey() { return UserKey(DefineKey::FileName_FB_INVITABLE_FRIENDS); }
std::string LocalDataManager::UserAppFriends() { return UserKey(DefineKey::FileName_USER_APP_FRIENDS); }

std::shared_ptr<FB_FRIENDS> LocalDataManager::Load_FB_FRIENDS() {
    auto record = ReadKeyRecord<FB_FRIENDS>(GetFacebookFriendsKey());
    // Null when the key is absent, holds null or cannot be recovered. The record is not cached, so
    // each load reads the file.
    return record ? std::make_shared<FB_FRIENDS>(std::move(*record)) : nullptr;
}
bool LocalDataManager::Save_FB_FRIENDS(const FB_FRIENDS& record) { return WriteKeyRecord(GetFacebookFriendsKey(), record); }
void LocalDataManager::CheckFirst_FB_FRIENDS() {
    if (SaveTool::Exists(GetFacebookFriendsKey())) return;
    FB_FRIENDS empty;
    // An empty dictionary is stored, so after the first-run pass a load gives a record without
    // friends and not null.
    empty.FB_FRIENDS_Dic.emplace();
    Save_FB_FRIENDS(empty);
}

std::shared_ptr<FB_INVITABLE_FRIENDS> LocalDataManager::Load_FB_INVITABLE_FRIENDS() {
    auto record = ReadKeyRecord<FB_INVITABLE_FRIENDS>(FacebookInvitableFriendsKey());
    return record ? std::make_shared<FB_INVITABLE_FRIENDS>(std::move(*record)) : nullptr;
}
bool LocalDataManager::Save_FB_INVITABLE_FRIENDS(const FB_INVITABLE_FRIENDS& record) {
    return WriteKeyRecord(FacebookInvitableFriendsKey(), record);
}
void LocalDataManager::CheckFirst_FB_INVITABLE_FRIENDS() {
    if (SaveTool::Exists(FacebookInvitableFriendsKey())) return;
    FB_INVITABLE_FRIENDS empty;
    // Created empty for the same reason as the friends' dictionary.
    empty.FB_INVITABLE_FRIENDS_Dic.emplace();
    Save_FB_INVITABLE_FRIENDS(empty);
}

// The argument is not used: a player has a single ranking record, and Save_GAME_RANK replaces it
// whatever number it is given.
std::shared_ptr<GAME_RANK> LocalDataManager::Load_GAME_RANK(int32_t) {
    auto record = ReadKeyRecord<GAME_RANK>(UserKey(DefineKey::FileName_GAME_RANK));
    return record ? std::make_shared<GAME_RANK>(std::move(*record)) : nullptr;
}
bool LocalDataManager::Save_GAME_RANK(const GAME_RANK& record, int32_t) {
    return WriteKeyRecord(UserKey(DefineKey::FileName_GAME_RANK), record);
}

// InitData creates no empty record for this one, so null is the normal answer until the first
// save.
std::shared_ptr<USER_APP_FRIENDS> LocalDataManager::Load_USER_APP_FRIENDS() {
    auto record = ReadKeyRecord<USER_APP_FRIENDS>(UserAppFriends());
    return record ? std::make_shared<USER_APP_FRIENDS>(std::move(*record)) : nullptr;
}
bool LocalDataManager::Save_USER_APP_FRIENDS(const USER_APP_FRIENDS& record) {
    return WriteKeyRecord(UserAppFriends(), record);
}

}  // namespace Tarnwick::LocalData
