/*
 * Shows the saved friends as rows with check boxes and asks the ticked ones for lives or tokens.
 * SetFriendList copies the saved friends into reservedFriendList and builds the first page, and
 * Update calls ResetFriendList for further pages as the player nears the end. Ticking, select-all
 * and sending work on the loaded rows, found through friendOrder and friendList. OnClickSend
 * gathers the ticked ids in sendUids, and CallAPI_AppRequest walks them chunk by chunk, the
 * callback of one chunk starting the next. SetFriendList has to run before the other list methods
 * have rows to work on.
 */
#include "store/social/Popup_AskForLives_Scrollable.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/store/LocalDataManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "store/social/FBAppRequest.h"
#include "store/social/FriendCommands.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

using Tarnwick::LocalData::LocalDataManager;

namespace {
// A ref whose object is gone is skipped, so the state setters can run whatever is left of the
// popup.
void Show(engine::ObjectRef& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}
}  // namespace

void Popup_AskForLives_Scrollable::OnEnterState(const std::any&) {
    if (SocialParts::IsSocialLogin())
        SetFriendList();
    else
        SetSingleUserImage();
}

const char* Popup_AskForLives_Scrollable::RowTemplate() const { return SocialKit::kFriendBoxLife; }
const char* Popup_AskForTokens_Scrollable::RowTemplate() const { return SocialKit::kFriendBoxToken; }

void Popup_AskForLives_Scrollable::SendChunk(const std::vector<std::string>& chunk, bool, std::function<void()> next) {
    FBAppRequest::RequestLives(chunk, "Ask your friends for a life",
                               "I ran out of life! Will you send me a life and help me?", std::move(next));
}

// The flag picks the title: with 120 ticked friends, chunks one and two carry the second title and
// chunk three, the last, carries the first.
void Popup_AskForTokens_Scrollable::SendChunk(const std::vector<std::string>& chunk, bool last,
                                              std::function<void()> next) {
    FBAppRequest::RequestTokens(chunk, last ? "Ask your friends for a Tokens" : "Ask your friends for Tokens",
                                "Will you send me tokens and help me?", std::move(next));
}

void Popup_AskForLives_Scrollable::AfterLastChunk() {
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::AskForLives_Scrollable, true);
}

void Popup_AskForTokens_Scrollable::AfterLastChunk() {
    if (auto popups = SocialParts::Popups()) popups->TurnOffAll(true);
}

// Merely hides the list; rows and reserved friends stay until SetFriendList clears them.
void FriendAskList::SetSingleUserImage() {
    Show(inviteImg, true);
    Show(sendBtn, false);
    Show(checkAll, false);
    Show(content, false);
    Show(needFriendsImg, false);
}

// A select-all box that is gone counts as off, so new rows would then start unticked.
bool FriendAskList::SelectAllOn() const {
    auto* all = SelectAllCheckBox.Get();
    return all && all->isLived;
}

void FriendAskList::SetFriendList() {
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    // A missing record, a missing dictionary and an empty one all count as having no friends.
    const bool none = !friends || !friends->FB_FRIENDS_Dic || friends->FB_FRIENDS_Dic->Empty();
    Show(inviteImg, false);
    Show(sendBtn, !none);
    Show(checkAll, !none);
    Show(content, !none);
    Show(needFriendsImg, none);
    // Clearing comes before the early return, so a friends list that has become empty leaves no
    // old rows behind.
    ClearPictureList();
    ClearFriendList();
    ClearReservedFriendList();
    if (none) return;
    // Set before the first page is built, because ResetFriendList copies this state into the box
    // of each new row.
    if (auto* all = SelectAllCheckBox.Get()) all->Set(true);
    int32_t position = 0;
    // The position moves on just for kept items, so the keys of reservedFriendList run from 0
    // without gaps. ResetFriendList relies on that: it indexes by number up to the size, and
    // operator[] on a missing key would add a blank entry. An item without an id takes its
    // dictionary key, since ticking and sending go by id.
    for (const auto& [key, item] : *friends->FB_FRIENDS_Dic) {
        if (!item) continue;
        auto entry = *item;
        if (!entry.id) entry.id = key;
        reservedFriendList[position++] = entry;
    }
    loadStartIndex = 0;
    // Has to come before ResetFriendList, which reads the scroll position and restores it after
    // adding rows.
    if (auto* area = scrollableArea.Get()) area->ScrollToTop();
    ResetFriendList();
}

// Adds the next page of rows. With 120 friends, three calls build rows 0 to 49, 50 to 99 and 100
// to 119; loadStartIndex is then 120 and further calls return at once.
void FriendAskList::ResetFriendList() {
    const int32_t total = static_cast<int32_t>(reservedFriendList.size());
    if (loadStartIndex >= total) return;
    // The rows the player sees stay where they are while the list grows.
    auto* area = scrollableArea.Get();
    // Value is a share of the scrollable length, so the same value would mean another place once
    // the list grows. The distance is kept instead: 0.9 of 40 units is 36, and at a new length of
    // 80 the value becomes 36 / 80 = 0.45.
    const float scrolled = area ? area->Value() * area->ScrollableLength() : 0.0f;
    struct Keep {
        engine::ScrollArea* area;
        float scrolled;
        // As a destructor this runs on both ways out below, the full page and the end of the loop,
        // and it reads the length after the growth. The length check avoids a division by zero
        // when nothing can scroll.
        ~Keep() {
            if (area && area->ScrollableLength() > 0.0f) area->SetValue(scrolled / area->ScrollableLength());
        }
    } keep{area, scrolled};
    for (int32_t i = loadStartIndex; i < total; ++i) {
        // The start moves on before row i is built, so the next call begins with that row. With
        // exactly 50 friends the loop ends first, and the assignment after it marks the list as
        // fully loaded.
        if (i >= loadStartIndex + kPageSize) {
            loadStartIndex += kPageSize;
            return;
        }
        const auto& entry = reservedFriendList[i];
        const std::string id = entry.id.value_or("");
        // Rows lie 0.94 apart, row 0 at y -0.84 and row 1 at -1.78. The index counts over the
        // whole list, so a later page continues below the earlier ones.
        engine::GameObject* row = SocialKit::SpawnAt(RowTemplate(), content.Get(),
                                                     {1.38f, -0.84f - 0.94f * static_cast<float>(i), -3.0f});
        // A row that fails to spawn leaves its place empty, and its friend never enters
        // friendOrder, so it cannot be ticked or sent.
        if (!row) continue;
        SocialKit::SetText(row, "Text_name", entry.first_name.value_or(""));
        // The picture is looked up by the friend's id (checked there), never by a name.
        engine::GameObject* slot = SocialKit::PictureInto(row->FindInDescendants("Friendbox"),
                                                          LocalDataManager::Load_FB_PICTURE(id));
        if (auto* box = row->FindInDescendants("Check_Box")) {
            if (auto* check = box->GetComponent<Check_Box>()) {
                // Rows follow select-all as it is now: pages loaded after the player switched it
                // off come in unticked.
                check->Set(SelectAllOn());
                engine::WeakRef<FriendAskList> self(this);
                check->afterClick = [self] {
                    if (auto* popup = self.Get()) popup->CheckAll();
                };
                if (auto* button = box->GetComponent<engine::Button>()) {
                    // Handlers already on the button are dropped first; otherwise one click could
                    // run the box's OnClick more than once.
                    button->OnClick().Clear();
                    engine::WeakRef<Check_Box> weak(check);
                    button->OnClick().Subscribe([weak] {
                        if (auto* c = weak.Get()) {
                            // The box handles the click before afterClick, so CheckAll reads the
                            // state the click left.
                            c->OnClick();
                            if (c->afterClick) c->afterClick();
                        }
                    });
                }
            }
        }
        pictureList[std::to_string(i)] = engine::ObjectRef(slot);
        // An id enters friendOrder once, so a friend listed twice is gathered once by OnClickSend.
        if (!friendList.count(id)) friendOrder.push_back(id);
        friendList[id] = engine::ObjectRef(row);
        // The length is 0.94 a row plus a fixed 0.74, so 50 rows give 47.74. Update measures the
        // distance to the end against it.
        SocialKit::SetContentLength(scrollableArea.Get(), 0.94f * static_cast<float>(i + 1) + 0.74f);
    }
    loadStartIndex = total;
}

void FriendAskList::ClearPictureList() {
    for (auto& [key, slot] : pictureList) SocialKit::Despawn(slot.Get());
    pictureList.clear();
}

void FriendAskList::ClearFriendList() {
    for (auto& [id, row] : friendList) SocialKit::Despawn(row.Get());
    friendList.clear();
    friendOrder.clear();
    SocialKit::SetContentLength(scrollableArea.Get(), 0.0f);
}

engine::GameObject* FriendAskList::RowOf(const std::string& id) const {
    auto it = friendList.find(id);
    return it == friendList.end() ? nullptr : it->second.Get();
}

// A friend whose row or box is missing counts as unticked: it is left out of the request and keeps
// select-all from switching on.
bool FriendAskList::IsTicked(const std::string& id) const {
    auto* row = RowOf(id);
    auto* box = row ? row->FindInDescendants("Check_Box") : nullptr;
    auto* check = box ? box->GetComponent<Check_Box>() : nullptr;
    return check && check->isLived;
}

void FriendAskList::Tick(const std::string& id, bool on) {
    auto* row = RowOf(id);
    auto* box = row ? row->FindInDescendants("Check_Box") : nullptr;
    if (auto* check = box ? box->GetComponent<Check_Box>() : nullptr) {
        check->Set(on);
        CheckAll();
    }
}

float FriendAskList::ContentLength() const { return SocialKit::ContentLength(scrollableArea.Get()); }

// One unticked row switches select-all off, and ticking the last open one switches it back on.
// With no rows loaded nothing contradicts `every`, so the box goes on.
void FriendAskList::CheckAll() {
    auto* all = SelectAllCheckBox.Get();
    if (!all) return;
    bool every = true;
    for (const auto& id : friendOrder)
        if (!IsTicked(id)) every = false;
    if (all->isLived && !every) all->Set(false);
    else if (!all->isLived && every) all->Set(true);
}

void FriendAskList::OnClickSelectAll() {
    auto* all = SelectAllCheckBox.Get();
    if (!all) return;
    const bool on = !all->isLived;
    all->Set(on);
    // The rows are set directly, without CheckAll, because they all take the state select-all has
    // just been given.
    for (const auto& id : friendOrder) {
        auto* row = RowOf(id);
        auto* box = row ? row->FindInDescendants("Check_Box") : nullptr;
        if (auto* check = box ? box->GetComponent<Check_Box>() : nullptr) check->Set(on);
    }
}

// Starts a new chain at offset 0. The ids are copied here, so ticks changed while the chain runs
// do not alter who is asked.
void FriendAskList::OnClickSend() {
    AudioPlay_Manager::Btn_Click();
    Click_Send_Count = 0;
    sendUids.clear();
    for (const auto& id : friendOrder)
        if (IsTicked(id)) sendUids.push_back(id);
    CallAPI_AppRequest();
}

// With 120 ids the third call has c = 100: 120 > 150 is false, so `more` is false and the chunk
// ends at 120. Exactly 50 ids make one chunk that is also the last. With nothing ticked it returns
// without a request, and AfterLastChunk does not run.
void FriendAskList::CallAPI_AppRequest() {
    const int32_t n = static_cast<int32_t>(sendUids.size());
    const int32_t c = Click_Send_Count;
    if (n - c <= 0) return;
    const bool more = n > c + kChunkSize;
    const int32_t end = more ? c + kChunkSize : n;
    std::vector<std::string> chunk(sendUids.begin() + c, sendUids.begin() + end);
    engine::WeakRef<FriendAskList> self(this);
    std::function<void()> next = [self, more] {
        auto* popup = self.Get();
        if (!popup) return;
        if (more)
            popup->CallAPI_AppRequest();
        else
            popup->AfterLastChunk();
    };
    // Moved on before SendChunk, so a callback that runs inside that call finds the next offset
    // and does not send the same chunk again.
    Click_Send_Count = end;
    SendChunk(chunk, !more, std::move(next));
}

void Popup_AskForLives_Scrollable::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::AskForLives_Scrollable, true);
}

void Popup_AskForTokens_Scrollable::OnCloseButtonClicked() {
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::AskForTokens_Scrollable, true);
}

void FriendAskList::OnClickFacebookLoginForWorldMap() {
    if (ClickSounds()) AudioPlay_Manager::Btn_Click();
    ShowLoginChoice({});
}

void FriendAskList::OnClickInvite() {
    if (ClickSounds()) AudioPlay_Manager::Btn_Click();
    CallInviteCommand().Execute();
}

void FriendAskList::Update() {
    if (!GetGameObject()->ActiveInHierarchy() || !SocialParts::IsSocialLogin()) return;
    auto* area = scrollableArea.Get();
    if (!area) return;
    // The next page loads within 5 units of the end. With 50 rows (47.74) and a visible length of
    // 7.74 the room is 40, so loading starts at a scrolled distance of 35. With less than 5 units
    // of room nothing is loaded.
    const float room = SocialKit::ContentLength(area) - SocialKit::VisibleLength(area);
    if (room >= 5.0f && SocialKit::ScrolledDistance(area) >= room - 5.0f) ResetFriendList();
}

// The concrete popup type is a template argument because AddComponent has to create that type; the
// rest works through FriendAskList. The definition can stay in this source file because both
// BuildTemplate methods that use it are here too.
template <class Popup>
void FriendAskList::BuildList(engine::GameObject& root, const Texts& texts) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{580.0f, 860.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    FriendAskList* popup = root.AddComponent<Popup>();
    Kit::Title(*panel, texts.title);
    // The button handlers hold the popup weakly and do nothing once it is gone.
    engine::WeakRef<FriendAskList> self(popup);
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnCloseButtonClicked();
    });
    auto* all = SocialKit::Element(*panel, "CheckAll", {150.0f, 310.0f}, {240.0f, 60.0f});
    Kit::BodyText(*all, "Text_All", "Select all", {-50.0f, 0.0f}, {150.0f, 50.0f}, 24);
    auto* allBox = SocialKit::Element(*all, "Check_Box 1", {80.0f, 0.0f}, {56.0f, 56.0f});
    allBox->AddComponent<engine::UIImage>(Kit::kCheckBoxSprite);
    SocialKit::Element(*allBox, "Img_Check_Mark", {0.0f, 0.0f}, {48.0f, 48.0f})
        ->AddComponent<engine::UIImage>(Kit::kCheckMarkSprite);
    popup->SelectAllCheckBox = engine::WeakRef<Check_Box_All>(allBox->AddComponent<Check_Box_All>());
    allBox->AddComponent<engine::Button>()->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickSelectAll();
    });
    popup->checkAll = engine::ObjectRef(all);
    auto* area = SocialKit::ScrollList(*panel, {0.0f, -20.0f}, {520.0f, 560.0f}, false);
    popup->scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    popup->content = engine::ObjectRef(area->Content());
    auto* send = Kit::TextButton(*panel, "Btn_Send", Kit::kGreenButton, "Send", {0.0f, -355.0f});
    send->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickSend();
    });
    popup->sendBtn = engine::ObjectRef(send->GetGameObject());
    auto* noFriends = SocialKit::Element(*panel, "NeedFriends_Img", {0.0f, 0.0f}, {480.0f, 400.0f});
    Kit::BodyText(*noFriends, "Text", "None of your friends\nplays Frimpo2 yet.\nInvite them!", {0.0f, 60.0f},
                  {440.0f, 200.0f}, 30);
    Kit::TextButton(*noFriends, "Btn_Invite", Kit::kOrangeButton, "Invite", {0.0f, -120.0f})
        ->OnClick()
        .Subscribe([self] {
            if (auto* p = self.Get()) p->OnClickInvite();
        });
    popup->needFriendsImg = engine::ObjectRef(noFriends);
    auto* login = SocialKit::Element(*panel, "Invite_Img", {0.0f, 0.0f}, {480.0f, 400.0f});
    Kit::BodyText(*login, "Text", texts.loginPrompt, {0.0f, 60.0f},
                  {440.0f, 200.0f}, 30);
    Kit::TextButton(*login, "Btn_Login", Kit::kBlueButton, "Log in", {0.0f, -120.0f})->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickFacebookLoginForWorldMap();
    });
    popup->inviteImg = engine::ObjectRef(login);
    // Both panels start hidden; SetFriendList or SetSingleUserImage later decides which of them,
    // if either, is shown.
    noFriends->SetActive(false);
    login->SetActive(false);
}

void Popup_AskForLives_Scrollable::BuildTemplate(engine::GameObject& root) {
    BuildList<Popup_AskForLives_Scrollable>(root, {"Ask for Lives", "Log in with Facebook\nto ask your friends\nfor lives!"});
}

void Popup_AskForTokens_Scrollable::BuildTemplate(engine::GameObject& root) {
    BuildList<Popup_AskForTokens_Scrollable>(root, {"Ask for Tokens", "Log in with Facebook\nto ask your friends\nfor tokens!"});
}

}  // namespace FZ2::Social
