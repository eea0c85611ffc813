// The older client's XML reply parsers on sample replies, good and bad.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "net/legacy/LegacyGlobals.h"
#include "net/legacy/c_network.h"
#include "net/legacy/c_xml.h"

using namespace FZ2::Legacy;

namespace {

// A full profile reply. Its exp and coin exceed 32 bits, so a narrower field would show up as a
// wrong value. The spelling CIPPRICEINFO matters: loadMyInfo reads this element, while
// loadMyInfo_nf reads CHIPPRICEINFO.
const char* const kMyInfo = R"(<?xml version="1.0" encoding="utf-8"?>
<RESULT mid="1042" uid="fb_77" locale="en_US" sex="female" age="31" exp="9876543210" level="12"
        coin="5000000000" fb_fname="Ada" fb_name="Ada L" fb_imgsrc="https://pics.example/ada.png"
        like_app="1" lobby_freespin="3" total_spend="120" total_gain="450" slot_last_mid="7" is_vip="1"
        achieve_count="9" invite_success="2" freespin_reward_date="2016-03-01" reg_date="2015-11-20"
        last_access_date="2016-03-02 10:11:12" visit_count="88" signed_key="s3cr3t-key">
  <FRIENDSINFO>
    <FRIEND mid="2001" uid="fb_1" fb_name="Bo" level="3" coin="10" neighbor_count="4" sendable="1" waiting="0"/>
    <FRIEND mid="2002" uid="fb_2" fb_name="Cy" level="5" coin="20" neighbor_count="6" sendable="0" waiting="1"/>
  </FRIENDSINFO>
  <MESSAGEINFO><MSG id="1"/><MSG id="2"/><MSG id="3"/></MESSAGEINFO>
  <INVITEINFO><INVITE uid="x"/></INVITEINFO>
  <USERLEVELINFO><LV level="1" exp="0"/><LV level="2" exp="100"/></USERLEVELINFO>
  <SLOTLEVELINFO><SLOT mid="1" level="1"/><SLOT mid="2" level="12"/><SLOT mid="3" level="20"/></SLOTLEVELINFO>
  <CIPPRICEINFO><PRICE chip="1000" price="0.99"/></CIPPRICEINFO>
  <GAMEINFO><GAME id="slot1" bet="100"/></GAMEINFO>
</RESULT>)";

// The parsers leave their results in static state of c_gv and c_xml, so both are reset before and
// after each test. Without that, a value from one test could satisfy or break a check in another.
class XmlRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        c_gv::Reset();
        c_xml::Reset();
    }
    void TearDown() override {
        c_gv::Reset();
        c_xml::Reset();
    }
    // Googletest builds a new fixture for each test, so each one starts with its own capture.
    // Tests that check several replies in a loop clear it themselves.
    engine::LogCapture log_;
};

TEST_F(XmlRepliesTest, MyInfoFillsTheProfileListsAndCounts) {
    // One call fills several places: the root attributes go to c_xml::obj and myInfo, and the
    // child lists to the models and counters checked below.
    ASSERT_TRUE(c_xml::loadMyInfo(kMyInfo));
    EXPECT_EQ(c_xml::obj.at("fb_fname"), "Ada");
    EXPECT_EQ(c_gv::NETWORK_KEY_OR, "s3cr3t-key");

    const auto& me = c_gv::myInfo;
    EXPECT_EQ(me.mid, 1042);
    EXPECT_EQ(me.uid, "fb_77");
    EXPECT_EQ(me.sex, "female");
    EXPECT_EQ(me.exp, 9876543210);
    EXPECT_EQ(me.coin, 5000000000);
    EXPECT_EQ(me.level, 12);
    EXPECT_EQ(me.visit_count, 88);
    EXPECT_EQ(me.last_access_date, "2016-03-02 10:11:12");

    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(c_gv::friendsModel.size(), 2u);
    EXPECT_EQ(c_gv::iNumOfRankinList, 2);
    EXPECT_EQ(c_gv::friendsModel[0].kind, c_user::kFriend);
    EXPECT_EQ(c_gv::friendsModel[0].fb_name, "Bo");
    EXPECT_EQ(c_gv::friendsModel[0].neighbor_count, 4);
    // sendable is turned into a bool, while waiting stays text.
    EXPECT_TRUE(c_gv::friendsModel[0].sendable);
    EXPECT_EQ(c_gv::friendsModel[0].waiting, "0");
    EXPECT_FALSE(c_gv::friendsModel[1].sendable);
    EXPECT_EQ(c_gv::friendsModel[1].waiting, "1");

    // The mail and invitation counts are the numbers of child elements, 3 MSG and 1 INVITE.
    EXPECT_EQ(c_gv::iNumOfMail, 3);
    EXPECT_EQ(c_gv::iInviteFriends, 1);
    ASSERT_EQ(c_xml::userlevelinfoObj.size(), 2u);
    // Entries are numbered from 0 in document order, so 1 is the second LV.
    EXPECT_EQ(c_xml::userlevelinfoObj.at(1).at("exp"), "100");
    ASSERT_EQ(c_xml::slotinfoObj.size(), 3u);
    ASSERT_EQ(c_xml::chippriceInfoObj.size(), 1u);
    EXPECT_EQ(c_xml::chippriceInfoObj.at(0).at("price"), "0.99");
    ASSERT_EQ(c_xml::gameInfoObj.size(), 1u);
    // The slots need levels 1, 12 and 20. At level 12 only the third is marked, since a level
    // equal to the player's is enough.
    EXPECT_EQ(c_gv::bSlotdown, (std::vector<bool>{false, false, true})) << "slots above the player's level 12";
    EXPECT_TRUE(c_gv::bParsingEnd);
}

TEST_F(XmlRepliesTest, ReducedMyInfoSkipsFriendsMessagesInvitesAndReadsChipPrices) {
    // The reply holds the skipped lists as well, so the empty results below come from the parser
    // and not from missing data. It also has both spellings of the price list, with one and two
    // entries, so the size 2 shows which one was read.
    const std::string reply = R"(<RESULT mid="5" level="2" coin="70">
        <FRIENDSINFO><FRIEND uid="a"/></FRIENDSINFO><MESSAGEINFO><M/></MESSAGEINFO>
        <CIPPRICEINFO><P chip="1"/></CIPPRICEINFO>
        <CHIPPRICEINFO><P chip="10"/><P chip="20"/></CHIPPRICEINFO></RESULT>)";
    ASSERT_TRUE(c_xml::loadMyInfo_nf(reply));
    EXPECT_EQ(c_gv::myInfo.coin, 70);
    EXPECT_TRUE(c_gv::friendsModel.empty());
    EXPECT_EQ(c_gv::iNumOfMail, 0);
    ASSERT_EQ(c_xml::chippriceInfoObj.size(), 2u);
    EXPECT_EQ(c_xml::chippriceInfoObj.at(1).at("chip"), "20");
    EXPECT_TRUE(c_gv::bParsingEnd);
}

TEST_F(XmlRepliesTest, SimpleValueParsers) {
    EXPECT_EQ(c_xml::getCollectCoin(R"(<R collect_reward="250"/>)"), 250);
    // A leading minus or plus sign is accepted as part of a whole number.
    EXPECT_EQ(c_xml::getCollectCoin2(R"(<R collect_reward="-3"/>)"), -3);
    EXPECT_EQ(c_xml::getcoin(R"(<R coin="+17"/>)"), 17);
    EXPECT_EQ(c_xml::getRewardChip(R"(<R reward_chip="40"/>)"), 40);
    // This value does not fit in 32 bits. getBuyChip takes it, while getcoin refuses a number of
    // that size.
    EXPECT_EQ(c_xml::getBuyChip(R"(<R chip="12345678901"/>)"), 12345678901);
    EXPECT_EQ(c_xml::getStartXML(R"(<R session_key="abc123"/>)"), "abc123");
    EXPECT_EQ(c_xml::getExchangeXML(R"(<R jewel="1" coin="2" life="3"/>)"), (std::array<int32_t, 3>{1, 2, 3}));
    // The second form keeps only jewel and leaves the other two places 0, even though coin and
    // life are present.
    EXPECT_EQ(c_xml::getExchangeXML2(R"(<R jewel="9" coin="2" life="3"/>)"), (std::array<int32_t, 3>{9, 0, 0}));
    // The result order is jewel, reward_coin, star_point, coin.
    EXPECT_EQ(c_xml::getClearXML(R"(<R jewel="1" reward_coin="20" star_point="3" coin="400"/>)"),
              (std::array<int32_t, 4>{1, 20, 3, 400}));
    // The text is not even XML, yet the result is 1, so this call tells nothing about the reply.
    EXPECT_EQ(c_xml::getGameStartXML("anything at all"), 1);
    EXPECT_TRUE(c_xml::SyncXML(R"(<R ok="1"/>)"));
}

TEST_F(XmlRepliesTest, SeveralTopLevelElementsReadTheLast) {
    // Strict XML allows a single root element, but these parsers accept several and the last one
    // wins: coin is 2, not 1.
    EXPECT_EQ(c_xml::getcoin(R"(<R coin="1"/><R coin="2"/>)"), 2);
    ASSERT_TRUE(c_xml::loadJoin(R"(<A cid="first"/><B cid="second" state="1"/>)"));
    EXPECT_EQ(c_gv::sCid, "second");
}

TEST_F(XmlRepliesTest, OpenGateSetsTheCoinsAndFlagsAHack) {
    // The result has three states: true for a hack, false for a normal reply and none for an
    // unreadable one. Comparing with false tells the second from the third, which EXPECT_FALSE
    // could not do.
    EXPECT_EQ(c_xml::openGateXML(R"(<R result="ok" coin="90"/>)"), false);
    EXPECT_EQ(c_gv::iCoinCnt, 90);
    // The coin count is stored for a hack reply too, so 90 is replaced by 0.
    EXPECT_EQ(c_xml::openGateXML(R"(<R result="hack" coin="0"/>)"), true);
    EXPECT_EQ(c_gv::iCoinCnt, 0);
}

TEST_F(XmlRepliesTest, InGameItemsAreTheFifthToSeventhEntries) {
    const std::string reply = R"(<R><ITEMINFO>
        <I leftCount="1"/><I leftCount="2"/><I leftCount="3"/><I leftCount="4"/>
        <I leftCount="50"/><I leftCount="60"/><I leftCount="70"/><I leftCount="80"/>
        </ITEMINFO></R>)";
    // Positions 4 to 6 counted from 0 are taken. The first four and the eighth are ignored, and a
    // list of fewer than seven gives no result and a log entry.
    EXPECT_EQ(c_xml::getInGameItemXML(reply), (std::array<int32_t, 3>{50, 60, 70}));
    EXPECT_FALSE(c_xml::getInGameItemXML(R"(<R><ITEMINFO><I leftCount="1"/></ITEMINFO></R>)"));
    EXPECT_TRUE(log_.Contains("7 are needed"));
}

TEST_F(XmlRepliesTest, JoinMessagesAndInGameInfo) {
    // state "1" marks a first play.
    ASSERT_TRUE(c_xml::loadJoin(R"(<R cid="c-9" state="1"/>)"));
    EXPECT_EQ(c_gv::sCid, "c-9");
    EXPECT_TRUE(c_gv::bFirst_play);
    // A reply without cid must clear the "c-9" left by the call above, not keep it.
    ASSERT_TRUE(c_xml::loadJoin(R"(<R state="0"/>)"));
    EXPECT_FALSE(c_gv::sCid.has_value()) << "no cid: none";

    // The messages are kept in MCObj in document order, and their number replaces the mail count.
    ASSERT_TRUE(c_xml::loadMcInfo(R"(<R><MESSAGEINFO><M id="1" from="a"/><M id="2" from="b"/></MESSAGEINFO></R>)"));
    EXPECT_EQ(c_gv::iNumOfMail, 2);
    EXPECT_EQ(c_xml::MCObj.at(1).at("from"), "b");

    // The root's own attributes and the JACKPOTINFO children go to separate stores.
    ASSERT_TRUE(c_xml::loadIngameInfo(
        R"(<R slot="3" bet="100"><JACKPOTINFO><J amount="1000"/><J amount="2000"/></JACKPOTINFO></R>)"));
    EXPECT_EQ(c_xml::ingameInfoObj.at("bet"), "100");
    EXPECT_EQ(c_xml::jackpotInfoObj_test.at(1).at("amount"), "2000");
}

// Malformed replies: a clear warning and no result, and nothing changed.
TEST_F(XmlRepliesTest, MalformedRepliesFailClearly) {
    // A good reply is loaded first so that there is something to lose: the coins and the 3 mails
    // must still be there after every broken reply.
    ASSERT_TRUE(c_xml::loadMyInfo(kMyInfo));
    const auto before = c_gv::myInfo.coin;
    const char* const broken[] = {
        "",
        "not xml at all",
        "<RESULT coin=\"1\"",                       // cut off
        "<RESULT><FRIENDSINFO></RESULT>",           // mismatched
        "<RESULT coin=\"1\"/>x<",                 // junk after
        "<!-- only a comment -->",
        "\x01\x02",
    };
    for (const char* reply : broken) {
        // Cleared for each reply, so that a warning from an earlier one cannot satisfy the check
        // at the end of the loop.
        log_.Clear();
        EXPECT_FALSE(c_xml::loadMyInfo(reply)) << reply;
        EXPECT_FALSE(c_xml::loadMyInfo_nf(reply)) << reply;
        EXPECT_FALSE(c_xml::loadIngameInfo(reply)) << reply;
        EXPECT_FALSE(c_xml::loadJoin(reply)) << reply;
        EXPECT_FALSE(c_xml::loadMcInfo(reply)) << reply;
        // From here some calls return an optional. EXPECT_FALSE then means that no value came
        // back, which for openGateXML differs from a value of false.
        EXPECT_FALSE(c_xml::getCollectCoin(reply)) << reply;
        EXPECT_FALSE(c_xml::getcoin(reply)) << reply;
        EXPECT_FALSE(c_xml::getBuyChip(reply)) << reply;
        EXPECT_FALSE(c_xml::getStartXML(reply)) << reply;
        EXPECT_FALSE(c_xml::getClearXML(reply)) << reply;
        EXPECT_FALSE(c_xml::openGateXML(reply)) << reply;
        EXPECT_FALSE(c_xml::getInGameItemXML(reply)) << reply;
        EXPECT_FALSE(c_xml::SyncXML(reply)) << reply;
        EXPECT_TRUE(log_.Contains("[c_xml] loadMyInfo: the reply", engine::LogLevel::Warning)) << reply;
    }
    EXPECT_EQ(c_gv::myInfo.coin, before);
    EXPECT_EQ(c_gv::iNumOfMail, 3);
}

TEST_F(XmlRepliesTest, MissingOrNonNumericValuesGiveNoResult) {
    struct Case {
        const char* reply;
        const char* logged;
    };
    // A missing attribute has its own message, while empty, trailing letters, too large and
    // fractional share one. 99999999999 is made of digits only, but exceeds the 32-bit maximum of
    // 2147483647.
    for (Case c : {Case{R"(<R/>)", "no \"coin\""}, Case{R"(<R coin=""/>)", "not a whole number"},
                   Case{R"(<R coin="12abc"/>)", "not a whole number"},
                   Case{R"(<R coin="99999999999"/>)", "not a whole number"},
                   Case{R"(<R coin="1.5"/>)", "not a whole number"}}) {
        log_.Clear();
        EXPECT_FALSE(c_xml::getcoin(c.reply)) << c.reply;
        EXPECT_TRUE(log_.Contains(c.logged, engine::LogLevel::Warning)) << c.reply;
    }
    // life is missing, and one missing value voids the whole array.
    EXPECT_FALSE(c_xml::getExchangeXML(R"(<R jewel="1" coin="2"/>)"));
    EXPECT_FALSE(c_xml::getStartXML(R"(<R/>)"));
    // The coin text is converted before anything is stored, so a bad number leaves the old count
    // in place.
    const int before = c_gv::iCoinCnt;
    EXPECT_FALSE(c_xml::openGateXML(R"(<R result="ok" coin="lots"/>)"));
    EXPECT_EQ(c_gv::iCoinCnt, before);
}

TEST_F(XmlRepliesTest, StartReplyIsLoggedWithItsKeyMasked) {
    // The parser logs the reply text it was given. The key's value is replaced by *** while the
    // other attributes stay readable.
    c_xml::getStartXML(R"(<R session_key="abc123" other="v"/>)");
    EXPECT_TRUE(log_.Contains("fileName=<R session_key=\"***\" other=\"v\"/>"));
    EXPECT_FALSE(log_.Contains("abc123"));
}

TEST_F(XmlRepliesTest, ProfileNumbersThatAreNotNumbersBecomeZeroWithAWarning) {
    // Profile loading is more lenient than getcoin: a bad number becomes 0 with a warning, the
    // load still succeeds and the remaining fields are filled.
    ASSERT_TRUE(c_xml::loadMyInfo(R"(<R level="high" coin="12"/>)"));
    EXPECT_EQ(c_gv::myInfo.level, 0);
    EXPECT_EQ(c_gv::myInfo.coin, 12);
    EXPECT_TRUE(log_.Contains("\"level\" is not a whole number", engine::LogLevel::Warning));
}

TEST_F(XmlRepliesTest, UserKinds) {
    // The same texts feed all four users below, so the differences between them come from the kind
    // alone.
    XmlMap texts{{"mid", "77"},          {"uid", "u"},          {"level", "4"},  {"coin", "9000000000"},
                 {"neighbor_count", "3"}, {"like", "1"},         {"collect_left_time", "1"},
                 {"collect_chips", "250"}, {"have_purchase", "1"}};
    c_user player(c_user::kPlayer, texts);
    EXPECT_EQ(player.mid, 77);
    EXPECT_EQ(player.uid, "u");
    EXPECT_EQ(player.coin, 9000000000);
    EXPECT_EQ(player.neighbor_count, 3);
    EXPECT_EQ(player.like, 1);
    EXPECT_EQ(player.collect_left_time, 1);
    EXPECT_EQ(player.collect_chips, 250);
    EXPECT_EQ(player.have_purchase, 1);

    // For this kind mid goes to unique_id and the numeric mid stays 0, while level is still read.
    c_user other(c_user::kOther, texts);
    EXPECT_EQ(other.unique_id, "77");
    EXPECT_EQ(other.mid, 0) << "another player keeps its mid only as unique_id";
    EXPECT_EQ(other.neighbor_count, 0);
    EXPECT_EQ(other.level, 4);

    c_user buddy(c_user::kFriend, texts);
    EXPECT_TRUE(buddy.sendable);
    // "250" appears only under collect_chips, so a friend built from these texts takes waiting
    // from there, and its own collect_chips stays 0.
    EXPECT_EQ(buddy.waiting, "250");
    EXPECT_EQ(buddy.mid, 0);
    EXPECT_EQ(buddy.collect_chips, 0);

    // Kind 3 is none of the named kinds used above. It still reads mid as a number.
    c_user stranger(3, texts);
    EXPECT_EQ(stranger.mid, 77);
    EXPECT_EQ(stranger.like, 0) << "only the player reads like";
}

TEST_F(XmlRepliesTest, DispatchByPostType) {
    // The checks build on one another, so their order matters. Types 4, 5 and 18 add to the coins:
    // 100 + 50 + 5 + 45 = 200.
    c_gv::myInfo.coin = 100;
    c_network::Dispatch(4, R"(<R collect_reward="50"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 150);
    EXPECT_EQ(c_gv::myInfo.collect_left_time, 14400);
    c_network::Dispatch(5, R"(<R collect_reward="5"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 155);
    c_network::Dispatch(18, R"(<R reward_chip="45"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 200);
    // Type 11 replaces the coins instead of adding, so 200 becomes 7 and not 207.
    c_network::Dispatch(11, R"(<R coin="7"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 7);
    c_network::Dispatch(11, "<broken");
    EXPECT_EQ(c_gv::myInfo.coin, 7) << "an unreadable reply changes nothing";
    // The reply is well formed and carries a coin, so the unchanged 7 shows that type 99 is
    // ignored.
    c_network::Dispatch(99, R"(<R coin="1"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 7);
    // Types 24 and 20 set the coins from the reply, while type 21 between them fills
    // ingameInfoObj.
    c_network::Dispatch(24, R"(<R coin="33" level="2"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 33);
    c_network::Dispatch(21, R"(<R bet="5"/>)");
    EXPECT_EQ(c_xml::ingameInfoObj.at("bet"), "5");
    c_network::Dispatch(20, R"(<R coin="44"/>)");
    EXPECT_EQ(c_gv::myInfo.coin, 44);
}

}  // namespace
