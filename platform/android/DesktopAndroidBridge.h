#pragma once
// The Android bridge on the desktop: no Java side exists, so a small stand-in
// answers the calls the game makes the way the Android classes would:
// - "GetPermissions" of the permission class answers "Permissions" with the
//   configured state (default "true", "false", "true": everything needed is
//   granted, so nothing is asked);
// - "GetRequestPermissions" answers "RequestPermissions" with the same
//   state (nothing to ask on a desktop);
// - the static "GetAutorotateSetting" answers "0" (no auto-rotation);
// - anything else fails.
// Answers arrive at the next Poll through DeliverMessage, as the Java side's
// would. In the "missing bridge" mode (setting android_bridge.missing, or
// SetMissing) there is no activity: Attach fails, every call fails at the
// next Poll, and calls still waiting when the bridge goes missing fail too.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pollable.h"
#include "platform/android/AndroidBridge.h"

namespace platform {

struct AndroidBridgeOptions {
    bool missing = false;
    std::vector<std::string> permissions{"true", "false", "true"};
    // The "android_bridge" section of the Platform settings ("missing",
    // "permissions").
    static AndroidBridgeOptions FromSettings();
};

class DesktopAndroidBridge : public IAndroidBridge, public IPollable {
public:
    explicit DesktopAndroidBridge(AndroidBridgeOptions options = {});
    ~DesktopAndroidBridge() override;

    bool Attach() override;
    bool IsAttached() const override { return attached_; }
    std::string AttachError() const override { return attachError_; }
    void CallWithAnswer(const std::string& javaClass, const std::string& method, const std::string& answerName,
                        BridgeCallback onAnswer) override;
    std::optional<std::string> CallStatic(const std::string& javaClass, const std::string& method) override;
    bool DeliverMessage(std::string_view text) override;

    void Poll() override;

    // Switches the missing-bridge mode; going missing fails every waiting
    // call (at the next Poll) and detaches.
    void SetMissing(bool missing);
    bool Missing() const { return options_.missing; }
    // Calls waiting for an answer.
    size_t WaitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        std::string answerName;
        BridgeCallback callback;
    };
    void Fail(BridgeCallback callback, std::string error);
    void FailAllWaiting(const std::string& error);

    AndroidBridgeOptions options_;
    bool attached_ = false;
    std::string attachError_;
    std::deque<Waiting> waiting_;
    CallbackQueue queue_;          // failures and the stand-in's answers
    std::vector<std::string> outbox_;  // answer messages the stand-in sends at the next Poll
};

}  // namespace platform
