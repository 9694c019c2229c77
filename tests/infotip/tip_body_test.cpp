// The tip's body drawn by itself into a surface: its frame, its separator
// rule and image lines where the layout puts them, and composed lines with
// DrawText's pixels.
#include "infotip/tip_body.h"

#include "framework/window/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kUntouched = RGB(255, 0, 255);
constexpr COLORREF kImageColour = RGB(200, 0, 0);

COLORREF At(const CMemorySurface& surface, int x, int y) {
    const DWORD p = surface.Pixels()[static_cast<size_t>(y) * surface.Width() + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

class TipBody : public ::testing::Test {
protected:
    // Lays text out (with a minimum line height of 20: each line 20 high)
    // and draws it into a surface of its size, no shadow; whether composed.
    bool Draw(const char* text, bool bComposing = true) {
        tiplayout::Measures m;
        m.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
        m.cyBorder = ::GetSystemMetrics(SM_CYBORDER);
        m.nMinLineHeight = 20;
        m_body.LayOut(m_noWindow, text, m, m_layout);
        EXPECT_TRUE(m_surface.Create(m_layout.size.cx, m_layout.size.cy));
        m_surface.FillSolidRect(0, 0, m_layout.size.cx, m_layout.size.cy, kUntouched);
        const CRect rc(CPoint(0, 0), m_layout.size);
        m_body.SetComposing(bComposing);
        m_style.pImages = &m_images;
        return m_body.Draw(m_surface, rc, rc, m_layout, m_style);
    }
    std::vector<DWORD> Pixels() {
        const DWORD* p = m_surface.Pixels();
        return std::vector<DWORD>(p, p + static_cast<size_t>(m_surface.Width()) *
                                             static_cast<size_t>(m_surface.Height()));
    }

    CWnd m_noWindow;
    CTipBody m_body;
    CTipBody::Style m_style;
    CImageList m_images;
    tiplayout::Layout m_layout;
    CMemorySurface m_surface;
};

TEST_F(TipBody, DrawsTheFrameAndTheSeparatorRuleWhereTheLinesGo) {
    ASSERT_EQ(::GetSystemMetrics(SM_CYBORDER), 1);
    ASSERT_FALSE(Draw("a\n\rb"));
    const int w = m_surface.Width();
    const int h = m_surface.Height();
    // 6 borders, two lines of 20, 5 for the separator.
    ASSERT_EQ(h, 51);
    EXPECT_EQ(At(m_surface, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(m_surface, 0, h - 2), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(m_surface, w - 1, h - 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(m_surface, w - 1, 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(m_surface, 1, 1), ::GetSysColor(COLOR_INFOBK));
    // The second line starts at 3 + 20: the white rule there from x 5 up
    // to its mirror, the black one under it, and the text 5 lower.
    for (int x : {5, w / 2, w - 6}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(m_surface, x, 22), ::GetSysColor(COLOR_INFOBK));
        EXPECT_EQ(At(m_surface, x, 23), RGB(255, 255, 255));
        EXPECT_EQ(At(m_surface, x, 24), RGB(0, 0, 0));
        EXPECT_EQ(At(m_surface, x, 25), ::GetSysColor(COLOR_INFOBK));
    }
    EXPECT_EQ(At(m_surface, 4, 23), ::GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(At(m_surface, w - 5, 23), ::GetSysColor(COLOR_INFOBK));
}

TEST_F(TipBody, AnImageLineDrawsTheImageItNamesAtItsLeft) {
    // One 8 x 8 image in a single colour.
    std::vector<DWORD> bits(64, CMemorySurface::PixelOf(kImageColour));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(8, 8, 1, 32, bits.data()));
    ASSERT_TRUE(m_images.Create(8, 8, ILC_COLOR32, 1, 1));
    ASSERT_EQ(m_images.Add(&bmp, nullptr), 0);
    const struct {
        const char* text;
        bool bImage;
    } rows[] = {
        {"\a00x", true},  {"\a0 x", true}, // atol reads "0 "
        {"\a01x", false},                  // no such image
        {"\a-1x", false}, {"x", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text + 1));
        Draw(r.text);
        // At (3, 3): 3 pixels in, at the top of the line.
        EXPECT_EQ(At(m_surface, 3, 3) == kImageColour, r.bImage);
        EXPECT_EQ(At(m_surface, 10, 10) == kImageColour, r.bImage);
        EXPECT_NE(At(m_surface, 2, 2), kImageColour);
        EXPECT_NE(At(m_surface, 11, 11), kImageColour);
    }
}

TEST_F(TipBody, AComposedLineHasDrawTextsPixels) {
    const struct {
        const char* text;
        bool bComposed;
    } rows[] = {
        {"12.5", true}, {"-1000.25", true}, {"a&b", false}, {"1\n2", false}, {"\r1", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        ASSERT_EQ(Draw(r.text), r.bComposed);
        const std::vector<DWORD> composed = Pixels();
        ASSERT_FALSE(Draw(r.text, false));
        EXPECT_TRUE(composed == Pixels());
        // Composed again after DrawText: the kept body shows no old text.
        ASSERT_EQ(Draw(r.text), r.bComposed);
        EXPECT_TRUE(composed == Pixels());
    }
}

} // namespace
