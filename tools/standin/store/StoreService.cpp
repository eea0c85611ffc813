#include "tools/standin/store/StoreService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "tools/standin/gameserver/Store.h"

namespace standin::store {

namespace {

using Json = nlohmann::json;

constexpr const char* kPackageName = "com.tarnwick.frimpo2";

void CreateSchema(Database& db) {
    db.ExecScript(R"(
CREATE TABLE IF NOT EXISTS store_keys (id INTEGER PRIMARY KEY CHECK (id = 1), signing_key TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS store_orders (
  order_id TEXT PRIMARY KEY, product_id TEXT NOT NULL, created_at INTEGER NOT NULL);
)");
    auto s = db.Prepare("INSERT OR IGNORE INTO store_keys (id, signing_key) VALUES (1, ?1)");
    s.Bind(1, gameserver::RandomHex(32)).Run();
}

std::string SigningKey(Database& db) {
    auto s = db.Prepare("SELECT signing_key FROM store_keys WHERE id = 1");
    return s.Step() ? s.Text(0) : std::string();
}

std::string Base64(const unsigned char* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Sign(const std::string& key, const std::string& data) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), mac, &size);
    return Base64(mac, size);
}

}  // namespace

std::optional<SignedPurchase> VerifyReceipt(Database& db, const std::string& signedData, const std::string& signature) {
    const std::string key = SigningKey(db);
    if (key.empty() || signedData.empty() || signature.empty()) return std::nullopt;
    const std::string expected = Sign(key, signedData);
    if (expected.size() != signature.size() || CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) != 0)
        return std::nullopt;
    Json data = Json::parse(signedData, nullptr, false);
    if (!data.is_object() || !data.value("orderId", Json()).is_string() || !data.value("productId", Json()).is_string())
        return std::nullopt;
    return SignedPurchase{data["orderId"], data["productId"]};
}

StoreService::StoreService(Context& ctx) : ctx_(ctx) {
    std::lock_guard lock(ctx_.dbMutex);
    CreateSchema(ctx_.db);
}

void StoreService::Register(httplib::Server& server) {
    server.Post("/store/purchase", [this](const httplib::Request& req, httplib::Response& res) {
        Json body = Json::parse(req.body, nullptr, false);
        const Json id = body.is_object() ? body.value("product_id", Json()) : Json();
        if (!id.is_string() || id.get<std::string>().empty() || id.get<std::string>().size() > 100) {
            res.status = 400;
            res.set_content(R"({"error":"product_id is missing"})", "application/json");
            return;
        }
        std::lock_guard lock(ctx_.dbMutex);
        const int64_t now = ctx_.clock.Now();
        const std::string order = "GPA." + gameserver::RandomHex(8);
        const Json data{{"orderId", order},
                        {"packageName", kPackageName},
                        {"productId", id},
                        {"purchaseTime", now * 1000},
                        {"purchaseState", 0},
                        {"purchaseToken", gameserver::RandomHex(16)}};
        const std::string signedData = data.dump();
        auto s = ctx_.db.Prepare("INSERT INTO store_orders (order_id, product_id, created_at) VALUES (?1, ?2, ?3)");
        s.BindAll(order, id.get<std::string>(), now).Run();
        ctx_.Verbose("[store] charged " + id.get<std::string>() + " as " + order);
        const Json answer{{"order_id", order}, {"json", signedData}, {"signature", Sign(SigningKey(ctx_.db), signedData)}};
        res.set_content(answer.dump(), "application/json");
    });
}

}  // namespace standin::store
