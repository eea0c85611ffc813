/*
 * Builds a watch-an-ad button into the honey store and pays its honey out on this device. AddTo
 * creates the objects and wires an AdGroup to them. On each enable, Refresh first decides whether
 * the button shows, and only a visible button gets its AdGroup set up with the finish and click
 * callbacks. A successful finish comes back through OnAdFinished, which adds the reward to the
 * saved balance, updates the top bar and refreshes the button.
 */
#include "ads/game/offers/HoneyAdButton.h"

#include "ads/game/AdsDataMgr.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/services/LevelEvents.h"
#include "store/economy/StorePopupBase.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;

// Only the address of the store parts is kept, so they must outlive this component; AddTo passes
// the shared StoreParts::Active(). The event bus may be absent: its absence is logged here and
// fire_ is tested before each use.
void HoneyAdButton::Wire(const AdGroupParts& parts, const StoreParts& store,
                         std::function<void(const GameEvent::IAnalyticsEvent&)> fire) {
    data_ = Wiring::Require(parts.data, "HoneyAdButton", "ad configuration");
    store_ = &store;
    fire_ = std::move(fire);
    if (!fire_) Wiring::SayAbsent("HoneyAdButton", "event bus");
}

void HoneyAdButton::OnEnable() {
    if (!_adGroup.Get()) return;  // the template is still being built
    // Refresh must run before the test below, because it sets the active state that decides
    // whether the group is set up at all.
    Refresh();
    auto* group = _adGroup.Get();
    if (!group || !_button.Get() || !_button.Get()->ActiveSelf()) return;
    // The callbacks hold a weak reference, since an ad can finish after the store and this
    // component are gone; the result is then dropped.
    engine::WeakRef<HoneyAdButton> self(this);
    group->Init(static_cast<int>(AdsEventType::HONEY_SHOP), [self](AdGroup& g, bool ok, std::optional<AdsResJson::Reward> r) {
        if (auto* me = self.Get()) me->OnAdFinished(g, ok, std::move(r));
    });
    group->callback_Click = [self](AdGroup&) {
        if (auto* me = self.Get(); me && me->fire_) me->fire_(GameEvent::RewardAdsImpressionEvent(kPurpose));
    };
}

void HoneyAdButton::Refresh() {
    auto data = data_.lock();
    // The button also hides when the ad configuration no longer exists.
    if (auto* button = _button.Get()) button->SetActive(data && data->IsActivedAds(static_cast<int>(AdsEventType::HONEY_SHOP)));
}

void HoneyAdButton::OnAdFinished(AdGroup&, bool success, std::optional<AdsResJson::Reward> reward) {
    if (success) {
        if (fire_) fire_(GameEvent::RewardAdsFinishedEvent(kPurpose));
        auto user = LocalDataManager::Load_USER_INFO();
        // The balance is stored as text. With no user record, a balance that does not parse or no
        // reward, nothing is written, so the saved balance stays as it was.
        auto honey = user ? Tarnwick::LocalData::TryParseInt(user->fb_credit.value_or("")) : std::nullopt;
        if (honey && reward) {
            // The sum is made in 64 bits so that a large balance cannot overflow: a saved "120"
            // and a reward of 5 become "125".
            user->fb_credit = std::to_string(static_cast<int64_t>(*honey) + static_cast<int32_t>(reward->Quantity));
            LocalDataManager::Save_USER_INFO(user);
            // The balance is already saved at this point, so a missing top bar costs only the
            // animation and the reprint.
            if (auto bar = store_ ? store_->topBar.lock() : nullptr) {
                bar->FlyIcons(WorldPositionOf(_honeyEffectPosition.Get()), IStoreTopBar::Icon::Honey, 5,
                              [bar] { bar->Reprint(); });
                bar->Reprint();
            }
        } else {
            Voxtel::Util::Log::Warning("[HoneyAdButton] The honey balance or the reward is unreadable: no honey added.");
        }
    }
    // This runs after a failed ad too, so the button's visibility follows the item's current
    // availability.
    Refresh();
}

void HoneyAdButton::AddTo(engine::GameObject& storeRoot, const AdGroupParts& parts,
                          std::function<void(const GameEvent::IAnalyticsEvent&)> fire) {
    using Kit = PopupTemplateKit;
    engine::GameObject* panel = storeRoot.FindInDescendants("Panel");
    if (!panel) {
        Voxtel::Util::Log::Warning("[HoneyAdButton] The honey store has no panel: no honey ad button.");
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create("HoneyAd", panel);
    auto* button = Kit::TextButton(*holder, "Btn_HoneyAd", Kit::kBlueButton, "", {205.0f, 22.0f}, {150.0f, 44.0f});
    engine::GameObject* b = button->GetGameObject();
    Kit::Image(*b, "Img_Ad", "Icon_Video", {-45.0f, 0.0f}, {30.0f, 30.0f});
    Kit::Image(*b, "Img_Honey", "Icon_Honey", {0.0f, 0.0f}, {28.0f, 28.0f});
    auto* amount = Kit::BodyText(*b, "Text_Amount", "", {42.0f, 0.0f}, {60.0f, 32.0f}, 22);
    Kit::StyleLabel(*amount, 22);
    auto* group = b->AddComponent<AdGroup>();
    group->Wire(parts);
    group->ad_btn = button;
    group->rewardCnt_Label = amount;
    button->OnClick().Subscribe([group] { group->Clk_Ads(); });
    auto* owner = holder->AddComponent<HoneyAdButton>();
    owner->Wire(parts, StoreParts::Active(), std::move(fire));
    owner->_button = b;
    owner->_honeyEffectPosition = b;
    // OnEnable does nothing while this reference is empty. Setting it last means the button and
    // the effect position are in place before OnEnable can use them.
    owner->_adGroup = group;
}

}  // namespace FZ2
