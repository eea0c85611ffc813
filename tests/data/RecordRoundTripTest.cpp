// Every record type through both record-file roads and the JSON form.
#include <gtest/gtest.h>

#include "data/codec/RecordFiles.h"
#include "data/records/PetTables.h"
#include "data/records/VersionRecords.h"
#include "support/TempDataFolder.h"

using namespace Tarnwick::LocalData;
using namespace FZ2::Data;

namespace {

// Writes a record of every listed type, reads it back and expects an equal one. Filler walks a
// record through its Fields visitor and picks the value for each member by type at compile time;
// Filled uses it to build the tables of the Protocol Buffers suite. The typed suites run one body
// for each type in their lists, each time in a TempDataFolder made before the first write. The
// plain tests at the end fix the exact JSON text, the treatment of absent and unknown members, and
// input that must throw DataError.
const std::string kUnicode = "Bïenenstock 蜂の巣 🐝";

// Fills every field of a record: ints with distinct values (one negative),
// texts with distinct strings including non-ASCII; nested dictionaries and
// lists get two entries, one of them missing.
struct Filler {
    // Counts calls of Fill, containers included, not fields. Filled reuses one Filler for all its
    // rows, so the numbers differ from row to row as well.
    int counter = 0;
    template <typename T>
    void Fill(T& value) {
        ++counter;
        if constexpr (std::is_same_v<T, int32_t>) {
            // Call 2 gives 14 and call 3 gives -3, so no two calls produce the same number.
            value = counter % 3 == 0 ? -counter : counter * 7;
        } else if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_same_v<T, Text>) {
            // Every fourth call gives an empty text, which must not come back as a missing one.
            // This branch has to stay ahead of the optional one: Text behaves like an optional,
            // and the string in it has no Fields to visit.
            value = counter % 4 == 0 ? std::string() : kUnicode + std::to_string(counter);
        } else if constexpr (traits::IsOptional<T>::value) {
            value.emplace();
            Fill(*value);
        } else if constexpr (traits::IsVector<T>::value) {
            value.resize(2);
            Fill(value[0]);
        } else if constexpr (traits::IsOrderedMap<T>::value) {
            typename T::mapped_type a{}, b{};
            Fill(a);
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                value.Add("k" + std::to_string(counter) + "é", a);
                value.Add("z", b);
            } else {
                // The counter is at least 2 here, after the calls for the map and its first value,
                // so the key cannot meet the -1 below.
                value.Add(counter, a);
                value.Add(-1, b);
            }
        } else {
            // Whatever is left is taken for a record. A member of a new type that has no branch
            // above and no Fields stops the build here instead of staying unfilled unnoticed.
            T::Fields([&](int, const char*, auto member) { Fill(value.*member); });
        }
    }
};

template <typename T>
T Filled() {
    T t{};
    Filler f;
    if constexpr (ProtoTableRecord<T>) {
        auto& dic = (t.*T::Dic()).emplace();
        // The ids are unsorted and include 0, a value that a plain int field leaves out but an
        // entry key must keep. They are independent of the numbers Filler puts into the items.
        for (int id : {12, 3, 0}) {
            typename T::Item item{};
            f.Fill(item);
            dic.Add(id, item);
        }
        dic.Add(99, std::nullopt);
    } else {
        f.Fill(t);
    }
    return t;
}

template <typename T>
class ProtoRoad : public ::testing::Test {};
using ProtoTypes = ::testing::Types<DATA_VERSION_INFO, USER_INFO, SPEC_OPTION, SPEC_GAME_MAP_M, SPEC_GAME_ZONE,
                                    SPEC_HONEY_PRICE, SPEC_ITEM, SPEC_DAILY_REWARD, SPEC_PET, SPEC_PET_LEVEL,
                                    SPEC_PACKAGE_PRICE, SPEC_PACKAGE_ITEM_M, SPEC_ITEM_PRICE_M>;
TYPED_TEST_SUITE(ProtoRoad, ProtoTypes);

TYPED_TEST(ProtoRoad, RoundTripsThroughTheEnvelope) {
    TempDataFolder folder;
    TypeParam record = Filled<TypeParam>();
    ProtoBufManager::SerializeProtoObject("file", record);
    EXPECT_EQ(ProtoBufManager::DeserializeProtoObject<TypeParam>("file"), record);
    // And the same record in an untouched default state.
    ProtoBufManager::SerializeProtoObject("file", TypeParam{});
    // Both writes use the same file name, so this also shows that nothing of the longer first
    // record survives the second write.
    EXPECT_EQ(ProtoBufManager::DeserializeProtoObject<TypeParam>("file"), TypeParam{});
}

template <typename T>
class JsonRoad : public ::testing::Test {};
using JsonTypes =
    ::testing::Types<DATA_VERSION_INFO, SPEC_OPTION, SPEC_GAME_MAP_M, SPEC_GAME_ZONE, SPEC_HONEY_PRICE, SPEC_ITEM,
                     SPEC_DAILY_REWARD, SPEC_PET, SPEC_PET_LEVEL, SPEC_PACKAGE_PRICE, SPEC_PACKAGE_ITEM_M,
                     SPEC_ITEM_PRICE_M, USER_INFO, LOCAL_INFO, USER_GAME, USER_GAME_ZONE, USER_APP_FRIENDS, USER_DAILY_REWARD,
                     USER_PET_FREE, LOCAL_PET, FB_FRIENDS, FB_INVITABLE_FRIENDS, GAME_RANK, PurchaseHistoryList,
                     DataVersionInfo, DataVersionInfoForGameMap, HoneyPriceDataTable, TokenPriceDataTable,
                     FZ2::Network::SPEC_PetContainer, FZ2::Network::SPEC_PetLevelContainer>;
TYPED_TEST_SUITE(JsonRoad, JsonTypes);

TYPED_TEST(JsonRoad, RoundTripsThroughTheEnvelopeAndAsText) {
    TempDataFolder folder;
    TypeParam record{};
    Filler f;
    // Here the dictionaries are filled by Filler too, so an integer-keyed table gets the keys
    // counter and -1, not the fixed ids of Filled.
    f.Fill(record);
    ProtoBufAlternativeManager::SerializeProtoObject("file", record);
    EXPECT_EQ(ProtoBufAlternativeManager::DeserializeProtoObject<TypeParam>("file"), record);
    EXPECT_EQ(RecordJson::FromText<TypeParam>(RecordJson::ToText(record)), record);
    // Unset texts are written as null and must be read as unset again, not as empty strings.
    EXPECT_EQ(RecordJson::FromText<TypeParam>(RecordJson::ToText(TypeParam{})), TypeParam{});
}

}  // namespace

TEST(RecordJson, WritesDeclarationOrderAndNulls) {
    LOCAL_INFO info;
    info.player_id = "-1";
    info.heart = 5;
    info.isOnGate = true;
    EXPECT_EQ(RecordJson::ToText(info),
              R"({"player_id":"-1","uid":null,"heart":5,"heart_process_time":0,"heart_unlimited_time":0,)"
              R"("item_1":0,"item_2":0,"item_3":0,"item_4":0,"item_5":0,"isOnGate":true})");
    DataVersionInfoForGameMap map;
    map.ServerVersion = 9000;
    // Member names in JSON are strings, so the int key 12 is written as "12" and parsed back when
    // read.
    map.EachStageVersionDictionary.emplace().Add(12, 9000);
    EXPECT_EQ(RecordJson::ToText(map), R"({"ServerVersion":9000,"MaxLevel":0,"EachStageVersionDictionary":{"12":9000}})");
    HoneyPriceData honey;
    // The member is HId but the written name is hid: JSON names are independent of the C++ ones.
    honey.HId = 2;
    EXPECT_EQ(RecordJson::ToText(honey),
              R"({"hid":2,"honey":null,"price":null,"discount_rate":null,"origin_honey":null,"product_id":null})");
}

TEST(RecordJson, MissingMembersKeepDefaultsUnknownIgnored) {
    auto info = RecordJson::FromText<LOCAL_INFO>(R"({"heart":3,"extra":[1,2],"item_5":"4"})");
    EXPECT_EQ(info.heart, 3);
    // A quoted number is accepted for an int; only text that is no number, such as "many" in the
    // next test, is refused.
    EXPECT_EQ(info.item_5, 4);
    EXPECT_FALSE(info.player_id);
    auto game = RecordJson::FromText<std::optional<USER_GAME>>("null");
    EXPECT_FALSE(game.has_value());
}

TEST(RecordJson, WrongKindsFail) {
    EXPECT_THROW(RecordJson::FromText<LOCAL_INFO>(R"({"heart":"many"})"), DataError);
    // There is no such leniency for bools: 1 is not taken for true.
    EXPECT_THROW(RecordJson::FromText<LOCAL_INFO>(R"({"isOnGate":1})"), DataError);
    // The value is beyond the int32 maximum of 2147483647 and must throw rather than wrap to
    // 705032704.
    EXPECT_THROW(RecordJson::FromText<LOCAL_INFO>(R"({"heart":5000000000})"), DataError);
    EXPECT_THROW(RecordJson::FromText<USER_GAME>(R"({"USER_GAME_Dic":[1]})"), DataError);
    // The value 1 is fine; the failure comes from the name x, which cannot be parsed as an int
    // key.
    EXPECT_THROW(RecordJson::FromText<DataVersionInfoForGameMap>(R"({"EachStageVersionDictionary":{"x":1}})"), DataError);
    EXPECT_THROW(RecordJson::FromText<LOCAL_INFO>("{not json"), DataError);
}
