/*
 * Inflates a gzip stream in 16 KiB steps and returns the bytes only if zlib reported the end of
 * the stream. Failures inside the loop are kept in status and leave by break, so inflateEnd runs
 * before the result is decided.
 */
#include "net/legacy/Gzip.h"

#include <zlib.h>

#include <limits>

namespace FZ2::Legacy {

std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> packed) {
    // zlib counts input in uInt, so a larger size would be cut short by the cast below.
    if (packed.empty() || packed.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;  // gzip wrapper only
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the append, so out never grows past the limit: exactly 64 MiB passes, one
        // byte more is refused.
        if (out.size() + produced > kMaxGunzipBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace FZ2::Legacy
