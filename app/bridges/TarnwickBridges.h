#pragma once
// The maker's older platform bridges. No part of the game calls them; they
// are kept for the Android and iOS sides, which may call in.
//
// TarnwickAndroidManager (scene component): Google Play Games and the
// maker's notification and utility classes. This desktop build has no
// Android activity: the game-services calls do nothing, the free disk space
// reads as the largest 64-bit value, and only the login flag changes.
//
// TarnwickIOSManager (static): the iOS device identifier and game centre;
// placeholders outside an iPhone.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class TarnwickAndroidManager : public engine::Component {
public:
    // The Android classes it would reach.
    static constexpr const char* kNotificationClass = "com.tarnwick.common.TarnwickLocalNotificationManager";
    static constexpr const char* kUtilsClass = "com.tarnwick.common.TarnwickAndroidUtils";

    // Google Play Games identifiers (settings).
    std::string LeaderBoardID_1;
    std::string AchievementID_1, AchievementID_2, AchievementID_3, AchievementID_4, AchievementID_5;

    inline static bool IsGooglePlayLogin = false;

    int64_t GetFreeDiskspace() const;
    void GooglePlay_Connect() {}
    void GooglePlay_ReConnect() {}
    void GooglePlay_ShowAchievements() {}
    void GooglePlay_Disconnect() { IsGooglePlayLogin = false; }
    // The game-services answer becomes the login flag (none here: false).
    bool GooglePlay_CheckIsConnect();
    void GooglePlay_ShowLeaderboard(const std::string& LEADERBOARD_ID) { (void)LEADERBOARD_ID; }
    void GooglePlay_SumitScore(const std::string& LEADERBOARD_ID, int64_t score) {
        (void)LEADERBOARD_ID;
        (void)score;
    }
    void GooglePlay_AchievementsUnlock(const std::string& AchievementID) { (void)AchievementID; }
    // Called by the Android side after a login.
    void GooglePlay_OnLoginComplete(const std::string& accountName) {
        (void)accountName;
        IsGooglePlayLogin = true;
    }
    void ShowLocalNotification(int pushType, int second, const std::string& text) {
        (void)pushType;
        (void)second;
        (void)text;
    }
    void DeleteNotificationBar() {}

protected:
    void Awake() override { IsGooglePlayLogin = false; }
};

class TarnwickIOSManager {
public:
    inline static std::string uuid;
    inline static bool IsGameCenterLogin = false;

    static std::string IOS_GetUUID() { return uuid; }
    static bool IOS_HasUUID() { return false; }
    static void IOS_SetUUID(const std::string& newUuid) { (void)newUuid; }
    static int64_t GetFreeDiskspace() { return 0; }
    static void GameCenter_Login() {}
    static void GameCenter_ShowLeaderBoard() {}
    static bool GameCenter_IsGameCenterAuthenticated() { return false; }
};
