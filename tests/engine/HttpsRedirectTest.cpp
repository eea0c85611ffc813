// Redirects of requests sent over TLS, against a loopback TLS server with a
// certificate made for the test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/http/HttpClient.h"
#include "support/HttpTestServer.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// A self-signed certificate for 127.0.0.1 (its own authority), written as
// PEM so the client can trust it.
struct TestCertificate {
    // Both handles are owned by this object, which the fixture declares before the server that is
    // built from them.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::filesystem::path pem;

    explicit TestCertificate(const std::filesystem::path& folder) {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starts a minute in the past, so the certificate is already valid when the first
        // handshake checks it, and lasts an hour.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This points into the certificate itself, so the entry added below changes its subject
        // directly.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equal to subject is what makes the certificate its own authority.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // Issuer and subject are both this certificate; the extension builder takes its context
        // from here.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // CA:TRUE lets the certificate act as a trust anchor. The client connects by address, so
        // the alternative name has to be an IP entry and not a DNS one.
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                  std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so ext still has to be freed here.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the fields and extensions, so it comes after all of them are set.
        X509_sign(cert, key, EVP_sha256());
        pem = folder / "loopback-ca.pem";
        if (FILE* f = std::fopen(pem.c_str(), "w")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // A copy would free the same key and certificate twice.
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
};

class HttpsRedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        plain_.Server().Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            // Runs on a server thread while the test reads the count, hence the atomic.
            ++plainHits_;
            res.set_content("hello in the clear", "text/plain");
        });
        ASSERT_TRUE(plain_.Start());
        tls_ = std::make_unique<httplib::SSLServer>(certificate_.cert, certificate_.key);
        ASSERT_TRUE(tls_->is_valid());
        tls_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        // The target is a bare path, so it resolves against the TLS server and the scheme stays
        // https.
        tls_->Get("/to-https", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        tls_->Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain_.Url("/hello"));
        });
        // Binding first gives the port number before the listening thread exists.
        port_ = tls_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { tls_->listen_after_bind(); });
        // Gives the thread up to 5000 naps of 1 ms, about five seconds, to report that it is
        // running.
        for (int i = 0; i < 5000 && !tls_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client_ = std::make_unique<HttpClient>();
        client_->SetTrustedCertificates(certificate_.pem);
    }
    // The client goes first, while both servers are still there. stop() makes the listening call
    // return, which lets join() finish; a thread still joinable at destruction would end the
    // process. The checks cover a SetUp that gave up before creating the server or thread.
    void TearDown() override {
        client_.reset();
        if (tls_) tls_->stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    HttpOperationPtr Get(const std::string& url) {
        auto op = client_->Send(HttpRequest::Get(url));
        // No engine runs here, so the client is polled by hand. A timeout is recorded as a
        // failure, but the operation is returned all the same.
        EXPECT_TRUE(PollUntil(*client_, [&] { return op->IsDone(); })) << url;
        return op;
    }

    TempDataFolder folder_;
    // Writes its PEM file into folder_ while being constructed, so folder_ must be declared above
    // it.
    TestCertificate certificate_{folder_.Path()};
    HttpTestServer plain_;
    std::atomic<int> plainHits_{0};
    std::unique_ptr<httplib::SSLServer> tls_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace

TEST_F(HttpsRedirectTest, RedirectToHttpsIsFollowed) {
    auto op = Get(Url("/to-https"));
    ASSERT_EQ(op->Result(), HttpResult::Success) << op->Error();
    EXPECT_EQ(op->Text(), "hello over tls");
}

TEST_F(HttpsRedirectTest, RedirectFromHttpsToHttpFailsTheRequest) {
    auto op = Get(Url("/to-http"));
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(op->Result(), HttpResult::ConnectionError) << op->Error();
    // Whatever body the failed request carries, it must not be the one the plain server sends.
    EXPECT_TRUE(op->Text().empty() || op->Text().find("hello in the clear") == std::string::npos);
    EXPECT_EQ(plainHits_, 0);  // nothing went out in the clear
    // A plain request still reaches the same address.
    auto plain = Get(plain_.Url("/hello"));
    EXPECT_EQ(plain->Result(), HttpResult::Success);
}

TEST_F(HttpsRedirectTest, AnUntrustedCertificateStillFails) {
    // Takes back the certificate that SetUp installed, leaving the self-signed server without a
    // trusted authority.
    client_->SetTrustedCertificates({});
    auto op = Get(Url("/hello"));
    EXPECT_EQ(op->Result(), HttpResult::ConnectionError);
}
