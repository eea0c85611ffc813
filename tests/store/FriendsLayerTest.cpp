// The friends layer against the stand-in over HTTPS: a player signed in to
// the social network with 120 friends who play, the request dialog scripted
// (platform::FakeSocialRequestDialog), the popups built from their templates
// and stepped frame by frame. Screenshots of each popup land in the build's
// "screenshots" folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "app/settings/StaticSet.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "net/protocol/SocialCommands.h"
#include "net/social/FacebookManager.h"
#include "net/social/SocialAccountChooser.h"
#include "net/social/SocialFriends.h"
#include "platform/fakes/FakeSocialRequestDialog.h"
#include "platform/fakes/FakeSocialSignIn.h"
#include "store/social/FBAppRequest.h"
#include "store/social/FriendCommands.h"
#include "store/social/Popup_AskForLives_Scrollable.h"
#include "store/social/Popup_Invite_Scrollable.h"
#include "store/social/Popup_MessageCenter_Scrollable.h"
#include "store/social/Popup_Rankbox_Scrollable.h"
#include "store/social/SocialInstall.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"
#include "support/StandinClientRig.h"

using namespace FZ2;
using namespace FZ2::Social;
using FZ2::Network::Protocol_m_json_gift_get;
using Tarnwick::LocalData::LocalDataManager;
using T = Popup_MessageCenter_Scrollable::DictionaryType;

namespace {

constexpr const char* kFriendPrefix = "7000";

std::string FriendId(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%03d", kFriendPrefix, i);
    return text;
}

int CountIds(const std::string& joined) {
    return joined.empty() ? 0 : static_cast<int>(std::count(joined.begin(), joined.end(), ',')) + 1;
}

}  // namespace

class FriendsLayerTest : public StandinClientRig {
protected:
    void SetUp() override {
        StandinClientRig::SetUp();
        if (HasFatalFailure()) return;
        env_->login->facebook = true;
        // The player's 120 friends who play (ids 7000001 ..).
        SetUpStandin("/standin/social/users",
                        {{"id", env_->login->fbId},
                         {"token", env_->login->fbToken},
                         {"first_name", "Me"},
                         {"seed_friends", {{"prefix", kFriendPrefix}, {"count", 120}}}});
        kept_ = harness_->CreateObject("PersistentManagerSystem");
        kept_->KeepAcrossScenes();
        camera_ = harness_->CreateObject("Main Camera");
        camera_->AddComponent<engine::Camera>();
        layer_ = PopupLayerComponent::Create(kept_);
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] { return true; });
        RegisterService<PopupManager>(popups_);
        ShellPopupTemplates::Register();
        SocialInstall::RegisterTemplates();
        SignInAs(env_->login->fbId, env_->login->fbToken);
        SocialParts::Wire({fb_, popups_, [] { return true; }, {}, {}, {}, {}, {}});
        ASSERT_TRUE(Login());
        view_ = std::make_unique<engine::HeadlessView>(*harness_);
    }
    void TearDown() override {
        SocialParts::Reset();
        Network::Protocol_m_json_message::OnMessages = nullptr;
        Popup_MessageCenter_Scrollable::Draw = nullptr;
        view_.reset();
        popups_.reset();
        fb_.reset();
        LocalDataManager::SetSocialLogin({});
        LocalDataManager::SetPictureHttpClient({});
        StandinClientRig::TearDown();
    }

    // The social network's sign-in as that user; the friends saved.
    void SignInAs(const std::string& id, const std::string& token) {
        auto sdk = std::make_shared<DesktopSocialSdk>(SocialSdkOptions{standin_->GraphUrl(), StandinServer::CaFile()},
                                                      signIn_);
        sdk->SetHttpClient(http_->ClientPtr());
        sdk->SetRequestDialog(dialog_);
        fb_ = std::make_shared<FacebookManager>();
        fb_->SetSdk(sdk);
        fb_->Initialize();
        LocalDataManager::SetSocialLogin(std::static_pointer_cast<Tarnwick::LocalData::ISocialLogin>(fb_));
        LocalDataManager::SetGraphBaseUrl(standin_->GraphUrl(), StandinServer::CaFile());
        LocalDataManager::SetPictureHttpClient(http_->ClientPtr());
        platform::SocialSignInResult r;
        r.ok = true;
        r.userId = id;
        r.accessToken = token;
        r.granted = {"public_profile", "user_friends"};
        signIn_->armed = r;
        bool done = false;
        fb_->Login([&](bool, const std::string&, bool) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ASSERT_TRUE(fb_->IsLogin());
        FacebookFriendsSource(fb_).RebuildFriends();
        ASSERT_TRUE(StepUntil([] { return LocalDataManager::PictureDownloadsInFlight() == 0; }));
        auto live = SocialParts::Active();
        if (live.popups.lock()) {
            live.facebook = fb_;
            SocialParts::Wire(live);
        }
    }
    // Plays as another player from now on (the queue logs in again).
    void SwitchTo(const std::string& id, const std::string& token) {
        env_->login->fbId = id;
        env_->login->fbToken = token;
        SignInAs(id, token);
        ASSERT_TRUE(Login());
    }

    // A loopback set-up call of the stand-in.
    void SetUpStandin(const std::string& path, const nlohmann::json& body) {
        auto client = standin_->Client();
        auto res = client->Post(path, body.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200) << path << (res ? ": " + res->body : "");
    }

    template <class P>
    P* Open(PopupType type, std::any argument = {}) {
        popups_->TurnOn(type, std::move(argument));
        harness_->Step(2);
        return popups_->GetPopup<P>(type);
    }
    void Shot(const std::string& name) {
        harness_->Step(30);
        view_->Render();
        const auto folder = std::filesystem::path(FRIMPO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        view_->SavePng((folder / (name + ".png")).string());
    }
    std::string SavedCount() {
        auto info = LocalDataManager::Load_USER_INFO();
        return info && info->message ? *info->message : "";
    }

    std::shared_ptr<platform::FakeSocialSignIn> signIn_ = std::make_shared<platform::FakeSocialSignIn>();
    std::shared_ptr<platform::FakeSocialRequestDialog> dialog_ = std::make_shared<platform::FakeSocialRequestDialog>();
    std::shared_ptr<FacebookManager> fb_;
    std::shared_ptr<PopupManager> popups_;
    engine::GameObject* kept_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    PopupLayerComponent* layer_ = nullptr;
    std::unique_ptr<engine::HeadlessView> view_;
};

// 120 friends: pages of 50 while scrolling, then three requests of 50, 50
// and 20, each confirmed in the dialog before the next; only the last
// closes the popup.
TEST_F(FriendsLayerTest, AskForLivesPagesFiftyWhileScrollingAndAsksInChunksOfFifty) {
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    ASSERT_TRUE(friends && friends->FB_FRIENDS_Dic);
    ASSERT_EQ(friends->FB_FRIENDS_Dic->Count(), 120u);
    auto* popup = Open<Popup_AskForLives_Scrollable>(PopupType::AskForLives_Scrollable);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->friendList.size(), 50u);
    EXPECT_EQ(popup->loadStartIndex, 50);
    EXPECT_NEAR(popup->ContentLength(), 47.74f, 1e-3);
    EXPECT_NEAR(SocialKit::PositionOf(popup->RowOf(FriendId(1))).y, -0.84f, 1e-3);
    EXPECT_NEAR(SocialKit::PositionOf(popup->RowOf(FriendId(50))).y, -46.9f, 1e-3);
    Shot("ask_for_lives");
    // Nothing more loads until the player scrolls near the end.
    harness_->Step(5);
    EXPECT_EQ(popup->friendList.size(), 50u);
    popup->scrollableArea.Get()->ScrollToBottom();
    harness_->Step(3);
    EXPECT_EQ(popup->friendList.size(), 100u) << "one page per scroll to the end";
    popup->scrollableArea.Get()->ScrollToBottom();
    harness_->Step(3);
    EXPECT_EQ(popup->friendList.size(), 120u);
    EXPECT_EQ(popup->loadStartIndex, 120);
    popup->scrollableArea.Get()->ScrollToBottom();
    harness_->Step(2);
    EXPECT_EQ(popup->friendList.size(), 120u);

    // Check boxes: unticking one turns select-all off, ticking it back on.
    EXPECT_TRUE(popup->SelectAllCheckBox.Get()->isLived);
    popup->Tick(FriendId(7), false);
    EXPECT_FALSE(popup->SelectAllCheckBox.Get()->isLived);
    popup->Tick(FriendId(7), true);
    EXPECT_TRUE(popup->SelectAllCheckBox.Get()->isLived);

    popup->OnClickSend();
    ASSERT_TRUE(StepUntil([&] { return !popups_->IsPopupOpened(PopupType::AskForLives_Scrollable); }));
    ASSERT_EQ(dialog_->calls.size(), 3u);
    EXPECT_EQ(dialog_->calls[0].candidates.size(), 50u);
    EXPECT_EQ(dialog_->calls[1].candidates.size(), 50u);
    EXPECT_EQ(dialog_->calls[2].candidates.size(), 20u);
    EXPECT_EQ(dialog_->calls[0].title, "Ask your friends for a life");
    ASSERT_TRUE(Drain());
    auto sends = RequestsOf("gift_send");
    ASSERT_EQ(sends.size(), 3u);
    std::vector<int> sizes;
    for (const auto& row : sends) {
        for (const auto& field : nlohmann::json::parse(row["form"].get<std::string>()))
            if (field["name"] == "s_uid") sizes.push_back(CountIds(field["value"]));
    }
    EXPECT_EQ(sizes, (std::vector<int>{50, 50, 20}));
    EXPECT_EQ(standin_->Query("SELECT COUNT(*) AS n FROM social_requests")[0]["n"], 3);
}

// A cancelled dialog sends nothing and leaves the popup open; two requests
// of one kind in flight each call back their own caller once.
TEST_F(FriendsLayerTest, EachRequestKeepsItsOwnCallbackAndACancelSendsNothing) {
    dialog_->Cancel();
    int cancelled = 0;
    FBAppRequest::RequestLives({FriendId(1)}, "t", "m", [&] { ++cancelled; });
    harness_->Step(5);
    EXPECT_EQ(cancelled, 0);
    int first = 0, second = 0;
    FBAppRequest::SendLives({FriendId(1)}, "t", "m", [&] { ++first; });
    FBAppRequest::SendLives({FriendId(2)}, "t", "m", [&] { ++second; });
    ASSERT_TRUE(StepUntil([&] { return first + second == 2; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsOf("gift_send").size(), 2u);
    // An unknown kind, and an answer without recipients, change nothing.
    int never = 0;
    FBAppRequest::Handle_ToData(true, 9, "1,2", [&] { ++never; });
    FBAppRequest::Handle_ToData(true, 2, "", [&] { ++never; });
    FBAppRequest::Handle_ToData(true, 5, "1", [&] { ++never; });
    EXPECT_EQ(never, 0);
}

// Seeded messages become rows of five friends and the send-to-all row;
// accepting grants lives up to the maximum and 5 tokens a friend, and the
// message count follows the rows.
TEST_F(FriendsLayerTest, MessageCentreRowsCountAndGiftsWithTheirCaps) {
    std::vector<std::string> seven, twelve;
    for (int i = 1; i <= 7; ++i) seven.push_back(FriendId(i));
    for (int i = 11; i <= 22; ++i) twelve.push_back(FriendId(i));
    SetUpStandin("/standin/gameserver/messages",
                    {{"to", env_->login->fbId}, {"from", seven}, {"action", "send"}, {"type", "heart"}});
    SetUpStandin("/standin/gameserver/messages",
                    {{"to", env_->login->fbId}, {"from", twelve}, {"action", "send"}, {"type", "ticket"}});
    SocialInstall::Install();  // the answer's road to the open popup
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 3;
    LocalDataManager::Save_LOCAL_INFO(local, true);
    auto info = LocalDataManager::Load_USER_INFO();
    info->max_heart = 5;
    info->ticket = 0;
    LocalDataManager::Save_USER_INFO(info);
    const int64_t serverTokens = Player()["ticket"].get<int64_t>();

    auto* centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(StepUntil([&] { return !centre->totalDic.empty(); }));
    // 7 hearts: 2 rows; 12 tokens: 3 rows; the send-to-all row.
    ASSERT_EQ(centre->totalDic.size(), 6u);
    EXPECT_EQ(SavedCount(), "6");
    EXPECT_EQ(centre->totalDataDic[1].size(), 5u);
    EXPECT_EQ(centre->totalDataDic[2].size(), 2u);
    EXPECT_EQ(centre->totalDataDic[2].begin()->first, 6);
    EXPECT_EQ(centre->totalDataDic[6].size(), 120u);  // every friend gets a life
    EXPECT_NEAR(SocialKit::PositionOf(centre->totalDic[1].Get()).y, -0.7f, 1e-3);
    EXPECT_NEAR(centre->ContentLength(), 1.7f * 6, 1e-3);
    Shot("message_centre");

    centre->OnClickAccept(1, T::Type_lifeReceiveDic, {});
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 5) << "five lives given, two of room";
    EXPECT_FALSE(popups_->IsPopupOpened());
    EXPECT_EQ(SavedCount(), "5");
    ASSERT_TRUE(Drain());

    centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(StepUntil([&] { return !centre->totalDic.empty(); }));
    // 2 hearts left: 1 row; 12 tokens: 3 rows; send-to-all.
    ASSERT_EQ(centre->totalDic.size(), 5u);
    centre->OnClickAccept(2, T::Type_ticketReceiveDic, {});
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 25);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Player()["ticket"].get<int64_t>() - serverTokens, 25) << "the server counted the same tokens";
}

// A gift the server did not take is taken back: the device and the server
// agree, and the gift is still there to accept.
TEST_F(FriendsLayerTest, AFailedGiftReceiveIsTakenBackAndStaysToAccept) {
    SetUpStandin("/standin/gameserver/messages",
                    {{"to", env_->login->fbId}, {"from", {FriendId(1), FriendId(2)}}, {"action", "send"}, {"type", "ticket"}});
    auto info = LocalDataManager::Load_USER_INFO();
    info->ticket = 4;
    info->message = "3";
    LocalDataManager::Save_USER_INFO(info);
    const int64_t serverTokens = Player()["ticket"].get<int64_t>();
    ASSERT_TRUE(standin_->ArmFault("result:0", 1, "gift_get"));
    Protocol_m_json_gift_get::Request(FriendId(1) + "," + FriendId(2), "rev", "ticket");
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 14);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 4) << "taken back";
    EXPECT_EQ(SavedCount(), "3");
    EXPECT_EQ(Player()["ticket"].get<int64_t>(), serverTokens);
    // Accepted again, it counts once on both sides.
    Protocol_m_json_gift_get::Request(FriendId(1) + "," + FriendId(2), "rev", "ticket");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 14);
    EXPECT_EQ(Player()["ticket"].get<int64_t>(), serverTokens + 10);
}

// One player asks a friend for a life; the friend sends it from the message
// centre; the life arrives once.
TEST_F(FriendsLayerTest, ALifeAskedByOnePlayerAndSentByAnotherArrivesOnce) {
    const std::string me = env_->login->fbId, meToken = env_->login->fbToken;
    const std::string friendId = "fb-2002", friendToken = "FBTOKEN-friend-2002";
    ASSERT_TRUE(standin_->AddSocialUser(friendId, friendToken, {me}, 12));
    SocialInstall::Install();
    // Player one asks.
    FBAppRequest::RequestLives({friendId}, "Ask your friends for a life", "I ran out of life!", nullptr);
    ASSERT_TRUE(StepUntil([&] { return !RequestsOf("gift_send").empty(); }));
    ASSERT_TRUE(Drain());

    // Player two sees the ask and sends a life.
    SwitchTo(friendId, friendToken);
    auto* centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(StepUntil([&] { return !centre->totalDic.empty(); }));
    ASSERT_EQ(centre->totalDic.size(), 2u);
    EXPECT_EQ(centre->rowType[1], T::Type_sendLivesDic);
    EXPECT_EQ(centre->JoinedIds(1), me);
    centre->OnClickSend(1, T::Type_sendLivesDic);
    ASSERT_TRUE(StepUntil([&] { return !popups_->IsPopupOpened(); }));
    ASSERT_TRUE(Drain());

    // Player one accepts it; the next look shows nothing left to accept.
    SwitchTo(me, meToken);
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 1;
    LocalDataManager::Save_LOCAL_INFO(local, true);
    centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(StepUntil([&] { return !centre->totalDic.empty(); }));
    ASSERT_EQ(centre->rowType[1], T::Type_lifeReceiveDic);
    EXPECT_EQ(centre->JoinedIds(1), friendId);
    centre->OnClickAccept(1, T::Type_lifeReceiveDic, {});
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 2);
    ASSERT_TRUE(Drain());
    centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(StepUntil([&] { return !centre->totalDic.empty(); }));
    EXPECT_EQ(centre->totalDic.size(), 1u) << "only the send-to-all row";
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 2);
}

// The rank strip: the server's order, boxes 1.8 apart, at most 100.
TEST_F(FriendsLayerTest, RankStripShowsTheServersOrderAtTheirPositions) {
    auto* strip = Open<Popup_Rankbox_Scrollable>(PopupType::Rankbox_Scrollable, LevelStartPopupPayload(5));
    ASSERT_TRUE(strip);
    ASSERT_TRUE(StepUntil([&] { return !StaticSet::IS_RANKING_LOADING && !strip->rankOrder.empty(); }));
    auto rank = LocalDataManager::Load_GAME_RANK(5);
    ASSERT_TRUE(rank && rank->GAME_RANK_Dic);
    const size_t n = rank->GAME_RANK_Dic->Count();
    ASSERT_GT(n, 3u);
    ASSERT_LE(strip->rankOrder.size(), 100u);
    EXPECT_EQ(strip->rankOrder.size(), std::min<size_t>(n, 100));
    EXPECT_EQ(strip->partitionList.size(), strip->rankOrder.size() - 1);
    size_t r = 0;
    for (const auto& [key, item] : *rank->GAME_RANK_Dic) {
        if (r >= strip->rankOrder.size()) break;
        EXPECT_EQ(strip->rankOrder[r], key);
        EXPECT_NEAR(SocialKit::PositionOf(strip->rankList[key].Get()).x, 1.8f * static_cast<float>(r), 1e-3);
        ++r;
    }
    EXPECT_NEAR(strip->ContentLength(), 1.8f * static_cast<float>(strip->rankOrder.size() - 1), 1e-3);
    Shot("rank_strip");
}

// The badge: hidden at 0, one digit at 1, "99" from 99 on; hidden when
// logged out.
TEST_F(FriendsLayerTest, BadgeShowsZeroToNinetyNine) {
    auto* button = harness_->CreateObject("Btn_Message");
    auto* badge = MessageButtonBadge::AddTo(*button);
    const std::pair<const char*, const char*> cases[] = {{"0", ""}, {"1", "1"}, {"12", "12"}, {"99", "99"}, {"150", "99"}};
    for (const auto& [saved, shown] : cases) {
        auto info = LocalDataManager::Load_USER_INFO();
        info->message = saved;
        LocalDataManager::Save_USER_INFO(info);
        badge->SetBadgeCount();
        EXPECT_EQ(badge->Shown(), shown) << saved;
    }
    // A queued gift lowers the count and the badge follows.
    Network::Protocol_m_json_gift_send::Request(FriendId(3), "send", "heart");
    EXPECT_EQ(badge->Shown(), "99");
    auto info = LocalDataManager::Load_USER_INFO();
    info->message = "2";
    LocalDataManager::Save_USER_INFO(info);
    Network::Protocol_m_json_gift_send::Request(FriendId(3), "send", "heart");
    EXPECT_EQ(badge->Shown(), "1");
    fb_->Logout();
    badge->SetBadgeCount();
    EXPECT_EQ(badge->Shown(), "");
}

// A friend id that is a path is kept in the friends record as text and
// never becomes a file name: its picture is the placeholder.
TEST_F(FriendsLayerTest, AFriendIdWithAPathIsStoredSafely) {
    const std::string evil = "../evil";
    SetUpStandin("/standin/social/users", {{"id", evil}, {"name", "Evil"}, {"first_name", "Evil"}});
    SetUpStandin("/standin/social/users",
                    {{"id", env_->login->fbId}, {"token", env_->login->fbToken}, {"friends", {evil}}});
    SignInAs(env_->login->fbId, env_->login->fbToken);
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    ASSERT_TRUE(friends->FB_FRIENDS_Dic->ContainsKey(evil)) << "kept as a record key";
    const auto root = engine::DataFolder::Root();
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "evil.png"));
    EXPECT_FALSE(std::filesystem::exists(root / "../evil.png"));
    EXPECT_TRUE(std::filesystem::exists(root / (FriendId(1) + ".png"))) << "a plain id's picture is cached";
    // Shown in the list with the placeholder picture.
    auto* popup = Open<Popup_AskForLives_Scrollable>(PopupType::AskForLives_Scrollable);
    EXPECT_TRUE(popup->RowOf(evil));
}

// The invite popup's panels, logged out and without the permission.
TEST_F(FriendsLayerTest, InvitePanelsFollowTheLogin) {
    fb_->Logout();
    auto* invite = Open<Popup_Invite_Scrollable>(PopupType::Invite_Scrollable);
    ASSERT_TRUE(invite);
    EXPECT_TRUE(invite->UnavailableImageContainer.Get()->ActiveSelf());
    EXPECT_TRUE(invite->PlayWithFriendsContainer.Get()->ActiveSelf());
    EXPECT_FALSE(invite->NeedPermissionContainer.Get()->ActiveSelf());
    Shot("invite_logged_out");
    popups_->TurnOffAll(false);
    SetUpStandin("/standin/social/users",
                    {{"id", env_->login->fbId}, {"token", env_->login->fbToken}, {"friends_permission", false}});
    signIn_->armed->granted = {"public_profile"};
    bool done = false;
    fb_->Login([&](bool, const std::string&, bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(fb_->IsLogin());
    ASSERT_FALSE(fb_->IsPermission_Friends());
    invite = Open<Popup_Invite_Scrollable>(PopupType::Invite_Scrollable);
    EXPECT_TRUE(invite->UnavailableImageContainer.Get()->ActiveSelf());
    EXPECT_FALSE(invite->PlayWithFriendsContainer.Get()->ActiveSelf());
    EXPECT_TRUE(invite->NeedPermissionContainer.Get()->ActiveSelf());
    Shot("invite_no_permission");
    // The invite command without the permission opens this popup.
    popups_->TurnOffAll(false);
    CallInviteCommand().Execute();
    EXPECT_TRUE(popups_->IsPopupOpened(PopupType::Invite_Scrollable));
}

// The rows as built from an answer: five friends a row with their keys,
// skipped kinds, two messages of one kind each with their own pictures, and
// the send-to-all row's drawn pictures.
TEST_F(FriendsLayerTest, MessageRowsKeepTheirFriendsAndPictures) {
    auto* centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    ASSERT_TRUE(centre);
    std::vector<std::string> seven;
    for (int i = 1; i <= 7; ++i) seven.push_back(FriendId(i));
    // The draws 9, 3, 7, 3, 5 pick the friends at 3, 5, 7 and 9.
    const int draws[] = {9, 3, 7, 3, 5};
    int next = 0;
    Popup_MessageCenter_Scrollable::Draw = [&](int32_t) { return draws[next++ % 5]; };
    centre->SetPopup({{"req", "heart", seven},
                      {"gift", "heart", {FriendId(8)}},    // unknown action: skipped
                      {"send", "honey", {FriendId(9)}},    // unknown type: skipped
                      {"req", "heart", {FriendId(10), FriendId(11)}}});
    ASSERT_EQ(centre->totalDic.size(), 4u);  // 2 + 1 + the send-to-all row
    EXPECT_EQ(centre->JoinedIds(1), FriendId(1) + "," + FriendId(2) + "," + FriendId(3) + "," + FriendId(4) + "," +
                                        FriendId(5));
    EXPECT_EQ(centre->JoinedIds(2), FriendId(6) + "," + FriendId(7));
    EXPECT_EQ(centre->totalDataDic[2].begin()->first, 6);
    EXPECT_EQ(centre->JoinedIds(3), FriendId(10) + "," + FriendId(11));
    // Both messages of "req"/"heart" keep their pictures: 7 + 2.
    EXPECT_EQ(centre->PictureCount(T::Type_sendLivesDic), 9u);
    EXPECT_EQ(centre->PictureCount(T::Type_allSendLivesDic), 5u);
    EXPECT_EQ(SavedCount(), "4");
    // Giving from the second row asks for its own friends only.
    centre->OnClickSend(2, T::Type_sendLivesDic);
    ASSERT_FALSE(dialog_->calls.empty());
    ASSERT_EQ(dialog_->calls.back().candidates.size(), 2u);
    EXPECT_EQ(dialog_->calls.back().candidates[0].id, FriendId(6));
    // A row number or kind that is not this list's does nothing.
    const size_t asked = dialog_->calls.size();
    centre->OnClickSend(99, T::Type_sendLivesDic);
    centre->OnClickSend(1, T::Type_sendKeyDic);
    EXPECT_EQ(dialog_->calls.size(), asked);

    // An empty answer: only the send-to-all row, placed at (1.38, -0.7).
    centre = Open<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable);
    centre->SetPopup({});
    ASSERT_EQ(centre->totalDic.size(), 1u);
    EXPECT_NEAR(SocialKit::PositionOf(centre->totalDic[1].Get()).x, 1.38f, 1e-3);
    EXPECT_NEAR(SocialKit::PositionOf(centre->totalDic[1].Get()).y, -0.7f, 1e-3);
    EXPECT_EQ(SavedCount(), "1");
}

// A ranking of 150 shows the first 100 with 99 separators; 3 entries sit
// at x 0, 1.8 and 3.6 with separators at 0.9 and 2.7.
TEST_F(FriendsLayerTest, RankStripKeepsToAHundred) {
    for (int total : {150, 3}) {
        Tarnwick::LocalData::GAME_RANK rank;
        rank.GAME_RANK_Dic.emplace();
        for (int i = 1; i <= total; ++i) {
            Tarnwick::LocalData::GAME_RANK_ITEM item;
            item.uid = FriendId(i <= 120 ? i : i - 120);
            item.score = std::to_string(100000 - i);
            rank.GAME_RANK_Dic->Set(*item.uid + (i > 120 ? "x" : ""), item);
        }
        LocalDataManager::Save_GAME_RANK(rank, 5);
        auto* strip = Open<Popup_Rankbox_Scrollable>(PopupType::Rankbox_Scrollable, std::any{});
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->_level, -1) << "no payload: nothing asked";
        strip->SetRankList();
        const size_t shown = std::min(total, 100);
        EXPECT_EQ(strip->rankOrder.size(), shown);
        EXPECT_EQ(strip->partitionList.size(), shown - 1);
        if (total == 3) {
            EXPECT_NEAR(SocialKit::PositionOf(strip->rankList[FriendId(3)].Get()).x, 3.6f, 1e-3);
            EXPECT_NEAR(SocialKit::PositionOf(strip->partitionList[1].Get()).x, 2.7f, 1e-3);
            EXPECT_NEAR(strip->ContentLength(), 3.6f, 1e-3);
        }
    }
}

// The desktop request dialog: the request's recipients as toggles (all
// ticked when suggested), Send and Cancel.
TEST_F(FriendsLayerTest, TheDesktopRequestDialogListsTheRecipients) {
    auto chooser = std::make_shared<SocialAccountChooser>();
    platform::DesktopSocialRequestDialog dialog;
    dialog.SetChooser(chooser);
    platform::SocialRequestDialogCall call;
    call.title = "Ask your friends for a life";
    call.message = "I ran out of life! Will you send me a life and help me?";
    for (int i = 1; i <= 8; ++i) call.candidates.push_back({FriendId(i), "F" + std::to_string(i)});
    std::optional<platform::SocialRequestDialogResult> result;
    dialog.Show(call, [&](platform::SocialRequestDialogResult r) { result = r; });
    ASSERT_TRUE(chooser->Window());
    Shot("request_dialog");
    chooser->ToggleRecipient(1);
    chooser->AnswerRecipients(true);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->recipients.size(), 7u) << "the unticked one stays out; the two not shown go as suggested";
    EXPECT_EQ(std::count(result->recipients.begin(), result->recipients.end(), FriendId(2)), 0);
    result.reset();
    dialog.Show(call, [&](platform::SocialRequestDialogResult r) { result = r; });
    chooser->AnswerRecipients(false);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled);
    EXPECT_TRUE(result->recipients.empty());
}

// The twin for tokens, as the gate opens it over itself: pages of 50 while
// scrolling, then three requests for tokens (the last one with its own
// title), each confirmed in the dialog; the last closes it, and the popup
// it was opened over comes back.
TEST_F(FriendsLayerTest, AskForTokensAsksInChunksOfFiftyAndTheLastGivesBackThePopupUnder) {
    auto* under = Open<Popup_Invite_Scrollable>(PopupType::Invite_Scrollable);
    ASSERT_TRUE(under);
    ASSERT_TRUE(SocialInstall::AskFriendsForTokens()) << "a player with friends asks them";
    harness_->Step(2);
    EXPECT_TRUE(popups_->IsPopupOpened(PopupType::AskForTokens_Scrollable));
    auto* popup = popups_->GetPopup<Popup_AskForTokens_Scrollable>(PopupType::AskForTokens_Scrollable);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->friendList.size(), 50u);
    EXPECT_NEAR(popup->ContentLength(), 47.74f, 1e-3);
    Shot("ask_for_tokens");
    for (int page = 0; page < 2; ++page) {
        popup->scrollableArea.Get()->ScrollToBottom();
        harness_->Step(3);
    }
    ASSERT_EQ(popup->friendList.size(), 120u);

    popup->OnClickSend();
    ASSERT_TRUE(StepUntil([&] { return !popups_->IsPopupOpened(PopupType::AskForTokens_Scrollable); }))
        << "it closes after the last chunk";
    EXPECT_TRUE(popups_->IsPopupOpened(PopupType::Invite_Scrollable)) << "the popup under it is shown again";
    ASSERT_EQ(dialog_->calls.size(), 3u);
    EXPECT_EQ(dialog_->calls[0].title, "Ask your friends for Tokens");
    EXPECT_EQ(dialog_->calls[1].title, "Ask your friends for Tokens");
    EXPECT_EQ(dialog_->calls[2].title, "Ask your friends for a Tokens");
    EXPECT_EQ(dialog_->calls[2].candidates.size(), 20u);
    ASSERT_TRUE(Drain());
    auto sends = RequestsOf("gift_send");
    ASSERT_EQ(sends.size(), 3u);
    for (const auto& row : sends) {
        std::map<std::string, std::string> fields;
        for (const auto& field : nlohmann::json::parse(row["form"].get<std::string>()))
            fields[field["name"]] = field["value"];
        EXPECT_EQ(fields["action_type"], "req");
        EXPECT_EQ(fields["send_type"], "ticket");
    }
    // Without saved friends the gate goes to the honey store instead.
    LocalDataManager::Save_FB_FRIENDS({});
    EXPECT_FALSE(SocialInstall::AskFriendsForTokens());
    EXPECT_FALSE(popups_->IsPopupOpened(PopupType::AskForTokens_Scrollable));
}

// The vertical list of the map's ranking button: the server's order from
// top to bottom, a line between boxes, the content 1.2 a box.
TEST_F(FriendsLayerTest, VerticalRankBoxListsTheServersOrderFromTopToBottom) {
    popups_->TurnOn(PopupType::Rankbox_Scrollable_Vertical);
    harness_->Step(2);
    auto* list = popups_->GetPopup<Popup_Rankbox_Scrollable_Vertical>(PopupType::Rankbox_Scrollable_Vertical);
    ASSERT_TRUE(list);
    list->ShowLevel(5);
    ASSERT_TRUE(StepUntil([&] { return !StaticSet::IS_RANKING_LOADING && !list->rankOrder.empty(); }));
    auto rank = LocalDataManager::Load_GAME_RANK(5);
    ASSERT_TRUE(rank && rank->GAME_RANK_Dic);
    const size_t shown = std::min<size_t>(rank->GAME_RANK_Dic->Count(), 100);
    ASSERT_EQ(list->rankOrder.size(), shown);
    EXPECT_EQ(list->partitionList.size(), shown - 1);
    size_t r = 0;
    for (const auto& [key, item] : *rank->GAME_RANK_Dic) {
        if (r >= shown) break;
        EXPECT_EQ(list->rankOrder[r], key);
        const engine::Vec3 at = SocialKit::PositionOf(list->rankList[key].Get());
        EXPECT_NEAR(at.x, 0.3f, 1e-3);
        EXPECT_NEAR(at.y, -1.2f * static_cast<float>(r), 1e-3);
        ++r;
    }
    EXPECT_NEAR(SocialKit::PositionOf(list->partitionList[0].Get()).y, -0.6f, 1e-3);
    EXPECT_NEAR(list->ContentLength(), 1.2f * static_cast<float>(shown), 1e-3);
    EXPECT_TRUE(list->topScore.Get()->ActiveSelf());
    EXPECT_FALSE(list->playWith.Get()->ActiveSelf());
    Shot("rank_box_vertical");
}

// The rank strip's login: the banner shows first, and refusing the
// account-switch choice takes it away again; the vertical list's login
// offers the choice alone.
TEST_F(FriendsLayerTest, ARefusedLoginFromTheRankStripClosesTheBanner) {
    int shown = 0, closed = 0, choices = 0;
    SocialParts parts = SocialParts::Active();
    parts.showBannerIfEnabled = [&] { ++shown; };
    parts.closeBanner = [&] { ++closed; };
    parts.showLoginChoice = [&](std::function<void()> onNo) {
        ++choices;
        if (onNo) onNo();
    };
    SocialParts::Wire(parts);
    auto* strip = Open<Popup_Rankbox_Scrollable>(PopupType::Rankbox_Scrollable);
    ASSERT_TRUE(strip);
    strip->OnClickFacebookLoginForWorldMap();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(closed, 1) << "the refusal closes the banner";

    popups_->TurnOn(PopupType::Rankbox_Scrollable_Vertical);
    harness_->Step(2);
    auto* list = popups_->GetPopup<Popup_Rankbox_Scrollable_Vertical>(PopupType::Rankbox_Scrollable_Vertical);
    ASSERT_TRUE(list);
    list->OnClickFacebookLoginForWorldMap();
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
}
