#pragma once
// The maker's own privacy-consent check for players in the EU and EEA,
// ready for a caller (the boot uses the consent SDK's check instead):
//
//   PopupTarnwickGDPR::Instance(parent)->CheckGDPR(firstUser, "google", "1.0.0", [] { ... });
//
// It finds the player's country with an IP-geolocation service, asks the
// maker's common server ("/common/gdpr_info") whether this device must see
// the consent popup, shows it when told to, and remembers the agreement in
// the preference "PPAgree". The callback runs once when the check is done,
// whatever happened; the component then destroys itself.
//
// Faults: a failed or unreadable location lookup counts as inside the EU
// (the server is asked); a failed or empty status answer closes without
// storing anything, so the next check asks again. Both requests have a
// time-out. The addresses and the service key are settings: the settings
// asset "Consent" with "GeoLocationURL", "GeoLocationKey",
// "CommonServerURL", "PrivacyPolicyURL" and "CaFile".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class HttpOperation;
class UIText;
}  // namespace engine

namespace FZ2::SystemPopups {

class PopupTarnwickGDPR : public engine::Component {
public:
    static constexpr const char* SavePPKey = "PPAgree";
    static constexpr double kRequestTimeoutSeconds = 10.0;
    static const std::vector<std::string>& listEUCountryCode();

    struct Settings {
        std::string geoLocationUrl;  // "https://host:port" of the geolocation service
        std::string geoLocationKey;
        std::string commonServerUrl;  // "https://host:port" of the maker's common server
        std::string privacyPolicyUrl;
        std::string caFile;
        static Settings Load();
    };

    // The check's component under `parent` (made when there is none).
    static PopupTarnwickGDPR* Instance(engine::GameObject& parent);

    engine::ObjectRef ObjView;
    engine::WeakRef<engine::UIText> TextDesc1, TextDesc2, TextOutLinkPP;
    engine::ObjectRef ObjButtonOKEnabled, ObjButtonOKDisabled;
    bool ToggleAccept = false;
    std::string cuntryCode;
    std::string sAppVersion, sStoreMarket;
    std::function<void()> callbackAfterClose;
    Settings settings;
    // Where the app events of the popup go ("GDPR_POPUP" with region,
    // storeMarket, appVersion and step "open" or "agree"); none logs them.
    std::function<void(const std::string& step)> sendEvent;
    // The device's unique identifier sent to the maker's server.
    std::function<std::string()> deviceId;

    void CheckGDPR(bool firstUser, const std::string& storeMarket, const std::string& appVersion,
                   std::function<void()> callback);
    void OnPressAccept();
    void OnToggleValueChagned(bool isOn);
    void OnPressOutLinkPP();
    void OnPressOK();

    // Whether the maker's answer shows the popup.
    static bool ShowsPopup(int status, bool firstUser) { return status == 2 || (status == 1 && firstUser); }

private:
    void LocationStep();
    void OnLocation(const engine::HttpOperation& op);
    void StatusStep();
    void OnStatus(const engine::HttpOperation& op);
    void ShowView(const std::string& text1, const std::string& text2);
    void ShowOkLook();
    void Close();
    void Event(const std::string& step);
    void BuildView();

    bool firstUser_ = false;
    bool closed_ = false;
};

}  // namespace FZ2::SystemPopups
