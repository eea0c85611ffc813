/*
 * Replaces secret values with a fixed marker in form fields, records, JSON trees and free text.
 * All four routes ask IsSecretName, so kSecretNames alone decides what is hidden. Each builds a
 * new value and leaves its input unchanged.
 */
#include "net/queue/Redaction.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace FZ2::Network {

namespace {

// Names match whole, so "access_token" does not cover "apple_access_token" and each variant needs
// its entry. RedactText finds only names made of IsNameChar characters.
constexpr std::array<std::string_view, 9> kSecretNames = {
    "access_token", "signed_key", "receipt", "signature", "signed_data",
    "facebook_access_token", "auth_key", "apple_access_token", "identity_token",
};

// The size test must come first: this form of std::equal reads as many characters from b as a
// holds.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool IsSecretName(std::string_view name) {
    for (auto secret : kSecretNames)
        if (EqualsNoCase(name, secret)) return true;
    return false;
}

FormFields RedactFields(const FormFields& fields) {
    FormFields copy;
    for (const auto& [name, value] : fields.Entries()) copy.Set(name, IsSecretName(name) ? kRedacted : value);
    return copy;
}

// Only Properties and PostData are filtered; the other members are copied as they are.
Data_Network RedactRecord(const Data_Network& record) {
    Data_Network copy = record;
    copy.Properties = RedactFields(record.Properties);
    copy.PostData = RedactFields(record.PostData);
    return copy;
}

// A secret member loses its whole subtree without descent: {"a":[{"receipt":{"x":1}}]} becomes
// {"a":[{"receipt":"<redacted>"}]}.
nlohmann::ordered_json RedactJson(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        // Starting from object() keeps an empty object as {}; a default value would come out as
        // null.
        nlohmann::ordered_json copy = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            copy[it.key()] = IsSecretName(it.key()) ? nlohmann::ordered_json(kRedacted) : RedactJson(it.value());
        return copy;
    }
    if (value.is_array()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::array();
        for (const auto& element : value) copy.push_back(RedactJson(element));
        return copy;
    }
    return value;
}

std::string RedactText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A name starts here when the previous character is not a name character.
        if (IsNameChar(text[i]) && (i == 0 || !IsNameChar(text[i - 1]))) {
            size_t end = i;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            std::string_view name = text.substr(i, end - i);
            out.append(name);
            // The name is already copied, so without a separator after it the scan simply resumes
            // here.
            i = end;
            if (!IsSecretName(name)) continue;
            // JSON member: name" : "value"
            size_t j = i;
            if (j < text.size() && text[j] == '"') ++j;
            while (j < text.size() && text[j] == ' ') ++j;
            if (j < text.size() && (text[j] == ':' || text[j] == '=')) {
                const bool json = text[j] == ':';
                ++j;
                while (j < text.size() && text[j] == ' ') ++j;
                out.append(text.substr(i, j - i));
                size_t valueEnd = j;
                if (json && j < text.size() && text[j] == '"') {
                    valueEnd = j + 1;
                    while (valueEnd < text.size() && text[valueEnd] != '"') {
                        // Skips the escaped character, so \" does not end the value early.
                        if (text[valueEnd] == '\\' && valueEnd + 1 < text.size()) ++valueEnd;
                        ++valueEnd;
                    }
                    out.append("\"");
                    out.append(kRedacted);
                    out.append("\"");
                    // Steps over the closing quote; the min covers a string cut off before it.
                    i = std::min(text.size(), valueEnd + 1);
                } else {
                    // The delimiter is left for the main loop to copy: "receipt=abc&x=1" becomes
                    // "receipt=<redacted>&x=1".
                    while (valueEnd < text.size() && text[valueEnd] != '&' && text[valueEnd] != ',' &&
                           text[valueEnd] != '}' && text[valueEnd] != ' ' && text[valueEnd] != '\n' &&
                           text[valueEnd] != '"')
                        ++valueEnd;
                    out.append(kRedacted);
                    i = valueEnd;
                }
            }
            continue;
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace FZ2::Network
