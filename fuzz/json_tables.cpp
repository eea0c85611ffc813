// The JSON reader of the records that travel as JSON: the version records,
// the price lists, the pet tables, the purchase history and the player's
// records kept in key files. A record read writes out as JSON that reads
// back to the same record.
#include "data/codec/RecordJson.h"
#include "data/records/PetTables.h"
#include "data/records/PlayerRecords.h"
#include "data/records/VersionRecords.h"
#include "fuzz/FuzzSupport.h"

using namespace Tarnwick::LocalData;

namespace {

template <typename T>
void RoundTrip(std::string_view text) {
    std::optional<T> record;
    try {
        record = RecordJson::FromText<std::optional<T>>(text);
    } catch (const DataError&) {
        return;
    }
    if (!record) return;
    std::string again = RecordJson::ToText(*record);
    std::optional<T> reread;
    try {
        reread = RecordJson::FromText<std::optional<T>>(again);
    } catch (const DataError&) {
        fuzz::Fail("JSON written by the writer does not read");
    }
    if (!reread || !(*reread == *record)) fuzz::Fail("a JSON record reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    fuzz::Input input(data, size);
    switch (input.selector % 18) {
        case 0: RoundTrip<FZ2::Data::DataVersionInfo>(input.rest); break;
        case 1: RoundTrip<FZ2::Data::DataVersionInfoForGameMap>(input.rest); break;
        case 2: RoundTrip<FZ2::Data::HoneyPriceDataTable>(input.rest); break;
        case 3: RoundTrip<FZ2::Data::TokenPriceDataTable>(input.rest); break;
        case 4: RoundTrip<FZ2::Network::SPEC_PetContainer>(input.rest); break;
        case 5: RoundTrip<FZ2::Network::SPEC_PetLevelContainer>(input.rest); break;
        case 6: RoundTrip<PurchaseHistoryList>(input.rest); break;
        case 7: RoundTrip<LOCAL_INFO>(input.rest); break;
        case 8: RoundTrip<USER_GAME>(input.rest); break;
        case 9: RoundTrip<USER_GAME_ZONE>(input.rest); break;
        case 10: RoundTrip<USER_DAILY_REWARD>(input.rest); break;
        case 11: RoundTrip<USER_PET_FREE>(input.rest); break;
        case 12: RoundTrip<LOCAL_PET>(input.rest); break;
        case 13: RoundTrip<FB_FRIENDS>(input.rest); break;
        case 14: RoundTrip<FB_INVITABLE_FRIENDS>(input.rest); break;
        case 15: RoundTrip<GAME_RANK>(input.rest); break;
        case 16: RoundTrip<USER_APP_FRIENDS>(input.rest); break;
        default: RoundTrip<USER_INFO>(input.rest); break;
    }
    return 0;
}
