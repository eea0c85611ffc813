/*
 * Builds a board whose links to other managers are fakes that a test can set and read, then puts a
 * real combo ladder and fever component on top. BoardExtrasRig registers the fakes first, lets
 * ComboScene build the objects, swaps the ladder into the service registry and wires it into the
 * board's parts. Only then does it step one frame and start the ladder, so a test receives a
 * running setup. Tests act through Raise, Combo and Fever, and read the outcome from the fakes'
 * public fields or from ComboScene.
 */
#pragma once
// The board's test field (BoardTestRig) plus what the combo ladder, the
// fever, the insect spawner, the pets, the launcher character and the boss
// queen need: recording fakes of their links to the shot queue and Level
// play (BoardExtrasServices.h), the sound cue board on a RecordingAudio, and
// a combo ladder with its fever component built as the play scene would
// (covers, opening animations, acorns, combo text, praise words, fever
// effects and pot looks, all hidden), registered under
// IGamePlay_ComboManager's real class.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/fever/GamePlay_Fever.h"
#include "engine/core/Pool.h"
#include "engine/render/Label.h"
#include "support/BoardTestRig.h"
#include "support/RecordingAudio.h"

namespace boardtest {

// Getters return plain fields that a test may change at any time, and setters and calls leave
// their trace in the fields. Nothing here reacts on its own: setting the friend count, for
// example, does not refresh a text.
struct FakeShootLink : FZ2::IShootManagerLink {
    int ballCount = 20;
    int kathy = 0;
    bool petAnim = false;
    bool frimpoFriend = false;
    // Minus one means that no combo has been handed over yet, which a real combo of 0 could not
    // show.
    int beforeFriendCombo = -1;
    int readyBubbles = 0;
    int textRefreshes = 0;
    // Keeps each write in order, repeats included, where petAnim holds just the latest value.
    std::vector<bool> petAnimWrites;
    int GetBallCount() const override { return ballCount; }
    int GetBallCountKathy() const override { return kathy; }
    void SetBallCountKathy(int count) override { kathy = count; }
    void SetPetAnim(bool throwing) override {
        petAnim = throwing;
        petAnimWrites.push_back(throwing);
    }
    bool IsFrimpoFriend() const override { return frimpoFriend; }
    void SetBeforeFriendCombo(int combo) override { beforeFriendCombo = combo; }
    void ReadyBubble() override { ++readyBubbles; }
    void SetFriendsBallCountText() override { ++textRefreshes; }
};

struct FakeClearLink : FZ2::IGameClearManagerLink {
    std::array<bool, 5> potNormal{true, true, true, true, true};
    // The rig does not fill this in; a test that needs the third pot's object assigns it.
    engine::ObjectRef pot3;
    int bossMode = 0;
    int bossCount = 1;
    // Pots are numbered from 1 and the array from 0, so pot 3 reads potNormal[2]. Numbers outside
    // 1 to 5 count as normal, and the range checks come first so that they never index the array.
    bool IsPotNormal(int pot) const override { return pot < 1 || pot > 5 || potNormal[static_cast<size_t>(pot - 1)]; }
    engine::GameObject* GetPot_3() const override { return pot3.Get(); }
    int GetBossAttack_Mode() const override { return bossMode; }
    int GetBossAttack_Count() const override { return bossCount; }
};

struct FakeEffectLink : FZ2::IEffectManagerLink {
    int bombEffects = 0, featherEffects = 0;
    void Bomb_Effect_Spawn() override { ++bombEffects; }
    void FeatherBall_Effect_Spawn() override { ++featherEffects; }
};

struct FakeItemLink : FZ2::IItemManagerLink {
    // The writes are kept as a sequence, so a test can tell "on, then off" from a single "off".
    std::vector<bool> swatterWrites;
    std::vector<bool> hammerWrites;
    std::vector<std::pair<FZ2::BubbleType, int>> boosterBalls;  // kind, ballCount
    void SetUsingSwatter(bool inUse) override { swatterWrites.push_back(inUse); }
    void SetUsingHammer(bool inUse) override { hammerWrites.push_back(inUse); }
    void BoosterBallShot(FZ2::BubbleType kind, int ballCount) override { boosterBalls.emplace_back(kind, ballCount); }
};

// Counts the calls and, when a harness is set, notes the game time of the latest After8 view, so a
// test can check a delay as well as the call itself.
struct FakeTutorialLink : FZ2::ITutorialManagerLink {
    bool viewing = false;
    int after8Views = 0;
    double lastViewTime = -1;
    // Not owned. The rig points it at its own board's harness; while it is null, views are counted
    // but lastViewTime stays at -1.
    engine::Harness* harness = nullptr;
    bool IsTutorialViewing() const override { return viewing; }
    void Tutorial_After8_View() override {
        ++after8Views;
        if (harness) lastViewTime = harness->GetTime().TimeSinceStart();
    }
    int okPresses = 0, tutorial6Closes = 0;
    void Click_OK_BT() override { ++okPresses; }
    void Popup_Close_Tutorial6() override { ++tutorial6Closes; }
};

// The combo ladder's scene objects, as the play scene builds them.
struct ComboScene {
    // These plain pointers are null until Build has run, and they refer to objects created through
    // the harness, which must outlive their use.
    engine::GameObject* root = nullptr;
    FZ2::GamePlay_ComboManager* combo = nullptr;
    FZ2::GamePlay_Fever* fever = nullptr;
    engine::Label* text = nullptr;

    // Creates a child at a local position and switches it off, so that anything found active later
    // was shown by the code under test.
    static engine::ObjectRef Hidden(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {}) {
        engine::GameObject* o = parent->CreateChild(name);
        o->SetLocalPosition(at);
        o->SetActive(false);
        return o;
    }

    void Build(engine::Harness& harness) {
        root = harness.CreateObject("ComboRoot");
        engine::GameObject* pots = root->CreateChild("Pots");
        // The covers and bonuses are placed relative to this object, so their local height of 0 or
        // 1 means 4 lower under the root: -4 or -3.
        pots->SetLocalPosition({0, -4.0f, 0});
        combo = root->AddComponent<FZ2::GamePlay_ComboManager>();
        const float x[] = {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f};
        // Takes the pot's number from 1 to 5, so at(4) reads x[3] and gives 1.1. Nothing checks
        // the range. The middle pot gets neither cover nor bonus, so at(3) is not used.
        auto at = [&](int pot) { return engine::Vec3{x[pot - 1], 0, -1}; };
        combo->Pot_Cover_1 = Hidden(pots, "Pot_Cover_1", at(1));
        combo->Pot_Cover_2 = Hidden(pots, "Pot_Cover_2", at(2));
        combo->Pot_Cover_4 = Hidden(pots, "Pot_Cover_4", at(4));
        combo->Pot_Cover_5 = Hidden(pots, "Pot_Cover_5", at(5));
        combo->Pot_Cover_1_P = Hidden(pots, "Pot_Cover_1_P", at(1));
        combo->Pot_Cover_2_P = Hidden(pots, "Pot_Cover_2_P", at(2));
        combo->Pot_Cover_4_P = Hidden(pots, "Pot_Cover_4_P", at(4));
        combo->Pot_Cover_5_P = Hidden(pots, "Pot_Cover_5_P", at(5));
        combo->Pot_Cover_1_disappear = Hidden(pots, "Pot_Cover_1_disappear", at(1));
        combo->Pot_Cover_2_disappear = Hidden(pots, "Pot_Cover_2_disappear", at(2));
        combo->Pot_Cover_4_disappear = Hidden(pots, "Pot_Cover_4_disappear", at(4));
        combo->Pot_Cover_5_disappear = Hidden(pots, "Pot_Cover_5_disappear", at(5));
        combo->Pot_Cover_1_P_disappear = Hidden(pots, "Pot_Cover_1_P_disappear", at(1));
        combo->Pot_Cover_2_P_disappear = Hidden(pots, "Pot_Cover_2_P_disappear", at(2));
        combo->Pot_Cover_4_P_disappear = Hidden(pots, "Pot_Cover_4_P_disappear", at(4));
        combo->Pot_Cover_5_P_disappear = Hidden(pots, "Pot_Cover_5_P_disappear", at(5));
        // Bonuses sit one unit above their pot and half a unit towards the middle, so the sign
        // flips between the sides: pot 1 gives -2.2 + 0.5 = -1.7 and pot 5 gives 2.2 - 0.5 = 1.7.
        combo->Bonus_1 = Hidden(pots, "Bonus_1", at(1) + engine::Vec3{0.5f, 1, 0});
        combo->Bonus_2 = Hidden(pots, "Bonus_2", at(2) + engine::Vec3{0.5f, 1, 0});
        combo->Bonus_4 = Hidden(pots, "Bonus_4", at(4) + engine::Vec3{-0.5f, 1, 0});
        combo->Bonus_5 = Hidden(pots, "Bonus_5", at(5) + engine::Vec3{-0.5f, 1, 0});
        // Hangs under the root and not under the pots, so the pots' offset does not move it.
        combo->Combo_Eff = Hidden(root, "Combo_Eff");
        // The ladder and the test share this one label, so text written through Combo_Eff_Txt can
        // be read straight from the scene's text pointer.
        text = combo->Combo_Eff->AddComponent<engine::Label>();
        combo->Combo_Eff_Txt = text;

        engine::GameObject* feverObject = root->CreateChild("Fever");
        fever = feverObject->AddComponent<FZ2::GamePlay_Fever>();
        fever->CreateEffectObjects();
        combo->gamePlay_Fever = fever;
    }

    // Names of the shown children of the fever object, in order.
    std::vector<std::string> ShownFever() const {
        // Reads each child's own switch, not whether its parents are active, and looks at direct
        // children only. With nothing shown the list is empty.
        std::vector<std::string> names;
        for (engine::GameObject* child : fever->GetGameObject()->Children())
            if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    }
};

class BoardExtrasRig {
public:
    // The board and the fakes are already constructed when this body starts, because members are
    // initialised first. The steps then depend on each other: the components must exist before
    // they are registered, and be wired before the first frame.
    BoardExtrasRig() {
        RegisterService<FZ2::IShootManagerLink>(shootLink);
        RegisterService<FZ2::IGameClearManagerLink>(clearLink);
        RegisterService<FZ2::IEffectManagerLink>(effectLink);
        RegisterService<FZ2::IItemManagerLink>(itemLink);
        RegisterService<FZ2::ITutorialManagerLink>(tutorialLink);
        tutorialLink->harness = &board.harness;
        // Drops what an earlier test left in the sound board before the recording audio is
        // installed.
        AudioPlay_Manager::ResetForTests();
        AudioPlay_Manager::SetAudio(audio);
        engine::Pool& ingame = PoolUtils::GetIngamePool();
        // The pools are reached through static accessors and may already hold the template from an
        // earlier rig, so it is registered only if absent. The empty builder gives a bare object,
        // enough for a spawn to succeed.
        if (!ingame.HasTemplate("Eff_Combo")) ingame.RegisterTemplate("Eff_Combo", [](engine::GameObject&) {});
        engine::Pool& event = PoolUtils::GetEventPool();
        if (!event.HasTemplate("Eff_acorn_disappear"))
            event.RegisterTemplate("Eff_acorn_disappear", [](engine::GameObject&) {});
        scene.Build(board.harness);
        // The real ladder takes the fake's place under the board's key.
        Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<FZ2::IGamePlay_ComboManager>());
        RegisterComponent(scene.combo);
        RegisterComponent(scene.fever);
        // Shares ownership with the component while pointing at its interface, so the registry and
        // the board refer to the very object in the scene and not to a copy.
        std::shared_ptr<FZ2::IGamePlay_ComboManager> ladder(scene.combo->SharedComponent(), scene.combo);
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<FZ2::IGamePlay_ComboManager>(),
                                                 Voxtel::ServiceInstance::Referenced<FZ2::IGamePlay_ComboManager>(ladder));
        // Starts from the board's usual parts and replaces three of them. The ladder goes in
        // twice, as the interface and as its real class, and both must name the same component.
        FZ2::BoardParts parts = board.Parts();
        parts.combo = ladder;
        parts.shootLink = shootLink;
        parts.comboManager = std::shared_ptr<FZ2::GamePlay_ComboManager>(scene.combo->SharedComponent(), scene.combo);
        FZ2::BoardWiring::Wire(parts);
        board.harness.Step();  // first frames: the acorns' vanishing effects
        // Comes after that first frame, so the ladder starts on objects that have already run
        // once.
        scene.combo->Force_Start();
    }
    // The sound board's state is static and would outlast the rig, so it is reset here for the
    // next test.
    ~BoardExtrasRig() { AudioPlay_Manager::ResetForTests(); }

    FZ2::GamePlay_ComboManager& Combo() { return *scene.combo; }
    FZ2::GamePlay_Fever& Fever() { return *scene.fever; }
    engine::Harness& Harness() { return board.harness; }

    // Raises the combo n times (each with a bubble object of the field).
    void Raise(int times, engine::GameObject* at = nullptr) {
        // The same object, or null by default, is passed on each round; a count of zero or less
        // does nothing.
        for (int i = 0; i < times; ++i) scene.combo->AddCombo(at);
    }

    // Declared first, so it is constructed before the other members and destroyed after them. Its
    // harness is therefore still there while the fakes and the scene's pointers go away.
    BoardTestRig board;
    std::shared_ptr<FakeShootLink> shootLink = std::make_shared<FakeShootLink>();
    std::shared_ptr<FakeClearLink> clearLink = std::make_shared<FakeClearLink>();
    std::shared_ptr<FakeEffectLink> effectLink = std::make_shared<FakeEffectLink>();
    std::shared_ptr<FakeItemLink> itemLink = std::make_shared<FakeItemLink>();
    std::shared_ptr<FakeTutorialLink> tutorialLink = std::make_shared<FakeTutorialLink>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    ComboScene scene;
};

}  // namespace boardtest
