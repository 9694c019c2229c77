// The ticks the slider's scale draws: the plain walk from min, bounded, with
// both ends shown whenever the walk cannot reach max by itself.
#include "model/value_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct Tick {
    float fValue;
    bool bLabel;
    bool operator==(const Tick& o) const {
        // NaN never appears in a tick list; infinities compare equal.
        return fValue == o.fValue && bLabel == o.bLabel;
    }
};

std::vector<Tick> Ticks(float fMin, float fMax, int nStep, int nWidth) {
    std::vector<Tick> out;
    for (const scale::ScaleTick& t : scale::ScaleTicks(fMin, fMax, nStep, nWidth))
        out.push_back({t.fValue, t.bLabel});
    return out;
}

TEST(ScaleTicks, WalkLimitAndEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fMin, fMax;
        int nStep, nWidth;
        std::vector<Tick> expected;
    };
    const Case cases[] = {
        {"max hit exactly: both ends labelled",
         0,
         30,
         10,
         268,
         {{0, true}, {10, false}, {20, false}, {30, true}}},
        {"max missed: no right label, no extra tick",
         0,
         25,
         10,
         268,
         {{0, true}, {10, false}, {20, false}}},
        {"step 0: min and max", 0, 5, 0, 268, {{0, true}, {5, true}}},
        {"negative step: min and max", 0, 5, -3, 268, {{0, true}, {5, true}}},
        {"step lost in v's magnitude", 1e8f, 1e8f + 32, 3, 268, {{1e8f, true}, {1e8f + 32, true}}},
        {"min = max: one tick", 7, 7, 0, 268, {{7, true}}},
        {"limit: one tick per column, then max",
         0,
         1e6f,
         1,
         2,
         {{0, true}, {1, false}, {2, false}, {1e6f, true}}},
        {"no width: min and max", 0, 100, 10, -5, {{0, true}, {100, true}}},
        {"infinite range", -inf, inf, 10, 268, {{-inf, true}, {inf, true}}},
        {"max below min: none", 5, 1, 1, 268, {}},
        {"NaN: none", nan, 1, 1, 268, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ticks(c.fMin, c.fMax, c.nStep, c.nWidth), c.expected) << c.name;
}

TEST(ScaleTicks, HugeRangeStaysWithinTheLimit) {
    // A saturated step over the whole float range: the walk would take
    // billions of ticks.
    const auto ticks = scale::ScaleTicks(0.0f, 3e38f, 0x7FFFFFFF, 268);
    ASSERT_EQ(ticks.size(), static_cast<size_t>(scale::ScaleTickLimit(268) + 1));
    EXPECT_EQ(ticks.back().fValue, 3e38f);
    EXPECT_TRUE(ticks.back().bLabel);
    EXPECT_EQ(scale::ScaleTickLimit(1 << 30), 65537);
}

} // namespace
