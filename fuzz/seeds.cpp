// Writes the fuzz targets' seed corpora from the build's real files: the
// packed game tables (envelopes), their payloads by record type, their JSON
// form, the player's records as the store writes them (key files), the
// generated levels' map texts, and small pictures of each format.
//   fuzz_seeds <assets folder> <corpus folder>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "data/cipher/AES.h"
#include "data/cipher/SaveSettings.h"
#include "data/codec/LocalData_Serializer.h"
#include "data/codec/RecordJson.h"
#include "data/keyvalue/DefineKey.h"
#include "data/keyvalue/SaveTool.h"
#include "data/records/GameTables.h"
#include "data/records/PetTables.h"
#include "data/records/PlayerRecords.h"
#include "data/records/VersionRecords.h"
#include "engine/core/Files.h"
#include "net/legacy/ProtocolUtil.h"
#include <zlib.h>

namespace fs = std::filesystem;
using namespace Tarnwick::LocalData;

namespace {

// Set by main before the first Put, since the seed paths and the temporary picture hang off it.
fs::path gOut;
// One counter runs across all targets, so a target's folder has gaps in its numbers but no two
// seeds of a run share a name.
int gCount = 0;

// Writes the bytes as they are, for targets that take the whole input, such as envelope and
// picture_header. The stream is a temporary, so the file is closed when the statement ends.
void Put(const std::string& target, const std::string& bytes) {
    fs::create_directories(gOut / target);
    std::ofstream(gOut / target / ("seed-" + std::to_string(++gCount)), std::ios::binary) << bytes;
}
// Puts the selector in front as one byte, which fuzz::Input takes off again as data[0]. The number
// must match the case in the target's switch; nothing checks this at compile time.
void Put(const std::string& target, uint8_t selector, const std::string& bytes) {
    Put(target, std::string(1, static_cast<char>(selector)) + bytes);
}

std::optional<std::string> ReadText(const fs::path& path) {
    auto bytes = engine::ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// A packed table: its envelope, its payload for the record reader and its
// JSON form.
template <typename T>
void PackedTable(const fs::path& assets, const char* file, uint8_t recordSelector) {
    auto text = ReadText(assets / "LocalData" / file);
    // A table that gives no text is skipped, and the other tables still get their seeds.
    if (!text) return;
    // Written before unwrapping, so the envelope stays a seed even when the unwrap below raises
    // DataError.
    Put("envelope", *text);
    try {
        auto payload = AES::UnwrapPayload(*text, AES::KeyFor(SaveSettings::SavePassword()));
        std::string bytes(payload.begin(), payload.end());
        // The record seed is cut at 200000 bytes, possibly in the middle of a record. The level
        // seeds below don't suffer from this, as they are read from the full payload.
        Put("records", recordSelector, bytes.substr(0, 200000));
        if constexpr (LocalData_Serializer::GetKeyImpl<T>() >= 0) {
            T record = LocalData_Serializer::Deserialize<T>(payload);
            // This has to be decided at compile time: the other record types need not have a
            // SPEC_GAME_MAP_M_Dic member, and the branch is not instantiated for them.
            if constexpr (T::kTypeKey == SPEC_GAME_MAP_M::kTypeKey) {
                // Every level's map text, with its mode, colours and counts.
                int n = 0;
                if (record.SPEC_GAME_MAP_M_Dic)
                    for (const auto& [gid, row] : *record.SPEC_GAME_MAP_M_Dic) {
                        // The count moves only for rows that have map text, because the tests
                        // before it stop the expression early. Of those rows the 1st, 6th, 11th
                        // and so on are kept, about a fifth of the levels.
                        if (!row || !row->map_data || n++ % 5 != 0) continue;
                        // The selector is the controller number less one, because field_builder
                        // adds one back: controller "5" is stored as 4, and 4 % 6 + 1 gives 5
                        // again. A row without a controller gets 0.
                        uint8_t mode = static_cast<uint8_t>(row->controller ? std::atoi(row->controller->c_str()) - 1 : 0);
                        // The map_text target looks at the lowest bit alone, so the mode itself
                        // can't be passed on: mode 4 sets the bit and the others leave it clear.
                        Put("map_text", mode == 4 ? 1 : 0, *row->map_data);
                        // The order and the '|' are those that NextField in field_builder.cpp
                        // splits by. A missing count leaves its place empty: "map|A|" gives
                        // colours "A", and the target then uses its default "60" for the clusters.
                        Put("field_builder", mode,
                            *row->map_data + "|" + row->color_count.value_or("") + "|" + row->cluster_count.value_or(""));
                    }
            }
        }
    } catch (const DataError& e) {
        // One bad table is reported and the run goes on; the seeds already written for it stay.
        std::cerr << "fuzz_seeds: " << file << ": " << e.what() << "\n";
    }
}

template <typename T>
void Json(uint8_t selector, const T& record) {
    Put("json_tables", selector, RecordJson::ToText(record));
}

// A record as the store keeps it in a key file, plain and enciphered.
void KeyFile(const std::string& text) {
    // Same key name as the keyvalue target reads under. The files land in the data folder, so main
    // must have set its root first.
    const std::string key = "FuzzKey";
    FZ2::SaveTool::Save(key, text);
    // The selector's lowest bit means enciphered and the bits above it pick the value type. So 0
    // is a plain string, 1 an enciphered string, 3 (1 + 1 * 2) an enciphered int32 and 6 (0 + 3 *
    // 2) a plain bool. All four saves use one key, so each file is read back before the next save
    // replaces it.
    Put("keyvalue", 0, *ReadText(engine::DataFolder::PathOf(FZ2::SaveTool::FileNameOf(key))));
    FZ2::SaveTool::SaveEncrypt(key, text);
    Put("keyvalue", 1, *ReadText(engine::DataFolder::PathOf(FZ2::SaveTool::FileNameOf(key))));
    FZ2::SaveTool::SaveEncrypt(key, int32_t{-5});
    Put("keyvalue", 3, *ReadText(engine::DataFolder::PathOf(FZ2::SaveTool::FileNameOf(key))));
    FZ2::SaveTool::Save(key, true);
    Put("keyvalue", 6, *ReadText(engine::DataFolder::PathOf(FZ2::SaveTool::FileNameOf(key))));
}

void Pictures() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    // The SDL savers write to a path, so each format goes through this one file and is read back
    // before the next overwrites it.
    fs::path tmp = gOut / "picture.tmp";
    for (int format = 0; format < 3; ++format) {
        int rc = format == 0 ? IMG_SavePNG(s, tmp.c_str()) : format == 1 ? IMG_SaveJPG(s, tmp.c_str(), 80) : SDL_SaveBMP(s, tmp.c_str());
        // The savers return 0 on success; a format that can't be saved is left out of the corpus.
        if (rc == 0)
            if (auto bytes = ReadText(tmp)) Put("picture_header", *bytes);
    }
    fs::remove(tmp);
    SDL_FreeSurface(s);
    // A GIF header alone, with no image data after it. The length 13 is given because the text
    // contains zero bytes, where a plain literal would end. The size is little-endian: 28 00 is 40
    // and 1e 00 is 30, the same as the surface above.
    Put("picture_header", std::string("GIF89a\x28\x00\x1e\x00\x80\x00\x00", 13));
}

// The older network client's replies: XML of each kind, its XTEA text
// form and a gzip-packed answer.
void LegacyReplies() {
    // The coin value is larger than 32 bits can hold, as is the chip value in the simple reply
    // below.
    const std::string myInfo =
        R"(<?xml version="1.0" encoding="utf-8"?><RESULT mid="1042" uid="fb_77" level="12" coin="5000000000" )"
        R"(fb_name="Ada L" like_app="1" signed_key="k"><FRIENDSINFO><FRIEND mid="2001" uid="fb_1" level="3"/>)"
        R"(</FRIENDSINFO><MESSAGEINFO><MSG id="1"/></MESSAGEINFO><USERLEVELINFO><LV level="1" exp="0"/>)"
        R"(</USERLEVELINFO><SLOTLEVELINFO><SLOT mid="1" level="1"/></SLOTLEVELINFO><CIPPRICEINFO>)"
        R"(<PRICE chip="1000" price="0.99"/></CIPPRICEINFO><GAMEINFO><GAME id="slot1" bet="100"/></GAMEINFO>)"
        R"(<JACKPOTINFO><J id="1" chip="9"/></JACKPOTINFO><ITEMINFO><I id="2" cnt="1"/></ITEMINFO></RESULT>)";
    const std::string simple =
        R"(<R collect_reward="250" coin="77" reward_chip="5" chip="123456789012" start="<x/>" a="1" b="2" c="3" )"
        R"(d="4" result="1" open="1"/>)";
    // Selectors 0 to 4 are the load parsers, which get the full player reply; 5 to 17 get the flat
    // reply with its single attributes.
    for (int selector = 0; selector < 18; ++selector) Put("legacy_replies", static_cast<uint8_t>(selector), selector < 5 ? myInfo : simple);
    Put("legacy_replies", 18, FZ2::Legacy::ProtocolUtil::EncryptString("<R coin=\"77\"/>"));
    std::vector<uint8_t> plain(simple.begin(), simple.end());
    // When the encryption gives no result, the binary seed is left out.
    if (auto framed = FZ2::Legacy::ProtocolUtil::EncryptBinary(plain))
        Put("legacy_replies", 19, std::string(framed->begin(), framed->end()));
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that a single deflate call with Z_FINISH can take the whole
    // input.
    std::string packed(deflateBound(&z, simple.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(simple.data()));
    z.avail_in = static_cast<uInt>(simple.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes really written, or the seed would end in padding zeros.
    packed.resize(z.total_out);
    deflateEnd(&z);
    Put("legacy_replies", 20, packed);
}

// Game-server answers of each kind, as the server sends them.
void ServerAnswers() {
    const std::string game = R"({"network_result":"101","ca_command":"","zone":[{"zid":"2","stage_unlock":"0","open_key_cnt":"3",)"
                             R"("key_cnt":"1","freekey_time":"600","send_uid":["-1","0","0"]}],"event":[]})";
    const std::string map = R"({"network_result":"102","ca_command":"","game_map":[["11","30","1000","2000","3000","1","2","3",)"
                            R"("1","12 12 12","4","5","2","1"]]})";
    const std::string economy = R"({"network_result":"103","ca_command":"","myinfo":{"uid":"7","gid":"12","ticket":"3",)"
                                R"("fb_credit":"120"},"item":{"item_1":"2"}})";
    const std::string social = R"({"network_result":"104","ca_command":"","rank":[{"uid":"9","score":"1200"}],"gift":[]})";
    // The same answer seeds two readers: the envelope (0) and the game data inside it (1).
    Put("server_answers", 0, game);
    Put("server_answers", 1, game);
    Put("server_answers", 2, map);
    Put("server_answers", 3, economy);
    Put("server_answers", 4, social);
    Put("server_answers", 5, R"({"idx":1,"script":"m_json_game_data.php","fields":[["type","gs"]]})");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds <assets folder> <corpus folder>\n";
        return 2;
    }
    const fs::path assets = argv[1];
    gOut = argv[2];
    fs::create_directories(gOut);
    // SaveTool's files go to a scratch folder, apart from the seeds, and are removed at the end.
    // This must come before the pet tables and KeyFile, which both write there.
    engine::DataFolder::SetRoot(gOut / "scratch");
    fs::create_directories(gOut / "scratch");

    // The last argument is the type's case in records.cpp. The honey price and pet tables have
    // cases there too, but their data is read as JSON further down.
    PackedTable<SPEC_OPTION>(assets, DefineKey::FileName_SPEC_OPTION, 2);
    PackedTable<SPEC_GAME_MAP_M>(assets, DefineKey::FileName_SPEC_GAME_MAP_M, 3);
    PackedTable<SPEC_GAME_ZONE>(assets, DefineKey::FileName_SPEC_GAME_ZONE, 4);
    PackedTable<SPEC_ITEM>(assets, DefineKey::FileName_SPEC_ITEM, 6);
    PackedTable<SPEC_DAILY_REWARD>(assets, DefineKey::FileName_SPEC_DAILY_REWARD, 7);
    PackedTable<SPEC_PACKAGE_PRICE>(assets, DefineKey::FileName_SPEC_PACKAGE_PRICE, 10);
    PackedTable<SPEC_PACKAGE_ITEM_M>(assets, DefineKey::FileName_SPEC_PACKAGE_ITEM_M, 11);
    PackedTable<SPEC_ITEM_PRICE_M>(assets, DefineKey::FileName_SPEC_ITEM_PRICE_M, 12);
    // The JSON-road tables' payloads are JSON texts.
    for (auto [file, selector] : {std::pair{DefineKey::FileName_SPEC_HONEY_PRICE_M, uint8_t{2}},
                                  std::pair{DefineKey::FileName_SPEC_TOKEN_PRICE_M, uint8_t{3}}}) {
        auto text = ReadText(assets / "LocalData" / file);
        if (!text) continue;
        Put("envelope", *text);
        try {
            auto payload = AES::UnwrapPayload(*text, AES::KeyFor(SaveSettings::SavePassword()));
            // The unwrapped payload already is the target's input, so no record is decoded and
            // nothing is cut.
            Put("json_tables", selector, std::string(payload.begin(), payload.end()));
        } catch (const DataError&) {
        }
    }
    for (auto [file, selector] : {std::pair{DefineKey::FileName_SPEC_PET, uint8_t{4}},
                                  std::pair{DefineKey::FileName_SPEC_PET_LEVEL, uint8_t{5}}}) {
        // The pet tables are key files, not envelopes, so their names come from SaveTool and no
        // password key is used here.
        auto text = ReadText(assets / "LocalData" / FZ2::SaveTool::FileNameOf(file));
        if (!text) continue;
        Put("keyvalue", 0, *text);
        // SaveTool loads by key from the data folder, so the asset is copied there first. Both
        // tables share the name, which works because each is loaded before the next is copied.
        engine::DataFolder::WriteText(FZ2::SaveTool::FileNameOf("PetTable"), *text);
        try {
            if (auto json = FZ2::SaveTool::Load<std::optional<std::string>>("PetTable")) Put("json_tables", selector, *json);
        } catch (const DataError&) {
        }
    }

    // Version records and player records as the store writes them.
    DATA_VERSION_INFO old;
    old.spec_option = 9001;
    // A negative version next to a positive one, so that both signs reach the reader.
    old.spec_game_map_m = -3;
    Put("records", 0, LocalData_Serializer::Serialize(old));
    USER_INFO user{"1122747849", 25, 3, 7, 5, "777", 5, "10000", "0"};
    Put("records", 1, LocalData_Serializer::Serialize(user));
    // An empty payload and a two-byte one give the fuzzer very short envelopes to start from.
    Put("envelope", AES::WrapPayload(std::vector<uint8_t>(), SaveSettings::SavePassword()));
    Put("envelope", AES::WrapPayload(std::vector<uint8_t>{0x08, 0x19}, SaveSettings::SavePassword()));

    FZ2::Data::DataVersionInfo versions;
    // Fields hands the lambda a pointer to each member it lists, so a field added to that list is
    // filled without a change here.
    FZ2::Data::DataVersionInfo::Fields([&](int, const char*, auto m) { versions.*m = 9000; });
    Json(0, versions);
    FZ2::Data::DataVersionInfoForGameMap map;
    map.ServerVersion = 9002;
    map.MaxLevel = 500;
    // The dictionary is optional and starts out absent; emplace creates it before the entry goes
    // in. The dictionaries below are filled the same way.
    map.EachStageVersionDictionary.emplace().Set(1, 9002);
    Json(1, map);
    Json(6, PurchaseHistoryList{PurchaseHistory{1, 199, "starter"}});
    LOCAL_INFO local;
    local.player_id = "-1";
    local.heart = 5;
    local.item_1 = 2;
    Json(7, local);
    USER_GAME game;
    game.USER_GAME_Dic.emplace().Add("12", USER_GAME_ITEM{"12", "4500", "3"});
    Json(8, game);
    USER_DAILY_REWARD daily{"3", "0"};
    Json(10, daily);
    FB_FRIENDS friends;
    friends.FB_FRIENDS_Dic.emplace().Add("10158473920461", FB_FRIENDS_ITEM{"10158473920461", "Ann", "A", "https://x/y.png"});
    Json(13, friends);
    // Each text makes four key-file seeds, twelve in all; the int32 and bool values are the same
    // each time.
    for (const auto& text : {RecordJson::ToText(local), RecordJson::ToText(game), RecordJson::ToText(friends)}) KeyFile(text);

    Pictures();
    LegacyReplies();
    ServerAnswers();
    fs::remove_all(gOut / "scratch");
    std::cout << "fuzz_seeds: wrote " << gCount << " seeds to " << gOut << "\n";
    return 0;
}
