// The store against damage and kills: last good copies of the player's
// records, zero-byte files, distinct names in Damaged/, leftovers of writes
// cut short, the level-map version conversion, and kills at every write
// point of a level's end (in child processes).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "data/codec/RecordFiles.h"
#include "data/keyvalue/DefineKey.h"
#include "engine/core/Log.h"
#include "support/DataStoreFixture.h"

using namespace Tarnwick::LocalData;
using engine::DataFolder;
using FZ2::SaveTool;
using LDM = LocalDataManager;

namespace {

// Puts the local data store through damaged, unreadable and missing files and sudden process
// deaths, and checks what the next start makes of them. PlayerRecords reduces each record to a
// save and a load of one int, so the same loops can run over all of them. A typical test saves,
// harms the files, calls the fixture's Kill and Boot, and loads again; a LogCapture made before
// that Boot collects the messages of the recovery. Cases that need a real kill or another user run
// in a forked child, which reports through its exit status.
const std::string kId = "1122747849";  // the fixture's device id hashed

// The id is joined to the name before FileNameOf turns it into a file name. Not every record
// follows this scheme: some use the plain name with the id, one has no id, so each PlayerRecord
// states its own file.
std::string KeyFile(const char* name) { return SaveTool::FileNameOf(name + kId); }

// One player record: how to save a value into it and read it back, and its
// file.
struct PlayerRecord {
    const char* name;
    // Must name the file that save really writes, because the tests damage and look for exactly
    // this name.
    std::string file;
    // After save(v), load must return v, and the bytes must be on disk when save returns, since
    // the tests damage the file right afterwards.
    std::function<void(int)> save;
    std::function<int()> load;  // -1: nothing or defaults
};

// -1 stands for a missing text. A present text has to begin with a number, because std::stoi
// throws on anything else and would end the test with an exception.
int Number(const Text& text) { return text ? std::stoi(*text) : -1; }

std::vector<PlayerRecord> PlayerRecords() {
    std::vector<PlayerRecord> records;
    records.push_back({"USER_INFO", DefineKey::FileName_USER_INFO + kId,
                       [](int v) {
                           auto info = LDM::Load_USER_INFO();
                           info->gid = v;
                           info->fb_credit = std::to_string(v * 10);
                           LDM::Save_USER_INFO(info);
                       },
                       [] {
                           auto info = LDM::Load_USER_INFO();
                           // The two fields are tied together, 25 with "250", so a mix of old and
                           // new data gives -1 and not a plausible number. A fresh profile holds 1
                           // and "10" and therefore loads as 1, which the tests can tell from 25
                           // too.
                           return Number(info->fb_credit) == info->gid * 10 ? info->gid : -1;
                       }});
    records.push_back({"LOCAL_INFO", KeyFile(DefineKey::FileName_LOCAL_INFO),
                       [](int v) {
                           auto local = LDM::Load_LOCAL_INFO();
                           local->heart = v;
                           local->item_5 = v;
                           // The true asks for the write at once. With false the record is only
                           // written behind, which is too late for a test that damages the file
                           // next.
                           LDM::Save_LOCAL_INFO(local, true);
                       },
                       [] {
                           auto local = LDM::Load_LOCAL_INFO();
                           return local->item_5 == local->heart ? local->heart : -1;
                       }});
    records.push_back({"USER_GAME", KeyFile(DefineKey::FileName_USER_GAME),
                       [](int v) { LDM::RecordLevelResult(v, 3, v * 100); },
                       [] {
                           auto game = LDM::Load_USER_GAME();
                           if (!game || !game->USER_GAME_Dic || game->USER_GAME_Dic->Count() == 0) return -1;
                           int best = -1;
                           for (const auto& [key, item] : *game->USER_GAME_Dic) best = std::max(best, std::stoi(key));
                           return best;
                       }});
    records.push_back({"USER_GAME_ZONE", KeyFile(DefineKey::FileName_USER_GAME_ZONE),
                       [](int v) {
                           auto zones = std::make_shared<USER_GAME_ZONE>();
                           USER_GAME_ZONE_ITEM gate;
                           gate.key_cnt = std::to_string(v);
                           zones->USER_GAME_ZONE_Dic.emplace().Add("2", gate);
                           LDM::Save_USER_GAME_ZONE(zones);
                       },
                       [] {
                           auto zones = LDM::Load_USER_GAME_ZONE();
                           if (!zones || !zones->USER_GAME_ZONE_Dic) return -1;
                           auto* gate = zones->USER_GAME_ZONE_Dic->Find("2");
                           // Find returns a pointer to an optional: null means the key is absent,
                           // an empty optional means a key without an item. Both have to be ruled
                           // out before key_cnt is read.
                           return gate && *gate ? Number((*gate)->key_cnt) : -1;
                       }});
    records.push_back({"USER_DAILY_REWARD", KeyFile(DefineKey::FileName_USER_DAILY_REWARD),
                       [](int v) { LDM::Save_USER_DAILY_REWARD(USER_DAILY_REWARD{std::to_string(v), "0"}); },
                       [] { return Number(LDM::Load_USER_DAILY_REWARD()->days); }});
    records.push_back({"USER_PET_FREE", KeyFile(DefineKey::FileName_USER_PET_FREE),
                       [](int v) {
                           USER_PET_FREE free;
                           free.USER_PET_FREE_List = std::vector<Text>{std::to_string(v)};
                           LDM::Save_USER_PET_FREE(free);
                       },
                       [] {
                           auto free = LDM::Load_USER_PET_FREE();
                           // front() on an empty vector is undefined, so a missing list and an
                           // empty list are both turned into -1 first.
                           return free->USER_PET_FREE_List && !free->USER_PET_FREE_List->empty()
                                      ? Number(free->USER_PET_FREE_List->front())
                                      : -1;
                       }});
    records.push_back({"USER_PACK_CHK", KeyFile(DefineKey::FileName_USER_PACK_CHK),
                       [](int v) { LDM::Save_USER_PACK_CHK(std::to_string(v)); },
                       [] { return std::stoi(LDM::Load_USER_PACK_CHK()); }});
    // This file name carries no id, unlike its neighbours, so KeyFile would point at the wrong
    // file.
    records.push_back({"LOCAL_PET", SaveTool::FileNameOf(DefineKey::FileName_LOCAL_PET),
                       [](int v) {
                           auto pets = std::make_shared<LOCAL_PET>();
                           pets->LOCAL_PET_Dic.emplace().Add("1", LOCAL_PET_ITEM{"1", std::to_string(v), "0"});
                           LDM::Save_LOCAL_PET(pets);
                       },
                       [] {
                           auto pets = LDM::Load_LOCAL_PET();
                           if (!pets || !pets->LOCAL_PET_Dic) return -1;
                           auto* pet = pets->LOCAL_PET_Dic->Find("1");
                           return pet && *pet ? Number((*pet)->p_lv) : -1;
                       }});
    records.push_back({"LOCAL_PET_USE_INDEX", KeyFile(DefineKey::FileName_LOCAL_PET_USE_INDEX),
                       [](int v) { LDM::Save_LOCAL_PET_USE_INDEX(v); },
                       [] { return LDM::Load_LOCAL_PET_USE_INDEX(); }});
    records.push_back({"LOCAL_PET_TUTORIAL_SHOWN", KeyFile(DefineKey::FileName_LOCAL_PET_TUTORIAL_SHOWN),
                       [](int v) { LDM::Save_LOCAL_PET_TUTORIAL_SHOWN(v); },
                       [] { return LDM::Load_LOCAL_PET_TUTORIAL_SHOWN(); }});
    records.push_back({"PurchaseHistory", DefineKey::FileName_PurchaseHistory + kId,
                       [](int v) { LDM::SavePurchaseHistory({PurchaseHistory{v, 199, "honey"}}); },
                       [] {
                           auto list = LDM::LoadPurchseHistory();
                           return list && !list->empty() && list->front() ? list->front()->SID : -1;
                       }});
    records.push_back({"FB_FRIENDS", KeyFile(DefineKey::FileName_FB_FRIENDS),
                       [](int v) {
                           FB_FRIENDS friends;
                           friends.FB_FRIENDS_Dic.emplace().Add(std::to_string(v), FB_FRIENDS_ITEM{"1", "n", "f", "u"});
                           LDM::Save_FB_FRIENDS(friends);
                       },
                       [] {
                           auto friends = LDM::Load_FB_FRIENDS();
                           // The number is stored as the key itself. A save replaces the
                           // dictionary, so more than one entry would mean that old and new
                           // friends were merged, and that counts as a failed load.
                           if (!friends || !friends->FB_FRIENDS_Dic || friends->FB_FRIENDS_Dic->Count() != 1) return -1;
                           return std::stoi(friends->FB_FRIENDS_Dic->begin()->first);
                       }});
    records.push_back({"GAME_RANK", KeyFile(DefineKey::FileName_GAME_RANK),
                       [](int v) {
                           GAME_RANK rank;
                           rank.GAME_RANK_Dic.emplace().Add("7", GAME_RANK_ITEM{"7", std::to_string(v)});
                           LDM::Save_GAME_RANK(rank, 12);
                       },
                       [] {
                           auto rank = LDM::Load_GAME_RANK(12);
                           if (!rank || !rank->GAME_RANK_Dic) return -1;
                           auto* entry = rank->GAME_RANK_Dic->Find("7");
                           return entry && *entry ? Number((*entry)->score) : -1;
                       }});
    records.push_back({"USER_APP_FRIENDS", KeyFile(DefineKey::FileName_USER_APP_FRIENDS),
                       [](int v) {
                           USER_APP_FRIENDS friends;
                           USER_APP_FRIENDS_ITEM item;
                           item.gid = std::to_string(v);
                           friends.USER_APP_FRIENDS_Dic.emplace().Add("5", item);
                           LDM::Save_USER_APP_FRIENDS(friends);
                       },
                       [] {
                           auto friends = LDM::Load_USER_APP_FRIENDS();
                           if (!friends || !friends->USER_APP_FRIENDS_Dic) return -1;
                           auto* entry = friends->USER_APP_FRIENDS_Dic->Find("5");
                           return entry && *entry ? Number((*entry)->gid) : -1;
                       }});
    return records;
}

// One way to spoil a file: apply gets the whole content and returns what shall stand in its place.
// The name only appears in the trace of a failing round.
struct Damage {
    const char* name;
    std::function<engine::Bytes(const engine::Bytes&)> apply;
};

// The order matters, because a test below picks junk and half by their indexes 3 and 1.
const Damage kDamages[] = {
    {"empty", [](const engine::Bytes&) { return engine::Bytes{}; }},
    {"half", [](const engine::Bytes& b) { return engine::Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
    {"flipped bytes",
     [](const engine::Bytes& b) {
         engine::Bytes out = b;
         // Inverts the middle half and leaves the length alone, so the size gives no hint of the
         // damage. Of 80 bytes, those at 20 to 59 are changed.
         for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i) out[i] ^= 0xFF;
         return out;
     }},
    {"junk",
     [](const engine::Bytes& b) {
         // The text is added whole until the target is reached, so the result can be longer than
         // the file was: 35 characters twice give 70 bytes for a target of 64.
         const std::string text = "not a save file at all, only junk. ";
         engine::Bytes out;
         while (out.size() < std::max<size_t>(b.size(), 64)) out.insert(out.end(), text.begin(), text.end());
         return out;
     }},
};

void DamageFile(const std::string& file, const Damage& damage) {
    auto bytes = DataFolder::ReadBytes(file);
    // On a missing file this leaves only DamageFile, not the calling test, which goes on to its
    // own checks.
    ASSERT_TRUE(bytes) << file;
    auto damaged = damage.apply(*bytes);
    // Written in place, as the file system would leave it.
    std::ofstream out(DataFolder::PathOf(file), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
}

size_t CountIn(const std::filesystem::path& folder, const std::string& prefix) {
    size_t n = 0;
    std::error_code ec;
    // Passing an error code makes a missing folder count as 0 instead of throwing, so this also
    // works before anything has been kept aside. Callers end the prefix with a dot, so a longer
    // name that begins alike does not match.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace

TEST_F(DataStoreFixture, DamagedPlayerRecordsGiveBackTheirLastGoodCopy) {
    for (const auto& record : PlayerRecords()) {
        for (const auto& damage : kDamages) {
            SCOPED_TRACE(std::string(record.name) + ", " + damage.name);
            // The store is stopped before its folder is wiped, and started again on the empty one,
            // so no state of the last round reaches this one.
            Kill();
            std::filesystem::remove_all(folder_->Path());
            std::filesystem::create_directories(folder_->Path());
            Boot();
            // Two saves are needed: the second moves the state with 25 into the previous copy,
            // which is what the recovery falls back to.
            record.save(25);
            record.save(26);  // the save that replaces the 25
            ASSERT_EQ(record.load(), 26);
            DamageFile(record.file, damage);
            Kill();
            engine::LogCapture log;
            Boot();
            EXPECT_EQ(record.load(), 25);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
            // The tests look for pieces of the store's log texts, so a message reworded there has
            // to be changed here too. A recovery that succeeds is a warning, not an error.
            EXPECT_TRUE(log.Contains("restored its last good copy", engine::LogLevel::Warning));
            // The damaged bytes are kept, and a file of the same name again reads.
            EXPECT_EQ(CountIn(folder_->Path() / "Damaged", record.file + "."), 1u);
            // One more restart shows that the recovered value lasts and was not just held in
            // memory by the start that found the damage.
            Kill();
            Boot();
            EXPECT_EQ(record.load(), 25);
        }
    }
}

namespace {

// Ways a save file can be there and yet not read.
enum class Unreadable { FolderInItsPlace, NoReadPermission };

// A folder takes the file's name; the file's bytes go inside it.
void PutFolderInPlace(const std::string& file) {
    const auto path = DataFolder::PathOf(file);
    const auto moved = path.string() + ".bytes";
    // Done in three steps because a file and a folder cannot share a name: the file steps aside,
    // the folder takes its place, then the file moves in.
    std::filesystem::rename(path, moved);
    std::filesystem::create_directory(path);
    std::filesystem::rename(moved, path / "bytes");
}

// Runs body as the unprivileged user "nobody" in a child process (a
// privileged process reads every file whatever its mode): the data folder is
// handed over to that user first. The child's exit code, -1 when it did not
// exit.
int RunAsNobody(const std::filesystem::path& folder, const std::function<int()>& body) {
    constexpr uid_t kNobody = 65534;
    // Only a privileged process can give files away. For an ordinary user the mode bits apply
    // already, so nothing is handed over and the child keeps that user. lchown changes a link
    // itself, not its target.
    if (::geteuid() == 0)
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(e.path().c_str(), kNobody, kNobody) != 0) return -2;
    // The iterator above visits what is in the folder but not the folder, and the child needs
    // rights on it to create and rename files there. -2 means that the handover failed.
    if (::geteuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return -2;
    // Text still waiting in the stdio buffers would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first, since the process loses the right to do so once it has
        // given up its user. Code 90 lies outside the 0 to 5 that check returns, so a failed
        // switch is recognisable.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(90);
        const int code = body();
        // Flushed by hand because _exit skips stdio buffers, destructors and exit handlers, which
        // belong to the parent's run.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    // A failed fork, a failed wait and a death by signal all give -1, as WEXITSTATUS has a meaning
    // only after a normal exit.
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

// A save file that is there but cannot be read is never taken for an absent
// one: it is kept aside (its bytes stay), its last good copy comes back with
// one log line, and later saves of the record work again.
TEST_F(DataStoreFixture, AnUnreadableSaveFileGivesBackItsLastGoodCopyAndIsKept) {
    for (const auto way : {Unreadable::FolderInItsPlace, Unreadable::NoReadPermission}) {
        for (const auto& record : PlayerRecords()) {
            SCOPED_TRACE(std::string(record.name) +
                         (way == Unreadable::FolderInItsPlace ? ", a folder in its place" : ", no read permission"));
            Kill();
            std::filesystem::remove_all(folder_->Path());
            std::filesystem::create_directories(folder_->Path());
            Boot();
            record.save(25);
            record.save(26);
            ASSERT_EQ(record.load(), 26);
            Kill();
            // Returns a number instead of using EXPECT, because for the permission case it runs in
            // a forked child, whose gtest failures never reach the parent. 1 to 5 tell which step
            // failed, and 0 means that all passed.
            auto check = [&]() -> int {
                engine::LogCapture log;
                // The start belongs inside check, so that in the permission case the store opens
                // the files as the unprivileged user.
                Boot();
                if (record.load() != 25) return 1;
                if (log.Count(engine::LogLevel::Error) != 0) return 2;
                if (!log.Contains("restored its last good copy", engine::LogLevel::Warning)) return 3;
                // Moving a file takes rights on its folder, not on the file, so it can be kept
                // aside without being readable. A folder with its bytes inside counts as one,
                // because CountIn does not descend.
                if (CountIn(folder_->Path() / "Damaged", record.file + ".") != 1) return 4;
                // The record saves and reads again.
                record.save(27);
                Kill();
                Boot();
                // Code 5 covers the time after the recovery. A file cannot be renamed over a
                // folder, so saving 27 works only once the folder has left the record's name.
                return record.load() == 27 ? 0 : 5;
            };
            if (way == Unreadable::FolderInItsPlace) {
                PutFolderInPlace(record.file);
                EXPECT_EQ(check(), 0);
                EXPECT_TRUE(std::filesystem::exists(folder_->Path() / "Damaged")) << "the folder and its bytes are kept";
            } else {
                // Without any mode bits even the owner is refused. Root is not, hence the detour
                // through another user.
                std::filesystem::permissions(DataFolder::PathOf(record.file), std::filesystem::perms::none);
                EXPECT_EQ(RunAsNobody(folder_->Path(), check), 0);
            }
        }
    }
}

// Two saves leave gid 26 in the file and 25 in its previous copy, then both are spoiled, each in a
// different way. What remains are the defaults, gid 1 and credit "10"; neither 25 nor 26 may show
// up.
TEST_F(DataStoreFixture, DefaultsOnlyWhenTheLastGoodCopyIsDamagedToo) {
    Boot();
    auto info = LDM::Load_USER_INFO();
    info->gid = 25;
    info->fb_credit = "777";
    LDM::Save_USER_INFO(info);
    info->gid = 26;
    LDM::Save_USER_INFO(info);
    const std::string file = DefineKey::FileName_USER_INFO + kId;
    DamageFile(file, kDamages[3]);
    DamageFile(DataFolder::PreviousCopyName(file), kDamages[1]);
    Kill();
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 1);
    EXPECT_EQ(LDM::Load_USER_INFO()->fb_credit, "10");
    // Here data is really lost, so an error is expected, unlike in the tests where a copy could be
    // restored.
    EXPECT_TRUE(log.Contains("could not be read either", engine::LogLevel::Error));
    EXPECT_EQ(CountIn(folder_->Path() / "Damaged", file + "."), 2u);  // both kept aside
    // The next saves build a new history.
    info = LDM::Load_USER_INFO();
    info->gid = 2;
    LDM::Save_USER_INFO(info);
    Kill();
    Boot();
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 2);
}

TEST_F(DataStoreFixture, AMissingProfileComesBackFromItsLastGoodCopy) {
    Boot();
    auto info = LDM::Load_USER_INFO();
    info->gid = 25;
    LDM::Save_USER_INFO(info);
    // Saving the same values again puts gid 25 into the previous copy as well. After a single
    // save, that copy would hold the state from before it.
    LDM::Save_USER_INFO(info);
    DataFolder::Delete(DefineKey::FileName_USER_INFO + kId);
    Kill();
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 25);
    // A restored profile must not pass for that of a new player, although its file was absent at
    // the start.
    EXPECT_FALSE(LDM::NewUserInfoCreated());
    EXPECT_TRUE(log.Contains("was missing", engine::LogLevel::Warning));
}

TEST_F(DataStoreFixture, ZeroByteFilesAreDamageAtTheNextBoot) {
    Boot();
    // Recorded one after the other, so that the previous copy of the results knows level 4 but not
    // level 5.
    LDM::RecordLevelResult(4, 2, 100);
    LDM::RecordLevelResult(5, 3, 200);
    const std::string staging = std::string(DefineKey::FileName_DATA_VERSION_INFO) + "_Pre";
    const std::string results = KeyFile(DefineKey::FileName_USER_GAME);
    const std::string friends = KeyFile(DefineKey::FileName_FB_FRIENDS);
    const std::string pets = SaveTool::FileNameOf(DefineKey::FileName_LOCAL_PET);
    const std::string petTable = SaveTool::FileNameOf(DefineKey::FileName_SPEC_PET);
    auto main = LDM::Load_DATA_VERSION_INFO();
    // Marks the main version record, so it can be seen that the emptied staging file takes its
    // versions from there.
    main->spec_item = 9005;
    LDM::Save_DATA_VERSION_INFO(main);
    // The first save is there to become the previous copy of the second, which leaves a good pet
    // record to fall back to.
    LDM::Save_LOCAL_PET(std::make_shared<LOCAL_PET>());
    LDM::Save_LOCAL_PET(std::make_shared<LOCAL_PET>());
    // The files exist but are empty, which the store must treat as damage and neither as absent
    // nor as an empty record.
    for (const auto& file : {staging, results, friends, pets, petTable}) DataFolder::WriteText(file, "");
    Kill();
    engine::LogCapture log;
    Boot();
    for (const auto& file : {staging, results, friends, pets, petTable}) {
        // An absent file counts as size 0 here, so each of the five has to exist again with
        // content right after the boot.
        EXPECT_GT(DataFolder::Size(file).value_or(0), 0u) << file;  // never left at 0 bytes
        EXPECT_EQ(CountIn(folder_->Path() / "Damaged", file + "."), 1u) << file;
    }
    EXPECT_EQ(LDM::Pre_Load_DATA_VERSION_INFO()->spec_item, 9005);  // the main file's versions
    auto game = LDM::Load_USER_GAME();  // the results before the last save
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->USER_GAME_Dic->ContainsKey("4"));
    EXPECT_FALSE(game->USER_GAME_Dic->ContainsKey("5"));
    // This test never saved friends or a pet table itself, so it only asks for a record to be
    // there, not for its content.
    EXPECT_TRUE(LDM::Load_FB_FRIENDS());
    EXPECT_TRUE(LDM::Load_SPEC_PET());
    EXPECT_TRUE(log.Contains("held 0 bytes", engine::LogLevel::Warning));
}

TEST_F(DataStoreFixture, FilesKeptAsideInOneSecondGetDistinctNames) {
    Boot();
    const std::string file = KeyFile(DefineKey::FileName_LOCAL_INFO);
    // The texts differ in letter and length, so each kept file can be traced to its round.
    std::vector<std::string> junk = {std::string(48, 'a'), std::string(64, 'b'), std::string(80, 'c')};
    for (const auto& text : junk) {
        DataFolder::WriteText(file, text);
        Kill();
        Boot();
        EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 5);
    }
    // Collects contents rather than names: if two rounds had chosen the same name, one text would
    // be missing. A set also makes the order of the directory listing irrelevant.
    std::set<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(folder_->Path() / "Damaged")) {
        if (e.path().filename().string().rfind(file + ".", 0) != 0) continue;
        auto bytes = engine::ReadFile(e.path());
        kept.insert(std::string(bytes->begin(), bytes->end()));
    }
    EXPECT_EQ(kept, std::set<std::string>(junk.begin(), junk.end()));
}

TEST_F(DataStoreFixture, LeftoversOfWritesCutShortAreRemovedAtStart) {
    Boot();
    const std::string profile = DefineKey::FileName_USER_INFO + kId;
    auto info = LDM::Load_USER_INFO();
    info->gid = 9;
    // Makes the save stop before its rename: it returns false and the profile's real file keeps
    // the old state, which is why gid is 1 at the end, not 9. The writes that follow are expected
    // to succeed without a reset.
    DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(LDM::Save_USER_INFO(info));
    // A leftover name has a leading dot and ends in .tmp, or in .tmp or .download with digits. It
    // must be found in subfolders too.
    const std::vector<std::string> leftovers = {"." + profile + ".tmp123", "Previous/." + profile + ".tmp77",
                                                ".7.png.tmp", ".7.png.download4", "Pictures/.a.tmp9"};
    for (const auto& name : leftovers) ASSERT_TRUE(DataFolder::WriteText(name, "half"));
    // Each of these misses a part of the pattern: .hidden has no such ending, notes.tmp1 and a.tmp
    // lack the leading dot, and .tmpfile goes on with letters after .tmp.
    const std::vector<std::string> kept = {".hidden", "notes.tmp1", "a.tmp", ".tmpfile"};
    for (const auto& name : kept) ASSERT_TRUE(DataFolder::WriteText(name, "mine"));
    // Leftovers of the run before are old; a write going on right now is not.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    std::vector<std::filesystem::path> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_->Path()))
        if (e.is_regular_file()) all.push_back(e.path());
    for (const auto& path : all) std::filesystem::last_write_time(path, old);
    // Written after the loop that set the old times, so it alone is recent. Its name fits the
    // pattern and only its age saves it from removal.
    ASSERT_TRUE(DataFolder::WriteText(".fresh.tmp5", "being written"));
    Kill();
    Boot();
    // Walks the whole tree, so the temporary file of the stopped save is covered as well, although
    // the test does not know its name.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_->Path())) {
        const std::string name = e.path().filename().string();
        if (name == ".fresh.tmp5") continue;
        EXPECT_FALSE(DataFolder::IsLeftoverName(name)) << e.path();
    }
    for (const auto& name : leftovers) EXPECT_FALSE(DataFolder::Exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(DataFolder::Exists(name)) << name;
    EXPECT_TRUE(DataFolder::Exists(".fresh.tmp5"));
    EXPECT_EQ(LDM::Load_USER_INFO()->gid, 1);
}

TEST_F(DataStoreFixture, LevelMapVersionOfAnOlderBuildIsConvertedAtBoot) {
    // An older build: the old version record on the Protocol Buffers road and
    // no level-map version file of its own.
    DATA_VERSION_INFO old;
    old.spec_option = 9100;
    old.spec_game_map_m = 9321;
    // Written before the first Boot, so the store meets nothing but this file: 9321 has to move
    // into the level-map record while 9100 stays in the version record.
    ProtoBufManager::SerializeProtoObject(DefineKey::FileName_DATA_VERSION_INFO, old);
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(LDM::LoadDataVersionInfoForGameMap()->ServerVersion, 9321);
    ASSERT_TRUE(gameMapVersionData_);
    EXPECT_EQ(gameMapVersionData_->ServerVersion, 9321);
    EXPECT_EQ(LDM::Load_DATA_VERSION_INFO()->spec_option, 9100);
    // Converting is a normal path of the start, so it may not log an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DataStoreFixture, DamagedLevelMapVersionFileNamesItsOwnError) {
    Boot();
    DataFolder::WriteText(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, "@@@@ not base64 @@@@");
    engine::LogCapture log;
    auto map = LDM::LoadDataVersionInfoForGameMap();
    // The fallback when neither the level-map file nor the main version file can supply a version.
    EXPECT_EQ(map->ServerVersion, 9000);
    // Both causes have to stand in a single error entry, so that one incident does not look like
    // two.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    std::string line;
    for (const auto& l : log.Lines())
        if (l.level == engine::LogLevel::Error) line = l.text;
    EXPECT_NE(line.find(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP), std::string::npos) << line;
    // The map file's own error, then why nothing could be converted.
    EXPECT_LT(line.find("Base-64"), line.find("old version record")) << line;
    // With the old record still in the main file the conversion runs.
    DATA_VERSION_INFO old;
    old.spec_game_map_m = 9444;
    ProtoBufManager::SerializeProtoObject(DefineKey::FileName_DATA_VERSION_INFO, old);
    DataFolder::WriteText(DefineKey::FileName_DATA_VERSION_INFO_FOR_GAME_MAP, "@@@@ not base64 @@@@");
    EXPECT_EQ(LDM::LoadDataVersionInfoForGameMap()->ServerVersion, 9444);
    EXPECT_EQ(LDM::LoadDataVersionInfoForGameMap()->ServerVersion, 9444);  // and was saved
}

// ---- kills -------------------------------------------------------------------------

namespace {

// Runs body in a child process that must end killed by SIGKILL (the body
// kills itself). False when it ended otherwise.
bool RunKilledChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    // The child works on a copy of the memory but on the same files. What it wrote before its
    // death is what the parent finds, and changes it had not yet written are gone.
    pid_t pid = ::fork();
    if (pid == 0) {
        // A body that returns is killed right after it. SIGKILL cannot be caught, so no destructor
        // or exit handler gets the chance to write something late.
        body();
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);  // not reached
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    // The signal is compared because a crash in the body, such as a SIGSEGV, must not pass for the
    // planned kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

namespace {

// The writes of a won level's end: its result, then the lives and boosters
// it spent (written behind until then).
void WriteLevelEnd() {
    // The order is a rule the kill tests rely on: a death between the two calls may leave the won
    // level with the old lives, but never the lives spent without the result.
    LDM::RecordLevelResult(12, 3, 4500);
    LDM::SavePlayerProgress();
}

}  // namespace

TEST_F(DataStoreFixture, KillRightAfterTheLevelEndKeepsTheResultAndTheLives) {
    Boot();
    auto local = LDM::Load_LOCAL_INFO();
    local->heart = 5;
    // Puts five lives on disk before the fork, so the four expected at the end can only come from
    // the child.
    LDM::Save_LOCAL_INFO(local, true);
    ASSERT_TRUE(RunKilledChild([] {
        auto local = LDM::Load_LOCAL_INFO();
        local->UseHeart();                      // the life spent at the start,
        local->item_3 -= 1;                     // a booster used in play,
        // With false nothing has to be on disk yet. It is SavePlayerProgress, at the end of
        // WriteLevelEnd, that must bring the life and the booster there before the kill.
        LDM::Save_LOCAL_INFO(local, false);     // both written behind
        WriteLevelEnd();  // the level's end
    }));
    // The parent's store still holds the state from before the fork, so it is dropped and started
    // again from the files that the child left.
    Kill();
    Boot();
    auto game = LDM::Load_USER_GAME();
    ASSERT_TRUE(game && game->USER_GAME_Dic);
    auto* entry = game->USER_GAME_Dic->Find("12");
    ASSERT_TRUE(entry && *entry);
    EXPECT_EQ((*entry)->star_point, "3");
    EXPECT_EQ((*entry)->best_score, "4500");
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 4);
    // One was used, so the expected 1 implies that a fresh record starts with two.
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->item_3, 1);
}

TEST_F(DataStoreFixture, KillAtEveryWritePointOfALevelEndLeavesWholeRecords) {
    Boot();
    LDM::RecordLevelResult(11, 2, 3000);
    auto local = LDM::Load_LOCAL_INFO();
    local->heart = 5;
    LDM::Save_LOCAL_INFO(local, true);
    // Ends the preparation: folder_ now holds level 11 and five lives, and is copied for every run
    // from here on but not changed any more.
    Kill();
    // Counts the write points of one level end.
    int points = 0;
    {
        // While scratch exists, the store works in it, so the counting run spends its writes on a
        // copy.
        TempDataFolder scratch;
        std::filesystem::copy(folder_->Path(), scratch.Path(), std::filesystem::copy_options::recursive |
                                                                   std::filesystem::copy_options::overwrite_existing);
        Boot();
        // Set after Boot, so that writes of the start are not counted. The child below sets its
        // hook at the same stage, which keeps the numbering of the points equal in both runs.
        DataFolder::SetWritePointHook([&](auto, const auto&) { ++points; });
        // Changes the object that the store itself holds, with no save call. SavePlayerProgress is
        // expected to pick the change up, so this depends on Load returning that object and not a
        // copy.
        LDM::Load_LOCAL_INFO()->heart = 4;
        WriteLevelEnd();
        // Removed before Kill, so that writes made while stopping are not counted and no call uses
        // the reference to points later on.
        DataFolder::SetWritePointHook({});
        Kill();
    }
    // Keeps the loop below from proving nothing: with a hook that is never called, points would be
    // 0 and only the run without an early kill would remain.
    ASSERT_GE(points, 8);  // two records, each written, flushed, renamed, folder flushed
    // Goes one step past the last point. With 8 points there are 9 runs, and in the last one the
    // hook never kills: the child dies after WriteLevelEnd, when both records must be complete.
    for (int killAt = 1; killAt <= points + 1; ++killAt) {
        SCOPED_TRACE("killed at write point " + std::to_string(killAt));
        TempDataFolder run;  // a copy of the saved state for each kill
        std::filesystem::copy(folder_->Path(), run.Path(), std::filesystem::copy_options::recursive);
        ASSERT_TRUE(RunKilledChild([killAt] {
            // The store is started in the child, on the copy, and before the hook is set, so the
            // start's own writes do not shift the count.
            LDM().PreInitialize();
            int seen = 0;
            DataFolder::SetWritePointHook([&](auto, const auto&) {
                // True once per run. The process dies inside the store's write, so depending on
                // killAt the disk holds a half-finished temporary file, a flushed one or a renamed
                // one.
                if (++seen == killAt) ::kill(::getpid(), SIGKILL);
            });
            LDM::Load_LOCAL_INFO()->heart = 4;
            WriteLevelEnd();
        }));
        Kill();
        engine::LogCapture log;
        Boot();
        // Whatever the point of the kill, a record must be found whole, old or new, so neither an
        // error nor a reading problem may be logged.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_FALSE(log.Contains("could not be read"));
        auto game = LDM::Load_USER_GAME();
        ASSERT_TRUE(game && game->USER_GAME_Dic);
        EXPECT_TRUE(game->USER_GAME_Dic->ContainsKey("11"));  // never lost
        // Whether level 12 is there depends on the point of the kill, so it is only noted here and
        // judged together with the lives.
        const bool resultKept = game->USER_GAME_Dic->ContainsKey("12");
        const int heart = LDM::Load_LOCAL_INFO()->heart;
        // Early kills leave 5 and late ones 4. Either is right by itself.
        EXPECT_TRUE(heart == 5 || heart == 4) << heart;
        // The result is written first: lives written means the result is too.
        if (heart == 4) {
            EXPECT_TRUE(resultKept);
        }
        if (killAt > points) {
            EXPECT_TRUE(resultKept);
            EXPECT_EQ(heart, 4);
        }
        // Stops the store before run goes out of scope, because it still works in that folder.
        Kill();
    }
}
