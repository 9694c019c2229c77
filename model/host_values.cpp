/*
 * Screens a host's input, holding a whole list and a single added marker to the same
 * scale::InRange test and count limit.
 */
#include "model/host_values.h"

#include "model/value_scale.h"

namespace host {

bool RangeAccepted(float fMin, float fMax) {
    return fMin <= fMax && scale::CanMapRange(fMin, fMax);
}

std::vector<float> KeptValues(const float* pValues, std::size_t nCount, float fMin, float fMax,
                              int nMost) {
    std::vector<float> kept;
    // A negative nMost must leave here: cast to size_t below, it would become a huge limit.
    if (!pValues || nMost < 1)
        return kept;
    for (std::size_t i = 0; i < nCount && kept.size() < static_cast<std::size_t>(nMost); ++i) {
        if (scale::InRange(pValues[i], fMin, fMax))
            kept.push_back(pValues[i]);
    }
    return kept;
}

bool CanAdd(float fValue, float fMin, float fMax, int nCount, int nMost) {
    return nCount < nMost && scale::InRange(fValue, fMin, fMax);
}

} // namespace host
