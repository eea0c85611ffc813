#pragma once
// The cross-promotion SDK's two settings assets.
//
// "VoxtelCrossPromotionConfig": built-in values, replaced field by field by
// the asset (assets/settings/VoxtelCrossPromotionConfig.json, or registered
// in code with engine::Settings::Register):
//
//   { "DevUrl":  "https://.../v1",  "LiveUrl": "https://.../v1",
//     "NetworkTimeOut": 10, "VideoLoadingTimeOut": 10,         // seconds
//     "MaxImageBytes": ..., "MaxVideoBytes": ..., "MaxAnswerBytes": ...,
//     "MaxCacheBytes": ...,                                      // limits
//     "CaFile": "path.pem",          // authority trusted for the server
//     "UIPrefab": "CrossPromotionUI", "DebuggerUIPrefab": "..." } // templates
//
// The server addresses are HTTPS addresses whose path ends in "/v1" (by
// default "/xpromo/v1" on the game server's host when that is an https
// address, else the loopback stand-in's); a field of the wrong shape is refused
// with an error line and its built-in value stays. An asset that is not an
// object leaves the SDK without settings: it then never initialises.
//
// "VoxtelCrossPromotionKey": the application's SDK keys,
//   { "live": {"androidKey","iosKey","amazonKey"}, "dev": {...} }
// over built-in values (the keys the stand-in server issues).
//
// Templates are code: a view registers its UI root's builder by name
// (RegisterTemplate) and the asset names the one to use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Voxtel::CrossPromotion::Core {

struct CrossPromotionTemplate {
    std::string name;
    bool Empty() const { return name.empty(); }
};

class CrossPromotionConfig {
public:
    static constexpr const char* kAssetName = "VoxtelCrossPromotionConfig";
    static constexpr const char* SdkVersion = "1.2.0";
    static constexpr const char* kDefaultUrl = "https://127.0.0.1:47613/xpromo/v1";

    std::string DevUrl = kDefaultUrl;
    std::string LiveUrl = kDefaultUrl;
    int32_t NetworkTimeOut = 10;
    int32_t VideoLoadingTimeOut = 10;
    // Largest picture and video file, session or ad answer, and cache folder.
    int64_t MaxImageBytes = 8ll << 20;
    int64_t MaxVideoBytes = 64ll << 20;
    int64_t MaxAnswerBytes = 256ll << 10;
    int64_t MaxCacheBytes = 128ll << 20;
    // Certificate authority (PEM) for the server; empty: the system's. By
    // default the game's authority for its outside services.
    std::string CaFile;
    CrossPromotionTemplate UIPrefab{"CrossPromotionUI"};
    CrossPromotionTemplate DebuggerUIPrefab{"CrossPromotionDebugger"};

    // The built-in values with the asset applied; none when the asset is
    // present but not an object.
    static std::shared_ptr<const CrossPromotionConfig> Load();

    // Template builders by name (the views register theirs).
    using TemplateBuilder = std::function<void(engine::GameObject& root)>;
    static void RegisterTemplate(std::string name, TemplateBuilder builder);
    static void UnregisterTemplate(std::string_view name);
    static bool HasTemplate(std::string_view name);

    // A new scene object built from the template; null (with a warning)
    // when no builder of that name is registered.
    engine::GameObject* InstantiatePrefab(const CrossPromotionTemplate& prefab) const;
    // Keeps the object across scene changes.
    static void DontDestroyOnLoadObject(engine::GameObject* object);
};

struct VXPBaseSetting {
    std::string androidKey;
    std::string iosKey;
    std::string amazonKey;
};
struct LiveSetting : VXPBaseSetting {};
struct DevSetting : VXPBaseSetting {};

enum class BuildPlatform { Android, Ios, Amazon };

class CrossPromotionKey {
public:
    static constexpr const char* kAssetName = "VoxtelCrossPromotionKey";
    static constexpr const char* kDefaultLiveAndroidKey = "fz2-live-android-7d41c";
    static constexpr const char* kDefaultLiveIosKey = "fz2-live-ios-93be0";
    static constexpr const char* kDefaultDevAndroidKey = "fz2-dev-android-2a6f8";
    static constexpr const char* kDefaultDevIosKey = "fz2-dev-ios-c05d1";

    LiveSetting live;
    DevSetting dev;

    // The built-in keys with the asset applied.
    static std::shared_ptr<const CrossPromotionKey> GetAssetInstance();
    // live.androidKey on Android (Amazon builds included), live.iosKey on
    // any other platform.
    std::string GetKey(BuildPlatform platform) const;
};

}  // namespace Voxtel::CrossPromotion::Core
