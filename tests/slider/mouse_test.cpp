// Pointer interaction on the slider over the real trackbar: the pointer
// scenarios (tests/support/pointer_scenarios.h) played with real messages to
// the real window, checking what the window shows, what it tells its owner,
// the order of its handlers around the trackbar and the pixels of a drag
// step; and what only real input and the real timer show (the hover delay,
// the pointer leaving, the capture of a press that leaves).
#include "slider/slider_resource.h"
#include "tests/slider/report_recorder.h"
#include "tests/slider/slider_harness.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/message_sequence.h"
#include "tests/support/pointer_scenarios.h"

#include <cstdio>
#include <string>
#include <vector>

using slidertest::MouseOnSlider;
using slidertest::TestSlider;

// The value dialog is owned by the main window.
CWinApp theApp;

namespace {

// ---- the window player -------------------------------------------------------

// The update region of every WM_PAINT the slider receives, read before its
// handler validates it.
struct PaintSpy {
    static HWND s_hWnd;
    static std::vector<HRGN>* s_pRegions;
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam) {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && pMsg->hwnd == s_hWnd && pMsg->message == WM_PAINT) {
            HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
            ::GetUpdateRgn(pMsg->hwnd, hRgn, FALSE);
            s_pRegions->push_back(hRgn);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
};
HWND PaintSpy::s_hWnd = NULL;
std::vector<HRGN>* PaintSpy::s_pRegions = nullptr;

// Messages that would show a window activated or the focus moved.
const std::vector<std::string> kNoActivation = {
    "tip WM_ACTIVATE",  "tip WM_NCACTIVATE",  "tip WM_MOUSEACTIVATE", "tip WM_SETFOCUS",
    "host WM_ACTIVATE", "host WM_NCACTIVATE", "slider WM_KILLFOCUS",
};

// The changes a row expects told, as the slider's records read in
// slidertest::Describe: "code item new old" a line.
std::string DescribeNotes(const pointer::Effects& notes) {
    std::string out;
    for (const pointer::Effect& e : notes) {
        const char* code = e.change == pointer::Change::Added     ? "added"
                           : e.change == pointer::Change::Dragged ? "dragged"
                           : e.change == pointer::Change::Dropped ? "dropped"
                           : e.change == pointer::Change::Removed ? "removed"
                                                                  : "edited";
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %g %g\n", code, e.nIndex,
                      static_cast<double>(e.fNew), static_cast<double>(e.fOld));
        out += line;
    }
    return out;
}

class WindowPlayer : public MouseOnSlider, public ::testing::WithParamInterface<pointer::Scenario> {
protected:
    void SetUp() override {
        MouseOnSlider::SetUp();
        if (HasFatalFailure())
            return;
        theApp.m_pMainWnd = dialog.get();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        MouseOnSlider::TearDown();
    }

    // What the trackbar finds when it gets a message: the grabbed marker's
    // value (or "-"), whether a marker is pending, the tip and the capture.
    std::string PointerState() const {
        const auto& s = GetState(*slider);
        std::string state = s.m_pTrackMarker
                                ? std::string(slider->FormatValue(s.m_pTrackMarker->m_fValue))
                                : std::string("-");
        state += s.m_pNewMarker ? " pending" : "";
        state += TipVisible() ? " tip" : "";
        state += Captured() ? " captured" : "";
        return state;
    }

    void Play(const pointer::Step& s) {
        using pointer::Act;
        switch (s.act) {
        case Act::Press:
            Press(s.pt);
            break;
        case Act::Drag:
            Move(s.pt);
            break;
        case Act::Hover:
            Move(s.pt, false);
            break;
        case Act::Release:
            Release(s.pt);
            break;
        case Act::Timer:
            Timer(s.nTimer);
            break;
        case Act::Leave:
            // The window system reports the leave the slider asked for; the
            // pointer is parked away from it.
            slider->m_bLeaveAsked = true;
            slider->SendMessage(WM_MOUSELEAVE, 0, 0);
            break;
        case Act::LoseCapture:
            ::ReleaseCapture();
            break;
        case Act::RightClick: {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(s.fValue));
            const pointer::Answer answer = s.answer;
            testsupport::DialogAnswerer answerer([&](HWND hDlg) {
                if (answer == pointer::Answer::Ok)
                    testsupport::SetControlText(hDlg, IDC_VALUE, text);
                testsupport::PressButton(hDlg, answer == pointer::Answer::Ok ? IDOK : IDCANCEL);
            });
            slider->SendMessage(WM_RBUTTONUP, 0, PointParam(s.pt));
            EXPECT_EQ(answerer.Count(), s.answer == pointer::Answer::None ? 0 : 1)
                << "dialogs opened";
            break;
        }
        }
    }

    // The last step, with its order around the trackbar recorded and its
    // paint messages watched where the row asks.
    void PlayLast(const pointer::Scenario& row) {
        const pointer::Step& s = row.steps.back();
        std::vector<HRGN> painted;
        HHOOK hook = NULL;
        // A vertical or mirrored slider is composed for each paint, never
        // shown at once.
        if (row.bShownAtOnce && !row.bVertical && !row.bMirrored) {
            PaintSpy::s_hWnd = slider->m_hWnd;
            PaintSpy::s_pRegions = &painted;
            hook =
                ::SetWindowsHookExA(WH_CALLWNDPROC, PaintSpy::Hook, NULL, ::GetCurrentThreadId());
            ASSERT_NE(hook, nullptr);
        }
        // A vertical row checks what the step leaves, not the messages
        // around the trackbar (a vertical one scrolls with WM_VSCROLL).
        if (row.order.empty() || row.bVertical) {
            Play(s);
        } else {
            std::vector<std::string> recorded;
            {
                testsupport::MessageRecorder recorder;
                slidertest::TrackbarWitness witness(*slider, [&] { return PointerState(); });
                Play(s);
                recorded =
                    testsupport::SequenceOf(recorder, {{slider->m_hWnd, "slider"},
                                                       {GetState(*slider).m_Tip.m_hWnd, "tip"},
                                                       {dialog->m_hWnd, "host"}});
            }
            EXPECT_TRUE(testsupport::SequenceIs(recorded, row.order, kNoActivation));
        }
        if (hook) {
            ::UnhookWindowsHookEx(hook);
            EXPECT_TRUE(painted.empty()) << "a paint message for the step";
            for (HRGN hRgn : painted)
                ::DeleteObject(hRgn);
            EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, nullptr, FALSE)) << "left to repaint";
            EXPECT_EQ(ScreenMismatch(), "");
            EXPECT_FALSE(::GetUpdateRect(GetState(*slider).m_Tip.m_hWnd, nullptr, FALSE))
                << "tip painted too";
        }
    }
};

TEST_P(WindowPlayer, Scenario) {
    const pointer::Scenario& row = GetParam();
    if (row.bVertical) {
        // The host's trackbar turned: vertical, its width and height swapped.
        CRect rcWindow;
        slider->GetWindowRect(&rcWindow);
        ::SetWindowLongPtrA(slider->m_hWnd, GWL_STYLE,
                            ::GetWindowLongPtrA(slider->m_hWnd, GWL_STYLE) | TBS_VERT);
        ::SetWindowPos(slider->m_hWnd, NULL, 0, 0, rcWindow.Height(), rcWindow.Width(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rcClient;
        slider->GetClientRect(&rcClient);
        ASSERT_EQ(rcClient, CRect(0, 0, 36, 246));
        CRect rcChannel;
        slider->GetChannelRect(&rcChannel);
        ASSERT_EQ(rcChannel, CRect(5, 8, 20, 238)) << "the vertical trackbar's channel";
    }
    if (row.bMirrored) {
        ::SetWindowLongPtrA(slider->m_hWnd, GWL_EXSTYLE,
                            ::GetWindowLongPtrA(slider->m_hWnd, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        ASSERT_NE(::GetWindowLongPtrA(slider->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    }
    slider->SetRanges(row.fMin, row.fMax);
    slider->RecalcLayout();
    slider->m_nMaxMarkers = row.nMaxMarkers;
    slider->m_bShowColors = row.bBands ? TRUE : FALSE;
    AddMarkers(row.markers);
    // The layout the rows' points and values are worked on.
    const auto& state = GetState(*slider);
    ASSERT_EQ(state.m_rcClient, pointer::HostLayout::Client());
    ASSERT_EQ(state.m_rcChannel, pointer::HostLayout::Channel());
    ASSERT_EQ(state.m_rcThumb, pointer::HostLayout::Thumb());
    ASSERT_EQ(state.m_rcTrack, pointer::HostLayout::Track());
    ASSERT_EQ(Values(), row.markers);
    slider->Invalidate();
    slider->UpdateWindow();
    testsupport::PumpPending();

    slidertest::ReportRecorder reports(*slider);
    for (size_t i = 0; i + 1 < row.steps.size(); ++i)
        Play(row.steps[i]);
    PlayLast(row);
    if (HasFatalFailure())
        return;

    EXPECT_EQ(Values(), row.values);
    ASSERT_EQ(state.m_pNewMarker != nullptr, row.pending.has_value());
    if (row.pending) {
        EXPECT_EQ(state.m_pNewMarker->m_fValue, *row.pending);
        EXPECT_FALSE(state.m_Markers.Find(state.m_pNewMarker.get()))
            << "pending is not in the list";
    }
    ASSERT_EQ(state.m_pTrackMarker != nullptr, row.grabbed.has_value());
    if (row.grabbed) {
        EXPECT_EQ(state.m_pTrackMarker->m_fValue, *row.grabbed);
        EXPECT_TRUE(state.m_Markers.Find(state.m_pTrackMarker)) << "grabbed is in the list";
        EXPECT_EQ(CRect(state.m_pTrackMarker->m_rcBody), row.rcGrabbedBody);
    }
    EXPECT_EQ(Captured(), row.bCaptured) << "captured";
    if (row.bEmptyTipAgain) {
        EXPECT_FALSE(TipVisible()) << "the empty text at the tip's last place shows nothing";
    } else {
        EXPECT_EQ(TipVisible(), row.tip.has_value()) << "tip on show";
        if (row.tip && TipVisible()) {
            EXPECT_EQ(TipText(), *row.tip);
            EXPECT_EQ(TipPos(), Anchor()) << "beside the pointer";
        }
    }
    if (row.cursor == pointer::CursorShown::Arrow) {
        EXPECT_EQ(::GetCursor(), state.m_hArrowCursor);
    }
    if (row.cursor == pointer::CursorShown::Remove) {
        EXPECT_EQ(::GetCursor(), state.m_RemoveCursor.GetSafeHandle());
    }
    if (row.hover) {
        EXPECT_EQ(state.core.IndexOf(state.m_pHoverMarker), row.hover->nIndex) << "hovered";
        EXPECT_EQ(state.m_rcHover, row.hover->rc) << "hover rectangle";
    }
    EXPECT_EQ(slidertest::Describe(reports.Notes()), DescribeNotes(row.notes))
        << "the changes told";
}

INSTANTIATE_TEST_SUITE_P(Pointer, WindowPlayer, ::testing::ValuesIn(pointer::Scenarios()),
                         [](const ::testing::TestParamInfo<pointer::Scenario>& param) {
                             return std::string(param.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(VerticalPointer, WindowPlayer,
                         ::testing::ValuesIn(pointer::VerticalScenarios()),
                         [](const ::testing::TestParamInfo<pointer::Scenario>& param) {
                             return std::string(param.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(MirroredPointer, WindowPlayer,
                         ::testing::ValuesIn(pointer::MirroredScenarios()),
                         [](const ::testing::TestParamInfo<pointer::Scenario>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

// ---- the hover tip with the real pointer and timer --------------------------

using Hover = MouseOnSlider;

// The value comes up beside the pointer as it is when the delay ends.
TEST_F(Hover, TipComesUpWhereThePointerIsAtTheTimer) {
    AddMarkers({20, 50});
    Move(CPoint(55, 12), false); // on 20
    Timer();
    ASSERT_EQ(TipText(), "20.0");
    Move(CPoint(122, 12), false); // on 50
    ::SetCursorPos(m_ptParked.x + 30, m_ptParked.y + 20);
    Timer();
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_EQ(TipPos(), Anchor());
}

TEST_F(Hover, DelayRunsOnTheRealTimer) {
    AddMarkers({50});
    EditState(*slider).m_nTipDelay = 20;
    Move(OnMarker(50), false);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return TipVisible(); }, 5000));
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_FALSE(Captured());
}

// The real pointer rests on a marker, then jumps onto the host's field in
// one move (no movement on the way reaches the slider). Whether the tip was
// on show or its delay still running, no tip is left or comes up later, the
// slider holds no capture, and a real click there reaches the field.
TEST_F(Hover, EndsWhenTheRealPointerJumpsOff) {
    AddMarkers({50});
    EditState(*slider).m_nTipDelay = 60000; // the delay ends when the test says
    CWnd* pField = dialog->GetDlgItem(IDC_HOST_FIELD);
    ASSERT_NE(pField, nullptr);
    CRect rcField;
    pField->GetWindowRect(&rcField);
    const CPoint ptField = rcField.CenterPoint();
    CPoint ptMarker = OnMarker(50);
    slider->ClientToScreen(&ptMarker);
    for (const bool bTipShown : {true, false}) {
        SCOPED_TRACE(bTipShown ? "tip on show" : "delay running");
        ASSERT_TRUE(testsupport::MovePointerTo(ptMarker.x, ptMarker.y));
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return GetState(*slider).m_pHoverMarker != nullptr;
        })) << "the pointer's own movement did not reach the slider";
        if (bTipShown) {
            Timer();
            ASSERT_TRUE(TipVisible());
        }
        ASSERT_TRUE(testsupport::MovePointerTo(ptField.x, ptField.y));
        if (!bTipShown)
            Timer(); // the delay ends after the jump
        EXPECT_FALSE(Captured());
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !TipVisible(); }, 3000))
            << "the tip stayed up";
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !slider->LeaveTracked(); }, 3000));
        EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);
        Timer();
        EXPECT_FALSE(TipVisible()) << "no tip for a pointer that has gone";

        testsupport::MessageRecorder recorder(pField->m_hWnd);
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(::SendInput(2, input, sizeof(INPUT)), 2u);
        // The second row's click may come as the second of a double click.
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            return !recorder.Messages({WM_LBUTTONUP}).empty();
        })) << "the click did not reach the field";
        EXPECT_EQ(recorder.Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}).size(), 1u);
    }
}

// A leave reported for an earlier visit of the pointer (the window system
// reports it late) while the real pointer rests on a marker ends nothing:
// delivered while the pointer is there, the tip of the visit under way comes
// up after its delay; delivered while the pointer reads elsewhere for a
// moment (as a late report of its earlier place puts it) but the watch of
// the visit under way still runs, the tip on show stays. The pointer's own
// leave then still ends the hover.
TEST_F(Hover, ALeaveOfAnEarlierVisitKeepsTheHover) {
    AddMarkers({50});
    EditState(*slider).m_nTipDelay = 200;
    CPoint ptMarker = OnMarker(50);
    slider->ClientToScreen(&ptMarker);
    CWnd* pField = dialog->GetDlgItem(IDC_HOST_FIELD);
    ASSERT_NE(pField, nullptr);
    CRect rcField;
    pField->GetWindowRect(&rcField);
    const CPoint ptField = rcField.CenterPoint();
    struct Row {
        const char* name;
        bool bTipShown; // the tip is up when the leave comes
        bool bPosted;   // posted, else sent
        bool bReadAway; // the pointer reads on the field while it is handled
    };
    const Row rows[] = {
        {"sent, delay running", false, false, false},
        {"posted, delay running", false, true, false},
        {"sent, tip on show", true, false, false},
        {"sent, the pointer read elsewhere, tip on show", true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testsupport::MovePointerTo(ptMarker.x, ptMarker.y));
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return GetState(*slider).m_pHoverMarker != nullptr && slider->LeaveTracked();
        })) << "the pointer's own movement did not reach the slider";
        if (row.bTipShown) {
            ASSERT_TRUE(testsupport::PumpUntil([&] { return TipVisible(); }, 3000));
        }
        // Nothing is pumped between the two moves: the leave is handled
        // before the window system looks at the pointer again.
        if (row.bReadAway)
            ::SetCursorPos(ptField.x, ptField.y);
        if (row.bPosted)
            slider->PostMessage(WM_MOUSELEAVE, 0, 0);
        else
            slider->SendMessage(WM_MOUSELEAVE, 0, 0);
        if (row.bReadAway) {
            ::SetCursorPos(ptMarker.x, ptMarker.y);
            EXPECT_TRUE(TipVisible()) << "the leave took the tip away";
        }
        EXPECT_TRUE(testsupport::PumpUntil([&] { return TipVisible(); }, 3000))
            << "no tip for the pointer resting on the marker";
        EXPECT_EQ(TipText(), "50.0");
        EXPECT_TRUE(slider->LeaveTracked()) << "the visit under way is watched";
        EXPECT_NE(GetState(*slider).m_pHoverMarker, nullptr);

        ASSERT_TRUE(testsupport::MovePointerTo(ptField.x, ptField.y));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !TipVisible(); }, 3000))
            << "the pointer's own leave did not end the hover";
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !slider->LeaveTracked(); }, 3000));
        EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);
    }
}

// A drag by a program's messages while the real pointer is elsewhere: the
// drop's tip comes up at the pointer as for the user's drop, and goes once
// the slider finds the pointer off it, as it goes when the pointer leaves.
TEST_F(Hover, TheDropsTipGoesWhenThePointerIsOffTheSlider) {
    AddMarkers({50});
    Press(OnMarker(50));
    Move(OnMarker(60));
    Release(OnMarker(60));
    ASSERT_NE(Values(), (std::vector<float>{50})) << "dropped where it was dragged";
    ASSERT_TRUE(TipVisible());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !TipVisible(); }, 1000))
        << "the drop's tip stayed up with the pointer off the slider";
}

// The tip is owned by the slider's top-level window whenever it shows, so
// that it stays above that window when a click brings it to the front.
TEST_F(Hover, TheTipIsOwnedByTheSlidersWindow) {
    AddMarkers({50});
    const HWND hTip = GetState(*slider).m_Tip.m_hWnd;
    EXPECT_EQ(::GetWindow(hTip, GW_OWNER), nullptr) << "unowned until it shows";
    Press(OnMarker(50));
    ASSERT_TRUE(TipVisible());
    EXPECT_EQ(::GetWindow(hTip, GW_OWNER), dialog->m_hWnd);
    // The window brought to the front, as a click that activates it does.
    dialog->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    bool bAbove = false;
    for (HWND h = ::GetWindow(hTip, GW_HWNDNEXT); h != nullptr && !bAbove;
         h = ::GetWindow(h, GW_HWNDNEXT))
        bAbove = h == dialog->m_hWnd;
    EXPECT_TRUE(bAbove) << "the tip lies behind the window";
    Release(OnMarker(50));
}

// ---- capture and the trackbar's own timers ---------------------------------

using Capture = MouseOnSlider;

// A press that made nothing, moved over free space and out of the control:
// its release outside still reaches the slider (real input reaches it there
// only while it holds the capture), so the trackbar ends its auto-repeat
// timer; that timer never runs the hover steps anyway. Resting on a marker
// then brings the tip up after the real delay, and it stays where it came
// up while the pointer moves inside the hover rectangle.
TEST_F(Capture, EmptyPressThenHoverWaitsTheRealDelayAndTipStaysPut) {
    slider->m_nMaxMarkers = 3;
    AddMarkers({20, 50, 80});
    const int xFree = MarkerColumn(35);
    Press(CPoint(xFree, TrackRow()));
    Move(CPoint(xFree + 10, TrackRow()));
    Move(BelowClient(xFree + 10));
    EXPECT_TRUE(Captured()) << "the release below the control must reach it";
    if (Captured())
        Release(BelowClient(xFree + 10));
    EXPECT_FALSE(Captured());

    Move(OnMarker(50), false);
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_FALSE(testsupport::PumpUntil([&] { return TipVisible(); }, 600))
        << "no tip before the delay";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return TipVisible(); }, 3000));
    EXPECT_GE(::GetTickCount64() - start, 990u);
    EXPECT_EQ(TipText(), "50.0");
    const CPoint ptTip = TipPos();

    // The real pointer onto the hover rectangle's bottom row: its own
    // movement reaches the slider (captured) inside the rectangle too.
    const CPoint ptInside(MarkerColumn(50) + 3, GetState(*slider).m_rcClient.bottom - 1);
    CPoint ptScreen(ptInside);
    slider->ClientToScreen(&ptScreen);
    testsupport::MessageRecorder recorder(slider->m_hWnd);
    const auto realMoveArrived = [&] {
        for (const testsupport::MessageRecorder::Entry& e : recorder.Entries())
            if (e.message == WM_MOUSEMOVE && e.lParam == PointParam(ptInside))
                return true;
        return false;
    };
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    EXPECT_TRUE(testsupport::PumpUntil(realMoveArrived))
        << "the pointer's own movement did not reach the slider";
    Move(ptInside, false);
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipPos(), ptTip) << "the tip stays where it came up";
    EXPECT_FALSE(::KillTimer(slider->m_hWnd, 1)) << "the trackbar's timer ended";
}
