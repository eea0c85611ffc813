/*
 * Maps switches, per-level flags and counters onto integer preferences, with no copy held here:
 * each getter reads the store and each setter writes it. A flag is true only when its stored
 * integer is exactly 1.
 */
#include "app/settings/Preference_Manager.h"

#include <string>

#include "engine/core/Preferences.h"

bool Preference_Manager::GetBGMSound() { return engine::Preferences::GetInt(kBGMKey, 1) == 1; }
void Preference_Manager::SetBGMSound(bool on) { engine::Preferences::SetInt(kBGMKey, on ? 1 : 0); }

bool Preference_Manager::GetEffectSound() { return engine::Preferences::GetInt(kEffectKey, 1) == 1; }
void Preference_Manager::SetEffectSound(bool on) { engine::Preferences::SetInt(kEffectKey, on ? 1 : 0); }

// Level 12 uses the bare key "12"; its item flag uses "12item", so the two never collide.
bool Preference_Manager::GetTutorialView(int level) { return engine::Preferences::GetInt(std::to_string(level), 0) == 1; }
void Preference_Manager::SetTutorialView(int level, bool isView) {
    engine::Preferences::SetInt(std::to_string(level), isView ? 1 : 0);
}

bool Preference_Manager::GetInsertItem(int level) {
    return engine::Preferences::GetInt(std::to_string(level) + "item", 0) == 1;
}
void Preference_Manager::SetInsertItem(int level, bool isUsed) {
    engine::Preferences::SetInt(std::to_string(level) + "item", isUsed ? 1 : 0);
}

// Counters are stored as given, with no clamp, so a negative count reads back negative.
int Preference_Manager::GetHeartCount() { return engine::Preferences::GetInt(kHeartCountKey, 0); }
void Preference_Manager::SetHeartCount(int count) { engine::Preferences::SetInt(kHeartCountKey, count); }

int Preference_Manager::GetFailCount() { return engine::Preferences::GetInt(kFailCountKey, 0); }
void Preference_Manager::SetFailCount(int count) { engine::Preferences::SetInt(kFailCountKey, count); }
