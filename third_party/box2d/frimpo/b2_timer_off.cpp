// Box2D's profiling timer without a clock.
//
// Box2D times every phase of every step (and every time-of-impact search)
// for b2World::GetProfile, reading the wall clock about ninety times per
// fixed step with many islands awake: on our shot benchmark a quarter of the
// CPU time. Nothing here reads the profile, so this file stands in for
// src/common/b2_timer.cpp: the timer always reads 0 ms and the profile stays
// zero. The simulation does not depend on it.
#include "box2d/b2_timer.h"

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
