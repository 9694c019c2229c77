// A vertical slider is refused where it is made: CreateWindowEx fails with
// ERROR_INVALID_PARAMETER, and a dialog template that names the class with
// TBS_VERT fails to make its dialog, as for any control that cannot be
// created, rather than showing a slider drawn for the other direction.
#include "slider/marker_slider_api.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An in-memory dialog template with one control of the slider's class.
class OneSliderTemplate {
public:
    explicit OneSliderTemplate(DWORD dwSliderStyle) {
        PutDword(WS_POPUP); // no DS_SETFONT: the system font
        PutDword(0);        // extended style
        Put(1);             // one item
        Put(0), Put(0), Put(100), Put(40);
        Put(0); // no menu
        Put(0); // the standard dialog class
        Put(0); // no title
        Align();
        PutDword(WS_CHILD | WS_VISIBLE | dwSliderStyle);
        PutDword(0);
        Put(5), Put(5), Put(90), Put(28);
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

TEST(VerticalSlider, IsRefusedByCreateWindowExWithAReason) {
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    ::SetLastError(0);
    HWND hWnd = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_POPUP | TBS_VERT, 0, 0, 40, 200, NULL,
                                  NULL, ::GetModuleHandleA(NULL), NULL);
    EXPECT_EQ(hWnd, nullptr);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    if (hWnd)
        ::DestroyWindow(hWnd);
}

TEST(VerticalSlider, FailsTheDialogOfATemplateThatNamesIt) {
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    struct Row {
        const char* name;
        DWORD dwStyle;
        bool bMade;
    };
    const Row rows[] = {
        {"horizontal", WS_TABSTOP, true},
        {"vertical", WS_TABSTOP | TBS_VERT, false},
    };
    for (const Row& row : rows) {
        const OneSliderTemplate dlg(row.dwStyle);
        HWND hDlg =
            ::CreateDialogIndirectParamA(::GetModuleHandleA(NULL), dlg.Get(), NULL, &NoProc, 0);
        EXPECT_EQ(hDlg != nullptr, row.bMade) << row.name;
        if (hDlg) {
            EXPECT_NE(::GetDlgItem(hDlg, 1000), nullptr) << row.name;
            ::DestroyWindow(hDlg);
        }
    }
}

} // namespace
