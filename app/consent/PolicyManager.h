#pragma once
// The age and policy gate of the boot scene: a full-screen family form
// where the player types an age and accepts the privacy policy and the
// terms of use, an exit confirmation on the back key, texts per interface
// language, and a request to the policy-data endpoint that says whether the
// gate applies to this application.
//
// On the boot road Init hides the form and answers at once that the check
// did not succeed (false, age 0, no policy data); the boot then goes on.
// The form, its texts and the policy-data request are still built, since
// the scene may bind Request_PolicyData, the accept button and the exit
// popup.
//
//   auto* gate = PolicyManager::Create(bootSceneObject);
//   gate->Init([](bool ok, int age, const std::optional<PolicyJsonData>& data) { ... }, nullptr);
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/LocaleText.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class InputField;
class UIImage;
class UIText;
}  // namespace engine

enum class PolicyLang { ENG = 0, KOR = 1 };

// One interface language's texts (the name keeps its historical spelling).
struct PolicyPoupLang {
    PolicyLang lang = PolicyLang::ENG;
    std::string titleTxt, inputAgeTxt, descTxt, acceptTxt, warningMsgTxt, exitMsgTxt, exitTxt, cancelTxt;
};

// The policy-data answer.
struct PolicyJsonData {
    int pkid = 0;
    std::string app_id;
    std::string platform;
    int ad_enabled = 0;
    std::string admob_max_rating;
    std::string param_1, param_2, param_3;

    // None, with `error` set, for text that is not such a JSON object.
    // Members of the wrong kind keep their defaults.
    static std::optional<PolicyJsonData> Parse(std::string_view json, std::string& error);
};

class PolicyManager : public engine::Component, public ILocaleTextController {
public:
    using CompleteCallback = std::function<void(bool success, int age, const std::optional<PolicyJsonData>& data)>;

    static constexpr const char* ACCEPT_POLICY_KEY = "PolicyMgr_Accept_Policy_key";
    static constexpr const char* INPUT_VALUE_KEY = "PolicyMgr_Save_Age_key";
    // The settings asset with the three addresses ("request_data_url",
    // "private_policy_url", "terms_of_use_url"; empty by default).
    static constexpr const char* kSettingsAsset = "Policy";
    static constexpr const char* kBundleIdentifier = "com.tarnwick.frimpo2m";

    // Builds the form and the exit popup on a canvas under `parent` (the
    // active scene when null), sets the gate up and returns it.
    static PolicyManager* Create(engine::GameObject* parent);

    // ---- Settings ------------------------------------------------------
    int standAge = 13;  // the youngest accepted age
    int minAge = 1;     // the input range that enables the accept button
    int maxAge = 150;
    std::string requestDataUrl, privatePolicyUrl, termsOfUseUrl;
    std::optional<LocaleFont> uiFont;  // the built-in font when unset
    engine::Color normalMsgColor{0.35f, 0.23f, 0.12f, 1.0f};
    engine::Color warningMsgColor{0.86f, 0.16f, 0.12f, 1.0f};
    int uiLang = static_cast<int>(PolicyLang::ENG);
    bool isUseExitPoup = true;
    std::vector<PolicyPoupLang> lang_list;

    // ---- References ----------------------------------------------------
    engine::ObjectRef familyPopup_Go;
    engine::WeakRef<engine::UIImage> black_Image;
    engine::WeakRef<engine::InputField> age_inputField;
    std::string background_Sprite, acceptBtn_Normal_Sprite, acceptBtn_Disable_Sprite;
    engine::WeakRef<engine::Button> accept_Btn;
    engine::WeakRef<engine::UIText> accept_Text;
    engine::Color acceptText_Nomal_Ouline_Color{0.16f, 0.36f, 0.12f, 1.0f};
    engine::Color acceptText_Disable_Ouline_Color{0.35f, 0.35f, 0.37f, 1.0f};
    engine::ObjectRef exitPopup_Go;
    engine::WeakRef<engine::UIImage> ExitPopup_black_Image;
    std::vector<engine::WeakRef<LocaleText>> LocaleTexts;

    // ---- State ---------------------------------------------------------
    int inputAge = 0;
    std::optional<PolicyJsonData> policyData;
    std::optional<PolicyPoupLang> langData;

    // Keeps both callbacks, hides the form and calls
    // callbackOnInitComplete(false, 0, nothing) before returning.
    void Init(CompleteCallback callbackOnInitComplete, std::function<void()> callbackOnClickExitEvent);
    // Posts "app_id" and "platform" to the endpoint: an accepted policy
    // completes with (true, standAge, data); ad_enabled 1 shows the form;
    // anything else (failure, a short or unreadable answer) completes with
    // (false, 0, nothing).
    void Request_PolicyData();

    // Adds a tag (lower-cased) when absent; replaces it when `update`;
    // false when it was left as it was.
    bool RegisterTextTag(const std::string& tag, LocaleText* text, bool update = false);
    void RegisterText(const std::string& tag, LocaleText* text, bool update = false) override {
        RegisterTextTag(tag, text, update);
    }
    LocaleFont UIFont() const override { return uiFont.value_or(LocaleFont{}); }
    // The label registered under a tag (any case); null when none.
    LocaleText* FindText(std::string_view tag) const;

    std::string GetAdGrade() const { return policyData ? policyData->admob_max_rating : "G"; }
    static bool IsAcceptPolicy();
    bool IsAllowedAge() const { return inputAge >= standAge; }
    static int GetSavedAge();

    // ---- Controls ------------------------------------------------------
    void Clk_AcceptBtn();
    void Clk_PrivatePolicyText();
    void Clk_TermsOfUseText();
    void Clk_CloseExitPopup();
    void Clk_Exit();

    void SetAcceptBtnStatus(bool enable);
    // The age box changed (algorithm of the form).
    void OnAgeInputChanged(const std::string& text);
    // Sets the labels from lang_list[uiLang].
    void ApplyLanguage();
    // The set-up a scene editor's object gets when it is created (Create
    // calls it once the references are set).
    void SetUp();

    bool IsFormShown() const;
    bool IsExitPopupShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    void SetLabel(std::string_view tag, const std::string& text);
    void SetLabel(std::string_view tag, const std::string& text, engine::Color color);
    void Complete(bool success, int age, const std::optional<PolicyJsonData>& data);
    static void OpenUrl(const std::string& url);

    std::map<std::string, engine::WeakRef<LocaleText>, std::less<>> locale_Dic;
    CompleteCallback callback_OnComplete;
    std::function<void()> callback_OnClickExitEvent;
};
