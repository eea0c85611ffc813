#include "app/bridges/TarnwickBridges.h"

#include <limits>

int64_t TarnwickAndroidManager::GetFreeDiskspace() const { return std::numeric_limits<int64_t>::max(); }

bool TarnwickAndroidManager::GooglePlay_CheckIsConnect() {
    IsGooglePlayLogin = false;  // no game services on this build
    return IsGooglePlayLogin;
}
