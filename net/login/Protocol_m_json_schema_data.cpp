/*
 * Downloads game tables and stores them one by one, then moves on to the player's own data.
 * Response runs as a routine: it parses the answer, stores the named static tables, replaces the
 * positional ones, commits the staged versions and finally sends the game-info request with the
 * friend ids. A table that fails goes through one shared lambda, which records it and holds its
 * version back while the rest go on. LoginEffects gathers the registered services that some
 * members are handed to.
 */
#include "net/login/Protocol_m_json_schema_data.h"

#include <algorithm>
#include <vector>

#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "data/codec/RecordJson.h"
#include "data/codec/RecordJsonCodec.h"
#include "data/store/LocalDataManager.h"
#include "net/login/LoginEffects.h"
#include "net/login/Protocol_m_json_gameinfo.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TableRow;
using Voxtel::Util::Log;
using VersionField = int32_t FZ2::Data::DataVersionInfo::*;

namespace {

// Hands each call to every registered effects object, in order.
class AllLoginEffects : public ILoginEffects {
public:
    explicit AllLoginEffects(std::vector<std::shared_ptr<ILoginEffects>> all) : all_(std::move(all)) {}
    // ILoginEffects itself can be instantiated, so a method added there and not forwarded here
    // still compiles, but its calls end in the base body instead of reaching the services.
    void InitPurchase(const Json& a) override { Each([&](ILoginEffects& e) { e.InitPurchase(a); }); }
    void SetRetrySpinData(const Json& a) override { Each([&](ILoginEffects& e) { e.SetRetrySpinData(a); }); }
    void InitHoneyBoost(const Json& a) override { Each([&](ILoginEffects& e) { e.InitHoneyBoost(a); }); }
    void InitPiggyBank(const Json& a) override { Each([&](ILoginEffects& e) { e.InitPiggyBank(a); }); }
    void InitGameEventManager(const Json& a) override { Each([&](ILoginEffects& e) { e.InitGameEventManager(a); }); }
    void InitializeGameInfo(const Json& a) override { Each([&](ILoginEffects& e) { e.InitializeGameInfo(a); }); }
    void SetNoticeItemList(const Json& a) override { Each([&](ILoginEffects& e) { e.SetNoticeItemList(a); }); }
    void SetFreeSpinInfo(int32_t a, int64_t b) override { Each([&](ILoginEffects& e) { e.SetFreeSpinInfo(a, b); }); }
    void InitTokenShopInfo(const Json& a) override { Each([&](ILoginEffects& e) { e.InitTokenShopInfo(a); }); }
    void SetAdAvailable(bool a) override { Each([&](ILoginEffects& e) { e.SetAdAvailable(a); }); }
    void SetInterstitialConditions(const Json& a) override {
        Each([&](ILoginEffects& e) { e.SetInterstitialConditions(a); });
    }
    void SetMRECTerms(int32_t a, int32_t b) override { Each([&](ILoginEffects& e) { e.SetMRECTerms(a, b); }); }
    void InitAdsUser(const std::string& a, int32_t b) override { Each([&](ILoginEffects& e) { e.InitAdsUser(a, b); }); }

private:
    // An exception from one object ends the loop, and the later ones miss that call.
    template <class F>
    void Each(F call) {
        for (auto& effects : all_) call(*effects);
    }
    std::vector<std::shared_ptr<ILoginEffects>> all_;
};

}  // namespace

// Asks the registry anew on each call, so a service registered later is picked up. The order is
// general, ads, events; a single one is returned without the wrapper, and with none a plain shared
// ILoginEffects stands in, so callers need no null check.
std::shared_ptr<ILoginEffects> LoginEffects() {
    std::vector<std::shared_ptr<ILoginEffects>> all;
    if (auto general = Voxtel::Manager::Get<ILoginEffects>()) all.push_back(general);
    if (std::shared_ptr<ILoginEffects> ads = Voxtel::Manager::Get<IAdsLoginEffects>()) all.push_back(ads);
    if (std::shared_ptr<ILoginEffects> events = Voxtel::Manager::Get<IEventLoginEffects>()) all.push_back(events);
    if (all.size() == 1) return all.front();
    if (!all.empty()) return std::make_shared<AllLoginEffects>(std::move(all));
    static const auto none = std::make_shared<ILoginEffects>();
    return none;
}

std::shared_ptr<ISocialFriends> SocialFriendSource() { return Voxtel::Manager::Get<ISocialFriends>(); }

namespace {

struct DataTable {
    const char* wireName;
    VersionField version;  // null: versioned elsewhere (the level map)
    size_t rowsPerFrame;   // 0: all in one frame
};

// In the order the answer is applied.
const DataTable kDataTables[] = {
    {"spec_option", &FZ2::Data::DataVersionInfo::spec_option, 0},
    {"spec_game_map_m", nullptr, Protocol_m_json_schema_data::kMapRowsPerFrame},
    {"spec_game_zone_m", &FZ2::Data::DataVersionInfo::spec_game_zone, Protocol_m_json_schema_data::kZoneRowsPerFrame},
    {"spec_item_m", &FZ2::Data::DataVersionInfo::spec_item, 0},
    {"spec_daily_reward_m", &FZ2::Data::DataVersionInfo::spec_daily_reward, 0},
    {"spec_package_price_m", &FZ2::Data::DataVersionInfo::spec_package_price_m, 0},
    {"spec_package_item_m", &FZ2::Data::DataVersionInfo::spec_package_item_m, 0},
    {"spec_item_price_m", &FZ2::Data::DataVersionInfo::spec_item_price_m, 0},
    {"spec_token_price_m", &FZ2::Data::DataVersionInfo::spec_token_price_m, 0},
};

// Checks the shape only: the outer value and each row must be lists. The number of fields in a row
// is not checked here.
std::vector<TableRow> RowsOf(const Json& list, const std::string& name) {
    if (!list.is_array()) throw AnswerError(name + " is not a list of rows");
    std::vector<TableRow> rows;
    rows.reserve(list.size());
    for (const auto& row : list) {
        if (!row.is_array()) throw AnswerError("a " + name + " row is not a list");
        rows.push_back(TextList(row, name + " row"));
    }
    return rows;
}

// Each entry is read into a fresh T, so a member left out of one entry cannot take the value of
// the row before it.
template <class T>
std::vector<std::optional<T>> NamedRows(const Json& list, const char* name) {
    if (!list.is_array()) throw AnswerError(std::string(name) + " is not a list");
    std::vector<std::optional<T>> rows;
    for (const auto& entry : list) {
        T row{};
        Tarnwick::LocalData::json_detail::Read(entry, row, name);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Without a queue the answer is no, and Response then skips the loading popup and the end-of-frame
// waits.
bool OnWorldMap() {
    auto queue = NetworkManager::Current();
    return queue && queue->Environment().IsWorldMap();
}

}  // namespace

uint32_t Protocol_m_json_schema_data::Request(int32_t schema, const std::string& dataVersion) {
    if (!QueueIsOnline()) {
        Log::Info("Protocol_m_json_schema_data / offline: not requested");
        return 0;
    }
    Data_Network record = MakeRecord("schema_data", ReservationType::Reservation);
    record.Properties.Set("schema", std::to_string(schema));
    // An empty text is sent as an empty JSON object, so the field is still there for the server to
    // read.
    record.Properties.Set("data_version", dataVersion.empty() ? "{}" : dataVersion);
    return QueueRecord(std::move(record));
}

std::string Protocol_m_json_schema_data::FriendListText() {
    std::string text;
    // Ids 11 and 22 give "11,22,", and the last comma is cut below. Without stored friends the
    // text stays empty, and the check before pop_back matters because pop_back on an empty string
    // is undefined.
    if (auto friends = LocalDataManager::Load_FB_FRIENDS(); friends && friends->FB_FRIENDS_Dic)
        for (const auto& [id, entry] : *friends->FB_FRIENDS_Dic) text += id + ",";
    if (!text.empty()) text.pop_back();
    return text;
}

engine::Routine Protocol_m_json_schema_data::Response(NetworkAnswerPtr answer) {
    // Read once for the whole routine: leaving the map during a wait does not change how the rest
    // is paced.
    const bool onMap = OnWorldMap();
    // Answers of up to 100 bytes skip the popup. The wait after ShowLoading lets a frame end
    // before the parsing starts.
    if (answer->text.size() >= 101 && onMap) {
        ShowLoading();
        co_await engine::EndOfFrame();
    }
    // Lives in the routine's frame, so the pointers and iterators into it below stay valid across
    // each co_await.
    Json root;
    try {
        root = ParseAnswerObject(answer->text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Protocol_m_json_schema_data / the answer does not fit: ") + e.what());
        throw;
    }
    // Cleared only after a successful parse; an unreadable answer leaves the list of the answer
    // before.
    LastFailedTables.clear();
    std::vector<VersionField> failedVersions;
    // Shared by the catch blocks below. A table with a null field, as the level map has, is listed
    // as failed but holds no version back.
    auto failed = [&](const std::string& name, VersionField field, const std::exception& e) {
        Log::Error("Protocol_m_json_schema_data / " + name + " does not fit and keeps the stored table: " + e.what());
        LastFailedTables.push_back(name);
        if (field) failedVersions.push_back(field);
    };

    // ---- Static section: named members.
    const Json* statics = root.contains("static") && root["static"].is_object() ? &root["static"] : nullptr;
    if (statics) {
        if (auto it = statics->find("spec_honey_price_m"); it != statics->end() && !it->is_null()) {
            if (onMap) co_await engine::EndOfFrame();
            // The list is built in full before it is saved, so a bad entry throws while the stored
            // prices are untouched. InitPurchase is inside the same try, so an exception there
            // holds the version back too.
            try {
                auto table = std::make_shared<FZ2::Data::HoneyPriceDataTable>();
                table->List = NamedRows<FZ2::Data::HoneyPriceData>(*it, "spec_honey_price_m");
                LocalDataManager::SaveHoneyPriceData(table);
                LoginEffects()->InitPurchase(*it);
            } catch (const std::exception& e) {
                failed("spec_honey_price", &FZ2::Data::DataVersionInfo::spec_honey_price, e);
            }
        }
        if (auto it = statics->find("spec_pet_m"); it != statics->end() && !it->is_null()) {
            if (onMap) co_await engine::EndOfFrame();
            try {
                auto table = std::make_shared<SPEC_PetContainer>();
                table->SPEC_PET_ITEM_Dic = NamedRows<spec_pet_m>(*it, "spec_pet_m");
                LocalDataManager::Save_SPEC_PET(table);
            } catch (const std::exception& e) {
                failed("spec_pet_m", &FZ2::Data::DataVersionInfo::spec_pet_m, e);
            }
        }
        if (auto it = statics->find("spec_pet_level_m"); it != statics->end() && !it->is_null()) {
            if (onMap) co_await engine::EndOfFrame();
            try {
                auto table = std::make_shared<SPEC_PetLevelContainer>();
                table->SPEC_PET_LEVEL_ITEM_Dic = NamedRows<spec_pet_level_m>(*it, "spec_pet_level_m");
                LocalDataManager::Save_SPEC_PET_LEVEL(table);
            } catch (const std::exception& e) {
                failed("spec_pet_level_m", &FZ2::Data::DataVersionInfo::spec_pet_level_m, e);
            }
        }
        if (auto it = statics->find("respin"); it != statics->end() && it->is_object()) LoginEffects()->SetRetrySpinData(*it);
    }

    // ---- Data section: positional rows, each table replaced whole.
    const Json* data = root.contains("data") && root["data"].is_object() ? &root["data"] : nullptr;
    if (data) {
        for (const auto& table : kDataTables) {
            auto it = data->find(table.wireName);
            if (it == data->end() || it->is_null()) continue;
            if (onMap) co_await engine::EndOfFrame();
            std::vector<TableRow> rows;
            bool ok = true;
            try {
                rows = RowsOf(*it, table.wireName);
            } catch (const std::exception& e) {
                failed(table.wireName, table.version, e);
                ok = false;
            }
            if (!ok) continue;
            // One frame is spent per started block, before the single replace: 12 level rows at 5
            // a frame wait at i = 0, 5 and 10, so three frames. Unlike the waits above, this
            // happens off the map as well.
            if (table.rowsPerFrame > 0)
                for (size_t i = 0; i < rows.size(); i += table.rowsPerFrame) co_await engine::NextFrame();
            try {
                LocalDataManager::ReplaceTableFromServer(table.wireName, rows);
            } catch (const std::exception& e) {
                failed(table.wireName, table.version, e);
            }
        }
    }

    // ---- Commit the staged versions, but not those of a failed table.
    auto staged = LocalDataManager::Pre_Load_DATA_VERSION_INFO();
    if (staged) {
        // Works on a copy, so the staged record keeps the newer number. With spec_item staged at
        // 7, committed at 5 and failed, 5 is saved for it while the fields that did not fail take
        // their staged values.
        auto commit = std::make_shared<FZ2::Data::DataVersionInfo>(*staged);
        if (!failedVersions.empty()) {
            auto committed = LocalDataManager::Load_DATA_VERSION_INFO();
            for (VersionField field : failedVersions) (*commit).*field = (*committed).*field;
        }
        LocalDataManager::Save_DATA_VERSION_INFO(commit);
    }

    // ---- The social login's own data, then the game info.
    std::string friends;
    auto queue = NetworkManager::Current();
    auto login = queue ? queue->Environment().Login() : nullptr;
    if (login && login->IsFacebookLogin()) {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        info->player_id = login->FacebookUserId();
        LocalDataManager::Save_LOCAL_INFO(info, true);
        // The routine goes on once the picture step is over, so the friends and the game-info
        // request wait for it.
        co_await LocalDataManager::Save_FB_PLAYER_PICTURE(login->FacebookUserId());
        if (auto social = SocialFriendSource()) {
            friends = social->RebuildFriends();
        }
    } else {
        HideLoading();
        friends = FriendListText();
    }
    // Comes last so that the tables and versions are stored before the player's state is asked
    // for.
    Protocol_m_json_gameinfo::Request(friends);
}

}  // namespace FZ2::Network
