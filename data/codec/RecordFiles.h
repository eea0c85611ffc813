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
#include <string>
#include <string_view>

#include "data/cipher/AES.h"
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

class ProtoBufManager {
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
        return LocalData_Serializer::Deserialize<T>(RecordFile::Unwrap(data));
    }
    // The file text of a record (what SerializeProtoObject writes).
    template <typename T>
    static std::string Encode(const T& obj) {
        return RecordFile::Wrap(LocalData_Serializer::Serialize(obj));
    }
    static std::string ReadFile(std::string_view fileName) { return RecordFile::ReadFile(fileName); }
    static void WriteStr(std::string_view fileName, std::string_view data) { RecordFile::WriteStr(fileName, data); }
};

class ProtoBufAlternativeManager {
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
        auto payload = RecordFile::Unwrap(data);
        return RecordJson::FromText<T>(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    }
    template <typename T>
    static std::string Encode(const T& obj) {
        return RecordFile::Wrap(RecordJson::ToText(obj));
    }
    static std::string GetFilePath(std::string_view fileName);
    static std::string ReadFile(std::string_view fileName) { return RecordFile::ReadFile(fileName); }
    static void WriteFile(std::string_view fileName, std::string_view data) { RecordFile::WriteStr(fileName, data); }
};

}  // namespace Tarnwick::LocalData
