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

// The field the user is sent back to when the slider refuses the range the
// two fields give, from the bound read from Min (NarrowToFloat, before the
// bounds are ordered): Min when that is not a finite float, else Max (whose
// number is not, or lies too far from Min's).
enum class RangeField { Min, Max };
RangeField FieldToCorrect(float fMinRead);

// The message for a range the slider refuses, in the manner of the
// data-exchange messages.
constexpr const char* kRangeRefusedText =
    "Please enter bounds between -3.4e38 and 3.4e38, at most 3.4e38 apart.";

// Tick frequency for the range lo..hi: w is hi - lo (in double, exact for two
// floats) truncated towards zero; f is the first of 10, 7, 5, 4, 3, 2 of which
// w is a whole multiple without being d itself, else 1. So w = 0 gives 10.
// The rule is applied to the whole-number width itself, never converted to
// int, so any finite width has its answer; a width that is not finite (an
// infinite or NaN bound) gives 10, the frequency of the start-up range.
int TickFrequency(float fLo, float fHi);

} // namespace dialog_rules
