#pragma once
// What the request queue needs from the rest of the game: the connection
// state, the device's identity, the login state, the popups it opens and
// the login it asks for. The game uses ShellNetworkEnvironment (the shell's
// services); tests hand in their own.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace FZ2::Network {

// The social-network and Apple login state the identity fields follow.
// The login services register one in the service registry under this
// interface; without it the player counts as a guest.
class ILoginIdentity {
public:
    virtual ~ILoginIdentity() = default;
    virtual bool IsFacebookLogin() const = 0;
    virtual std::string FacebookUserId() const = 0;
    virtual std::string FacebookAccessToken() const = 0;
    virtual bool IsAppleLogin() const = 0;
    virtual std::string AppleUserId() const = 0;
    virtual std::string AppleAccessToken() const = 0;
};

// Where the queue hands its traffic for the publisher's feature-service
// log (already redacted). Registered under this interface by that service.
class INetworkTrafficLog {
public:
    virtual ~INetworkTrafficLog() = default;
    virtual void Record(const std::string& endpoint, const nlohmann::ordered_json& request,
                        const nlohmann::ordered_json& answer) = 0;
};

// The start-up funnel's protocol steps ("m_json_gameinfo" requested,
// answered, failed), registered under this interface by the analytics layer.
class INetworkFunnel {
public:
    virtual ~INetworkFunnel() = default;
    virtual void LogProtocolRequest(const std::string& name) = 0;
    virtual void LogProtocolResponseSuccess(const std::string& name) = 0;
    virtual void LogProtocolResponseFail(const std::string& name) = 0;
};

class INetworkEnvironment {
public:
    virtual ~INetworkEnvironment() = default;

    virtual bool IsOnline() = 0;
    // The operating system's device identifier and the stored device id.
    virtual std::string DeviceIdentifier() = 0;
    virtual std::string StoredDeviceId() = 0;
    virtual bool IsIPhone() = 0;
    // "android", "amazon", "ios" or empty.
    virtual std::string Platform() = 0;
    virtual std::string AppVersion() = 0;
    // Null: a guest.
    virtual std::shared_ptr<ILoginIdentity> Login() = 0;

    virtual void ShowLoading(bool show) = 0;
    // The small loading circle (shown on the world map while a request is out).
    virtual void ShowLoadingCircle(bool show) = 0;
    virtual bool IsWorldMap() = 0;
    virtual void OpenConnectLost() = 0;
    // The "Notice" popup "[Error {code}] ..." (stacked).
    virtual void ShowErrorNotice(int code) = 0;
    // The device's storage is full: a queued request could not be written
    // (it is kept in memory and written when there is room).
    virtual void ShowStorageFull() = 0;
    // The deletion-pending popup with the seconds left.
    virtual void OpenDeleteAccountLeft(int64_t remainSeconds) = 0;
    // The ranking and message-centre popups refresh their loading state.
    virtual void HideBackLoading() = 0;
    virtual void ClearFirstLoading() = 0;
    // Queues a fresh login with data (AuthManager.Try_Auth(true)); false when
    // there is no login service to ask.
    virtual bool RequestLogin() = 0;
    // Whether anyone keeps the traffic log (the copies are made only then).
    virtual bool WantsTrafficLog() { return true; }
    // The funnel steps of a request: 0 queued, 1 answered, 2 failed.
    virtual void Funnel(int /*step*/, const std::string& /*name*/) {}
    // The feature service's traffic log (redacted copies).
    virtual void TrafficLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                            const nlohmann::ordered_json& answer) = 0;
};

// The shell's services: IRVManager, PopupManager, SceneManager, the login
// port and the registered ILoginIdentity / INetworkTrafficLog.
class ShellNetworkEnvironment : public INetworkEnvironment {
public:
    bool IsOnline() override;
    std::string DeviceIdentifier() override;
    std::string StoredDeviceId() override;
    bool IsIPhone() override;
    std::string Platform() override;
    std::string AppVersion() override;
    std::shared_ptr<ILoginIdentity> Login() override;
    void ShowLoading(bool show) override;
    void ShowLoadingCircle(bool show) override;
    bool IsWorldMap() override;
    void OpenConnectLost() override;
    void ShowErrorNotice(int code) override;
    void ShowStorageFull() override;
    void OpenDeleteAccountLeft(int64_t remainSeconds) override;
    void HideBackLoading() override;
    void ClearFirstLoading() override;
    bool RequestLogin() override;
    bool WantsTrafficLog() override;
    void Funnel(int step, const std::string& name) override;
    void TrafficLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                    const nlohmann::ordered_json& answer) override;
};

// The text of the "Notice" popup for an error code.
std::string ErrorNoticeText(int code);

}  // namespace FZ2::Network
