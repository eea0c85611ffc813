/*
 * Sets the version text and turns the build's store platform into its platform word.
 */
#include "app/settings/StaticSet.h"

#include "app/settings/BuildSet.h"

#ifndef FRIMPO_APP_VERSION
#define FRIMPO_APP_VERSION "1.0.0"
#endif

std::string StaticSet::AppVer = FRIMPO_APP_VERSION;

std::string StaticSet::GetPlatformString() {
    switch (BuildSet::CurrentPlatformType) {
        case BuildSet::PlatformType::android:
            return "android";
        case BuildSet::PlatformType::amazon:
            return "amazon";
        case BuildSet::PlatformType::ios:
            return "";
    }
    // Reached only if the value is none of the three enumerators.
    return "";
}
