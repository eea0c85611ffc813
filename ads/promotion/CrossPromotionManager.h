#pragma once
// The maker's promotion of one of its other games. At start (the initialise
// hook of the persistent registry) it asks the maker's promotion server
// which game to promote ("/mobile_xpromo/list.php"), downloads that game's
// small icon and large picture, and later reports the player's views and
// hits ("/mobile_xpromo/log.php"). The world map's cross-promotion button
// and the promotion popup read it through Ports::ICrossPromotionList.
//
//   manager->Initialize();                    // once, on the boot's first frame
//   if (manager->isCrossPromotionSuceess) ... manager->CM_SmallIcon ...
//
// Requests are GETs whose fields travel as the query, in the order given;
// a field that has no value is left out with one log line. The list is
// asked for once a process and never retried: a failed or empty list leaves
// the button hidden until the next start. Answers are read as JSON (the
// first promotion) or XML (every BANNER element, the first one used); an
// answer of another shape is logged and changes nothing. Pictures come only
// from https addresses and are limited in size; a picture that fails or
// does not decode clears the success flag, so the flag tells how the later
// of the two downloads ended. Answers that arrive after Dispose are dropped.
// Main thread only (the HTTP client delivers its answers there).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ports/CrossPromotionList.h"
#include "app/registry/LifecycleHooks.h"

namespace engine {
class HttpClient;
class HttpForm;
class Image;
}  // namespace engine

namespace FZ2 {

struct CrossPromotionParts {
    std::weak_ptr<engine::HttpClient> http;
    // The certificate authority to trust (BuildSet::ServerCAFile; empty: the
    // system's).
    std::string caFile;
    // The promotion server, "https://host[:port]" without a trailing "/"
    // (ServerUrlFromSettings).
    std::string serverUrl;
    // The device key of the log reports (DeviceUID).
    std::function<std::string()> deviceKey;
    // "ios", "aws" or "android" (the build's store platform).
    std::function<std::string()> platformWord;
};

class CrossPromotionManager : public Ports::ICrossPromotionList, public Voxtel::IInitializable, public Voxtel::IDisposable {
public:
    static constexpr int64_t kMaxListBytes = 1 << 20;
    static constexpr int64_t kMaxPictureBytes = 4 << 20;

    explicit CrossPromotionManager(CrossPromotionParts parts);
    ~CrossPromotionManager() override;

    // The promotion server's address: the settings asset "MakerPromotion",
    // field "ServerURL" (an https address); without one, the host of the game
    // server (BuildSet::ServerURL). A setting that is not https is refused
    // with an error line.
    static std::string ServerUrlFromSettings();
    // "ios" on an iPhone, "aws" on an Amazon build, "android" otherwise.
    static std::string PlatformWord();

    std::string projectNameCode = "FZ2";
    std::string BannerURL;
    std::string LogURL;
    std::string dataFormat;
    std::optional<std::string> BannerID;
    std::string TargetProjectCode;
    std::string TargetAppUrl;
    std::string TargetAppBunddleID;
    std::optional<std::string> TargetSmallIconUrl;
    std::optional<std::string> TargetLargeIconUrl;
    std::shared_ptr<engine::Image> CM_SmallIcon;
    std::shared_ptr<engine::Image> CM_LageIconIcon;
    bool isCrossPromotionSuceess = false;
    std::optional<std::vector<std::map<std::string, std::string>>> crossPromotionObj;

    void Initialize() override;
    void callAppInfo(const std::string& projectNameCode, const std::string& displayForm, const std::string& platform,
                     const std::string& dataForm);
    void SendLod_View() override { SendLog("impression"); }
    void SendLod_Hit() override { SendLog("hit"); }
    void Dispose() override;

    // ICrossPromotionList
    bool IsCrossPromotionSuccess() const override { return isCrossPromotionSuceess; }
    std::shared_ptr<engine::Image> SmallIcon() const override { return CM_SmallIcon; }
    std::shared_ptr<engine::Image> LargeIcon() const override { return CM_LageIconIcon; }
    std::string TargetStoreId() const override { return TargetAppBunddleID; }
    std::string TargetStoreUrl() const override { return TargetAppUrl; }

private:
    struct Field {
        const char* name;
        std::optional<std::string> value;
    };
    // The form of `fields`; a field without a value is left out and logged
    // (as an error for the list, a warning for the log reports).
    static engine::HttpForm Form(const std::vector<Field>& fields, bool errorLevel);
    void OnListAnswer(const std::string& body);
    bool ReadJson(const std::string& body);
    bool ReadXml(const std::string& body);
    void DownloadPictures();
    void Download(const std::string& url, std::shared_ptr<engine::Image> CrossPromotionManager::*target);
    void SendLog(const char* action);

    CrossPromotionParts parts_;
    // Answers that come back after the manager is gone fall into nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2
