// Score, stars and the score gauge, on the play scene's real objects.
#include <gtest/gtest.h>

#include "app/settings/PoolUtils.h"
#include "engine/render/Label.h"
#include "support/LevelPlayFixture.h"

namespace {

using LevelTest::Level;

// Drives the score object inside a started level and checks its text, gauge, star thresholds and
// star effects. Start loads a level whose last three texts are the star points; AddScore then
// changes the text at once, while the gauge and the flying stars need Advance to move time on. The
// helpers read the scene's own objects, so the checks see what the player would.
class ScoreTest : public LevelTest::LevelPlayFixture {
protected:
    std::string ScoreText() { return Score().Current_Score_txt_Port->Text(); }
    float MaskX() { return Score().Score_Guage_Mask_Port->LocalPosition().x; }
    bool Lit(int k) {
        // k counts from 1 to 3 and the array from 0, hence the k - 1 below.
        engine::ObjectRef* on[3] = {&Score().star_1_On_Port, &Score().star_2_On_Port, &Score().star_3_On_Port};
        return (*on[k - 1])->ActiveSelf();
    }
};

TEST_F(ScoreTest, ZeroStarPointsUseTheDefaultThresholdsAndFullGauge) {
    Start(Level(1, 1, "3", 20, "0", "0", "0"));
    EXPECT_FLOAT_EQ(Score().score_A, 1000);
    EXPECT_FLOAT_EQ(Score().score_B, 2000);
    EXPECT_FLOAT_EQ(Score().score_C, 3000);
    EXPECT_FLOAT_EQ(Score().fullScore, 3000);
    // Markers at threshold * 2.23 / score_C.
    EXPECT_NEAR(Score().star_1_On_Port->LocalPosition().x, 2.23f / 3, 1e-4);
    EXPECT_NEAR(Score().star_3_Off_Port->LocalPosition().x, 2.23f, 1e-4);
}

TEST_F(ScoreTest, StarCountAtAndAroundTheThresholds) {
    Start(Level(1, 1, "3", 20, "1200", "2500", "4000"));
    struct Case {
        int score;
        int stars;
    } cases[] = {{0, 0}, {1199, 0}, {1200, 1}, {2499, 1}, {2500, 2}, {3999, 2}, {4000, 3}, {90000, 3}};
    for (const auto& c : cases) {
        // Written directly, without AddScore, so each case tests the count alone and starts no
        // star effect. A score equal to a threshold already earns its star.
        Score().Current_Score = c.score;
        EXPECT_EQ(Score().GetStarCount(), c.stars) << c.score;
    }
}

TEST_F(ScoreTest, TextCountsOnWhileTheGaugeStopsAtThreeStars) {
    Start(Level(1, 1, "3", 20, "1000", "2000", "3000"));
    Score().AddScore(1234);
    EXPECT_EQ(ScoreText(), "1,234");
    H().Advance(0.5);
    // The mask sits 0.3 left of the filled length: 1234 points fill about 0.917, so x is about
    // 0.617.
    EXPECT_NEAR(MaskX(), 1234 * 2.23f / 3000 - 0.3f, 1e-3);
    Score().AddScore(5000);
    EXPECT_EQ(ScoreText(), "6,234");
    H().Advance(0.5);
    // 6234 is past the third threshold of 3000, so the fill stays at 2.23 and x at 1.93.
    EXPECT_NEAR(MaskX(), 2.23f - 0.3f, 1e-3);
    Score().AddScore(-234);
    EXPECT_EQ(ScoreText(), "6,000");
}

TEST_F(ScoreTest, OneAdditionPassingTwoThresholdsPlaysOneStarNowAndOneLater) {
    Start(Level(1, 1, "3"));
    Score().AddScore(2100);  // passes one and two stars
    // One call marks at most one star, the higher first: star 2 here, while star 1 waits for the
    // next call.
    EXPECT_EQ(Score().Star_Effect_Count, 1);
    EXPECT_TRUE(Score().isStar_2_get);
    EXPECT_FALSE(Score().isStar_1_get);
    // 2120 passes no new threshold; the call itself picks up the waiting star.
    Score().AddScore(20);
    EXPECT_EQ(Score().Star_Effect_Count, 2);
    EXPECT_TRUE(Score().isStar_1_get);
    Score().AddScore(20);
    EXPECT_EQ(Score().Star_Effect_Count, 2);  // nothing further to mark
    // The star flights end by lighting the markers by the score.
    H().Advance(3.0);
    EXPECT_TRUE(Lit(1));
    EXPECT_TRUE(Lit(2));
    EXPECT_FALSE(Lit(3));
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Star_Obj"), 0u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Eff_scorestar"), 0u);
}

TEST_F(ScoreTest, RetryDespawnsFlyingStarsAndStartsAtZero) {
    Start(Level(1, 1, "3"));
    Score().AddScore(1500);
    H().Advance(1.3);  // the star is out of the pool now
    ASSERT_GT(PoolUtils::GetIngamePool().SpawnedCount("Star_Obj") + PoolUtils::GetIngamePool().SpawnedCount("Eff_scorestar"), 0u);
    // Restarts while a star is still in flight, so its pooled objects must go back here and not
    // when the flight ends.
    Score().Force_Start();
    EXPECT_EQ(Score().Current_Score, 0);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(Score().Star_Effect_Count, 0);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Star_Obj"), 0u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Eff_scorestar"), 0u);
    EXPECT_FALSE(Lit(1));
}

}  // namespace
