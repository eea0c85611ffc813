/*
 * Builds the SDK's settings and keys by starting from built-in values and overlaying a JSON asset,
 * and keeps the table of UI template builders. Small readers each handle one field: an absent
 * field passes silently, a bad one is logged through Refuse, and in both cases the output is left
 * untouched, so one mistake doesn't spoil the rest. The template names read from the asset are
 * looked up in the builder table only when a prefab is instantiated, so a builder must be
 * registered by then, not when the settings are loaded.
 */
#include "ads/xpromo/core/CrossPromotionSettings.h"

#include <map>

#include <nlohmann/json.hpp>

#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "app/settings/BuildSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"

namespace Voxtel::CrossPromotion::Core {

namespace {

using Json = nlohmann::json;
using Utils::CrossPromotionLog;

// A function-local static is constructed on first use, so registration works even from another
// file's static initialiser. std::less<> lets find and contains take a string_view without
// building a string.
std::map<std::string, CrossPromotionConfig::TemplateBuilder, std::less<>>& Templates() {
    static std::map<std::string, CrossPromotionConfig::TemplateBuilder, std::less<>> templates;
    return templates;
}

// Only logs; the value survives because callers return before assigning. It returns void so that
// they can log and leave in one statement.
void Refuse(const char* asset, const char* field, const std::string& why) {
    CrossPromotionLog::Error(std::string("[VCrossPromotion.Settings] ") + asset + "." + field + " " + why +
                             "; the built-in value is kept.");
}

// An empty string counts as text and replaces the built-in value.
void ReadText(const Json& asset, const char* assetName, const char* field, std::string& out) {
    auto it = asset.find(field);
    if (it == asset.end()) return;
    if (!it->is_string()) return Refuse(assetName, field, "is not text");
    out = it->get<std::string>();
}

template <class T>
void ReadPositive(const Json& asset, const char* field, T& out) {
    auto it = asset.find(field);
    if (it == asset.end()) return;
    // The range is checked against T before the cast narrows the value: 3000000000 is refused for
    // the 32-bit NetworkTimeOut but accepted for MaxVideoBytes. Zero and 10.0 are refused too, the
    // latter because JSON parsing makes it a floating-point number.
    if (!it->is_number_integer() || it->get<int64_t>() <= 0 ||
        it->get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return Refuse(CrossPromotionConfig::kAssetName, field, "is not a positive whole number");
    out = static_cast<T>(it->get<int64_t>());
}

void ReadServerUrl(const Json& asset, const char* field, std::string& out) {
    // Starting from the current value makes an absent or non-text field compare equal below, so it
    // ends there without a second error line.
    std::string url = out;
    ReadText(asset, CrossPromotionConfig::kAssetName, field, url);
    if (url == out) return;
    const bool endsInV1 = url.size() >= 3 && url.compare(url.size() - 3, 3, "/v1") == 0;
    if (!Utils::CrossPromotionUrlPolicy::IsHttps(url) || !endsInV1 || url.find('?') != std::string::npos)
        return Refuse(CrossPromotionConfig::kAssetName, field, "is not an https address ending in /v1");
    out = url;
}

// Keys are replaced one at a time, so a group holding only "iosKey" keeps its built-in androidKey.
void ReadKeys(const Json& asset, const char* group, VXPBaseSetting& keys) {
    auto it = asset.find(group);
    if (it == asset.end()) return;
    if (!it->is_object()) return Refuse(CrossPromotionKey::kAssetName, group, "is not an object");
    ReadText(*it, CrossPromotionKey::kAssetName, "androidKey", keys.androidKey);
    ReadText(*it, CrossPromotionKey::kAssetName, "iosKey", keys.iosKey);
    ReadText(*it, CrossPromotionKey::kAssetName, "amazonKey", keys.amazonKey);
}

}  // namespace

std::shared_ptr<const CrossPromotionConfig> CrossPromotionConfig::Load() {
    auto config = std::make_shared<CrossPromotionConfig>();
    config->CaFile = BuildSet::ServerCAFile;
    // By default the house-ad server sits beside the game server (the
    // stand-in serves both), when that one is reached over https.
    const std::string& game = BuildSet::ServerURL;
    if (game.rfind("https://", 0) == 0) {
        const auto path = game.find('/', 8);
        config->DevUrl = config->LiveUrl = game.substr(0, path) + "/xpromo/v1";
    }
    auto asset = engine::Settings::Load(kAssetName);
    // A missing asset is normal and yields the defaults prepared above, which is why those are set
    // before the asset is read.
    if (!asset) return config;
    if (!asset->is_object()) {
        CrossPromotionLog::Error(std::string("[VCrossPromotion.Settings] ") + kAssetName +
                                 " is not an object; the SDK has no settings.");
        return nullptr;
    }
    ReadServerUrl(*asset, "DevUrl", config->DevUrl);
    ReadServerUrl(*asset, "LiveUrl", config->LiveUrl);
    ReadPositive(*asset, "NetworkTimeOut", config->NetworkTimeOut);
    ReadPositive(*asset, "VideoLoadingTimeOut", config->VideoLoadingTimeOut);
    ReadPositive(*asset, "MaxImageBytes", config->MaxImageBytes);
    ReadPositive(*asset, "MaxVideoBytes", config->MaxVideoBytes);
    ReadPositive(*asset, "MaxAnswerBytes", config->MaxAnswerBytes);
    ReadPositive(*asset, "MaxCacheBytes", config->MaxCacheBytes);
    ReadText(*asset, kAssetName, "CaFile", config->CaFile);
    ReadText(*asset, kAssetName, "UIPrefab", config->UIPrefab.name);
    ReadText(*asset, kAssetName, "DebuggerUIPrefab", config->DebuggerUIPrefab.name);
    return config;
}

// Registering a name again replaces its earlier builder.
void CrossPromotionConfig::RegisterTemplate(std::string name, TemplateBuilder builder) {
    Templates()[std::move(name)] = std::move(builder);
}

void CrossPromotionConfig::UnregisterTemplate(std::string_view name) {
    // Erases through the iterator because find accepts a string_view here; an unknown name is
    // ignored.
    if (auto it = Templates().find(name); it != Templates().end()) Templates().erase(it);
}

bool CrossPromotionConfig::HasTemplate(std::string_view name) { return Templates().contains(name); }

engine::GameObject* CrossPromotionConfig::InstantiatePrefab(const CrossPromotionTemplate& prefab) const {
    auto it = Templates().find(prefab.name);
    // Checked before any object is created, so a failed lookup leaves nothing behind in the scene.
    // An empty name is refused even if a builder was registered under it.
    if (prefab.Empty() || it == Templates().end()) {
        CrossPromotionLog::Warning("[VCrossPromotion.Config] No template \"" + prefab.name + "\" is registered.");
        return nullptr;
    }
    auto* object = engine::GameObject::Create(prefab.name);
    // The builder runs from inside the table, so it must not unregister or replace its own name
    // while it works.
    it->second(*object);
    return object;
}

// Accepts null, so the result of InstantiatePrefab can be passed on unchecked.
void CrossPromotionConfig::DontDestroyOnLoadObject(engine::GameObject* object) {
    if (object) object->KeepAcrossScenes();
}

// Never returns null: unlike the configuration, an asset that is not an object still leaves usable
// built-in keys. amazonKey has no built-in value and stays empty unless the asset gives one.
std::shared_ptr<const CrossPromotionKey> CrossPromotionKey::GetAssetInstance() {
    auto key = std::make_shared<CrossPromotionKey>();
    key->live.androidKey = kDefaultLiveAndroidKey;
    key->live.iosKey = kDefaultLiveIosKey;
    key->dev.androidKey = kDefaultDevAndroidKey;
    key->dev.iosKey = kDefaultDevIosKey;
    auto asset = engine::Settings::Load(kAssetName);
    if (asset && asset->is_object()) {
        ReadKeys(*asset, "live", key->live);
        ReadKeys(*asset, "dev", key->dev);
    } else if (asset) {
        CrossPromotionLog::Error(std::string("[VCrossPromotion.Settings] ") + kAssetName +
                                 " is not an object; the built-in keys are used.");
    }
    return key;
}

// Chooses among the live keys only; a caller that wants a dev key reads the dev member itself.
std::string CrossPromotionKey::GetKey(BuildPlatform platform) const {
    return platform == BuildPlatform::Ios ? live.iosKey : live.androidKey;
}

}  // namespace Voxtel::CrossPromotion::Core
