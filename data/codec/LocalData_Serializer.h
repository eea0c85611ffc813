#pragma once
// The Protocol Buffers layout of the game tables, the old version record and
// the player profile (USER_INFO), over libprotobuf's coded streams.
//
// Every record is one message with no outer tag or length. int32 fields use
// the varint wire type (a negative value is a ten-byte varint) and are
// written only when not 0; text fields use the length-delimited wire type
// and are written only when present (an empty text as a zero-length string).
// A table record is its field 1 repeated once per row, in the table's order,
// each an entry message {1: key (always written, even 0), 2: item (only when
// present)}: the Protocol Buffers map layout. A missing table writes
// nothing; decoding nothing yields a missing table.
//
// Reading takes the last occurrence of a field, skips and drops unknown
// fields, and fails (DataError) on a truncated or malformed buffer, on a
// known field with a wire type it does not accept, and on two entries with
// the same key in one table. The writer and reader of every record type are
// generated at compile time from the record's Fields() list; nothing is
// looked up by name at run time.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "data/cipher/DataError.h"
#include "data/records/GameTables.h"
#include "data/records/PlayerRecords.h"

namespace Tarnwick::LocalData {

namespace proto_detail {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::internal::WireFormatLite;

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
            if (value != 0) {
                out.WriteTag(Tag(number, kVarint));
                out.WriteVarint32SignExtended(value);
            }
        } else {
            static_assert(std::is_same_v<M, Text>, "protobuf records hold only int32 and text fields");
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
    if (left < 0 || length > static_cast<uint32_t>(left)) Fail("length beyond the end of the message");
    return length;
}

inline void SkipUnknown(CodedInputStream& in, uint32_t tag) {
    if (WireFormatLite::GetTagFieldNumber(tag) == 0) Fail("field number 0");
    if (!WireFormatLite::SkipField(&in, tag)) Fail("unknown field cannot be skipped");
}

// Reads the fields of one message into record until the current limit.
template <typename T>
void ReadFields(T& record, CodedInputStream& in) {
    while (true) {
        uint32_t tag = in.ReadTag();
        if (tag == 0) {
            if (!in.ConsumedEntireMessage()) Fail("malformed field header");
            return;
        }
        const int number = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
        const int wireType = static_cast<int>(WireFormatLite::GetTagWireType(tag));
        bool known = false;
        T::Fields([&](int fieldNumber, const char*, auto member) {
            if (known || fieldNumber != number) return;
            known = true;
            auto& value = record.*member;
            using M = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<M, int32_t>) {
                if (wireType != kVarint) Fail("int32 field with another wire type");
                uint32_t v = 0;
                if (!in.ReadVarint32(&v)) Fail("truncated varint");
                value = static_cast<int32_t>(v);
            } else {
                if (wireType != kLengthDelimited) Fail("string field with another wire type");
                uint32_t length = ReadLength(in);
                std::string s;
                if (!in.ReadString(&s, static_cast<int>(length))) Fail("truncated string");
                value = std::move(s);
            }
        });
        if (!known) SkipUnknown(in, tag);
    }
}

template <typename Item>
void WriteTable(const Table<Item>& table, CodedOutputStream& out) {
    std::string itemBytes;
    for (const auto& [key, item] : table) {
        itemBytes.clear();
        if (item) {
            google::protobuf::io::StringOutputStream sink(&itemBytes);
            CodedOutputStream itemOut(&sink);
            WriteFields(*item, itemOut);
        }
        size_t entrySize = 1 + CodedOutputStream::VarintSize32SignExtended(key);
        if (item) entrySize += 1 + CodedOutputStream::VarintSize32(static_cast<uint32_t>(itemBytes.size())) + itemBytes.size();
        out.WriteTag(Tag(1, kLengthDelimited));
        out.WriteVarint32(static_cast<uint32_t>(entrySize));
        out.WriteTag(Tag(1, kVarint));
        out.WriteVarint32SignExtended(key);
        if (item) {
            out.WriteTag(Tag(2, kLengthDelimited));
            out.WriteVarint32(static_cast<uint32_t>(itemBytes.size()));
            out.WriteString(itemBytes);
        }
    }
}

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
            auto limit = in.PushLimit(static_cast<int>(length));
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

class LocalData_Serializer {
public:
    // The type key of a record type in the model, -1 for types outside it.
    template <typename T>
    static constexpr int GetKeyImpl() {
        if constexpr (requires { T::kTypeKey; }) return T::kTypeKey;
        return -1;
    }

    template <typename T>
    static std::string Serialize(const T& record) {
        static_assert(GetKeyImpl<T>() >= 0, "type not in the record model");
        std::string bytes;
        {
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
    static T Deserialize(const uint8_t* data, size_t size) {
        static_assert(GetKeyImpl<T>() >= 0, "type not in the record model");
        if (size > static_cast<size_t>(INT32_MAX)) throw DataError("Invalid protobuf data: too large");
        proto_detail::CodedInputStream in(data, static_cast<int>(size));
        in.PushLimit(static_cast<int>(size));
        T record{};
        if constexpr (ProtoTableRecord<T>) {
            proto_detail::ReadTableRecord(record, in);
        } else {
            proto_detail::ReadFields(record, in);
        }
        return record;
    }
    template <typename T>
    static T Deserialize(const std::string& bytes) {
        return Deserialize<T>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    template <typename T>
    static T Deserialize(const std::vector<uint8_t>& bytes) {
        return Deserialize<T>(bytes.data(), bytes.size());
    }
};

}  // namespace Tarnwick::LocalData
