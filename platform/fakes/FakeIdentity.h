#pragma once
// Identifier layers for tests: a device id the test chooses, and an
// advertising-id provider whose requests wait until the test answers them.
#include <string>
#include <vector>

#include "platform/identity/AdvertisingId.h"
#include "platform/identity/DeviceIdentity.h"

namespace platform {

class FakeDeviceIdentity : public IDeviceIdentity {
public:
    explicit FakeDeviceIdentity(std::string id = "fake-device-id") : id(std::move(id)) {}
    std::string DeviceUniqueIdentifier() override {
        ++calls;
        return id;
    }
    std::string id;
    int calls = 0;
};

class FakeAdvertisingId : public IAdvertisingId {
public:
    void RequestAdvertisingId(AdvertisingIdCallback onAnswer) override {
        ++requests;
        waiting_.push_back(std::move(onAnswer));
    }
    // Answers every waiting request once; returns how many.
    size_t Answer(const AdvertisingIdAnswer& answer) {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& cb : waiting)
            if (cb) cb(answer);
        return waiting.size();
    }
    size_t Waiting() const { return waiting_.size(); }
    int requests = 0;

private:
    std::vector<AdvertisingIdCallback> waiting_;
};

}  // namespace platform
