// The tip's layout decisions: lines and size from a text and its measures,
// the image number of a line, where a tip is kept on the screen, how Show
// places it, and where a composed line lies in its body.
#include "infotip/tip_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using tiplayout::Layout;
using tiplayout::Measures;

// Copies the list into a vector so that one EXPECT_EQ checks the lines, their order and their
// count together.
std::vector<std::string> LinesOf(const Layout& layout) {
    std::vector<std::string> lines;
    POSITION pos = layout.lines.GetHeadPosition();
    // GetNext returns the element at pos and moves pos on, to null after the tail. An empty list
    // starts at null and gives an empty vector.
    while (pos != nullptr)
        lines.emplace_back(static_cast<LPCSTR>(layout.lines.GetNext(pos)));
    return lines;
}

// A font 13 pixels high in which every character is 7 pixels wide, one
// pixel borders, 10 pixels beside the text and a 5-pixel shadow.
Measures Worked(bool bShadow, int nIndent = 0, int nMinLineHeight = 0) {
    Measures m;
    m.nFontHeight = 13;
    m.cxBorder = 1;
    m.cyBorder = 1;
    m.nTextRoom = 10;
    // Set even when bShadow is false, because a CR adds this amount to the height of a tip without
    // a shadow too: the separator row is 6 + 2 x 13 + 5 = 37 high.
    m.nShadow = 5;
    m.bShadow = bShadow;
    m.nTextIndent = nIndent;
    m.nMinLineHeight = nMinLineHeight;
    return m;
}

TEST(TipLayout, LinesAndSizeFromTheTextAndItsMeasures) {
    struct Row {
        const char* name;
        const char* text;
        Measures measures;
        std::vector<std::string> lines;
        std::vector<std::string> measured; // what the width was asked for
        // Counts lines split at LF, so a CR leaves it true, while a trailing LF makes it false
        // through the empty line it adds.
        bool bSingleLine;
        // The larger of the font's height and the minimum: a minimum of 20 wins over 13, a minimum
        // of 2 does not.
        int nLineHeight;
        // Across, the indent adds to the widest line: 6 + 4 + 2 x 7 + 10 = 34 in the indent row,
        // whose height is 6 + 20 = 26.
        CSize size;
    };
    const Row rows[] = {
        // 6 borders + 4 x 7 + 10 + 5 across; 6 + 13 + 5 down.
        {"one line with a shadow", "12.5", Worked(true), {"12.5"}, {"12.5"}, true, 13, {49, 24}},
        {"two lines, left-aligned",
         "a\nbcd",
         Worked(false),
         {"a", "bcd"},
         {"a", "bcd"},
         false,
         13,
         {37, 32}},
        // A trailing LF makes an empty line, drawn as a space; the CR adds
        // a shadow width of height and counts in the width as it stands.
        {"separator and empty line",
         "\rab\n",
         Worked(false),
         {"\rab", " "},
         {"\rab", " "},
         false,
         13,
         {37, 37}},
        {"a CR anywhere adds height",
         "a\rb",
         Worked(false),
         {"a\rb"},
         {"a\rb"},
         true,
         13,
         {37, 24}},
        // BEL and its two digits do not count in the width.
        {"image line", "\a07xy", Worked(false), {"\a07xy"}, {"xy"}, true, 13, {30, 19}},
        {"indent and minimum line height",
         "ab",
         Worked(false, 4, 20),
         {"ab"},
         {"ab"},
         true,
         20,
         {34, 26}},
        {"a line height below the font's",
         "ab",
         Worked(false, 0, 2),
         {"ab"},
         {"ab"},
         true,
         13,
         {30, 19}},
        {"empty text", "", Worked(false), {" "}, {" "}, true, 13, {23, 19}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Filled by the width callback below, so it records which strings were measured, how often
        // and in what order.
        std::vector<std::string> measured;
        Layout layout;
        tiplayout::LayOut(
            r.text, r.measures,
            [&](const CString& s) {
                measured.emplace_back(static_cast<LPCSTR>(s));
                return 7 * s.GetLength();
            },
            layout);
        EXPECT_EQ(LinesOf(layout), r.lines);
        // The size alone would miss some errors here: in the two-line row "bcd" sets the width, so
        // skipping "a" or measuring it twice would still give 37.
        EXPECT_EQ(measured, r.measured);
        EXPECT_EQ(layout.bSingleLine, r.bSingleLine);
        EXPECT_EQ(layout.nLineHeight, r.nLineHeight);
        // The streamed text spells out both extents when the comparison fails.
        EXPECT_EQ(layout.size, r.size) << layout.size.cx << " x " << layout.size.cy;
    }
}

TEST(TipLayout, SizesBeyondIntAreClampedAndAnEarlierLayoutIsReplaced) {
    Layout layout;
    const auto width = [](const CString& s) { return 7 * s.GetLength(); };
    tiplayout::LayOut("a\nb\nc", Worked(false), width, layout);
    // Without three lines from the first call, the check for a single line after the second would
    // not show that old ones are dropped.
    ASSERT_EQ(layout.lines.GetCount(), 3);

    // The indent alone fills an int, so adding the text's 14 pixels, the borders and the room must
    // be done in a wider type before clamping.
    Measures huge = Worked(true, INT_MAX, 0);
    // Above INT_MAX already, so the line height itself has to be clamped, not just the total
    // height.
    huge.nFontHeight = 1LL << 40;
    tiplayout::LayOut("ab", huge, width, layout);
    EXPECT_EQ(LinesOf(layout), std::vector<std::string>{"ab"});
    EXPECT_TRUE(layout.bSingleLine);
    EXPECT_EQ(layout.nLineHeight, INT_MAX);
    EXPECT_EQ(layout.size, CSize(INT_MAX, INT_MAX));
}

// A sign or a leading space uses up one of the two characters, a third digit is left to the text,
// and characters that form no number give 0.
TEST(TipLayout, ImageNumberReadsTheTwoCharactersAfterBel) {
    const struct {
        const char* line;
        long n;
    } rows[] = {
        {"\a07x", 7}, {"\a12", 12}, {"\a123", 12}, {"\a7x", 7},
        {"\a-1", -1}, {"\a 5", 5},  {"\aab", 0},   {"\a", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tiplayout::ImageNumber(r.line), r.n) << std::string(r.line + 1);
}

// The furthest position is the limit less the size, 1024 - 50 = 974 and 748 - 20 = 728, and each
// axis is corrected by itself. Negative positions pass through unchanged.
TEST(TipLayout, KeptInsideMovesBackFromTheRightAndBottomLimits) {
    const CSize limits(1024, 748);
    const CSize size(50, 20);
    const struct {
        const char* name;
        int x, y;
        CPoint want;
    } rows[] = {
        {"inside", 100, 100, {100, 100}},
        {"touching both limits", 974, 728, {974, 728}},
        {"past the right", 1000, 100, {974, 100}},
        {"past the bottom", 100, 740, {100, 728}},
        {"far past both, no overflow", INT_MAX, INT_MAX, {974, 728}},
        {"left and above the screen stay", -30, -40, {-30, -40}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tiplayout::KeptInside(r.x, r.y, size, limits), r.want) << r.name;
}

// A hidden tip is raised, shown and validated whatever its rectangle. A visible one stays in place
// if its rectangle is the same; otherwise it is raised when overlapped, keeps its size if that is
// equal, and is validated when raised or resized.
TEST(TipLayout, PlaceSaysHowShowPlacesTheTip) {
    const CRect rcNow(100, 100, 149, 124);
    const struct {
        const char* name;
        bool bVisible;
        CRect rcNew;
        bool bOverlapped;
        bool bInPlace, bRaise, bShow, bKeepSize, bValidate;
        // Zero for a hidden tip or an unchanged rectangle, where the answer cannot alter the
        // placement, even though bOverlapped is true in two of those rows.
        int nAsked; // how often overlapped() was asked
    } rows[] = {
        {"hidden: shown on top",
         false,
         {100, 100, 149, 124},
         true,
         false,
         true,
         true,
         false,
         true,
         0},
        {"hidden elsewhere", false, {300, 100, 360, 124}, false, false, true, true, false, true, 0},
        {"visible where it goes",
         true,
         {100, 100, 149, 124},
         true,
         true,
         false,
         false,
         false,
         false,
         0},
        {"moved, nothing above",
         true,
         {102, 100, 151, 124},
         false,
         false,
         false,
         false,
         true,
         false,
         1},
        {"moved under a window above",
         true,
         {102, 100, 151, 124},
         true,
         false,
         true,
         false,
         true,
         true,
         1},
        {"resized in place",
         true,
         {100, 100, 160, 124},
         false,
         false,
         false,
         false,
         false,
         true,
         1},
        {"moved and resized under a window",
         true,
         {0, 0, 60, 24},
         true,
         false,
         true,
         false,
         false,
         true,
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int nAsked = 0;
        const tiplayout::Placement p = tiplayout::Place(r.bVisible, rcNow, r.rcNew, [&] {
            ++nAsked;
            return r.bOverlapped;
        });
        EXPECT_EQ(p.bInPlace, r.bInPlace);
        EXPECT_EQ(p.bRaise, r.bRaise);
        EXPECT_EQ(p.bShow, r.bShow);
        EXPECT_EQ(p.bKeepSize, r.bKeepSize);
        EXPECT_EQ(p.bValidate, r.bValidate);
        EXPECT_EQ(nAsked, r.nAsked);
    }
}

// A line is refused, not clipped, when it would reach the one-pixel frame or start left of its
// box.
TEST(TipLayout, ComposedLineAtCentresInItsBoxInsideTheFrame) {
    // The body of a 49 x 24 tip with its shadow: its line's box runs from
    // 0 + 10 / 2 = 5 to 44, the line 3 pixels down.
    const CRect rcBody(0, 0, 44, 19);
    const struct {
        const char* name;
        CRect rcBody;
        // Limits for this body: a box of 15 ends at 3 + 15 = 18, just above the frame row, and one
        // of 16 covers it. A width of 38 starts at 5 and ends at 43, 39 ends at 44 on the frame,
        // and 40 would start at 4, left of 5.
        int nIndent, nWidth, nBox;
        bool bFits;
        CPoint at;
    } rows[] = {
        {"centred: (5 + 44 - 28) / 2", rcBody, 0, 28, 13, true, {10, 3}},
        {"the box one row inside the bottom", rcBody, 0, 28, 15, true, {10, 3}},
        {"the box on the frame", rcBody, 0, 28, 16, false, {}},
        {"up to the right frame", rcBody, 0, 38, 13, true, {5, 3}},
        {"onto the right frame", rcBody, 0, 39, 13, false, {}},
        {"left of its box", rcBody, 0, 40, 13, false, {}},
        {"indented: (9 + 44 - 20) / 2", rcBody, 4, 20, 13, true, {16, 3}},
        {"a body off the origin", CRect(1, 0, 45, 19), 0, 28, 13, false, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<CPoint> at =
            tiplayout::ComposedLineAt(r.rcBody, r.nIndent, 10, 1, r.nWidth, r.nBox);
        // Fatal on a mismatch, so the point is compared only when both sides agree that there is
        // one; the empty point of a refused row is not looked at.
        ASSERT_EQ(at.has_value(), r.bFits);
        if (at) {
            EXPECT_EQ(*at, r.at);
        }
    }
}

} // namespace
