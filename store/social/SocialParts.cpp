/*
 * Keeps the one set of collaborators the friends layer works with; Wire fills it, and the queries
 * answer null or false while it is empty or its objects are gone.
 */
#include "store/social/SocialParts.h"

#include "app/popups/PopupManager.h"
#include "net/social/FacebookManager.h"

namespace FZ2::Social {

namespace {
// Built at the first call, so it does not depend on the start order of other statics.
SocialParts& ActiveParts() {
    static SocialParts parts;
    return parts;
}
}  // namespace

// The checks come before the assignment, so a refused wiring leaves the earlier parts active.
void SocialParts::Wire(SocialParts parts) {
    if (parts.facebook.expired()) throw Missing("the friends layer is wired without the social network");
    if (parts.popups.expired()) throw Missing("the friends layer is wired without the popup framework");
    if (!parts.isOnline) throw Missing("the friends layer is wired without the connectivity test");
    ActiveParts() = std::move(parts);
}

const SocialParts& SocialParts::Active() { return ActiveParts(); }
void SocialParts::Reset() { ActiveParts() = SocialParts{}; }

std::shared_ptr<FacebookManager> SocialParts::Facebook() { return ActiveParts().facebook.lock(); }
std::shared_ptr<PopupManager> SocialParts::Popups() { return ActiveParts().popups.lock(); }
bool SocialParts::IsOnline() { return ActiveParts().isOnline && ActiveParts().isOnline(); }

bool SocialParts::IsSocialLogin() {
    auto facebook = Facebook();
    return facebook && facebook->IsLogin();
}

bool SocialParts::HasFriendsPermission() {
    auto facebook = Facebook();
    return facebook && facebook->IsLogin() && facebook->IsPermission_Friends();
}

}  // namespace FZ2::Social
