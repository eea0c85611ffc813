#pragma once
// A social sign-in whose answers a test sets: every SignIn is kept until the
// test answers it (Succeed, Cancel, Fail), or answered at once with the
// armed result.
#include <deque>
#include <optional>

#include "platform/social/SocialSignIn.h"

namespace platform {

class FakeSocialSignIn : public ISocialSignIn {
public:
    struct Call {
        std::vector<std::string> permissions;
        std::function<void(SocialSignInResult)> done;
    };
    std::deque<Call> waiting;
    std::vector<std::vector<std::string>> asked;  // permissions of every call
    std::optional<SocialSignInResult> armed;       // answered at once when set
    int signOuts = 0;

    void SignIn(std::vector<std::string> permissions, std::function<void(SocialSignInResult)> done) override {
        asked.push_back(permissions);
        if (armed) {
            if (done) done(*armed);
            return;
        }
        waiting.push_back({std::move(permissions), std::move(done)});
    }
    void SignOut() override { ++signOuts; }

    void Answer(SocialSignInResult r) {
        if (waiting.empty()) return;
        auto call = std::move(waiting.front());
        waiting.pop_front();
        if (call.done) call.done(std::move(r));
    }
    void Succeed(std::string userId, std::string token, std::vector<std::string> granted = {"public_profile",
                                                                                            "user_friends"}) {
        SocialSignInResult r;
        r.ok = true;
        r.userId = std::move(userId);
        r.accessToken = std::move(token);
        r.granted = std::move(granted);
        Answer(std::move(r));
    }
    void Cancel() {
        SocialSignInResult r;
        r.cancelled = true;
        r.error = "cancelled";
        Answer(std::move(r));
    }
    void Fail(std::string error) {
        SocialSignInResult r;
        r.error = std::move(error);
        Answer(std::move(r));
    }
};

}  // namespace platform
