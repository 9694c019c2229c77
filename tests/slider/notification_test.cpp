// What the slider tells its parent dialog (WM_NOTIFY with an NMMARKERSLIDER
// record) and screen readers (win events) for each marker change made with
// the mouse, the value dialog, the colour chooser, the keyboard and the
// layout; and that a refused action tells nothing.
#include "slider/slider_resource.h"
#include "tests/slider/slider_harness.h"
#include "tests/slider/reentering_host.h"
#include "tests/slider/report_recorder.h"
#include "tests/support/dialog_answerer.h"

#include <colordlg.h>
#include <oleacc.h>

#include <functional>

using slidertest::Describe;
using slidertest::NotifyCode;
using slidertest::ReenteringHost;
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
    ASSERT_EQ(GetState(*slider).m_rcTrack.left, 10);
    ASSERT_EQ(GetState(*slider).m_rcTrack.Width(), 226);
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
    EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), 1) << "the dropped marker is current";

    // Dropped outside: removed, with the index it had and its last value.
    recorder->Clear();
    Press(OnMarker(60.0f));
    Release(BelowClient(MarkerColumn(60.0f)));
    std::snprintf(expected, sizeof expected, "removed 0 60 60\n");
    EXPECT_EQ(Notes(), expected);
    EXPECT_EQ(Events(), "destroy 1\nvalue 0\n");
}

// Keys that change nothing tell nothing: End on the marker at the end,
// Right there too, Insert with the list full. (Refused pointer actions are
// pointer scenarios, mouse_test.cpp.)
TEST_F(Notifications, RefusedKeysTellNothing) {
    AddMarkers({20.0f, 50.0f, 80.0f, 100.0f});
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
    // Put in its place past 60, with its new index.
    EXPECT_EQ(Notes(), "edited 1 70 20\n");
    EXPECT_EQ(Events(), "value 2\n");
    EXPECT_EQ(Values(), (std::vector<float>{60.0f, 70.0f}));
    {
        DialogAnswerer answer([](HWND h) { PressButton(h, IDCANCEL); });
        RightClick(OnMarker(60.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    {
        DialogAnswerer answer([](HWND h) { PressButton(h, IDOK); }); // the value it had
        RightClick(OnMarker(60.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Notes(), "edited 1 70 20\n") << "cancel, and OK on the same value, tell nothing";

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

    // OK on the colour the band has: nothing changed, nothing told.
    recorder->Clear();
    {
        DialogAnswerer answer([](HWND h) { PressButton(h, IDOK); });
        RightClick(OnMarker(90.0f));
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(slider->m_Colors[2], RGB(12, 34, 56));
}

// A narrower range laid out during a drag removes the dragged marker: its
// old value is the one it was grabbed at. (A click that leaves a marker's
// value and a drag back to where it started are pointer scenarios,
// mouse_test.cpp.)
TEST_F(Notifications, ADraggedMarkerTheLayoutRemovesIsToldWithItsGrabValue) {
    const float v = 40.2f;
    AddMarkers({v, 80.0f});
    recorder->Clear();
    Press(OnMarker(80.0f));
    const float fDragged = 89.8f; // the drag value of column 211, where 90 is centred
    ASSERT_EQ(MarkerColumn(90.0f), 211);
    Move(OnMarker(90.0f));
    slider->SetRanges(0.0f, 85.0f);
    slider->Invalidate();
    slider->UpdateWindow();
    char expected[96];
    std::snprintf(expected, sizeof expected, "dragged 1 %g 80\nremoved 1 %g 80\n",
                  static_cast<double>(fDragged), static_cast<double>(fDragged));
    EXPECT_EQ(Notes(), expected);
    Release(OnMarker(50.0f));
    EXPECT_EQ(Values(), std::vector<float>{v});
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

// A screen reader's set makes its marker current: the focus event follows it
// and a tip a key left up goes.
TEST_F(Notifications, AScreenReaderSetMakesItsMarkerCurrent) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    AddMarkers({20.0f, 50.0f, 80.0f});
    slider->SetCurrentMarker(0);
    slider->SetFocus();
    Key(VK_RIGHT, true); // 50 current, its tip beside it
    ASSERT_TRUE(TipVisible());
    recorder->Clear();
    {
        IAccessible* pAcc = nullptr;
        ASSERT_TRUE(SUCCEEDED(
            ::AccessibleObjectFromWindow(slider->m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                         IID_IAccessible, reinterpret_cast<void**>(&pAcc))));
        VARIANT child;
        child.vt = VT_I4;
        child.lVal = 3; // the marker at 80
        BSTR text = ::SysAllocString(L"65");
        EXPECT_EQ(pAcc->put_accValue(child, text), S_OK);
        ::SysFreeString(text);
        pAcc->Release();
    }
    EXPECT_EQ(Values(), (std::vector<float>{20.0f, 50.0f, 65.0f}));
    EXPECT_EQ(Notes(), "dropped 2 65 80\n");
    EXPECT_EQ(Events(), "value 3\nfocus 3\n");
    EXPECT_FALSE(TipVisible());
    EXPECT_EQ(GetState(*slider).core.GetCurrentIndex(), 2);
}

// ---- an owner that re-enters -------------------------------------------------

namespace {

// A top-level window away from the slider: an invalidation of every window
// (a null window handed to InvalidateRect) reaches it.
class Bystander {
public:
    Bystander() {
        m_hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 600, 500, 40, 40, NULL,
                                   NULL, NULL, NULL);
        ::UpdateWindow(m_hWnd);
    }
    ~Bystander() { ::DestroyWindow(m_hWnd); }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;
    bool Invalidated() const { return ::GetUpdateRect(m_hWnd, NULL, FALSE) != FALSE; }

private:
    HWND m_hWnd = NULL;
};

} // namespace

// A right click while the left button holds a marker ends the press first:
// the trackbar tells the owner, who applies a narrower range there and lays
// out, removing that marker. No dialog opens for the marker that is gone.
TEST_F(Notifications, TheOwnerRemovesThePressedMarkerWhenThePressEnds) {
    AddMarkers({10.0f, 50.0f});
    int nRanges = 0;
    ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM wParam, LPARAM lParam) {
        const bool bEndTrack = message == WM_HSCROLL && LOWORD(wParam) == TB_ENDTRACK;
        if ((bEndTrack || NotifyCode(message, lParam) == NM_RELEASEDCAPTURE) && nRanges++ == 0) {
            slider->SetRanges(0.0f, 40.0f);
            slider->RecalcLayout();
        }
    });
    DialogAnswerer answer([](HWND h) { PressButton(h, IDCANCEL); });
    Press(OnMarker(50.0f));
    RightClick(OnMarker(50.0f));
    EXPECT_EQ(answer.Count(), 0);
    EXPECT_EQ(Values(), std::vector<float>{10.0f});
    EXPECT_EQ(Notes(), "removed 1 50 50\n");
    EXPECT_FALSE(GetState(*slider).core.IsDialogOpen());
    EXPECT_FALSE(Captured());
    // No dialog state is left behind: the hover works on.
    Move(OnMarker(10.0f), false);
    Timer();
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipText(), "10.0");
}

// The owner destroys the slider inside a notification of each kind of
// event: nothing more is applied, to the window or to any other (no
// invalidation of every window), no tip is left up, and no capture held.
TEST_F(Notifications, TheOwnerDestroysTheSliderInANotification) {
    struct Row {
        const char* name;
        UINT nCode;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"a drag step", MSN_MARKERDRAGGED,
         [this] {
             Press(OnMarker(50.0f));
             Move(OnMarker(70.0f));
         }},
        {"a drop", MSN_MARKERDROPPED,
         [this] {
             Press(OnMarker(50.0f));
             Move(OnMarker(70.0f));
             Release(OnMarker(70.0f));
         }},
        {"a placement", MSN_MARKERADDED,
         [this] {
             Press(OnMarker(30.0f));
             Release(OnMarker(30.0f));
         }},
        {"a key move", MSN_MARKERDROPPED,
         [this] {
             slider->SetCurrentMarker(0);
             Key(VK_RIGHT);
         }},
        {"the layout", MSN_MARKERREMOVED,
         [this] {
             slider->SetRanges(0.0f, 40.0f);
             slider->Invalidate();
             slider->UpdateWindow();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!slider->m_hWnd) { // a fresh host for the next row
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        AddMarkers({50.0f});
        const HWND hSlider = slider->m_hWnd;
        Bystander bystander;
        ASSERT_FALSE(bystander.Invalidated());
        bool bDestroyed = false;
        {
            ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM, LPARAM lParam) {
                if (!bDestroyed && NotifyCode(message, lParam) == row.nCode) {
                    bDestroyed = true;
                    ::DestroyWindow(hSlider);
                }
            });
            row.act();
        }
        EXPECT_TRUE(bDestroyed);
        EXPECT_FALSE(::IsWindow(hSlider));
        EXPECT_FALSE(bystander.Invalidated()) << "every window invalidated";
        EXPECT_FALSE(TipVisible());
        EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
        EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);
        EXPECT_EQ(GetState(*slider).m_pNewMarker, nullptr);
    }
}

// Destroying the slider while its hover tip is up hides the tip and ends
// the hover.
TEST_F(Notifications, DestroyingTheSliderEndsItsHover) {
    AddMarkers({50.0f});
    Move(OnMarker(50.0f), false);
    Timer();
    ASSERT_TRUE(TipVisible());
    const HWND hSlider = slider->m_hWnd;
    ::DestroyWindow(hSlider);
    EXPECT_FALSE(TipVisible());
    EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
    EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);
}

// ---- a host that acts in the middle of a gesture -----------------------------

// Disabled or hidden by the host at the first drag step (to 75, dragged to
// 75.1), or its dialog hidden: the press ends there as a drop, the tip goes
// and the capture with it; the rest of the drag and its release move
// nothing.
TEST_F(Notifications, DisabledOrHiddenInTheMiddleOfADrag) {
    struct Row {
        const char* name;
        std::function<void(HWND hSlider, HWND hDialog)> act;
    };
    const auto setStyle = [](HWND h, LONG_PTR nOn, LONG_PTR nOff) {
        ::SetWindowLongPtrA(h, GWL_STYLE, (::GetWindowLongPtrA(h, GWL_STYLE) | nOn) & ~nOff);
    };
    const Row rows[] = {
        {"disabled by its style", [&](HWND h, HWND) { setStyle(h, WS_DISABLED, 0); }},
        {"ShowWindow", [](HWND h, HWND) { ::ShowWindow(h, SW_HIDE); }},
        {"SetWindowPos",
         [](HWND h, HWND) {
             ::SetWindowPos(h, NULL, 0, 0, 0, 0,
                            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                SWP_NOACTIVATE);
         }},
        {"hidden by its style", [&](HWND h, HWND) { setStyle(h, 0, WS_VISIBLE); }},
        {"its dialog hidden", [](HWND, HWND hDialog) { ::ShowWindow(hDialog, SW_HIDE); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown(); // a fresh host for each row
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        AddMarkers({50.0f});
        recorder->Clear();
        const CPoint ptTo = OnMarker(75.0f);
        bool bDone = false;
        {
            ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM, LPARAM lParam) {
                if (!bDone && NotifyCode(message, lParam) == MSN_MARKERDRAGGED) {
                    bDone = true;
                    row.act(slider->m_hWnd, dialog->m_hWnd);
                }
            });
            Press(OnMarker(50.0f));
            ASSERT_TRUE(TipVisible());
            Move(ptTo);
            ASSERT_TRUE(bDone);
            Move(OnMarker(90.0f));
            Release(OnMarker(90.0f));
        }
        EXPECT_EQ(Notes(), "dragged 0 75.1 50\ndropped 0 75.1 50\n");
        EXPECT_EQ(Values(), std::vector<float>{75.1f});
        EXPECT_FALSE(TipVisible());
        EXPECT_FALSE(Captured());
        EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);
        // Nor does a hover tip come up for it.
        Move(OnMarker(75.1f), false);
        Timer();
        EXPECT_FALSE(TipVisible());
    }
}

// The most markers lowered between a press on free space and its release
// (as a timer of the host would): nothing is placed once the slider is
// full, and nothing told.
TEST_F(Notifications, TheMostLoweredBeforeTheRelease) {
    struct Row {
        const char* name;
        std::vector<float> markers;
        WPARAM nMost;
    };
    for (const Row& row : {Row{"to none", {}, 0}, Row{"to the two set", {20.0f, 80.0f}, 2}}) {
        SCOPED_TRACE(row.name);
        slider->ResetMarkers();
        AddMarkers(row.markers);
        recorder->Clear();
        Press(OnMarker(50.0f));
        ASSERT_NE(GetState(*slider).m_pNewMarker, nullptr);
        EXPECT_TRUE(slider->SendMessage(MSM_SETMAXMARKERS, row.nMost, 0));
        Release(OnMarker(50.0f));
        EXPECT_EQ(Values(), row.markers);
        EXPECT_EQ(Notes(), "");
        slider->m_nMaxMarkers = 3;
    }
}

// The markers cleared while the colour chooser is up for band 2 (above
// 398): the band is gone, so OK stores and tells nothing.
TEST_F(Notifications, TheColourOfABandThatWentWhileTheChooserWasUp) {
    ASSERT_TRUE(slider->SetRange(97.64f, 1000.0f));
    ASSERT_TRUE(slider->AddMarker(120.0f));
    ASSERT_TRUE(slider->AddMarker(398.0f));
    const COLORREF colors[] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
    ASSERT_TRUE(slider->SetBandColors(colors, 3));
    slider->ShowBands(TRUE);
    recorder->Clear();
    {
        DialogAnswerer answer([this](HWND h) {
            float none[1] = {0.0f};
            slider->SendMessage(MSM_SETMARKERS, 0, reinterpret_cast<LPARAM>(none));
            ::SetDlgItemInt(h, COLOR_RED, 12, FALSE);
            ::SetDlgItemInt(h, COLOR_GREEN, 34, FALSE);
            ::SetDlgItemInt(h, COLOR_BLUE, 56, FALSE);
            PressButton(h, IDOK);
        });
        RightClick(CPoint(Column(700.0f), TrackRow()));
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Values(), std::vector<float>{});
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(slider->GetBandColors(), std::vector<COLORREF>(colors, colors + 3));
    EXPECT_FALSE(GetState(*slider).core.IsDialogOpen());
}

// The range narrowed to -5 to 5 while the value dialog is up for the
// marker at 3.6: 50, which the dialog took against the range it was opened
// with, is refused when it is applied.
TEST_F(Notifications, ATypedValueOutsideTheRangeOfNow) {
    AddMarkers({3.6f});
    recorder->Clear();
    {
        DialogAnswerer answer([this](HWND h) {
            const float range[2] = {-5.0f, 5.0f};
            slider->SendMessage(MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range));
            SetControlText(h, IDC_VALUE, "50");
            PressButton(h, IDOK);
        });
        RightClick(OnMarker(3.6f));
        ASSERT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(Values(), std::vector<float>{3.6f});
    EXPECT_EQ(Notes(), "");
    float range[2] = {};
    slider->SendMessage(MSM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(range[0], -5.0f);
    EXPECT_EQ(range[1], 5.0f);
    EXPECT_FALSE(TipVisible());
}

// The owner disables or hides the slider, or hides its dialog, while the
// value dialog is up (opened by a right click or by F2): OK still stores and
// tells the typed value, but no tip of it comes up, at the pointer or beside
// the marker, for a slider that takes no input or does not show.
TEST_F(Notifications, DisabledOrHiddenWhileTheValueDialogIsUp) {
    struct Row {
        const char* name;
        std::function<void(HWND hSlider, HWND hDialog)> act;
    };
    const Row rows[] = {
        {"disabled by its style",
         [](HWND h, HWND) {
             ::SetWindowLongPtrA(h, GWL_STYLE, ::GetWindowLongPtrA(h, GWL_STYLE) | WS_DISABLED);
         }},
        {"EnableWindow", [](HWND h, HWND) { ::EnableWindow(h, FALSE); }},
        {"ShowWindow", [](HWND h, HWND) { ::ShowWindow(h, SW_HIDE); }},
        {"its dialog hidden", [](HWND, HWND hDialog) { ::ShowWindow(hDialog, SW_HIDE); }},
    };
    for (const Row& row : rows) {
        for (const bool bByKey : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (bByKey ? ", F2" : ", right click"));
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            AddMarkers({50.0f});
            slider->SetCurrentMarker(0);
            recorder->Clear();
            {
                DialogAnswerer answer([&](HWND h) {
                    row.act(slider->m_hWnd, dialog->m_hWnd);
                    SetControlText(h, IDC_VALUE, "60");
                    PressButton(h, IDOK);
                });
                if (bByKey)
                    Key(VK_F2);
                else
                    RightClick(OnMarker(50.0f));
                ASSERT_EQ(answer.Count(), 1);
            }
            EXPECT_EQ(Values(), std::vector<float>{60.0f});
            EXPECT_EQ(Notes(), "edited 0 60 50\n");
            EXPECT_FALSE(TipVisible());
        }
    }
}

// The owner disables or hides the slider where a press or a key of the user
// calls out before its own work: the press that ends a drag whose release
// was lost (the drop is told), and a key that lays out first (a removal is
// told). The press then reaches no trackbar, which would take the pointer,
// and the key moves nothing and shows no tip.
TEST_F(Notifications, DisabledOrHiddenBeforeAPressOrAKeyDoesItsWork) {
    struct Row {
        const char* name;
        std::function<void(HWND hSlider)> act;
    };
    const Row rows[] = {
        {"disabled by its style",
         [](HWND h) {
             ::SetWindowLongPtrA(h, GWL_STYLE, ::GetWindowLongPtrA(h, GWL_STYLE) | WS_DISABLED);
         }},
        {"EnableWindow", [](HWND h) { ::EnableWindow(h, FALSE); }},
        {"ShowWindow", [](HWND h) { ::ShowWindow(h, SW_HIDE); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        AddMarkers({20.0f, 50.0f});
        Press(OnMarker(50.0f));
        Move(OnMarker(75.0f));
        ::ReleaseCapture(); // its release is lost
        recorder->Clear();
        UINT nWhen = MSN_MARKERDROPPED;
        {
            ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM, LPARAM lParam) {
                if (nWhen && NotifyCode(message, lParam) == nWhen) {
                    nWhen = 0;
                    row.act(slider->m_hWnd);
                }
            });
            Press(OnMarker(20.0f));
        }
        EXPECT_EQ(nWhen, 0u);
        EXPECT_EQ(Notes(), "dropped 1 75.1 50\n");
        EXPECT_FALSE(Captured()) << "the press";
        EXPECT_FALSE(TipVisible()) << "the press";
        EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);

        // Enabled and shown again: a key after a narrower range lays out
        // first, and the owner acts at the removal it hears of.
        ::EnableWindow(slider->m_hWnd, TRUE);
        ::SetWindowLongPtrA(slider->m_hWnd, GWL_STYLE,
                            ::GetWindowLongPtrA(slider->m_hWnd, GWL_STYLE) & ~WS_DISABLED);
        ::ShowWindow(slider->m_hWnd, SW_SHOWNA);
        slider->SetCurrentMarker(0);
        recorder->Clear(); // the pending paints done
        nWhen = MSN_MARKERREMOVED;
        {
            ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM, LPARAM lParam) {
                if (nWhen && NotifyCode(message, lParam) == nWhen) {
                    nWhen = 0;
                    row.act(slider->m_hWnd);
                }
            });
            slider->SetRanges(0.0f, 60.0f); // laid out at the key
            Key(VK_RIGHT);
        }
        EXPECT_EQ(nWhen, 0u);
        EXPECT_EQ(Notes(), "removed 1 75.1 75.1\n");
        EXPECT_EQ(Values(), std::vector<float>{20.0f}) << "the key";
        EXPECT_FALSE(TipVisible()) << "the key";
    }
}

// The host replaces the markers while a drag's tip is up: the tip of the
// marker that went goes with it.
TEST_F(Notifications, TheTipOfAMarkerTheHostReplacedGoes) {
    AddMarkers({50.0f});
    Press(OnMarker(50.0f));
    Move(OnMarker(75.0f));
    ASSERT_TRUE(TipVisible());
    ASSERT_EQ(TipText(), "75.1");
    EXPECT_EQ(slider->SetMarkerValues({30.0f}), 1);
    EXPECT_FALSE(TipVisible());
    Release(OnMarker(75.0f));
    EXPECT_EQ(Values(), std::vector<float>{30.0f});
}
