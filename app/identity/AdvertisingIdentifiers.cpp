/*
 * Answers questions about the device and its user: advertising id, language and country, plus
 * random strings. Advertising-id requests go to the platform's provider and come back through a
 * callback, with a second request path when the first reports an error. Locale answers come either
 * from the Android bridge or from the process environment, whose text is parsed and given
 * defaults. The random-string code stands apart and shares no state with the rest.
 */
#include "app/identity/AdvertisingIdentifiers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "app/identity/DeviceUID.h"
#include "app/identity/UserInformation.h"
#include "app/util/Log.h"
#include "engine/core/Random.h"
#include "platform/Platform.h"

using Voxtel::Util::Log;

namespace Voxtel::UserId {

DefaultUserInformation::DefaultUserInformation() {
    // One identifier is fetched and given to both ids, so they start out equal.
    const std::string id = DeviceUID::GetDeviceUniqueIdentifier(false);
    UserId(id);
    PUserId(id);
}

}  // namespace Voxtel::UserId

namespace Voxtel {

void AndroidAdvertisementIdentifier::GetAdId(AdIdCallback callback) {
    const auto& provider = platform::Platform::Get().advertisingId;
    if (!provider) {
        Log::Error("[AdId] No advertising-id provider");
        // This path checks the provider again, finds none and answers at once with an empty id and
        // `enabled` false, so the caller receives "" with tracking limited.
        AdvertisingId::RequestAndroidAdvertiserId([callback](const std::string& id, bool enabled, const std::string&) {
            if (callback) callback(id, !enabled);
        });
        return;
    }
    // The lambda holds its own copy of the callback, so it stays valid if the answer arrives after
    // this method has returned.
    provider->RequestAdvertisingId([callback](const platform::AdvertisingIdAnswer& answer) {
        if (answer.error.empty()) {
            if (callback) callback(answer.id, answer.limitAdTracking);
            return;
        }
        Log::Error(answer.error);
        // A failed request is followed by one more through the other interface. Its flag has the
        // opposite sense (enabled, not limited), hence the negation; if it fails too, `enabled` is
        // false and the caller is told tracking is limited.
        AdvertisingId::RequestAndroidAdvertiserId([callback](const std::string& id, bool enabled, const std::string& error) {
            if (!error.empty()) Log::Error(error);
            if (callback) callback(id, !enabled);
        });
    });
}

void DefaultAdvertisementIdentifier::GetAdId(AdIdCallback callback) {
    // Calls back before returning and reports tracking as limited in every case.
    if (callback) callback(DeviceUID::GetDeviceUniqueIdentifier(false), true);
}

IAdvertisementIdentifier& AdId::Provider() {
    // Built on first use and shared by all later calls.
    static AndroidAdvertisementIdentifier provider;
    return provider;
}

void AdId::GetAdId(AdIdCallback callback) { Provider().GetAdId(std::move(callback)); }

void AdvertisingId::RequestAdvertisingId(Callback callback) { RequestAndroidAdvertiserId(std::move(callback)); }

void AdvertisingId::RequestAndroidAdvertiserId(Callback callback) {
    const auto& provider = platform::Platform::Get().advertisingId;
    if (!provider) {
        const std::string error = "no advertising-id client";
        Log::Error(error);
        if (callback) callback("", false, error);
        return;
    }
    provider->RequestAdvertisingId([callback](const platform::AdvertisingIdAnswer& answer) {
        if (!answer.error.empty()) {
            Log::Error(answer.error);
            if (callback) callback(answer.id, false, answer.error);
            return;
        }
        // The platform reports a limit while this callback expects permission: limitAdTracking
        // true becomes enabled false. Errors above also give false, so only the error text tells a
        // failure from a refusal.
        if (callback) callback(answer.id, !answer.limitAdTracking, "");
    });
}

}  // namespace Voxtel

namespace Voxtel::Language {

namespace {

std::string Answer(const char* method) {
    const auto& bridge = platform::Platform::Get().androidBridge;
    if (!bridge) return {};
    // A missing bridge and a call without a result both end as an empty string, so callers cannot
    // tell them apart.
    return bridge->CallStatic(AndroidLanguageCode::kSystemLanguageClass, method).value_or("");
}

std::string ProcessLocale() {
    // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable set to an empty text counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string AndroidLanguageCode::GetLanguageCode() { return Answer("getLanguageCode"); }
std::string AndroidLanguageCode::GetCountryCode() { return Answer("getCountryCode"); }
std::string AndroidLanguageCode::GetLanguageAndCountryCode() { return Answer("getLanguageAndCountryCode"); }

std::pair<std::string, std::string> DefaultLanguageCode::ParseLocale(std::string_view locale) {
    // Cuts off the encoding and modifier first: "pt_BR.UTF-8" becomes "pt_BR", then "pt" and "BR".
    // Without a separator the country stays empty.
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    std::string language(name.substr(0, name.find_first_of("_-")));
    std::string country;
    if (auto sep = name.find_first_of("_-"); sep != std::string_view::npos) country = std::string(name.substr(sep + 1));
    auto letters = [](const std::string& s) {
        return s.size() == 2 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
    };
    // Catches the empty text and names such as "C" or "POSIX", which carry no language.
    if (!letters(language)) return {"en", "US"};
    std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
    // Must follow the lowercasing, so that "EN" also matches "en". "en_001" gives en and US, while
    // "de" keeps an empty country.
    if (!letters(country)) country = language == "en" ? "US" : "";
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
    return {language, country};
}

std::string DefaultLanguageCode::GetLanguageCode() { return ParseLocale(ProcessLocale()).first; }
std::string DefaultLanguageCode::GetCountryCode() { return ParseLocale(ProcessLocale()).second; }
std::string DefaultLanguageCode::GetLanguageAndCountryCode() {
    auto [language, country] = ParseLocale(ProcessLocale());
    return country.empty() ? language : language + "-" + country;
}

}  // namespace Voxtel::Language

namespace FZ2 {

namespace {

// The characters of a UTF-8 text, one code point each (a byte that does not
// start a valid sequence counts as one character).
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text falls back to one byte, which also keeps the
        // continuation check below within bounds.
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace

std::string RandomStringGenerator::RandomString(int length, std::string_view allowedChars) {
    if (length < 0) throw std::out_of_range("length cannot be less than zero.");
    if (allowedChars.empty()) throw std::invalid_argument("allowedChars may not be empty.");
    std::vector<std::string> distinct;
    // Repeated characters are dropped, so "aab" yields a and b with equal chances instead of
    // favouring a.
    for (auto& c : Characters(allowedChars))
        if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(std::move(c));
    if (distinct.size() > kMaxAllowedChars)
        throw std::invalid_argument("allowedChars may contain no more than " + std::to_string(kMaxAllowedChars) +
                                    " characters.");
    const size_t n = distinct.size();
    // The largest multiple of n that fits in a byte's 256 values. With n = 62 it is 248: bytes 248
    // to 255 are skipped and each character owns exactly four values. An n above 256 would make
    // this 0, and the loop below would never end.
    const size_t limit = n * (256 / n);
    std::string text;
    int produced = 0;
    while (produced < length) {
        for (uint8_t b : engine::SecureRandomBytes(128)) {
            // Counts characters, not bytes, so the text may be longer than `length` bytes when
            // multi-byte characters are allowed. What is left of the batch is discarded.
            if (produced >= length) break;
            if (b >= limit) continue;  // keeps every character equally likely
            text += distinct[b % n];
            ++produced;
        }
    }
    return text;
}

}  // namespace FZ2
