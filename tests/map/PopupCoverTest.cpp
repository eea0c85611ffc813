// Every popup of the game covered by a stacked popup and given back: each
// is opened where the game opens it (the world map or the play scene), a
// message popup and then the connection-lost popup are stacked over it as
// the game server's errors stack them, and each is closed by its own
// button. The covered popup must come back as it was left: the same texts
// and buttons, nothing paid, recorded or reported a second time, no error
// logged and no scene change. In the whole game: a new player's won level
// with the connection-lost popup over its level-completed popup, and the
// check that every popup template the booted game has a row in the table.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "app/state/GameStartDataSetter.h"
#include "app/state/IRVManager.h"
#include "board/core/GamePlayDatas.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Canvas.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/scene/PlayScene.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/NeighbourServices.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "store/StoreInstall.h"
#include "store/economy/TokenShopInfoManager.h"
#include "store/services/StoreParts.h"
#include "map/MapServices.h"
#include "map/camera/Camera3DScroller.h"
#include "map/events/EventParts.h"
#include "map/events/EventsWiring.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/PiggyBankManager.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "map/flow/LevelFlowServices.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/flow/Popup_Levelstart.h"
#include "map/pets/PetsInstall.h"
#include "map/scene/WorldMap.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "net/login/Protocol_m_json_version.h"
#include "store/system/DeleteAccountPopups.h"
#include "store/system/SystemInstall.h"
#include "store/system/SystemParts.h"
#include "net/social/FacebookManager.h"
#include "store/social/Popup_AskForLives_Scrollable.h"
#include "store/social/Popup_Rankbox_Scrollable.h"
#include "store/social/SocialInstall.h"
#include "store/social/SocialParts.h"
#include "ads/game/offers/AdOfferPopups.h"
#include "ads/game/offers/RetrySpin.h"
#include "support/GameBootFixture.h"
#include "support/MapTestFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using FZ2::Game::SceneType;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// ---- The table: every popup template of the game, opened as the game opens it

struct CoverRow {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores. Rows that share a type are told apart by it, as
    // QuitOnTheMap and QuitInPlay are.
    const char* name;
    // Names both the template to open and the popup object the test looks up again after each
    // cover. One type may have several rows, for instance one for each scene it opens in.
    PopupType type;
    // Picks the way in: GamePlay goes through the map into level 1, anything else stops at the
    // map. The test also checks that opening the popup did not leave this scene.
    SceneType scene;  // WorldMap or GamePlay
    // Opens the popup (after any state its opener sets).
    std::function<void(PopupManager&)> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages. Without it the parameter would be printed as raw bytes, which say nothing about the
// popup.
void PrintTo(const CoverRow& row, std::ostream* out) { *out << row.name; }

// The argument travels as std::any, which gives a value back only under its exact stored type.
// That is why a row spells out int64_t{...} or a payload struct: a plain int would be a different
// type to the popup. With no argument the popup gets an empty any.
void Open(PopupManager& popups, PopupType type, std::any argument = {}) { popups.TurnOn(type, std::move(argument)); }

// A level decided as the play scene decides it, and its result popup.
std::function<void(PopupManager&)> AfterLevel(PopupType type, PlayState state) {
    // Captures by value because the returned function is kept in the static table and runs long
    // after this call is over. The state is set before the popup opens, as EnterLevel leaves the
    // level in STATE_READY and a result popup should find it decided.
    return [type, state](PopupManager& popups) {
        GamePlayDatas::SetState(state, "the test sets it");
        Open(popups, type);
    };
}

// The popup type goes in twice, as the popup to open and inside the payload, so one parameter
// keeps the two equal. The payload is built anew on each opening, and its third member stays
// empty.
std::function<void(PopupManager&)> Offer(AdsEventType id, PopupType type) {
    return [id, type](PopupManager& popups) { Open(popups, type, AdPopupPayload{id, type, {}}); };
}
// Passes a default-made PopupPayload, which is not the same as passing nothing: the std::any then
// holds a value of that type instead of being empty.
std::function<void(PopupManager&)> Result(PopupType type) {
    return [type](PopupManager& popups) { Open(popups, type, PopupPayload()); };
}

// Built once, on the first call, and then shared by the test instantiation and by the check of the
// table against the booted game. Adding a row is therefore enough to get a new cover test and to
// satisfy that check.
const std::vector<CoverRow>& CoverRows() {
    static const std::vector<CoverRow> rows = {
        {"LevelStart", PopupType::LevelStart, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::LevelStart, LevelStartPopupPayload(1)); }},
        {"Unlock", PopupType::Unlock, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::Unlock); }},
        {"Congratulations", PopupType::Congratulations, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::Congratulations); }},
        {"Update", PopupType::Update, SceneType::WorldMap,
         [](PopupManager& p) {
             Open(p, PopupType::Update, Network::UpdatePopupPayload{false, true, "A new version is out."});
         }},
        {"QuitOnTheMap", PopupType::Quit, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::Quit); }},
        {"SimpleMsg", PopupType::SimpleMsg, SceneType::WorldMap,
         [](PopupManager& p) { p.Show_MsgPopup_OK("Notice", "Your gift has arrived!", nullptr, false); }},
        {"ConnectLost", PopupType::ConnectLost, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::ConnectLost); }},
        {"CommingSoon", PopupType::CommingSoon, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::CommingSoon); }},
        {"Completed", PopupType::Completed, SceneType::GamePlay,
         [](PopupManager& p) {
             // Raises the score past score_A before the level is declared won. With a score_A of
             // 1000 it adds 1001; should score_A carry a fraction, the cast drops it and the + 1
             // still goes beyond it.
             auto score = Voxtel::Manager::Get<GamePlay_ScoreManager>();
             if (score) score->AddScore(static_cast<int>(score->score_A) + 1);
             // AfterLevel only returns a function, so it is called here at once with the manager.
             // It comes after the score is added because the popup opens inside this call.
             AfterLevel(PopupType::Completed, GamePlayDatas::STATE_SUCCESS)(p);
         }},
        {"Failed", PopupType::Failed, SceneType::GamePlay, AfterLevel(PopupType::Failed, GamePlayDatas::STATE_FAILED)},
        {"FailedLowPoint", PopupType::FailedLowPoint, SceneType::GamePlay,
         AfterLevel(PopupType::FailedLowPoint, GamePlayDatas::STATE_FAILED)},
        {"StuckHoneyDipper", PopupType::StuckHoneyDipper, SceneType::GamePlay,
         AfterLevel(PopupType::StuckHoneyDipper, GamePlayDatas::STATE_FAILED)},
        {"StuckLongGuideLine", PopupType::StuckLongGuideLine, SceneType::GamePlay,
         AfterLevel(PopupType::StuckLongGuideLine, GamePlayDatas::STATE_FAILED)},
        {"StuckRainbow", PopupType::StuckRainbow, SceneType::GamePlay,
         AfterLevel(PopupType::StuckRainbow, GamePlayDatas::STATE_FAILED)},
        {"StuckSwatter", PopupType::StuckSwatter, SceneType::GamePlay,
         AfterLevel(PopupType::StuckSwatter, GamePlayDatas::STATE_FAILED)},
        {"StuckFireball", PopupType::StuckFireball, SceneType::GamePlay,
         AfterLevel(PopupType::StuckFireball, GamePlayDatas::STATE_FAILED)},
        {"QuitInPlay", PopupType::Quit, SceneType::GamePlay, [](PopupManager& p) { Open(p, PopupType::Quit); }},
        {"HoneyStore", PopupType::HoneyStore, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::HoneyStore); }},
        {"HoneyStoreInPlay", PopupType::HoneyStore, SceneType::GamePlay,
         [](PopupManager& p) { Open(p, PopupType::HoneyStore); }},
        {"LifeStore", PopupType::LifeStore, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::LifeStore); }},
        {"LifeAds", PopupType::LifeAds, SceneType::WorldMap, Result(PopupType::LifeAds)},
        {"TokenExchangeStore", PopupType::TokenExchangePopup, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::TokenExchangePopup); }},
        {"StarterPack", PopupType::StarterPack, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::StarterPack); }},
        {"DailyBonus", PopupType::DailyBonus, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::DailyBonus); }},
        {"TimedSale", PopupType::DefaultPromotion, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::DefaultPromotion); }},
        {"Settings", PopupType::Settings, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::Settings); }},
        {"SettingsInPlay", PopupType::Settings, SceneType::GamePlay, [](PopupManager& p) { Open(p, PopupType::Settings); }},
        {"NoticeWindow", PopupType::NoticeWindow, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::NoticeWindow); }},
        {"CommingSoonStage", PopupType::CommingSoon_Stage, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::CommingSoon_Stage); }},
        {"RateMe", PopupType::RateMe, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::RateMe); }},
        {"CrossPromotion", PopupType::CrossPromotion, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::CrossPromotion); }},
        {"DeleteAccountWant", PopupType::DeleteAccountWant, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::DeleteAccountWant); }},
        {"DeleteAccountConfirm", PopupType::DeleteAccountConfirm, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::DeleteAccountConfirm); }},
        {"DeleteAccountLeft", PopupType::DeleteAccountLeft, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::DeleteAccountLeft, int64_t{6 * 86400 + 5 * 3600}); }},
        {"DeleteAccountComplete", PopupType::DeleteAccountComplete, SceneType::WorldMap,
         [](PopupManager& p) {
             Open(p, PopupType::DeleteAccountComplete, SystemPopups::DeleteAccountData{SystemPopups::DeleteAccountType::Apply});
         }},
        // The friends popups as a player without a social login meets them.
        {"AskForLives", PopupType::AskForLives_Scrollable, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::AskForLives_Scrollable); }},
        {"MessageCenter", PopupType::MessageCenter_Scrollable, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::MessageCenter_Scrollable); }},
        {"Invite", PopupType::Invite_Scrollable, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::Invite_Scrollable); }},
        // The live events' popups.
        {"HoneyBoost", PopupType::HoneyBoost, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::HoneyBoost); }},
        {"HoneyBoostAfterAWin", PopupType::HoneyBoost, SceneType::GamePlay,
         [](PopupManager& p) {
             // The active parts hold the manager weakly, and the fixture's honeyBoost_ keeps it
             // alive, so lock() gives a usable pointer here. The result is set before the opening,
             // so the popup starts with the win already known.
             Events::EventParts::Active().honeyBoost.lock()->SetIngameResult(true);
             Open(p, PopupType::HoneyBoost, PlayHoneyBoostPayload{true});
         }},
        {"HoneyBoostNotice", PopupType::HoneyBoostNotice, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::HoneyBoostNotice); }},
        {"PiggyBankPackage", PopupType::PiggyBankPackage, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::PiggyBankPackage); }},
        {"PiggyBankCollect", PopupType::PiggyBankCollect, SceneType::GamePlay,
         [](PopupManager& p) { Open(p, PopupType::PiggyBankCollect); }},
        {"Rankbox", PopupType::Rankbox_Scrollable, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::Rankbox_Scrollable, LevelStartPopupPayload(1)); }},
        {"RankboxVertical", PopupType::Rankbox_Scrollable_Vertical, SceneType::WorldMap,
         [](PopupManager& p) {
             // This popup opens without a payload and is told its level afterwards through
             // ShowLevel, unlike the Rankbox row, which hands the level over while opening.
             Open(p, PopupType::Rankbox_Scrollable_Vertical);
             if (auto* list = p.GetPopup<Social::Popup_Rankbox_Scrollable_Vertical>(PopupType::Rankbox_Scrollable_Vertical))
                 list->ShowLevel(1);
         }},
        {"AskForTokens", PopupType::AskForTokens_Scrollable, SceneType::WorldMap,
         [](PopupManager& p) {
             // The friend list is filled as part of opening, so that it already stands in the
             // snapshot taken before the first cover. Filled later, it would look like a change
             // made by covering.
             Open(p, PopupType::AskForTokens_Scrollable);
             if (auto* ask = p.GetPopup<Social::Popup_AskForTokens_Scrollable>(PopupType::AskForTokens_Scrollable))
                 ask->SetFriendList();
         }},
        {"DailySpin", PopupType::DailySpin, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::DailySpin); }},
        // The rewarded-ad offers and their results, as the offer rules open them.
        {"AdBonusItem", PopupType::AD_BonusItem, SceneType::WorldMap, Offer(AdsEventType::WORLDMAP_FREE_ITEM, PopupType::AD_BonusItem)},
        {"AdPrettyPlease", PopupType::AD_PrettyPlease, SceneType::WorldMap,
         Offer(AdsEventType::PRETTY_PLEASE_WATCH, PopupType::AD_PrettyPlease)},
        {"AdSurpriseFreeGift", PopupType::AD_SurpriseFreeGift, SceneType::GamePlay,
         Offer(AdsEventType::LEVEL_FAIL_SURPRISE_GIFT, PopupType::AD_SurpriseFreeGift)},
        {"AdWaitDontLeave", PopupType::AD_WaitDontLeave, SceneType::WorldMap,
         Offer(AdsEventType::DONT_LEAVE_NEWBIE_GIFT, PopupType::AD_WaitDontLeave)},
        {"AdDontWorryLine", PopupType::AD_DontWorryLinePopup, SceneType::GamePlay,
         Offer(AdsEventType::LEVEL_FAIL_FREE_ITEM, PopupType::AD_DontWorryLinePopup)},
        {"AdDontWorryRainbow", PopupType::AD_DontWorryRainbowPopup, SceneType::GamePlay,
         Offer(AdsEventType::LEVEL_FAIL_FREE_ITEM, PopupType::AD_DontWorryRainbowPopup)},
        {"AdBonusItemResult", PopupType::AD_BonusItemResult, SceneType::WorldMap, Result(PopupType::AD_BonusItemResult)},
        {"AdSurpriseFreeGiftResult", PopupType::AD_SurpriseFreeGiftResult, SceneType::GamePlay,
         Result(PopupType::AD_SurpriseFreeGiftResult)},
        {"AdWaitDontLeaveResult", PopupType::AD_WaitDontLeaveResult, SceneType::WorldMap,
         Result(PopupType::AD_WaitDontLeaveResult)},
        {"AdDontWorryLineResult", PopupType::AD_DontWorryLineResultPopup, SceneType::GamePlay,
         Result(PopupType::AD_DontWorryLineResultPopup)},
        {"AdDontWorryRainbowResult", PopupType::AD_DontWorryRainbowResultPopup, SceneType::GamePlay,
         Result(PopupType::AD_DontWorryRainbowResultPopup)},
        {"AdWelcomeBack", PopupType::AD_WelcomeBack, SceneType::WorldMap, [](PopupManager& p) { Open(p, PopupType::AD_WelcomeBack); }},
        {"AdRetrySpin", PopupType::AD_RetrySpinPopup, SceneType::GamePlay,
         [](PopupManager& p) { Open(p, PopupType::AD_RetrySpinPopup); }},
        {"FrimpoFriends", PopupType::FrimpoFriends, SceneType::WorldMap,
         [](PopupManager& p) { Open(p, PopupType::FrimpoFriends); }},
    };
    return rows;
}

// ---- What a covered popup must keep

// The popup's object as the player sees it: every object under it with its
// active flag and its text.
std::string Look(engine::GameObject* object, const std::string& indent = "") {
    // Walks the tree depth first and writes one line per object, two spaces deeper per level, for
    // example a popup line followed by an indented button line with (hidden) after it. Comparing
    // whole strings lets a failure show which object differs. Only names, own active flags, UIText
    // texts and the order of children count; a moved or recoloured object goes unnoticed.
    if (!object) return "<none>";
    // Uses the object's own flag and not its state in the hierarchy, so hiding a parent marks that
    // one line and leaves the lines of its children as they were.
    std::string text = indent + object->Name() + (object->ActiveSelf() ? "" : " (hidden)");
    if (auto* label = object->GetComponent<engine::UIText>()) text += " \"" + label->Text() + "\"";
    text += "\n";
    for (engine::GameObject* child : object->Children()) text += Look(child, indent + "  ");
    return text;
}

// Takes the place of the game's report service and only counts the calls. A step that runs twice
// when a popup is given back then shows up as a higher number in Observed.
class CountingReports : public IGameDataReport {
public:
    int starts = 0, ends = 0, itemUses = 0;
    void RequestWhenGameStart(const std::string&) override { ++starts; }
    void RequestWhenGameEnd(const LevelOutcome&) override { ++ends; }
    // Answers that no game end is waiting, so a caller that asks first gets no reason from here to
    // hold a repeated report back, and the repeat would be counted.
    bool IsGameEndQueued(const LevelOutcome&) override { return false; }
    void RequestWhenItemUse(const std::string&, const std::string&, const std::string&) override { ++itemUses; }
};

// What the popups' steps may change: the reports, the player's counters and
// results, the world-map state the level leaves, the scene.
std::string Observed(const CountingReports& reports) {
    // Packs everything into one string, so a single comparison covers it all and a failure shows
    // the changed value by its label. The reports part reads starts/ends/item uses, so 1/0/0 is
    // one game start and nothing else.
    std::string text = "reports " + std::to_string(reports.starts) + "/" + std::to_string(reports.ends) + "/" +
                       std::to_string(reports.itemUses);
    // A record that cannot be loaded adds no text instead of a made-up value. One that appears or
    // vanishes between two snapshots therefore still changes the string.
    if (auto user = LocalDataManager::Load_USER_INFO())
        text += ", level " + std::to_string(user->gid) + ", tokens " + std::to_string(user->ticket) + ", honey " +
                user->fb_credit.value_or("");
    if (auto info = LocalDataManager::Load_LOCAL_INFO()) text += ", lives " + std::to_string(info->heart);
    // Needs the record, its dictionary and an entry for level 1, the level EnterLevel plays. Until
    // such an entry exists the stars are left out, so writing the first one counts as a change
    // too.
    if (auto games = LocalDataManager::Load_USER_GAME(); games && games->USER_GAME_Dic)
        if (auto found = games->USER_GAME_Dic->Find("1")) text += ", level 1 stars " + (*found)->star_point.value_or("");
    text += ", map state " + std::to_string(static_cast<int>(GameStartDatas::currentWorldMapState));
    text += ", failures " + std::to_string(GameStartDatas::continuingFailedCount);
    auto scenes = Voxtel::Manager::Get<Game::SceneManager>();
    // Takes the scene from two sources, the scene manager's type and the engine's active scene
    // name, so a change seen by only one of them is still caught. Without a scene manager the type
    // reads -1.
    text += ", scene " + std::to_string(scenes ? static_cast<int>(scenes->GetCurrentSceneType()) : -1) + " " +
            engine::Engine::Instance().Scenes().ActiveName();
    return text;
}

// Adds the parameter through WithParamInterface because the test base already comes from
// MapTestFixture; TestWithParam would bring in a second one.
class PopupCoverTest : public MapTestFixture, public ::testing::WithParamInterface<CoverRow> {
protected:
    // Builds the rig from the bottom up: the harness first, then the scene and popup managers,
    // then the templates and the parts that point at them. No scene is loaded here; the test does
    // that through EnterMap or EnterLevel once everything is registered.
    void SetUp() override {
        MapTestFixture::SetUp();
        // Built on the harness, so it can only be made after the base class has set up.
        input_ = std::make_unique<engine::InputDriver>(H());
        MapServices::Install();
        PlayScene::Install();
        LevelFlowServices::Install();
        GameStartDataSetter().SetMapPositionData();
        scenes_ = std::make_shared<Game::SceneManager>();
        // Registers the same object the fixture holds. Code that looks the manager up by type,
        // Observed included, then sees the scene changes the test makes through scenes_.
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<Game::SceneManager>(),
                                                 Voxtel::ServiceInstance::Owned<Game::SceneManager>(scenes_));
        auto* kept = H().CreateObject("PersistentManagerSystem");
        // The popup layer sits on this object and has to outlive scene loads: a play-scene row
        // goes through the map first and then into the level. Without this the layer would go with
        // the scene it was made in.
        kept->KeepAcrossScenes();
        layer_ = PopupLayerComponent::Create(kept);
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] { return false; });
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<PopupManager>(),
                                                 Voxtel::ServiceInstance::Owned<PopupManager>(popups_));
        // Registered before any scene loads, so the reports made while a level starts are already
        // counted when the first snapshot is taken.
        reports_ = std::make_shared<CountingReports>();
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<IGameDataReport>(),
                                                 Voxtel::ServiceInstance::Owned<IGameDataReport>(reports_));
        // A popup can only be opened here if its template is registered in this method. A new row
        // whose popup belongs to another install needs that install's registration added below as
        // well.
        ShellPopupTemplates::Register();
        LevelFlowServices::RegisterTemplates();
        // The store's popups with the parts they are built with.
        connectivity_ = std::make_shared<IRVManager>();
        // The active parts are shared by the whole process, so they start from a fresh value and
        // nothing from an earlier test remains. The piggy bank members are filled further down,
        // once those objects exist.
        StoreParts::Active() = StoreParts{};
        StoreParts::Active().popups = popups_;
        StoreParts::Active().connectivity = connectivity_;
        StoreParts::Active().tokenShop = GameDataManager::TokenShopInfo();
        StoreInstall::RegisterTemplates();
        SystemPopups::SystemInstall::RegisterTemplates();
        SystemPopups::SystemParts::Active().popups = popups_;
        SystemPopups::SystemParts::Active().scenes = scenes_;
        Social::SocialInstall::RegisterTemplates();
        // The ad offers' popups, with offer rules that have no offers (this rig has no ads backend).
        offers_ = std::make_shared<ADConditionManager>(nullptr);
        OfferPopupParts::Active().conditions = offers_;
        AdOfferPopups::RegisterTemplates();
        RetrySpin::RegisterTemplate();
        // The live events, with a honey boost and a piggy bank running.
        Events::EventsWiring::RegisterTemplates();
        honeyBoost_ = std::make_shared<Events::HoneyBoostManager>(Events::EventClock::Engine(), [] { return 50; });
        // The event's time window opens at 0 and closes so far ahead that the boost does not run
        // out in the middle of a test.
        honeyBoost_->InitHoneyBoost(nlohmann::ordered_json{{"m_evt_idx", 1}, {"start_time", 0}, {"end_time", 4102444800},
                                                          {"min_level", 1}, {"userinfo", {{"evt_grade", 1}}}});
        piggyData_ = std::make_shared<Events::PiggyBankDataManager>();
        piggyData_->Init(Events::JSON_PiggyBankEventData{1, 4.99f, 1, 50, 500, 1000, 650});
        piggy_ = std::make_shared<Events::PiggyBankManager>(piggyData_, Events::EventClock::Engine(), [] { return 50; });
        promotion_ = std::make_shared<Events::GamePromotionManager>();
        // The honey store shows the piggy bank's jar.
        StoreParts::Active().piggyBank = piggy_;
        // Set this late because the piggy bank objects have only just been built, yet before any
        // row opens the honey store.
        StoreParts::Active().piggyData = piggyData_;
        Events::EventParts events;
        events.honeyBoost = honeyBoost_;
        events.piggyBank = piggy_;
        events.piggyData = piggyData_;
        events.promotion = promotion_;
        events.popups.Wire(popups_, "the cover test", "popup manager");
        // Moves the local parts into the shared place, so events must not be used after this line.
        // A part added later has to be assigned above it.
        Events::EventParts::SetActive(std::move(events));
        PetsInstall::RegisterTemplates();
        PetsInstall::Wire(false);
        facebook_ = std::make_shared<Social::FacebookManager>();  // no social login
        // The members are given by position. The last five are left empty, and putting a new one
        // in the middle would shift those after it.
        Social::SocialParts::Wire({facebook_, popups_, [] { return true; }, {}, {}, {}, {}, {}});
        Game::SceneBuilder::RegisterScenes(H().GetEngine().Scenes());
        // From here on, values that live longer than one test are put back to a known start. A row
        // that fails a level could otherwise hand its failure count to the next row, and the
        // result would depend on the order in which the tests run.
        GamePlayDatas::currentPlayLevel = 0;
        GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
        GameStartDatas::continuingFailedCount = 0;
        SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        Btn_Play::heartTakenForLevel = 0;
        // Marks the tutorial of each stage key as already seen, so the rows meet their popups
        // without a tutorial in front of them.
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
    }
    // Empties the shared holders so the next test does not find this one's objects in them. The
    // popup manager and the input driver are let go before the base class tears the harness down,
    // since both were built on top of it.
    void TearDown() override {
        OfferPopupParts::Active() = OfferPopupParts{};
        Events::EventParts::SetActive({});
        Social::SocialParts::Reset();
        popups_.reset();
        input_.reset();
        StoreParts::Active() = StoreParts{};
        MapTestFixture::TearDown();
    }

    // A scene load takes several frames, so this waits for two things: the manager reporting the
    // map and the WorldMap object being there. The ASSERT leaves only this helper, which is why
    // the test asks HasFatalFailure afterwards.
    void EnterMap() {
        scenes_->LoadScene(SceneType::WorldMap);
        ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(SceneType::WorldMap) && Find<WorldMap>(); }, 300));
        H().Step(3);
        // Closes whatever the map opened by itself on arrival. The row's popup then starts alone,
        // which the later checks for an empty stack rely on.
        popups_->TurnOffAll(false);
    }
    // From the map into level 1, until the player may shoot.
    void EnterLevel() {
        // Goes into the level the way a player does, by tapping the level on the map and then the
        // play button, instead of loading the play scene directly. Whatever the start of a level
        // spends or reports has then happened before the first snapshot.
        EnterMap();
        Stage_X* stage = Find<WorldMapSetter>()->StageOf(1);
        engine::Camera* camera = Find<Camera3DScroller>()->camera3D.Get();
        // The level's ball is an object in the 3D map and has no screen rectangle, so its world
        // position is projected through the map's own camera to find the point to tap.
        const engine::Vec3 p = camera->WorldToScreenPoint(stage->levelBalls[0].Get()->GetGameObject()->Position());
        input_->Tap(p.x, p.y);
        H().Step(30);
        ASSERT_TRUE(popups_->IsPopupOpened(PopupType::LevelStart));
        Tap(PopupType::LevelStart, "Btn_Play");
        ASSERT_TRUE(H().StepUntil([this] { return scenes_->IsCurrentScene(SceneType::GamePlay); }, 300));
        // (This rig has no scene-change cover to close the popups.)
        popups_->TurnOffAll(false);
        ASSERT_TRUE(H().StepUntil(
            [this] {
                // All four must hold at once: the score manager exists (the Completed row needs
                // it), no popup is open, the level is ready for a shot, and no in-game popup is in
                // progress. Opening a row's popup earlier would mix it with the level's own
                // opening steps.
                return Voxtel::Manager::Get<GamePlay_ScoreManager>() && !popups_->IsPopupOpened() &&
                       GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
                       GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE;
            },
            1500));
        H().Step(5);
    }
    // Taps the middle of a button of the open popup, by its name.
    void Tap(PopupType type, const char* name) {
        // Searches inside the popup of the given type only. Button names repeat between popups, so
        // a search through the whole scene could find the button of the covered popup instead.
        engine::GameObject* popup = popups_->GetPopupObject(type);
        ASSERT_TRUE(popup) << name;
        engine::GameObject* button = popup->FindInDescendants(name);
        // Asks for the state in the hierarchy, because a button whose own flag is on cannot be
        // tapped while one of its parents is hidden.
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << name;
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        // Sends a real tap to the middle: a button at x 100 with a width of 60 is tapped at x 130.
        // The tap goes through the input path and does not call the button's handler directly.
        input_->Tap(r.x + r.width / 2, r.y + r.height / 2);
        H().Step(2);
    }

    // Stacks `cover` over the open popup (as the game server's errors do),
    // closes it with its button and checks that the popup below came back
    // as it was left.
    void CoverAndGiveBack(const CoverRow& row, PopupType cover, const char* closeButton) {
        // This helper runs twice in each test, so the trace tells which of the two covers a
        // failure belongs to.
        SCOPED_TRACE(std::string("covered by ") + std::string(PopupTypeName(cover)));
        // The pointer is kept across the whole cover, and the checks below read this same object.
        // They thus expect the covered popup to be hidden and shown again, not destroyed and
        // rebuilt.
        engine::GameObject* object = popups_->GetPopupObject(row.type);
        ASSERT_TRUE(object);
        // The snapshots are taken anew on each call, so the second cover is compared with what the
        // first one left. Errors are compared as a count, which keeps those logged before the
        // cover out of the result.
        const std::string look = Look(object);
        const std::string before = Observed(*reports_);
        const size_t errors = H().Log().Count(engine::LogLevel::Error);

        // The message popup has its own opener because it needs a title and a text. In both
        // branches the last argument, true, asks for the popup to be stacked over the open one.
        if (cover == PopupType::SimpleMsg)
            popups_->Show_MsgPopup_OK("Notice", "The game server is busy.\nPlease try again.", nullptr, true);
        else
            popups_->TurnOn(cover, {}, true);
        H().Step(10);
        ASSERT_TRUE(popups_->IsPopupOpened(cover));
        // When the row is itself a message or connection-lost popup, cover and covered are of one
        // type and share one object. That object stays active showing the cover, so the check for
        // a hidden popup does not apply.
        if (cover != row.type) {
            EXPECT_FALSE(object->ActiveSelf()) << "the covered popup is hidden";
        }
        // Compared while the cover is still up, so a step run by covering can be told from one run
        // by giving the popup back, which is compared again below.
        EXPECT_EQ(Observed(*reports_), before) << "covering runs none of its steps";

        Tap(cover, closeButton);
        // Lets the closing finish and gives a delayed step time to run. Compared right after the
        // tap, a late payment or report would be missed.
        H().Advance(1.5);
        EXPECT_EQ(popups_->GetCurrentPopupType(), row.type);
        EXPECT_TRUE(object->ActiveSelf());
        // The type and the active flag prove little when cover and covered are of the same type.
        // An empty stack shows that the waiting popup was really taken off it.
        EXPECT_EQ(popups_->StackSize(), 0u);
        // For the SimpleMsg row under a SimpleMsg cover this is the telling check: one object
        // showed both messages, so the text must be back to "Your gift has arrived!" and not still
        // the one about the busy server.
        EXPECT_EQ(Look(object), look) << "it comes back as it was left";
        EXPECT_EQ(Observed(*reports_), before) << "nothing is repeated and the scene stays";
        EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), errors) << "no error (a missing payload, say)";
    }

    // A plain pointer, because the component belongs to the kept scene object. It must not be used
    // once the harness is torn down.
    PopupLayerComponent* layer_ = nullptr;
    std::shared_ptr<PopupManager> popups_;
    std::shared_ptr<CountingReports> reports_;
    std::shared_ptr<Social::FacebookManager> facebook_;
    std::unique_ptr<engine::InputDriver> input_;
    std::shared_ptr<Game::SceneManager> scenes_;
    std::shared_ptr<IRVManager> connectivity_;
    std::shared_ptr<ADConditionManager> offers_;
    // Has to stay a member: the active event parts refer to it weakly, and the row for the boost
    // after a win locks that reference without checking it.
    std::shared_ptr<Events::HoneyBoostManager> honeyBoost_;
    std::shared_ptr<Events::PiggyBankDataManager> piggyData_;
    std::shared_ptr<Events::PiggyBankManager> piggy_;
    std::shared_ptr<Events::GamePromotionManager> promotion_;
};

TEST_P(PopupCoverTest, ACoveredPopupComesBackAsItWasLeft) {
    const CoverRow& row = GetParam();
    if (row.scene == SceneType::GamePlay)
        EnterLevel();
    else
        EnterMap();
    // An ASSERT that fails inside EnterMap or EnterLevel ends only that helper. Without this
    // return the row would open its popup in a scene that never came up.
    if (HasFatalFailure()) return;
    row.open(*popups_);
    // The snapshot must be of a popup at rest. Taken while an effect still switches objects on or
    // changes a text, it would differ from the later look though covering did nothing wrong.
    H().Advance(3.0);  // its opening effects (the stars of a won level) are over
    ASSERT_TRUE(popups_->IsPopupOpened(row.type));
    ASSERT_TRUE(scenes_->IsCurrentScene(row.scene));

    // The two covers follow one another and are never open together. The second one therefore also
    // shows that a popup already given back once can be covered again.
    CoverAndGiveBack(row, PopupType::SimpleMsg, "Btn_Yes");
    CoverAndGiveBack(row, PopupType::ConnectLost, "Btn_Close");
}

// Makes one test per row, named for example
// EveryPopup/PopupCoverTest.ACoveredPopupComesBackAsItWasLeft/LevelStart, so a single popup can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupCoverTest, ::testing::ValuesIn(CoverRows()),
                         [](const ::testing::TestParamInfo<CoverRow>& info) { return std::string(info.param.name); });

// ---- The whole game

class PopupCoverGameTest : public GameBootFixture {
protected:
    // Checks both because CURRENT_STATE is static and says nothing about whether the play scene's
    // shooting manager exists yet.
    bool WaitForPlay() {
        return StepUntilReal([] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY;
        });
    }
    // Returns -1 when there is no user record, which keeps a missing record apart from a player
    // with 0 tokens.
    static int32_t Tokens() {
        auto user = LocalDataManager::Load_USER_INFO();
        return user ? user->ticket : -1;
    }
};

// A new player wins level 1; while the level-completed popup shows, the
// connection fails and the connection-lost popup comes over it. Closing
// that one gives the level-completed popup back in the play scene, with
// the tokens paid and the game end reported once; its OK leads to the map.
TEST_F(PopupCoverGameTest, TheConnectionPopupOverTheLevelCompletedPopupLeavesThePlayerInTheLevel) {
    BootToTitle();
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    // The scripted player gets a function that finds the shooting manager and not a pointer to it,
    // so it can look the manager up whenever it needs it.
    auto outcome = LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); })
                       .PlayToTheEnd(60);
    ASSERT_TRUE(outcome.won);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    Advance(2.5);
    // Waits for the outstanding requests before anything is read. A game-end report still on its
    // way would be missing from the count below, and the token balance might not be final.
    ASSERT_TRUE(Drained());
    const int32_t tokens = Tokens();
    const std::string gameEnds = "SELECT gid FROM reports WHERE pt='ge'";
    // Sets the starting point: one report has arrived for the win. The same query after the cover
    // must still give one row, so a repeated report would make it two.
    ASSERT_EQ(standin_.Query(gameEnds).size(), 1u);

    // As the request queue opens it when the game server cannot be reached.
    Popups()->TurnOn(PopupType::ConnectLost, {}, true);
    H().Step(10);
    Shot("completed-covered");
    ASSERT_TRUE(TapPopupButton(PopupType::ConnectLost, "Btn_Close"));
    Advance(1.5);
    EXPECT_TRUE(InScene(SceneType::GamePlay));
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::Completed));
    Shot("completed-given-back");
    // Drains a second time, so that a report or payment repeated by giving the popup back has
    // arrived before the two comparisons.
    ASSERT_TRUE(Drained());
    EXPECT_EQ(Tokens(), tokens);
    EXPECT_EQ(standin_.Query(gameEnds).size(), 1u);

    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));
    EXPECT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); }))
        << AllErrorLines();
    // Compared once more on the map, since the OK button is another place where the tokens could
    // be paid again.
    EXPECT_EQ(Tokens(), tokens);
}

TEST_F(PopupCoverGameTest, EveryPopupTemplateOfTheGameHasARowInTheCoverTable) {
    // Needs the whole game, because the question is which templates the real start-up registers;
    // the fixture above registers its own choice of them.
    BootToTitle();
    std::set<PopupType> inTable;
    // A set, so types with several rows, such as Quit, Settings and HoneyStore, count once.
    for (const CoverRow& row : CoverRows()) inTable.insert(row.type);
    std::string missing;
    // Visits the values from 0 up to AskForTokens_Scrollable and takes that as the highest one. If
    // a popup type with a higher value is added, this bound has to move with it, or the new type
    // is not looked at.
    for (int32_t value = 0; value <= static_cast<int32_t>(PopupType::AskForTokens_Scrollable); ++value) {
        const auto type = static_cast<PopupType>(value);
        if (type == PopupType::All || type == PopupType::None) continue;
        // Collects all the names before checking, so one run lists each popup that still needs a
        // row instead of stopping at the first.
        if (Popups()->IsAvailable(type) && !inTable.count(type)) missing += " " + std::string(PopupTypeName(type));
    }
    EXPECT_EQ(missing, "") << "popups the game has that the cover table leaves out: add a row for each";
    // The other direction: a row whose template the booted game does not register fails here, even
    // though the fixture's own registration lets its cover test run.
    for (PopupType type : inTable) EXPECT_TRUE(Popups()->IsAvailable(type)) << PopupTypeName(type);
}

}  // namespace
