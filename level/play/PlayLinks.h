#pragma once
// Short ways from level play to the services it calls. They are handed
// over by Play::Wire when the play scene is wired (and the shell's and the
// later subsystems' services already at boot, for the title and the world
// map); each does nothing, or answers the safe value, when its service is
// absent, and says so once at Warning.
#include <memory>
#include <string>

#include "level/services/NeighbourServices.h"
#include "level/services/PlayBoard.h"
#include "level/services/PlayPopups.h"

namespace FZ2::GameEvent {
class IAnalyticsEvent;
}

namespace FZ2 {
struct LevelParts;
}

namespace FZ2::Play {

// Takes the services from the parts: the play scene's, or (inPlay false)
// the boot's with the shell's and the later subsystems' services only, the
// board and the play popups then being absent on purpose.
void Wire(const LevelParts& parts, bool inPlay = true);

std::shared_ptr<IPlayBoard> Board();
std::shared_ptr<IPlayPopups> Popups();

// Fires an analytics event on the event bus (as IAnalyticsEvent).
void FireAnalytics(const GameEvent::IAnalyticsEvent& event);

// The banner side of the ad layer (the shell's port); false without it.
bool IsBannerShowing();
bool IsEnableBannerAd();
void ShowBannerAd();

// The honey-boost event runs (false without the service).
bool IsHoneyBoostEnabled();
int HoneyBoostGrade();

// The social network's app events (skipped without the service).
void AppEvent_FirstLogin(int step, const std::string& description);
void SendAppEvent(const std::string& name, const IFacebookAppEventManager::Parameters& parameters);

// The player's current, headmost level (USER_INFO.gid; 0 without a profile).
int PlayerLevel();
// The level being played (GamePlayDatas.currentPlayLevel).
int CurrentLevel();
// The booster counts and hearts of LOCAL_INFO, for the app events: heart,
// rainbow, guide line, honey dipper, swatter, fireball.
IFacebookAppEventManager::Parameters HeartAndItemParameters();

// Online per IOnlineState, else per the shell's reachability service
// (IRVManager); false without either.
bool IsOnline();

// The engine's time scale back to 1 (SkipUtils.RecoverTimeScale) and to 3
// (SkipUtils.FastForwardTime).
class SkipUtils {
public:
    static void RecoverTimeScale();
    static void FastForwardTime();
};

}  // namespace FZ2::Play
