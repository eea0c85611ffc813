#pragma once
// The older protocol's helpers: XTEA wrappers with the framework's fixed key
// or a key made from a ticket hash, and server-time helpers.
//
// The fixed key and the four ticket masks are settings (LegacySettings:
// "fixed_key" and "magic" of the "LegacyNetwork" settings asset), read at
// each call; their defaults are built in.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/legacy/XTea.h"

namespace FZ2::Legacy {

// A date and time in UTC, to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class ProtocolUtil {
public:
    // Base64 of the framed binary form of the text's UTF-8 bytes (fixed key);
    // empty only for a text beyond the 32-bit length prefix.
    static std::string EncryptString(std::string_view text);
    // Base64-decode, unframe, UTF-8 decode; none on bad Base64 or framing.
    static std::optional<std::string> DecryptString(std::string_view text);
    // The framed binary form with the fixed key.
    // (No result only for data beyond the 32-bit length prefix.)
    static std::optional<ByteBuffer> EncryptBinary(std::span<const uint8_t> data);
    static std::optional<ByteBuffer> DecryptBinary(std::span<const uint8_t> data);
    // The framed binary form with key word i = ticketHash XOR mask i.
    static std::optional<ByteBuffer> EncryptBinary(uint32_t ticketHash, std::span<const uint8_t> data);
    static std::optional<ByteBuffer> DecryptBinary(uint32_t ticketHash, std::span<const uint8_t> data);

    // Mask n for n = 1 to 4, else 0.
    static uint32_t GetMagicKey(int n);
    // The key the ticket-keyed wrappers use.
    static XTea::Key4 TicketKey(uint32_t ticketHash);

    // Whole seconds since 1970-01-01 00:00:00 UTC (the engine's wall clock
    // when an engine runs, else the system clock).
    static uint32_t GetServerTimeSecond();
    static DateTime GetServerTime();
    // "yyyy-MM-dd HH:mm:ss".
    static std::string ConvertTimestamp(DateTime dateTime);
    // Reads "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss",
    // "MM/dd/yyyy HH:mm:ss" (each also without the time), as UTC; none for
    // anything else or an impossible date.
    static std::optional<DateTime> ConvertDateTime(std::string_view text);

private:
    static XTea FixedKeyCipher();
};

}  // namespace FZ2::Legacy
