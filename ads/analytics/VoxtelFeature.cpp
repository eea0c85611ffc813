#include "ads/analytics/VoxtelFeature.h"

#include "ads/game/AdsDataMgr.h"
#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/core/LogListeners.h"
#include "engine/http/HttpClient.h"
#include "net/queue/Redaction.h"

using Voxtel::Util::Log;

namespace Voxtel {

namespace {

using Json = nlohmann::ordered_json;

// Set while this service builds or sends an entry on this thread: the error
// lines written meanwhile are its own and are not forwarded.
thread_local bool insideTimeline = false;

struct InsideTimeline {
    InsideTimeline() : previous(insideTimeline) { insideTimeline = true; }
    ~InsideTimeline() { insideTimeline = previous; }
    bool previous;
};

std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool ReadBool(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

}  // namespace

Json VoxtelFeatureContext::ToJson() const {
    return {{"origin", origin},   {"container", container}, {"uid", uid},
            {"id_device", id_device}, {"id_apple", id_apple}, {"id_fb", id_fb},
            {"game", game},       {"platform", platform},   {"country", country},
            {"server_type", server_type}, {"user_type", user_type}, {"name", name},
            {"device", device},   {"version", version}};
}

VoxtelFeatureContext VoxtelFeatureContext::From(const FZ2::Ports::VoxtelFeatureContext& boot) {
    VoxtelFeatureContext c;
    c.game = boot.game;
    c.uid = boot.uid;
    c.id_device = boot.id_device;
    c.id_fb = boot.id_fb;
    c.id_apple = boot.id_apple;
    c.device = boot.device;
    c.version = boot.version;
    c.name = boot.name;
    c.user_type = boot.user_type;
    c.platform = boot.platform;
    return c;
}

VoxtelFeatureSettings VoxtelFeatureSettings::Load() {
    const auto backend = FZ2::AdsBackendSettings::Load();
    VoxtelFeatureSettings s;
    s.liveUrl = backend.liveUrl;
    s.devUrl = backend.devUrl;
    s.timeoutSeconds = backend.timeoutSeconds;
    s.live = StaticSet::IS_LIVE_SERVER;
    s.caFile = BuildSet::ServerCAFile;
    return s;
}

std::optional<VoxtelFeatureData> ReadFeatureDocument(const std::string& body, std::string& error) {
    const Json root = Json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto res = root.find("res");
    if (res == root.end() || !res->is_object()) {
        error = "the answer has no \"res\" object";
        return std::nullopt;
    }
    try {
        VoxtelFeatureData data;
        auto timeline = res->find("timeline");
        if (timeline != res->end() && !timeline->is_null()) {
            if (!timeline->is_object()) throw std::runtime_error("\"timeline\" is not an object");
            data.timeline = VoxtelTimelineData{ReadBool(*timeline, "allow"), ReadBool(*timeline, "aggressive")};
        }
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

VoxtelFeature::VoxtelFeature(VoxtelFeatureSettings settings, HttpProvider http)
    : settings_(std::move(settings)), http_(std::move(http)) {}

VoxtelFeature::~VoxtelFeature() {
    *alive_ = false;
    if (logListener_ != 0) engine::LogListeners::Remove(logListener_);
}

std::string VoxtelFeature::GetServerUrl(VoxtelFeatureContext& context) const {
    context.server_type = settings_.live ? VoxtelFeatureContext::TYPE_LIVE : VoxtelFeatureContext::TYPE_DEV;
    return settings_.live ? settings_.liveUrl : settings_.devUrl;
}

std::string VoxtelFeature::LoadInfoQuery(const VoxtelFeatureContext& c) {
    engine::HttpForm query;
    query.Add("game", c.game)
        .Add("name", c.name)
        .Add("platform", c.platform)
        .Add("server_type", c.server_type)
        .Add("uid", c.uid)
        .Add("id_fb", c.id_fb)
        .Add("id_apple", c.id_apple)
        .Add("id_device", c.id_device)
        .Add("device", c.device)
        .Add("version", c.version)
        .Add("user_type", c.user_type);
    return query.UrlEncoded();
}

void VoxtelFeature::INIT(const FZ2::Ports::VoxtelFeatureContext& context) {
    if (isLoaded_) return;
    context_ = VoxtelFeatureContext::From(context);
    context_.platform = VoxtelFeatureContext::SOURCE_MOBILE;
    initialized_ = true;
}

void VoxtelFeature::LOAD_INFO(std::function<void()> onLoad, std::function<void(const std::string& error)> onError) {
    auto fail = [onError](const std::string& error) {
        if (onError) onError(error);
    };
    if (isLoaded_) {
        if (onLoad) onLoad();
        return;
    }
    if (!initialized_) return fail("the feature service was not given its context");
    if (loading_) return fail("the switches are already being loaded");
    auto http = http_ ? http_() : nullptr;
    if (!http) {
        Log::Warning("[VoxtelFeature] No HTTP client: the switches cannot be loaded.");
        return fail("no HTTP client");
    }
    const std::string base = GetServerUrl(context_);
    if (base.empty()) return fail("the feature service has no address");
    const std::string url = base + "loadInfo";
    engine::HttpRequest request = engine::HttpRequest::Get(url + "?" + LoadInfoQuery(context_));
    request.Timeout(settings_.timeoutSeconds);
    if (!settings_.caFile.empty()) request.TrustCa(settings_.caFile);
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    http->Send(std::move(request), [this, alive, onLoad, fail](const engine::HttpOperation& op) {
        auto isAlive = alive.lock();
        if (!isAlive || !*isAlive) return;
        loading_ = false;
        // Any answer with a body is delivered, whatever its status.
        const bool delivered = (op.Result() == engine::HttpResult::Success ||
                                op.Result() == engine::HttpResult::ProtocolError) &&
                               !op.Text().empty();
        OnLoadInfo(delivered, op.Text());
        if (isLoaded_) {
            if (onLoad) onLoad();
        } else {
            fail(delivered ? "the answer is not a feature document" : "the feature service did not answer");
        }
    });
}

void VoxtelFeature::OnLoadInfo(bool delivered, const std::string& body) {
    if (!delivered) return;
    std::string error;
    auto data = ReadFeatureDocument(body, error);
    if (!data) {
        Log::Error("[VoxtelFeature] loadInfo: " + error);
        return;
    }
    info_ = *data;
    active_ = info_.timeline.has_value();
    allow_ = active_ && info_.timeline->allow;
    aggressive_ = active_ && info_.timeline->aggressive;
    isLoaded_ = true;
    InstallErrorHook();
}

void VoxtelFeature::InstallErrorHook() {
    if (logListener_ != 0) return;
    std::weak_ptr<std::mutex> mutex = pendingMutex_;
    std::weak_ptr<std::deque<std::string>> pending = pendingErrors_;
    logListener_ = engine::LogListeners::Add([mutex, pending](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error || insideTimeline) return;
        auto m = mutex.lock();
        auto queue = pending.lock();
        if (!m || !queue) return;
        std::lock_guard lock(*m);
        if (queue->size() >= PendingErrorLimit) queue->pop_front();
        queue->emplace_back(text);
    });
}

void VoxtelFeature::Tick() {
    std::deque<std::string> errors;
    {
        std::lock_guard lock(*pendingMutex_);
        errors.swap(*pendingErrors_);
    }
    for (const auto& message : errors) ClientError(message);
}

void VoxtelFeature::ClientError(const std::string& message) {
    InsideTimeline guard;
    try {
        const Json request = {{"log", FZ2::Network::RedactText(message)}, {"stack", ""}};
        if (isLoaded_)
            SendTimelineLog(ClientErrorEndpoint, request, Json::object());
        else
            KeepTimelineLog(ClientErrorEndpoint, request, Json::object());
    } catch (const std::exception& e) {
        Log::Error(std::string("[VoxtelFeature] A client error could not be logged: ") + e.what());
    }
}

void VoxtelFeature::Record(const std::string& endpoint, const Json& request, const Json& answer) {
    InsideTimeline guard;
    try {
        const Json req = FZ2::Network::RedactJson(request);
        const Json res = FZ2::Network::RedactJson(answer);
        const std::string address = FZ2::Network::RedactText(endpoint);
        if (isLoaded_)
            SendTimelineLog(address, req, res);
        else
            KeepTimelineLog(address, req, res);
    } catch (const std::exception& e) {
        Log::Error(std::string("[VoxtelFeature] An exchange could not be logged: ") + e.what());
    }
}

void VoxtelFeature::KeepTimelineLog(const std::string& endpoint, const Json& request, const Json& answer) {
    // Only while the switches have not arrived: after an answer without a
    // traffic log nothing is kept.
    if (isLoaded_) return;
    if (keeps_.size() >= KeepLimit) {
        keeps_.pop_front();
        if (!keepOverflowReported_) {
            keepOverflowReported_ = true;
            Log::Warning("[VoxtelFeature] More than " + std::to_string(KeepLimit) +
                         " exchanges wait for the switches; the oldest are dropped.");
        }
    }
    keeps_.push_back({{"endpoint", endpoint}, {"req", JsonText(request)}, {"res", JsonText(answer)}});
}

void VoxtelFeature::SendTimelineLog(const std::string& endpoint, const Json& request, const Json& answer) {
    if (!active_ || !allow_) return;
    if (aggressive_ && endpoint != ClientErrorEndpoint) return;
    const std::string contextText = JsonText(context_.ToJson());
    const Entry entry = {{"context", contextText}, {"endpoint", endpoint}, {"req", JsonText(request)},
                         {"res", JsonText(answer)}};
    auto kept = std::move(keeps_);
    keeps_.clear();
    for (auto& old : kept) {
        old["context"] = contextText;
        Post(old);
    }
    Post(entry);
}

void VoxtelFeature::Post(const Entry& entry) {
    if (outbox_.size() >= KeepLimit) {
        outbox_.pop_front();
        if (!outboxOverflowReported_) {
            outboxOverflowReported_ = true;
            Log::Warning("[VoxtelFeature] The traffic log is not taken fast enough; the oldest entries are dropped.");
        }
    }
    outbox_.push_back(entry);
    if (!posting_) PostNext();
}

void VoxtelFeature::PostNext() {
    InsideTimeline guard;
    auto http = http_ ? http_() : nullptr;
    VoxtelFeatureContext context = context_;
    const std::string base = GetServerUrl(context);
    if (!http || base.empty()) {
        outbox_.clear();
        posting_ = false;
        return;
    }
    if (outbox_.empty()) {
        posting_ = false;
        return;
    }
    const Entry entry = std::move(outbox_.front());
    outbox_.pop_front();
    engine::HttpForm form;
    // The service's field order: context, endpoint, req, res.
    for (const char* key : {"context", "endpoint", "req", "res"}) {
        auto it = entry.find(key);
        form.Add(key, it == entry.end() ? std::string() : it->second);
    }
    engine::HttpRequest request = engine::HttpRequest::PostForm(base + "sendTimelineLog", std::move(form));
    request.Timeout(settings_.timeoutSeconds);
    if (!settings_.caFile.empty()) request.TrustCa(settings_.caFile);
    // One post at a time, so that entries arrive in their order; the answer
    // is not read.
    posting_ = true;
    std::weak_ptr<bool> alive = alive_;
    http->Send(std::move(request), [this, alive](const engine::HttpOperation&) {
        auto isAlive = alive.lock();
        if (!isAlive || !*isAlive) return;
        PostNext();
    });
}

}  // namespace Voxtel
