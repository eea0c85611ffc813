/*
 * Turns a record into protobuf bytes and back by walking its Fields() list, so one piece of code
 * serves reading and writing of each record type. Serialize and Deserialize pick one of two roads
 * at compile time: plain records go field by field, table records go as a run of nested key and
 * item entries. Reading is driven by the stream's limits: each nested message narrows the limit,
 * its reader runs until the tag reads as 0, and the caller restores the outer limit. Malformed
 * input ends in DataError, while unknown fields are skipped.
 */
#pragma once
// The Protocol Buffers codec of the records over libprotobuf's coded
// streams, generated from each record's Fields() list (see
// LocalData_Serializer.h for the layout). Only the files that instantiate it
// for a record group include this header, with FRIMPO_RECORD_PROTO(Type)
// once per record type.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/cipher/DataError.h"
#include "data/codec/LocalData_Serializer.h"
#include "data/records/RecordTypes.h"

namespace Tarnwick::LocalData {

namespace proto_detail {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::internal::WireFormatLite;

// The wire type fills the low three bits and the field number sits above them: Tag(1, 0) is 8,
// Tag(1, 2) is 10 and Tag(2, 2) is 18.
constexpr uint32_t Tag(int number, int wireType) { return (uint32_t(number) << 3) | uint32_t(wireType); }
constexpr int kVarint = 0;
constexpr int kLengthDelimited = 2;

[[noreturn]] inline void Fail(const char* what) { throw DataError(std::string("Invalid protobuf data: ") + what); }

template <typename T>
void WriteFields(const T& record, CodedOutputStream& out) {
    T::Fields([&](int number, const char*, auto member) {
        const auto& value = record.*member;
        using M = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<M, int32_t>) {
            // A zero is not written, so a round trip relies on the record's default for a missing
            // number being 0.
            if (value != 0) {
                out.WriteTag(Tag(number, kVarint));
                // Negative numbers are sign-extended to 64 bits as protobuf's int32 requires, so
                // -1 takes ten bytes.
                out.WriteVarint32SignExtended(value);
            }
        } else {
            static_assert(std::is_same_v<M, Text>, "protobuf records hold only int32 and text fields");
            // Presence decides here, not content: an empty text is written with length 0 and stays
            // distinct from an absent one.
            if (value) {
                out.WriteTag(Tag(number, kLengthDelimited));
                out.WriteVarint32(static_cast<uint32_t>(value->size()));
                out.WriteString(*value);
            }
        }
    });
}

// Reads the length of a nested message or string and checks that it fits.
inline uint32_t ReadLength(CodedInputStream& in) {
    uint32_t length = 0;
    if (!in.ReadVarint32(&length)) Fail("truncated length");
    int left = in.BytesUntilLimit();
    // BytesUntilLimit gives -1 when no limit is set, so the sign is tested before the unsigned
    // comparison. A length that passes also fits an int, which the callers' casts rely on.
    if (left < 0 || length > static_cast<uint32_t>(left)) Fail("length beyond the end of the message");
    return length;
}

// Extra fields are stepped over by their wire type and not kept, so saving the record again drops
// them.
inline void SkipUnknown(CodedInputStream& in, uint32_t tag) {
    if (WireFormatLite::GetTagFieldNumber(tag) == 0) Fail("field number 0");
    if (!WireFormatLite::SkipField(&in, tag)) Fail("unknown field cannot be skipped");
}

// Reads the fields of one message into record until the current limit.
template <typename T>
void ReadFields(T& record, CodedInputStream& in) {
    while (true) {
        uint32_t tag = in.ReadTag();
        // ReadTag returns 0 both at the limit and for a bad tag; ConsumedEntireMessage tells the
        // clean end from damage.
        if (tag == 0) {
            if (!in.ConsumedEntireMessage()) Fail("malformed field header");
            return;
        }
        const int number = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
        const int wireType = static_cast<int>(WireFormatLite::GetTagWireType(tag));
        bool known = false;
        // The field number is known only at run time but the member's type only at compile time,
        // so every field is visited and the matching one acts. The known flag ends further visits
        // early and afterwards decides whether the field must be skipped.
        T::Fields([&](int fieldNumber, const char*, auto member) {
            if (known || fieldNumber != number) return;
            known = true;
            auto& value = record.*member;
            using M = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<M, int32_t>) {
                if (wireType != kVarint) Fail("int32 field with another wire type");
                uint32_t v = 0;
                if (!in.ReadVarint32(&v)) Fail("truncated varint");
                // ReadVarint32 drops the upper bits of the ten-byte form, so a written -1 arrives
                // as 0xFFFFFFFF and the cast makes it -1 again.
                value = static_cast<int32_t>(v);
            } else {
                if (wireType != kLengthDelimited) Fail("string field with another wire type");
                uint32_t length = ReadLength(in);
                std::string s;
                if (!in.ReadString(&s, static_cast<int>(length))) Fail("truncated string");
                // When a field occurs more than once, the last value wins.
                value = std::move(s);
            }
        });
        if (!known) SkipUnknown(in, tag);
    }
}

// Writes each row as a protobuf map entry: a nested message in field 1 that holds the key as its
// field 1 and the item as its field 2.
template <typename Item>
void WriteTable(const Table<Item>& table, CodedOutputStream& out) {
    std::string itemBytes;
    for (const auto& [key, item] : table) {
        itemBytes.clear();
        if (item) {
            // The coded stream flushes when it is destroyed, so itemBytes has its final size only
            // after this block closes. The sizes below depend on that.
            google::protobuf::io::StringOutputStream sink(&itemBytes);
            CodedOutputStream itemOut(&sink);
            WriteFields(*item, itemOut);
        }
        // Each 1 counts a one-byte tag. With key 5 and a 3-byte item the entry is 1 + 1 + 1 + 1 +
        // 3 = 7 bytes, and this must match exactly what is written below.
        size_t entrySize = 1 + CodedOutputStream::VarintSize32SignExtended(key);
        if (item) entrySize += 1 + CodedOutputStream::VarintSize32(static_cast<uint32_t>(itemBytes.size())) + itemBytes.size();
        out.WriteTag(Tag(1, kLengthDelimited));
        out.WriteVarint32(static_cast<uint32_t>(entrySize));
        out.WriteTag(Tag(1, kVarint));
        // Unlike a plain number field, the key is written even when it is 0.
        out.WriteVarint32SignExtended(key);
        if (item) {
            out.WriteTag(Tag(2, kLengthDelimited));
            out.WriteVarint32(static_cast<uint32_t>(itemBytes.size()));
            out.WriteString(itemBytes);
        }
    }
}

// Collects one entry up to the current limit and adds it at the end, since key and item may come
// in either order. A missing key counts as 0 and a missing item becomes an absent row.
template <typename Item>
void ReadEntry(Table<Item>& table, CodedInputStream& in) {
    int32_t key = 0;
    std::optional<Item> item;
    while (true) {
        uint32_t tag = in.ReadTag();
        if (tag == 0) {
            if (!in.ConsumedEntireMessage()) Fail("malformed entry");
            break;
        }
        if (tag == Tag(1, kVarint)) {
            uint32_t v = 0;
            if (!in.ReadVarint32(&v)) Fail("truncated key");
            key = static_cast<int32_t>(v);
        } else if (tag == Tag(2, kLengthDelimited)) {
            uint32_t length = ReadLength(in);
            // The limit makes ReadFields stop at the item's end. PopLimit must then restore the
            // entry's own limit, or the outer loop would end too soon.
            auto limit = in.PushLimit(static_cast<int>(length));
            // A repeated item field is read into the same item, so later values overlay earlier
            // ones.
            if (!item) item.emplace();
            ReadFields(*item, in);
            in.PopLimit(limit);
        } else if (WireFormatLite::GetTagFieldNumber(tag) == 1 || WireFormatLite::GetTagFieldNumber(tag) == 2) {
            Fail("table entry field with another wire type");
        } else {
            SkipUnknown(in, tag);
        }
    }
    if (table.ContainsKey(key)) Fail("an entry with the same key already exists in the table");
    table.Add(key, std::move(item));
}

template <ProtoTableRecord T>
void ReadTableRecord(T& record, CodedInputStream& in) {
    auto& dic = record.*T::Dic();
    while (true) {
        uint32_t tag = in.ReadTag();
        if (tag == 0) {
            if (!in.ConsumedEntireMessage()) Fail("malformed field header");
            return;
        }
        if (tag == Tag(1, kLengthDelimited)) {
            // The table is created at the first entry. An empty table writes no bytes, so it reads
            // back like an absent one.
            if (!dic) dic.emplace();
            uint32_t length = ReadLength(in);
            auto limit = in.PushLimit(static_cast<int>(length));
            ReadEntry(*dic, in);
            in.PopLimit(limit);
        } else if (WireFormatLite::GetTagFieldNumber(tag) == 1) {
            Fail("table field with another wire type");
        } else {
            SkipUnknown(in, tag);
        }
    }
}

}  // namespace proto_detail

template <typename T>
std::string LocalData_Serializer::Serialize(const T& record) {
    static_assert(GetKeyImpl<T>() >= 0, "type not in the record model");
    std::string bytes;
    {
        // The block destroys the coded stream before the return, which flushes its buffered output
        // into bytes.
        google::protobuf::io::StringOutputStream sink(&bytes);
        proto_detail::CodedOutputStream out(&sink);
        if constexpr (ProtoTableRecord<T>) {
            if (const auto& dic = record.*T::Dic()) proto_detail::WriteTable(*dic, out);
        } else {
            proto_detail::WriteFields(record, out);
        }
    }
    return bytes;
}

template <typename T>
T LocalData_Serializer::Deserialize(const uint8_t* data, size_t size) {
    static_assert(GetKeyImpl<T>() >= 0, "type not in the record model");
    // The coded stream counts in int, so larger sizes are refused before the casts below.
    if (size > static_cast<size_t>(INT32_MAX)) throw DataError("Invalid protobuf data: too large");
    proto_detail::CodedInputStream in(data, static_cast<int>(size));
    // Without this outer limit BytesUntilLimit would give -1 and ReadLength would reject every
    // top-level string and entry.
    in.PushLimit(static_cast<int>(size));
    T record{};
    if constexpr (ProtoTableRecord<T>) {
        proto_detail::ReadTableRecord(record, in);
    } else {
        proto_detail::ReadFields(record, in);
    }
    return record;
}

}  // namespace Tarnwick::LocalData

// The Protocol Buffers codec of one record type, generated here once. Used
// at global scope.
#define FRIMPO_RECORD_PROTO(Type)                                                  \
    namespace Tarnwick::LocalData {                                                \
    template std::string LocalData_Serializer::Serialize<Type>(const Type&);       \
    template Type LocalData_Serializer::Deserialize<Type>(const uint8_t*, size_t); \
    }
