/*
 * Turns the player's messages into rows to accept gifts from or send help through, and keeps the
 * saved message count and the badge in line with them. OnEnterState clears the list and requests
 * the messages; SetPopup then rebuilds the rows from a message list and adds a row for sending
 * lives to all friends. A row number ties together the row object, its type, its friend ids and
 * its pictures, and the buttons pass that number back. Accepting a row sends a gift request to the
 * server, while sending goes through the network's app requests.
 */
#include "store/social/Popup_MessageCenter_Scrollable.h"

#include <algorithm>
#include <set>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "store/social/FBAppRequest.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

using Tarnwick::LocalData::LocalDataManager;
using T = Popup_MessageCenter_Scrollable::DictionaryType;

namespace {

// What a row shows for its type; `accept` decides which of its two buttons is active.
struct Kind {
    const char* text;
    const char* icon;
    bool accept;
};
Kind KindOf(T type) {
    switch (type) {
        case T::Type_lifeReceiveDic: return {"Thank your friends \nfor the help!", "Img_Accept", true};
        case T::Type_sendLivesDic: return {"Send them  \nsome extra lives!", "Img_Accept", false};
        case T::Type_keyReceiveDic: return {"Your friends sent \nyou keys!", "Img_Key", true};
        case T::Type_sendKeyDic: return {"Your friends need \nyour help to continue!", "Img_Key", false};
        case T::Type_ticketReceiveDic: return {"You've got TOKEN!", "Img_Token", true};
        case T::Type_sendTicketDic: return {"Help your friends!", "Img_Token", false};
        default: return {"Send them \nsome extra lives!!", "Img_Accept", false};
    }
}

// The action is seen from the friend's side: "send" with "heart" is a life received, while "req"
// with "heart" is a friend asking for one, so the player gets a send row. Unknown actions or types
// give no value, and SetDictionary skips the message.
std::optional<T> TypeOf(const std::string& action, const std::string& type) {
    const bool send = action == "send", req = action == "req";
    if (!send && !req) return std::nullopt;
    if (type == "heart") return send ? T::Type_lifeReceiveDic : T::Type_sendLivesDic;
    if (type == "key") return send ? T::Type_keyReceiveDic : T::Type_sendKeyDic;
    if (type == "ticket") return send ? T::Type_ticketReceiveDic : T::Type_sendTicketDic;
    return std::nullopt;
}

}  // namespace

void Popup_MessageCenter_Scrollable::OnEnterState(const std::any& argument) {
    // The pointer form of any_cast gives null for another argument type instead of throwing, and
    // the badge from an earlier opening is then kept.
    if (const auto* payload = std::any_cast<MessageCenterPopupPayload>(&argument))
        _messageButtonBadge = payload->WorldBadgeButton;
    const bool login = SocialParts::IsSocialLogin();
    // The flag is set before SetLoading, which copies it to the loading text. Logged out, no
    // request goes out, so it is false.
    StaticSet::IS_MESSAGE_LOADING = login;
    SetLoading();
    if (auto* invite = inviteImg.Get()) invite->SetActive(!login);
    if (auto* c = content.Get()) c->SetActive(login);
    if (!login) return;
    // Rows from the last opening go away now, so they cannot be tapped while the new messages are
    // on their way.
    ClearDictionary();
    Network::Protocol_m_json_message::Request();
}

void Popup_MessageCenter_Scrollable::SetLoading() {
    if (auto* l = loading.Get()) l->SetActive(StaticSet::IS_MESSAGE_LOADING);
}

// Does not change the loading flag itself, so the flag must already be false for the loading text
// to disappear. The order matters: SetDictionary restarts the row numbers, the all-friends row
// follows as the last one, and the count is taken when all rows exist.
void Popup_MessageCenter_Scrollable::SetPopup(const std::vector<Network::JSON_Message_Msg>& messages) {
    SetLoading();
    ClearDictionary();
    SetDictionary(messages);
    SetAllSendLivesDic();
    SetMessageCount();
}

// Starts the next row and makes it the current one; callers file their ids and pictures under
// `index` afterwards. Numbers start at 1, so row 1 lies at y -0.7 and row 2 at -2.4.
engine::GameObject* Popup_MessageCenter_Scrollable::NewRow(T type) {
    ++index;
    engine::GameObject* row = SocialKit::SpawnAt(SocialKit::kMessageBox, content.Get(),
                                                 {1.38f, 1.0f - 1.7f * static_cast<float>(index), -3.0f});
    SocialKit::SetContentLength(scrollableArea.Get(), 1.7f * static_cast<float>(index));
    // The three maps are filled even when the spawn failed, so they hold the same row numbers and
    // the click checks can rely on that.
    totalDataDic[index] = {};
    totalDic[index] = engine::ObjectRef(row);
    rowType[index] = type;
    if (!row) return nullptr;
    const Kind kind = KindOf(type);
    SocialKit::SetText(row, "Text_name", kind.text);
    for (const char* icon : {"Img_Accept", "Img_Key", "Img_Token"})
        SocialKit::SetActive(row, icon, std::string(icon) == kind.icon);
    SocialKit::SetActive(row, "Btn_Accept", kind.accept);
    SocialKit::SetActive(row, "Btn_Send", !kind.accept);
    engine::WeakRef<Popup_MessageCenter_Scrollable> self(this);
    // Copied because `index` moves on with later rows, while the handler must keep the number of
    // its own row.
    const int32_t number = index;
    for (const char* name : {"Btn_Accept", "Btn_Send"}) {
        auto* object = row->FindInDescendants(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // Dropping earlier handlers keeps one click from acting for a previous row as well.
        button->OnClick().Clear();
        const bool accept = std::string(name) == "Btn_Accept";
        engine::ObjectRef iconRef(row->FindInDescendants("Img_"));
        button->OnClick().Subscribe([self, number, type, accept, iconRef] {
            auto* popup = self.Get();
            if (!popup) return;
            if (accept) {
                auto* icon = iconRef.Get();
                // Without an icon object the fly effect starts at the default position.
                popup->OnClickAccept(number, type, icon ? icon->Position() : engine::Vec3{});
            } else {
                popup->OnClickSend(number, type);
            }
        });
    }
    return row;
}

void Popup_MessageCenter_Scrollable::SetDictionary(const std::vector<Network::JSON_Message_Msg>& messages) {
    index = 0;
    for (const auto& message : messages) {
        auto type = TypeOf(message.action, message.type);
        if (!type) continue;
        SetDic_Logic(message, *type);
    }
}

// Splits one message into as many rows as its friends need. The key runs on across those rows:
// with k friends a row, p = k opens the second row, fills its Friendbox_01 and gets key k + 1. A
// message without ids makes no row.
void Popup_MessageCenter_Scrollable::SetDic_Logic(const Network::JSON_Message_Msg& msg, T type) {
    engine::GameObject* row = nullptr;
    for (size_t p = 0; p < msg.send_uid.size(); ++p) {
        if (p % kFriendsPerRow == 0) row = NewRow(type);
        const std::string& id = msg.send_uid[p];
        const int32_t key = static_cast<int32_t>(p) + 1;
        engine::GameObject* place =
            row ? row->FindInDescendants("Friendbox_0" + std::to_string(p % kFriendsPerRow + 1)) : nullptr;
        engine::GameObject* slot = SocialKit::PictureInto(place, LocalDataManager::Load_FB_PICTURE(id));
        // The id is recorded even when the row object is missing, since the requests are built
        // from this map and not from the pictures.
        totalDataDic[index][key] = id;
        pictures[type][{index, key}] = engine::ObjectRef(slot);
    }
}

// The row stands for all saved friends, while its pictures are just a random sample of them.
// Without friends it is still added, with dummy pictures alone.
void Popup_MessageCenter_Scrollable::SetAllSendLivesDic() {
    engine::GameObject* row = NewRow(T::Type_allSendLivesDic);
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    std::vector<std::string> ids;
    if (friends && friends->FB_FRIENDS_Dic)
        for (const auto& [key, item] : *friends->FB_FRIENDS_Dic)
            if (item) ids.push_back(item->id.value_or(key));
    auto& map = totalDataDic[index];
    // Keys start at 0 here and at 1 in message rows; the readers go through the map in key order,
    // so the start makes no difference to them.
    for (size_t q = 0; q < ids.size(); ++q) map[static_cast<int32_t>(q)] = ids[q];
    const int32_t n = static_cast<int32_t>(ids.size());
    // A set drops repeated draws and sorts the rest: draws of 4, 1 and 4 leave 1 and 4, so two
    // friends are shown, the lower position first, and the remaining places get the dummy picture.
    std::set<int32_t> drawn;
    for (int i = 0; i < kFriendsPerRow; ++i) {
        int32_t v = 0;
        // Draw, when set, replaces the random source; its result is clamped so that it stays a
        // valid position in `ids`.
        if (n > 0) v = Draw ? std::clamp(Draw(n), 0, n - 1) : engine::Random::Shared().Range(0, n);
        drawn.insert(v);
    }
    int32_t m = 0;
    if (n > 0) {
        for (int32_t q = 0; q < n && m < kFriendsPerRow; ++q) {
            if (!drawn.count(q)) continue;
            auto* place = row ? row->FindInDescendants("Friendbox_0" + std::to_string(m + 1)) : nullptr;
            auto* slot = SocialKit::PictureInto(place, LocalDataManager::Load_FB_PICTURE(ids[static_cast<size_t>(q)]));
            pictures[T::Type_allSendLivesDic][{index, m + 1}] = engine::ObjectRef(slot);
            ++m;
        }
    }
    // Goes on from the m the loop above reached, so it fills just the places left over.
    for (; m < kFriendsPerRow; ++m) {
        auto* place = row ? row->FindInDescendants("Friendbox_0" + std::to_string(m + 1)) : nullptr;
        auto* slot = SocialKit::PictureInto(place, LocalDataManager::Load_DUMMY_FRIEND_PICTURE());
        pictures[T::Type_allSendLivesDic][{index, m + 1}] = engine::ObjectRef(slot);
    }
}

void Popup_MessageCenter_Scrollable::SetMessageCount() {
    if (auto info = LocalDataManager::Load_USER_INFO()) {
        // Counts the rows, not the friends in them, and includes the all-friends row: two message
        // rows are saved as 3.
        info->message = std::to_string(totalDic.size());
        LocalDataManager::Save_USER_INFO(info);
    }
    // Comes after the save, because the badge takes its number from the saved USER_INFO.
    if (auto* badge = _messageButtonBadge.Get()) badge->SetBadgeCount();
}

// Joins in key order with commas and no trailing one: ids 11 and 22 become "11,22". An unknown row
// gives an empty text.
std::string Popup_MessageCenter_Scrollable::JoinedIds(int32_t row) const {
    std::string joined;
    auto it = totalDataDic.find(row);
    if (it == totalDataDic.end()) return joined;
    for (const auto& [key, id] : it->second) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

// Looks the type up with find, so asking for a type without pictures gives 0 and adds no entry.
// Dummy pictures count too.
size_t Popup_MessageCenter_Scrollable::PictureCount(T type) const {
    auto it = pictures.find(type);
    return it == pictures.end() ? 0 : it->second.size();
}

float Popup_MessageCenter_Scrollable::ContentLength() const { return SocialKit::ContentLength(scrollableArea.Get()); }

void Popup_MessageCenter_Scrollable::OnClickAccept(int32_t dataDicNumber, T type, engine::Vec3 startPos) {
    AudioPlay_Manager::Btn_Click();
    // The row number comes from a tap: only a row of this list counts.
    if (!totalDataDic.count(dataDicNumber) || rowType[dataDicNumber] != type) return;
    const std::string ids = JoinedIds(dataDicNumber);
    const auto count = static_cast<int>(totalDataDic[dataDicNumber].size());
    const char* sendType = nullptr;
    if (type == T::Type_lifeReceiveDic) {
        // The effect count follows the number of friends up to 3: two friends give 2, five give 3.
        // Tokens pass a fixed 3, and keys have no effect.
        if (SocialParts::Active().flyEffect) SocialParts::Active().flyEffect(startPos, 0, count <= 2 ? count : 3);
        sendType = "heart";
    } else if (type == T::Type_keyReceiveDic) {
        sendType = "key";
    } else if (type == T::Type_ticketReceiveDic) {
        if (SocialParts::Active().flyEffect) SocialParts::Active().flyEffect(startPos, 2, 3);
        sendType = "ticket";
    }
    // The send types leave sendType null, so no request goes out for them.
    if (sendType) Network::Protocol_m_json_gift_get::Request(ids, "rev", sendType);
}

void Popup_MessageCenter_Scrollable::OnClickSend(int32_t dataDicNumber, T type) {
    AudioPlay_Manager::Btn_Click();
    if (!totalDataDic.count(dataDicNumber) || rowType[dataDicNumber] != type) return;
    Click_Send_Count = 0;
    sendUids.clear();
    for (const auto& [key, id] : totalDataDic[dataDicNumber]) sendUids.push_back(id);
    // Captures nothing of the popup, so it can still run after the popup is gone.
    auto close = [] {
        if (auto popups = SocialParts::Popups()) popups->TurnOffAll(true);
    };
    // The message rows and the all-friends row share the lives request; they differ just in the
    // ids gathered above. Receive types fall through to the default and send nothing.
    switch (type) {
        case T::Type_sendLivesDic:
        case T::Type_allSendLivesDic:
            FBAppRequest::SendLives(sendUids, "Send your friends a life",
                                    "Need some help? Let me give you a life to keep you going!", close);
            break;
        case T::Type_sendKeyDic:
            FBAppRequest::SendKey(sendUids, "Help your friends continue", "Let me help you continue your adventure",
                                  close);
            break;
        case T::Type_sendTicketDic:
            FBAppRequest::SendTokens(sendUids, "Send your friends tokens",
                                     "I'm on your side! Here are some Tokens for you.", close);
            break;
        default: break;
    }
}

// Empties the row maps together so that no number stays known in one of them alone. Pictures are
// despawned before the rows they were placed in.
void Popup_MessageCenter_Scrollable::ClearDictionary() {
    totalDataDic.clear();
    for (auto& [type, slots] : pictures)
        for (auto& [key, slot] : slots) SocialKit::Despawn(slot.Get());
    pictures.clear();
    for (auto& [row, object] : totalDic) SocialKit::Despawn(object.Get());
    totalDic.clear();
    rowType.clear();
    index = 0;
    SocialKit::SetContentLength(scrollableArea.Get(), 0.0f);
}

void Popup_MessageCenter_Scrollable::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::MessageCenter_Scrollable, true);
}

void Popup_MessageCenter_Scrollable::OnClickFacebookLoginForWorldMap() {
    AudioPlay_Manager::Btn_Click();
    ShowLoginChoice({});
}

void Popup_MessageCenter_Scrollable::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 860.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_MessageCenter_Scrollable>();
    Kit::Title(*panel, "Messages");
    engine::WeakRef<Popup_MessageCenter_Scrollable> self(popup);
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnCloseButtonClicked();
    });
    auto* area = SocialKit::ScrollList(*panel, {0.0f, -20.0f}, {540.0f, 720.0f}, false);
    popup->scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    // NewRow spawns into this object, and OnEnterState hides it while the player is logged out.
    popup->content = engine::ObjectRef(area->Content());
    auto* loading = SocialKit::Element(*panel, "loading", {0.0f, 0.0f}, {300.0f, 60.0f});
    Kit::BodyText(*loading, "Text", "Loading...", {0.0f, 0.0f}, {300.0f, 60.0f}, 30);
    popup->loading = engine::ObjectRef(loading);
    auto* login = SocialKit::Element(*panel, "Invite_Img", {0.0f, 0.0f}, {480.0f, 400.0f});
    Kit::BodyText(*login, "Text", "Log in with Facebook\nto see what your\nfriends sent you!", {0.0f, 60.0f},
                  {440.0f, 200.0f}, 30);
    Kit::TextButton(*login, "Btn_Login", Kit::kBlueButton, "Log in", {0.0f, -120.0f})->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickFacebookLoginForWorldMap();
    });
    popup->inviteImg = engine::ObjectRef(login);
    // Both start hidden; OnEnterState shows the loading text or the login prompt depending on the
    // login.
    loading->SetActive(false);
    login->SetActive(false);
}

}  // namespace FZ2::Social
