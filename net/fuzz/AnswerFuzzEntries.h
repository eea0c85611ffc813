#pragma once
// Entry points for fuzzing the game-server answer readers: each takes any
// bytes as an answer body and must end without a crash or a leak, whatever
// the bytes hold (libFuzzer's LLVMFuzzerTestOneInput calls them).
#include <cstddef>
#include <cstdint>

namespace FZ2::Network {

// Unpacking (gzip or plain) and the envelope check.
int FuzzAnswerEnvelope(const uint8_t* data, size_t size);
// The game-data answer reader (zones, piggy bank).
int FuzzGameDataAnswer(const uint8_t* data, size_t size);
// The map-data rows.
int FuzzGameMapAnswer(const uint8_t* data, size_t size);
// The economy answers (exchange root, purchase, daily reward, ad, spin,
// token shop, welcome, pet trial).
int FuzzEconomyAnswer(const uint8_t* data, size_t size);
// The social answers (ranking, gifts, messages).
int FuzzSocialAnswer(const uint8_t* data, size_t size);
// The social network's graph answers as FacebookManager reads them (the
// token check, permissions, first name, friend list, app-request result).
int FuzzSocialGraphAnswer(const uint8_t* data, size_t size);
// A saved queue record.
int FuzzQueueRecord(const uint8_t* data, size_t size);

}  // namespace FZ2::Network
