/*
 * Wraps the XTEA cipher with the framework's keys and offers the time helpers of the older
 * protocol. The class holds no state: each cipher call builds a fresh XTea from settings loaded at
 * that moment. The ticket overloads differ from the fixed-key ones only in the key, while the
 * string pair adds Base64 and UTF-8 handling around the same framed form.
 */
#include "net/legacy/ProtocolUtil.h"

#include <cstdio>
#include <string_view>

#include "data/cipher/TextCodec.h"
#include "engine/core/Engine.h"
#include "net/legacy/LegacySettings.h"

namespace FZ2::Legacy {
namespace {

// The span borrows the text's memory, so the text must outlive its use.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The fallback lets the time helpers work before an engine exists.
double NowSeconds() {
    if (engine::Engine::HasInstance()) return engine::Engine::Instance().GetTime().WallClock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

XTea ProtocolUtil::FixedKeyCipher() {
    auto key = LegacySettings::Load().fixedKey;
    return XTea(key[0], key[1], key[2], key[3]);
}

// Both sides must pass the same hash to get the same key. With a hash of 5, a mask of 6 gives the
// key word 3; a hash of 0 gives the masks themselves.
XTea::Key4 ProtocolUtil::TicketKey(uint32_t ticketHash) {
    auto magic = LegacySettings::Load().magic;
    return {ticketHash ^ magic[0], ticketHash ^ magic[1], ticketHash ^ magic[2], ticketHash ^ magic[3]};
}

std::string ProtocolUtil::EncryptString(std::string_view text) {
    auto framed = FixedKeyCipher().EncryptBinary(BytesOf(text));
    // An empty text still makes a 12-byte frame and so 16 Base64 characters, which is why an empty
    // result can stand for failure.
    if (!framed) return {};
    return Tarnwick::LocalData::Base64Encode(framed->data(), framed->size());
}

std::optional<std::string> ProtocolUtil::DecryptString(std::string_view text) {
    auto clear = FixedKeyCipher().DecryptBinaryWithBase64(text);
    if (!clear) return std::nullopt;
    return DecodeUtf8(*clear);
}

std::optional<ByteBuffer> ProtocolUtil::EncryptBinary(std::span<const uint8_t> data) {
    return FixedKeyCipher().EncryptBinary(data);
}

std::optional<ByteBuffer> ProtocolUtil::DecryptBinary(std::span<const uint8_t> data) {
    return FixedKeyCipher().DecryptBinary(data);
}

std::optional<ByteBuffer> ProtocolUtil::EncryptBinary(uint32_t ticketHash, std::span<const uint8_t> data) {
    return XTea(TicketKey(ticketHash)).EncryptBinary(data);
}

std::optional<ByteBuffer> ProtocolUtil::DecryptBinary(uint32_t ticketHash, std::span<const uint8_t> data) {
    return XTea(TicketKey(ticketHash)).DecryptBinary(data);
}

uint32_t ProtocolUtil::GetMagicKey(int n) {
    if (n < 1 || n > 4) return 0;
    // Callers count from 1 and the array from 0, so n = 1 reads magic[0].
    return LegacySettings::Load().magic[static_cast<size_t>(n - 1)];
}

uint32_t ProtocolUtil::GetServerTimeSecond() {
    double seconds = NowSeconds();
    // Converting a negative double to an unsigned type is undefined, hence the test for zero
    // first. The step through 64 bits makes seconds beyond 32 bits wrap in a defined way.
    return seconds <= 0 ? 0u : static_cast<uint32_t>(static_cast<uint64_t>(seconds));
}

DateTime ProtocolUtil::GetServerTime() {
    // Scaling before the cut to an integer keeps the milliseconds: 12.3456 s becomes 12345 ms.
    return DateTime(std::chrono::milliseconds(static_cast<int64_t>(NowSeconds() * 1000.0)));
}

std::string ProtocolUtil::ConvertTimestamp(DateTime dateTime) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day positive before 1970: -1 ms falls on
    // 1969-12-31 at 23:59:59.
    auto day = floor<days>(dateTime);
    year_month_day date{day};
    hh_mm_ss clock{floor<seconds>(dateTime - day)};
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

std::optional<DateTime> ProtocolUtil::ConvertDateTime(std::string_view text) {
    using namespace std::chrono;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Length and separators tell the patterns apart, so a text fits at most one and their order
    // does not matter. Case counts: M is the month and m the minute.
    static constexpr std::string_view kPatterns[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss",
        "yyyy-MM-dd",          "yyyy/MM/dd",          "MM/dd/yyyy",
    };
    for (auto pattern : kPatterns) {
        if (pattern.size() != text.size()) continue;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        bool match = true;
        for (size_t i = 0; i < pattern.size() && match; ++i) {
            char p = pattern[i], c = text[i];
            int* field = p == 'y' ? &y : p == 'M' ? &mo : p == 'd' ? &d : p == 'H' ? &h : p == 'm' ? &mi : p == 's' ? &s
                                                                                                              : nullptr;
            // Digits build up from the left: "2024" passes through 2, 20 and 202. A character that
            // is not a digit ends the loop, and the values are then discarded.
            if (field) {
                match = c >= '0' && c <= '9';
                *field = *field * 10 + (c - '0');
            } else {
                match = c == p;
            }
        }
        if (!match) continue;
        year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
        // 2023-02-29 has a valid shape but fails date.ok(), and a leap second of 60 is refused
        // too. Patterns without a time leave h, mi and s at 0, which means midnight.
        if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
        return DateTime(sys_days{date}) + hours{h} + minutes{mi} + seconds{s};
    }
    return std::nullopt;
}

}  // namespace FZ2::Legacy
