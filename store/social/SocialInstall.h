#pragma once
// The friends layer in the game: its popup and row templates, its parts
// (the social network, the popups, the connectivity) handed over once the
// persistent services exist, the message centre's answer, the gate popup's
// key request and its token shortfall, and on the world map the message
// badge and the message, invite and ranking buttons. Called once from
// GameWiring::Install.
namespace FZ2::Social::SocialInstall {

void RegisterTemplates();
void Install();

// The gate's token shortfall: with the friends permission and saved
// friends, the ask-for-tokens list opens over the gate (true); otherwise
// nothing opens (false: the gate goes to the honey store).
bool AskFriendsForTokens();

}  // namespace FZ2::Social::SocialInstall
