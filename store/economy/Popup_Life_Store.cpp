/*
 * Sells lives for honey, offers one for a watched ad, and lets a second popup claim that one.
 * Opening the store picks one of two layouts, fills its three offers from the item table and notes
 * where its hearts start; a buy sends price and row to the server and acts on the answer. The ad
 * route runs from OnClickShowAds through a callback to the LifeAds popup, whose claim makes two
 * requests in turn. Replies come back through weak references, since a popup can be gone by then,
 * and the flags watching_ and claiming_ keep attempts from overlapping.
 */
#include "store/economy/Popup_Life_Store.h"

#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/protocol/EconomyCommands.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;
using StoreUi::Set;
using StoreUi::Show;
using Analytics::EnumADState;

// The table keeps prices as text, so a missing table, a missing or null row and text that does not
// parse all end as nullopt. The display and the buy both ask here, so they agree on what has a
// price.
std::optional<int32_t> Popup_Life_Store::PriceOf(int row) {
    auto items = LocalDataManager::Load_SPEC_ITEM();
    if (!items || !items->SPEC_ITEM_Dic) return std::nullopt;
    const auto* found = items->SPEC_ITEM_Dic->Find(row);
    if (!found || !*found) return std::nullopt;
    return Tarnwick::LocalData::TryParseInt((*found)->normal_price.value_or(""));
}

void Popup_Life_Store::OnEnterState(const std::any&) {
    // Forgets an ad started in an earlier opening: with the flag down, OnWatchedAd and OnFailedAd
    // ignore its late callback.
    watching_ = false;
    // The offer's rule is asked at every opening; without the offers the
    // basic layout shows.
    auto rules = offers_.Lock();
    adLayout_ = rules && rules->CheckCondition(kLifeShopAd);
    if (adLayout_) ReportAd(kLifeShopAdName, Analytics::EnumADState::OPEN_AD_WINDOW);
    Show(lifeBoxAds, adLayout_);
    Show(lifeBoxBasic, !adLayout_);
    auto items = LocalDataManager::Load_SPEC_ITEM();
    // Only the layout on show is filled; the other keeps its old texts, which is why this runs at
    // every opening.
    auto& shown = adLayout_ ? adOffers : offers;
    for (int i = 0; i < 3; ++i) {
        auto& offer = shown[static_cast<size_t>(i)];
        const auto price = PriceOf(i + 1);
        // A dash marks an offer without a price; OnClickBuy then returns before it sends anything.
        Set(offer.price, price ? std::to_string(*price) : "-");
        std::string count;
        if (items && items->SPEC_ITEM_Dic)
            if (const auto* row = items->SPEC_ITEM_Dic->Find(i + 1); row && *row) count = (*row)->normal_cnt.value_or("");
        Set(offer.lives, count.empty() ? "" : count + " Lives");
        engine::GameObject* box = offer.box.Get();
        // Both layouts have images with the same names, so the search starts at this offer's own
        // box: i = 1 looks for Img_Life_02 below the second box shown.
        lifeEffectStartPoint[static_cast<size_t>(i)] = box ? box->FindInDescendants("Img_Life_0" + std::to_string(i + 1)) : nullptr;
    }
}

void Popup_Life_Store::OnClickBuy(int offer) {
    AudioPlay_Manager::Btn_Click();
    // Offers count from 1 while the start points are indexed from 0, so this check also guards the
    // offer - 1 below.
    if (offer < 1 || offer > 3) return;
    if (!IsOnline()) {
        HideLoading();
        ShowConnectLost(true);
        return;
    }
    const auto price = PriceOf(offer);
    if (!price) return;
    auto popups = Popups();
    // A balance equal to the price is enough: with a price of 30, 30 honey goes on to the server
    // and 29 opens the honey store.
    if (SavedHoney() < *price) {
        if (popups) popups->TurnOn(PopupType::HoneyStore, {}, true);
        return;
    }
    ShowLoading();
    // Taken as a position before the request, so the answer can use it even if
    // lifeEffectStartPoint has changed by then.
    const engine::Vec3 start = WorldPositionOf(lifeEffectStartPoint[static_cast<size_t>(offer - 1)].Get());
    engine::WeakRef<Popup_Life_Store> self(this);
    Network::Protocol_m_json_exchange_honey::Request(
        *price, "item", std::to_string(offer), "", "",
        [self, start](const std::optional<Network::JSON_Exchange_Honey_Root>& answer) {
            auto* popup = self.Get();
            if (!popup) return;
            popup->HideLoading();
            // Without an answer only the loading cover goes away. The same holds for a result
            // other than the two handled below.
            if (!answer) return;
            if (answer->result == "1") {
                // Three hearts fly whichever offer was bought; the number is for show and does not
                // follow the lives granted.
                popup->FlyToTopBar(start, IStoreTopBar::Icon::Heart, 3);
            } else if (answer->result == "-1") {
                if (auto popups = popup->Popups()) popups->TurnOn(PopupType::HoneyStore, {}, true);
            }
        });
}

void Popup_Life_Store::OnClickAsk() {
    AudioPlay_Manager::Btn_Click();
    if (!IsOnline()) {
        ShowConnectLost(true);
        return;
    }
    // Asking needs the social network's friends: without a login with that
    // permission the invite list opens instead.
    auto popups = Popups();
    if (!popups) return;
    // No parts, an expired social service and a missing login all take the same way, to the invite
    // list.
    auto social = parts_ ? parts_->social.lock() : nullptr;
    if (social && social->IsLogin())
        popups->TurnOn(PopupType::AskForLives_Scrollable, {}, true);
    else
        popups->TurnOn(PopupType::Invite_Scrollable);
}

void Popup_Life_Store::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::LifeStore, true);
}

void Popup_Life_Store::OnClickShowAds() {
    AudioPlay_Manager::Btn_Click();
    if (watching_) return;
    if (!IsOnline()) {
        HideLoading();
        ShowConnectLost(true);
        return;
    }
    ShowLoading();
    ReportAd(kLifeShopAdName, EnumADState::WATCH_AD_START);
    auto rules = offers_.Lock();
    engine::WeakRef<Popup_Life_Store> self(this);
    // Must be raised before the ad is asked for: a callback that ran inside ShowRewardAd would
    // otherwise be dropped by the check in OnWatchedAd or OnFailedAd.
    watching_ = true;
    const bool asked = rules && rules->ShowRewardAd(
                                       kLifeShopAd, [self] { if (auto* p = self.Get()) p->OnWatchedAd(); },
                                       [self](bool cancelled) { if (auto* p = self.Get()) p->OnFailedAd(cancelled); });
    if (asked) return;
    // The offer no longer passes (a life arrived meanwhile, its cool-down).
    watching_ = false;
    HideLoading();
    ReportAd(kLifeShopAdName, EnumADState::WATCH_AD_FAILED);
    Log::Info("[LifeStore] The life-shop ad offer does not pass now.");
}

void Popup_Life_Store::OnWatchedAd() {
    if (!watching_) return;
    // Lowered first, so a repeated callback for the same ad neither opens the result popup again
    // nor reports twice. The life is not given here; the button of the result popup claims it.
    watching_ = false;
    HideLoading();
    if (auto popups = Popups()) popups->TurnOn(PopupType::LifeAds);
    ReportAd(kLifeShopAdName, EnumADState::WATCH_AD_FINISH);
}

void Popup_Life_Store::OnFailedAd(bool cancelled) {
    if (!watching_) return;
    watching_ = false;
    HideLoading();
    Log::Info(std::string("[LifeStore] The life-shop ad was ") + (cancelled ? "closed early." : "not shown."));
    // Closed by the player, or an ad that failed: reported as what it was.
    ReportAd(kLifeShopAdName, cancelled ? EnumADState::WATCH_AD_CLOSE : EnumADState::WATCH_AD_FAILED);
}

namespace {

// One layout of the three offers: rows from `top` down, `step` apart.
void BuildOffers(engine::GameObject& layout, Popup_Life_Store* popup, std::array<Popup_Life_Store::Offer, 3>& offers,
                 const char* const (&buttons)[3], float top, float step, float height) {
    using Kit = PopupTemplateKit;
    // Positions count down from top: the basic layout's 170 and 125 put the rows at 170, 45 and
    // -80.
    for (int i = 0; i < 3; ++i) {
        auto& offer = offers[static_cast<size_t>(i)];
        const std::string n = "0" + std::to_string(i + 1);
        auto* box = Kit::Image(layout, "Box_Life_" + n, Kit::kInnerPanelSprite, {0.0f, top - step * i}, {480.0f, height});
        box->SetDrawMode(engine::SpriteDrawMode::Sliced);
        engine::GameObject& b = *box->GetGameObject();
        offer.box = &b;
        Kit::Image(b, "Img_Life_" + n, "Icon_Heart", {-190.0f, 0.0f}, {64.0f, 64.0f});
        offer.lives = Kit::BodyText(b, "Text_Lives", "", {-60.0f, 0.0f}, {180.0f, 50.0f}, 30);
        auto* buy = Kit::TextButton(b, buttons[i], Kit::kGreenButton, "", {130.0f, 0.0f}, {180.0f, 70.0f});
        Kit::Image(*buy->GetGameObject(), "Img_Honey", "Icon_Honey", {-58.0f, 2.0f}, {36.0f, 36.0f});
        // The price is the button's own caption, found by the name Text. The result is used
        // unchecked, so the name has to match the child that TextButton builds.
        offer.price = buy->GetGameObject()->FindInDescendants("Text")->GetComponent<engine::UIText>();
        // Captures i by value, so each button keeps its own row, and adds 1 because OnClickBuy
        // counts from 1.
        buy->OnClick().Subscribe([popup, i] { popup->OnClickBuy(i + 1); });
    }
}

}  // namespace

void Popup_Life_Store::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 640.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    // The component has to exist before the layouts are built: BuildOffers stores references in
    // its arrays and the button handlers hold its pointer.
    auto* popup = root.AddComponent<Popup_Life_Store>();
    popup->Wire(StoreParts::Active(), "Popup_Life_Store");
    popup->WireOffers(StoreParts::Active(), "Popup_Life_Store");
    Kit::Title(*panel, "More Lives");

    engine::GameObject* basic = engine::GameObject::Create("lifeBoxBasic", panel);
    popup->lifeBoxBasic = basic;
    static const char* const kBasicButtons[] = {"Btn_5Lives", "Btn_10Lives", "Btn_15Lives"};
    BuildOffers(*basic, popup, popup->offers, kBasicButtons, 170.0f, 125.0f, 110.0f);

    engine::GameObject* ads = engine::GameObject::Create("lifeBoxAds", panel);
    popup->lifeBoxAds = ads;
    static const char* const kAdButtons[] = {"Btn_Ads_5Lives", "Btn_Ads_10Lives", "Btn_Ads_15Lives"};
    // Rows are tighter than in the basic layout, at 190, 90 and -10, which leaves room for the ad
    // box at -115.
    BuildOffers(*ads, popup, popup->adOffers, kAdButtons, 190.0f, 100.0f, 90.0f);
    auto* adBox = Kit::Image(*ads, "Box_Life_Ads", Kit::kInnerPanelSprite, {0.0f, -115.0f}, {480.0f, 100.0f});
    adBox->SetDrawMode(engine::SpriteDrawMode::Sliced);
    engine::GameObject& a = *adBox->GetGameObject();
    Kit::Image(a, "Img_Life_Ads", "Icon_Heart", {-190.0f, 0.0f}, {64.0f, 64.0f});
    Kit::BodyText(a, "Text_Ads", "1 Life for\na video", {-60.0f, 0.0f}, {180.0f, 80.0f}, 26);
    auto* watch = Kit::TextButton(a, "Btn_ShowAds", Kit::kOrangeButton, "FREE", {130.0f, 0.0f}, {180.0f, 70.0f});
    Kit::Image(*watch->GetGameObject(), "Img_Play", "Icon_Play", {-58.0f, 0.0f}, {30.0f, 30.0f});
    watch->OnClick().Subscribe([popup] { popup->OnClickShowAds(); });
    popup->btnShowAds = watch->GetGameObject();
    // The template starts in the basic layout; OnEnterState switches between the two.
    ads->SetActive(false);

    auto* ask = Kit::TextButton(*panel, "Btn_Ask", Kit::kBlueButton, "Ask friends", {0.0f, -235.0f}, {280.0f, 80.0f});
    ask->OnClick().Subscribe([popup] { popup->OnClickAsk(); });
    auto* close = Kit::CloseButton(*panel, kPanel);
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

// ---- The ad's result ------------------------------------------------------------------------

void Popup_LifeAds::OnEnterState(const std::any& argument) {
    // Resets what the last opening left, so one without a payload cannot run the callback of an
    // earlier one.
    claiming_ = false;
    _closeCallback = nullptr;
    if (const auto* payload = PopupPayload::From(argument)) _closeCallback = payload->CloseCallback;
}

void Popup_LifeAds::OnExitState() {
    // Moved out before the call, so the member is already empty while the callback runs and it
    // cannot fire twice for one opening.
    auto callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

// Claims in two steps: the ad rules must grant the reward first, and only then is it reported to
// the game server. claiming_ stays up across both, so further presses do nothing.
void Popup_LifeAds::OnClick() {
    AudioPlay_Manager::Btn_Click();
    if (claiming_) return;
    if (!IsOnline()) {
        HideLoading();
        ShowConnectLost(true);
        return;
    }
    auto rules = offers_.Lock();
    // Checked before the loading cover goes up, so this return leaves none behind.
    if (!rules) {
        Log::Warning("[LifeAds] No ad offers: the life cannot be claimed.");
        return;
    }
    ShowLoading();
    claiming_ = true;
    const int legacy = rules->GetLegacyRewardId(Popup_Life_Store::kLifeShopAd);
    engine::WeakRef<Popup_LifeAds> self(this);
    // Kept apart from self so that the loading cover can be taken down even when this popup no
    // longer exists.
    auto popups = popups_;
    rules->RequestReward(Popup_Life_Store::kLifeShopAd, [self, popups, legacy](bool granted) {
        if (!granted) {
            // Refused: nothing was given, so nothing is reported.
            if (auto p = popups.lock()) {
                p->HideLoadingPopup(LoadingType::None);
                p->Show_MsgPopup_OK("Sorry", "The reward could not be given.\nPlease try again later.", nullptr, true);
            }
            // Lets the player press the button again after a refusal.
            if (auto* me = self.Get()) me->claiming_ = false;
            return;
        }
        Network::Protocol_m_json_ad_reward::Request(
            std::to_string(legacy), "1", [self, popups](const std::optional<Network::NET_ADResultInfo>& answer) {
                // Done before the answer is looked at, so a failed report does not leave the cover
                // up.
                if (auto p = popups.lock()) p->HideLoadingPopup(LoadingType::None);
                auto* me = self.Get();
                if (me) me->claiming_ = false;
                if (!answer) {
                    Log::Warning("[LifeAds] The game server did not take the life-shop ad's reward report.");
                    return;
                }
                if (me) me->OnClaimed();
            });
    });
}

void Popup_LifeAds::OnClaimed() {
    // The start position is read while the popup is still open, before TurnOffAll closes it with
    // the rest.
    FlyToTopBar(WorldPositionOf(lifeEffectStartPoint_Ads.Get()), IStoreTopBar::Icon::Heart, 1);
    if (auto popups = Popups()) popups->TurnOffAll(true);
    ReportAd(Popup_Life_Store::kLifeShopAdName, EnumADState::REPORT_AD);
}

void Popup_LifeAds::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    // The popup cannot be closed by its button during a claim; the flag falls when the claim is
    // refused or its report returns.
    if (claiming_) return;
    if (auto popups = Popups()) popups->TurnOff(PopupType::LifeAds, true);
}

void Popup_LifeAds::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{520.0f, 460.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_LifeAds>();
    popup->Wire(StoreParts::Active(), "Popup_LifeAds");
    popup->WireOffers(StoreParts::Active(), "Popup_LifeAds");
    Kit::Title(*panel, "Free Life");
    Kit::BodyText(*panel, "Msg", "Thanks for watching!\nHere is your free life.", {0.0f, 110.0f}, {440.0f, 90.0f});
    // OnClaimed starts the flying heart from this icon.
    popup->lifeEffectStartPoint_Ads =
        Kit::Image(*panel, "Img_Life_Ads", "Icon_Heart", {0.0f, 10.0f}, {96.0f, 96.0f})->GetGameObject();
    Kit::TextButton(*panel, "Btn_Claim", Kit::kGreenButton, "CLAIM", {0.0f, -130.0f}, {260.0f, 90.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnClick(); });
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2
