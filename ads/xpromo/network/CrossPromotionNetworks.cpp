#include "ads/xpromo/network/CrossPromotionNetworks.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/network/ResultData.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "engine/core/Time.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Screen.h"

namespace Voxtel::CrossPromotion::Network {

using CrossPromotion::Data::AdErrorType;
using Utils::CrossPromotionLog;
using Utils::CrossPromotionLogHandler;
using Utils::CrossPromotionUrlPolicy;

namespace Protocols {

BaseRequestData::BaseRequestData(std::string key, std::optional<std::string> userId,
                                 const Core::CrossPromotionDevice& device)
    : Key(std::move(key)),
      UserId(std::move(userId)),
      DeviceModel(device.model),
      OperationSystem(device.operatingSystem),
      ApplicationVersion(device.applicationVersion),
      SdkVersion(Core::CrossPromotionConfig::SdkVersion),
      ScreenWidth(engine::Screen::Width()),
      ScreenHeight(engine::Screen::Height()),
      TimezoneOffset(TimezoneOffsetMinutes(engine::Time::Current().UtcOffsetSeconds())) {}

int32_t BaseRequestData::TimezoneOffsetMinutes(double offsetSeconds) {
    // nearbyint rounds in the current mode: to nearest, halves to even.
    return static_cast<int32_t>(std::nearbyint(offsetSeconds / 60.0));
}

Fields BaseRequestData::ToDictionary() const {
    return {{"device_model", DeviceModel},
            {"os_version", OperationSystem},
            {"app_version", ApplicationVersion},
            {"sdk_version", SdkVersion},
            {"screen_width", std::to_string(ScreenWidth)},
            {"screen_height", std::to_string(ScreenHeight)},
            {"timezone_offset_minutes", std::to_string(TimezoneOffset)},
            {"key", Key},
            {"user_id", UserId}};
}

namespace {

// One exchange: sending from Send until its completion has been handled.
class ProtocolBase : public Core::INetworkProtocol, public std::enable_shared_from_this<ProtocolBase> {
public:
    bool IsSending() const override { return sending_; }

protected:
    bool sending_ = false;
};

std::string ErrorMessage(const std::string& error, const std::optional<std::string>& body) {
    return "Error: " + error + " / Message: " + body.value_or("");
}

// The session and the ad request: GET, then the answer read by `Read`.
template <class Result>
class QueryProtocol : public ProtocolBase {
public:
    using Reader = std::function<Result(const std::string& body)>;

    QueryProtocol(ServerNetwork::Settings settings, std::string tag, std::string url, Fields fields, int timeOut,
                  Reader read, std::function<void(const Result&)> success, Core::ErrorCallback error)
        : settings_(std::move(settings)),
          tag_(std::move(tag)),
          url_(std::move(url)),
          fields_(std::move(fields)),
          timeOut_(timeOut),
          read_(std::move(read)),
          success_(std::move(success)),
          error_(std::move(error)) {}

    void Send() override {
        sending_ = true;
        auto self = std::static_pointer_cast<QueryProtocol>(shared_from_this());
        ServerNetwork::GetRequest(
            settings_, url_, fields_, timeOut_, [self](const std::string& body) { self->OnSuccess(body); },
            [self](const std::string& error, const std::optional<std::string>& body) { self->OnError(error, body); });
    }

private:
    void OnError(const std::string& error, const std::optional<std::string>& body) {
        sending_ = false;
        if (CrossPromotionLogHandler::DebugLog)
            CrossPromotionLog::Warning("[VCrossPromotion." + tag_ + ".OnError] " + ErrorMessage(error, body));
        if (error_) error_(AdErrorType::NetworkError, ErrorMessage(error, body));
    }

    void OnSuccess(const std::string& body) {
        sending_ = false;
        if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info("[VCrossPromotion." + tag_ + ".OnSuccess] " + body);
        if (body.empty()) {
            if (error_) error_(AdErrorType::NetworkResultEmpty, "The result is empty.");
            return;
        }
        std::optional<Result> result;
        try {
            result = read_(body);
        } catch (const std::exception& e) {
            CrossPromotionLog::Error("[VCrossPromotion." + tag_ + ".OnSuccess] parsing error / Result: " + body);
            CrossPromotionLog::Error("[VCrossPromotion." + tag_ + ".OnSuccess] " + std::string(e.what()));
            if (error_) error_(AdErrorType::NetworkResultException, "Exception occured during parsing / " +
                                                                       std::string(e.what()));
            return;
        }
        if (success_) success_(*result);
    }

    ServerNetwork::Settings settings_;
    std::string tag_;
    std::string url_;
    Fields fields_;
    int timeOut_;
    Reader read_;
    std::function<void(const Result&)> success_;
    Core::ErrorCallback error_;
};

class DownloadProtocol : public ProtocolBase {
public:
    DownloadProtocol(ServerNetwork::Settings settings, std::string url, std::string file, int timeOut,
                     int64_t maxBytes, std::function<void()> success, Core::ErrorCallback error)
        : settings_(std::move(settings)),
          url_(std::move(url)),
          file_(std::move(file)),
          timeOut_(timeOut),
          maxBytes_(maxBytes),
          success_(std::move(success)),
          error_(std::move(error)) {}

    void Send() override {
        sending_ = true;
        auto self = std::static_pointer_cast<DownloadProtocol>(shared_from_this());
        ServerNetwork::DownloadRequest(
            settings_, url_, file_, timeOut_, maxBytes_, [self] { self->OnSuccess(); },
            [self](const std::string& error, const std::optional<std::string>&) { self->OnError(error); });
    }

private:
    void OnError(const std::string& error) {
        sending_ = false;
        if (CrossPromotionLogHandler::DebugLog)
            CrossPromotionLog::Warning("[VCrossPromotion.DownloadProtocol.OnError] Error: " + error + " / Message: ");
        if (error_) error_(AdErrorType::NetworkError, "Error: " + error + " / Message: ");
    }

    void OnSuccess() {
        sending_ = false;
        if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info("[VCrossPromotion.DownloadProtocol.OnSuccess] " + file_);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file_, ec)) {
            if (success_) success_();
            return;
        }
        CrossPromotionLog::Error("[VCrossPromotion.DownloadProtocol.OnSuccess] Fails to store data / Path: " + file_);
        if (error_) error_(AdErrorType::NetworkResultException, "Exception occured during saving resource");
    }

    ServerNetwork::Settings settings_;
    std::string url_;
    std::string file_;
    int timeOut_;
    int64_t maxBytes_;
    std::function<void()> success_;
    Core::ErrorCallback error_;
};

class AnalyticsProtocol : public ProtocolBase {
public:
    AnalyticsProtocol(ServerNetwork::Settings settings, std::string url, std::string logType, std::string body,
                      int timeOut)
        : settings_(std::move(settings)),
          url_(std::move(url)),
          logType_(std::move(logType)),
          body_(std::move(body)),
          timeOut_(timeOut) {}

    void Send() override {
        sending_ = true;
        auto self = std::static_pointer_cast<AnalyticsProtocol>(shared_from_this());
        ServerNetwork::PutRequest(
            settings_, url_, body_, timeOut_,
            [self](const std::string& body) {
                self->sending_ = false;
                if (CrossPromotionLogHandler::DebugLog)
                    CrossPromotionLog::Info("[VCrossPromotion.AnalyticsProtocol." + self->logType_ + "] " + body);
            },
            [self](const std::string& error, const std::optional<std::string>& body) {
                self->sending_ = false;
                if (CrossPromotionLogHandler::DebugLog)
                    CrossPromotionLog::Info("[VCrossPromotion.AnalyticsProtocol." + self->logType_ + "] " +
                                            ErrorMessage(error, body));
            });
    }

private:
    ServerNetwork::Settings settings_;
    std::string url_;
    std::string logType_;
    std::string body_;
    int timeOut_;
};

// A protocol that never went out: its address is not https.
class RefusedProtocol : public Core::INetworkProtocol {
public:
    void Send() override {}
    bool IsSending() const override { return false; }
};

bool RefuseUnlessHttps(const std::string& url, const char* what) {
    if (CrossPromotionUrlPolicy::IsHttps(url)) return false;
    CrossPromotionLog::Error(std::string("[VCrossPromotion.Network] Refused to send ") + what +
                             " to an address that is not https.");
    return true;
}

}  // namespace
}  // namespace Protocols

// ---- ServerNetwork ---------------------------------------------------------

namespace {

engine::HttpRequest Prepared(engine::HttpRequest request, const ServerNetwork::Settings& settings, int timeOut) {
    request.Timeout(timeOut);
    if (!settings.caFile.empty()) request.TrustCa(settings.caFile);
    return request;
}

// Success when the client reports no error (a status below 400, the whole
// answer received and stored).
void Deliver(const engine::HttpOperation& op, const ServerNetwork::Success& success,
             const ServerNetwork::Failure& failure, bool hasBody) {
    if (op.Succeeded()) {
        if (success) success(op.Text());
    } else if (failure) {
        failure(op.Error(), hasBody ? std::optional<std::string>(op.Text()) : std::nullopt);
    }
}

// Sends through the client while it lives; a request after it is gone fails.
void SendVia(const ServerNetwork::Settings& settings, engine::HttpRequest request, bool hasBody,
             ServerNetwork::Success success, ServerNetwork::Failure failure) {
    auto http = settings.http.lock();
    if (!http) {
        if (failure) failure("The HTTP client is gone", std::nullopt);
        return;
    }
    http->Send(std::move(request), [success, failure, hasBody](const engine::HttpOperation& op) {
        Deliver(op, success, failure, hasBody);
    });
}

}  // namespace

void ServerNetwork::GetRequest(const Settings& settings, const std::string& url, const Protocols::Fields& parameters,
                               int timeOut, Success successCallback, Failure errorCallback) {
    engine::HttpForm query;
    for (const auto& [name, value] : parameters) query.Add(name, value.value_or(""));
    std::string full = url;
    if (!query.Empty()) full += (full.find('?') == std::string::npos ? "?" : "&") + query.UrlEncoded();
    if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info("[VCrossPromotion.GetRequest] Get URl: " + full);
    auto request = Prepared(engine::HttpRequest::Get(full), settings, timeOut);
    request.MaxBodyBytes(settings.maxAnswerBytes);
    SendVia(settings, std::move(request), true, std::move(successCallback), std::move(errorCallback));
}

void ServerNetwork::DownloadRequest(const Settings& settings, const std::string& url, const std::string& file,
                                    int timeOut, int64_t maxBytes, std::function<void()> successCallback,
                                    Failure errorCallback) {
    if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info("[VCrossPromotion.GetRequest] Get URl: " + url);
    auto request = Prepared(engine::HttpRequest::Get(url), settings, timeOut);
    request.DownloadTo(file).MaxBodyBytes(maxBytes);
    SendVia(
        settings, std::move(request), false,
        [successCallback](const std::string&) {
            if (successCallback) successCallback();
        },
        std::move(errorCallback));
}

void ServerNetwork::PutRequest(const Settings& settings, const std::string& url, const std::string& json,
                               int timeOut, Success successCallback, Failure errorCallback) {
    if (CrossPromotionLogHandler::DebugLog)
        CrossPromotionLog::Info("[VCrossPromotion.PutRequest] Put URl: " + url + " / Data: " + json);
    auto request = Prepared(engine::HttpRequest::PutJson(url, json), settings, timeOut);
    request.MaxBodyBytes(settings.maxAnswerBytes);
    SendVia(settings, std::move(request), true, std::move(successCallback), std::move(errorCallback));
}

// ---- CrossPromotionNetworks --------------------------------------------

CrossPromotionNetworks::CrossPromotionNetworks(std::shared_ptr<engine::HttpClient> http,
                                               Core::CrossPromotionDevice device, std::string caFile,
                                               int64_t maxAnswerBytes)
    : settings_{http, std::move(caFile), maxAnswerBytes}, device_(std::move(device)) {
    if (!http) throw Core::InitializationContainer::Missing("HTTP client");
}

Core::NetworkProtocolPtr CrossPromotionNetworks::SendSessionProtocol(
    const std::string& url, const std::string& key, const std::optional<std::string>& userId, int timeOut,
    std::function<void(const CrossPromotion::Data::AdPlacementRatio&)> successCallback, Core::ErrorCallback errorCallback) {
    Protocols::BaseRequestData request(key, userId, device_);
    auto protocol = std::make_shared<Protocols::QueryProtocol<CrossPromotion::Data::AdPlacementRatio>>(
        settings_, "SessionProtocol", url + "/session", request.ToDictionary(), timeOut,
        [](const std::string& body) {
            const auto answer = Data::SessionResultData::Parse(body);
            return CrossPromotion::Data::AdPlacementRatio(&answer);
        },
        std::move(successCallback), std::move(errorCallback));
    protocol->Send();
    return protocol;
}

Core::NetworkProtocolPtr CrossPromotionNetworks::SendRequestProtocol(
    const std::string& url, const std::string& key, const std::optional<std::string>& userId, CrossPromotion::Data::AdType adType,
    int timeOut, std::function<void(const Core::AdTable&)> successCallback, Core::ErrorCallback errorCallback) {
    Protocols::BaseRequestData request(key, userId, device_);
    auto fields = request.ToDictionary();
    fields.emplace_back("ad_type", Utils::AdTypeUtils::ToArrayString({adType}));
    auto protocol = std::make_shared<Protocols::QueryProtocol<Core::AdTable>>(
        settings_, "RequestProtocol", url + "/request", std::move(fields), timeOut,
        [](const std::string& body) { return Data::RequestResultData::Parse(body).ToTable(); },
        std::move(successCallback), std::move(errorCallback));
    protocol->Send();
    return protocol;
}

Core::NetworkProtocolPtr CrossPromotionNetworks::SendDownloadProtocol(const std::string& url,
                                                                      const std::string& fileNameWithPath,
                                                                      int timeOut, int64_t maxBytes,
                                                                      std::function<void()> successCallback,
                                                                      Core::ErrorCallback errorCallback) {
    if (Protocols::RefuseUnlessHttps(url, "a download")) {
        if (errorCallback) errorCallback(AdErrorType::NetworkError, "Error: the address is not https / Message: ");
        return std::make_shared<Protocols::RefusedProtocol>();
    }
    auto protocol = std::make_shared<Protocols::DownloadProtocol>(settings_, url, fileNameWithPath, timeOut, maxBytes,
                                                                  std::move(successCallback), std::move(errorCallback));
    protocol->Send();
    return protocol;
}

Core::NetworkProtocolPtr CrossPromotionNetworks::SendAnalyticsProtocol(
    const std::string& url, const std::string& logType, const std::string& key, const std::string& adId,
    const std::optional<std::string>& userId, const std::optional<std::map<std::string, std::string>>& parameters,
    int timeOut) {
    Protocols::BaseRequestData request(key, userId, device_);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.ToDictionary()) {
        if (value)
            body[name] = *value;
        else
            body[name] = nullptr;
    }
    body["ad_id"] = adId;
    if (parameters) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : *parameters) params[name] = value;
        body["params"] = std::move(params);
    }
    auto protocol = std::make_shared<Protocols::AnalyticsProtocol>(
        settings_, url + "/" + logType, logType, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        timeOut);
    protocol->Send();
    return protocol;
}

Core::NetworkProtocolPtr CrossPromotionNetworks::SendAnalyticsProtocol(const std::string& url, int timeOut) {
    if (Protocols::RefuseUnlessHttps(url, "an impression postback")) return std::make_shared<Protocols::RefusedProtocol>();
    auto protocol = std::make_shared<Protocols::AnalyticsProtocol>(settings_, url + "/", "", "{}", timeOut);
    protocol->Send();
    return protocol;
}

}  // namespace Voxtel::CrossPromotion::Network
