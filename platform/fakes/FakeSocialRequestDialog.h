#pragma once
// A request dialog whose answers a test scripts: each Show takes the next
// scripted answer (all candidates, the first n, the named ids, a cancel), or
// confirms every candidate when nothing is scripted. Every call is kept.
#include <algorithm>
#include <deque>
#include <optional>

#include "platform/social/SocialRequestDialog.h"

namespace platform {

class FakeSocialRequestDialog : public ISocialRequestDialog {
public:
    struct Script {
        bool cancel = false;
        std::optional<size_t> firstN;                  // only the first n candidates
        std::optional<std::vector<std::string>> ids;  // only these (when candidates)
    };
    std::deque<Script> script;
    std::vector<SocialRequestDialogCall> calls;

    void Cancel() { script.push_back({true, std::nullopt, std::nullopt}); }
    void PickFirst(size_t n) { script.push_back({false, n, std::nullopt}); }
    void Pick(std::vector<std::string> ids) { script.push_back({false, std::nullopt, std::move(ids)}); }

    void Show(SocialRequestDialogCall call, std::function<void(SocialRequestDialogResult)> done) override {
        calls.push_back(call);
        Script s;
        if (!script.empty()) {
            s = script.front();
            script.pop_front();
        }
        SocialRequestDialogResult r;
        r.cancelled = s.cancel;
        if (!s.cancel) {
            for (size_t i = 0; i < call.candidates.size(); ++i) {
                if (s.firstN && i >= *s.firstN) break;
                const auto& id = call.candidates[i].id;
                if (s.ids && std::find(s.ids->begin(), s.ids->end(), id) == s.ids->end()) continue;
                r.recipients.push_back(id);
            }
        }
        if (done) done(std::move(r));
    }
};

}  // namespace platform
