/*
 * Pins down the string class: construction, joining, comparison, substrings, searching, trimming
 * and direct writing into its buffer. Out-of-range arguments fall into two groups: substring and
 * search calls clamp or report -1, while single-character access with a bad index ends the
 * process. Buffer writing is a pair of calls, GetBuffer and then ReleaseBuffer, which sets the
 * length again.
 */
#include "framework/core/cstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CString, ConstructionAndAccess) {
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("ab", 10), "ab"); // stops at the terminator

    CString s("abc");
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s[2], 'c');
    s.SetAt(1, 'X');
    EXPECT_STREQ(static_cast<LPCTSTR>(s), "aXc");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ConcatenationAndComparison) {
    CString s("ab");
    s += "cd";
    s += 'e';
    s += CString("f");
    EXPECT_EQ(s, "abcdef");
    EXPECT_EQ("x" + CString("y") + 'z', "xyz");
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("ab") < "abc");
    EXPECT_TRUE(CString("b") != "a");
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    EXPECT_EQ(CString("AbC").CompareNoCase("aBc"), 0);

    // Assigning a pointer into the string itself.
    s = static_cast<LPCTSTR>(s) + 2;
    EXPECT_EQ(s, "cdef");
}

// One substring case; actual is computed while the table is built, and name identifies the row
// when a comparison fails.
struct SubRow {
    const char* name;
    CString actual;
    const char* expected;
};

TEST(CString, SubstringsClampToTheString) {
    const CString s("hello");
    // A negative start counts as 0 without shortening the count, so Mid(-3, 2) gives two
    // characters, "he".
    const SubRow rows[] = {
        {"mid", s.Mid(1, 3), "ell"},
        {"mid_to_end", s.Mid(2), "llo"},
        {"mid_past_end", s.Mid(9, 2), ""},
        {"mid_negative_first", s.Mid(-3, 2), "he"},
        {"mid_long_count", s.Mid(3, 99), "lo"},
        {"left", s.Left(2), "he"},
        {"left_too_many", s.Left(99), "hello"},
        {"left_negative", s.Left(-1), ""},
        {"right", s.Right(3), "llo"},
        {"right_too_many", s.Right(99), "hello"},
    };
    for (const SubRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;

    EXPECT_EQ(s.Find('l'), 2);
    // The start index is itself searched: the second 'l' of "hello" sits at 3.
    EXPECT_EQ(s.Find('l', 3), 3);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find("lo"), 3);
    EXPECT_EQ(s.Find("lox"), -1);
    EXPECT_EQ(s.Find('h', 99), -1);
    EXPECT_EQ(s.ReverseFind('l'), 3);
}

TEST(CString, TrimAndCase) {
    CString s(" \t mixed Case \r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, "mixed Case");
    s.MakeUpper();
    EXPECT_EQ(s, "MIXED CASE");
    s.MakeLower();
    EXPECT_EQ(s, "mixed case");
}

TEST(CString, BufferWriting) {
    CString s("ab");
    char* buf = s.GetBuffer(10);
    EXPECT_STREQ(buf, "ab");
    std::strcpy(buf, "written");
    // With no argument the length comes from the terminator strcpy wrote, here 7.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written");

    // Asking for less than the current length keeps the text, so "wr" is still there before the
    // 'X'. The explicit 3 then cuts off the rest of "written".
    buf = s.GetBuffer(4);
    buf[2] = 'X';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "wrX");

    // A length beyond the buffer is held to the buffer.
    s.GetBuffer(0);
    s.ReleaseBuffer(1000);
    EXPECT_EQ(s.GetLength(), 3);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(CStringDeathTest, BadIndexTraps) {
    const CString s("abc");
    // Index 3 equals the length, so the terminator's place is already out of range for GetAt.
    EXPECT_DEATH(s.GetAt(3), "bad index");
    EXPECT_DEATH(s.GetAt(-1), "bad index");
    CString t("abc");
    EXPECT_DEATH(t.SetAt(5, 'x'), "bad index");
}
#endif

} // namespace
