// The host's value texts (MSN_GETVALUETEXT) in a window of the class: the
// labels, the screen reader's value, a text that fills the record without
// an end, and a parent that destroys the slider while it answers.
#include "slider/marker_slider_api.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// What the parent answers: nothing, a unit ("<n> dB" with a minus sign),
// 64 WCHARs without a NUL, or the slider destroyed.
enum class Answer { None, Decibels, Overlong, Destroy };
Answer g_answer = Answer::None;
int g_nAsked = 0;

LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == MSN_GETVALUETEXT) {
        auto* rec = reinterpret_cast<NMMARKERSLIDERTEXT*>(lParam);
        ++g_nAsked;
        switch (g_answer) {
        case Answer::None:
            break;
        case Answer::Decibels:
            std::swprintf(rec->szText, 64, L"%ls%d dB", rec->fValue < 0 ? L"\x2212" : L"",
                          static_cast<int>(rec->fValue < 0 ? -rec->fValue : rec->fValue));
            break;
        case Answer::Overlong:
            for (WCHAR& c : rec->szText)
                c = L'x';
            break;
        case Answer::Destroy:
            ::DestroyWindow(rec->hdr.hwndFrom);
            break;
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

const char kHostClass[] = "TavreloValueTextTestHost";

std::vector<DWORD> Capture(HWND hWnd) {
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    std::vector<DWORD> pixels(static_cast<size_t>(rc.right * rc.bottom));
    HDC hdcWindow = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcWindow, rc.right, rc.bottom);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    ::BitBlt(hdcMem, 0, 0, rc.right, rc.bottom, hdcWindow, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = rc.right;
    bmi.bmiHeader.biHeight = -rc.bottom;
    bmi.bmiHeader.biPlanes = 1;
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
        SetMarkers();
        ::ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
        testsupport::PumpPending();
    }

    void TearDown() override {
        if (::IsWindow(m_hSlider))
            ::DestroyWindow(m_hSlider);
        ::DestroyWindow(m_hParent);
    }

    void SetMarkers() const {
        const float values[2] = {-15.0f, -3.0f};
        ::SendMessageA(m_hSlider, MSM_SETMARKERS, 2, reinterpret_cast<LPARAM>(values));
    }

    // Marker nChild's value as a screen reader reads it.
    std::wstring ReaderValue(long nChild) const {
        IAccessible* pAcc = nullptr;
        if (FAILED(::AccessibleObjectFromWindow(m_hSlider, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&pAcc))))
            return L"(none)";
        VARIANT var;
        ::VariantInit(&var);
        var.vt = VT_I4;
        var.lVal = nChild;
        BSTR bstr = nullptr;
        const HRESULT hr = pAcc->get_accValue(var, &bstr);
        std::wstring text = SUCCEEDED(hr) && bstr ? std::wstring(bstr) : L"(failed)";
        ::SysFreeString(bstr);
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
        {Answer::Overlong, 1, std::wstring(63, L'x')},
    };
    for (const Case& c : cases) {
        g_answer = c.answer;
        EXPECT_EQ(ReaderValue(c.nChild), c.want) << static_cast<int>(c.answer);
    }
}

TEST_F(ValueText, TheLabelsShowTheHostsTextUntilItLeavesThemAgain) {
    const std::vector<DWORD> own = Capture(m_hSlider);
    ASSERT_GT(g_nAsked, 0);
    // The answers are kept: a repaint asks nothing new.
    g_answer = Answer::Decibels;
    const int nAsked = g_nAsked;
    EXPECT_EQ(Capture(m_hSlider), own);
    EXPECT_EQ(g_nAsked, nAsked);
    // Asked anew once the host sets the markers again.
    SetMarkers();
    const std::vector<DWORD> decibels = Capture(m_hSlider);
    EXPECT_GT(g_nAsked, nAsked);
    EXPECT_NE(decibels, own);
    g_answer = Answer::None;
    SetMarkers();
    EXPECT_EQ(Capture(m_hSlider), own);
}

TEST_F(ValueText, AParentDestroyingTheSliderWhileItAnswers) {
    g_answer = Answer::Destroy;
    SetMarkers();
    ::RedrawWindow(m_hSlider, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    EXPECT_FALSE(::IsWindow(m_hSlider));
}

TEST_F(ValueText, AParentDestroyingTheSliderWhenTheReaderAsks) {
    g_answer = Answer::Destroy;
    EXPECT_EQ(ReaderValue(1), L"(failed)");
    EXPECT_FALSE(::IsWindow(m_hSlider));
}

} // namespace
