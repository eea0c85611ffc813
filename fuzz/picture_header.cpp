// The picture header reader and the checked decode of the picture cache:
// nothing is decoded that the header does not allow.
#include "data/store/PictureHeader.h"
#include "fuzz/FuzzSupport.h"

using namespace Tarnwick::LocalData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    auto header = ReadPictureSize(data, size);
    if (header && (header->width <= 0 || header->height <= 0)) fuzz::Fail("an empty picture size");
    std::string why;
    FZ2::Picture picture = DecodeKeptPicture(data, size, why);
    if (picture && (!header || picture->w > kMaxKeptPictureWidth || picture->h > kMaxPictureHeight))
        fuzz::Fail("a picture was kept that the header did not allow");
    if (!picture && why.empty()) fuzz::Fail("a refused picture without a reason");
    return 0;
}
