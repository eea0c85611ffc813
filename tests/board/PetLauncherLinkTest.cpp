// The launcher's extras over the real shot queue: the pet's throws driven
// by the shot queue's combo memory, Kathy's extra moves in the move
// counter, the bear's animations, and the queen's count from the shot
// queue's moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/character/ExtrasTemplates.h"
#include "board/character/LauncherExtrasLink.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "board/pets/FrimpoFriends.h"
#include "data/store/LocalDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Label.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using D = GamePlayDatas;

// Keeps each gauge value in the order it arrives, so a test can compare the whole run of counts
// and notice a missing, doubled or reordered call, not only a wrong last value.
struct QueenDisplay : engine::Component, IQueenDisplay {
    std::vector<int> gauges;
    void Force_Start() override {}
    void SetAttackAnimation() override {}
    void SetGauge(int count) override { gauges.push_back(count); }
};

// The test flips viewing by hand to stand in for an open tutorial; the callbacks do nothing
// because the tests here only need that answer.
struct Tutorial : ITutorialManagerLink {
    bool viewing = false;
    bool IsTutorialViewing() const override { return viewing; }
    void Tutorial_After8_View() override {}
    void Click_OK_BT() override {}
    void Popup_Close_Tutorial6() override {}
};

// Builds a board with a saved pet, the link and the bear, but starts no level. The stored pet data
// is global, so it is reset on both sides of a launcher's life; otherwise one test's pet would
// turn up in the next.
struct Launcher {
    explicit Launcher(int petIndex, const char* attributes = "A,COMBO:5", bool withTutorialManager = true) {
        LocalDataManager::ResetState();
        ExtrasTemplates::RegisterMissing(PoolUtils::GetIngamePool(), PoolUtils::GetEventPool());
        PoolUtils::GetIngamePool().RegisterTemplate("Queen_Effect_Set", [](engine::GameObject& r) { r.AddComponent<QueenDisplay>(); });
        SavePet(petIndex, attributes);
        // The shot road's services registered the link over the shot queue.
        link = Voxtel::Manager::Get<LauncherExtrasLink>();
        EXPECT_NE(link, nullptr);
        // The link must be the very object the shot queue reaches through its interface. The cast
        // makes both sides the same pointer type, so the comparison is about identity.
        EXPECT_EQ(static_cast<IShootManagerLink*>(link.get()), Voxtel::Manager::Get<IShootManagerLink>().get());
        if (withTutorialManager) boardshot::RegisterService<ITutorialManagerLink>(tutorial);
        rig.Queue().FrimpoFriends_Transform = rig.shot.launcher->CreateChild("FrimpoFriends");
        pollux = ExtrasTemplates::BuildPollux(*rig.shot.launcher->CreateChild("Pollux"));
        boardshot::RegisterComponent(pollux);
        pollux->Force_Start();
    }
    ~Launcher() { LocalDataManager::ResetState(); }

    // The ASSERT macros need a function returning void and cannot stand in a constructor, which is
    // why this is a separate method. A failed ASSERT leaves only this method; the constructor
    // carries on.
    static void SavePet(int index, const char* attributes) {
        auto pets = std::make_shared<Tarnwick::LocalData::LOCAL_PET>();
        pets->LOCAL_PET_Dic.emplace();
        Tarnwick::LocalData::LOCAL_PET_ITEM item;
        item.p_idx = std::to_string(index);
        item.p_lv = "1";
        pets->LOCAL_PET_Dic->Set(std::to_string(index), item);
        ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET(pets));
        auto table = std::make_shared<FZ2::Network::SPEC_PetLevelContainer>();
        table->SPEC_PET_LEVEL_ITEM_Dic.emplace();
        FZ2::Network::spec_pet_level_m row;
        row.p_idx = std::to_string(index);
        // Must equal the p_lv of the saved pet above: a condition is taken only from the table row
        // whose index and level both match the pet's.
        row.p_lv = "1";
        row.pl_attr = attributes;
        table->SPEC_PET_LEVEL_ITEM_Dic->push_back(row);
        ASSERT_TRUE(LocalDataManager::Save_SPEC_PET_LEVEL(table));
        ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET_USE_INDEX(index));
    }

    // The shot queue's level start (it calls the extras' steps itself).
    void StartLevel(const std::string& balls = "20", const char* controller = "0") {
        rig.SetLevel(std::string("N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4/N2,N3,N4,N1"), "N1:25,N2:25,N3:25,N4:25", balls,
                     controller);
        rig.StartLevel();
    }

    // Members are built in this order and destroyed in reverse, so the rig exists before the link
    // and tutorial are set and outlives both. The constructor body runs after all of them, which
    // is why it can already register the tutorial.
    BoardShotRig rig;
    std::shared_ptr<LauncherExtrasLink> link;
    std::shared_ptr<Tutorial> tutorial = std::make_shared<Tutorial>();
    PolluxAnimation_Manager* pollux = nullptr;
};

}  // namespace

TEST(PetLauncherLink, AComboFiveSkillFiresAtFiveTenAndFifteenThroughTheShotQueue) {
    Launcher l(2);
    l.StartLevel();
    GamePlay_ShootManager& q = l.rig.Queue();
    ASSERT_TRUE(q.isFrimpoFriend);
    FrimpoFriendBase* pet = l.link->CurrentFrimpoFriend();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->GetGameObject()->Name(), "Turtle_Oscar");
    EXPECT_TRUE(l.link->IsThisPetEnabled(2));
    EXPECT_FALSE(l.link->IsThisPetEnabled(3));
    // Level start: the bomb is in place, hidden, before the first throw.
    Bubble* ready = q.mReadyBubble.Get();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->CurrentBubbleType, BubbleType::M1);
    EXPECT_FALSE(ready->GetGameObject()->ActiveSelf());

    std::vector<int> fired;
    // Runs one combo past 15, so a skill that kept firing after its multiple would show up as an
    // extra 16 in the list.
    for (int combo = 1; combo <= 16; ++combo) {
        l.rig.combo->combo = combo;
        l.link->Check_FrimpoFriend_Action();
        // The flag is the only sign of a throw used here, so each throw has to finish before the
        // next combo. If it were still set at combo 6, 6 would be recorded as fired too.
        if (q.isPetAnim) {
            fired.push_back(combo);
            l.rig.harness.Advance(1.7);  // the throw ends
            EXPECT_FALSE(q.isPetAnim);
            EXPECT_TRUE(q.mReadyBubble->GetGameObject()->ActiveSelf());
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{5, 10, 15}));
    // The queue remembers the combo of the last skill, not the last combo asked about, which was
    // 16.
    EXPECT_EQ(q.Before_FriendCombo, 15);
}

TEST(PetLauncherLink, KathysExtraMovesGoIntoTheMoveCounter) {
    Launcher l(1);
    // With a single move the ready bubble is the last one, so the queue starts with no next
    // bubble. That makes the one created by the extra moves visible to the test.
    l.StartLevel("1");
    GamePlay_ShootManager& q = l.rig.Queue();
    ASSERT_NE(l.link->CurrentFrimpoFriend(), nullptr);
    EXPECT_EQ(q.mChangeBubble.Get(), nullptr);  // one move: no next bubble
    l.link->SetFirstFrimpoFriendsAnimation();
    EXPECT_TRUE(q.isPetAnim);
    l.rig.harness.Advance(0.55);
    EXPECT_EQ(q.Ball_Count_Kathy, 2);
    // One move from the level plus Kathy's two makes three.
    EXPECT_EQ(q.MovesLeft(), 3);
    EXPECT_NE(q.mChangeBubble.Get(), nullptr);  // made at once for the new moves
    EXPECT_TRUE(q.Ball_Count_Kathy_Text->IsEnabled());
    EXPECT_EQ(q.Ball_Count_Kathy_Text->Text(), "(+2)");
    EXPECT_FALSE(q.isPetAnim);
}

TEST(PetLauncherLink, NoPetBelowLevelFifteenAndTheFirstThrowWaitsForATutorial) {
    {
        // The inner block destroys the first launcher, and resets the stored data, before the
        // second one is built.
        Launcher l(1);
        l.rig.SetLevel("N1,N2,N3", "N1:25,N2:25,N3:25,N4:25", "20", "0", "14");
        l.rig.StartLevel();
        l.link->Set_FrimpoFriends();
        EXPECT_FALSE(l.rig.Queue().isFrimpoFriend);
        EXPECT_EQ(l.link->CurrentFrimpoFriend(), nullptr);
        // Without a pet these calls must return quietly, since the pointer behind them is null.
        l.link->Check_FrimpoFriend_Action();  // nothing to do
        l.link->EndBubbleEffect();
    }
    Launcher l(3);
    l.StartLevel();
    l.tutorial->viewing = true;
    l.link->SetFirstFrimpoFriendsAnimation();
    EXPECT_FALSE(l.rig.Queue().isPetAnim);
    l.tutorial->viewing = false;
    // No frame passes between closing the tutorial and this call, so the call itself has to start
    // the throw.
    l.link->SetFirstFrimpoFriendsAnimation();
    EXPECT_TRUE(l.rig.Queue().isPetAnim);
}

TEST(PetLauncherLink, WithoutATutorialManagerThePetThrowsOncePlayIsReady) {
    Launcher l(2, "A,COMBO:5", /*withTutorialManager=*/false);
    l.rig.SetLevel("N1,N2,N3,N4,N1,N2", "N1:25,N2:25,N3:25,N4:25", "20", "0", "20");
    // These steps replace the rig's StartLevel so that the test can look at the board while the
    // opening scroll is running. The setter and the queue start before the pet is set, because the
    // pet works on the queue's ready bubble.
    D::SetState(D::STATE_START, "the test sets it");
    l.rig.Setter().Force_Start();
    l.rig.Queue().Force_Start();
    l.link->Set_FrimpoFriends();
    l.link->ShowPetAtLevelStart();
    GamePlay_ShootManager& q = l.rig.Queue();
    EXPECT_FALSE(q.isPetAnim);  // the opening scroll still runs
    EXPECT_FALSE(q.mReadyBubble->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(l.rig.harness.StepUntil([] { return D::CURRENT_STATE == D::STATE_READY; }, 400));
    // One more step after the state turns ready is enough for the waiting throw to begin without
    // another call from the test.
    l.rig.harness.Step();
    EXPECT_TRUE(q.isPetAnim);
    // Oscar's ready bubble comes back about one second into his throw, so 1.1 covers it.
    l.rig.harness.Advance(1.1);
    EXPECT_TRUE(q.mReadyBubble->GetGameObject()->ActiveSelf());
    EXPECT_EQ(q.mReadyBubble->CurrentBubbleType, BubbleType::M1);
}

TEST(PetLauncherLink, TheBearThrowsAndWorriesWithTheShotQueuesMoves) {
    Launcher l(0);
    l.StartLevel("6");
    l.link->CharacterThrow();
    EXPECT_EQ(l.pollux->GetCurrentPolluxAnim(), Pollux::Pollux_AnimType::Throw);
    // The throw animation gives way after one step, and what follows depends on the moves left: 6
    // gives Default, 5 gives Bubbles5.
    l.rig.harness.Step();
    EXPECT_EQ(l.pollux->GetCurrentPolluxAnim(), Pollux::Pollux_AnimType::Default);  // 6 moves
    l.rig.Queue().ballCount = 5;
    l.link->CharacterFewBubbles();
    EXPECT_EQ(l.pollux->GetCurrentPolluxAnim(), Pollux::Pollux_AnimType::Bubbles5);
    l.link->CharacterThrow();
    l.rig.harness.Step();
    EXPECT_EQ(l.pollux->GetCurrentPolluxAnim(), Pollux::Pollux_AnimType::Bubbles5);
}

TEST(PetLauncherLink, TheQueenCountsTheShotQueuesShots) {
    Launcher l(0);
    // The controller value 4 gives this level its queen; the other tests keep the default 0.
    l.StartLevel("20", "4");
    ASSERT_NE(l.link->QueenObject(), nullptr);
    EXPECT_EQ(l.link->QueenObject()->Parent(), l.pollux->GetGameObject()->Parent());
    auto* queen = l.link->QueenObject()->GetComponent<QueenDisplay>();
    for (int i = 0; i < 4; ++i) l.link->BossMode_ShootCount();
    l.rig.Queue().ballCount = 0;  // the last move is gone
    // Four shots have shown 1, 2, 3 and 4. With no moves left the check puts the count back to 0
    // and shows that, but must not enter the boss attack state.
    l.link->Check_BossMode_ShootingCount();
    EXPECT_EQ(l.link->Shooting_Count, 0);
    EXPECT_EQ(queen->gauges, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_NE(D::CURRENT_STATE, D::STATE_BOSSATTACK);
}

TEST(PetLauncherLink, OnlyTheBallsOwnPetPlaysItsExplosion) {
    struct Case {
        int pet;
        BubbleType kind;
        // Expected both as the return value and as the visibility of the pet's own effect, so a
        // call cannot claim the explosion without showing it, or show it while returning false.
        bool petPlays;
    };
    // Oscar answers for the bomb and Sophia for the feather ball. The false rows cover a pet with
    // another pet's ball, Kathy with a bomb, and an ordinary colour.
    for (const Case c : {Case{2, BubbleType::M1, true}, Case{3, BubbleType::FeatherBall, true},
                         Case{1, BubbleType::M1, false}, Case{3, BubbleType::M1, false},
                         Case{2, BubbleType::Red_Bubble, false}}) {
        Launcher l(c.pet);
        l.StartLevel();
        FrimpoFriendBase* pet = l.link->CurrentFrimpoFriend();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(l.link->PetBombEffect(c.kind, {0.5f, 1.0f, -2.0f}), c.petPlays) << c.pet;
        EXPECT_EQ(pet->_useBallEffect->ActiveSelf(), c.petPlays) << c.pet;
    }
}
