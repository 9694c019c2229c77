// The pointer scenarios (tests/support/pointer_scenarios.h) played by the
// interaction core on the host layout: each step's effects go to a sink that
// keeps what a window would show (the tip, the capture, the cursor, the
// changes told), and the last step's effects are compared as data.
#include "model/axis_frame.h"
#include "model/interaction.h"
#include "tests/support/pointer_scenarios.h"

#include <gtest/gtest.h>

#include <string>

using namespace pointer;

namespace {

// Opens the core to the checks: the using lines make its hover, pending and grabbed state readable
// from the test body.
class HostCore : public CMarkerInteraction {
public:
    // The range, rectangles, marker limit and colour flag are set before the first PlaceNew, so
    // each marker is placed on the finished layout.
    explicit HostCore(const Scenario& row) {
        m_fMin = row.fMin;
        m_fMax = row.fMax;
        m_rcTrack = HostLayout::Track();
        m_rcChannel = HostLayout::Channel();
        m_rcThumb = HostLayout::Thumb();
        m_rcClient = HostLayout::Client();
        m_nMaxMarkers = row.nMaxMarkers;
        m_bShowColors = row.bBands ? TRUE : FALSE;
        for (float v : row.markers)
            PlaceNew(v);
    }
    using CMarkerInteraction::m_pHoverMarker;
    using CMarkerInteraction::m_pNewMarker;
    using CMarkerInteraction::m_pTrackMarker;
    using CMarkerInteraction::m_rcHover;
};

// What a window applying the effects would show.
class WindowModel : public interaction::EffectSink {
public:
    // Every effect is recorded in order, even those the switch ignores; the state below changes
    // only for the kinds a row can check.
    void Apply(const Effect& e) override {
        step.push_back(e);
        switch (e.kind) {
        case Kind::TipShow:
        case Kind::TipRetext:
        case Kind::TipBeside:
            bTip = true;
            tipText = static_cast<const char*>(e.strText);
            break;
        case Kind::TipHide:
            bTip = false;
            break;
        case Kind::SetCursor:
            cursor = e.cursor == Cursor::Remove ? CursorShown::Remove : CursorShown::Arrow;
            break;
        case Kind::TakeCapture:
            bCaptured = true;
            break;
        // Either effect alone ends the capture, so a step may send one or both, in either order.
        case Kind::ReleaseCapture:
        case Kind::EndNativePress:
            bCaptured = false;
            break;
        case Kind::MarkerChanged:
            notes.push_back(e);
            break;
        case Kind::OpenDialog:
            opened = e;
            break;
        default:
            break;
        }
    }

    // Emptied by Play before each step, while notes gathers over the whole row.
    Effects step; // the effects of the step being played
    bool bTip = false;
    std::string tipText;
    CursorShown cursor = CursorShown::Any;
    bool bCaptured = false;
    Effects notes;
    std::optional<Effect> opened;
};

// Closes the loop between core and window: the capture left by earlier effects goes into the next
// event, as a real window would report it.
void Play(HostCore& core, WindowModel& window, const Step& s) {
    window.step.clear();
    window.opened.reset();
    interaction::PointerEvent e;
    e.point = s.pt;
    e.bCaptured = window.bCaptured;
    switch (s.act) {
    case Act::Press:
        core.Press(e, window);
        break;
    case Act::Drag:
        core.Move(e, window);
        break;
    case Act::Hover:
        // Hover and Drag both reach Move; the button state alone tells them apart.
        e.bLeftDown = false;
        core.Move(e, window);
        break;
    case Act::Release:
        e.bLeftDown = false;
        core.Release(e, window);
        break;
    case Act::Timer:
        core.Timer(s.nTimer, window);
        break;
    case Act::Leave:
        core.Leave(window);
        break;
    case Act::LoseCapture:
        // The core gets no call here. It can learn of the loss only from bCaptured in the next
        // event, and the step records no effects.
        window.bCaptured = false;
        break;
    case Act::RightClick:
        e.bLeftDown = false;
        core.RightClick(e, window);
        // A failed ASSERT leaves only Play, so the test body has to ask HasFatalFailure before it
        // goes on.
        ASSERT_EQ(window.opened.has_value(), s.answer != Answer::None) << "a dialog opened or not";
        if (!window.opened)
            break;
        // The answer is given within the same step, so step holds the effects of the click
        // followed by those of the closing. A colour dialog is always cancelled here, whatever the
        // answer.
        if (window.opened->dialog == Dialog::Value)
            core.ValueDialogClosed(s.answer == Answer::Ok, s.fValue, window);
        else
            core.ColorDialogClosed(false, 0, 0, window);
        break;
    }
    EXPECT_FALSE(core.m_pNewMarker && core.m_pTrackMarker) << "pending and grabbed";
}

class CorePlayer : public ::testing::TestWithParam<Scenario> {};

TEST_P(CorePlayer, Scenario) {
    const Scenario& row = GetParam();
    HostCore core(row);
    ASSERT_EQ(core.GetMarkerValues(), row.markers) << "the markers a row starts with";
    WindowModel window;
    // A vertical row's client points reach the core through the frame of
    // the vertical host, as the window turns them.
    const axisframe::Frame frame = axisframe::FrameFor(row.bVertical, false, 36, 246);
    // Taken by copy, because the point may be turned below and the row is const.
    for (Step step : row.steps) {
        if (row.bVertical)
            step.pt = frame.ToFrame(step.pt);
        Play(core, window, step);
        if (HasFatalFailure())
            return;
    }

    EXPECT_EQ(window.step, row.last) << "the effects of the last step";
    EXPECT_EQ(core.GetMarkerValues(), row.values);
    // Fatal on a mismatch, since the block below dereferences both the pointer and the optional.
    ASSERT_EQ(core.m_pNewMarker != nullptr, row.pending.has_value());
    if (row.pending) {
        EXPECT_EQ(core.m_pNewMarker->m_fValue, *row.pending);
        EXPECT_EQ(core.IndexOf(core.m_pNewMarker.get()), -1) << "pending is not in the list";
    }
    ASSERT_EQ(core.m_pTrackMarker != nullptr, row.grabbed.has_value());
    if (row.grabbed) {
        EXPECT_EQ(core.m_pTrackMarker->m_fValue, *row.grabbed);
        EXPECT_NE(core.IndexOf(core.m_pTrackMarker), -1) << "grabbed is in the list";
        EXPECT_EQ(CRect(core.m_pTrackMarker->m_rcBody), row.rcGrabbedBody);
    }
    EXPECT_EQ(window.bCaptured, row.bCaptured) << "captured";
    // Such a row expects a tip that is on but has an empty text; row.tip is then not looked at.
    if (row.bEmptyTipAgain) {
        EXPECT_TRUE(window.bTip && window.tipText.empty()) << "an empty text was handed to the tip";
    } else {
        EXPECT_EQ(window.bTip, row.tip.has_value()) << "tip on show";
        // TipHide leaves tipText as it was, so the text is compared only while the tip is on.
        if (row.tip && window.bTip) {
            EXPECT_EQ(window.tipText, *row.tip);
        }
    }
    // A row with Any leaves the cursor unchecked.
    if (row.cursor != CursorShown::Any) {
        EXPECT_EQ(window.cursor, row.cursor) << "cursor";
    }
    if (row.hover) {
        EXPECT_EQ(core.IndexOf(core.m_pHoverMarker), row.hover->nIndex) << "hovered";
        EXPECT_EQ(core.m_rcHover, row.hover->rc) << "hover rectangle";
    }
    // Compares the changes of all steps in order, not just those of the last.
    EXPECT_EQ(window.notes, row.notes) << "the changes told";
}

// The row's name becomes the test's name, so it must be unique within its suite and use only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Pointer, CorePlayer, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(VerticalPointer, CorePlayer, ::testing::ValuesIn(VerticalScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
