// The level field builder on a headless board: a level record's map text
// (and its mode, colours and counts) built into bubbles and copied into the
// live grid, then the opening frames run. A level that cannot be built is
// reported, never indexed past its bounds.
#include "board/core/GamePlayDatas.h"
#include "fuzz/FuzzSupport.h"
#include "support/BoardTestRig.h"

namespace {

// The text up to the next '|' (the record's fields are joined by it).
std::string NextField(std::string_view& rest) {
    size_t bar = rest.find('|');
    std::string field(rest.substr(0, bar));
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static boardtest::BoardTestRig* rig = [] {
        fuzz::QuietLog();
        return new boardtest::BoardTestRig();  // kept for the whole run
    }();
    fuzz::Input input(data, size);
    std::string_view rest = input.rest;
    std::string map = NextField(rest);
    std::string colours = rest.empty() ? std::string("N1:25,N2:25,N3:25,N4:25") : NextField(rest);
    std::string clusters = rest.empty() ? std::string("60") : NextField(rest);
    boardtest::BoardTestRig::ResetPlayState();
    rig->SetLevel(map, colours, clusters, "20", std::to_string(input.selector % 6 + 1));
    rig->Build();
    rig->harness.Step(3);
    if (rig->Setter().BuildFailed() && rig->Setter().BuildError().empty()) fuzz::Fail("a failed build without a reason");
    rig->Setter().Cleaner();
    FZ2::GamePlayDatas::Bubble_Tile = FZ2::BubbleTile{};
    return 0;
}
