#pragma once
// The Android permission bridge used at boot (declared first in the
// persistent registry). Its pre-initialise hook reaches the Android
// activity through the platform's bridge; until then, or when that failed,
// no call reaches the Java side.
//
//   android->CallJavaFunc(AndroidNativeManager::AndroidNativeDataType::Permissions,
//                         [](const platform::BridgeAnswer& answer) { ... answer.results ... });
//
// Every callback handed to CallJavaFunc is called exactly once: with the
// Java side's results when its answer arrives, or with a failed answer
// (ok false) when the bridge is missing, the call could not be made, the
// bridge went away, or the type has no Java call. (The phone build this
// follows left such callbacks waiting for ever.) Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/registry/LifecycleHooks.h"
#include "platform/android/AndroidBridge.h"

namespace FZ2 {

class AndroidNativeManager : public Voxtel::IPreInitializable {
public:
    enum class AndroidNativeDataType {
        EssentialData = 0,
        AdditionalData = 1,
        RegistGCMID = 2,
        RegistAccountIdxWithGCM = 3,
        LogoutGCM = 4,
        RequestPermissions = 5,
        Permissions = 6,
    };
    using Callback = std::function<void(const platform::BridgeAnswer& answer)>;

    static constexpr const char* Have_Asked_Permission_Key = "Have_Asked_Permission_Key";

    // Reaches the activity; on failure writes the information line
    // "[AndroidNativeManager] Awake error : " with the reason.
    void PreInitialize() override;
    bool IsSet() const { return isSet; }

    // The Java method is "Get" followed by the type's name. Permissions asks
    // for the permission state; RequestPermissions asks the player (on the
    // activity's user-interface thread). Other types make no Java call.
    // `param1` and `params2` are not used.
    void CallJavaFunc(AndroidNativeDataType dataType, Callback callback, const std::string& param1 = {},
                      const std::string& params2 = {});
    // An answer text from the Java side ("Permissions\ntrue\nfalse\ntrue\n"):
    // handed to the oldest call waiting for its name. False when nobody
    // waits for it or it has no lines.
    bool CallUnityFunc(std::string_view str);

    // The preference "Have_Asked_Permission_Key" reads 1 (absent: 0).
    static bool HaveAskedPermission();
    // Writes 1 there (and saves the preferences).
    static void SetAskedPermission();

    static const char* DataTypeName(AndroidNativeDataType type);

private:
    bool isSet = false;
    std::shared_ptr<platform::IAndroidBridge> bridge_;
};

}  // namespace FZ2
