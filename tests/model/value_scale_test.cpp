#include "model/value_scale.h"

#include "model/band_search.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace scale;

namespace {

// The axis of the worked examples: L = 10, W = 202, range 0 to 100, so
// S = 101 and one value unit is two pixels.
ValueAxis Axis(float fMin, float fMax, int left, int width) {
    ValueAxis a;
    a.fMin = fMin;
    a.fMax = fMax;
    a.nLeft = left;
    a.nWidth = width;
    return a;
}

const ValueAxis kAxis = Axis(0.0f, 100.0f, 10, 202);

struct RoundRow {
    const char* name;
    float x;
    short d;
    double expected; // floor(10^d * x + 0.5) / 10^d
};

TEST(RoundTo, HalvesGoUp) {
    const RoundRow rows[] = {
        {"one_decimal_half", 37.25f, 1, 373.0 / 10},
        {"negative_half_goes_up", -2.25f, 1, -22.0 / 10},
        {"whole_half", 10.5f, 0, 11.0},
        {"negative_whole_half", -10.5f, 0, -10.0},
        {"carry", 99.96f, 1, 1000.0 / 10},
        {"below_half", 0.04f, 1, 0.0},
        {"float_seven_tenths", 0.7f, 1, 7.0 / 10},
    };
    for (const RoundRow& row : rows)
        EXPECT_EQ(RoundTo(row.x, row.d), row.expected) << row.name;
}

TEST(RoundTo, NeverNegativeZero) {
    for (float x : {-0.04f, -0.0f, -0.049f}) {
        const double r = RoundTo(x, 1);
        EXPECT_EQ(r, 0.0) << x;
        EXPECT_FALSE(std::signbit(r)) << x;
    }
    EXPECT_FALSE(std::signbit(RoundTo(-0.5f, 0)));
}

TEST(RoundTo, ExtremeDigitCountsAreDefined) {
    EXPECT_TRUE(std::isnan(RoundTo(1.0f, SHRT_MAX))); // inf / inf
    EXPECT_EQ(RoundTo(1.0f, -1), 0.0);                // tens: 0.1 + 0.5 floors to 0
    EXPECT_EQ(RoundTo(7.0f, -1), 10.0);
}

struct ColumnRow {
    const char* name;
    float value;
    int column;
};

TEST(ValueToPixel, WorkedExamplesInBothForms) {
    const ColumnRow rows[] = {
        {"min", 0.0f, 10},
        {"half_unit", 0.5f, 11},
        {"middle", 50.0f, 110},
        {"max_short_of_the_end", 100.0f, 210},
        {"below_range_unclamped", -5.0f, 0},
        {"above_range_unclamped", 110.0f, 230},
    };
    for (const ColumnRow& row : rows) {
        for (SpanForm span : {SpanForm::Double, SpanForm::FloatSum}) {
            const double p = ValueToPixel(span, row.value, kAxis);
            EXPECT_EQ(p, row.column) << row.name;
            EXPECT_EQ(ValueToColumn(span, row.value, kAxis), row.column) << row.name;
        }
    }
}

TEST(ValueToPixel, ScaleTicksOnTheTrack) {
    // L = 10, W = 200, range 0 to 100 in steps of 10: each step is
    // 10 / 101 * 200 = 19.8 pixels, rounded with a half going right.
    const ValueAxis axis = Axis(0.0f, 100.0f, 10, 200);
    const int expected[] = {10, 30, 50, 69, 89, 109, 129, 149, 168, 188, 208};
    PaintedScaleTicks ticks(axis, 10);
    ScaleTick tick;
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(ticks.Next(tick)) << i;
        EXPECT_EQ(tick.fValue, static_cast<float>(10 * i)) << i;
        EXPECT_EQ(tick.nColumn, expected[i]) << i;
        EXPECT_EQ(tick.bLabel, i == 0 || i == 10) << i;
    }
    EXPECT_FALSE(ticks.Next(tick));
    EXPECT_EQ(ScaleEndColumn(axis), 208);
    EXPECT_EQ(ScaleEndColumn(kAxis), 210);
}

// The dialog's axis, L = 10 and W = 226, over 0.2 to 3.6: R = 3.4 and
// S = 4.4 as floats give 4.39999962, while max - min + 1 in double narrowed
// once gives 4.4000001. A press at column 64 stores 1.3; the painting puts
// its tick on column 67 (66 with the span narrowed once), where the marker's
// own rectangles (S in double) put it too.
TEST(ValueToPixel, PaintingFormsTheSpanAsAFloatSum) {
    const ValueAxis axis = Axis(0.2f, 3.6f, 10, 226);
    EXPECT_EQ(PressValue(64, axis), 1.3f);
    EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, 1.3f, axis), 67);
    EXPECT_EQ(ValueToColumn(SpanForm::Double, 1.3f, axis), 67);
    EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, 3.6f, axis), 185);
    EXPECT_EQ(ScaleEndColumn(axis), 185);
}

struct ValueRow {
    const char* name;
    int x;
    double value;
    bool inRange;
};

TEST(PixelToValue, WorkedExamplesInEveryUse) {
    const ValueRow rows[] = {
        {"left_end", 10, 0.0, true},      {"half_unit", 111, 50.5, true},
        {"max", 210, 100.0, true},        {"past_max", 211, 100.5, false},
        {"left_of_axis", 8, -1.0, false},
    };
    for (const ValueRow& row : rows) {
        for (SpanForm span : {SpanForm::NarrowedOnce, SpanForm::Double})
            EXPECT_EQ(PixelToValue(span, row.x, kAxis), row.value) << row.name;
        float released = -99.0f;
        EXPECT_EQ(ReleaseValue(row.x, kAxis, released), row.inRange) << row.name;
        EXPECT_EQ(released, static_cast<float>(row.value)) << row.name;
        float dragged = -99.0f;
        EXPECT_EQ(DragValue(row.x, kAxis, dragged), row.inRange) << row.name;
        EXPECT_EQ(dragged, row.inRange ? static_cast<float>(row.value) : -99.0f) << row.name;
        EXPECT_EQ(PressValue(row.x, kAxis), static_cast<float>(row.value)) << row.name;
        EXPECT_EQ(BandLookupValue(row.x, kAxis), static_cast<float>(row.value)) << row.name;
    }
}

// Column 123 is the middle of the dialog's axis (L = 10, W = 226), so
// q = S / 2 + min lands next to a half tenth, and which side it falls on
// depends on S: narrowed to float for a press and a band lookup, double for
// a release and a drag.
TEST(PixelToValue, FloatAndDoubleSpansPartNearAHalf) {
    struct Row {
        const char* name;
        float fMax;
        float floatSpan;  // press, band lookup
        float doubleSpan; // release, drag
    };
    const Row rows[] = {
        {"0.1_to_2.0", 2.0f, 1.6f, 1.5f}, // S = 2.9000001 against 2.8999999985
        {"0.1_to_3.2", 3.2f, 2.1f, 2.2f},
    };
    for (const Row& r : rows) {
        const ValueAxis axis = Axis(0.1f, r.fMax, 10, 226);
        EXPECT_EQ(PressValue(123, axis), r.floatSpan) << r.name;
        EXPECT_EQ(BandLookupValue(123, axis), r.floatSpan) << r.name;
        float v = 0.0f;
        EXPECT_TRUE(ReleaseValue(123, axis, v)) << r.name;
        EXPECT_EQ(v, r.doubleSpan) << r.name;
        EXPECT_TRUE(DragValue(123, axis, v)) << r.name;
        EXPECT_EQ(v, r.doubleSpan) << r.name;
    }
    // With markers at 1.5 and 1.6 the click at column 123 of 0.1 to 2.0 is
    // on the value of the last marker: the band above it, not the one below
    // the first.
    const float values[] = {1.5f, 1.6f};
    EXPECT_EQ(bands::FindBand(BandLookupValue(123, Axis(0.1f, 2.0f, 10, 226)), values, 2), 2);
}

// Each precision rule pinned in both directions, one row per rule that
// parts from another:
// - 0.1 to 2.0, column 123 of L = 10, W = 226: q = S / 2 + 0.1 with
//   S = 2.8999999985 in double (1.5499999523 as a float: 1.5) or 2.9000001
//   narrowed or summed as floats (1.55000005: 1.6);
// - 0.2 to 3.6, value 1.3: S = 4.3999999 in double (q = 66.4999987, a float
//   66.5: 67), 4.4000001 narrowed once (66.4999962: 66), 4.3999996 as a float
//   sum (66.5000023: 67);
// - L = 2^24 + 1 is 2^24 as a float: column L of a 10-pixel axis over 0 to 9
//   (S = 10) is 0 with L exact and one column, so 1.0, with L as a float.
TEST(SpanForm, EachRuleWithWorkedNumbers) {
    struct Row {
        const char* name;
        ValueAxis axis;
        bool bToValue; // PixelToValue at column x, else ValueToPixel of v
        int x;
        float v;
        double expected[3]; // Double, NarrowedOnce, FloatSum
    };
    const Row rows[] = {
        {"span_double_or_float_near_a_half",
         Axis(0.1f, 2.0f, 10, 226),
         true,
         123,
         0.0f,
         {1.5, 1.6, 1.6}},
        {"span_narrowed_once_or_float_sum",
         Axis(0.2f, 3.6f, 10, 226),
         false,
         0,
         1.3f,
         {67.0, 66.0, 67.0}},
        {"left_column_beyond_float_precision",
         Axis(0.0f, 9.0f, 16777217, 10),
         true,
         16777217,
         0.0f,
         {0.0, 1.0, 1.0}},
    };
    const SpanForm spans[] = {SpanForm::Double, SpanForm::NarrowedOnce, SpanForm::FloatSum};
    for (const Row& r : rows) {
        for (int i = 0; i < 3; ++i) {
            const double got = r.bToValue ? PixelToValue(spans[i], r.x, r.axis)
                                          : ValueToPixel(spans[i], r.v, r.axis);
            EXPECT_EQ(got, r.expected[i]) << r.name << ", rule " << i;
        }
    }
}

TEST(PixelToValue, OrderOfTestAndNarrowingAtAnInexactEnd) {
    // max = 0.7 is stored as the float just below 0.7. Column 70 of a
    // 170-pixel axis from 0 gives 70 / 170 * 1.7 = 0.7: the double 0.7 lies
    // above the stored max, its float does not.
    const ValueAxis axis = Axis(0.0f, 0.7f, 0, 170);
    ASSERT_EQ(PixelToValue(SpanForm::Double, 70, axis), 0.7);
    float v = -1.0f;
    EXPECT_FALSE(DragValue(70, axis, v));
    EXPECT_EQ(v, -1.0f);
    EXPECT_TRUE(ReleaseValue(70, axis, v));
    EXPECT_EQ(v, 0.7f);
}

TEST(PixelToValue, EmptyRangeCoversOneValueUnit) {
    // min = max = 5 on L = 10, W = 200: S = 1, and the track columns whose
    // value rounds to 5.0 are L up to, not including, L + W / 20.
    const ValueAxis axis = Axis(5.0f, 5.0f, 10, 200);
    EXPECT_EQ(ValueToPixel(SpanForm::Double, 5.0f, axis), 10.0);
    for (int x = 10; x < 210; ++x) {
        float v = 0.0f;
        EXPECT_EQ(ReleaseValue(x, axis, v), x < 20) << x;
        EXPECT_EQ(DragValue(x, axis, v), x < 20) << x;
    }
}

TEST(PixelToValue, NeverASecondDecimal) {
    for (int x = 0; x < 400; ++x) {
        const double v = PixelToValue(SpanForm::Double, x, Axis(-3.3f, 41.7f, 7, 389));
        EXPECT_EQ(v, std::floor(v * 10 + 0.5) / 10) << x;
    }
}

TEST(RangeTest, EndsIncludedNanRefused) {
    EXPECT_TRUE(InRange(0.0, 0.0f, 100.0f));
    EXPECT_TRUE(InRange(100.0, 0.0f, 100.0f));
    EXPECT_FALSE(InRange(100.05, 0.0f, 100.0f));
    EXPECT_FALSE(InRange(-0.05, 0.0f, 100.0f));
    EXPECT_FALSE(InRange(std::nan(""), 0.0f, 100.0f));
    EXPECT_FALSE(InRange(3.0, 5.0f, 1.0f)); // reversed ends accept nothing
}

TEST(Columns, NonFiniteAndHugeColumnsSaturate) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ColumnToInt(123.0), 123);
    EXPECT_EQ(ColumnToInt(-5.0), -5);
    EXPECT_EQ(ColumnToInt(std::nan("")), kColumnMin);
    EXPECT_EQ(ColumnToInt(inf), kColumnMax);
    EXPECT_EQ(ColumnToInt(-inf), kColumnMin);
    EXPECT_EQ(ColumnToInt(3e9), kColumnMax);
    EXPECT_EQ(ColumnToInt(-3e9), kColumnMin);

    // W = 0: every value maps to L; every column's value is NaN and fails.
    const ValueAxis zeroWidth = Axis(0.0f, 100.0f, 10, 0);
    EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, 50.0f, zeroWidth), 10);
    float v = 0.0f;
    EXPECT_FALSE(ReleaseValue(10, zeroWidth, v));
    EXPECT_FALSE(DragValue(10, zeroWidth, v));
    // A span too wide for a float is infinite there: every value maps to L.
    const ValueAxis huge = Axis(-FLT_MAX, FLT_MAX, 0, 100);
    EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, 0.0f, huge), 0);
    EXPECT_EQ(ValueToColumn(SpanForm::Double, 0.0f, huge), 50);
    // The painted column takes the float span, a marker's the double one.
    EXPECT_EQ(PaintedColumn(0.0f, huge), 0);
    EXPECT_EQ(MarkerColumn(0.0f, huge), 50);
}

// A column is kept within one axis width and 64 pixels of the axis: on the
// worked axis (L = 10, W = 202) from -256 to 478, so that a marker, its tip
// and its place on the screen stay beside the control whatever its value.
TEST(Columns, KeptBesideTheAxis) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ColumnRow rows[] = {
        {"in_range", 50.0f, 110},
        {"outside_within_reach", -100.0f, -190}, // -100 / 101 * 202 + 10
        {"far_below", -1000.0f, -256},
        {"far_above", 1000.0f, 478},
        {"largest_float", FLT_MAX, 478},
        {"infinity", inf, 478},
        {"minus_infinity", -inf, -256},
        {"nan_to_the_left", nan, -256},
    };
    for (const ColumnRow& row : rows)
        for (SpanForm span : {SpanForm::Double, SpanForm::FloatSum})
            EXPECT_EQ(ValueToColumn(span, row.value, kAxis), row.column) << row.name;

    // Ranges whose mapping has no finite columns: S = 0 (max = min - 1)
    // makes min 0 / 0 and the values above it infinite; ends of an infinite
    // range give NaN. L = 10 and W = 200 keep columns in -254 to 474.
    EXPECT_EQ(ValueToColumn(SpanForm::Double, 5.0f, Axis(5.0f, 4.0f, 10, 200)), -254);
    EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, 6.0f, Axis(5.0f, 4.0f, 10, 200)), 474);
    EXPECT_EQ(ValueToColumn(SpanForm::Double, inf, Axis(0.0f, inf, 10, 200)), -254);
    EXPECT_EQ(ScaleEndColumn(Axis(5.0f, 4.0f, 10, 200)), -254);      // -1 / 0
    EXPECT_EQ(ScaleEndColumn(Axis(0.5f, -0.49999f, 10, 200)), -254); // R / S about -1e5
    // A negative width (a channel narrower than the insets) reaches as far.
    EXPECT_EQ(ValueToColumn(SpanForm::Double, -inf, Axis(0.0f, 100.0f, 10, -2)), 78);
    // Axes at the ends of int saturate instead of overflowing.
    EXPECT_EQ(ValueToColumn(SpanForm::Double, inf, Axis(0.0f, 100.0f, INT_MAX - 5, 100)),
              kColumnMax);
}

struct MapRow {
    const char* name;
    float fMin;
    float fMax;
    bool bMapped;
};

TEST(RangeTest, WhichRangesCanBeMapped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MapRow rows[] = {
        {"start_up", 0.0f, 100.0f, true},
        {"empty", 7.0f, 7.0f, true},
        {"reversed", 5.0f, 1.0f, true},
        {"width_1e-30", 0.0f, 1e-30f, true},
        {"up_to_3.4e38", 0.0f, 3.4e38f, true},
        {"down_to_-3.4e38", -3.4e38f, 0.0f, true},
        {"both_at_the_largest_float", FLT_MAX, FLT_MAX, true},
        {"largest_float_apart", -FLT_MAX / 2, FLT_MAX / 2, true},
        {"beyond_the_largest_float_apart", -3.4e38f, 3.4e38f, false},
        {"infinite_max", 0.0f, inf, false},
        {"infinite_min", -inf, 0.0f, false},
        {"both_infinite", -inf, inf, false},
        {"both_the_same_infinity", inf, inf, false},
        {"nan_min", nan, 1.0f, false},
        {"nan_max", 0.0f, nan, false},
        {"span_zero", 5.0f, 4.0f, false}, // max = min - 1
    };
    for (const MapRow& row : rows)
        EXPECT_EQ(CanMapRange(row.fMin, row.fMax), row.bMapped) << row.name;
}

struct StepRow {
    const char* name;
    float fMin;
    float fMax;
    int nTics;
    int step; // trunc((max - min) / (N - 1) + 0.5), saturated
};

TEST(ScaleStep, FromRangeAndTickCount) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const StepRow rows[] = {
        {"ten_intervals", 0.0f, 100.0f, 11, 10},
        {"truncated", 0.0f, 49.0f, 16, 3},
        {"narrow_range", 0.0f, 5.0f, 101, 0},
        {"empty_range", 7.0f, 7.0f, 11, 0},
        {"reversed_range", 100.0f, 0.0f, 11, -9},
        {"one_tick", 0.0f, 100.0f, 1, 0},
        {"no_ticks", 0.0f, 100.0f, 0, 0},
        {"negative_ticks", 0.0f, 100.0f, -3, 0},
        {"too_wide_for_int", 0.0f, 3e9f, 2, INT_MAX},
        {"too_wide_negative", 3e9f, 0.0f, 2, INT_MIN},
        {"nan_range", nan, 100.0f, 11, 0},
    };
    for (const StepRow& row : rows)
        EXPECT_EQ(ScaleStep(row.fMin, row.fMax, row.nTics), row.step) << row.name;
}

TEST(ScaleTicks, TheWalkAlwaysEnds) {
    const auto walk = [](float fMin, float fMax, int nStep) {
        std::vector<float> values;
        ScaleWalk w(fMin, fMax, nStep);
        for (ScaleTick t; w.Next(t);)
            values.push_back(t.fValue);
        return values;
    };
    using V = std::vector<float>;
    // 0 to 95 in tens: the last tick is 90, so max gets no tick.
    EXPECT_EQ(walk(0.0f, 95.0f, 10), (V{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // Step 0 or less: min, then max.
    EXPECT_EQ(walk(0.0f, 5.0f, 0), (V{0, 5}));
    EXPECT_EQ(walk(0.0f, 5.0f, -2), (V{0, 5}));
    // A step too small to change the float: min, then max.
    EXPECT_EQ(walk(1e9f, 2e9f, 1), (V{1e9f, 2e9f}));
    // Reversed or NaN ends: nothing.
    EXPECT_EQ(walk(5.0f, 1.0f, 1), V{});
    EXPECT_EQ(walk(std::nanf(""), 1.0f, 1), V{});
    // Min = max: one tick.
    EXPECT_EQ(walk(3.0f, 3.0f, 0), V{3.0f});
}

struct RowsRow {
    const char* name;
    int channelBottom;
    int clientBottom;
    int tickRow;
    int labelRow;
};

TEST(ScaleRows, TickAndLabelRows) {
    const RowsRow rows[] = {
        {"odd_gap_half_goes_down", 20, 27, 24, 27}, // 23.5 -> 24
        {"even_gap", 20, 26, 23, 26},
        {"no_gap", 20, 20, 20, 20},
        {"wine_trackbar", 20, 40, 30, 40},
    };
    for (const RowsRow& row : rows) {
        EXPECT_EQ(TickRow(row.channelBottom, row.clientBottom), row.tickRow) << row.name;
        EXPECT_EQ(LabelRow(row.channelBottom, row.clientBottom), row.labelRow) << row.name;
    }
    // Extreme rows are defined.
    EXPECT_EQ(LabelRow(INT_MIN, INT_MAX), INT_MAX);
}

struct TextRow {
    const char* name;
    float value;
    BOOL integers;
    const char* text;
};

TEST(ValueText, OneDecimalOrNone) {
    const TextRow rows[] = {
        {"fifty", 50.0f, FALSE, "50.0"},
        {"fifty_integer", 50.0f, TRUE, "50"},
        {"ninety_nine_nine", 99.9f, FALSE, "99.9"},
        {"ninety_nine_nine_integer", 99.9f, TRUE, "100"},
        {"seven_tenths", 0.7f, FALSE, "0.7"},
        {"half_integer", 2.5f, TRUE, "3"},
        {"small_half_integer", 0.5f, TRUE, "1"},
        {"negative_half_integer", -2.5f, TRUE, "-3"},
        {"quarter", 0.25f, FALSE, "0.3"},
        {"quarter_past", 37.25f, FALSE, "37.3"},
        // The float nearest 1e20 is 100000002004087734272: zeros after 17 digits.
        {"large", 1e20f, FALSE, "100000002004087730000.0"},
        {"zero", 0.0f, FALSE, "0.0"},
        {"zero_integer", 0.0f, TRUE, "0"},
        {"rounded_to_zero", static_cast<float>(RoundTo(-0.04f, 1)), FALSE, "0.0"},
        {"negative", -12.3f, FALSE, "-12.3"},
    };
    for (const TextRow& row : rows)
        EXPECT_EQ(std::string(FormatValue(row.value, row.integers)), row.text) << row.name;
}

} // namespace
