#pragma once
// The payload of the remaining-time popup of an account pending deletion:
// every road that opens it (the login's command code, the account checks
// of the login roads and of the title) hands it this one type.
#include <cstdint>
#include <functional>
#include <utility>

namespace FZ2::Network {

// The remaining-time popup's payload.
struct DeleteLeftPayload {
    DeleteLeftPayload(int64_t remainTime, std::function<void()> platformLoginCallback)
        : RemainTime(remainTime), PlatformLoginCallback(std::move(platformLoginCallback)) {}
    const int64_t RemainTime;
    const std::function<void()> PlatformLoginCallback;
};

}  // namespace FZ2::Network
