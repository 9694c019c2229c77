// Right-click editing on the real trackbar under Wine: the value dialog and
// Wine's colour chooser are run modally by the handler and answered from
// their own message loops.
#include "slider/slider_resource.h"
#include "tests/slider/slider_harness.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/message_sequence.h"
#include "tests/support/pump.h"
#include "tests/support/windows_query.h"

#include <colordlg.h>

#include <cstdio>
#include <string>

using testsupport::DialogAnswerer;
using testsupport::PressButton;
using testsupport::SetControlText;

// The value dialog is owned by, and centred over, the main window.
CWinApp theApp;

namespace {

// Types text and presses OK later, from the dialog's own loop: it is taken
// only if the dialog is still running then.
void PostValueAndOk(HWND hDlg, const char* text) {
    SetControlText(hDlg, IDC_VALUE, text);
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
}

bool IsMessageBox(HWND hDlg) {
    return ::GetDlgItem(hDlg, 0xFFFF) != NULL;
}

std::string FieldText(HWND hDlg, int nID) {
    return testsupport::WindowText(::GetDlgItem(hDlg, nID));
}

// The selection of an edit field as "start-end".
std::string Selection(HWND hDlg, int nID) {
    DWORD start = 0, end = 0;
    ::SendDlgItemMessageA(hDlg, nID, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                          reinterpret_cast<LPARAM>(&end));
    return std::to_string(start) + "-" + std::to_string(end);
}

// The colour a chooser shows in its red, green and blue fields.
COLORREF ChooserColor(HWND hDlg) {
    const auto field = [hDlg](int nID) {
        BOOL bOk = FALSE;
        const UINT n = ::GetDlgItemInt(hDlg, nID, &bOk, FALSE);
        return bOk ? static_cast<BYTE>(n) : static_cast<BYTE>(0);
    };
    return RGB(field(COLOR_RED), field(COLOR_GREEN), field(COLOR_BLUE));
}

void SetChooserColor(HWND hDlg, COLORREF clr) {
    ::SetDlgItemInt(hDlg, COLOR_RED, GetRValue(clr), FALSE);
    ::SetDlgItemInt(hDlg, COLOR_GREEN, GetGValue(clr), FALSE);
    ::SetDlgItemInt(hDlg, COLOR_BLUE, GetBValue(clr), FALSE);
}

// The real pointer stays where SetUp parked it, and the right clicks are
// sent to the slider: the clicks need no pointer on the slider, and the tip
// goes beside the pointer wherever it is. A real pointer moved for each
// click was taken back now and then, in the middle of a click, by the
// desktop's late report of the previous click's place; a pointer that does
// not move gets no such report.
class RightClick : public slidertest::MouseOnSlider {
protected:
    void SetUp() override {
        MouseOnSlider::SetUp();
        theApp.m_pMainWnd = dialog.get();
        slider->UpdateWindow();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        MouseOnSlider::TearDown();
    }

    // Releases the right button at pt (client coordinates); returns once the
    // handler has returned, dialogs closed.
    void Click(CPoint pt) { slider->SendMessage(WM_RBUTTONUP, 0, PointParam(pt)); }

    // Where the tip goes: beside the parked pointer, which must still be there.
    CPoint TipAnchor() const {
        POINT cur = {0, 0};
        EXPECT_TRUE(::GetCursorPos(&cur) && CPoint(cur) == m_ptParked)
            << "the pointer left its parking place, to (" << cur.x << ", " << cur.y << ")";
        return AnchorAt(m_ptParked);
    }

    // Whether the whole client area waits for a repaint.
    bool WholeClientInvalid() const {
        CRect rcUpdate;
        ::GetUpdateRect(slider->m_hWnd, &rcUpdate, FALSE);
        return rcUpdate == GetState(*slider).m_rcClient;
    }
    void Validate() { ::ValidateRect(slider->m_hWnd, NULL); }

    COLORREF ScreenPixel(int x, int y) {
        slider->UpdateWindow();
        return testsupport::WindowPixel(slider->m_hWnd, x, y);
    }
};

} // namespace

// ---- the value dialog ----------------------------------------------------

TEST_F(RightClick, TypedValueInsideTheRangeMovesTheMarker) {
    struct Case {
        const char* typed;
        float expected;
        const char* tip;
    };
    const Case cases[] = {
        {"42.5", 42.5f, "42.5"},
        {"  7  ", 7.0f, "7.0"},
        {"0", 0.0f, "0.0"},       // exactly m_fMin
        {"100", 100.0f, "100.0"}, // exactly m_fMax
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        slider->ResetMarkers();
        CSliderMarker* pMarker = slider->Add(50.0f);
        EditState(*slider).m_rcHover = CRect(1, 2, 3, 4);
        const CPoint pt = OnMarker(50.0f);
        HWND hSeen = NULL;
        std::string shown;
        CSliderMarker* pEditing = nullptr;
        DialogAnswerer answer([&](HWND h) {
            hSeen = h;
            shown = FieldText(h, IDC_VALUE);
            pEditing = GetState(*slider).m_pEditMarker;
            SetControlText(h, IDC_VALUE, c.typed);
            PressButton(h, IDOK);
        });
        Validate();
        Click(pt);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_FALSE(::IsWindow(hSeen));
        EXPECT_EQ(shown, "50") << "the field opens with the marker's value";
        EXPECT_EQ(pEditing, pMarker) << "m_pEditMarker names it while the dialog is open";
        EXPECT_EQ(GetState(*slider).m_pEditMarker, nullptr);
        EXPECT_TRUE(GetState(*slider).m_rcHover.IsRectNull());

        ASSERT_EQ(slider->GetMarkerCount(), 1);
        EXPECT_EQ(pMarker->m_fValue, c.expected);
        CSliderMarker placed;
        placed.m_fValue = c.expected;
        slider->CalcMarkerRects(&placed);
        EXPECT_EQ(CRect(pMarker->m_rcBody), CRect(placed.m_rcBody)) << "rectangles recomputed";
        EXPECT_EQ(CRect(pMarker->m_rcLeftPoint), CRect(placed.m_rcLeftPoint));

        EXPECT_TRUE(WholeClientInvalid());
        const int y = (GetState(*slider).m_rcThumb.top + GetState(*slider).m_rcChannel.bottom) / 2;
        EXPECT_EQ(ScreenPixel(MarkerColumn(c.expected) - 6, y), ::GetSysColor(COLOR_3DLIGHT))
            << "the marker is drawn at its new column";

        EXPECT_TRUE(GetState(*slider).m_Tip.IsWindowVisible());
        EXPECT_EQ(std::string(GetState(*slider).m_Tip.GetLastText()), c.tip);
        EXPECT_EQ(GetState(*slider).m_Tip.GetLastPos(), TipAnchor());
    }
}

// The field shows 6 significant digits: 120354.6 reads "120355". OK on the
// text the dialog showed keeps the marker's value exactly; only a different
// text is read as a new value.
TEST_F(RightClick, OkOnTheShownTextKeepsTheExactValue) {
    struct Case {
        const char* name;
        const char* typed;  // nullptr: nothing typed
        bool bRefusedFirst; // "300000" refused before, the field restored
        float expected;
    };
    const Case cases[] = {
        {"nothing typed", nullptr, false, 120354.6f},
        {"the shown text typed again", "120355", false, 120354.6f},
        {"another text for the shown number", "120355.0", false, 120355.0f},
        {"a new value", "120354.7", false, 120354.7f},
        {"OK on the text restored after a refusal", nullptr, true, 120354.6f},
    };
    slider->SetRanges(0.0f, 200000.0f);
    slider->RecalcLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->ResetMarkers();
        CSliderMarker* pMarker = slider->Add(120354.6f);
        std::string shown, restored;
        DialogAnswerer answer([&](HWND h) {
            shown = FieldText(h, IDC_VALUE);
            if (c.bRefusedFirst) {
                SetControlText(h, IDC_VALUE, "300000");
                PressButton(h, IDOK);
                restored = FieldText(h, IDC_VALUE);
                ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(h, IDOK)));
                return;
            }
            if (c.typed)
                SetControlText(h, IDC_VALUE, c.typed);
            PressButton(h, IDOK);
        });
        Click(OnMarker(120354.6f));
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(shown, "120355");
        if (c.bRefusedFirst) {
            EXPECT_EQ(restored, "120355");
        }
        ASSERT_EQ(slider->GetMarkerCount(), 1);
        EXPECT_EQ(pMarker->m_fValue, c.expected);
    }
}

// Both dialogs are owned by, and centred over, the slider's own top-level
// window, which they disable while up: also when the program's main window
// is another window, and when there is none (a program with a WinMain of its
// own). The slider's window lies away from the work area's centre, where an
// unowned dialog would go.
TEST_F(RightClick, DialogsBelongToTheSlidersWindow) {
    slider->Add(50.0f);
    slider->m_bShowColors = TRUE;
    CRect rcHost;
    dialog->GetWindowRect(&rcHost);
    dialog->SetWindowPos(NULL, 250 - rcHost.Width() / 2, 300 - rcHost.Height() / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog->GetWindowRect(&rcHost);
    // Another top-level window, centred on the work area.
    CDialog other(IDD_SLIDER_HOST);
    ASSERT_TRUE(other.Create(IDD_SLIDER_HOST));
    other.ShowWindow(SW_SHOWNOACTIVATE);
    struct Row {
        const char* name;
        CPoint click;
        CWnd* pMainWnd;
    };
    const CPoint ptMarker = OnMarker(50.0f);
    const CPoint ptBand(Column(20.0f), ptMarker.y);
    for (const Row& row : {Row{"value dialog, no main window", ptMarker, nullptr},
                           Row{"value dialog, another main window", ptMarker, &other},
                           Row{"colour chooser, no main window", ptBand, nullptr},
                           Row{"colour chooser, another main window", ptBand, &other}}) {
        SCOPED_TRACE(row.name);
        theApp.m_pMainWnd = row.pMainWnd;
        CRect rcDlg;
        HWND hOwner = NULL;
        LONG style = 0;
        bool bHostEnabled = true, bOtherEnabled = false;
        DialogAnswerer answer([&](HWND h) {
            ::GetWindowRect(h, &rcDlg);
            hOwner = ::GetWindow(h, GW_OWNER);
            style = ::GetWindowLongA(h, GWL_STYLE);
            bHostEnabled = ::IsWindowEnabled(dialog->m_hWnd) != FALSE;
            bOtherEnabled = ::IsWindowEnabled(other.m_hWnd) != FALSE;
            PressButton(h, IDCANCEL);
        });
        Click(row.click);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(hOwner, dialog->m_hWnd);
        EXPECT_LE(std::abs((rcDlg.left + rcDlg.right) - (rcHost.left + rcHost.right)), 1);
        EXPECT_LE(std::abs((rcDlg.top + rcDlg.bottom) - (rcHost.top + rcHost.bottom)), 1);
        EXPECT_FALSE(bHostEnabled) << "the slider's window is disabled while the dialog is up";
        EXPECT_TRUE(bOtherEnabled);
        EXPECT_TRUE(::IsWindowEnabled(dialog->m_hWnd)) << "and enabled again after";
        if (row.click == ptMarker) {
            EXPECT_EQ(style & WS_CAPTION, 0);
            EXPECT_EQ(style & WS_SYSMENU, 0);
        }
    }
    theApp.m_pMainWnd = dialog.get();
}

// While the value dialog is up, the slider takes no pointer input (a host
// program may still send it some): a second right click opens no second
// dialog, no hover step runs, and a press neither places nor moves a marker,
// so OK on the one dialog edits its marker.
TEST_F(RightClick, NoPointerInputUnderTheDialog) {
    slider->m_nMaxMarkers = 5;
    slider->Add(20.0f);
    CSliderMarker* pEdited = slider->Add(50.0f);
    slider->Add(80.0f);
    const auto send = [&](UINT message, UINT nFlags, CPoint pt) {
        slider->SendMessage(message, nFlags, PointParam(pt));
    };
    const CPoint ptFree(Column(65.0f), TrackRow());
    bool bTip = true, bTimer = true, bCaptured = true;
    CSliderMarker* pEditing = nullptr;
    std::vector<float> valuesUnder;
    DialogAnswerer answer([&](HWND h) {
        if (answer.Count() > 1) {
            PressButton(h, IDCANCEL); // a second dialog: closed at once
            return;
        }
        send(WM_RBUTTONUP, 0, OnMarker(80.0f));
        send(WM_MOUSEMOVE, 0, OnMarker(20.0f));
        slider->SendMessage(WM_TIMER, 2, 0);
        bTip = GetState(*slider).m_Tip.IsWindowVisible() != FALSE;
        bTimer = ::KillTimer(slider->m_hWnd, 2) != FALSE;
        send(WM_LBUTTONDOWN, MK_LBUTTON, ptFree);
        send(WM_LBUTTONUP, 0, ptFree);
        send(WM_LBUTTONDOWN, MK_LBUTTON, OnMarker(50.0f));
        send(WM_MOUSEMOVE, MK_LBUTTON, ptFree);
        bCaptured = ::GetCapture() == slider->m_hWnd;
        send(WM_LBUTTONUP, 0, ptFree);
        valuesUnder = Values();
        pEditing = GetState(*slider).m_pEditMarker;
        SetControlText(h, IDC_VALUE, "30");
        PressButton(h, IDOK);
    });
    Click(OnMarker(50.0f));
    EXPECT_EQ(answer.Count(), 1) << "one dialog at a time";
    EXPECT_FALSE(bTip);
    EXPECT_FALSE(bTimer);
    EXPECT_FALSE(bCaptured);
    EXPECT_EQ(valuesUnder, (std::vector<float>{20.0f, 50.0f, 80.0f}));
    EXPECT_EQ(pEditing, pEdited);
    EXPECT_EQ(Values(), (std::vector<float>{20.0f, 30.0f, 80.0f})) << "the OK is kept";
}

// A refused value leaves the dialog running: a value typed afterwards and
// confirmed from the dialog's loop is taken.
TEST_F(RightClick, NumberOutsideTheRangeBringsBackThePreviousValue) {
    for (const char* typed : {"100.1", "-0.1", "1e9"}) {
        SCOPED_TRACE(typed);
        slider->ResetMarkers();
        CSliderMarker* pMarker = slider->Add(50.0f);
        std::string text, selection;
        int nFocus = 0;
        DialogAnswerer answer([&](HWND h) {
            SetControlText(h, IDC_VALUE, typed);
            PressButton(h, IDOK);
            text = FieldText(h, IDC_VALUE);
            selection = Selection(h, IDC_VALUE);
            nFocus = ::GetDlgCtrlID(::GetFocus());
            PostValueAndOk(h, "30");
        });
        Click(OnMarker(50.0f));
        EXPECT_EQ(answer.Count(), 1) << "no message box";
        EXPECT_EQ(text, "50");
        EXPECT_EQ(selection, "0-2") << "the previous value selected";
        EXPECT_EQ(nFocus, IDC_VALUE);
        EXPECT_EQ(pMarker->m_fValue, 30.0f) << "the dialog stayed open";
    }
}

TEST_F(RightClick, LettersGiveTheMessageOnce) {
    CSliderMarker* pMarker = slider->Add(50.0f);
    std::string selection;
    DialogAnswerer answer([&](HWND h) {
        if (IsMessageBox(h)) {
            PressButton(h, IDOK);
            return;
        }
        SetControlText(h, IDC_VALUE, "abc");
        PressButton(h, IDOK);
        selection = Selection(h, IDC_VALUE);
        PostValueAndOk(h, "12");
    });
    Click(OnMarker(50.0f));
    ASSERT_EQ(answer.Count(), 2) << "the value dialog and one message box";
    EXPECT_EQ(answer.Texts()[1], "Please enter a number.");
    EXPECT_EQ(selection, "0-3") << "the text selected";
    EXPECT_EQ(pMarker->m_fValue, 12.0f) << "the dialog stayed open";
}

TEST_F(RightClick, CancelChangesNothing) {
    CSliderMarker* pMarker = slider->Add(50.0f);
    const CRect rcBody(pMarker->m_rcBody);
    DialogAnswerer answer([&](HWND h) {
        SetControlText(h, IDC_VALUE, "20");
        PressButton(h, IDCANCEL);
    });
    Click(OnMarker(50.0f));
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(pMarker->m_fValue, 50.0f);
    EXPECT_EQ(CRect(pMarker->m_rcBody), rcBody);
    EXPECT_EQ(GetState(*slider).m_pEditMarker, nullptr);
    EXPECT_FALSE(GetState(*slider).m_Tip.IsWindowVisible());
}

// The trackbar's own handling of the release (here the default window
// procedure's context-menu request) comes after the dialog has gone.
TEST_F(RightClick, DefaultHandlingComesLastOfAll) {
    slider->Add(50.0f);
    slider->m_bShowColors = TRUE;
    const CPoint points[] = {OnMarker(50.0f),
                             CPoint(Column(20.0f), GetState(*slider).m_rcChannel.top + 4)};
    for (const CPoint& pt : points) {
        SCOPED_TRACE(pt.x);
        HWND hDlg = NULL;
        DialogAnswerer answer([&](HWND h) {
            hDlg = h;
            PressButton(h, IDCANCEL);
        });
        std::vector<std::string> recorded;
        {
            testsupport::MessageRecorder recorder;
            slidertest::TrackbarWitness witness(*slider, [] { return std::string(); });
            Click(pt);
            recorded =
                testsupport::SequenceOf(recorder, {{slider->m_hWnd, "slider"}, {hDlg, "dialog"}});
        }
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_TRUE(
            testsupport::SequenceIs(recorded, {"slider WM_RBUTTONUP", "dialog WM_DESTROY",
                                               "trackbar WM_RBUTTONUP", "slider WM_CONTEXTMENU"}));
    }
}

// A hover that was waiting for its delay, or whose tip is on show, neither
// shows a tip nor holds the pointer while a dialog is open.
TEST_F(RightClick, HoverStopsWhileADialogIsOpen) {
    slider->Add(50.0f);
    slider->m_bShowColors = TRUE;
    const CPoint ptMarker = OnMarker(50.0f);
    const CPoint ptBand(Column(20.0f), ptMarker.y);
    struct Row {
        const char* name;
        CPoint click;
        bool bTipShown; // the hover delay has passed before the click
    };
    for (const Row& row : {Row{"value dialog, waiting", ptMarker, false},
                           Row{"value dialog, tip shown", ptMarker, true},
                           Row{"colour chooser, tip shown", ptBand, true}}) {
        SCOPED_TRACE(row.name);
        slider->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptMarker.x, ptMarker.y));
        if (row.bTipShown) {
            slider->SendMessage(WM_TIMER, 2, 0);
            ASSERT_TRUE(GetState(*slider).m_Tip.IsWindowVisible());
        }
        bool bCaptured = true, bTimerRunning = true;
        DialogAnswerer answer([&](HWND h) {
            bCaptured = ::GetCapture() == slider->m_hWnd;
            bTimerRunning = ::KillTimer(slider->m_hWnd, 2) != FALSE;
            PressButton(h, IDCANCEL);
        });
        Click(row.click);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_FALSE(bCaptured);
        EXPECT_FALSE(bTimerRunning);
    }
}

// The left button held on a marker (or on free space, a new marker
// pending) when a right click opens a dialog: the press ends before the
// dialog opens, no timer (the trackbar's own included, real or sent) shows
// the tip over the dialog or takes the pointer, and once the dialog has
// closed a movement with no button down drags nothing.
TEST_F(RightClick, LeftPressHeldEndsBeforeTheDialog) {
    slider->m_nMaxMarkers = 3;
    slider->m_bShowColors = TRUE;
    slider->Add(50.0f);
    const CPoint ptMarker = OnMarker(50.0f);
    const CPoint ptFree(Column(20.0f), ptMarker.y);
    struct Row {
        const char* name;
        CPoint press;
        CPoint click;
    };
    for (const Row& row : {Row{"grab, value dialog", ptMarker, ptMarker},
                           Row{"grab, colour chooser", ptMarker, ptFree},
                           Row{"pending, value dialog", ptFree, ptMarker}}) {
        SCOPED_TRACE(row.name);
        slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.press.x, row.press.y));
        bool bTip = true, bCaptured = true, bPress = true;
        DialogAnswerer answer([&](HWND h) {
            testsupport::PumpUntil([] { return false; }, 700); // real timers run
            for (WPARAM nID : {1u, 2u})
                slider->SendMessage(WM_TIMER, nID, 0);
            bTip = ::IsWindowVisible(GetState(*slider).m_Tip.m_hWnd) != FALSE;
            bCaptured = ::GetCapture() == slider->m_hWnd;
            bPress = GetState(*slider).m_pTrackMarker != nullptr ||
                     GetState(*slider).m_pNewMarker != nullptr;
            PressButton(h, IDCANCEL);
        });
        Click(row.click);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_FALSE(bTip);
        EXPECT_FALSE(bCaptured);
        EXPECT_FALSE(bPress);
        EXPECT_FALSE(::KillTimer(slider->m_hWnd, 1)) << "the trackbar's press ended";

        const CPoint ptAway(Column(70.0f), ptMarker.y);
        slider->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptAway.x, ptAway.y));
        slider->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptAway.x, ptAway.y));
        EXPECT_EQ(slider->GetMarkerValues(), std::vector<float>{50.0f});
    }
}

// A layout inside the dialog's loop (here a range change) deletes the
// edited marker: OK then stores nothing.
TEST_F(RightClick, MarkerDeletedWhileTheDialogIsOpen) {
    slider->Add(20.0f);
    slider->Add(50.0f);
    DialogAnswerer answer([&](HWND h) {
        slider->SetRanges(0.0f, 30.0f);
        slider->Invalidate();
        slider->UpdateWindow();
        SetControlText(h, IDC_VALUE, "25");
        PressButton(h, IDOK);
    });
    Click(OnMarker(50.0f));
    ASSERT_EQ(answer.Count(), 1);
    ASSERT_EQ(slider->GetMarkerCount(), 1);
    EXPECT_EQ(slider->GetMarkerValues(), std::vector<float>({20.0f}));
    EXPECT_EQ(GetState(*slider).m_pEditMarker, nullptr);
    EXPECT_FALSE(GetState(*slider).m_Tip.IsWindowVisible());
}

// ---- the colour chooser --------------------------------------------------

TEST_F(RightClick, ChosenColourLandsInTheBandUnderThePointer) {
    const COLORREF c0 = RGB(200, 10, 10), c1 = RGB(10, 200, 10), c2 = RGB(10, 10, 200);
    const COLORREF chosen = RGB(12, 34, 56);
    struct Case {
        float v; // pointer value of the click
        int band;
    };
    const Case cases[] = {{10.0f, 0}, {40.0f, 1}, {80.0f, 2}};
    slider->Add(20.0f);
    slider->Add(60.0f);
    slider->m_bShowColors = TRUE;
    const int y = GetState(*slider).m_rcChannel.top + 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        slider->m_Colors.RemoveAll();
        for (COLORREF clr : {c0, c1, c2})
            slider->m_Colors.Add(clr);
        COLORREF initial = CLR_INVALID;
        DialogAnswerer answer([&](HWND h) {
            initial = ChooserColor(h);
            SetChooserColor(h, chosen);
            PressButton(h, IDOK);
        });
        slider->Invalidate();
        slider->UpdateWindow();
        Click(CPoint(Column(c.v), y));
        ASSERT_EQ(answer.Count(), 1);
        const COLORREF before[] = {c0, c1, c2};
        EXPECT_EQ(initial, before[c.band]) << "opens with the band's colour";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(slider->m_Colors[i], i == c.band ? chosen : before[i]) << "band " << i;
        EXPECT_TRUE(WholeClientInvalid());
        EXPECT_EQ(ScreenPixel(Column(c.v), y), chosen) << "the band repainted";
    }
}

TEST_F(RightClick, NoMarkersEditBandZero) {
    slider->m_bShowColors = TRUE;
    const COLORREF chosen = RGB(90, 80, 70);
    DialogAnswerer answer([&](HWND h) {
        SetChooserColor(h, chosen);
        PressButton(h, IDOK);
    });
    Click(CPoint(Column(75.0f), GetState(*slider).m_rcChannel.top + 4));
    ASSERT_EQ(answer.Count(), 1);
    ASSERT_EQ(slider->m_Colors.GetSize(), 1);
    EXPECT_EQ(slider->m_Colors[0], chosen);
}

TEST_F(RightClick, CancelInTheChooserKeepsTheColour) {
    slider->Add(50.0f);
    slider->m_bShowColors = TRUE;
    slider->m_Colors.RemoveAll();
    slider->m_Colors.Add(RGB(200, 10, 10));
    slider->m_Colors.Add(RGB(10, 200, 10));
    const int y = GetState(*slider).m_rcChannel.top + 4;
    slider->Invalidate();
    ASSERT_EQ(ScreenPixel(Column(20.0f), y), RGB(200, 10, 10));
    DialogAnswerer answer([&](HWND h) {
        SetChooserColor(h, RGB(1, 2, 3));
        PressButton(h, IDCANCEL);
    });
    Click(CPoint(Column(20.0f), y));
    ASSERT_EQ(answer.Count(), 1);
    ASSERT_EQ(slider->m_Colors.GetSize(), 2);
    EXPECT_EQ(slider->m_Colors[0], RGB(200, 10, 10));
    EXPECT_EQ(slider->m_Colors[1], RGB(10, 200, 10));
    EXPECT_EQ(ScreenPixel(Column(20.0f), y), RGB(200, 10, 10));
}

// A band without an entry in a short table opens with the colour it shows;
// the table grows to hold every band, so no other band changes on screen.
TEST_F(RightClick, BandPastTheEndOfAShortTable) {
    const COLORREF red = RGB(255, 0, 0), chosen = RGB(0, 0, 255);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* name;
        std::vector<COLORREF> table;
        float v;
        COLORREF initial;
        std::vector<COLORREF> after;
    };
    const Case cases[] = {
        {"last entry shown", {red}, 80.0f, red, {red, red, chosen}},
        {"inner band", {red}, 40.0f, red, {red, chosen, red}},
        {"empty table", {}, 10.0f, window, {chosen, window, window}},
    };
    slider->Add(20.0f);
    slider->Add(60.0f);
    slider->m_bShowColors = TRUE;
    const int y = GetState(*slider).m_rcChannel.top + 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->m_Colors.RemoveAll();
        for (COLORREF clr : c.table)
            slider->m_Colors.Add(clr);
        COLORREF initial = CLR_INVALID;
        DialogAnswerer answer([&](HWND h) {
            initial = ChooserColor(h);
            SetChooserColor(h, chosen);
            PressButton(h, IDOK);
        });
        Click(CPoint(Column(c.v), y));
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(initial, c.initial);
        ASSERT_EQ(slider->m_Colors.GetSize(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(slider->m_Colors[i], c.after[i]) << "band " << i;
        EXPECT_EQ(ScreenPixel(Column(10.0f), y), c.after[0]);
        EXPECT_EQ(ScreenPixel(Column(40.0f), y), c.after[1]);
        EXPECT_EQ(ScreenPixel(Column(80.0f), y), c.after[2]);
    }
}

TEST_F(RightClick, ClicksThatOpenNothing) {
    CSliderMarker* pMarker = slider->Add(50.0f);
    slider->m_Colors.Add(RGB(10, 200, 10));
    struct Case {
        const char* name;
        BOOL bShowColors;
        CPoint pt;
    };
    const CRect& ch = GetState(*slider).m_rcChannel;
    const Case cases[] = {
        {"bands off, between markers", FALSE, CPoint(Column(20.0f), ch.top + 4)},
        {"marker's point below the channel", TRUE, CPoint(Column(50.0f), ch.bottom + 2)},
        {"marker's box above the channel", TRUE, CPoint(Column(50.0f), ch.top - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->m_bShowColors = c.bShowColors;
        EditState(*slider).m_Tip.Show(100, 100, "50.0");
        EditState(*slider).m_rcHover = CRect(1, 2, 3, 4);
        DialogAnswerer answer([&](HWND h) { PressButton(h, IDCANCEL); });
        Validate();
        Click(c.pt);
        EXPECT_EQ(answer.Count(), 0);
        EXPECT_FALSE(GetState(*slider).m_Tip.IsWindowVisible()) << "the tip is hidden";
        EXPECT_TRUE(GetState(*slider).m_rcHover.IsRectNull());
        EXPECT_EQ(pMarker->m_fValue, 50.0f);
        EXPECT_EQ(slider->m_Colors.GetSize(), 2);
        CRect rcUpdate;
        EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, &rcUpdate, FALSE)) << "no repaint";
    }
}
