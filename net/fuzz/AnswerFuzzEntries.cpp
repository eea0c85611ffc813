/*
 * Runs fuzzer bytes through the answer readers and throws the results away, since only how the
 * readers behave matters. Each entry point hands its input to one group of readers and returns 0.
 * Reads wrapped in Swallow may refuse the input with an exception; calls outside it have to cope
 * with whatever they are given.
 */
#include "net/fuzz/AnswerFuzzEntries.h"

#include <string>

#include "data/records/TableRows.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "net/protocol/SocialCommands.h"
#include "net/queue/AnswerBody.h"
#include "net/queue/Data_Network.h"
#include "net/queue/Redaction.h"
#include "net/social/FacebookManager.h"

namespace FZ2::Network {

namespace {

// The size is passed along, so zero bytes inside the input stay in the text instead of ending it.
std::string BodyText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Catches std::exception and its descendants only; another thrown type, or a crash, still reaches
// the fuzzer.
template <class F>
void Swallow(F&& read) {
    try {
        read();
    } catch (const std::exception&) {
        // A refused answer is the expected outcome for most inputs.
    }
}

}  // namespace

int FuzzAnswerEnvelope(const uint8_t* data, size_t size) {
    auto text = DecompressAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    // Input that does not unpack has no envelope to read, so the run ends here.
    if (!text) return 0;
    Swallow([&] {
        Json answer = ParseAnswerObject(*text);
        TextMember(answer, "ca_command");
        IntMember(answer, "network_result");
    });
    // Runs even when the parse above threw, so the redaction also meets text that is not valid
    // JSON.
    RedactText(*text);
    return 0;
}

int FuzzGameDataAnswer(const uint8_t* data, size_t size) {
    Swallow([&] {
        Json root = ParseAnswerObject(BodyText(data, size));
        if (const Json* list = ArrayMember(root, "game_zone"))
            for (const auto& entry : *list) {
                ZoneAnswer z = ReadZone(entry);
                // A missing count is passed on as empty text, so the conversion is tried on that
                // case too.
                ToInt(z.open_key_cnt.value_or(""), "open_key_cnt");
                ToInt(z.key_cnt.value_or(""), "key_cnt");
            }
        if (const Json* event = ObjectMember(root, "event"))
            if (const Json* piggy = ObjectMember(*event, "piggybank")) IntMember(*piggy, "mypoint");
    });
    return 0;
}

int FuzzGameMapAnswer(const uint8_t* data, size_t size) {
    Swallow([&] {
        bool present = false;
        // Converting each row takes the input past the parser into the typed columns. The present
        // flag is required by the call but not looked at.
        for (const auto& row : Protocol_m_json_game_map::ReadRows(BodyText(data, size), present))
            Tarnwick::LocalData::ItemFromRow<Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM>(row);
    });
    return 0;
}

int FuzzEconomyAnswer(const uint8_t* data, size_t size) {
    const std::string text = BodyText(data, size);
    // Each reader has its own Swallow: a refusal by one must not keep the same text from the next.
    Swallow([&] { JSON_Exchange_Honey_Root::Read(text); });
    Swallow([&] { JSON_Buy_Credit::Read(text); });
    Swallow([&] {
        Json root = ParseAnswerObject(text);
        if (const Json* reward = ObjectMember(root, "daily_reward"))
            for (const char* name : {"days", "r_get", "r_type", "r_idx", "r_cnt"}) TextMember(*reward, name);
        for (const char* name : {"ticket", "reward_spin_idx", "result", "fb_credit", "purchase_left_time"})
            IntMember(root, name);
        Int64Member(root, "cool_time");
        if (const Json* pet = ObjectMember(root, "pet")) ReadPet(*pet);
    });
    return 0;
}

int FuzzSocialAnswer(const uint8_t* data, size_t size) {
    const std::string text = BodyText(data, size);
    // ReadMessages takes the raw text, so it stands apart from the block below, which parses the
    // text once for ranking and profile.
    Swallow([&] { Protocol_m_json_message::ReadMessages(text); });
    Swallow([&] {
        Json root = ParseAnswerObject(text);
        if (const Json* list = ArrayMember(root, "rank"))
            for (const auto& entry : *list) {
                TextMember(entry, "uid");
                TextMember(entry, "score");
            }
        if (const Json* myinfo = ObjectMember(root, "myinfo")) ReadProfile(*myinfo);
    });
    return 0;
}

namespace {

// An SDK that answers every graph call with the given text at once (the
// permissions with the friends permission granted, so the friend list is read).
class AnsweringSdk : public FZ2::Social::ISocialSdk {
public:
    explicit AnsweringSdk(std::string text) : text_(std::move(text)) {}
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()> done) override {
        if (done) done();
    }
    // Login state, token and user id are fixed; the fuzzer's text comes in only through the
    // answers.
    bool IsLoggedIn() const override { return true; }
    std::string AccessToken() const override { return "token"; }
    std::string UserId() const override { return "1"; }
    // done runs before this method returns, and unlike in Init it is not tested first, so the
    // caller must pass a callable one.
    void LogInWithReadPermissions(std::vector<std::string>, Done done) override { done(Answer{"", false, text_}); }
    void LogOut() override {}
    void GraphGet(const std::string& path, Done done) override {
        // Random bytes would hardly ever spell out a granted permission, so this one path gets a
        // fixed answer and the friend list can be reached.
        if (path == "/me/permissions")
            done(Answer{"", false, R"({"data":[{"permission":"user_friends","status":"granted"}]})"});
        else
            done(Answer{"", false, text_});
    }
    void AppRequest(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
                    const std::string&, Done done) override {
        done(Answer{"", false, text_});
    }

private:
    std::string text_;
};

}  // namespace

// The SDK is set first because the later calls are answered by it. Its answers come at once, so
// nothing is pending when the manager goes out of scope. There is no Swallow here: an exception
// that leaves the manager counts as a finding.
int FuzzSocialGraphAnswer(const uint8_t* data, size_t size) {
    auto facebook = std::make_shared<FZ2::Social::FacebookManager>();
    facebook->SetSdk(std::make_shared<AnsweringSdk>(BodyText(data, size)));
    facebook->Init({}, {});
    facebook->Login({});
    facebook->Request_UserName("1", {});
    facebook->AppRequest({"2"}, "t", "m", 1, {});
    (void)facebook->GetFriendIdListByString();
    return 0;
}

int FuzzQueueRecord(const uint8_t* data, size_t size) {
    auto record = Data_Network::FromJson(BodyText(data, size));
    if (record) {
        // A record that could be read is written out and read again, which puts field values from
        // the input through ToJson. The two records are not compared.
        auto again = Data_Network::FromJson(record->ToJson());
        (void)again;
        RedactRecord(*record);
    }
    return 0;
}

}  // namespace FZ2::Network
