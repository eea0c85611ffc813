#include "platform/identity/DesktopAdvertisingId.h"

namespace platform {

DesktopAdvertisingId::DesktopAdvertisingId() : stored_(kFileName, "advertising id") {}

void DesktopAdvertisingId::RequestAdvertisingId(AdvertisingIdCallback onAnswer) {
    // The id is read when the answer is due, from the data folder in use then.
    queue_.Post([this, onAnswer = std::move(onAnswer)] {
        AdvertisingIdAnswer answer;
        answer.id = stored_.Get();
        answer.limitAdTracking = false;
        if (onAnswer) onAnswer(answer);
    });
}

}  // namespace platform
