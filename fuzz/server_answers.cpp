// The game-server client's answer readers: the envelope (gzip or plain),
// the game-data, map-data, economy and social answers, the social graph
// answers and a saved queue
// record. Each reads the bytes or refuses them; nothing else.
#include "fuzz/FuzzSupport.h"
#include "net/fuzz/AnswerFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    fuzz::Input input(data, size);
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.rest.data());
    const size_t length = input.rest.size();
    switch (input.selector % 7) {
        case 0: return FZ2::Network::FuzzAnswerEnvelope(bytes, length);
        case 1: return FZ2::Network::FuzzGameDataAnswer(bytes, length);
        case 2: return FZ2::Network::FuzzGameMapAnswer(bytes, length);
        case 3: return FZ2::Network::FuzzEconomyAnswer(bytes, length);
        case 4: return FZ2::Network::FuzzSocialAnswer(bytes, length);
        case 5: return FZ2::Network::FuzzSocialGraphAnswer(bytes, length);
        default: return FZ2::Network::FuzzQueueRecord(bytes, length);
    }
}
