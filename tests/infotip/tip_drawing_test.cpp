// The tip's text composed from its kept renderings against the same text
// drawn by DrawText, in the same window at the same place, at the DPI the
// process runs at (96 in the project's prefix, 144 in one of its own).
#include "infotip/info_tip.h"

#include "framework/window/app.h"
#include "tests/infotip/solid_host.h"
#include "tests/support/pump.h"
#include "tests/support/sys_colors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testsupport::PumpUntil;

// The tip's client area as it shows, row after row.
std::vector<DWORD> ClientPixels(CWnd& wnd) {
    CRect rc;
    wnd.GetClientRect(&rc);
    CMemorySurface surface(rc.Width(), rc.Height());
    if (!surface.IsValid())
        return {};
    CClientDC dc(&wnd);
    surface.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
    const DWORD* p = surface.Pixels();
    return std::vector<DWORD>(p, p + static_cast<size_t>(rc.Width()) * rc.Height());
}

// Empty when equal; otherwise how many pixels differ and the first one.
std::string Difference(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int cx) {
    if (a.size() != b.size())
        return "sizes differ";
    size_t nDiffering = 0;
    size_t nFirst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && nDiffering++ == 0)
            nFirst = i;
    if (nDiffering == 0)
        return "";
    char sz[160];
    std::snprintf(sz, sizeof sz, "%zu pixels differ, first at (%d, %d): %06lx, DrawText %06lx",
                  nDiffering, static_cast<int>(nFirst % static_cast<size_t>(cx)),
                  static_cast<int>(nFirst / static_cast<size_t>(cx)),
                  static_cast<unsigned long>(a[nFirst]), static_cast<unsigned long>(b[nFirst]));
    return sz;
}

// What the tip shows now (composed or not, as TextComposed says) against a
// repaint of it by DrawText; empty when they are equal.
std::string AgainstDrawText(CInfoTip& tip, bool& bComposed) {
    bComposed = tip.TextComposed();
    CRect rc;
    tip.GetClientRect(&rc);
    const std::vector<DWORD> drawn = ClientPixels(tip);
    tip.SetTextComposing(false);
    tip.InvalidateRect(NULL, FALSE);
    tip.UpdateWindow();
    const bool bDrawText = !tip.TextComposed();
    const std::vector<DWORD> reference = ClientPixels(tip);
    tip.SetTextComposing(true);
    if (!bDrawText)
        return "the repaint composed too";
    return Difference(drawn, reference, rc.Width());
}

class TipDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(100, 100, 500, 300));
        m_host.UpdateWindow();
        ASSERT_TRUE(m_tip.Create(nullptr, TRUE));
        m_tip.Show(150, 160, "0.0");
    }

    CSolidHost m_host;
    CInfoTip m_tip;
};

enum Composed { kNo, kYes, kEither };

// Texts one after another, as a drag gives them (same sizes in place, new
// sizes resized), each drawn both ways.
TEST_F(TipDrawing, ComposedTextsHaveDrawTextsPixels) {
    std::string printable;
    for (char ch = ' '; ch <= '~'; ++ch)
        if (ch != '&')
            printable += ch;
    struct Row {
        const char* name;
        std::string text;
        Composed composed;
    };
    const Row rows[] = {
        {"zero", "0.0", kYes},
        {"negative", "-12.5", kYes},
        {"hundred", "100.0", kYes},
        {"one column on", "50.1", kYes},
        {"same size, other digits", "50.0", kYes},
        {"one digit", "7", kYes},
        {"long value", "-1234567.0625", kYes},
        {"empty, shown as a space", "", kYes},
        {"words", "Marker 3: 12.5 (band)", kEither},
        {"letters with descenders", "band: y = 12.5 (pq_g)", kEither},
        {"every printable character", printable, kEither},
        {"tall and deep letters", "Qjy|_g^", kEither},
        {"an ampersand prefix", "A&B", kNo},
        {"a doubled ampersand", "12&&5", kNo},
        {"outside the cache", "12.5\xB0", kNo},
        {"a tab", "1\t2", kNo},
        {"an image line without images", "\a0712.5", kNo},
        {"a separator", "\r12.5", kNo},
        {"two lines", "12.5\n13.5", kNo},
        {"back to a value", "50.1", kYes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tip.SetText(row.text.c_str());
        bool bComposed = false;
        EXPECT_EQ(AgainstDrawText(m_tip, bComposed), "");
        if (row.composed != kEither) {
            EXPECT_EQ(bComposed, row.composed == kYes);
        }
    }
}

// The text's place moves with the indent (by odd and even amounts, for the
// centring's rounding) and the body grows with the minimum line height.
TEST_F(TipDrawing, IndentAndLineHeightKeepDrawTextsPixels) {
    struct Row {
        int nIndent;
        int nMinLineHeight;
    };
    const Row rows[] = {{0, 0}, {1, 0}, {16, 0}, {0, 40}, {3, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "indent " << row.nIndent << ", line height at least "
                                        << row.nMinLineHeight);
        m_tip.SetTextIndent(row.nIndent);
        m_tip.SetMinLineHeight(row.nMinLineHeight);
        for (const char* text : {"12.5", "-0.25"}) {
            SCOPED_TRACE(text);
            m_tip.SetText(text);
            bool bComposed = false;
            EXPECT_EQ(AgainstDrawText(m_tip, bComposed), "");
            EXPECT_TRUE(bComposed);
        }
    }
}

// Without a shadow the body is the whole tip.
TEST_F(TipDrawing, ATipWithoutAShadowHasDrawTextsPixels) {
    CInfoTip plain;
    ASSERT_TRUE(plain.Create(nullptr, FALSE));
    for (const char* text : {"12.5", "100.0", "-7"}) {
        SCOPED_TRACE(text);
        plain.Show(200, 180, text);
        bool bComposed = false;
        EXPECT_EQ(AgainstDrawText(plain, bComposed), "");
        EXPECT_TRUE(bComposed);
    }
}

// What was rendered in the old colours is not used in the new ones: the
// same text in place is drawn in the new colours, as DrawText draws it.
TEST_F(TipDrawing, AColourChangeDrawsInTheNewColours) {
    m_tip.SetText("12.5");
    ASSERT_TRUE(m_tip.TextComposed());
    const COLORREF clrBack = RGB(200, 230, 255);
    const COLORREF clrLight = RGB(10, 100, 10);
    testsupport::CSysColors colors(
        {COLOR_INFOBK, COLOR_INFOTEXT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
        {clrBack, RGB(128, 0, 64), clrLight, RGB(90, 0, 0)});
    testsupport::PumpPending();
    // A text of the same size, drawn in place.
    m_tip.SetText("13.5");
    bool bComposed = false;
    EXPECT_EQ(AgainstDrawText(m_tip, bComposed), "");
    EXPECT_TRUE(bComposed);
    CRect rc;
    m_tip.GetClientRect(&rc);
    const std::vector<DWORD> pixels = ClientPixels(m_tip);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], CMemorySurface::PixelOf(clrLight)) << "the frame's top left";
    EXPECT_EQ(pixels[static_cast<size_t>(rc.Width()) + 1], CMemorySurface::PixelOf(clrBack))
        << "the body inside the frame";
}

} // namespace
