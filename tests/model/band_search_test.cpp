/*
 * Checks how a value finds its band among the markers, and which bands a change over some pixel
 * columns touches. FindBand works on marker values, while BandsMeeting and EdgesInOrder work on
 * the columns where bands end and begin. With n markers the bands are numbered 0 to n, band j
 * lying between markers j - 1 and j. Literal tables fix the tie rules and the odd orders, and a
 * run over generated lists then checks that BandsMeeting misses no band.
 */
#include "model/band_search.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

using bands::FindBand;
using bands::kNoBand;

namespace {

// The expected band is 0 below the first marker, n above the last, or kNoBand when no band can be
// told.
struct BandRow {
    const char* name;
    std::vector<float> values; // marker values in list order
    float v;
    int expected;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(FindBand, Table) {
    // The ends are decided before the inner pairs, the first marker before the last: {30, 30} at
    // 30 gives 0, not 2, and {60, 20} at 40 gives 0. Between the ends the first enclosing pair
    // wins: in {10, 90, 20, 80} the value 50 also lies between 20 and 80, but 10 to 90 comes
    // earlier, so band 1. An inner marker's own value belongs to the band on its left.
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
    // A null list counts as empty whatever the count says, so the 3 must not lead to a read.
    EXPECT_EQ(FindBand(5.0f, nullptr, 3), 0);
    EXPECT_EQ(FindBand(5.0f, nullptr, -1), 0);
}

// ---- the bands a drag step fills ---------------------------------------------

namespace bands {
// Must stand in the namespace of BandRun, where GoogleTest finds it by argument-dependent lookup.
// The brackets show that nEnd is not part of the run.
void PrintTo(const BandRun& r, std::ostream* os) {
    *os << "[" << r.nFirst << ", " << r.nEnd << ")";
}
} // namespace bands

namespace {

using bands::BandEdges;
using bands::BandRun;

// Edges of markers whose band ends and begins on one column, as the slider's
// markers have them.
BandEdges AtColumns(const std::vector<int>& columns) {
    // The first list holds the ends and the second the begins. Band j ends at ends[j] and band j +
    // 1 begins at begins[j], so equal lists leave neither gap nor overlap.
    return BandEdges{columns, columns};
}

} // namespace

TEST(BandsMeeting, Table) {
    struct Row {
        const char* name;
        std::vector<int> columns;
        int nTracked;
        int nLeft, nRight;
        std::vector<BandRun> expected;
    };
    // Each result holds the first and last band, even where the columns miss them. In the first
    // row columns 18 to 33 meet bands 1, 2 and 3; with band 0 that is {0, 4}, and band 5 stands
    // apart as {5, 6}. A dragged marker adds the bands on both its sides: marker 4 adds 4 and 5 to
    // columns 8 to 16, which meet only 0 and 1.
    const Row rows[] = {
        // Bands 0 [.., 10) 1 [10, 20) 2 [20, 30) 3 [30, 40) 4 [40, 50) 5 [50, ..).
        {"the dragged marker's own and a neighbour's band",
         {10, 20, 30, 40, 50},
         2,
         18,
         33,
         {{0, 4}, {5, 6}}},
        {"nothing dragged: the band under the columns",
         {10, 20, 30, 40, 50},
         -1,
         41,
         45,
         {{0, 1}, {4, 6}}},
        {"dragged far from its place in the list",
         {10, 20, 30, 40, 50},
         4,
         8,
         16,
         {{0, 2}, {4, 6}}},
        {"beside the first marker", {10, 20, 30, 40, 50}, 0, 3, 9, {{0, 2}, {5, 6}}},
        {"beside the last marker", {10, 20, 30, 40, 50}, 4, 46, 52, {{0, 1}, {4, 6}}},
        {"a crowd on one column, the columns past it",
         {10, 10, 10, 10, 20},
         -1,
         15,
         16,
         {{0, 1}, {4, 6}}},
        {"a crowd on one column, the columns at it", {10, 10, 10, 10, 20}, -1, 9, 11, {{0, 6}}},
        {"right of every marker", {10, 20, 30}, -1, 60, 70, {{0, 1}, {3, 4}}},
        {"no markers", {}, -1, 0, 100, {{0, 1}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bands::BandsMeeting(AtColumns(row.columns), row.nTracked, row.nLeft, row.nRight),
                  row.expected)
            << row.name;
}

// Every band that reaches into the columns is named, over many lists in
// order but for the dragged marker, which stands anywhere.
TEST(BandsMeeting, NamesEveryBandThatReachesIntoTheColumns) {
    // A fixed seed and a hand-written generator give the same lists on each run, so a failure can
    // be repeated. Unsigned arithmetic wraps by definition, and the result is taken from the
    // higher bits because the low ones of such a generator repeat quickly.
    unsigned seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 2000; ++round) {
        const int n = next(12);
        std::vector<int> columns;
        int c = 0;
        // A step of 0 to 3 lets neighbours share a column, which makes empty bands.
        for (int i = 0; i < n; ++i)
            columns.push_back(c += next(4));
        const int t = n > 0 ? next(n + 1) - 1 : -1; // -1: none dragged
        if (t >= 0)
            columns[static_cast<size_t>(t)] = next(c + 10);
        const int nLeft = next(c + 10) - 2;
        const int nRight = nLeft + 1 + next(8);
        const std::vector<BandRun> runs = bands::BandsMeeting(AtColumns(columns), t, nLeft, nRight);
        std::vector<bool> named(static_cast<size_t>(n) + 1, false);
        for (size_t r = 0; r < runs.size(); ++r) {
            // Strictly greater: runs that touch must have been joined into one.
            if (r > 0) { // in order, apart
                EXPECT_GT(runs[r].nFirst, runs[r - 1].nEnd);
            }
            for (int j = runs[r].nFirst; j < runs[r].nEnd; ++j)
                named[static_cast<size_t>(j)] = true;
        }
        for (int j = 0; j <= n; ++j) {
            // The outer bands have no edge of their own. Generated columns stay between -2 and 48,
            // so 1000 either way is beyond them all.
            const int nBegin = j == 0 ? -1000 : columns[static_cast<size_t>(j - 1)];
            const int nEnd = j == n ? 1000 : columns[static_cast<size_t>(j)];
            // Half-open overlap: a band ending at nLeft does not count, nor does an empty or
            // reversed one. Only a missed band fails; naming more than needed is allowed.
            if (nEnd > nBegin && nEnd > nLeft && nBegin < nRight) {
                EXPECT_TRUE(named[static_cast<size_t>(j)])
                    << "band " << j << " of " << n << ", dragged " << t << ", columns " << nLeft
                    << " to " << nRight;
            }
        }
    }
}

TEST(EdgesInOrder, Table) {
    struct Row {
        const char* name;
        BandEdges edges;
        int nSkip;
        bool expected;
    };
    // Skipping index 2 of {10, 20, 5, 40} leaves 10, 20, 40, in order; skipping index 1 leaves 10,
    // 5, 40, which is not. Ends and begins are both checked, and equal neighbours pass.
    const Row rows[] = {
        {"in order, ties too", AtColumns({10, 20, 20, 40}), -1, true},
        {"one out of order", AtColumns({10, 20, 5, 40}), -1, false},
        {"the one out of order skipped", AtColumns({10, 20, 5, 40}), 2, true},
        {"another skipped", AtColumns({10, 20, 5, 40}), 1, false},
        {"only the begins out of order", BandEdges{{10, 20, 30}, {10, 25, 24}}, -1, false},
        {"no markers", AtColumns({}), -1, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bands::EdgesInOrder(row.edges, row.nSkip), row.expected) << row.name;
}
