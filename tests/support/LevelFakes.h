/*
 * Code under test calls these objects through their interfaces while the test uses their public
 * fields, setting answers beforehand and reading requests afterwards. The recorded lists are not
 * emptied here, so a fake reused for a second level still holds the first one's entries. Callbacks
 * for message popups, reward ads and honey exchanges are kept, not run; the test calls them to let
 * the flow go on. FakePlayBoard also looks up the clear and effect managers through
 * Voxtel::Manager, and without them it counts no pieces and no last drops.
 */
#pragma once
// Small fakes of what level play drives, for the level tests: the board's
// launcher side (IPlayBoard), the popup framework (IPlayPopups) and the
// later subsystems' services (reports, honey boost, piggy bank, ads, app
// events, online state, honey exchange, timeline). Each records what it was
// asked and answers what the test set.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/registry/Manager.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/GameObject.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/services/NeighbourServices.h"
#include "level/services/PlayBoard.h"
#include "level/services/PlayPopups.h"
#include "level/services/PlayServices.h"

namespace LevelTest {

// The launcher side of the board: moves, characters, the field builder's
// level start (it starts the clear manager first and counts boss pieces or
// honey chips as the real one does).
class FakePlayBoard : public FZ2::IPlayBoard {
public:
    // Only ZeroMoves writes the two ball counts; a test that wants shots used up lowers them
    // itself.
    int ballCount = 20;
    int kathyBalls = 0;
    // Reported only while readyBubble is set; setting this alone still gives a ready type of 0.
    int readyType = 1;
    int bossPieces = 0;     // boss collectables the field "places"
    int honeyChips = 0;     // honey chips the field "places"
    int remainingField = 0; // bubbles ClearRemainBubble drops (each counted as a last drop)
    bool buildFails = false;
    // Returned whether or not buildFails is set, so the text alone does not mean that a build
    // failed.
    std::string buildError = "level 1: bad map";
    engine::ObjectRef queen;
    engine::ObjectRef cannonTop;
    engine::ObjectRef dropSet;
    engine::ObjectRef readyBubble;
    // Holds names in call order, but not for every method: ClearReadyMark and ClearStinkBug leave
    // no trace, and the animation and aim setters write to their own fields.
    std::vector<std::string> calls;
    std::vector<FZ2::Pollux_AnimType> pollux;
    std::vector<FZ2::EnumFrimpoFriendsAnimationState> pet;
    float polluxDepth = 0;
    float aimHalfWidth = 0;

    // Starts the clear manager before anything is counted, so the pieces are added on top of its
    // started state. A failing build returns after that start, leaving the manager started but
    // with no pieces added. GameMode has to be set before this call, as it picks which loop runs.
    void FieldBuilder_Force_Start() override {
        calls.push_back("FieldBuilder");
        auto clear = Voxtel::Manager::Get<FZ2::GamePlay_GameClearManager>();
        if (clear) clear->Force_Start();
        if (buildFails) return;
        if (clear && FZ2::GamePlayDatas::GameMode == FZ2::GamePlayDatas::GameMode_Boss)
            for (int i = 0; i < bossPieces; ++i) {
                // Both counts rise before the mode call, so each call already sees its own piece:
                // with bossPieces = 3, the counts go up by three and SetBossGameMode runs three
                // times.
                ++clear->Collect_Count;
                ++clear->BeforeCollect_Count;
                clear->SetBossGameMode();
            }
        if (clear && FZ2::GamePlayDatas::GameMode == FZ2::GamePlayDatas::GameMode_HoneyChip)
            for (int i = 0; i < honeyChips; ++i) {
                ++clear->Collect_Count;
                ++clear->BeforeCollect_Count;
                clear->SetHoneyChipGameMode();
            }
    }
    bool FieldBuildFailed() const override { return buildFails; }
    std::string FieldBuildError() const override { return buildError; }
    void Launcher_Force_Start() override { calls.push_back("Launcher"); }
    void Combo_Force_Start() override { calls.push_back("Combo"); }
    void Pollux_Force_Start() override { calls.push_back("Pollux"); }
    void Background_Force_Start() override { calls.push_back("Background"); }
    // The mode becomes part of the entry, so Count("BackgroundScale") finds nothing; the full text
    // with the mode is needed.
    void Background_Img_SetScale(const std::string& mode) override { calls.push_back("BackgroundScale:" + mode); }
    int BallCount() const override { return ballCount; }
    int KathyBallCount() const override { return kathyBalls; }
    void ZeroMoves() override {
        ballCount = 0;
        kathyBalls = 0;
        calls.push_back("ZeroMoves");
    }
    int ReadyBubbleType() const override { return readyBubble ? readyType : 0; }
    engine::GameObject* ReadyBubbleObject() const override { return readyBubble.Get(); }
    engine::GameObject* NextBubbleObject() const override { return nullptr; }
    void ClearReadyMark() override {}
    void DespawnLauncherBubbles() override { calls.push_back("DespawnLauncherBubbles"); }
    engine::GameObject* CannonTop() const override { return cannonTop.Get(); }
    engine::Vec3 ShotPoint() const override { return {0, -3.6f, 0}; }
    void StopAiming() override { calls.push_back("StopAiming"); }
    void SetAimHalfWidth(float halfWidth) override { aimHalfWidth = halfWidth; }
    bool IsDungBeetleActive() const override { return false; }
    void ClearStinkBug() override {}
    void CleanObstacle() override { calls.push_back("CleanObstacle"); }
    engine::GameObject* DropSet() const override { return dropSet.Get(); }
    void ClearRemainBubble() override;
    void SetPolluxAnimation(FZ2::Pollux_AnimType type) override { pollux.push_back(type); }
    void SetPolluxDepth(float z) override { polluxDepth = z; }
    void SetPetAnimation(FZ2::EnumFrimpoFriendsAnimationState state) override { pet.push_back(state); }
    engine::GameObject* QueenObject() const override { return queen.Get(); }
    void ForgetQueenObject() override { queen.Reset(); }

    // Adds one for each exact match, as the comparison converts to 0 or 1: for "Combo",
    // "StopAiming", "Combo", asking for "Combo" gives 2.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// The popup framework.
class FakePlayPopups : public FZ2::IPlayPopups {
public:
    std::vector<FZ2::PlayPopup> opened;
    bool open = false;
    // One popup is modelled at a time: a second TurnOn replaces it without a close. Closing leaves
    // the old value here, which is why IsPopupOpened(popup) tests `open` too.
    FZ2::PlayPopup current{};
    int turnOffAll = 0;
    int loadingShown = 0;
    bool loading = false;
    std::vector<std::string> messages;
    // The OK action of the latest message only; a newer message overwrites it. It is empty until
    // the first message, and calling it then throws std::bad_function_call.
    std::function<void()> lastOk;

    bool TurnOn(FZ2::PlayPopup popup) override {
        opened.push_back(popup);
        open = true;
        current = popup;
        // Raised after the fields are set, so a handler that asks IsPopupOpened already sees this
        // popup open. The closing methods raise no event.
        PopupEvent.Raise(popup, true);
        return true;
    }
    // Leaves the loading popup as it is; only HideLoadingPopup clears `loading`.
    void TurnOffAll(bool) override {
        ++turnOffAll;
        open = false;
    }
    void TurnOffCurrentPopup() override { open = false; }
    bool IsPopupOpened() const override { return open; }
    bool IsPopupOpened(FZ2::PlayPopup popup) const override { return open && current == popup; }
    void ShowLoadingPopup() override {
        // Counts requests, while `loading` is plain on or off: two shows and one hide leave
        // loadingShown at 2 and `loading` false.
        ++loadingShown;
        loading = true;
    }
    void HideLoadingPopup() override { loading = false; }
    bool IsLoadingPopupActive() const override { return loading; }
    void TurnOffLoadingCircleClip() override {}
    void Show_MsgPopup_OK(const std::string& title, const std::string& text, std::function<void()> onOk) override {
        // Message popups are recorded here only; they do not set `open` or appear in `opened`.
        messages.push_back(title + "|" + text);
        lastOk = std::move(onOk);
    }
    void ShowRetryAuthPopup(const std::string& errorCode, std::function<void()> onOk) override {
        messages.push_back("Connection Failed|Code " + errorCode);
        lastOk = std::move(onOk);
    }

    int Count(FZ2::PlayPopup popup) const {
        int n = 0;
        for (auto p : opened) n += p == popup;
        return n;
    }
};

// A level outcome as the five values of its "ge" report: level, result,
// reason, score and moves left, in decimal.
inline std::vector<std::string> EndTexts(const FZ2::LevelOutcome& o) {
    // The enums are written as their numeric values, so renumbering a result or reason changes the
    // expected texts.
    return {std::to_string(o.level), std::to_string(static_cast<int>(o.result)),
            std::to_string(static_cast<int>(o.reason)), std::to_string(o.score), std::to_string(o.moves)};
}

// Each level end is stored twice, as texts and as the outcome itself, so ends[i] and outcomes[i]
// describe the same report.
class FakeGameDataReport : public FZ2::IGameDataReport {
public:
    std::vector<std::string> starts;
    std::vector<std::vector<std::string>> ends;
    std::vector<FZ2::LevelOutcome> outcomes;
    std::vector<std::vector<std::string>> itemUses;  // level, item id, count
    void RequestWhenItemUse(const std::string& level, const std::string& itemId, const std::string& count) override {
        itemUses.push_back({level, itemId, count});
    }
    void RequestWhenGameStart(const std::string& level) override { starts.push_back(level); }
    void RequestWhenGameEnd(const FZ2::LevelOutcome& outcome) override {
        ends.push_back(EndTexts(outcome));
        outcomes.push_back(outcome);
    }
    // Answers no even right after RequestWhenGameEnd, so a caller that checks here first is never
    // held back.
    bool IsGameEndQueued(const FZ2::LevelOutcome&) override { return false; }
};

class FakeHoneyBoost : public FZ2::IHoneyBoost {
public:
    bool enabled = false;
    int grade = 0;
    std::vector<bool> results;
    bool IsEnableHoneyBoost() const override { return enabled; }
    int GetUserGrade() const override { return grade; }
    // Only recorded; `enabled` and `grade` stay as the test set them, whatever the result.
    void SetIngameResult(bool isClear) override { results.push_back(isClear); }
};

class FakePiggyBank : public FZ2::IPiggyBankManager {
public:
    bool available = false;
    bool IsAvailable() const override { return available; }
};

// One object serves both ad interfaces, so the settings and the pending ad can be handled in one
// place.
class FakeAds : public FZ2::IAdsDataMgr, public FZ2::IAdsPoolMgr {
public:
    bool rewardEnabled = true;
    bool mrecEnabled = false;
    int prepared = 0;
    std::function<void(bool, bool)> pending;
    bool IsEnableMRECAd() const override { return mrecEnabled; }
    bool IsEnableRewardAd() const override { return rewardEnabled; }
    void PrepareMREC() override { ++prepared; }
    // Does not look at rewardEnabled, and a second request replaces the first one's callback. The
    // ad has no outcome until the test calls `pending` with its two flags.
    void ShowRewardAd(std::function<void(bool, bool)> result) override { pending = std::move(result); }
};

class FakeAppEvents : public FZ2::IFacebookAppEventManager {
public:
    // Ad, purchase and honey events are turned into the same name-and-parameters form as
    // SendAppEvent, so one list keeps the order across all of them. First-login steps go to their
    // own list.
    std::vector<std::pair<std::string, Parameters>> events;
    std::vector<int> firstLoginSteps;
    void AppEvent_FirstLogin(int step, const std::string&) override { firstLoginSteps.push_back(step); }
    void SendAppEvent(const std::string& name, const Parameters& parameters) override {
        events.emplace_back(name, parameters);
    }
    void AppEvent_AD(const std::string& adType, FZ2::Analytics::EnumADState step) override {
        events.push_back({"MOBILE_AD", {{"AD_type", adType}, {"AD_step", static_cast<int>(step)}}});
    }
    void AppEvent_Purchase(const std::string& product, const std::string& step, const std::string& result) override {
        events.push_back({"MOBILE_PURCHASE", {{"product_id", product}, {"step", step}, {"pruchase_result", result}}});
    }
    void AppEvent_SpendHoney(const std::string& type, int count) override {
        events.push_back({"MOBILE_SPEND_HONEY", {{"spend_type", type}, {"sped_honey_count", count}}});
    }
};

class FakeItemManager : public FZ2::IGamePlay_ItemManager {
public:
    std::vector<std::string> calls;
    // Shared by AddMove and AddMoreMoveItem, neither of which writes to `calls`, so an entry does
    // not tell which one was used.
    std::vector<int> addedMoves;
    void Force_Start() override { calls.push_back("Force_Start"); }
    void AddMove(int count, std::function<void()> done) override {
        addedMoves.push_back(count);
        // Runs before AddMove returns, so the caller's follow-up happens inside its own call. No
        // board is touched: FakePlayBoard's ballCount stays the same.
        if (done) done();
    }
    void AddGuideLine() override { calls.push_back("AddGuideLine"); }
    void FindObstacle_SwatterSetting() override { calls.push_back("Swatter"); }
    void Buy_Item_Plus5Bubbles() override { calls.push_back("Buy_Item_Plus5Bubbles"); }
    void AddMoreMoveItem(int count) override { addedMoves.push_back(count); }
    void Item_Buy_Result(const FZ2::IExchangeHoneyRequest::Answer&) override { calls.push_back("Item_Buy_Result"); }
    void SetItemCountText() override { calls.push_back("SetItemCountText"); }
    void RefreshUnlocks() override { calls.push_back("RefreshUnlocks"); }
    void CancelSelectedItem() override { calls.push_back("CancelSelectedItem"); }
};

class FakeExchange : public FZ2::IExchangeHoneyRequest {
public:
    std::vector<std::string> requests;  // "kind|item|price row"
    std::function<void(const Answer&)> pending;
    void Request(int, const std::string& kind, const std::string& itemId, const std::string&, const std::string& priceRow,
                 std::function<void(const Answer&)> callback) override {
        // The leading number and the fourth argument are not recorded; kind "a", item "b" and
        // price row "c" give "a|b|c".
        requests.push_back(kind + "|" + itemId + "|" + priceRow);
        // Holds the latest request's callback only, so answer one request before the next is made.
        pending = std::move(callback);
    }
};

class FakeOnline : public FZ2::IOnlineState {
public:
    bool online = true;
    bool IsOnline() const override { return online; }
};

// With remainingField = 4, the effect manager gets four single drops. The field is then zeroed, so
// a second call adds none; it is zeroed even when no effect manager is registered.
inline void FakePlayBoard::ClearRemainBubble() {
    calls.push_back("ClearRemainBubble");
    auto effects = Voxtel::Manager::Get<FZ2::GamePlay_EffectManager>();
    for (int i = 0; i < remainingField && effects; ++i) effects->AddLastDropBubbleCount();
    remainingField = 0;
}

}  // namespace LevelTest
