/*
 * Looks pools up by name through the engine singleton.
 */
#include "app/settings/PoolUtils.h"

#include "engine/core/Engine.h"

engine::Pool& PoolUtils::GetPool(std::string_view poolName) { return engine::Engine::Instance().Pools().Get(poolName); }
