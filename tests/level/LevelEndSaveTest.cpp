// The end of a level is written through the store at once: a kill during
// the end's animations (before any popup, pause or quit) keeps the level's
// result and what the level used up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "support/LevelPlayFixture.h"

namespace {

using FZ2::GamePlayDatas;
using LevelTest::Level;
using LDM = Tarnwick::LocalData::LocalDataManager;

class LevelEndSaveTest : public LevelTest::LevelPlayFixture {
protected:
    // The level's last bee is freed and arrives, as the board does it.
    void FreeLastBee() {
        Clear().BeforeCollect_Count -= 1;
        Clear().Collect_Count -= 1;
        Score().AddScore(500);
        Clear().SetClearCount();
        Clear().Before_ClearCheck();
        Clear().Check_GameClear();
    }
    // What a new process finds in the data folder.
    void Reboot() {
        LDM::ResetState();
        LDM().PreInitialize();
    }
    std::optional<Tarnwick::LocalData::USER_GAME_ITEM> Result(int level) {
        auto game = LDM::Load_USER_GAME();
        if (!game || !game->USER_GAME_Dic) return std::nullopt;
        auto* entry = game->USER_GAME_Dic->Find(std::to_string(level));
        if (!entry || !*entry) return std::nullopt;
        return **entry;
    }
    // Starts level 3 (one bee to free) with a life spent on it, written
    // behind as the level start does.
    void StartLevelWithALifeSpent() {
        auto local = LDM::Load_LOCAL_INFO();
        local->heart = 5;
        LDM::Save_LOCAL_INFO(local, true);
        local->UseHeart();
        LDM::Save_LOCAL_INFO(local, false);
        Start(Level(3, 1, "1", 20, "100", "200", "300"));
        WaitForBanner();
    }
};

// Runs body in a child process, which then kills itself; true when it
// ended by SIGKILL.
bool RunKilledChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

TEST_F(LevelEndSaveTest, KillRightAfterTheWinKeepsTheResultAndTheSpentLife) {
    StartLevelWithALifeSpent();
    ASSERT_TRUE(RunKilledChild([this] {
        FreeLastBee();
        H().Advance(0.5);  // the end's animations run; no popup yet
        if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_SUCCESS || !popups->opened.empty()) ::_exit(4);
    }));
    Reboot();
    auto result = Result(3);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->star_point, "3");
    EXPECT_EQ(result->best_score, "500");
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 4);
}

TEST_F(LevelEndSaveTest, KillAfterALostLevelKeepsTheSpentLife) {
    StartLevelWithALifeSpent();
    ASSERT_TRUE(RunKilledChild([this] {
        board->ballCount = 0;
        Clear().Before_ClearCheck();
        Clear().Check_GameClear();
        if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_FAILED) ::_exit(4);
    }));
    Reboot();
    EXPECT_FALSE(Result(3));
    EXPECT_EQ(LDM::Load_LOCAL_INFO()->heart, 4);
}

TEST_F(LevelEndSaveTest, TheFinalScoreIsWrittenWhenTheResultShowsAndStarsStillCountForThePiggyBank) {
    piggyBank->available = true;
    auto games = std::make_shared<Tarnwick::LocalData::USER_GAME>();
    Tarnwick::LocalData::USER_GAME_ITEM saved;
    saved.gid = "3";
    saved.star_point = "2";
    saved.best_score = "250";
    games->USER_GAME_Dic.emplace().Set("3", saved);
    ASSERT_TRUE(LDM::Save_USER_GAME(games));
    StartLevelWithALifeSpent();
    board->ballCount = 0;  // no moves left: no firecracker bonus to wait for
    FreeLastBee();
    EXPECT_EQ(Result(3)->star_point, "3");  // written at the decision
    Score().AddScore(700);                   // the end bonus
    H().Advance(3.1);
    // The stars beat the ones saved before this level ended.
    EXPECT_EQ(popups->opened, (std::vector<FZ2::PlayPopup>{FZ2::PlayPopup::PiggyBankCollect}));
    Reboot();
    EXPECT_EQ(Result(3)->best_score, std::to_string(Score().Current_Score));
}
