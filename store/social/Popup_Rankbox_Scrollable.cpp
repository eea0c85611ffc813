/*
 * Shows the ranking of one level as a horizontal strip and as a vertical list. Both read the
 * ranking from local storage, so an old result appears at once while a request to the server runs.
 * When the loaded event fires, they read storage again and redraw. ForEachRank turns the stored
 * data into entries, and each class places its own boxes from them. If there is nothing to list,
 * SetRankList or SetSingleUserImage picks a prompt or the loading text instead.
 */
#include "store/social/Popup_Rankbox_Scrollable.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/core/GameUtils.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "net/protocol/SocialCommands.h"
#include "net/social/FacebookManager.h"
#include "store/social/FriendCommands.h"
#include "store/social/Popup_Invite_Scrollable.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

using Network::Protocol_m_json_game_rank;
using Tarnwick::LocalData::LocalDataManager;

namespace {
// An empty or dead reference is skipped, so callers can switch parts without testing them first.
void Show(engine::ObjectRef& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}

// One box of a ranking: rank (from 1), player id, the name shown (a saved
// friend's first name, else the player's own), the score as shown.
struct RankEntry {
    int32_t rank = 0;
    bool last = false;  // no box follows
    std::string id, name, score;
};

// The stored ranking's first kMaxBoxes entries, in their order.
void ForEachRank(const auto& rank, const auto& friends, const std::function<void(const RankEntry&)>& fn) {
    // Both dictionaries must exist here: rank.GAME_RANK_Dic and friends.FB_FRIENDS_Dic are used
    // without a test. The two SetRankList methods check them before they call.
    const int32_t count = static_cast<int32_t>(rank.GAME_RANK_Dic->Count());
    auto facebook = SocialParts::Facebook();
    int32_t r = 0;
    for (const auto& [key, item] : *rank.GAME_RANK_Dic) {
        if (r >= Popup_Rankbox_Scrollable::kMaxBoxes) break;
        RankEntry entry;
        entry.rank = ++r;
        // With 3 stored entries the third is last. With 250 the hundredth is last, because the
        // loop stops there, so no partition is drawn after the final box.
        entry.last = r >= count || r >= Popup_Rankbox_Scrollable::kMaxBoxes;
        // The dictionary key stands in for the id when the entry is null or has no uid.
        entry.id = item && item->uid ? *item->uid : key;
        // A saved friend without a first name gets an empty name, not the player's. An id that is
        // not among the saved friends is shown under the logged-in player's own name, or under
        // none if the Facebook manager is gone.
        const auto* saved = friends.FB_FRIENDS_Dic->Find(entry.id);
        if (saved && *saved)
            entry.name = (*saved)->first_name.value_or("");
        else if (facebook)
            entry.name = facebook->UserName();
        // A missing entry or score is shown as 0, so the box still appears and the ranks after it
        // do not shift.
        entry.score = GameUtils::InsertComma(item && item->score ? *item->score : "0");
        fn(entry);
    }
}

// Takes down what the last SetRankList spawned. The pictures go before the boxes they were put
// into, then the lookup tables are emptied so that no reference to a despawned object stays
// behind. The content length goes back to 0, and the next fill sets it again.
void ClearRanks(std::map<std::string, engine::ObjectRef>& boxes, std::map<std::string, engine::ObjectRef>& slots,
                std::vector<engine::ObjectRef>& partitions, std::vector<std::string>& order, engine::ScrollArea* area) {
    for (auto& [rank, slot] : slots) SocialKit::Despawn(slot.Get());
    for (auto& [id, box] : boxes) SocialKit::Despawn(box.Get());
    for (auto& part : partitions) SocialKit::Despawn(part.Get());
    slots.clear();
    boxes.clear();
    partitions.clear();
    order.clear();
    SocialKit::SetContentLength(area, 0.0f);
}
}  // namespace

// The level is reset first, so a reused popup does not keep the one from its last opening. Without
// an argument nothing else changes. An argument of another type, or a logged-out player, leads to
// the login prompt with _level still -1, which makes a later LoadRankData return at once.
void Popup_Rankbox_Scrollable::OnEnterState(const std::any& argument) {
    _level = -1;
    if (!argument.has_value()) return;
    const auto* payload = std::any_cast<LevelStartPopupPayload>(&argument);
    if (!payload || !SocialParts::IsSocialLogin()) {
        SetSingleUserImage();
        return;
    }
    _level = payload->level;
    LoadRankData();
}

void Popup_Rankbox_Scrollable::LoadRankData() {
    if (_level == -1) return;
    // Drops a wait left from an earlier call, so one popup holds at most one subscription and one
    // answer does not redraw it twice.
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    // The event can outlive this popup, so the callback holds a weak reference and does nothing
    // once the popup is gone.
    engine::WeakRef<Popup_Rankbox_Scrollable> self(this);
    loadedSub_ = Protocol_m_json_game_rank::OnGameRankLoaded.Subscribe([self] {
        if (auto* p = self.Get()) p->OnGameRankLoaded();
    });
    // The subscription comes before the request, so an answer that arrives during the call is not
    // missed.
    Protocol_m_json_game_rank::Request(std::to_string(_level));
    // Draws what is already stored, without waiting for the answer. OnGameRankLoaded draws again
    // later.
    SetRankList();
}

// Serves one answer and then stops listening. The event carries no data, so SetRankList reads the
// ranking back from storage for the current _level. The login is tested again because the player
// may have logged out while the request ran.
void Popup_Rankbox_Scrollable::OnGameRankLoaded() {
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    loadedSub_ = 0;
    if (SocialParts::IsSocialLogin())
        SetRankList();
    else
        SetSingleUserImage();
}

void Popup_Rankbox_Scrollable::SetLoading() { Show(loading, StaticSet::IS_RANKING_LOADING && SocialParts::IsOnline()); }

// The logged-out view. The content is hidden but its boxes are not despawned; the next SetRankList
// that has a ranking to show clears them.
void Popup_Rankbox_Scrollable::SetSingleUserImage() {
    SetLoading();
    Show(content, false);
    Show(playWithTextObject, true);
    Show(loginButtonObject, true);
    Show(inviteButtonObject, false);
    Show(permissionRequestButtonObject, false);
}

void Popup_Rankbox_Scrollable::ClearAll() {
    ClearRanks(rankList, rankImgSlotList, partitionList, rankOrder, scrollableArea.Get());
}

// Hides everything first, then shows one outcome: the permission prompt, the invite prompt or the
// list. It can run twice for one level, on the stored data and on the answer, so it must not rely
// on what was visible before.
void Popup_Rankbox_Scrollable::SetRankList() {
    auto rank = LocalDataManager::Load_GAME_RANK(_level);
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    SetLoading();
    Show(content, false);
    Show(playWithTextObject, false);
    Show(loginButtonObject, false);
    Show(inviteButtonObject, false);
    Show(permissionRequestButtonObject, false);
    if (!SocialParts::HasFriendsPermission()) {
        Show(playWithTextObject, true);
        Show(permissionRequestButtonObject, true);
        return;
    }
    const bool hasFriends = friends && friends->FB_FRIENDS_Dic && !friends->FB_FRIENDS_Dic->Empty();
    if (!rank || !rank->GAME_RANK_Dic || !hasFriends) {
        // While a ranking is still loading, the invite prompt is held back, since the answer may
        // yet bring a list. OnGameRankLoaded comes through here again and settles it.
        if (!StaticSet::IS_RANKING_LOADING) {
            Show(playWithTextObject, true);
            Show(inviteButtonObject, true);
        }
        return;
    }
    Show(content, true);
    // Needed because this method runs again on the server's answer; without it the new boxes would
    // be spawned on top of the old ones.
    ClearAll();
    ForEachRank(*rank, *friends, [this](const RankEntry& entry) {
        // Boxes stand 1.8 units apart: rank 1 at 0, rank 2 at 1.8, rank 3 at 3.6. The partition
        // after rank 1 is at 0.9, halfway to the next box.
        const float x = static_cast<float>(entry.rank - 1) * 1.8f;
        if (!entry.last)
            partitionList.emplace_back(SocialKit::SpawnAt(SocialKit::kPartition, content.Get(), {x + 0.9f, -2.2f, -3.0f}));
        engine::GameObject* box = SocialKit::SpawnAt(SocialKit::kRankBox, content.Get(), {x, -2.0f, -3.0f});
        // Overwritten by each box, so the last one decides. Four boxes end with 5.4, the position
        // of the fourth, and a single box leaves 0.
        SocialKit::SetContentLength(scrollableArea.Get(), x);
        SocialKit::SetText(box, "Text_Name", entry.name);
        SocialKit::SetText(box, "Text_Rank", std::to_string(entry.rank));
        SocialKit::SetText(box, "Text_Score", entry.score);
        engine::GameObject* slot = SocialKit::PictureInto(box ? box->FindInDescendants("Friendbox") : nullptr,
                                                          LocalDataManager::Load_FB_PICTURE(entry.id));
        // Pictures are keyed by rank as text, boxes by player id, so the two maps are not looked
        // up with the same key.
        rankImgSlotList[std::to_string(entry.rank)] = engine::ObjectRef(slot);
        rankList[entry.id] = engine::ObjectRef(box);
        rankOrder.push_back(entry.id);
    });
}

float Popup_Rankbox_Scrollable::ContentLength() const { return SocialKit::ContentLength(scrollableArea.Get()); }

void Popup_Rankbox_Scrollable::OnClickFacebookLoginForWorldMap() {
    // Both banner callbacks may be unset, so each is tested before it is called.
    if (const auto& banner = SocialParts::Active().showBannerIfEnabled) banner();
    AudioPlay_Manager::Btn_Click();
    // A refused choice takes the banner away again.
    ShowLoginChoice([] {
        if (const auto& close = SocialParts::Active().closeBanner) close();
    });
}

void Popup_Rankbox_Scrollable::OnRequestPermissionButtonClicked() { RequestFriendsPermission(); }
void Popup_Rankbox_Scrollable::OnClickInvite() { CallInviteCommand().Execute(); }

// Ends a wait that is still open when the popup is destroyed before the answer comes.
void Popup_Rankbox_Scrollable::OnDestroy() { Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_); }

void Popup_Rankbox_Scrollable::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{600.0f, 230.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel, {0.0f, -345.0f});
    auto* popup = root.AddComponent<Popup_Rankbox_Scrollable>();
    engine::WeakRef<Popup_Rankbox_Scrollable> self(popup);
    // The last argument sets the direction: true for this strip, false for the vertical list
    // below.
    auto* area = SocialKit::ScrollList(*panel, {0.0f, 0.0f}, {570.0f, 200.0f}, true);
    popup->scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    popup->content = engine::ObjectRef(area->Content());
    // The boxes hang 2 units below the strip's middle: lift the content.
    if (auto* rect = area->Content()->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        // 200 pixels make up for the 2 units, so one unit is 100 pixels here.
        rect->SetAnchoredPosition({at.x, at.y + 200.0f});
    }
    // Comes after the move, so the area is given the content at its lifted position.
    area->SetContent(area->Content());
    auto* play = Kit::BodyText(*panel, "PlayWith", "Play with your friends!", {0.0f, 45.0f}, {520.0f, 60.0f}, 28);
    popup->playWithTextObject = engine::ObjectRef(play->GetGameObject());
    // The three buttons share one place on the panel, so no more than one may be visible at a
    // time. They start hidden, and SetRankList and SetSingleUserImage show the one that fits. The
    // click calls the given method through a weak reference to the popup.
    auto button = [&](const char* name, const char* label, const char* sprite, auto onClick) {
        auto* b = Kit::TextButton(*panel, name, sprite, label, {0.0f, -40.0f}, {220.0f, 74.0f});
        b->OnClick().Subscribe([self, onClick] {
            if (auto* p = self.Get()) (p->*onClick)();
        });
        b->GetGameObject()->SetActive(false);
        return engine::ObjectRef(b->GetGameObject());
    };
    popup->loginButtonObject = button("Btn_Login", "Log in", Kit::kBlueButton,
                                      &Popup_Rankbox_Scrollable::OnClickFacebookLoginForWorldMap);
    popup->inviteButtonObject = button("Btn_Invite", "Invite", Kit::kGreenButton, &Popup_Rankbox_Scrollable::OnClickInvite);
    popup->permissionRequestButtonObject = button("Btn_Permission", "Allow", Kit::kBlueButton,
                                                  &Popup_Rankbox_Scrollable::OnRequestPermissionButtonClicked);
    auto* loading = Kit::BodyText(*panel, "loading", "Loading...", {0.0f, 0.0f}, {300.0f, 50.0f}, 26);
    popup->loading = engine::ObjectRef(loading->GetGameObject());
    loading->GetGameObject()->SetActive(false);
    play->GetGameObject()->SetActive(false);
}

// ---- The vertical list --------------------------------------------------------------------

void Popup_Rankbox_Scrollable_Vertical::ShowLevel(int32_t level) {
    // The level is stored even when the player is logged out, unlike in the strip, which keeps -1
    // in that case.
    _level = level;
    if (!SocialParts::IsSocialLogin()) {
        SetSingleUserImage();
        return;
    }
    // Same order as in the strip: drop the old wait, subscribe, send the request, then draw the
    // stored ranking. Opening the list for another level therefore replaces the earlier
    // subscription.
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    engine::WeakRef<Popup_Rankbox_Scrollable_Vertical> self(this);
    loadedSub_ = Protocol_m_json_game_rank::OnGameRankLoaded.Subscribe([self] {
        if (auto* p = self.Get()) p->OnGameRankLoaded();
    });
    Protocol_m_json_game_rank::Request(std::to_string(_level));
    SetRankList();
}

void Popup_Rankbox_Scrollable_Vertical::OnGameRankLoaded() {
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    loadedSub_ = 0;
    if (SocialParts::IsSocialLogin())
        SetRankList();
    else
        SetSingleUserImage();
}

void Popup_Rankbox_Scrollable_Vertical::SetLoading() {
    Show(loading, StaticSet::IS_RANKING_LOADING && SocialParts::IsOnline());
}

void Popup_Rankbox_Scrollable_Vertical::SetSingleUserImage() {
    SetLoading();
    Show(playWith, true);
    Show(needFriendsImg, false);
    Show(content, false);
    Show(topScore, false);
}

void Popup_Rankbox_Scrollable_Vertical::ClearAll() {
    ClearRanks(rankList, rankImgSlotList, partitionList, rankOrder, scrollableArea.Get());
}

// Unlike the strip, this does not test the friends permission. A missing ranking and an empty
// friend list both lead to the same need-friends panel.
void Popup_Rankbox_Scrollable_Vertical::SetRankList() {
    auto rank = LocalDataManager::Load_GAME_RANK(_level);
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    SetLoading();
    const bool hasFriends = friends && friends->FB_FRIENDS_Dic && !friends->FB_FRIENDS_Dic->Empty();
    if (!rank || !rank->GAME_RANK_Dic || !hasFriends) {
        Show(playWith, false);
        Show(content, false);
        Show(topScore, false);
        // Stays hidden while the ranking loads, so the player is not told that no friend has
        // played before the answer is in.
        Show(needFriendsImg, !StaticSet::IS_RANKING_LOADING);
        return;
    }
    Show(playWith, false);
    Show(content, true);
    Show(topScore, true);
    Show(needFriendsImg, false);
    // Despite the names, this heading shows the level number, not a score: level 12 gives "Level
    // 12".
    if (auto* text = topScoreText.Get()) text->SetText("Level " + std::to_string(_level));
    ClearAll();
    ForEachRank(*rank, *friends, [this](const RankEntry& entry) {
        const float r = static_cast<float>(entry.rank);
        if (!entry.last) {
            engine::GameObject* line =
                SocialKit::SpawnAt(SocialKit::kPartitionVertical, content.Get(), {0.78f, 0.6f - 1.2f * r, -3.0f});
            // The partition is turned a quarter to lie across the list, and a failed spawn is
            // skipped.
            if (line) line->SetLocalRotationZ(90.0f);
            partitionList.emplace_back(line);
        }
        engine::GameObject* box =
            SocialKit::SpawnAt(SocialKit::kRankBoxVertical, content.Get(), {0.3f, -1.2f * (r - 1.0f), -3.0f});
        // Counts whole rows, so five boxes give 6.0. The strip instead uses the position of its
        // last box.
        SocialKit::SetContentLength(scrollableArea.Get(), 1.2f * r);
        SocialKit::SetText(box, "Text_Name", entry.name);
        SocialKit::SetText(box, "Text_Rank", std::to_string(entry.rank));
        SocialKit::SetText(box, "Text_Score", entry.score);
        engine::GameObject* slot = SocialKit::PictureInto(box ? box->FindInDescendants("Friendbox") : nullptr,
                                                          LocalDataManager::Load_FB_PICTURE(entry.id));
        rankImgSlotList[std::to_string(entry.rank)] = engine::ObjectRef(slot);
        rankList[entry.id] = engine::ObjectRef(box);
        rankOrder.push_back(entry.id);
    });
}

float Popup_Rankbox_Scrollable_Vertical::ContentLength() const { return SocialKit::ContentLength(scrollableArea.Get()); }

// (The list's login offers the choice alone: no sound, nothing on a refusal.)
void Popup_Rankbox_Scrollable_Vertical::OnClickFacebookLoginForWorldMap() { ShowLoginChoice({}); }
void Popup_Rankbox_Scrollable_Vertical::OnClickInvite() { CallInviteCommand().Execute(); }

void Popup_Rankbox_Scrollable_Vertical::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::Rankbox_Scrollable_Vertical, true);
}

void Popup_Rankbox_Scrollable_Vertical::OnDestroy() {
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
}

void Popup_Rankbox_Scrollable_Vertical::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 860.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_Rankbox_Scrollable_Vertical>();
    engine::WeakRef<Popup_Rankbox_Scrollable_Vertical> self(popup);
    Kit::Title(*panel, "Friends' Ranking");
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnCloseButtonClicked();
    });
    auto* top = SocialKit::Element(*panel, "topScore", {0.0f, 300.0f}, {480.0f, 56.0f});
    popup->topScoreText = Kit::BodyText(*top, "Text_Level", "", {0.0f, 0.0f}, {460.0f, 50.0f}, 30);
    popup->topScore = engine::ObjectRef(top);
    auto* area = SocialKit::ScrollList(*panel, {0.0f, -40.0f}, {520.0f, 620.0f}, false);
    popup->scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    popup->content = engine::ObjectRef(area->Content());
    // The boxes hang from their middles: the first one's top at the list's top,
    // centred across it.
    if (auto* rect = area->Content()->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        // At 100 pixels a unit, 60 pixels is half of the 1.2-unit row, which brings the first
        // box's top edge to the top of the list.
        rect->SetAnchoredPosition({at.x + 108.0f, at.y - 60.0f});
    }
    area->SetContent(area->Content());
    // This panel, the need-friends panel and the list cover the same area. SetRankList and
    // SetSingleUserImage keep to one of them at a time, and a new panel here must be hidden in
    // both.
    auto* play = SocialKit::Element(*panel, "Playwith", {0.0f, 0.0f}, {480.0f, 400.0f});
    Kit::BodyText(*play, "Text", "Log in with Facebook\nto see how your friends\nscored!", {0.0f, 60.0f},
                  {440.0f, 200.0f}, 30);
    Kit::TextButton(*play, "Btn_Login", Kit::kBlueButton, "Log in", {0.0f, -120.0f})->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickFacebookLoginForWorldMap();
    });
    popup->playWith = engine::ObjectRef(play);
    auto* noFriends = SocialKit::Element(*panel, "NeedFriends_Img", {0.0f, 0.0f}, {480.0f, 400.0f});
    Kit::BodyText(*noFriends, "Text", "None of your friends\nhas played this level yet.\nInvite them!", {0.0f, 60.0f},
                  {440.0f, 200.0f}, 30);
    Kit::TextButton(*noFriends, "Btn_Invite", Kit::kGreenButton, "Invite", {0.0f, -120.0f})->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickInvite();
    });
    popup->needFriendsImg = engine::ObjectRef(noFriends);
    auto* loading = Kit::BodyText(*panel, "loading", "Loading...", {0.0f, -390.0f}, {300.0f, 40.0f}, 24);
    popup->loading = engine::ObjectRef(loading->GetGameObject());
    // The loading text and both panels start hidden; ShowLevel decides what appears.
    loading->GetGameObject()->SetActive(false);
    play->SetActive(false);
    noFriends->SetActive(false);
}

}  // namespace FZ2::Social
