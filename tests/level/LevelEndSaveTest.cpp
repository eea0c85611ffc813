// The end of a level is written through the store at once: a kill during
// the end's animations (before any popup, pause or quit) keeps what the level
// used up, and a won level held at its decision is applied by the next start.
// A decided level writes its result once and is reported once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/keyvalue/DefineKey.h"
#include "engine/core/Files.h"
#include "level/records/LevelOutcomeBook.h"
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
    // What a new process finds in the data folder; its game-data report
    // applies what the last run held but never applied.
    void Reboot() {
        LDM::ResetState();
        LDM().PreInitialize();
        reports->ends.clear();
        FZ2::LevelOutcomeBook::ResumeAtStart(*reports);
    }
    // Counts the writes of the level results' file from now on.
    void CountResultWrites() {
        const std::string name = engine::DataFolder::PathOf(
            LDM::UserKey(Tarnwick::LocalData::DefineKey::FileName_USER_GAME) + ".es3").filename().string();
        engine::DataFolder::SetWritePointHook([this, name](engine::DataFolder::WritePoint point, const std::filesystem::path& path) {
            if (point == engine::DataFolder::WritePoint::Renamed && path.filename() == name) ++resultWrites;
        });
    }
    void TearDown() override {
        engine::DataFolder::SetWritePointHook({});
        LevelTest::LevelPlayFixture::TearDown();
    }
    int resultWrites = 0;
    void ExpectOneEnd(const std::function<void()>& decide, int results, const std::vector<std::string>& report);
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
    EXPECT_EQ(reports->ends, (std::vector<std::vector<std::string>>{{"3", "1", "1", "500", "20"}}))
        << "the win held at its decision is reported by the next start";
    // It stays held until the server's answer; a later start reports it no more.
    ASSERT_EQ(FZ2::LevelOutcomeBook::Entries().size(), 1u);
    EXPECT_TRUE(FZ2::LevelOutcomeBook::Entries()[0].queued);
    Reboot();
    EXPECT_TRUE(reports->ends.empty());
    FZ2::LevelOutcomeBook::Acknowledged(3, 500);
    EXPECT_TRUE(FZ2::LevelOutcomeBook::Entries().empty());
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
    EXPECT_TRUE(reports->ends.empty()) << "the offer was still open: the loss was never final";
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
    CountResultWrites();
    FreeLastBee();
    EXPECT_EQ(Result(3)->star_point, "2") << "held at the decision, written once the bonus is counted";
    ASSERT_EQ(FZ2::LevelOutcomeBook::Entries().size(), 1u);
    Score().AddScore(700);                   // the end bonus
    H().Advance(3.1);
    // The stars beat the ones saved before this level ended.
    EXPECT_EQ(popups->opened, (std::vector<FZ2::PlayPopup>{FZ2::PlayPopup::PiggyBankCollect}));
    EXPECT_EQ(resultWrites, 1);
    const std::string final = std::to_string(Score().Current_Score);
    EXPECT_EQ(reports->ends, (std::vector<std::vector<std::string>>{{"3", "1", "1", final, "0"}}));
    Reboot();
    EXPECT_EQ(Result(3)->best_score, final);
    EXPECT_TRUE(reports->ends.empty()) << "applied once: the next start has nothing to report";
}

// Every way a level is decided writes its result at most once and sends one
// level-end report, however many roads ask afterwards.
void LevelEndSaveTest::ExpectOneEnd(const std::function<void()>& decide, int results,
                                    const std::vector<std::string>& report) {
    StartLevelWithALifeSpent();
    CountResultWrites();
    decide();
    // Later roads of the same level run ask again: refused.
    Clear().AfterHoneyBoostClose();
    Clear().ReportLoss(FZ2::LevelEndReason::Quit);
    Clear().Open_SuccessPopup();
    H().Advance(3.5);
    EXPECT_EQ(resultWrites, results);
    EXPECT_EQ(reports->ends, (std::vector<std::vector<std::string>>{report}));
}

TEST_F(LevelEndSaveTest, AWinWritesOneResultAndSendsOneReport) {
    ExpectOneEnd([this] { board->ballCount = 0; FreeLastBee(); H().Advance(3.1); }, 1, {"3", "1", "1", "500", "0"});
}

TEST_F(LevelEndSaveTest, ADeclinedOutOfMovesOfferSendsOneReport) {
    ExpectOneEnd(
        [this] {
            board->ballCount = 0;
            Clear().Before_ClearCheck();
            Clear().Check_GameClear();
            Clear().After_5Plus_Close();
        },
        0, {"3", "0", "4", "0", "0"});
}

TEST_F(LevelEndSaveTest, AQuitSendsOneReport) {
    ExpectOneEnd([this] { Clear().ReportLoss(FZ2::LevelEndReason::Quit); }, 0, {"3", "0", "2", "0", "20"});
}
