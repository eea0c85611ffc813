// A won level survives the game being killed at any point of its end: a
// child process boots the whole game against the stand-in server, wins
// level 1 as a new guest and is killed (SIGKILL) at one step of the win;
// the next run of the game from the same data folder logs in again. The
// server then holds exactly one level-end report and one result of the
// level, and the player's level, result and tokens agree with the server's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/popups/PopupType.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/records/LevelOutcomeBook.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using FZ2::Game::SceneType;

namespace {

class LevelEndKillTest : public GameBootFixture {
protected:
    // Where the child is killed, once level 1 is won.
    enum class KillAt { Decision, EndBonus, CompletedPopup };

    // The child's exit codes when it could not reach the kill point.
    static constexpr int kNoMap = 10, kNoPlay = 11, kNotWon = 12, kNoPopup = 13, kAppliedTooEarly = 14;

    int ChildRun(KillAt at) {
        BootToTitle();
        if (HasFatalFailure()) return kNoMap;
        PlayAsNewGuest();
        if (HasFatalFailure()) return kNoMap;
        if (!StepUntilReal([] {
                return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY;
            }))
            return kNoPlay;
        LevelTest::ScriptedPlayer player(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); });
        if (!player.PlayToTheEnd(60).won) return kNotWon;
        // Until the final check has taken the win (the last goal piece landed).
        if (!H().StepUntil(
                [] {
                    auto* clear = FindInGame<GamePlay_GameClearManager>();
                    return clear && clear->WonOutcome();
                },
                600))
            return kNotWon;
        // The win is decided and held; nothing of it was applied yet.
        if (LevelOutcomeBook::Entries().size() != 1 || LevelOutcomeBook::Entries()[0].queued) return kAppliedTooEarly;
        if (at == KillAt::EndBonus) {
            Advance(1.0);
            if (Popups()->IsPopupOpened(PopupType::Completed)) return kNoPopup;
        } else if (at == KillAt::CompletedPopup) {
            if (!StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) return kNoPopup;
            Advance(0.5);
            if (!Drained()) return kNoPopup;
        }
        return 0;
    }

    // Runs the child to the kill point and kills it there; true when it was
    // killed there (and not ended otherwise).
    bool KillChildAt(KillAt at) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int code = ChildRun(at);
            if (code == 0) ::kill(::getpid(), SIGKILL);
            ::_exit(code);
        }
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return false;
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended with code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The next run: the title's silent login and its game info.
    void Restart() {
        BootToTitle();
        ASSERT_TRUE(Drained()) << AllErrorLines();
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Play") << "the guest login is remembered";
    }

    void ExpectTheWinOnce() {
        auto ends = standin_.Query("SELECT result, result_reason FROM reports WHERE pt='ge' AND gid='1'");
        ASSERT_EQ(ends.size(), 1u) << "one level-end report reached the server";
        EXPECT_EQ(ends[0]["result"], "1");
        EXPECT_EQ(ends[0]["result_reason"], "1");
        auto results = standin_.Query("SELECT star_point FROM game_results WHERE gid=1");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_GE(results[0]["star_point"].get<int>(), 1);
        auto players = standin_.Query("SELECT gid, ticket FROM players");
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]["gid"], 2) << "the server's level moved past the won one";

        auto info = LocalDataManager::Load_USER_INFO();
        EXPECT_EQ(info->gid, 2) << "the player's level survived";
        EXPECT_EQ(players[0]["ticket"], info->ticket) << "the level's tokens, once";
        auto games = LocalDataManager::Load_USER_GAME();
        ASSERT_TRUE(games && games->USER_GAME_Dic && games->USER_GAME_Dic->Find("1")) << "the level's result survived";
        EXPECT_EQ((*games->USER_GAME_Dic->Find("1"))->star_point.value_or(""),
                  std::to_string(results[0]["star_point"].get<int>()));
        EXPECT_TRUE(LevelOutcomeBook::Entries().empty()) << "the server acknowledged the win";
    }

    void KillAndRestart(KillAt at) {
        ASSERT_TRUE(KillChildAt(at));
        EXPECT_TRUE(standin_.Query("SELECT id FROM reports WHERE pt='ge'").size() <= 1u);
        Restart();
        ExpectTheWinOnce();
        // A second restart reports nothing again.
        Shutdown();
        Restart();
        EXPECT_EQ(standin_.Query("SELECT id FROM reports WHERE pt='ge'").size(), 1u);
    }
};

TEST_F(LevelEndKillTest, KilledAtTheDecisionTheWinArrivesOnce) { KillAndRestart(KillAt::Decision); }

TEST_F(LevelEndKillTest, KilledDuringTheEndBonusTheWinArrivesOnce) { KillAndRestart(KillAt::EndBonus); }

TEST_F(LevelEndKillTest, KilledOnTheCompletedPopupTheWinArrivesOnce) { KillAndRestart(KillAt::CompletedPopup); }

}  // namespace
