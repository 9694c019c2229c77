// The main dialog's arithmetic, apart from any window: the range bounds read
// from text and the trackbar tick frequency chosen for a range. (Its band
// colour table is built by model/band_colors.h.)
#pragma once

#include "framework/core/collections.h"
#include "framework/core/types.h"

namespace dialog_rules {

// A range bound as the dialog stores it: the number atof reads from text,
// narrowed to float. A number beyond the float range becomes an infinity of
// its sign (as the hardware rounds it) instead of an undefined conversion;
// NaN stays NaN.
float NarrowToFloat(double value);

// Tick frequency for the range lo..hi: w is hi - lo (in double, exact for two
// floats) truncated towards zero; f is the first of 10, 7, 5, 4, 3, 2 of which
// w is a whole multiple without being d itself, else 1. So w = 0 gives 10.
// The rule is applied to the whole-number width itself, never converted to
// int, so any finite width has its answer; a width that is not finite (an
// infinite or NaN bound) gives 10, the frequency of the start-up range.
int TickFrequency(float fLo, float fHi);

} // namespace dialog_rules
