/*
 * Fills the settings popup from the stored user, the sound flags and the login state, and carries
 * out its buttons. BuildTemplate creates the widgets once and stores references to them in the
 * component; Init then brings them up to date on each enter and reenter. The music and sound flags
 * live in StaticSet and are copied from there to the preferences, the audio manager and the off
 * marks. Other managers are reached through SystemParts for each action, and a handler that finds
 * its manager missing does without it.
 */
#include "store/system/Popup_Settings.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Preferences.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/account/AppleLoginMgr.h"
#include "net/account/AuthManager.h"
#include "net/queue/NetworkManager.h"
#include "store/system/CustomerService.h"
#include "store/system/NoticeManager.h"
#include "store/system/Popup_Notice.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

constexpr const char* kWho = "the settings popup";

SystemParts& Parts() { return SystemParts::Active(); }

// A reference with no live object is passed over, so callers need no check of their own.
void Show(engine::ObjectRef& ref, bool shown) {
    if (auto* object = ref.Get()) object->SetActive(shown);
}

// Without a SceneManager the answer is false, so Init then lays the popup out as it does outside a
// level.
bool InScene(Game::SceneType type) {
    auto scenes = Parts().scenes.lock();
    return scenes && scenes->IsCurrentScene(type);
}

bool SocialLoggedIn() {
    auto auth = Parts().auth.lock();
    auto fb = auth ? auth->Facebook() : nullptr;
    return fb && fb->IsLogin();
}

bool AppleLoggedIn() {
    auto auth = Parts().auth.lock();
    auto apple = auth ? auth->Apple() : nullptr;
    return apple && apple->IsLogin();
}

// Asks whether Apple login is offered, not whether the player is logged in. With no AuthManager it
// is false, which keeps the Apple button hidden.
bool AppleAvailable() {
    auto auth = Parts().auth.lock();
    auto apple = auth ? auth->Apple() : nullptr;
    return apple && apple->IsActive();
}

// The switches are written to disk at once: a run that ends without the
// usual save keeps them.
void SaveSwitches() {
    // A failed write is only logged: the switch stays changed for the current run, but may be back
    // at its old value in the next one.
    if (!engine::Preferences::Save()) Log::Warning("[Popup_Settings] the sound switches could not be saved");
}

// The two marks are set from one flag in opposite directions, so they are never both switched on
// here.
void ShowLogin(engine::ObjectRef& active, engine::ObjectRef& disabled, bool loggedIn) {
    Show(active, loggedIn);
    Show(disabled, !loggedIn);
}

}  // namespace

void Btn_FBLogin::SetStatus() { ShowLogin(img_Active, img_Disable, SocialLoggedIn()); }

// The click leaves the marks as they are; Popup_Settings::Init redraws them through SetStatus when
// the popup is entered or comes back.
void Btn_FBLogin::Click() {
    AudioPlay_Manager::Btn_Click();
    if (auto auth = SystemParts::Use(Parts().auth, "the social login button", "AuthManager")) auth->ShowFBLoginPopup([] {});
}

void Btn_AppleLogin::SetStatus() { ShowLogin(img_Active, img_Disable, AppleLoggedIn()); }

void Btn_AppleLogin::Click() {
    AudioPlay_Manager::Btn_Click();
    if (auto auth = SystemParts::Use(Parts().auth, "the Apple login button", "AuthManager")) auth->ShowAppleLoginPopup();
}

std::string Popup_Settings::CopyText() {
    // A missing user record or uid gives an empty first line, but the line break stays, so the
    // device id is on the second line in either case. A uid of 1234 and a device id of abc give
    // "1234", a line break and "abc".
    auto user = LocalDataManager::Load_USER_INFO();
    const std::string uid = user && user->uid ? *user->uid : std::string();
    return uid + "\n" + LocalDataManager::GetDeviceId();
}

// Safe to repeat: each call sets the shown state of every widget it finds, and does not build on
// what an earlier call left behind.
void Popup_Settings::Init() {
    auto user = LocalDataManager::Load_USER_INFO();
    if (auto* text = uidTxt.Get()) text->SetText(user && user->uid ? *user->uid : std::string());
    // These objects are the "off" marks, so they show when the flag is false.
    Show(soundOff, !StaticSet::IS_EFFECT_SOUND);
    Show(musicOff, !StaticSet::IS_MUSIC_SOUND);
    auto* fb = btnFbLogin.Get();
    auto* apple = btnAppleLogin.Get();
    // Leaves before the login state is asked for, since nothing that depends on it is visible in a
    // level.
    if (InScene(Game::SceneType::GamePlay)) {
        if (fb) fb->GetGameObject()->SetActive(false);
        if (apple) apple->GetGameObject()->SetActive(false);
        Show(_deleteButton, false);
        return;
    }
    if (fb) {
        // Switched on explicitly, because an earlier Init in a level may have hidden the same
        // button.
        fb->GetGameObject()->SetActive(true);
        fb->SetStatus();
    }
    if (apple) {
        // The Apple button gives way to an existing social login: with Apple available and
        // Facebook logged in, true && !true hides it. Its marks are still set, so they are right
        // once it shows again.
        apple->GetGameObject()->SetActive(AppleAvailable() && !SocialLoggedIn());
        apple->SetStatus();
    }
    // Read anew at each Init, so a change of the server's permission shows when the popup is next
    // entered or reentered.
    Show(_deleteButton, Network::NetworkManager::IsWithdrawButtonEnable);
}

void Popup_Settings::Clk_Notice() {
    auto popups = SystemParts::Use(Parts().popups, kWho, "PopupManager");
    if (!popups) return;
    auto connectivity = Parts().connectivity.lock();
    // A missing connectivity service counts as offline, so the player gets the connection-lost
    // popup and not a board that may have nothing to load from.
    if (!connectivity || !connectivity->IsOnline()) {
        popups->TurnOn(PopupType::ConnectLost, {}, true);
        return;
    }
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    popups->TurnOn(PopupType::NoticeWindow);
    // The board is asked for only after TurnOn, and may still be null. Force_Start sets up its
    // rows, so this step is what fills the board on this road.
    if (auto* board = popups->GetPopup<Popup_Notice>(PopupType::NoticeWindow)) board->Force_Start();
}

void Popup_Settings::Clk_Music() {
    AudioPlay_Manager::Btn_Click();
    // The flag is flipped before anything else reads it; the preference, the audio manager, the
    // mark and the final play-or-stop choice all follow the new value.
    StaticSet::IS_MUSIC_SOUND = !StaticSet::IS_MUSIC_SOUND;
    Preference_Manager::SetBGMSound(StaticSet::IS_MUSIC_SOUND);
    SaveSwitches();
    AudioPlay_Manager::isMusic = StaticSet::IS_MUSIC_SOUND;
    // WireBoot relies on the same call to put the stored switches into effect, so the new value
    // has to be in the preferences before it runs.
    AudioPlay_Manager::Force_Start();
    Show(musicOff, !StaticSet::IS_MUSIC_SOUND);
    if (StaticSet::IS_MUSIC_SOUND)
        AudioPlay_Manager::PlayBgmCheckSceenType();
    else
        AudioPlay_Manager::StopBgmCheckSceenType();
}

void Popup_Settings::Clk_Sound() {
    // The click is requested before the flip, while isEffect still holds the old setting.
    AudioPlay_Manager::Btn_Click();
    StaticSet::IS_EFFECT_SOUND = !StaticSet::IS_EFFECT_SOUND;
    AudioPlay_Manager::isEffect = StaticSet::IS_EFFECT_SOUND;
    Preference_Manager::SetEffectSound(StaticSet::IS_EFFECT_SOUND);
    SaveSwitches();
    Show(soundOff, !StaticSet::IS_EFFECT_SOUND);
    AudioPlay_Manager::Force_Start();
}

void Popup_Settings::Clk_Feedback() {
    AudioPlay_Manager::Btn_Click();
    auto support = SystemParts::Use(Parts().support, kWho, "customer support");
    if (!support) return;
    support->OpenHelpCenter([] {
        // Runs when the help centre reports back, perhaps after this popup has closed, so it
        // captures nothing and looks the banner up then. A banner that is disabled or already
        // showing is left alone.
        auto banner = Parts().banner.lock();
        if (banner && banner->IsEnableBannerAd() && !banner->IsBannerShowing()) banner->ShowBannerAd();
    });
}

void Popup_Settings::Clk_CopyUid() {
    AudioPlay_Manager::Btn_Click();
    const auto& copy = Parts().copyText;
    // The clipboard function is filled in by WireBoot; until then it is empty, and calling an
    // empty std::function would throw.
    if (!copy) return SystemParts::WarnMissing(kWho, "clipboard");
    if (!copy(CopyText())) Log::Warning("[Popup_Settings] the ids could not be put on the clipboard");
}

void Popup_Settings::Clk_Quit() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (auto popups = SystemParts::Use(Parts().popups, kWho, "PopupManager")) popups->TurnOn(PopupType::Quit);
}

void Popup_Settings::OnClickDeleteAccount() {
    AudioPlay_Manager::Btn_Click();
    if (auto popups = SystemParts::Use(Parts().popups, kWho, "PopupManager")) popups->TurnOn(PopupType::DeleteAccountWant);
}

void Popup_Settings::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SystemParts::Use(Parts().popups, kWho, "PopupManager")) popups->TurnOff(PopupType::Settings, true);
}

// Only builds and wires: the uid text starts empty and the marks and buttons get their real state
// from Init. The click handlers hold plain pointers to the components, so the buttons must not
// outlive them.
void Popup_Settings::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanelSize{580.0f, 860.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanelSize);
    auto* popup = root.AddComponent<Popup_Settings>();
    Kit::Title(*panel, "Settings");
    Kit::BodyText(*panel, "Label_Uid", "User ID", {0.0f, 330.0f}, {480.0f, 40.0f}, 24);
    popup->uidTxt = engine::WeakRef<engine::UIText>(Kit::BodyText(*panel, "Txt_Uid", "", {0.0f, 290.0f}, {480.0f, 44.0f}, 30));

    // The inner lambda copies the popup pointer and the member pointer, because it runs long after
    // this function's locals are gone.
    auto bind = [popup](engine::Button* button, void (Popup_Settings::*handler)()) {
        button->OnClick().Subscribe([popup, handler] { (popup->*handler)(); });
    };
    // A switch with the mark shown over it while it is off.
    auto toggle = [&](const char* name, const char* label, engine::Vec2 at, engine::ObjectRef& offMark,
                      void (Popup_Settings::*handler)()) {
        auto* button = Kit::TextButton(*panel, name, Kit::kBlueButton, label, at, {230.0f, 84.0f});
        // The mark is a child with the button's own size, 230 by 84, so while active it covers the
        // normal label with, for instance, "MUSIC OFF".
        auto* mark = Kit::Image(*button->GetGameObject(), "Img_Off", Kit::kGreyButton, {}, {230.0f, 84.0f});
        mark->SetDrawMode(engine::SpriteDrawMode::Sliced);
        auto* markLabel = Kit::BodyText(*mark->GetGameObject(), "Text", std::string(label) + " OFF", {}, {220.0f, 70.0f}, 28);
        Kit::StyleLabel(*markLabel, 28);
        // offMark refers to the popup's own field, so this assignment is what lets Init and the
        // click handlers find the mark later.
        offMark = mark->GetGameObject();
        bind(button, handler);
    };
    // Two 230-wide buttons centred at x = -125 and 125 end at -10 and 10, which leaves a gap of
    // 20. Their outer edges at -240 and 240 line up with the 480-wide login buttons below.
    toggle("Btn_Music", "MUSIC", {-125.0f, 200.0f}, popup->musicOff, &Popup_Settings::Clk_Music);
    toggle("Btn_Sound", "SOUND", {125.0f, 200.0f}, popup->soundOff, &Popup_Settings::Clk_Sound);

    auto loginButton = [&](const char* name, const char* label, engine::Vec2 at, engine::ObjectRef& active,
                           engine::ObjectRef& disabled) -> engine::Button* {
        auto* button = Kit::TextButton(*panel, name, Kit::kBlueButton, label, at, {480.0f, 84.0f});
        auto* on = Kit::Image(*button->GetGameObject(), "img_Active", Kit::kCheckMarkSprite, {200.0f, 0.0f}, {48.0f, 48.0f});
        auto* off = Kit::Image(*button->GetGameObject(), "img_Disable", Kit::kCheckBoxSprite, {200.0f, 0.0f}, {48.0f, 48.0f});
        active = on->GetGameObject();
        disabled = off->GetGameObject();
        return button;
    };
    // The marks are made before the login components exist, so their references wait in these
    // locals and are copied over once AddComponent has run.
    engine::ObjectRef fbOn, fbOff, appleOn, appleOff;
    auto* fbButton = loginButton("Btn_FBLogin", "FACEBOOK", {0.0f, 100.0f}, fbOn, fbOff);
    auto* fb = fbButton->GetGameObject()->AddComponent<Btn_FBLogin>();
    fb->img_Active = fbOn;
    fb->img_Disable = fbOff;
    // Bound by hand, because bind accepts only Popup_Settings handlers and this click belongs to
    // the login component.
    fbButton->OnClick().Subscribe([fb] { fb->Click(); });
    popup->btnFbLogin = engine::WeakRef<Btn_FBLogin>(fb);
    auto* appleButton = loginButton("Btn_AppleLogin", "APPLE", {0.0f, 5.0f}, appleOn, appleOff);
    auto* apple = appleButton->GetGameObject()->AddComponent<Btn_AppleLogin>();
    apple->img_Active = appleOn;
    apple->img_Disable = appleOff;
    appleButton->OnClick().Subscribe([apple] { apple->Click(); });
    popup->btnAppleLogin = engine::WeakRef<Btn_AppleLogin>(apple);

    bind(Kit::TextButton(*panel, "Btn_Notice", Kit::kOrangeButton, "NOTICE", {-125.0f, -95.0f}, {230.0f, 84.0f}),
         &Popup_Settings::Clk_Notice);
    bind(Kit::TextButton(*panel, "Btn_Help", Kit::kOrangeButton, "HELP", {125.0f, -95.0f}, {230.0f, 84.0f}),
         &Popup_Settings::Clk_Feedback);
    bind(Kit::TextButton(*panel, "Btn_CopyUid", Kit::kGreenButton, "COPY ID", {-125.0f, -190.0f}, {230.0f, 84.0f}),
         &Popup_Settings::Clk_CopyUid);
    bind(Kit::TextButton(*panel, "Btn_Quit", Kit::kGreenButton, "QUIT", {125.0f, -190.0f}, {230.0f, 84.0f}),
         &Popup_Settings::Clk_Quit);
    auto* remove = Kit::TextButton(*panel, "Btn_DeleteAccount", Kit::kRedButton, "DELETE ACCOUNT", {0.0f, -300.0f},
                                   {480.0f, 76.0f});
    popup->_deleteButton = remove->GetGameObject();
    bind(remove, &Popup_Settings::OnClickDeleteAccount);
    bind(Kit::CloseButton(*panel, kPanelSize), &Popup_Settings::OnCloseButtonClicked);
}

}  // namespace FZ2::SystemPopups
