#include "model/value_scale.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace scale {

namespace {

// The span S = max - min + 1 and the axis' width W and left column L, in
// double; for the uses that take them as floats each is narrowed first.
struct AxisTerms {
    double s;
    double w;
    double l;
};

// How S is formed: in double; in double and then narrowed once; or as the
// painting forms it, R = max - min and S = R + 1 each a float.
enum class Span { Double, NarrowedOnce, FloatSum };

// The range of the painted scale, R = max - min as a float.
float PaintingRange(const ValueAxis& axis) {
    return axis.fMax - axis.fMin;
}

AxisTerms Terms(const ValueAxis& axis, Span span) {
    const double s = static_cast<double>(axis.fMax) - static_cast<double>(axis.fMin) + 1.0;
    const double w = static_cast<double>(axis.nWidth);
    const double l = static_cast<double>(axis.nLeft);
    if (span == Span::Double)
        return {s, w, l};
    const float sFloat =
        span == Span::FloatSum ? PaintingRange(axis) + 1.0f : static_cast<float>(s);
    return {static_cast<double>(sFloat), static_cast<double>(static_cast<float>(w)),
            static_cast<double>(static_cast<float>(l))};
}

// Saturating double -> int, truncating towards zero; NaN gives nanValue.
int SaturateToInt(double v, double lo, double hi, int nanValue) {
    if (std::isnan(v))
        return nanValue;
    if (v <= lo)
        return static_cast<int>(lo);
    if (v >= hi)
        return static_cast<int>(hi);
    return static_cast<int>(v);
}

} // namespace

double RoundTo(float x, short d) {
    // 10^d by repeated multiplication: exact for the d the program uses
    // (0 and 1), and defined (0 or infinity at the extremes) for any d.
    double p = 1.0;
    for (int i = 0; i < d && std::isfinite(p); ++i)
        p *= 10.0;
    for (int i = 0; i > d && p != 0.0; --i)
        p /= 10.0;
    const double t = p * static_cast<double>(x) + 0.5;
    return std::floor(t) / p;
}

double ValueToPixel(ColumnUse use, float v, const ValueAxis& axis) {
    const AxisTerms t = Terms(axis, use == ColumnUse::Painting ? Span::FloatSum : Span::Double);
    const double q = ((static_cast<double>(v) - static_cast<double>(axis.fMin)) / t.s) * t.w + t.l;
    return RoundTo(static_cast<float>(q), 0);
}

int ColumnToInt(double p) {
    return SaturateToInt(p, kColumnMin, kColumnMax, kColumnMin);
}

int ValueToColumn(ColumnUse use, float v, const ValueAxis& axis) {
    return ColumnToInt(ValueToPixel(use, v, axis));
}

double PixelToValue(ValueUse use, int x, const ValueAxis& axis) {
    const bool bFloat = use == ValueUse::Press || use == ValueUse::BandLookup;
    const AxisTerms t = Terms(axis, bFloat ? Span::NarrowedOnce : Span::Double);
    const double q = ((static_cast<double>(x) - t.l) / t.w) * t.s + static_cast<double>(axis.fMin);
    return RoundTo(static_cast<float>(q), 1);
}

bool InRange(double v, float fMin, float fMax) {
    return v >= static_cast<double>(fMin) && v <= static_cast<double>(fMax);
}

float PressValue(int x, const ValueAxis& axis) {
    return static_cast<float>(PixelToValue(ValueUse::Press, x, axis));
}

bool ReleaseValue(int x, const ValueAxis& axis, float& value) {
    value = static_cast<float>(PixelToValue(ValueUse::Release, x, axis));
    return InRange(value, axis.fMin, axis.fMax);
}

bool DragValue(int x, const ValueAxis& axis, float& value) {
    const double v = PixelToValue(ValueUse::Drag, x, axis);
    if (!InRange(v, axis.fMin, axis.fMax))
        return false;
    value = static_cast<float>(v);
    return true;
}

float BandLookupValue(int x, const ValueAxis& axis) {
    return static_cast<float>(PixelToValue(ValueUse::BandLookup, x, axis));
}

int ScaleStep(float fMin, float fMax, int nTics) {
    if (nTics < 2)
        return 0;
    const double q =
        (static_cast<double>(fMax) - static_cast<double>(fMin)) / static_cast<double>(nTics - 1) +
        0.5;
    return SaturateToInt(q, INT_MIN, INT_MAX, 0);
}

int ScaleTickValues(float fMin, float fMax, int nStep, float* ticks, int nMaxTicks) {
    if (!ticks || nMaxTicks <= 0 || !(fMin <= fMax))
        return 0;
    int count = 0;
    float v = fMin;
    for (;;) {
        ticks[count++] = v;
        if (nStep <= 0 || count >= nMaxTicks)
            break;
        const float next = v + static_cast<float>(nStep);
        if (!(next > v) || !(next <= fMax))
            break;
        v = next;
    }
    return count;
}

int ScaleTickLimit(int nAxisWidth) {
    constexpr int kMostColumns = 65536;
    if (nAxisWidth < 0)
        return 1;
    return (nAxisWidth < kMostColumns ? nAxisWidth : kMostColumns) + 1;
}

std::vector<ScaleTick> ScaleTicks(float fMin, float fMax, int nStep, int nAxisWidth) {
    std::vector<float> values(static_cast<size_t>(ScaleTickLimit(nAxisWidth)));
    const int count =
        ScaleTickValues(fMin, fMax, nStep, values.data(), static_cast<int>(values.size()));
    std::vector<ScaleTick> ticks;
    ticks.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        const float v = values[static_cast<size_t>(i)];
        ticks.push_back({v, v == fMin || v == fMax});
    }
    if (count > 0) {
        // The plain walk would go on from the last tick: it was cut short.
        const float last = ticks.back().fValue;
        const float next = last + static_cast<float>(nStep);
        if (next <= fMax && last != fMax)
            ticks.push_back({fMax, true});
    }
    return ticks;
}

int ScaleEndColumn(const ValueAxis& axis) {
    const AxisTerms t = Terms(axis, Span::FloatSum);
    const double q = static_cast<double>(PaintingRange(axis)) / t.s * t.w + t.l;
    return ColumnToInt(RoundTo(static_cast<float>(q), 0));
}

int TickRow(int channelBottom, int clientBottom) {
    const double g = static_cast<double>(clientBottom) - static_cast<double>(channelBottom);
    const double mid = g * 0.5 + static_cast<double>(channelBottom);
    return SaturateToInt(RoundTo(static_cast<float>(mid), 0), INT_MIN, INT_MAX, 0);
}

int LabelRow(int channelBottom, int clientBottom) {
    const std::int64_t g = std::int64_t{clientBottom} - channelBottom;
    const std::int64_t b = std::int64_t{TickRow(channelBottom, clientBottom)} + g / 2;
    return static_cast<int>(b < INT_MIN ? INT_MIN : (b > INT_MAX ? INT_MAX : b));
}

CString FormatValue(float v, BOOL bIntegers) {
    CString text;
    if (bIntegers)
        text.Format("%.0f", static_cast<double>(v));
    else
        text.Format("%.1f", static_cast<double>(v));
    return text;
}

} // namespace scale
