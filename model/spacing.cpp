#include "model/spacing.h"

#include "model/value_scale.h"

#include <cmath>

namespace spacing {

namespace {

// The least float f with f - low >= d (in double).
float Above(float low, float d) {
    float f = static_cast<float>(static_cast<double>(low) + d);
    if (static_cast<double>(f) - low < d)
        f = std::nextafter(f, HUGE_VALF);
    return f;
}

// The greatest float f with high - f >= d.
float Below(float high, float d) {
    float f = static_cast<float>(static_cast<double>(high) - d);
    if (static_cast<double>(high) - f < d)
        f = std::nextafter(f, -HUGE_VALF);
    return f;
}

// The grid value fMin + k * fStep at or above lo (bUp) or at or below it.
float OnGrid(float lo, float fMin, float fStep, bool bUp) {
    const double k = (static_cast<double>(lo) - fMin) / fStep;
    double n = bUp ? std::ceil(k) : std::floor(k);
    float g = static_cast<float>(fMin + n * static_cast<double>(fStep));
    // The narrowing may land on the wrong side of the limit: one step more.
    if (bUp ? g < lo : g > lo) {
        n += bUp ? 1.0 : -1.0;
        g = static_cast<float>(fMin + n * static_cast<double>(fStep));
    }
    return g;
}

} // namespace

bool DistanceAccepted(float fDistance) {
    return std::isfinite(fDistance) && fDistance >= 0.0f;
}

bool Fits(const std::vector<float>& values, int nSkip, double v, float fDistance) {
    if (!(fDistance > 0.0f))
        return true;
    if (std::isnan(v))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<int>(i) == nSkip)
            continue;
        if (!(std::fabs(v - static_cast<double>(values[i])) >= fDistance))
            return false;
    }
    return true;
}

bool Clamp(const std::vector<float>& values, int nIndex, float fDistance, float fMin, float fMax,
           float fStep, float& v) {
    if (!(fDistance > 0.0f))
        return true;
    const int nCount = static_cast<int>(values.size());
    float lo = fMin;
    float hi = fMax;
    if (nIndex > 0 && nIndex <= nCount) {
        const float low = Above(values[static_cast<std::size_t>(nIndex - 1)], fDistance);
        if (low > lo)
            lo = low;
    }
    if (nIndex >= 0 && nIndex + 1 < nCount) {
        const float high = Below(values[static_cast<std::size_t>(nIndex + 1)], fDistance);
        if (high < hi)
            hi = high;
    }
    if (scale::IsSnapStep(fStep)) {
        lo = OnGrid(lo, fMin, fStep, true);
        hi = OnGrid(hi, fMin, fStep, false);
    }
    if (!(lo <= hi))
        return false;
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    return !std::isnan(v);
}

std::vector<float> KeptApart(const std::vector<float>& values, float fDistance) {
    std::vector<float> kept;
    for (float v : values)
        if (Fits(kept, -1, v, fDistance))
            kept.push_back(v);
    return kept;
}

} // namespace spacing
