// What the slider tells its parent dialog (WM_NOTIFY with an NMMARKERSLIDER
// record) and screen readers (win events) for each marker change made with
// the mouse, the value dialog, the colour chooser, the keyboard and the
// layout; and that a refused action tells nothing.
#include "slider/slider_resource.h"
#include "tests/slider/slider_harness.h"
#include "tests/slider/report_recorder.h"
#include "tests/support/dialog_answerer.h"

#include <colordlg.h>

using slidertest::Describe;
using slidertest::ReportRecorder;
using slidertest::SliderOnDialog;
using testsupport::DialogAnswerer;
using testsupport::PressButton;
using testsupport::SetControlText;

// The value dialog is owned by the main window.
CWinApp theApp;

namespace {

class Notifications : public SliderOnDialog {
protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        theApp.m_pMainWnd = dialog.get();
        slider->m_nMaxMarkers = 3;
        recorder = std::make_unique<ReportRecorder>(*slider);
    }
    void TearDown() override {
        recorder.reset();
        theApp.m_pMainWnd = nullptr;
        SliderOnDialog::TearDown();
    }

    void Key(UINT vk, bool bCtrl = false) { slidertest::SendKey(*slider, vk, bCtrl); }
    void RightClick(CPoint pt) { slider->SendMessage(WM_RBUTTONUP, 0, PointParam(pt)); }

    std::string Notes() const { return Describe(recorder->Notes()); }
    std::string Events() { return Describe(recorder->Events()); }

    std::unique_ptr<ReportRecorder> recorder;
};

} // namespace

TEST_F(Notifications, PlacingDraggingDroppingAndRemovingWithTheMouse) {
    // Placed: index and value, the old value equal to the new one. On the
    // host's axis (L = 10, W = 226, 0 to 100) 30 lies on column 77, which
    // gives 29.9; 45 on 111 (45.1), 75 on 178 (75.1); 234 is the first
    // column above 100.
    ASSERT_EQ(slider->GetState().m_rcTrack.left, 10);
    ASSERT_EQ(slider->GetState().m_rcTrack.Width(), 226);
    const CPoint ptPlace = OnMarker(30.0f);
    const float fPlaced = 29.9f;
    Press(ptPlace);
    Release(ptPlace);
    ASSERT_EQ(recorder->Notes().size(), 1u) << Notes();
    const slidertest::Notification& added = recorder->Notes()[0];
    EXPECT_EQ(added.code, MSN_MARKERADDED);
    EXPECT_EQ(added.iItem, 0);
    EXPECT_EQ(added.fNew, fPlaced);
    EXPECT_EQ(added.fOld, fPlaced);
    EXPECT_EQ(added.hwndFrom, slider->m_hWnd);
    EXPECT_EQ(added.idFrom, static_cast<UINT_PTR>(IDC_HOST_SLIDER));
    EXPECT_EQ(added.clrNew, 0u);
    EXPECT_EQ(added.listThen, std::vector<float>{fPlaced}) << "sent after the change";
    // The release gives the slider the focus (the system tells that first).
    EXPECT_EQ(Events(), "focus 0\ncreate 1\nvalue 0\n");

    // Dragged past a neighbour: each accepted step, then the drop re-sorted,
    // its old value the one at the grab.
    AddMarkers({60.0f});
    recorder->Clear();
    const int x1 = MarkerColumn(45.0f), x2 = MarkerColumn(75.0f);
    const float d1 = 45.1f, d2 = 75.1f, r = 75.1f;
    Press(OnMarker(fPlaced));
    Move(CPoint(x1, TrackRow()));
    Move(CPoint(x1, TrackRow())); // the same value again: no step
    Move(CPoint(x2, TrackRow()));
    Release(CPoint(x2, TrackRow()));
    char expected[160];
    std::snprintf(expected, sizeof expected, "dragged 0 %g %g\ndragged 0 %g %g\ndropped 1 %g %g\n",
                  static_cast<double>(d1), static_cast<double>(fPlaced), static_cast<double>(d2),
                  static_cast<double>(d1), static_cast<double>(r), static_cast<double>(fPlaced));
    EXPECT_EQ(Notes(), expected);
    ASSERT_EQ(recorder->Notes().size(), 3u);
    EXPECT_EQ(recorder->Notes()[2].listThen, (std::vector<float>{60.0f, r}));
    EXPECT_EQ(Events(), "value 1\nvalue 1\nvalue 2\n");
    EXPECT_EQ(slider->GetState().core.GetCurrentIndex(), 1) << "the dropped marker is current";

    // Dropped outside: removed, with the index it had and its last value.
    recorder->Clear();
    Press(OnMarker(60.0f));
    Release(BelowClient(MarkerColumn(60.0f)));
    std::snprintf(expected, sizeof expected, "removed 0 60 60\n");
    EXPECT_EQ(Notes(), expected);
    EXPECT_EQ(Events(), "destroy 1\nvalue 0\n");
}

TEST_F(Notifications, RefusedActionsTellNothing) {
    AddMarkers({20.0f, 50.0f, 80.0f});
    // The list is full: a click on free space places nothing.
    Press(OnMarker(35.0f));
    Release(OnMarker(35.0f));
    // Dragged beyond the range end, out of the control, and released inside
    // at a value out of range: no step is accepted and nothing is dropped.
    Press(OnMarker(80.0f));
    Move(CPoint(234, TrackRow()));
    Move(BelowClient(MarkerColumn(80.0f)));
    Release(CPoint(234, TrackRow()));
    // Keys that change nothing: End on the marker at the end, Insert with the list full.
    slider->Add(100.0f);
    slider->m_nMaxMarkers = 4;
    slider->SetCurrentMarker(3);
    Key(VK_END);
    Key(VK_RIGHT);
    Key(VK_INSERT);
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(Values(), (std::vector<float>{20.0f, 50.0f, 80.0f, 100.0f}));
}

TEST_F(Notifications, ValueDialogAndBandColour) {
    AddMarkers({20.0f, 60.0f});
    {
        DialogAnswerer answer([](HWND h) {
            SetControlText(h, IDC_VALUE, "70");
            PressButton(h, IDOK);
        });
        RightClick(OnMarker(20.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    // Edited in place: the list keeps its order.
    EXPECT_EQ(Notes(), "edited 0 70 20\n");
    EXPECT_EQ(Events(), "value 1\n");
    {
        DialogAnswerer answer([](HWND h) { PressButton(h, IDCANCEL); });
        RightClick(OnMarker(60.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Notes(), "edited 0 70 20\n") << "cancel tells nothing";

    recorder->Clear();
    slider->m_bShowColors = TRUE;
    slider->m_Colors.RemoveAll();
    for (COLORREF clr : {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)})
        slider->m_Colors.Add(clr);
    {
        DialogAnswerer answer([](HWND h) {
            ::SetDlgItemInt(h, COLOR_RED, 12, FALSE);
            ::SetDlgItemInt(h, COLOR_GREEN, 34, FALSE);
            ::SetDlgItemInt(h, COLOR_BLUE, 56, FALSE);
            PressButton(h, IDOK);
        });
        // Markers now 70 and 60 in list order; 90 lies above both: band 2.
        RightClick(OnMarker(90.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    ASSERT_EQ(recorder->Notes().size(), 1u) << Notes();
    const slidertest::Notification& band = recorder->Notes()[0];
    EXPECT_EQ(band.code, MSN_BANDCOLORCHANGED);
    EXPECT_EQ(band.iItem, 2);
    EXPECT_EQ(band.clrNew, RGB(12, 34, 56));
    EXPECT_EQ(band.clrOld, RGB(10, 10, 200));
    EXPECT_EQ(band.fNew, 0.0f);
    EXPECT_EQ(Events(), "") << "bands are not in the accessible tree";
}

TEST_F(Notifications, KeysAndTheLayout) {
    AddMarkers({20.0f, 50.0f, 80.0f});
    slider->SetCurrentMarker(1);
    slider->SetFocus();
    recorder->Clear();
    Key(VK_RIGHT);       // dropped at 50.1
    Key(VK_RIGHT, true); // chooses 80: no change to tell
    Key(VK_HOME);        // 80 dropped at 0, first in the list
    Key(VK_DELETE);      // the marker at 0 removed
    Key(VK_INSERT);      // gaps 20, 30.1, 49.9: 75 placed
    EXPECT_EQ(Notes(), "dropped 1 50.1 50\n"
                       "dropped 0 0 80\n"
                       "removed 0 0 0\n"
                       "added 2 75 75\n");
    // Each change, then the focus on the current marker: after Ctrl+Right
    // the third, after Delete the first in the list, then the new one.
    EXPECT_EQ(Events(), "value 2\nfocus 2\n"
                        "focus 3\n"
                        "value 1\nfocus 1\n"
                        "destroy 1\nvalue 0\nfocus 1\n"
                        "create 3\nvalue 0\nfocus 3\n");
    {
        DialogAnswerer answer([](HWND h) {
            SetControlText(h, IDC_VALUE, "77");
            PressButton(h, IDOK);
        });
        Key(VK_F2);
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Values(), (std::vector<float>{20.0f, 50.1f, 77.0f}));

    // A narrower range removes the markers beyond it at the next paint.
    recorder->Clear();
    slider->SetRanges(0.0f, 60.0f);
    slider->Invalidate();
    slider->UpdateWindow();
    EXPECT_EQ(Notes(), "removed 2 77 77\n");
}
