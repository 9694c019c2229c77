// The exact axis, the snap step and the drawing sizes at a DPI: the model's
// mappings on literal worked numbers, and the core's events that use them.
#include "model/band_search.h"
#include "model/interaction.h"
#include "model/marker_keys.h"
#include "model/value_scale.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace scale;

namespace {

ValueAxis Axis(float fMin, float fMax, int left, int width, bool bExact, float fStep = 0.0f) {
    ValueAxis a;
    a.fMin = fMin;
    a.fMax = fMax;
    a.nLeft = left;
    a.nWidth = width;
    a.bExact = bExact;
    a.fStep = fStep;
    return a;
}

} // namespace

// Range 0 to 100 from column 10: the exact axis on a track 201 wide has
// S = 100 over its 200 intervals (two pixels a unit, max on the track's last
// column 210); the classic one on 200 columns S = 101.
TEST(ExactAxis, MappingsSpanMinToMax) {
    struct Row {
        const char* name;
        ValueAxis axis;
        float v;
        double column;     // ValueToPixel, marker rectangles
        int paintedColumn; // ValueToColumn, painting
    };
    const ValueAxis exact = Axis(0.0f, 100.0f, 10, 201, true);
    const ValueAxis classic = Axis(0.0f, 100.0f, 10, 200, false);
    const Row rows[] = {
        {"min_on_left", exact, 0.0f, 10.0, 10},
        {"middle", exact, 50.0f, 110.0, 110},
        {"max_on_right_end", exact, 100.0f, 210.0, 210},
        {"half_goes_right", exact, 25.25f, 61.0, 61},
        {"classic_max_short_of_end", classic, 100.0f, 208.0, 208},
        // An empty range keeps the span of 1: min on the left.
        {"empty_range", Axis(5.0f, 5.0f, 10, 201, true), 5.0f, 10.0, 10},
        {"negative_range", Axis(-50.0f, 50.0f, 0, 101, true), 0.0f, 50.0, 50},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ValueToPixel(SpanForm::Double, row.v, row.axis), row.column) << row.name;
        EXPECT_EQ(ValueToColumn(SpanForm::FloatSum, row.v, row.axis), row.paintedColumn)
            << row.name;
    }
    EXPECT_EQ(ScaleEndColumn(exact), 210);
    EXPECT_EQ(ScaleEndColumn(classic), 208);
    EXPECT_EQ(ScaleEndColumn(Axis(5.0f, 5.0f, 10, 201, true)), 10);
}

TEST(ExactAxis, ColumnsToValuesReachMax) {
    struct Row {
        const char* name;
        ValueAxis axis;
        int x;
        float value; // release value
        bool bInRange;
    };
    const ValueAxis exact = Axis(0.0f, 100.0f, 10, 201, true);
    // 0 to 1 on 200 columns: the classic axis maps the right half above max.
    const ValueAxis exactUnit = Axis(0.0f, 1.0f, 10, 201, true);
    const ValueAxis classicUnit = Axis(0.0f, 1.0f, 10, 200, false);
    const Row rows[] = {
        {"last_column_is_max", exact, 210, 100.0f, true},
        {"one_left_of_it", exact, 209, 99.5f, true},
        {"left_end_is_min", exact, 10, 0.0f, true},
        {"unit_range_right_half", exactUnit, 160, 0.8f, true},
        {"unit_range_right_end", exactUnit, 210, 1.0f, true},
        {"classic_unit_right_half_dead", classicUnit, 160, 1.5f, false},
    };
    for (const Row& row : rows) {
        float v = -1.0f;
        EXPECT_EQ(ReleaseValue(row.x, row.axis, v), row.bInRange) << row.name;
        EXPECT_EQ(v, row.value) << row.name;
        EXPECT_EQ(PressValue(row.x, row.axis), row.value) << row.name;
        EXPECT_EQ(BandLookupValue(row.x, row.axis), row.value) << row.name;
        float dragged = -1.0f;
        EXPECT_EQ(DragValue(row.x, row.axis, dragged), row.bInRange) << row.name;
        if (row.bInRange) {
            EXPECT_EQ(dragged, row.value) << row.name;
        }
    }
}

TEST(SnapStep, SnapsToMinPlusWholeSteps) {
    struct Row {
        const char* name;
        double v;
        float fMin;
        float fStep;
        double snapped;
    };
    const Row rows[] = {
        {"half_goes_up", 3000.5, 0.0f, 1.0f, 3001.0},
        {"below_half", 2.2, 0.0f, 0.5f, 2.0},
        {"above_half", 2.4, 0.0f, 0.5f, 2.5},
        {"from_min_not_zero", 8.4, 1.0f, 3.0f, 7.0},
        {"from_min_next", 8.6, 1.0f, 3.0f, 10.0},
        {"below_min", -4.0, 1.0f, 3.0f, -5.0},
        {"no_step", 2.25, 0.0f, 0.0f, 2.25},
        {"negative_step_snaps_nothing", 2.25, 0.0f, -1.0f, 2.25},
        {"nan_step_snaps_nothing", 2.25, 0.0f, std::numeric_limits<float>::quiet_NaN(), 2.25},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SnapToStep(row.v, row.fMin, row.fStep), row.snapped) << row.name;
}

TEST(SnapStep, InRangeStaysOnTheGridInsideTheRange) {
    struct Row {
        const char* name;
        double v;
        float fMin, fMax, fStep;
        float snapped;
    };
    const Row rows[] = {
        {"nearest", 4.4, 0.0f, 10.0f, 3.0f, 3.0f},
        {"above_max_to_last_step", 11.5, 1.0f, 10.0f, 3.0f, 10.0f},
        // 10 is not on the grid of 3: the last step at or below it is 9.
        {"nearest_above_max_goes_back", 10.9, 0.0f, 10.0f, 3.0f, 9.0f},
        {"below_min_to_min", -5.0, 0.0f, 10.0f, 3.0f, 0.0f},
        {"tenths", 0.34, 0.0f, 1.0f, 0.1f, 0.3f},
        {"no_step_narrows", 2.25, 0.0f, 10.0f, 0.0f, 2.25f},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SnapInRange(row.v, row.fMin, row.fMax, row.fStep), row.snapped) << row.name;
}

// Two pixels a value unit (L 10, W 202, 0 to 100): column 111 is 50.5.
TEST(SnapStep, ValuesFromColumnsLandOnTheGrid) {
    struct Row {
        const char* name;
        ValueAxis axis;
        int x;
        float value;
        bool bInRange;
    };
    const Row rows[] = {
        {"no_step_one_decimal", Axis(0.0f, 100.0f, 10, 202, false), 111, 50.5f, true},
        {"whole_step_half_up", Axis(0.0f, 100.0f, 10, 202, false, 1.0f), 111, 51.0f, true},
        {"step_of_five", Axis(0.0f, 100.0f, 10, 202, false, 5.0f), 111, 50.0f, true},
        // 51.5 is 12.6 steps of 4 from 1.
        {"step_from_min", Axis(1.0f, 101.0f, 10, 202, false, 4.0f), 111, 53.0f, true},
        // Past max on the classic axis: the nearest step is above max.
        {"beyond_max_refused", Axis(0.0f, 100.0f, 10, 202, false, 1.0f), 211, 101.0f, false},
        {"exact_axis_end", Axis(0.0f, 10.0f, 0, 101, true, 3.0f), 100, 9.0f, true},
        // A tenth a column over 0 to 10: the nearest grid value inside the
        // range, where the nearest of all (12) lies beyond max.
        {"step_4_at_max", Axis(0.0f, 10.0f, 0, 101, true, 4.0f), 100, 8.0f, true},
        {"step_6_at_8.9", Axis(0.0f, 10.0f, 0, 101, true, 6.0f), 89, 6.0f, true},
        {"step_6_at_9", Axis(0.0f, 10.0f, 0, 101, true, 6.0f), 90, 6.0f, true},
        {"step_6_at_9.5", Axis(0.0f, 10.0f, 0, 101, true, 6.0f), 95, 6.0f, true},
        {"step_6_at_max", Axis(0.0f, 10.0f, 0, 101, true, 6.0f), 100, 6.0f, true},
    };
    for (const Row& row : rows) {
        float v = -1.0f;
        EXPECT_EQ(ReleaseValue(row.x, row.axis, v), row.bInRange) << row.name;
        EXPECT_EQ(v, row.value) << row.name;
        EXPECT_EQ(PressValue(row.x, row.axis), row.value) << row.name;
        float dragged = -1.0f;
        EXPECT_EQ(DragValue(row.x, row.axis, dragged), row.bInRange) << row.name;
        EXPECT_EQ(dragged, row.bInRange ? row.value : -1.0f) << row.name;
    }
    // A right click finds the band under the pointer, not at a grid value:
    // at 9.5 with a marker at 8, the band above it.
    const float marker[] = {8.0f};
    const ValueAxis sixes = Axis(0.0f, 10.0f, 0, 101, true, 6.0f);
    EXPECT_EQ(BandLookupValue(95, sixes), 9.5f);
    EXPECT_EQ(bands::FindBand(BandLookupValue(95, sixes), marker, 1), 1);
    EXPECT_EQ(bands::FindBand(BandLookupValue(75, sixes), marker, 1), 0);
}

TEST(SnapStep, KeysMoveByWholeSteps) {
    struct Row {
        const char* name;
        std::vector<float> values;
        float fMin, fMax, fStep;
        keys::Key key;
        keys::Action action;
        float value;
    };
    const std::vector<float> three = {3.0f};
    const Row rows[] = {
        // 3 is nearest the grid value 2.5: one step on is 5, one back 0.
        {"right_from_grid_value", three, 0.0f, 10.0f, 2.5f, keys::Key::Right, keys::Action::Move,
         5.0f},
        {"left", three, 0.0f, 10.0f, 2.5f, keys::Key::Left, keys::Action::Move, 0.0f},
        // A scale step of 5 is two steps of 2.5.
        {"page_down", three, 0.0f, 10.0f, 2.5f, keys::Key::PageDown, keys::Action::Move, 7.5f},
        {"page_up_stops_at_min", three, 0.0f, 10.0f, 2.5f, keys::Key::PageUp, keys::Action::Move,
         0.0f},
        {"end_on_last_step", three, 0.0f, 9.0f, 2.5f, keys::Key::End, keys::Action::Move, 7.5f},
        {"home", three, 0.0f, 9.0f, 2.5f, keys::Key::Home, keys::Action::Move, 0.0f},
        {"right_at_last_step_stays",
         {7.5f},
         0.0f,
         9.0f,
         2.5f,
         keys::Key::Right,
         keys::Action::Select,
         7.5f},
        // The middle of 1 to 10 is 5.5, which is 1.5 steps of 3 from min.
        {"insert_on_grid", {}, 1.0f, 10.0f, 3.0f, keys::Key::Insert, keys::Action::Insert, 7.0f},
        {"no_step_right_by_tenth", three, 0.0f, 10.0f, 0.0f, keys::Key::Right, keys::Action::Move,
         3.1f},
        // Floats 1/32 apart at 500000: 500000 + 0.01 is 500000 again; the
        // grid value nearest the next float (500000.03) is held as it.
        {"fine_grid_right",
         {500000.0f},
         0.0f,
         1000000.0f,
         0.01f,
         keys::Key::Right,
         keys::Action::Move,
         500000.03125f},
        {"fine_grid_left",
         {500000.0f},
         0.0f,
         1000000.0f,
         0.01f,
         keys::Key::Left,
         keys::Action::Move,
         499999.96875f},
        // A page of 5 moves by whole steps as before.
        {"fine_grid_page_down",
         {500000.0f},
         0.0f,
         1000000.0f,
         0.01f,
         keys::Key::PageDown,
         keys::Action::Move,
         500005.0f},
        // Floats a unit apart at 10,000,000: a tenth gives the next whole value.
        {"no_step_right_at_ten_million",
         {10000000.0f},
         0.0f,
         20000000.0f,
         0.0f,
         keys::Key::Right,
         keys::Action::Move,
         10000001.0f},
        {"no_step_left_at_ten_million",
         {10000000.0f},
         0.0f,
         20000000.0f,
         0.0f,
         keys::Key::Left,
         keys::Action::Move,
         9999999.0f},
        {"fine_grid_right_at_max_stays",
         {1000000.0f},
         0.0f,
         1000000.0f,
         0.01f,
         keys::Key::Right,
         keys::Action::Select,
         1000000.0f},
    };
    for (const Row& row : rows) {
        keys::SliderState state;
        state.values = row.values;
        state.nCurrent = 0;
        state.fMin = row.fMin;
        state.fMax = row.fMax;
        state.nTicStep = 5;
        state.nMaxMarkers = 4;
        state.fStep = row.fStep;
        const keys::Command cmd = keys::DecideKey(row.key, false, state);
        EXPECT_EQ(cmd.action, row.action) << row.name;
        EXPECT_EQ(cmd.fValue, row.value) << row.name;
    }
}

namespace {

// The worked layout (track from column 10, 202 wide, 0 to 100) with a step.
class SteppedCore : public WorkedLayout<CMarkerInteraction> {
public:
    SteppedCore(float fStep, bool bExact) {
        m_nMaxMarkers = 3;
        m_fStep = fStep;
        m_bExactAxis = bExact;
    }
    void Click(int x) {
        interaction::PointerEvent e;
        e.point = CPoint(x, 12);
        Press(e);
        e.bCaptured = true;
        Release(e);
    }
};

} // namespace

// A click on 50.5 stores 51 with a whole step; the exact axis takes a click
// on the track's last column as max, which the classic axis refuses.
TEST(SnapStep, ClicksDragsTypingAndScreenReaderLandOnTheGrid) {
    SteppedCore stepped(1.0f, false);
    stepped.Click(111);
    EXPECT_EQ(stepped.GetMarkerValues(), std::vector<float>({51.0f}));

    SteppedCore exact(0.0f, true);
    exact.Click(211);
    EXPECT_EQ(exact.GetMarkerValues(), std::vector<float>({100.0f}));
    SteppedCore classic(0.0f, false);
    classic.Click(211);
    EXPECT_TRUE(classic.GetMarkerValues().empty());

    // A drag by a step of 5: column 133 is 61.5, which lands on 60.
    SteppedCore drag(5.0f, false);
    drag.Click(111);
    interaction::PointerEvent e;
    e.point = CPoint(110, 12);
    drag.Press(e);
    e.bCaptured = true;
    e.point.x = 133;
    drag.Move(e);
    EXPECT_EQ(drag.GetMarkerAt(0)->m_fValue, 60.0f);
    drag.Release(e);
    EXPECT_EQ(drag.GetMarkerValues(), std::vector<float>({60.0f}));

    // The screen reader's 12.4 and a typed 37.6 land on 10 and 40.
    interaction::EffectList out;
    EXPECT_TRUE(drag.SetMarkerValue(0, 12.4f, out));
    EXPECT_EQ(drag.GetMarkerValues(), std::vector<float>({10.0f}));
    e.point = CPoint(30, 12);
    drag.RightClick(e);
    drag.ValueDialogClosed(true, 37.6f);
    EXPECT_EQ(drag.GetMarkerValues(), std::vector<float>({40.0f}));
}

TEST(DpiMetrics, ClassicSizesScaleWithTheDpi) {
    struct Row {
        int nDpi;
        int nHalfWidth, nLabelHeight, nLineWidth, nGap;
    };
    const Row rows[] = {
        {96, 6, 12, 1, 1},   {120, 8, 15, 1, 1}, {144, 9, 18, 2, 2},
        {192, 12, 24, 2, 2}, {0, 6, 12, 1, 1},   {-5, 6, 12, 1, 1},
    };
    for (const Row& row : rows) {
        const LookMetrics m = MetricsForDpi(row.nDpi);
        EXPECT_EQ(m.nDpi, row.nDpi > 0 ? row.nDpi : 96) << row.nDpi;
        EXPECT_EQ(m.nMarkerHalfWidth, row.nHalfWidth) << row.nDpi;
        EXPECT_EQ(m.nLabelHeight, row.nLabelHeight) << row.nDpi;
        EXPECT_EQ(m.nLineWidth, row.nLineWidth) << row.nDpi;
        EXPECT_EQ(m.nLabelGap, row.nGap) << row.nDpi;
    }
    EXPECT_EQ(ScaleToDpi(-6, 144), -9);
}

// The trackbar's geometry as Wine gives it at each DPI: the classic tick row
// at 96 whatever the label; above the label elsewhere.
TEST(DpiMetrics, TickLinesEndAboveTheLabels) {
    struct Row {
        const char* name;
        int nDpi, channelBottom, clientBottom, labelTop;
        int row;
    };
    const Row rows[] = {
        {"classic_96", 96, 20, 36, 25, 28},
        {"dpi_144", 144, 30, 54, 38, 36},
        {"dpi_192", 192, 40, 75, 54, 52},
        {"room_enough", 144, 30, 90, 80, 60},
        {"label_over_the_channel", 144, 30, 40, 25, 30},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            TickRowAt(row.channelBottom, row.clientBottom, row.labelTop, MetricsForDpi(row.nDpi)),
            row.row)
            << row.name;
}
