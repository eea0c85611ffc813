#pragma once
// Plugs the HTTP client into the frame loop: every frame begins by moving
// the transfers on and delivering completed requests (HttpClient::Poll), so
// callbacks and routines awaiting requests see them on the main thread.
//
//   engine.AddSystem(std::make_shared<engine::HttpSystem>());
//   auto& http = engine.GetSystem<engine::HttpSystem>()->Client();
#include <memory>

#include "engine/core/System.h"
#include "engine/http/HttpClient.h"

namespace engine {

class HttpSystem : public ISystem {
public:
    HttpSystem() : client_(std::make_shared<HttpClient>()) {}
    // Shares a client made elsewhere (null: makes its own).
    explicit HttpSystem(std::shared_ptr<HttpClient> client)
        : client_(client ? std::move(client) : std::make_shared<HttpClient>()) {}

    void BeginFrame() override {
        client_->Poll();
    }

    HttpClient& Client() { return *client_; }
    const std::shared_ptr<HttpClient>& ClientPtr() const { return client_; }

private:
    std::shared_ptr<HttpClient> client_;
};

}  // namespace engine
