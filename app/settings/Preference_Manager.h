#pragma once
// The small named settings and counters the game keeps in the key-value
// preferences (all integers):
//   "isBGM", "isEffect"          music and sound-effect switches (1 on, 0 off;
//                                an absent key counts as on)
//   "<level>"                    the stage tutorial of that level was seen (1)
//   "<level>item"                per-level item flag (1); nothing calls these
//   "HeartCount"                 a heart count; nothing calls these
//   "failCount"                  failures in a row at the player's current level
// A key never written reads as its default.
class Preference_Manager {
public:
    static constexpr const char* kBGMKey = "isBGM";
    static constexpr const char* kEffectKey = "isEffect";
    static constexpr const char* kHeartCountKey = "HeartCount";
    static constexpr const char* kFailCountKey = "failCount";

    // True when "isBGM" holds 1 (absent: 1).
    static bool GetBGMSound();
    static void SetBGMSound(bool on);
    // True when "isEffect" holds 1 (absent: 1).
    static bool GetEffectSound();
    static void SetEffectSound(bool on);

    // The tutorial of the level was seen: the key is the level in decimal.
    static bool GetTutorialView(int level);
    static void SetTutorialView(int level, bool isView);
    // The level's item flag: the key is the level followed by "item".
    static bool GetInsertItem(int level);
    static void SetInsertItem(int level, bool isUsed);
    static int GetHeartCount();
    static void SetHeartCount(int count);
    // "failCount", 0 when absent.
    static int GetFailCount();
    static void SetFailCount(int count);
};
