/*
 * The constructor fills the tables that tie popup types to prefab names, and the lookups answer
 * from them by linear search. Names sit in a main table and a promotion table, with the main one
 * asked first. A separate list says which types may serve as promotions, and it has to be kept in
 * step by hand, since nothing derives it from the tables.
 */
#include "app/popups/PopupConstants.h"

#include <algorithm>

PopupConstants::PopupConstants() {
    using T = PopupType;
    // Appends to the main table without checking for duplicates. FindIn stops at the first match,
    // so a second row for the same type would have no effect.
    auto add = [this](PopupType type, const char* name, bool prespawn) {
        popupPrefabNamesByType_.emplace_back(type, CreatePopupInfo(name, prespawn));
    };
    add(T::LifeStore, LifeStore, true);
    add(T::Invite_Scrollable, InviteScrollable, false);
    add(T::HoneyStore, HoneyStore, true);
    add(T::LevelStart, LevelStart, true);
    add(T::AskForLives_Scrollable, AskForLivesScrollable, false);
    add(T::Unlock, Unlock, true);
    add(T::Congratulations, Congratulations, true);
    add(T::MessageCenter_Scrollable, MessageCenterScrollable, false);
    add(T::Completed, Completed, true);
    add(T::Failed, Failed, false);
    add(T::Rankbox_Scrollable, RankboxScrollable, true);
    add(T::CommingSoon, ComingSoon, false);
    add(T::ConnectLost, ConnectLost, false);
    add(T::Quit, Quit, true);
    add(T::Update, Update, false);
    add(T::RateMe, RateMe, false);
    add(T::DailyBonus, DailyBonus, false);
    add(T::FrimpoFriends, FrimpoFriends, true);
    add(T::FailedLowPoint, FailedLowPoint, false);
    add(T::StarterPack, StarterPack, false);
    add(T::CrossPromotion, CrossPromotion, true);
    add(T::StuckHoneyDipper, StuckHoneyDipper, false);
    add(T::StuckLongGuideLine, StuckLongGuideLine, false);
    add(T::StuckRainbow, StuckRainbow, false);
    add(T::StuckSwatter, StuckSwatter, false);
    add(T::StuckFireball, StuckFireball, false);
    // The type and the name constant do not always share a spelling: LifeAds takes AdLifeResult,
    // NoticeWindow takes Notice and TokenExchangePopup takes TokenExchangeStore.
    add(T::LifeAds, AdLifeResult, false);
    add(T::AD_BonusItem, AdBonusItem, false);
    add(T::AD_BonusItemResult, AdBonusItemResult, false);
    add(T::AD_PrettyPlease, AdPrettyPlease, false);
    add(T::AD_SurpriseFreeGift, AdSurpriseFreeGift, false);
    add(T::AD_SurpriseFreeGiftResult, AdSurpriseFreeGiftResult, false);
    add(T::AD_WaitDontLeave, AdWaitDontLeave, false);
    add(T::AD_WaitDontLeaveResult, AdWaitDontLeaveResult, false);
    add(T::AD_DontWorryLinePopup, AdDontWorryLine, false);
    add(T::AD_DontWorryLineResultPopup, AdDontWorryLineResult, false);
    add(T::AD_DontWorryRainbowPopup, AdDontWorryRainbow, false);
    add(T::AD_DontWorryRainbowResultPopup, AdDontWorryRainbowResult, false);
    add(T::AD_WelcomeBack, AdWelcomeBack, false);
    add(T::AD_RetrySpinPopup, AdRetrySpin, false);
    add(T::NoticeWindow, Notice, false);
    add(T::TokenExchangePopup, TokenExchangeStore, true);
    add(T::Settings, Settings, true);
    add(T::SimpleMsg, SimpleMessage, true);
    add(T::HoneyBoost, HoneyBoost, false);
    add(T::HoneyBoostNotice, HoneyBoostNotice, false);
    add(T::DeleteAccountWant, DeleteAccountWant, false);
    add(T::DeleteAccountLeft, DeleteAccountLeft, false);
    add(T::DeleteAccountConfirm, DeleteAccountConfirm, false);
    add(T::DeleteAccountComplete, DeleteAccountComplete, false);
    add(T::PiggyBankCollect, PiggyBankCollect, false);
    add(T::PiggyBankPackage, PiggyBankPackage, false);
    add(T::CommingSoon_Stage, ComingSoon_Stage, false);
    add(T::DailySpin, DailySpin, false);
    add(T::Rankbox_Scrollable_Vertical, RankboxScrollableVertical, false);
    add(T::AskForTokens_Scrollable, AskForTokensScrollable, false);
    // All and None are listed without any info: FindIn finds their rows, but GetPopupPrefabName
    // sees the empty optional and ends with no name.
    popupPrefabNamesByType_.emplace_back(T::All, std::nullopt);
    popupPrefabNamesByType_.emplace_back(T::None, std::nullopt);

    // DefaultPromotion has no row in the main table, so its name is found only by the second
    // lookup in GetPopupPrefabName.
    promotionPopupPrefabNamesByType_.emplace_back(T::DefaultPromotion, CreatePopupInfo(PromotionSale, false));

    promotionPopupList_ = {T::LifeStore,
                           T::Invite_Scrollable,
                           T::HoneyStore,
                           T::LevelStart,
                           T::AskForLives_Scrollable,
                           T::Unlock,
                           T::MessageCenter_Scrollable,
                           T::Congratulations,
                           T::Completed,
                           T::Failed,
                           T::ConnectLost,
                           T::Quit,
                           T::Update,
                           T::RateMe,
                           T::FrimpoFriends,
                           T::StarterPack,
                           T::StuckHoneyDipper,
                           T::StuckLongGuideLine,
                           T::StuckRainbow,
                           T::StuckSwatter,
                           T::StuckFireball,
                           T::LifeAds,
                           T::NoticeWindow};
    // Walks the enum's numeric values with both ends included, so it depends on the order of
    // PopupType: an enumerator placed between these two joins the list by itself, and one moved
    // outside them drops out.
    for (int32_t value = static_cast<int32_t>(T::AD_BonusItem); value <= static_cast<int32_t>(T::AD_WelcomeBack); ++value)
        promotionPopupList_.push_back(static_cast<PopupType>(value));
    promotionPopupList_.push_back(T::HoneyBoost);
    promotionPopupList_.push_back(T::HoneyBoostNotice);
    promotionPopupList_.push_back(T::DefaultPromotion);
}

// There are three outcomes: null when the type has no row, a pointer to an empty optional when the
// row has no info, and a pointer to the info otherwise. The pointer leads into the table itself,
// so it must not be kept across a change to that vector.
const std::optional<PopupInfo>* PopupConstants::FindIn(const std::vector<Entry>& table, PopupType type) {
    for (const auto& entry : table)
        if (entry.first == type) return &entry.second;
    return nullptr;
}

std::optional<std::string> PopupConstants::GetPopupPrefabName(PopupType type) const {
    // Both tests are needed: the first is for a missing row, the second for a row without info, as
    // with All. Either way the search goes on to the promotion table.
    if (const auto* main = FindIn(popupPrefabNamesByType_, type); main && *main) return (*main)->PrefabName;
    if (const auto* promotion = FindIn(promotionPopupPrefabNamesByType_, type); promotion && *promotion)
        return (*promotion)->PrefabName;
    return std::nullopt;
}

bool PopupConstants::IsPromotionPopup(PopupType type) const {
    // The row's presence is enough here; whether it carries any info is not looked at.
    return FindIn(promotionPopupPrefabNamesByType_, type) != nullptr;
}

// Asks whether a type may be used as a promotion, not whether it is one by itself: LifeStore gives
// true here but false from IsPromotionPopup, while DefaultPromotion gives true from both.
bool PopupConstants::CanBePromotionPopup(PopupType type) const {
    return std::find(promotionPopupList_.begin(), promotionPopupList_.end(), type) != promotionPopupList_.end();
}
