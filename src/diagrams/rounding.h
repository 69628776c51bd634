#pragma once

#include <cmath>

namespace vesk {

// Halves to even (the default rounding mode), as every rounding of the
// cylinder table and the detailed display does.
inline double round_half_even(double v) { return std::nearbyint(v); }

} // namespace vesk
