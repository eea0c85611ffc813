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
//
// This header only declares the codec: it is generated once per record
// group (the *Codecs.cpp files beside it, with LocalData_SerializerCodec.h);
// a record type that none of them lists fails to link.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/cipher/DataError.h"
#include "data/records/GameTables.h"
#include "data/records/PlayerRecords.h"

namespace Tarnwick::LocalData {

class LocalData_Serializer {
public:
    // The type key of a record type in the model, -1 for types outside it.
    template <typename T>
    static constexpr int GetKeyImpl() {
        if constexpr (requires { T::kTypeKey; }) return T::kTypeKey;
        return -1;
    }

    template <typename T>
    static std::string Serialize(const T& record);

    template <typename T>
    static T Deserialize(const uint8_t* data, size_t size);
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
