/*
 * Asks the server whether this build should be updated and opens the update popup when it says so.
 * Request sends the query with the loading popup up; its completion handler hides that popup,
 * unpacks the body and lets Read decide whether there is something to show. Read takes an odd
 * answer as no popup instead of throwing.
 */
#include "net/login/Protocol_m_json_version.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"
#include "net/protocol/ProtocolCommon.h"
#include "net/queue/AnswerBody.h"

namespace FZ2::Network {

using Voxtel::Util::Log;

// A backslash followed by n becomes one line break, so the four characters a\nb come out as three;
// a backslash at the very end or before another letter is copied as it stands.
std::string Protocol_m_json_version::LineUpDescription(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<UpdatePopupPayload> Protocol_m_json_version::Read(const std::string& body) {
    if (body.empty()) return std::nullopt;
    // With exceptions switched off, a broken text gives a discarded value, which fails the object
    // check below.
    Json root = Json::parse(body, nullptr, false);
    if (!root.is_object()) {
        Log::Warning("Protocol_m_json_version / the answer is not a JSON object");
        return std::nullopt;
    }
    auto state = root.find("state");
    if (state == root.end() || !state->is_boolean()) {
        Log::Warning("Protocol_m_json_version / the answer has no state");
        return std::nullopt;
    }
    if (state->get<bool>()) return std::nullopt;
    std::optional<std::string> force, message;
    try {
        force = TextMember(root, "force_update");
        message = TextMember(root, "message");
    } catch (const std::exception& e) {
        Log::Warning(std::string("Protocol_m_json_version / ") + e.what());
        return std::nullopt;
    }
    // An absent force_update differs from both texts and leaves here, so the dereference below has
    // a value.
    if (force != "0" && force != "1") return std::nullopt;
    return UpdatePopupPayload{*force == "0", false, LineUpDescription(message.value_or(""))};
}

void Protocol_m_json_version::Request(std::weak_ptr<engine::HttpClient> clientRef, std::function<void()> done) {
    auto queue = NetworkManager::Current();
    if (!queue || !queue->Environment().IsOnline()) {
        if (done) done();
        return;
    }
    auto client = clientRef.lock();
    if (!client && engine::Engine::HasInstance())
        if (auto* system = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) client = system->ClientPtr();
    if (!client) {
        if (done) done();
        return;
    }
    auto& env = queue->Environment();
    engine::HttpForm query;
    query.Add("device", env.Platform());
    query.Add("version", StaticSet::UserVer);
    query.Add("userversion", env.AppVersion());
    ShowLoading();
    auto request = engine::HttpRequest::Get(BuildSet::ServerURL + "m_json_version.php", query)
                       .Timeout(TimeoutSeconds)
                       .TrustCa(BuildSet::ServerCAFile);
    // The handler owns a copy of done, because it can run after Request has returned.
    client->Send(std::move(request), [done](const engine::HttpOperation& op) {
        // Declared first and so destroyed last: done runs after the popup was opened, and on each
        // early return too. It is called from a destructor, so it must not throw.
        struct Finally {
            std::function<void()> f;
            ~Finally() {
                if (f) f();
            }
        } finally{done};
        HideLoading();
        if (op.Failed()) {
            Log::Info("Protocol_m_json_version / no answer: " + op.Error());
            return;
        }
        auto body = DecompressAnswer(op.Text());
        if (!body) return;
        auto payload = Read(*body);
        if (!payload) return;
        if (auto prompt = Voxtel::Manager::Get<IUpdatePrompt>()) {
            prompt->OpenUpdatePopup(*payload);
        } else if (auto popups = Voxtel::Manager::Get<PopupManager>()) {
            popups->TurnOn(PopupType::Update, *payload, false);
        }
    });
}

}  // namespace FZ2::Network
