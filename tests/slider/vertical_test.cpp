// Vertical and reversed sliders of the class, worked through their messages
// and read from their pixels: made by CreateWindowEx and by a dialog
// template, the axis down the height with min at the top (or max, reversed),
// the markers pointing at the scale to their right, upright labels, the
// pointer and the keys.
#include "slider/marker_slider_api.h"

#include <commctrl.h>

#include "tests/support/class_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <functional>
#include <vector>

namespace {

using testsupport::Markers;
using testsupport::PointParam;

// An in-memory dialog template with one control of the slider's class.
class OneSliderTemplate {
public:
    explicit OneSliderTemplate(DWORD dwSliderStyle) {
        PutDword(WS_POPUP); // no DS_SETFONT: the system font
        PutDword(0);        // extended style
        Put(1);             // one item
        Put(0), Put(0), Put(100), Put(140);
        Put(0); // no menu
        Put(0); // the standard dialog class
        Put(0); // no title
        Align();
        PutDword(WS_CHILD | WS_VISIBLE | dwSliderStyle);
        PutDword(0);
        Put(5), Put(5), Put(40), Put(120);
        Put(1000); // the control id
        PutText(L"TavreloMarkerSlider");
        Put(0); // no text
        Put(0); // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Put(WORD w) { m_words.push_back(w); }
    void PutDword(DWORD d) {
        Put(LOWORD(d));
        Put(HIWORD(d));
    }
    void PutText(const wchar_t* text) {
        for (; *text; ++text)
            Put(static_cast<WORD>(*text));
        Put(0);
    }
    // Items start on a DWORD boundary.
    void Align() {
        if (m_words.size() % 2 != 0)
            Put(0);
    }
    std::vector<WORD> m_words;
};

INT_PTR CALLBACK NoProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(VerticalSlider, IsMadeByATemplateThatNamesIt) {
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    for (DWORD dwStyle : {DWORD{WS_TABSTOP}, DWORD{WS_TABSTOP | TBS_VERT}}) {
        const OneSliderTemplate dlg(dwStyle);
        HWND hDlg =
            ::CreateDialogIndirectParamA(::GetModuleHandleA(NULL), dlg.Get(), NULL, &NoProc, 0);
        ASSERT_NE(hDlg, nullptr) << dwStyle;
        HWND hSlider = ::GetDlgItem(hDlg, 1000);
        ASSERT_NE(hSlider, nullptr) << dwStyle;
        EXPECT_EQ(::GetWindowLongPtrA(hSlider, GWL_STYLE) & TBS_VERT,
                  static_cast<LONG_PTR>(dwStyle & TBS_VERT));
        ::DestroyWindow(hDlg);
    }
}

// A slider of 60 x 200 pixels in a visible pop-up at the desktop's top left.
class VerticalWindow : public ::testing::Test {
protected:
    void Open(DWORD dwStyle, DWORD dwExStyle = 0, int cx = 60, int cy = 200) {
        ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
        m_hParent = ::CreateWindowExA(dwExStyle, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                      260, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, nullptr);
        m_hSlider = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE | dwStyle, 10,
                                      10, cx, cy, m_hParent, NULL, ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hSlider, nullptr);
        const float range[2] = {0.0f, 100.0f};
        ASSERT_TRUE(::SendMessageA(m_hSlider, MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range)));
        ::UpdateWindow(m_hSlider);
    }
    void TearDown() override {
        if (m_hParent)
            ::DestroyWindow(m_hParent);
    }
    void SetMarkers(std::vector<float> values) {
        ::SendMessageA(m_hSlider, MSM_SETMARKERS, values.size(),
                       reinterpret_cast<LPARAM>(values.data()));
        ::UpdateWindow(m_hSlider);
    }
    void Click(int x, int y) {
        const LPARAM lp = PointParam({x, y});
        ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON, lp);
        ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, lp);
        ::UpdateWindow(m_hSlider);
    }
    void Key(UINT vk) {
        ::SendMessageA(m_hSlider, WM_KEYDOWN, vk, 0);
        ::SendMessageA(m_hSlider, WM_KEYUP, vk, 0xC0000000);
        ::UpdateWindow(m_hSlider);
    }
    // The client's pixels, rows top down, as the screen shows them (left
    // to right also in a mirrored window).
    std::vector<COLORREF> Pixels() {
        RECT rc;
        ::GetClientRect(m_hSlider, &rc);
        std::vector<COLORREF> pixels;
        HDC hdc = ::GetDC(m_hSlider);
        ::SetLayout(hdc, 0);
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                pixels.push_back(::GetPixel(hdc, x, y));
        ::ReleaseDC(m_hSlider, hdc);
        return pixels;
    }
    COLORREF At(int x, int y) {
        HDC hdc = ::GetDC(m_hSlider);
        const COLORREF clr = ::GetPixel(hdc, x, y);
        ::ReleaseDC(m_hSlider, hdc);
        return clr;
    }
    HWND m_hParent = NULL;
    HWND m_hSlider = NULL;
};

// The ink (text colour) pixels of rc, relative to the top left of their
// bounding box, row by row: the shape of a label wherever it stands.
std::vector<std::string> InkOf(const std::vector<COLORREF>& pixels, int cx, const RECT& rc) {
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    int x0 = rc.right, y0 = rc.bottom, x1 = rc.left, y1 = rc.top;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (pixels[static_cast<std::size_t>(y) * cx + x] == ink) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    std::vector<std::string> rows;
    for (int y = y0; y < y1; ++y) {
        std::string row;
        for (int x = x0; x < x1; ++x)
            row += pixels[static_cast<std::size_t>(y) * cx + x] == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Worked layout of a vertical slider of 60 x 200 on 0 to 100, as Wine's
// trackbar places it: channel (5, 8, 20, 192) in client coordinates (not
// swapped), thumb (2, 8, 25, 19). The axis runs down rows 10 to 190
// (L = 10, W = 180, S = 101): 0 on row 10, 50 on round(50 / 101 * 180 + 10)
// = 99, 100 on round(188.2) = 188. Ticks run across columns 20 to 26 (the
// channel's right edge to the thumb's plus 2), labels start at column 29.
TEST_F(VerticalWindow, DrawsTheAxisDownTheHeightWithUprightLabelsBesideIt) {
    ASSERT_NO_FATAL_FAILURE(Open(TBS_VERT));
    RECT rcChannel = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    ASSERT_EQ(rcChannel.left, 5);
    ASSERT_EQ(rcChannel.top, 8);
    ASSERT_EQ(rcChannel.right, 20);
    ASSERT_EQ(rcChannel.bottom, 192);
    SetMarkers({50.0f});
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The channel, and the ticks of 0, 10 (row 28) and 100 to its right.
    EXPECT_EQ(At(12, 50), white);
    for (int y : {10, 28, 188}) {
        EXPECT_EQ(At(20, y), line) << y;
        EXPECT_EQ(At(26, y), line) << y;
        EXPECT_EQ(At(27, y), face) << y;
        EXPECT_EQ(At(23, y + 1), face) << y;
    }
    // The marker on row 99: its body over the channel (rows 93 to 104,
    // columns 2 to 19), its point toward the scale; the channel is white
    // beside it.
    EXPECT_EQ(At(12, 92), white);
    EXPECT_NE(At(12, 93), white);
    EXPECT_NE(At(12, 104), white);
    EXPECT_EQ(At(12, 105), white);
    EXPECT_EQ(At(1, 99), face);
    EXPECT_NE(At(2, 99), face);

    // The labels read as a horizontal slider's: the min's "0.0" beside
    // rows 10 and the marker's "50.0" beside row 99 have the ink of the
    // same texts under a horizontal axis, and lie right of the ticks.
    const std::vector<COLORREF> vertical = Pixels();
    const std::vector<std::string> zero = InkOf(vertical, 60, {29, 0, 60, 20});
    const std::vector<std::string> fifty = InkOf(vertical, 60, {29, 90, 60, 110});
    EXPECT_TRUE(InkOf(vertical, 60, {21, 0, 29, 200}).empty());
    ::SetWindowPos(m_hSlider, NULL, 0, 0, 200, 40, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE,
                        ::GetWindowLongPtrA(m_hSlider, GWL_STYLE) & ~TBS_VERT);
    ::UpdateWindow(m_hSlider);
    const std::vector<COLORREF> horizontal = Pixels();
    RECT rcH = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcH));
    // Min on column 10 and 50 on round(50 / 101 * 180 + 10) = 99 there too.
    EXPECT_EQ(InkOf(horizontal, 200, {0, rcH.bottom, 25, 40}), zero);
    EXPECT_EQ(InkOf(horizontal, 200, {80, rcH.bottom, 118, 40}), fifty);
    EXPECT_FALSE(zero.empty());
}

// The pointer: a click on the axis places a marker of the value of its row,
// counted from the top (min) or, reversed, from the bottom: row 55 is
// (55 - 10) / 180 * 101 = 25.25, shown 25.3; reversed it is row 199 - 55
// = 144 of the axis, (144 - 10) / 180 * 101 = 75.19, shown 75.2.
TEST_F(VerticalWindow, AClickPlacesTheValueOfItsRow) {
    // Row 188, near the bottom: (188 - 10) / 180 * 101 = 99.88, shown 99.9;
    // reversed it is row 11 of the axis, 1 / 180 * 101 = 0.56, shown 0.6.
    struct Row {
        const char* name;
        DWORD dwStyle;
        int y;
        float fValue;
    };
    const Row rows[] = {
        {"vertical", TBS_VERT, 55, 25.3f},
        {"vertical", TBS_VERT, 188, 99.9f},
        {"reversed", TBS_VERT | TBS_REVERSED, 55, 75.2f},
        {"reversed", TBS_VERT | TBS_REVERSED, 188, 0.6f},
    };
    for (const Row& row : rows) {
        ASSERT_NO_FATAL_FAILURE(Open(row.dwStyle));
        Click(12, row.y);
        EXPECT_EQ(Markers(m_hSlider), std::vector<float>{row.fValue}) << row.name << " " << row.y;
        ::DestroyWindow(m_hParent);
        m_hParent = NULL;
    }
}

// The keys: on a vertical slider Up and Page Up go toward the top, as on
// the native trackbar (toward min, or toward max when reversed), Down and
// Page Down toward the bottom; a horizontal slider leaves Up and Down to
// the trackbar. One display step is 0.1, a page the scale step of 10.
TEST_F(VerticalWindow, UpAndDownMoveTheMarkerAlongTheAxis) {
    struct Row {
        const char* name;
        DWORD dwStyle;
        UINT vk;
        float fValue;
    };
    const Row rows[] = {
        {"vertical Down", TBS_VERT, VK_DOWN, 50.1f},
        {"vertical Up", TBS_VERT, VK_UP, 49.9f},
        {"vertical Page Down", TBS_VERT, VK_NEXT, 60.0f},
        {"vertical Page Up", TBS_VERT, VK_PRIOR, 40.0f},
        {"vertical Right", TBS_VERT, VK_RIGHT, 50.1f},
        {"reversed Up", TBS_VERT | TBS_REVERSED, VK_UP, 50.1f},
        {"reversed Page Up", TBS_VERT | TBS_REVERSED, VK_PRIOR, 60.0f},
        {"reversed Down", TBS_VERT | TBS_REVERSED, VK_DOWN, 49.9f},
        {"reversed horizontal Left", TBS_REVERSED, VK_LEFT, 50.1f},
        {"reversed horizontal Home", TBS_REVERSED, VK_HOME, 0.0f},
        {"horizontal Up", 0, VK_UP, 50.0f},
    };
    for (const Row& row : rows) {
        ASSERT_NO_FATAL_FAILURE(Open(row.dwStyle));
        SetMarkers({50.0f});
        Key(row.vk);
        EXPECT_EQ(Markers(m_hSlider), std::vector<float>{row.fValue}) << row.name;
        ::DestroyWindow(m_hParent);
        m_hParent = NULL;
    }
}

// Right to left: a slider in a mirrored parent is mirrored itself; the
// screen shows the horizontal mirror of the left-to-right slider, min on
// the right, but for its labels, which read as they do there. The pointer
// and the keys work in the window's own (mirrored) client coordinates, as
// on the native trackbar under Wine, where Right still moves toward max:
// a click at client x 55 of 200 x 40 (track L = 10, W = 180, S = 101) is
// 25.25, shown 25.3, on screen column 144; Right adds 0.1.
TEST_F(VerticalWindow, AMirroredSliderIsTheMirrorOfTheLeftToRightOneWithUprightLabels) {
    ASSERT_NO_FATAL_FAILURE(Open(0, 0, 200, 40));
    SetMarkers({25.0f, 80.0f});
    const std::vector<COLORREF> ltr = Pixels();
    ::DestroyWindow(m_hParent);
    m_hParent = NULL;

    ASSERT_NO_FATAL_FAILURE(Open(0, WS_EX_LAYOUTRTL, 200, 40));
    EXPECT_NE(::GetWindowLongPtrA(m_hSlider, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    SetMarkers({25.0f, 80.0f});
    const std::vector<COLORREF> rtl = Pixels();
    // Above the labels (ticks, channel, markers): the mirror, pixel for pixel.
    const int nLabelTop = 28;
    int nDiffer = 0;
    for (int y = 0; y < nLabelTop; ++y)
        for (int x = 0; x < 200; ++x)
            nDiffer += rtl[y * 200 + x] != ltr[y * 200 + (199 - x)];
    EXPECT_EQ(nDiffer, 0);
    // The labels of 0 (column 10, screen 189) and 25 (column 55, screen
    // 144) read as on the left-to-right slider.
    for (const auto& [x, nHalf] : {std::pair{10, 10}, std::pair{55, 14}}) {
        const std::vector<std::string> ink = InkOf(ltr, 200, {x - nHalf, nLabelTop, x + nHalf, 40});
        EXPECT_FALSE(ink.empty()) << x;
        EXPECT_EQ(InkOf(rtl, 200, {199 - x - nHalf, nLabelTop, 199 - x + nHalf + 1, 40}), ink) << x;
    }

    // Printed (PrintWindow, WM_PRINTCLIENT), it is the picture the screen
    // shows, min on the right, read left to right in the print's DC.
    const auto printed = [&](const std::function<void(HDC)>& print) {
        const HDC hdcScreen = ::GetDC(NULL);
        const HDC hdc = ::CreateCompatibleDC(hdcScreen);
        const HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 200, 40);
        ::ReleaseDC(NULL, hdcScreen);
        const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        print(hdc);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(::GetPixel(hdc, x, y));
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdc);
        return pixels;
    };
    EXPECT_EQ(printed([&](HDC hdc) { ::PrintWindow(m_hSlider, hdc, 0); }), rtl) << "PrintWindow";
    EXPECT_EQ(printed([&](HDC hdc) { ::PrintWindow(m_hSlider, hdc, PW_CLIENTONLY); }), rtl)
        << "PrintWindow, the client";
    EXPECT_EQ(printed([&](HDC hdc) {
                  ::SendMessageW(m_hSlider, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc),
                                 PRF_CLIENT);
              }),
              rtl)
        << "WM_PRINTCLIENT";

    SetMarkers({});
    Click(55, 12);
    EXPECT_EQ(Markers(m_hSlider), std::vector<float>{25.3f});
    Key(VK_RIGHT);
    EXPECT_EQ(Markers(m_hSlider), std::vector<float>{25.4f});
}

// Disabled, a vertical slider's labels and ticks are grey, as a horizontal
// one's: no pixel in the text colour is left, the min's label (right of
// column 29 beside row 10) is in the grey text colour.
TEST_F(VerticalWindow, ADisabledVerticalSliderIsGrey) {
    ASSERT_NO_FATAL_FAILURE(Open(TBS_VERT));
    SetMarkers({50.0f});
    ::EnableWindow(m_hSlider, FALSE);
    ::UpdateWindow(m_hSlider);
    const std::vector<COLORREF> pixels = Pixels();
    EXPECT_TRUE(InkOf(pixels, 60, {0, 0, 60, 200}).empty());
    int nGrey = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 29; x < 60; ++x)
            nGrey += pixels[static_cast<std::size_t>(y) * 60 + x] == ::GetSysColor(COLOR_GRAYTEXT);
    EXPECT_GT(nGrey, 0);
    EXPECT_EQ(At(20, 10), ::GetSysColor(COLOR_GRAYTEXT)) << "the min's tick";
}

} // namespace
