/*
 * Stands in for the mediation SDK by keeping state a test can read and write directly. Ad
 * operations append a text line to one shared list, while setters such as the key, the extras and
 * the test devices leave their values in fields instead. Queries answer from fields the test fills
 * in, so showing or loading an ad changes no readiness. Events reach subscribers only through
 * Fire, which raises them synchronously on the caller's stack.
 */
#pragma once
// A scriptable mediation SDK for tests: it records every call, answers
// nothing by itself, and raises whatever event the test tells it to, at once
// (Fire). Readiness and the banner metrics are set by the test.
//
//   platform::FakeMediationSdk sdk;
//   sdk.FinishInitializing();                                   // Initialized
//   sdk.Fire(platform::MediationEventKind::BannerLoaded, "b-1");
//   EXPECT_EQ(sdk.CountOf("ShowBanner b-1"), 1);
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/MediationSdk.h"

namespace platform {

class FakeMediationSdk : public IMediationSdk {
public:
    // Every call as "<Operation> <unit>" ("InitializeSdk" without a unit).
    std::vector<std::string> calls;
    std::string sdkKey;
    bool initialized = false;
    // Interstitial and rewarded queries share this map, so one unit id gives the same answer to
    // both. An entry stays as the test set it, even after the ad is shown.
    std::map<std::string, bool> ready;  // unit -> an interstitial / rewarded ad is ready
    MediationRect bannerLayout{0, 1800, 1080, 150};
    float adaptiveBannerHeight = 50;
    // Banner, interstitial and rewarded extras all land here; setting the same unit and key again
    // replaces the earlier value.
    std::map<std::string, std::map<std::string, std::string>> extras;  // unit -> key -> value
    std::optional<std::string> storeUrl;
    // Tells a call that passed no URL from no call at all, since storeUrl is empty in both cases.
    bool appInfoSet = false;

    engine::Event<const MediationEvent&>& Events() override { return events_; }
    void Fire(MediationEventKind kind, const std::string& unit) { events_.Raise(MediationEvent{kind, unit}); }
    // The flag is set before the event is raised, so a handler that asks IsInitialized during the
    // event already gets true.
    void FinishInitializing() {
        initialized = true;
        Fire(MediationEventKind::Initialized, "");
    }
    // Counts entries equal to the whole string: "ShowBanner b-1" does not match "ShowBanner b-10",
    // and an MRec move matches only with its coordinates.
    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    // Records the request only; IsInitialized stays false until the test sets the flag or calls
    // FinishInitializing.
    void InitializeSdk() override { calls.push_back("InitializeSdk"); }
    bool IsInitialized() const override { return initialized; }
    void CreateBanner(const std::string& unit) override { calls.push_back("CreateBanner " + unit); }
    void SetBannerBackgroundColor(const std::string& unit, float, float, float, float) override {
        calls.push_back("SetBannerBackgroundColor " + unit);
    }
    void ShowBanner(const std::string& unit) override { calls.push_back("ShowBanner " + unit); }
    void HideBanner(const std::string& unit) override { calls.push_back("HideBanner " + unit); }
    MediationRect GetBannerLayout(const std::string&) const override { return bannerLayout; }
    float GetAdaptiveBannerHeight(float) const override { return adaptiveBannerHeight; }
    void CreateMRec(const std::string& unit) override { calls.push_back("CreateMRec " + unit); }
    // Coordinates are cut toward zero to whole numbers, so unit "m-1" at 12.9, 40.2 is recorded as
    // "UpdateMRecPosition m-1 12,40".
    void UpdateMRecPosition(const std::string& unit, float x, float y) override {
        calls.push_back("UpdateMRecPosition " + unit + " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
    void ShowMRec(const std::string& unit) override { calls.push_back("ShowMRec " + unit); }
    void HideMRec(const std::string& unit) override { calls.push_back("HideMRec " + unit); }
    void LoadInterstitial(const std::string& unit) override { calls.push_back("LoadInterstitial " + unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowInterstitial(const std::string& unit) override { calls.push_back("ShowInterstitial " + unit); }
    void LoadRewardedAd(const std::string& unit) override { calls.push_back("LoadRewardedAd " + unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowRewardedAd(const std::string& unit) override { calls.push_back("ShowRewardedAd " + unit); }
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
        extras[unit][key] = value;
    }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override {
        extras[unit][key] = value;
    }
    void SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) override {
        extras[unit][key] = value;
    }
    void SetHeaderBiddingAppInfo(const std::optional<std::string>& url) override {
        appInfoSet = true;
        storeUrl = url;
    }
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }
    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override { testDevices = ids; }
    bool IsTablet() const override { return tablet; }
    std::vector<std::string> testDevices;
    bool tablet = false;

private:
    // A unit the test never mentioned counts as not ready; find keeps this const lookup from
    // adding an entry.
    bool IsReady(const std::string& unit) const {
        auto it = ready.find(unit);
        return it != ready.end() && it->second;
    }
    engine::Event<const MediationEvent&> events_;
};

}  // namespace platform
