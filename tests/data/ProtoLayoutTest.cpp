// The Protocol Buffers layout of the game tables and the profile.
#include <gtest/gtest.h>

#include "data/codec/LocalData_Serializer.h"

using namespace Tarnwick::LocalData;

namespace {

// Fixes the wire bytes of the records: each expected string is the exact output of the serializer,
// and most tests read the bytes back and compare fields or whole records. Input that the
// serializer itself would not produce is put together with Bytes, and Hex makes binary output
// readable in a failure message. The tests share no state. A changed field number, wire type or
// writing order breaks the expected strings, and with them the reading of files already saved.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    // The loop variable must be unsigned: with a signed char, 0xFE would be negative and c >> 4
    // would index in front of the digits.
    for (unsigned char c : bytes) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(char(b));
    return s;
}

}  // namespace

TEST(ProtoLayout, PlaceholderLevelTableIsSixBytes) {
    SPEC_GAME_MAP_M map;
    map.SPEC_GAME_MAP_M_Dic.emplace().Add(0, SPEC_GAME_MAP_M_ITEM{});
    std::string bytes = LocalData_Serializer::Serialize(map);
    // 0A 04 opens field 1 with a four-byte entry. 08 00 is its key, written although it is zero,
    // and 12 00 is an item of length zero, since an item full of defaults has nothing to write.
    EXPECT_EQ(Hex(bytes), "0A0408001200");
    auto back = LocalData_Serializer::Deserialize<SPEC_GAME_MAP_M>(bytes);
    ASSERT_TRUE(back.SPEC_GAME_MAP_M_Dic);
    ASSERT_EQ(back.SPEC_GAME_MAP_M_Dic->Count(), 1u);
    EXPECT_EQ(back.SPEC_GAME_MAP_M_Dic->At(0), SPEC_GAME_MAP_M_ITEM{});
}

TEST(ProtoLayout, OptionRowIsTheKnown25Bytes) {
    SPEC_OPTION options;
    options.SPEC_OPTION_Dic.emplace().Add(5, SPEC_OPTION_ITEM{5, "BONUS_TERM", "100"});
    std::string bytes = LocalData_Serializer::Serialize(options);
    // The entry takes 0x17 = 23 bytes: two for key 5, two for the item's tag and length, and 19
    // for the item (2 for the id, 12 for the name, 5 for the value). The outer tag and length make
    // it 25.
    EXPECT_EQ(Hex(bytes), "0A17080512130805120A424F4E55535F5445524D1A03313030");
    EXPECT_EQ(LocalData_Serializer::Deserialize<SPEC_OPTION>(bytes), options);
}

TEST(ProtoLayout, MissingAndEmptyTablesAreZeroBytes) {
    SPEC_ITEM missing, empty;
    // A dictionary that exists but has no entries leaves no trace in the bytes, so it cannot be
    // told from a missing one and is read back as missing.
    empty.SPEC_ITEM_Dic.emplace();
    EXPECT_EQ(LocalData_Serializer::Serialize(missing), "");
    EXPECT_EQ(LocalData_Serializer::Serialize(empty), "");
    EXPECT_FALSE(LocalData_Serializer::Deserialize<SPEC_ITEM>(std::string()).SPEC_ITEM_Dic.has_value());
    DATA_VERSION_INFO zero;
    EXPECT_EQ(LocalData_Serializer::Serialize(zero), "");
    EXPECT_EQ(LocalData_Serializer::Deserialize<DATA_VERSION_INFO>(std::string()), zero);
}

TEST(ProtoLayout, ZeroIdLeftOutOfTheItemButKeptInTheEntry) {
    SPEC_OPTION options;
    options.SPEC_OPTION_Dic.emplace().Add(3, SPEC_OPTION_ITEM{0, "k", std::nullopt});
    EXPECT_EQ(Hex(LocalData_Serializer::Serialize(options)), "0A07080312031201" "6B");
}

TEST(ProtoLayout, NegativeInt32IsTenByteVarint) {
    USER_INFO info;
    info.ticket = -2;
    std::string bytes = LocalData_Serializer::Serialize(info);
    // The value is sign-extended to 64 bits before it is cut into groups of seven bits, hence ten
    // bytes. 0x20 is field 4 with wire type 0.
    EXPECT_EQ(Hex(bytes), "20FEFFFFFFFFFFFFFFFF01");
    EXPECT_EQ(LocalData_Serializer::Deserialize<USER_INFO>(bytes).ticket, -2);
}

TEST(ProtoLayout, ZoneCarriesWaitingTimeAsSixBeforeTokenPriceAsSeven) {
    SPEC_GAME_ZONE_ITEM zone;
    zone.zid = 1;
    // The price is set first but written last: output follows field numbers, not the order of
    // assignment.
    zone.key_t_price = "T";
    zone.key_waiting_time = "W";
    SPEC_GAME_ZONE table;
    table.SPEC_GAME_ZONE_Dic.emplace().Add(1, zone);
    std::string bytes = LocalData_Serializer::Serialize(table);
    // entry: key 1, item {1:1, 6:"W", 7:"T"}
    EXPECT_EQ(Hex(bytes), "0A0C0801120808013201573A0154");
    EXPECT_EQ(LocalData_Serializer::Deserialize<SPEC_GAME_ZONE>(bytes), table);
}

TEST(ProtoLayout, EmptyAndMissingStringsDiffer) {
    USER_INFO info;
    // A text that is set but empty writes its tag and a zero length, while an unset one writes
    // nothing. Zero ints have no such distinction.
    info.uid = "";
    std::string bytes = LocalData_Serializer::Serialize(info);
    EXPECT_EQ(Hex(bytes), "0A00");
    auto back = LocalData_Serializer::Deserialize<USER_INFO>(bytes);
    ASSERT_TRUE(back.uid.has_value());
    EXPECT_EQ(*back.uid, "");
    EXPECT_FALSE(back.fb_credit.has_value());
}

TEST(ProtoLayout, UnknownFieldIsSkippedAndDropped) {
    // Level row {1: 4, 15: "zz", 2: "30"} inside entry key 4.
    std::string item = Bytes({0x08, 0x04, 0x7A, 0x02, 'z', 'z', 0x12, 0x02, '3', '0'});
    // Built from the inside out, because each length prefix counts the bytes after it. One byte is
    // enough for a length only below 128.
    std::string entry = Bytes({0x08, 0x04, 0x12, int(item.size())}) + item;
    std::string bytes = Bytes({0x0A, int(entry.size())}) + entry;
    auto map = LocalData_Serializer::Deserialize<SPEC_GAME_MAP_M>(bytes);
    const auto& row = map.SPEC_GAME_MAP_M_Dic->At(4);
    EXPECT_EQ(row->gid, 4);
    EXPECT_EQ(row->balls, "30");
    // Writing the row again proves the drop, as a reader that stored unknown fields would give zz
    // back.
    std::string again = LocalData_Serializer::Serialize(map);
    EXPECT_EQ(again.find("zz"), std::string::npos);
}

TEST(ProtoLayout, LaterFieldReplacesEarlierAndSecondItemFillsFurther) {
    std::string item1 = Bytes({0x08, 0x02, 0x12, 0x01, 'a'});
    std::string item2 = Bytes({0x12, 0x01, 'b', 0x1A, 0x01, 'c'});
    // The entry carries its item field twice. The second is merged into the first: id 2 stays, b
    // replaces a, and c is added.
    std::string entry = Bytes({0x08, 0x02, 0x12, int(item1.size())}) + item1 + Bytes({0x12, int(item2.size())}) + item2;
    std::string bytes = Bytes({0x0A, int(entry.size())}) + entry;
    auto t = LocalData_Serializer::Deserialize<SPEC_OPTION>(bytes);
    EXPECT_EQ(t.SPEC_OPTION_Dic->At(2), (SPEC_OPTION_ITEM{2, "b", "c"}));
}

TEST(ProtoLayout, EntryWithoutItemKeepsKeyAlone) {
    SPEC_ITEM t;
    // No item differs from a default item, which would add 12 00 to the entry.
    t.SPEC_ITEM_Dic.emplace().Add(9, std::nullopt);
    std::string bytes = LocalData_Serializer::Serialize(t);
    EXPECT_EQ(Hex(bytes), "0A020809");
    auto back = LocalData_Serializer::Deserialize<SPEC_ITEM>(bytes);
    EXPECT_FALSE(back.SPEC_ITEM_Dic->At(9).has_value());
}

TEST(ProtoLayout, MalformedBuffersFail) {
    std::string entry = Bytes({0x08, 0x01});
    // Each entry is well formed alone; only the repeated key 1 makes the buffer fail. Later keys
    // do not win as later fields do.
    std::string dup = Bytes({0x0A, 0x02}) + entry + Bytes({0x0A, 0x02}) + entry;
    EXPECT_THROW(LocalData_Serializer::Deserialize<SPEC_OPTION>(dup), DataError);
    const std::string bad[] = {
        Bytes({0x0A, 0x05, 0x08, 0x01}),  // entry longer than the buffer
        Bytes({0x08}),                    // tag without value
        Bytes({0x12, 0x03, 'a'}),         // truncated string
        Bytes({0x10, 0x80}),              // truncated varint
        Bytes({0x11, 1, 2, 3, 4, 5, 6, 7, 8}),  // gid as fixed64: wrong wire type
        Bytes({0x80}),                    // truncated tag
    };
    // Field 1 of USER_INFO is a text, so the first buffer fails here as an overlong string. The
    // next check gives the same bytes to a table, where field 1 is an entry.
    for (const auto& b : bad) EXPECT_THROW(LocalData_Serializer::Deserialize<USER_INFO>(b), DataError) << Hex(b);
    EXPECT_THROW(LocalData_Serializer::Deserialize<SPEC_OPTION>(Bytes({0x0A, 0x05, 0x08, 0x01})), DataError);
    // Field 1 as a varint: a known field number with the wrong wire type throws instead of being
    // skipped like an unknown field.
    EXPECT_THROW(LocalData_Serializer::Deserialize<SPEC_OPTION>(Bytes({0x08, 0x01})), DataError);
}

TEST(ProtoLayout, TablesKeepInsertionOrder) {
    SPEC_ITEM_PRICE_M t;
    auto& dic = t.SPEC_ITEM_PRICE_M_Dic.emplace();
    // The ids are in no sorted order, so a container that sorts by key would fail here, and -4
    // sends a negative key through the entry.
    for (int id : {30, 2, 17, -4}) {
        SPEC_ITEM_PRICE_M_ITEM row;
        row.p_idx = id;
        row.sale_price = std::to_string(id * 10);
        dic.Add(id, row);
    }
    auto back = LocalData_Serializer::Deserialize<SPEC_ITEM_PRICE_M>(LocalData_Serializer::Serialize(t));
    std::vector<int> order;
    for (const auto& [k, v] : *back.SPEC_ITEM_PRICE_M_Dic) order.push_back(k);
    EXPECT_EQ(order, (std::vector<int>{30, 2, 17, -4}));
    EXPECT_EQ(back, t);
}
