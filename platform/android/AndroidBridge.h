#pragma once
// The bridge to the Android side's Java classes: the current activity, calls
// on the maker's and the publisher's classes, and the answers those classes
// send back later as text messages.
//
// An answer message is text split at line breaks (empty lines dropped): the
// first line names the answer ("Permissions"), the remaining lines are its
// results in order. A call made with CallWithAnswer waits for the answer of
// its name; each waiting call gets exactly one answer (the oldest waiting
// call of that name first), or a failure when the bridge is missing, the
// call could not be made or the bridge goes away. Main thread only;
// callbacks run from Poll / DeliverMessage on the main thread, never from
// inside the call that took them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The maker's permission class and its two methods. "GetPermissions" answers
// "Permissions" with the permission state; "GetRequestPermissions" (run on
// the activity's user-interface thread) asks the player and answers
// "RequestPermissions".
inline constexpr const char* kPermissionRequesterClass = "com.tarnwick.androidnative.PermissionRequester";
inline constexpr const char* kGetPermissionsMethod = "GetPermissions";
inline constexpr const char* kPermissionsAnswer = "Permissions";
inline constexpr const char* kGetRequestPermissionsMethod = "GetRequestPermissions";
inline constexpr const char* kRequestPermissionsAnswer = "RequestPermissions";
// The maker's utility class; its static "GetAutorotateSetting" answers the
// device's auto-rotation setting as an integer (0: off).
inline constexpr const char* kAndroidUtilsClass = "com.tarnwick.common.TarnwickAndroidUtils";
inline constexpr const char* kGetAutorotateSettingMethod = "GetAutorotateSetting";

struct BridgeAnswer {
    bool ok = false;
    std::vector<std::string> results;  // the answer's lines after its name
    std::string error;                 // why it failed; empty when ok
};

using BridgeCallback = std::function<void(const BridgeAnswer& answer)>;

// Splits an answer message; none when it has no lines.
struct BridgeMessage {
    std::string name;
    std::vector<std::string> results;
    static std::optional<BridgeMessage> Parse(std::string_view text);
};

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;

    // Reaches the current activity and the application context. False when
    // there is none; AttachError() then says why. Calls before a successful
    // Attach fail.
    virtual bool Attach() = 0;
    virtual bool IsAttached() const = 0;
    virtual std::string AttachError() const = 0;

    // Makes an object of `javaClass` with the current activity, calls
    // `method` on it and waits for the answer named `answerName`.
    virtual void CallWithAnswer(const std::string& javaClass, const std::string& method,
                                const std::string& answerName, BridgeCallback onAnswer) = 0;

    // A static call answered at once (a number as text); none when the
    // bridge is missing or the call failed (logged).
    virtual std::optional<std::string> CallStatic(const std::string& javaClass, const std::string& method) = 0;

    // A message from the Java side: handed to the oldest call waiting for its
    // name. False (and nothing happens) when it has no lines or nobody waits
    // for it.
    virtual bool DeliverMessage(std::string_view text) = 0;
};

}  // namespace platform
