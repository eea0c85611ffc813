// The fuzzing entry points of the answer readers survive hostile bodies:
// a fixed set of awkward inputs and seeded random mutations of real answers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/fuzz/AnswerFuzzEntries.h"
#include "net/queue/AnswerBody.h"

using namespace FZ2::Network;

namespace {

using Entry = int (*)(const uint8_t*, size_t);

// Holds one well-formed body for each shape of answer, plus a stored request record. The list is
// built on the first call and shared by reference, so both tests start from the same text and the
// mutation test has to copy a seed before editing it.
const std::vector<std::string>& Seeds() {
    static const std::vector<std::string> seeds = {
        R"({"ca_command":"","network_result":"101"})",
        R"({"ca_command":"","network_result":"101","event":{"piggybank":{"point_add":1,"mypoint":5}},"game_zone":[{"zid":"3","stage_unlock":"0","open_key_cnt":"2","freekey_time":"10","key_cnt":"1","send_uid":["a","b"]}]})",
        R"({"spec_game_map_m":[["1","30","0","0","0","1","2","3","5","M","3","4","a,5","1"]]})",
        R"({"result":"1","myinfo":{"gid":"3","ticket":"4"},"item":[{"iid":"9","cnt":"2"}],"pet":{"p_idx":"1","p_lv":"1","free_end_time":"0"},"game_zone":{"open_key_cnt":"1","key_cnt":"1","send_uid":["x"]}})",
        R"({"daily_reward":{"days":"1","r_get":"1","r_type":"heart","r_idx":"0","r_cnt":"2"},"purchase_list":[{"sid":1,"price":2,"type":"honey"}],"cool_time":99999999999})",
        R"({"rank":[{"uid":"a","score":"5"}],"msg":[{"action":"req","type":"heart","send_uid":["a"]}],"myinfo":{"uid":"u"}})",
        R"({"data":[{"id":"2","name":"B","first_name":"B","picture":{"data":{"is_silhouette":false,"url":"u"}}}],"first_name":"A","to":["2"]})",
        R"({"Type":1,"Idx":3,"mReservationType":2,"Url":"https://x/m_json_a.php","Properties":{"a":"1","access_token":"t"}})",
    };
    return seeds;
}

const std::vector<std::string>& Awkward() {
    static const std::vector<std::string> inputs = [] {
        // The numbers sit just past what common types can hold: -2147483649 is one below the
        // smallest 32-bit int, 99999999999999999999 needs more than 64 bits and 1e999 overflows a
        // double. Other rows put an object, array or string where a reader expects a different
        // kind.
        std::vector<std::string> v = {
            "", "{", "}", "[]", "null", "\"text\"", "1e999", std::string(1, '\0'), "\x1f\x8b", "\x1f\x8b\x08\x00garbage",
            R"({"network_result":99999999999999999999})", R"({"network_result":-2147483649})",
            R"({"ca_command":{"a":1}})", R"({"game_zone":[{"zid":"1","open_key_cnt":"2147483647","key_cnt":"0","freekey_time":"0","send_uid":[]}]})",
            R"({"game_zone":[{"zid":"1","open_key_cnt":"-5","key_cnt":"0","freekey_time":"0"}]})",
            R"({"spec_game_map_m":[[1,2,3],["x"]]})", R"({"spec_game_map_m":"rows"})",
            R"({"item":[{"iid":"9","cnt":"99999999999"}]})", R"({"pet":{"p_idx":["1"]}})",
            R"({"Properties":[1,2],"mReservationType":77})",
        };
        v.push_back(std::string(10000, '[') + std::string(10000, ']'));  // deep nesting
        // Twenty bytes keep the 10-byte gzip header and cut into the compressed data, so the body
        // is recognised as gzip but ends early.
        v.push_back(GzipText(R"({"ca_command":"","network_result":"5"})").substr(0, 20));  // truncated gzip
        v.push_back(GzipText(std::string(200000, ' ')));  // gzip that unpacks much larger
        return v;
    }();
    return inputs;
}

// Hands the input to every entry point, whichever answer it resembles, so a reader also meets
// bodies meant for another. The size is passed along because an input may hold zero bytes.
void RunAll(const std::string& input) {
    const auto* data = reinterpret_cast<const uint8_t*>(input.data());
    for (Entry entry : {FuzzAnswerEnvelope, FuzzGameDataAnswer, FuzzGameMapAnswer, FuzzEconomyAnswer,
                        FuzzSocialAnswer, FuzzSocialGraphAnswer, FuzzQueueRecord})
        EXPECT_EQ(entry(data, input.size()), 0);
}

TEST(AnswerFuzzEntriesTest, AwkwardBodiesAreRefusedCleanly) {
    for (const auto& input : Awkward()) RunAll(input);
    for (const auto& input : Seeds()) RunAll(input);
}

TEST(AnswerFuzzEntriesTest, RandomMutationsOfRealAnswers) {
    // The fixed seed makes a run repeatable: the same build produces the same mutated bodies
    // again, so a failure can be reproduced.
    std::mt19937 random(20261229);
    for (const auto& seed : Seeds()) {
        // Eight seeds with 300 rounds each give 2400 mutated bodies, each made from a fresh copy
        // of its seed.
        for (int round = 0; round < 300; ++round) {
            std::string input = seed;
            const int edits = 1 + static_cast<int>(random() % 6);
            // An erase or a cut may leave nothing, and the modulo by the size below would then
            // divide by zero, so the edits stop at an empty input.
            for (int e = 0; e < edits && !input.empty(); ++e) {
                const size_t at = random() % input.size();
                switch (random() % 4) {
                    case 0: input[at] = static_cast<char>(random() % 256); break;
                    // Removes one to eight bytes; erase stops at the end of the string if fewer
                    // remain.
                    case 1: input.erase(at, 1 + random() % 8); break;
                    // Repeats up to 15 bytes taken from elsewhere in the same body, which
                    // duplicates keys, quotes or brackets. The start is below the size, so substr
                    // cannot throw.
                    case 2: input.insert(at, input.substr(random() % input.size(), random() % 16)); break;
                    default: input.resize(at); break;
                }
            }
            RunAll(input);
        }
    }
}

}  // namespace
