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

namespace FZ2 {

using Voxtel::Ads::AdType;

namespace AdViews {


class BannerView : public Ports::IBannerAds {
public:
    explicit BannerView(std::weak_ptr<Ports::IAdService> s) : s_(std::move(s)) {}
    bool IsEnableBannerAd() override {
        auto s = s_.lock();
        return s && s->IsEnableBannerAd();
    }
    bool IsBannerShowing() override {
        auto s = s_.lock();
        return s && s->IsBannerShowing();
    }
    void ShowBannerAd() override {
        if (auto s = s_.lock()) s->ShowBannerAd();
    }

private:
    std::weak_ptr<Ports::IAdService> s_;
};

class LevelFlowView : public ILevelFlowAds {
public:
    explicit LevelFlowView(std::weak_ptr<Ports::IAdService> s) : s_(std::move(s)) {}
    bool IsEnableInterstitialAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableInterstitialAd();
    }
    void ShowInterstitialAd(std::function<void()> done) override {
        auto s = s_.lock();
        if (!s) {
            if (done) done();
            return;
        }
        s->ShowInterstitialAd([done](bool, bool, AdType) {
            if (done) done();
        });
    }
    void ResetConditionInterstitialAds() override {
        if (auto s = s_.lock()) s->ResetConditionInterstitialAds();
    }
    bool IsEnableRewardAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableRewardAd();
    }
    void ShowRewardAd(std::function<void(bool rewarded)> done) override { Reward(s_, std::move(done)); }
    void RequestAdsReward(int id, std::function<void(bool succeeded)> done) override {
        auto s = s_.lock();
        if (!s) {
            if (done) done(false);
            return;
        }
        s->RequestAdsReward(id, std::move(done));
    }
    int GetAdsRewardCnt(int id) const override {
        auto s = s_.lock();
        return s ? s->GetAdsRewardCnt(id) : 0;
    }
    bool IsMRECShowing() const override {
        auto s = s_.lock();
        return s && s->IsMRECShowing();
    }
    void CloseMREC() override {
        if (auto s = s_.lock()) s->CloseMREC();
    }

    static void Reward(const std::weak_ptr<Ports::IAdService>& weak, std::function<void(bool)> done) {
        auto s = weak.lock();
        if (!s) {
            if (done) done(false);
            return;
        }
        s->ShowRewardAd([done](bool success, bool, AdType) {
            if (done) done(success);
        });
    }

private:
    std::weak_ptr<Ports::IAdService> s_;
};

class LevelFailView : public ILevelFailAds {
public:
    explicit LevelFailView(std::weak_ptr<Ports::IAdService> s) : s_(std::move(s)) {}
    bool IsAdAvailable() const override {
        auto s = s_.lock();
        return s && s->IsAdAvailable();
    }
    bool IsActivedAds(int id) const override {
        auto s = s_.lock();
        return s && s->IsActivedAds(id);
    }
    bool IsEnableRewardAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableRewardAd();
    }
    bool IsEnableMRECAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableMRECAd();
    }
    void ShowMRECAd() override {
        if (auto s = s_.lock()) s->ShowMRECAd();
    }
    bool IsMRECShowing() const override {
        auto s = s_.lock();
        return s && s->IsMRECShowing();
    }
    void CloseMREC() override {
        if (auto s = s_.lock()) s->CloseMREC();
    }
    bool IsBannerShowing() const override {
        auto s = s_.lock();
        return s && s->IsBannerShowing();
    }
    void CloseBanner() override {
        if (auto s = s_.lock()) s->CloseBanner();
    }
    void ShowRewardAd(std::function<void(bool rewarded)> done) override { LevelFlowView::Reward(s_, std::move(done)); }
    void RequestAdsReward(int id, std::function<void(bool granted)> done) override {
        auto s = s_.lock();
        if (!s) {
            if (done) done(false);
            return;
        }
        s->RequestAdsReward(id, std::move(done));
    }

private:
    std::weak_ptr<Ports::IAdService> s_;
};

struct PlayView : public IAdsPoolMgr, public IAdsDataMgr {
    explicit PlayView(std::weak_ptr<Ports::IAdService> s) : s_(std::move(s)) {}
    void PrepareMREC() override {
        if (auto s = s_.lock()) s->PrepareMREC();
    }
    void ShowRewardAd(std::function<void(bool success, bool cancelled)> result) override {
        auto s = s_.lock();
        if (!s) {
            if (result) result(false, false);
            return;
        }
        s->ShowRewardAd([result](bool success, bool canceled, AdType) {
            if (result) result(success, canceled);
        });
    }
    bool IsEnableMRECAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableMRECAd();
    }
    bool IsEnableRewardAd() const override {
        auto s = s_.lock();
        return s && s->IsEnableRewardAd();
    }
    std::weak_ptr<Ports::IAdService> s_;
};

}  // namespace AdViews

}  // namespace FZ2
