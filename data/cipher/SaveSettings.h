#pragma once
// The passwords of the save files.
//
// These ciphers only keep players from casually editing their save files:
// the passwords ship inside the game, so anyone determined can read them.
// Nothing secret may rely on them.
//
// Both are settings rather than constants so that a build can change them,
// but files written by an installed build open only with the same values:
// the record files need the save password "hemLorx7v5k$T&Zp", the key-value
// files the (empty) key-value password.
#include <string>

namespace Tarnwick::LocalData {

class SaveSettings {
public:
    static constexpr const char* kDefaultSavePassword = "hemLorx7v5k$T&Zp";
    static constexpr const char* kDefaultKeyValuePassword = "";

    // Password of the enciphered record files (game tables, profile,
    // version files, price lists, purchase history).
    static const std::string& SavePassword();
    static void SetSavePassword(std::string password);

    // Password of the enciphered key-value files.
    static const std::string& KeyValuePassword();
    static void SetKeyValuePassword(std::string password);

    // Puts everything back to the defaults (tests).
    static void Reset();
};

}  // namespace Tarnwick::LocalData
