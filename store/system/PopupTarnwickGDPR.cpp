/*
 * Decides whether the player must accept the privacy policy before the game goes on, and shows the
 * consent view if so. The check runs as a chain: a stored acceptance ends it at once, then the
 * country lookup, then the game server's status, then perhaps the view. Each step either starts
 * the next or ends in Close, which runs the caller's callback once and destroys the object. A
 * failed lookup counts as inside the EU, while a failed status request ends the check without
 * storing anything, so a later check asks again.
 */
#include "store/system/PopupTarnwickGDPR.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/popups/PopupTemplateKit.h"
#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

using Voxtel::Util::Log;

namespace {

// The fallback covers a missing asset, a root that is not an object, a missing key and a value
// that is not a string.
std::string SettingText(const std::optional<nlohmann::json>& settings, const char* key, std::string fallback) {
    if (settings && settings->is_object())
        if (auto it = settings->find(key); it != settings->end() && it->is_string()) return it->get<std::string>();
    return fallback;
}

// "https://host:port" of the game server's address.
std::string ServerOrigin() {
    const std::string& url = BuildSet::ServerURL;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    // Starting 3 past the "://" skips the scheme's own slashes. For an https address with a
    // four-letter host, scheme is 5, the search starts at 8 and finds the path at 12, so the first
    // 12 characters stay.
    const size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

// Gives null when there is no engine or no HTTP system; both request steps test for that and
// choose their own way on.
std::shared_ptr<engine::HttpClient> Http() {
    if (!engine::Engine::HasInstance()) return nullptr;
    auto* system = engine::Engine::Instance().GetSystem<engine::HttpSystem>();
    return system ? system->ClientPtr() : nullptr;
}

}  // namespace

// Wider than the EU itself: IS, LI, NO and CH are listed too, and Greece and the United Kingdom
// appear under two codes each (GR and EL, GB and UK). The comparison is exact, so the codes must
// stay in capitals.
const std::vector<std::string>& PopupTarnwickGDPR::listEUCountryCode() {
    static const std::vector<std::string> codes = {"BE", "BG", "CZ", "DK", "DE", "EE", "IE", "GR", "ES", "FR", "HR", "IT",
                                                   "CY", "LV", "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI",
                                                   "SK", "FI", "SE", "GB", "IS", "LI", "NO", "CH", "EL", "UK"};
    return codes;
}

// Each setting falls back on its own, so the asset may hold just the keys that differ.
// GeoLocationURL is a base address: LocationStep adds "/json/" to it.
PopupTarnwickGDPR::Settings PopupTarnwickGDPR::Settings::Load() {
    const auto asset = engine::Settings::Load("Consent");
    Settings s;
    s.geoLocationUrl = SettingText(asset, "GeoLocationURL", ServerOrigin() + "/geo");
    s.geoLocationKey = SettingText(asset, "GeoLocationKey", "frimpoStandin01");
    s.commonServerUrl = SettingText(asset, "CommonServerURL", ServerOrigin());
    s.privacyPolicyUrl = SettingText(asset, "PrivacyPolicyURL", "https://www.frimpo.games/privacy");
    s.caFile = SettingText(asset, "CaFile", BuildSet::ServerCAFile);
    return s;
}

PopupTarnwickGDPR* PopupTarnwickGDPR::Instance(engine::GameObject& parent) {
    // Reuses a check that is still running under this parent. A closed one is passed over, since
    // its callback is already spent and its object is on the way out.
    for (engine::GameObject* child : parent.Children())
        if (auto* found = child->GetComponent<PopupTarnwickGDPR>(); found && !found->closed_) return found;
    auto* object = parent.CreateChild("PopupTarnwickGDPR");
    object->AddComponent<engine::RectTransform>();
    auto* check = object->AddComponent<PopupTarnwickGDPR>();
    check->settings = Settings::Load();
    check->BuildView();
    return check;
}

// The callback may run before this call returns, when acceptance is already stored or no client is
// found. Set deviceId and sendEvent before calling, because the later steps read them.
void PopupTarnwickGDPR::CheckGDPR(bool firstUser, const std::string& storeMarket, const std::string& appVersion,
                                  std::function<void()> callback) {
    firstUser_ = firstUser;
    callbackAfterClose = std::move(callback);
    sAppVersion = appVersion;
    sStoreMarket = storeMarket;
    // Comes after the callback is stored, because Close takes it from the member.
    if (engine::Preferences::GetInt(SavePPKey, 0) != 0) return Close();
    LocationStep();
}

void PopupTarnwickGDPR::LocationStep() {
    auto http = Http();
    if (!http) {
        Log::Warning("[PopupTarnwickGDPR] no HTTP client; the location counts as inside the EU");
        // StatusStep looks for the client again; if there is still none it closes the check, so a
        // missing client does not hold the player up.
        return StatusStep();
    }
    auto request = engine::HttpRequest::Get(settings.geoLocationUrl + "/json/",
                                            engine::HttpForm().Add("fields", "49155").Add("key", settings.geoLocationKey))
                       .Timeout(kRequestTimeoutSeconds)
                       .MaxBodyBytes(64 * 1024);
    if (!settings.caFile.empty()) request.TrustCa(settings.caFile);
    // The object can be destroyed while the request is under way; the weak reference then gives
    // null and the answer is dropped.
    engine::WeakRef<PopupTarnwickGDPR> self(this);
    http->Send(std::move(request), [self](const engine::HttpOperation& op) {
        if (auto* check = self.Get()) check->OnLocation(op);
    });
}

void PopupTarnwickGDPR::OnLocation(const engine::HttpOperation& op) {
    // Starts as true so that a failed request, unreadable JSON or a missing country code all lead
    // on to the status request. Only a code that was read and is not in the list makes it false.
    bool inside = true;
    if (op.Succeeded()) {
        // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
        // test below.
        const auto answer = nlohmann::json::parse(op.Text(), nullptr, false);
        if (answer.is_object() && answer.contains("countryCode") && answer["countryCode"].is_string()) {
            cuntryCode = answer["countryCode"].get<std::string>();
            Log::Info("CountryCode = " + cuntryCode);
            const auto& list = listEUCountryCode();
            inside = std::find(list.begin(), list.end(), cuntryCode) != list.end();
        } else {
            Log::Warning("[PopupTarnwickGDPR] the location answer cannot be read; it counts as inside the EU");
        }
    } else {
        Log::Warning("[PopupTarnwickGDPR] the location lookup failed (" + op.Error() + "); it counts as inside the EU");
    }
    if (!inside) {
        // Stores the same flag as an acceptance, so later checks end before any request. "US" is
        // not in the list and ends here; "FR" is, and goes on to StatusStep.
        engine::Preferences::SetInt(SavePPKey, 1);
        engine::Preferences::Save();
        return Close();
    }
    StatusStep();
}

void PopupTarnwickGDPR::StatusStep() {
    auto http = Http();
    if (!http) {
        Log::Warning("wwwGameServer == null");
        return Close();
    }
    engine::HttpForm form;
    // Sent even when no deviceId function is set, then with an empty value; the two fields below
    // are left out when empty.
    form.Add("deviceID", deviceId ? deviceId() : std::string());
    if (!sStoreMarket.empty()) form.Add("storeMarket", sStoreMarket);
    if (!sAppVersion.empty()) form.Add("appVersion", sAppVersion);
    auto request = engine::HttpRequest::PostForm(settings.commonServerUrl + "/common/gdpr_info", form)
                       .Timeout(kRequestTimeoutSeconds)
                       .MaxBodyBytes(64 * 1024);
    if (!settings.caFile.empty()) request.TrustCa(settings.caFile);
    engine::WeakRef<PopupTarnwickGDPR> self(this);
    http->Send(std::move(request), [self](const engine::HttpOperation& op) {
        if (auto* check = self.Get()) check->OnStatus(op);
    });
}

void PopupTarnwickGDPR::OnStatus(const engine::HttpOperation& op) {
    if (!op.Succeeded() || op.Text().empty()) {
        Log::Warning("wwwGameServer Exception:" + op.Error());
        return Close();
    }
    const auto answer = nlohmann::json::parse(op.Text(), nullptr, false);
    if (!answer.is_object()) {
        Log::Warning("wwwGameServer Exception:the answer is not a status");
        return Close();
    }
    const int id = answer.value("id", 0);
    const int status = answer.value("status", 0);
    const std::string text1 = answer.value("text_1", std::string());
    const std::string text2 = answer.value("text_2", std::string());
    Log::Info("wwwGameServer : " + std::to_string(id) + ", " + std::to_string(status) + ", " + text1 + ", " + text2);
    // The server's status and the first-user mark together decide; when no popup is due, the check
    // ends without storing acceptance, so the next one asks again.
    if (!ShowsPopup(status, firstUser_)) return Close();
    ShowView(text1, text2);
}

// Empty server texts leave the default wording from BuildView in place. Acceptance starts as off,
// and ShowOkLook must run here because both OK buttons are created active at the same position.
void PopupTarnwickGDPR::ShowView(const std::string& text1, const std::string& text2) {
    Event("open");
    if (auto* view = ObjView.Get()) view->SetActive(true);
    if (auto* t = TextDesc1.Get(); t && !text1.empty()) t->SetText(text1);
    if (auto* t = TextDesc2.Get(); t && !text2.empty()) t->SetText(text2);
    if (auto* t = TextOutLinkPP.Get()) t->SetText(settings.privacyPolicyUrl);
    ToggleAccept = false;
    ShowOkLook();
}

void PopupTarnwickGDPR::ShowOkLook() {
    if (auto* on = ObjButtonOKEnabled.Get()) on->SetActive(ToggleAccept);
    if (auto* off = ObjButtonOKDisabled.Get()) off->SetActive(!ToggleAccept);
}

void PopupTarnwickGDPR::OnPressAccept() { OnToggleValueChagned(!ToggleAccept); }

void PopupTarnwickGDPR::OnToggleValueChagned(bool isOn) {
    ToggleAccept = isOn;
    ShowOkLook();
}

void PopupTarnwickGDPR::OnPressOutLinkPP() { OpenSafeUrl(settings.privacyPolicyUrl, "PopupTarnwickGDPR"); }

void PopupTarnwickGDPR::OnPressOK() {
    // Nothing is stored unless the box is ticked, whichever way this method is reached.
    if (!ToggleAccept) return;
    // Saved before Close, so the callback already finds the acceptance stored.
    engine::Preferences::SetInt(SavePPKey, 1);
    engine::Preferences::Save();
    Event("agree");
    Close();
}

// The sender is optional: without one the step is only logged and the check goes on.
void PopupTarnwickGDPR::Event(const std::string& step) {
    if (sendEvent)
        sendEvent(step);
    else
        Log::Warning("[PopupTarnwickGDPR] no app-event sender; GDPR_POPUP " + step + " is not sent");
}

void PopupTarnwickGDPR::Close() {
    if (closed_) return;
    // Set before the callback runs, so a callback that leads back here returns at once, and
    // Instance no longer hands this object out.
    closed_ = true;
    if (auto* view = ObjView.Get()) view->SetActive(false);
    // Moved to a local so that it can run only once; the member is cleared explicitly because a
    // moved-from std::function has an unspecified state.
    auto callback = std::move(callbackAfterClose);
    callbackAfterClose = nullptr;
    if (callback) callback();
    // Comes last, so the callback still runs while this object exists.
    GetGameObject()->Destroy();
}

void PopupTarnwickGDPR::BuildView() {
    using Kit = PopupTemplateKit;
    auto* root = GetGameObject();
    Kit::Root(*root);
    // The visible parts hang under a child of their own, so the view can be hidden while the
    // object that waits for the answers stays active.
    auto* view = root->CreateChild("ObjView");
    view->AddComponent<engine::RectTransform>();
    Kit::Root(*view);
    auto* shade = Kit::Image(*view, "Shade", "", {}, {640.0f, 960.0f});
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    // Takes the touches that miss the panel, so that they do not reach what lies under the view.
    shade->SetRaycastTarget(true);
    constexpr engine::Vec2 kSize{580.0f, 780.0f};
    auto* panel = Kit::Panel(*view, kSize);
    Kit::Title(*panel, "Privacy");
    TextDesc1 = engine::WeakRef<engine::UIText>(Kit::BodyText(
        *panel, "TextDesc1", "We care about your privacy.\nPlease read and accept our privacy policy to go on.", {0.0f, 230.0f},
        {520.0f, 150.0f}, 26));
    TextDesc2 = engine::WeakRef<engine::UIText>(Kit::BodyText(
        *panel, "TextDesc2", "We use your data to run the game and to improve it.", {0.0f, 80.0f}, {520.0f, 120.0f}, 24));
    auto* link = Kit::TextButton(*panel, "Btn_OutLinkPP", Kit::kBlueButton, "PRIVACY POLICY", {0.0f, -40.0f}, {360.0f, 70.0f});
    TextOutLinkPP = engine::WeakRef<engine::UIText>(Kit::BodyText(*panel, "TextOutLinkPP", "", {0.0f, -100.0f}, {520.0f, 40.0f}, 20));
    auto* toggle = Kit::Image(*panel, "ToggleAccept", Kit::kCheckBoxSprite, {-200.0f, -170.0f}, {56.0f, 56.0f});
    toggle->SetRaycastTarget(true);
    auto* toggleButton = toggle->GetGameObject()->AddComponent<engine::Button>();
    auto* mark = Kit::Image(*toggle->GetGameObject(), "Img_Check", Kit::kCheckMarkSprite, {}, {52.0f, 52.0f});
    Kit::BodyText(*toggle->GetGameObject(), "Label", "I accept the privacy policy", {220.0f, 0.0f}, {360.0f, 50.0f}, 22);
    auto* okOn = Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -280.0f});
    auto* okOff = Kit::TextButton(*panel, "Btn_OK_Disabled", Kit::kGreyButton, "OK", {0.0f, -280.0f});
    ObjButtonOKEnabled = okOn->GetGameObject();
    ObjButtonOKDisabled = okOff->GetGameObject();
    engine::WeakRef<PopupTarnwickGDPR> self(this);
    engine::ObjectRef markRef = mark->GetGameObject();
    toggleButton->OnClick().Subscribe([self, markRef]() mutable {
        if (auto* check = self.Get()) {
            check->OnPressAccept();
            // The check mark is updated only here, after the state has changed;
            // OnToggleValueChagned itself switches just the two OK buttons.
            if (auto* m = markRef.Get()) m->SetActive(check->ToggleAccept);
        }
    });
    mark->GetGameObject()->SetActive(false);
    link->OnClick().Subscribe([self] {
        if (auto* check = self.Get()) check->OnPressOutLinkPP();
    });
    okOn->OnClick().Subscribe([self] {
        if (auto* check = self.Get()) check->OnPressOK();
    });
    ObjView = view;
    // Stays hidden until ShowView, since the check can end without ever showing it.
    view->SetActive(false);
}

}  // namespace FZ2::SystemPopups
