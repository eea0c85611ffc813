/*
 * Asks a promotion server which game to promote, fetches that game's two pictures and reports
 * views and hits back. Initialize sends the list request; OnListAnswer hands the answer to the
 * reader that dataFormat selects, and the pictures are fetched only if that reader found an entry.
 * Each download then writes the shared flag isCrossPromotionSuceess. SendLog takes its id and
 * target from what the list left behind, so a report made before any list was read carries no id
 * and an empty target.
 */
#include "ads/promotion/CrossPromotionManager.h"

#include <pugixml.hpp>

#include <nlohmann/json.hpp>

#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/render/Sprite.h"

namespace FZ2 {

using Voxtel::Util::Log;

namespace {

constexpr const char* kListScript = "/mobile_xpromo/list.php";
constexpr const char* kLogScript = "/mobile_xpromo/log.php";

// "scheme://host[:port]" of an address.
std::string OriginOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

// Gives a field as text whatever its JSON type: the number 42 becomes "42", so an id may arrive as
// a number or a string. A missing key and a null both give an empty string.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

CrossPromotionManager::CrossPromotionManager(CrossPromotionParts parts) : parts_(std::move(parts)) {
    while (!parts_.serverUrl.empty() && parts_.serverUrl.back() == '/') parts_.serverUrl.pop_back();
    BannerURL = parts_.serverUrl + kListScript;
    LogURL = parts_.serverUrl + kLogScript;
}

// Callbacks still under way hold only a weak pointer to alive_, which expires when the member is
// destroyed, so nothing else may keep a lasting shared copy of it.
CrossPromotionManager::~CrossPromotionManager() { *alive_ = false; }

std::string CrossPromotionManager::ServerUrlFromSettings() {
    std::string url = OriginOf(BuildSet::ServerURL);
    auto asset = engine::Settings::Load("MakerPromotion");
    if (!asset || !asset->is_object() || !asset->contains("ServerURL")) return url;
    const auto& value = (*asset)["ServerURL"];
    // Searching backwards from position 0 can match only at the start, which makes this a
    // case-sensitive prefix test. An absent setting has already fallen back silently above; a
    // value that fails here is logged.
    if (value.is_string() && value.get<std::string>().rfind("https://", 0) == 0) return value.get<std::string>();
    Log::Error("[CrossPromotionManager] Setting MakerPromotion.ServerURL is not an https address; " + url +
               " is asked instead.");
    return url;
}

std::string CrossPromotionManager::PlatformWord() {
    // No build of this game runs on an iPhone.
    return BuildSet::CurrentPlatformType == BuildSet::PlatformType::amazon ? "aws" : "android";
}

void CrossPromotionManager::Initialize() {
    const std::string platform = parts_.platformWord ? parts_.platformWord() : PlatformWord();
    callAppInfo(projectNameCode, "all", platform, "json");
}

engine::HttpForm CrossPromotionManager::Form(const std::vector<Field>& fields, bool errorLevel) {
    engine::HttpForm form;
    for (const Field& field : fields) {
        // Only nullopt is left out: an empty string counts as a value, so SendLog's action_source
        // is still added to the form.
        if (field.value) {
            form.Add(field.name, *field.value);
            continue;
        }
        const std::string line = std::string(field.name) + " value is null";
        if (errorLevel)
            Log::Error(line);
        else
            Log::Warning(line);
    }
    return form;
}

void CrossPromotionManager::callAppInfo(const std::string& projectNameCode, const std::string& displayForm,
                                        const std::string& platform, const std::string& dataForm) {
    // Set before the request goes out, because OnListAnswer chooses its reader by it.
    dataFormat = dataForm;
    auto http = parts_.http.lock();
    if (!http) {
        Log::Warning("[CrossPromotionManager] no HTTP client: the promoted game is not asked for");
        return;
    }
    engine::HttpForm form = Form({{"from", projectNameCode}, {"display", displayForm}, {"platform", platform},
                                  {"data", dataForm}},
                                 true);
    auto request = engine::HttpRequest::Get(BannerURL, form).MaxBodyBytes(kMaxListBytes);
    if (!parts_.caFile.empty()) request.TrustCa(parts_.caFile);
    std::weak_ptr<bool> alive = alive_;
    http->Send(std::move(request), [this, alive](const engine::HttpOperation& op) {
        // The captured manager pointer does not keep the manager alive, so this test must come
        // before any use of a member.
        if (alive.expired()) return;
        if (op.Result() != engine::HttpResult::Success) {
            Log::Info("error");
            isCrossPromotionSuceess = false;
            return;
        }
        const engine::Bytes& body = op.Body();
        OnListAnswer(std::string(body.begin(), body.end()));
    });
}

void CrossPromotionManager::OnListAnswer(const std::string& body) {
    bool found = false;
    if (dataFormat == "xml") {
        found = ReadXml(body);
    } else if (dataFormat == "json") {
        found = ReadJson(body);
    } else {
        Log::Error("It's bad format data form");
        return;
    }
    if (found) DownloadPictures();
}

bool CrossPromotionManager::ReadJson(const std::string& body) {
    // With exceptions turned off, broken JSON yields a discarded value, which is not an array
    // either. Damaged text and a wrong shape therefore take the same branch, and the flag and
    // fields keep their values.
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_array()) {
        Log::Error("[CrossPromotionManager] the promotion list is not a JSON list; it is left unread");
        return false;
    }
    if (answer.empty()) {
        isCrossPromotionSuceess = false;
        Log::Info("Fail get cross promotion data. Please check your Project Code or Device Text");
        return false;
    }
    const nlohmann::json& first = answer.front();
    if (!first.is_object()) {
        Log::Error("[CrossPromotionManager] the first promotion is not an object; it is left unread");
        return false;
    }
    // A key the entry lacks overwrites the old value with an empty string. For a picture address,
    // that empty string later fails the https test in Download.
    BannerID = TextOf(first, "id");
    TargetProjectCode = TextOf(first, "destination_app");
    TargetAppUrl = TextOf(first, "store_url");
    TargetAppBunddleID = TextOf(first, "store_id");
    TargetSmallIconUrl = TextOf(first, "icon_url");
    TargetLargeIconUrl = TextOf(first, "image_url");
    return true;
}

bool CrossPromotionManager::ReadXml(const std::string& body) {
    pugi::xml_document document;
    if (!document.load_buffer(body.data(), body.size())) {
        Log::Error("[CrossPromotionManager] the promotion list is not XML; it is left unread");
        return false;
    }
    std::vector<std::map<std::string, std::string>> banners;
    for (const pugi::xpath_node& node : document.select_nodes("//BANNER")) {
        std::map<std::string, std::string> banner;
        // Comments and other non-element children are skipped, an element without text gives an
        // empty string, and of two children with the same name the later one wins.
        for (const pugi::xml_node& child : node.node().children())
            if (child.type() == pugi::node_element) banner[child.name()] = child.text().get();
        banners.push_back(std::move(banner));
    }
    // Stored before the empty test, so an XML answer without banners leaves an empty list here,
    // while nullopt means that no XML has been read.
    crossPromotionObj = banners;
    if (banners.empty()) {
        isCrossPromotionSuceess = false;
        Log::Info("Fail get cross promotion data. Please check your Project Code or Device Text");
        return false;
    }
    auto value = [&](const char* key) {
        auto it = banners.front().find(key);
        return it == banners.front().end() ? std::string() : it->second;
    };
    TargetProjectCode = value("destination_app");
    TargetAppUrl = value("store_url");
    TargetSmallIconUrl = value("icon_url");
    TargetLargeIconUrl = value("image_url");
    return true;
}

// Neither request waits for the other, and both write the same flag. If the large picture's
// address is empty and the small picture decodes, the flag is cleared at once and set later, so a
// set flag does not promise that both pointers are filled.
void CrossPromotionManager::DownloadPictures() {
    Download(TargetLargeIconUrl.value_or(""), &CrossPromotionManager::CM_LageIconIcon);
    Download(TargetSmallIconUrl.value_or(""), &CrossPromotionManager::CM_SmallIcon);
}

void CrossPromotionManager::Download(const std::string& url,
                                     std::shared_ptr<engine::Image> CrossPromotionManager::*target) {
    auto fail = [this] {
        isCrossPromotionSuceess = false;
        Log::Info("error");
    };
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("[CrossPromotionManager] a promotion picture that is not https is not fetched: \"" + url + "\"");
        fail();
        return;
    }
    auto http = parts_.http.lock();
    if (!http) {
        fail();
        return;
    }
    auto request = engine::HttpRequest::Get(url).MaxBodyBytes(kMaxPictureBytes);
    if (!parts_.caFile.empty()) request.TrustCa(parts_.caFile);
    std::weak_ptr<bool> alive = alive_;
    http->Send(std::move(request), [this, alive, target, fail](const engine::HttpOperation& op) {
        if (alive.expired()) return;
        if (op.Result() != engine::HttpResult::Success) {
            fail();
            return;
        }
        auto image = engine::Image::Decode(op.Body(), "the promoted game's picture");
        if (!image) {
            fail();
            return;
        }
        // The chosen picture member is written only after a successful decode, so a failed fetch
        // leaves its earlier content in place.
        this->*target = std::move(image);
        isCrossPromotionSuceess = true;
    });
}

void CrossPromotionManager::SendLog(const char* action) {
    auto http = parts_.http.lock();
    if (!http) {
        Log::Warning("[CrossPromotionManager] no HTTP client: the promotion report is not sent");
        return;
    }
    const std::string platform = parts_.platformWord ? parts_.platformWord() : PlatformWord();
    std::optional<std::string> deviceKey;
    // Without a key function this stays nullopt; Form drops the field with a warning and the
    // report still goes out.
    if (parts_.deviceKey) deviceKey = parts_.deviceKey();
    engine::HttpForm form = Form({{"origin", projectNameCode},
                                  {"id", BannerID},
                                  {"target", TargetProjectCode},
                                  {"platform", platform},
                                  {"action", std::string(action)},
                                  {"action_source", std::string()},
                                  {"device_key", deviceKey}},
                                 false);
    auto request = engine::HttpRequest::Get(LogURL, form).MaxBodyBytes(kMaxListBytes);
    if (!parts_.caFile.empty()) request.TrustCa(parts_.caFile);
    std::weak_ptr<bool> alive = alive_;
    http->Send(std::move(request), [alive](const engine::HttpOperation& op) {
        if (alive.expired()) return;
        if (op.Result() != engine::HttpResult::Success) Log::Error("error");
    });
}

// Gives up the manager's own references only; a caller holding a picture from SmallIcon or
// LargeIcon keeps it alive.
void CrossPromotionManager::Dispose() {
    CM_SmallIcon.reset();
    CM_LageIconIcon.reset();
}

}  // namespace FZ2
