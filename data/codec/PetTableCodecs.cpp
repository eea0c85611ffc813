// The codecs of the pet tables, generated once.
#include "data/codec/RecordJsonCodec.h"
#include "data/records/PetTables.h"

using namespace FZ2::Network;

FRIMPO_RECORD_JSON(spec_pet_m)
FRIMPO_RECORD_JSON(spec_pet_level_m)
FRIMPO_RECORD_JSON(SPEC_PetContainer)
FRIMPO_RECORD_JSON(SPEC_PetLevelContainer)
