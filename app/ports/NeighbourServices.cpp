/*
 * Gives each boot funnel step its enumerator's name as a string literal.
 */
#include "app/ports/NeighbourServices.h"

namespace FZ2::Ports {

const char* TrackingLoadTypeName(TrackingLoadType type) {
    switch (type) {
        case TrackingLoadType::COPPA: return "COPPA";
        case TrackingLoadType::PermissionCheck: return "PermissionCheck";
        case TrackingLoadType::SetGameStartDataSetter: return "SetGameStartDataSetter";
        case TrackingLoadType::SetPetFreeTimeManager: return "SetPetFreeTimeManager";
        case TrackingLoadType::HeartTimeManager: return "HeartTimeManager";
        case TrackingLoadType::ConnectVoxtelFeature: return "ConnectVoxtelFeature";
        case TrackingLoadType::LoadStartScene: return "LoadStartScene";
    }
    // An integer cast to the enum outside 0 to 6 matches no case, so the caller gets an empty
    // string, not null.
    return "";
}

}  // namespace FZ2::Ports
