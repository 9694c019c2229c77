/*
 * Stateless arithmetic: the dialog narrows both typed bounds, then takes either a tick frequency
 * or the field to correct.
 */
#include "app/dialog_rules.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace dialog_rules {

float NarrowToFloat(double value) {
    // NaN fails both comparisons and reaches the cast, which keeps it NaN.
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

RangeField FieldToCorrect(float fMinRead) {
    return std::isfinite(fMinRead) ? RangeField::Max : RangeField::Min;
}

int TickFrequency(float fLo, float fHi) {
    const double w = std::trunc(static_cast<double>(fHi) - static_cast<double>(fLo));
    if (!std::isfinite(w))
        return 10;
    static const int s_divisors[] = {10, 7, 5, 4, 3, 2};
    // Width 10 skips 10 as itself, fails 7 and gives 5; width 7 falls through to 1.
    for (int d : s_divisors) {
        // fmod of whole numbers is exact, whatever their size.
        if (w != d && std::fmod(w, d) == 0.0)
            return d;
    }
    return 1;
}

} // namespace dialog_rules
