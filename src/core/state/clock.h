#pragma once

#include <functional>

/// Time of day in seconds since midnight, with fractions. Injected wherever a rule depends on
/// the clock, so that tests choose the time.
using TimeOfDay = std::function<double()>;

/// The system clock's seconds since midnight (local time).
double systemTimeOfDay();
