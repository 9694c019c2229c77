// The program's dialogs on real windows: the main dialog opened modeless from
// its own template (and modally where the modal loop matters), driven with
// real button clicks, keys and system commands.
#include "app/resource.h"
#include "app/tavrelo_app.h"
#include "app/tavrelo_dlg.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pump.h"
#include "tests/support/slider_state.h"
#include "tests/support/windows_query.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using testsupport::DialogAnswerer;
using testsupport::PressButton;
using testsupport::PumpPending;
using testsupport::WindowText;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kOrange = RGB(255, 100, 0);
const COLORREF kSpring = RGB(0, 255, 100);
const COLORREF kViolet = RGB(100, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kWhite = RGB(255, 255, 255);

const int kOutputs[] = {IDC_OUT1, IDC_OUT2, IDC_OUT3, IDC_OUT4, IDC_OUT5, IDC_OUT6, IDC_OUT7};

// The trackbar class, as the program's entry point registers it.
const bool s_bCommonControls = [] {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    return ::InitCommonControlsEx(&icc) != FALSE;
}();

std::vector<COLORREF> Colors(const CUIntArray& a) {
    std::vector<COLORREF> v;
    for (int i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

class MainDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_bCommonControls);
        ASSERT_TRUE(m_dlg.Create(IDD_TAVRELO_DIALOG));
        PumpPending();
    }

    HWND Item(int nID) const { return ::GetDlgItem(m_dlg.m_hWnd, nID); }
    std::string Text(int nID) const { return WindowText(Item(nID)); }
    void SetText(int nID, const char* text) { ::SetDlgItemTextA(m_dlg.m_hWnd, nID, text); }
    void SetCheck(int nID, bool bChecked) {
        ::CheckDlgButton(m_dlg.m_hWnd, nID, bChecked ? BST_CHECKED : BST_UNCHECKED);
    }
    // A real click on a push button: the button sends BN_CLICKED itself.
    void Click(int nID) { ::SendMessageA(Item(nID), BM_CLICK, 0, 0); }
    int NumTics() const {
        return static_cast<int>(m_dlg.m_Slider.SendMessage(TBM_GETNUMTICS, 0, 0));
    }
    void AddMarker(float fValue) {
        auto* pMarker = new CSliderMarker;
        pMarker->m_fValue = fValue;
        m_dlg.m_Slider.InsertMarker(pMarker);
    }

    CTavreloDlg m_dlg;
};

TEST_F(MainDialog, OpensWithTheStartUpSettings) {
    EXPECT_EQ(Text(IDC_MIN), "0.0");
    EXPECT_EQ(Text(IDC_MAX), "100.0");
    EXPECT_EQ(Text(IDC_NUM_MARKERS), "3");
    EXPECT_EQ(::IsDlgButtonChecked(m_dlg.m_hWnd, IDC_INTEGERS), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(m_dlg.m_hWnd, IDC_COLORS), BST_UNCHECKED);
    for (int nID : kOutputs)
        EXPECT_EQ(Text(nID), "") << nID;
    EXPECT_EQ(::GetFocus(), Item(IDC_MIN));

    // The slider object has taken over the trackbar of the template.
    const CMarkerSliderCtrl& slider = m_dlg.m_Slider;
    EXPECT_EQ(CWnd::FromHandlePermanent(Item(IDC_SLIDER)), &slider);
    EXPECT_EQ(slider.GetMinRange(), 0.0f);
    EXPECT_EQ(slider.GetMaxRange(), 100.0f);
    EXPECT_EQ(NumTics(), 11);
    EXPECT_EQ(slider.m_nMaxMarkers, 3);
    EXPECT_FALSE(slider.m_bIntegers);
    EXPECT_FALSE(slider.m_bShowColors);

    // The About entry at the end of the system menu, after a separator.
    HMENU hMenu = ::GetSystemMenu(m_dlg.m_hWnd, FALSE);
    const int nLast = ::GetMenuItemCount(hMenu) - 1;
    ASSERT_GE(nLast, 1);
    EXPECT_EQ(::GetMenuItemID(hMenu, nLast), static_cast<UINT>(IDM_ABOUTBOX));
    char text[64] = {};
    ::GetMenuStringA(hMenu, static_cast<UINT>(nLast), text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Tavrelo...");
    EXPECT_NE(::GetMenuState(hMenu, static_cast<UINT>(nLast - 1), MF_BYPOSITION) & MF_SEPARATOR,
              0u);

    // Both icons and the drag icon are the program's icon.
    HICON hIcon = ::LoadIconA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(hIcon, nullptr);
    const LRESULT icon = reinterpret_cast<LRESULT>(hIcon);
    EXPECT_EQ(::SendMessageA(m_dlg.m_hWnd, WM_GETICON, ICON_BIG, 0), icon);
    EXPECT_EQ(::SendMessageA(m_dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0), icon);
    EXPECT_EQ(::SendMessageA(m_dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0), icon);
}

struct ApplyRow {
    const char* name;
    const char* min;
    const char* max;
    const char* markers;
    bool bIntegers;
    bool bColors;
    float expMin;
    float expMax;
    int expTics; // TBM_GETNUMTICS on the native range 0 to 100
    int expMaxMarkers;
    std::vector<COLORREF> expColors;
};

TEST_F(MainDialog, UpdateSliderAppliesTheInputs) {
    const std::vector<COLORREF> four = {kRed, kGreen, kBlue, kOrange};
    const std::vector<COLORREF> palette = {kRed,    kGreen,  kBlue,   kOrange,
                                           kSpring, kViolet, kYellow, kWhite};
    const ApplyRow rows[] = {
        // Tick frequencies 5, 1, 7, 3, 10 give 21, 101, 16, 35, 11 ticks.
        {"swapped_bounds", "10", "0", "3", false, false, 0.0f, 10.0f, 21, 3, four},
        {"width_seven", "0", "7", "3", false, false, 0.0f, 7.0f, 101, 3, four},
        {"width_fourteen", "0", "14", "3", false, false, 0.0f, 14.0f, 16, 3, four},
        {"width_truncated_to_nine", "0.5", "10.4", "3", false, false, 0.5f, 10.4f, 35, 3, four},
        {"equal_bounds", "10", "10", "3", false, false, 10.0f, 10.0f, 11, 3, four},
        {"min_without_a_number", "abc", "50", "3", false, false, 0.0f, 50.0f, 11, 3, four},
        {"integers_and_colors_no_markers",
         "0",
         "100",
         "0",
         true,
         true,
         0.0f,
         100.0f,
         11,
         0,
         {kRed}},
        {"seven_markers_whole_palette", "0", "100", "7", false, true, 0.0f, 100.0f, 11, 7, palette},
        {"nine_markers_palette_repeats",
         "-20",
         "20",
         "9",
         true,
         false,
         -20.0f,
         20.0f,
         11,
         9,
         {kRed, kGreen, kBlue, kOrange, kSpring, kViolet, kYellow, kWhite, kRed, kGreen}},
        {"negative_count_no_colour", "0", "100", "-2", false, true, 0.0f, 100.0f, 11, -2, {}},
    };
    CMarkerSliderCtrl& slider = m_dlg.m_Slider;
    for (const ApplyRow& r : rows) {
        SCOPED_TRACE(r.name);
        SetText(IDC_MIN, r.min);
        SetText(IDC_MAX, r.max);
        SetText(IDC_NUM_MARKERS, r.markers);
        SetCheck(IDC_INTEGERS, r.bIntegers);
        SetCheck(IDC_COLORS, r.bColors);
        PumpPending();
        ASSERT_FALSE(::GetUpdateRect(slider.m_hWnd, NULL, FALSE));

        Click(IDC_UPDATE_SLIDER);

        EXPECT_EQ(slider.GetMinRange(), r.expMin);
        EXPECT_EQ(slider.GetMaxRange(), r.expMax);
        EXPECT_EQ(NumTics(), r.expTics);
        EXPECT_EQ(slider.m_bIntegers, r.bIntegers ? TRUE : FALSE);
        EXPECT_EQ(slider.m_bShowColors, r.bColors ? TRUE : FALSE);
        EXPECT_EQ(slider.m_nMaxMarkers, r.expMaxMarkers);
        EXPECT_EQ(Colors(slider.m_Colors), r.expColors);
        // The layout is stale and the whole slider waits for its repaint.
        EXPECT_FALSE(slider.m_bLayoutValid);
        RECT rcUpdate;
        EXPECT_TRUE(::GetUpdateRect(slider.m_hWnd, &rcUpdate, FALSE));
        RECT rcClient;
        ::GetClientRect(slider.m_hWnd, &rcClient);
        EXPECT_TRUE(::EqualRect(&rcUpdate, &rcClient));
        // The fields keep the text as typed.
        EXPECT_EQ(Text(IDC_MIN), r.min);
        EXPECT_EQ(Text(IDC_MAX), r.max);
    }
}

// A range the slider cannot map is reported as a field the data exchange
// cannot read: the message, then the focus on the field to correct with its
// text selected; the slider stays as it was (range, tick frequency, modes,
// count, colours), with nothing to lay out or repaint.
TEST_F(MainDialog, RangeTheSliderCannotMapIsReportedNothingApplied) {
    struct Row {
        const char* name;
        const char* min;
        const char* max;
        int nField;
    };
    const Row rows[] = {
        {"max_beyond_float", "0", "1e39", IDC_MAX},
        {"min_beyond_float_swapped", "1e39", "5", IDC_MIN},
        {"too_far_apart", "-3e38", "3e38", IDC_MAX},
    };
    CMarkerSliderCtrl& slider = m_dlg.m_Slider;
    // Applied first: 0 to 14 (frequency 7: 16 ticks), integers, bands, room
    // for two markers.
    SetText(IDC_MIN, "0");
    SetText(IDC_MAX, "14");
    SetText(IDC_NUM_MARKERS, "2");
    SetCheck(IDC_INTEGERS, true);
    SetCheck(IDC_COLORS, true);
    Click(IDC_UPDATE_SLIDER);
    ASSERT_EQ(NumTics(), 16);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetText(IDC_MIN, r.min);
        SetText(IDC_MAX, r.max);
        SetText(IDC_NUM_MARKERS, "5");
        SetCheck(IDC_INTEGERS, false);
        SetCheck(IDC_COLORS, false);
        slider.UpdateWindow();
        ASSERT_TRUE(slider.m_bLayoutValid);
        {
            DialogAnswerer answer([](HWND h) { PressButton(h, IDOK); });
            Click(IDC_UPDATE_SLIDER);
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_EQ(answer.Texts()[0],
                      "Please enter bounds between -3.4e38 and 3.4e38, at most 3.4e38 apart.");
        }
        EXPECT_EQ(::GetFocus(), Item(r.nField));
        DWORD start = 99, end = 99;
        ::SendMessageA(Item(r.nField), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(r.nField == IDC_MIN ? r.min : r.max).size());

        EXPECT_EQ(slider.GetMinRange(), 0.0f);
        EXPECT_EQ(slider.GetMaxRange(), 14.0f);
        EXPECT_EQ(NumTics(), 16);
        EXPECT_TRUE(slider.m_bIntegers);
        EXPECT_TRUE(slider.m_bShowColors);
        EXPECT_EQ(slider.m_nMaxMarkers, 2);
        EXPECT_EQ(Colors(slider.m_Colors), (std::vector<COLORREF>{kRed, kGreen, kBlue}));
        EXPECT_TRUE(slider.m_bLayoutValid);
        EXPECT_FALSE(::GetUpdateRect(slider.m_hWnd, NULL, FALSE));
        EXPECT_EQ(Text(IDC_MIN), r.min);
        EXPECT_EQ(Text(IDC_MAX), r.max);
    }
}

// A negative marker count gives no band a colour: with bands on, the channel
// keeps its window colour where the band would be red.
TEST_F(MainDialog, NegativeMarkerCountPaintsNoBandColour) {
    CMarkerSliderCtrl& slider = m_dlg.m_Slider;
    RECT rcChannel;
    ::SendMessageA(slider.m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rcChannel));
    const int x = (rcChannel.left + rcChannel.right) / 2, y = rcChannel.top + 4;
    SetCheck(IDC_COLORS, true);
    for (const auto& [count, colour] :
         {std::pair<const char*, COLORREF>{"0", kRed}, {"-1", ::GetSysColor(COLOR_WINDOW)}}) {
        SCOPED_TRACE(count);
        SetText(IDC_NUM_MARKERS, count);
        Click(IDC_UPDATE_SLIDER);
        slider.UpdateWindow();
        EXPECT_EQ(testsupport::WindowPixel(slider.m_hWnd, x, y), colour);
    }
}

TEST_F(MainDialog, MarkerCountThatIsNotAnIntegerIsReportedTheRestApplied) {
    const char* const texts[] = {"", "abc", "2.5"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("count text \"") + text + "\"");
        SetText(IDC_MIN, "5");
        SetText(IDC_MAX, "20");
        SetText(IDC_NUM_MARKERS, text);
        SetCheck(IDC_COLORS, true);
        {
            DialogAnswerer answer([](HWND h) { PressButton(h, IDOK); });
            Click(IDC_UPDATE_SLIDER);
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_EQ(answer.Texts()[0], "Please enter an integer.");
        }
        EXPECT_EQ(::GetFocus(), Item(IDC_NUM_MARKERS));
        DWORD start = 99, end = 99;
        ::SendMessageA(Item(IDC_NUM_MARKERS), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(text).size());

        // The range, frequency (w = 15: 5) and switches are applied, with the
        // previous count of 3.
        const CMarkerSliderCtrl& slider = m_dlg.m_Slider;
        EXPECT_EQ(slider.GetMinRange(), 5.0f);
        EXPECT_EQ(slider.GetMaxRange(), 20.0f);
        EXPECT_EQ(NumTics(), 21);
        EXPECT_TRUE(slider.m_bShowColors);
        EXPECT_EQ(slider.m_nMaxMarkers, 3);
        EXPECT_EQ(slider.m_Colors.GetSize(), 4);
        EXPECT_EQ(Text(IDC_NUM_MARKERS), text);
    }
}

TEST_F(MainDialog, UpdateShowsMarkersInListOrderInTheAppliedMode) {
    std::vector<std::string> texts;
    auto outputs = [&] {
        texts.clear();
        for (int nID : kOutputs)
            texts.push_back(Text(nID));
        return texts;
    };
    for (int nID : kOutputs)
        SetText(nID, "x");

    // Integer mode applied, then the box cleared again without applying.
    SetCheck(IDC_INTEGERS, true);
    Click(IDC_UPDATE_SLIDER);
    SetCheck(IDC_INTEGERS, false);
    AddMarker(40.25f);
    AddMarker(2.5f);
    AddMarker(10.0f);
    // An in-place change past a neighbour: list order is 90, 10, 40.25.
    GetState(m_dlg.m_Slider).core.GetMarkerAt(0)->m_fValue = 90.0f;

    Click(IDC_UPDATE);
    EXPECT_EQ(outputs(), (std::vector<std::string>{"90", "10", "40", "", "", "", ""}));

    // One-decimal mode applied, the box ticked again without applying.
    Click(IDC_UPDATE_SLIDER);
    SetCheck(IDC_INTEGERS, true);
    AddMarker(2.5f);
    Click(IDC_UPDATE);
    EXPECT_EQ(outputs(), (std::vector<std::string>{"2.5", "90.0", "10.0", "40.3", "", "", ""}));

    // More markers than fields: the first seven of them.
    for (int i = 0; i < 5; ++i)
        AddMarker(static_cast<float>(95 + i));
    ASSERT_EQ(m_dlg.m_Slider.GetMarkerCount(), 9);
    Click(IDC_UPDATE);
    EXPECT_EQ(outputs(),
              (std::vector<std::string>{"2.5", "90.0", "10.0", "40.3", "95.0", "96.0", "97.0"}));
    // The outputs go to the fields only: the members hold what the last
    // reading exchange ("Update Slider") found there.
    EXPECT_EQ(m_dlg.m_strOut[0], "90");
    EXPECT_EQ(m_dlg.m_strOut[3], "");
}

TEST_F(MainDialog, SystemMenuOpensTheAboutBoxOtherCommandsAsUsual) {
    // As in the program, the dialog is the application's main window, which
    // owns the About box.
    theApp.m_pMainWnd = &m_dlg;
    HWND hOwner = NULL;
    bool bVersionShown = false;
    {
        DialogAnswerer answer([&](HWND h) {
            hOwner = ::GetWindow(h, GW_OWNER);
            bVersionShown = ::FindWindowExA(h, NULL, "Static", "Tavrelo Version 1.0") != NULL;
            PressButton(h, IDOK);
        });
        ::SendMessageA(m_dlg.m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Captions()[0], "About Tavrelo");
    }
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(hOwner, m_dlg.m_hWnd);
    EXPECT_TRUE(bVersionShown);

    ::SendMessageA(m_dlg.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(::IsIconic(m_dlg.m_hWnd));
    ::SendMessageA(m_dlg.m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsIconic(m_dlg.m_hWnd));
}

// Modal runs: what happens to a field's Enter key depends on the modal loop.
TEST(MainDialogModal, EnterInAFieldEndsThroughOkOnlyWithAValidCount) {
    struct Row {
        const char* name;
        const char* markers;
        INT_PTR expResult;
        int expMessages; // the main dialog, then any message box
    };
    const Row rows[] = {
        {"valid_count_closes", "5", IDOK, 1},
        {"invalid_count_stays_open", "x", IDCANCEL, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CTavreloDlg dlg;
        HWND hMain = NULL;
        DialogAnswerer answer([&](HWND h) {
            if (hMain == NULL) {
                hMain = h;
                ::SetDlgItemTextA(h, IDC_MAX, "50");
                ::SetDlgItemTextA(h, IDC_NUM_MARKERS, r.markers);
                HWND hEdit = ::GetDlgItem(h, IDC_MIN);
                ::SetFocus(hEdit);
                ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
                ::PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0);
            } else {
                // The message box: answer it; the dialog is still open, so
                // leave it with Cancel.
                PressButton(h, IDOK);
                ::PostMessageA(hMain, WM_COMMAND, IDCANCEL, 0);
            }
        });
        EXPECT_EQ(dlg.DoModal(), r.expResult);
        ASSERT_EQ(answer.Count(), r.expMessages);
        if (r.expMessages > 1) {
            EXPECT_EQ(answer.Texts()[1], "Please enter an integer.");
        }
        // The fields were read, but nothing was applied to the slider.
        EXPECT_EQ(dlg.m_strMax, "50");
        EXPECT_EQ(dlg.m_Slider.GetMaxRange(), 100.0f);
    }
}

TEST(Application, RunsTheDialogAsMainWindowCentredThenEnds) {
    HWND hDialog = NULL;
    HWND hMainWnd = NULL;
    HWND hOwner = reinterpret_cast<HWND>(1);
    RECT rcDialog = {};
    {
        DialogAnswerer answer([&](HWND h) {
            hDialog = h;
            hMainWnd = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : NULL;
            hOwner = ::GetWindow(h, GW_OWNER);
            ::GetWindowRect(h, &rcDialog);
            PressButton(h, IDCANCEL);
        });
        EXPECT_FALSE(theApp.InitInstance());
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Captions()[0], "Tavrelo");
    }
    EXPECT_EQ(hMainWnd, hDialog);
    EXPECT_EQ(hOwner, HWND(NULL));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);

    RECT rcWork;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    // Centres agree to the pixel a halving truncates.
    EXPECT_LE(std::abs((rcDialog.left + rcDialog.right) - (rcWork.left + rcWork.right)), 1);
    EXPECT_LE(std::abs((rcDialog.top + rcDialog.bottom) - (rcWork.top + rcWork.bottom)), 1);
}

} // namespace
