/*
 * Stores single values as small JSON files, one per key, either plain or AES-encrypted, and saves
 * and loads pictures in the same data folder. Each value save builds the same JSON text first and
 * differs only in how the bytes are written; each load reverses that in ReadValue and then checks
 * the type in Convert. A missing file or value gives a default, whereas unreadable or damaged data
 * raises DataError, so callers can tell "never saved" from "broken". The flag reader alone turns
 * such errors into false.
 */
#include "data/keyvalue/SaveTool.h"

#include <SDL_image.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "data/cipher/AES.h"
#include "data/cipher/SaveSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace FZ2 {
namespace {

using Json = nlohmann::ordered_json;
using Tarnwick::LocalData::SaveSettings;

// Shared by the size check and a failed decryption, so both show the caller one message.
constexpr const char* kDecryptError =
    "Could not decrypt file. Please ensure that you are using the same password used to encrypt the file.";

// Wraps the value under its key with a type name: key "k" with the int 5 gives
// {"k":{"__type":"int","value":5}}. Loading does not look at __type; it judges the JSON value
// itself.
std::string Content(std::string_view key, const char* typeName, Json value) {
    Json j = Json::object();
    Json& entry = j[std::string(key)];
    entry = Json::object();
    entry["__type"] = typeName;
    entry["value"] = std::move(value);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Derives the AES key from the password and 16 salt bytes, which the caller must supply in full.
// The salt, the round count and the key size all shape the result, so changing one makes existing
// encrypted files unreadable.
std::array<uint8_t, 16> KeyValueKey(const uint8_t* salt) {
    const std::string& password = SaveSettings::KeyValuePassword();
    std::array<uint8_t, 16> key{};
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt, 16, 100,
                               static_cast<int>(key.size()), key.data()) != 1)
        throw DataError("Key derivation failed");
    return key;
}

void WriteFile(std::string_view key, const void* data, size_t size) {
    if (!engine::DataFolder::WriteBytes(SaveTool::FileNameOf(key), data, size))
        throw DataError("Could not write the key file " + SaveTool::FileNameOf(key));
}

void WritePlain(std::string_view key, const std::string& content) { WriteFile(key, content.data(), content.size()); }

void WriteEncrypted(std::string_view key, const std::string& content) {
    // These 16 random bytes serve as both the key's salt and the cipher's IV, and each save draws
    // new ones.
    std::vector<uint8_t> iv = engine::SecureRandomBytes(16);
    auto aesKey = KeyValueKey(iv.data());
    auto cipher = Tarnwick::LocalData::AesCbcEncrypt(reinterpret_cast<const uint8_t*>(content.data()), content.size(),
                                                     aesKey.data(), aesKey.size(), iv.data());
    // The file is the 16 bytes followed by the ciphertext. They must stand in front in the clear,
    // because the reader needs them before it can derive the key.
    std::vector<uint8_t> file(iv);
    file.insert(file.end(), cipher.begin(), cipher.end());
    WriteFile(key, file.data(), file.size());
}

// The stored value of key k, or nullptr (as JSON null) when the file or the
// member is missing.
std::optional<Json> ReadValue(std::string_view key, bool encrypted) {
    auto bytes = engine::DataFolder::ReadBytes(SaveTool::FileNameOf(key));
    if (!bytes) {
        // A file that is there but does not read (no permission, a folder in
        // its place) is damage: reading it as absent would put defaults over
        // the player's data.
        if (engine::DataFolder::Exists(SaveTool::FileNameOf(key)))
            throw DataError("The key file " + SaveTool::FileNameOf(key) + " exists but cannot be read");
        return std::nullopt;
    }
    std::string text;
    if (encrypted) {
        // Needs the 16 leading bytes plus at least one whole cipher block: 48 bytes pass, 16 and
        // 40 do not. The size test comes first, so the subtraction cannot wrap.
        if (bytes->size() < 32 || (bytes->size() - 16) % 16 != 0) throw DataError(kDecryptError);
        auto aesKey = KeyValueKey(bytes->data());
        std::vector<uint8_t> plain;
        try {
            plain = Tarnwick::LocalData::AesCbcDecrypt(bytes->data() + 16, bytes->size() - 16, aesKey.data(),
                                                       aesKey.size(), bytes->data());
        } catch (const DataError&) {
            // Only decryption errors are reworded; a failed key derivation happens before the try
            // and keeps its own message.
            throw DataError(kDecryptError);
        }
        text.assign(plain.begin(), plain.end());
    } else {
        text.assign(bytes->begin(), bytes->end());
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw DataError("The key file " + SaveTool::FileNameOf(key) + " is not valid JSON");
    // The key is also the member name inside the file, so a file copied under another key's name
    // yields no value.
    auto it = j.find(std::string(key));
    if (it == j.end()) return std::nullopt;
    if (!it->is_object()) throw DataError("The key file " + SaveTool::FileNameOf(key) + " holds no value");
    auto v = it->find("value");
    // A missing "value" counts as never saved, but a stored null is returned as JSON null, which
    // Convert accepts only for texts.
    if (v == it->end()) return std::nullopt;
    return *v;
}

// Gives 0, false or no text when nothing was stored, and throws when the stored value does not fit
// the requested type.
template <typename T>
T Convert(std::string_view key, const std::optional<Json>& value) {
    auto wrongType = [&]() { return DataError("The key " + std::string(key) + " holds a value of another type"); };
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) {
        if (!value) return 0;
        if (!value->is_number_integer()) throw wrongType();
        // Unsigned numbers are compared as uint64 so that huge ones cannot turn negative. A stored
        // 3000000000 loads as uint32_t but is refused as int32_t.
        if (value->is_number_unsigned()) {
            uint64_t u = value->get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<T>::max())) throw wrongType();
            return static_cast<T>(u);
        }
        int64_t s = value->get<int64_t>();
        // A negative number ends up here, so -1 is refused for uint32_t and accepted for int32_t.
        if (s < int64_t(std::numeric_limits<T>::min()) || s > int64_t(std::numeric_limits<T>::max())) throw wrongType();
        return static_cast<T>(s);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value) return false;
        if (!value->is_boolean()) throw wrongType();
        return value->get<bool>();
    } else {
        static_assert(std::is_same_v<T, std::optional<std::string>>, "unsupported key-value type");
        if (!value || value->is_null()) return std::nullopt;
        if (!value->is_string()) throw wrongType();
        return value->get<std::string>();
    }
}

// The size test comes first, since the subtraction would wrap for a text shorter than the ending.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The returned Picture owns the surface and releases it with SDL_FreeSurface, so the caller must
// not free it as well.
Picture MakePicture(SDL_Surface* surface) { return Picture(surface, SDL_FreeSurface); }

void SaveTool::Save(std::string_view key, int32_t value) { WritePlain(key, Content(key, "int", value)); }
void SaveTool::Save(std::string_view key, uint32_t value) { WritePlain(key, Content(key, "uint", value)); }
void SaveTool::Save(std::string_view key, bool value) { WritePlain(key, Content(key, "bool", value)); }
void SaveTool::Save(std::string_view key, std::string_view value) {
    WritePlain(key, Content(key, "string", std::string(value)));
}

// Gives the exact text that the plain string Save would put in the file, without writing it.
std::string SaveTool::PlainTextContent(std::string_view key, std::string_view value) {
    return Content(key, "string", std::string(value));
}

// Nothing in the file marks it as encrypted, so values saved this way must be read with
// LoadEncrypt.
void SaveTool::SaveEncrypt(std::string_view key, int32_t value) { WriteEncrypted(key, Content(key, "int", value)); }
void SaveTool::SaveEncrypt(std::string_view key, uint32_t value) { WriteEncrypted(key, Content(key, "uint", value)); }
void SaveTool::SaveEncrypt(std::string_view key, bool value) { WriteEncrypted(key, Content(key, "bool", value)); }
void SaveTool::SaveEncrypt(std::string_view key, std::string_view value) {
    WriteEncrypted(key, Content(key, "string", std::string(value)));
}

template <typename T>
T SaveTool::Load(std::string_view key) {
    return Convert<T>(key, ReadValue(key, false));
}
template <typename T>
T SaveTool::LoadEncrypt(std::string_view key) {
    return Convert<T>(key, ReadValue(key, true));
}

// The template bodies live in this source file, so other sources can link only the types
// instantiated here.
template int32_t SaveTool::Load<int32_t>(std::string_view);
template uint32_t SaveTool::Load<uint32_t>(std::string_view);
template bool SaveTool::Load<bool>(std::string_view);
template std::optional<std::string> SaveTool::Load<std::optional<std::string>>(std::string_view);
template int32_t SaveTool::LoadEncrypt<int32_t>(std::string_view);
template uint32_t SaveTool::LoadEncrypt<uint32_t>(std::string_view);
template bool SaveTool::LoadEncrypt<bool>(std::string_view);
template std::optional<std::string> SaveTool::LoadEncrypt<std::optional<std::string>>(std::string_view);

bool SaveTool::Exists(std::string_view key, bool withExtension) {
    // Without the extension the key is used as the file name itself, which is how pictures are
    // named.
    return withExtension ? engine::DataFolder::Exists(FileNameOf(key)) : engine::DataFolder::Exists(key);
}

void SaveTool::Delete(std::string_view key) { engine::DataFolder::Delete(FileNameOf(key)); }

void SaveTool::SaveImage(SDL_Surface* picture, std::string_view imagePath) {
    if (!picture) throw DataError("No picture to save");
    // The ending picks the format and is compared case-sensitively, so "a.PNG" is refused.
    const bool png = EndsWith(imagePath, ".png");
    const bool jpg = EndsWith(imagePath, ".jpg") || EndsWith(imagePath, ".jpeg");
    if (!png && !jpg) throw DataError("Image type not supported: " + std::string(imagePath));
    auto target = engine::DataFolder::PathOf(imagePath);
    if (target.empty()) throw DataError("Refused image name");
    // Written beside the target and renamed over it, so a cut-short save
    // keeps the previous picture.
    std::filesystem::path relative{std::string(imagePath)};
    // "pics/a.png" is first written as "pics/.a.png.tmp", in the same folder so that the rename
    // stays on one file system. The format must come from imagePath, as the temporary name ends in
    // .tmp.
    std::string temp = (relative.parent_path() / ("." + relative.filename().string() + ".tmp")).string();
    auto tempPath = engine::DataFolder::PathOf(temp);
    std::error_code ec;
    // The error code is not examined here, because a missing folder makes the image save below
    // fail and report it.
    std::filesystem::create_directories(tempPath.parent_path(), ec);
    int rc = png ? IMG_SavePNG(picture, tempPath.c_str()) : IMG_SaveJPG(picture, tempPath.c_str(), 90);
    if (rc != 0) {
        engine::DataFolder::Delete(temp);
        throw DataError("Could not save the picture " + std::string(imagePath) + ": " + IMG_GetError());
    }
    if (!engine::DataFolder::Rename(temp, imagePath)) throw DataError("Could not save the picture " + std::string(imagePath));
}

Picture SaveTool::LoadImage(std::string_view key) {
    auto path = engine::DataFolder::PathOf(key);
    if (path.empty() || !engine::DataFolder::Exists(key)) throw DataError("Image file not found: " + std::string(key));
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) throw DataError("Could not decode the picture " + std::string(key) + ": " + IMG_GetError());
    return MakePicture(surface);
}

// A flag that was never saved is false without a log entry; one that is damaged or of another type
// is logged and also taken as false. Only DataError is caught, so other exceptions still reach the
// caller.
bool FlagStatus::Read(const char* key) {
    if (!SaveTool::Exists(key)) return false;
    try {
        return SaveTool::Load<bool>(key);
    } catch (const DataError& e) {
        engine::Log::Error(std::string("The flag ") + key + " could not be read, taken as false: " + e.what());
        return false;
    }
}

}  // namespace FZ2
