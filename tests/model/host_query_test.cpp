// What a host asks of the slider's geometry and sets of its scale and texts:
// the hit test, a marker's box, the axis in pixels both ways, the ticks of a
// tick step and the value text at any number of decimals.
#include "model/host_query.h"
#include "model/value_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

scale::ValueAxis Axis(float fMin, float fMax, int nLeft, int nWidth, bool bExact = false) {
    scale::ValueAxis a;
    a.fMin = fMin;
    a.fMax = fMax;
    a.nLeft = nLeft;
    a.nWidth = nWidth;
    a.bExact = bExact;
    return a;
}

struct Tick {
    float fValue;
    bool bLabel;
    bool operator==(const Tick& o) const { return fValue == o.fValue && bLabel == o.bLabel; }
};

std::ostream& operator<<(std::ostream& os, const Tick& t) {
    return os << t.fValue << (t.bLabel ? "L" : "");
}

std::vector<Tick> Walk(float fMin, float fMax, int nStep, float fTickStep) {
    std::vector<Tick> out;
    scale::ScaleWalk walk(fMin, fMax, nStep, fTickStep);
    for (scale::ScaleTick t; walk.Next(t) && out.size() < 1000;)
        out.push_back({t.fValue, t.bLabel});
    return out;
}

} // namespace

TEST(ValueDecimals, HalvesGoAwayFromZeroAtEveryNumberOfDecimals) {
    const struct {
        float v;
        int nDecimals;
        const char* text;
    } rows[] = {
        {0.75f, 0, "1"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {0.49f, 0, "0"},
        {0.75f, 1, "0.8"},
        {0.25f, 1, "0.3"},
        {-0.25f, 1, "-0.3"},
        {0.15f, 1, "0.2"}, // 0.1500000059...
        {0.75f, 2, "0.75"},
        {0.125f, 2, "0.13"},
        {-0.125f, 2, "-0.13"},
        {1.005f, 2, "1.00"}, // the float is 1.00499999...
        {0.0078125f, 6, "0.007813"},
        {-0.0078125f, 6, "-0.007813"},
        {1234.5f, 6, "1234.500000"},
        {0.75f, 6, "0.750000"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(std::string(scale::FormatDecimals(r.v, r.nDecimals)), r.text)
            << r.v << " with " << r.nDecimals;
    // Today's text is the one of 1 decimal, and of 0 in integer mode.
    EXPECT_EQ(std::string(scale::FormatValue(0.75f, FALSE)), "0.8");
    EXPECT_EQ(std::string(scale::FormatValue(2.5f, TRUE)), "3");
}

TEST(ValueDecimals, IntegerModeShowsNoneAndOnlyZeroToNineAreTaken) {
    EXPECT_EQ(scale::TextDecimals(TRUE, 6), 0);
    EXPECT_EQ(scale::TextDecimals(FALSE, 6), 6);
    EXPECT_EQ(scale::TextDecimals(FALSE, 0), 0);
    EXPECT_TRUE(scale::DecimalsAccepted(0));
    EXPECT_TRUE(scale::DecimalsAccepted(9));
    EXPECT_FALSE(scale::DecimalsAccepted(10));
    EXPECT_FALSE(scale::DecimalsAccepted(-1));
    EXPECT_FALSE(scale::DecimalsAccepted(1LL << 40));
}

TEST(TickStep, TicksStandOnMultiplesWithMaxAlwaysLast) {
    const struct {
        const char* name;
        float fMin, fMax, fTickStep;
        std::vector<Tick> ticks;
    } rows[] = {
        // k * 0.1f in double, narrowed: 9 steps give the float above 0.9f;
        // 10 * 0.1f lies a hair above 1 and counts as max, so 11 ticks.
        {"0 to 1 by 0.1",
         0.0f,
         1.0f,
         0.1f,
         {{0.0f, true},
          {0.1f, false},
          {0.2f, false},
          {0.3f, false},
          {0.4f, false},
          {0.5f, false},
          {0.6f, false},
          {0.7f, false},
          {0.8f, false},
          {0.90000004f, false},
          {1.0f, true}}},
        {"0 to 1 by 0.3, max follows",
         0.0f,
         1.0f,
         0.3f,
         {{0.0f, true}, {0.3f, false}, {0.6f, false}, {0.90000004f, false}, {1.0f, true}}},
        {"-1 to 1 by 0.5",
         -1.0f,
         1.0f,
         0.5f,
         {{-1.0f, true}, {-0.5f, false}, {0.0f, false}, {0.5f, false}, {1.0f, true}}},
        {"a step beyond the range", 0.0f, 1.0f, 5.0f, {{0.0f, true}, {1.0f, true}}},
        {"an empty range", 3.0f, 3.0f, 0.5f, {{3.0f, true}}},
        {"reversed ends", 3.0f, 1.0f, 0.5f, {}},
        // 0 keeps the walk of the trackbar's frequency: over 0 to 1 a scale
        // step of 0 shows the ends only.
        {"no tick step", 0.0f, 1.0f, 0.0f, {{0.0f, true}, {1.0f, true}}},
        // Finer than the floats near 1e6 (0.0625 apart): each float once.
        {"1e6 to 1e6 + 0.25 by 0.01",
         1e6f,
         1000000.25f,
         0.01f,
         {{1e6f, true},
          {1000000.0625f, false},
          {1000000.125f, false},
          {1000000.1875f, false},
          {1000000.25f, true}}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Walk(r.fMin, r.fMax, 0, r.fTickStep), r.ticks) << r.name;
    // Without a tick step the frequency's step of 10 walks as before.
    EXPECT_EQ(Walk(0.0f, 30.0f, 10, 0.0f),
              (std::vector<Tick>{{0.0f, true}, {10.0f, false}, {20.0f, false}, {30.0f, true}}));
}

TEST(TickStep, PaintedTicksOfATinyStepEndAndDrawEachColumnOnce) {
    // 0 to 1 on 100 columns by 1e-30: a tick per column at most, then max.
    scale::PaintedScaleTicks ticks(Axis(0.0f, 1.0f, 10, 100, true), 0, 1e-30f);
    std::vector<int> columns;
    scale::ScaleTick t;
    while (ticks.Next(t) && columns.size() < 1000)
        columns.push_back(t.nColumn);
    ASSERT_LE(columns.size(), 102u);
    EXPECT_EQ(columns.front(), 10);
    EXPECT_EQ(columns.back(), 109);
    EXPECT_TRUE(t.bLabel);
    EXPECT_EQ(t.fValue, 1.0f);
    // Each column once, but for max's label, which may share the column of
    // the tick before it.
    for (std::size_t i = 1; i + 1 < columns.size(); ++i)
        EXPECT_LT(columns[i - 1], columns[i]);

    // Over the whole float range by a thousandth: it ends too.
    scale::PaintedScaleTicks wide(Axis(0.0f, 3e38f, 0, 500, true), 0, 1e-3f);
    int n = 0;
    while (wide.Next(t) && n < 1000)
        ++n;
    EXPECT_LE(n, 502);
    EXPECT_EQ(t.fValue, 3e38f);

    // 0 to 1 by 0.1 over 201 columns of the exact axis: every 20th column.
    scale::PaintedScaleTicks tenths(Axis(0.0f, 1.0f, 10, 201, true), 0, 0.1f);
    columns.clear();
    while (tenths.Next(t))
        columns.push_back(t.nColumn);
    EXPECT_EQ(columns, (std::vector<int>{10, 30, 50, 70, 90, 110, 130, 150, 170, 190, 210}));
}

TEST(TickStep, OnlyFiniteStepsFromZeroAreTaken) {
    EXPECT_TRUE(scale::TickStepAccepted(0.0f));
    EXPECT_TRUE(scale::TickStepAccepted(0.1f));
    EXPECT_FALSE(scale::TickStepAccepted(-0.1f));
    EXPECT_FALSE(scale::TickStepAccepted(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(scale::TickStepAccepted(std::numeric_limits<float>::quiet_NaN()));
}

TEST(AxisPixels, TheEndsAndBothMappings) {
    // The classic axis over 0 to 100 on 202 columns from 10 spans 101 units:
    // max at 100 / 101 * 202 + 10 = 210, short of the track's end (212).
    const scale::ValueAxis classic = Axis(0.0f, 100.0f, 10, 202);
    EXPECT_EQ(scale::AxisEnds(classic).nFirst, 10);
    EXPECT_EQ(scale::AxisEnds(classic).nLast, 210);
    EXPECT_EQ(scale::AxisPixelOf(50.0f, classic), 110);    // 50 / 101 * 202 + 10
    EXPECT_EQ(scale::AxisPixelOf(25.0f, classic), 60);     // 25 / 101 * 202 + 10
    EXPECT_EQ(scale::AxisPixelValue(110, classic), 50.0f); // 100 / 202 * 101
    EXPECT_EQ(scale::AxisPixelValue(11, classic), 0.5f);   // 1 / 202 * 101
    // Beyond the ends: values beyond the range, not limited.
    EXPECT_EQ(scale::AxisPixelValue(0, classic), -5.0f);
    EXPECT_EQ(scale::AxisPixelOf(-5.0f, classic), 0);
    // The exact axis puts max on the track's last column, 10 + 201.
    const scale::ValueAxis exact = Axis(0.0f, 100.0f, 10, 202, true);
    EXPECT_EQ(scale::AxisEnds(exact).nLast, 211);
    EXPECT_EQ(scale::AxisPixelOf(50.0f, exact), 111); // 50 / 100 * 201 + 10 = 110.5, a half right
    // A snap step puts a pixel's value on the grid: 50 lands on 60 of 0, 30, 60, 90.
    scale::ValueAxis snapped = classic;
    snapped.fStep = 30.0f;
    EXPECT_EQ(scale::AxisPixelValue(110, snapped), 60.0f);
    // A value that is not finite stays beside the axis: left of it.
    EXPECT_LT(scale::AxisPixelOf(std::numeric_limits<float>::quiet_NaN(), classic), 10);
}

TEST(HitTest, MarkerBandAndAxisUnderAPoint) {
    hostquery::HitLayout layout;
    layout.rcClient = CRect(0, 0, 252, 42);
    layout.rcChannel = CRect(8, 10, 244, 16);
    layout.axis = Axis(0.0f, 100.0f, 10, 202);
    layout.values = {25.0f, 75.0f}; // at columns 60 and 160
    using namespace hostquery;
    const struct {
        const char* name;
        CPoint pt;
        int nMarker;
        int nBand;
        unsigned flags;
    } rows[] = {
        {"on the channel between the markers", {110, 12}, -1, 1, kOnAxis | kOnBand},
        {"on a marker over the channel", {60, 12}, 0, 0, kOnMarker | kOnAxis | kOnBand},
        {"below the channel, above the last marker", {200, 30}, -1, 2, kOnAxis},
        {"at min's pixel", {10, 12}, -1, 0, kOnAxis | kOnBand},
        {"at max's pixel", {210, 12}, -1, 2, kOnAxis | kOnBand},
        {"past max on the channel", {211, 12}, -1, -1, kNowhere},
        {"left of the axis", {9, 12}, -1, -1, kNowhere},
        {"outside the client area", {110, 42}, -1, -1, kNowhere},
    };
    for (const auto& r : rows) {
        const Hit hit = HitTestAt(r.pt, r.nMarker, layout);
        EXPECT_EQ(hit.nMarker, r.nMarker) << r.name;
        EXPECT_EQ(hit.nBand, r.nBand) << r.name;
        EXPECT_EQ(hit.flags, r.flags) << r.name;
    }
    // A marker's shape may reach beyond the axis: hit, with no band.
    const Hit beside = HitTestAt(CPoint(5, 12), 0, layout);
    EXPECT_EQ(beside.flags, kOnMarker);
    EXPECT_EQ(beside.nBand, -1);
    // No markers: one band, 0, over the whole axis.
    layout.values.clear();
    EXPECT_EQ(HitTestAt(CPoint(150, 30), -1, layout).nBand, 0);
}

TEST(HitTest, AMarkersBoxHoldsItsBodyAndItsPoint) {
    CSliderMarker m;
    m.m_rcBody = {54, 4, 66, 16};
    m.m_rcLeftPoint = {54, 16, 60, 24};
    m.m_rcRightPoint = {60, 16, 66, 24};
    EXPECT_EQ(hostquery::ShapeBounds(m), CRect(54, 4, 66, 24));
}
