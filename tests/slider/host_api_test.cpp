// The host's messages on single markers, the current marker, the slider's
// settings, its geometry (hit test, a marker's box, the axis in pixels), the
// tick step, the decimals of the value texts and the label font, sent to a
// window of the class as a C host sends them: results, what they leave
// unchanged when refused, that they tell the parent nothing, and the pixels
// of the pictures they change.
#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/slider/class_host.h"
#include "tests/support/class_window.h"
#include "tests/support/pump.h"
#include "tests/support/slider_state.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::Markers;
using testsupport::PointParam;

int g_nNotes = 0; // WM_NOTIFY and scroll messages the parent got

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY || message == WM_HSCROLL || message == WM_VSCROLL) {
        ++g_nNotes;
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kHostClass[] = "TavreloHostApiTestHost";

// The client area's pixels, as COLORREFs, row after row.
struct Picture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * cx + x)]; }
    // The columns from x0 to x1 - 1 with a pixel other than clrBack in rows
    // y0 to y1 - 1: their first and one past their last, and how many.
    struct Ink {
        int nFirst = -1;
        int nEnd = -1;
        int nColumns = 0;
    };
    Ink InkIn(int x0, int x1, int y0, int y1, COLORREF clrBack) const {
        Ink ink;
        for (int x = std::max(x0, 0); x < std::min(x1, cx); ++x) {
            bool bInk = false;
            for (int y = std::max(y0, 0); y < std::min(y1, cy) && !bInk; ++y)
                bInk = At(x, y) != clrBack;
            if (!bInk)
                continue;
            if (ink.nFirst < 0)
                ink.nFirst = x;
            ink.nEnd = x + 1;
            ++ink.nColumns;
        }
        return ink;
    }
};

Picture Capture(HWND hWnd) {
    ::RedrawWindow(hWnd, NULL, NULL, RDW_UPDATENOW);
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    Picture pic;
    pic.cx = rc.right;
    pic.cy = rc.bottom;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = pic.cx;
    bmi.bmiHeader.biHeight = -pic.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hdcWindow = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
    HBITMAP hbm = ::CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm && pBits) {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        ::BitBlt(hdcMem, 0, 0, pic.cx, pic.cy, hdcWindow, 0, 0, SRCCOPY);
        ::GdiFlush();
        const auto* p = static_cast<const DWORD*>(pBits);
        for (int i = 0; i < pic.cx * pic.cy; ++i)
            pic.pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
        ::SelectObject(hdcMem, hOld);
        ::DeleteObject(hbm);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(hWnd, hdcWindow);
    return pic;
}

class HostApi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &HostWndProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kHostClass;
        ::RegisterClassExA(&wc);
    }

    void SetUp() override {
        g_nNotes = 0;
        m_hParent = ::CreateWindowExA(0, kHostClass, "Host API", WS_OVERLAPPEDWINDOW, 100, 100, 320,
                                      120, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, nullptr);
        m_hSlider = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 10, 252,
                                      42, m_hParent, reinterpret_cast<HMENU>(7),
                                      ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hSlider, nullptr);
        ::ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
        testsupport::PumpPending();
        ::UpdateWindow(m_hSlider);
    }

    void TearDown() override {
        if (m_hSlider && ::IsWindow(m_hSlider))
            ::DestroyWindow(m_hSlider);
        if (m_hParent)
            ::DestroyWindow(m_hParent);
        if (::GetCapture())
            ::ReleaseCapture();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, const void* p = nullptr) const {
        return ::SendMessageA(m_hSlider, message, wParam,
                              reinterpret_cast<LPARAM>(const_cast<void*>(p)));
    }
    LRESULT SendValue(UINT message, WPARAM wParam, float v) const {
        return Send(message, wParam, &v);
    }
    void SetRange(float fMin, float fMax) const {
        const float range[2] = {fMin, fMax};
        ASSERT_TRUE(Send(MSM_SETRANGE, 0, range));
    }

    HWND m_hParent = NULL;
    HWND m_hSlider = NULL;
};

} // namespace

TEST_F(HostApi, SingleMarkersAndTheCurrentOneWithTheirResults) {
    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 3));
    // Each new marker's index in value order.
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 50.0f), 0);
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 20.0f), 0);
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 80.0f), 2);
    // Refused: the most markers placed, outside the range, NULL.
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 30.0f), -1);
    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 5));
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 100.5f), -1);
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, std::numeric_limits<float>::quiet_NaN()), -1);
    EXPECT_EQ(Send(MSM_ADDMARKER, 0, nullptr), -1);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 50.0f, 80.0f}));

    // A moved marker takes its place in value order and becomes current.
    EXPECT_EQ(SendValue(MSM_SETMARKER, 0, 90.0f), 2);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 80.0f, 90.0f}));
    EXPECT_EQ(Send(MSM_GETCURRENT), 2);
    // Taken as given, whatever the snap step.
    const float step = 25.0f;
    EXPECT_TRUE(Send(MSM_SETSTEP, 0, &step));
    EXPECT_EQ(SendValue(MSM_SETMARKER, 1, 60.5f), 1);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 60.5f, 90.0f}));
    const float refused[][2] = {{3.0f, 10.0f}, {0.0f, -1.0f}, {0.0f, 101.0f}};
    for (const auto& r : refused)
        EXPECT_EQ(SendValue(MSM_SETMARKER, static_cast<WPARAM>(r[0]), r[1]), -1)
            << r[0] << " to " << r[1];
    EXPECT_EQ(SendValue(MSM_SETMARKER, static_cast<WPARAM>(-1), 10.0f), -1);
    EXPECT_EQ(Send(MSM_SETMARKER, 0, nullptr), -1);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 60.5f, 90.0f}));

    EXPECT_TRUE(Send(MSM_SETCURRENT, 0));
    EXPECT_EQ(Send(MSM_GETCURRENT), 0);
    EXPECT_FALSE(Send(MSM_SETCURRENT, 3));
    EXPECT_FALSE(Send(MSM_SETCURRENT, static_cast<WPARAM>(-1)));
    EXPECT_EQ(Send(MSM_GETCURRENT), 0);

    EXPECT_TRUE(Send(MSM_REMOVEMARKER, 1));
    EXPECT_FALSE(Send(MSM_REMOVEMARKER, 2));
    EXPECT_FALSE(Send(MSM_REMOVEMARKER, static_cast<WPARAM>(-1)));
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 90.0f}));
    EXPECT_TRUE(Send(MSM_REMOVEMARKER, 0));
    EXPECT_TRUE(Send(MSM_REMOVEMARKER, 0));
    EXPECT_EQ(Send(MSM_GETCURRENT), -1);
    EXPECT_EQ(g_nNotes, 0);
}

TEST_F(HostApi, DuringAPressAMarkerIsAddedButNoneIsMoved) {
    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 3));
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 80.0f), 0);
    // A press on free space holds a pending marker until its release.
    ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON,
                   PointParam(testsupport::InChannel(m_hSlider, 0.2)));
    EXPECT_EQ(SendValue(MSM_SETMARKER, 0, 70.0f), -1);
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 10.0f), 0);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{10.0f, 80.0f}));
    ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, PointParam(testsupport::InChannel(m_hSlider, 0.2)));
    ASSERT_EQ(Send(MSM_GETMARKERCOUNT), 3);
    EXPECT_EQ(SendValue(MSM_SETMARKER, 2, 15.0f), 1);
}

TEST_F(HostApi, TheSettingsReadBack) {
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
    EXPECT_TRUE(Send(MSM_SETBANDCOLORS, 3, colors));
    COLORREF two[3] = {1, 1, 1};
    EXPECT_EQ(Send(MSM_GETBANDCOLORS, 2, two), 3);
    EXPECT_EQ(two[0], RGB(255, 0, 0));
    EXPECT_EQ(two[1], RGB(0, 128, 0));
    EXPECT_EQ(two[2], 1u);
    EXPECT_EQ(Send(MSM_GETBANDCOLORS, 0, nullptr), 3);
    EXPECT_EQ(Send(MSM_GETBANDCOLORS, 3, nullptr), 3);

    float step = -1.0f;
    EXPECT_TRUE(Send(MSM_GETSTEP, 0, &step));
    EXPECT_EQ(step, 0.0f);
    const float newStep = 0.25f;
    EXPECT_TRUE(Send(MSM_SETSTEP, 0, &newStep));
    EXPECT_TRUE(Send(MSM_GETSTEP, 0, &step));
    EXPECT_EQ(step, 0.25f);
    EXPECT_FALSE(Send(MSM_GETSTEP, 0, nullptr));

    EXPECT_EQ(Send(MSM_GETMODES), 0);
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE,
                        ::GetWindowLongPtrA(m_hSlider, GWL_STYLE) | MSS_BANDS | MSS_INTEGERS);
    EXPECT_EQ(Send(MSM_GETMODES), MSS_BANDS | MSS_INTEGERS);
    CMarkerSliderCtrl::FromWindow(m_hSlider)->EnableKeyboard(FALSE);
    EXPECT_EQ(Send(MSM_GETMODES), MSS_BANDS | MSS_INTEGERS | MSS_NOKEYBOARD);

    // A trackbar taken over holds its modes in the object, not in its style.
    const HWND hTrackbar = ::CreateWindowExA(
        0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_ENABLESELRANGE, 10, 60,
        252, 42, m_hParent, reinterpret_cast<HMENU>(9), ::GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hTrackbar, nullptr);
    {
        CMarkerSliderCtrl slider;
        ASSERT_TRUE(slider.SubclassWindow(hTrackbar));
        EXPECT_EQ(::SendMessageA(hTrackbar, MSM_GETMODES, 0, 0), 0);
        slider.SetExactAxis(TRUE);
        EXPECT_EQ(::SendMessageA(hTrackbar, MSM_GETMODES, 0, 0), MSS_EXACTAXIS);
        ::DestroyWindow(hTrackbar);
    }
    EXPECT_EQ(g_nNotes, 0);
}

// The slider of 252 x 42 has the channel (8, 5, 244, 20) and the thumb's
// rows 2 to 25 on the trackbar; the track runs from column 10, 232 wide.
TEST_F(HostApi, TheAxisInPixelsBothWays) {
    RECT rc = {};
    Send(TBM_GETCHANNELRECT, 0, &rc);
    ASSERT_EQ(rc.left, 8);
    ASSERT_EQ(rc.right, 244);
    int axis[2] = {};
    // 0 to 100 spans 101 units: max at 100 / 101 * 232 + 10 = 239.7.
    EXPECT_TRUE(Send(MSM_GETAXIS, 0, axis));
    EXPECT_EQ(axis[0], 10);
    EXPECT_EQ(axis[1], 240);
    EXPECT_FALSE(Send(MSM_GETAXIS, 0, nullptr));
    EXPECT_EQ(SendValue(MSM_VALUETOPIXEL, 0, 50.0f), 125);  // 124.85
    EXPECT_EQ(SendValue(MSM_VALUETOPIXEL, 0, 25.0f), 67);   // 67.43
    EXPECT_EQ(SendValue(MSM_VALUETOPIXEL, 0, -10.0f), -13); // -12.97, beyond the range too
    float v = -1.0f;
    EXPECT_TRUE(Send(MSM_PIXELTOVALUE, 125, &v));
    EXPECT_EQ(v, 50.1f); // 115 / 232 * 101 = 50.06, in tenths
    EXPECT_TRUE(Send(MSM_PIXELTOVALUE, static_cast<WPARAM>(-22), &v));
    EXPECT_EQ(v, -13.9f); // -32 / 232 * 101 = -13.93
    EXPECT_FALSE(Send(MSM_PIXELTOVALUE, 125, nullptr));

    // The exact axis: max on the track's last column, 10 + 231.
    CMarkerSliderCtrl::FromWindow(m_hSlider)->SetExactAxis(TRUE);
    EXPECT_TRUE(Send(MSM_GETAXIS, 0, axis));
    EXPECT_EQ(axis[0], 10);
    EXPECT_EQ(axis[1], 241);
    EXPECT_EQ(SendValue(MSM_VALUETOPIXEL, 0, 50.0f), 126); // 125.5, a half going right
    EXPECT_TRUE(Send(MSM_PIXELTOVALUE, 241, &v));
    EXPECT_EQ(v, 100.0f);
    // A snap step puts the value on its grid: 51.9 lands on 50.
    const float step = 25.0f;
    EXPECT_TRUE(Send(MSM_SETSTEP, 0, &step));
    EXPECT_TRUE(Send(MSM_PIXELTOVALUE, 130, &v));
    EXPECT_EQ(v, 50.0f);
}

TEST_F(HostApi, AHitTestAndAMarkersBox) {
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 50.0f), 0);
    // At column 125: the body over the channel's rows, the point to row 25.
    RECT rc = {};
    EXPECT_TRUE(Send(MSM_GETMARKERRECT, 0, &rc));
    EXPECT_EQ(rc.left, 119);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 131);
    EXPECT_EQ(rc.bottom, 25);
    EXPECT_FALSE(Send(MSM_GETMARKERRECT, 1, &rc));
    EXPECT_FALSE(Send(MSM_GETMARKERRECT, 0, nullptr));

    const struct {
        POINT pt;
        int nMarker;
        int nBand;
        UINT flags;
    } rows[] = {
        {{125, 12}, 0, 1, MSHT_MARKER | MSHT_BAND | MSHT_AXIS},
        {{120, 23}, 0, 0, MSHT_MARKER | MSHT_AXIS}, // its point's left half: below 50
        {{60, 12}, -1, 0, MSHT_BAND | MSHT_AXIS},
        {{200, 33}, -1, 1, MSHT_AXIS}, // among the labels
        {{240, 12}, -1, 1, MSHT_BAND | MSHT_AXIS},
        {{241, 12}, -1, -1, MSHT_NOWHERE}, // past max's pixel
        {{125, 42}, -1, -1, MSHT_NOWHERE}, // below the client area
        {{-3, 12}, -1, -1, MSHT_NOWHERE},
    };
    for (const auto& r : rows) {
        MSHITTESTINFO info = {r.pt, 7, 7, 0};
        EXPECT_EQ(Send(MSM_HITTEST, 0, &info), r.nMarker) << r.pt.x << ", " << r.pt.y;
        EXPECT_EQ(info.iMarker, r.nMarker) << r.pt.x << ", " << r.pt.y;
        EXPECT_EQ(info.iBand, r.nBand) << r.pt.x << ", " << r.pt.y;
        EXPECT_EQ(info.flags, r.flags) << r.pt.x << ", " << r.pt.y;
    }
    EXPECT_EQ(Send(MSM_HITTEST, 0, nullptr), -1);
}

namespace {

// The columns of row y drawn in the tick colour.
std::vector<int> TickColumns(const Picture& pic, int y) {
    std::vector<int> columns;
    for (int x = 0; x < pic.cx; ++x)
        if (pic.At(x, y) == ::GetSysColor(COLOR_3DDKSHADOW))
            columns.push_back(x);
    return columns;
}

} // namespace

TEST_F(HostApi, ATickStepDrawsItsTicks) {
    // Over 0 to 1 the trackbar's frequency gives a scale step of 0: the two
    // ends only, at 10 and, on the exact axis, 241.
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE,
                        ::GetWindowLongPtrA(m_hSlider, GWL_STYLE) | MSS_EXACTAXIS);
    ASSERT_NO_FATAL_FAILURE(SetRange(0.0f, 1.0f));
    const int nRow = 24; // between the channel's bottom and the tick row
    EXPECT_EQ(TickColumns(Capture(m_hSlider), nRow), (std::vector<int>{10, 241}));

    float tickStep = 0.1f;
    EXPECT_TRUE(Send(MSM_SETTICSTEP, 0, &tickStep));
    // k / 10 * 231 + 10, halves going right.
    EXPECT_EQ(TickColumns(Capture(m_hSlider), nRow),
              (std::vector<int>{10, 33, 56, 79, 102, 126, 149, 172, 195, 218, 241}));
    float got = -1.0f;
    EXPECT_TRUE(Send(MSM_GETTICSTEP, 0, &got));
    EXPECT_EQ(got, 0.1f);
    EXPECT_FALSE(Send(MSM_GETTICSTEP, 0, nullptr));

    // 0.3: 0, 0.3, 0.6, 0.9 and max.
    tickStep = 0.3f;
    EXPECT_TRUE(Send(MSM_SETTICSTEP, 0, &tickStep));
    EXPECT_EQ(TickColumns(Capture(m_hSlider), nRow), (std::vector<int>{10, 79, 149, 218, 241}));
    const float refused[] = {-0.1f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float f : refused)
        EXPECT_FALSE(Send(MSM_SETTICSTEP, 0, &f)) << f;
    EXPECT_FALSE(Send(MSM_SETTICSTEP, 0, nullptr));
    EXPECT_TRUE(Send(MSM_GETTICSTEP, 0, &got));
    EXPECT_EQ(got, 0.3f);

    // 0 gives the frequency's ticks back.
    tickStep = 0.0f;
    EXPECT_TRUE(Send(MSM_SETTICSTEP, 0, &tickStep));
    EXPECT_EQ(TickColumns(Capture(m_hSlider), nRow), (std::vector<int>{10, 241}));
    EXPECT_EQ(g_nNotes, 0);
}

TEST_F(HostApi, TheDecimalsOfEveryLabel) {
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE,
                        ::GetWindowLongPtrA(m_hSlider, GWL_STYLE) | MSS_EXACTAXIS);
    ASSERT_NO_FATAL_FAILURE(SetRange(0.0f, 1.0f));
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 0.75f), 0); // at 0.75 * 231 + 10 = 183
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    const COLORREF clrBack = ::GetSysColor(COLOR_BTNFACE);
    // The label's ink below the tick lines, around the marker's column.
    const auto labelWidth = [&] {
        const Picture::Ink ink = Capture(m_hSlider).InkIn(150, 217, 32, 42, clrBack);
        return ink.nEnd - ink.nFirst;
    };
    EXPECT_EQ(Send(MSM_GETDECIMALS), 1);
    EXPECT_EQ(std::string(pSlider->FormatValue(0.75f)), "0.8");
    const int n1 = labelWidth();

    const struct {
        WPARAM nDecimals;
        const char* text;
    } rows[] = {{2, "0.75"}, {6, "0.750000"}, {0, "1"}};
    int widths[3] = {};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Send(MSM_SETDECIMALS, rows[i].nDecimals));
        EXPECT_EQ(Send(MSM_GETDECIMALS), static_cast<LRESULT>(rows[i].nDecimals));
        EXPECT_EQ(std::string(pSlider->FormatValue(0.75f)), rows[i].text);
        widths[i] = labelWidth();
    }
    // "1" < "0.8" < "0.75" < "0.750000".
    EXPECT_LT(widths[2], n1);
    EXPECT_LT(n1, widths[0]);
    EXPECT_LT(widths[0], widths[1]);

    EXPECT_FALSE(Send(MSM_SETDECIMALS, 10));
    EXPECT_FALSE(Send(MSM_SETDECIMALS, static_cast<WPARAM>(-1)));
    EXPECT_EQ(Send(MSM_GETDECIMALS), 0);

    // Integer mode shows none whatever is set, and the decimals come back
    // with its end.
    EXPECT_TRUE(Send(MSM_SETDECIMALS, 2));
    pSlider->SetIntegerMode(TRUE);
    EXPECT_EQ(Send(MSM_GETDECIMALS), 0);
    EXPECT_EQ(std::string(pSlider->FormatValue(0.75f)), "1");
    EXPECT_EQ(labelWidth(), widths[2]);
    pSlider->SetIntegerMode(FALSE);
    EXPECT_EQ(Send(MSM_GETDECIMALS), 2);
    EXPECT_EQ(labelWidth(), widths[0]);
    EXPECT_EQ(g_nNotes, 0);
}

TEST_F(HostApi, TheHostsLabelFont) {
    EXPECT_EQ(Send(WM_GETFONT), 0);
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 50.0f), 0); // "50.0" at column 125
    const COLORREF clrBack = ::GetSysColor(COLOR_BTNFACE);
    const auto labelWidth = [&] {
        const Picture::Ink ink = Capture(m_hSlider).InkIn(80, 170, 32, 42, clrBack);
        return ink.nEnd - ink.nFirst;
    };
    const int nOwn = labelWidth();

    LOGFONTA lf = {};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    const HFONT hFont = ::CreateFontIndirectA(&lf);
    ASSERT_NE(hFont, nullptr);

    // Without a redraw the change waits for the next paint.
    ::ValidateRect(m_hSlider, NULL);
    ::SendMessageA(m_hSlider, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    EXPECT_FALSE(::GetUpdateRect(m_hSlider, NULL, FALSE));
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(WM_GETFONT)), hFont);
    ::SendMessageA(m_hSlider, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(TRUE, 0));
    EXPECT_TRUE(::GetUpdateRect(m_hSlider, NULL, FALSE));
    const int nHost = labelWidth();
    EXPECT_GT(nHost, nOwn + 8) << nOwn;

    // NULL: the slider's own font again.
    ::SendMessageA(m_hSlider, WM_SETFONT, 0, TRUE);
    EXPECT_EQ(Send(WM_GETFONT), 0);
    EXPECT_EQ(labelWidth(), nOwn);

    // The slider never deletes the host's font, set when it goes.
    ::SendMessageA(m_hSlider, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(labelWidth(), nHost);
    ::DestroyWindow(m_hSlider);
    m_hSlider = NULL;
    LOGFONTA lfAfter = {};
    EXPECT_EQ(::GetObjectA(hFont, sizeof lfAfter, &lfAfter), static_cast<int>(sizeof lfAfter));
    EXPECT_EQ(lfAfter.lfHeight, -20);
    ::DeleteObject(hFont);
}

TEST_F(HostApi, TheTipAndTheScreenReaderTakeTheDecimals) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    ASSERT_NO_FATAL_FAILURE(SetRange(0.0f, 1.0f));
    EXPECT_EQ(SendValue(MSM_ADDMARKER, 0, 0.75f), 0);
    EXPECT_TRUE(Send(MSM_SETDECIMALS, 2));
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(::AccessibleObjectFromWindow(m_hSlider, static_cast<DWORD>(OBJID_CLIENT),
                                           IID_IAccessible, reinterpret_cast<void**>(&pAcc)),
              S_OK);
    const auto value = [&](long nChild) {
        VARIANT child;
        ::VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = nChild;
        BSTR text = nullptr;
        std::wstring out = L"(no value)";
        if (SUCCEEDED(pAcc->get_accValue(child, &text)) && text != nullptr)
            out.assign(text, ::SysStringLen(text));
        ::SysFreeString(text);
        return out;
    };
    EXPECT_EQ(value(CHILDID_SELF), L"1 marker, 0.00 to 1.00");
    EXPECT_EQ(value(1), L"0.75");
    EXPECT_TRUE(Send(MSM_SETDECIMALS, 0));
    EXPECT_EQ(value(1), L"1");
    pAcc->Release();

    // A key move shows the new value beside the marker in the tip (as a
    // press, a drag and the value dialog do, with the same text).
    EXPECT_TRUE(Send(MSM_SETDECIMALS, 6));
    ::SetFocus(m_hSlider);
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageA(m_hSlider, WM_KEYUP, VK_RIGHT, 0);
    const std::vector<float> now = Markers(m_hSlider);
    ASSERT_EQ(now.size(), 1u);
    const CMarkerSliderState state = GetState(*CMarkerSliderCtrl::FromWindow(m_hSlider));
    CString tip;
    state.m_Tip.GetWindowText(tip);
    EXPECT_EQ(now[0], 0.9f); // 0.75 in tenths, 0.8, and a tenth more
    EXPECT_EQ(std::string(tip), "0.900000");
    ::OleUninitialize();
}

// A dialog gives its controls its font as it makes them: a slider of a
// template line draws its labels in the dialog's font, as a native control
// writes its text in it.
TEST_F(HostApi, ASliderOfATemplateTakesTheDialogsFont) {
    const HWND hDlg = ::CreateDialogParamA(::GetModuleHandleA(NULL),
                                           MAKEINTRESOURCEA(IDD_CLASS_HOST), NULL, NULL, 0);
    ASSERT_NE(hDlg, nullptr);
    const HWND hSlider = ::GetDlgItem(hDlg, IDC_CLASS_SLIDER);
    ASSERT_NE(hSlider, nullptr);
    const LRESULT hDialogFont = ::SendMessageA(hDlg, WM_GETFONT, 0, 0);
    EXPECT_NE(hDialogFont, 0);
    EXPECT_EQ(::SendMessageA(hSlider, WM_GETFONT, 0, 0), hDialogFont);
    ::DestroyWindow(hDlg);
}

// The geometry a host asks for is that of now, also before the first paint
// and after a new size that no paint has laid out yet.
TEST_F(HostApi, TheGeometryIsLaidOutBeforeItIsAnswered) {
    const HWND hNew =
        ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 60, 252, 42,
                          m_hParent, reinterpret_cast<HMENU>(8), ::GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hNew, nullptr);
    int axis[2] = {};
    EXPECT_TRUE(::SendMessageA(hNew, MSM_GETAXIS, 0, reinterpret_cast<LPARAM>(axis)));
    EXPECT_EQ(axis[0], 10);
    EXPECT_EQ(axis[1], 240);
    ::DestroyWindow(hNew);

    // 100 columns narrower: the track from 10, 132 wide; max at
    // 100 / 101 * 132 + 10 = 140.7, 50 at 75.3.
    ::SetWindowPos(m_hSlider, NULL, 0, 0, 152, 42, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Send(MSM_GETAXIS, 0, axis));
    EXPECT_EQ(axis[1], 141);
    EXPECT_EQ(SendValue(MSM_VALUETOPIXEL, 0, 50.0f), 75);
}

// A vertical slider keeps the axis along its height, min at the top; a
// reversed one puts min at the far end. The 42 x 252 vertical slider is the
// horizontal one turned: the axis from row 10, 232 long.
TEST_F(HostApi, TheGeometryOfAVerticalAndOfAReversedSlider) {
    const auto make = [&](DWORD dwStyle, int cx, int cy) {
        return ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, cx,
                                 cy, m_hParent, reinterpret_cast<HMENU>(8),
                                 ::GetModuleHandleA(NULL), NULL);
    };
    const auto send = [](HWND hWnd, UINT message, WPARAM wParam, const void* p) {
        return ::SendMessageA(hWnd, message, wParam,
                              reinterpret_cast<LPARAM>(const_cast<void*>(p)));
    };
    const struct {
        const char* name;
        DWORD dwStyle;
        int cx, cy;
        int nFirst, nLast; // min's pixel and max's
        int nPixelOf25;
        RECT rcMarker; // of a marker at 25
        POINT ptOnMarker;
        int nBand; // at that point
        float fValueOf125;
    } rows[] = {
        // Rows 10 + 25 / 101 * 232 = 67.4; the body left of the axis.
        {"vertical", TBS_VERT, 42, 252, 10, 240, 67, {2, 61, 25, 73}, {12, 70}, 1, 50.1f},
        // Columns 251 - 67 = 184; the marker's frame columns 61 to 72
        // mirrored; 125 is frame column 126: 116 / 232 * 101 = 50.5.
        {"reversed", TBS_REVERSED, 252, 42, 241, 11, 184, {179, 2, 191, 25}, {181, 12}, 1, 50.5f},
        {"vertical, reversed",
         TBS_VERT | TBS_REVERSED,
         42,
         252,
         241,
         11,
         184,
         {2, 179, 25, 191},
         {12, 181},
         1,
         50.5f},
    };
    for (const auto& r : rows) {
        const HWND hWnd = make(r.dwStyle, r.cx, r.cy);
        ASSERT_NE(hWnd, nullptr) << r.name;
        int axis[2] = {};
        EXPECT_TRUE(send(hWnd, MSM_GETAXIS, 0, axis)) << r.name;
        EXPECT_EQ(axis[0], r.nFirst) << r.name;
        EXPECT_EQ(axis[1], r.nLast) << r.name;
        const float v = 25.0f;
        EXPECT_EQ(send(hWnd, MSM_VALUETOPIXEL, 0, &v), r.nPixelOf25) << r.name;
        float fValue = -1.0f;
        EXPECT_TRUE(send(hWnd, MSM_PIXELTOVALUE, 125, &fValue)) << r.name;
        EXPECT_EQ(fValue, r.fValueOf125) << r.name;
        EXPECT_EQ(send(hWnd, MSM_ADDMARKER, 0, &v), 0) << r.name;
        RECT rc = {};
        EXPECT_TRUE(send(hWnd, MSM_GETMARKERRECT, 0, &rc)) << r.name;
        EXPECT_EQ(rc.left, r.rcMarker.left) << r.name;
        EXPECT_EQ(rc.top, r.rcMarker.top) << r.name;
        EXPECT_EQ(rc.right, r.rcMarker.right) << r.name;
        EXPECT_EQ(rc.bottom, r.rcMarker.bottom) << r.name;
        MSHITTESTINFO info = {r.ptOnMarker, 7, 7, 0};
        EXPECT_EQ(send(hWnd, MSM_HITTEST, 0, &info), 0) << r.name;
        EXPECT_EQ(info.iBand, r.nBand) << r.name;
        EXPECT_EQ(info.flags, MSHT_MARKER | MSHT_BAND | MSHT_AXIS) << r.name;
        ::DestroyWindow(hWnd);
    }
}
