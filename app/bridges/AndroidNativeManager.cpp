/*
 * Passes permission requests to the Java side and keeps a preference telling that the player was
 * asked. PreInitialize has to run first: it stores the bridge and sets the flag that CallJavaFunc
 * tests. A call goes out with a method name and the name of the answer it waits for; the reply
 * text comes in through CallUnityFunc, which hands it to the bridge. A missing bridge, a type
 * without a Java call or a thrown std::exception reaches the caller as a failed answer.
 */
#include "app/bridges/AndroidNativeManager.h"

#include <exception>
#include <string>

#include "app/util/Log.h"
#include "engine/core/Preferences.h"
#include "platform/Platform.h"

namespace FZ2 {

using Voxtel::Util::Log;

namespace {

platform::BridgeAnswer Failed(std::string error) {
    platform::BridgeAnswer answer;
    answer.ok = false;
    answer.error = std::move(error);
    return answer;
}

}  // namespace

// These texts become part of the Java method name in CallJavaFunc, so changing one changes which
// method is called. A value outside the enum gives an empty string.
const char* AndroidNativeManager::DataTypeName(AndroidNativeDataType type) {
    switch (type) {
        case AndroidNativeDataType::EssentialData: return "EssentialData";
        case AndroidNativeDataType::AdditionalData: return "AdditionalData";
        case AndroidNativeDataType::RegistGCMID: return "RegistGCMID";
        case AndroidNativeDataType::RegistAccountIdxWithGCM: return "RegistAccountIdxWithGCM";
        case AndroidNativeDataType::LogoutGCM: return "LogoutGCM";
        case AndroidNativeDataType::RequestPermissions: return "RequestPermissions";
        case AndroidNativeDataType::Permissions: return "Permissions";
    }
    return "";
}

void AndroidNativeManager::PreInitialize() {
    try {
        bridge_ = platform::Platform::Get().androidBridge;
        // Thrown so that a missing bridge and a failed Attach share the catch below, which clears
        // the flag and lets the boot go on.
        if (!bridge_) throw std::runtime_error("no Android bridge");
        if (!bridge_->Attach()) throw std::runtime_error(bridge_->AttachError());
        isSet = true;
    } catch (const std::exception& e) {
        isSet = false;
        Log::Info(std::string("[AndroidNativeManager] Awake error : ") + e.what());
    }
}

void AndroidNativeManager::CallJavaFunc(AndroidNativeDataType dataType, Callback callback, const std::string& param1,
                                        const std::string& params2) {
    (void)param1;
    (void)params2;
    if (!isSet || !bridge_) {
        if (callback) callback(Failed("the Android bridge is not set"));
        return;
    }
    // Permissions becomes "GetPermissions" and is paired below with its own answer name, by which
    // the reply is matched.
    const std::string method = std::string("Get") + DataTypeName(dataType);
    const char* answerName = nullptr;
    if (dataType == AndroidNativeDataType::Permissions) {
        answerName = platform::kPermissionsAnswer;
    } else if (dataType == AndroidNativeDataType::RequestPermissions) {
        answerName = platform::kRequestPermissionsAnswer;
    } else {
        if (callback) callback(Failed(method + " has no Java call"));
        return;
    }
    try {
        bridge_->CallWithAnswer(platform::kPermissionRequesterClass, method, answerName,
                                [callback](const platform::BridgeAnswer& answer) {
                                    if (callback) callback(answer);
                                });
    } catch (const std::exception& e) {
        Log::Info(std::string("[AndroidNativeManager] CallJavaFunc error : ") + e.what());
        if (callback) callback(Failed(e.what()));
    }
}

bool AndroidNativeManager::CallUnityFunc(std::string_view str) {
    // Tests the pointer and not isSet: a bridge whose Attach failed is still held and still gets
    // the text.
    if (!bridge_) return false;
    return bridge_->DeliverMessage(str);
}

bool AndroidNativeManager::HaveAskedPermission() { return engine::Preferences::GetInt(Have_Asked_Permission_Key, 0) == 1; }

void AndroidNativeManager::SetAskedPermission() {
    engine::Preferences::SetInt(Have_Asked_Permission_Key, 1);
    engine::Preferences::Save();
}

}  // namespace FZ2
