// The save-data store: first run, identity, caches, versions, user switch
// and damaged files.
#include <gtest/gtest.h>

#include "data/codec/RecordFiles.h"
#include "data/keyvalue/DefineKey.h"
#include "data/store/StringHash.h"
#include "engine/core/Log.h"
#include "support/DataStoreFixture.h"

using namespace Tarnwick::LocalData;
using FZ2::SaveTool;
using LDM = LocalDataManager;

namespace {

// These names serve twice: as the file in the data folder and, behind "LocalData/", as the packed
// copy it is seeded from. The two pet tables are left out because their file name first goes
// through SaveTool::FileNameOf.
const char* kSeededTables[] = {
    DefineKey::FileName_SPEC_ITEM,          DefineKey::FileName_SPEC_HONEY_PRICE_M,
    DefineKey::FileName_SPEC_GAME_ZONE,     DefineKey::FileName_SPEC_GAME_MAP_M,
    DefineKey::FileName_SPEC_OPTION,        DefineKey::FileName_SPEC_DAILY_REWARD,
    DefineKey::FileName_SPEC_PACKAGE_PRICE, DefineKey::FileName_SPEC_PACKAGE_ITEM_M,
    DefineKey::FileName_SPEC_ITEM_PRICE_M,  DefineKey::FileName_SPEC_TOKEN_PRICE_M,
};

// True when every field that Fields visits holds the given value. The visitor receives a pointer
// to member as its last argument, so a table added to that list is checked here without touching
// this helper.
bool AllVersions(const FZ2::Data::DataVersionInfo& v, int32_t value) {
    bool all = true;
    // The running result stands on the left of &&, so one mismatch keeps it false whatever the
    // later fields hold.
    FZ2::Data::DataVersionInfo::Fields([&](int, const char*, auto m) { all = all && v.*m == value; });
    return all;
}

// The marker keeps a missing file apart from an empty one, since both would otherwise read as "".
// A missing file also differs from the junk text in the version-file test and so counts as changed
// there.
std::string Read(const std::string& name) { return engine::DataFolder::ReadText(name).value_or("<absent>"); }

// The kept-aside copies of a damaged file.
std::vector<std::filesystem::path> Aside(const std::filesystem::path& root, const std::string& file) {
    std::vector<std::filesystem::path> found;
    // With an error code the iterator starts at its end when "Damaged" does not exist, so a run
    // that has set nothing aside gives an empty list instead of an exception.
    std::error_code ec;
    // The name must begin with the file name plus a dot. The dot stops a longer name that merely
    // starts the same, such as the same profile with more digits in its id, from being counted.
    for (const auto& e : std::filesystem::directory_iterator(root / "Damaged", ec))
        if (e.path().filename().string().rfind(file + ".", 0) == 0) found.push_back(e.path());
    return found;
}

}  // namespace

// User ids are these hashes and the ids are part of the record file names, so a changed result
// would make a player's existing files unreachable. The cases take in the empty text, a negative
// result and characters beyond ASCII. In the last check the length 3 is given by hand, because a
// view made from the bare literal would already stop at the zero and never test the walk.
TEST(StringHash, KnownValues) {
    struct Case {
        const char* text;
        int32_t hash;
    } cases[] = {{"", 371857150},           {"a", 372029373},         {"ab", 1093630535},
                 {"device-abc", -1339248447}, {"1234567890", -1505891123}, {"10158473920461", 1124983653},
                 {"蜂🐝", 922689682}};
    for (const auto& c : cases) EXPECT_EQ(StringHash(std::string_view(c.text)), c.hash) << c.text;
    // A code unit of 0 ends the walk.
    EXPECT_EQ(StringHash(std::u16string_view(u"a\0b", 3)), StringHash(std::string_view("a")));
}

TEST_F(DataStoreFixture, FreshInstallSeedsCopiesVersionsAndDefaults) {
    Boot();
    // This is the hash of the fixture's default device id; with no saved "UserID" the store falls
    // back to it. The same number ends the profile's file name further down.
    EXPECT_EQ(LDM::UserId(), 1122747849);
    EXPECT_TRUE(LDM::IsUserIdValid());
    for (const char* name : kSeededTables) {
        auto packed = engine::Resources::ReadBytes(std::string("LocalData/") + name);
        // This has to stop the test: if the packed copy were missing, an absent file on both sides
        // would compare equal below and the seeding would seem to work.
        ASSERT_TRUE(packed) << name;
        EXPECT_EQ(engine::DataFolder::ReadBytes(name), packed) << name;
    }
    for (const char* name : {DefineKey::FileName_SPEC_PET, DefineKey::FileName_SPEC_PET_LEVEL})
        EXPECT_EQ(engine::DataFolder::ReadBytes(SaveTool::FileNameOf(name)),
                  engine::Resources::ReadBytes(std::string("LocalData/") + SaveTool::FileNameOf(name)));
    EXPECT_TRUE(AllVersions(*LDM::Load_DATA_VERSION_INFO(), 9000));
    EXPECT_TRUE(AllVersions(*LDM::Pre_Load_DATA_VERSION_INFO(), 9000));
    auto mapVersions = LDM::LoadDataVersionInfoForGameMap();
    EXPECT_EQ(mapVersions->ServerVersion, 9000);
    // The packed levels count as current.
    auto levels = LDM::Load_SPEC_GAME_MAP_M();
    ASSERT_TRUE(levels->SPEC_GAME_MAP_M_Dic);
    ASSERT_GE(levels->SPEC_GAME_MAP_M_Dic->Count(), 10u);
    // A level is current when its own entry equals ServerVersion. All packed levels must therefore
    // have an entry of 9000, which also means At() finds each gid of the table.
    for (const auto& [gid, row] : *levels->SPEC_GAME_MAP_M_Dic)
        EXPECT_EQ(mapVersions->EachStageVersionDictionary->At(gid), 9000);
    ASSERT_TRUE(gameMapVersionData_);
    // Both sides are dereferenced, so this compares contents: the fixture's copy has to match what
    // the store loads, whether or not they are one object.
    EXPECT_EQ(*gameMapVersionData_, *mapVersions);

    auto info = LDM::Load_USER_INFO();
    EXPECT_EQ(info->uid, "1122747849");
    EXPECT_EQ(info->gid, 1);
    EXPECT_EQ(info->max_heart, 5);
    EXPECT_EQ(info->fb_credit, "10");
    EXPECT_EQ(info->start_unix_time, "10000");
    EXPECT_EQ(info->message, "0");
    EXPECT_EQ(info->like_app, 5);
    EXPECT_TRUE(LDM::NewUserInfoCreated());
    EXPECT_TRUE(engine::DataFolder::Exists("mXRenTKgLy_voxtel1122747849"));
    auto local = LDM::Load_LOCAL_INFO();
    EXPECT_EQ(local->player_id, "-1");
    EXPECT_EQ(local->heart, 5);
    EXPECT_EQ(local->heart_process_time, 1200);  // BONUS_TERM of the seed options
    EXPECT_EQ(heartProcessTime_, 1200);
    EXPECT_EQ(LDM::GetCurrentItemInfo(), "2,2,2,1,2");
    EXPECT_EQ(LDM::Load_FB_FRIENDS()->FB_FRIENDS_Dic->Count(), 0u);
    EXPECT_EQ(LDM::Load_FB_INVITABLE_FRIENDS()->FB_INVITABLE_FRIENDS_Dic->Count(), 0u);
    for (const char* picture : {"-1.png", "dummy.png", "dummy_friend_1.png", "dummy_friend_2.png"})
        EXPECT_TRUE(SaveTool::Exists(picture, false)) << picture;
    EXPECT_EQ(LDM::GetOptionValue("MAX_LEVEL"), "500");
    EXPECT_EQ(LDM::Load_SPEC_PET()->SPEC_PET_ITEM_Dic->size(), 3u);
}

TEST_F(DataStoreFixture, WithoutPackedCopiesTheLevelTableIsThePlaceholder) {
    // The roots must change before Boot, because Boot does the seeding and would already have
    // copied the packed tables.
    engine::Resources::SetRoots({folder_->Path() / "no-assets"});
    Boot();
    auto bytes = RecordFile::Unwrap(Read(DefineKey::FileName_SPEC_GAME_MAP_M));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), (std::vector<uint8_t>{0x0A, 0x04, 0x08, 0x00, 0x12, 0x00}));
    EXPECT_FALSE(engine::DataFolder::Exists(DefineKey::FileName_SPEC_ITEM));
    EXPECT_EQ(heartProcessTime_, 100);  // no option table: 100 s
    // Capturing starts after Boot, so the error found below comes from this load and not from
    // something logged while seeding.
    engine::LogCapture log;
    auto items = LDM::Load_SPEC_ITEM();  // logged, empty, not a crash
    EXPECT_EQ(items->SPEC_ITEM_Dic->Count(), 0u);
    EXPECT_TRUE(log.Contains(DefineKey::FileName_SPEC_ITEM, engine::LogLevel::Error));
}

TEST_F(DataStoreFixture, NegativeDeviceHashGivesNegativeIdAndNames) {
    // Set before Boot, which takes the user id from the device id. The minus sign then goes into
    // the file names unchanged, and the records are created even though IsUserIdValid reports
    // false for such an id.
    deviceId_ = "device-abc";
    Boot();
    EXPECT_EQ(LDM::UserId(), -1339248447);
    EXPECT_FALSE(LDM::IsUserIdValid());
    EXPECT_TRUE(engine::DataFolder::Exists("mXRenTKgLy_voxtel-1339248447"));
    EXPECT_TRUE(engine::DataFolder::Exists("BjdMitbIyI_new_voxtel-1339248447.es3"));
    EXPECT_FALSE(SaveTool::Exists("UserID"));  // the device hash itself is never saved here
}

// A saved id wins over the device hash only if it is acceptable: -7 is passed over, 39616854 is
// taken. The saves happen while the store is down, so the following Boot is what reads them.
TEST_F(DataStoreFixture, SavedUserIdRules) {
    SaveTool::Save("UserID", int32_t(-7));
    Boot();
    EXPECT_EQ(LDM::UserId(), 1122747849);  // -7 ignored for the device hash
    Kill();
    SaveTool::Save("UserID", int32_t(39616854));
    Boot();
    EXPECT_EQ(LDM::UserId(), 39616854);
    EXPECT_EQ(LDM::GetSavedUserId(), 39616854);
    // The saved 39616854 is not the hash of this device's id, so the comparison fails; that is how
    // a logged-in account differs from the device guest.
    EXPECT_FALSE(LDM::CompareSavedUserIdAndDeviceIdHashCode());
}

// Whether a version file counts as present at boot depends on its length and not on its content.
// Both files are tried on either side of their limit: 9 characters are replaced and 10 kept for
// the table versions, 2 replaced and 3 kept for the map versions. The kept junk is still
// unreadable; dealing with that is left to the loaders.
TEST_F(DataStoreFixture, PresentRulesOfTheVersionFiles) {
    struct Case {
        const char* file;
        size_t size;
        bool rewritten;
    } cases[] = {{DefineKey::FileName_DATA_VERSION_INFO, 9, true},
                 {DefineKey::FileName_DATA_VERSION_INFO, 10, false},
                 {DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, 2, true},
                 {DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, 3, false}};
    for (const auto& c : cases) {
        // The first Boot creates the normal files, the junk then replaces one of them, and the
        // second Boot has to judge it. Kill in between drops whatever the store holds in memory.
        Boot();
        std::string junk(c.size, 'x');
        engine::DataFolder::WriteText(c.file, junk);
        Kill();
        Boot();
        EXPECT_EQ(Read(c.file) != junk, c.rewritten) << c.file << " " << c.size;
        Kill();
    }
}

TEST_F(DataStoreFixture, WriteBehindNeedsTheFlush) {
    Boot();
    auto local = LDM::Load_LOCAL_INFO();
    // The loaded record is the cached object itself, so this change shows in memory at once. Only
    // a Kill and a new Boot can tell whether it reached the file: 2 is lost and the default 5
    // returns, whereas 3 survives because the cache was flushed first.
    local->heart = 2;
    LDM::Save_LOCAL_INFO(local, false);
    Kill();  // killed without a pause
    Boot();
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 5);
    local = LDM::Load_LOCAL_INFO();
    local->heart = 3;
    LDM::Save_LOCAL_INFO(local, false);
    LDM::Save_CacheData_LOCAL_INFO();  // the pause
    Kill();
    Boot();
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 3);
}

TEST_F(DataStoreFixture, CachedLoadsReturnTheSameObject) {
    Boot();
    // These compare pointers, not contents. Code that changes a loaded record therefore changes it
    // for everyone who loads it afterwards, even before a save.
    EXPECT_EQ(LDM::Load_USER_INFO(), LDM::Load_USER_INFO());
    EXPECT_EQ(LDM::Load_SPEC_ITEM(), LDM::Load_SPEC_ITEM());
    EXPECT_EQ(LDM::Load_LOCAL_INFO(), LDM::Load_LOCAL_INFO());
    EXPECT_NE(LDM::Load_USER_DAILY_REWARD(), LDM::Load_USER_DAILY_REWARD());  // read on every load
    auto item = LDM::Load_SPEC_ITEM();
    EXPECT_EQ(item->SPEC_ITEM_Dic->At(11)->normal_cnt, "5");
    EXPECT_EQ(item->SPEC_ITEM_Dic->Count(), 13u);
}

TEST_F(DataStoreFixture, TableVersionStagingAndPromotion) {
    Boot();
    // A table is asked for when the server's number is higher than the local one. 9001 against
    // 9000 requests the item table; 8000 against 9000 leaves the option table alone.
    auto request = LDM::ApplyServerTableVersions({{"spec_item_m", "9001"}, {"spec_option", "8000"}}, 600);
    ASSERT_EQ(request.size(), 1u);
    // The request carries the version held now, 9000, and not the server's 9001.
    EXPECT_EQ(request[0], (std::pair<std::string, int32_t>("spec_item_m", 9000)));
    // The new number waits in the staging record while the main record stays at 9000.
    // CommitTableVersions moves it over, so a download that breaks off before the commit leaves
    // the old number in place and the table is still seen as out of date.
    EXPECT_EQ(LDM::Pre_Load_DATA_VERSION_INFO()->spec_item, 9001);
    EXPECT_EQ(LDM::Load_DATA_VERSION_INFO()->spec_item, 9000);
    EXPECT_FALSE(SaveTool::Exists(DefineKey::KeyName_NEED_UPDATE_NOTICE));
    LDM::CommitTableVersions();
    EXPECT_EQ(LDM::Load_DATA_VERSION_INFO()->spec_item, 9001);
    EXPECT_EQ(LDM::Load_DATA_VERSION_INFO()->spec_option, 9000);

    // A newer option table raises the update notice; a lower map version
    // still replaces the map's ServerVersion.
    request = LDM::ApplyServerTableVersions({{"spec_game_map_m", "8000"}, {"spec_option", "9100"}}, 700);
    EXPECT_EQ(request.size(), 1u);
    EXPECT_TRUE(SaveTool::Load<bool>(DefineKey::KeyName_NEED_UPDATE_NOTICE));
    auto map = LDM::LoadDataVersionInfoForGameMap();
    EXPECT_EQ(map->ServerVersion, 8000);
    // MaxLevel comes from the second argument of the call, and it replaces the earlier 600.
    EXPECT_EQ(map->MaxLevel, 700);
    EXPECT_EQ(map->EachStageVersionDictionary->At(1), 9000);  // old entries stay, all stale now
    // The fixture's copy has to follow the change as well, or users of that copy would go on
    // comparing levels with the old ServerVersion.
    EXPECT_EQ(gameMapVersionData_->ServerVersion, 8000);
}

TEST_F(DataStoreFixture, OldVersionFileIsConverted) {
    Boot();
    // An old-format record with three distinct numbers, so that a mix-up of fields in the
    // conversion would show.
    DATA_VERSION_INFO old;
    old.spec_option = 11;
    old.spec_game_map_m = 22;
    old.spec_item_price_m = 33;
    ProtoBufManager::SerializeProtoObject(DefineKey::FileName_DATA_VERSION_INFO, old);
    // With the map version file gone, its ServerVersion can come only from the old record's
    // spec_game_map_m, here 22. The map loader is called first on purpose: it must manage the
    // conversion without the table-version loader having run before it.
    engine::DataFolder::Delete(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP);
    auto map = LDM::LoadDataVersionInfoForGameMap();  // converted from the old record first
    EXPECT_EQ(map->ServerVersion, 22);
    EXPECT_EQ(map->MaxLevel, 0);
    auto v = LDM::Load_DATA_VERSION_INFO();
    EXPECT_EQ(v->spec_option, 11);
    EXPECT_EQ(v->spec_game_map_m, 22);
    EXPECT_EQ(v->spec_item_price_m, 33);
    // A number left unset in the old record arrives as 0, which is lower than any positive server
    // version. The token price version comes out as 9000 instead.
    EXPECT_EQ(v->spec_item, 0);
    EXPECT_EQ(v->spec_token_price_m, 9000);
    // The file is now on the JSON road.
    EXPECT_EQ(ProtoBufAlternativeManager::DeserializeProtoObject<FZ2::Data::DataVersionInfo>(
                  DefineKey::FileName_DATA_VERSION_INFO),
              *v);
}

TEST_F(DataStoreFixture, DamagedVersionFileStartsAgainFromFirstRun) {
    Boot();
    // At 30 characters this text passes the length check used at boot, so it is the reading that
    // must detect the damage. The loader meets it without a restart, which shows that this record
    // is not served from memory here.
    engine::DataFolder::WriteText(DefineKey::FileName_DATA_VERSION_INFO, "this is not an envelope at all");
    engine::LogCapture log;
    EXPECT_TRUE(AllVersions(*LDM::Load_DATA_VERSION_INFO(), 9000));
    EXPECT_TRUE(log.Contains("table-version file", engine::LogLevel::Error));
    EXPECT_EQ(engine::DataFolder::ListByPrefix(DefineKey::FileName_DATA_VERSION_INFO).size(), 2u);  // main and staging only
    // The damaged text is moved into the "Damaged" folder, not deleted, and stays out of the
    // listing by prefix above.
    EXPECT_EQ(Aside(folder_->Path(), DefineKey::FileName_DATA_VERSION_INFO).size(), 1u);
}

// Leaving the device guest for an account carries part of the progress. The values set here all
// differ from those of a new record, so each check can tell a carried field from a fresh one.
TEST_F(DataStoreFixture, GuestProgressCarriesIntoANewAccount) {
    Boot();  // the device guest
    auto info = LDM::Load_USER_INFO();
    info->gid = 37;
    info->fb_credit = "120";
    info->ticket = 9;
    LDM::Save_USER_INFO(info);
    auto local = LDM::Load_LOCAL_INFO();
    local->heart = 3;
    local->heart_process_time = 77;
    local->item_1 = 11;
    local->item_2 = 12;
    local->item_3 = 13;
    local->item_4 = 14;
    local->item_5 = 15;
    local->heart_unlimited_time = 500;
    local->isOnGate = true;
    LDM::Save_LOCAL_INFO(local, false);  // only cached so far
    // The arguments are level, stars and score; the record is later looked up under the text key
    // "36".
    LDM::RecordLevelResult(36, 3, 4200);
    const int before = startDataRefreshes_;

    const int32_t account = StringHash(std::string_view("fb:1001"));
    // Carried over are gid, honey in fb_credit, the hearts and their timer, the first four items,
    // the gate flag and the level results. Left behind are tickets (9 becomes 0), item_5 (15
    // becomes 2) and unlimited heart time (500 becomes 0). The uid is set to the new account.
    LDM::ChangeUserID(account);
    EXPECT_EQ(LDM::UserId(), account);
    EXPECT_EQ(SaveTool::Load<int32_t>("UserID"), account);
    EXPECT_EQ(startDataRefreshes_, before + 1);
    auto newInfo = LDM::Load_USER_INFO();
    EXPECT_EQ(newInfo->gid, 37);
    EXPECT_EQ(newInfo->fb_credit, "120");
    EXPECT_EQ(newInfo->ticket, 0);
    EXPECT_EQ(newInfo->uid, std::to_string(account));
    auto newLocal = LDM::Load_LOCAL_INFO();
    EXPECT_EQ(newLocal->heart, 3);
    EXPECT_EQ(newLocal->heart_process_time, 77);
    EXPECT_EQ(newLocal->item_1, 11);
    EXPECT_EQ(newLocal->item_4, 14);
    EXPECT_EQ(newLocal->item_5, 2);
    EXPECT_EQ(newLocal->heart_unlimited_time, 0);
    EXPECT_TRUE(newLocal->isOnGate);
    ASSERT_TRUE(LDM::Load_USER_GAME());
    EXPECT_EQ(LDM::Load_USER_GAME()->USER_GAME_Dic->At("36")->best_score, "4200");
    // Written through, not only cached.
    Kill();
    SaveTool::Save("UserID", account);
    Boot();
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->item_3, 13);
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 37);
    // The guest's own cached record was written under the guest's id first.
    auto guestLocal = RecordJson::FromText<LOCAL_INFO>(
        *SaveTool::LoadEncrypt<std::optional<std::string>>("BjdMitbIyI_new_voxtel1122747849"));
    // The 15 had only been cached, so finding it in the guest's file proves that the switch
    // flushes before it changes the id. In the other order the guest's record would be written
    // under the account's name.
    EXPECT_EQ(guestLocal.item_5, 15);
}

TEST_F(DataStoreFixture, ExistingAccountKeepsItsOwnRecordsApartFromTheCarriedFields) {
    Boot();
    // The account needs a record of its own before the second login, so the test goes guest,
    // account, guest, account. The second entry then shows which fields the guest overwrites in an
    // existing record and which it leaves.
    const int32_t account = StringHash(std::string_view("fb:1002"));
    LDM::ChangeUserID(account);  // a guest with new-record values carries them over
    auto local = LDM::Load_LOCAL_INFO();
    local->item_5 = 9;
    local->heart_unlimited_time = 40;
    LDM::Save_LOCAL_INFO(local, true);
    // Back to the guest (not a guest switch: carries nothing), then in again.
    LDM::ChangeUserID(StringHash(std::string_view(deviceId_)));
    auto guest = LDM::Load_LOCAL_INFO();
    guest->heart = 1;
    LDM::Save_LOCAL_INFO(guest, true);
    LDM::ChangeUserID(account);
    local = LDM::Load_LOCAL_INFO();
    // The account had 5 hearts from its first login; the guest's 1 replaces them, even though the
    // account already existed.
    EXPECT_EQ(local->heart, 1);                // carried
    EXPECT_EQ(local->item_5, 9);               // the account's own
    EXPECT_EQ(local->heart_unlimited_time, 40);
}

TEST_F(DataStoreFixture, SwitchBetweenAccountsCarriesNothing) {
    Boot();
    const int32_t first = StringHash(std::string_view("fb:1001"));
    const int32_t second = StringHash(std::string_view("fb:1003"));
    // This first step leaves the guest; the step to the second id starts from an account, and that
    // is the one that must carry nothing. Level 80 and the result for level 5 would show up in the
    // second user's records if it did.
    LDM::ChangeUserID(first);
    auto info = LDM::Load_USER_INFO();
    info->gid = 80;
    LDM::Save_USER_INFO(info);
    LDM::RecordLevelResult(5, 2, 100);
    LDM::ChangeUserID(second);
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 1);
    // A user without results gets no record at all, not an empty one, so callers have to test the
    // result before using it.
    EXPECT_FALSE(LDM::Load_USER_GAME());  // never the previous user's record
    EXPECT_EQ(LDM::Load_USER_INFO()->uid, std::to_string(second));
}

TEST_F(DataStoreFixture, SameIdSavesUserIdAndRefreshesOnly) {
    Boot();
    auto info = LDM::Load_USER_INFO();
    const int before = startDataRefreshes_;
    LDM::ChangeUserID(LDM::UserId());
    // Equal pointers mean the cached profile was neither dropped nor read again.
    EXPECT_EQ(LDM::Load_USER_INFO(), info);  // nothing reloaded
    EXPECT_EQ(SaveTool::Load<int32_t>("UserID"), LDM::UserId());
    EXPECT_EQ(startDataRefreshes_, before + 1);
}

TEST_F(DataStoreFixture, GuestWithMalformedHoneyStillLogsIn) {
    Boot();
    auto info = LDM::Load_USER_INFO();
    // Not a number, so it cannot be carried. The account gets "0" with a warning, not the "10" of
    // a new profile, and the level still moves across: one bad field must not stop the login.
    info->fb_credit = "lots";
    info->gid = 12;
    LDM::Save_USER_INFO(info);
    engine::LogCapture log;
    const int32_t account = StringHash(std::string_view("fb:1001"));
    LDM::ChangeUserID(account);
    EXPECT_EQ(LDM::UserId(), account);
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 12);
    EXPECT_EQ(LDM::Load_USER_INFO()->fb_credit, "0");
    EXPECT_TRUE(log.Contains("honey", engine::LogLevel::Warning));
}

TEST_F(DataStoreFixture, DamagedGameTableIsSeededAgainAndDownloadedAgain) {
    Boot();
    auto v = LDM::Load_DATA_VERSION_INFO();
    // Raises the version above the packed 9000 in both the main and the staging record. When the
    // damaged table is replaced by the packed copy, the number has to fall back to 9000; if 9005
    // stayed, the older packed rows would pass for the newer table and not be requested.
    v->spec_item = 9005;
    LDM::Save_DATA_VERSION_INFO(v);
    LDM::Pre_Save_DATA_VERSION_INFO(v);
    engine::DataFolder::WriteText(DefineKey::FileName_SPEC_ITEM, std::string(40, 'A'));
    // The item table is cached once loaded, so the restart is needed for the load below to reach
    // the damaged file.
    Kill();
    Boot();
    engine::LogCapture log;
    auto items = LDM::Load_SPEC_ITEM();
    EXPECT_EQ(items->SPEC_ITEM_Dic->Count(), 13u);
    EXPECT_TRUE(log.Contains(DefineKey::FileName_SPEC_ITEM, engine::LogLevel::Error));
    EXPECT_EQ(engine::DataFolder::ReadBytes(DefineKey::FileName_SPEC_ITEM),
              engine::Resources::ReadBytes(std::string("LocalData/") + DefineKey::FileName_SPEC_ITEM));
    EXPECT_EQ(LDM::Load_DATA_VERSION_INFO()->spec_item, 9000);  // asked for again at the next login
}

TEST_F(DataStoreFixture, DamagedProfileFallsBackAndIsKeptAside) {
    Boot();
    const std::string file = "mXRenTKgLy_voxtel1122747849";
    // Both a long and a short piece of junk must count as damage; a very short file may not be
    // quietly taken for a missing one.
    for (std::string damage : {std::string("garbage that is long enough"), std::string("short")}) {
        engine::DataFolder::WriteText(file, damage);
        Kill();
        // Capturing starts before Boot, so the error is caught whether the profile is read during
        // startup or by the load below.
        engine::LogCapture log;
        Boot();
        auto info = LDM::Load_USER_INFO();
        EXPECT_EQ(info->gid, 1);
        EXPECT_TRUE(log.Contains("player profile", engine::LogLevel::Error)) << damage;
        // In the second round the first round's copy is in the folder too, so the test looks for
        // one copy with exactly this round's bytes instead of expecting a single file.
        bool kept = false;
        for (const auto& path : Aside(folder_->Path(), file))
            kept = kept || engine::ReadFile(path) == engine::Bytes(damage.begin(), damage.end());
        EXPECT_TRUE(kept) << damage;
        // The identifier check lists profiles by name: it never sees a kept file.
        EXPECT_EQ(engine::DataFolder::ListByPrefix(file), std::vector<std::string>{file});
    }
}

TEST_F(DataStoreFixture, DamagedKeyRecordsFallBackAndAreKeptAside) {
    Boot();
    // Two kinds of damage: text that cannot be read at all, and below it well-formed JSON that
    // lacks the expected key. Both have to give default records and a kept copy.
    engine::DataFolder::WriteText("BjdMitbIyI_new_voxtel1122747849.es3", std::string(48, 'z'));
    engine::DataFolder::WriteText("cAffDuUWPP_voxtel1122747849.es3", "{}");
    Kill();
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 5);
    EXPECT_EQ(LDM::Load_USER_DAILY_REWARD()->days, "1");
    EXPECT_EQ(Aside(folder_->Path(), "BjdMitbIyI_new_voxtel1122747849.es3").size(), 1u);
    EXPECT_EQ(Aside(folder_->Path(), "cAffDuUWPP_voxtel1122747849.es3").size(), 1u);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(DataStoreFixture, CrashDuringProfileSaveKeepsTheOldProfile) {
    Boot();
    auto info = LDM::Load_USER_INFO();
    info->gid = 20;
    LDM::Save_USER_INFO(info);
    // This already changes the cached object, so memory says 21 whatever becomes of the save. The
    // restart is what shows the file, which still holds 20 because the new content takes the old
    // file's place only by the rename.
    info->gid = 21;
    engine::DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(LDM::Save_USER_INFO(info));
    Kill();
    Boot();
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 20);
}

TEST_F(DataStoreFixture, MalformedOptionNumbersFallBack) {
    Boot();
    auto options = std::make_shared<SPEC_OPTION>();
    auto& dic = options->SPEC_OPTION_Dic.emplace();
    // Options are looked up by name and not by row id, so MAX_LEVEL can occur twice: rows 2 and 3
    // give 300 and 400, and 400 is returned. The fallback 4090 is not used.
    dic.Add(1, SPEC_OPTION_ITEM{1, "BONUS_TERM", "600"});
    dic.Add(2, SPEC_OPTION_ITEM{2, "MAX_LEVEL", "300"});
    dic.Add(3, SPEC_OPTION_ITEM{3, "MAX_LEVEL", "400"});
    LDM::Save_SPEC_OPTION(options);
    EXPECT_EQ(LDM::GetOptionInt("MAX_LEVEL", 4090), 400);  // the later row counts
    dic.At(1)->value = "ten minutes";
    LDM::Save_SPEC_OPTION(options);
    engine::LogCapture log;
    // InitData reads the options again without a restart. "ten minutes" is no number, so the heart
    // time falls back to 100, the same value as with no option table, and the warning names the
    // option.
    LDM::InitData();
    EXPECT_EQ(heartProcessTime_, 100);
    EXPECT_TRUE(log.Contains("BONUS_TERM", engine::LogLevel::Warning));
}

TEST_F(DataStoreFixture, PetRecordsGainMissingPets) {
    Boot();
    LOCAL_PET pets;
    // Only pet "2" is stored, while the pet table has three. Loading adds "1" and "3" at level "0"
    // and leaves the stored level "3" alone.
    pets.LOCAL_PET_Dic.emplace().Add("2", LOCAL_PET_ITEM{"2", "3", "0"});
    SaveTool::SaveEncrypt(DefineKey::FileName_LOCAL_PET, RecordJson::ToText(pets));
    auto loaded = LDM::Load_LOCAL_PET();
    ASSERT_EQ(loaded->LOCAL_PET_Dic->Count(), 3u);
    EXPECT_EQ(loaded->LOCAL_PET_Dic->At("1")->p_lv, "0");
    EXPECT_EQ(loaded->LOCAL_PET_Dic->At("3")->free_end_time, "0");
    EXPECT_EQ(loaded->LOCAL_PET_Dic->At("2")->p_lv, "3");
    // Reads the stored text directly, past the loader, to prove that the added pets were written
    // back and not just put into the returned object.
    auto stored = RecordJson::FromText<LOCAL_PET>(*SaveTool::LoadEncrypt<std::optional<std::string>>(DefineKey::FileName_LOCAL_PET));
    EXPECT_EQ(stored, *loaded);
    EXPECT_EQ(LDM::Load_LOCAL_PET_USE_INDEX(), 1);
    EXPECT_EQ(LDM::Load_LOCAL_PET_TUTORIAL_SHOWN(), 0);
    LDM::Save_LOCAL_PET_USE_INDEX(3);
    EXPECT_EQ(LDM::Load_LOCAL_PET_USE_INDEX(), 3);
}

TEST_F(DataStoreFixture, SmallPlayerRecords) {
    Boot();
    // The first load is also a write: the key does not exist before it and holds the default "1"
    // afterwards.
    EXPECT_FALSE(SaveTool::Exists("KDLqSJwrkc_voxtel1122747849"));
    EXPECT_EQ(LDM::Load_USER_PACK_CHK(), "1");
    EXPECT_TRUE(SaveTool::Exists("KDLqSJwrkc_voxtel1122747849"));
    LDM::Save_USER_PACK_CHK("0");
    EXPECT_EQ(LDM::Load_USER_PACK_CHK(), "0");
    EXPECT_FALSE(LDM::CONTAINS_USER_PET_FREE(1));
    USER_PET_FREE free;
    free.USER_PET_FREE_List = std::vector<Text>{"1", "3"};
    LDM::Save_USER_PET_FREE(free);
    EXPECT_TRUE(LDM::CONTAINS_USER_PET_FREE(3));
    EXPECT_FALSE(LDM::LoadPurchseHistory());
    LDM::SavePurchaseHistory({PurchaseHistory{1, 199, "starter"}, PurchaseHistory{2, 499, "honey"}});
    EXPECT_EQ(LDM::LoadPurchseHistory()->size(), 2u);
    // Key files holding null give nothing.
    SaveTool::SaveEncrypt("WcZtSxQuxJ_voxtel1122747849", "null");
    EXPECT_FALSE(LDM::Load_USER_GAME());
}

TEST_F(DataStoreFixture, OneRankingPerUser) {
    Boot();
    GAME_RANK r12, r40;
    r12.GAME_RANK_Dic.emplace().Add("7", GAME_RANK_ITEM{"7", "100"});
    r40.GAME_RANK_Dic.emplace().Add("8", GAME_RANK_ITEM{"8", "900"});
    LDM::Save_GAME_RANK(r12, 12);
    LDM::Save_GAME_RANK(r40, 40);
    // The level passed to the save does not select a separate record: the ranking for 40 replaces
    // the one for 12, and asking for 12 returns it. Callers cannot keep several levels' rankings
    // side by side.
    EXPECT_EQ(*LDM::Load_GAME_RANK(12), r40);
}

TEST_F(DataStoreFixture, LevelRowsMergeAndBecomeCurrent) {
    Boot();
    // Sets the server's map version to 9100 first, because merging stamps the arriving levels with
    // that number. Level 3 becomes 9100, while level 4 stays at 9000 and so remains out of date.
    LDM::SaveJsonDataForGameMap(9100, 500);
    // Values are matched by position: the first column is the gid and the second the balls.
    // "R1,R1" is one column in spite of its comma.
    TableRow row = {"3", "40", "100", "200", "300", "1", "2", "3", "1", "R1,R1", "0", "N1:100", "1", "1"};
    LDM::MergeGameMapRows({row});
    auto table = LDM::Load_SPEC_GAME_MAP_M();
    EXPECT_EQ(table->SPEC_GAME_MAP_M_Dic->At(3)->balls, "40");
    EXPECT_EQ(table->SPEC_GAME_MAP_M_Dic->At(4)->gid, 4);  // others kept
    auto versions = LDM::LoadDataVersionInfoForGameMap();
    EXPECT_EQ(versions->EachStageVersionDictionary->At(3), 9100);
    EXPECT_EQ(versions->EachStageVersionDictionary->At(4), 9000);
    // A malformed row changes nothing.
    TableRow bad = row;
    bad[0] = "three";
    EXPECT_THROW(LDM::MergeGameMapRows({bad}), DataError);
    EXPECT_THROW(LDM::MergeGameMapRows({TableRow{"5", "1"}}), DataError);
    Kill();
    Boot();
    EXPECT_EQ(LDM::Load_SPEC_GAME_MAP_M()->SPEC_GAME_MAP_M_Dic->At(3)->balls, "40");
}

TEST_F(DataStoreFixture, LevelResultsOnlyRise) {
    Boot();
    LDM::RecordLevelResult(7, 2, 5000);
    LDM::RecordLevelResult(8, 1, 100);
    // Lower than level 7's first result in both stars and score, so neither value changes. The
    // entry is still taken out and added again at the end, which leaves "8" at the front.
    LDM::RecordLevelResult(7, 1, 3000);
    auto game = LDM::Load_USER_GAME();
    EXPECT_EQ(game->USER_GAME_Dic->At("7")->star_point, "2");
    EXPECT_EQ(game->USER_GAME_Dic->At("7")->best_score, "5000");
    EXPECT_EQ(game->USER_GAME_Dic->begin()->first, "8");  // 7 was put back last
}

TEST(TableRows, ZoneColumnsFollowFieldNumbers) {
    // Each column is given a different value so that a shifted one is noticed: the sixth, "600",
    // must land in key_waiting_time and the seventh, "7", in key_t_price. The checks below refuse
    // a repeated id, an id that is no number and a row with too few columns.
    auto table = TableFromRows<SPEC_GAME_ZONE>({{"4", "r", "t", "3", "30", "600", "7"}});
    const auto& gate = *table.SPEC_GAME_ZONE_Dic->At(4);
    EXPECT_EQ(gate.key_waiting_time, "600");
    EXPECT_EQ(gate.key_t_price, "7");
    EXPECT_THROW(TableFromRows<SPEC_OPTION>({{"1", "a", "b"}, {"1", "c", "d"}}), DataError);
    EXPECT_THROW(TableFromRows<SPEC_OPTION>({{"x", "a", "b"}}), DataError);
    EXPECT_THROW(TableFromRows<SPEC_OPTION>({{"1", "a"}}), DataError);
}

TEST_F(DataStoreFixture, SetDeviceIdNeedsTheNativeBridge) {
    Boot();
    const int32_t before = LDM::UserId();
    // Without the native hook the new device id could not be kept, so the call changes nothing.
    // Once the hook is there, the id is handed to it and the user id becomes the hash of the new
    // device id, saved as "UserID".
    LDM::SetDeviceId("other-device");
    EXPECT_EQ(LDM::UserId(), before);
    std::string stored;
    // Works on a copy of the current hooks and changes one entry, so the fixture's other callbacks
    // stay in place when the set is installed again.
    auto hooks = LDM::Hooks();
    hooks.setNativeDeviceId = [&](const std::string& id) { stored = id; };
    LDM::SetHooks(hooks);
    LDM::SetDeviceId("other-device");
    EXPECT_EQ(stored, "other-device");
    EXPECT_EQ(LDM::UserId(), StringHash(std::string_view("other-device")));
    EXPECT_EQ(SaveTool::Load<int32_t>("UserID"), LDM::UserId());
}

TEST_F(DataStoreFixture, TableDownloadReplacesWholeTables) {
    Boot();
    EXPECT_TRUE(LDM::ReplaceTableFromServer("spec_option", {{"7", "BONUS_TERM", "900"}}));
    // The single new row is all that remains: a download replaces the table, unlike the level
    // rows, which are merged.
    EXPECT_EQ(LDM::Load_SPEC_OPTION()->SPEC_OPTION_Dic->Count(), 1u);
    EXPECT_EQ(LDM::GetOptionInt("BONUS_TERM", 100), 900);
    EXPECT_TRUE(LDM::ReplaceTableFromServer("spec_token_price_m", {{"1", "3", "30", "2"}, {"2", "6", "55", "1"}}));
    EXPECT_EQ(LDM::LoadTokenPriceData()->List->at(1)->Price, 55);
    // Reported by the return value, while a row that cannot be read throws, as the item table
    // shows below.
    EXPECT_FALSE(LDM::ReplaceTableFromServer("spec_honey_price", {}));
    auto before = LDM::Load_SPEC_ITEM();
    EXPECT_THROW(LDM::ReplaceTableFromServer("spec_item_m", {{"x"}}), DataError);
    // The same pointer as before: the rows are checked before the cached table is given up, so a
    // failed download leaves the game with usable data.
    EXPECT_EQ(LDM::Load_SPEC_ITEM(), before);  // the old table stays
    Kill();
    Boot();
    EXPECT_EQ(LDM::GetOptionInt("BONUS_TERM", 100), 900);
    EXPECT_EQ(heartProcessTime_, 900);
}

TEST_F(DataStoreFixture, DamagedPetTableIsSeededAgain) {
    Boot();
    // The outer JSON is well formed and has the right key; only the text inside "value" is broken.
    // The damage therefore appears at the second step of reading, and it too must lead back to the
    // packed table.
    engine::DataFolder::WriteText("VIKamKUnpd_new_voxtel.es3", "{\"VIKamKUnpd_new_voxtel\":{\"value\":\"[not json\"}}");
    Kill();
    Boot();
    engine::LogCapture log;
    auto pets = LDM::Load_SPEC_PET();
    ASSERT_TRUE(pets);
    EXPECT_EQ(pets->SPEC_PET_ITEM_Dic->size(), 3u);
    EXPECT_TRUE(pets->ContainsValue(1));
    EXPECT_EQ(pets->ContainsValue(1)->is_free, "1");
    EXPECT_TRUE(log.Contains("VIKamKUnpd_new_voxtel", engine::LogLevel::Error));
}

// FillGateDefaults fills in what is missing and keeps what is there. The number of send_uid slots
// follows open_key_cnt: "3" gives three slots of "0", and a missing count becomes "1" with one
// slot.
TEST(GateDefaults, MissingSlotsFollowTheKeyCount) {
    USER_GAME_ZONE_ITEM gate;
    gate.open_key_cnt = "3";
    LDM::FillGateDefaults(gate, 4);
    EXPECT_EQ(gate.zid, "4");
    EXPECT_EQ(gate.stage_unlock, "0");
    EXPECT_EQ(gate.key_cnt, "0");
    EXPECT_EQ(gate.send_uid, (std::vector<Text>{"0", "0", "0"}));
    USER_GAME_ZONE_ITEM bare;
    LDM::FillGateDefaults(bare, 2);
    EXPECT_EQ(bare.open_key_cnt, "1");
    EXPECT_EQ(bare.send_uid->size(), 1u);
    USER_GAME_ZONE_ITEM odd;
    // The count is unreadable, but a slot list exists already, so the list is left at its one
    // entry.
    odd.open_key_cnt = "many";
    odd.send_uid = std::vector<Text>{"-1"};
    LDM::FillGateDefaults(odd, 9);
    EXPECT_EQ(odd.send_uid->size(), 1u);  // present slots are kept
}

TEST(LocalInfoLives, Operations) {
    struct Case {
        int32_t heart, unlimited;
        bool able, used;
        int32_t heartAfter;
    } cases[] = {{0, 30, true, true, 0}, {0, 0, false, false, 0}, {3, 0, true, true, 2}, {2, 10, true, true, 2}};
    for (const auto& c : cases) {
        LOCAL_INFO info;
        info.heart = c.heart;
        info.heart_unlimited_time = c.unlimited;
        EXPECT_EQ(info.IsAbleToStart(), c.able);
        EXPECT_EQ(info.UseHeart(), c.used);
        EXPECT_EQ(info.heart, c.heartAfter);
    }
    LOCAL_INFO info;
    info.heart = 5;
    info.AddHeart(4);  // no upper bound here
    EXPECT_EQ(info.heart, 9);
    info.SetHeart(1);
    EXPECT_EQ(info.heart, 1);
    // Free time adds up instead of being replaced: 600 and then 60 give 660.
    info.AddFreeHeartTime(600);
    info.AddFreeHeartTime(60);
    EXPECT_EQ(info.heart_unlimited_time, 660);
}

TEST_F(DataStoreFixture, BootSurvivesAFolderOfDamagedFiles) {
    Boot();
    Kill();
    // Every file of the data folder overwritten with junk of assorted sizes.
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) {
        // Skips folders, such as the one for damaged copies, since the junk is meant for the
        // store's own files.
        if (!entry.is_regular_file()) continue;
        // The lengths run 3, 10, 17 and so on, wrapping round within 3 to 62, so they fall on both
        // sides of the length limits that boot applies to the version files.
        engine::DataFolder::WriteText(entry.path().filename().string(), std::string(3 + (n++ * 7) % 60, '#'));
    }
    // Guards against an empty success: with few or no files overwritten, the checks below would
    // pass without testing any recovery.
    ASSERT_GT(n, 20u);
    engine::LogCapture log;
    EXPECT_NO_THROW(Boot());
    // From here on the values are those of a fresh install: level 1, 5 hearts, 13 items, all
    // versions 9000 and no level results. Junk in one file must not keep another from recovering.
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 1);
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 5);
    EXPECT_EQ(LDM::Load_SPEC_ITEM()->SPEC_ITEM_Dic->Count(), 13u);
    EXPECT_GE(LDM::Load_SPEC_GAME_MAP_M()->SPEC_GAME_MAP_M_Dic->Count(), 10u);
    EXPECT_TRUE(AllVersions(*LDM::Load_DATA_VERSION_INFO(), 9000));
    EXPECT_FALSE(LDM::Load_USER_GAME());
    EXPECT_TRUE(LDM::Load_SPEC_PET());
    EXPECT_EQ(LDM::Load_USER_PACK_CHK(), "1");
    EXPECT_TRUE(LDM::Load_FB_PLAYER_PICTURE());
    EXPECT_GT(log.Count(engine::LogLevel::Error), 5u);
}
