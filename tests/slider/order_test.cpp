// The order in which the slider's handlers and the trackbar's own processing
// run, as sequence tables: the focus flag changes after the trackbar has had
// the focus message; a press grabs and shows the tip before the trackbar
// sees it and takes the capture after; a movement goes to the trackbar
// first and then paints the drag at once; a release does all its work
// before the trackbar sees it; the hover timer shows its tip before. No tip
// activates a window or takes the focus.
#include "tests/slider/slider_harness.h"
#include "tests/support/message_sequence.h"

#include <functional>
#include <string>
#include <vector>

using slidertest::MouseOnSlider;
using slidertest::SliderOnDialog;
using slidertest::TrackbarWitness;
using testsupport::MessageRecorder;
using testsupport::SequenceIs;
using testsupport::SequenceOf;

namespace {

TEST_F(SliderOnDialog, FocusHandlersRunAfterTheTrackbar) {
    MessageRecorder recorder;
    {
        TrackbarWitness witness(*slider,
                                [&] { return slider->GetState().m_bFocus ? "focus" : "no-focus"; });
        slider->SetFocus();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return slider->GetState().m_bFocus; }));
        dialog->GetDlgItem(IDC_HOST_FIELD)->SetFocus();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !slider->GetState().m_bFocus; }));
    }
    EXPECT_TRUE(SequenceIs(SequenceOf(recorder, {{slider->m_hWnd, "slider"}}),
                           {
                               "slider WM_SETFOCUS",
                               "trackbar WM_SETFOCUS no-focus",
                               "slider WM_KILLFOCUS",
                               "trackbar WM_KILLFOCUS focus",
                           }));
}

// What the trackbar finds when it gets a message: the grabbed marker's value
// (or "-"), whether a marker is pending, the tip and the capture.
std::string PointerState(const MouseOnSlider& t) {
    const auto& s = t.S();
    std::string state = s.GetState().m_pTrackMarker
                            ? std::string(s.FormatValue(s.GetState().m_pTrackMarker->m_fValue))
                            : std::string("-");
    state += s.GetState().m_pNewMarker ? " pending" : "";
    state += t.TipVisible() ? " tip" : "";
    state += t.Captured() ? " captured" : "";
    return state;
}

// Messages that would show a window activated or the focus moved.
const std::vector<std::string> kNoActivation = {
    "tip WM_ACTIVATE",  "tip WM_NCACTIVATE",  "tip WM_MOUSEACTIVATE", "tip WM_SETFOCUS",
    "host WM_ACTIVATE", "host WM_NCACTIVATE", "slider WM_KILLFOCUS",
};

using Order = MouseOnSlider;

TEST_F(Order, PointerHandlersAroundTheTrackbar) {
    struct Row {
        const char* name;
        std::function<void(Order&)> before; // not recorded
        std::function<void(Order&)> act;
        std::function<std::vector<std::string>(const Order&)> expected;
    };
    const std::vector<Row> rows = {
        {"press on a marker: grab and tip first, the capture after", [](Order&) {},
         [](Order& t) { t.Press(t.OnMarker(50)); },
         [](const Order&) -> std::vector<std::string> {
             return {"slider WM_LBUTTONDOWN", "trackbar WM_LBUTTONDOWN 50.0 tip"};
         }},
        {"press on free space: a pending marker first, no tip for it", [](Order&) {},
         [](Order& t) { t.Press(t.OnMarker(20)); },
         [](const Order&) -> std::vector<std::string> {
             return {"slider WM_LBUTTONDOWN", "trackbar WM_LBUTTONDOWN - pending"};
         }},
        {"drag: the trackbar first, then the marker moves, shown without a paint message",
         [](Order& t) { t.Press(t.OnMarker(50)); },
         [](Order& t) { t.Move(CPoint(t.MarkerColumn(50) + 9, t.TrackRow())); },
         [](const Order&) -> std::vector<std::string> {
             return {"slider WM_MOUSEMOVE", "trackbar WM_MOUSEMOVE 50.0 tip captured"};
         }},
        {"release: capture freed and the marker landed before the trackbar sees it",
         [](Order& t) {
             t.Press(t.OnMarker(50));
             t.Move(CPoint(t.MarkerColumn(70), t.TrackRow()));
         },
         [](Order& t) { t.Release(CPoint(t.MarkerColumn(70), t.TrackRow())); },
         [](const Order&) -> std::vector<std::string> {
             // The capture goes while the marker is still grabbed where the
             // drag left it (70 lies on column 167, which gives 70.2); the
             // trackbar sees the release once it has landed.
             return {"slider WM_LBUTTONUP", "slider WM_CAPTURECHANGED",
                     "trackbar WM_CAPTURECHANGED 70.2", "trackbar WM_LBUTTONUP - tip"};
         }},
        {"hover timer: the tip first, no capture", [](Order& t) { t.Move(t.OnMarker(50), false); },
         [](Order& t) { t.Timer(); },
         [](const Order&) -> std::vector<std::string> {
             return {"slider WM_TIMER", "trackbar WM_TIMER - tip"};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        slider->ResetMarkers();
        slider->m_nMaxMarkers = 3;
        AddMarkers({50});
        row.before(*this);
        testsupport::PumpPending();
        std::vector<std::string> recorded;
        {
            MessageRecorder recorder;
            TrackbarWitness witness(*slider, [&] { return PointerState(*this); });
            row.act(*this);
            recorded = SequenceOf(recorder, {{slider->m_hWnd, "slider"},
                                             {slider->GetState().m_Tip.m_hWnd, "tip"},
                                             {dialog->m_hWnd, "host"}});
        }
        EXPECT_TRUE(SequenceIs(recorded, row.expected(*this), kNoActivation));
        Release(BelowClient(0));
        if (::GetCapture())
            ::ReleaseCapture();
        slider->EditState().m_Tip.Hide();
    }
}

} // namespace
