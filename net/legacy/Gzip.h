#pragma once
// Unpacking of gzip answers (zlib).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace FZ2::Legacy {

// The largest unpacked answer accepted; a stream that unpacks to more is
// treated as damaged.
inline constexpr size_t kMaxGunzipBytes = 64u * 1024u * 1024u;

// The unpacked bytes of one complete gzip stream; none when the bytes are not
// gzip, are damaged or truncated, or unpack beyond kMaxGunzipBytes.
std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> packed);

}  // namespace FZ2::Legacy
