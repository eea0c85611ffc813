#pragma once
// The ad layer's install: the ad pool manager, the ad port with the
// screens' views of it, and the play field's banner room.
//
//   FZ2::AdsInstall::Install();   // in GameWiring::Install, after the play scene's install
//
// It fills the persistent registry's AdsPoolMgr slot (the pool manager, the
// ad service under Ports::IAdService, level play's view under IAdsPoolMgr
// and IAdsDataMgr, and the views the shell's and the level flow's ports are
// bound to), the AdsDataMgr slot (the ad configuration, under AdsDataMgr and
// Ports::IAdRules, and the login chain's ad effects under
// Network::IAdsLoginEffects), and adds a play-scene build step that puts a
// ReplacementForBanner on the play field and a UIAnchorForBanner on the
// bottom bar. The pool manager takes its
// collaborators from the registry and the platform once, when the registry
// initialises it (PartsFromRegistry).
//
// The ADConditionManager slot holds the rewarded-ad offers (also under
// IADConditionManager for level play's counters and IAdOfferRules, the
// level flow's port); the boot registers the offer, result, welcome-back
// and retry-spin popup templates, and the play scene gets the retry spin's
// button on its out-of-moves offer.
#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "ads/game/offers/ADConditionManager.h"

namespace FZ2::AdsInstall {

void Install();
// The pool manager's collaborators as the game has them: the platform's
// mediation SDK, the registry's routine host, event bus and ad rules.
AdsParts PartsFromRegistry();
// The ad configuration's collaborators: the engine's HTTP client and wall
// clock, the pool manager, the player's level, the interstitial counters.
AdsDataParts DataPartsFromRegistry();
// The offers' collaborators: the ad configuration, the pool manager, the
// connectivity service, the popups, the wall clock and the event bus.
OfferRulesParts OfferPartsFromRegistry();

}  // namespace FZ2::AdsInstall
