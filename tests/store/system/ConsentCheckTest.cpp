// The maker's consent check against the stand-in's geolocation service and
// common server: who is asked, who sees the popup, what is remembered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/BuildSet.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/Canvas.h"
#include "store/system/PopupTarnwickGDPR.h"
#include "support/HttpTestServer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"

using namespace FZ2::SystemPopups;

namespace {

struct ConsentCase {
    const char* name;
    bool agreedBefore;
    const char* country;  // "" makes the lookup fail
    int status;           // the maker's answer; -1: the server fails
    bool firstUser;
    // What must happen.
    bool asksServer;
    bool shows;
    // Read only when no popup is shown: the agreement is then expected in the preferences although
    // nobody pressed OK. OutsideTheEU is the one row that sets it.
    bool storedWithoutPopup;
};

// googletest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }

class ConsentCheckTest : public ::testing::TestWithParam<ConsentCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        previousUrl_ = BuildSet::ServerURL;
        previousCa_ = BuildSet::ServerCAFile;
        BuildSet::ServerURL = standin_.GameServerUrl();
        BuildSet::ServerCAFile = StandinServer::CaFile();
        engine::Preferences::Reload();
        harness_.AddSystem(std::make_shared<engine::HttpSystem>());
        root_ = harness_.CreateObject("Canvas");
    }
    void TearDown() override {
        BuildSet::ServerURL = previousUrl_;
        BuildSet::ServerCAFile = previousCa_;
    }
    size_t Calls(const char* endpoint) {
        return standin_.Query("SELECT id FROM consent_calls WHERE endpoint=?1", {endpoint}).size();
    }

    // Members are destroyed in reverse order: the harness goes first, then the server it talks to,
    // and the data folder last.
    TempDataFolder folder_;
    StandinServer standin_;
    engine::Harness harness_;
    engine::GameObject* root_ = nullptr;
    std::string previousUrl_, previousCa_;
};

TEST_P(ConsentCheckTest, TheDecisionFollowsTheCountryTheServerAndTheStoredAgreement) {
    const ConsentCase& c = GetParam();
    if (c.agreedBefore) engine::Preferences::SetInt(PopupTarnwickGDPR::SavePPKey, 1);
    ASSERT_EQ(standin_.Execute("UPDATE geo_settings SET country_code=?1", {c.country}), 1);
    if (c.status < 0)
        ASSERT_EQ(standin_.Execute("DELETE FROM gdpr_status"), 1);
    else
        ASSERT_EQ(standin_.Execute("UPDATE gdpr_status SET status=?1, text_1='Hello EU'", {c.status}), 1);

    int called = 0;
    std::vector<std::string> events;
    PopupTarnwickGDPR* check = PopupTarnwickGDPR::Instance(*root_);
    // The check's object goes away once a decision is made, so a weak reference tells whether it
    // is still there; the raw pointer alone could not.
    engine::WeakRef<PopupTarnwickGDPR> alive(check);
    check->deviceId = [] { return std::string("device-1"); };
    check->sendEvent = [&](const std::string& step) { events.push_back(step); };
    check->CheckGDPR(c.firstUser, "google", "1.0.0", [&] { ++called; });
    // Either outcome ends the wait: the callback has run, or the popup is visible. The reference
    // is tested before use because the object may vanish during the steps.
    ASSERT_TRUE(StepUntilReal(harness_, [&] { return called > 0 || (alive.Get() && alive.Get()->ObjView.Get()->ActiveSelf()); }));
    // Two further steps leave room for a repeated callback, which the exact counts below would
    // catch.
    harness_.Step(2);

    // A stored agreement skips the country lookup altogether. A failing lookup still counts as one
    // call, and LookupFails expects the server to be asked after it.
    EXPECT_EQ(Calls("geo"), c.agreedBefore ? 0u : 1u);
    EXPECT_EQ(Calls("gdpr_info"), c.asksServer ? 1u : 0u);
    if (!c.shows) {
        EXPECT_EQ(called, 1);
        // ServerFails gives false || false: the game goes on, but no agreement may be stored.
        EXPECT_EQ(engine::Preferences::GetInt(PopupTarnwickGDPR::SavePPKey, 0) != 0, c.agreedBefore || c.storedWithoutPopup);
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_TRUE(alive.Get());
    EXPECT_EQ(called, 0) << "the popup waits for the player";
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_EQ(check->TextDesc1.Get()->Text(), "Hello EU");
    EXPECT_FALSE(check->ObjButtonOKEnabled.Get()->ActiveSelf()) << "OK stays off until the toggle is on";
    check->OnPressOK();
    EXPECT_EQ(called, 0);
    check->OnPressAccept();
    EXPECT_TRUE(check->ObjButtonOKEnabled.Get()->ActiveSelf());
    // Callback, stored value and event are all checked without a step in between, so OK has to do
    // all three before it returns.
    check->OnPressOK();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::Preferences::GetInt(PopupTarnwickGDPR::SavePPKey, 0), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "agree"}));
    harness_.Step(2);
    EXPECT_FALSE(alive.Get()) << "the check ends with its object";
}

// The decisions as a table.
const ConsentCase kCases[] = {
    // name               agreed country status first  asks   shows  stored
    {"AgreedBefore",      true,  "FR", 2,  true,  false, false, false},
    {"OutsideTheEU",      false, "US", 2,  true,  false, false, true},
    {"FranceFirstUser",   false, "FR", 1,  true,  true,  true,  false},
    {"BritainNotFirst",   false, "GB", 1,  false, true,  false, false},
    {"SwitzerlandAll",    false, "CH", 2,  false, true,  true,  false},
    {"NorwayNoPopup",     false, "NO", 0,  true,  true,  false, false},
    {"LookupFails",       false, "",   2,  false, true,  true,  false},
    {"ServerFails",       false, "DE", -1, true,  true,  false, false},
};
// The row's name becomes the end of the test's name, so it must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decisions, ConsentCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

}  // namespace
