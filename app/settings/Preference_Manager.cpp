#include "app/settings/Preference_Manager.h"

#include "engine/core/Preferences.h"

bool Preference_Manager::GetBGMSound() { return engine::Preferences::GetInt(kBGMKey, 1) == 1; }

bool Preference_Manager::GetEffectSound() { return engine::Preferences::GetInt(kEffectKey, 1) == 1; }
