/*
 * Checks the table of band colours kept in a CUIntArray. Build fills it from a palette, ColorOf
 * reads it with a fallback for bands it lacks, Grow lengthens it so that ColorOf would still give
 * the same colours, and Disabled mixes a band with the face colour. Table and Entries convert to
 * and from plain lists, so each row can state its colours literally.
 */
#include "model/band_colors.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace band_colors;

namespace {

// No row puts this colour in its table, so a result equal to it can only have come from the
// no-table argument.
const COLORREF kNoTable = 0xC0FFEE;

CUIntArray Table(const std::vector<COLORREF>& entries) {
    CUIntArray colors;
    for (COLORREF c : entries)
        colors.Add(c);
    return colors;
}

std::vector<COLORREF> Entries(const CUIntArray& colors) {
    std::vector<COLORREF> out;
    for (int i = 0; i < colors.GetSize(); ++i)
        out.push_back(colors[i]);
    return out;
}

TEST(BandColors, BuiltOnePerBandPaletteRepeatedAndCapped) {
    const COLORREF palette[kPaletteSize] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Row {
        const char* name;
        int nMarkers;
        int expectedSize;
    };
    // n markers part the range into n + 1 bands, so 3 gives 4. INT_MAX + 1 does not fit an int, so
    // the cap may not rest on that sum taken in int.
    const Row rows[] = {
        {"no_markers", 0, 1},
        {"three", 3, 4},
        {"seven_uses_whole_palette", 7, 8},
        {"nine_repeats", 9, 10},
        {"negative_gets_none", -4, 0},
        {"minus_one_gets_none", -1, 0},
        {"int_min", INT_MIN, 0},
        {"huge_is_capped", INT_MAX, kMaxColors},
    };
    for (const Row& r : rows) {
        CUIntArray colors = Table({0xABCDEF}); // anything there before is replaced
        Build(palette, r.nMarkers, colors);
        EXPECT_EQ(ColorCount(r.nMarkers), r.expectedSize) << r.name;
        ASSERT_EQ(colors.GetSize(), r.expectedSize) << r.name;
        for (int i = 0; i < colors.GetSize(); ++i)
            ASSERT_EQ(colors[i], palette[i % kPaletteSize]) << r.name << " entry " << i;
    }
    // Written out to pin the wrap without the modulo used above: the ninth entry is palette[8 %
    // 8], which is 1 again.
    CUIntArray nine;
    Build(palette, 9, nine);
    EXPECT_EQ(Entries(nine), (std::vector<COLORREF>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
}

TEST(BandColors, ColourOfABandAndItsFallback) {
    struct Row {
        const char* name;
        std::vector<COLORREF> table;
        int nBand;
        COLORREF expected;
    };
    // The index is held inside the table: 5 in a table of two reads entry 1, and -3 reads entry 0.
    const Row rows[] = {
        {"own_entry", {10, 20, 30}, 1, 20},
        {"last_entry", {10, 20, 30}, 2, 30},
        {"past_the_end_takes_the_last", {10, 20}, 5, 20},
        {"negative_takes_the_first", {10, 20}, -3, 10},
        {"empty_table", {}, 0, kNoTable},
        {"empty_table_any_band", {}, 7, kNoTable},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ColorOf(Table(r.table), r.nBand, kNoTable), r.expected) << r.name;
}

TEST(BandColors, GrowingKeepsWhatEveryBandShows) {
    struct Row {
        const char* name;
        std::vector<COLORREF> table;
        int nBands;
        std::vector<COLORREF> expected;
    };
    // Bands 2 and 3 of {10, 20} already show 20 through ColorOf, so the added entries must be 20
    // as well. The band count is a least size: a longer table is not cut.
    const Row rows[] = {
        {"short_table_repeats_its_last", {10, 20}, 4, {10, 20, 20, 20}},
        {"empty_table_takes_the_no_table_colour", {}, 3, {kNoTable, kNoTable, kNoTable}},
        {"long_enough_is_left_alone", {10, 20, 30}, 2, {10, 20, 30}},
        {"no_bands", {10}, -1, {10}},
    };
    for (const Row& r : rows) {
        CUIntArray colors = Table(r.table);
        Grow(colors, r.nBands, kNoTable);
        EXPECT_EQ(Entries(colors), r.expected) << r.name;
    }
}

// A disabled slider's bands: each channel halfway to the face colour,
// rounded down.
TEST(BandColors, DisabledIsHalfwayToTheFace) {
    struct Row {
        const char* name;
        COLORREF band, face, expected;
    };
    // Red on the light face: (200 + 245) / 2 = 222.5 gives 222, and (10 + 245) / 2 = 127.5 gives
    // 127.
    const Row rows[] = {
        {"red_on_light_face", RGB(200, 10, 10), RGB(245, 245, 245), RGB(222, 127, 127)},
        {"black_on_grey", RGB(0, 0, 0), RGB(192, 192, 192), RGB(96, 96, 96)},
        {"the_face_itself", RGB(240, 240, 240), RGB(240, 240, 240), RGB(240, 240, 240)},
        {"white_on_black_rounds_down", RGB(255, 255, 255), RGB(0, 0, 0), RGB(127, 127, 127)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Disabled(r.band, r.face), r.expected) << r.name;
}

} // namespace
