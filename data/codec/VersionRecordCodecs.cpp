// The codecs of the table-version records and the price lists, generated once.
#include "data/codec/RecordJsonCodec.h"
#include "data/records/VersionRecords.h"

using namespace FZ2::Data;

FRIMPO_RECORD_JSON(DataVersionInfo)
FRIMPO_RECORD_JSON(DataVersionInfoForGameMap)
FRIMPO_RECORD_JSON(HoneyPriceData)
FRIMPO_RECORD_JSON(HoneyPriceDataTable)
FRIMPO_RECORD_JSON(TokenPriceData)
FRIMPO_RECORD_JSON(TokenPriceDataTable)
