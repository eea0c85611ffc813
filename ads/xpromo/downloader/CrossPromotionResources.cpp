/*
 * Fetches ad files into a folder on disk, checks them against written records and keeps the
 * prepared results in memory by ad id. LoadResource goes straight to Prepare for an ad already in
 * the map, and otherwise through Fetch, whose downloader reuses an intact file or asks the network
 * for it. Prepare picks a preloader by resource type, and its success callback is where an entry
 * enters the map. Callbacks hold the cache weakly, so it must be owned by a shared_ptr, and an
 * answer that arrives after its end is dropped without calling either outcome. File errors are
 * mostly taken through error codes and turned into a result or ignored.
 */
#include "ads/xpromo/downloader/CrossPromotionResources.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"

namespace Voxtel::CrossPromotion::Downloader {

namespace fs = std::filesystem;
using Data::AdErrorType;
using Data::AdResourceType;
using Utils::CrossPromotionLog;
using Utils::CrossPromotionLogHandler;

namespace {

// IsRecordName and TrimCache count on this suffix being four characters long; change their 4s
// together with it.
constexpr const char* kRecordSuffix = ".sum";

// Writes two lowercase digits per byte, high half first: 0xA7 becomes "a7", and a 32-byte SHA-256
// becomes 64 characters. IsIntact compares these strings exactly, so a change of letter case would
// make existing records fail to match.
std::string Hex(const unsigned char* bytes, size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::optional<std::string> Sha256(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return std::nullopt;
    return Hex(digest, length);
}

// The SHA-256 of a file, read in pieces; none when it cannot be read.
std::optional<std::string> Sha256OfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The smart pointer frees the context on every early return below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read is usually short and sets the stream's end and fail flags, yet gcount
        // still holds its bytes, so they are hashed before the loop tests the stream again. A file
        // of 150000 bytes arrives as 65536, 65536 and 18928. An empty file adds nothing and gets
        // the hash of no data.
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount())) != 1)
            return std::nullopt;
    }
    // Reaching the end also stops the loop, so only the bad flag tells a read error from a
    // complete file. Without this test a partly read file would get a valid-looking hash.
    if (in.bad()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    return Hex(digest, length);
}

// The suffix is added after the extension, not in place of it: "7_ab.png" has the record
// "7_ab.png.sum".
fs::path RecordOf(const fs::path& file) { return fs::path(file.string() + kRecordSuffix); }

bool IsRecordName(const fs::path& file) {
    const std::string name = file.filename().string();
    // Requiring more than four characters means that a file named just ".sum" does not count as a
    // record, as it would have no owner name.
    return name.size() > 4 && name.compare(name.size() - 4, 4, kRecordSuffix) == 0;
}

}  // namespace

// ---- Folder ----------------------------------------------------------------

fs::path CrossPromotionCacheFolder::Path() {
    // Zero stands for "not drawn yet". The range below starts at 1000000, so a drawn number is
    // never zero and always has seven digits.
    int number = engine::Preferences::GetInt(kFolderPreference, 0);
    if (number == 0) {
        std::mt19937 clockSeeded(
            static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        number = std::uniform_int_distribution<int>(1000000, 9999998)(clockSeeded);
        engine::Preferences::SetInt(kFolderPreference, number);
        // Saved at once, so that the next start finds the same folder and the files in it.
        engine::Preferences::Save();
    }
    return engine::DataFolder::Root() / ("voxtel_" + std::to_string(number));
}

fs::path CrossPromotionCacheFolder::DebuggerPath() { return engine::DataFolder::Root() / "voxtel_debugger"; }

std::string CrossPromotionCacheFolder::FileNameOf(const Data::AdInfo& adInfo) {
    const std::string& url = adInfo.ResourceUrl();
    // The hash covers the whole address, query included, so an ad whose address changes in any
    // part gets a new file name and a new download. Sixteen of the 64 hex digits are used, which
    // keeps the name short; the id in front keeps ads with the same address apart.
    std::string name = std::to_string(adInfo.Id()) + "_" + Sha256(url).value_or("0000000000000000").substr(0, 16);
    // The extension of the address's path, when it is a plain one.
    const std::string path = url.substr(0, url.find_first_of("?#"));
    // Query and fragment are cut off before the last segment is taken, so a dot or slash in them
    // cannot be mistaken for part of the file name. An address ending in "/a.b/pic.PNG?v=2.1"
    // yields "pic.PNG" here and the ending ".png" below.
    const std::string last = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t dot = last.find_last_of('.');
    if (dot != std::string::npos) {
        const std::string ext = last.substr(dot + 1);
        // Only short alphanumeric endings pass, so no separator or other special character from
        // the address reaches the file name. A file without such an ending is stored with no
        // extension.
        const bool plain = !ext.empty() && ext.size() <= 5 &&
                           std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); });
        if (plain) {
            name += '.';
            for (unsigned char c : ext) name += static_cast<char>(std::tolower(c));
        }
    }
    return name;
}

// Returns false for a file without a readable record, just as for one that has changed, so callers
// treat both alike.
bool CrossPromotionCacheFolder::IsIntact(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(RecordOf(file));
    uint64_t size = 0;
    std::string hash;
    if (!(in >> size >> hash)) return false;
    // The size is compared first because it is cheap; the whole file is read and hashed only when
    // the size agrees.
    if (fs::file_size(file, ec) != size || ec) return false;
    // A file that cannot be read gives an empty optional, which never equals the recorded hash.
    return Sha256OfFile(file) == hash;
}

// Must run after the file is completely written, because size and hash are taken from what is on
// disk at that moment. The record is one line, the size, a space and the hash, which is the order
// IsIntact reads.
bool CrossPromotionCacheFolder::RecordDownload(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto hash = Sha256OfFile(file);
    if (ec || !hash) return false;
    const std::string record = std::to_string(size) + " " + *hash + "\n";
    return engine::WriteFileAtomic(RecordOf(file), record.data(), record.size());
}

void CrossPromotionCacheFolder::DeleteFile(const fs::path& file) {
    // Removing a path that does not exist is not an error, so this can be called for a file that
    // has no record, or for a record alone.
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(RecordOf(file), ec);
}

// ---- Downloaders -----------------------------------------------------------

CrossPromotionFileDownloader::CrossPromotionFileDownloader(std::shared_ptr<ICrossPromotionNetworks> networks,
                                                           std::shared_ptr<const Core::CrossPromotionConfig> config,
                                                           AdResourceType type)
    : networks_(std::move(networks)), config_(std::move(config)), type_(type) {}

// Both callbacks must be callable. For an intact cached file the success callback runs before this
// method returns; otherwise the outcome comes through the network's callbacks.
void CrossPromotionFileDownloader::Download(
    const AdInfoPtr& adInfo, const fs::path& storePath, const std::string& storeName,
    std::function<void(const AdInfoPtr&, const fs::path&)> successCallback,
    std::function<void(const AdErrorInfo&)> errorCallback) {
    const bool video = type_ == AdResourceType::Video;
    const std::string tag = video ? "[VCrossPromotion.VideoDownloadHandler]" : "[VCrossPromotion.ImageDownloadHandler]";
    const fs::path file = storePath / storeName;
    std::error_code ec;
    // A file can be present without a matching record, for instance when the program stopped
    // between the download and the writing of the record. It is deleted together with any old
    // record before the new download starts.
    if (fs::exists(file, ec)) {
        if (CrossPromotionCacheFolder::IsIntact(file)) {
            if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info(tag + " Success: " + file.string());
            successCallback(adInfo, file);
            return;
        }
        CrossPromotionLog::Warning(tag + " The cached file " + file.filename().string() +
                                   " is damaged; it is fetched again.");
        CrossPromotionCacheFolder::DeleteFile(file);
    }
    if (video && CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info(tag + " Download: " + adInfo->ResourceUrl());
    const int64_t limit = video ? config_->MaxVideoBytes : config_->MaxImageBytes;
    networks_->SendDownloadProtocol(
        adInfo->ResourceUrl(), file.string(), config_->NetworkTimeOut, limit,
        [adInfo, file, tag, video, successCallback, errorCallback] {
            std::error_code exists;
            // A download counts as successful only once its record is written. If that fails, the
            // file stays behind without a match, and the next Download deletes and fetches it
            // again.
            if (fs::is_regular_file(file, exists) && CrossPromotionCacheFolder::RecordDownload(file)) {
                if (CrossPromotionLogHandler::DebugLog)
                    CrossPromotionLog::Info(tag + (video ? " Success: " : " Success / ") + file.string());
                successCallback(adInfo, file);
                return;
            }
            if (!video) CrossPromotionLog::Error(tag + " Can't load downloaded resource. / " + file.string());
            errorCallback(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NoAdResource,
                                      video ? "Can't find a resource." : "Can't find and load a resource."));
        },
        [adInfo, tag, errorCallback](AdErrorType kind, const std::string& message) {
            CrossPromotionLog::Error(tag + " Failed to download a resource.");
            errorCallback(AdErrorInfo(adInfo->PlacementType(), kind, message));
        });
}

std::unique_ptr<ICrossPromotionDownloader> CrossPromotionDownloaderFactory::Create(
    std::shared_ptr<ICrossPromotionNetworks> networks, const ICrossPromotionDataController& dataController,
    AdResourceType resourceType) {
    // Fetch turns this null into a NotSupportResource error for the caller.
    if (resourceType != AdResourceType::Image && resourceType != AdResourceType::Video) return nullptr;
    return std::make_unique<CrossPromotionFileDownloader>(std::move(networks), dataController.GetConfig(),
                                                          resourceType);
}

// ---- Preloaders ------------------------------------------------------------

void CrossPromotionImagePreloader::Preload(const AdInfoPtr& adInfo, const AdResource& loadedResource,
                                           std::function<void(const AdInfoPtr&, const AdResource&)> successCallback,
                                           std::function<void(const AdErrorInfo&)> errorCallback) {
    // An ad loaded a second time arrives here with its sprite from the map, so the picture is not
    // decoded again and the file is not looked at.
    if (loadedResource.IsSprite()) {
        successCallback(adInfo, loadedResource);
        return;
    }
    std::error_code ec;
    if (!fs::is_regular_file(loadedResource.file, ec)) {
        // The error callback may be empty and is tested before use; the success callback is called
        // without a test and must be set.
        if (errorCallback)
            errorCallback(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NoAdResource, "Can't find a resource."));
        return;
    }
    // The file path stays beside the sprite in the prepared resource.
    AdResource prepared{Utils::CrossPromotionSprite::CreateSprite(loadedResource.file), loadedResource.file};
    if (!prepared.sprite) {
        CrossPromotionLog::Error("[VCrossPromotion.ImagePreloader] The picture " +
                                 loadedResource.file.filename().string() + " cannot be read.");
        if (errorCallback)
            errorCallback(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NoAdResource, "Can't load a resource."));
        return;
    }
    successCallback(adInfo, prepared);
}

void CrossPromotionVideoPreloader::Preload(const AdInfoPtr& adInfo, const AdResource& loadedResource,
                                           std::function<void(const AdInfoPtr&, const AdResource&)> successCallback,
                                           std::function<void(const AdErrorInfo&)> errorCallback) {
    // Holding the locked pointer in a local keeps the data controller alive while its UI pointer
    // is in use. A controller that is gone and one without a UI end in the same error.
    auto dataController = dataController_.lock();
    Core::ICrossPromotionUI* ui = dataController ? dataController->GetUI() : nullptr;
    if (!ui) {
        CrossPromotionLog::Warning("[VCrossPromotion.VideoPreloader] There is no UI root to prepare the video.");
        if (errorCallback)
            errorCallback(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NotSupportResource,
                                      "Can't load a resource."));
        return;
    }
    // Both callbacks pass to the UI root, which from here on decides the outcome; this preloader
    // has no part in what follows.
    ui->Preload(adInfo, loadedResource, std::move(successCallback), std::move(errorCallback));
}

std::unique_ptr<ICrossPromotionPreloader> CrossPromotionPreloaderFactory::Create(
    std::weak_ptr<ICrossPromotionDataController> dataController, AdResourceType resourceType) {
    if (resourceType == AdResourceType::Video)
        return std::make_unique<CrossPromotionVideoPreloader>(std::move(dataController));
    if (resourceType == AdResourceType::Image) return std::make_unique<CrossPromotionImagePreloader>();
    return nullptr;
}

// ---- The cache -------------------------------------------------------------

CrossPromotionResources::CrossPromotionResources(std::shared_ptr<ICrossPromotionNetworks> networks,
                                                 std::shared_ptr<ICrossPromotionDataController> dataController,
                                                 fs::path folder)
    : networks_(std::move(networks)),
      dataController_(dataController),
      config_(dataController->GetConfig()),
      folder_(std::move(folder)) {}

fs::path CrossPromotionResources::Folder() const {
    // With no folder given, the first call can draw and store the folder number, so even this
    // const getter may write a preference.
    return folder_.empty() ? CrossPromotionCacheFolder::Path() : folder_;
}

std::optional<AdResource> CrossPromotionResources::GetResource(const Data::AdInfo& adInfo) const {
    auto it = loadedResources_.find(adInfo.Id());
    if (it == loadedResources_.end()) return std::nullopt;
    return it->second;
}

// Looks at the map only. A file left on disk by an earlier run does not count as loaded until
// LoadResource has prepared it.
bool CrossPromotionResources::IsLoaded(const Data::AdInfo& adInfo) const {
    return loadedResources_.contains(adInfo.Id());
}

void CrossPromotionResources::LoadResource(const AdInfoPtr& adInfo, std::function<void()> loadedCallback,
                                           std::function<void(const AdErrorInfo&)> loadFailedCallback) {
    if (auto it = loadedResources_.find(adInfo->Id()); it != loadedResources_.end()) {
        // A known ad skips the download but is still prepared: a sprite is passed straight
        // through, while a video goes to the UI root again.
        Prepare(adInfo, it->second, std::move(loadedCallback), std::move(loadFailedCallback));
        return;
    }
    Fetch(adInfo, std::move(loadedCallback), std::move(loadFailedCallback));
}

void CrossPromotionResources::Fetch(const AdInfoPtr& adInfo, std::function<void()> loaded,
                                    std::function<void(const AdErrorInfo&)> failed) {
    auto dataController = dataController_.lock();
    // The controller is tested before Create because Create dereferences it to read the
    // configuration.
    auto downloader = dataController && config_
                          ? CrossPromotionDownloaderFactory::Create(networks_, *dataController, adInfo->ResourceType())
                          : nullptr;
    if (!downloader) {
        failed(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NotSupportResource, "Can't download a resource."));
        return;
    }
    // The downloader lives until its outcome (the network keeps the exchange).
    std::shared_ptr<ICrossPromotionDownloader> running = std::move(downloader);
    std::weak_ptr<CrossPromotionResources> weak = weak_from_this();
    running->Download(
        adInfo, Folder(), CrossPromotionCacheFolder::FileNameOf(*adInfo),
        [weak, running, loaded, failed](const AdInfoPtr& ad, const fs::path& path) {
            auto self = weak.lock();
            if (!self) return;
            if (path.empty()) {
                failed(AdErrorInfo(ad->PlacementType(), AdErrorType::NoAdResource, "Can't find a resource."));
                return;
            }
            // No sprite exists yet, only the path; the image preloader makes the sprite from it.
            self->Prepare(ad, AdResource{nullptr, path}, loaded, failed);
        },
        [weak, running, failed](const AdErrorInfo& error) {
            if (weak.lock()) failed(error);
        });
}

void CrossPromotionResources::Prepare(const AdInfoPtr& adInfo, const AdResource& object, std::function<void()> loaded,
                                      std::function<void(const AdErrorInfo&)> failed) {
    // The preloader is destroyed when Prepare returns, so a preloader that answers later must not
    // use its own members in that answer. The image one answers within the call, and the video one
    // passes the callbacks on.
    auto preloader = CrossPromotionPreloaderFactory::Create(dataController_, adInfo->ResourceType());
    if (!preloader) {
        failed(AdErrorInfo(adInfo->PlacementType(), AdErrorType::NotSupportResource, "Can't load a resource."));
        return;
    }
    std::weak_ptr<CrossPromotionResources> weak = weak_from_this();
    // The path is copied because object can refer to an entry of the map, and the failure callback
    // erases that entry before it deletes the file.
    const fs::path file = object.file;
    preloader->Preload(
        adInfo, object,
        [weak, loaded](const AdInfoPtr& ad, const AdResource& prepared) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before the caller is told, so that GetResource and IsLoaded already see the
            // ad inside its loaded callback.
            self->loadedResources_[ad->Id()] = prepared;
            loaded();
        },
        [weak, adInfo, file, failed](const AdErrorInfo& error) {
            auto self = weak.lock();
            if (!self) return;
            // A resource prepared earlier is dropped as well, so the next LoadResource starts
            // again with Fetch.
            self->loadedResources_.erase(adInfo->Id());
            // A file that cannot be prepared is not kept for the next load.
            if (!file.empty()) CrossPromotionCacheFolder::DeleteFile(file);
            failed(error);
        });
}

void CrossPromotionResources::RemoveResource(const Data::AdInfo& adInfo) {
    auto it = loadedResources_.find(adInfo.Id());
    // An ad that is not in the map is left alone, including any file it has on disk; such a file
    // is left to TrimCache or ClearAllResources.
    if (it == loadedResources_.end()) return;
    loadedResources_.erase(it);
    // The file name is worked out again from the ad, so id and address must still be those used
    // for the download.
    const fs::path file = Folder() / CrossPromotionCacheFolder::FileNameOf(adInfo);
    CrossPromotionCacheFolder::DeleteFile(file);
}

void CrossPromotionResources::ClearAllResources() {
    loadedResources_.clear();
    std::error_code ec;
    // An absent folder is no error here. The whole folder goes, including anything in it that this
    // cache did not write.
    fs::remove_all(Folder(), ec);
}

void CrossPromotionResources::TrimCache(int64_t maxBytes) {
    // The map is emptied first because its entries may point to files that are deleted below. This
    // happens even when there is no folder.
    loadedResources_.clear();
    const fs::path folder = Folder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    struct Kept {
        fs::file_time_type time;
        uint64_t size;
        fs::path file;
    };
    std::vector<Kept> kept;
    // Deletions are collected and carried out after the listing, so the folder does not change
    // while it is being walked.
    std::vector<fs::path> gone;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& file = entry.path();
        if (IsRecordName(file)) {
            const fs::path owner = file.string().substr(0, file.string().size() - 4);
            // A record goes on the list only when its owner no longer exists; otherwise it shares
            // the fate of its file.
            if (!fs::exists(owner, ec)) gone.push_back(file);
            continue;
        }
        // Subfolders and files that fail their check are removed whatever their age. Each
        // remaining file is read in full to verify its hash, so the cost grows with the size of
        // the cache.
        if (!entry.is_regular_file(ec) || !CrossPromotionCacheFolder::IsIntact(file)) {
            gone.push_back(file);
            continue;
        }
        kept.push_back({entry.last_write_time(ec), entry.file_size(ec), file});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.time > b.time; });
    uint64_t total = 0;
    for (const auto& file : kept) {
        total += file.size;
        // The total keeps growing after the limit is passed, so every older file goes too, even a
        // small one. With a limit of 80 and sizes 40, 50 and 10 from newest to oldest, the totals
        // are 40, 90 and 100: only the first file stays, although the third would have fitted
        // beside it.
        if (total > static_cast<uint64_t>(maxBytes)) gone.push_back(file.file);
    }
    for (const auto& file : gone) {
        if (IsRecordName(file)) {
            fs::remove(file, ec);
        } else {
            if (CrossPromotionLogHandler::DebugLog)
                CrossPromotionLog::Info("[VCrossPromotion.Resources] Removed from the cache: " + file.filename().string());
            // remove_all also takes subfolders with their contents, which a plain remove would
            // refuse when they are not empty.
            fs::remove_all(file, ec);
            fs::remove(RecordOf(file), ec);
        }
    }
}

}  // namespace Voxtel::CrossPromotion::Downloader
