// Pointer interaction on the slider over the real trackbar: presses,
// drags and releases that add, move and remove markers; the hover tip; the
// pointer capture; what the drag repaints.
#include "tests/slider/slider_harness.h"

#include <functional>
#include <optional>
#include <utility>

using slidertest::MouseOnSlider;
using slidertest::TestSlider;

namespace {

// ---- press, move and release scenarios -------------------------------------

enum class Act { Press, Move, Release };
struct Step {
    Act act;
    CPoint pt;
};

enum class Cursor { Any, Arrow, Remove };

// What a row leaves behind.
struct Outcome {
    std::vector<float> values;    // the list, head to tail
    std::optional<float> pending; // the pending new marker's value
    std::optional<float> grabbed; // the grabbed marker's value
    bool tipVisible = false;
    std::string tipText; // checked when the tip is visible
    Cursor cursor = Cursor::Any;
};

class Fixture;
struct Scenario {
    const char* name;
    float fMin = 0.0f;
    float fMax = 100.0f;
    int nMaxMarkers = 3;
    std::vector<float> markers;
    // Steps name points of the layout; expectations are worked values.
    std::function<std::vector<Step>(const Fixture&)> steps;
    std::function<Outcome(const Fixture&)> expect;
};

void PrintTo(const Scenario& row, std::ostream* os) {
    *os << row.name;
}

class Fixture : public MouseOnSlider, public ::testing::WithParamInterface<Scenario> {
public:
    using MouseOnSlider::AboveChannelRow;
    using MouseOnSlider::BelowChannelRow;
    using MouseOnSlider::BelowClient;
    using MouseOnSlider::MarkerColumn;
    using MouseOnSlider::OnMarker;
    using MouseOnSlider::TrackRow;
    CPoint Track(int x) const { return CPoint(x, TrackRow()); }
    // A column of free track space, well away from the markers of a row.
    int Free(float v) const { return MarkerColumn(v); }
};

// The worked values of the rows, on the host's axis L = 10, W = 226: over 0
// to 100 (S = 101) a marker of value v is centred on column
// round(v / 101 * 226 + 10): 30 on 77, 35 on 88, 50 on 122, 70 on 167; the
// value at column x is round((x - 10) / 226 * 101, 1): 77 gives 29.9, 88
// 34.9, 131 54.1, 167 70.2, 233 99.7 (the last in range), 234 100.1. Over 0
// to 10 (S = 11) value 5 is on column 113, which gives 5.0 back; column 9
// gives 0.0 and 217 is the first above the end (10.1; 216 gives 10.0).
const std::vector<Scenario> kScenarios = {
    {"PressPlacesAtPressValueAfterMoving",
     0,
     100,
     3,
     {},
     [](const Fixture& f) {
         const int x = f.Free(30), y = f.TrackRow();
         return std::vector<Step>{{Act::Press, {x, y}},
                                  {Act::Move, {x + 15, y}},
                                  {Act::Move, {x + 30, y}},
                                  {Act::Release, {x + 30, y}}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {29.9f};
         o.cursor = Cursor::Arrow;
         return o;
     }},
    {"PressOnFreeSpaceIsPendingWithEmptyTip",
     0,
     100,
     3,
     {70},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(30))}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {70};
         o.pending = 29.9f;
         o.tipVisible = true;
         o.tipText = "";
         return o;
     }},
    {"FullListCreatesNothing",
     0,
     100,
     2,
     {20, 60},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(40))}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 60};
         o.tipVisible = true;
         o.tipText = "";
         return o;
     }},
    // The owner lowered the count below the markers already placed.
    {"CountLoweredBelowPlacedCreatesNothing",
     0,
     100,
     2,
     {20, 50, 80},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(35))},
                                  {Act::Release, f.Track(f.Free(35))}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 50, 80};
         return o;
     }},
    {"FullListReleaseChangesNothing",
     0,
     100,
     2,
     {20, 60},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(40))},
                                  {Act::Release, f.Track(f.Free(40))}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 60};
         return o;
     }},
    {"ReleaseBelowChannelDestroysPending",
     0,
     100,
     3,
     {},
     [](const Fixture& f) {
         const int x = f.Free(40);
         return std::vector<Step>{{Act::Press, f.Track(x)},
                                  {Act::Release, {x, f.BelowChannelRow()}}};
     },
     [](const Fixture&) { return Outcome{}; }},
    {"ReleaseOutsideClientDestroysPending",
     0,
     100,
     3,
     {},
     [](const Fixture& f) {
         const int x = f.Free(40);
         return std::vector<Step>{{Act::Press, f.Track(x)}, {Act::Release, f.BelowClient(x)}};
     },
     [](const Fixture&) { return Outcome{}; }},
    {"ReleaseAboveMaxDestroysPending",
     0,
     100,
     3,
     {},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(40))}, {Act::Release, f.Track(234)}};
     },
     [](const Fixture&) { return Outcome{}; }},
    // The track's last pixels stand for values above the range end: a press
    // there takes that value, and an in-range release must not place it.
    {"PressAboveMaxIsNotPlacedByAnInRangeRelease",
     0,
     10,
     3,
     {},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(217)}, {Act::Release, f.Track(f.Free(5))}};
     },
     [](const Fixture&) { return Outcome{}; }},
    // With a short range the column just left of the axis still rounds to
    // the range start; it lies in the channel's 2-pixel end.
    {"ReleaseInChannelEndPlaces",
     0,
     10,
     3,
     {},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(5))},
                                  {Act::Release, f.Track(f.S().GetState().m_rcTrack.left - 1)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {5.0f};
         return o;
     }},
    {"ReleaseLeftOfChannelDestroysPending",
     0,
     10,
     3,
     {},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.Track(f.Free(5))},
                                  {Act::Release, f.Track(f.S().GetState().m_rcChannel.left - 1)}};
     },
     [](const Fixture&) { return Outcome{}; }},
    {"PressOnMarkerGrabsAndShowsValue",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.OnMarker(50)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 50};
         o.grabbed = 50;
         o.tipVisible = true;
         o.tipText = "50.0";
         return o;
     }},
    {"DragOutsideClientShowsRemovalCursor",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(50);
         return std::vector<Step>{{Act::Press, f.OnMarker(50)}, {Act::Move, f.BelowClient(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 50};
         o.grabbed = 50;
         o.cursor = Cursor::Remove;
         return o;
     }},
    {"DragBackInsideFollowsWithArrowAndTip",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(50);
         return std::vector<Step>{{Act::Press, f.OnMarker(50)},
                                  {Act::Move, f.BelowClient(x)},
                                  {Act::Move, f.Track(x + 9)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 54.1f};
         o.grabbed = 54.1f;
         o.tipVisible = true;
         o.tipText = "54.1";
         o.cursor = Cursor::Arrow;
         return o;
     }},
    {"DropOutsideClientRemoves",
     0,
     100,
     3,
     {20, 50, 80},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(50);
         return std::vector<Step>{{Act::Press, f.OnMarker(50)},
                                  {Act::Move, f.BelowClient(x)},
                                  {Act::Release, f.BelowClient(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 80};
         o.cursor = Cursor::Arrow;
         return o;
     }},
    {"DragPastNeighbourAndDropReorders",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(70);
         return std::vector<Step>{
             {Act::Press, f.OnMarker(20)}, {Act::Move, f.Track(x)}, {Act::Release, f.Track(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {50, 70.2f};
         o.tipVisible = true;
         o.tipText = "70.2";
         o.cursor = Cursor::Arrow;
         return o;
     }},
    // A drop goes by x alone, also above the channel.
    {"DropAboveChannelTakesValueAtX",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(35);
         return std::vector<Step>{{Act::Press, f.OnMarker(50)},
                                  {Act::Move, {x, f.AboveChannelRow()}},
                                  {Act::Release, {x, f.AboveChannelRow()}}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {20, 34.9f};
         o.tipVisible = true;
         o.tipText = "34.9";
         return o;
     }},
    // Out of range inside the control: dropped where the drag left it, in
    // value order.
    {"OutOfRangeReleaseDropsWhereTheDragLeftIt",
     0,
     100,
     3,
     {20, 50},
     [](const Fixture& f) {
         return std::vector<Step>{{Act::Press, f.OnMarker(20)},
                                  {Act::Move, f.Track(f.MarkerColumn(70))},
                                  {Act::Release, f.Track(234)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {50, 70.2f};
         o.cursor = Cursor::Arrow;
         return o;
     }},
    {"DragHeldAtRangeEnd",
     0,
     100,
     3,
     {50},
     [](const Fixture& f) {
         std::vector<Step> steps{{Act::Press, f.OnMarker(50)}};
         for (int x = f.MarkerColumn(50); x <= f.S().GetState().m_rcClient.right + 3; ++x)
             steps.push_back({Act::Move, f.Track(x)});
         return steps;
     },
     [](const Fixture&) {
         // Held at the value of column 233, the last in range.
         Outcome o;
         o.values = {99.7f};
         o.grabbed = 99.7f;
         return o;
     }},
    {"DragHeldAtRangeStart",
     -5,
     5,
     3,
     {1},
     [](const Fixture& f) {
         std::vector<Step> steps{{Act::Press, f.OnMarker(1)}};
         for (int x = f.MarkerColumn(1); x >= -3; --x)
             steps.push_back({Act::Move, f.Track(x)});
         return steps;
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {-5};
         o.grabbed = -5;
         return o;
     }},
    {"OverlappingMarkersTakeTheEarlier",
     0,
     100,
     3,
     {50, 51},
     [](const Fixture& f) {
         const int x = (f.MarkerColumn(50) + f.MarkerColumn(51)) / 2;
         return std::vector<Step>{{Act::Press, f.Track(x)}, {Act::Release, f.BelowClient(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {51};
         return o;
     }},
    {"PressOnBodyAboveChannelGrabsNothing",
     0,
     100,
     3,
     {50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(50);
         return std::vector<Step>{{Act::Press, {x, f.AboveChannelRow()}},
                                  {Act::Release, f.BelowClient(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {50};
         return o;
     }},
    {"PressOnPointBelowChannelGrabsNothing",
     0,
     100,
     3,
     {50},
     [](const Fixture& f) {
         const int x = f.MarkerColumn(50);
         return std::vector<Step>{{Act::Press, {x, f.BelowChannelRow()}},
                                  {Act::Release, f.BelowClient(x)}};
     },
     [](const Fixture&) {
         Outcome o;
         o.values = {50};
         return o;
     }},
};

TEST_P(Fixture, Scenario) {
    const Scenario& row = GetParam();
    slider->SetRanges(row.fMin, row.fMax);
    slider->RecalcLayout();
    slider->m_nMaxMarkers = row.nMaxMarkers;
    AddMarkers(row.markers);
    // Preconditions of the points and the worked values the rows use.
    ASSERT_EQ(slider->GetState().m_rcTrack.left, 10);
    ASSERT_EQ(slider->GetState().m_rcTrack.Width(), 226);
    ASSERT_LT(AboveChannelRow(), slider->GetState().m_rcTrack.top);
    ASSERT_GE(BelowChannelRow(), slider->GetState().m_rcTrack.bottom);

    for (const Step& step : row.steps(*this)) {
        switch (step.act) {
        case Act::Press:
            Press(step.pt);
            break;
        case Act::Move:
            Move(step.pt);
            break;
        case Act::Release:
            Release(step.pt);
            break;
        }
    }
    const Outcome want = row.expect(*this);

    EXPECT_EQ(Values(), want.values);
    ASSERT_EQ(slider->GetState().m_pNewMarker != nullptr, want.pending.has_value());
    if (want.pending) {
        EXPECT_EQ(slider->GetState().m_pNewMarker->m_fValue, *want.pending);
        EXPECT_FALSE(slider->GetState().m_Markers.Find(slider->GetState().m_pNewMarker.get()))
            << "pending is not in the list";
    }
    ASSERT_EQ(slider->GetState().m_pTrackMarker != nullptr, want.grabbed.has_value());
    if (want.grabbed) {
        EXPECT_EQ(slider->GetState().m_pTrackMarker->m_fValue, *want.grabbed);
        EXPECT_TRUE(slider->GetState().m_Markers.Find(slider->GetState().m_pTrackMarker));
        CSliderMarker placed;
        placed.m_fValue = *want.grabbed;
        slider->CalcMarkerRects(&placed);
        EXPECT_EQ(CRect(slider->GetState().m_pTrackMarker->m_rcBody), CRect(placed.m_rcBody))
            << "rectangles follow the value";
    }
    EXPECT_EQ(TipVisible(), want.tipVisible);
    if (want.tipVisible) {
        EXPECT_EQ(TipText(), want.tipText);
    }
    if (want.cursor == Cursor::Arrow) {
        EXPECT_EQ(::GetCursor(), slider->GetState().m_hArrowCursor);
    }
    if (want.cursor == Cursor::Remove) {
        EXPECT_EQ(::GetCursor(), slider->GetState().m_RemoveCursor.GetSafeHandle());
    }
}

INSTANTIATE_TEST_SUITE_P(Pointer, Fixture, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

// ---- the hover tip ---------------------------------------------------------

using Hover = MouseOnSlider;

TEST_F(Hover, TimerShowsValueAtAnchorKeepsItInsideAndHidesOutside) {
    AddMarkers({20, 50});
    CSliderMarker* pMarker = slider->GetState().core.GetMarkerAt(1);
    Move(OnMarker(50), false);
    EXPECT_EQ(slider->GetState().m_pHoverMarker, pMarker);
    EXPECT_EQ(slider->GetState().m_rcHover, slider->GetHoverRect(pMarker));
    EXPECT_FALSE(TipVisible()) << "nothing before the delay";
    EXPECT_FALSE(Captured());

    Timer();
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_EQ(TipPos(), Anchor());
    EXPECT_FALSE(Captured()) << "the hover holds no capture";

    // The far corner of the hover rectangle, down at the client's last row.
    const CRect rcHover = slider->GetState().m_rcHover;
    ASSERT_EQ(rcHover.bottom, slider->GetState().m_rcClient.bottom);
    Move(CPoint(rcHover.right - 1, rcHover.bottom - 1), false);
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_EQ(slider->GetState().m_rcHover, rcHover);

    // Just right of it lies free space.
    Move(CPoint(rcHover.right, TrackRow()), false);
    EXPECT_FALSE(TipVisible());
    EXPECT_FALSE(Captured());
    EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr);
    EXPECT_TRUE(slider->GetState().m_rcHover.IsRectNull());
}

TEST_F(Hover, StraightToAnotherMarkerKeepsOldValueUntilTimer) {
    AddMarkers({20, 50});
    Move(OnMarker(20), false);
    Timer();
    ASSERT_EQ(TipText(), "20.0");

    Move(OnMarker(50), false);
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipText(), "20.0");
    EXPECT_EQ(slider->GetState().m_pHoverMarker, slider->GetState().core.GetMarkerAt(1));

    // The second value comes up at the pointer as it is then.
    ::SetCursorPos(m_ptParked.x + 30, m_ptParked.y + 20);
    Timer();
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_EQ(TipPos(), Anchor());
}

TEST_F(Hover, DelayRunsOnTheRealTimer) {
    AddMarkers({50});
    slider->EditState().m_nTipDelay = 20;
    Move(OnMarker(50), false);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return TipVisible(); }, 5000));
    EXPECT_EQ(TipText(), "50.0");
    EXPECT_FALSE(Captured());
}

TEST_F(Hover, DropShowsNewValueUntilPointerLeavesMarkers) {
    AddMarkers({20});
    const int x = MarkerColumn(60); // column 144, which gives 59.9
    Press(OnMarker(20));
    Move(CPoint(x, TrackRow()));
    Release(CPoint(x, TrackRow()));
    EXPECT_TRUE(TipVisible());
    EXPECT_EQ(TipText(), "59.9");
    EXPECT_EQ(TipPos(), Anchor());
    EXPECT_FALSE(Captured());

    // The press emptied the hover rectangle: the next movement runs a full
    // hover test, which finds the dropped marker and keeps the tip.
    Move(CPoint(x, TrackRow()), false);
    EXPECT_TRUE(TipVisible());
    Move(OnMarker(90), false);
    EXPECT_FALSE(TipVisible());
}

// The real pointer rests on a marker, then jumps onto the host's field in
// one move (no movement on the way reaches the slider). Whether the tip was
// on show or its delay still running, no tip is left or comes up later, the
// slider holds no capture, and a real click there reaches the field.
TEST_F(Hover, EndsWhenTheRealPointerJumpsOff) {
    AddMarkers({50});
    slider->EditState().m_nTipDelay = 60000; // the delay ends when the test says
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
            return slider->GetState().m_pHoverMarker != nullptr;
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
        EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr);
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

// ---- capture and the trackbar's own timers ---------------------------------

using Capture = MouseOnSlider;

TEST_F(Capture, HeldFromPressToRelease) {
    AddMarkers({50});
    struct Row {
        const char* name;
        CPoint press;
        bool bMoveOverFreeSpace; // a move that finds no marker before the release
    };
    const int xFree = MarkerColumn(20);
    const CPoint ptFree(xFree, TrackRow());
    for (const Row& row : {Row{"grab", OnMarker(50), false}, Row{"new", ptFree, false},
                           Row{"new, moved over free space", ptFree, true}}) {
        SCOPED_TRACE(row.name);
        Press(row.press);
        EXPECT_TRUE(Captured());
        if (row.bMoveOverFreeSpace) {
            Move(CPoint(MarkerColumn(25), TrackRow()));
            EXPECT_TRUE(Captured()) << "the release must still reach the slider";
        }
        Release(CPoint(slider->GetState().m_rcClient.right + 20, row.press.y));
        EXPECT_FALSE(Captured());
        EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
        EXPECT_EQ(slider->GetState().m_pTrackMarker, nullptr);
    }
    EXPECT_EQ(Values(), std::vector<float>{}) << "the grabbed marker was dropped outside";
}

TEST_F(Capture, TrackbarTimerDuringGrabChangesNothing) {
    AddMarkers({20, 50});
    CSliderMarker* pMarker = slider->GetState().core.GetMarkerAt(1);
    const int x = MarkerColumn(70); // column 167, which gives 70.2
    Move(OnMarker(50), false);      // hovered, then grabbed
    Press(OnMarker(50));
    Move(CPoint(x, TrackRow()));

    Timer(1);
    EXPECT_EQ(slider->GetState().m_pTrackMarker, pMarker);
    EXPECT_EQ(Values(), (std::vector<float>{20, 70.2f}));
    EXPECT_TRUE(Captured());
    EXPECT_EQ(TipText(), "70.2");

    Release(CPoint(x, TrackRow()));
    EXPECT_EQ(Values(), (std::vector<float>{20, 70.2f}));
    EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr) << "the drop deleted the hovered marker";
    const std::string dropped = TipText();
    Timer(1);
    EXPECT_TRUE(TipVisible()) << "the trackbar's timer changes nothing";
    EXPECT_EQ(TipText(), dropped);
    EXPECT_FALSE(Captured());
}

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
    const CPoint ptInside(MarkerColumn(50) + 3, slider->GetState().m_rcClient.bottom - 1);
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

// Only the tip timer runs the hover steps: the trackbar's timer, arriving
// while the pointer rests on a marker, shows nothing.
TEST_F(Capture, ForeignTimerShowsNoTip) {
    AddMarkers({50});
    Move(OnMarker(50), false);
    for (UINT nID : {0u, 1u, 3u}) {
        Timer(nID);
        EXPECT_FALSE(TipVisible()) << "timer " << nID;
        EXPECT_FALSE(Captured()) << "timer " << nID;
    }
    Timer(2);
    EXPECT_TRUE(TipVisible());
}

// A movement with no button down after a lost release ends the press: the
// grabbed marker stays, a pending one is never placed.
TEST_F(Capture, MoveWithoutButtonNeverDrags) {
    AddMarkers({50});
    slider->m_nMaxMarkers = 3;
    const int x = MarkerColumn(70);
    struct Row {
        const char* name;
        CPoint press;
    };
    for (const Row& row :
         {Row{"grab", OnMarker(50)}, Row{"new", CPoint(MarkerColumn(20), TrackRow())}}) {
        SCOPED_TRACE(row.name);
        Press(row.press);
        Move(CPoint(x, TrackRow()), false);
        EXPECT_EQ(Values(), std::vector<float>{50});
        EXPECT_EQ(slider->GetState().m_pTrackMarker, nullptr);
        EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
        EXPECT_FALSE(Captured());
        Move(CPoint(x + 5, TrackRow()));
        Release(CPoint(x + 5, TrackRow()));
        EXPECT_EQ(Values(), std::vector<float>{50}) << "a later release places nothing";
    }
}

// ---- what a drag repaints --------------------------------------------------

namespace {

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

} // namespace

// A drag step is shown at once from the kept picture through a client DC:
// no paint message reaches the slider (the trackbar's repaint of its own
// thumb is dropped too), nothing is left to repaint, the screen shows what
// a full paint shows, and the tip has the new value.
TEST_F(MouseOnSlider, DragStepIsShownWithoutAPaint) {
    AddMarkers({30, 50, 70});
    slider->m_bShowColors = TRUE;
    slider->Invalidate();
    slider->UpdateWindow();
    Press(OnMarker(50));
    testsupport::PumpPending();
    ASSERT_NE(slider->GetState().m_pTrackMarker, nullptr);

    std::vector<HRGN> painted;
    PaintSpy::s_hWnd = slider->m_hWnd;
    PaintSpy::s_pRegions = &painted;
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, PaintSpy::Hook, NULL, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Two columns, past a neighbour, and back: from column 122, 124 gives
    // 50.9, 167 70.2 and 119 48.7.
    const std::pair<int, const char*> steps[] = {{2, "50.9"}, {45, "70.2"}, {-3, "48.7"}};
    for (const auto& [dx, text] : steps) {
        const int x = MarkerColumn(50) + dx;
        Move(CPoint(x, TrackRow()));
        EXPECT_TRUE(painted.empty()) << "a paint message for the step to " << dx;
        EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, nullptr, FALSE)) << "left to repaint";
        EXPECT_EQ(ScreenMismatch(), "") << "after the step to " << dx;
        EXPECT_EQ(TipText(), text);
        EXPECT_FALSE(::GetUpdateRect(slider->GetState().m_Tip.m_hWnd, nullptr, FALSE))
            << "tip painted too";
    }
    ::UnhookWindowsHookEx(hook);
    for (HRGN hRgn : painted)
        ::DeleteObject(hRgn);
    Release(CPoint(MarkerColumn(50) - 3, TrackRow()));
}
