#pragma once
// The lives timer: refills lives over time, counts unlimited-lives time
// down and counts down the wait for the gate in front of the player's next
// free key, on one tick a second that runs for the whole process. On start
// and on resume it catches up with the game clock (GameUtilsForWorldMap::
// GetNowTime), keeping the part of an interval that has already run, so
// the count-down ends exactly when the next life is due.
//
// A persistent service of the boot; the boot calls CheckHeartTime once the
// start data are set (through the IHeartTime port).
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ports/NeighbourServices.h"
#include "app/registry/LifecycleHooks.h"
#include "app/routines/CoroutineManager.h"
#include "engine/core/Routine.h"
#include "map/flow/GateKeyCheck.h"

namespace FZ2 {

class HeartTimeManager : public Ports::IHeartTime, public Voxtel::IApplicationPause, public Voxtel::IDisposable {
public:
    // Key-value keys (int32) of the unlimited-lives stamp and the refill base time.
    static constexpr const char* LastUnlimitedTimeKey = "LastUnlimitTime";
    static constexpr const char* BeforeHeartAddedTimeKey = "BeforeHeartAddedTime";

    HeartTimeManager();
    ~HeartTimeManager() override;
    HeartTimeManager(const HeartTimeManager&) = delete;
    HeartTimeManager& operator=(const HeartTimeManager&) = delete;

    // Catches up with the clock and starts the one-second tick once.
    void CheckHeartTime() override;
    void OnApplicationPause(bool pauseStatus) override;
    void Dispose() override;

    void SaveLastUnlimitedTime();
    void CheckUnlimitedHeartTime();
    void CheckHeartAddedTime();
    void CountUnlimitedHeartTime();
    void CountHeartTime();
    void CountUnlockKeyTime();

    bool IsTickRunning() const;
    bool IsCheckingGateUnlock() const { return _checkingGateUnlock; }

private:
    static engine::Routine OneSecondRoutine(HeartTimeManager* self, std::weak_ptr<bool> alive);

    std::weak_ptr<Voxtel::Util::ICoroutineManager> host_;
    engine::RoutineHandle routine_;
    bool routineStarted_ = false;
    bool _checkingGateUnlock = false;
    bool warnedNoGateCheck_ = false;
    // Expires with this object, so the tick and a late gate-check answer
    // never reach it afterwards.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace FZ2
