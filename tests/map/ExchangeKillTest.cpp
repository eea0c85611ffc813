// A booster bought with honey and a gate opened with tokens survive the game
// being killed while they are on their way: a child process boots the whole
// game against the stand-in server as a new guest, asks for the exchange
// through the game's own services (the play scene's booster purchase, the
// map's gate commands) and is killed (SIGKILL) at one step of it; the next
// run of the game from the same data folder logs in again. The server has
// then taken the price exactly once and granted the goods exactly once, and
// the player's save shows the same goods and balance as the server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/NetGateCommands.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class ExchangeKillTest : public GameBootFixture {
protected:
    // Where the child is killed.
    enum class KillAt {
        Unserved,      // the server saw the request but dropped it unserved
        AnswerLost,    // the server served it; its answer had not arrived
        AnswerApplied  // the answer was applied to the save
    };
    enum class Exchange { Booster, Gate };

    static constexpr int kNoMap = 10, kNoFault = 11, kNotReached = 12;
    static constexpr int kHoney = 1000, kTokens = 40;

    void ArmFor(KillAt at, const char* command) {
        if (at == KillAt::Unserved) {
            ASSERT_TRUE(standin_.ArmFault("drop", 1, command));
        }
        if (at == KillAt::AnswerLost) {
            ASSERT_TRUE(standin_.ArmFault("applied,slow:6000", 1, command));
        }
    }

    int ChildRun(Exchange what, KillAt at) {
        BootToTitle();
        if (HasFatalFailure()) return kNoMap;
        PlayAsNewGuest();
        if (HasFatalFailure() || !Drained()) return kNoMap;
        const char* command = what == Exchange::Booster ? "exchange_honey" : "exchange_ticket";
        ArmFor(at, command);
        if (HasFatalFailure()) return kNoFault;
        // The boosters the player has before the purchase, for the parent.
        const int before = LocalDataManager::Load_LOCAL_INFO()->item_1;
        if (::write(pipe_[1], &before, sizeof before) != static_cast<ssize_t>(sizeof before)) return kNoMap;
        bool answered = false;
        if (what == Exchange::Booster) {
            auto purchase = Voxtel::Manager::Get<IExchangeHoneyRequest>();
            if (!purchase) return kNoMap;
            purchase->Request(0, "item", "9", "", "", [&answered](const IExchangeHoneyRequest::Answer&) { answered = true; });
        } else {
            NetGateCommands().ExchangeTicket("key", "1", [&answered](const std::string&) { answered = true; });
        }
        const std::string served = std::string("SELECT id FROM requests WHERE command='") + command + "'";
        bool reached = false;
        switch (at) {
            case KillAt::Unserved:
                reached = StepUntilReal([&] { return !standin_.Query(served + " AND faults LIKE '%drop%'").empty(); },
                                        std::chrono::seconds(20));
                break;
            case KillAt::AnswerLost:
                // The server has taken the price (its answer is held back).
                reached = StepUntilReal(
                    [&] {
                        auto p = standin_.Query("SELECT honey, ticket FROM players");
                        return p.size() == 1u && (p[0]["honey"] != kHoney || p[0]["ticket"] != kTokens);
                    },
                    std::chrono::seconds(20));
                reached = reached && !answered;
                break;
            case KillAt::AnswerApplied: reached = StepUntilReal([&] { return answered; }, std::chrono::seconds(20)); break;
        }
        return reached ? 0 : kNotReached;
    }

    bool KillChildAt(Exchange what, KillAt at) {
        std::fflush(nullptr);
        if (::pipe(pipe_) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe_[0]);
            const int code = ChildRun(what, at);
            if (code == 0) ::kill(::getpid(), SIGKILL);
            ::_exit(code);
        }
        ::close(pipe_[1]);
        boostersBefore_ = -1;
        if (::read(pipe_[0], &boostersBefore_, sizeof boostersBefore_) != static_cast<ssize_t>(sizeof boostersBefore_))
            boostersBefore_ = -1;
        ::close(pipe_[0]);
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return false;
        EXPECT_GE(boostersBefore_, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended with code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The new guest's account gets the honey and tokens to pay with before
    // the child asks (its account is made by the child's first login).
    void FundTheAccountOnItsCreation() {
        ASSERT_NE(standin_.Execute("CREATE TRIGGER fund AFTER INSERT ON players BEGIN "
                                   "UPDATE players SET honey=" + std::to_string(kHoney) + ", ticket=" +
                                   std::to_string(kTokens) + " WHERE account_id=NEW.account_id; END"),
                  -1);
    }

    void Restart() {
        BootToTitle();
        ASSERT_TRUE(Drained()) << AllErrorLines();
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Play") << "the guest login is remembered";
    }

    // Rows of the exchange the server served (replays and unserved drops left out).
    size_t Served(const char* command) {
        return standin_
            .Query("SELECT id FROM requests WHERE command=?1 AND status=200 AND ca_command='' "
                   "AND (note IS NULL OR note NOT LIKE '%replay%') AND faults NOT LIKE '%drop%'",
                   {command})
            .size();
    }

    void ExpectTheBoosterOnce(bool mustArrive) {
        auto players = standin_.Query("SELECT honey FROM players");
        ASSERT_EQ(players.size(), 1u);
        const int honey = players[0]["honey"];
        const size_t served = Served("exchange_honey");
        ASSERT_LE(served, 1u) << "the purchase was served once at most";
        if (mustArrive) {
            EXPECT_EQ(served, 1u);
        }
        // The rainbow bubble's own offer, as the server's tables sell it.
        auto items = LocalDataManager::Load_SPEC_ITEM();
        ASSERT_TRUE(items && items->SPEC_ITEM_Dic && items->SPEC_ITEM_Dic->Find(9));
        const auto& row = **items->SPEC_ITEM_Dic->Find(9);
        const bool onSale = row.onsale.value_or("0") == "1";
        const int price = Number(onSale ? row.sale_price : row.normal_price);
        const int count = Number(onSale ? row.sale_cnt : row.normal_cnt);
        ASSERT_GT(price, 0);
        ASSERT_GT(count, 0);
        EXPECT_EQ(honey, served == 1u ? kHoney - price : kHoney) << "the honey is taken once, when it was served";
        // The save: the server's honey, and the bought boosters once.
        auto user = LocalDataManager::Load_USER_INFO();
        EXPECT_EQ(user->fb_credit.value_or(""), std::to_string(honey));
        const int boosters = LocalDataManager::Load_LOCAL_INFO()->item_1;
        EXPECT_EQ(boosters, boostersBefore_ + (served == 1u ? count : 0)) << "the boosters arrive once";
        booster_ = boosters;
    }

    void ExpectTheGateOnce(bool mustOpen) {
        auto players = standin_.Query("SELECT ticket FROM players");
        ASSERT_EQ(players.size(), 1u);
        const int tokens = players[0]["ticket"];
        const size_t served = Served("exchange_ticket");
        ASSERT_LE(served, 1u);
        if (mustOpen) {
            EXPECT_EQ(served, 1u);
        }
        auto zones = standin_.Query("SELECT stage_unlock FROM zones WHERE zid=1");
        const bool open = zones.size() == 1u && zones[0]["stage_unlock"] == 1;
        EXPECT_EQ(open, served == 1u);
        auto gateTable = LocalDataManager::Load_SPEC_GAME_ZONE();
        ASSERT_TRUE(gateTable && gateTable->SPEC_GAME_ZONE_Dic && gateTable->SPEC_GAME_ZONE_Dic->Find(1));
        const int price = Number((*gateTable->SPEC_GAME_ZONE_Dic->Find(1))->key_t_price);
        ASSERT_GT(price, 0);
        EXPECT_EQ(tokens, served == 1u ? kTokens - price : kTokens) << "the tokens are taken once, when it was served";
        auto user = LocalDataManager::Load_USER_INFO();
        EXPECT_EQ(user->ticket, tokens) << "the save shows the server's tokens";
        auto gates = LocalDataManager::Load_USER_GAME_ZONE();
        const bool openHere = gates && gates->USER_GAME_ZONE_Dic && gates->USER_GAME_ZONE_Dic->Find("1") &&
                              (*gates->USER_GAME_ZONE_Dic->Find("1"))->stage_unlock.value_or("") == "1";
        EXPECT_EQ(openHere, open) << "the save's gate is as the server's";
    }

    void KillAndRestart(Exchange what, KillAt at) {
        FundTheAccountOnItsCreation();
        ASSERT_TRUE(KillChildAt(what, at));
        ASSERT_TRUE(standin_.ClearFaults());
        Restart();
        const bool mustArrive = at != KillAt::Unserved;
        if (what == Exchange::Booster)
            ExpectTheBoosterOnce(mustArrive);
        else
            ExpectTheGateOnce(mustArrive);
        // A second restart pays and grants nothing again.
        const auto before = standin_.Query("SELECT honey, ticket FROM players");
        const int boostersBefore = booster_;
        Shutdown();
        Restart();
        EXPECT_EQ(standin_.Query("SELECT honey, ticket FROM players"), before);
        if (what == Exchange::Booster) {
            EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->item_1, boostersBefore);
        }
        EXPECT_LE(Served(what == Exchange::Booster ? "exchange_honey" : "exchange_ticket"), 1u);
    }

    static int Number(const Tarnwick::LocalData::Text& text) {
        return Tarnwick::LocalData::TryParseInt(text.value_or("")).value_or(-1);
    }

    int pipe_[2] = {-1, -1};
    int boostersBefore_ = -1;
    int booster_ = 0;
};

TEST_F(ExchangeKillTest, ABoosterPurchaseKilledBeforeTheServerServedItArrivesAtMostOnce) {
    KillAndRestart(Exchange::Booster, KillAt::Unserved);
}
TEST_F(ExchangeKillTest, ABoosterPurchaseKilledBeforeItsAnswerArrivesOnce) {
    KillAndRestart(Exchange::Booster, KillAt::AnswerLost);
}
TEST_F(ExchangeKillTest, ABoosterPurchaseKilledAfterItsAnswerArrivesOnce) {
    KillAndRestart(Exchange::Booster, KillAt::AnswerApplied);
}
TEST_F(ExchangeKillTest, AGateOpeningKilledBeforeTheServerServedItOpensAtMostOnce) {
    KillAndRestart(Exchange::Gate, KillAt::Unserved);
}
TEST_F(ExchangeKillTest, AGateOpeningKilledBeforeItsAnswerOpensOnce) { KillAndRestart(Exchange::Gate, KillAt::AnswerLost); }
TEST_F(ExchangeKillTest, AGateOpeningKilledAfterItsAnswerOpensOnce) { KillAndRestart(Exchange::Gate, KillAt::AnswerApplied); }

}  // namespace
