/*
 * Passes a gate-key check request on to whatever is bound to the gate-key port, or answers the
 * caller itself when nothing is bound.
 */
#include "map/flow/GateKeyCheck.h"
#include "map/MapParts.h"

#include "app/util/Log.h"

namespace FZ2 {

void RequestGateKeyCheck(std::function<void()> done, bool openPopup) {
    if (auto check = MapParts::Active().gateKeys.Lock()) {
        check->Execute(std::move(done), openPopup);
        return;
    }
    static bool warned = false;
    if (!warned) Voxtel::Util::Log::Warning("[WorldMap] No gate-key check is available; the gate stays as it is.");
    warned = true;
    if (done) done();
}

}  // namespace FZ2
