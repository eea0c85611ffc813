#pragma once
// Reading the game server's answer bodies: gzip or plain text, with a bound
// on the unpacked size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace FZ2::Network {

// Largest answer the game accepts, packed or unpacked (the full table
// download stays far below it).
inline constexpr size_t kMaxAnswerBytes = 16u * 1024u * 1024u;

// The body as text: gzip-unpacked when it is gzip data that unpacks whole,
// otherwise the body as it came. nullopt when the body, or what it unpacks
// to, is larger than the limit.
std::optional<std::string> DecompressAnswer(std::string_view body, size_t limit = kMaxAnswerBytes);

// gzip of a text (tests and the stand-in server's answers).
std::string GzipText(std::string_view text);

}  // namespace FZ2::Network
