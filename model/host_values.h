// What a host's calls on the slider may do: the checks of a range, of a
// marker value and of the marker count, decided without a window. The
// control applies the result (model/marker_slider_model.h holds the list).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// A range a host may set: one the axis can map (scale::CanMapRange: finite
// ends not more than the largest float apart) whose start is not above its
// end.
bool RangeAccepted(float fMin, float fMax);

// The markers a host's list of values leaves: the values inside fMin to
// fMax (both included; NaN never), in the order given, the first nMost of
// them (none for nMost below 1).
std::vector<float> KeptValues(const float* pValues, std::size_t nCount, float fMin, float fMax,
                              int nMost);

// Whether a caller's table of nCount elements of nSize bytes each at p may
// be read: a count of at most INT_MAX, a table given whenever the count is
// above 0, and one that ends inside the address space. An empty table is
// always accepted, with or without an address.
bool TableAccepted(const void* p, std::size_t nCount, std::size_t nSize);

// The style a style change leaves a window whose modes live in its style
// bits dwModeMask: the mode bits the change sets anew (different in dwOld
// and dwNew) are the change's; the others take dwModes, the modes the
// slider holds now (an owner may have written them directly since the
// style last changed); every bit outside dwModeMask is dwNew's.
std::uint32_t StyleWithModes(std::uint32_t dwOld, std::uint32_t dwNew, std::uint32_t dwModeMask,
                             std::uint32_t dwModes);

// Whether one more marker of value fValue may be added to nCount markers
// with room for nMost.
bool CanAdd(float fValue, float fMin, float fMax, int nCount, int nMost);

} // namespace host
