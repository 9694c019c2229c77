#include "model/value_scale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace scale {

namespace {

// The span S = max - min + 1 and the axis' width W and left column L, in
// double; for the uses that take them as floats each is narrowed first.
struct AxisTerms {
    double s;
    double w;
    double l;
};

// The range of the painted scale, R = max - min as a float.
float PaintingRange(const ValueAxis& axis) {
    return axis.fMax - axis.fMin;
}

// The columns the span is spread over: W, from L to L + W where the classic
// axis puts max + 1; the exact one puts max on the track's last column,
// L + W - 1 (W itself for a track of one column or none).
double AxisWidth(const ValueAxis& axis) {
    const double w = static_cast<double>(axis.nWidth);
    return axis.bExact && axis.nWidth > 1 ? w - 1.0 : w;
}

// The exact axis' span as the painting forms it: R, or 1 for R = 0.
float PaintingSpan(const ValueAxis& axis) {
    const float r = PaintingRange(axis);
    if (!axis.bExact)
        return r + 1.0f;
    return r == 0.0f ? 1.0f : r;
}

AxisTerms Terms(const ValueAxis& axis, SpanForm span) {
    const double s = Span(axis);
    const double w = AxisWidth(axis);
    const double l = static_cast<double>(axis.nLeft);
    if (span == SpanForm::Double)
        return {s, w, l};
    const float sFloat = span == SpanForm::FloatSum ? PaintingSpan(axis) : static_cast<float>(s);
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

double Span(const ValueAxis& axis) {
    const double r = static_cast<double>(axis.fMax) - static_cast<double>(axis.fMin);
    if (!axis.bExact)
        return r + 1.0;
    return r == 0.0 ? 1.0 : r;
}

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

double ValueToPixel(SpanForm span, float v, const ValueAxis& axis) {
    const AxisTerms t = Terms(axis, span);
    const double q = ((static_cast<double>(v) - static_cast<double>(axis.fMin)) / t.s) * t.w + t.l;
    return RoundTo(static_cast<float>(q), 0);
}

int ColumnToInt(double p) {
    return SaturateToInt(p, kColumnMin, kColumnMax, kColumnMin);
}

bool CanMapRange(float fMin, float fMax) {
    if (!std::isfinite(fMin) || !std::isfinite(fMax))
        return false;
    const float r = fMax - fMin;
    const float s = r + 1.0f;
    const double sDouble = static_cast<double>(fMax) - static_cast<double>(fMin) + 1.0;
    // With both ends finite the double terms are finite too.
    return std::isfinite(r) && std::isfinite(s) && s != 0.0f && sDouble != 0.0;
}

int AxisColumn(double p, const ValueAxis& axis) {
    const double l = static_cast<double>(axis.nLeft);
    const double reach = std::fabs(static_cast<double>(axis.nWidth)) + kColumnMargin;
    const double lo = l - reach;
    const double hi = l + std::fabs(static_cast<double>(axis.nWidth)) + reach;
    if (std::isnan(p))
        return ColumnToInt(lo);
    return ColumnToInt(std::clamp(p, lo, hi));
}

int ValueToColumn(SpanForm span, float v, const ValueAxis& axis) {
    return AxisColumn(ValueToPixel(span, v, axis), axis);
}

int PaintedColumn(float v, const ValueAxis& axis) {
    return ValueToColumn(SpanForm::FloatSum, v, axis);
}

int MarkerColumn(float v, const ValueAxis& axis) {
    return ValueToColumn(SpanForm::Double, v, axis);
}

double PixelToValue(SpanForm span, int x, const ValueAxis& axis) {
    const AxisTerms t = Terms(axis, span);
    const double q = ((static_cast<double>(x) - t.l) / t.w) * t.s + static_cast<double>(axis.fMin);
    if (IsSnapStep(axis.fStep)) {
        // A pointer inside the range stays inside it, on the grid value
        // nearest it there (with a step of 6 over 0 to 10, 9 gives 6, not
        // 12); one beyond the range snaps as it is and is refused there.
        if (InRange(q, axis.fMin, axis.fMax))
            return SnapInRange(q, axis.fMin, axis.fMax, axis.fStep);
        return SnapToStep(q, axis.fMin, axis.fStep);
    }
    return RoundTo(static_cast<float>(q), 1);
}

bool InRange(double v, float fMin, float fMax) {
    return v >= static_cast<double>(fMin) && v <= static_cast<double>(fMax);
}

bool IsSnapStep(float fStep) {
    return std::isfinite(fStep) && fStep > 0.0f;
}

double SnapToStep(double v, float fMin, float fStep) {
    if (!IsSnapStep(fStep) || !std::isfinite(v))
        return v;
    const double s = static_cast<double>(fStep);
    const double k = std::floor((v - static_cast<double>(fMin)) / s + 0.5);
    return static_cast<double>(fMin) + k * s;
}

namespace {

// A double narrowed to float without overflowing: beyond the float range
// the largest float of its sign.
float NarrowClamped(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax)
        return std::numeric_limits<float>::max();
    if (v < -kMax)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

} // namespace

float SnapInRange(double v, float fMin, float fMax, float fStep) {
    if (!IsSnapStep(fStep) || std::isnan(v) || !(fMin <= fMax))
        return NarrowClamped(v);
    const double lo = static_cast<double>(fMin);
    const double s = static_cast<double>(fStep);
    const double kLast = std::floor((static_cast<double>(fMax) - lo) / s);
    double k = std::floor((v - lo) / s + 0.5);
    k = std::clamp(k, 0.0, kLast);
    // Narrowed, the last grid value may round above max: one step back.
    float f = NarrowClamped(lo + k * s);
    if (f > fMax && k > 0.0)
        f = NarrowClamped(lo + (k - 1.0) * s);
    if (f < fMin)
        f = fMin;
    return f;
}

float PressValue(int x, const ValueAxis& axis) {
    return static_cast<float>(PixelToValue(SpanForm::NarrowedOnce, x, axis));
}

bool ReleaseValue(int x, const ValueAxis& axis, float& value) {
    value = static_cast<float>(PixelToValue(SpanForm::Double, x, axis));
    return InRange(value, axis.fMin, axis.fMax);
}

bool DragValue(int x, const ValueAxis& axis, float& value) {
    const double v = PixelToValue(SpanForm::Double, x, axis);
    if (!InRange(v, axis.fMin, axis.fMax))
        return false;
    value = static_cast<float>(v);
    return true;
}

float BandLookupValue(int x, const ValueAxis& axis) {
    // The band under the pointer, wherever the snap grid lies.
    ValueAxis unsnapped = axis;
    unsnapped.fStep = 0.0f;
    return static_cast<float>(PixelToValue(SpanForm::NarrowedOnce, x, unsnapped));
}

int ScaleStep(float fMin, float fMax, int nTics) {
    if (nTics < 2)
        return 0;
    const double q =
        (static_cast<double>(fMax) - static_cast<double>(fMin)) / static_cast<double>(nTics - 1) +
        0.5;
    return SaturateToInt(q, INT_MIN, INT_MAX, 0);
}

ScaleWalk::ScaleWalk(float fMin, float fMax, int nStep)
    : m_fMin(fMin), m_fMax(fMax), m_fStep(static_cast<float>(nStep)), m_bStepValid(nStep > 0),
      m_fNext(fMin), m_state(fMin <= fMax ? State::Walking : State::Done) {}

ScaleWalk::ScaleWalk(float fMin, float fMax, int nStep, float fTickStep)
    : ScaleWalk(fMin, fMax, nStep) {
    if (IsSnapStep(fTickStep)) {
        m_bMultiples = true;
        m_fTickStep = static_cast<double>(fTickStep);
    }
}

bool ScaleWalk::NextMultiple(ScaleTick& tick) {
    const auto fMin = static_cast<double>(m_fMin);
    double v = fMin + m_k * m_fTickStep;
    auto f = static_cast<float>(v);
    // Multiples that narrow to the float of the tick before (a step finer
    // than the floats there): on to the first at or above the next float.
    // Narrowing keeps the order, so that one has a float of its own; a few
    // tries cover the rounding of the division.
    for (int nTry = 0; m_k > 0.0 && !(f > m_fNext) && v < static_cast<double>(m_fMax) && nTry < 4;
         ++nTry) {
        const double next =
            static_cast<double>(std::nextafter(m_fNext, std::numeric_limits<float>::infinity()));
        m_k = std::max(m_k + 1.0, std::ceil((next - fMin) / m_fTickStep));
        v = fMin + m_k * m_fTickStep;
        f = static_cast<float>(v);
    }
    // Max ends the walk: a multiple at it or beyond, or one that does not
    // grow (k beyond what a double counts).
    if (!(v < static_cast<double>(m_fMax)) || !(f < m_fMax) || (m_k > 0.0 && !(f > m_fNext))) {
        tick.fValue = m_fMax;
        tick.bLabel = true;
        m_state = State::Done;
        return true;
    }
    tick.fValue = f;
    tick.bLabel = f == m_fMin;
    m_fNext = f;
    m_k += 1.0;
    return true;
}

void ScaleWalk::SkipTo(float v) {
    if (!m_bMultiples || m_state != State::Walking)
        return;
    if (!(v <= m_fMax)) {
        m_state = State::MaxFollows;
        return;
    }
    const double k =
        std::ceil((static_cast<double>(v) - static_cast<double>(m_fMin)) / m_fTickStep);
    if (k > m_k)
        m_k = k;
}

PaintedScaleTicks::PaintedScaleTicks(const ValueAxis& axis, int nStep, float fTickStep)
    : m_axis(axis), m_walk(axis.fMin, axis.fMax, nStep, fTickStep) {}

bool PaintedScaleTicks::Next(ScaleTick& tick) {
    ScaleTick t;
    while (m_walk.Next(t)) {
        // The walk only grows: below the column's end the column is the same.
        if (!t.bLabel && m_bColumn && t.fValue < m_fColumnEnd)
            continue;
        const int x = ValueToColumn(SpanForm::FloatSum, t.fValue, m_axis);
        const bool bRepeat = m_bColumn && x == m_nColumn;
        m_bColumn = true;
        m_nColumn = x;
        // A second tick on a column: the rest of the column's ticks are
        // passed over. A tick on a new column passes over nothing.
        m_fColumnEnd = bRepeat ? ColumnEnd(x, t.fValue) : t.fValue;
        if (bRepeat)
            m_walk.SkipTo(m_fColumnEnd);
        if (bRepeat && !t.bLabel)
            continue;
        tick = t;
        tick.nColumn = x;
        return true;
    }
    return false;
}

namespace {

// Floats in the order of their values, as unsigned keys (-0 just below +0).
std::uint32_t OrderKey(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

float FromOrderKey(std::uint32_t k) {
    const std::uint32_t u = (k & 0x80000000u) ? (k & 0x7FFFFFFFu) : ~k;
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

} // namespace

float PaintedScaleTicks::ColumnEnd(int x, float v) const {
    // The column is monotonic in the value (every step of the mapping is),
    // so the values from v that keep column x form one run up to the first
    // that leaves it: a search over the floats from v to max finds it.
    if (ValueToColumn(SpanForm::FloatSum, m_axis.fMax, m_axis) == x)
        return std::numeric_limits<float>::infinity();
    std::uint32_t lo = OrderKey(v);
    std::uint32_t hi = OrderKey(m_axis.fMax);
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (ValueToColumn(SpanForm::FloatSum, FromOrderKey(mid), m_axis) == x)
            lo = mid;
        else
            hi = mid;
    }
    return FromOrderKey(hi);
}

int ScaleEndColumn(const ValueAxis& axis) {
    const AxisTerms t = Terms(axis, SpanForm::FloatSum);
    const double q = static_cast<double>(PaintingRange(axis)) / t.s * t.w + t.l;
    return AxisColumn(RoundTo(static_cast<float>(q), 0), axis);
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

int ScaleToDpi(int n, int nDpi) {
    if (nDpi <= 0)
        nDpi = 96;
    const long long p = static_cast<long long>(n) * nDpi;
    const long long q = (p >= 0 ? p + 48 : p - 48) / 96;
    return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

LookMetrics MetricsForDpi(int nDpi) {
    LookMetrics m;
    m.nDpi = nDpi > 0 ? nDpi : 96;
    m.nMarkerHalfWidth = ScaleToDpi(6, m.nDpi);
    m.nLabelHeight = ScaleToDpi(12, m.nDpi);
    m.nLineWidth = std::max(1, ScaleToDpi(1, m.nDpi));
    m.nLabelGap = std::max(1, ScaleToDpi(1, m.nDpi));
    return m;
}

int TickRowAt(int channelBottom, int clientBottom, int nLabelTop, const LookMetrics& metrics) {
    const int t = TickRow(channelBottom, clientBottom);
    if (metrics.nDpi == 96)
        return t;
    const long long clear = static_cast<long long>(nLabelTop) - metrics.nLabelGap;
    const long long row = std::max<long long>(std::min<long long>(t, clear), channelBottom);
    return static_cast<int>(std::clamp<long long>(row, INT_MIN, INT_MAX));
}

CString FormatValue(float v, BOOL bIntegers) {
    return FormatDecimals(v, bIntegers ? 0 : 1);
}

CString FormatDecimals(float v, int nDecimals) {
    CString text;
    text.Format("%.*f", std::clamp(nDecimals, 0, kMaxDecimals), static_cast<double>(v));
    return text;
}

bool TickStepAccepted(float fTickStep) {
    return fTickStep >= 0.0f && std::isfinite(fTickStep);
}

AxisPixels AxisEnds(const ValueAxis& axis) {
    return {AxisPixelOf(axis.fMin, axis), AxisPixelOf(axis.fMax, axis)};
}

int AxisPixelOf(float v, const ValueAxis& axis) {
    return ValueToColumn(SpanForm::FloatSum, v, axis);
}

float AxisPixelValue(int x, const ValueAxis& axis) {
    return PressValue(x, axis);
}

} // namespace scale
