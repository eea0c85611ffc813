/*
 * Turns the server's words, addresses and picture files into values the SDK can use, and keeps two
 * per-frame watchers: a clock and a screen-size check. The word, picture and address functions
 * answer None, null or false for input they do not accept. The clock's time and instance pointer
 * are static and shared by its components: Awake claims the pointer, Start takes the first tick
 * count, and Update adds time only after both. The size check compares the screen with the size it
 * last stored.
 */
#include "ads/xpromo/utils/CrossPromotionUtils.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace Voxtel::CrossPromotion::Utils {

#if FRIMPO_DEVELOPER_TOOLS
// Only the starting value is fixed at build time; the member itself is a plain mutable static.
bool CrossPromotionLogHandler::DebugLog = true;
#else
bool CrossPromotionLogHandler::DebugLog = false;
#endif

AdResourceType AdResourceTypeUtils::ToAdResourceType(std::string_view text) {
    if (text == "image") return AdResourceType::Image;
    if (text == "video") return AdResourceType::Video;
    return AdResourceType::None;
}

AdType AdTypeUtils::ToAdType(std::string_view text) {
    if (text == "banner") return AdType::Banner;
    if (text == "interstitial") return AdType::Interstitial;
    if (text == "reward") return AdType::Reward;
    return AdType::None;
}

// Order and duplicates are kept: {Reward, Banner, Reward} gives "reward,banner,reward", and an
// empty list gives an empty string.
std::string AdTypeUtils::ToArrayString(const std::vector<AdType>& adTypes) {
    std::string out;
    for (AdType type : adTypes) {
        if (!out.empty()) out += ',';
        for (const char* c = Data::AdTypeName(type); *c; ++c)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return out;
}

void CrossPromotionLog::Info(std::string_view message) { engine::Log::Info(message); }
void CrossPromotionLog::Warning(std::string_view message) { engine::Log::Warning(message); }
void CrossPromotionLog::Error(std::string_view message) { engine::Log::Error(message); }
void CrossPromotionLog::Error(const std::exception& exception) { engine::Log::Error(exception.what()); }

std::shared_ptr<engine::Sprite> CrossPromotionSprite::CreateSprite(const std::filesystem::path& fileNameWithPath) {
    std::ifstream in(fileNameWithPath, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    try {
        // An exception raised while decoding is logged and becomes null below, so callers check
        // the pointer only.
        return engine::Sprite::FromBytes(fileNameWithPath.filename().string(), bytes, {0.5f, 0.5f});
    } catch (const std::exception& e) {
        CrossPromotionLog::Error(e);
        return nullptr;
    }
}

// A weight of 0 follows the width alone, 1 the height alone. A screen twice as wide and half as
// high as the reference gives 2 at weight 0, 0.5 at 1, and 1 at 0.5.
float CrossPromotionUIUtils::GetScaleFactor(float width, float height, float referenceWidth, float referenceHeight,
                                            float matchWeight) {
    return std::pow(width / referenceWidth, 1.0f - matchWeight) * std::pow(height / referenceHeight, matchWeight);
}

float DeviceDetectingUtils::DiagonalInches(float widthPixels, float heightPixels, float dpi) {
    // At 0 dpi the size test in IsTablet is passed by this infinity, so the side ratio alone
    // decides.
    if (dpi == 0.0f) return std::numeric_limits<float>::infinity();
    const float w = widthPixels / dpi, h = heightPixels / dpi;
    return std::sqrt(w * w + h * h);
}

bool DeviceDetectingUtils::IsTablet(float widthPixels, float heightPixels, float dpi) {
    // Sorting the sides gives the same answer in both orientations. 2048 x 1536 at 264 dpi is
    // 1.33:1 and about 9.7 inches, a tablet; 1920 x 1080 at 400 dpi is about 5.5 inches, so it is
    // not.
    const float longSide = std::max(widthPixels, heightPixels), shortSide = std::min(widthPixels, heightPixels);
    return longSide / shortSide < 2.0f && DiagonalInches(widthPixels, heightPixels, dpi) > 6.5f;
}

float DeviceDetectingUtils::DeviceDiagonalSizeInInches() {
    return DiagonalInches(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
                          engine::Screen::Dpi());
}

bool DeviceDetectingUtils::IsTablet() {
    return IsTablet(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
                    engine::Screen::Dpi());
}

namespace {
// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool CrossPromotionUrlPolicy::IsHttps(std::string_view url) {
    // A host must follow, and nothing may hide a line break or a space.
    if (!StartsWithNoCase(url, "https://") || url.size() <= 8) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool CrossPromotionUrlPolicy::IsOpenableLanding(std::string_view url) {
    // Plain http matches neither this test nor the list below and is refused.
    if (IsHttps(url)) return true;
    for (std::string_view scheme : {"market://", "itms-apps://", "amzn://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            for (unsigned char c : url)
                if (c <= 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

// ---- TimeScale -------------------------------------------------------------

void TimeScale::ResetForTests() {
    // A component still alive fails the instance check from here on and no longer moves the clock.
    instance_ = nullptr;
    deltaTime_ = 0.0f;
    time_ = 0.0f;
}

void TimeScale::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);  // the live clock stays the only one
        return;
    }
    instance_ = this;
}

void TimeScale::Start() {
    if (instance_ != this) return;
    previousTickCount_ = engine::Time::Current().TickCountMs();
    started_ = true;
}

void TimeScale::Update() {
    if (instance_ != this || !started_) return;
    // Across the wrap, a previous count of 2147483640 and a new one of -2147483640 give a step of
    // 16 ms.
    const int32_t now = engine::Time::Current().TickCountMs();
    // Unsigned difference: the counter's wrap gives a correct step.
    const uint32_t step = static_cast<uint32_t>(now) - static_cast<uint32_t>(previousTickCount_);
    const float before = time_;
    time_ = static_cast<float>(step) / 1000.0f + before;
    // Taken from the rounded sum, so the step agrees with the change seen in Time().
    deltaTime_ = time_ - before;
    previousTickCount_ = now;
}

// Restarts the measurement without adding time: last frame at 5000, focus back at 65000, next
// frame at 65016 gives a step of 16 ms, not a minute.
void TimeScale::OnApplicationFocus(bool /*hasFocus*/) {
    if (instance_ != this) return;
    previousTickCount_ = engine::Time::Current().TickCountMs();
}

void TimeScale::OnDestroy() {
    if (instance_ == this) {
        // time_ is kept, so a later clock carries on from it.
        instance_ = nullptr;
        deltaTime_ = 0.0f;
    }
}

// ---- ScreenOrientationDetector --------------------------------------------

void ScreenOrientationDetector::Awake() { UpdateScreenSize(); }

bool ScreenOrientationDetector::IsScreenSame() const {
    return screenWidth_ == engine::Screen::Width() && screenHeight_ == engine::Screen::Height();
}

void ScreenOrientationDetector::UpdateScreenSize() {
    screenWidth_ = engine::Screen::Width();
    screenHeight_ = engine::Screen::Height();
}

void ScreenOrientationDetector::Update() {
    if (IsScreenSame()) return;
    // Raised before the new size is stored, so IsScreenSame() is still false for handlers that run
    // during the event.
    screenChanged_.Raise();
    UpdateScreenSize();
}

}  // namespace Voxtel::CrossPromotion::Utils
