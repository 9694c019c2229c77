// The host's value texts (MSN_GETVALUETEXT) in a window of the class: the
// labels, the screen reader's value, a text that fills the record without
// an end, and a parent that destroys the slider while it answers.
#include "slider/marker_slider.hpp"
#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/support/pump.h"
#include "tests/support/slider_state.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// What the parent answers: nothing, a unit ("<n> dB" with a minus sign),
// 64 WCHARs without a NUL, or the slider destroyed.
enum class Answer { None, Decibels, Overlong, Destroy };
// Read by HostWndProc at each request, so a test can change the answer between two paints without
// touching the slider.
Answer g_answer = Answer::None;
// Requests counted since SetUp. Comparing it before and after a paint tells a kept text from one
// that was asked for again.
int g_nAsked = 0;

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY; for other
    // messages, reading it as one could read a bad address.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == MSN_GETVALUETEXT) {
        auto* rec = reinterpret_cast<NMMARKERSLIDERTEXT*>(lParam);
        ++g_nAsked;
        switch (g_answer) {
        case Answer::None:
            break;
        case Answer::Decibels: {
            wchar_t szText[32];
            // The sign is written apart from the magnitude, which the cast cuts toward zero: -15.0
            // gives 15 behind the minus sign, and a value just above -15, such as -14.9, gives 14.
            std::swprintf(szText, 32, L"%ls%d dB", rec->fValue < 0 ? L"\x2212" : L"",
                          static_cast<int>(rec->fValue < 0 ? -rec->fValue : rec->fValue));
            tavrelo::SetValueText(*rec, szText);
            break;
        }
        case Answer::Overlong:
            // Fills the array to its last WCHAR, so no terminator is left and the slider has to
            // stop at the record's end by itself.
            for (WCHAR& c : rec->szText)
                c = L'x';
            break;
        // The slider goes away inside its own notification: when this returns, the sender runs on
        // with its window already destroyed.
        case Answer::Destroy:
            ::DestroyWindow(rec->hdr.hwndFrom);
            break;
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kHostClass[] = "TavreloValueTextTestHost";

// Repaints the window synchronously and returns its client area as one DWORD per pixel, top row
// first, so pixel (x, y) is at y * width + x. Two captures of the same size can be compared with
// ==.
std::vector<DWORD> Capture(HWND hWnd) {
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    std::vector<DWORD> pixels(static_cast<size_t>(rc.right * rc.bottom));
    HDC hdcWindow = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcWindow, rc.right, rc.bottom);
    // The old bitmap is selected back before the pixels are read, since GetDIBits requires that
    // the bitmap not be selected into a DC.
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    ::BitBlt(hdcMem, 0, 0, rc.right, rc.bottom, hdcWindow, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = rc.right;
    // A negative height asks for rows from the top down; a positive one would return the picture
    // upside down.
    bmi.bmiHeader.biHeight = -rc.bottom;
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the buffer of width * height DWORDs fits exactly.
    bmi.bmiHeader.biBitCount = 32;
    ::GetDIBits(hdcMem, hbm, 0, static_cast<UINT>(rc.bottom), pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hbm);
    ::DeleteDC(hdcMem);
    ::ReleaseDC(hWnd, hdcWindow);
    return pixels;
}

class ValueText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ReaderValue works through a COM interface, so COM is initialised for the whole suite and
        // TearDownTestSuite balances it.
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(NULL)));
        ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &HostWndProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kHostClass;
        ::RegisterClassExA(&wc);
    }
    static void TearDownTestSuite() { ::CoUninitialize(); }

    void SetUp() override {
        // Reset before the windows are made, because the slider may ask for texts as soon as it
        // has markers and is painted.
        g_answer = Answer::None;
        g_nAsked = 0;
        m_hParent = ::CreateWindowExA(0, kHostClass, "Value text", WS_OVERLAPPEDWINDOW, 100, 100,
                                      320, 120, NULL, NULL, ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hParent, nullptr);
        m_hSlider = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 10, 252,
                                      42, m_hParent, reinterpret_cast<HMENU>(7),
                                      ::GetModuleHandleA(NULL), NULL);
        ASSERT_NE(m_hSlider, nullptr);
        const float range[2] = {-20.0f, 0.0f};
        ::SendMessageA(m_hSlider, MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range));
        ::SendMessageA(m_hSlider, MSM_SETMAXMARKERS, 10, 0);
        SetMarkers();
        ::ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
        // Handles the messages that showing the window left in the queue, so that a test starts
        // from a settled slider.
        testsupport::PumpPending();
    }

    void TearDown() override {
        // The tests with Answer::Destroy arrive here with the slider already gone.
        if (::IsWindow(m_hSlider))
            ::DestroyWindow(m_hSlider);
        ::DestroyWindow(m_hParent);
    }

    // Sets the same two values each time. The values don't change, but the message makes the
    // slider ask the host for its texts again, which the tests rely on after switching g_answer.
    void SetMarkers() const {
        const float values[2] = {-15.0f, -3.0f};
        EXPECT_EQ(::SendMessageA(m_hSlider, MSM_SETMARKERS, 2, reinterpret_cast<LPARAM>(values)),
                  2);
    }

    // Marker nChild's value as a screen reader reads it.
    std::wstring ReaderValue(long nChild) const {
        IAccessible* pAcc = nullptr;
        if (FAILED(::AccessibleObjectFromWindow(m_hSlider, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&pAcc))))
            return L"(none)";
        VARIANT var;
        ::VariantInit(&var);
        // The markers are child elements numbered from 1: child 1 is the marker at -15, child 2
        // the one at -3.
        var.vt = VT_I4;
        var.lVal = nChild;
        BSTR bstr = nullptr;
        const HRESULT hr = pAcc->get_accValue(var, &bstr);
        // A success code without a string also counts as failed. The text is copied before the
        // BSTR is freed.
        std::wstring text = SUCCEEDED(hr) && bstr ? std::wstring(bstr) : L"(failed)";
        ::SysFreeString(bstr);
        // The reference is held until here even if the window was destroyed during get_accValue.
        pAcc->Release();
        return text;
    }

    HWND m_hParent = NULL;
    HWND m_hSlider = NULL;
};

TEST_F(ValueText, TheScreenReaderReadsTheHostsTextCutToTheRecord) {
    struct Case {
        Answer answer;
        long nChild;
        std::wstring want;
    } cases[] = {
        {Answer::None, 1, L"-15.0"},
        {Answer::Decibels, 1,
         L"\x2212"
         L"15 dB"},
        {Answer::Decibels, 2,
         L"\x2212"
         L"3 dB"},
        {Answer::Overlong, 1, std::wstring(63, L'x')},
    };
    for (const Case& c : cases) {
        // The markers aren't set again between the cases, yet each expects the new answer: the
        // reader's value is asked for when it is read, not taken from the texts kept for the
        // labels.
        g_answer = c.answer;
        EXPECT_EQ(ReaderValue(c.nChild), c.want) << static_cast<int>(c.answer);
    }
}

// Horizontal, then vertical (whose labels are drawn beside the axis).
TEST_F(ValueText, TheLabelsShowTheHostsTextUntilItLeavesThemAgain) {
    for (const bool bVertical : {false, true}) {
        if (bVertical) {
            // The slider, now 200 high from row 10, would reach past the parent's 120 pixels and
            // be clipped in the capture, so the parent grows to 260.
            const LONG_PTR style = ::GetWindowLongPtrA(m_hSlider, GWL_STYLE);
            ::SetWindowLongPtrA(m_hSlider, GWL_STYLE, style | TBS_VERT);
            ::SetWindowPos(m_hSlider, NULL, 0, 0, 80, 200, SWP_NOMOVE | SWP_NOZORDER);
            ::SetWindowPos(m_hParent, NULL, 0, 0, 320, 260, SWP_NOMOVE | SWP_NOZORDER);
            g_answer = Answer::None;
            SetMarkers();
        }
        const std::vector<DWORD> own = Capture(m_hSlider);
        ASSERT_GT(g_nAsked, 0);
        // The answers are kept: a repaint asks nothing new.
        g_answer = Answer::Decibels;
        // The answer has already been switched, so a needless request would show in the count and
        // probably in the pixels too.
        const int nAsked = g_nAsked;
        EXPECT_EQ(Capture(m_hSlider), own) << bVertical;
        EXPECT_EQ(g_nAsked, nAsked) << bVertical;
        // Asked anew once the host sets the markers again.
        SetMarkers();
        const std::vector<DWORD> decibels = Capture(m_hSlider);
        EXPECT_GT(g_nAsked, nAsked) << bVertical;
        EXPECT_NE(decibels, own) << bVertical;
        g_answer = Answer::None;
        SetMarkers();
        // Back on its own texts, the slider must match the first picture exactly, with nothing
        // left over from the host's.
        EXPECT_EQ(Capture(m_hSlider), own) << bVertical;
    }
}

// The label under the marker at -15 holds exactly the pixels of "\x2212" "15 dB"
// drawn in the label font, bottom-centred on the marker's column at some
// row; and the tip shows the host's text (in the code page) on a key move.
TEST_F(ValueText, TheLabelIsTheHostsTextInTheLabelFontAndTheTipShowsIt) {
    // Without antialiasing each text pixel has either the text colour or the background's, so it
    // can be compared exactly whatever lies behind it. The slider is destroyed before this font is
    // deleted.
    HFONT hFont = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                NONANTIALIASED_QUALITY, 0, "Tahoma");
    ASSERT_NE(hFont, nullptr);
    ::SendMessageA(m_hSlider, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    g_answer = Answer::Decibels;
    SetMarkers();
    const std::vector<DWORD> shown = Capture(m_hSlider);
    RECT rc = {};
    ::GetClientRect(m_hSlider, &rc);
    const float v = -15.0f;
    const int x = static_cast<int>(
        ::SendMessageA(m_hSlider, MSM_VALUETOPIXEL, 0, reinterpret_cast<LPARAM>(&v)));

    // The text alone, drawn as the slider draws a label, on the face colour.
    const wchar_t kText[] = L"\x2212"
                            L"15 dB";
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rc.right, rc.bottom);
    HGDIOBJ hOldBitmap = ::SelectObject(hdc, hbm);
    HGDIOBJ hOldFont = ::SelectObject(hdc, hFont);
    // The length 6 counts the minus sign, two digits, the space and two letters.
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, kText, 6, &size);
    // With TA_BOTTOM, this base line puts the text in rows 0 to size.cy - 1.
    const int yBase = size.cy;
    RECT rcAll = {0, 0, rc.right, rc.bottom};
    ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNFACE));
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rcAll, "", 0, nullptr);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetTextAlign(hdc, TA_BOTTOM | TA_CENTER);
    ::TextOutW(hdc, x, yBase, kText, 6);
    ::SelectObject(hdc, hOldFont);
    ::SelectObject(hdc, hOldBitmap);
    std::vector<DWORD> text(static_cast<size_t>(rc.right * rc.bottom));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = rc.right;
    bmi.bmiHeader.biHeight = -rc.bottom;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    ::GetDIBits(hdc, hbm, 0, static_cast<UINT>(rc.bottom), text.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);

    // Its box, and the row the slider drew it at: every pixel of the text's
    // ink the same in both.
    const int x0 = std::max(0, x - static_cast<int>(size.cx));
    const int x1 = std::min(static_cast<int>(rc.right), x + static_cast<int>(size.cx));
    // The corner pixel is background: -15 lies a quarter of the way from -20 to 0, so the centred
    // text stays clear of column 0.
    const DWORD dwFace = text[0];
    int nInk = 0;
    for (int y = yBase - size.cy; y < yBase; ++y)
        for (int i = x0; i < x1; ++i)
            nInk += text[static_cast<size_t>(y * rc.right + i)] != dwFace;
    // Without ink the search below would match at its first row and prove nothing.
    ASSERT_GT(nInk, 0);
    bool bFound = false;
    // Slides the text down one row at a time. The last offset still keeps it inside the client:
    // with height 42 and text 13 high, dy ends at 29 and the lowest row read is 12 + 29 = 41.
    for (int dy = 0; dy <= rc.bottom - size.cy && !bFound; ++dy) {
        // Background pixels of the text are skipped, so other things the slider draws in the box
        // don't matter.
        bool bSame = true;
        for (int y = yBase - size.cy; y < yBase && bSame; ++y)
            for (int i = x0; i < x1 && bSame; ++i)
                bSame = text[static_cast<size_t>(y * rc.right + i)] == dwFace ||
                        text[static_cast<size_t>(y * rc.right + i)] ==
                            shown[static_cast<size_t>((y + dy) * rc.right + i)];
        bFound = bSame;
    }
    EXPECT_TRUE(bFound) << "the label is the host's text in the label font";

    // A key move shows the tip beside the marker, in the host's text.
    ::SetFocus(m_hSlider);
    ::SendMessageA(m_hSlider, WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageA(m_hSlider, WM_KEYUP, VK_RIGHT, 0);
    CString strTip;
    GetState(*CMarkerSliderCtrl::FromWindow(m_hSlider)).m_Tip.GetWindowText(strTip);
    // The key moved the marker a little above -15, and the host's cast cuts the magnitude to 14.
    EXPECT_STREQ(static_cast<LPCSTR>(strTip), "-14 dB") << "the minus sign at its nearest";
    ::DestroyWindow(m_hSlider);
    ::DeleteObject(hFont);
}

// The wrapper's helper cuts a text to the record and ends it.
TEST(ValueTextRecord, TheWrappersHelperCutsAndEndsTheText) {
    NMMARKERSLIDERTEXT rec = {};
    const std::wstring longer(100, L'y');
    tavrelo::SetValueText(rec, longer.c_str());
    EXPECT_EQ(std::wstring(rec.szText), std::wstring(63, L'y'));
    // The shorter text must be ended too, or the y's of the one before would show after it.
    tavrelo::SetValueText(rec, L"25 %");
    EXPECT_EQ(std::wstring(rec.szText), L"25 %");
    // A null text leaves the record as it was.
    tavrelo::SetValueText(rec, nullptr);
    EXPECT_EQ(std::wstring(rec.szText), L"25 %");
}

TEST_F(ValueText, AParentDestroyingTheSliderWhileItAnswers) {
    g_answer = Answer::Destroy;
    // Makes the slider ask again; with RDW_UPDATENOW the paint runs inside RedrawWindow, so the
    // parent can destroy the window in the middle of it.
    SetMarkers();
    ::RedrawWindow(m_hSlider, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    EXPECT_FALSE(::IsWindow(m_hSlider));
}

TEST_F(ValueText, AParentDestroyingTheSliderWhenTheReaderAsks) {
    g_answer = Answer::Destroy;
    // The window disappears during get_accValue, which must then report a failure rather than a
    // text.
    EXPECT_EQ(ReaderValue(1), L"(failed)");
    EXPECT_FALSE(::IsWindow(m_hSlider));
}

} // namespace
