#pragma once
// The friends layer in the game: its popup and row templates, its parts
// (the social network, the popups, the connectivity) handed over once the
// persistent services exist, the message centre's answer, the gate popup's
// key request, and on the world map the message badge and the message and
// invite buttons. Called once from GameWiring::Install.
namespace FZ2::Social::SocialInstall {

void RegisterTemplates();
void Install();

}  // namespace FZ2::Social::SocialInstall
