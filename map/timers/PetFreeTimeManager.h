#pragma once
// The pets' free-trial timer: counts every running trial down by the time
// that passed on the game clock since the last count, at start-up and on
// resume. A pet whose granted trial runs out is no longer owned.
#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"

namespace FZ2 {

class PetFreeTimeManager : public Ports::IPetFreeTime, public Voxtel::IApplicationPause {
public:
    // Key-value key (int32) of the last count's time.
    static constexpr const char* RefreshTimeKey = "REFRESH_TIME_FOR_PET_FREE";

    void CheckPetFreeTime() override;
    // Resuming counts the trials down; pausing does nothing.
    void OnApplicationPause(bool pauseStatus) override;
};

}  // namespace FZ2
