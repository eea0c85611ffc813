/*
 * Plays the Java side of the bridge from settings. An accepted CallWithAnswer stores its callback
 * in waiting_ and its ready-made reply in outbox_; Poll hands the replies to DeliverMessage, which
 * matches them to callbacks by name. Failures travel through queue_ instead, so they too reach the
 * caller at Poll and not inside the call. Attach has to succeed before calls are accepted.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/Log.h"
#include "platform/PlatformSettings.h"

namespace platform {

namespace {
constexpr const char* kMissingError = "no Android activity (the Android bridge is missing)";
}

// Accepts both line-ending styles: "Permissions\r\n\nA\nB" gives the name Permissions and the
// results A and B.
std::optional<BridgeMessage> BridgeMessage::Parse(std::string_view text) {
    BridgeMessage message;
    bool first = true;
    size_t start = 0;
    // The last line needs no line break after it. For "A\nB" (size 3) start goes 0, 2, 4 and the
    // loop ends; empty text takes one pass and finds no name.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            if (first) {
                message.name = std::string(line);
                first = false;
            } else {
                message.results.emplace_back(line);
            }
        }
        start = end + 1;
    }
    if (first) return std::nullopt;
    return message;
}

AndroidBridgeOptions AndroidBridgeOptions::FromSettings() {
    auto section = PlatformSettings::Section("android_bridge");
    AndroidBridgeOptions options;
    options.missing = PlatformSettings::GetBool(section, "android_bridge", "missing", false);
    options.permissions = PlatformSettings::GetStrings(section, "android_bridge", "permissions", options.permissions);
    return options;
}

DesktopAndroidBridge::DesktopAndroidBridge(AndroidBridgeOptions options) : options_(std::move(options)) {}

DesktopAndroidBridge::~DesktopAndroidBridge() = default;

bool DesktopAndroidBridge::Attach() {
    if (options_.missing) {
        attached_ = false;
        attachError_ = kMissingError;
        return false;
    }
    attached_ = true;
    attachError_.clear();
    return true;
}

// The answer keeps its default ok of false and carries no results, only the error.
void DesktopAndroidBridge::Fail(BridgeCallback callback, std::string error) {
    queue_.Post([callback = std::move(callback), error = std::move(error)] {
        if (!callback) return;
        BridgeAnswer answer;
        answer.error = error;
        callback(answer);
    });
}

void DesktopAndroidBridge::FailAllWaiting(const std::string& error) {
    // Takes the whole list first, then posts the failures oldest first; no callback runs during
    // the loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) Fail(std::move(w.callback), error);
}

void DesktopAndroidBridge::SetMissing(bool missing) {
    // Clearing the flag does not attach again; Attach must be called for that.
    options_.missing = missing;
    if (missing) {
        attached_ = false;
        attachError_ = kMissingError;
        // Replies to the calls failed below must go too. Otherwise a new call of the same name,
        // made after attaching again but before the next Poll, would receive the old reply.
        outbox_.clear();
        FailAllWaiting(kMissingError);
    }
}

void DesktopAndroidBridge::CallWithAnswer(const std::string& javaClass, const std::string& method,
                                          const std::string& answerName, BridgeCallback onAnswer) {
    if (!attached_) {
        Fail(std::move(onAnswer), options_.missing ? kMissingError : "the Android bridge is not attached");
        return;
    }
    // Stays empty unless the class and method form a known pair, which the next test relies on.
    std::string reply;
    if (javaClass == kPermissionRequesterClass && method == kGetPermissionsMethod)
        reply = kPermissionsAnswer;
    else if (javaClass == kPermissionRequesterClass && method == kGetRequestPermissionsMethod)
        reply = kRequestPermissionsAnswer;
    if (reply.empty()) {
        engine::Log::Warning("Android bridge (desktop): no stand-in for " + javaClass + "." + method);
        Fail(std::move(onAnswer), "no such Java method on the desktop: " + javaClass + "." + method);
        return;
    }
    if (reply != answerName) {
        // Waiting for a name the Java side never sends would wait for ever.
        Fail(std::move(onAnswer), javaClass + "." + method + " answers \"" + reply + "\", not \"" +
                                      answerName + "\"");
        return;
    }
    // The waiting entry and its reply are added together, so each accepted call has one message to
    // match. With permissions A and B the message is "Permissions\nA\nB"; an empty permission
    // would be dropped by Parse.
    waiting_.push_back({answerName, std::move(onAnswer)});
    std::string message = reply;
    for (const auto& result : options_.permissions) message += "\n" + result;
    outbox_.push_back(std::move(message));
}

std::optional<std::string> DesktopAndroidBridge::CallStatic(const std::string& javaClass,
                                                            const std::string& method) {
    if (!attached_) return std::nullopt;
    if (javaClass == kAndroidUtilsClass && method == kGetAutorotateSettingMethod) return std::string("0");
    engine::Log::Warning("Android bridge (desktop): no stand-in for the static " + javaClass + "." + method);
    return std::nullopt;
}

bool DesktopAndroidBridge::DeliverMessage(std::string_view text) {
    auto message = BridgeMessage::Parse(text);
    if (!message) return false;
    // Searching from the front serves the oldest call first when several wait for the same name.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->answerName != message->name) continue;
        // The callback is taken out and its entry erased before it runs, because it may make
        // another call and change waiting_, which would invalidate the iterator.
        BridgeCallback callback = std::move(it->callback);
        waiting_.erase(it);
        if (callback) {
            BridgeAnswer answer;
            answer.ok = true;
            answer.results = std::move(message->results);
            // An exception stops here so that Poll can go on to the remaining messages; the
            // message still counts as delivered.
            try {
                callback(answer);
            } catch (const std::exception& e) {
                engine::Log::Error("Exception in an Android bridge callback (" + message->name + "): " + e.what());
            } catch (...) {
                engine::Log::Error("Exception in an Android bridge callback (" + message->name + ")");
            }
        }
        return true;
    }
    return false;
}

void DesktopAndroidBridge::Poll() {
    // Failures run first, so a call made from a failure callback puts its reply in the outbox in
    // time for this same Poll.
    queue_.Drain();
    // Delivery works on a local list: a call made from an answer callback adds to outbox_ without
    // disturbing the loop, and is answered at the next Poll.
    auto outbox = std::move(outbox_);
    outbox_.clear();
    for (const auto& message : outbox) DeliverMessage(message);
}

}  // namespace platform
