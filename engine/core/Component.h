#pragma once
// Components live in GameObject.h (they and objects refer to each other).
#include "engine/core/GameObject.h"
