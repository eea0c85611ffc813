/*
 * Moves whole files between the data folder and the codecs, turning failed reads and writes into
 * DataError, and converts payloads to and from envelope text with a key made from the save
 * password, so Unwrap needs the same password that Wrap used.
 */
#include "data/codec/RecordFiles.h"

#include "engine/core/Files.h"

namespace Tarnwick::LocalData {

std::string RecordFile::ReadFile(std::string_view fileName) {
    auto text = engine::DataFolder::ReadText(fileName);
    // Existence is asked only after a failed read, so a file that is present but unreadable is not
    // reported as missing.
    if (!text && engine::DataFolder::Exists(fileName))
        throw DataError("The file \"" + std::string(fileName) + "\" exists but cannot be read");
    if (!text) throw DataError("Could not find file \"" + std::string(fileName) + "\"");
    return std::move(*text);
}

void RecordFile::WriteStr(std::string_view fileName, std::string_view data) {
    if (!engine::DataFolder::WriteBytes(fileName, data.data(), data.size()))
        throw DataError("Could not write file \"" + std::string(fileName) + "\"");
}

std::string RecordFile::Wrap(std::string_view payload) {
    return AES::WrapPayload(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(),
                            AES::KeyFor(SaveSettings::SavePassword()));
}

std::vector<uint8_t> RecordFile::Unwrap(std::string_view fileText) {
    return AES::UnwrapPayload(fileText, AES::KeyFor(SaveSettings::SavePassword()));
}

std::string ProtoBufAlternativeManager::GetFilePath(std::string_view fileName) {
    return engine::DataFolder::PathOf(fileName).string();
}

}  // namespace Tarnwick::LocalData
