// What a host's calls may set: ranges, the markers a list of values leaves,
// and room for one more.
#include "model/host_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// NaN compares false with every number, so a check that only rejects v < min or v > max would let
// it through; the rows that use it hold the checks to refusing it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(HostValues, RangesAcceptedAndRefused) {
    // Both ends must be finite and so must their distance: 1.7e38 - (-1.7e38) = 3.4e38 still fits
    // a float, while ends at -3.4e38 and 3.4e38 lie 6.8e38 apart, which overflows to infinity.
    // Equal ends are a valid range.
    const struct {
        const char* name;
        float fMin, fMax;
        bool bAccepted;
    } rows[] = {
        {"ordinary", 0.0f, 100.0f, true},
        {"negative", -50.0f, -10.0f, true},
        {"one value", 5.0f, 5.0f, true},
        {"ends the largest float apart", -1.7e38f, 1.7e38f, true},
        {"ends farther apart than the largest float", -3.4e38f, 3.4e38f, false},
        {"reversed", 100.0f, 0.0f, false},
        {"NaN start", kNaN, 1.0f, false},
        {"NaN end", 0.0f, kNaN, false},
        {"infinite end", 0.0f, kInf, false},
        {"infinite start", -kInf, 0.0f, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(host::RangeAccepted(row.fMin, row.fMax), row.bAccepted) << row.name;
}

TEST(HostValues, KeptValuesAreTheFirstInRangeOnesInTheirOrder) {
    // Over 0 to 100 the values -0.5, NaN and 100.5 drop out and the rest stay unsorted. The limit
    // counts kept values, not those read: with room for three, 100 is still kept although it
    // stands fifth.
    const float values[] = {70.0f, -0.5f, 0.0f, kNaN, 100.0f, 100.5f, 30.0f, 50.0f};
    const struct {
        const char* name;
        int nMost;
        std::vector<float> kept;
    } rows[] = {
        {"room for all", 10, {70.0f, 0.0f, 100.0f, 30.0f, 50.0f}},
        {"room for three: both ends kept", 3, {70.0f, 0.0f, 100.0f}},
        {"room for one", 1, {70.0f}},
        {"no room", 0, {}},
        {"negative room", -1, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(host::KeptValues(values, 8, 0.0f, 100.0f, row.nMost), row.kept) << row.name;
    // A null table yields no values whatever its count says.
    EXPECT_TRUE(host::KeptValues(nullptr, 3, 0.0f, 100.0f, 3).empty());
}

TEST(HostValues, ATableIsReadOnlyWhenItCanBeThere) {
    const float table[3] = {10.0f, 20.0f, 30.0f};
    // Eight bytes before the end of the address space: two floats fit, three do not.
    const void* pNearEnd = reinterpret_cast<const void*>(UINTPTR_MAX - 7);
    // The answer has to come from the address and the count alone, as some rows claim far more
    // memory than the table has and pNearEnd must not be read.
    const struct {
        const char* name;
        const void* p;
        // INT_MAX floats take almost 8 GiB, more than a 32-bit address space holds, so that row's
        // answer depends on the pointer size.
        std::size_t nCount;
        bool bAccepted;
    } rows[] = {
        {"a table of three", table, 3, true},
        {"nothing, with no table", nullptr, 0, true},
        {"nothing, with a table", table, 0, true},
        {"a count with no table", nullptr, 3, false},
        {"INT_MAX", table, static_cast<std::size_t>(INT_MAX), sizeof(void*) > 4},
        {"beyond INT_MAX", table, static_cast<std::size_t>(INT_MAX) + 1u, false},
        {"the largest count", table, SIZE_MAX, false},
        {"two floats up to the end of memory", pNearEnd, 2, true},
        {"three floats past the end of memory", pNearEnd, 3, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(host::TableAccepted(row.p, row.nCount, sizeof(float)), row.bAccepted) << row.name;
}

TEST(HostValues, AStyleChangeKeepsTheModesItDoesNotChange) {
    // Mode bits 0x0F00; the slider holds modes 0x0500 (bits 0x0100 and
    // 0x0400), its style says 0x0300.
    const struct {
        const char* name;
        // Mode bits that differ between dwOld and dwNew come from dwNew, the other mode bits from
        // the slider: 0x0300 to 0x0B00 changes only 0x0800, so 0x0500 becomes 0x0D00.
        std::uint32_t dwOld, dwNew, dwResult;
    } rows[] = {
        {"an unrelated bit: every mode from the slider", 0x0300, 0x10300, 0x10500},
        {"a mode turned off that the slider lacks too", 0x0300, 0x0100, 0x0500},
        {"a mode the slider lacks turned on", 0x0300, 0x0B00, 0x0D00},
        {"a mode the slider holds turned off", 0x0700, 0x0300, 0x0100},
        {"nothing changed: the style takes the slider's modes", 0x0300, 0x0300, 0x0500},
        {"bits outside the modes are the change's", 0xF0F0300, 0x0F0300, 0x0F0500},
    };
    for (const auto& row : rows)
        EXPECT_EQ(host::StyleWithModes(row.dwOld, row.dwNew, 0x0F00, 0x0500), row.dwResult)
            << row.name;
}

TEST(HostValues, OneMoreNeedsRoomAndAValueInRange) {
    // Max itself is in range, and the third of three places may still be filled.
    EXPECT_TRUE(host::CanAdd(100.0f, 0.0f, 100.0f, 2, 3));
    EXPECT_FALSE(host::CanAdd(50.0f, 0.0f, 100.0f, 3, 3));
    // A count already above the limit is refused too, which a test for equality alone would miss.
    EXPECT_FALSE(host::CanAdd(50.0f, 0.0f, 100.0f, 4, 3));
    // With no markers yet, only the value can be the reason for the refusal.
    EXPECT_FALSE(host::CanAdd(-0.5f, 0.0f, 100.0f, 0, 3));
    EXPECT_FALSE(host::CanAdd(kNaN, 0.0f, 100.0f, 0, 3));
}

} // namespace
