// The least distance between neighbouring markers, decided without a
// window: whether a value keeps it, and how far a marker may move between
// its neighbours. A distance of 0 (the default) keeps nothing apart: markers
// pass each other and the list re-sorts. With a positive distance d every
// marker the user places, drags, moves by key, types or sets through a
// screen reader, and every marker a host adds or moves, stays at least d
// (in double arithmetic on the float values) from the others, so markers
// never pass each other.
#pragma once

#include <vector>

namespace spacing {

// A distance the slider takes: finite and not negative.
bool DistanceAccepted(float fDistance);

// Whether v lies at least fDistance from every value of values except the
// one at nSkip (-1: none skipped); always for a distance of 0 or less. NaN
// values never fit where a distance applies.
bool Fits(const std::vector<float>& values, int nSkip, double v, float fDistance);

// Where marker nIndex (list order, values ascending) may go: from the
// range's start, or fDistance above its lower neighbour, up to the range's
// end, or fDistance below its upper neighbour; with a snap step the limits
// move inwards onto the grid fMin + k * fStep. v is put inside those limits,
// as a drag stops at the range's ends. False, with v unchanged, when the
// limits hold no value (the marker cannot move at all). With no distance v
// is left as it is (true).
bool Clamp(const std::vector<float>& values, int nIndex, float fDistance, float fMin, float fMax,
           float fStep, float& v);

// The values a host's list keeps: those given, in the order given, each one
// that fits (Fits) with the values kept before it.
std::vector<float> KeptApart(const std::vector<float>& values, float fDistance);

} // namespace spacing
