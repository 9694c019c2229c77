// Fixed-point text follows one rule on every target: the 17-significant-digit
// expansion, cut with halves away from zero. Expected texts are worked out
// from that rule; rows marked "printf differs" are where a C library that
// rounds the exact binary value half-to-even writes something else.
#include "framework/core/cstring.h"
#include "framework/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct FixedRow {
    const char* name;
    double value;
    int precision;
    const char* expected;
};

const FixedRow kFixedRows[] = {
    {"half_to_three", 2.5, 0, "3"},        // printf differs: 2
    {"half_to_one", 0.5, 0, "1"},          // printf differs: 0
    {"negative_half", -2.5, 0, "-3"},      // printf differs: -2
    {"quarter", 0.25, 1, "0.3"},           // printf differs: 0.2
    {"quarter_past_37", 37.25, 1, "37.3"}, // printf differs: 37.2
    {"eighth", 0.125, 2, "0.13"},          // printf differs: 0.12
    {"large", 1e20, 1, "100000000000000000000.0"},
    {"fifty", 50.0, 1, "50.0"},
    {"fifty_integer", 50.0, 0, "50"},
    {"ninety_nine_nine", 99.9, 1, "99.9"},
    {"ninety_nine_nine_integer", 99.9, 0, "100"},
    {"carry_to_new_digit", 99.96, 1, "100.0"},
    {"float_seven_tenths", static_cast<double>(0.7f), 1, "0.7"},
    {"zero", 0.0, 1, "0.0"},
    {"below_half_of_last_place", 0.04, 1, "0.0"},
    {"negative_rounding_to_zero", -0.04, 1, "-0.0"}, // as printf: the sign stays
    {"negative_zero", -0.0, 0, "-0"},
    {"negative", -12.34, 1, "-12.3"},
    {"tiny", 5e-324, 3, "0.000"},
    {"default_precision", 1.5, -1, "1.500000"},
    // The digit after the 17th decides even where the binary value is an
    // exact tie there (2^50 + 0.25 and 2^49 + 0.125).
    {"eighteenth_digit_raises", 1125899906842624.25, 1, "1125899906842624.3"},
    {"eighteenth_digit_raises_2", 562949953421312.125, 2, "562949953421312.13"},
    // Beyond 17 significant digits only zeros follow.
    {"seventeen_digits_then_zeros", 123456789012345678901.0, 0, "123456789012345680000"},
};

class FixedText : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedText, FollowsTheRule) {
    const FixedRow& row = GetParam();
    EXPECT_EQ(FormatFixed(row.value, row.precision), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedText, testing::ValuesIn(kFixedRows),
                         [](const testing::TestParamInfo<FixedRow>& row) {
                             return std::string(row.param.name);
                         });

TEST(FixedText, NonFiniteAsPrintfWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatFixed(inf, 1), "inf");
    EXPECT_EQ(FormatFixed(-inf, 1), "-inf");
    EXPECT_EQ(FormatFixed(std::nan(""), 1), "nan");
    EXPECT_EQ(FormatString("%5.1f|%-5F|%05.0f", inf, -inf, inf), "  inf|-INF |  inf");
}

TEST(FixedText, EachCallReadsOnlyItsOwnDigits) {
    // A long exponent followed by a short one: the second must not pick up
    // what the first left behind.
    EXPECT_EQ(FormatFixed(5e-324, 0), "0");
    EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
    EXPECT_EQ(FormatFixed(1e-300, 0), "0");
    EXPECT_EQ(FormatFixed(2.0, 0), "2");
}

TEST(FixedText, HugePrecisionHasNoLimit) {
    const std::string s = FormatFixed(1.0, 500);
    ASSERT_EQ(s.size(), 502u);
    EXPECT_EQ(s.substr(0, 4), "1.00");
    EXPECT_EQ(s.find_first_not_of('0', 2), std::string::npos);
    // The largest double has 309 digits before the point.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 0).size(), 309u);
}

struct FormatRow {
    const char* name;
    std::string actual;
    const char* expected;
};

// %f through Format with flags, width, precision and length modifiers, and
// the other conversions passing through to the C library.
TEST(Format, ConversionsAndFlags) {
    CString s;
    s.Format("%.1f", 2.25);
    const FormatRow rows[] = {
        {"member_format", std::string(s), "2.3"},
        {"long_float", FormatString("%.0lf", 0.5), "1"},
        {"plus", FormatString("%+.1f", 2.25), "+2.3"},
        {"space", FormatString("% .1f", 2.25), " 2.3"},
        {"zero_pad_negative", FormatString("%08.2f", -1.005), "-0001.00"},
        {"left", FormatString("%-6.1f|", 2.5), "2.5   |"},
        {"alternate", FormatString("%#.0f", 2.5), "3."},
        {"star_precision", FormatString("%.*f", 2, 0.125), "0.13"},
        {"star_width_negative", FormatString("%*.1f|", -5, 1.0), "1.0  |"},
        {"int", FormatString("%d|%5d|%-3d|%03d", 42, -7, 1, 5), "42|   -7|1  |005"},
        {"unsigned_hex", FormatString("%u %x %X %o %#x", 42u, 255u, 255u, 8u, 16u),
         "42 ff FF 10 0x10"},
        {"long_long", FormatString("%lld", -1234567890123LL), "-1234567890123"},
        {"size", FormatString("%zu", static_cast<std::size_t>(7)), "7"},
        // Each length modifier reads its own type: 300 as a char is 44, 70000
        // as a short 4464, 0x12345 as an unsigned short 0x2345.
        {"char_length", FormatString("%hhd %hhu", 300, 300), "44 44"},
        {"short_length", FormatString("%hd %hx", 70000, 0x12345u), "4464 2345"},
        {"long", FormatString("%ld %lu", -5L, 5UL), "-5 5"},
        {"unsigned_long_long", FormatString("%llx", 0x123456789abcULL), "123456789abc"},
        {"max",
         FormatString("%jd %ju", static_cast<std::intmax_t>(-9), static_cast<std::uintmax_t>(9)),
         "-9 9"},
        {"ptrdiff", FormatString("%td", static_cast<std::ptrdiff_t>(-3)), "-3"},
        {"long_double", FormatString("%.1Lf", 2.25L), "2.3"},
        {"string", FormatString("[%s][%5s][%.2s]", "abc", "ab", "xyz"), "[abc][   ab][xy]"},
        {"char_percent", FormatString("%c%%", 'x'), "x%"},
        {"exponent", FormatString("%e %.2E", 1234.5, 0.5), "1.234500e+03 5.00E-01"},
        {"general", FormatString("%g %g", 0.0001, 1e20), "0.0001 1e+20"},
        {"no_conversions", FormatString("plain text"), "plain text"},
    };
    for (const FormatRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST(Format, LongOutput) {
    const std::string big(10000, 'q');
    CString s;
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(s.GetLength(), 10002);
    EXPECT_EQ(std::string(s), "<" + big + ">");
    EXPECT_EQ(FormatString("%3000d", 1).size(), 3000u);
}

TEST(Format, PercentNStoresNothing) {
    int n = -1;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    EXPECT_EQ(FormatString("ab%n", &n), "ab");
#pragma GCC diagnostic pop
    EXPECT_EQ(n, -1);
}

} // namespace
