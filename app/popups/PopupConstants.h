#pragma once
// The popup catalogue: which template in which pool serves each PopupType,
// whether it is spawned ahead of time when the title starts, and whether it
// is one of the popups that may carry a promotion decoration.
//
// Two template tables: the main one (served from the general pool
// "PoolManager") and the promotion one (served from the event pool
// "PoolManagerForEvent", only DefaultPromotion). Both keep their insertion
// order, which is the prespawning order at title start. All and None have
// main entries without a value; they are never looked up.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/popups/PopupType.h"

struct PopupInfo {
    std::string PrefabName;       // the template's name in its pool
    bool NeedToPrespawn = false;  // spawned at title start
};

class PopupConstants {
public:
    // The template names.
    static constexpr const char* LifeStore = "Popup_Life_Store";
    static constexpr const char* InviteScrollable = "Popup_Invite_Scrollable";
    static constexpr const char* HoneyStore = "Popup_Honey_Store";
    static constexpr const char* LevelStart = "Popup_Levelstart";
    static constexpr const char* AskForLivesScrollable = "Popup_Askforlives_Scrollable";
    static constexpr const char* AskForTokensScrollable = "Popup_Askfortokens_Scrollable";
    static constexpr const char* Unlock = "Popup_Unlock";
    static constexpr const char* Congratulations = "Popup_Congratulations";
    static constexpr const char* MessageCenterScrollable = "Popup_Messagecenter_Scrollable";
    static constexpr const char* Completed = "Popup_Completed";
    static constexpr const char* Failed = "Popup_Failed";
    static constexpr const char* RankboxScrollable = "Popup_Rankbox_Scrollable";
    static constexpr const char* RankboxScrollableVertical = "Popup_Rankbox_Scrollable_Vertical";
    static constexpr const char* ComingSoon = "Popup_ComingSoon_Pollux";
    static constexpr const char* ComingSoon_Stage = "Popup_CommingSoon";
    static constexpr const char* ConnectLost = "Popup_Connectlost";
    static constexpr const char* Quit = "Popup_quit";
    static constexpr const char* Update = "Popup_Update";
    static constexpr const char* RateMe = "Popup_Rate_Me";
    static constexpr const char* FrimpoFriends = "Popup_Frimpo_Friends";
    static constexpr const char* FailedLowPoint = "Popup_fail_LowPoint";
    static constexpr const char* StarterPack = "Popup_StarterPack";
    static constexpr const char* CrossPromotion = "Popup_CrossPromotion";
    static constexpr const char* StuckHoneyDipper = "Popup_Stuck_HoneyDipper";
    static constexpr const char* StuckLongGuideLine = "Popup_Stuck_LongGuideLine";
    static constexpr const char* StuckRainbow = "Popup_Stuck_Rainbow";
    static constexpr const char* StuckSwatter = "Popup_Stuck_Swatter";
    static constexpr const char* StuckFireball = "Popup_Stuck_Fireball";
    static constexpr const char* AdLifeResult = "Popup_AD_Life_Result";
    static constexpr const char* AdBonusItem = "Popup_AD_BonusItem";
    static constexpr const char* AdBonusItemResult = "Popup_AD_BonusItem_Result";
    static constexpr const char* AdPrettyPlease = "Popup_AD_PrettyPlease";
    static constexpr const char* AdSurpriseFreeGift = "Popup_AD_SurpriseFreeGift";
    static constexpr const char* AdSurpriseFreeGiftResult = "Popup_AD_SurpriseFreeGift_Result";
    static constexpr const char* AdWaitDontLeave = "Popup_AD_WaitDontLeave";
    static constexpr const char* AdWaitDontLeaveResult = "Popup_AD_WaitDontLeave_Result";
    static constexpr const char* AdDontWorryLine = "Popup_AD_Dontworry_Line";
    static constexpr const char* AdDontWorryLineResult = "Popup_AD_Dontworry_Line_Result";
    static constexpr const char* AdDontWorryRainbow = "Popup_AD_Dontworry_Rainbow";
    static constexpr const char* AdDontWorryRainbowResult = "Popup_AD_Dontworry_Rainbow_Result";
    static constexpr const char* AdWelcomeBack = "Popup_AD_WelcomeBack";
    static constexpr const char* AdRetrySpin = "Popup_AD_RetrySpin";
    static constexpr const char* Notice = "Popup_Notice";
    static constexpr const char* PromotionSale = "Popup_Event_Sale";
    static constexpr const char* TokenExchangeStore = "Popup_TokenExchangeStore";
    static constexpr const char* Settings = "Popup_Setting";
    static constexpr const char* DailyBonus = "Popup_Daily_Bonus";
    static constexpr const char* DailySpin = "Popup_DailySpin";
    static constexpr const char* SimpleMessage = "Popup_SimpleMsg";
    static constexpr const char* Loading = "Popup_Loading";
    static constexpr const char* HoneyBoost = "Popup_HoneyBoost";
    static constexpr const char* HoneyBoostNotice = "Popup_HoneyBoost_Notice";
    static constexpr const char* DeleteAccountWant = "Popup_DeleteAccount_Want";
    static constexpr const char* DeleteAccountLeft = "Popup_DeleteAccount_Left";
    static constexpr const char* DeleteAccountConfirm = "Popup_DeleteAccount_Confirm";
    static constexpr const char* DeleteAccountComplete = "Popup_DeleteAccount_Complete";
    static constexpr const char* PiggyBankCollect = "PopUp_PiggyBank_Collect";
    static constexpr const char* PiggyBankPackage = "PopUp_PiggyBank_Package";

    // One table entry; `info` is empty for All and None.
    using Entry = std::pair<PopupType, std::optional<PopupInfo>>;

    // Fills the three collections.
    PopupConstants();

    // The main table, in insertion order.
    const std::vector<Entry>& PopupPrefabNamesByType() const { return popupPrefabNamesByType_; }
    // The promotion template table, in insertion order.
    const std::vector<Entry>& PromotionPopupPrefabNamesByType() const { return promotionPopupPrefabNamesByType_; }
    // The types that may carry a promotion decoration, in order.
    const std::vector<PopupType>& PromotionPopupList() const { return promotionPopupList_; }

    // The main table's name when the type has a main entry with a value,
    // else the promotion table's, else none.
    std::optional<std::string> GetPopupPrefabName(PopupType type) const;
    // The type has an entry in the promotion template table (it is served
    // from the event pool).
    bool IsPromotionPopup(PopupType type) const;
    // The type is in PromotionPopupList.
    bool CanBePromotionPopup(PopupType type) const;
    static std::string GetLoadingPopupName() { return Loading; }
    static PopupInfo CreatePopupInfo(std::string prefabName, bool prespawn) { return {std::move(prefabName), prespawn}; }

private:
    static const std::optional<PopupInfo>* FindIn(const std::vector<Entry>& table, PopupType type);

    std::vector<Entry> popupPrefabNamesByType_;
    std::vector<Entry> promotionPopupPrefabNamesByType_;
    std::vector<PopupType> promotionPopupList_;
};
