/*
 * Tests the policy and age gate, first by itself and then against a local HTTP server that plays
 * the policy service. The gate reports through the two callbacks given to Init; the fixture
 * gathers them in completions_ and exits_, which the tests read next to the state of the form.
 * Init already completes once, so a test that waits for a later answer empties the list first.
 * Acceptance and age live in the preferences, which are loaded again for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/consent/PolicyManager.h"
#include "app/settings/GameStartDatas.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/AppTestState.h"
#include "support/HttpTestServer.h"
#include "support/TempDataFolder.h"

namespace {

struct Completion {
    bool success;
    int age;
    std::optional<PolicyJsonData> data;
};

class PolicyGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Reload();
        gate_ = PolicyManager::Create(nullptr);
    }
    void Init() {
        // The data arrives by reference and is copied into the Completion, so tests can read it
        // after the callback has returned.
        gate_->Init([this](bool ok, int age, const std::optional<PolicyJsonData>& data) {
            completions_.push_back({ok, age, data});
        },
                    [this] { ++exits_; });
    }
    void Type(const std::string& text) { gate_->age_inputField->SetText(text); }
    std::string Label(const char* tag) { return gate_->FindText(tag)->text(); }

    // The order of these members matters: the state and the folder are built before the harness
    // and destroyed after it, so they are still there while it shuts down.
    AppTestState fresh_;
    TempDataFolder folder_;
    engine::Harness h_;
    PolicyManager* gate_ = nullptr;
    std::vector<Completion> completions_;
    int exits_ = 0;
};

TEST_F(PolicyGateTest, InitHidesTheFormAndAnswersBeforeItReturns) {
    // Opened by hand first; otherwise a form that was never shown would pass the check that Init
    // hides it.
    gate_->familyPopup_Go->SetActive(true);
    Init();
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_FALSE(completions_[0].success);
    EXPECT_EQ(completions_[0].age, 0);
    EXPECT_FALSE(completions_[0].data.has_value());
    EXPECT_FALSE(gate_->IsFormShown());
    h_.Step(2);
    EXPECT_FALSE(gate_->IsFormShown());
    EXPECT_EQ(completions_.size(), 1u);
}

TEST_F(PolicyGateTest, TheLabelsTakeTheLanguageTexts) {
    EXPECT_EQ(Label("title"), "Before You Play");
    EXPECT_EQ(Label("TITLE"), "Before You Play");
    EXPECT_EQ(Label("accept"), "ACCEPT");
    EXPECT_EQ(Label("exit_txt"), "QUIT");
    // A language past the end of the list leaves them as they are.
    gate_->FindText("title")->SetText("Template");
    gate_->uiLang = 5;
    gate_->ApplyLanguage();
    EXPECT_EQ(Label("title"), "Template");
}

TEST_F(PolicyGateTest, AgeInputEnablesAcceptInsideTheRangeAndAcceptsFromTheStandAge) {
    Init();
    completions_.clear();
    struct Case {
        const char* typed;
        bool enabled;
    };
    // 150 is the highest age that enables the button; 0, 151 and an empty field do not. 12 enables
    // it too, since being too young is judged only on accepting.
    for (const Case c : {Case{"0", false}, Case{"12", true}, Case{"151", false}, Case{"", false}, Case{"150", true}}) {
        Type(c.typed);
        EXPECT_EQ(gate_->accept_Btn->Interactable(), c.enabled) << '"' << c.typed << '"';
    }

    gate_->familyPopup_Go->SetActive(true);
    Type("12");
    // A refusal changes the description and its colour but keeps the form open and sends no
    // completion, so the player can type another age.
    gate_->Clk_AcceptBtn();
    EXPECT_FALSE(GameStartDatas::IsAllowAge);
    EXPECT_EQ(Label("policy_desc"), "Sorry, you are too young to play this game.");
    EXPECT_EQ(gate_->FindText("policy_desc")->color(), gate_->warningMsgColor);
    EXPECT_TRUE(gate_->IsFormShown());
    EXPECT_TRUE(completions_.empty());

    // Typing again puts the description back.
    Type("13");
    EXPECT_EQ(Label("policy_desc"), gate_->lang_list[0].descTxt);
    gate_->accept_Btn->Click();
    EXPECT_TRUE(GameStartDatas::IsAllowAge);
    EXPECT_FALSE(gate_->IsFormShown());
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_TRUE(completions_[0].success);
    EXPECT_EQ(completions_[0].age, 13);
    EXPECT_TRUE(PolicyManager::IsAcceptPolicy());
    EXPECT_EQ(PolicyManager::GetSavedAge(), 13);
    // The button is off after success, which keeps a second click from completing the gate again.
    EXPECT_FALSE(gate_->accept_Btn->Interactable());
}

TEST_F(PolicyGateTest, BackKeyIsHandledOncePerPress) {
    Init();
    engine::InputDriver input(h_);
    input.KeyDown(engine::KeyCode::Escape);
    // Five frames with the key down must still give one exit call, so the gate has to react to the
    // press and not to the held state.
    h_.Step(5);  // held for five frames
    input.KeyUp(engine::KeyCode::Escape);
    h_.Step();
    EXPECT_EQ(exits_, 1);
    EXPECT_TRUE(gate_->IsExitPopupShown());
    gate_->Clk_CloseExitPopup();
    EXPECT_FALSE(gate_->IsExitPopupShown());
    input.PressKey(engine::KeyCode::Escape);
    h_.Step(3);
    EXPECT_EQ(exits_, 2);
}

TEST_F(PolicyGateTest, AdGradeAndSavedAge) {
    EXPECT_EQ(gate_->GetAdGrade(), "G");
    // Without policy data the grade is "G"; once data is there, its rating is used.
    gate_->policyData = PolicyJsonData{};
    gate_->policyData->admob_max_rating = "T";
    EXPECT_EQ(gate_->GetAdGrade(), "T");
    EXPECT_EQ(PolicyManager::GetSavedAge(), 0);
    EXPECT_FALSE(gate_->IsAllowedAge());
}

class PolicyDataTest : public PolicyGateTest {
protected:
    void SetUp() override {
        PolicyGateTest::SetUp();
        // The gate's request is carried by this system, which is why Ask has to keep stepping the
        // harness.
        h_.AddSystem(std::make_shared<engine::HttpSystem>());
        server_.Server().Post("/policy", [this](const httplib::Request& request, httplib::Response& response) {
            lastForm_ = request.body;
            response.set_header("Connection", "close");  // no idle connection to wait for at the end
            response.set_content(answer_, "application/json");
        });
        ASSERT_TRUE(server_.Start());
        gate_->requestDataUrl = server_.Url("/policy");
        Init();
        // Drops the completion that Init sent; with it in the list, the loop in Ask would end
        // before the first step.
        completions_.clear();
    }
    void Ask() {
        gate_->Request_PolicyData();
        // The server answers in real time: step until the answer is in (5 s at most).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Either outcome ends the wait, a completion or an opened form. After a timeout Ask simply
        // returns, and the checks of the caller fail.
        while (completions_.empty() && !gate_->IsFormShown() && std::chrono::steady_clock::now() < deadline) {
            h_.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    HttpTestServer server_;
    std::string answer_;
    std::string lastForm_;
};

TEST_F(PolicyDataTest, AcceptedBeforeCompletesWithTheStandAge) {
    engine::Preferences::SetInt(PolicyManager::ACCEPT_POLICY_KEY, 1);
    // The stored age of 40 is not what gets reported: an earlier acceptance completes with the
    // stand age, 13.
    engine::Preferences::SetInt(PolicyManager::INPUT_VALUE_KEY, 40);
    answer_ = R"({"pkid":7,"app_id":"com.tarnwick.frimpo2m","platform":"google","ad_enabled":1,"admob_max_rating":"PG"})";
    Ask();
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_TRUE(completions_[0].success);
    EXPECT_EQ(completions_[0].age, 13);
    ASSERT_TRUE(completions_[0].data.has_value());
    EXPECT_EQ(completions_[0].data->pkid, 7);
    EXPECT_EQ(gate_->GetAdGrade(), "PG");
    EXPECT_EQ(lastForm_, "app_id=com.tarnwick.frimpo2m&platform=google");
}

TEST_F(PolicyDataTest, AnswersThatOpenTheFormOrFail) {
    struct Case {
        const char* answer;
        bool formShown;
    };
    for (const Case c : {Case{R"({"ad_enabled":1})", true}, Case{R"({"ad_enabled":0})", false}, Case{"{}", false},
                         Case{"not json at all", false}}) {
        SCOPED_TRACE(c.answer);
        completions_.clear();
        // The first case leaves the form open, and Ask would take that for an answer and return at
        // once in the next case.
        gate_->familyPopup_Go->SetActive(false);
        answer_ = c.answer;
        Ask();
        EXPECT_EQ(gate_->IsFormShown(), c.formShown);
        if (!c.formShown) {
            ASSERT_EQ(completions_.size(), 1u);
            // A flag of 0, a missing flag and text that is no JSON all end the same way: one
            // failed completion and no form.
            EXPECT_FALSE(completions_[0].success);
        }
    }
}

}  // namespace
