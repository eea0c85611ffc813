#pragma once
// The notice board's turn in the world map's start-up popups: the notices'
// owner binds this port; the map asks it once per start-up list.
#include "app/ports/ServicePort.h"

namespace FZ2::Ports {

class IStartUpNoticeBoard {
public:
    virtual ~IStartUpNoticeBoard() = default;
    // True when the board should join the start-up queue now (a list
    // exists, it is not hidden for today, and it has not joined during this
    // run); it then counts as joined.
    virtual bool TakeStartUpTurn() = 0;
};

}  // namespace FZ2::Ports
