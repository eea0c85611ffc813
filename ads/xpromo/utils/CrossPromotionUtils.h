#pragma once
// Small helpers of the cross-promotion SDK: the server's type words, the
// SDK's log and its switch, sprites from cached files, the canvas scale
// rule, the tablet rule, the address rule, a screen-change detector and the
// SDK's own unscaled clock.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/xpromo/data/CrossPromotionData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Sprite;
}

namespace Voxtel::CrossPromotion::Utils {

using Data::AdResourceType;
using Data::AdType;

class AdResourceTypeUtils {
public:
    // "image" Image, "video" Video, anything else None (case-sensitive).
    static AdResourceType ToAdResourceType(std::string_view text);
};

class AdTypeUtils {
public:
    // "banner", "interstitial", "reward"; anything else None (case-sensitive).
    static AdType ToAdType(std::string_view text);
    // The kinds' names in lower case joined by "," ("banner,interstitial").
    static std::string ToArrayString(const std::vector<AdType>& adTypes);
};

// The SDK's switch for its information lines (and a few error lines). On in
// developer builds, off in the build players get: those lines hold request
// addresses with the SDK key and the user id, and report bodies.
class CrossPromotionLogHandler {
public:
    static bool DebugLog;
};

// The SDK's lines to the engine log, unchanged (callers add their tag).
class CrossPromotionLog {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Error(const std::exception& exception);
};

class CrossPromotionSprite {
public:
    // The picture in the file as a sprite over the whole picture, pivot at
    // the centre; none for an empty, missing or undecodable file.
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::filesystem::path& fileNameWithPath);
};

class CrossPromotionUIUtils {
public:
    // (width / rx)^(1 - m) * (height / ry)^m.
    static float GetScaleFactor(float width, float height, float referenceWidth, float referenceHeight,
                                float matchWeight);
};

class DeviceDetectingUtils {
public:
    // The diagonal in inches of the current screen (infinite at 0 dpi).
    static float DeviceDiagonalSizeInInches();
    // Sides less than 2:1 and a diagonal over 6.5 inches (both strict).
    static bool IsTablet();
    // The same rules for given figures.
    static float DiagonalInches(float widthPixels, float heightPixels, float dpi);
    static bool IsTablet(float widthPixels, float heightPixels, float dpi);
};

// Which server-given addresses the SDK may fetch, post to or open: https
// only, and for landings also the application stores' own schemes.
class CrossPromotionUrlPolicy {
public:
    static bool IsHttps(std::string_view url);
    static bool IsOpenableLanding(std::string_view url);
};

// The SDK's clock: real seconds from the system tick counter, whatever time
// scale the game sets, without the time spent out of focus. One live
// instance; a second one removes itself. DeltaTime is 0 until the live
// instance's first frame.
class TimeScale : public engine::Component {
public:
    static float DeltaTime() { return deltaTime_; }
    static float Time() { return time_; }
    static bool HasInstance() { return instance_ != nullptr; }
    // Back to the state before any clock (tests).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    static inline TimeScale* instance_ = nullptr;
    static inline float deltaTime_ = 0.0f;
    static inline float time_ = 0.0f;
    int32_t previousTickCount_ = 0;
    bool started_ = false;
};

// Raises ScreenChanged in the first frame that sees a new screen size.
class ScreenOrientationDetector : public engine::Component {
public:
    engine::Event<>& ScreenChanged() { return screenChanged_; }
    bool IsScreenSame() const;
    void UpdateScreenSize();

    void Awake() override;
    void Update() override;

private:
    engine::Event<> screenChanged_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace Voxtel::CrossPromotion::Utils
