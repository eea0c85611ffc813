/*
 * Runs a PopupManager inside a headless engine and checks what it does to popups, its event stream
 * and the services beside it. Three text records carry the evidence: the rig's journal holds the
 * steps the popups themselves received, events_ holds what a subscriber was told, and the fake
 * services' journal holds tracker, banner and tutorial calls. Tests clear the records just before
 * the action under test, so an exact comparison covers that action and its order alone. The first
 * fixture needs no saved data, while the second boots a data store because the pet tutorial check
 * reads the player's level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "PopupTestRig.h"
#include "app/popups/PopupComingSoon.h"
#include "engine/ui/Button.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "support/DataStoreFixture.h"

using FZ2::Game::SceneType;
using Journal = std::vector<std::string>;

namespace {

// The rig is a plain member, so it is fully built, registry and layer included, before SetUp
// registers templates and subscribes.
class PopupManagerTest : public ::testing::Test {
protected:
    // Registration only makes a template available; nothing is spawned here. Several tests rely on
    // that difference, since lookups and sub popups ignore a type until it has been spawned.
    void SetUp() override {
        rig_.RegisterRecording(PopupType::LifeStore);
        rig_.RegisterRecording(PopupType::HoneyStore);
        rig_.RegisterRecording(PopupType::Unlock);
        rig_.RegisterRecording(PopupType::LevelStart);
        rig_.RegisterRecording(PopupType::Rankbox_Scrollable);
        rig_.RegisterRecording(PopupType::PiggyBankPackage);
        // The NetworkPopup variant carries the marker interface for popups that need a connection,
        // which the offline queue test depends on.
        rig_.RegisterRecording<NetworkPopup>(PopupType::StarterPack);
        rig_.RegisterRecording(PopupType::Settings);
        rig_.RegisterRecording(PopupType::NoticeWindow);
        rig_.RegisterRecording(PopupType::DefaultPromotion);
        // Binding has to follow the rig's construction, because the rig's constructor resets every
        // port and would undo an earlier Bind.
        neighbours_.Bind();
        // Events as text: "LifeStore+" opened, "All-" closed.
        rig_.popups->PopupEvent().Subscribe([this](PopupType type, bool opened) {
            events_.push_back(std::string(PopupTypeName(type)) + (opened ? "+" : "-"));
        });
    }

    PopupManager& Popups() { return *rig_.popups; }
    // Entries read as object name, step and, for enter and reenter, the argument, for example
    // "Popup_Honey_Store enter 8".
    Journal& Calls() { return rig_.journal; }

    PopupTestRig rig_;
    FakeNeighbourServices neighbours_;
    Journal events_;
};

TEST_F(PopupManagerTest, OpeningBWhileAIsOpenClosesAFirst) {
    // ASSERT stops the test here on failure, since the rest is meaningless unless the first popup
    // really opened.
    ASSERT_TRUE(Popups().TurnOn(PopupType::LifeStore, 7));
    events_.clear();
    neighbours_.journal.clear();
    Calls().clear();

    ASSERT_TRUE(Popups().TurnOn(PopupType::HoneyStore, 8));
    // The old popup must finish its exit step before the new one enters, so the two are never both
    // in their entered state.
    EXPECT_EQ(Calls(), (Journal{"Popup_Life_Store exit", "Popup_Honey_Store enter 8"}));
    // Replacing a popup is announced as a close of All, not of LifeStore, so a subscriber waiting
    // for "LifeStore-" hears nothing here.
    EXPECT_EQ(events_, (Journal{"All-", "HoneyStore+"}));
    EXPECT_EQ(neighbours_.With("exit"), (Journal{"exit All"}));
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::HoneyStore);
    EXPECT_FALSE(rig_.Active(PopupType::LifeStore));
    EXPECT_TRUE(rig_.Active(PopupType::HoneyStore));
    EXPECT_TRUE(rig_.BlindShown());

    // Without stacking nothing of A comes back.
    Calls().clear();
    // The second argument lets the close bring something back: the top of the stack or, on the
    // world map, the next queued popup. Here both are empty, so the manager ends with nothing
    // open.
    Popups().TurnOff(PopupType::HoneyStore, true);
    EXPECT_EQ(Calls(), (Journal{"Popup_Honey_Store exit"}));
    EXPECT_FALSE(Popups().IsPopupOpened());
    EXPECT_FALSE(rig_.BlindShown());
}

TEST_F(PopupManagerTest, ACoveredPopupKeepsItsStateAndComesBackWithItsArgument) {
    Popups().TurnOn(PopupType::LifeStore, 7);
    Calls().clear();
    events_.clear();
    neighbours_.journal.clear();

    // Covering hides it without its exit step; the events and the tracker
    // say what they always said.
    Popups().TurnOn(PopupType::HoneyStore, 8, true);
    // The third argument of TurnOn stacks the open popup. It then receives "covered" in place of
    // "exit", which is what lets it keep its state for the return.
    EXPECT_EQ(Calls(), (Journal{"Popup_Life_Store covered", "Popup_Honey_Store enter 8"}));
    EXPECT_EQ(events_, (Journal{"All-", "HoneyStore+"}));
    EXPECT_EQ(neighbours_.With("exit"), (Journal{"exit All"}));
    // The stack holds what waits underneath, not the popup now on screen.
    EXPECT_EQ(Popups().StackedTypes(), (std::vector<PopupType>{PopupType::LifeStore}));
    EXPECT_FALSE(rig_.Active(PopupType::LifeStore));
    EXPECT_TRUE(rig_.Active(PopupType::HoneyStore));
    Calls().clear();
    events_.clear();
    neighbours_.journal.clear();

    // The close reopens it: the same object, its argument given back, not
    // entered again.
    Popups().TurnOff(PopupType::HoneyStore, true);
    // "reenter 7" shows that the manager stored the argument with the stack entry; a second "enter
    // 7" would mean the popup was set up from scratch.
    EXPECT_EQ(Calls(), (Journal{"Popup_Honey_Store exit", "Popup_Life_Store reenter 7"}));
    // The close of HoneyStore is announced first. Reopening LifeStore then goes through the usual
    // opening, which adds "All-" and "LifeStore+".
    EXPECT_EQ(events_, (Journal{"HoneyStore-", "All-", "LifeStore+"}));
    // The close is reported after the reopening.
    EXPECT_EQ(neighbours_.With("exit"), (Journal{"exit All", "exit HoneyStore"}));
    EXPECT_EQ(neighbours_.With("open"), (Journal{"open LifeStore"}));
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::LifeStore);
    EXPECT_TRUE(rig_.Active(PopupType::LifeStore));
    EXPECT_TRUE(rig_.BlindShown());
    // Reopening consumes the entry. If it stayed, the close below would bring LifeStore back
    // again.
    EXPECT_EQ(Popups().StackSize(), 0u);

    // Its own close runs its exit step once, as for any popup.
    Calls().clear();
    Popups().TurnOff(PopupType::LifeStore, true);
    // Exactly one exit is expected over the popup's whole life, although it was hidden twice.
    EXPECT_EQ(Calls(), (Journal{"Popup_Life_Store exit"}));
}

// The stack is last in, first out: after three openings it is LifeStore(1), HoneyStore(2) with
// Settings showing, so the closes give back argument 2 and then 1.
TEST_F(PopupManagerTest, StackedPopupsComeBackInTurnEachWithItsOwnArgument) {
    Popups().TurnOn(PopupType::LifeStore, 1);
    Popups().TurnOn(PopupType::HoneyStore, 2, true);
    Popups().TurnOn(PopupType::Settings, 3, true);
    EXPECT_EQ(Popups().StackedTypes(), (std::vector<PopupType>{PopupType::LifeStore, PopupType::HoneyStore}));
    Calls().clear();

    Popups().TurnOff(PopupType::Settings, true);
    Popups().TurnOff(PopupType::HoneyStore, true);
    // HoneyStore both reenters and exits in this record, because the second close applies to the
    // popup that the first one reopened.
    EXPECT_EQ(Calls(), (Journal{"Popup_Setting exit", "Popup_Honey_Store reenter 2", "Popup_Honey_Store exit",
                                "Popup_Life_Store reenter 1"}));
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::LifeStore);
}

TEST_F(PopupManagerTest, ACloseThatReopensNothingLeavesTheCoveredPopupOnTheStack) {
    Popups().TurnOn(PopupType::LifeStore, 7);
    Popups().TurnOn(PopupType::HoneyStore, 8, true);
    Calls().clear();

    // With false the close neither pops the stack nor drains the queue, so LifeStore stays hidden
    // and keeps its entry.
    Popups().TurnOffAll(false);
    EXPECT_EQ(Calls(), (Journal{"Popup_Honey_Store exit"}));
    EXPECT_FALSE(Popups().IsPopupOpened());
    EXPECT_FALSE(rig_.Active(PopupType::LifeStore));
    // Nothing is open, yet one entry waits: an empty screen does not imply an empty stack.
    EXPECT_EQ(Popups().StackSize(), 1u);

    // A later close that reopens brings it back as it was.
    Popups().TurnOn(PopupType::Settings, 3);
    Calls().clear();
    // Settings was opened without stacking and added no entry, so the top is still LifeStore with
    // its argument 7.
    Popups().TurnOff(PopupType::Settings, true);
    EXPECT_EQ(Calls(), (Journal{"Popup_Setting exit", "Popup_Life_Store reenter 7"}));
}

TEST_F(PopupManagerTest, ACoveredPopupsSubPopupsAreHiddenWithItAndComeBackWithIt) {
    Popups().Force_Start();  // spawns the ranking box (prespawned)
    Popups().TurnOn(PopupType::LevelStart, 21);
    // The ranking box must already be spawned, which is why Force_Start runs first; a sub popup of
    // an unspawned type is ignored.
    Popups().TurnOnSubPopup(PopupType::Rankbox_Scrollable, 21);
    Calls().clear();

    Popups().TurnOn(PopupType::HoneyStore, 8, true);
    EXPECT_FALSE(rig_.Active(PopupType::Rankbox_Scrollable));
    // The sub popup list describes only the popup now open. The covered popup's sub popups leave
    // it and return when that popup is reopened.
    EXPECT_TRUE(Popups().SubPopups().empty());
    Popups().TurnOff(PopupType::HoneyStore, true);
    // The ranking box adds no line at all: it is hidden and shown again with its parent without an
    // exit, covered, enter or reenter step of its own.
    EXPECT_EQ(Calls(), (Journal{"Popup_Levelstart covered", "Popup_Honey_Store enter 8", "Popup_Honey_Store exit",
                                "Popup_Levelstart reenter 21"}));
    EXPECT_TRUE(rig_.Active(PopupType::Rankbox_Scrollable));
    EXPECT_EQ(Popups().SubPopups(), (std::vector<PopupType>{PopupType::Rankbox_Scrollable}));

    // They close with it, as sub popups do.
    Calls().clear();
    Popups().TurnOff(PopupType::LevelStart, true);
    // Sub popups exit before the popup they belong to, so their exit step runs while the parent
    // has not yet exited.
    EXPECT_EQ(Calls(), (Journal{"Popup_Rankbox_Scrollable exit", "Popup_Levelstart exit"}));
}

// The world map matters here: it is where a close may drain the queue. In another scene the final
// check would pass whatever happened to the None entry.
TEST_F(PopupManagerTest, StackingWhileNothingIsOpenPushesNoneWhichReopensNothing) {
    rig_.GoTo(SceneType::WorldMap);
    Popups().AddStartUpPopup(PopupType::Unlock);
    Popups().TurnOn(PopupType::LifeStore, {}, true);
    // The entry is None, since that was the current type when stacking was asked for. It still
    // counts towards the size.
    EXPECT_EQ(Popups().StackSize(), 1u);
    // The close finds a non-empty stack, pops None and opens nothing. The queue is consulted only
    // when the stack was empty, so Unlock keeps waiting.
    Popups().TurnOff(PopupType::LifeStore, true);
    EXPECT_FALSE(Popups().IsPopupOpened());
    // Popping None did not drain the queue either.
    EXPECT_TRUE(Popups().HasStartUpPopups());
}

// Refusal happens before any side effect: the caller gets false and subscribers hear nothing, not
// even "All-".
TEST_F(PopupManagerTest, NoneIsRefused) {
    events_.clear();
    EXPECT_FALSE(Popups().TurnOn(PopupType::None));
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(Popups().IsPopupOpened());
}

TEST_F(PopupManagerTest, CloseWithEmptyStackDrainsTheQueueOnlyOnTheWorldMap) {
    Popups().AddStartUpPopup(PopupType::Unlock, 3);
    Popups().TurnOn(PopupType::LifeStore);
    Popups().TurnOff(PopupType::LifeStore, true);  // boot scene: nothing opens
    EXPECT_FALSE(Popups().IsPopupOpened());
    // The entry must survive a close outside the world map, so that it can be shown once the
    // player gets there.
    EXPECT_TRUE(Popups().HasStartUpPopups());

    rig_.GoTo(SceneType::WorldMap);
    Popups().TurnOn(PopupType::LifeStore);
    Calls().clear();
    Popups().TurnOff(PopupType::LifeStore, true);
    // One close does both steps, and the queued popup enters with the argument it was queued with.
    EXPECT_EQ(Calls(), (Journal{"Popup_Life_Store exit", "Popup_Unlock enter 3"}));
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::Unlock));
    EXPECT_FALSE(Popups().HasStartUpPopups());
}

// The queue starts as piggy bank(1), LifeStore(2), piggy bank(3), HoneyStore(4). Showing the first
// entry also removes the duplicate piggy bank, so two entries remain rather than three.
TEST_F(PopupManagerTest, QueueDrainsOneByOneAndShowsThePiggyBankOnce) {
    rig_.GoTo(SceneType::WorldMap);
    Popups().AddStartUpPopup(PopupType::PiggyBankPackage, 1);
    Popups().AddStartUpPopup(PopupType::LifeStore, 2);
    Popups().AddStartUpPopup(PopupType::PiggyBankPackage, 3);
    Popups().AddStartUpPopup(PopupType::HoneyStore, 4);

    Popups().TurnOnStartUpPopup();
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::PiggyBankPackage));
    Popups().TurnOnStartUpPopup();  // a popup is open: nothing happens
    EXPECT_EQ(Popups().StartUpPopups().size(), 2u);

    std::vector<PopupType> shown{Popups().GetCurrentPopupType()};
    // Each close opens the next entry, and the loop ends when the queue runs dry and a close
    // leaves nothing open.
    while (Popups().IsPopupOpened()) {
        Popups().TurnOff(Popups().GetCurrentPopupType(), true);
        if (Popups().IsPopupOpened()) shown.push_back(Popups().GetCurrentPopupType());
    }
    EXPECT_EQ(shown, (std::vector<PopupType>{PopupType::PiggyBankPackage, PopupType::LifeStore, PopupType::HoneyStore}));
}

// The need for a network is read from the popup object, so it can only be known after the first
// spawn. The same offline queue entry is therefore treated differently before and after.
TEST_F(PopupManagerTest, OfflineDropsQueuedPopupsThatNeedTheNetworkOnceSpawned) {
    rig_.GoTo(SceneType::WorldMap);
    rig_.SetOnline(false);
    // Not spawned yet: it does not count as needing the network.
    Popups().AddStartUpPopup(PopupType::StarterPack);
    Popups().TurnOnStartUpPopup();
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::StarterPack));
    // False keeps this close from draining the queue, so the test decides when the next entry is
    // taken.
    Popups().TurnOff(PopupType::StarterPack, false);

    // Spawned now: offline it is skipped and lost; the next entry opens.
    Popups().AddStartUpPopup(PopupType::StarterPack);
    Popups().AddStartUpPopup(PopupType::LifeStore);
    // A single call steps over the dropped StarterPack and goes on to LifeStore; the player does
    // not have to close anything in between.
    Popups().TurnOnStartUpPopup();
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::LifeStore));
    // The skipped entry is not put back, so going online later does not show it unless it is
    // queued again.
    EXPECT_FALSE(Popups().HasStartUpPopups());

    // Online it opens.
    Popups().TurnOff(PopupType::LifeStore, false);
    rig_.SetOnline(true);
    Popups().AddStartUpPopup(PopupType::StarterPack);
    Popups().TurnOnStartUpPopup();
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::StarterPack));
}

// A None entry must not end the drain, or everything queued behind it would be held up.
TEST_F(PopupManagerTest, QueuedNoneIsSkipped) {
    Popups().AddStartUpPopup(PopupType::None);
    Popups().AddStartUpPopup(PopupType::LifeStore);
    Popups().TurnOnStartUpPopup();
    EXPECT_TRUE(Popups().IsPopupOpened(PopupType::LifeStore));
}

TEST_F(PopupManagerTest, RemoveAndClearStartUpPopups) {
    Popups().AddStartUpPopup(PopupType::LifeStore);
    Popups().AddStartUpPopup(PopupType::HoneyStore);
    Popups().AddStartUpPopup(PopupType::LifeStore);
    Popups().RemoveStartUpPopup(PopupType::LifeStore);
    // Removal takes out all entries of the type, not just the first: three entries with two
    // LifeStores leave one.
    ASSERT_EQ(Popups().StartUpPopups().size(), 1u);
    EXPECT_EQ(Popups().StartUpPopups().front().Type, PopupType::HoneyStore);
    Popups().ClearStartUpPopupList();
    EXPECT_FALSE(Popups().HasStartUpPopups());
}

// A sub popup is an addition to the current popup, not a replacement. The current type stays
// LevelStart, and neither subscribers nor the tracker learn of it.
TEST_F(PopupManagerTest, SubPopupShowsBesideTheOpenPopupAndClosesWithIt) {
    Popups().Force_Start();  // spawns the ranking box (prespawned)
    Popups().TurnOn(PopupType::LevelStart, 21);
    events_.clear();
    neighbours_.journal.clear();
    Calls().clear();

    Popups().TurnOnSubPopup(PopupType::Rankbox_Scrollable, 21);
    EXPECT_EQ(Calls(), (Journal{"Popup_Rankbox_Scrollable enter 21"}));
    EXPECT_TRUE(rig_.Active(PopupType::Rankbox_Scrollable));
    EXPECT_EQ(Popups().GetCurrentPopupType(), PopupType::LevelStart);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(neighbours_.journal.empty());

    // An unspawned type is ignored.
    Popups().TurnOnSubPopup(PopupType::NoticeWindow, 1);
    // NoticeWindow has a registered template but was never spawned. The call does not spawn it, so
    // the count stays at one.
    EXPECT_EQ(Popups().SubPopups().size(), 1u);

    Calls().clear();
    Popups().TurnOff(PopupType::LevelStart, true);
    EXPECT_EQ(Calls(), (Journal{"Popup_Rankbox_Scrollable exit", "Popup_Levelstart exit"}));
    EXPECT_FALSE(rig_.Active(PopupType::Rankbox_Scrollable));
    EXPECT_TRUE(Popups().SubPopups().empty());
}

// Named tokens work like a set of holders: the loading popup goes away when the last one is
// released. LoadingType::None can show it but never counts as a holder.
TEST_F(PopupManagerTest, LoadingTokens) {
    // Before Force_Start only the token is kept.
    Popups().ShowLoadingPopup(LoadingType::GameStart);
    // The loading popup does not exist yet, but the token is recorded all the same.
    EXPECT_FALSE(Popups().IsLoadingPopupActive());
    EXPECT_EQ(Popups().LoadingTokens(), (std::vector<LoadingType>{LoadingType::GameStart}));
    Popups().HideLoadingPopup(LoadingType::GameStart);

    Popups().Force_Start();
    Popups().ShowLoadingPopup(LoadingType::GameStart);
    Popups().ShowLoadingPopup(LoadingType::GameStart);  // held once
    EXPECT_TRUE(Popups().IsLoadingPopupActive());
    // Showing twice with the same token needs only one hide, so callers' show and hide counts do
    // not have to match.
    EXPECT_EQ(Popups().LoadingTokens().size(), 1u);
    // Hiding with None while GameStart is held must change nothing, otherwise an anonymous caller
    // could end somebody else's loading.
    Popups().HideLoadingPopup(LoadingType::None);
    EXPECT_TRUE(Popups().IsLoadingPopupActive());
    Popups().HideLoadingPopup(LoadingType::GameStart);
    EXPECT_FALSE(Popups().IsLoadingPopupActive());

    // None shows it without holding it; the last named token's hide closes it.
    Popups().ShowLoadingPopup(LoadingType::None);
    Popups().ShowLoadingPopup(LoadingType::WelcomePack);
    // The earlier None call left no trace in the list; only WelcomePack is there to be released.
    EXPECT_EQ(Popups().LoadingTokens(), (std::vector<LoadingType>{LoadingType::WelcomePack}));
    Popups().HideLoadingPopup(LoadingType::None);
    EXPECT_TRUE(Popups().IsLoadingPopupActive());
    Popups().HideLoadingPopup(LoadingType::WelcomePack);
    EXPECT_FALSE(Popups().IsLoadingPopupActive());

    // During the run's first login the popup stays hidden.
    GameStartDatas::isFirstLoading = true;
    Popups().ShowLoadingPopup(LoadingType::None);
    // The flag wins over the request: the call is accepted, but nothing appears.
    EXPECT_FALSE(Popups().IsLoadingPopupActive());

    // Closing popups leaves the loading popup alone.
    GameStartDatas::isFirstLoading = false;
    // The flag has to be false again before this call, or the popup would stay hidden and the
    // check below could not tell anything.
    Popups().ShowLoadingPopup(LoadingType::None);
    Popups().TurnOn(PopupType::LifeStore);
    Popups().TurnOffAll(false);
    EXPECT_TRUE(Popups().IsLoadingPopupActive());
}

TEST_F(PopupManagerTest, LoadingCircle) {
    auto* circle = rig_.layer->LoadingCircleObject.Get();
    EXPECT_FALSE(circle->ActiveSelf());
    Popups().TurnOnLoadingCircleClip();
    EXPECT_TRUE(circle->ActiveSelf());
    Popups().TurnOffLoadingCircleClip();
    EXPECT_FALSE(circle->ActiveSelf());
}

// Each template is replaced by one that notes its own name when built, so the record gives the
// order of spawning and not the order of registration.
TEST_F(PopupManagerTest, TitleStartPrespawnsTheThirteenMarkedTemplatesInOrder) {
    PopupConstants constants;
    std::vector<std::string> spawned;
    for (const auto& [type, info] : constants.PopupPrefabNamesByType()) {
        // Types without catalogue data have no name to register under, and SimpleMsg needs its
        // real template, which is registered below.
        if (!info || type == PopupType::SimpleMsg) continue;
        const std::string name = info->PrefabName;
        // The name is captured by value because the builder runs long after this loop turn has
        // ended; the list is captured by reference so that all builders share it. These popups get
        // no journal, so their steps go unrecorded.
        PoolUtils::GetGeneralPool().RegisterTemplate(name, [&spawned, name](engine::GameObject& root) {
            spawned.push_back(name);
            root.AddComponent<RecordingPopup>();
        });
    }
    // The message popup is built by the shell; note when it is made.
    PoolUtils::GetGeneralPool().RegisterTemplate(PopupConstants::SimpleMessage, [&spawned](engine::GameObject& root) {
        spawned.push_back(PopupConstants::SimpleMessage);
        PopUp_SimpleMsg::BuildTemplate(root);
    });
    bool promotionSpawned = false;
    // The promotion popup lives in the event pool and is expected to stay unspawned at start, so a
    // flag is enough to catch it.
    PoolUtils::GetEventPool().RegisterTemplate(PopupConstants::PromotionSale, [&promotionSpawned](engine::GameObject&) {
        promotionSpawned = true;
    });

    Popups().Force_Start();
    EXPECT_EQ(spawned, (std::vector<std::string>{"Popup_Life_Store", "Popup_Honey_Store", "Popup_Levelstart",
                                                 "Popup_Unlock", "Popup_Congratulations", "Popup_Completed",
                                                 "Popup_Rankbox_Scrollable", "Popup_quit", "Popup_Frimpo_Friends",
                                                 "Popup_CrossPromotion", "Popup_TokenExchangeStore", "Popup_Setting",
                                                 "Popup_SimpleMsg"}));
    EXPECT_FALSE(promotionSpawned);
    EXPECT_FALSE(Popups().IsPopupOpened());
    // Spawned popups wait hidden under the popup layer.
    auto* unlock = Popups().GetPopupObject(PopupType::Unlock);
    // The pointer is used on the following lines, so a missing object has to end the test here.
    ASSERT_NE(unlock, nullptr);
    EXPECT_FALSE(unlock->ActiveSelf());
    EXPECT_EQ(unlock->Parent(), rig_.layer->LayerTransform.Get());
    // A second start spawns nothing again.
    spawned.clear();
    Popups().Force_Start();
    // Force_Start can be called again: types that already have an object are left as they are.
    EXPECT_TRUE(spawned.empty());
}

TEST_F(PopupManagerTest, PromotionPopupComesFromTheEventPool) {
    // GetPopup only looks up and does not spawn, so it returns null until TurnOn has created the
    // object.
    EXPECT_EQ(Popups().GetPopup<RecordingPopup>(PopupType::DefaultPromotion), nullptr);
    Popups().TurnOn(PopupType::DefaultPromotion, 5);
    auto* object = Popups().GetPopupObject(PopupType::DefaultPromotion);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Popup_Event_Sale");
    // Checking the pool itself matters, because the same object name could also be registered in
    // the general pool.
    EXPECT_TRUE(rig_.harness->GetEngine().Pools().Get(PoolUtils::kEventPool).IsSpawned(object));
    auto* popup = Popups().GetPopup<RecordingPopup>(PopupType::DefaultPromotion);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lastArgument, "5");
}

// The manager tracks the requested type while the object on screen belongs to SimpleMsg. Code that
// goes from the current type to a popup object must allow for this difference.
TEST_F(PopupManagerTest, TypeWithoutTemplateShowsTheMessagePopupWithAStandInText) {
    // The message popup last said something else.
    Popups().Show_MsgPopup_OK("Gift", "Your gift has arrived!", nullptr, false);
    Popups().TurnOffAll(false);

    for (PopupType type : {PopupType::Invite, PopupType::TokenStore, PopupType::ATTRequest}) {
        SCOPED_TRACE(std::string(PopupTypeName(type)));
        // Clearing on each turn keeps an error logged for the previous type from satisfying this
        // one's check.
        rig_.harness->Log().Clear();
        ASSERT_TRUE(Popups().TurnOn(type));
        EXPECT_TRUE(rig_.harness->Log().Contains(std::string(PopupTypeName(type)) +
                                                     " is not defined. Display the message popup instead.",
                                                 engine::LogLevel::Error));
        // The requested type is reported, not SimpleMsg, although the message popup is the one
        // that is active.
        EXPECT_EQ(Popups().GetCurrentPopupType(), type);
        EXPECT_TRUE(rig_.Active(PopupType::SimpleMsg));
        auto* message = Popups().GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg);
        ASSERT_NE(message, nullptr);
        // An earlier message left its own title and text in the same popup object, so these checks
        // prove that both are overwritten.
        EXPECT_EQ(message->title_Text->Text(), PopupManager::kStandInTitle);
        EXPECT_EQ(message->msg_Text->Text(), PopupManager::kStandInText);
        EXPECT_EQ(Popups().GetPopup<RecordingPopup>(type), nullptr);
        // Its OK closes it.
        message->yesBtn->Click();
        // The click has to close the requested type as well as hide the message object; otherwise
        // the manager would still report a popup as open.
        EXPECT_FALSE(Popups().IsPopupOpened());
        EXPECT_FALSE(rig_.Active(PopupType::SimpleMsg));
    }
}

TEST_F(PopupManagerTest, ACatalogueEntryWithoutItsTemplateIsAFaultAndTheMessagePopupStandsIn) {
    rig_.harness->Log().Clear();
    // IsAvailable looks beyond the catalogue: a name without a registered template counts as
    // unavailable.
    EXPECT_FALSE(Popups().IsAvailable(PopupType::Quit));  // the catalogue names it; no template is registered
    Popups().TurnOn(PopupType::Quit);
    EXPECT_TRUE(rig_.harness->Log().Contains("Quit is not defined. Display the message popup instead.",
                                             engine::LogLevel::Error));
    EXPECT_TRUE(rig_.Active(PopupType::SimpleMsg)) << "the message popup says it cannot be opened";
}

// A direct TurnOn of an unavailable type logs an error and shows the message popup. The preload
// and the queue leave such types out quietly, since no player asked for them.
TEST_F(PopupManagerTest, ThePreloadAndTheStartUpQueueLeaveOutPopupsThisBuildDoesNotHave) {
    rig_.harness->Log().Clear();
    Popups().Force_Start();
    // The omission is noted at Info level, so a missing template stays traceable without counting
    // as an error.
    EXPECT_TRUE(rig_.harness->Log().Contains("Not in this build, so not preloaded:", engine::LogLevel::Info));
    EXPECT_EQ(rig_.harness->Log().Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(Popups().IsAvailable(PopupType::SimpleMsg));
    Popups().AddStartUpPopup(PopupType::DailyBonus);
    Popups().TurnOnStartUpPopup();
    EXPECT_FALSE(Popups().IsPopupOpened()) << "no stand-in message greets the player";
    EXPECT_EQ(rig_.harness->Log().Count(engine::LogLevel::Error), 0u);
}

// The template builds only a panel. TurnOn still shows the object, but any lookup through
// PopupBase comes back null, so callers must check the result.
TEST_F(PopupManagerTest, TemplateWithoutPopupBaseIsShownButNotFound) {
    PoolUtils::GetGeneralPool().RegisterTemplate(PopupConstants::RateMe, [](engine::GameObject& root) {
        PopupTemplateKit::Panel(PopupTemplateKit::Root(root), {300.0f, 200.0f});
    });
    rig_.harness->Log().Clear();
    Popups().TurnOn(PopupType::RateMe);
    EXPECT_TRUE(rig_.harness->Log().Contains("RateMe doesn't have a PopupBase class. Popup may not work well.",
                                             engine::LogLevel::Error));
    EXPECT_TRUE(rig_.Active(PopupType::RateMe));
    EXPECT_EQ(Popups().GetPopup<PopupBase>(PopupType::RateMe), nullptr);
}

TEST_F(PopupManagerTest, WronglyTypedLookupReturnsNothingAndLogs) {
    Popups().TurnOn(PopupType::LifeStore);
    rig_.harness->Log().Clear();
    // The popup exists but has another class. The lookup gives null and the log names both the
    // actual and the requested type.
    EXPECT_EQ(Popups().GetPopup<PopUp_SimpleMsg>(PopupType::LifeStore), nullptr);
    EXPECT_TRUE(rig_.harness->Log().Contains("The popup of LifeStore is a RecordingPopup, not a PopUp_SimpleMsg",
                                             engine::LogLevel::Error));
    PopUp_SimpleMsg* message = nullptr;
    EXPECT_FALSE(Popups().TryGetPopup(PopupType::LifeStore, message));
    RecordingPopup* popup = nullptr;
    EXPECT_TRUE(Popups().TryGetPopup(PopupType::LifeStore, popup));
    EXPECT_NE(popup, nullptr);
    engine::GameObject* object = nullptr;
    // HoneyStore is registered but was never opened, so there is no object to hand out.
    EXPECT_FALSE(Popups().TryGetPopupObject(PopupType::HoneyStore, object));
    EXPECT_TRUE(Popups().TryGetPopupObject(PopupType::LifeStore, object));
}

// A banner is asked for only when ads are enabled, none is showing and the type is one of the
// three. Each refusing row breaks just one of these, for example LifeStore with enabled true and
// showing false.
TEST_F(PopupManagerTest, BannerRuleForTheThreeTypes) {
    struct Case {
        PopupType type;
        bool enabled;
        bool showing;
        bool asks;
    };
    const Case cases[] = {
        {PopupType::Settings, true, false, true},       {PopupType::NoticeWindow, true, false, true},
        {PopupType::AD_RetrySpinPopup, true, false, true}, {PopupType::Settings, false, false, false},
        {PopupType::Settings, true, true, false},       {PopupType::LifeStore, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PopupTypeName(c.type)));
        neighbours_.bannerAds->enabled = c.enabled;
        neighbours_.bannerAds->showing = c.showing;
        neighbours_.journal.clear();
        Popups().TurnOn(c.type);
        EXPECT_EQ(neighbours_.With("banner").size(), c.asks ? 1u : 0u);
        // Closing between rows makes each TurnOn start with nothing open.
        Popups().TurnOffAll(false);
    }
}

// Only the piggy bank gets the extra refresh, and it comes before the tracker's exit. LifeStore
// serves as the contrast, with the exit alone.
TEST_F(PopupManagerTest, BackKeyCloseOfThePiggyBankRefreshesItsMarksFirst) {
    Popups().TurnOn(PopupType::PiggyBankPackage);
    neighbours_.journal.clear();
    Popups().TurnOffCurrentPopup();
    EXPECT_EQ(neighbours_.journal, (Journal{"piggy marks", "exit PiggyBankPackage"}));
    EXPECT_FALSE(Popups().IsPopupOpened());

    Popups().TurnOn(PopupType::LifeStore);
    neighbours_.journal.clear();
    Popups().TurnOffCurrentPopup();
    EXPECT_EQ(neighbours_.journal, (Journal{"exit LifeStore"}));
}

TEST_F(PopupManagerTest, OpeningIsTrackedAndBounces) {
    neighbours_.journal.clear();
    Popups().TurnOn(PopupType::LifeStore);
    EXPECT_EQ(neighbours_.With("open"), (Journal{"open LifeStore"}));
    auto* object = Popups().GetPopupObject(PopupType::LifeStore);
    // The four steps take 0.5 s under one in-out ease: the peak of the first
    // (1.3, 1.3) comes about 0.11 s in, then the squash and stretch settle.
    float maxX = 0.0f, maxY = 0.0f;
    for (int frame = 0; frame < 36; ++frame) {
        rig_.harness->Step();
        // The peak may fall between two frames, so the largest value seen is kept and compared
        // with a tolerance of 0.05.
        maxX = std::max(maxX, object->LocalScale().x);
        maxY = std::max(maxY, object->LocalScale().y);
    }
    EXPECT_NEAR(maxX, 1.3f, 0.05f);
    EXPECT_NEAR(maxY, 1.3f, 0.05f);
    // The scale must settle back at exactly 1, or the popup would stay slightly distorted after
    // the bounce.
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(object->LocalScale().y, 1.0f);

    // The ranking box opens without the bounce.
    Popups().TurnOn(PopupType::Rankbox_Scrollable);
    auto* rankbox = Popups().GetPopupObject(PopupType::Rankbox_Scrollable);
    // A few frames in, a bouncing popup would still be away from scale 1, so this is the moment
    // that tells the two apart.
    rig_.harness->Step(3);
    EXPECT_FLOAT_EQ(rankbox->LocalScale().x, 1.0f);
}

TEST_F(PopupManagerTest, ComingSoonHasNoBlindAndFadesOutWhenClosed) {
    Popups().TurnOn(PopupType::LifeStore);
    Popups().TurnOn(PopupType::CommingSoon);
    EXPECT_TRUE(rig_.Active(PopupType::CommingSoon));
    EXPECT_FALSE(rig_.BlindShown());
    auto* comingSoon = Popups().GetPopup<PopupComingSoon>(PopupType::CommingSoon);
    ASSERT_NE(comingSoon, nullptr);
    EXPECT_FLOAT_EQ(comingSoon->_comingSoonImage->GetColor().a, 1.0f);

    Popups().TurnOff(PopupType::CommingSoon, false);
    // The manager counts the popup as closed at once, while its object stays active until the fade
    // ends. The two states disagree on purpose during that time.
    EXPECT_FALSE(Popups().IsPopupOpened());
    EXPECT_TRUE(rig_.Active(PopupType::CommingSoon));  // still fading
    rig_.harness->Advance(0.25);
    EXPECT_LT(comingSoon->_comingSoonImage->GetColor().a, 1.0f);
    EXPECT_TRUE(rig_.Active(PopupType::CommingSoon));
    rig_.harness->Advance(0.35);
    // By now 0.25 + 0.35 = 0.6 s have passed, which is enough for the fade to finish and hide the
    // object.
    EXPECT_FALSE(rig_.Active(PopupType::CommingSoon));

    // Shown again, it starts opaque; opening another popup while it fades
    // hides it at once.
    Popups().TurnOn(PopupType::CommingSoon);
    // The earlier fade left the image transparent, and the same object is reused, so opening has
    // to restore alpha to 1.
    EXPECT_FLOAT_EQ(comingSoon->_comingSoonImage->GetColor().a, 1.0f);
    Popups().TurnOff(PopupType::CommingSoon, false);
    rig_.harness->Advance(0.1);
    Popups().TurnOn(PopupType::HoneyStore);
    EXPECT_FALSE(rig_.Active(PopupType::CommingSoon));
    EXPECT_TRUE(rig_.Active(PopupType::HoneyStore));
    // Waiting past the end of the interrupted fade shows that nothing left over from it hides the
    // new popup or its blind.
    rig_.harness->Advance(0.6);
    EXPECT_TRUE(rig_.Active(PopupType::HoneyStore));
    EXPECT_TRUE(rig_.BlindShown());
}

// ComingSoon is spawned but no longer current when it is closed, so the close must not touch the
// popup that replaced it.
TEST_F(PopupManagerTest, ClosingComingSoonLeavesTheBlindAndOtherPopupsAlone) {
    Popups().TurnOn(PopupType::CommingSoon);  // spawns it
    Popups().TurnOn(PopupType::LifeStore);
    Popups().TurnOff(PopupType::CommingSoon, false);
    EXPECT_TRUE(rig_.Active(PopupType::LifeStore));
    EXPECT_TRUE(rig_.BlindShown());
}

// The rig is held by pointer here, not as a plain member, so that it can be created after the data
// store has booted and destroyed before the store is torn down.
class PopupPetTutorialTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        Boot();
        rig_ = std::make_unique<PopupTestRig>();
        neighbours_.Bind();  // the rig unbinds every port when made
        rig_->GoTo(SceneType::WorldMap);
        rig_->RegisterRecording(PopupType::LifeStore);
    }
    void TearDown() override {
        rig_.reset();
        DataStoreFixture::TearDown();
    }
    // The stored record is loaded, changed and saved whole, so the other user fields keep their
    // values.
    void SetLevel(int32_t gid) {
        auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        info->gid = gid;
        Tarnwick::LocalData::LocalDataManager::Save_USER_INFO(info);
    }
    // The count runs from the last clearing of the neighbours' journal, so clear it first to
    // measure a single action.
    int Starts() const { return static_cast<int>(neighbours_.With("pet tutorial").size()); }

    FakeNeighbourServices neighbours_;
    std::unique_ptr<PopupTestRig> rig_;
};

// Two closes give two condition checks: the result is not remembered, and a refusal does not stop
// later attempts.
TEST_F(PopupPetTutorialTest, EmptyQueueOnAWorldMapCloseRunsTheCheckEveryTime) {
    rig_->popups->TurnOn(PopupType::LifeStore);
    rig_->popups->TurnOff(PopupType::LifeStore, true);
    rig_->popups->TurnOn(PopupType::LifeStore);
    rig_->popups->TurnOff(PopupType::LifeStore, true);
    EXPECT_EQ(neighbours_.With("pet condition").size(), 2u);
    EXPECT_EQ(Starts(), 0);  // the condition is false
}

TEST_F(PopupPetTutorialTest, TutorialStartsOnlyWhenEveryConditionHolds) {
    struct Case {
        bool condition;
        int32_t level;
        bool disconnected;
        bool completed;
        bool starts;
    };
    // Levels 15 and 14 sit on either side of the limit, so 15 itself qualifies. Each other
    // refusing row fails on one condition and meets the rest; level 30 rules out the level as the
    // cause.
    const Case cases[] = {
        {true, 15, false, false, true},  {true, 14, false, false, false}, {false, 30, false, false, false},
        {true, 30, true, false, false},  {true, 30, false, true, false},
    };
    for (const Case& c : cases) {
        neighbours_.petTutorial->condition = c.condition;
        SetLevel(c.level);
        GameStartDatas::isPetTutorialDisconnected = c.disconnected;
        FZ2::FlagStatus::IS_TUTORIAL_COMPLETE_PET(c.completed);
        // Cleared after the row's setup, so that only calls made by the next line are counted.
        neighbours_.journal.clear();
        // The queue is empty and the scene is the world map, so this call goes straight to the
        // tutorial check without opening a popup.
        rig_->popups->TurnOnStartUpPopup();
        EXPECT_EQ(Starts(), c.starts ? 1 : 0) << "level " << c.level;
    }
    // The flag lives outside the fixture and keeps its value after the test, so it is put back by
    // hand.
    GameStartDatas::isPetTutorialDisconnected = false;
}

}  // namespace
