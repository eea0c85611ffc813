/*
 * Runs the subsystems' own Install functions one after another from a single call, passing them
 * nothing and taking no result back.
 */
#include "wiring/GameWiring.h"

#include "ads/AdsInstall.h"
#include "ads/analytics/AnalyticsInstall.h"
#include "app/boot/AppShell.h"
#include "level/scene/PlayScene.h"
#include "map/MapServices.h"
#include "map/events/EventsWiring.h"
#include "map/flow/LevelFlowServices.h"
#include "map/pets/PetsInstall.h"
#include "map/title/Title.h"
#include "net/LoginInstall.h"
#include "net/NetInstall.h"
#include "store/StoreInstall.h"
#include "store/social/SocialInstall.h"
#include "store/system/SystemInstall.h"

namespace FZ2::GameWiring {

// The order of the statements is the install order, so moving a line changes what is already
// installed when a later one runs. Nothing here records that it has run: a second call goes
// through the whole list again.
void Install() {
    Boot::AppShell::Install();
    Network::NetInstall::Install();
    Network::LoginInstall::Install();
    MapServices::Install();
    Events::EventsWiring::Install();
    LevelFlowServices::Install();
    PetsInstall::Install();
    Social::SocialInstall::Install();
    TitleScene::Install();
    PlayScene::Install();
    StoreInstall::Install();
    SystemPopups::SystemInstall::Install();
    AdsInstall::Install();
    Analytics::AnalyticsInstall::Install();
}

}  // namespace FZ2::GameWiring
