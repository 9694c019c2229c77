// Keyboard operation of the slider on a real trackbar under Wine: the keys
// move, choose, remove, add and edit markers; the control claims only its
// own keys from the dialog manager; switched off, keys reach the trackbar.
#include "slider/slider_resource.h"
#include "tests/slider/report_recorder.h"
#include "tests/slider/slider_harness.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/message_recorder.h"
#include "tests/support/tip_shadow.h"
#include "tests/support/windows_query.h"

#include <string>
#include <vector>

using slidertest::Canvas;
using slidertest::SendKey;
using slidertest::SliderOnDialog;
using testsupport::DialogAnswerer;
using testsupport::PressButton;
using testsupport::SetControlText;

// The value dialog is owned by the main window.
CWinApp theApp;

namespace {

class Keys : public SliderOnDialog {
protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        theApp.m_pMainWnd = dialog.get();
        slider->m_nMaxMarkers = 4;
        AddMarkers({20.0f, 50.0f, 80.0f});
        slider->SetCurrentMarker(1);
        slider->SetFocus();
        slider->UpdateWindow();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        SliderOnDialog::TearDown();
    }

    void Key(UINT vk, bool bCtrl = false) { SendKey(*slider, vk, bCtrl); }

    // Where a key shows the tip for the current marker: right of its point,
    // column x (worked in the rows), at the thumb's lower edge.
    CPoint Beside(int x) const {
        CPoint pt(x, GetState(*slider).m_rcThumb.bottom);
        slider->ClientToScreen(&pt);
        return pt;
    }

    LRESULT DialogCode(UINT vk) const {
        MSG msg = {slider->m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return slider->SendMessage(WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
    }

    // The key handed to the dialog manager as the dialog's loop would.
    bool ThroughDialog(UINT vk) {
        MSG msg = {::GetFocus(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return ::IsDialogMessageA(dialog->m_hWnd, &msg) != FALSE;
    }

    // Pixels of the slider's own picture (what its window holds, the part the
    // tip covers included) that differ from a full composition of its state.
    int PixelsOffAFullPaint() {
        const auto expected = Compose();
        const CRect& rc = GetState(*slider).m_rcClient;
        Canvas shot(rc.Width(), rc.Height());
        {
            CClientDC wnd(slider.get());
            shot.DC().BitBlt(0, 0, rc.Width(), rc.Height(), &wnd, 0, 0, SRCCOPY);
        }
        int nDiffering = 0;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                if (shot.At(x, y) != expected->At(x, y))
                    ++nDiffering;
        return nDiffering;
    }
};

} // namespace

TEST_F(Keys, KeysWorkTheCurrentMarker) {
    struct Row {
        const char* name;
        UINT vk;
        bool bCtrl;
        std::vector<float> values;
        int nCurrent;
        const char* tip; // nullptr: hidden
        int besideX;     // the right edge of the current marker's body
    };
    // From 20, 50, 80 with 50 current, room for four; scale step 10. On the
    // axis L = 10, W = 226 over 0 to 100 a marker of value v is centred on
    // round(v / 101 * 226 + 10) and its body reaches 6 columns right of it:
    // 0 on 10 (16), 50 and 50.1 on 122 (128), 70 on 167 (173), 75 on 178
    // (184), 80 on 189 (195), 100 on 234 (240).
    const Row rows[] = {
        {"right: a tenth up", VK_RIGHT, false, {20, 50.1f, 80}, 1, "50.1", 128},
        {"left: a tenth down", VK_LEFT, false, {20, 50, 80}, 1, "50.0", 128},
        {"ctrl+right: the next", VK_RIGHT, true, {20, 50, 80}, 2, "80.0", 195},
        {"ctrl+right stays on the last", VK_RIGHT, true, {20, 50, 80}, 2, "80.0", 195},
        {"page up: a scale step down", VK_PRIOR, false, {20, 50, 70}, 2, "70.0", 173},
        {"home: re-sorted first", VK_HOME, false, {0, 20, 50}, 0, "0.0", 16},
        {"ctrl+left stays on the first", VK_LEFT, true, {0, 20, 50}, 0, "0.0", 16},
        {"end: re-sorted last", VK_END, false, {20, 50, 100}, 2, "100.0", 240},
        {"page down at the end", VK_NEXT, false, {20, 50, 100}, 2, "100.0", 240},
        {"insert: middle of 50 to 100", VK_INSERT, false, {20, 50, 75, 100}, 2, "75.0", 184},
        {"insert with the list full", VK_INSERT, false, {20, 50, 75, 100}, 2, "75.0", 184},
        {"delete: the first is current", VK_DELETE, false, {20, 50, 100}, 0, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Key(r.vk, r.bCtrl);
        EXPECT_EQ(Values(), r.values);
        EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), r.nCurrent);
        EXPECT_EQ(TipVisible(), r.tip != nullptr);
        if (r.tip && TipVisible()) {
            EXPECT_EQ(TipText(), r.tip);
            EXPECT_EQ(TipPos(), Beside(r.besideX)) << "beside the marker, not at the pointer";
        }
    }
}

TEST_F(Keys, AMoveIsPaintedAtOnceAndATipGoesWithTheFocus) {
    ::ValidateRect(slider->m_hWnd, NULL);
    Key(VK_RIGHT);
    EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, NULL, FALSE)) << "painted as a drag step";
    ASSERT_TRUE(TipVisible());
    ::SetFocus(dialog->GetDlgItem(IDC_HOST_FIELD)->m_hWnd);
    EXPECT_FALSE(TipVisible()) << "a key's tip goes with the focus";

    // A press in progress owns its marker: keys wait for the release.
    Press(OnMarker(80.0f));
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Values(), (std::vector<float>{20, 50.1f, 80}));
    Release(OnMarker(80.0f));
}

// Every key that changes the markers shows the change at once, with no
// paint round to follow: nothing is left to repaint, and the window holds
// what a full paint composes (a removed marker's area too). One after the
// other, from 20, 50 and 80 with 50 the current marker.
TEST_F(Keys, AChangeByKeyLeavesNothingToRepaint) {
    struct Row {
        const char* name;
        UINT vk;
        std::vector<float> values;
    };
    const Row rows[] = {
        {"right", VK_RIGHT, {20, 50.1f, 80}}, {"page down", VK_NEXT, {20, 60.1f, 80}},
        {"delete", VK_DELETE, {20, 80}},      {"insert in the widest gap", VK_INSERT, {20, 50, 80}},
        {"end", VK_END, {20, 80, 100}},
    };
    // What another asked to be repainted is left to its paint, which shows
    // the same picture (a validation would cost every step a round trip).
    Key(VK_RIGHT); // the tip up beside 50.1
    const CRect rcOther(0, 0, 10, 10);
    slider->InvalidateRect(&rcOther, FALSE);
    Key(VK_LEFT); // back to 50, the tip's new text in place
    CRect rcUpdate;
    EXPECT_TRUE(::GetUpdateRect(slider->m_hWnd, &rcUpdate, FALSE));
    EXPECT_EQ(rcUpdate, rcOther);
    slider->UpdateWindow();
    EXPECT_EQ(PixelsOffAFullPaint(), 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ::ValidateRect(slider->m_hWnd, NULL);
        Key(r.vk);
        ASSERT_EQ(Values(), r.values);
        EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, NULL, FALSE));
        EXPECT_EQ(PixelsOffAFullPaint(), 0);
    }
}

// A key step keeps its tip up: a new text where the tip stands is drawn in
// place, a marker that moves takes the tip along with one move; neither
// hides it (which unmaps its window and exposes what lies beneath) nor
// gives it a paint message, also over the owner's notification.
TEST_F(Keys, AStepKeepsTheTipUp) {
    struct Row {
        const char* name;
        UINT vk;
        bool bCtrl;
        const char* tip;
    };
    // 50 and 50.1 share column 122, 60 lies on 144 (see the first test).
    const Row rows[] = {
        {"right: a new text in place", VK_RIGHT, false, "50.1"},
        {"left: back in place", VK_LEFT, false, "50.0"},
        {"page down: the marker moves", VK_NEXT, false, "60.0"},
        {"ctrl+right: the next marker", VK_RIGHT, true, "80.0"},
        {"ctrl+left: back", VK_LEFT, true, "60.0"},
    };
    Key(VK_LEFT, true);
    Key(VK_RIGHT, true); // the tip up beside 50
    ASSERT_TRUE(TipVisible());
    const HWND hTip = GetState(*slider).m_Tip.m_hWnd;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRect rcBefore, rcAfter;
        ::GetWindowRect(hTip, &rcBefore);
        testsupport::MessageRecorder recorder(hTip);
        Key(r.vk, r.bCtrl);
        ::GetWindowRect(hTip, &rcAfter);
        int nPlacements = 0;
        for (const auto& e : recorder.Entries()) {
            EXPECT_NE(e.message, WM_SHOWWINDOW) << "hidden on the way";
            EXPECT_NE(e.message, WM_PAINT);
            nPlacements += e.message == WM_WINDOWPOSCHANGING ? 1 : 0;
        }
        EXPECT_EQ(nPlacements, rcAfter == rcBefore ? 0 : 1);
        ASSERT_TRUE(TipVisible());
        EXPECT_EQ(TipText(), r.tip);
    }
    EXPECT_EQ(Values(), (std::vector<float>{20, 60, 80}));
}

// A move across bands and labels repaints all that changed at once: the
// window shows what a full paint composes.
TEST_F(Keys, AMoveRepaintsAllItChanges) {
    slider->m_bShowColors = TRUE;
    slider->m_Colors.RemoveAll();
    for (COLORREF clr : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)})
        slider->m_Colors.Add(clr);
    slider->SetCurrentMarker(0);
    slider->Invalidate();
    slider->UpdateWindow();
    Key(VK_END); // 20 passes 50 and 80: every band from 20 on changes
    ASSERT_EQ(Values(), (std::vector<float>{50, 80, 100}));
    EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, NULL, FALSE));
    EXPECT_EQ(PixelsOffAFullPaint(), 0);
}

// A moved marker keeps its label, which for long values is wider than the
// marker: the old label goes and the new one is drawn whole, at both ends
// of ranges with labels of six characters and more, for every moving key.
TEST_F(Keys, AMoveRepaintsBothLabels) {
    struct Row {
        const char* name;
        float fMin, fMax, fFrom;
        UINT vk;
        float fTo;
    };
    const Row rows[] = {
        {"right drops the minus sign's column", -200, 0, -100, VK_RIGHT, -99.9f},
        {"left widens the label", -200, 0, -99.9f, VK_LEFT, -100},
        {"home at the start", -200, 0, -150, VK_HOME, -200},
        {"end at the end", -200, 0, -150, VK_END, 0},
        {"right from the start", -200, 0, -200, VK_RIGHT, -199.9f},
        {"left from the end", -200, 0, 0, VK_LEFT, -0.1f},
        {"left shortens the label", 0, 1000, 500, VK_LEFT, 499.9f},
        {"right lengthens it", 0, 1000, 999.9f, VK_RIGHT, 1000},
        {"page up at the end", 0, 1000, 1000, VK_PRIOR, 900},
        {"page down at the start", 0, 1000, 0, VK_NEXT, 100},
        {"home from the end", 0, 1000, 1000, VK_HOME, 0},
        {"end from the start", 0, 1000, 0, VK_END, 1000},
        {"left on seven characters", 0, 100000, 50000, VK_LEFT, 49999.9f},
        {"right back", 0, 100000, 49999.9f, VK_RIGHT, 50000},
        {"page down", 0, 100000, 50000, VK_NEXT, 60000},
        {"page up", 0, 100000, 60000, VK_PRIOR, 50000},
        {"left at the end", 0, 100000, 100000, VK_LEFT, 99999.9f},
        {"right at the start", 0, 100000, 0, VK_RIGHT, 0.1f},
        {"home", 0, 100000, 99999.9f, VK_HOME, 0},
        {"end", 0, 100000, 0.1f, VK_END, 100000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        slider->ResetMarkers();
        slider->SetRanges(r.fMin, r.fMax);
        slider->RecalcLayout();
        slider->Add(r.fFrom);
        slider->SetCurrentMarker(0);
        slider->Invalidate();
        slider->UpdateWindow();
        Key(r.vk);
        ASSERT_EQ(Values(), (std::vector<float>{r.fTo}));
        ASSERT_TRUE(TipVisible()) << "the tip stands over the label's right side";
        EXPECT_EQ(PixelsOffAFullPaint(), 0);
    }
}

// The tip goes from marker to marker and stays up while a move repaints the
// labels beneath it: its shadow and open corners show the dialog as it is
// now, and nothing of a label that has moved away.
TEST_F(Keys, TheTipsShadowShowsTheLabelsOfNow) {
    slider->ResetMarkers();
    AddMarkers({50.0f, 70.0f});
    slider->SetCurrentMarker(0);
    slider->Invalidate();
    slider->UpdateWindow();
    const auto beneath = [&](int x, int y) {
        CPoint pt(x, y);
        dialog->ScreenToClient(&pt);
        return testsupport::WindowPixel(*dialog, pt.x, pt.y);
    };
    struct Step {
        const char* name;
        UINT vk;
        bool bCtrl;
        const char* tip;
    };
    const Step steps[] = {
        {"ctrl+right", VK_RIGHT, true, "70.0"}, {"ctrl+left", VK_LEFT, true, "50.0"},
        {"ctrl+right", VK_RIGHT, true, "70.0"}, {"page down", VK_NEXT, false, "80.0"},
        {"ctrl+left", VK_LEFT, true, "50.0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Key(step.vk, step.bCtrl);
        ASSERT_TRUE(TipVisible());
        EXPECT_EQ(TipText(), step.tip);
        CRect rcTip, rcDialog, rcCommon;
        GetState(*slider).m_Tip.GetWindowRect(&rcTip);
        dialog->GetClientRect(&rcDialog);
        dialog->ClientToScreen(&rcDialog);
        rcCommon.IntersectRect(&rcTip, &rcDialog);
        ASSERT_EQ(rcCommon, rcTip) << "the tip lies over the dialog";
        EXPECT_EQ(testsupport::ShadowMismatch(EditState(*slider).m_Tip, beneath), "");
    }
    EXPECT_EQ(Values(), (std::vector<float>{50, 80}));
}

// The value dialog of F2 closes and the tip shows the new value beside the
// marker at once; the slider repaints beneath it afterwards (its focus frame
// comes back with the focus): the shadow shows the slider as it is then.
TEST_F(Keys, TheTipsShadowShowsTheSliderAfterTheValueDialog) {
    const auto beneath = [&](int x, int y) {
        CPoint pt(x, y);
        dialog->ScreenToClient(&pt);
        return testsupport::WindowPixel(*dialog, pt.x, pt.y);
    };
    for (const char* text : {"77.77", "61"}) {
        SCOPED_TRACE(text);
        {
            DialogAnswerer answer([&](HWND h) {
                SetControlText(h, IDC_VALUE, text);
                PressButton(h, IDOK);
            });
            Key(VK_F2);
            ASSERT_EQ(answer.Count(), 1);
        }
        ASSERT_TRUE(TipVisible());
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return !::GetUpdateRect(slider->m_hWnd, nullptr, FALSE); }));
        ASSERT_TRUE(GetState(*slider).m_bFocus);
        EXPECT_EQ(testsupport::ShadowMismatch(EditState(*slider).m_Tip, beneath), "");
    }
}

// A key's tip stays up beside its marker while nothing moves, wherever the
// pointer is; it goes when the slider moves on the screen (here its dialog,
// moved by code), not left behind where the slider was.
TEST_F(Keys, AKeysTipStaysUntilTheSliderMoves) {
    Key(VK_RIGHT);
    ASSERT_TRUE(TipVisible());
    EXPECT_FALSE(testsupport::PumpUntil([&] { return !TipVisible(); }, 400))
        << "the key's tip went by itself";
    CRect rcDialog;
    dialog->GetWindowRect(&rcDialog);
    dialog->SetWindowPos(nullptr, rcDialog.left, rcDialog.top + 95, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !TipVisible(); }, 1000))
        << "the key's tip stayed where the slider was";
}

TEST_F(Keys, F2EditsTheCurrentMarkerInPlace) {
    std::string shown;
    {
        DialogAnswerer answer([&](HWND h) {
            shown = testsupport::WindowText(::GetDlgItem(h, IDC_VALUE));
            SetControlText(h, IDC_VALUE, "90");
            PressButton(h, IDOK);
        });
        Key(VK_F2);
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(shown, "50");
    EXPECT_EQ(Values(), (std::vector<float>{20, 80, 90})) << "put in its place, as a drop";
    EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), 2);
    EXPECT_EQ(TipText(), "90.0");
    EXPECT_EQ(TipPos(), Beside(217)) << "90 is centred on column 211";
}

TEST_F(Keys, OnlyTheSlidersKeysAreClaimed) {
    for (UINT vk :
         {VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_DELETE, VK_INSERT, VK_F2})
        EXPECT_TRUE(DialogCode(vk) & DLGC_WANTMESSAGE) << "key " << vk;
    for (UINT vk : {VK_UP, VK_DOWN, VK_TAB, VK_RETURN, VK_ESCAPE, 0x41}) {
        EXPECT_FALSE(DialogCode(vk) & (DLGC_WANTMESSAGE | DLGC_WANTARROWS | DLGC_WANTALLKEYS))
            << "key " << vk;
    }

    // Through the dialog manager: Left reaches the slider; Up and Tab stay
    // the dialog's (Up moves to the group's other control, the field).
    EXPECT_TRUE(ThroughDialog(VK_LEFT));
    EXPECT_EQ(Values(), (std::vector<float>{20, 49.9f, 80}));
    EXPECT_TRUE(ThroughDialog(VK_UP));
    EXPECT_EQ(Values(), (std::vector<float>{20, 49.9f, 80}));
    EXPECT_EQ(::GetFocus(), dialog->GetDlgItem(IDC_HOST_FIELD)->m_hWnd);
    slider->SetFocus();
    EXPECT_TRUE(ThroughDialog(VK_TAB));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ::GetFocus() != slider->m_hWnd; }))
        << "Tab moves the focus on";
}

TEST_F(Keys, SwitchedOffTheKeysGoToTheTrackbar) {
    EXPECT_TRUE(slider->IsKeyboardEnabled()) << "on by default";
    slider->EnableKeyboard(FALSE);
    EXPECT_FALSE(slider->IsKeyboardEnabled());
    MSG msg = {slider->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1, 0, {0, 0}};
    EXPECT_EQ(DialogCode(VK_RIGHT),
              ::CallWindowProcA(slider->m_pfnSuper, slider->m_hWnd, WM_GETDLGCODE, VK_RIGHT,
                                reinterpret_cast<LPARAM>(&msg)))
        << "the trackbar's own answer";
    const LRESULT nPos = slider->SendMessage(TBM_GETPOS);
    Key(VK_RIGHT);
    Key(VK_DELETE);
    EXPECT_EQ(Values(), (std::vector<float>{20, 50, 80}));
    EXPECT_EQ(slider->SendMessage(TBM_GETPOS), nPos + 1) << "the trackbar moved its own thumb";
}
