#include "model/band_search.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using bands::FindBand;
using bands::kNoBand;

namespace {

struct BandRow {
    const char* name;
    std::vector<float> values; // marker values in list order
    float v;
    int expected;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(FindBand, Table) {
    const BandRow rows[] = {
        {"no_markers", {}, 42.0f, 0},
        {"no_markers_nan", {}, kNaN, 0},
        {"below_first", {20.0f, 60.0f}, 10.0f, 0},
        {"between", {20.0f, 60.0f}, 40.0f, 1},
        {"above_last", {20.0f, 60.0f}, 80.0f, 2},
        {"on_first_goes_below", {20.0f, 60.0f}, 20.0f, 0},
        {"on_last_goes_above", {20.0f, 60.0f}, 60.0f, 2},
        {"just_above_first", {20.0f, 60.0f}, 20.1f, 1},
        {"just_below_last", {20.0f, 60.0f}, 59.9f, 1},
        {"on_inner_goes_left", {20.0f, 40.0f, 60.0f}, 40.0f, 1},
        {"second_gap", {20.0f, 40.0f, 60.0f}, 50.0f, 2},
        {"one_marker_below", {50.0f}, 49.9f, 0},
        {"one_marker_above", {50.0f}, 50.1f, 1},
        {"equal_markers", {30.0f, 30.0f}, 30.0f, 0},
        {"nan_pointer", {20.0f, 60.0f}, kNaN, kNoBand},
        // Out of value order (an edit passed a neighbour): still a band of
        // [0, n]. A value above the first and below the last always has an
        // enclosing neighbour pair, so only NaN finds none.
        {"reversed_pair_below_first", {60.0f, 20.0f}, 40.0f, 0},
        {"reversed_pair_above_last", {60.0f, 20.0f}, 70.0f, 2},
        {"unordered_first_pair", {20.0f, 80.0f, 50.0f}, 30.0f, 1},
        {"unordered_above_last", {20.0f, 80.0f, 50.0f}, 60.0f, 3},
        {"unordered_crossing_pair", {10.0f, 90.0f, 20.0f, 80.0f}, 50.0f, 1},
        {"unordered_later_pair", {30.0f, 20.0f, 80.0f}, 50.0f, 2},
        {"nan_marker_no_pair", {10.0f, kNaN, 90.0f}, 50.0f, kNoBand},
    };
    for (const BandRow& row : rows) {
        const int n = static_cast<int>(row.values.size());
        const int band = FindBand(row.v, row.values.data(), n);
        EXPECT_EQ(band, row.expected) << row.name;
        EXPECT_TRUE(band == kNoBand || (band >= 0 && band <= n)) << row.name;
    }
}

TEST(FindBand, NoValuesIsBandZero) {
    EXPECT_EQ(FindBand(5.0f, nullptr, 3), 0);
    EXPECT_EQ(FindBand(5.0f, nullptr, -1), 0);
}
