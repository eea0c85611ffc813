#pragma once
// The four named object pools of the game (the pools and their templates
// are set up by the scenes). Each lookup makes the pool on first use.
#include <string_view>

#include "engine/core/Pool.h"

class PoolUtils {
public:
    static constexpr const char* kGeneralPool = "PoolManager";
    static constexpr const char* kEventPool = "PoolManagerForEvent";
    static constexpr const char* kWorldPool = "WorldMapPool";
    static constexpr const char* kIngamePool = "IngamePool";

    static engine::Pool& GetGeneralPool() { return GetPool(kGeneralPool); }
    static engine::Pool& GetEventPool() { return GetPool(kEventPool); }
    static engine::Pool& GetWorldPool() { return GetPool(kWorldPool); }
    static engine::Pool& GetIngamePool() { return GetPool(kIngamePool); }
    static engine::Pool& GetPool(std::string_view poolName);
};
