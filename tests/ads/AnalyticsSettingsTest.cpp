// The attribution account's revenue event comes from the settings, with the
// built-in value as its default.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/analytics/AnalyticsInstall.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {

// Registers different forms of the "Attribution" settings asset and checks which token
// RevenueEventToken() returns and how many errors it logs.
TEST(AnalyticsSettings, TheRevenueEventTokenIsASettingWithTheBuiltInDefault) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> asset;
        std::string expected;
        // A missing asset or member is normal and silent; a member that is present but empty or
        // not text logs one error and falls back to the default.
        size_t errors;
    };
    const std::vector<Case> cases = {
        {"no asset", std::nullopt, "fzrev1", 0},
        {"no member", nlohmann::json::object(), "fzrev1", 0},
        {"set", nlohmann::json{{"revenue_event_token", "abc123"}}, "abc123", 0},
        {"empty", nlohmann::json{{"revenue_event_token", ""}}, "fzrev1", 1},
        {"not text", nlohmann::json{{"revenue_event_token", 7}}, "fzrev1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are shared by the process, so the asset of the previous case must go first.
        engine::Settings::Clear();
        if (c.asset) engine::Settings::Register("Attribution", *c.asset);
        // Created anew for each case, so errors from earlier ones are not counted.
        engine::LogCapture log;
        EXPECT_EQ(FZ2::Analytics::AnalyticsInstall::RevenueEventToken(), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
    engine::Settings::Clear();
}

}  // namespace
