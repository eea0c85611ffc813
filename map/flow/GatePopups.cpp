/*
 * Runs the two popups a player meets at a gate: one that offers ways to open it, one shown once it
 * is open. Entering the unlock popup fills its prices from the current zone's row and starts a
 * countdown that redraws once a second. A purchase passes an online check, puts up the loading
 * popup and sends a gate command; the result code then picks the next step: the gate-key check, a
 * store or a result popup. Services are looked up afresh at the moment of use, and a missing one
 * ends the step quietly or with a logged warning.
 */
#include "map/flow/GatePopups.h"
#include "map/MapParts.h"

#include <cstdio>
#include <vector>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/GateCommands.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/flow/PopupRefs.h"

namespace FZ2 {

using namespace PopupRefs;

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// Refreshes the connection state and answers whether the device is online.
bool CheckOnline() {
    auto connectivity = MapParts::Active().reachability.Lock();
    // Without a connectivity service the answer is offline, so a purchase is refused instead of
    // being sent.
    if (!connectivity) return false;
    connectivity->CheckCurrentNetStatus();
    return connectivity->IsOnline();
}

// Reads the state as it was last refreshed. The purchase handlers use CheckOnline instead, which
// refreshes it first.
bool IsOnline() {
    auto connectivity = MapParts::Active().reachability.Lock();
    return connectivity && connectivity->IsOnline();
}

bool IsSocialLogin() {
    auto social = MapParts::Active().social.Lock();
    return social && social->IsLogin();
}

void RefuseOffline() {
    if (auto popups = Popups()) {
        // A loading popup comes down before the connection-lost popup goes up, so the player is
        // not left behind a wait that nothing would end.
        popups->HideLoadingPopup(LoadingType::None);
        popups->TurnOn(PopupType::ConnectLost);
    }
}

// Finds a zone's row by an id given as text. Null comes back when the text is not a number, the
// table is not loaded, the id is unknown or its entry holds no value. The row belongs to the
// table, so the caller has to keep the table's shared pointer while it uses the row.
const Tarnwick::LocalData::SPEC_GAME_ZONE_ITEM* ZoneRow(const std::shared_ptr<Tarnwick::LocalData::SPEC_GAME_ZONE>& table,
                                                        const std::string& zone) {
    const auto id = Tarnwick::LocalData::TryParseInt(zone);
    if (!table || !table->SPEC_GAME_ZONE_Dic || !id) return nullptr;
    const auto* entry = table->SPEC_GAME_ZONE_Dic->Find(*id);
    // The first star follows the pointer to the entry and the second opens its value; the address
    // taken is that of the stored row, not of a copy.
    return entry && entry->has_value() ? &**entry : nullptr;
}

// The top bar's counters, when the map set how to redraw them.
void RedrawTopBar() {
    if (Popup_Unlock::RefreshTopBar) Popup_Unlock::RefreshTopBar();
}

int32_t Tokens() {
    auto user = LocalDataManager::Load_USER_INFO();
    // A player record that did not load counts as zero tokens, so with a price above zero the
    // popup offers the way to get tokens instead of the token purchase.
    return user ? user->ticket : 0;
}

}  // namespace

// ---- Popup_Unlock -------------------------------------------------------------------

std::string Popup_Unlock::KeyTimeText(int64_t seconds) {
    // A key time that has already passed shows as zeros; without this the divisions below would
    // yield negative parts.
    if (seconds < 0) seconds = 0;
    char buffer[64];
    // 90061 seconds give 90061 / 3600 = 25 hours, 1501 % 60 = 1 minute and 1 second, printed as
    // "25 : 01 : 01".
    std::snprintf(buffer, sizeof buffer, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

void Popup_Unlock::OnEnterState(const std::any& argument) {
    (void)argument;
    // The table stays in a local because the row found below points into it.
    auto table = LocalDataManager::Load_SPEC_GAME_ZONE();
    if (const auto* row = ZoneRow(table, GateFlow::CurrentZone())) {
        if (auto* text = keyPrice_TextMesh.Get()) text->SetText(row->key_price.value_or(""));
        if (auto* text = tokenPrice_TextMesh.Get()) text->SetText(row->key_t_price.value_or(""));
    }
    SetButtons();
    // Entry also runs when the popup returns from under another one. The flag keeps a second
    // countdown from starting beside one that still runs; OnDisable clears it.
    if (!counting_) {
        counting_ = true;
        countDown_ = StartRoutine(CountDown(engine::WeakRef<Popup_Unlock>(this)));
    }
}

void Popup_Unlock::SetButtons() {
    auto table = LocalDataManager::Load_SPEC_GAME_ZONE();
    // A price that does not parse leaves the last good one in place, 1 at first, so the comparison
    // below has a number to work with.
    if (const auto* row = ZoneRow(table, GateFlow::CurrentZone()))
        tokenPrice = Tarnwick::LocalData::TryParseInt(row->key_t_price.value_or("")).value_or(tokenPrice);
    SetActive(fbLoginBtn, false);
    // The token button and the get-tokens button share one place, and exactly one of them shows.
    // With a price of 3, holding 3 tokens shows the purchase and holding 2 shows the way to get
    // more.
    const bool enough = Tokens() >= tokenPrice;
    SetActive(tokenBtn, enough);
    SetActive(askFriendsBtn, !enough);
    SetActive(buyBtn, true);
}

// The routine holds a weak reference and looks the popup up again after each wait, because the
// popup may be gone by then; in that case the routine ends.
engine::Routine Popup_Unlock::CountDown(engine::WeakRef<Popup_Unlock> self) {
    while (true) {
        auto* popup = self.Get();
        if (!popup) co_return;
        // This displays the shared key time and does not lower it. A hidden popup skips the redraw
        // but keeps the routine waiting.
        if (popup->GetGameObject()->ActiveInHierarchy()) popup->PrintTextKeyProcessTime(GameStartDatas::key_process_time);
        co_await engine::WaitSeconds(1.0);
    }
}

void Popup_Unlock::OnDisable() {
    // The handle and the flag are reset together. A flag left set would keep the next OnEnterState
    // from starting a countdown, and the shown time would stand still.
    countDown_.Stop();
    countDown_ = {};
    counting_ = false;
}

void Popup_Unlock::PrintTextKeyProcessTime(int64_t seconds) {
    if (auto* text = keyProcessTime_TextMesh.Get()) text->SetText(KeyTimeText(seconds));
}

void Popup_Unlock::OnClickBuy() {
    if (!CheckOnline()) {
        RefuseOffline();
        return;
    }
    auto commands = MapParts::Active().gateCommands.Lock();
    if (!commands) {
        Log::Warning("[Gate] The honey exchange is not available; the gate stays closed.");
        return;
    }
    // The loading popup goes up after the checks above, because from here on the command's
    // callback is what takes it down. Shown earlier, it would stay up on the early returns.
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    const std::string priceText = keyPrice_TextMesh.Get() ? keyPrice_TextMesh.Get()->Text() : "";
    const int price = Tarnwick::LocalData::TryParseInt(priceText).value_or(0);
    // The callback captures nothing, not even this popup, so it can still run after the popup has
    // closed. That is also why the result goes to a static method.
    commands->ExchangeHoney(price, "key", GateFlow::CurrentZone(), [](const std::string& result) {
        if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        OnGateUnlockedWithHoney(result);
    });
}

// "1" means the gate was bought, and the gate-key check follows with its popup allowed. "-1" means
// too little honey and opens the honey store. Any other text, including what NetGateCommands
// passes on when no answer came, ends in the result popup. The top bar is redrawn in all three
// cases.
void Popup_Unlock::OnGateUnlockedWithHoney(const std::string& result) {
    if (result == "1") {
        RequestGateKeyCheckCommand().Execute(nullptr, true);
    } else if (result == "-1") {
        if (auto popups = Popups()) popups->TurnOn(PopupType::HoneyStore, {}, true);
    } else {
        ShowUnlockResultPopup().Execute();
    }
    RedrawTopBar();
}

void Popup_Unlock::OnClickBuyByToken() {
    // Tested again at the click, because the button's visibility dates from the last SetButtons
    // and the tokens may have changed since.
    if (Tokens() < tokenPrice) return;
    if (!CheckOnline()) {
        RefuseOffline();
        return;
    }
    auto commands = MapParts::Active().gateCommands.Lock();
    if (!commands) {
        Log::Warning("[Gate] The token exchange is not available; the gate stays closed.");
        return;
    }
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::None);
    // No price is sent here, unlike the honey exchange. The callback again captures nothing, so it
    // does not depend on this popup still being open.
    commands->ExchangeTicket("key", GateFlow::CurrentZone(), [](const std::string& result) {
        if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::None);
        if (result == "1")
            RequestGateKeyCheckCommand().Execute(nullptr, true);
        else if (result != "0" && result != "-1")
            ShowUnlockResultPopup().Execute();
        // A refused exchange ("0", "-1") has opened the connection-lost popup
        // or the honey store: that one stays.
        RedrawTopBar();
    });
}

void Popup_Unlock::OnClickAskFriendsToken() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (IsOnline()) {
        AudioPlay_Manager::Btn_Click();
        // The friends list goes first. A hook that is not set, or that returns false because it
        // opened nothing, leads on to the honey store.
        if (AskFriendsForTokens && AskFriendsForTokens()) return;
        if (auto popups = Popups()) popups->TurnOn(PopupType::HoneyStore);
    } else {
        RefuseOffline();
    }
}

void Popup_Unlock::OnClickAskFriends() {
    std::vector<std::string> recipients;
    // When no friends are saved the list stays empty, and the request below is still made.
    if (auto friends = LocalDataManager::Load_FB_FRIENDS(); friends && friends->FB_FRIENDS_Dic) {
        for (const auto& [id, item] : *friends->FB_FRIENDS_Dic) {
            // At most 50 friends are passed on: of 60 saved ones, the first 50 in the dictionary's
            // own order.
            if (recipients.size() >= 50) break;
            // An entry without an id of its own is sent under its dictionary key.
            recipients.push_back(item && item->id ? *item->id : id);
        }
    }
    auto request = MapParts::Active().friendsKeys.Lock();
    if (!request) {
        Log::Warning("[Gate] Asking friends for keys needs the social network, which is not available.");
        return;
    }
    // The popup stays open until the request reports back; the callback then closes it along with
    // the others.
    request->RequestKey(recipients, "Ask your friends for a key",
                        "I need your help to continue my adventurel Won't you send me a key?", [] {
                            if (auto popups = Popups()) popups->TurnOffAll(true);
                        });
}

void Popup_Unlock::OnClickFbLogin() {
    AudioPlay_Manager::Btn_Click();
    if (auto auth = MapParts::Active().login.Lock()) auth->ShowFBLoginPopup({});
}

void Popup_Unlock::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups()) popups->TurnOff(PopupType::Unlock, true);
}

void Popup_Unlock::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{560.0f, 680.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    // The component is added before the widgets so that their references can be stored in it as
    // they are built.
    auto* popup = root.AddComponent<Popup_Unlock>();
    Kit::Title(*panel, "Locked Gate");
    Kit::Image(*panel, "Img_Gate", "Gate_Closed", {0.0f, 175.0f}, {220.0f, 165.0f});
    Kit::Image(*panel, "Img_Key", "Icon_Key", {-150.0f, 150.0f}, {64.0f, 64.0f});
    Kit::BodyText(*panel, "Text_Desc", "Next free key in", {0.0f, 60.0f}, {460.0f, 44.0f}, 28);
    // The zeros stand until the countdown's first pass prints the real time.
    auto* time = Kit::BodyText(*panel, "keyProcessTime", "00 : 00 : 00", {0.0f, 15.0f}, {460.0f, 56.0f}, 40);
    Kit::StyleLabel(*time, 40);
    popup->keyProcessTime_TextMesh = time;
    Kit::BodyText(*panel, "Text_Or", "or open it now", {0.0f, -40.0f}, {460.0f, 40.0f}, 26);

    // The button has no caption of its own. Its icon and price label are children of the button,
    // so SetButtons hides or shows all three with one call.
    auto* buy = Kit::TextButton(*panel, "Btn_Buy", Kit::kOrangeButton, "", {-120.0f, -130.0f}, {220.0f, 90.0f});
    Kit::Image(*buy->GetGameObject(), "Img_Honey", "Icon_Honey", {-55.0f, 0.0f}, {52.0f, 52.0f});
    auto* honeyPrice = Kit::BodyText(*buy->GetGameObject(), "keyPrice", "", {25.0f, 0.0f}, {120.0f, 60.0f}, 34);
    Kit::StyleLabel(*honeyPrice, 34);
    popup->keyPrice_TextMesh = honeyPrice;

    auto* token = Kit::TextButton(*panel, "Btn_Token", Kit::kBlueButton, "", {120.0f, -130.0f}, {220.0f, 90.0f});
    Kit::Image(*token->GetGameObject(), "Img_Token", "Icon_Token", {-55.0f, 0.0f}, {52.0f, 52.0f});
    auto* tokenPriceText = Kit::BodyText(*token->GetGameObject(), "tokenPrice", "", {25.0f, 0.0f}, {120.0f, 60.0f}, 34);
    Kit::StyleLabel(*tokenPriceText, 34);
    popup->tokenPrice_TextMesh = tokenPriceText;

    // Same position and size as the token button, so SetButtons must keep one of the two hidden.
    auto* askToken =
        Kit::TextButton(*panel, "Btn_AskFriends", Kit::kGreenButton, "GET TOKENS", {120.0f, -130.0f}, {220.0f, 90.0f});
    auto* askFriends =
        Kit::TextButton(*panel, "Btn_AskFriends_Key", Kit::kGreenButton, "ASK FRIENDS", {0.0f, -240.0f}, {260.0f, 84.0f});
    // Lies exactly on the ask-friends button; SetButtons hides it whenever it runs.
    auto* fbLogin = Kit::TextButton(*panel, "Btn_FbLogin", Kit::kBlueButton, "CONNECT", {0.0f, -240.0f}, {260.0f, 84.0f});
    auto* close = Kit::CloseButton(*panel, kPanelSize);
    popup->buyBtn = buy->GetGameObject();
    popup->tokenBtn = token->GetGameObject();
    popup->askFriendsBtn = askToken->GetGameObject();
    popup->fbLoginBtn = fbLogin->GetGameObject();
    // Asking friends for keys needs the social network; the button shows
    // only while the player is logged in there.
    askFriends->GetGameObject()->SetActive(IsSocialLogin());

    // The handlers keep a plain pointer to the popup. That holds because the buttons are built
    // under the same root object as the component.
    buy->OnClick().Subscribe([popup] { popup->OnClickBuy(); });
    token->OnClick().Subscribe([popup] { popup->OnClickBuyByToken(); });
    askToken->OnClick().Subscribe([popup] { popup->OnClickAskFriendsToken(); });
    askFriends->OnClick().Subscribe([popup] { popup->OnClickAskFriends(); });
    fbLogin->OnClick().Subscribe([popup] { popup->OnClickFbLogin(); });
    close->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

// ---- Popup_Congratulations ------------------------------------------------------------

void Popup_Congratulations::OnEnterState(const std::any& argument) {
    (void)argument;
    SetButtons();
}

void Popup_Congratulations::SetButtons() {
    SetActive(shareBtn, false);
    // IsSocialLogin is also false when no social service is bound. The last test tells that case
    // apart, so the login button does not show where there is nothing to log in to.
    const bool showLogin = IsOnline() && !IsSocialLogin() && MapParts::Active().social.Lock();
    SetActive(fbLoginBtn, showLogin);
    // OK moves aside to make room for the login button and goes back to the middle without it, so
    // a later call undoes an earlier shift.
    PlaceButtonX(okBtn, showLogin ? 1.42f : 0.0f);
}

void Popup_Congratulations::OnClickOK() {
    AudioPlay_Manager::Btn_Click();
    // The state is set before the load so that the world map comes up with the gate opened.
    GameStartDatas::currentWorldMapState = WorldMapState::STATE_GATE_OPENED;
    if (auto timeline = MapParts::Active().timeline.Lock()) timeline->StartStopwatch("GamePlayToWorldmap", {});
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::WorldMap);
}

void Popup_Congratulations::OnClickShare() { OnClickOK(); }

void Popup_Congratulations::OnClickFbLogin() {
    AudioPlay_Manager::Btn_Click();
    if (auto auth = MapParts::Active().login.Lock()) auth->ShowFBLoginPopup({});
}

void Popup_Congratulations::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{540.0f, 560.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_Congratulations>();
    Kit::Title(*panel, "Congratulations!");
    Kit::Image(*panel, "Img_Gate", "Gate_Open", {0.0f, 120.0f}, {240.0f, 180.0f});
    Kit::BodyText(*panel, "Msg", "The gate is open!\nNew levels are waiting for you.", {0.0f, -45.0f},
                  {460.0f, 110.0f});
    auto* ok = Kit::TextButton(*panel, "Btn_Ok", Kit::kGreenButton, "OK", {0.0f, -180.0f}, {200.0f, 84.0f});
    auto* share = Kit::TextButton(*panel, "Btn_Share", Kit::kBlueButton, "SHARE", {-120.0f, -180.0f}, {200.0f, 84.0f});
    // Takes the same place as the share button, which SetButtons keeps hidden.
    auto* login = Kit::TextButton(*panel, "Btn_FbLogin", Kit::kBlueButton, "CONNECT", {-120.0f, -180.0f}, {200.0f, 84.0f});
    popup->okBtn = ok->GetGameObject();
    popup->shareBtn = share->GetGameObject();
    popup->fbLoginBtn = login->GetGameObject();
    ok->OnClick().Subscribe([popup] { popup->OnClickOK(); });
    share->OnClick().Subscribe([popup] { popup->OnClickShare(); });
    login->OnClick().Subscribe([popup] { popup->OnClickFbLogin(); });
}

}  // namespace FZ2
