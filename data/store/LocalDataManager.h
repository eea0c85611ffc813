#pragma once
// LocalDataManager: the one store of saved data.
//
// Every other part reads and writes saved records only through these
// operations. Saves return false (after a log line) when the file could not
// be written; the previous file is then still in place. The store owns the local user id that names every per-user
// file, one cached object per cached record, the first-run seeding of the
// game tables from the packed copies under "LocalData/", and the choice of
// road and file name for every record. Its state is static (one store per
// process); the instance the service registry creates only carries the
// pre-initialise hook.
//
// Records are handed out as shared_ptr: loads of cached records return the
// cached object itself, so callers change it in place and then save it.
//
// Roads (see RecordFiles.h and SaveTool.h):
//   E-P  enciphered record file, Protocol Buffers payload
//   E-J  enciphered record file, JSON payload
//   KV-E enciphered key-value file holding the record's JSON text
//   KV   plain key-value file
// Per-user names are the DefineKey name followed at once by the decimal
// user id, a minus sign included ("mXRenTKgLy_voxtel-5").
//
// Damaged files never stop the game. A game table, price list or version
// file that does not decode is logged and seeded again from its packed copy
// (or rewritten with first-run values). Every save of a player record keeps
// the file it replaces as "Previous/<name>"; a player record that does not
// decode is kept aside as "Damaged/<name>.<time>" (a "-2", "-3" ... added
// when that name is taken) and its last good copy is put back and read
// instead, with one log line; only when both are gone does the record fall
// back to what an absent file gives. A player file that exists but is too
// short to be a record is treated as damaged, never as absent; one that is
// missing while its last good copy exists gets the copy back at the next
// first-run pass. Temporary files of writes cut short are removed at start.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/registry/LifecycleHooks.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/GameTables.h"
#include "data/records/PetTables.h"
#include "data/records/PlayerRecords.h"
#include "data/records/TableRows.h"
#include "data/records/VersionRecords.h"

namespace Tarnwick::LocalData {

using FZ2::Data::DataVersionInfo;
using FZ2::Data::DataVersionInfoForGameMap;
using FZ2::Data::HoneyPriceDataTable;
using FZ2::Data::TokenPriceDataTable;
using FZ2::Network::SPEC_PetContainer;
using FZ2::Network::SPEC_PetLevelContainer;

// What the store needs from other subsystems; each may be left empty.
struct StoreHooks {
    // The device's unique identifier (DeviceUID, or the iOS bridge on an
    // iPhone). Empty text when unknown.
    std::function<std::string()> getDeviceId;
    // Only on platforms whose native bridge keeps the device id (iPhone);
    // when empty, SetDeviceId has no effect.
    std::function<void(const std::string&)> setNativeDeviceId;
    // Receives the life refill interval from the option table at every
    // first-run pass (StaticSet.MAX_HEART_PROCESS_TIME).
    std::function<void(int32_t)> setHeartProcessTime;
    // Receives every saved level-map version record
    // (GameStartDatas.GameMapVersionData).
    std::function<void(std::shared_ptr<DataVersionInfoForGameMap>)> setGameMapVersionData;
    // Asks the start-data service to refresh the start data from the records
    // (GameStartDataSetter.SetGameStartData) after a user change.
    std::function<void()> refreshStartData;
};

// The social-network login as the picture cache sees it (FacebookManager).
class ISocialLogin {
public:
    virtual ~ISocialLogin() = default;
    virtual bool IsLogin() const = 0;
    virtual std::string AccessToken() const = 0;
};

class LocalDataManager : public Voxtel::IPreInitializable {
public:
    // The registry's pre-initialise pass: UpdateUserId() then InitData().
    void PreInitialize() override;

    static void SetHooks(StoreHooks hooks);
    static const StoreHooks& Hooks();
    // Empties every cache and the user id (tests; a fresh process).
    static void ResetState();

    // ---- Identity
    static int32_t UserId();
    // Set whenever a default USER_INFO is created; read by the identifier check.
    static bool NewUserInfoCreated();
    static void SetNewUserInfoCreated(bool value);
    static std::string GetDeviceId();
    // "UserID" when saved and above 0, else the hash of the device id.
    static void UpdateUserId();
    static bool IsUserIdValid();
    static int32_t GetSavedUserId();
    static bool CompareSavedUserIdAndDeviceIdHashCode();
    static void SetDeviceId(const std::string& id);
    // Switches to another user id, carrying a device guest's progress into
    // the new account (see the .cpp). The previous user's cached LOCAL_INFO
    // is written under the previous id first.
    static void ChangeUserID(int32_t id);
    // The per-user name of a DefineKey name.
    static std::string UserKey(const char* defineKeyName);

    // ---- First-run pass
    static void InitData();
    // The life refill interval set by the last first-run pass (100 when the
    // option table has no "BONUS_TERM").
    static int32_t HeartProcessTime();

    // ---- Game tables (E-P, cached, seeded from "LocalData/")
    static std::shared_ptr<SPEC_OPTION> Load_SPEC_OPTION();
    static bool Save_SPEC_OPTION(std::shared_ptr<SPEC_OPTION> table);
    static void CheckFirst_SPEC_OPTION();
    static std::shared_ptr<SPEC_GAME_MAP_M> Load_SPEC_GAME_MAP_M();
    static bool Save_SPEC_GAME_MAP_M(std::shared_ptr<SPEC_GAME_MAP_M> table);
    static void CheckFirst_SPEC_GAME_MAP_M();
    static std::shared_ptr<SPEC_GAME_ZONE> Load_SPEC_GAME_ZONE();
    static bool Save_SPEC_GAME_ZONE(std::shared_ptr<SPEC_GAME_ZONE> table);
    static void CheckFirst_SPEC_GAME_ZONE();
    static std::shared_ptr<SPEC_ITEM> Load_SPEC_ITEM();
    static bool Save_SPEC_ITEM(std::shared_ptr<SPEC_ITEM> table);
    static void CheckFirst_SPEC_ITEM();
    static std::shared_ptr<SPEC_DAILY_REWARD> Load_SPEC_DAILY_REWARD();
    static bool Save_SPEC_DAILY_REWARD(std::shared_ptr<SPEC_DAILY_REWARD> table);
    static void CheckFirst_SPEC_DAILY_REWARD();
    static std::shared_ptr<SPEC_PACKAGE_PRICE> Load_SPEC_PACKAGE_PRICE();
    static bool Save_SPEC_PACKAGE_PRICE(std::shared_ptr<SPEC_PACKAGE_PRICE> table);
    static void CheckFirst_SPEC_PACKAGE_PRICE();
    static std::shared_ptr<SPEC_PACKAGE_ITEM_M> Load_SPEC_PACKAGE_ITEM_M();
    static bool Save_SPEC_PACKAGE_ITEM_M(std::shared_ptr<SPEC_PACKAGE_ITEM_M> table);
    static void CheckFirst_SPEC_PACKAGE_ITEM_M();
    static std::shared_ptr<SPEC_ITEM_PRICE_M> Load_SPEC_ITEM_PRICE_M();
    static bool Save_SPEC_ITEM_PRICE_M(std::shared_ptr<SPEC_ITEM_PRICE_M> table);
    static void CheckFirst_SPEC_ITEM_PRICE_M();

    // The value of the last option row whose key is exactly name.
    static std::optional<std::string> GetOptionValue(std::string_view name);
    // The same as an integer; fallback when absent or malformed (logged).
    static int32_t GetOptionInt(std::string_view name, int32_t fallback);

    // ---- Price lists (E-J, cached, seeded)
    static std::shared_ptr<HoneyPriceDataTable> LoadHoneyPriceData();
    static bool SaveHoneyPriceData(std::shared_ptr<HoneyPriceDataTable> table);
    static void CheckFirst_HoneyPriceData();
    static std::shared_ptr<TokenPriceDataTable> LoadTokenPriceData();
    static bool SaveTokenPriceData(std::shared_ptr<TokenPriceDataTable> table);
    static void CheckFirst_TokenPriceDataTable();

    // ---- Pet tables (KV plain JSON text, cached; nullptr until present)
    static std::shared_ptr<SPEC_PetContainer> Load_SPEC_PET();
    static bool Save_SPEC_PET(std::shared_ptr<SPEC_PetContainer> table);
    static std::shared_ptr<SPEC_PetLevelContainer> Load_SPEC_PET_LEVEL();
    static bool Save_SPEC_PET_LEVEL(std::shared_ptr<SPEC_PetLevelContainer> table);

    // ---- Table versions (E-J)
    static std::shared_ptr<DataVersionInfo> Load_DATA_VERSION_INFO();
    static bool Save_DATA_VERSION_INFO(std::shared_ptr<DataVersionInfo> record);
    static std::shared_ptr<DataVersionInfo> Pre_Load_DATA_VERSION_INFO();
    static bool Pre_Save_DATA_VERSION_INFO(std::shared_ptr<DataVersionInfo> record);
    // Reads a version file; converts the old Protocol Buffers record of
    // older builds (rewriting the file as JSON).
    static std::shared_ptr<DataVersionInfo> LoadDataVersionInfo(const std::string& filePath);
    static bool SaveDataVersionInfo(const std::string& filePath, const DataVersionInfo& record);
    static void CheckFirst_DATA_VERSION_INFO();
    static std::shared_ptr<DataVersionInfoForGameMap> LoadDataVersionInfoForGameMap();
    static std::shared_ptr<DataVersionInfoForGameMap> LoadDataVersionInfoForGameMap(const std::string& filePath);
    static bool SaveDataVersionInfoForGameMap(std::shared_ptr<DataVersionInfoForGameMap> record);
    static bool SaveDataVersionInfoForGameMap(const std::string& filePath, std::shared_ptr<DataVersionInfoForGameMap> record);
    static bool SaveJsonDataForGameMap(int32_t version, int32_t maxGameMap);
    static void CheckFirst_DATA_VERSION_INFO_FOR_GAME_MAP();

    // ---- What the game server's answers write through the store
    // The login answer's table versions: [wire name, server version] pairs.
    // A changed "spec_game_map_m" version replaces the level map's
    // ServerVersion and MaxLevel; every other known table whose server
    // version is higher is listed in the returned request map {name: local
    // version} and its new version goes to the staging copy; a newer
    // "spec_option" also raises KeyName_NEED_UPDATE_NOTICE. The main version
    // file is left as it is until CommitTableVersions.
    static std::vector<std::pair<std::string, int32_t>> ApplyServerTableVersions(
        const std::vector<std::pair<std::string, std::string>>& serverVersions, int32_t maxGameMap);
    // The table download: replaces the whole table of a wire name
    // ("spec_option", "spec_game_map_m", "spec_game_zone_m", "spec_item_m",
    // "spec_daily_reward_m", "spec_package_price_m", "spec_package_item_m",
    // "spec_item_price_m", "spec_token_price_m") with the server's positional
    // rows and saves it. False for a name the store does not keep; DataError
    // (the stored table unchanged) on a malformed row or a repeated id.
    static bool ReplaceTableFromServer(std::string_view wireName, const std::vector<TableRow>& rows);
    // After a complete table download: the staging copy becomes the main file.
    static bool CommitTableVersions();
    // The map-data answer: sets each row into the level table under its gid
    // (replacing a row with the same gid), marks it current, then saves the
    // table and the level-map version record. DataError (nothing saved) on a
    // malformed row.
    static void MergeGameMapRows(const std::vector<TableRow>& rows);
    // Fills what a gate entry lacks with the defaults (the gate check of the
    // world map and the game-info copy use it): zid, stage_unlock "0",
    // open_key_cnt "1", key_cnt "0" and one "0" slot in send_uid per key.
    static void FillGateDefaults(USER_GAME_ZONE_ITEM& gate, int32_t zid);
    // A finished level: raises the entry's stars and best score where the
    // new ones are higher and puts it back as the last entry.
    static bool RecordLevelResult(int32_t level, int32_t stars, int32_t score);
    // Writes at once what the player paid or played for: the cached
    // LOCAL_INFO (lives, boosters) and USER_INFO, when they are loaded. The
    // write-behind flush at pause and quit stays; this is the write for the
    // end of a level, of a purchase and of a booster use.
    static bool SavePlayerProgress();

    // ---- Player records
    static std::shared_ptr<USER_INFO> Load_USER_INFO();
    static bool Save_USER_INFO(std::shared_ptr<USER_INFO> info);
    static std::shared_ptr<USER_INFO> Create_USER_INFO();
    static void CheckFirst_USER_INFO();

    static std::shared_ptr<LOCAL_INFO> Load_LOCAL_INFO();
    // Caches the record; writes it only when saveLocal is true (the rest
    // is written behind by Save_CacheData_LOCAL_INFO).
    static bool Save_LOCAL_INFO(std::shared_ptr<LOCAL_INFO> info, bool saveLocal);
    static bool Save_CacheData_LOCAL_INFO();
    static void CheckFirst_LOCAL_INFO();
    // The five booster counts "item_1,...,item_5".
    static std::string GetCurrentItemInfo();

    static std::shared_ptr<USER_GAME> Load_USER_GAME();
    static bool Save_USER_GAME(std::shared_ptr<USER_GAME> record);
    static std::shared_ptr<USER_GAME_ZONE> Load_USER_GAME_ZONE();
    static bool Save_USER_GAME_ZONE(std::shared_ptr<USER_GAME_ZONE> record);

    static std::shared_ptr<USER_DAILY_REWARD> Load_USER_DAILY_REWARD();
    static bool Save_USER_DAILY_REWARD(const USER_DAILY_REWARD& record);

    static void CheckFirst_USER_PET_FREE();
    static std::shared_ptr<USER_PET_FREE> Load_USER_PET_FREE();
    static bool Save_USER_PET_FREE(const USER_PET_FREE& record);
    static bool CONTAINS_USER_PET_FREE(int32_t index);

    static void CheckFirst_USER_PACK_CHK();
    static std::string Load_USER_PACK_CHK();
    static bool Save_USER_PACK_CHK(const std::string& mark);

    static std::shared_ptr<LOCAL_PET> Load_LOCAL_PET();
    static bool Save_LOCAL_PET(std::shared_ptr<LOCAL_PET> record);
    static int32_t Load_LOCAL_PET_USE_INDEX();
    static bool Save_LOCAL_PET_USE_INDEX(int32_t index);
    static int32_t Load_LOCAL_PET_TUTORIAL_SHOWN();
    static bool Save_LOCAL_PET_TUTORIAL_SHOWN(int32_t index);

    static std::shared_ptr<PurchaseHistoryList> LoadPurchseHistory();
    static bool SavePurchaseHistory(const PurchaseHistoryList& list);

    // ---- Friends and rankings (KV-E, read on every load; nullptr when absent)
    static std::string GetFacebookFriendsKey();
    static std::string FacebookInvitableFriendsKey();
    static std::string UserAppFriends();
    static std::shared_ptr<FB_FRIENDS> Load_FB_FRIENDS();
    static bool Save_FB_FRIENDS(const FB_FRIENDS& record);
    static void CheckFirst_FB_FRIENDS();
    static std::shared_ptr<FB_INVITABLE_FRIENDS> Load_FB_INVITABLE_FRIENDS();
    static bool Save_FB_INVITABLE_FRIENDS(const FB_INVITABLE_FRIENDS& record);
    static void CheckFirst_FB_INVITABLE_FRIENDS();
    // One ranking per user: the level does not enter the key.
    static std::shared_ptr<GAME_RANK> Load_GAME_RANK(int32_t level);
    static bool Save_GAME_RANK(const GAME_RANK& record, int32_t level);
    static std::shared_ptr<USER_APP_FRIENDS> Load_USER_APP_FRIENDS();
    static bool Save_USER_APP_FRIENDS(const USER_APP_FRIENDS& record);

    // ---- Pictures (see PictureCache.cpp)
    static void SetSocialLogin(std::weak_ptr<ISocialLogin> login);
    static bool IsSocialLoggedIn();
    static void CheckFirst_FB_PICTURES();
    static FZ2::Picture Load_DUMMY_PICTURE();
    static FZ2::Picture Load_DUMMY_FRIEND_PICTURE();
    static FZ2::Picture Load_FB_PICTURE(const std::string& id);
    static FZ2::Picture Load_FB_PLAYER_PICTURE();
    static std::string GetUserProfilePicSrc(const std::string& uid);
    // The graph service's base address (a setting of the build) and the
    // authority its certificate is checked against (empty: the system's).
    static void SetGraphBaseUrl(std::string url, std::string caFile = {});
    static const std::string& GraphBaseUrl();
    static const std::string& GraphCaFile();
    // The headers a download of `address` carries: the social login's token
    // ("Authorization: Bearer ...") for an address of the graph service,
    // nothing for any other address.
    static std::vector<std::pair<std::string, std::string>> GraphRequestHeaders(const std::string& address);
    static FZ2::Picture CopyTexture(SDL_Surface* texture);
    // Shows a picture as a new object under go: a sprite of the whole
    // picture pivoted at its centre, drawn at sorting order idx, local scale
    // (scale, scale, scale) and local position (x, y, z). Nothing (nullptr)
    // when the picture is absent. The layer argument is not used.
    static engine::GameObject* CreateImg(const FZ2::Picture& img2D, engine::GameObject* go, int idx, float scale,
                                         float posX, float posY, float posZ, int layer);

    // ---- Picture downloads (PictureDownloads.cpp)
    // Timed routines: start them on the routine host
    // (engine::Engine::StartRoutine) or co_await them inside a routine.
    // Only pictures at most 50 pixels wide are saved; a failed, timed-out or
    // too-wide download saves nothing. Nothing about a download is logged
    // with its address, which carries the access token. A picture that
    // another walk is already fetching is waited for, not fetched again.
    // The client the downloads use (by default the engine's HttpSystem).
    static void SetPictureHttpClient(std::weak_ptr<engine::HttpClient> client);
    static engine::Routine SaveTextureFromUrl(std::string imgPath, std::string imgId);
    static engine::Routine Save_FB_PLAYER_PICTURE();
    static engine::Routine Save_FB_PLAYER_PICTURE(std::string userId);
    static engine::Routine Save_FB_PICTURES_ALL();
    static engine::Routine Save_FB_INVITABLE_PICTURES_ALL();
    static engine::Routine Save_FB_ALL_PICTURES();
    // Pictures being downloaded right now (by file name).
    static size_t PictureDownloadsInFlight();
};

}  // namespace Tarnwick::LocalData
