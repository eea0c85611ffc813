/*
 * Builds the age and policy form in code, reads its addresses from a settings asset and drives it
 * from button handlers, an HTTP answer and the back key. Create fills the references and then
 * calls SetUp, which gives the labels their controller, restores the saved age and applies the
 * texts. A typed age passes through OnAgeInputChanged into inputAge, and Clk_AcceptBtn checks it
 * against standAge before saving it. Results leave through Complete, which does nothing until Init
 * has stored the callback. Texts are set by tag through locale_Dic, so a label has to be
 * registered before SetLabel can reach it.
 */
#include "app/consent/PolicyManager.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/popups/PopupTemplateKit.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using Voxtel::Util::Log;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A missing asset, a root that is not an object and an absent key give an empty string silently; a
// value of another type is logged as well. Request_PolicyData and OpenUrl check for the empty
// address themselves.
std::string SettingText(const std::optional<nlohmann::json>& settings, const char* key) {
    if (!settings || !settings->is_object()) return {};
    auto it = settings->find(key);
    if (it == settings->end()) return {};
    if (!it->is_string()) {
        Log::Error(std::string("[PolicyManager] The setting ") + key + " is not text; it is left empty.");
        return {};
    }
    return it->get<std::string>();
}

// This entry goes to index 0 of lang_list, which matches ENG = 0. ApplyLanguage needs that match
// between position and lang value.
PolicyPoupLang EnglishTexts() {
    PolicyPoupLang texts;
    texts.lang = PolicyLang::ENG;
    texts.titleTxt = "Before You Play";
    texts.inputAgeTxt = "How old are you?";
    texts.descTxt = "Please enter your age and accept the Privacy Policy and the Terms of Use.";
    texts.acceptTxt = "ACCEPT";
    texts.warningMsgTxt = "Sorry, you are too young to play this game.";
    texts.exitMsgTxt = "Do you want to quit the game?";
    texts.exitTxt = "QUIT";
    texts.cancelTxt = "CANCEL";
    return texts;
}

// Adds the LocaleText to the object that holds the text and remembers it in the list. SetUp later
// walks that list to initialize the labels, so a label built without this step keeps its initial
// text.
LocaleText* Tagged(engine::GameObject& object, engine::UIText* text, const char* tag,
                   std::vector<engine::WeakRef<LocaleText>>& list) {
    auto* label = object.AddComponent<LocaleText>(tag, engine::WeakRef<engine::UIText>(text));
    list.emplace_back(label);
    return label;
}

}  // namespace

std::optional<PolicyJsonData> PolicyJsonData::Parse(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests together with valid JSON that is not an object, such as a bare number or an
    // array.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    PolicyJsonData data;
    // An absent key or a value such as "1" or 1.0 leaves the default in place. For ad_enabled that
    // default is 0, so Request_PolicyData then does not show the form.
    auto integer = [&root](const char* key, int& out) {
        auto it = root.find(key);
        if (it != root.end() && it->is_number_integer()) out = it->get<int>();
    };
    auto text = [&root](const char* key, std::string& out) {
        auto it = root.find(key);
        if (it != root.end() && it->is_string()) out = it->get<std::string>();
    };
    integer("pkid", data.pkid);
    text("app_id", data.app_id);
    text("platform", data.platform);
    integer("ad_enabled", data.ad_enabled);
    text("admob_max_rating", data.admob_max_rating);
    text("param_1", data.param_1);
    text("param_2", data.param_2);
    text("param_3", data.param_3);
    return data;
}

PolicyManager* PolicyManager::Create(engine::GameObject* parent) {
    using Kit = PopupTemplateKit;
    auto* root = engine::GameObject::Create("PolicyManager", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(200);  // above the popups
    // Added before the widgets, because the Tagged calls fill its LocaleTexts and the click
    // handlers capture it.
    auto* gate = root->AddComponent<PolicyManager>();

    // The family form.
    auto* form = root->CreateChild("FamilyPopup");
    form->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = form->CreateChild("Black_Image");
    auto* black = backdrop->AddComponent<engine::UIImage>();
    black->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    // As a raycast target the full-screen image takes the clicks that would otherwise reach what
    // lies behind the form.
    black->SetRaycastTarget(true);
    // A starting size; SetUp replaces it with the current screen size.
    backdrop->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {}, {640.0f, 960.0f});

    constexpr engine::Vec2 kPanelSize{560.0f, 640.0f};
    auto* panel = Kit::Panel(*form, kPanelSize);
    auto* title = Kit::Title(*panel, "");
    Tagged(*title->GetGameObject(), title, "title", gate->LocaleTexts);
    auto* ageLabel = Kit::BodyText(*panel, "Input_Age", "", {0.0f, 170.0f}, {460.0f, 50.0f}, 32);
    Tagged(*ageLabel->GetGameObject(), ageLabel, "input_age", gate->LocaleTexts);

    auto* box = Kit::Image(*panel, "Age_InputField", "UI_Counter", {0.0f, 100.0f}, {220.0f, 70.0f});
    box->SetDrawMode(engine::SpriteDrawMode::Sliced);
    box->SetRaycastTarget(true);
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    field->SetContentType(engine::InputContentType::IntegerNumber);
    // Three characters are enough for maxAge 150. Values such as 999 can still be typed and are
    // rejected by the range check in OnAgeInputChanged.
    field->SetCharacterLimit(3);
    auto* typed = Kit::BodyText(*box->GetGameObject(), "Text", "", {}, {200.0f, 60.0f}, 36);
    Kit::StyleLabel(*typed, 36);
    field->SetTextComponent(typed);

    auto* desc = Kit::BodyText(*panel, "Policy_Desc", "", {0.0f, -10.0f}, {470.0f, 120.0f}, 26);
    Tagged(*desc->GetGameObject(), desc, "policy_desc", gate->LocaleTexts);

    // The two link buttons share a row: 230 wide and centred at -125 and 125, they span -240 to
    // -10 and 10 to 240, inside the panel's half width of 280. Their captions are fixed here and
    // carry no tag, so ApplyLanguage does not change them.
    auto* privacy = Kit::TextButton(*panel, "Btn_PrivacyPolicy", Kit::kBlueButton, "Privacy Policy", {-125.0f, -115.0f},
                                    {230.0f, 64.0f});
    privacy->OnClick().Subscribe([gate] { gate->Clk_PrivatePolicyText(); });
    auto* terms = Kit::TextButton(*panel, "Btn_TermsOfUse", Kit::kBlueButton, "Terms of Use", {125.0f, -115.0f},
                                  {230.0f, 64.0f});
    terms->OnClick().Subscribe([gate] { gate->Clk_TermsOfUseText(); });
    for (auto* link : {privacy, terms})
        if (auto* label = link->GetGameObject()->FindChild("Text")) label->GetComponent<engine::UIText>()->SetFontSize(26);

    // The caption starts empty and is filled by ApplyLanguage through the "accept" tag.
    auto* accept = Kit::TextButton(*panel, "Btn_Accept", Kit::kGreenButton, "", {0.0f, -225.0f}, {260.0f, 84.0f});
    auto* acceptLabel = accept->GetGameObject()->FindChild("Text")->GetComponent<engine::UIText>();
    Tagged(*acceptLabel->GetGameObject(), acceptLabel, "accept", gate->LocaleTexts);
    accept->OnClick().Subscribe([gate] { gate->Clk_AcceptBtn(); });

    // The exit popup.
    auto* exitPopup = root->CreateChild("ExitPopup");
    exitPopup->AddComponent<engine::RectTransform>()->Stretch();
    auto* exitBackdrop = exitPopup->CreateChild("ExitPopup_Black_Image");
    auto* exitBlack = exitBackdrop->AddComponent<engine::UIImage>();
    exitBlack->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    exitBlack->SetRaycastTarget(true);
    exitBackdrop->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {}, {640.0f, 960.0f});
    constexpr engine::Vec2 kExitSize{500.0f, 340.0f};
    auto* exitPanel = Kit::Panel(*exitPopup, kExitSize);
    auto* exitMsg = Kit::BodyText(*exitPanel, "ExitMsg_Txt", "", {0.0f, 50.0f}, {420.0f, 140.0f});
    Tagged(*exitMsg->GetGameObject(), exitMsg, "exitmsg_txt", gate->LocaleTexts);
    auto* cancel = Kit::TextButton(*exitPanel, "Btn_Cancel", Kit::kRedButton, "", {-110.0f, -100.0f});
    auto* cancelLabel = cancel->GetGameObject()->FindChild("Text")->GetComponent<engine::UIText>();
    Tagged(*cancelLabel->GetGameObject(), cancelLabel, "cancel_txt", gate->LocaleTexts);
    cancel->OnClick().Subscribe([gate] { gate->Clk_CloseExitPopup(); });
    auto* quit = Kit::TextButton(*exitPanel, "Btn_Exit", Kit::kGreenButton, "", {110.0f, -100.0f});
    auto* quitLabel = quit->GetGameObject()->FindChild("Text")->GetComponent<engine::UIText>();
    Tagged(*quitLabel->GetGameObject(), quitLabel, "exit_txt", gate->LocaleTexts);
    quit->OnClick().Subscribe([gate] { gate->Clk_Exit(); });
    // Hidden until Update sees the back key. The labels stay reachable by tag in the meantime,
    // since SetLabel does not look at the active state.
    exitPopup->SetActive(false);

    auto settings = engine::Settings::Load(kSettingsAsset);
    gate->requestDataUrl = SettingText(settings, "request_data_url");
    gate->privatePolicyUrl = SettingText(settings, "private_policy_url");
    gate->termsOfUseUrl = SettingText(settings, "terms_of_use_url");
    gate->lang_list = {EnglishTexts()};
    gate->familyPopup_Go = form;
    gate->black_Image = black;
    gate->age_inputField = field;
    gate->background_Sprite = "Title_Background";
    gate->acceptBtn_Normal_Sprite = Kit::kGreenButton;
    gate->acceptBtn_Disable_Sprite = Kit::kGreyButton;
    gate->accept_Btn = accept;
    gate->accept_Text = acceptLabel;
    gate->exitPopup_Go = exitPopup;
    gate->ExitPopup_black_Image = exitBlack;
    // Has to come last: SetUp reads the references, sprites, lang_list and LocaleTexts assigned
    // above. No completion is reported from here, as the callbacks arrive later with Init.
    gate->SetUp();
    return gate;
}

void PolicyManager::SetUp() {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (auto* black = black_Image.Get()) {
        black->Rect()->SetSizeDelta(screen);
        if (!background_Sprite.empty()) {
            black->SetSprite(background_Sprite);
            // The image colour multiplies the sprite, so the black tint from Create would hide the
            // background; white shows it in its own colours. Without a sprite the backdrop stays
            // plain black.
            black->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    if (auto* exitBlack = ExitPopup_black_Image.Get()) exitBlack->Rect()->SetSizeDelta(screen);
    // The button starts disabled and stays so until OnAgeInputChanged reads an age in range.
    if (accept_Btn && !acceptBtn_Normal_Sprite.empty()) SetAcceptBtnStatus(false);
    if (!uiFont) uiFont = LocaleFont{};
    if (auto* field = age_inputField.Get()) {
        // The handler holds a weak reference, so a change raised after the gate is gone does
        // nothing.
        engine::WeakRef<engine::Component> self(this);
        field->OnValueChanged().Subscribe([self](const std::string& text) {
            if (auto* gate = self.Get()) static_cast<PolicyManager*>(gate)->OnAgeInputChanged(text);
        });
    }
    acceptText_Nomal_Ouline_Color.a = 1.0f;
    acceptText_Disable_Ouline_Color.a = 1.0f;
    // The saved age goes into inputAge but not into the box. With nothing saved it is 0, and
    // IsAllowedAge is then false for the default standAge of 13.
    inputAge = GetSavedAge();
    // This shared_ptr shares ownership with the component while pointing at its
    // ILocaleTextController base. Building one from the raw pointer alone would create a second
    // owner and a double delete.
    std::shared_ptr<ILocaleTextController> controller(SharedComponent(), static_cast<ILocaleTextController*>(this));
    for (const auto& text : LocaleTexts)
        if (auto* label = text.Get()) label->Initialize(controller);
    // Runs after the loop, because SetLabel silently skips tags that are not yet in locale_Dic.
    ApplyLanguage();
}

void PolicyManager::Start() {
    if (auto* form = familyPopup_Go.Get()) form->SetActive(false);
}

// Keys are lower-cased here and in FindText, so "Title" and "title" name one entry. An entry stays
// in the map after its label is destroyed, so a new label under that tag takes its place only with
// `update` set.
bool PolicyManager::RegisterTextTag(const std::string& tag, LocaleText* text, bool update) {
    const std::string key = Lower(tag);
    auto it = locale_Dic.find(key);
    if (it == locale_Dic.end()) {
        locale_Dic.emplace(key, engine::WeakRef<LocaleText>(text));
        return true;
    }
    if (!update) return false;
    it->second = text;
    return true;
}

// Gives null both for an unknown tag and for a label that no longer exists.
LocaleText* PolicyManager::FindText(std::string_view tag) const {
    auto it = locale_Dic.find(Lower(tag));
    return it == locale_Dic.end() ? nullptr : it->second.Get();
}

// The callbacks are stored before Complete uses them, and the form is hidden first, so the
// completion callback already finds it closed.
void PolicyManager::Init(CompleteCallback callbackOnInitComplete, std::function<void()> callbackOnClickExitEvent) {
    callback_OnComplete = std::move(callbackOnInitComplete);
    callback_OnClickExitEvent = std::move(callbackOnClickExitEvent);
    if (auto* form = familyPopup_Go.Get()) form->SetActive(false);
    Complete(false, 0, std::nullopt);
}

// The callback is kept after the call, so it can run more than once: first from Init, and again if
// Request_PolicyData or the accept button completes later.
void PolicyManager::Complete(bool success, int age, const std::optional<PolicyJsonData>& data) {
    if (callback_OnComplete) callback_OnComplete(success, age, data);
}

void PolicyManager::Request_PolicyData() {
    if (requestDataUrl.empty()) {
        Log::Warning("[PolicyManager] No policy-data address is set.");
        Complete(false, 0, std::nullopt);
        return;
    }
    auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>();
    // The HTTP system is added on first use when the engine does not have one yet.
    if (!http) {
        engine::Engine::Instance().AddSystem(std::make_shared<engine::HttpSystem>());
        http = engine::Engine::Instance().GetSystem<engine::HttpSystem>();
    }
    // The answer can arrive after the gate is destroyed; the weak reference lets the handler drop
    // it.
    engine::WeakRef<engine::Component> self(this);
    auto request = engine::HttpRequest::PostForm(
        requestDataUrl, engine::HttpForm().Add("app_id", kBundleIdentifier).Add("platform", "google"));
    http->Client().Send(std::move(request), [self](const engine::HttpOperation& operation) {
        auto* gate = static_cast<PolicyManager*>(self.Get());
        if (!gate) return;
        const std::string answer = operation.Text();
        // An answer of two characters or fewer, such as "{}", carries no data. It skips parsing
        // and completes as a failure without a log line.
        if (operation.Succeeded() && answer.size() > 2) {
            std::string error;
            if (auto data = PolicyJsonData::Parse(answer, error)) {
                // Stored before the branches, because Clk_AcceptBtn passes policyData on later and
                // GetAdGrade reads it.
                gate->policyData = data;
                if (IsAcceptPolicy()) {
                    // Reports standAge here, not the age the player saved.
                    gate->Complete(true, gate->standAge, gate->policyData);
                    return;
                }
                // Showing the form returns without completing; the result follows when the player
                // accepts. Any other ad_enabled value falls through to the failure below.
                if (data->ad_enabled == 1) {
                    if (auto* form = gate->familyPopup_Go.Get()) form->SetActive(true);
                    return;
                }
            } else {
                Log::Error("[PolicyManager] The policy data could not be read: " + error);
            }
        } else if (!operation.Succeeded()) {
            Log::Warning("[PolicyManager] The policy-data request failed: " + operation.Error());
        }
        gate->Complete(false, 0, std::nullopt);
    });
}

bool PolicyManager::IsAcceptPolicy() { return engine::Preferences::GetInt(ACCEPT_POLICY_KEY, 0) == 1; }

int PolicyManager::GetSavedAge() { return engine::Preferences::GetInt(INPUT_VALUE_KEY, 0); }

void PolicyManager::SetAcceptBtnStatus(bool enable) {
    auto* button = accept_Btn.Get();
    if (!button) return;
    button->SetInteractable(enable);
    if (auto* image = button->GetComponent<engine::UIImage>()) {
        const std::string& sprite = enable ? acceptBtn_Normal_Sprite : acceptBtn_Disable_Sprite;
        if (!sprite.empty()) image->SetSprite(sprite);
    }
    // The outline colour changes only on a label that already has an outline, and its width is
    // kept.
    if (auto* label = accept_Text.Get(); label && label->Style().outlineWidth > 0)
        label->SetOutline(enable ? acceptText_Nomal_Ouline_Color : acceptText_Disable_Ouline_Color,
                          label->Style().outlineWidth);
}

// The age must use up the whole text: "12" gives 12, while "12a" stops after two characters and
// counts as unreadable. std::stoi throws when there is no number or it overflows, and both end in
// the same branch. Unreadable text resets inputAge to 0, but an empty box leaves it as it was, so
// clearing the field keeps the saved age.
void PolicyManager::OnAgeInputChanged(const std::string& text) {
    int age = 0;
    bool readable = !text.empty();
    if (readable) {
        try {
            size_t used = 0;
            age = std::stoi(text, &used);
            readable = used == text.size();
        } catch (...) {
            readable = false;
        }
    }
    if (!readable) {
        if (!text.empty()) inputAge = 0;
        SetAcceptBtnStatus(false);
        return;
    }
    inputAge = age;
    // This range only enables the button. With the defaults, 0 and 151 disable it, while 8 enables
    // it and is then turned down by Clk_AcceptBtn, since standAge is 13.
    SetAcceptBtnStatus(minAge <= age && age <= maxAge);
    // Brings back the normal description after a refused age had replaced it with the warning.
    if (langData) SetLabel("policy_desc", langData->descTxt, normalMsgColor);
}

// An index outside lang_list leaves the labels and langData untouched. With the single English
// entry, uiLang 1 stops at this first check.
void PolicyManager::ApplyLanguage() {
    if (uiLang < 0 || uiLang >= static_cast<int>(lang_list.size())) return;
    langData = lang_list[static_cast<size_t>(uiLang)];
    if (static_cast<int>(langData->lang) != uiLang) return;
    SetLabel("title", langData->titleTxt);
    SetLabel("input_age", langData->inputAgeTxt);
    SetLabel("policy_desc", langData->descTxt, normalMsgColor);
    SetLabel("accept", langData->acceptTxt);
    SetLabel("exitmsg_txt", langData->exitMsgTxt);
    SetLabel("cancel_txt", langData->cancelTxt);
    SetLabel("exit_txt", langData->exitTxt);
}

void PolicyManager::SetLabel(std::string_view tag, const std::string& text) {
    if (auto* label = FindText(tag)) label->SetText(text);
}

void PolicyManager::SetLabel(std::string_view tag, const std::string& text, engine::Color color) {
    if (auto* label = FindText(tag)) {
        label->SetText(text);
        label->SetColor(color);
    }
}

// An age below standAge, for example 10 against 13, shows the warning, keeps the form open and
// saves nothing, so the player can type again. An age of 13 is saved and completes with true.
void PolicyManager::Clk_AcceptBtn() {
    GameStartDatas::IsAllowAge = inputAge >= standAge;
    if (!GameStartDatas::IsAllowAge) {
        if (langData) SetLabel("policy_desc", langData->warningMsgTxt, warningMsgColor);
        return;
    }
    // Disabled first, so that a second press does not complete again.
    SetAcceptBtnStatus(false);
    engine::Preferences::SetInt(INPUT_VALUE_KEY, inputAge);
    engine::Preferences::SetInt(ACCEPT_POLICY_KEY, 1);
    // Written out before Complete, so a callback that asks IsAcceptPolicy or GetSavedAge gets the
    // new answer.
    engine::Preferences::Save();
    if (auto* form = familyPopup_Go.Get()) form->SetActive(false);
    Complete(true, inputAge, policyData);
}

void PolicyManager::OpenUrl(const std::string& url) {
    if (url.empty()) {
        Log::Warning("[PolicyManager] No address is set for this page.");
        return;
    }
    // SDL_OpenURL returns 0 on success.
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("[PolicyManager] The browser could not open " + url);
}

void PolicyManager::Clk_PrivatePolicyText() { OpenUrl(privatePolicyUrl); }
void PolicyManager::Clk_TermsOfUseText() { OpenUrl(termsOfUseUrl); }

void PolicyManager::Clk_CloseExitPopup() {
    if (auto* popup = exitPopup_Go.Get()) popup->SetActive(false);
}

void PolicyManager::Clk_Exit() { engine::Engine::Instance().Quit(); }

bool PolicyManager::IsFormShown() const {
    auto* form = familyPopup_Go.Get();
    return form && form->ActiveSelf();
}

bool PolicyManager::IsExitPopupShown() const {
    auto* popup = exitPopup_Go.Get();
    return popup && popup->ActiveSelf();
}

// The exit callback runs before isUseExitPoup is read, so it runs even when the popup is switched
// off, and it can itself change that flag for this press. The texts are set again from langData
// before the popup is shown.
void PolicyManager::Update() {
    // Once per press of the back key (a held key is not pressed again).
    if (!engine::InputSystem::Current().BackKeyDown()) return;
    if (callback_OnClickExitEvent) callback_OnClickExitEvent();
    if (isUseExitPoup) {
        if (auto* popup = exitPopup_Go.Get()) {
            if (langData) {
                SetLabel("exitmsg_txt", langData->exitMsgTxt);
                SetLabel("cancel_txt", langData->cancelTxt);
                SetLabel("exit_txt", langData->exitTxt);
            }
            popup->SetActive(true);
        }
    }
}
