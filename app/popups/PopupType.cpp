/*
 * Translates popup kinds to their names and back. The switch is the single table for both
 * directions: the reverse lookup keeps no map of its own but tries the numeric values in turn and
 * compares what the switch returns. A new kind therefore needs its case here, and the loop's upper
 * bound has to cover its value.
 */
#include "app/popups/PopupType.h"

// The returned view points at a string literal, so it stays valid for the whole run and callers
// may keep it without copying.
std::string_view PopupTypeName(PopupType type) {
    // There is no default case on purpose of the check it leaves possible: compilers that warn
    // about unhandled enumerators can then report a kind added to the enum but not here.
    switch (type) {
        case PopupType::LifeStore: return "LifeStore";
        case PopupType::Invite: return "Invite";
        case PopupType::Invite_Scrollable: return "Invite_Scrollable";
        case PopupType::HoneyStore: return "HoneyStore";
        case PopupType::LevelStart: return "LevelStart";
        case PopupType::AskForLives: return "AskForLives";
        case PopupType::AskForLives_Scrollable: return "AskForLives_Scrollable";
        case PopupType::Unlock: return "Unlock";
        case PopupType::Congratulations: return "Congratulations";
        case PopupType::MessageCenter: return "MessageCenter";
        case PopupType::MessageCenter_Scrollable: return "MessageCenter_Scrollable";
        case PopupType::PiggyBankCollect: return "PiggyBankCollect";
        case PopupType::PiggyBankPackage: return "PiggyBankPackage";
        case PopupType::Completed: return "Completed";
        case PopupType::Failed: return "Failed";
        case PopupType::Rankbox_Scrollable: return "Rankbox_Scrollable";
        case PopupType::Rankbox_Scrollable_Vertical: return "Rankbox_Scrollable_Vertical";
        // The spelling matches the enumerator, double m included. Lookups compare exact text, so
        // changing it here alone would make the old name unknown to PopupTypeFromName.
        case PopupType::CommingSoon: return "CommingSoon";
        case PopupType::CommingSoon_Stage: return "CommingSoon_Stage";
        case PopupType::ConnectLost: return "ConnectLost";
        case PopupType::Quit: return "Quit";
        case PopupType::Update: return "Update";
        case PopupType::TokenStore: return "TokenStore";
        case PopupType::RateMe: return "RateMe";
        case PopupType::DailyBonus: return "DailyBonus";
        case PopupType::FrimpoFriends: return "FrimpoFriends";
        case PopupType::FailedLowPoint: return "FailedLowPoint";
        case PopupType::StarterPack: return "StarterPack";
        case PopupType::CrossPromotion: return "CrossPromotion";
        case PopupType::StuckHoneyDipper: return "StuckHoneyDipper";
        case PopupType::StuckLongGuideLine: return "StuckLongGuideLine";
        case PopupType::StuckRainbow: return "StuckRainbow";
        case PopupType::StuckSwatter: return "StuckSwatter";
        case PopupType::StuckFireball: return "StuckFireball";
        case PopupType::NewItemFireball: return "NewItemFireball";
        case PopupType::LifeAds: return "LifeAds";
        case PopupType::AD_BonusItem: return "AD_BonusItem";
        case PopupType::AD_BonusItemResult: return "AD_BonusItemResult";
        case PopupType::AD_PrettyPlease: return "AD_PrettyPlease";
        case PopupType::AD_SurpriseFreeGift: return "AD_SurpriseFreeGift";
        case PopupType::AD_SurpriseFreeGiftResult: return "AD_SurpriseFreeGiftResult";
        case PopupType::AD_WaitDontLeave: return "AD_WaitDontLeave";
        case PopupType::AD_WaitDontLeaveResult: return "AD_WaitDontLeaveResult";
        case PopupType::AD_DontWorryLinePopup: return "AD_DontWorryLinePopup";
        case PopupType::AD_DontWorryLineResultPopup: return "AD_DontWorryLineResultPopup";
        case PopupType::AD_DontWorryRainbowPopup: return "AD_DontWorryRainbowPopup";
        case PopupType::AD_DontWorryRainbowResultPopup: return "AD_DontWorryRainbowResultPopup";
        case PopupType::AD_WelcomeBack: return "AD_WelcomeBack";
        case PopupType::AD_RetrySpinPopup: return "AD_RetrySpinPopup";
        case PopupType::NoticeWindow: return "NoticeWindow";
        case PopupType::DefaultPromotion: return "DefaultPromotion";
        case PopupType::TokenExchangePopup: return "TokenExchangePopup";
        case PopupType::Settings: return "Settings";
        case PopupType::DailySpin: return "DailySpin";
        case PopupType::SimpleMsg: return "SimpleMsg";
        case PopupType::ATTRequest: return "ATTRequest";
        case PopupType::HoneyBoost: return "HoneyBoost";
        case PopupType::HoneyBoostNotice: return "HoneyBoostNotice";
        case PopupType::DeleteAccountLeft: return "DeleteAccountLeft";
        case PopupType::DeleteAccountWant: return "DeleteAccountWant";
        case PopupType::DeleteAccountConfirm: return "DeleteAccountConfirm";
        case PopupType::DeleteAccountComplete: return "DeleteAccountComplete";
        // All and None are no real popups but have names like the others, so
        // PopupTypeFromName("None") returns PopupType::None and not an empty optional. Callers
        // that want a popup to open must check for these two themselves.
        case PopupType::All: return "All";
        case PopupType::None: return "None";
        // Listed after None because its value, 64, follows None's 63; it is also the value the
        // reverse lookup ends on.
        case PopupType::AskForTokens_Scrollable: return "AskForTokens_Scrollable";
    }
    // Reached by a number cast to PopupType that has no enumerator, such as 65. The enum has a
    // fixed underlying type, so such a cast is valid and can arrive here.
    return "";
}

// A linear search, exact and case-sensitive: "Unlock" misses on 0 to 6 and matches at 7, while
// "unlock" runs through all 65 values and finds nothing.
std::optional<PopupType> PopupTypeFromName(std::string_view name) {
    // Relies on the enumerators running from 0 to 64 without a gap and on AskForTokens_Scrollable
    // being the last. A kind added after it is not found by name until this bound moves.
    for (int32_t value = 0; value <= static_cast<int32_t>(PopupType::AskForTokens_Scrollable); ++value) {
        auto type = static_cast<PopupType>(value);
        if (PopupTypeName(type) == name) return type;
    }
    return std::nullopt;
}
