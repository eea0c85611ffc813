#pragma once
// The play preferences the sound board reads: the music and effect switches
// kept in the key-value preferences "isBGM" and "isEffect" (1 on, 0 off; an
// absent key counts as on).
class Preference_Manager {
public:
    static constexpr const char* kBGMKey = "isBGM";
    static constexpr const char* kEffectKey = "isEffect";

    // True when "isBGM" holds 1 (absent: 1).
    static bool GetBGMSound();
    // True when "isEffect" holds 1 (absent: 1).
    static bool GetEffectSound();
};
