#pragma once
// Every popup kind of the game, and the tokens of the loading popup.
#include <cstdint>
#include <optional>
#include <string_view>

enum class PopupType : int32_t {
    LifeStore = 0,
    Invite = 1,
    Invite_Scrollable = 2,
    HoneyStore = 3,
    LevelStart = 4,
    AskForLives = 5,
    AskForLives_Scrollable = 6,
    Unlock = 7,
    Congratulations = 8,
    MessageCenter = 9,
    MessageCenter_Scrollable = 10,
    PiggyBankCollect = 11,
    PiggyBankPackage = 12,
    Completed = 13,
    Failed = 14,
    Rankbox_Scrollable = 15,
    Rankbox_Scrollable_Vertical = 16,
    CommingSoon = 17,
    CommingSoon_Stage = 18,
    ConnectLost = 19,
    Quit = 20,
    Update = 21,
    TokenStore = 22,
    RateMe = 23,
    DailyBonus = 24,
    FrimpoFriends = 25,
    FailedLowPoint = 26,
    StarterPack = 27,
    CrossPromotion = 28,
    StuckHoneyDipper = 29,
    StuckLongGuideLine = 30,
    StuckRainbow = 31,
    StuckSwatter = 32,
    StuckFireball = 33,
    NewItemFireball = 34,
    LifeAds = 35,
    AD_BonusItem = 36,
    AD_BonusItemResult = 37,
    AD_PrettyPlease = 38,
    AD_SurpriseFreeGift = 39,
    AD_SurpriseFreeGiftResult = 40,
    AD_WaitDontLeave = 41,
    AD_WaitDontLeaveResult = 42,
    AD_DontWorryLinePopup = 43,
    AD_DontWorryLineResultPopup = 44,
    AD_DontWorryRainbowPopup = 45,
    AD_DontWorryRainbowResultPopup = 46,
    AD_WelcomeBack = 47,
    AD_RetrySpinPopup = 48,
    NoticeWindow = 49,
    DefaultPromotion = 50,
    TokenExchangePopup = 51,
    Settings = 52,
    DailySpin = 53,
    SimpleMsg = 54,
    ATTRequest = 55,
    HoneyBoost = 56,
    HoneyBoostNotice = 57,
    DeleteAccountLeft = 58,
    DeleteAccountWant = 59,
    DeleteAccountConfirm = 60,
    DeleteAccountComplete = 61,
    // The close-everything argument of TurnOff; never opened.
    All = 62,
    // No popup open; TurnOn refuses it.
    None = 63,
    // The ask-for-tokens list (the twin of AskForLives_Scrollable), a kind
    // of our own after the framework's range.
    AskForTokens_Scrollable = 64,
};

// The value's name ("LifeStore", "AD_RetrySpinPopup"); "" for a value
// outside the enumeration.
std::string_view PopupTypeName(PopupType type);
// The type of a name; none for other names.
std::optional<PopupType> PopupTypeFromName(std::string_view name);

// The tokens of the loading popup.
enum class LoadingType : int32_t {
    None = 0,
    GameStart = 1,
    WelcomePack = 2,
};
