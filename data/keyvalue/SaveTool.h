#pragma once
// SaveTool: small values each in a file of its own, addressed by a key.
//
// The value under key k lives in the file k + ".es3" in the persistent data
// folder: UTF-8 JSON {"k":{"__type":"<type>","value":<value>}}, the value a
// JSON number for 32-bit integers, true/false for a flag, a string for a
// text. The enciphered variant holds 16 fresh random bytes V followed by the
// AES-128-CBC (PKCS#7) ciphertext of that JSON under the key
// PBKDF2-HMAC-SHA-1(key-value password, salt V, 100 iterations, 16 bytes).
// Files are not marked: a key must be read the way it was written.
//
// The cipher only keeps players from casually editing their saves (the
// key-value password is empty by default); it protects nothing secret.
//
// Every write replaces the file atomically. A missing file or member reads
// as the type's default; a damaged file, a file that is there but cannot be
// read (its mode, a folder in its place), a file read the wrong way or a
// value of another type raises DataError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "data/cipher/DataError.h"

namespace FZ2 {

using Tarnwick::LocalData::DataError;

// A decoded picture (an SDL surface); shared, freed with its last handle.
using Picture = std::shared_ptr<SDL_Surface>;
Picture MakePicture(SDL_Surface* surface);

class SaveTool {
public:
    static void Save(std::string_view key, int32_t value);
    static void Save(std::string_view key, uint32_t value);
    static void Save(std::string_view key, bool value);
    static void Save(std::string_view key, std::string_view value);
    static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }

    // T is int32_t, uint32_t, bool or std::optional<std::string> (an absent
    // text reads as nullopt).
    template <typename T>
    static T Load(std::string_view key);

    static void SaveEncrypt(std::string_view key, int32_t value);
    static void SaveEncrypt(std::string_view key, uint32_t value);
    static void SaveEncrypt(std::string_view key, bool value);
    static void SaveEncrypt(std::string_view key, std::string_view value);
    static void SaveEncrypt(std::string_view key, const char* value) { SaveEncrypt(key, std::string_view(value)); }

    template <typename T>
    static T LoadEncrypt(std::string_view key);

    // Whether k + ".es3" exists; with withExtension false whether the file
    // named k itself exists (pictures).
    static bool Exists(std::string_view key, bool withExtension = true);
    static void Delete(std::string_view key);

    // Pictures: PNG (".png") or JPEG (".jpg", ".jpeg") directly in the data
    // folder, not enciphered; any other ending is refused (DataError).
    // LoadImage of a missing or undecodable file raises DataError.
    static void SaveImage(SDL_Surface* picture, std::string_view imagePath);
    static Picture LoadImage(std::string_view key);

    // The content of a plain key file holding a text (build tools write
    // packed key files with it).
    static std::string PlainTextContent(std::string_view key, std::string_view value);

    // The file name of a key.
    static std::string FileNameOf(std::string_view key) { return std::string(key) + ".es3"; }
};

// Three persistent yes/no flags, each a plain key-value file holding a
// boolean; a flag whose file does not exist reads false.
class FlagStatus {
public:
    static constexpr const char* IS_GUEST_AUTO_LOGIN_KEY = "FLAG_GUEST_AUTO_LOGIN";
    static constexpr const char* IS_NEED_RELOAD_AFTER_AUTH_KEY = "FLAG_NEED_RELOAD_AFTER_AUTH";
    static constexpr const char* IS_TUTORIAL_COMPLETE_PET_KEY = "FLAG_TUTORIAL_COMPLETE_PET";

    static bool IS_GUEST_AUTO_LOGIN() { return Read(IS_GUEST_AUTO_LOGIN_KEY); }
    static void IS_GUEST_AUTO_LOGIN(bool value) { SaveTool::Save(IS_GUEST_AUTO_LOGIN_KEY, value); }
    static bool IS_NEED_RELOAD_AFTER_AUTH() { return Read(IS_NEED_RELOAD_AFTER_AUTH_KEY); }
    static void IS_NEED_RELOAD_AFTER_AUTH(bool value) { SaveTool::Save(IS_NEED_RELOAD_AFTER_AUTH_KEY, value); }
    static bool IS_TUTORIAL_COMPLETE_PET() { return Read(IS_TUTORIAL_COMPLETE_PET_KEY); }
    static void IS_TUTORIAL_COMPLETE_PET(bool value) { SaveTool::Save(IS_TUTORIAL_COMPLETE_PET_KEY, value); }

private:
    // A damaged flag file is logged and reads false.
    static bool Read(const char* key);
};

}  // namespace FZ2
