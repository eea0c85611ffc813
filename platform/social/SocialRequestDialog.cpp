/*
 * Shows the request's candidates in the game's chooser and turns the ticked indices back into
 * recipient ids.
 */
#include "platform/social/SocialRequestDialog.h"

#include <set>

#include "engine/core/Log.h"

namespace platform {

void DesktopSocialRequestDialog::Show(SocialRequestDialogCall call,
                                      std::function<void(SocialRequestDialogResult)> done) {
    auto chooser = chooser_.lock();
    if (!chooser) {
        engine::Log::Warning("Social request dialog: no window to show it in; the request is not sent");
        // A default result has cancelled = true, so a missing window reads as a cancel.
        if (done) done({});
        return;
    }
    auto candidates = call.candidates;
    chooser->ChooseRecipients(call, [candidates = std::move(candidates), done = std::move(done)](
                                        bool cancelled, std::vector<size_t> picked) {
        SocialRequestDialogResult result;
        result.cancelled = cancelled;
        if (!cancelled) {
            // The set drops repeats, and walking the candidates restores their order: {2, 0, 2, 9}
            // picked from three gives recipients 0 and 2.
            std::set<size_t> chosen(picked.begin(), picked.end());
            for (size_t i = 0; i < candidates.size(); ++i)
                if (chosen.count(i)) result.recipients.push_back(candidates[i].id);
        }
        if (done) done(std::move(result));
    });
}

}  // namespace platform
