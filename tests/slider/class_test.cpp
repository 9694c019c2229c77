// The slider's window class as a host without C++ objects of its own uses
// it: a dialog template line and CreateWindowEx, the MSM_ messages with
// their results, the MSS_ styles at creation and on a change, what reaches
// the parent (the slider's notifications, none of the trackbar's own), and
// the object the class makes going with its window.
#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/slider/class_host.h"
#include "tests/support/class_window.h"
#include "tests/support/pump.h"
#include "tests/support/slider_state.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::InChannel;
using testsupport::Markers;
using testsupport::PointParam;
using testsupport::ThreadWindowCount;

// What a parent window was sent: scroll messages and notifications, from
// which window and with which code.
struct ParentMessage {
    UINT message; // WM_HSCROLL, WM_VSCROLL or WM_NOTIFY
    HWND hwndFrom;
    UINT code; // WM_NOTIFY: the code; a scroll: LOWORD(wParam)
    float fNew;
};

std::vector<ParentMessage> g_parentLog;
// The parent's answer to MSN_MARKERCHANGING while set (0 allows).
std::function<LRESULT(NMMARKERSLIDERCHANGING&)> g_onChanging;
LRESULT g_lNotifyResult = 0;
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
        g_lNotifyResult = 0;
        if (pHdr->code == MSN_MARKERCHANGING) {
            auto* pAsk = reinterpret_cast<NMMARKERSLIDERCHANGING*>(lParam);
            g_parentLog.push_back({message, pHdr->hwndFrom, pHdr->code, pAsk->fNewValue});
            if (g_onChanging)
                g_lNotifyResult = g_onChanging(*pAsk);
            return true;
        }
        const bool bSlider = (pHdr->code >= MSN_FIRST && pHdr->code <= MSN_BANDCOLORCHANGED) ||
                             pHdr->code == MSN_CURRENTCHANGED;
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

// The host window's answer to WM_CTLCOLORSTATIC while set, and how often
// it was asked.
HBRUSH g_hStaticBrush = NULL;
int g_nColorAsks = 0;

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LogParentMessage(message, wParam, lParam))
        return message == WM_NOTIFY ? g_lNotifyResult : 0;
    if (message == WM_CTLCOLORSTATIC) {
        ++g_nColorAsks;
        if (g_hStaticBrush)
            return reinterpret_cast<LRESULT>(g_hStaticBrush);
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kHostClass[] = "TavreloClassTestHost";

std::string ClassName(HWND hWnd) {
    char name[64] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

void Click(HWND hWnd, POINT pt) {
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, PointParam(pt));
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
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
        g_onChanging = nullptr;
        g_hStaticBrush = NULL;
        g_nColorAsks = 0;
    }

    void TearDown() override {
        g_onNotify = nullptr;
        g_onChanging = nullptr;
        g_hStaticBrush = NULL;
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
                !(m.message == WM_NOTIFY && m.code >= MSN_FIRST && m.code <= MSN_FIRST + 15U))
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
    EXPECT_EQ(GetState(*pSlider).m_rcChannel.right, rcChannel.right);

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

    // A change to vertical is taken and lays the slider out again.
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, base | TBS_VERT);
    EXPECT_EQ(::GetWindowLongPtrA(m_hSlider, GWL_STYLE) & TBS_VERT, TBS_VERT);
    EXPECT_TRUE(::GetUpdateRect(m_hSlider, NULL, FALSE));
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
    EXPECT_EQ(GetState(*pSlider).m_nTicStep, 10);
    ::SendMessageA(m_hSlider, TBM_SETTICFREQ, 5, 0);
    ::UpdateWindow(m_hSlider);
    // 21 ticks: (100 - 0) / 20 + 0.5, truncated.
    EXPECT_EQ(GetState(*pSlider).m_nTicStep, 5);

    ::MoveWindow(m_hSlider, 10, 10, 200, 42, TRUE);
    ::UpdateWindow(m_hSlider);
    RECT rc = {};
    ::GetClientRect(m_hSlider, &rc);
    EXPECT_EQ(GetState(*pSlider).m_rcClient.Width(), rc.right);
    RECT rcChannel = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    EXPECT_EQ(GetState(*pSlider).m_rcChannel.right, rcChannel.right);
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
    slider.SetIntegerMode(TRUE);
    EXPECT_TRUE(slider.DestroyWindow());
    EXPECT_EQ(slider.m_hWnd, nullptr);
    EXPECT_TRUE(slider.AddMarker(5.0f));
    // A new window of the object: its modes and style are those it is made with.
    ASSERT_TRUE(slider.CreateEx(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE | MSS_BANDS, 10, 60,
                                252, 42, m_hParent, reinterpret_cast<HMENU>(8)));
    EXPECT_FALSE(slider.GetIntegerMode());
    EXPECT_TRUE(slider.GetShowBands());
    EXPECT_EQ(::GetWindowLongPtrA(slider.m_hWnd, GWL_STYLE) & (MSS_INTEGERS | MSS_BANDS),
              MSS_BANDS);
    EXPECT_TRUE(slider.DestroyWindow());
}

// What screen readers are told the slider's name is (in this process).
std::wstring AccessibleName(HWND hWnd) {
    IAccessible* pAcc = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&pAcc))) ||
        pAcc == nullptr)
        return L"(no object)";
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring out = L"(no name)";
    if (SUCCEEDED(pAcc->get_accName(self, &name)) && name != nullptr)
        out.assign(name, ::SysStringLen(name));
    ::SysFreeString(name);
    pAcc->Release();
    return out;
}

std::wstring WideText(HWND hWnd) {
    wchar_t text[64] = L"";
    ::GetWindowTextW(hWnd, text, 64);
    return text;
}

// The class is a Unicode class: its windows, from a template or made by
// either name, keep every character of their text, screen readers are told
// all of it, and the C++ face takes wide text too.
TEST_F(SliderClass, AWindowOfTheClassKeepsEveryCharacterOfItsText) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    const std::wstring kText = L"Pegel \u00dc \u2603 \u0423\u0440\u043e\u0432\u043d\u0438";
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    HWND hNarrow = MakeSlider(0);
    HWND hWide = ::CreateWindowExW(0, WC_MARKERSLIDERW, L"", WS_CHILD | WS_VISIBLE, 10, 60, 252, 42,
                                   m_hParent, reinterpret_cast<HMENU>(8), NULL, NULL);
    ASSERT_NE(hNarrow, nullptr);
    ASSERT_NE(hWide, nullptr);
    for (HWND hWnd : {m_hSlider, hNarrow, hWide}) {
        EXPECT_TRUE(::IsWindowUnicode(hWnd));
        EXPECT_EQ(ClassName(hWnd), "TavreloMarkerSlider");
        EXPECT_TRUE(::SetWindowTextW(hWnd, kText.c_str()));
        EXPECT_EQ(WideText(hWnd), kText);
        EXPECT_EQ(AccessibleName(hWnd), kText);
    }
    // The C++ face: wide text for the window and the name, and the name in
    // the code page for a CString.
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(hWide);
    ASSERT_NE(pSlider, nullptr);
    pSlider->SetWindowText(L"\u2603 text");
    EXPECT_EQ(WideText(hWide), L"\u2603 text");
    pSlider->SetAccessibleName(L"\u0423\u0440\u043e\u0432\u043d\u0438 \u00dc");
    EXPECT_EQ(AccessibleName(hWide), L"\u0423\u0440\u043e\u0432\u043d\u0438 \u00dc");
    EXPECT_EQ(pSlider->GetAccessibleNameW(), L"\u0423\u0440\u043e\u0432\u043d\u0438 \u00dc");
    pSlider->SetAccessibleName(CString("Markers"));
    EXPECT_EQ(AccessibleName(hWide), L"Markers");
    EXPECT_EQ(pSlider->GetAccessibleName(), "Markers");
    ::DestroyWindow(hWide);
    ::DestroyWindow(hNarrow);

    // A Unicode window the framework takes over stays one, and gets its own
    // procedure back when it is let go.
    HWND hTrackbar = ::GetDlgItem(m_hParent, IDC_CLASS_TRACKBAR);
    ASSERT_TRUE(::IsWindowUnicode(hTrackbar));
    const LONG_PTR pfnOwn = ::GetWindowLongPtrW(hTrackbar, GWLP_WNDPROC);
    {
        CMarkerSliderCtrl host;
        ASSERT_TRUE(host.SubclassWindow(hTrackbar));
        EXPECT_TRUE(::IsWindowUnicode(hTrackbar));
        EXPECT_TRUE(::SetWindowTextW(hTrackbar, kText.c_str()));
        EXPECT_EQ(WideText(hTrackbar), kText);
        EXPECT_EQ(AccessibleName(hTrackbar), kText);
        EXPECT_EQ(host.UnsubclassWindow(), hTrackbar);
    }
    EXPECT_TRUE(::IsWindowUnicode(hTrackbar));
    EXPECT_EQ(::GetWindowLongPtrW(hTrackbar, GWLP_WNDPROC), pfnOwn);
    ::OleUninitialize();
}

// A class of the name left behind by a module that is gone (its procedure
// points nowhere) is replaced by the registration, which leaves a class
// that makes working sliders.
TEST_F(SliderClass, ARegistrationReplacesAClassLeftByAModuleThatIsGone) {
    const HINSTANCE hExe = ::GetModuleHandleA(NULL);
    ASSERT_TRUE(::UnregisterClassW(WC_MARKERSLIDERW, hExe));
    void* pGone = ::VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_EXECUTE_READ);
    ASSERT_NE(pGone, nullptr);
    ASSERT_TRUE(::VirtualFree(pGone, 0, MEM_RELEASE));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(pGone); // never called
    wc.hInstance = hExe;
    wc.lpszClassName = WC_MARKERSLIDERW;
    wc.style = CS_GLOBALCLASS;
    ASSERT_TRUE(::RegisterClassExW(&wc));

    EXPECT_TRUE(RegisterMarkerSliderClass(NULL));
    ASSERT_TRUE(::GetClassInfoExW(hExe, WC_MARKERSLIDERW, &wc));
    EXPECT_NE(reinterpret_cast<void*>(wc.lpfnWndProc), pGone);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    Click(m_hSlider, InChannel(m_hSlider, 0.5));
    EXPECT_EQ(Markers(m_hSlider).size(), 1u);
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

TEST_F(SliderClass, ATableIsReadNoFurtherThanItsCount) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    EXPECT_TRUE(Send(MSM_SETMAXMARKERS, 5));
    const float before[] = {40.0f, 60.0f};
    ASSERT_EQ(Send(MSM_SETMARKERS, 2, before), 2);
    const COLORREF red = RGB(255, 0, 0);
    ASSERT_TRUE(Send(MSM_SETBANDCOLORS, 1, &red));

    // A table of three with counts it cannot hold, and a count without a
    // table: refused, with the markers and colours as they were.
    const float three[3] = {10.0f, 20.0f, 30.0f};
    const COLORREF colors[3] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0)};
    const struct {
        const char* name;
        WPARAM wCount;
        bool bTable;
    } rows[] = {
        {"a count with no table", 3, false},
        {"the count -1", static_cast<WPARAM>(-1), true},
        {"a count beyond INT_MAX", static_cast<WPARAM>(INT_MAX) + 1u, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Send(MSM_SETMARKERS, row.wCount, row.bTable ? three : nullptr), -1) << row.name;
        EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{40.0f, 60.0f})) << row.name;
        EXPECT_FALSE(Send(MSM_SETBANDCOLORS, row.wCount, row.bTable ? colors : nullptr))
            << row.name;
        EXPECT_EQ(CMarkerSliderCtrl::FromWindow(m_hSlider)->GetBandColors(),
                  (std::vector<COLORREF>{red}))
            << row.name;
    }
    // The C++ face refuses a negative count and a missing table the same way.
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    EXPECT_EQ(pSlider->SetMarkerValues(three, -1), -1);
    EXPECT_EQ(pSlider->SetMarkerValues(nullptr, 2), -1);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{40.0f, 60.0f}));
    // The whole table is read, and no further.
    EXPECT_EQ(Send(MSM_SETMARKERS, 3, three), 3);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

namespace {

// The slider's client pixels as the screen shows them.
std::vector<DWORD> Shown(HWND hWnd) {
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    const int cx = rc.right, cy = rc.bottom;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hdc = ::GetDC(hWnd);
    HBITMAP hbm = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hMem = ::CreateCompatibleDC(hdc);
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    ::BitBlt(hMem, 0, 0, cx, cy, hdc, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(pBits),
                              static_cast<const DWORD*>(pBits) + cx * cy);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hbm);
    ::ReleaseDC(hWnd, hdc);
    return pixels;
}

// Empty when the slider shows what a full layout and composition give now;
// otherwise how many pixels differ. The slider is repainted first.
std::string StaleAgainstFullRepaint(HWND hWnd) {
    ::UpdateWindow(hWnd);
    const std::vector<DWORD> shown = Shown(hWnd);
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(hWnd);
    pSlider->RecalcLayout();
    pSlider->DropKeptPicture();
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<DWORD> full = Shown(hWnd);
    int nDiffering = 0;
    for (std::size_t i = 0; i < shown.size() && i < full.size(); ++i)
        nDiffering += shown[i] != full[i];
    return nDiffering ? std::to_string(nDiffering) + " pixels differ from a full repaint" : "";
}

} // namespace

TEST_F(SliderClass, TrackbarMessagesThatChangeTheLayoutAreLaidOut) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ::DestroyWindow(m_hSlider);
    m_hSlider = NULL;
    const struct {
        const char* name;
        DWORD dwStyle;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } rows[] = {
        {"TBM_SETRANGE 0 to 5", 0, TBM_SETRANGE, TRUE, MAKELPARAM(0, 5)},
        {"TBM_SETRANGE without redraw", 0, TBM_SETRANGE, FALSE, MAKELPARAM(0, 5)},
        {"TBM_SETRANGEMAX 1000", 0, TBM_SETRANGEMAX, TRUE, 1000},
        {"TBM_SETRANGEMIN 60", 0, TBM_SETRANGEMIN, TRUE, 60},
        {"TBM_CLEARTICS", 0, TBM_CLEARTICS, TRUE, 0},
        {"TBM_SETTIC 33", 0, TBM_SETTIC, 0, 33},
        {"TBM_SETTICFREQ 5", 0, TBM_SETTICFREQ, 5, 0},
        {"TBM_SETTHUMBLENGTH 10, fixed length", TBS_FIXEDLENGTH, TBM_SETTHUMBLENGTH, 10, 0},
        // Read by no layout: the picture stays as it is.
        {"TBM_SETPOS 70", 0, TBM_SETPOS, TRUE, 70},
        {"TBM_SETSEL 20 to 60", 0, TBM_SETSEL, TRUE, MAKELPARAM(20, 60)},
        {"TBM_SETLINESIZE 7", 0, TBM_SETLINESIZE, 0, 7},
    };
    for (const auto& row : rows) {
        const HWND hSlider = MakeSlider(MSS_BANDS | row.dwStyle);
        ASSERT_NE(hSlider, nullptr) << row.name;
        const float values[] = {30.0f, 70.0f};
        ::SendMessageA(hSlider, MSM_SETMAXMARKERS, 2, 0);
        ::SendMessageA(hSlider, MSM_SETMARKERS, 2, reinterpret_cast<LPARAM>(values));
        ::UpdateWindow(hSlider);
        ::SendMessageA(hSlider, row.message, row.wParam, row.lParam);
        EXPECT_EQ(StaleAgainstFullRepaint(hSlider), "") << row.name;
        ::DestroyWindow(hSlider);
    }
}

TEST_F(SliderClass, TheModesLiveInTheStyleBits) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    ASSERT_NE(pSlider, nullptr);
    const auto Style = [&] {
        return static_cast<DWORD>(::GetWindowLongPtrA(m_hSlider, GWL_STYLE));
    };
    const auto Modes = [&] {
        return std::to_string(pSlider->GetIntegerMode()) + std::to_string(pSlider->GetShowBands()) +
               std::to_string(pSlider->IsKeyboardEnabled()) +
               std::to_string(pSlider->GetExactAxis());
    };
    // An unrelated bit changed, as a host or a dialog manager may.
    const auto ToggleGroup = [&] {
        ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, static_cast<LONG_PTR>(Style() ^ WS_GROUP));
    };

    // Each call sets its bit, and the next style change keeps it.
    pSlider->SetIntegerMode(TRUE);
    pSlider->ShowBands(TRUE);
    pSlider->EnableKeyboard(FALSE);
    pSlider->SetExactAxis(TRUE);
    const DWORD all = MSS_INTEGERS | MSS_BANDS | MSS_NOKEYBOARD | MSS_EXACTAXIS;
    EXPECT_EQ(Style() & all, all);
    ToggleGroup();
    EXPECT_EQ(Modes(), "1101");
    ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, static_cast<LONG_PTR>(Style() & ~MSS_BANDS));
    EXPECT_EQ(Modes(), "1001") << "only the bands went";
    pSlider->SetIntegerMode(FALSE);
    pSlider->EnableKeyboard(TRUE);
    pSlider->SetExactAxis(FALSE);
    EXPECT_EQ(Style() & all, 0u);
    ToggleGroup();
    EXPECT_EQ(Modes(), "0010");
    EXPECT_TRUE(pSlider->m_bLayoutValid);

    // The owner's direct writes, as Tavrelo's dialog makes them: the style
    // takes them at the layout they are written for ...
    pSlider->m_bShowColors = TRUE;
    pSlider->m_bLayoutValid = false;
    pSlider->Invalidate(TRUE);
    ::UpdateWindow(m_hSlider);
    EXPECT_EQ(Style() & all, static_cast<DWORD>(MSS_BANDS));
    EXPECT_TRUE(pSlider->m_bLayoutValid);
    // ... and a style change before that layout keeps them too.
    pSlider->m_bIntegers = TRUE;
    pSlider->m_bLayoutValid = false;
    ToggleGroup();
    EXPECT_EQ(Modes(), "1110");
    EXPECT_EQ(Style() & all, static_cast<DWORD>(MSS_INTEGERS | MSS_BANDS));
}

TEST_F(SliderClass, ASubclassedTrackbarKeepsItsModesInItsMembers) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const HWND hTrackbar = ::CreateWindowExA(
        0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_ENABLESELRANGE, 10, 60,
        252, 42, m_hParent, reinterpret_cast<HMENU>(9), ::GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hTrackbar, nullptr);
    CMarkerSliderCtrl slider;
    ASSERT_TRUE(slider.SubclassWindow(hTrackbar));
    const auto dwBefore = static_cast<DWORD>(::GetWindowLongPtrA(hTrackbar, GWL_STYLE));
    slider.SetIntegerMode(TRUE);
    slider.ShowBands(TRUE);
    slider.EnableKeyboard(FALSE);
    slider.SetExactAxis(TRUE);
    // The trackbar's own bits, which the slider's share, are left alone.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(hTrackbar, GWL_STYLE)), dwBefore);
    ::SetWindowLongPtrA(hTrackbar, GWL_STYLE, static_cast<LONG_PTR>(dwBefore | WS_GROUP));
    EXPECT_TRUE(slider.GetIntegerMode());
    EXPECT_TRUE(slider.GetShowBands());
    EXPECT_FALSE(slider.IsKeyboardEnabled());
    EXPECT_TRUE(slider.GetExactAxis());
    ::DestroyWindow(hTrackbar);
}

TEST_F(SliderClass, DuringADragTheMarkersStandInListOrderWithTheDraggedOneAtItsIndex) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    Send(MSM_SETMAXMARKERS, 3);
    for (double f : {0.2, 0.5, 0.8})
        Click(m_hSlider, InChannel(m_hSlider, f));
    const std::vector<float> placed = Markers(m_hSlider);
    ASSERT_EQ(placed.size(), 3u);

    // What the parent reads inside each step's notification.
    std::vector<std::vector<float>> seen;
    std::vector<int> items;
    const HWND hSlider = m_hSlider;
    g_onNotify = [&](const NMMARKERSLIDER& rec) {
        if (rec.hdr.code != MSN_MARKERDRAGGED)
            return;
        seen.push_back(Markers(hSlider));
        items.push_back(rec.iItem);
    };
    // The first marker dragged past the second.
    const POINT from = InChannel(m_hSlider, 0.2);
    const POINT to = InChannel(m_hSlider, 0.65);
    ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(from));
    ::SendMessageA(m_hSlider, WM_MOUSEMOVE, MK_LBUTTON, PointParam(to));
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].size(), 3u);
    EXPECT_EQ(items[0], 0);
    EXPECT_GT(seen[0][0], placed[1]) << "the dragged marker, with its new value, at its index";
    EXPECT_EQ(seen[0][1], placed[1]);
    EXPECT_EQ(seen[0][2], placed[2]);
    const float fDragged = seen[0][0];
    ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, PointParam(to));
    if (::GetCapture() == m_hSlider)
        ::ReleaseCapture();
    // The release puts it in value order.
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{placed[1], fDragged, placed[2]}));
}

TEST_F(SliderClass, TheBackgroundIsTheParentsBrush) {
    const HBRUSH hWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    const HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    g_hStaticBrush = hWhite;
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    ::UpdateWindow(m_hSlider);
    // Below the channel and past its end: background only.
    RECT rcChannel = {};
    ::SendMessageA(m_hSlider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    const auto BackPixel = [&] {
        HDC hdc = ::GetDC(m_hSlider);
        const COLORREF clr = ::GetPixel(hdc, rcChannel.right + 2, 2);
        ::ReleaseDC(m_hSlider, hdc);
        return clr;
    };
    EXPECT_GT(g_nColorAsks, 0);
    EXPECT_EQ(BackPixel(), RGB(255, 255, 255));

    // Another answer: the kept picture follows it at the next paint.
    g_hStaticBrush = hRed;
    ::InvalidateRect(m_hSlider, NULL, TRUE);
    ::UpdateWindow(m_hSlider);
    EXPECT_EQ(BackPixel(), RGB(255, 0, 0));
    EXPECT_EQ(StaleAgainstFullRepaint(m_hSlider), "");

    // A hollow brush, or none (the window's default answer): the face colour.
    for (HBRUSH h : {static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), HBRUSH{}}) {
        g_hStaticBrush = h;
        ::InvalidateRect(m_hSlider, NULL, TRUE);
        ::UpdateWindow(m_hSlider);
        EXPECT_EQ(BackPixel(), ::GetSysColor(COLOR_BTNFACE));
    }

    // A drag shows its steps without asking again.
    g_hStaticBrush = hWhite;
    ::InvalidateRect(m_hSlider, NULL, TRUE);
    ::UpdateWindow(m_hSlider);
    Send(MSM_SETMAXMARKERS, 1);
    Click(m_hSlider, InChannel(m_hSlider, 0.3));
    ::UpdateWindow(m_hSlider);
    const int nBefore = g_nColorAsks;
    ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(InChannel(m_hSlider, 0.3)));
    for (int i = 1; i <= 10; ++i)
        ::SendMessageA(m_hSlider, WM_MOUSEMOVE, MK_LBUTTON,
                       PointParam(InChannel(m_hSlider, 0.3 + 0.03 * i)));
    const int nDuringDrag = g_nColorAsks - nBefore;
    ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, PointParam(InChannel(m_hSlider, 0.6)));
    if (::GetCapture() == m_hSlider)
        ::ReleaseCapture();
    EXPECT_EQ(nDuringDrag, 0) << "asked during the drag's steps";
    EXPECT_EQ(BackPixel(), RGB(255, 255, 255));

    ::DestroyWindow(m_hSlider);
    m_hSlider = NULL;
    ::DeleteObject(hWhite);
    ::DeleteObject(hRed);
}

// The least distance by message, and what it does to the host's values and
// to a drag: the span 20 to 50 at a distance of 10.
TEST_F(SliderClass, TheLeastDistanceKeepsNeighboursApart) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float got = -1.0f;
    EXPECT_TRUE(Send(MSM_GETMINDISTANCE, 0, &got));
    EXPECT_EQ(got, 0.0f) << "none by default";
    const float ten = 10.0f;
    EXPECT_TRUE(Send(MSM_SETMINDISTANCE, 0, &ten));
    for (float f : {-1.0f, nan, std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(Send(MSM_SETMINDISTANCE, 0, &f)) << f;
    EXPECT_FALSE(Send(MSM_SETMINDISTANCE, 0, nullptr));
    EXPECT_FALSE(Send(MSM_GETMINDISTANCE, 0, nullptr));
    EXPECT_TRUE(Send(MSM_GETMINDISTANCE, 0, &got));
    EXPECT_EQ(got, 10.0f);
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(m_hSlider);
    EXPECT_EQ(pSlider->GetMinDistance(), 10.0f);

    // 25 comes 5 from 20, 58 8 from 50: dropped, in the order given.
    Send(MSM_SETMAXMARKERS, 4);
    const float values[] = {20.0f, 25.0f, 50.0f, 58.0f};
    EXPECT_EQ(Send(MSM_SETMARKERS, 4, values), 2);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 50.0f}));
    EXPECT_FALSE(pSlider->AddMarker(45.0f));
    EXPECT_TRUE(pSlider->AddMarker(60.0f));
    EXPECT_FALSE(pSlider->SetMarkerValue(2, 55.0f));
    EXPECT_TRUE(pSlider->RemoveMarkerAt(2));

    // The from end dragged onto the to end stops 10 short of it.
    ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(InChannel(m_hSlider, 0.2)));
    ::SendMessageA(m_hSlider, WM_MOUSEMOVE, MK_LBUTTON, PointParam(InChannel(m_hSlider, 0.7)));
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{40.0f, 50.0f}));
    ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, PointParam(InChannel(m_hSlider, 0.7)));
    if (::GetCapture() == m_hSlider)
        ::ReleaseCapture();
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{40.0f, 50.0f}));
    EXPECT_EQ(SliderNotes(MSN_MARKERDROPPED), 1);
}

// The wheel with the focus: each notch of 120 (parts add up) one key step
// of the current marker, forward towards the start, told as a key move.
TEST_F(SliderClass, TheWheelMovesTheCurrentMarkerByKeySteps) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    const auto wheel = [&](int nDelta) {
        ::SendMessageA(m_hSlider, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(nDelta)),
                       MAKELPARAM(20, 20));
    };
    ::SetFocus(m_hSlider);
    wheel(120);
    EXPECT_EQ(g_parentLog.size(), 0u) << "no marker: nothing";

    Send(MSM_SETMAXMARKERS, 2);
    const float values[] = {20.0f, 50.0f};
    Send(MSM_SETMARKERS, 2, values);
    ASSERT_TRUE(CMarkerSliderCtrl::FromWindow(m_hSlider)->SetCurrentMarker(1));
    wheel(120);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 49.9f}));
    wheel(60);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 49.9f})) << "half a notch";
    wheel(60);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 49.8f}));
    wheel(-360);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 50.1f}));
    EXPECT_EQ(SliderNotes(MSN_MARKERDROPPED), 5) << "one per notch, as keys";

    // The parent destroys the slider in the first notch's notification.
    const HWND hSlider = m_hSlider;
    g_onNotify = [&](const NMMARKERSLIDER&) { ::DestroyWindow(hSlider); };
    wheel(-240);
    EXPECT_FALSE(::IsWindow(hSlider));
    EXPECT_EQ(SliderNotes(MSN_MARKERDROPPED), 6);
    g_onNotify = nullptr;
    m_hSlider = NULL;
}

// Without the focus the wheel is not the slider's; without the keyboard
// operation it is the trackbar's, as the keys are.
TEST_F(SliderClass, TheWheelWithoutFocusOrKeyboardMovesNoMarker) {
    for (DWORD dwStyle : {0ul, static_cast<DWORD>(MSS_NOKEYBOARD)}) {
        SCOPED_TRACE(dwStyle);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(dwStyle));
        ASSERT_NE(m_hSlider, nullptr);
        const float value = 50.0f;
        Send(MSM_SETMARKERS, 1, &value);
        if (dwStyle)
            ::SetFocus(m_hSlider);
        else
            ::SetFocus(m_hParent);
        ::SendMessageA(m_hSlider, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(20, 20));
        EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f}));
        EXPECT_EQ(SliderNotes(MSN_MARKERDROPPED), 0);
        TearDown();
        m_hSlider = m_hParent = NULL;
    }
}

// The order of the host's say and the current marker around what the user
// does: the ask first, then the change's own notification, then the new
// current marker, once the message is done.
TEST_F(SliderClass, TheAskComesFirstAndTheCurrentMarkerLast) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    Send(MSM_SETMAXMARKERS, 3);
    std::vector<int> items;
    std::vector<UINT> actions;
    g_onChanging = [&](NMMARKERSLIDERCHANGING& ask) {
        actions.push_back(ask.uAction);
        items.push_back(ask.iItem);
        return LRESULT(0);
    };
    const auto codes = [&] {
        std::string out;
        for (const ParentMessage& m : g_parentLog)
            if (m.message == WM_NOTIFY && m.hwndFrom == m_hSlider)
                out += std::to_string(static_cast<int>(m.code - MSN_FIRST)) + " ";
        g_parentLog.clear();
        return out;
    };
    // 7 asks, 0 added, 6 the current marker.
    Click(m_hSlider, InChannel(m_hSlider, 0.5));
    EXPECT_EQ(codes(), "7 0 6 ");
    EXPECT_EQ(actions, std::vector<UINT>{MSCA_ADD});
    Click(m_hSlider, InChannel(m_hSlider, 0.2));
    EXPECT_EQ(codes(), "7 0 6 ");
    // A key move of the first: asked, dropped, no new current (still 0).
    ::SetFocus(m_hSlider);
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(codes(), "7 2 ");
    // End re-sorts it last, at index 1; Delete removes it and makes the
    // one left current.
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(codes(), "7 2 6 ");
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(codes(), "7 3 6 ");
    EXPECT_EQ(actions, (std::vector<UINT>{MSCA_ADD, MSCA_ADD, MSCA_MOVE, MSCA_MOVE, MSCA_REMOVE}));
    EXPECT_EQ(items, (std::vector<int>{-1, -1, 0, 0, 1}));
    // The host's own change tells nothing.
    const float values[] = {10.0f, 90.0f};
    Send(MSM_SETMARKERS, 2, values);
    ASSERT_TRUE(CMarkerSliderCtrl::FromWindow(m_hSlider)->SetCurrentMarker(1));
    ::SendMessageA(m_hSlider, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(codes(), "");
}

// A refusal, and a value of the parent's, in a real window.
TEST_F(SliderClass, TheParentRefusesOrChangesAChange) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NE(m_hSlider, nullptr);
    Send(MSM_SETMAXMARKERS, 3);
    const float values[] = {20.0f, 50.0f};
    Send(MSM_SETMARKERS, 2, values);
    ::SetFocus(m_hSlider);
    g_onChanging = [](NMMARKERSLIDERCHANGING&) { return LRESULT(1); };
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 1);
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_DELETE, 1);
    Click(m_hSlider, InChannel(m_hSlider, 0.8));
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{20.0f, 50.0f}));
    EXPECT_EQ(SliderNotes(MSN_MARKERDROPPED) + SliderNotes(MSN_MARKERREMOVED) +
                  SliderNotes(MSN_MARKERADDED),
              0);
    // Another value: 250 is kept within the range, at 100.
    g_onChanging = [](NMMARKERSLIDERCHANGING& ask) {
        ask.fNewValue = ask.uAction == MSCA_ADD ? 75.0f : 250.0f;
        return LRESULT(0);
    };
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 100.0f}));
    Click(m_hSlider, InChannel(m_hSlider, 0.1));
    EXPECT_EQ(Markers(m_hSlider), (std::vector<float>{50.0f, 75.0f, 100.0f}));
}

// The parent destroys the slider in its answer, or in the current marker's
// notification: nothing more happens to it.
TEST_F(SliderClass, TheParentMayDestroyTheSliderWhenAskedOrTold) {
    for (UINT code : {MSN_MARKERCHANGING, MSN_CURRENTCHANGED}) {
        SCOPED_TRACE(code);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_NE(m_hSlider, nullptr);
        Send(MSM_SETMAXMARKERS, 3);
        const HWND hSlider = m_hSlider;
        if (code == MSN_MARKERCHANGING)
            g_onChanging = [&](NMMARKERSLIDERCHANGING&) {
                ::DestroyWindow(hSlider);
                return LRESULT(0);
            };
        else
            g_onNotify = [&](const NMMARKERSLIDER& rec) {
                if (rec.hdr.code == MSN_CURRENTCHANGED)
                    ::DestroyWindow(hSlider);
            };
        // A click places a marker; the current marker is told after.
        Click(m_hSlider, InChannel(m_hSlider, 0.5));
        EXPECT_FALSE(::IsWindow(hSlider));
        EXPECT_EQ(SliderNotes(MSN_MARKERADDED), code == MSN_MARKERCHANGING ? 0 : 1);
        TearDown();
        g_parentLog.clear();
        m_hSlider = m_hParent = NULL;
    }
}

// A window of the class keeps a DC of its own (CS_OWNDC), through which a
// drag step and a key step are shown at once: nothing is left to repaint,
// and the screen shows what a print of the slider draws (above the rows
// where a key's tip may stand).
TEST_F(SliderClass, StepsAreShownThroughTheWindowsOwnDC) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(MSS_BANDS));
    ASSERT_NE(m_hSlider, nullptr);
    EXPECT_NE(::GetClassLongPtrW(m_hSlider, GCL_STYLE) & CS_OWNDC, 0u);
    // The drag's tip comes up beside the pointer, away from the slider.
    ::SetCursorPos(799, 599);
    Send(MSM_SETMAXMARKERS, 3);
    for (double f : {0.2, 0.5, 0.8})
        Click(m_hSlider, InChannel(m_hSlider, f));
    ::UpdateWindow(m_hSlider);
    RECT rcClient = {};
    ::GetClientRect(m_hSlider, &rcClient);
    RECT rcThumb = {};
    ::SendMessageA(m_hSlider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
    const int cx = rcClient.right;
    const int cy = rcThumb.bottom;
    const auto pixels = [&](const std::function<void(HDC)>& draw) {
        CMemorySurface surface(cx, rcClient.bottom);
        draw(surface.GetSafeHdc());
        ::GdiFlush();
        return std::vector<DWORD>(surface.Pixels(), surface.Pixels() + cx * cy);
    };
    const auto shownAsPrinted = [&] {
        const auto printed = pixels([&](HDC hdc) {
            ::SendMessageA(m_hSlider, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
        });
        const auto shown = pixels([&](HDC hdc) {
            const HDC hdcScreen = ::GetDC(m_hSlider);
            ::BitBlt(hdc, 0, 0, cx, cy, hdcScreen, 0, 0, SRCCOPY);
            ::ReleaseDC(m_hSlider, hdcScreen);
        });
        return printed == shown;
    };
    ASSERT_TRUE(shownAsPrinted()) << "painted";
    const POINT from = InChannel(m_hSlider, 0.5);
    const POINT to = InChannel(m_hSlider, 0.6);
    ::SendMessageA(m_hSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(from));
    testsupport::PumpPending();
    EXPECT_FALSE(::GetUpdateRect(m_hSlider, nullptr, FALSE)) << "pressed";
    ::SendMessageA(m_hSlider, WM_MOUSEMOVE, MK_LBUTTON, PointParam(to));
    EXPECT_FALSE(::GetUpdateRect(m_hSlider, nullptr, FALSE)) << "a drag step";
    EXPECT_TRUE(shownAsPrinted()) << "a drag step";
    ::SendMessageA(m_hSlider, WM_LBUTTONUP, 0, PointParam(to));
    if (::GetCapture() == m_hSlider)
        ::ReleaseCapture();
    ::SetFocus(m_hSlider);
    testsupport::PumpPending();
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_FALSE(::GetUpdateRect(m_hSlider, nullptr, FALSE)) << "a key step";
    EXPECT_TRUE(shownAsPrinted()) << "a key step";
}
