/*
 * Builds the console's entry scene and fills the console with commands for ads, play state, saved
 * data and the device. The scene's factory puts the console and DebugTools on one object, hands
 * over the service hooks and registers the commands; Start then loads the GameStart scene while
 * the object is kept. Handlers hold a pointer to the console and a reference to parts_, and call a
 * hook for its service when the command runs, checking the result first. They therefore depend on
 * both components staying alive.
 */
#include "ads/console/DebugTools.h"

#if FRIMPO_DEVELOPER_TOOLS

#include <cctype>
#include <cstdio>

#include "ads/console/DebugConsole.h"
#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsPoolMgr.h"
#include "ads/xpromo/debug/SampleCode.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/state/Main.h"
#include "app/bridges/TarnwickBridges.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "data/keyvalue/DefineKey.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "level/services/LevelOutcome.h"
#include "level/services/PlayBoard.h"
#include "net/login/c_data.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "platform/ads/MediationSdk.h"
#include "platform/identity/AdvertisingId.h"

namespace FZ2::DevConsole {

using Tarnwick::LocalData::LOCAL_INFO;
using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::USER_INFO;

namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

// The component behind a service is in the scene and turned on.
template <class T>
bool IsActive(const std::shared_ptr<T>& service) {
    if (!service) return false;
    auto* component = dynamic_cast<engine::Component*>(service.get());
    // A service that is not an engine component has no on or off state, so it counts as active as
    // soon as it exists.
    return !component || component->IsActiveAndEnabled();
}

// A key of the key-value save tool: letters, digits and "_" only, so a typed
// key never names a file outside the save folder.
bool IsPlainKey(const std::string& key) {
    if (key.empty()) return false;
    // The cast matters because isalnum is undefined for a negative char, which bytes above 127 can
    // be. A key such as "../x" fails at its first dot, and "a b" fails at the space.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

// The stage numbers whose tutorial records can be reset. In decimal they are also the preference
// keys, so stage 12 is stored under "12". The list is built on first use and the reference stays
// valid afterwards.
const std::vector<int>& DebugTools::TutorialStages() {
    static const std::vector<int> stages = {1,   2,   3,   4,   5,   6,   8,   10,  11,  12,  16,  21,  22,  26,
                                            31,  41,  51,  61,  71,  81,  91,  111, 131, 151, 171, 191, 211, 231,
                                            251, 271, 291, 292, 296, 311, 331, 351, 371, 391, 411, 431, 451};
    return stages;
}

void DebugTools::Awake() {
    // Start loads another scene, and without this the console would go away together with the
    // entry scene.
    GetGameObject()->KeepAcrossScenes();
    // Finds the console only if it was added to the object before this component, which is the
    // order the scene factory uses.
    if (auto* console = GetGameObject()->GetComponent<DebugConsole>()) RegisterCommands(*console);
}

void DebugTools::Start() {
    if (engine::Engine::HasInstance()) engine::Engine::Instance().Scenes().LoadAsync("GameStart");
}

void DebugTools::RegisterScene(engine::SceneManager& scenes, std::function<ConsoleParts()> parts) {
    // The factory keeps its own copy of parts and calls it when the scene is built, not at
    // registration. An empty function gives empty ConsoleParts, and the commands then report their
    // services as missing.
    scenes.Register(kSceneName, [parts](engine::Scene& scene) {
        engine::GameObject* object = scene.CreateObject("DebugTools");
        auto* console = object->AddComponent<DebugConsole>();
        console->BuildView();
        auto* tools = object->AddComponent<DebugTools>();
        tools->SetParts(parts ? parts() : ConsoleParts{});
        // Does nothing if Awake has already registered the commands. Those handlers still see the
        // parts set just above, because they refer to the parts_ member and not to a copy of it.
        tools->RegisterCommands(*console);
        console->Print("Developer console: F1 opens and closes it, \"help\" lists the commands.");
    });
}

void DebugTools::RegisterCommands(DebugConsole& console) {
    // "adid" is the first command added below, so its presence shows that registration has already
    // run, and a second call returns at once.
    if (console.HasCommand("adid")) return;
    RegisterAdCommands(console);
    RegisterGameCommands(console);
    RegisterSaveCommands(console);
    RegisterDeviceCommands(console);
}

void DebugTools::RegisterAdCommands(DebugConsole& console) {
    DebugConsole* c = &console;
    // p is a reference to the member, so lambdas that capture it stay valid after this method
    // returns.
    ConsoleParts& p = parts_;
    // data and pool print the reason themselves when the service is missing, so a caller just
    // tests for null and stops without a message of its own.
    auto data = [c, &p]() -> std::shared_ptr<AdsDataMgr> {
        auto d = p.adsData ? p.adsData() : nullptr;
        if (!d) c->Print("The ad configuration is not running.", true);
        return d;
    };
    auto pool = [c, &p]() -> std::shared_ptr<AdsPoolMgr> {
        auto d = p.adsPool ? p.adsPool() : nullptr;
        if (!d) c->Print("The ad pool is not running.", true);
        return d;
    };
    c->AddCommand("adid", "", std::function<void()>([c, &p] {
        if (!p.advertisingId) return c->Print("No advertising id service.", true);
        // The answer comes through a callback, so its line may appear after the command has
        // returned. The printed flag is the reverse of limitAdTracking: True means that tracking
        // is not limited.
        p.advertisingId->RequestAdvertisingId([c](const platform::AdvertisingIdAnswer& a) {
            c->Print("advertisingId " + a.id + " " + Bool(!a.limitAdTracking) + " " + a.error);
        });
    }));
    c->AddCommand("mediationtool", "", std::function<void()>([c, &p] {
        if (!p.mediation) return c->Print("No ad-mediation SDK.", true);
        p.mediation->ShowMediationDebugger();
    }));
    c->AddCommand("xpsample", "", std::function<void()>([c] {
        // Checked first so that a load is never requested for a scene nobody registered.
        if (!engine::Engine::HasInstance() ||
            !engine::Engine::Instance().Scenes().Has(Voxtel::CrossPromotion::Sample::SampleCode::kSceneName))
            return c->Print("The house-ad sample scene is not registered.", true);
        c->Print("Opening the house-ad sample (its Debugger button opens the house-ad debugger).");
        engine::Engine::Instance().Scenes().LoadAsync(Voxtel::CrossPromotion::Sample::SampleCode::kSceneName);
    }));
    c->AddCommand("setadtestdevice", "", std::function<void()>([c, &p] {
        if (!p.advertisingId || !p.mediation) return c->Print("No advertising id service or ad-mediation SDK.", true);
        // Held weakly so that a pending answer does not keep the SDK alive; if it is gone by then,
        // lock gives null and the call is skipped.
        std::weak_ptr<platform::IMediationSdk> sdk = p.mediation;
        p.advertisingId->RequestAdvertisingId([c, sdk](const platform::AdvertisingIdAnswer& a) {
            // An empty id is treated as a refusal, so no empty entry reaches the SDK's list of
            // test devices.
            if (a.id.empty()) {
                c->Print("Didn't set the device as a test device. maybe IDFA/GAID is disabled.", true);
                return;
            }
            if (auto live = sdk.lock()) live->SetTestDeviceAdvertisingIds({a.id});
            c->Print("Test device: " + a.id);
        });
    }));
    // Makes the handler for one on or off command, so that each pair shares its code. The line is
    // kept as a plain pointer, which works because string literals last for the whole program.
    auto limit = [c, data](bool on, const char* line) {
        return std::function<void()>([c, data, on, line] {
            c->Print(line);
            if (auto d = data()) d->isLimitLv = on;
        });
    };
    c->AddCommand("adslvoff", "Ads Level Limit Off", limit(false, "AdLvOff"));
    c->AddCommand("adslvon", "Ads Level Limit On", limit(true, "AdLvOfn"));
    // Same shape as limit, but it sets isForceAd.
    auto force = [c, data](bool on, const char* line) {
        return std::function<void()>([c, data, on, line] {
            c->Print(line);
            if (auto d = data()) d->isForceAd = on;
        });
    };
    c->AddCommand("adsforceon", "Ads Force On", force(true, "AdForceOn"));
    c->AddCommand("adsforceoff", "Ads Force Off", force(false, "AdForceOff"));
    c->AddCommand("adsclearcnt", "Ads Count Data Clear", std::function<void()>([data] {
        if (auto d = data()) d->ClearAbleCntAll();
    }));
    // "[Show Test X Ad] Available {0}\n" + "XX: {0}", then the ad.
    struct TestAd {
        const char* command;
        const char* title;
        // The placement whose availability is printed. It is handed to IsActivedAds and does not
        // influence which ad is shown.
        AdsEventType event;
        const char* shortName;
        // A member function pointer, called on the manager found when the command runs, so the
        // table itself holds no manager.
        bool (AdsDataMgr::*enabled)() const;
        void (*show)(AdsPoolMgr&);
    };
    // Static because the handlers keep a reference to their row, which must outlive this method. A
    // new kind of ad needs just a new row.
    static const TestAd kTestAds[] = {
        {"showbanner", "Banner", AdsEventType::SETTING, "BN", &AdsDataMgr::IsEnableBannerAd,
         [](AdsPoolMgr& m) { m.ShowBannerAd(); }},
        {"showinterstitial", "Interstitial", AdsEventType::INTERSTITIAL, "IS", &AdsDataMgr::IsEnableInterstitialAd,
         [](AdsPoolMgr& m) { m.ShowInterstitialAd(nullptr); }},
        {"showreward", "Reward", AdsEventType::LEVEL_CLEAR, "RW", &AdsDataMgr::IsEnableRewardAd,
         [](AdsPoolMgr& m) { m.ShowRewardAd(nullptr); }},
        {"showmrec", "MREC", AdsEventType::COMPLETE, "MREC", &AdsDataMgr::IsEnableMRECAd,
         [](AdsPoolMgr& m) { m.ShowMRECAd(); }},
    };
    for (const TestAd& ad : kTestAds) {
        c->AddCommand(ad.command, "", std::function<void()>([c, data, pool, &ad] {
            // Both lookups run before the test, so if both services are missing, both messages are
            // printed.
            auto d = data();
            auto m = pool();
            if (!d || !m) return;
            c->Print(std::string("[Show Test ") + ad.title + " Ad] Available " +
                     Bool(d->IsActivedAds(static_cast<int>(ad.event))) + "\n" + ad.shortName + ": " +
                     Bool(((*d).*ad.enabled)()));
            // The two printed values are for information only: the ad is requested even when they
            // are False.
            ad.show(*m);
        }));
    }
    c->AddCommand("closebanner", "", std::function<void()>([pool] {
        if (auto m = pool()) m->CloseBanner();
    }));
    c->AddCommand("getbannersize", "Get Banner Size", std::function<void()>([c, pool] {
        auto m = pool();
        if (!m) return;
        const auto r = m->GetBannerRect();
        char text[160];
        // snprintf cuts a text that is too long for the buffer instead of writing past its end.
        std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
        c->Print(text);
    }));
    c->AddCommand("remrec", "remrec [multiple]. Replacement MREC Ads.\nAOS : 160",
                  std::function<void(float)>([c, data, pool](float multiple) {
                      auto d = data();
                      auto m = pool();
                      // A switched-off MREC ends the command without a message, unlike a missing
                      // service.
                      if (!d || !m || !d->IsEnableMRECAd()) return;
                      const float dpi = engine::Screen::Dpi();
                      // Scales pixels by multiple / dpi and centres a 300 by 250 box in the
                      // result, with y then reduced by 30. With multiple 160, dpi 480, width 1080
                      // and safe height 2160, the scaled area is 360 by 720, which gives x = 30
                      // and y = 235 - 30 = 205.
                      const float x = (engine::Screen::Width() * multiple / dpi - 300.0f) / 2.0f;
                      const float y = (engine::Screen::SafeArea().height * multiple / dpi - 250.0f) / 2.0f - 30.0f;
                      // The ad that is up is closed before the new one is requested at the new
                      // position.
                      m->CloseMREC();
                      m->ShowMRECAd(nullptr, Voxtel::Ads::AdMRECData(x, y));
                      c->Print("MREC at " + std::to_string(x) + ", " + std::to_string(y));
                  }));
    c->AddCommand("tablet", "", std::function<void()>([c, &p] {
        if (!p.mediation) return c->Print("No ad-mediation SDK.", true);
        c->Print("Is tablet : " + Bool(p.mediation->IsTablet()), true);
    }));
    // The handler type is spelled out because a lambda taking an int would fit both the int and
    // the float form of Handler, and the variant could not choose between them.
    c->AddCommand("attcount", "", std::function<void(int)>([c](int n) {
        if (n < 0 || n > 2) return c->Print("The count value should be from 0 to 2", true);
        engine::Preferences::SetInt("ATTRequestCount", n);
        engine::Preferences::Save();
    }));
    c->AddCommand("pmtestmode", "", std::function<void()>([pool] {
        if (auto m = pool()) m->EnablePubMaticTestMode();
    }));
    c->AddCommand("pmtestprofile", "", std::function<void()>([pool] {
        if (auto m = pool()) m->EnablePubMaticTestProfile();
    }));
}

void DebugTools::RegisterGameCommands(DebugConsole& console) {
    DebugConsole* c = &console;
    ConsoleParts& p = parts_;
    c->AddCommand("ballcount", "ballcount [number]. Change ball count in the game", std::function<void(int)>([c, &p](int n) {
        auto shooter = p.shooter ? p.shooter() : nullptr;
        // The manager can be registered while its object is switched off, so a null check alone
        // would not show that a level is running.
        if (!IsActive(shooter)) return c->Print("No level is running.", true);
        shooter->ballCount = n;
        // The count is set through the interface, but the label exists only on the concrete
        // manager. With another implementation, or with the label gone, the number changes and the
        // text does not.
        if (auto* queue = dynamic_cast<GamePlay_ShootManager*>(shooter.get()))
            if (auto* text = queue->Ball_Count_Text.Get()) text->SetText(std::to_string(n));
    }));
    c->AddCommand("forceclear", "Force clear a game", std::function<void()>([c, &p] {
        auto clear = p.clear ? p.clear() : nullptr;
        if (!IsActive(clear)) return c->Print("No level is running.", true);
        // The remaining count and the score are changed first so that Check_GameClear, called
        // last, sees both. A missing score manager only leaves out the extra points.
        clear->Collect_Count = 0;
        if (auto score = p.score ? p.score() : nullptr) score->AddScore(300000);
        clear->Check_GameClear();
    }));
    c->AddCommand("clearbubble",
                  "Clear remain bubble in the game. Use this when the game doesn't end after using 'forceclear'.",
                  std::function<void()>([c, &p] {
                      auto effects = p.effects ? p.effects() : nullptr;
                      auto board = p.board ? p.board() : nullptr;
                      if (!effects || !board) return c->Print("No level is running.", true);
                      // The number of moves left is read from the board at this moment and passed
                      // on to the effect.
                      effects->LastFirecracker(board->MovesLeft());
                  }));
    c->AddCommand("clearlevel", "clearlevel [level]. Clear the certain level with random score",
                  std::function<void(int)>([c, &p](int level) {
                      if (level < 1) return c->Print("The level should be 1 or more", true);
                      auto user = LocalDataManager::Load_USER_INFO();
                      // Read before the two requests below, so it describes the player as they
                      // were before this clear. With gid 12, "clearlevel 12" gives true and
                      // "clearlevel 5" gives false; with no user data it is false.
                      const bool headmost = user && user->gid == level;
                      // The made-up game is reported like a played one, first its start and then
                      // its end, with a random score between 330000 and 350000.
                      Network::Protocol_m_json_game_data::RequestWhenGameStart(std::to_string(level));
                      const int score = static_cast<int>(engine::Random::Shared().Range(330000, 350000));
                      Network::Protocol_m_json_game_data::RequestWhenGameEnd(
                          LevelOutcome::Win(level, score, 3, 10, headmost));
                      // Set before the scene change so that the world map finds the state when it
                      // loads.
                      GameStartDatas::currentWorldMapState = WorldMapState::STATE_NEW_STAGE_CLEAR;
                      if (auto scenes = p.scenes ? p.scenes() : nullptr) scenes->LoadScene(Game::SceneType::WorldMap);
                      c->Print("Cleared the level. lease restart the game");
                  }));
    // Loads LOCAL_INFO, applies one change and saves it. When there is nothing to load it prints a
    // message, and the change is not run. Handlers capture this helper by value because it is a
    // local variable of this method.
    auto local = [c](const std::function<void(LOCAL_INFO&)>& change) {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        if (!info) return c->Print("There is no LOCAL_INFO yet.", true);
        change(*info);
        LocalDataManager::Save_LOCAL_INFO(info, true);
    };
    c->AddCommand("heart", "heart [amount]. Change heart count",
                  std::function<void(int)>([local](int n) { local([n](LOCAL_INFO& i) { i.heart = n; }); }));
    c->AddCommand("unlimitheart", "unlimitheart [secs]. Change heart count", std::function<void(int)>([local](int n) {
        local([n](LOCAL_INFO& i) { i.heart_unlimited_time = n; });
    }));
    // Unlike local, this makes no save call after the change; it only has the top bar reprinted so
    // that the new amount shows, if that hook is set.
    auto user = [c, &p](const std::function<void(USER_INFO&)>& change) {
        auto info = LocalDataManager::Load_USER_INFO();
        if (!info) return c->Print("There is no USER_INFO yet.", true);
        change(*info);
        if (p.reprintTopBar) p.reprintTopBar();
    };
    c->AddCommand("token",
                  "token [amount]. Change token amount (locally). This is a temporary change and can break game play.",
                  std::function<void(int)>([user](int n) { user([n](USER_INFO& i) { i.ticket = n; }); }));
    c->AddCommand("honey",
                  "honey [amount]. Change honey amount (locally). This is a temporary change and can break game play.",
                  std::function<void(int)>([user](int n) { user([n](USER_INFO& i) { i.fb_credit = std::to_string(n); }); }));
    c->AddCommand("item",
                  "item [number] [count]. Set items.\n1 - Rainbowbubble, 2 - Guideline, 3 - HoneyDipper, 4 - Swatter, 5 - "
                  "Fireball",
                  std::function<void(int, int)>([local](int n, int count) {
                      // The range check guards the array index below; another number ends the
                      // command without a message.
                      if (n < 1 || n > 5) return;
                      local([n, count](LOCAL_INFO& i) {
                          // Maps the typed number to its field: "item 3 7" takes items[2], which
                          // is item_3, and sets it to 7.
                          int32_t* items[] = {&i.item_1, &i.item_2, &i.item_3, &i.item_4, &i.item_5};
                          *items[n - 1] = count;
                      });
                  }));
    c->AddCommand("boost", "boost [0, 1]. 0 lose grade, 1 Add grade.", std::function<void(int)>([c, &p](int n) {
        // Any number other than 0 raises the grade, so 2 acts like 1. A missing hook and a hook
        // that returns false give the same message.
        if (!p.honeyBoostGrade || !p.honeyBoostGrade(n != 0)) c->Print("No honey-boost event runs.", true);
    }));
    c->AddCommand("welcomeback", "Show the welcome back popup.", std::function<void()>([c, &p] {
        auto popups = p.popups ? p.popups() : nullptr;
        // Tested before the flag is set, so isWelcomeBack is not left on when no popup can be
        // shown.
        if (!popups) return c->Print("No popup manager.", true);
        ::c_data::isWelcomeBack = true;
        popups->TurnOn(PopupType::AD_WelcomeBack);
    }));
}

void DebugTools::RegisterSaveCommands(DebugConsole& console) {
    DebugConsole* c = &console;
    c->AddCommand("deleteallplayerprefs", "Delete all playerprefs", std::function<void()>([] {
        // This also removes the tutorial records and the ATTRequestCount value, which are kept in
        // the same preferences.
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
    }));
    c->AddCommand("updatepopup", "Reset the record of watched update popup.", std::function<void()>([] {
        // Goes through SaveTool and not the preferences, so deleteallplayerprefs and this command
        // act on different stores.
        SaveTool::Save(Tarnwick::LocalData::DefineKey::KeyName_NEED_UPDATE_NOTICE, true);
    }));
    c->AddCommand("removesave", "removesave [key]. Remove certain local data saved in SaveTool",
                  std::function<void(const std::string&)>([c](const std::string& key) {
                      // The handler receives the whole rest of the line, so two keys typed at once
                      // are refused because of the space between them.
                      if (!IsPlainKey(key)) return c->Print("A save key has only letters, digits and _.", true);
                      SaveTool::Delete(key);
                  }));
    // Writes 0 but does not save, so that the reset of the full list can save once after its loop.
    // A caller must call Save itself.
    auto unseen = [](int stage) { engine::Preferences::SetInt(std::to_string(stage), 0); };
    c->AddCommand("resetalltutorial", "Reset all record of tutorials", std::function<void()>([unseen] {
        for (int stage : TutorialStages()) unseen(stage);
        engine::Preferences::Save();
    }));
    c->AddCommand("resettutorial", "resettutorial [level]. Reset a record of the certain tutorial",
                  std::function<void(int)>([unseen](int level) {
                      // The level is not compared with TutorialStages, so a number outside the
                      // list simply gets a record of 0.
                      unseen(level);
                      engine::Preferences::Save();
                  }));
    c->AddCommand("tutorial", "Show tutorial list", std::function<void()>([c] {
        std::string list;
        for (int stage : TutorialStages()) list += std::to_string(stage) + " ";
        c->Print(list);
    }));
    struct Delay {
        const char* command;
        const char* help;
        // Points straight at the static variable in Main, so the command changes the value in
        // place and needs no lookup.
        int32_t* value;
    };
    // Static for the same reason as the ad table: the handlers refer to their rows after this
    // method has ended.
    static const Delay kDelays[] = {
        {"heartnoti", "Notification when 1 heart added", &Main::HeartAddedNotificationForDebug},
        {"fullheartnoti", "Notification when heart is full", &Main::HeartFullNotificationForDebug},
        {"1dnoti", "Notification for 1 day", &Main::OneDayNotificationForDebug},
        {"3dnoti", "Notification for 3 day", &Main::ThreeDaysNotificationForDebug},
        {"7dnoti", "Notification for 7 day", &Main::SevenDaysNotificationForDebug},
        {"14dnoti", "Notification for 14 day", &Main::FourTeenDaysNotificationForDebug},
    };
    for (const Delay& delay : kDelays)
        c->AddCommand(delay.command, delay.help, std::function<void(int)>([&delay](int seconds) { *delay.value = seconds; }));
}

void DebugTools::RegisterDeviceCommands(DebugConsole& console) {
    DebugConsole* c = &console;
    ConsoleParts& p = parts_;
    c->AddCommand("getkeychainid", "Test getting ID from iOS keychain", std::function<void()>([c] {
        // The keychain commands call static functions and need no hook from parts_, so they have
        // no missing-service case.
        c->Print("Keychain ID: " + TarnwickIOSManager::IOS_GetUUID());
    }));
    c->AddCommand("setkeychainid", "Test set ID in iOS keychain to 'abc123'", std::function<void()>([c] {
        TarnwickIOSManager::IOS_SetUUID("abc123");
        c->Print("Keychain ID set to abc123");
    }));
    c->AddCommand("clearkeychainid", "Test set ID in iOS keychain to ''", std::function<void()>([c] {
        TarnwickIOSManager::IOS_SetUUID("");
        c->Print("Keychain ID set to empty string");
    }));
    c->AddCommand("haskeychainid", "Test checking if keychain has an ID", std::function<void()>([c] {
        c->Print("Keychain has ID: " + Bool(TarnwickIOSManager::IOS_HasUUID()));
    }));
    c->AddCommand("getscreendata", "Get Screen Data", std::function<void()>([c] {
        char text[120];
        std::snprintf(text, sizeof text, "width : %d, height : %d, dpi : %g", engine::Screen::Width(),
                      engine::Screen::Height(), static_cast<double>(engine::Screen::Dpi()));
        c->Print(text);
    }));
    c->AddCommand("getlogindata", "", std::function<void()>([c, &p] {
        c->Print("Guest : " + LocalDataManager::GetDeviceId());
        // A hook that is not set counts as an empty id, so a signed-out account and a missing hook
        // both print the label with nothing after it.
        c->Print("FACEBOOK ID:: " + (p.socialUserId ? p.socialUserId() : std::string()));
        c->Print("APPLE ID:: " + (p.appleUserId ? p.appleUserId() : std::string()));
    }));
}

}  // namespace FZ2::DevConsole
#endif
