#pragma once
// The social login's friends as the rest of the game keeps them:
// FacebookFriendsSource rebuilds the saved FB_FRIENDS record from
// FacebookManager's friends after a social login's table download and
// starts the download of their pictures; SocialWiring hands the
// picture cache the social login (for the token) and the graph address, and
// gives the desktop sign-in its window (the registry's SocialAccountChooser).
#include <memory>
#include <string>

#include "app/registry/LifecycleHooks.h"
#include "net/login/LoginEffects.h"

namespace FZ2::Social {

class FacebookManager;

class FacebookFriendsSource : public FZ2::Network::ISocialFriends {
public:
    // Empty: the registry's FacebookManager.
    explicit FacebookFriendsSource(std::weak_ptr<FacebookManager> facebook = {}) : facebook_(std::move(facebook)) {}
    // With the friends permission: FB_FRIENDS := one entry per friend under
    // its id (url = the friend's picture address), saved; the pictures'
    // download started (not waited for); the ids joined by ", ". Without the
    // permission: "" and nothing changes.
    std::string RebuildFriends() override;

private:
    std::weak_ptr<FacebookManager> facebook_;
};

class SocialWiring : public Voxtel::IInitializable {
public:
    void Initialize() override;
};

}  // namespace FZ2::Social
