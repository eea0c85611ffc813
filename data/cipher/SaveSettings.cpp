/*
 * Holds the two save-file passwords as process-wide strings that start at their defaults and can
 * be replaced or reset.
 */
#include "data/cipher/SaveSettings.h"

namespace Tarnwick::LocalData {
namespace {
// A function-local static is built on first use, so static initialisers elsewhere can already call
// this.
std::string& SavePasswordStorage() {
    static std::string value = SaveSettings::kDefaultSavePassword;
    return value;
}
std::string& KeyValuePasswordStorage() {
    static std::string value = SaveSettings::kDefaultKeyValuePassword;
    return value;
}
}  // namespace

const std::string& SaveSettings::SavePassword() { return SavePasswordStorage(); }
// Assigns in place, so references obtained earlier from SavePassword show the new text.
void SaveSettings::SetSavePassword(std::string password) { SavePasswordStorage() = std::move(password); }
const std::string& SaveSettings::KeyValuePassword() { return KeyValuePasswordStorage(); }
void SaveSettings::SetKeyValuePassword(std::string password) { KeyValuePasswordStorage() = std::move(password); }
void SaveSettings::Reset() {
    SavePasswordStorage() = kDefaultSavePassword;
    KeyValuePasswordStorage() = kDefaultKeyValuePassword;
}

}  // namespace Tarnwick::LocalData
