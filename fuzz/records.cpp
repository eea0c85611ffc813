// The Protocol Buffers reader of the 13 record types. A decoded record
// encodes again to bytes that decode to the same record.
#include "data/codec/LocalData_Serializer.h"
#include "data/records/GameTables.h"
#include "data/records/PlayerRecords.h"
#include "fuzz/FuzzSupport.h"

using namespace Tarnwick::LocalData;

namespace {

// The first read may refuse the input with DataError, which ends the run quietly. From then on a
// DataError is a failure, because the bytes come from the writer itself. The final check compares
// records, not bytes, so input that was encoded in another way than the writer's still passes if
// the same record comes back.
template <typename T>
void RoundTrip(std::string_view bytes) {
    T record;
    try {
        record = LocalData_Serializer::Deserialize<T>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const DataError&) {
        return;
    }
    std::string again = LocalData_Serializer::Serialize(record);
    T reread;
    try {
        reread = LocalData_Serializer::Deserialize<T>(again);
    } catch (const DataError&) {
        fuzz::Fail("a record written by the writer does not read");
    }
    if (!(reread == record)) fuzz::Fail("a record reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static makes the sink go in once, on the first input, not on each call.
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    fuzz::Input input(data, size);
    // The case numbers are the first byte of the seeds that fuzz/seeds.cpp writes, so renumbering
    // here sends those seeds to other record types. A byte of 16 gives 16 % 13 = 3,
    // SPEC_GAME_MAP_M.
    switch (input.selector % 13) {
        case 0: RoundTrip<DATA_VERSION_INFO>(input.rest); break;
        case 1: RoundTrip<USER_INFO>(input.rest); break;
        case 2: RoundTrip<SPEC_OPTION>(input.rest); break;
        case 3: RoundTrip<SPEC_GAME_MAP_M>(input.rest); break;
        case 4: RoundTrip<SPEC_GAME_ZONE>(input.rest); break;
        case 5: RoundTrip<SPEC_HONEY_PRICE>(input.rest); break;
        case 6: RoundTrip<SPEC_ITEM>(input.rest); break;
        case 7: RoundTrip<SPEC_DAILY_REWARD>(input.rest); break;
        case 8: RoundTrip<SPEC_PET>(input.rest); break;
        case 9: RoundTrip<SPEC_PET_LEVEL>(input.rest); break;
        case 10: RoundTrip<SPEC_PACKAGE_PRICE>(input.rest); break;
        case 11: RoundTrip<SPEC_PACKAGE_ITEM_M>(input.rest); break;
        default: RoundTrip<SPEC_ITEM_PRICE_M>(input.rest); break;
    }
    return 0;
}
