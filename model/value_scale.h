// The value scale: decimal rounding, the mappings between values and pixel
// columns of the value axis, the range test, the scale step, the rows of the
// scale and the value text. Pure functions of plain numbers.
//
// Values are stored as 32-bit floats; every computation runs in double
// precision on them and narrows to float only where stated. The classic axis
// from column L to L + W stands for the values from min up to max + 1: the
// span S = max - min + 1 (not max - min). The exact axis spans min to max:
// S = max - min (1 for an empty range, which then keeps the classic span),
// with min on the track's first column L and max on its last, L + W - 1.
// With a snap step s > 0 a value from a column lands on min + k * s.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/types.h"

namespace scale {

// The value axis: the range and the track's left column and width.
struct ValueAxis {
    float fMin = 0.0f;
    float fMax = 0.0f;
    int nLeft = 0;       // L, m_rcTrack.left
    int nWidth = 0;      // W, m_rcTrack.right - m_rcTrack.left
    bool bExact = false; // S = max - min instead of max - min + 1
    float fStep = 0.0f;  // snap step of values from columns; 0 snaps nothing
};

// The span S of the axis in value units, in double: max - min + 1, or on
// the exact axis max - min (1 when that is 0).
double Span(const ValueAxis& axis);

// Rounds x to d decimal places, halves going up: floor(10^d * x + 0.5) / 10^d
// in double precision. Never yields -0. Not narrowed.
double RoundTo(float x, short d);

// The precision of the terms of a mapping: how the span S is formed and
// whether L and W enter as floats. Each step of the slider takes the rule its
// result has to agree with.
enum class SpanForm {
    Double,       // S in double, L and W exact: marker rectangles, release, drag
    NarrowedOnce, // S in double, narrowed to float once; L and W as floats: press,
                  // band lookup
    FloatSum,     // R = max - min and S = R + 1 each a float (on the exact axis R,
                  // or 1 for R = 0); L and W as floats: scale ticks, marker ticks
                  // and labels, band ends (as ScaleEndColumn)
};

// Value -> pixel column: q = ((v - min) / S) * W + L in double, narrowed to
// float, then RoundTo(q, 0) (a half goes right). A whole number, or a
// non-finite result when S or W is 0 or the inputs are not finite. No clamping.
double ValueToPixel(SpanForm span, float v, const ValueAxis& axis);

// Whether the range can be mapped onto an axis: both ends finite, the width
// R = max - min finite as a float, and the span S = R + 1 not zero, as a
// float (as the painting forms it) and in double. A range beyond that
// (an infinite end, ends more than the largest float apart, S = 0 for
// max = min - 1) would give every column, value and rectangle derived from
// it an infinite or undefined size. Reversed ends pass when S allows: they
// hold no value.
bool CanMapRange(float fMin, float fMax);

// Column limits of ColumnToInt: far outside any window, and small enough that
// the sum or difference of two columns (or a column and a marker offset)
// stays inside int.
constexpr int kColumnMax = (1 << 30) - 1;
constexpr int kColumnMin = -kColumnMax;

// A column held as a double to int: truncated towards zero and saturated to
// [kColumnMin, kColumnMax]; NaN gives kColumnMin (off to the left, where no
// rectangle or band lies). Exact for every column of a real window.
int ColumnToInt(double p);

// How far beyond the axis, besides one axis width, a column may lie.
constexpr int kColumnMargin = 64;

// A column held as a double, kept near the axis: clamped to one axis width
// plus kColumnMargin on either side of it, [L - |W| - 64, L + 2|W| + 64],
// then converted with ColumnToInt; NaN gives the left limit. Every value of
// the range maps inside the axis, so only values well outside it (a marker
// the next layout removes, a non-finite value) are moved: their rectangles,
// tip and screen place stay beside the control instead of anywhere in the
// int range.
int AxisColumn(double p, const ValueAxis& axis);

// ValueToPixel converted with AxisColumn.
int ValueToColumn(SpanForm span, float v, const ValueAxis& axis);

// The column where v is painted: a tick of the scale, a marker's tick line
// and label, the bands' end at min (ValueToColumn with FloatSum).
int PaintedColumn(float v, const ValueAxis& axis);
// The column of a marker of value v, the middle of its rectangles, which
// its hit test and its band edges follow (ValueToColumn with Double).
int MarkerColumn(float v, const ValueAxis& axis);

// Pixel column -> value: q = ((x - L) / W) * S + min in double, narrowed to
// float, then RoundTo(q, 1); with a snap step instead of the rounding
// SnapInRange(q) for a q inside the range (the nearest grid value the range
// holds), SnapToStep(q) for one outside it. Not narrowed (but for a grid
// value, which is a float); non-finite when W or S is 0.
double PixelToValue(SpanForm span, int x, const ValueAxis& axis);

// min <= v <= max, both ends included. NaN fails.
bool InRange(double v, float fMin, float fMax);

// Whether s can snap: finite and above 0.
bool IsSnapStep(float fStep);
// The value min + k * s nearest to v (k whole, a half going up), in double;
// v itself when s is no snap step or v is not finite.
double SnapToStep(double v, float fMin, float fStep);
// The same kept on the grid inside the range: k from 0 up to the last
// whole step that stays at or below max, narrowed to float. v narrowed when
// s is no snap step; v unchanged when the range holds nothing or v is NaN.
float SnapInRange(double v, float fMin, float fMax, float fStep);

// The value at a press: narrowed to float, not tested.
float PressValue(int x, const ValueAxis& axis);
// The value at a release: narrowed to float first, then tested on the float.
// Returns whether it is in range; value receives it either way.
bool ReleaseValue(int x, const ValueAxis& axis, float& value);
// The value while dragging: tested on the double first, then narrowed.
// Returns whether it is in range; value receives it only then.
bool DragValue(int x, const ValueAxis& axis, float& value);
// The value of a right click between markers: narrowed to float, never
// snapped (the band lies under the pointer whatever the step).
float BandLookupValue(int x, const ValueAxis& axis);

// The step of the scale in value units, from the range and the native tick
// count N: (max - min) / (N - 1) + 0.5 in double, truncated towards zero.
// 0 when N < 2 (no tick intervals) or when the quotient is NaN; saturated to
// the int range when it does not fit.
int ScaleStep(float fMin, float fMax, int nTics);

// One tick of the scale: its value, whether it carries a label (it equals
// min or max exactly) and, from PaintedScaleTicks, its painted column.
struct ScaleTick {
    float fValue = 0.0f;
    bool bLabel = false;
    int nColumn = 0;
};

// The walk of the scale: v = min, then v + nStep (each sum stored as a
// float), as long as v does not pass max. A step of 0 or less, or one that
// no longer changes the float, would never pass max: the walk stops there
// and max follows as its last tick, so both ends are shown. No tick when
// !(min <= max). Every walk ends: v only grows, over the finitely many
// floats up to max.
//
// With a tick step t > 0 (in value units) the walk goes over the multiples
// instead: v = min + k * t for k = 0, 1, ... in double, each narrowed to
// float, as long as it stays below max (multiples that narrow to the float
// before are passed over). Max is always the last tick, labelled, so both
// ends are shown, and a multiple at max or a float's error beyond it is
// max itself: over 0 to 1 a tick step of 0.1 gives the 11 ticks 0, 0.1,
// ..., 1 (10 * 0.1f is a hair above 1).
class ScaleWalk {
public:
    ScaleWalk(float fMin, float fMax, int nStep);
    ScaleWalk(float fMin, float fMax, int nStep, float fTickStep);
    // The next tick (value and label); false once the walk is over. Inline:
    // a long walk runs through it once per tick.
    bool Next(ScaleTick& tick) {
        if (m_state == State::Done)
            return false;
        if (m_bMultiples && m_state == State::Walking)
            return NextMultiple(tick);
        if (m_state == State::MaxFollows) {
            tick.fValue = m_fMax;
            tick.bLabel = true;
            m_state = State::Done;
            return true;
        }
        const float v = m_fNext;
        tick.fValue = v;
        tick.bLabel = v == m_fMin || v == m_fMax;
        const float next = v + m_fStep;
        if (!m_bStepValid || !(next > v))
            m_state = v == m_fMax ? State::Done : State::MaxFollows;
        else if (!(next <= m_fMax))
            m_state = State::Done;
        else
            m_fNext = next;
        return true;
    }

    // The walk of multiples goes on from the first multiple at or above v
    // (one it has not passed yet); the plain walk ignores it.
    void SkipTo(float v);

private:
    enum class State { Walking, MaxFollows, Done };
    bool NextMultiple(ScaleTick& tick);
    float m_fMin;
    float m_fMax;
    float m_fStep;
    bool m_bStepValid;
    float m_fNext;
    State m_state;
    bool m_bMultiples = false;
    double m_fTickStep = 0.0; // t, for the multiples
    double m_k = 0.0;         // the next multiple's k
};

// The ticks of the walk as the painting draws them, with their columns
// (ValueToColumn, FloatSum). A tick on the column of the tick before it
// draws the same line and is passed over, unless it is labelled; so a long
// walk costs little more than its float additions.
class PaintedScaleTicks {
public:
    PaintedScaleTicks(const ValueAxis& axis, int nStep, float fTickStep = 0.0f);
    bool Next(ScaleTick& tick);

private:
    // The least value above v (of column x) whose column is not x, or
    // infinity when max still has column x.
    float ColumnEnd(int x, float v) const;

    ValueAxis m_axis;
    ScaleWalk m_walk;
    bool m_bColumn = false; // a tick has been placed
    int m_nColumn = 0;      // its column
    float m_fColumnEnd = 0.0f;
};

// The column of max for the last band: floor((float)(R / S * W + L) + 0.5)
// with R = max - min and S = R + 1 as floats, then AxisColumn.
int ScaleEndColumn(const ValueAxis& axis);

// Tick row T: the middle between the channel bottom and the client bottom,
// a half going to the lower row: RoundTo((float)(G * 0.5 + channelBottom), 0)
// with G = clientBottom - channelBottom. Lines run from channelBottom to T.
int TickRow(int channelBottom, int clientBottom);
// Label row B = T + G / 2 (truncated): the bottom edge of the labels. Equals
// clientBottom for G >= 0. Saturated to the int range.
int LabelRow(int channelBottom, int clientBottom);

// The sizes of the slider's drawing at the system DPI: the classic pixel
// sizes of 96 DPI, each scaled by dpi / 96 with halves away from zero
// (so 1.5 gives 2). A DPI of 0 or less counts as 96.
struct LookMetrics {
    int nDpi = 96;
    int nMarkerHalfWidth = 6; // half a marker's width
    int nLabelHeight = 12;    // cell height of the label font
    int nLineWidth = 1;       // tick and marker lines
    int nLabelGap = 1;        // rows kept clear between a line's end and a label
};
LookMetrics MetricsForDpi(int nDpi);
// n pixels of 96 DPI at nDpi: n * dpi / 96, halves away from zero.
int ScaleToDpi(int n, int nDpi);
// The row the tick lines end above at this DPI. At 96 DPI the classic tick
// row T, whatever the labels; at any other DPI no lower than the label's
// top (nLabelTop, the highest row its ink can reach) less the gap, and not
// above the channel bottom (no line then).
int TickRowAt(int channelBottom, int clientBottom, int nLabelTop, const LookMetrics& metrics);

// The value text: "%.1f", or "%.0f" when bIntegers is non-zero, of v widened
// to double (halves away from zero; see framework/core/format.h).
CString FormatValue(float v, BOOL bIntegers);

// The value text with nDecimals decimals ("%.<n>f", halves away from zero,
// judged on the value's 17 significant digits): 0.75 gives "0.8" with 1,
// "0.75" with 2; 2.5 gives "3" with 0.
CString FormatDecimals(float v, int nDecimals);
// The decimals a host may set: 0 up to kMaxDecimals (a float holds no more
// than 9 significant digits).
constexpr int kMaxDecimals = 9;
inline bool DecimalsAccepted(long long n) {
    return n >= 0 && n <= kMaxDecimals;
}
// The decimals of every value text: none in integer mode, else nDecimals.
inline int TextDecimals(BOOL bIntegers, int nDecimals) {
    return bIntegers ? 0 : nDecimals;
}

// Whether t can be a tick step: finite and not below 0 (0: the ticks of
// the trackbar's frequency).
bool TickStepAccepted(float fTickStep);

// The value axis as a host sees it, in pixels along the axis: min's pixel
// first, max's last, and the pixel of any value, as the scale draws their
// ticks (ValueToColumn, FloatSum).
struct AxisPixels {
    int nFirst = 0;
    int nLast = 0;
};
AxisPixels AxisEnds(const ValueAxis& axis);
int AxisPixelOf(float v, const ValueAxis& axis);
// The value of a pixel along the axis: the value a press there places
// (PressValue: rounded to tenths, or on the snap grid), not limited to the
// range.
float AxisPixelValue(int x, const ValueAxis& axis);

} // namespace scale
