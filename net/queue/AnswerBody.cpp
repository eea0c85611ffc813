/*
 * Unpacks answer bodies through zlib and packs text into the same format. DecompressAnswer hands
 * the body to Gunzip, whose three-way outcome decides between the unpacked text, no result and the
 * original bytes. No state is kept between calls.
 */
#include "net/queue/AnswerBody.h"

#include <zlib.h>

#include <stdexcept>

namespace FZ2::Network {

namespace {

enum class Unpack { Done, NotGzip, TooLarge };

// out may hold a partial result after any outcome but Done, so callers use it only then.
Unpack Gunzip(std::string_view body, size_t limit, std::string& out) {
    // A gzip header takes 10 bytes and its trailer 8, so a shorter body cannot be one.
    if (body.size() < 18 || static_cast<unsigned char>(body[0]) != 0x1f || static_cast<unsigned char>(body[1]) != 0x8b)
        return Unpack::NotGzip;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Unpack::NotGzip;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    char buffer[16384];
    int status = Z_OK;
    Unpack result = Unpack::Done;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            result = Unpack::NotGzip;
            break;
        }
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        // Checked after each chunk of at most 16384 bytes, so a small body that expands hugely is
        // stopped at most one chunk past the limit.
        if (out.size() > limit) {
            result = Unpack::TooLarge;
            break;
        }
        // Spare output room with no input left means the stream ended early. A full buffer may
        // still have output pending, so that case loops again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            result = Unpack::NotGzip;  // truncated
            break;
        }
    }
    inflateEnd(&stream);
    return result;
}

}  // namespace

std::optional<std::string> DecompressAnswer(std::string_view body, size_t limit) {
    if (body.size() > limit) return std::nullopt;
    std::string unpacked;
    switch (Gunzip(body, limit, unpacked)) {
        case Unpack::Done:
            return unpacked;
        case Unpack::TooLarge:
            return std::nullopt;
        case Unpack::NotGzip:
            break;
    }
    return std::string(body);
}

std::string GzipText(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out;
    // Sized for the worst case so that the single Z_FINISH call can complete; total_out then trims
    // the string.
    out.resize(deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace FZ2::Network
