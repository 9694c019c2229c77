// The slider's window class as a host without C++ objects of its own uses
// it: a dialog template line and CreateWindowEx, the MSM_ messages with
// their results, the MSS_ styles at creation and on a change, what reaches
// the parent (the slider's notifications, none of the trackbar's own), and
// the object the class makes going with its window.
#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/slider/class_host.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// What a parent window was sent: scroll messages and notifications, from
// which window and with which code.
struct ParentMessage {
    UINT message; // WM_HSCROLL, WM_VSCROLL or WM_NOTIFY
    HWND hwndFrom;
    UINT code; // WM_NOTIFY: the code; a scroll: LOWORD(wParam)
    float fNew;
};

std::vector<ParentMessage> g_parentLog;
// Run when the parent gets a slider notification (the record, the slider).
std::function<void(const NMMARKERSLIDER&)> g_onNotify;

bool LogParentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        g_parentLog.push_back(
            {message, reinterpret_cast<HWND>(lParam), static_cast<UINT>(LOWORD(wParam)), 0.0f});
        return true;
    }
    if (message == WM_NOTIFY) {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        const bool bSlider = pHdr->code >= MSN_FIRST && pHdr->code <= MSN_BANDCOLORCHANGED;
        const auto* pRec = reinterpret_cast<const NMMARKERSLIDER*>(lParam);
        g_parentLog.push_back({message, pHdr->hwndFrom, pHdr->code, bSlider ? pRec->fNewValue : 0});
        if (bSlider && g_onNotify)
            g_onNotify(*pRec);
        return true;
    }
    return false;
}

INT_PTR CALLBACK HostDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return TRUE;
    return LogParentMessage(message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LogParentMessage(message, wParam, lParam))
        return 0;
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kHostClass[] = "TavreloClassTestHost";

std::string ClassName(HWND hWnd) {
    char name[64] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

LPARAM PointParam(POINT pt) {
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(pt.y)) << 16) |
                               static_cast<WORD>(pt.x));
}

// A point in the middle row of a trackbar's channel, at fraction f of it.
POINT InChannel(HWND hWnd, double f) {
    RECT rc = {};
    ::SendMessageA(hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return {rc.left + static_cast<LONG>((rc.right - rc.left) * f), (rc.top + rc.bottom) / 2};
}

void Click(HWND hWnd, POINT pt) {
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, PointParam(pt));
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

std::vector<float> Markers(HWND hWnd) {
    std::vector<float> values(16, -1.0f);
    const LRESULT n = ::SendMessageA(hWnd, MSM_GETMARKERS, values.size(),
                                     reinterpret_cast<LPARAM>(values.data()));
    values.resize(static_cast<std::size_t>(n));
    return values;
}

BOOL CALLBACK CountWindow(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// The top-level windows of this thread (the sliders' tips among them).
int ThreadWindowCount() {
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

class SliderClass : public ::testing::Test {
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
        g_parentLog.clear();
        g_onNotify = nullptr;
    }

    void TearDown() override {
        g_onNotify = nullptr;
        if (m_hSlider && ::IsWindow(m_hSlider))
            ::DestroyWindow(m_hSlider);
        if (m_hParent)
            ::DestroyWindow(m_hParent);
    }

    // The host template's dialog, shown; m_hSlider is its slider.
    void OpenDialog() {
        m_hParent = ::CreateDialogParamA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_CLASS_HOST),
                                         NULL, &HostDlgProc, 0);
        ASSERT_NE(m_hParent, nullptr);
        m_hSlider = ::GetDlgItem(m_hParent, IDC_CLASS_SLIDER);
        ASSERT_NE(m_hSlider, nullptr);
        ::ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
        testsupport::PumpPending();
    }

    // An ordinary window, shown, with a slider of the given styles made by
    // CreateWindowEx in it (m_hSlider NULL when the creation fails).
    void OpenWindow(DWORD dwSliderStyle = 0) {
        m_hParent = ::CreateWindowExA(0, kHostClass, "Class host", WS_OVERLAPPEDWINDOW, 100, 100,
                                      320, 120, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, nullptr);
        m_hSlider = MakeSlider(dwSliderStyle);
        ::ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
        testsupport::PumpPending();
    }

    HWND MakeSlider(DWORD dwStyle) const {
        return ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE | dwStyle, 10, 10,
                                 252, 42, m_hParent, reinterpret_cast<HMENU>(7),
                                 ::GetModuleHandleA(NULL), NULL);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, const void* p = nullptr) const {
        return ::SendMessageA(m_hSlider, message, wParam,
                              reinterpret_cast<LPARAM>(const_cast<void*>(p)));
    }

    // The messages the parent got other than the slider's notifications.
    std::string Foreign(HWND hWndFrom) const {
        std::string out;
        for (const ParentMessage& m : g_parentLog) {
            if (m.hwndFrom == hWndFrom &&
                !(m.message == WM_NOTIFY && m.code >= MSN_FIRST && m.code <= MSN_BANDCOLORCHANGED))
                out += (m.message == WM_NOTIFY ? "WM_NOTIFY " : "scroll ") +
                       std::to_string(static_cast<int>(m.code)) + "\n";
        }
        return out;
    }
    int SliderNotes(UINT code) const {
        int n = 0;
        for (const ParentMessage& m : g_parentLog)
            n += m.message == WM_NOTIFY && m.hwndFrom == m_hSlider && m.code == code;
        return n;
    }

    HWND m_hParent = NULL;
    HWND m_hSlider = NULL;
};

} // namespace

TEST_F(SliderClass, RegisteringAgainIsFineAndBothNamesFindTheClass) {
    EXPECT_TRUE(RegisterMarkerSliderClass(NULL));
    EXPECT_TRUE(RegisterMarkerSliderClass(::GetModuleHandleA(NULL)));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    EXPECT_TRUE(::GetClassInfoExW(::GetModuleHandleA(NULL), WC_MARKERSLIDERW, &wc));
}

TEST_F(SliderClass, ATemplateLineMakesAWorkingSliderThatTellsOnlyItsOwnNotifications) {
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    EXPECT_EQ(ClassName(m_hSlider), "TavreloMarkerSlider");
    EXPECT_NE(CMarkerSliderCtrl::FromWindow(m_hSlider), nullptr);

    // A new slider shows 0 to 100 with room for one marker.
    float range[2] = {-1.0f, -1.0f};
    EXPECT_TRUE(Send(MSM_GETRANGE, 0, range));
    EXPECT_EQ(range[0], 0.0f);
    EXPECT_EQ(range[1], 100.0f);
    EXPECT_EQ(Send(MSM_GETMAXMARKERS), 1);

    // A click places a marker and the parent hears of it with the
    // template's id; the trackbar's own page and end-of-track scrolls and
    // its released-capture notification stay inside.
    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 3));
    Click(m_hSlider, InChannel(m_hSlider, 0.25));
    Click(m_hSlider, InChannel(m_hSlider, 0.75));
    EXPECT_EQ(Send(MSM_GETMARKERCOUNT), 2);
    EXPECT_EQ(SliderNotes(MSN_MARKERADDED), 2);
    EXPECT_EQ(Foreign(m_hSlider), "");

    // The same clicks on the plain trackbar beside it do reach the parent
    // with the trackbar's own messages: the log would see them.
    const HWND hTrackbar = ::GetDlgItem(m_hParent, IDC_CLASS_TRACKBAR);
    Click(hTrackbar, InChannel(hTrackbar, 0.75));
    EXPECT_NE(Foreign(hTrackbar), "");
}

TEST_F(SliderClass, EveryMessageWithItsResult) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 3));
    EXPECT_EQ(Send(MSM_GETMAXMARKERS), 3);
    EXPECT_FALSE(Send(MSM_SETMAXMARKERS, static_cast<WPARAM>(-1)));
    EXPECT_EQ(Send(MSM_GETMAXMARKERS), 3);

    // Kept: the in-range values in the order given, the first three; shown
    // in value order.
    const float values[] = {50.0f, 150.0f, 10.0f, nan, 20.0f, 30.0f};
    EXPECT_EQ(Send(MSM_SETMARKERS, 6, values), 3);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{10.0f, 20.0f, 50.0f}));
    EXPECT_EQ(Send(MSM_GETMARKERCOUNT), 3);
    // Too little room: as many as fit are written, the count is returned.
    float two[3] = {-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(Send(MSM_GETMARKERS, 2, two), 3);
    EXPECT_EQ(two[0], 10.0f);
    EXPECT_EQ(two[1], 20.0f);
    EXPECT_EQ(two[2], -1.0f);
    EXPECT_EQ(Send(MSM_GETMARKERS, 0, nullptr), 3);

    // A narrower range drops the marker outside it at once, untold.
    const float narrow[2] = {0.0f, 40.0f};
    EXPECT_TRUE(Send(MSM_SETRANGE, 0, narrow));
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{10.0f, 20.0f}));
    EXPECT_EQ(SliderNotes(MSN_MARKERREMOVED), 0);

    // Refused ranges change nothing.
    const float refused[][2] = {{50.0f, 10.0f}, {nan, 10.0f}, {0.0f, inf}, {-inf, 0.0f}};
    for (const auto& r : refused) {
        EXPECT_FALSE(Send(MSM_SETRANGE, 0, r)) << r[0] << " to " << r[1];
        float now[2] = {};
        EXPECT_TRUE(Send(MSM_GETRANGE, 0, now));
        EXPECT_EQ(now[0], 0.0f);
        EXPECT_EQ(now[1], 40.0f);
    }
    EXPECT_FALSE(Send(MSM_SETRANGE, 0, nullptr));
    EXPECT_FALSE(Send(MSM_GETRANGE, 0, nullptr));
    EXPECT_EQ(Send(MSM_GETMARKERCOUNT), 2);

    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 128, 0)};
    EXPECT_TRUE(Send(MSM_SETBANDCOLORS, 2, colors));
    EXPECT_EQ(CMarkerSliderCtrl::FromWindow(m_hSlider)->GetBandColors(),
              (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 128, 0)}));
    EXPECT_FALSE(Send(MSM_SETBANDCOLORS, 1, nullptr));
    EXPECT_TRUE(Send(MSM_SETBANDCOLORS, 0, nullptr));
    EXPECT_TRUE(CMarkerSliderCtrl::FromWindow(m_hSlider)->GetBandColors().empty());

    // The snap step.
    const float step = 2.5f;
    EXPECT_TRUE(Send(MSM_SETSTEP, 0, &step));
    EXPECT_EQ(CMarkerSliderCtrl::FromWindow(m_hSlider)->GetStep(), 2.5f);
    const float refusedSteps[] = {-1.0f, nan, inf};
    for (float f : refusedSteps)
        EXPECT_FALSE(Send(MSM_SETSTEP, 0, &f)) << f;
    EXPECT_FALSE(Send(MSM_SETSTEP, 0, nullptr));
    EXPECT_EQ(CMarkerSliderCtrl::FromWindow(m_hSlider)->GetStep(), 2.5f);

    // Clearing every marker.
    EXPECT_EQ(Send(MSM_SETMARKERS, 0, nullptr), 0);
    EXPECT_EQ(Send(MSM_GETMARKERCOUNT), 0);
    // None of it was told to the parent.
    EXPECT_EQ(g_parentLog.size(), 0u);
}

TEST_F(SliderClass, AMessageRepaintsTheSliderAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(MSS_BANDS));
    ASSERT_NE(m_hSlider, nullptr);
    ::UpdateWindow(m_hSlider);
    // Band 0 spans the channel of a slider without markers.
    const POINT pt = InChannel(m_hSlider, 0.5);
    const COLORREF blue = RGB(0, 0, 255);
    ::ValidateRect(m_hSlider, NULL);
    EXPECT_TRUE(Send(MSM_SETBANDCOLORS, 1, &blue));
    RECT rcUpdate = {};
    EXPECT_TRUE(::GetUpdateRect(m_hSlider, &rcUpdate, FALSE));
    ::UpdateWindow(m_hSlider);
    HDC hdc = ::GetDC(m_hSlider);
    EXPECT_EQ(::GetPixel(hdc, pt.x, pt.y), blue);
    ::ReleaseDC(m_hSlider, hdc);
}

TEST_F(SliderClass, StylesAreReadAtCreationAndOnAChange) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(MSS_INTEGERS | MSS_BANDS | MSS_NOKEYBOARD | MSS_EXACTAXIS));
    ASSERT_NE(m_hSlider, nullptr);
    const CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    ASSERT_NE(pSlider, nullptr);
    EXPECT_TRUE(pSlider->GetIntegerMode());
    EXPECT_TRUE(pSlider->GetShowBands());
    EXPECT_FALSE(pSlider->IsKeyboardEnabled());
    EXPECT_TRUE(pSlider->GetExactAxis());
    // Laid out with the trackbar's geometry at the first paint.
    ::UpdateWindow(m_hSlider);
    RECT rcChannel = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    EXPECT_EQ(pSlider->GetState().m_rcChannel.right, rcChannel.right);

    struct Row {
        const char* name;
        DWORD dwStyles;
        BOOL bIntegers, bBands, bKeyboard, bExact;
    } rows[] = {
        {"none", 0, FALSE, FALSE, TRUE, FALSE},
        {"integers", MSS_INTEGERS, TRUE, FALSE, TRUE, FALSE},
        {"bands", MSS_BANDS, FALSE, TRUE, TRUE, FALSE},
        {"no keyboard", MSS_NOKEYBOARD, FALSE, FALSE, FALSE, FALSE},
        {"exact axis", MSS_EXACTAXIS, FALSE, FALSE, TRUE, TRUE},
    };
    const LONG_PTR base =
        ::GetWindowLongPtrA(m_hSlider, GWL_STYLE) &
        ~static_cast<LONG_PTR>(MSS_INTEGERS | MSS_BANDS | MSS_NOKEYBOARD | MSS_EXACTAXIS);
    for (const Row& row : rows) {
        ::ValidateRect(m_hSlider, NULL);
        ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, base | static_cast<LONG_PTR>(row.dwStyles));
        EXPECT_EQ(pSlider->GetIntegerMode(), row.bIntegers) << row.name;
        EXPECT_EQ(pSlider->GetShowBands(), row.bBands) << row.name;
        EXPECT_EQ(pSlider->IsKeyboardEnabled(), row.bKeyboard) << row.name;
        EXPECT_EQ(pSlider->GetExactAxis(), row.bExact) << row.name;
        EXPECT_TRUE(pSlider->m_bLayoutValid) << row.name;
        EXPECT_TRUE(::GetUpdateRect(m_hSlider, NULL, FALSE)) << row.name << ": not repainted";
    }

    // A vertical slider is not drawn wrongly: it is not made, and a change
    // to vertical is not taken.
    EXPECT_EQ(MakeSlider(TBS_VERT), nullptr);
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, base | TBS_VERT);
    EXPECT_EQ(::GetWindowLongPtrA(m_hSlider, GWL_STYLE) & TBS_VERT, 0);
}

// A style change told without its record (a program's message) is
// ignored, and not handed on to the trackbar, which reads through it: the
// slider goes on working.
TEST_F(SliderClass, AStyleChangeWithoutItsRecordIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(MSS_INTEGERS));
    ASSERT_NE(m_hSlider, nullptr);
    const LONG_PTR nStyle = ::GetWindowLongPtrA(m_hSlider, GWL_STYLE);
    for (UINT message : {WM_STYLECHANGING, WM_STYLECHANGED})
        for (WPARAM nType : {static_cast<WPARAM>(GWL_STYLE), static_cast<WPARAM>(GWL_EXSTYLE)})
            EXPECT_EQ(Send(message, nType, nullptr), 0);
    EXPECT_EQ(::GetWindowLongPtrA(m_hSlider, GWL_STYLE), nStyle);
    const CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    ASSERT_NE(pSlider, nullptr);
    EXPECT_TRUE(pSlider->GetIntegerMode());
    const float values[] = {20.0f, 60.0f};
    EXPECT_EQ(Send(MSM_SETMARKERS, 2, values), 1) << "the most markers is 1";
}

TEST_F(SliderClass, ANewSizeAndNewTicksAreLaidOut) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    const CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    ::UpdateWindow(m_hSlider);
    // 11 ticks over 0 to 100: a step of 10.
    EXPECT_EQ(pSlider->GetState().m_nTicStep, 10);
    ::SendMessageA(m_hSlider, TBM_SETTICFREQ, 5, 0);
    ::UpdateWindow(m_hSlider);
    // 21 ticks: (100 - 0) / 20 + 0.5, truncated.
    EXPECT_EQ(pSlider->GetState().m_nTicStep, 5);

    ::MoveWindow(m_hSlider, 10, 10, 200, 42, TRUE);
    ::UpdateWindow(m_hSlider);
    RECT rc = {};
    ::GetClientRect(m_hSlider, &rc);
    EXPECT_EQ(pSlider->GetState().m_rcClient.Width(), rc.right);
    RECT rcChannel = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    EXPECT_EQ(pSlider->GetState().m_rcChannel.right, rcChannel.right);
}

TEST_F(SliderClass, AHostsOwnObjectIsUsedAndKept) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CMarkerSliderCtrl slider;
    ASSERT_TRUE(slider.SetRange(-50.0f, 50.0f));
    ASSERT_TRUE(slider.CreateEx(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 60, 252, 42,
                                m_hParent, reinterpret_cast<HMENU>(8)));
    EXPECT_EQ(CMarkerSliderCtrl::FromWindow(slider.m_hWnd), &slider);
    // The host's range stays; the class's messages work on the host's object.
    float range[2] = {};
    ::SendMessageA(slider.m_hWnd, MSM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(range[0], -50.0f);
    EXPECT_EQ(range[1], 50.0f);
    // Its window goes, the object stays the host's.
    EXPECT_TRUE(slider.DestroyWindow());
    EXPECT_EQ(slider.m_hWnd, nullptr);
    EXPECT_TRUE(slider.AddMarker(5.0f));
}

TEST_F(SliderClass, ManyWindowsMadeAndDestroyedLeaveNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ::DestroyWindow(m_hSlider);
    m_hSlider = NULL;
    const int nBefore = ThreadWindowCount();
    for (int i = 0; i < 1000; ++i) {
        HWND hWnd = MakeSlider(i % 2 ? MSS_BANDS : 0);
        ASSERT_NE(hWnd, nullptr) << "window " << i;
        const float values[] = {10.0f, 60.0f};
        ::SendMessageA(hWnd, MSM_SETMAXMARKERS, 2, 0);
        ::SendMessageA(hWnd, MSM_SETMARKERS, 2, reinterpret_cast<LPARAM>(values));
        ::UpdateWindow(hWnd);
        ::DestroyWindow(hWnd);
        ASSERT_EQ(CMarkerSliderCtrl::FromWindow(hWnd), nullptr) << "window " << i;
    }
    for (int i = 0; i < 100; ++i) {
        HWND hDlg = ::CreateDialogParamA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_CLASS_HOST),
                                         m_hParent, &HostDlgProc, 0);
        ASSERT_NE(hDlg, nullptr) << "dialog " << i;
        ::DestroyWindow(hDlg);
    }
    // Each slider's tip is a window of this thread of its own: a slider
    // object left behind keeps its tip.
    EXPECT_EQ(ThreadWindowCount(), nBefore);
}

TEST_F(SliderClass, TheParentMayDestroyTheSliderInsideANotification) {
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    Send(MSM_SETMAXMARKERS, 2);
    HWND hSlider = m_hSlider;
    g_onNotify = [hSlider](const NMMARKERSLIDER& rec) {
        if (rec.hdr.code == MSN_MARKERADDED)
            ::DestroyWindow(hSlider);
    };
    Click(m_hSlider, InChannel(m_hSlider, 0.5));
    EXPECT_FALSE(::IsWindow(hSlider));
    EXPECT_EQ(CMarkerSliderCtrl::FromWindow(hSlider), nullptr);
    EXPECT_EQ(SliderNotes(MSN_MARKERADDED), 1);
    // The dialog still answers.
    testsupport::PumpPending();
    EXPECT_TRUE(::IsWindow(m_hParent));
}
