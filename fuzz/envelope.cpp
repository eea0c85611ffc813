// The record-file envelope: Base64 text, AES-256-CBC under the save
// password's key, UTF-16 little-endian Base64 inside. Unwrapping must either
// give a payload or raise DataError; a payload wrapped again unwraps to the
// same bytes.
#include "data/cipher/AES.h"
#include "data/cipher/DataError.h"
#include "data/cipher/SaveSettings.h"
#include "fuzz/FuzzSupport.h"

using namespace Tarnwick::LocalData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const auto& key = AES::KeyFor(SaveSettings::SavePassword());
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> payload;
    try {
        payload = AES::UnwrapPayload(text, key);
    } catch (const DataError&) {
        return 0;
    }
    std::string again = AES::WrapPayload(payload.data(), payload.size(), key);
    if (AES::UnwrapPayload(again, key) != payload) fuzz::Fail("a wrapped payload unwraps differently");
    return 0;
}
