#pragma once
// The advertising identifier on the desktop: a random UUID stored in the data
// folder ("platform/advertising_id.txt"), the same across runs; ad tracking
// is never limited. The answer comes at the next Poll.
#include "platform/Pollable.h"
#include "platform/identity/AdvertisingId.h"
#include "platform/identity/StoredId.h"

namespace platform {

class DesktopAdvertisingId : public IAdvertisingId, public IPollable {
public:
    static constexpr const char* kFileName = "platform/advertising_id.txt";

    DesktopAdvertisingId();
    void RequestAdvertisingId(AdvertisingIdCallback onAnswer) override;
    void Poll() override { queue_.Drain(); }

    // The stored id (made when missing), without waiting.
    const std::string& CurrentId() { return stored_.Get(); }

private:
    StoredId stored_;
    CallbackQueue queue_;
};

}  // namespace platform
