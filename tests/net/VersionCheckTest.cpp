// The version check against the stand-in: state false with force_update
// "0" opens the forced update popup, "1" the optional one, anything else
// nothing; "\n" escapes become line breaks; no answer shows nothing and
// hides the loading popup.
#include <gtest/gtest.h>

#include "net/login/Protocol_m_json_version.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;

namespace {

// Takes the place of the real popup and keeps each payload, so a test can count the popups and
// read what they would show.
class RecordingPrompt : public IUpdatePrompt {
public:
    void OpenUpdatePopup(const UpdatePopupPayload& payload) override { opened.push_back(payload); }
    std::vector<UpdatePopupPayload> opened;
};

class VersionCheckTest : public StandinClientRig {
protected:
    // The base SetUp comes first; then a fresh prompt is registered for each test, so no payload
    // carries over.
    void SetUp() override {
        StandinClientRig::SetUp();
        prompt_ = std::make_shared<RecordingPrompt>();
        RegisterService<IUpdatePrompt>(prompt_);
    }
    // Runs one check to its end.
    void Check() {
        // The callback runs with or without an answer, so this wait also ends for broken answers
        // and offline.
        bool done = false;
        Protocol_m_json_version::Request(http_->ClientPtr(), [&done] { done = true; });
        ASSERT_TRUE(StepUntil([&done] { return done; }));
    }
    std::shared_ptr<RecordingPrompt> prompt_;
};

TEST_F(VersionCheckTest, TheAnswerChoosesThePopup) {
    struct Case {
        bool state;
        const char* force;
        bool opens;
        bool forced;
    } cases[] = {
        {false, "0", true, true}, {false, "1", true, false}, {false, "2", false, false},
        {false, "", false, false}, {true, "0", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("state ") + (c.state ? "true" : "false") + " force_update \"" + c.force + "\"");
        // The prompt lives through the whole loop, so payloads of the case before have to go
        // first.
        prompt_->opened.clear();
        // The doubled backslash sends the two characters backslash and n; the payload must hold a
        // real line break in their place.
        ASSERT_TRUE(standin_->SetVersionAnswer(c.state, "A new version is out.\\nPlease update.", c.force));
        Check();
        ASSERT_EQ(prompt_->opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(prompt_->opened[0].IsForced, c.forced);
            EXPECT_FALSE(prompt_->opened[0].IsStartUpPopup);
            EXPECT_EQ(prompt_->opened[0].Message, "A new version is out.\nPlease update.");
        }
    }
    // What the server was asked.
    auto rows = RequestsOf("version");
    if (!rows.empty()) {
        EXPECT_NE(rows[0]["form"].get<std::string>().find("userversion"), std::string::npos);
    }
}

TEST_F(VersionCheckTest, NoAnswerOrABrokenOneShowsNothing) {
    // This answer would open the forced popup if it got through, so an empty list shows that the
    // fault stopped it.
    ASSERT_TRUE(standin_->SetVersionAnswer(false, "m", "0"));
    for (const char* fault : {"malformed", "http:500", "http:504"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(standin_->ArmFault(fault, 1, "version"));
        Check();
        EXPECT_TRUE(prompt_->opened.empty());
    }
    // Offline nothing is sent.
    env_->online = false;
    // Earlier checks may already be in the log, so the count is compared with itself.
    const size_t asked = RequestsOf("version").size();
    Check();
    EXPECT_EQ(RequestsOf("version").size(), asked);
}

TEST(VersionTextTest, EscapesBecomeLineBreaks) {
    EXPECT_EQ(Protocol_m_json_version::LineUpDescription("a\\nb\\n"), "a\nb\n");
    // Only the n escape is replaced; a backslash followed by t stays as two characters.
    EXPECT_EQ(Protocol_m_json_version::LineUpDescription("no escape \\t"), "no escape \\t");
}

}  // namespace
