/*
 * Stateless checks on a host's range, values, table and style bits; each answers from its
 * arguments alone, and the value checks share scale::InRange, so a list and a single add accept
 * the same values.
 */
#include "model/host_values.h"

#include "model/value_scale.h"

#include <climits>

namespace host {

bool RangeAccepted(float fMin, float fMax) {
    return fMin <= fMax && scale::CanMapRange(fMin, fMax);
}

std::vector<float> KeptValues(const float* pValues, std::size_t nCount, float fMin, float fMax,
                              int nMost) {
    std::vector<float> kept;
    if (!pValues || nMost < 1)
        return kept;
    // nMost is at least 1 here, so the cast cannot turn a negative limit into a huge one.
    for (std::size_t i = 0; i < nCount && kept.size() < static_cast<std::size_t>(nMost); ++i) {
        if (scale::InRange(pValues[i], fMin, fMax))
            kept.push_back(pValues[i]);
    }
    return kept;
}

bool TableAccepted(const void* p, std::size_t nCount, std::size_t nSize) {
    if (nCount == 0)
        return true;
    if (!p || nSize == 0 || nCount > static_cast<std::size_t>(INT_MAX))
        return false;
    // The bytes from p to the end of the address space (p is not 0).
    const std::uintptr_t room = UINTPTR_MAX - reinterpret_cast<std::uintptr_t>(p) + 1u;
    // Dividing avoids the overflow nCount * nSize could have: with 10 bytes of room and nSize 4,
    // at most 2 elements pass.
    return nCount <= room / nSize;
}

std::uint32_t StyleWithModes(std::uint32_t dwOld, std::uint32_t dwNew, std::uint32_t dwModeMask,
                             std::uint32_t dwModes) {
    const std::uint32_t dwChanged = (dwOld ^ dwNew) & dwModeMask;
    // With mask 3, dwOld 1 and dwNew 3, bit 1 changed and comes from dwNew; bit 0 is kept from
    // dwModes.
    const std::uint32_t dwKept = dwModeMask & ~dwChanged;
    return (dwNew & ~dwKept) | (dwModes & dwKept);
}

bool CanAdd(float fValue, float fMin, float fMax, int nCount, int nMost) {
    return nCount < nMost && scale::InRange(fValue, fMin, fMax);
}

} // namespace host
