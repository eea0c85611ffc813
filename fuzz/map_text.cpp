// The level's map text read cell by cell. A map that reads has its rows of
// twelve cells; a failure names a reason.
#include "board/core/FieldMapText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    fuzz::Input input(data, size);
    std::string error;
    auto map = FZ2::FieldMapText::Read(input.rest, input.selector & 1, error);
    if (!map) {
        if (error.empty()) fuzz::Fail("a map text failed without a reason");
        return 0;
    }
    if (map->cells.size() != static_cast<size_t>(map->rows)) fuzz::Fail("rows and cells disagree");
    for (const auto& row : map->cells)
        if (row.size() != static_cast<size_t>(FZ2::FieldMapText::kColumns)) fuzz::Fail("a row is not twelve cells");
    return 0;
}
