// Save-data speed: a cold load of every game table (with a 500-level map
// table) and the record-file envelope against plain AES-CBC plus Base64.
//
// Targets: the cold load at most 30 ms; the envelope's encode and decode of
// a 100 KB payload at most 3 times the time of raw AES-CBC plus Base64 of
// the same bytes (counter "ratio" of BM_EnvelopeVersusRawAes). The counter
// "openssl_floor_ratio" times only the OpenSSL calls the envelope makes (its
// layers push 2.7 times the payload through AES-CBC and 3.7 times through
// Base64), the floor of any implementation on those calls.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "data/cipher/AES.h"
#include "data/cipher/SaveSettings.h"
#include "data/cipher/TextCodec.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"

using namespace Tarnwick::LocalData;

namespace {

// Builds one map string: 10 to 15 rows joined by '/', cells joined by ',', with 12 cells in even
// rows and 11 in odd ones. gid 1 gives 11 rows and 6 * 12 + 5 * 11 = 127 cells. The text depends
// on gid alone, so each run stores the same maps.
std::string LevelMap(int gid) {
    std::string map;
    for (int r = 0; r < 10 + gid % 6; ++r) {
        if (r) map += '/';
        int width = r % 2 == 0 ? 12 : 11;
        for (int c = 0; c < width; ++c) {
            if (c) map += ',';
            // The diagonal test wins where both match: for gid 1, row 6, column 2, the sum is 9,
            // so the cell is "R1:O3" although 2 % 5 == 2.
            map += (c + r + gid) % 9 == 0 ? "R1:O3" : (c % 5 == 2 ? "C2:P1" : "R1");
        }
    }
    return map;
}

// Owns a temporary data folder for as long as the object lives. The roots it sets are global, so
// it must outlive every load that reads from them.
struct TableFolder {
    std::filesystem::path path;
    TableFolder() {
        // The random suffix keeps runs that share the temp directory out of each other's folder.
        path = std::filesystem::temp_directory_path() / ("frimpo2-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        engine::DataFolder::SetRoot(path);
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        // State left from an earlier root is dropped only after the new roots are set, and before
        // the manager initialises and the map is saved.
        LocalDataManager::ResetState();
        LocalDataManager().PreInitialize();
        auto map = std::make_shared<SPEC_GAME_MAP_M>();
        auto& dic = map->SPEC_GAME_MAP_M_Dic.emplace();
        // The dictionary key and row.gid stay equal. Numbers are stored as text: gid 500 gets
        // balls "25" (20 + 500 % 15) and star points "6000", "12000" and "18000".
        for (int gid = 1; gid <= 500; ++gid) {
            SPEC_GAME_MAP_M_ITEM row;
            row.gid = gid;
            row.balls = std::to_string(20 + gid % 15);
            row.star_point_1 = std::to_string(1000 + gid * 10);
            row.star_point_2 = std::to_string(2000 + gid * 20);
            row.star_point_3 = std::to_string(3000 + gid * 30);
            row.star_reward_1 = "1";
            row.star_reward_2 = "2";
            row.star_reward_3 = "3";
            row.bgm_bid = std::to_string(gid % 4);
            row.map_data = LevelMap(gid);
            row.cluster_count = "0";
            row.color_count = "N1:25,N2:25,N3:25,N4:25";
            row.pot_count = "12";
            row.controller = std::to_string(1 + gid % 5);
            dic.Add(gid, row);
        }
        LocalDataManager::Save_SPEC_GAME_MAP_M(map);
    }
    ~TableFolder() {
        LocalDataManager::ResetState();
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // would end the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_ColdLoadEveryTable(benchmark::State& state) {
    // Made before the loop, so writing the 500-level table is not part of the measured time.
    TableFolder folder;
    size_t rows = 0;
    for (auto _ : state) {
        // Runs inside the timed loop, so its own cost counts towards the load time.
        LocalDataManager::ResetState();  // every cache empty, as after a start
        // Assigns where the lines below add, so the sum restarts each iteration and the "rows"
        // counter shows one load, not the total of all.
        rows = LocalDataManager::Load_SPEC_OPTION()->SPEC_OPTION_Dic->Count();
        rows += LocalDataManager::Load_SPEC_GAME_MAP_M()->SPEC_GAME_MAP_M_Dic->Count();
        rows += LocalDataManager::Load_SPEC_GAME_ZONE()->SPEC_GAME_ZONE_Dic->Count();
        rows += LocalDataManager::Load_SPEC_ITEM()->SPEC_ITEM_Dic->Count();
        rows += LocalDataManager::Load_SPEC_DAILY_REWARD()->SPEC_DAILY_REWARD_ITEM_Dic->Count();
        rows += LocalDataManager::Load_SPEC_PACKAGE_PRICE()->SPEC_PACKAGE_PRICE_Dic->Count();
        rows += LocalDataManager::Load_SPEC_PACKAGE_ITEM_M()->SSPEC_PACKAGE_ITEM_M_Dic->Count();
        rows += LocalDataManager::Load_SPEC_ITEM_PRICE_M()->SPEC_ITEM_PRICE_M_Dic->Count();
        rows += LocalDataManager::LoadHoneyPriceData()->List->size();
        rows += LocalDataManager::LoadTokenPriceData()->List->size();
        rows += LocalDataManager::Load_SPEC_PET()->SPEC_PET_ITEM_Dic->size();
        rows += LocalDataManager::Load_SPEC_PET_LEVEL()->SPEC_PET_LEVEL_ITEM_Dic->size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["map_file_bytes"] =
        static_cast<double>(engine::DataFolder::Size("tNpPcqsHzL_voxtel").value_or(0));
}
BENCHMARK(BM_ColdLoadEveryTable)->Unit(benchmark::kMillisecond);

// The fixed seed gives the same 102,400 bytes on every call, so the benchmarks here all work on
// equal input.
std::vector<uint8_t> Payload() {
    std::vector<uint8_t> p(100 * 1024);
    std::mt19937 rng(7);
    for (auto& b : p) b = static_cast<uint8_t>(rng());
    return p;
}

// Wraps and unwraps under the same key. The result is kept from being optimised away but is not
// compared with the payload: this measures time, not correctness.
void EnvelopeRoundTrip(const std::vector<uint8_t>& payload, const EnvelopeKey& key) {
    std::string text = AES::WrapPayload(payload.data(), payload.size(), key);
    auto back = AES::UnwrapPayload(text, key);
    benchmark::DoNotOptimize(back.data());
}

// The baseline: plain OpenSSL calls, AES-256-CBC then Base64, and back.
void RawRoundTrip(const std::vector<uint8_t>& payload, const EnvelopeKey& key) {
    // Made once per thread and set up again by each Init call, so later round trips don't pay for
    // the allocation.
    thread_local EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // CBC padding adds 1 to 16 bytes. 102,400 is a multiple of 16, so a whole block is added:
    // 102,416.
    std::vector<uint8_t> c(payload.size() + 16);
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data());
    EVP_EncryptUpdate(ctx, c.data(), &n1, payload.data(), static_cast<int>(payload.size()));
    EVP_EncryptFinal_ex(ctx, c.data() + n1, &n2);
    c.resize(static_cast<size_t>(n1 + n2));
    // The extra byte is for the terminating NUL that EVP_EncodeBlock writes and leaves out of its
    // return value: 102,416 bytes give 136,556 characters.
    std::string text(4 * ((c.size() + 2) / 3) + 1, '\0');
    int textSize = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), c.data(), static_cast<int>(c.size()));
    std::vector<uint8_t> c2(static_cast<size_t>(textSize) / 4 * 3);
    EVP_DecodeBlock(c2.data(), reinterpret_cast<const unsigned char*>(text.data()), textSize);
    // EVP_DecodeBlock counts '=' padding as zero bytes, here 102,417 instead of 102,416. Without
    // the cut the length would not be a multiple of 16 and the final decrypt step would fail.
    c2.resize(c.size());
    std::vector<uint8_t> back(c2.size() + 16);
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data());
    EVP_DecryptUpdate(ctx, back.data(), &n1, c2.data(), static_cast<int>(c2.size()));
    EVP_DecryptFinal_ex(ctx, back.data() + n1, &n2);
    back.resize(static_cast<size_t>(n1 + n2));
    benchmark::DoNotOptimize(back.data());
}

// Only the OpenSSL calls the envelope itself makes, on buffers made once:
// the floor of any envelope built on OpenSSL's AES-CBC and Base64.
void OpenSslCallsOfTheEnvelope(const std::vector<uint8_t>& payload, const EnvelopeKey& key) {
    thread_local EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // For 102,400 bytes: tSize 136,536, bSize 273,072, cSize 273,088. bSize is a multiple of 16,
    // so padding adds a full block.
    const size_t tSize = 4 * ((payload.size() + 2) / 3), bSize = 2 * tSize, cSize = 16 * (bSize / 16 + 1);
    // Sized by the first call and kept, so later calls must not pass a larger payload. The zeros
    // in b stand in for the envelope's inner text; only its length matters to the timing.
    static std::vector<uint8_t> t(tSize + 1), b(bSize, 0), c(cSize + 16), text(4 * ((cSize + 2) / 3) + 1);
    int n1 = 0, n2 = 0;
    EVP_EncodeBlock(t.data(), payload.data(), static_cast<int>(payload.size()));
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data());
    EVP_EncryptUpdate(ctx, c.data(), &n1, b.data(), static_cast<int>(bSize));
    EVP_EncryptFinal_ex(ctx, c.data() + n1, &n2);
    int textSize = EVP_EncodeBlock(text.data(), c.data(), static_cast<int>(cSize));
    // Writes 273,090 bytes, two of them from '=' padding, into c's spare room. The decrypt below
    // reads only cSize of them.
    EVP_DecodeBlock(c.data(), text.data(), textSize);
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data());
    EVP_DecryptUpdate(ctx, b.data(), &n1, c.data(), static_cast<int>(cSize));
    EVP_DecryptFinal_ex(ctx, b.data() + n1, &n2);
    // Decodes t from the first step, not the decrypted b, and uses c as scratch space.
    EVP_DecodeBlock(c.data(), t.data(), static_cast<int>(tSize));
    benchmark::DoNotOptimize(c.data());
}

void BM_EnvelopeRoundTrip100K(benchmark::State& state) {
    auto payload = Payload();
    // Fetched outside the loop, so the cost of KeyFor is not measured.
    const EnvelopeKey& key = AES::KeyFor(SaveSettings::kDefaultSavePassword);
    for (auto _ : state) EnvelopeRoundTrip(payload, key);
    // Counts the payload once per iteration, although it is both encoded and decoded.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_EnvelopeRoundTrip100K)->Unit(benchmark::kMicrosecond);

void BM_RawAesBase64RoundTrip100K(benchmark::State& state) {
    auto payload = Payload();
    const EnvelopeKey& key = AES::KeyFor(SaveSettings::kDefaultSavePassword);
    for (auto _ : state) RawRoundTrip(payload, key);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_RawAesBase64RoundTrip100K)->Unit(benchmark::kMicrosecond);

// Both in the same loop, so that the ratio compares like with like.
void BM_EnvelopeVersusRawAes(benchmark::State& state) {
    auto payload = Payload();
    const EnvelopeKey& key = AES::KeyFor(SaveSettings::kDefaultSavePassword);
    using Clock = std::chrono::steady_clock;
    // The braces matter: they start the sums at zero.
    Clock::duration envelope{}, raw{}, floor{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        EnvelopeRoundTrip(payload, key);
        auto t1 = Clock::now();
        RawRoundTrip(payload, key);
        auto t2 = Clock::now();
        OpenSslCallsOfTheEnvelope(payload, key);
        auto t3 = Clock::now();
        envelope += t1 - t0;
        raw += t2 - t1;
        floor += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["envelope_us"] = std::chrono::duration<double, std::micro>(envelope).count() / n;
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(raw).count() / n;
    // Divides the summed times, so the iteration count cancels out: 900 us against 400 us gives
    // 2.25.
    state.counters["ratio"] = std::chrono::duration<double>(envelope).count() / std::chrono::duration<double>(raw).count();
    // What the envelope's own OpenSSL calls alone cost, against the raw ones.
    state.counters["openssl_floor_ratio"] =
        std::chrono::duration<double>(floor).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_EnvelopeVersusRawAes)->Unit(benchmark::kMicrosecond);

}  // namespace
