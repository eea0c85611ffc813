// The whole game's wiring: every slot of the registry components, every port
// some code calls up through, every slot of the play scene's parts (the
// board's and level play's) is bound in the game as it boots and plays a
// level, except those that a subsystem still to come fills (named below
// with who fills them). A binding taken away makes the check name it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/popups/PopupConstants.h"
#include "app/ports/ServicePort.h"
#include "app/settings/PoolUtils.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/settings/Preference_Manager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/services/BoardParts.h"
#include "level/services/LevelParts.h"
#include "level/services/NeighbourServices.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "map/stage/WorldMapSetter.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using Root = PersistentManagerSystemComponent;
using MapSlots = WorldMapManagerSystemComponent;

namespace {

// What a subsystem still to come fills, and who fills it.
const std::map<std::string, std::string> kPendingRootSlots = {
};
const std::map<std::string, std::string> kPendingMapSlots = {};
// Ports by the interface's name.
const std::map<std::string, std::string> kPendingPorts = {
};
// Slots of level play's parts.
const std::map<std::string, std::string> kPendingLevelSlots = {
    {"adsPool", "ad services"}, {"adsData", "ad services"}, {"bannerAds", "ad services"},
    // No subsystem registers an online state of its own: the shell's
    // reachability service answers (the slot `reachability`).
    {"online", "(the shell's reachability service stands in)"},
};

const std::vector<std::pair<const char*, int>> kRootSlotNames = {
    {"AndroidNativeManager", 1}, {"AnalyticsHandler", 2}, {"TimelineController", 3}, {"NetworkManager", 4},
    {"SceneManager", 5}, {"AuthManager", 6}, {"IRVManager", 7}, {"PopupManager", 8}, {"FacebookManager", 9},
    {"GameStartDataSetter", 10}, {"OrientationManager", 11}, {"Main", 12}, {"LocalDataManager", 13},
    {"FirebaseInit", 14}, {"IAPManager", 15}, {"IAPPurchaseProvider", 16}, {"PurchaseConsumeManager", 17},
    {"CrossPromotionManager", 18}, {"PetFreeTimeManager", 19}, {"HeartTimeManager", 20}, {"AppleLoginMgr", 21},
    {"NoticeManager", 22}, {"ADConditionManager", 23}, {"GamePromotionManager", 24}, {"AdsPoolMgr", 25},
    {"AdsDataMgr", 26}, {"HoneyBoostManager", 27}, {"PiggyBankManager", 28}, {"PiggyBankDataManager", 29},
    {"GameEventManager", 30}, {"ZendeskCustomerServiceManager", 31}, {"AppTrackingTransparencyManager", 32},
    {"AuthenticationServices", 33}, {"CoroutineManager", 34}, {"CameraManager", 35}, {"CanvasReference", 36},
    {"ZendeskPrefabInfo", 37}, {"ScriptableObjectManager", 38},
};
const std::vector<std::pair<const char*, int>> kMapSlotNames = {
    {"TutorialManagerForWorldMap", 1}, {"WorldMapEffectManager", 2}, {"WorldMapSetter", 3},
    {"Camera3DScroller", 4}, {"BtnsSetter", 5}, {"TextPrinterForWorldMap", 6},
};

// The board's parts by name and whether each holds a live object.
std::vector<std::pair<std::string, bool>> BoardSlots(const BoardParts& p) {
    return {{"setter", !p.setter.expired()},         {"finder", !p.finder.expired()},
            {"field", !p.field.expired()},           {"shootQueue", !p.shootQueue.expired()},
            {"destroy", !p.destroy.expired()},       {"shootManager", !p.shootManager.expired()},
            {"destroyBubble", !p.destroyBubble.expired()}, {"canonTop", !p.canonTop.expired()},
            {"aimLine", !p.aimLine.expired()},       {"comboManager", !p.comboManager.expired()},
            {"combo", !p.combo.expired()},           {"shotRoad", !p.shotRoad.expired()},
            {"shootLink", !p.shootLink.expired()},   {"launcherExtras", !p.launcherExtras.expired()},
            {"clear", !p.clear.expired()},           {"effects", !p.effects.expired()},
            {"score", !p.score.expired()},           {"banner", !p.banner.expired()},
            {"clearLink", !p.clearLink.expired()},   {"effectLink", !p.effectLink.expired()}};
}

// The collaborator named in a "[Wiring] <who> goes on without its <what>" line.
std::string AbsentWhat(const std::string& line) {
    const std::string marker = " goes on without its ";
    const size_t at = line.find(marker);
    return at == std::string::npos ? std::string() : line.substr(at + marker.size());
}
// What the components said they go on without that no subsystem to come
// will bring.
const std::set<std::string> kPendingAbsences = {"ad rules", "ad pool", "stopwatches", "piggy bank", "honey boost",
                                                "banner ads", "app events"};

class WholeGameWiringTest : public GameBootFixture {
protected:
    // Every binding of a built subsystem that is missing now, by name.
    std::vector<std::string> Unbound(bool inPlay) {
        std::vector<std::string> missing;
        std::set<std::string> placeholders;
        for (const auto& line : H().Log().Lines(engine::LogLevel::Info)) {
            const std::string prefix = "[Boot] ", suffix = " is not built yet; the game goes on without it.";
            if (line.text.rfind(prefix, 0) == 0 && line.text.size() > prefix.size() + suffix.size() &&
                line.text.compare(line.text.size() - suffix.size(), suffix.size(), suffix) == 0)
                placeholders.insert(line.text.substr(prefix.size(), line.text.size() - prefix.size() - suffix.size()));
        }
        for (const auto& [name, value] : kRootSlotNames) {
            const bool filled = Root::Declarations::Has(static_cast<Root::Slot>(value)) && !placeholders.count(name);
            if (!filled && !kPendingRootSlots.count(name)) missing.push_back(std::string("root slot ") + name);
            if (filled && kPendingRootSlots.count(name))
                missing.push_back(std::string("root slot ") + name + " is filled now: take it off the pending list");
        }
        for (const auto& [name, value] : kMapSlotNames) {
            const bool filled = MapSlots::Declarations::Has(static_cast<MapSlots::Slot>(value));
            if (!filled && !kPendingMapSlots.count(name)) missing.push_back(std::string("world-map slot ") + name);
        }
        for (const auto& port : Ports::DeclaredPorts()) {
            const std::string name = port.name();
            if (!port.isBound() && !kPendingPorts.count(name)) missing.push_back("port " + name);
            if (port.isBound() && kPendingPorts.count(name))
                missing.push_back("port " + name + " is bound now: take it off the pending list");
        }
        if (inPlay) {
            for (const auto& slot : LevelParts::Active().Slots())
                if (!slot.bound && !kPendingLevelSlots.count(slot.name)) missing.push_back("level slot " + slot.name);
            for (const auto& [name, bound] : BoardSlots(BoardParts::Active()))
                if (!bound) missing.push_back("board slot " + name);
        }
        for (const auto& line : H().Log().Lines(engine::LogLevel::Warning)) {
            const std::string what = AbsentWhat(line.text);
            if (line.text.rfind("[Wiring]", 0) == 0 && !kPendingAbsences.count(what)) missing.push_back(line.text);
        }
        return missing;
    }
    static std::string Join(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += "  " + line + "\n";
        return text;
    }
    bool WaitForPlay() {
        return StepUntilReal([] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY;
        });
    }
};

TEST_F(WholeGameWiringTest, EveryBindingOfABuiltSubsystemIsThereFromTheBootThroughALevel) {
    Wiring::ForgetAbsences();
    BootToTitle();
    EXPECT_EQ(Join(Unbound(false)), "") << "at the title";
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_EQ(Join(Unbound(true)), "") << "in the play scene";
    auto outcome = LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); }).PlayToTheEnd(60);
    ASSERT_TRUE(outcome.won);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    Advance(2.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    Advance(1.0);
    EXPECT_EQ(Join(Unbound(false)), "") << "back on the world map";
    EXPECT_EQ(AllErrorLines(), "");
}

// Every popup of the catalogue has its template once the game has booted:
// no button of the game meets the message popup standing in for one.
TEST_F(WholeGameWiringTest, EveryPopupOfTheCatalogueHasItsTemplate) {
    BootToTitle();
    if (HasFatalFailure()) return;
    const PopupConstants& catalogue = Popups()->Constants();
    std::string missing;
    for (const auto& [type, info] : catalogue.PopupPrefabNamesByType())
        if (info && !PoolUtils::GetGeneralPool().HasTemplate(info->PrefabName))
            missing += info->PrefabName + " ";
    for (const auto& [type, info] : catalogue.PromotionPopupPrefabNamesByType())
        if (info && !PoolUtils::GetEventPool().HasTemplate(info->PrefabName)) missing += info->PrefabName + " ";
    EXPECT_EQ(missing, "");
}

// Each binding taken away is named by the check: a slot of the persistent
// root, a port, a service the play scene's parts take.
TEST_F(WholeGameWiringTest, ABindingTakenAwayIsNamed) {
    Wiring::ForgetAbsences();
    BootToTitle();
    ASSERT_EQ(Join(Unbound(false)), "");
    Root::Declarations::Remove(Root::Slot::HeartTimeManager);
    FZ2::Ports::Port<FZ2::Ports::IHeartTime>::Unbind();
    Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<IGameInfoRequest>());
    // No first-level tutorial: the level plays at once.
    for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    const std::string missing = Join(Unbound(true));
    EXPECT_NE(missing.find("root slot HeartTimeManager\n"), std::string::npos) << missing;
    EXPECT_NE(missing.find("port IHeartTime\n"), std::string::npos) << missing;
    EXPECT_NE(missing.find("level slot gameInfo\n"), std::string::npos) << missing;
    EXPECT_NE(missing.find("[Wiring] GamePlay_Main goes on without its game-info request\n"), std::string::npos) << missing;
}

}  // namespace
