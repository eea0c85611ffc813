#pragma once
// The advertising-identifier providers offered to the publisher's SDK
// parts, the system language and country, and a secure random-text
// generator. The game itself asks the platform's advertising id at boot
// (platform::IAdvertisingId); these follow the SDK's own interfaces.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Voxtel {

// The callback gets the advertising id and whether ad tracking is limited.
using AdIdCallback = std::function<void(const std::string& advertisingId, bool limitAdTracking)>;

class IAdvertisementIdentifier {
public:
    virtual ~IAdvertisementIdentifier() = default;
    virtual void GetAdId(AdIdCallback callback) = 0;
};

// The publisher's Android provider, over the platform's advertising id: its
// answer goes to the callback unchanged; an error is logged and the
// store-services client (AdvertisingId::RequestAndroidAdvertiserId) answers
// instead.
class AndroidAdvertisementIdentifier : public IAdvertisementIdentifier {
public:
    void GetAdId(AdIdCallback callback) override;
};

// Answers at once with the device unique identifier and true.
class DefaultAdvertisementIdentifier : public IAdvertisementIdentifier {
public:
    void GetAdId(AdIdCallback callback) override;
};

// The provider that the static set-up made (an AndroidAdvertisementIdentifier).
class AdId {
public:
    static void GetAdId(AdIdCallback callback);
    static IAdvertisementIdentifier& Provider();
};

// The store services' advertising-id client.
class AdvertisingId {
public:
    // (advertisingId, trackingEnabled, errorMsg). On an error: tracking
    // disabled, the message, and the id if it was read (else "").
    using Callback = std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;
    static void RequestAdvertisingId(Callback callback);
    static void RequestAndroidAdvertiserId(Callback callback);
};

}  // namespace Voxtel

namespace Voxtel::Language {

class ILanguageCode {
public:
    virtual ~ILanguageCode() = default;
    virtual std::string GetLanguageCode() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual std::string GetLanguageAndCountryCode() = 0;
};

// The publisher's Android class "com.voxtel.plugin.SystemLanguage" through
// the platform's bridge; "" for an answer that could not be had.
class AndroidLanguageCode : public ILanguageCode {
public:
    static constexpr const char* kSystemLanguageClass = "com.voxtel.plugin.SystemLanguage";
    std::string GetLanguageCode() override;
    std::string GetCountryCode() override;
    std::string GetLanguageAndCountryCode() override;
};

// The process's locale (LC_ALL, LC_MESSAGES or LANG, as "en_US.UTF-8"):
// "en", "US", "en-US". "en" and "US" when none is set ("C", "POSIX").
class DefaultLanguageCode : public ILanguageCode {
public:
    std::string GetLanguageCode() override;
    std::string GetCountryCode() override;
    std::string GetLanguageAndCountryCode() override;

    // The parts of a locale name (tests).
    static std::pair<std::string, std::string> ParseLocale(std::string_view locale);
};

}  // namespace Voxtel::Language

namespace FZ2 {

class RandomStringGenerator {
public:
    static constexpr size_t kMaxAllowedChars = 256;
    // `length` characters drawn uniformly from the distinct characters
    // (UTF-8 code points) of `allowedChars`, in order of first appearance,
    // with the secure random source. Throws std::out_of_range for a negative length and
    // std::invalid_argument for no characters or more than 256 distinct ones.
    static std::string RandomString(int length, std::string_view allowedChars);
};

}  // namespace FZ2
