#include "board/core/BoardCues.h"

#include <utility>

namespace FZ2 {

namespace {
BoardCues::Sink& CurrentSink() {
    static BoardCues::Sink sink;
    return sink;
}
}  // namespace

void BoardCues::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void BoardCues::Play(std::string_view cueName) {
    if (auto& sink = CurrentSink()) sink(cueName);
}

}  // namespace FZ2
