#pragma once
// An Android bridge for tests: records every call, keeps calls waiting until
// the test delivers the Java side's answer (DeliverMessage, exactly as the
// device would send it) and answers static calls from a table.
//
// With `attachResult` false (or SetMissing) there is no activity: Attach
// fails, calls fail, and going missing fails every waiting call. Failures
// are delivered at the next Poll, as on the device the caller hears later.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Pollable.h"
#include "platform/android/AndroidBridge.h"

namespace platform {

class FakeAndroidBridge : public IAndroidBridge, public IPollable {
public:
    struct Call {
        std::string javaClass;
        std::string method;
        std::string answerName;  // empty for static calls
    };

    bool attachResult = true;
    std::string attachErrorText = "no Android activity";
    // Answers of static calls by "class.method".
    std::map<std::string, std::string> staticAnswers;

    bool Attach() override {
        ++attachCalls;
        attached_ = attachResult;
        return attached_;
    }
    bool IsAttached() const override { return attached_; }
    std::string AttachError() const override { return attached_ ? std::string() : attachErrorText; }

    void CallWithAnswer(const std::string& javaClass, const std::string& method, const std::string& answerName,
                        BridgeCallback onAnswer) override {
        calls.push_back({javaClass, method, answerName});
        if (!attached_) {
            Fail(std::move(onAnswer), attachErrorText);
            return;
        }
        waiting_.push_back({answerName, std::move(onAnswer)});
    }
    std::optional<std::string> CallStatic(const std::string& javaClass, const std::string& method) override {
        calls.push_back({javaClass, method, {}});
        if (!attached_) return std::nullopt;
        auto it = staticAnswers.find(javaClass + "." + method);
        if (it == staticAnswers.end()) return std::nullopt;
        return it->second;
    }
    bool DeliverMessage(std::string_view text) override {
        auto message = BridgeMessage::Parse(text);
        if (!message) return false;
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->first != message->name) continue;
            auto callback = std::move(it->second);
            waiting_.erase(it);
            BridgeAnswer answer;
            answer.ok = true;
            answer.results = message->results;
            if (callback) callback(answer);
            return true;
        }
        return false;
    }
    void Poll() override { failures_.Drain(); }

    // The bridge goes away: every waiting call fails (at the next Poll).
    void SetMissing() {
        attachResult = false;
        attached_ = false;
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& w : waiting) Fail(std::move(w.second), attachErrorText);
    }
    size_t WaitingCount() const { return waiting_.size(); }

    int attachCalls = 0;
    std::vector<Call> calls;

private:
    void Fail(BridgeCallback callback, std::string error) {
        failures_.Post([callback = std::move(callback), error = std::move(error)] {
            BridgeAnswer answer;
            answer.error = error;
            if (callback) callback(answer);
        });
    }

    bool attached_ = false;
    std::deque<std::pair<std::string, BridgeCallback>> waiting_;
    CallbackQueue failures_;
};

}  // namespace platform
