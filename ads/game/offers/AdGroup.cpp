/*
 * Drives a button that plays a rewarded ad and claims its reward. Wire hands over the three
 * collaborators and has to come before Init, which binds the button to an ad event and fills in
 * the amount, icon and lock. A tap goes from Clk_Ads to ShowAds, through the ad and then the
 * claim, and ends in Report, which calls the owner and hides the loading popup. The collaborators
 * are held weakly, so they are locked at the point of use.
 */
#include "ads/game/offers/AdGroup.h"

#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "app/popups/PopupManager.h"
#include "app/registry/Wiring.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"

namespace FZ2 {

void AdGroup::Wire(const AdGroupParts& parts) {
    data_ = Wiring::Require(parts.data, "AdGroup", "ad configuration");
    pool_ = Wiring::Require(parts.pool, "AdGroup", "ad pool manager");
    popups_ = Wiring::Require(parts.popups, "AdGroup", "popup manager");
}

std::string AdGroup::AmountText(AreaType area, int64_t count) {
    std::string digits = std::to_string(count < 0 ? -count : count), grouped;
    // A comma goes in front of a digit when a multiple of three digits is left: for 1234567 that
    // is 6 left at index 1 and 3 left at index 4, giving 1,234,567.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (count < 0) grouped = "-" + grouped;
    const bool result = area == AreaType::START_POPUP || area == AreaType::CLEAR_POPUP || area == AreaType::FAIL_POPUP;
    return result ? "x" + grouped : grouped;
}

const char* AdGroup::RewardSprite(int reward) {
    switch (static_cast<RewardType>(reward)) {
        case RewardType::COIN: return "BC_popup_img_17";
        case RewardType::LIFE: return "BC_popup_img_10";
        case RewardType::GEM: return "BC_popup_img_18";
        default: return "";
    }
}

// Reward -1 maps to no sprite name, so this form leaves the icon as it was.
void AdGroup::Init(int adsType, Callback callback) { Init(adsType, AreaType::NONE, -1, std::move(callback)); }

void AdGroup::Init(int adsType, AreaType area, int reward, Callback callback) {
    adsId = adsType;
    areaType = area;
    rewardType = static_cast<RewardType>(reward);
    auto data = data_.lock();
    rewardCnt = data ? data->GetAdsRewardCnt(adsType) : 0;
    callBack = std::move(callback);
    // Cleared on every Init, so an owner that wants this extra tap hook sets it afterwards.
    callback_Click = nullptr;
    SetMsg(area, rewardCnt);
    SetReward(reward);
    isEnable = true;
    SetEnableBtn(data && data->IsActivedAds(adsType));
}

void AdGroup::SetMsg(AreaType area, int64_t count) {
    const std::string text = AmountText(area, count);
    if (auto* label = rewardCnt_Label.Get()) label->SetText(text);
    else if (auto* easy = rewardEasyFont_Label.Get()) easy->SetText(text);
}

void AdGroup::SetReward(int reward) {
    const std::string name = RewardSprite(reward);
    if (auto* sprite = reward_spr.Get(); sprite && !name.empty()) sprite->SetSprite(name);
}

void AdGroup::SetEnableBtn(bool enable) {
    if (auto* button = ad_btn.Get()) button->SetInteractable(enable);
    if (auto* lock = adsLock_Go.Get()) lock->SetActive(!enable);
}

void AdGroup::Clk_Ads() {
    if (callback_Click) callback_Click(*this);
    ShowAds(adsId);
}

void AdGroup::ShowAds(int id) {
    if (auto popups = popups_.lock()) popups->ShowLoadingPopup(LoadingType::None);
    auto data = data_.lock();
    auto pool = pool_.lock();
    if (!isEnable || !data || !pool || !data->IsActivedAds(id)) return Report(false);
    engine::WeakRef<AdGroup> self(this);
    // The claim goes through weakData and not through the button, so a watched ad is still claimed
    // when the button is gone; only the report is dropped.
    pool->ShowRewardAd([self, id, weakData = data_](bool success, bool, Voxtel::Ads::AdType) {
        if (!success) {
            if (auto* me = self.Get()) me->Report(false);
            return;
        }
        auto d = weakData.lock();
        if (!d) {
            if (auto* me = self.Get()) me->Report(false);
            return;
        }
        d->Request_AdsRewad(id, [self](bool ok, int, std::vector<AdsResJson::Reward>) {
            if (auto* me = self.Get()) me->Report(ok);
        });
    });
}

void AdGroup::Report(bool success) {
    auto data = data_.lock();
    // The reward record is passed on failure too, so the owner has to test success before using
    // it.
    if (callBack) callBack(*this, success, data ? data->GetAdsRewardData(adsId) : std::nullopt);
    if (auto popups = popups_.lock()) popups->HideLoadingPopup(LoadingType::None);
}

}  // namespace FZ2
