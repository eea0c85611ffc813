#pragma once
// The cross-promotion SDK's records and enumerations: one house ad as the
// server described it, the errors the SDK reports, the session's show
// ratios and the prepared resource of an ad.
//
// The SDK numbers its ad kinds itself (None 0, Banner 1, Interstitial 2,
// Reward 3); the ad layer's own AdType differs and is mapped by name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Voxtel::CrossPromotion::Network::Data {
struct AdData;
struct SessionResultData;
}  // namespace Voxtel::CrossPromotion::Network::Data

namespace Voxtel::CrossPromotion::Data {

enum class AdType { None = 0, Banner = 1, Interstitial = 2, Reward = 3 };
enum class AdResourceType { None = 0, Image = 1, Video = 2 };
enum class AdErrorType {
    NetworkError = 0,
    NetworkResultEmpty = 1,
    NetworkResultException = 2,
    NoAdData = 3,
    NoAdResource = 4,
    NotSupportResource = 5,
    ResourceNotPrepared = 6,
    TimeOutVideoPrepare = 7,
};

// "None", "Banner", ...: the names the log lines and the request fields use.
const char* AdTypeName(AdType type);
const char* AdErrorTypeName(AdErrorType type);

// One house ad, read-only once built.
class AdInfo {
public:
    AdInfo();  // every field at its default (and an error line: no record)
    explicit AdInfo(const Network::Data::AdData* record);

    int32_t Id() const { return id_; }
    const std::string& DestinationName() const { return destinationName_; }
    const std::string& LandingType() const { return landingType_; }
    const std::string& LadingDestination() const { return ladingDestination_; }
    const std::string& ImpressionPostbackUrl() const { return impressionPostbackUrl_; }
    AdType PlacementType() const { return placementType_; }
    int32_t SkippableTime() const { return skippableTime_; }
    bool StartAsMute() const { return startAsMute_; }
    AdResourceType ResourceType() const { return resourceType_; }
    const std::string& ResourceUrl() const { return resourceUrl_; }
    // The banner's refresh period when above 0.
    float RefreshTime() const { return static_cast<float>(skippableTime_); }

private:
    int32_t id_ = 0;
    std::string destinationName_;
    std::string landingType_;
    std::string ladingDestination_;
    std::string impressionPostbackUrl_;
    AdType placementType_ = AdType::None;
    int32_t skippableTime_ = 0;
    bool startAsMute_ = false;
    AdResourceType resourceType_ = AdResourceType::None;
    std::string resourceUrl_;
};

using AdInfoPtr = std::shared_ptr<const AdInfo>;

// Why loading (or preparing) an ad of a kind failed.
struct AdErrorInfo {
    Data::AdType AdType;
    AdErrorType ErrorType;
    std::string Message;

    AdErrorInfo(Data::AdType adType, AdErrorType errorType, std::string message)
        : AdType(adType), ErrorType(errorType), Message(std::move(message)) {}
};

// Why the start-up session failed.
struct ErrorInfo {
    ErrorInfo(AdErrorType errorType, std::string message) : ErrorType(errorType), Message(std::move(message)) {}
    AdErrorType ErrorType;
    std::string Message;
};

// For each kind, the chance in percent that a show request really shows a
// house ad.
class AdPlacementRatio {
public:
    AdPlacementRatio() = default;
    // From the session answer; all three stay 0 (with an error line) when
    // the answer or its "data" member is missing.
    explicit AdPlacementRatio(const Network::Data::SessionResultData* answer);
    AdPlacementRatio(int32_t banner, int32_t interstitial, int32_t reward)
        : bannerRatio_(banner), interstitialRatio_(interstitial), rewardRatio_(reward) {}

    int32_t BannerRatio() const { return bannerRatio_; }
    int32_t InterstitialRatio() const { return interstitialRatio_; }
    int32_t RewardRatio() const { return rewardRatio_; }
    // The ratio of one kind (0 for None).
    int32_t RatioOf(AdType type) const;

private:
    int32_t bannerRatio_ = 0;
    int32_t interstitialRatio_ = 0;
    int32_t rewardRatio_ = 0;
};

// An ad's resource once prepared: the sprite of a picture ad (with the file
// it came from), or the file of a video ad that the video view prepared.
struct AdResource {
    std::shared_ptr<engine::Sprite> sprite;
    std::filesystem::path file;
    bool IsSprite() const { return sprite != nullptr; }
};

}  // namespace Voxtel::CrossPromotion::Data
