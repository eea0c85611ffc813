#pragma once
// A reward-ad button bound to one ad-event id: it shows how much the ad
// gives and which kind, locks itself while the item is not available, and
// on a tap plays a rewarded ad, claims the item's reward from the ads
// backend and tells its owner (button, success, reward). It grants nothing
// itself: the owner grants from the reward record, on success alone.
//
//   group->Init(static_cast<int>(AdsEventType::HONEY_SHOP), [](AdGroup& g, bool ok, auto reward) { ... });
//
// Every tap ends with exactly one report and the loading popup hidden: an
// unavailable item, a refused or cut-short ad and a refused claim all
// report success = false.
//
// Collaborators (AdGroupParts, handed over by Wire when the owner builds
// it): the ad configuration, the pool manager and the popups are required.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/backend/AdsBackendClient.h"
#include "engine/core/Component.h"

class PopupManager;

namespace engine {
class UIText;
class UIImage;
class Label;
class Button;
}  // namespace engine

namespace FZ2 {

class AdsDataMgr;
class AdsPoolMgr;

struct AdGroupParts {
    std::weak_ptr<AdsDataMgr> data;
    std::weak_ptr<AdsPoolMgr> pool;
    std::weak_ptr<PopupManager> popups;
};

class AdGroup : public engine::Component {
public:
    enum class AreaType { NONE = 0, JEWEL_POPUP = 1, COIN_POPUP = 2, START_POPUP = 3, CLEAR_POPUP = 4, FAIL_POPUP = 5 };
    enum class RewardType { NONE = -1, COIN = 0, LIFE = 1, GEM = 2, IN_GAME_ITEM = 3 };
    using Callback = std::function<void(AdGroup& button, bool success, std::optional<AdsResJson::Reward> reward)>;

    void Wire(const AdGroupParts& parts);

    void Init(int adsType, Callback callback);
    void Init(int adsType, AreaType area, int reward, Callback callback);
    void SetMsg(AreaType area, int64_t count);
    void SetReward(int reward);
    void SetEnableBtn(bool enable);
    void Clk_Ads();
    void ShowAds(int adsId);

    // "x1,500" in a level-result area, "1,500" elsewhere.
    static std::string AmountText(AreaType area, int64_t count);
    static const char* RewardSprite(int reward);

    engine::ObjectRef bg_Sprite;
    engine::WeakRef<engine::Button> ad_btn;
    engine::WeakRef<engine::UIImage> reward_spr;
    engine::WeakRef<engine::UIText> rewardCnt_Label;
    engine::WeakRef<engine::Label> rewardEasyFont_Label;
    engine::ObjectRef adsLock_Go;
    bool isEnable = false;
    int32_t adsId = -1;
    AreaType areaType = AreaType::NONE;
    RewardType rewardType = RewardType::NONE;
    int64_t rewardCnt = 0;
    Callback callBack;
    std::function<void(AdGroup&)> callback_Click;

private:
    void Report(bool success);

    std::weak_ptr<AdsDataMgr> data_;
    std::weak_ptr<AdsPoolMgr> pool_;
    std::weak_ptr<PopupManager> popups_;
};

}  // namespace FZ2
