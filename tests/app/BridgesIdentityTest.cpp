/*
 * Drives the native bridge managers and the identity helpers against in-memory platform fakes, so
 * no device is needed. For Android, a test initialises a manager, makes a Java call through the
 * fake bridge and then feeds the answer back as text, which is matched to the waiting callback by
 * name. The identity tests pass in their sources or set the fake's values first and then compare
 * the resulting id, its validity or the callback's arguments. Initialisation has to come before a
 * Java call, because whether the bridge could be attached decides if the callback waits or fails.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bridges/AndroidNativeManager.h"
#include "app/bridges/TarnwickBridges.h"
#include "app/identity/AdvertisingIdentifiers.h"
#include "app/identity/DeviceUID.h"
#include "app/identity/UserInformation.h"
#include "app/state/DeviceState.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "platform/fakes/FakePlatform.h"
#include "support/TempDataFolder.h"

using FZ2::AndroidNativeManager;
using DataType = AndroidNativeManager::AndroidNativeDataType;

namespace {

// Members are built in declaration order, so the log capture is already running when the fakes are
// created and is still there while they are destroyed.
class AndroidNativeManagerTest : public ::testing::Test {
protected:
    struct Answer {
        bool ok = false;
        std::vector<std::string> results;
    };
    // The returned callback holds a reference to the vector, not a copy, so the vector must still
    // exist whenever the manager runs the callback. Each run appends one entry, which lets a test
    // count calls as well as read results.
    AndroidNativeManager::Callback Keep(std::vector<Answer>& answers) {
        return [&answers](const platform::BridgeAnswer& a) { answers.push_back({a.ok, a.results}); };
    }
    engine::LogCapture log_;
    platform::FakePlatform fakes_;
};

TEST_F(AndroidNativeManagerTest, PermissionAnswerReachesTheWaitingCallbackOnce) {
    AndroidNativeManager android;
    android.PreInitialize();
    ASSERT_TRUE(android.IsSet());
    std::vector<Answer> answers;
    android.CallJavaFunc(DataType::Permissions, Keep(answers));
    ASSERT_EQ(fakes_.androidBridge->calls.size(), 1u);
    EXPECT_EQ(fakes_.androidBridge->calls[0].javaClass, "com.tarnwick.androidnative.PermissionRequester");
    EXPECT_EQ(fakes_.androidBridge->calls[0].method, "GetPermissions");
    // The Java call has gone out, but the callback must not run until an answer with the matching
    // name arrives.
    EXPECT_TRUE(answers.empty());

    // The first line names the request and the following lines are its results. Here the name is
    // "Permissions" and the results are true, false, true; the final newline does not add a
    // fourth, empty result.
    EXPECT_TRUE(android.CallUnityFunc("Permissions\ntrue\nfalse\ntrue\n"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].results, (std::vector<std::string>{"true", "false", "true"}));
    // A second identical answer finds nobody waiting.
    EXPECT_FALSE(android.CallUnityFunc("Permissions\ntrue\nfalse\ntrue\n"));
    // The callback was dropped after its first answer, so the repeated text leaves the count at
    // one.
    EXPECT_EQ(answers.size(), 1u);
    // Other names and empty answers are ignored.
    EXPECT_FALSE(android.CallUnityFunc("Something\n1"));
    // Two bare newlines hold no name at all, so this is refused like an unknown name.
    EXPECT_FALSE(android.CallUnityFunc("\n\n"));
}

TEST_F(AndroidNativeManagerTest, RequestPermissionsCallsItsOwnMethod) {
    AndroidNativeManager android;
    android.PreInitialize();
    std::vector<Answer> answers;
    android.CallJavaFunc(DataType::RequestPermissions, Keep(answers));
    ASSERT_EQ(fakes_.androidBridge->calls.size(), 1u);
    EXPECT_EQ(fakes_.androidBridge->calls[0].method, "GetRequestPermissions");
    // The same format without a final newline: the last result must still be picked up, giving one
    // entry.
    EXPECT_TRUE(android.CallUnityFunc("RequestPermissions\ntrue"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].results, (std::vector<std::string>{"true"}));
}

TEST_F(AndroidNativeManagerTest, TypesWithoutAJavaCallMakeNoneAndFailTheirCallback) {
    AndroidNativeManager android;
    android.PreInitialize();
    std::vector<Answer> answers;
    // These types have no Java method behind them. Their callbacks still have to hear something,
    // so they fail inside CallJavaFunc, and three answers are there with no bridge activity in
    // between.
    for (DataType type : {DataType::EssentialData, DataType::AdditionalData, DataType::LogoutGCM})
        android.CallJavaFunc(type, Keep(answers));
    EXPECT_TRUE(fakes_.androidBridge->calls.empty());
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& a : answers) EXPECT_FALSE(a.ok);
}

TEST_F(AndroidNativeManagerTest, AMissingBridgeFailsEveryWaitingCallback) {
    // Set before the manager is initialised, so that its attempt to attach fails.
    fakes_.androidBridge->attachResult = false;
    AndroidNativeManager android;
    android.PreInitialize();
    EXPECT_FALSE(android.IsSet());
    EXPECT_TRUE(log_.Contains("[AndroidNativeManager] Awake error : no Android activity", engine::LogLevel::Info));
    std::vector<Answer> answers;
    // With no bridge there is nothing to wait for: the callback fails during the call, and no Java
    // call is recorded.
    android.CallJavaFunc(DataType::Permissions, Keep(answers));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_TRUE(fakes_.androidBridge->calls.empty());

    // A bridge that goes away while a call waits fails it too.
    fakes_.androidBridge->attachResult = true;
    // A fresh manager, initialised after attaching works again, is needed here so that its call
    // really waits instead of failing at once.
    AndroidNativeManager attached;
    attached.PreInitialize();
    std::vector<Answer> waiting;
    attached.CallJavaFunc(DataType::Permissions, Keep(waiting));
    fakes_.androidBridge->SetMissing();
    // By the time the poll returns, the waiting callback must have been failed. Without that, a
    // caller would wait forever for an answer the bridge can no longer give.
    fakes_.androidBridge->Poll();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_FALSE(waiting[0].ok);
}

TEST_F(AndroidNativeManagerTest, AskedPermissionPreference) {
    TempDataFolder folder;
    // Reloading after the temporary folder is set up keeps a flag left in memory by another test
    // from making the first check true.
    engine::Preferences::Reload();
    EXPECT_FALSE(AndroidNativeManager::HaveAskedPermission());
    AndroidNativeManager::SetAskedPermission();
    EXPECT_TRUE(AndroidNativeManager::HaveAskedPermission());
    // Reloading discards what is held in memory, so the flag can be true below only if
    // SetAskedPermission stored it.
    engine::Preferences::Reload();
    EXPECT_TRUE(AndroidNativeManager::HaveAskedPermission());
}

TEST_F(AndroidNativeManagerTest, AutoRotationFollowsTheDeviceSetting) {
    // The fake looks up static answers by class name, a dot and the method name, so the key is
    // built the same way from the platform constants.
    const std::string key = std::string(platform::kAndroidUtilsClass) + "." + platform::kGetAutorotateSettingMethod;
    struct Case {
        const char* answer;  // nullptr: the call fails
        bool rotates;
    };
    // Only "1" turns rotation on. "0", unparsable text and a failing call all leave it off. The
    // true case runs first, so the later ones also show that the static flags are switched back
    // off.
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"x", false}, Case{nullptr, false}}) {
        if (c.answer) {
            fakes_.androidBridge->staticAnswers[key] = c.answer;
        } else {
            // The map still holds the previous case's answer, so it has to be erased for the call
            // to fail.
            fakes_.androidBridge->staticAnswers.erase(key);
        }
        // No manager is created in this test, so the bridge is attached by hand before the setting
        // is read.
        fakes_.androidBridge->Attach();
        AutoRotationLockSetter::Apply();
        EXPECT_EQ(AndroidRotationLockUtil::AllowAutorotation(), c.rotates) << (c.answer ? c.answer : "fails");
        // Portrait stays allowed whatever the setting says, so the screen always has one permitted
        // orientation.
        EXPECT_TRUE(AutoRotationLockSetter::Allowed.portrait);
        EXPECT_EQ(AutoRotationLockSetter::Allowed.landscapeLeft, c.rotates);
        EXPECT_EQ(AutoRotationLockSetter::Allowed.portraitUpsideDown, c.rotates);
    }
}

TEST(TarnwickBridgesTest, DesktopPlaceholders) {
    EXPECT_EQ(TarnwickIOSManager::IOS_GetUUID(), "");
    EXPECT_FALSE(TarnwickIOSManager::IOS_HasUUID());
    TarnwickIOSManager::IOS_SetUUID("abc");
    // The value set above is not kept: on desktop the getter still returns empty text, so callers
    // cannot use this as storage.
    EXPECT_EQ(TarnwickIOSManager::IOS_GetUUID(), "");
    EXPECT_EQ(TarnwickIOSManager::GetFreeDiskspace(), 0);
    engine::Harness h;
    auto* android = h.CreateObject("Tarnwick")->AddComponent<TarnwickAndroidManager>();
    EXPECT_FALSE(TarnwickAndroidManager::IsGooglePlayLogin);
    android->GooglePlay_OnLoginComplete("player");
    // The login flag is static and outlives the component, so the disconnect below also leaves it
    // false for later tests.
    EXPECT_TRUE(TarnwickAndroidManager::IsGooglePlayLogin);
    android->GooglePlay_Disconnect();
    EXPECT_FALSE(TarnwickAndroidManager::IsGooglePlayLogin);
    // The Android placeholder reports the largest possible value, while the iOS one above reports
    // 0. A "too little space" check would therefore behave differently with each of them.
    EXPECT_EQ(android->GetFreeDiskspace(), std::numeric_limits<int64_t>::max());
}

// ---- Identifiers -------------------------------------------------------------

TEST(DeviceUIDTest, Md5OfTheEmptyTextIsEmpty) {
    // True MD5 gives a 32-digit digest even for empty input. This function returns empty text
    // instead, so a missing id cannot turn into a valid-looking hash.
    EXPECT_EQ(DeviceUID::getMd5Hash(""), "");
    EXPECT_EQ(DeviceUID::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(DeviceUIDTest, AndroidRoadFromTelephonyAndroidIdOrTheWifiAddress) {
    // The sources are given in the order telephony id, ANDROID_ID, Wi-Fi address. This one stands
    // for a phone whose telephony call throws, and the exception must not escape from the lookup.
    auto throws = []() -> std::string { throw std::runtime_error("no telephony"); };
    auto mac = []() -> std::optional<std::string> { return "02:00:5e:10:00:01"; };
    DeviceUID::AndroidSources failingPhone{throws, [] { return std::string(); }, mac};
    // Telephony throws and ANDROID_ID is empty, so the address is used. Its colons are removed
    // before hashing: "02:00:5e:10:00:01" becomes "02005e100001".
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(failingPhone), DeviceUID::getMd5Hash("02005e100001"));

    DeviceUID::AndroidSources withAndroidId{throws, [] { return std::string("9774d56d682e549c"); }, mac};
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(withAndroidId), DeviceUID::getMd5Hash("9774d56d682e549c"));

    // A telephony id is sufficient by itself, so the ANDROID_ID source can be null here.
    DeviceUID::AndroidSources phone{[] { return std::string("356938035643809"); }, nullptr, mac};
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(phone), DeviceUID::getMd5Hash("356938035643809"));

    DeviceUID::AndroidSources nothing{throws, [] { return std::string(); },
                                      []() -> std::optional<std::string> { return std::nullopt; }};
    // When no source gives anything, a fixed text is hashed. The result is a well-formed 32-digit
    // id, but it is the same on every such device and cannot tell them apart.
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(nothing), DeviceUID::getMd5Hash(DeviceUID::kNoMacAddress));
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(nothing).size(), 32u);

    // The old order: an empty telephony id leads to ANDROID_ID, a failing
    // telephony call straight to the MAC address.
    DeviceUID::AndroidSources emptyPhone{[] { return std::string(); }, [] { return std::string("a1"); }, mac};
    // The last argument picks the old order. With true, the empty telephony id moves on to
    // ANDROID_ID and "a1" is hashed. With false, the same sources skip ANDROID_ID and use the
    // address.
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(emptyPhone, true), DeviceUID::getMd5Hash("a1"));
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(emptyPhone, false), DeviceUID::getMd5Hash("02005e100001"));
    // These sources gave the ANDROID_ID hash above without the flag. In the old order the throwing
    // call skips that id, so switching the flag changes the id of the same device.
    EXPECT_EQ(DeviceUID::GetAndroidDeviceIdentifier(withAndroidId, true), DeviceUID::getMd5Hash("02005e100001"));
}

TEST(DeviceUIDTest, DesktopIdIsThePlatformsDeviceIdentity) {
    platform::FakePlatform fakes;
    fakes.deviceIdentity->id = "3f2a9c";
    // The desktop id is passed through as it is, without the hashing used for Android.
    EXPECT_EQ(DeviceUID::GetDeviceUniqueIdentifier(false), "3f2a9c");
    // Both user ids come from the device identity, so they are equal and valid without being set.
    Voxtel::UserId::DefaultUserInformation info;
    EXPECT_EQ(info.UserId(), "3f2a9c");
    EXPECT_EQ(info.PUserId(), "3f2a9c");
    EXPECT_TRUE(info.IsUserIdValid());
}

TEST(UserInformationTest, ValidWhenPresentAndNotEmpty) {
    Voxtel::UserId::UserInformation empty;
    EXPECT_FALSE(empty.IsUserIdValid());
    EXPECT_FALSE(empty.IsPUserIdValid());
    // An id that is present but empty counts as invalid, just like one never set. The two ids are
    // judged separately: "" fails while "device" passes.
    Voxtel::UserId::UserInformation info("", "device");
    EXPECT_FALSE(info.IsUserIdValid());
    EXPECT_TRUE(info.IsPUserIdValid());
    info.UserId("1234");
    EXPECT_TRUE(info.IsUserIdValid());
}

TEST(AdvertisingIdTest, ProvidersAnswerTheirCallback) {
    platform::FakePlatform fakes;
    engine::LogCapture log;
    std::vector<std::pair<std::string, bool>> answers;
    Voxtel::AdId::GetAdId([&answers](const std::string& id, bool limited) { answers.emplace_back(id, limited); });
    // The fields are the id, the limited flag and an error text. Empty error text means success,
    // so the id and the flag go to the callback.
    fakes.advertisingId->Answer({"ad-1", false, ""});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(std::string("ad-1"), false));

    // An error is logged and the store client answers instead.
    Voxtel::AdId::GetAdId([&answers](const std::string& id, bool limited) { answers.emplace_back(id, limited); });
    // The failed answer must not reach the callback. It starts a second request instead, which the
    // next Answer completes, so the count goes from one to two and not to three.
    fakes.advertisingId->Answer({"", true, "the identifier service is missing"});
    EXPECT_TRUE(log.Contains("the identifier service is missing", engine::LogLevel::Error));
    fakes.advertisingId->Answer({"ad-2", false, ""});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::make_pair(std::string("ad-2"), false));

    Voxtel::DefaultAdvertisementIdentifier fallback;
    // The fallback needs no Answer from the fake: it calls back at once with the device id and
    // reports tracking as limited.
    fallback.GetAdId([&answers](const std::string& id, bool limited) { answers.emplace_back(id, limited); });
    EXPECT_EQ(answers[2], std::make_pair(fakes.deviceIdentity->id, true));
}

TEST(LanguageCodeTest, LocaleNames) {
    using Voxtel::Language::DefaultLanguageCode;
    // The encoding after the dot is dropped and the rest is split at the underscore into language
    // and country.
    EXPECT_EQ(DefaultLanguageCode::ParseLocale("en_US.UTF-8"), std::make_pair(std::string("en"), std::string("US")));
    EXPECT_EQ(DefaultLanguageCode::ParseLocale("ko_KR"), std::make_pair(std::string("ko"), std::string("KR")));
    // "C" and empty text have no language and country to split, so both fall back to en and US.
    EXPECT_EQ(DefaultLanguageCode::ParseLocale("C"), std::make_pair(std::string("en"), std::string("US")));
    EXPECT_EQ(DefaultLanguageCode::ParseLocale(""), std::make_pair(std::string("en"), std::string("US")));
}

TEST(RandomStringTest, UniformOverTheDistinctCharacters) {
    // Repeated characters are collapsed first, so a and b are equally likely and each is expected
    // about 2000 times. If the duplicate counted, a would come up about 2667 times and miss the
    // range. The tolerance of 200 is over six standard deviations, so chance failures are very
    // unlikely.
    const std::string text = FZ2::RandomStringGenerator::RandomString(4000, "aab");
    std::map<char, int> counts;
    for (char c : text) ++counts[c];
    EXPECT_EQ(text.size(), 4000u);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts['a'], 2000, 200);
    EXPECT_NEAR(counts['b'], 2000, 200);
    EXPECT_EQ(FZ2::RandomStringGenerator::RandomString(10, "aab").size(), 10u);
    // Zero is a valid length and gives empty text; only negative lengths are refused.
    EXPECT_EQ(FZ2::RandomStringGenerator::RandomString(0, "abc"), "");
}

TEST(RandomStringTest, RefusedArguments) {
    EXPECT_THROW(FZ2::RandomStringGenerator::RandomString(-1, "abc"), std::out_of_range);
    EXPECT_THROW(FZ2::RandomStringGenerator::RandomString(5, ""), std::invalid_argument);
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) {  // 300 distinct characters, 3 bytes each
        // Encodes the code point as three UTF-8 bytes holding 4, 6 and 6 bits. The first one,
        // 0x4E00, becomes E4 B8 80.
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    // Caught by hand because the message is checked too. The explicit failure covers the case
    // where nothing is thrown.
    try {
        FZ2::RandomStringGenerator::RandomString(5, many);
        ADD_FAILURE() << "300 characters were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "allowedChars may contain no more than 256 characters.");
    }
    // Multi-byte characters come out whole.
    const std::string hangul = FZ2::RandomStringGenerator::RandomString(6, "\xEA\xB0\x80\xEB\x82\x98");
    EXPECT_EQ(hangul.size(), 18u);
}

}  // namespace
