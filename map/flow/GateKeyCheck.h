#pragma once
// The gate-key check ("ck" and the decision that follows, with its unlock
// or congratulations popup). The world map and the lives timer start it
// through this port; the gate-unlock flow binds it.
#include <functional>

#include "app/ports/ServicePort.h"

namespace FZ2 {

class IGateKeyCheck {
public:
    virtual ~IGateKeyCheck() = default;
    // `done` (may be empty) is called once the command's own result step
    // ran, whatever the answer; `openPopup` shows the unlock popup.
    virtual void Execute(std::function<void()> done, bool openPopup) = 0;
};

// Starts the check when the port is bound; otherwise logs once and calls
// `done` so nobody waits.
void RequestGateKeyCheck(std::function<void()> done, bool openPopup);

}  // namespace FZ2
