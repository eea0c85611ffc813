#pragma once
// The two record codecs of the enciphered record files (see AES.h for the
// envelope): ProtoBufManager puts a record's Protocol Buffers encoding
// inside, ProtoBufAlternativeManager its compact UTF-8 JSON text. Files live
// in the persistent data folder under the names DefineKey gives; every save
// replaces the whole file atomically (a crash mid-write keeps the old file).
//
// The codecs catch nothing: a missing file, text that is not Base64, a wrong
// password or damaged ciphertext, or a payload that does not decode as the
// record all raise DataError. The store decides what to do about it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/cipher/AES.h"
#include "data/cipher/DataError.h"
#include "data/cipher/SaveSettings.h"
#include "data/codec/LocalData_Serializer.h"
#include "data/codec/RecordJson.h"

namespace Tarnwick::LocalData {

// Shared file helpers of both codecs.
class RecordFile {
public:
    // The whole file as text; DataError when it cannot be read.
    static std::string ReadFile(std::string_view fileName);
    // Replaces the file atomically; DataError when it cannot be written.
    static void WriteStr(std::string_view fileName, std::string_view data);
    // Payload to envelope text with the save password, and back.
    static std::string Wrap(std::string_view payload);
    static std::vector<uint8_t> Unwrap(std::string_view fileText);
};

// The payload codecs of the two record-file kinds.
struct ProtoPayload {
    template <typename T>
    static std::string Encode(const T& obj) {
        return LocalData_Serializer::Serialize(obj);
    }
    template <typename T>
    static T Decode(const std::vector<uint8_t>& payload) {
        return LocalData_Serializer::Deserialize<T>(payload);
    }
};

struct JsonPayload {
    template <typename T>
    static std::string Encode(const T& obj) {
        return RecordJson::ToText(obj);
    }
    template <typename T>
    static T Decode(const std::vector<uint8_t>& payload) {
        return RecordJson::FromText<T>(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    }
};

// A record file whose envelope holds the record encoded by Payload.
template <typename Payload>
class RecordFileCodec {
public:
    template <typename T>
    static void SerializeProtoObject(std::string_view fileName, const T& obj) {
        RecordFile::WriteStr(fileName, Encode(obj));
    }
    template <typename T>
    static T DeserializeProtoObject(std::string_view fileName) {
        return DeserializeProtoObject_Data<T>(RecordFile::ReadFile(fileName));
    }
    template <typename T>
    static T DeserializeProtoObject_Data(std::string_view data) {
        return Payload::template Decode<T>(RecordFile::Unwrap(data));
    }
    // The file text of a record (what SerializeProtoObject writes).
    template <typename T>
    static std::string Encode(const T& obj) {
        return RecordFile::Wrap(Payload::Encode(obj));
    }
    static std::string ReadFile(std::string_view fileName) { return RecordFile::ReadFile(fileName); }
};

class ProtoBufManager : public RecordFileCodec<ProtoPayload> {
public:
    static void WriteStr(std::string_view fileName, std::string_view data) { RecordFile::WriteStr(fileName, data); }
};

class ProtoBufAlternativeManager : public RecordFileCodec<JsonPayload> {
public:
    static std::string GetFilePath(std::string_view fileName);
    static void WriteFile(std::string_view fileName, std::string_view data) { RecordFile::WriteStr(fileName, data); }
};

}  // namespace Tarnwick::LocalData
