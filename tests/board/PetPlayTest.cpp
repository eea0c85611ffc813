#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/character/ExtrasTemplates.h"
#include "board/pets/FrimpoFriends.h"
#include "data/store/LocalDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;
using engine::GameObject;
using Tarnwick::LocalData::LocalDataManager;
using State = EnumFrimpoFriendsAnimationState;

namespace {

// Index and level together select the row, and attributes holds the comma-separated conditions.
// The pointers are not owned, so the strings must live until SaveTables has copied them into its
// rows.
struct PetRow {
    const char* index;
    const char* level;
    const char* attributes;
};

struct Pets {
    Pets() {
        LocalDataManager::ResetState();
        ExtrasTemplates::RegisterMissing(PoolUtils::GetIngamePool(), PoolUtils::GetEventPool());
        // Pets appear from level 15 on, so 20 lets each test get one unless it lowers the level
        // itself.
        GamePlayDatas::currentPlayLevel = 20;
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the test sets it");
        // Static, so a value left by an earlier test would otherwise carry over into this one.
        GamePlayDatas::isOscarTutorial = false;
        parent = rig.Harness().CreateObject("FrimpoFriends_Transform");
        ready = rig.board.Setter().SpawnBubble("Green_Bubble");
        ready->CurrentBubbleType = BubbleType::Green_Bubble;
        ready->SetBubbleImg();
        // The pets reach the bubble through the board's reference, while the test keeps the plain
        // pointer to look at the same object.
        rig.board.shoot->mReadyBubble = ready->Self();
        rig.shootLink->frimpoFriend = true;
    }
    ~Pets() { LocalDataManager::ResetState(); }

    // The saved pet levels (pet index -> level) and the pet-level table.
    void SaveTables(const std::vector<std::pair<int, const char*>>& levels, const std::vector<PetRow>& rows) {
        auto pets = std::make_shared<Tarnwick::LocalData::LOCAL_PET>();
        pets->LOCAL_PET_Dic.emplace();
        for (auto [index, level] : levels) {
            Tarnwick::LocalData::LOCAL_PET_ITEM item;
            item.p_idx = std::to_string(index);
            item.p_lv = level;
            item.free_end_time = "0";
            pets->LOCAL_PET_Dic->Set(std::to_string(index), item);
        }
        ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET(pets));
        auto table = std::make_shared<FZ2::Network::SPEC_PetLevelContainer>();
        table->SPEC_PET_LEVEL_ITEM_Dic.emplace();
        int id = 1;
        for (const PetRow& r : rows) {
            FZ2::Network::spec_pet_level_m row;
            // Row ids just count up from 1 and play no part in matching a row to a pet.
            row.pl_idx = id++;
            row.p_idx = r.index;
            row.p_lv = r.level;
            row.pl_attr = r.attributes;
            table->SPEC_PET_LEVEL_ITEM_Dic->push_back(row);
        }
        ASSERT_TRUE(LocalDataManager::Save_SPEC_PET_LEVEL(table));
    }
    // A pet of that kind with one COMBO condition read from the tables.
    FrimpoFriendBase* Pet(EnumPetType type, const char* attributes = "A,COMBO:5") {
        // The temporary string behind c_str() lives until the end of this full statement, so the
        // pointer stays valid for the whole call; storing the row in a variable first would leave
        // it dangling. Both levels are "3" so that the row matches the saved pet.
        SaveTables({{ToInt(type), "3"}}, {{std::to_string(ToInt(type)).c_str(), "3", attributes}});
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. Callers
        // therefore check the returned pointer themselves.
        EXPECT_TRUE(LocalDataManager::Save_LOCAL_PET_USE_INDEX(ToInt(type)));
        FrimpoFriendBase* pet = FrimpoFriendBase::SpawnForLevel(parent, current);
        EXPECT_NE(pet, nullptr);
        return pet;
    }
    static const std::string& LastTrigger(FrimpoFriendBase& pet) { return pet._animator->LastTrigger(); }
    bool ReadyShown() const { return ready->GetGameObject()->ActiveSelf(); }

    BoardExtrasRig rig;
    GameObject* parent = nullptr;
    Bubble* ready = nullptr;
    // Keeps the pet from the last spawn, so that a second spawn can put it back in the pool first.
    engine::ObjectRef current;
};

// The combos at which the shot queue's skill check fires, over a run of
// combos (0 where the combo was lost).
std::vector<int> Fired(FrimpoFriendBase& pet, const std::vector<int>& combos) {
    std::vector<int> fired;
    // Plays the part of the shot queue's memory of the last skill combo, which the pet needs to
    // refuse a repeat.
    int before = 0;
    for (int combo : combos) {
        if (combo == 0) before = 0;  // the combo manager forgets the last skill combo
        if (pet.TryComboSkill(combo, before)) {
            fired.push_back(combo);
            before = combo;
        }
        // The same turn end asked twice fires once.
        EXPECT_FALSE(pet.TryComboSkill(combo, before));
    }
    return fired;
}

// Both ends are included: Range(1, 3) gives 1, 2, 3.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(PetPlay, AComboFiveSkillFiresAtFiveTenAndFifteen) {
    Pets p;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Oscar);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->_dicPetSkillCondition.at("COMBO"), 5);
    EXPECT_EQ(Fired(*pet, Range(1, 16)), (std::vector<int>{5, 10, 15}));
    // After the combo is lost it fires at 5 again.
    std::vector<int> run = Range(1, 6);
    // The run is 1 to 6, then 0, then 1 to 5. The 0 clears the remembered 5; without that the
    // second 5 would look like a repeat and be refused.
    run.push_back(0);
    for (int c : Range(1, 5)) run.push_back(c);
    EXPECT_EQ(Fired(*pet, run), (std::vector<int>{5, 5}));
}

TEST(PetPlay, SkillConditionValuesAndMalformedTables) {
    struct Case {
        const char* attributes;
        std::vector<int> fired;  // over combos 1 ... 6
    };
    // The skill fires where the combo divides evenly by the value: for 3 that is 3 and 6, and
    // dividing by -1 leaves no remainder either, so it behaves like 1. A missing or unreadable
    // value adds no condition.
    const Case cases[] = {
        {"A,COMBO:1", {1, 2, 3, 4, 5, 6}},
        {"A,COMBO:-1", {1, 2, 3, 4, 5, 6}},
        {"A,COMBO:0", {}},  // never: no division by zero
        {"A,COMBO:3", {3, 6}},
        {"COMBO:2", {}},             // the first piece is not a condition
        {"A,COMBO:x,COMBO:2", {2, 4, 6}},  // the bad piece is skipped
        {"A,COMBO", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, so no condition or spawned pet is carried from one case to
        // the next.
        Pets p;
        FrimpoFriendBase* pet = p.Pet(EnumPetType::Sophia, c.attributes);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(Fired(*pet, Range(1, 6)), c.fired) << "pl_attr \"" << c.attributes << "\"";
    }
}

TEST(PetPlay, TheRowOfThePetsOwnKindAndLevelHolds) {
    Pets p;
    // Pet 2 is at level 3. The first row has the right pet at the wrong level, the second the
    // right level for another pet, and the last two both match; the earlier one wins, giving 4 and
    // not 9.
    p.SaveTables({{1, "2"}, {2, "3"}}, {{"2", "2", "A,COMBO:7"},
                                        {"1", "3", "A,COMBO:8"},
                                        {"2", "3", "A,COMBO:4"},
                                        {"2", "3", "A,COMBO:9"}});
    ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET_USE_INDEX(2));
    FrimpoFriendBase* pet = FrimpoFriendBase::SpawnForLevel(p.parent, p.current);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->_dicPetSkillCondition.at("COMBO"), 4);

    // A pet without a saved level has no condition: it only makes its first throw.
    p.SaveTables({{1, "2"}}, {{"2", "3", "A,COMBO:4"}});
    // Reading again must drop the old condition, not just fail to find a new one. Only pet 1 is
    // saved now, while the pet in play is still pet 2.
    pet->SetPetSkillConditions();
    EXPECT_TRUE(pet->_dicPetSkillCondition.empty());
    // Combo 4 would have met the old condition, so a leftover entry would be noticed here.
    EXPECT_FALSE(pet->PetSkillConditionCheck(EnumSkillConditionType::COMBO, 4));
}

TEST(PetPlay, TheLevelsPetComesFromTheSavedIndex) {
    struct Case {
        int level, index;
        const char* pet;  // nullptr: no pet
        float z;
    };
    // 14 and 15 sit on either side of the first level with pets. Index 0 means no pet is chosen,
    // and 9 belongs to no pet; both can be saved but spawn nothing and leave the reference empty.
    const Case cases[] = {{14, 1, nullptr, 0},        {15, 0, nullptr, 0},       {15, 1, "Kanggaroo_Kathy", -1},
                          {40, 2, "Turtle_Oscar", 0}, {40, 3, "Owl_Set", -1}, {40, 9, nullptr, 0}};
    for (const Case& c : cases) {
        Pets p;
        GamePlayDatas::currentPlayLevel = c.level;
        ASSERT_TRUE(LocalDataManager::Save_LOCAL_PET_USE_INDEX(c.index));
        FrimpoFriendBase* pet = FrimpoFriendBase::SpawnForLevel(p.parent, p.current);
        SCOPED_TRACE("level " + std::to_string(c.level) + " index " + std::to_string(c.index));
        if (!c.pet) {
            EXPECT_EQ(pet, nullptr);
            EXPECT_FALSE(p.current);
            continue;
        }
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->GetGameObject()->Name(), c.pet);
        EXPECT_EQ(pet->GetGameObject()->Parent(), p.parent);
        EXPECT_EQ(ToInt(pet->MyPetType), c.index);
        EXPECT_FLOAT_EQ(pet->GetGameObject()->LocalPosition().z, c.z);
        // A second start puts the first pet back.
        GameObject* first = pet->GetGameObject();
        // The earlier pet goes back to the pool before one is taken out, so the count stays at 1
        // and the same object returns. Spawning without that step would leave two pets on the
        // board.
        FrimpoFriendBase::SpawnForLevel(p.parent, p.current);
        EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount(c.pet), 1u);
        EXPECT_EQ(p.current.Get(), first);  // the same object, taken out again
    }
}

TEST(PetPlay, AnAnimationStatePastTheTriggersLogsAndChangesNothing) {
    Pets p;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Kathy);
    ASSERT_NE(pet, nullptr);
    pet->SetAnimationState(State::Hooray);
    EXPECT_EQ(Pets::LastTrigger(*pet), "Hooray");
    const int triggers = pet->_animator->TriggerCount();
    // The cast makes a value with no trigger of its own. It must not be used as an index
    // regardless: the pet logs it and leaves the animator alone.
    pet->SetAnimationState(static_cast<State>(7));
    EXPECT_TRUE(p.rig.Harness().Log().Contains("Can't find an animation trigger for 7"));
    EXPECT_EQ(pet->_animator->TriggerCount(), triggers);
}

TEST(PetPlay, KathySetsHerExtraMovesToTwo) {
    Pets p;
    p.rig.shootLink->ballCount = 7;
    // Starting from 1 separates setting from adding: setting gives 2 extra moves and 9 in all,
    // adding would give 3 and 10.
    p.rig.shootLink->kathy = 1;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Kathy);
    ASSERT_NE(pet, nullptr);
    // Changed after the pet was spawned, so the red sprite shows that Kathy copies the colour when
    // she throws and not when she appears.
    p.ready->CurrentBubbleType = BubbleType::Red_Bubble;
    GamePlayDatas::SetState(GamePlayDatas::STATE_TUTORIAL, "the test sets it");
    pet->FirstThrow();
    auto* kathy = static_cast<FrimpoFriends_Kathy*>(pet);
    EXPECT_EQ(kathy->_bubbleRenderers[0]->SpriteName(), "Bubble_Red");
    EXPECT_FALSE(p.ReadyShown());
    EXPECT_TRUE(p.rig.shootLink->petAnim);
    EXPECT_EQ(Pets::LastTrigger(*pet), "Throw");
    EXPECT_EQ(p.rig.audio->PlayCount("fz2_friends_kathy_Throw"), 1);

    // Just past the half-second mark at which the bubble lands and the extra moves are counted.
    p.rig.Harness().Advance(0.51);
    EXPECT_TRUE(p.ReadyShown());
    EXPECT_TRUE(pet->_setBallEffect->ActiveSelf());
    EXPECT_EQ(p.rig.shootLink->kathy, 2);  // 7 + 2 = 9 moves, not 10
    // Seven moves already have a next bubble waiting, so no new one may be asked for.
    EXPECT_EQ(p.rig.shootLink->readyBubbles, 0);
    EXPECT_EQ(p.rig.shootLink->textRefreshes, 1);
    EXPECT_FALSE(p.rig.shootLink->petAnim);
    EXPECT_EQ(Pets::LastTrigger(*pet), "SkillCharging");
    EXPECT_EQ(p.rig.audio->PlayCount("fz2_friends_PlusBall"), 1);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_TUTORIAL);

    p.rig.Harness().Advance(1.0);
    EXPECT_EQ(Pets::LastTrigger(*pet), "Default");  // 9 moves left
    // A first throw gives play back only when the whole animation is over; at 0.51 the state was
    // still the tutorial.
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
}

TEST(PetPlay, KathyWithOneMoveLeftMakesTheNextBubbleAtOnce) {
    Pets p;
    // The last move has no next bubble behind it, so the queue must be asked for one as soon as
    // the moves grow from 1 to 3.
    p.rig.shootLink->ballCount = 1;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Kathy);
    ASSERT_NE(pet, nullptr);
    pet->SetAnim_Throw();
    p.rig.Harness().Advance(0.51);
    EXPECT_EQ(p.rig.shootLink->readyBubbles, 1);
    p.rig.Harness().Advance(1.0);
    EXPECT_EQ(Pets::LastTrigger(*pet), "FewBubbleLeft");  // 1 + 2 moves
}

TEST(PetPlay, OscarLoadsABombAndShowsItsCannonEffect) {
    Pets p;
    // Set so that the check further down proves the throw itself clears it.
    GamePlayDatas::isOscarTutorial = true;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Oscar);
    ASSERT_NE(pet, nullptr);
    p.ready->GetGameObject()->SetActive(false);
    // Swaps the loaded bubble for the bomb while it is hidden, so the player does not see the
    // change.
    pet->SetBubbleColor();
    EXPECT_EQ(p.ready->CurrentBubbleType, BubbleType::M1);
    pet->SetAnim_Throw();
    EXPECT_EQ(Pets::LastTrigger(*pet), "SkillCharging");
    EXPECT_TRUE(p.rig.shootLink->petAnim);
    // Oscar charges first and throws at about half a second. The bubble stays hidden until about
    // one second, when the effects appear and the animation flag is released.
    p.rig.Harness().Advance(0.51);
    EXPECT_EQ(Pets::LastTrigger(*pet), "Throw");
    EXPECT_FALSE(p.ReadyShown());
    p.rig.Harness().Advance(0.5);
    EXPECT_TRUE(p.ReadyShown());
    auto* oscar = static_cast<FrimpoFriends_Oscar*>(pet);
    EXPECT_TRUE(oscar->_setBallEffect->ActiveSelf());
    EXPECT_TRUE(oscar->_petBallEffect->ActiveSelf());
    EXPECT_FALSE(p.rig.shootLink->petAnim);
    EXPECT_FALSE(GamePlayDatas::isOscarTutorial);
    EXPECT_EQ(p.rig.effectLink->bombEffects, 1);
    EXPECT_EQ(Pets::LastTrigger(*pet), "Default");

    pet->EndBubbleEffect();  // the bomb is fired
    EXPECT_FALSE(oscar->_setBallEffect->ActiveSelf());
    EXPECT_FALSE(oscar->_petBallEffect->ActiveSelf());

    pet->BombEffect({1.0f, 2.0f, -5.0f});
    EXPECT_TRUE(pet->_useBallEffect->ActiveSelf());
    // The effect sits 0.1 lower in z than the point it was given: -5 becomes -5.1.
    EXPECT_NEAR(pet->_useBallEffect->Position().z, -5.1f, 1e-5);
    p.rig.Harness().Advance(1.05);
    EXPECT_FALSE(pet->_useBallEffect->ActiveSelf());
}

TEST(PetPlay, SophiaLoadsAFeatherBall) {
    Pets p;
    // Four moves are few enough for the worried animation at the end, where Kathy's nine led to
    // Default.
    p.rig.shootLink->ballCount = 4;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Sophia);
    ASSERT_NE(pet, nullptr);
    GamePlayDatas::SetState(GamePlayDatas::STATE_TUTORIAL, "the test sets it");
    // Unlike the Oscar test, nothing sets the ball kind beforehand: the first throw has to load
    // the feather ball itself.
    pet->FirstThrow();
    EXPECT_EQ(p.ready->CurrentBubbleType, BubbleType::FeatherBall);
    EXPECT_EQ(p.rig.audio->PlayCount("fz2_friends_sophia_Throw"), 1);
    // Sophia's effect comes before her ball. At 1.21 the effect shows while the bubble is still
    // hidden, and half a second later the bubble appears and play becomes ready.
    p.rig.Harness().Advance(1.21);
    EXPECT_TRUE(pet->_setBallEffect->ActiveSelf());
    EXPECT_FALSE(p.ReadyShown());
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_TUTORIAL);
    p.rig.Harness().Advance(0.5);
    EXPECT_TRUE(p.ReadyShown());
    EXPECT_EQ(p.rig.effectLink->featherEffects, 1);
    EXPECT_EQ(Pets::LastTrigger(*pet), "FewBubbleLeft");
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
}

TEST(PetPlay, KathysBombIsTheEffectManagersNotHers) {
    Pets p;
    FrimpoFriendBase* pet = p.Pet(EnumPetType::Kathy);
    ASSERT_NE(pet, nullptr);
    // For Kathy this call must do nothing, or a bomb would show two explosions.
    pet->BombEffect({0, 0, 0});
    EXPECT_FALSE(pet->_useBallEffect->ActiveSelf());
}
