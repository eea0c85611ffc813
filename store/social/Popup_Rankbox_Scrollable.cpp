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
void Show(engine::ObjectRef& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}
}  // namespace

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
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    engine::WeakRef<Popup_Rankbox_Scrollable> self(this);
    loadedSub_ = Protocol_m_json_game_rank::OnGameRankLoaded.Subscribe([self] {
        if (auto* p = self.Get()) p->OnGameRankLoaded();
    });
    Protocol_m_json_game_rank::Request(std::to_string(_level));
    SetRankList();
}

void Popup_Rankbox_Scrollable::OnGameRankLoaded() {
    Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_);
    loadedSub_ = 0;
    if (SocialParts::IsSocialLogin())
        SetRankList();
    else
        SetSingleUserImage();
}

void Popup_Rankbox_Scrollable::SetLoading() { Show(loading, StaticSet::IS_RANKING_LOADING && SocialParts::IsOnline()); }

void Popup_Rankbox_Scrollable::SetSingleUserImage() {
    SetLoading();
    Show(content, false);
    Show(playWithTextObject, true);
    Show(loginButtonObject, true);
    Show(inviteButtonObject, false);
    Show(permissionRequestButtonObject, false);
}

void Popup_Rankbox_Scrollable::ClearAll() {
    for (auto& [rank, slot] : rankImgSlotList) SocialKit::Despawn(slot.Get());
    for (auto& [id, box] : rankList) SocialKit::Despawn(box.Get());
    for (auto& part : partitionList) SocialKit::Despawn(part.Get());
    rankImgSlotList.clear();
    rankList.clear();
    partitionList.clear();
    rankOrder.clear();
    SocialKit::SetContentLength(scrollableArea.Get(), 0.0f);
}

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
        if (!StaticSet::IS_RANKING_LOADING) {
            Show(playWithTextObject, true);
            Show(inviteButtonObject, true);
        }
        return;
    }
    Show(content, true);
    ClearAll();
    const int32_t count = static_cast<int32_t>(rank->GAME_RANK_Dic->Count());
    auto facebook = SocialParts::Facebook();
    int32_t r = 0;
    for (const auto& [key, item] : *rank->GAME_RANK_Dic) {
        if (r >= kMaxBoxes) break;
        ++r;
        const float x = static_cast<float>(r - 1) * 1.8f;
        if (r < count && r < kMaxBoxes)
            partitionList.emplace_back(SocialKit::SpawnAt(SocialKit::kPartition, content.Get(), {x + 0.9f, -2.2f, -3.0f}));
        engine::GameObject* box = SocialKit::SpawnAt(SocialKit::kRankBox, content.Get(), {x, -2.0f, -3.0f});
        SocialKit::SetContentLength(scrollableArea.Get(), x);
        const std::string id = item && item->uid ? *item->uid : key;
        std::string name;
        const auto* saved = friends->FB_FRIENDS_Dic->Find(id);
        if (saved && *saved)
            name = (*saved)->first_name.value_or("");
        else if (facebook)
            name = facebook->UserName();
        SocialKit::SetText(box, "Text_Name", name);
        SocialKit::SetText(box, "Text_Rank", std::to_string(r));
        SocialKit::SetText(box, "Text_Score", GameUtils::InsertComma(item && item->score ? *item->score : "0"));
        engine::GameObject* slot = SocialKit::PictureInto(box ? box->FindInDescendants("Friendbox") : nullptr,
                                                          LocalDataManager::Load_FB_PICTURE(id));
        rankImgSlotList[std::to_string(r)] = engine::ObjectRef(slot);
        rankList[id] = engine::ObjectRef(box);
        rankOrder.push_back(id);
    }
}

float Popup_Rankbox_Scrollable::ContentLength() const { return SocialKit::ContentLength(scrollableArea.Get()); }

void Popup_Rankbox_Scrollable::OnClickFacebookLoginForWorldMap() {
    if (const auto& banner = SocialParts::Active().showBannerIfEnabled) banner();
    AudioPlay_Manager::Btn_Click();
    // (The ad layer's port offers no banner close yet: a refused choice
    // leaves the banner to the ad rules.)
    ShowLoginChoice([] {});
}

void Popup_Rankbox_Scrollable::OnRequestPermissionButtonClicked() { RequestFriendsPermission(); }
void Popup_Rankbox_Scrollable::OnClickInvite() { CallInviteCommand().Execute(); }

void Popup_Rankbox_Scrollable::OnDestroy() { Protocol_m_json_game_rank::OnGameRankLoaded.Unsubscribe(loadedSub_); }

void Popup_Rankbox_Scrollable::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{600.0f, 230.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel, {0.0f, -345.0f});
    auto* popup = root.AddComponent<Popup_Rankbox_Scrollable>();
    engine::WeakRef<Popup_Rankbox_Scrollable> self(popup);
    auto* area = SocialKit::ScrollList(*panel, {0.0f, 0.0f}, {570.0f, 200.0f}, true);
    popup->scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    popup->content = engine::ObjectRef(area->Content());
    // The boxes hang 2 units below the strip's middle: lift the content.
    if (auto* rect = area->Content()->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, at.y + 200.0f});
    }
    area->SetContent(area->Content());
    auto* play = Kit::BodyText(*panel, "PlayWith", "Play with your friends!", {0.0f, 45.0f}, {520.0f, 60.0f}, 28);
    popup->playWithTextObject = engine::ObjectRef(play->GetGameObject());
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

}  // namespace FZ2::Social
