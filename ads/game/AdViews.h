/*
 * Lets each group of screens use the one ad port in its own terms. The views keep no ad state: a
 * shared base locks the service for the length of one call, then asks a question, runs a step,
 * requests a full-screen ad or claims a reward. Showing an ad and claiming its reward are separate
 * calls, each with its own callback.
 */
#pragma once
// The screens' own views of the ad port, each adapting its callback shape to
// the port's (success, canceled, adType): the shell's banner view
// (Ports::IBannerAds), the level flow's (ILevelFlowAds) and the level
// failure's (ILevelFailAds), and level play's (IAdsPoolMgr, IAdsDataMgr).
// They are registered beside the ad service and their ports bound to them
// (AdsInstall); each holds the service weakly and, once it is gone, answers
// "no" and calls back with failure.
#include <functional>
#include <memory>

#include "app/ports/AdService.h"
#include "app/ports/NeighbourServices.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/LevelFlowPorts.h"

namespace FZ2::AdViews {

// Base of the four views, which inherit it privately, so its helpers and the weak pointer stay out
// of the screens' reach. The helpers take pointers to the port's member functions, which keeps the
// locking and the answer for an absent service in one place.
class AdPortView {
protected:
    using Service = Ports::IAdService;
    explicit AdPortView(std::weak_ptr<Service> service) : service_(std::move(service)) {}
    // The port's answer; false without the service.
    bool Ask(bool (Service::*question)() const) const {
        // The locked pointer keeps the service alive until the question is answered. The call
        // through the member pointer is still virtual, so the implementation's override answers.
        auto s = service_.lock();
        return s && ((*s).*question)();
    }
    // The same for questions that take an ad-event id, such as IsActivedAds; the type of the
    // member pointer picks the overload.
    bool Ask(bool (Service::*question)(int) const, int id) const {
        auto s = service_.lock();
        return s && ((*s).*question)(id);
    }
    void Do(void (Service::*step)()) const {
        if (auto s = service_.lock()) ((*s).*step)();
    }
    // A full-screen request; `done(success)` runs once (false without the service).
    void ShowFullScreen(Voxtel::Ads::AdType type, std::function<void(bool success, bool canceled)> done) const {
        auto s = service_.lock();
        if (!s) {
            // No ad was requested, so this counts as a failure and not as a cancellation.
            if (done) done(false, false);
            return;
        }
        // The ad type is dropped because the caller chose it in the request. The lambda holds a
        // copy of `done` and no pointer to the view, so the view may be gone by the time the ad
        // ends.
        s->Show(type, [done](bool success, bool canceled, Voxtel::Ads::AdType) {
            if (done) done(success, canceled);
        });
    }
    // Hands `done` to the port, whose answer it receives unchanged. Without the service it gets
    // false before Claim returns.
    void Claim(int id, std::function<void(bool)> done) const {
        auto s = service_.lock();
        if (!s) {
            if (done) done(false);
            return;
        }
        s->RequestAdsReward(id, std::move(done));
    }
    std::weak_ptr<Service> service_;
};

class BannerView : public Ports::IBannerAds, AdPortView {
public:
    explicit BannerView(std::weak_ptr<Service> s) : AdPortView(std::move(s)) {}
    bool IsEnableBannerAd() override { return Ask(&Service::IsEnableBannerAd); }
    bool IsBannerShowing() override { return Ask(&Service::IsBannerShowing); }
    void ShowBannerAd() override {
        if (auto s = service_.lock()) s->ShowBannerAd();
    }
};

class LevelFlowView : public ILevelFlowAds, AdPortView {
public:
    explicit LevelFlowView(std::weak_ptr<Service> s) : AdPortView(std::move(s)) {}
    bool IsEnableInterstitialAd() const override { return Ask(&Service::IsEnableInterstitialAd); }
    bool IsEnableInterstitialAdInGameQuit() const override { return Ask(&Service::IsEnableInterstitialAdInGameQuit); }
    // `done` takes no argument, so the level flow continues the same way whether the ad was
    // watched, cancelled or could not be shown.
    void ShowInterstitialAd(std::function<void()> done) override {
        ShowFullScreen(Voxtel::Ads::AdType::Interstitial, [done](bool, bool) {
            if (done) done();
        });
    }
    void ResetConditionInterstitialAds() override { Do(&Service::ResetConditionInterstitialAds); }
    bool IsEnableRewardAd() const override { return Ask(&Service::IsEnableRewardAd); }
    // The cancelled flag is dropped here: when `rewarded` is false, the level flow cannot tell a
    // cancelled ad from one that failed.
    void ShowRewardAd(std::function<void(bool rewarded)> done) override {
        ShowFullScreen(Voxtel::Ads::AdType::Reward, [done](bool success, bool) {
            if (done) done(success);
        });
    }
    void RequestAdsReward(int id, std::function<void(bool succeeded)> done) override { Claim(id, std::move(done)); }
    // Ask answers bool, so the count is fetched directly. Zero stands for an absent service as
    // well as for an item without rewards.
    int GetAdsRewardCnt(int id) const override {
        auto s = service_.lock();
        return s ? s->GetAdsRewardCnt(id) : 0;
    }
    bool IsMRECShowing() const override { return Ask(&Service::IsMRECShowing); }
    void CloseMREC() override { Do(&Service::CloseMREC); }
};

class LevelFailView : public ILevelFailAds, AdPortView {
public:
    explicit LevelFailView(std::weak_ptr<Service> s) : AdPortView(std::move(s)) {}
    bool IsAdAvailable() const override { return Ask(&Service::IsAdAvailable); }
    bool IsActivedAds(int id) const override { return Ask(&Service::IsActivedAds, id); }
    bool IsEnableRewardAd() const override { return Ask(&Service::IsEnableRewardAd); }
    bool IsEnableMRECAd() const override { return Ask(&Service::IsEnableMRECAd); }
    void ShowMRECAd() override {
        if (auto s = service_.lock()) s->ShowMRECAd();
    }
    bool IsMRECShowing() const override { return Ask(&Service::IsMRECShowing); }
    void CloseMREC() override { Do(&Service::CloseMREC); }
    bool IsBannerShowing() const override { return Ask(&Service::IsBannerShowing); }
    void CloseBanner() override { Do(&Service::CloseBanner); }
    void ShowRewardAd(std::function<void(bool rewarded)> done) override {
        ShowFullScreen(Voxtel::Ads::AdType::Reward, [done](bool success, bool) {
            if (done) done(success);
        });
    }
    void RequestAdsReward(int id, std::function<void(bool granted)> done) override { Claim(id, std::move(done)); }
};

// Serves both of level play's ad ports with one object, so the two share one weak pointer to the
// service.
class PlayView : public IAdsPoolMgr, public IAdsDataMgr, AdPortView {
public:
    explicit PlayView(std::weak_ptr<Service> s) : AdPortView(std::move(s)) {}
    void PrepareMREC() override { Do(&Service::PrepareMREC); }
    // Level play's callback already has the (success, cancelled) shape, so it is passed on whole
    // and a cancelled ad stays distinguishable from a failed one.
    void ShowRewardAd(std::function<void(bool success, bool cancelled)> result) override {
        ShowFullScreen(Voxtel::Ads::AdType::Reward, std::move(result));
    }
    bool IsEnableMRECAd() const override { return Ask(&Service::IsEnableMRECAd); }
    bool IsEnableRewardAd() const override { return Ask(&Service::IsEnableRewardAd); }
};

}  // namespace FZ2::AdViews
