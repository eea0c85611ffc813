/*
 * Registers this object with the native sign-in at start-up and turns the status text it sends
 * back into an enum event for listeners.
 */
#include "net/account/AuthenticationServices.h"

#include <charconv>
#include <stdexcept>

namespace FZ2::Account {

AuthenticationServices::AuthenticationServices(std::shared_ptr<platform::IAppleSignIn> native)
    : native_(std::move(native)) {
    if (!native_) throw std::invalid_argument("AuthenticationServices needs the platform's Sign in with Apple");
}

void AuthenticationServices::Initialize() {
    currentStatus = StatusType::notFound;
    // Start gets a weak pointer, so a shared_ptr must already own this object; a strong one could
    // form a cycle with native_.
    native_->Start(weak_from_this());
}

void AuthenticationServices::DidCompleteWithStatus(const std::string& status) {
    int value = 0;
    const char* end = status.data() + status.size();
    auto [ptr, ec] = std::from_chars(status.data(), end, value);
    // Both tests are needed: "1x" parses as 1 but leaves ptr before end, so it is raised as
    // notFound, like empty text.
    const bool number = ec == std::errc() && ptr == end;
    currentStatusCall.Raise(number ? static_cast<StatusType>(value) : StatusType::notFound);
}

}  // namespace FZ2::Account
