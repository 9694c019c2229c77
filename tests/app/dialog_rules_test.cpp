/*
 * Pins down two pure number rules of the dialog code, the tick frequency chosen for a range and
 * the narrowing of a double to a float, with no window involved.
 */
#include "app/dialog_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

using namespace dialog_rules;

namespace {

// One range and its expected frequency; the name is printed when the row fails.
struct TickRow {
    const char* name;
    float lo;
    float hi;
    int expected;
};

TEST(TickFrequency, FirstDivisorThatIsNotTheWidthItself) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TickRow rows[] = {
        {"start_up_range", 0.0f, 100.0f, 10},
        {"equal_bounds", 10.0f, 10.0f, 10},
        {"less_than_one_apart", 3.2f, 3.9f, 10},
        {"seven_is_its_own_divisor", 0.0f, 7.0f, 1},
        {"fourteen", 0.0f, 14.0f, 7},
        {"truncated_width_nine", 0.5f, 10.4f, 3},
        {"width_ten", 0.0f, 10.0f, 5},
        {"width_four", 0.0f, 4.0f, 2},
        {"width_two", 0.0f, 2.0f, 1},
        {"width_sixteen", 0.0f, 16.0f, 4},
        {"width_twenty_one", 0.0f, 21.0f, 7},
        {"width_thirteen", 0.0f, 13.0f, 1},
        {"negative_bounds", -25.0f, 0.0f, 5},
        // Widths an int cannot hold: the rule on the exact whole number.
        {"width_2_pow_40", 0.0f, 1099511627776.0f, 4},
        {"width_1e30_is_a_multiple_of_ten", -5e29f, 5e29f, 10},
        {"full_float_range", -FLT_MAX, FLT_MAX, 10},
        // Widths that are not numbers at all.
        {"infinite_max", 0.0f, inf, 10},
        {"infinite_both", -inf, inf, 10},
        {"nan_bound", nan, 5.0f, 10},
    };
    for (const TickRow& r : rows)
        EXPECT_EQ(TickFrequency(r.lo, r.hi), r.expected) << r.name;
}

TEST(NarrowToFloat, BeyondTheFloatRangeGivesInfinity) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(NarrowToFloat(1e39), inf);
    EXPECT_EQ(NarrowToFloat(-1e39), -inf);
    EXPECT_EQ(NarrowToFloat(static_cast<double>(inf)), inf);
    EXPECT_EQ(NarrowToFloat(FLT_MAX), FLT_MAX);
    EXPECT_EQ(NarrowToFloat(10.4), 10.4f);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(NarrowToFloat(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
