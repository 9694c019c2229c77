// The ticks the slider's scale draws: the plain walk from min up to max,
// with both ends shown whenever the walk cannot reach max by itself, and
// each column drawn once.
#include "model/value_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

namespace {

struct Tick {
    float fValue;
    bool bLabel;
    int nColumn; // checked for the painted ticks only
    bool operator==(const Tick& o) const {
        // NaN never appears in a tick list; infinities compare equal.
        return fValue == o.fValue && bLabel == o.bLabel && nColumn == o.nColumn;
    }
};

std::vector<Tick> Walk(float fMin, float fMax, int nStep) {
    std::vector<Tick> out;
    scale::ScaleWalk walk(fMin, fMax, nStep);
    for (scale::ScaleTick t; walk.Next(t);)
        out.push_back({t.fValue, t.bLabel, 0});
    return out;
}

scale::ValueAxis Axis(float fMin, float fMax, int nLeft, int nWidth) {
    scale::ValueAxis a;
    a.fMin = fMin;
    a.fMax = fMax;
    a.nLeft = nLeft;
    a.nWidth = nWidth;
    return a;
}

std::vector<Tick> Painted(const scale::ValueAxis& axis, int nStep) {
    std::vector<Tick> out;
    scale::PaintedScaleTicks ticks(axis, nStep);
    for (scale::ScaleTick t; ticks.Next(t);)
        out.push_back({t.fValue, t.bLabel, t.nColumn});
    return out;
}

TEST(ScaleTicks, WalkAndEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fMin, fMax;
        int nStep;
        std::vector<Tick> expected;
    };
    const Case cases[] = {
        {"max hit exactly: both ends labelled",
         0,
         30,
         10,
         {{0, true, 0}, {10, false, 0}, {20, false, 0}, {30, true, 0}}},
        {"max missed: no right label, no extra tick",
         0,
         25,
         10,
         {{0, true, 0}, {10, false, 0}, {20, false, 0}}},
        {"step 0: min and max", 0, 5, 0, {{0, true, 0}, {5, true, 0}}},
        {"negative step: min and max", 0, 5, -3, {{0, true, 0}, {5, true, 0}}},
        {"step lost in v's magnitude", 1e8f, 1e8f + 32, 3, {{1e8f, true, 0}, {1e8f + 32, true, 0}}},
        {"min = max: one tick", 7, 7, 0, {{7, true, 0}}},
        {"infinite range", -inf, inf, 10, {{-inf, true, 0}, {inf, true, 0}}},
        {"max below min: none", 5, 1, 1, {}},
        {"NaN: none", nan, 1, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.fMin, c.fMax, c.nStep), c.expected) << c.name;
}

// A valid step walks every tick, however many more there are than columns.
TEST(ScaleTicks, AValidStepWalksUpToMax) {
    const std::vector<Tick> ticks = Walk(0.0f, 149.0f, 1);
    ASSERT_EQ(ticks.size(), 150u);
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(ticks[static_cast<size_t>(i)],
                  (Tick{static_cast<float>(i), i == 0 || i == 149, 0}))
            << i;

    // On W 100 from L 0 the 150 ticks cover the columns 0 to 99 (149 / 150
    // of the axis), each drawn once, and max on column 99 keeps its label.
    const std::vector<Tick> painted = Painted(Axis(0.0f, 149.0f, 0, 100), 1);
    ASSERT_EQ(painted.size(), 101u);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(painted[static_cast<size_t>(x)].nColumn, x);
    EXPECT_EQ(painted.front(), (Tick{0.0f, true, 0}));
    EXPECT_EQ(painted.back(), (Tick{149.0f, true, 99}));
}

// Passing over the ticks of a column leaves out only repeats: the painted
// ticks are the walk's with each column's first tick and every label.
TEST(ScaleTicks, PaintedTicksAreTheWalkWithoutRepeats) {
    const scale::ValueAxis axes[] = {
        Axis(0.0f, 1000.0f, 10, 226),   Axis(-3.3f, 41.7f, 7, 389),  Axis(0.2f, 3.6f, 10, 226),
        Axis(-5000.0f, 5000.0f, 0, 37), Axis(1e8f, 1.1e8f, 10, 226), Axis(0.0f, 500.0f, 10, 0),
        Axis(0.0f, 500.0f, 300, -200),  Axis(0.0f, 2e5f, 10, 226),
    };
    for (const scale::ValueAxis& axis : axes) {
        for (int nStep : {1, 3, 7}) {
            std::vector<Tick> expected;
            scale::ScaleWalk walk(axis.fMin, axis.fMax, nStep);
            for (scale::ScaleTick t; walk.Next(t);) {
                const int x = scale::ValueToColumn(scale::SpanForm::FloatSum, t.fValue, axis);
                if (t.bLabel || expected.empty() || expected.back().nColumn != x)
                    expected.push_back({t.fValue, t.bLabel, x});
            }
            EXPECT_EQ(Painted(axis, nStep), expected)
                << axis.fMin << " to " << axis.fMax << ", L " << axis.nLeft << ", W " << axis.nWidth
                << ", step " << nStep;
        }
    }
}

// A saturated step over a huge range: the walk goes on until the step no
// longer changes the float (at 2^55), then max closes it; all of it lies on
// the column of min but max's.
TEST(ScaleTicks, HugeRangeEndsWhereTheStepIsLost) {
    scale::ScaleWalk walk(0.0f, 3e38f, INT_MAX);
    long nTicks = 0;
    scale::ScaleTick last, t;
    while (walk.Next(t)) {
        ++nTicks;
        if (!t.bLabel)
            last = t;
    }
    EXPECT_EQ(nTicks, 16777218);
    EXPECT_EQ(last.fValue, 36028797018963968.0f); // 2^55
    EXPECT_EQ(t.fValue, 3e38f);
    EXPECT_TRUE(t.bLabel);
    EXPECT_EQ(Painted(Axis(0.0f, 3e38f, 10, 226), INT_MAX),
              (std::vector<Tick>{{0.0f, true, 10}, {3e38f, true, 236}}));
}

} // namespace
