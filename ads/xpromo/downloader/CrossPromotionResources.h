#pragma once
// The cross-promotion SDK's resource cache: before a house ad counts as
// loaded, its picture or video file is downloaded into the cache folder and
// prepared for display (a picture becomes a sprite; a video is handed to the
// UI root's video view), and the prepared resource is kept by the ad's id
// until the ad is dropped.
//
// The cache folder is "<data folder>/voxtel_<N>/", N a seven-digit number
// drawn once per installation and kept in the preference
// "voxtel_cross_promotion_folder". A file's name is made from the ad's id
// and a hash of its resource address ("<id>_<16 hex digits>[.ext]"), never
// from the address itself: a server address cannot name a file outside the
// folder, and two ads never share a file. Each finished download is recorded
// beside its file ("<name>.sum": size and SHA-256), and a cached file is
// used again only while it matches its record; a missing record, another
// size or another hash means the file is damaged, and it is fetched again.
// Downloads are limited in size (the settings' MaxImageBytes, MaxVideoBytes)
// and time (NetworkTimeOut).
//
// At the start of the SDK (TrimCache) the folder keeps the files that match
// their records, newest first, up to the settings' MaxCacheBytes; the rest
// is deleted. A restart thus reuses what it downloaded before.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"

namespace Voxtel::CrossPromotion::Downloader {

using Core::ICrossPromotionDataController;
using Core::ICrossPromotionNetworks;
using Data::AdErrorInfo;
using Data::AdInfoPtr;
using Data::AdResource;

// The cache folder and the names in it.
class CrossPromotionCacheFolder {
public:
    static constexpr const char* kFolderPreference = "voxtel_cross_promotion_folder";

    // "<data folder>/voxtel_<N>/" (N drawn and stored on first use).
    static std::filesystem::path Path();
    // The developer debugger's own folder, "<data folder>/voxtel_debugger/":
    // its instance never touches the game's cache.
    static std::filesystem::path DebuggerPath();
    // "<id>_<hash of the address>[.<ext>]": the extension only when the
    // address's last segment ends in 1 to 5 letters or digits after a dot.
    static std::string FileNameOf(const Data::AdInfo& adInfo);
    // Whether the file matches the record written when it was downloaded.
    static bool IsIntact(const std::filesystem::path& file);
    // Writes the record of a file just downloaded; false on failure.
    static bool RecordDownload(const std::filesystem::path& file);
    // Deletes a file and its record.
    static void DeleteFile(const std::filesystem::path& file);
};

class ICrossPromotionDownloader {
public:
    virtual ~ICrossPromotionDownloader() = default;
    virtual void Download(const AdInfoPtr& adInfo, const std::filesystem::path& storePath,
                          const std::string& storeName,
                          std::function<void(const AdInfoPtr&, const std::filesystem::path&)> successCallback,
                          std::function<void(const AdErrorInfo&)> errorCallback) = 0;
};

// Pictures and videos download alike; they differ in the log tag, the size
// limit and the message of a file that is missing after its download.
class CrossPromotionFileDownloader : public ICrossPromotionDownloader {
public:
    CrossPromotionFileDownloader(std::shared_ptr<ICrossPromotionNetworks> networks,
                                 std::shared_ptr<const Core::CrossPromotionConfig> config, Data::AdResourceType type);
    void Download(const AdInfoPtr& adInfo, const std::filesystem::path& storePath, const std::string& storeName,
                  std::function<void(const AdInfoPtr&, const std::filesystem::path&)> successCallback,
                  std::function<void(const AdErrorInfo&)> errorCallback) override;

private:
    std::shared_ptr<ICrossPromotionNetworks> networks_;
    std::shared_ptr<const Core::CrossPromotionConfig> config_;
    Data::AdResourceType type_;
};

class CrossPromotionDownloaderFactory {
public:
    // A downloader for Image or Video; none for any other type.
    static std::unique_ptr<ICrossPromotionDownloader> Create(std::shared_ptr<ICrossPromotionNetworks> networks,
                                                              const ICrossPromotionDataController& dataController,
                                                              Data::AdResourceType resourceType);
};

class ICrossPromotionPreloader {
public:
    virtual ~ICrossPromotionPreloader() = default;
    virtual void Preload(const AdInfoPtr& adInfo, const AdResource& loadedResource,
                         std::function<void(const AdInfoPtr&, const AdResource&)> successCallback,
                         std::function<void(const AdErrorInfo&)> errorCallback) = 0;
};

// A picture file becomes a sprite; a sprite already made is passed on. A
// file that yields no picture is an error (NoAdResource).
class CrossPromotionImagePreloader : public ICrossPromotionPreloader {
public:
    void Preload(const AdInfoPtr& adInfo, const AdResource& loadedResource,
                 std::function<void(const AdInfoPtr&, const AdResource&)> successCallback,
                 std::function<void(const AdErrorInfo&)> errorCallback) override;
};

// A video goes to the UI root, whose video view prepares it.
class CrossPromotionVideoPreloader : public ICrossPromotionPreloader {
public:
    explicit CrossPromotionVideoPreloader(std::weak_ptr<ICrossPromotionDataController> dataController)
        : dataController_(std::move(dataController)) {}
    void Preload(const AdInfoPtr& adInfo, const AdResource& loadedResource,
                 std::function<void(const AdInfoPtr&, const AdResource&)> successCallback,
                 std::function<void(const AdErrorInfo&)> errorCallback) override;

private:
    std::weak_ptr<ICrossPromotionDataController> dataController_;
};

class CrossPromotionPreloaderFactory {
public:
    static std::unique_ptr<ICrossPromotionPreloader> Create(std::weak_ptr<ICrossPromotionDataController> dataController,
                                                            Data::AdResourceType resourceType);
};

class CrossPromotionResources : public Core::ICrossPromotionResources,
                                public std::enable_shared_from_this<CrossPromotionResources> {
public:
    // folder: where the files go; empty: the SDK's cache folder (Path()).
    CrossPromotionResources(std::shared_ptr<ICrossPromotionNetworks> networks,
                            std::shared_ptr<ICrossPromotionDataController> dataController,
                            std::filesystem::path folder = {});
    std::filesystem::path Folder() const;

    std::optional<AdResource> GetResource(const Data::AdInfo& adInfo) const override;
    void LoadResource(const AdInfoPtr& adInfo, std::function<void()> loadedCallback,
                      std::function<void(const AdErrorInfo&)> loadFailedCallback) override;
    bool IsLoaded(const Data::AdInfo& adInfo) const override;
    // Forgets the prepared resource and deletes the ad's own file.
    void RemoveResource(const Data::AdInfo& adInfo) override;
    // Forgets every prepared resource and deletes the cache folder.
    void ClearAllResources() override;
    // Forgets every prepared resource; keeps the intact files, newest first,
    // up to maxBytes, and deletes everything else in the folder.
    void TrimCache(int64_t maxBytes) override;

private:
    void Prepare(const AdInfoPtr& adInfo, const AdResource& object,
                 std::function<void()> loaded, std::function<void(const AdErrorInfo&)> failed);
    void Fetch(const AdInfoPtr& adInfo, std::function<void()> loaded, std::function<void(const AdErrorInfo&)> failed);

    std::shared_ptr<ICrossPromotionNetworks> networks_;
    std::weak_ptr<ICrossPromotionDataController> dataController_;
    std::shared_ptr<const Core::CrossPromotionConfig> config_;
    std::map<int32_t, AdResource> loadedResources_;
    std::filesystem::path folder_;
};

}  // namespace Voxtel::CrossPromotion::Downloader
