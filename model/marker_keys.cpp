#include "model/marker_keys.h"

#include "model/spacing.h"
#include "model/value_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace keys {

namespace {

// A double inside the float range narrowed to float; the callers clamp to
// the (float) range ends first, so this never overflows.
float Narrow(double v) {
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

// v rounded to the display step, in tenths (halves away from zero, as the
// value text rounds); exact in double for every float.
double GridTenths(double v, BOOL bIntegers) {
    return bIntegers ? std::round(v) * 10.0 : std::round(v * 10.0);
}

} // namespace

int CurrentIndex(int nRemembered, int nCount) {
    if (nCount <= 0)
        return -1;
    return nRemembered >= 0 && nRemembered < nCount ? nRemembered : 0;
}

int NeighbourIndex(int nCurrent, int nCount, int nDirection) {
    const int n = CurrentIndex(nCurrent, nCount);
    if (n < 0)
        return -1;
    // nCount is at least 1 here, so the upper bound is not below the lower one, which std::clamp
    // requires.
    return std::clamp(n + (nDirection < 0 ? -1 : 1), 0, nCount - 1);
}

int DisplayStepTenths(BOOL bIntegers) {
    return bIntegers ? 10 : 1;
}

int PageStepTenths(int nTicStep, BOOL bIntegers) {
    // The scale step is whole value units; 0 when the scale has no step.
    const int nTic = std::clamp(nTicStep, 0, 100000000);
    // The clamp above keeps this product at 1,000,000,000 or less, which fits a 32-bit int.
    return std::max(nTic * 10, DisplayStepTenths(bIntegers));
}

namespace {

// A target value kept inside [fMin, fMax], narrowed.
float InsideRange(double target, float fMin, float fMax) {
    if (!(target >= fMin))
        return fMin;
    if (target > fMax)
        return fMax;
    return Narrow(target);
}

// Whether f lies beyond v in the direction of nSteps.
bool Beyond(float f, float v, int nSteps) {
    return nSteps > 0 ? f > v : f < v;
}

// The float next to v in the direction of nSteps.
float NextFloat(float v, int nSteps) {
    return std::nextafter(v, nSteps > 0 ? HUGE_VALF : -HUGE_VALF);
}

} // namespace

float StepValue(float v, int nTenths, int nSteps, float fMin, float fMax, BOOL bIntegers) {
    if (!std::isfinite(v) || !(fMin <= fMax))
        return v;
    const double tenths =
        GridTenths(static_cast<double>(v), bIntegers) + static_cast<double>(nTenths) * nSteps;
    const float f = InsideRange(tenths / 10.0, fMin, fMax);
    if (nSteps == 0 || Beyond(f, v, nSteps))
        return f;
    // The floats here are farther apart than the step: the grid value
    // nearest the next float in the key's direction.
    const float next = NextFloat(v, nSteps);
    const float g =
        InsideRange(GridTenths(static_cast<double>(next), bIntegers) / 10.0, fMin, fMax);
    return Beyond(g, v, nSteps) ? g : f;
}

bool InsertValue(const std::vector<float>& values, float fMin, float fMax, BOOL bIntegers,
                 float& fValue) {
    if (!(fMin <= fMax) || !std::isfinite(fMin) || !std::isfinite(fMax))
        return false;
    // Doubles, because the width of a range near the float limits would overflow a float.
    std::vector<double> bounds;
    bounds.reserve(values.size() + 2);
    bounds.push_back(fMin);
    for (float v : values)
        if (scale::InRange(v, fMin, fMax))
            bounds.push_back(v);
    bounds.push_back(fMax);
    // Only the markers are sorted; the range ends already stand first and last.
    std::sort(bounds.begin() + 1, bounds.end() - 1);

    std::size_t best = 0;
    // Strictly greater, so the lowest interval wins a tie: markers 2 and 6 in 0 to 10 leave widths
    // 2, 4 and 4, and 2 to 6 is taken.
    for (std::size_t i = 1; i + 1 < bounds.size(); ++i)
        if (bounds[i + 1] - bounds[i] > bounds[best + 1] - bounds[best])
            best = i;
    const double lo = bounds[best];
    const double hi = bounds[best + 1];
    const double middle = (lo + hi) / 2.0;
    const double rounded = GridTenths(middle, bIntegers) / 10.0;
    // In integer mode the middle of 0 to 1 rounds to 1, which is an end, so 0.5 is kept.
    fValue = Narrow(rounded > lo && rounded < hi ? rounded : middle);
    // A narrowed middle of two neighbouring floats may fall on either.
    return scale::InRange(fValue, fMin, fMax);
}

float SnapStepValue(float v, int nSteps, float fStep, float fMin, float fMax) {
    if (!std::isfinite(v) || !(fMin <= fMax))
        return v;
    const double base = scale::SnapToStep(static_cast<double>(v), fMin, fStep);
    const float f =
        scale::SnapInRange(base + static_cast<double>(fStep) * nSteps, fMin, fMax, fStep);
    if (nSteps == 0 || Beyond(f, v, nSteps))
        return f;
    // The grid is finer than the floats here (500000 + 0.01 is 500000 as a
    // float): the grid value nearest the next float in the key's direction,
    // which a float holds as that next float.
    const float g = scale::SnapInRange(NextFloat(v, nSteps), fMin, fMax, fStep);
    return Beyond(g, v, nSteps) ? g : f;
}

int PageSnapSteps(int nTicStep, float fStep) {
    // Rounds to the nearest whole step: 5 / 2 gives 3, while 1 / 4 gives 0 and is raised to 1.
    // fStep must not be zero; DecideKey calls this only once IsSnapStep has accepted it.
    const double n = std::floor(static_cast<double>(nTicStep) / static_cast<double>(fStep) + 0.5);
    return static_cast<int>(std::clamp(n, 1.0, 100000000.0));
}

int WheelNotches(int& nRemainder, int nDelta) {
    constexpr int kNotch = 120;
    // In long long: a remainder and a delta of the int range's ends.
    const long long nSum = static_cast<long long>(nRemainder) + nDelta;
    const long long nNotches = nSum / kNotch; // towards zero: the rest keeps its sign
    nRemainder = static_cast<int>(nSum - nNotches * kNotch);
    return static_cast<int>(nNotches);
}

Command DecideKey(Key key, bool bCtrl, const SliderState& state) {
    const int nCount = static_cast<int>(state.values.size());
    const int nCurrent = CurrentIndex(state.nCurrent, nCount);
    Command cmd;

    if (key == Key::Insert) {
        if (nCount < state.nMaxMarkers &&
            InsertValue(state.values, state.fMin, state.fMax, state.bIntegers, cmd.fValue)) {
            cmd.fValue = scale::SnapInRange(cmd.fValue, state.fMin, state.fMax, state.fStep);
            if (spacing::Fits(state.values, -1, cmd.fValue, state.fMinDistance))
                cmd.action = Action::Insert;
        }
        return cmd;
    }
    if (nCurrent < 0)
        return cmd;
    cmd.nIndex = nCurrent;
    const float v = state.values[static_cast<std::size_t>(nCurrent)];

    int nTenths = 0;
    int nSteps = 0;
    switch (key) {
    case Key::Left:
    case Key::Right:
        if (bCtrl) {
            cmd.action = Action::Select;
            cmd.nIndex = NeighbourIndex(nCurrent, nCount, key == Key::Left ? -1 : 1);
            return cmd;
        }
        nTenths = DisplayStepTenths(state.bIntegers);
        nSteps = key == Key::Left ? -1 : 1;
        break;
    // As on the native trackbar: Page Up goes towards the start of the range.
    case Key::PageUp:
    case Key::PageDown:
        nTenths = PageStepTenths(state.nTicStep, state.bIntegers);
        nSteps = key == Key::PageUp ? -1 : 1;
        break;
    case Key::Home:
    case Key::End:
        cmd.fValue = key == Key::Home ? state.fMin : state.fMax;
        break;
    case Key::Delete:
        cmd.action = Action::Remove;
        return cmd;
    case Key::F2:
        cmd.action = Action::Edit;
        return cmd;
    case Key::Insert:
        break;
    }
    const bool bSnap = scale::IsSnapStep(state.fStep);
    if (bSnap && nSteps != 0) {
        const int nPage = PageSnapSteps(state.nTicStep, state.fStep);
        const bool bPage = key == Key::PageUp || key == Key::PageDown;
        cmd.fValue =
            SnapStepValue(v, bPage ? nSteps * nPage : nSteps, state.fStep, state.fMin, state.fMax);
    } else if (nSteps != 0) {
        cmd.fValue = StepValue(v, nTenths, nSteps, state.fMin, state.fMax, state.bIntegers);
    } else if (bSnap) {
        cmd.fValue = scale::SnapInRange(cmd.fValue, state.fMin, state.fMax, state.fStep);
    }
    // Stopped at the neighbours' distance; a marker held in place stays.
    if (!spacing::Clamp(state.values, nCurrent, state.fMinDistance, state.fMin, state.fMax,
                        state.fStep, cmd.fValue))
        cmd.fValue = v;
    // A move that changes nothing, or leaves the range (one that holds
    // nothing), only shows the marker's value.
    const bool bMoves = cmd.fValue != v && scale::InRange(cmd.fValue, state.fMin, state.fMax);
    cmd.action = bMoves ? Action::Move : Action::Select;
    if (!bMoves)
        cmd.fValue = v;
    return cmd;
}

} // namespace keys
