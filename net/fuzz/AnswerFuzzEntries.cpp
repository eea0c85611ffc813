#include "net/fuzz/AnswerFuzzEntries.h"

#include <string>

#include "data/records/TableRows.h"
#include "net/protocol/EconomyCommands.h"
#include "net/protocol/Protocol_m_json_game_map.h"
#include "net/protocol/SocialCommands.h"
#include "net/queue/AnswerBody.h"
#include "net/queue/Data_Network.h"
#include "net/queue/Redaction.h"

namespace FZ2::Network {

namespace {

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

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
    if (!text) return 0;
    Swallow([&] {
        Json answer = ParseAnswerObject(*text);
        TextMember(answer, "ca_command");
        IntMember(answer, "network_result");
    });
    RedactText(*text);
    return 0;
}

int FuzzGameDataAnswer(const uint8_t* data, size_t size) {
    Swallow([&] {
        Json root = ParseAnswerObject(Text(data, size));
        if (const Json* list = ArrayMember(root, "game_zone"))
            for (const auto& entry : *list) {
                ZoneAnswer z = ReadZone(entry);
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
        for (const auto& row : Protocol_m_json_game_map::ReadRows(Text(data, size), present))
            Tarnwick::LocalData::ItemFromRow<Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM>(row);
    });
    return 0;
}

int FuzzEconomyAnswer(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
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
    const std::string text = Text(data, size);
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

int FuzzQueueRecord(const uint8_t* data, size_t size) {
    auto record = Data_Network::FromJson(Text(data, size));
    if (record) {
        auto again = Data_Network::FromJson(record->ToJson());
        (void)again;
        RedactRecord(*record);
    }
    return 0;
}

}  // namespace FZ2::Network
