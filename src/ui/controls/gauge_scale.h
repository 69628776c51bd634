#pragma once

#include <array>
#include <vector>

namespace vesk {

// Where the colour sections of a gauge run from 0 to its maximum: section k from
// boundary k to boundary k + 1, with the given ends in between. Ends out of order or
// beyond the scale are pulled into it, so a section can shrink to nothing but never
// runs backwards.
std::array<double, 4> section_bounds(double maximum, double end0, double end1);

// A step of 1, 2, 2.5 or 5 times a power of ten that divides `range` into at
// most `wanted` parts (0 when the range is not a positive number).
double nice_step(double range, int wanted);

// Values for about `wanted` labelled marks from 0 to maximum, in steps of 1, 2, 2.5
// or 5 times a power of ten.
std::vector<double> nice_marks(double maximum, int wanted);

} // namespace vesk
