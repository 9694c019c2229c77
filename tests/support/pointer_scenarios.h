// The pointer scenarios of the marker slider, each written once: the markers
// a row starts with, the pointer steps at literal client points, and what
// the row leaves behind (marker values, the pending and the grabbed marker,
// the tip's text, the capture, the cursor, the hover, every change told, in
// order). Two players run the table: the interaction core with an effect
// sink that keeps what a window would show
// (tests/model/interaction_pointer_test.cpp)
// and the real slider on the host dialog's trackbar under Wine
// (tests/slider/mouse_test.cpp). A row may add what only one player can see:
// the core's effects of the last step (always written), the message order
// around the trackbar, and the pixels of a step shown without a paint.
//
// The layout is the host dialog's trackbar as Wine lays it out here: client
// (0, 0, 246, 36), channel (8, 5, 238, 20), thumb (8, 2, 19, 25); the value
// axis (the channel less 2 pixels each end) runs from column L = 10, W = 226
// wide, over rows 5 to 19; row 12 lies on it. A marker's body spans 6
// columns each side of its column, rows 2 to 19; its points rows 20 to 24;
// its hover rectangle the body's columns from row 2 to the client bottom.
//
// Worked values over 0 to 100 (span S = 101). A marker of value v is centred
// on column round(v / 101 * 226 + 10): 20 on 55, 30 on 77, 40 on 100, 50 and
// 50.1 on 122, 51 on 124, 60 on 144, 70 on 167, 80 on 189, 100 on 234. The
// value at column x is round((x - 10) / 226 * 101, 1):
//     x   9    55    77    88    92    98    100   107   111   119   120
//     v  -0.4  20.1  29.9  34.9  36.6  39.3  40.2  43.3  45.1  48.7  49.2
//     x   122   124   131   133   144   167   189   211   232   233   234
//     v   50.1  50.9  54.1  55.0  59.9  70.2  80.0  89.8  99.2  99.7  100.1
// so 29.9 is centred on 77, 34.9 on 88, 54.1 on 131, 59.9 on 144, 70.2 on
// 167, 99.7 on 233. Over 0 to 10 (S = 11): 5 on column 113, which gives
// 5.0; column 9 gives 0.0 (-1 / 226 * 11 = -0.05), 7 gives -0.1 (-0.15),
// 217 gives 10.1 (10.08). Over -5 to 5 (S = 11): 1 on column 133, -5 on
// 10; column 11 gives -5.0, 8 gives -5.1.
#pragma once

#include "framework/core/geometry.h"
#include "model/interaction.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace pointer {

using interaction::Change;
using interaction::Cursor;
using interaction::Dialog;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;
using interaction::Show;

// The host layout (above).
struct HostLayout {
    static constexpr int kClientRight = 246;
    static constexpr int kClientBottom = 36;
    static CRect Client() { return CRect(0, 0, 246, 36); }
    static CRect Channel() { return CRect(8, 5, 238, 20); }
    static CRect Thumb() { return CRect(8, 2, 19, 25); }
    static CRect Track() { return CRect(10, 5, 236, 20); }
};

// ---- steps -----------------------------------------------------------------

enum class Act {
    Press,       // left button down
    Drag,        // movement with the left button down
    Hover,       // movement with no button down
    Release,     // left button up
    Timer,       // a timer message of id nTimer (2 is the tip's)
    Leave,       // the window system reports the pointer gone from the control
    RightClick,  // right button up; a dialog it opens is answered
    LoseCapture, // another window takes the pointer capture
};

// How a dialog opened by a right click is answered.
enum class Answer {
    None,   // no dialog may open
    Cancel, // Cancel
    Ok,     // the value typed (fValue) and OK
};

struct Step {
    Act act = Act::Hover;
    CPoint pt{0, 12};
    unsigned nTimer = 2;
    Answer answer = Answer::None;
    float fValue = 0.0f; // typed into the value dialog
};

inline Step At(Act act, int x, int y) {
    Step s;
    s.act = act;
    s.pt = CPoint(x, y);
    return s;
}
inline Step Press(int x, int y = 12) {
    return At(Act::Press, x, y);
}
inline Step Drag(int x, int y = 12) {
    return At(Act::Drag, x, y);
}
inline Step Hover(int x, int y = 12) {
    return At(Act::Hover, x, y);
}
inline Step Release(int x, int y = 12) {
    return At(Act::Release, x, y);
}
inline Step Timer(unsigned nTimer = 2) {
    Step s;
    s.act = Act::Timer;
    s.nTimer = nTimer;
    return s;
}
inline Step Leave() {
    Step s;
    s.act = Act::Leave;
    return s;
}
inline Step LoseCapture() {
    Step s;
    s.act = Act::LoseCapture;
    return s;
}
inline Step RightClick(int x, int y = 12, Answer answer = Answer::None, float fValue = 0.0f) {
    Step s = At(Act::RightClick, x, y);
    s.answer = answer;
    s.fValue = fValue;
    return s;
}
// A right click whose value dialog or colour chooser is cancelled, or whose
// value dialog takes fValue.
inline Step RightClickCancel(int x, int y = 12) {
    return RightClick(x, y, Answer::Cancel);
}
inline Step RightClickOk(int x, float fValue) {
    return RightClick(x, 12, Answer::Ok, fValue);
}

// ---- what a row leaves -------------------------------------------------------

enum class CursorShown { Any, Arrow, Remove };

// The hovered marker (its index, -1 for none) and the hover rectangle.
struct HoverState {
    int nIndex = -1;
    CRect rc;
};

struct Scenario {
    explicit Scenario(const char* n) : name(n) {}

    const char* name;
    // A vertical row: played on a vertical slider of 36 x 246 (the host
    // layout turned), its steps at client points (y, x) of the horizontal
    // row's (x, y); what it leaves is the same, in the axis frame
    // (model/axis_frame.h).
    bool bVertical = false;
    // A mirrored row: played on the slider laid out right to left
    // (WS_EX_LAYOUTRTL), at the same client points, which the window system
    // mirrors on the screen; what it leaves is the same.
    bool bMirrored = false;
    float fMin = 0.0f;
    float fMax = 100.0f;
    int nMaxMarkers = 3;
    bool bBands = false;
    std::vector<float> markers;
    std::vector<Step> steps;

    // After the last step.
    std::vector<float> values;
    std::optional<float> pending;
    std::optional<float> grabbed;
    CRect rcGrabbedBody; // with grabbed: where its body now lies
    bool bCaptured = false;
    std::optional<std::string> tip; // on show with this text, beside the pointer; else hidden
    // An empty text handed again to the tip at its last place after a hide
    // shows nothing: the tip stays hidden (the tip's own rule).
    bool bEmptyTipAgain = false;
    CursorShown cursor = CursorShown::Any;
    std::optional<HoverState> hover;
    Effects notes;                  // every marker change told, in order, over the whole row
    Effects last;                   // the core: the effects of the last step
    std::vector<std::string> order; // the window: the last step around the trackbar
    bool bShownAtOnce = false;      // the window: the last step shown without a paint

    Scenario& Range(float lo, float hi) {
        fMin = lo;
        fMax = hi;
        return *this;
    }
    Scenario& Max(int n) {
        nMaxMarkers = n;
        return *this;
    }
    Scenario& Bands() {
        bBands = true;
        return *this;
    }
    Scenario& Markers(std::vector<float> v) {
        markers = std::move(v);
        return *this;
    }
    Scenario& Steps(std::vector<Step> s) {
        steps = std::move(s);
        return *this;
    }
    Scenario& Values(std::vector<float> v) {
        values = std::move(v);
        return *this;
    }
    Scenario& Pending(float v) {
        pending = v;
        return *this;
    }
    Scenario& Grabbed(float v, const CRect& rcBody) {
        grabbed = v;
        rcGrabbedBody = rcBody;
        return *this;
    }
    Scenario& Captured() {
        bCaptured = true;
        return *this;
    }
    Scenario& Tip(const char* text) {
        tip = text;
        return *this;
    }
    Scenario& EmptyTipAgain() {
        bEmptyTipAgain = true;
        return *this;
    }
    Scenario& Cursor(CursorShown c) {
        cursor = c;
        return *this;
    }
    Scenario& Hovering(int nIndex, const CRect& rc) {
        hover = HoverState{nIndex, rc};
        return *this;
    }
    Scenario& NoHover() {
        hover = HoverState{};
        return *this;
    }
    Scenario& Notes(Effects n) {
        notes = std::move(n);
        return *this;
    }
    Scenario& Last(Effects e) {
        last = std::move(e);
        return *this;
    }
    Scenario& Order(std::vector<std::string> o) {
        order = std::move(o);
        return *this;
    }
    Scenario& ShownAtOnce() {
        bShownAtOnce = true;
        return *this;
    }
};

inline void PrintTo(const Scenario& row, std::ostream* os) {
    *os << row.name;
}

// ---- effects as data ---------------------------------------------------------

inline Effect Show(const char* text) {
    return Effect::Tip(Kind::TipShow, text);
}
inline Effect Retext(const char* text) {
    return Effect::Tip(Kind::TipRetext, text);
}
inline Effect Cur(Cursor cursor) {
    return Effect::SetCursor(cursor);
}
inline Effect Added(int i, float v) {
    return Effect::Marker(Change::Added, i, v, v);
}
inline Effect Dragged(int i, float fNew, float fOld) {
    return Effect::Marker(Change::Dragged, i, fNew, fOld);
}
inline Effect Dropped(int i, float fNew, float fOld) {
    return Effect::Marker(Change::Dropped, i, fNew, fOld);
}
inline Effect Removed(int i, float fNew, float fOld) {
    return Effect::Marker(Change::Removed, i, fNew, fOld);
}
inline Effect Edited(int i, float fNew, float fOld) {
    return Effect::Marker(Change::Edited, i, fNew, fOld);
}
inline const Effect kHide = Effect::Simple(Kind::TipHide);
inline const Effect kTake = Effect::Simple(Kind::TakeCapture);
inline const Effect kFree = Effect::Simple(Kind::ReleaseCapture);
inline const Effect kEndNative = Effect::Simple(Kind::EndNativePress);
inline const Effect kAll = Effect::InvalidateAll();
inline const Effect kStart = Effect::StartTimer(2, 1000);
inline const Effect kStop = Effect::StopTimer(2);
inline const Effect kArrow = Effect::SetCursor(Cursor::Arrow);
// What every release begins with.
inline const Effects kUp = {Effect::Simple(Kind::TakeFocus), kHide, kArrow};

inline Effects Cat(Effects a, const Effects& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- the table -----------------------------------------------------------------

inline std::vector<Scenario> Scenarios() {
    using C = CursorShown;
    return {
        // ---- presses ----
        Scenario("PressOnFreeSpaceIsPendingWithEmptyTip")
            .Markers({70})
            .Steps({Press(77)})
            .Values({70})
            .Pending(29.9f)
            .Captured()
            .Tip("")
            .NoHover()
            .Last({kHide, Show(""), kTake})
            .Order({"slider WM_LBUTTONDOWN", "trackbar WM_LBUTTONDOWN - pending tip"}),
        Scenario("PressOnMarkerGrabsAndShowsValue")
            .Markers({20, 50})
            .Steps({Press(122)})
            .Values({20, 50})
            .Grabbed(50, CRect(116, 2, 128, 20))
            .Captured()
            .Tip("50.0")
            .Last({kHide, Show("50.0"), kTake})
            .Order({"slider WM_LBUTTONDOWN", "trackbar WM_LBUTTONDOWN 50.0 tip"}),
        // Row 20 is the points' first, below the axis.
        Scenario("PressOnThePointBelowTheAxisGrabsNothingButHoldsThePointer")
            .Markers({50})
            .Steps({Press(122, 20)})
            .Values({50})
            .Captured()
            .Last({kHide, kTake}),
        // Row 2 is the body's first, above the axis.
        Scenario("PressOnTheBodyAboveTheAxisGrabsNothing")
            .Markers({50})
            .Steps({Press(122, 2), Release(122, 46)})
            .Values({50})
            .Last(Cat(kUp, {kFree})),
        // Column 123 lies on both bodies (116 to 128 and 118 to 130).
        Scenario("OverlappingMarkersTakeTheEarlier")
            .Markers({50, 51})
            .Steps({Press(123), Release(123, 46)})
            .Values({51})
            .Notes({Removed(0, 50, 50)})
            .Last(Cat(kUp, {kFree, kAll, Removed(0, 50, 50)})),
        Scenario("FullListCreatesNothing")
            .Max(2)
            .Markers({20, 60})
            .Steps({Press(100)})
            .Values({20, 60})
            .Captured()
            .Tip("")
            .Last({kHide, Show(""), kTake}),
        Scenario("FullListReleaseChangesNothing")
            .Max(2)
            .Markers({20, 60})
            .Steps({Press(100), Release(100)})
            .Values({20, 60})
            .Last(Cat(kUp, {kFree})),
        // The owner lowered the count below the markers already placed.
        Scenario("CountLoweredBelowPlacedCreatesNothing")
            .Max(2)
            .Markers({20, 50, 80})
            .Steps({Press(88), Release(88)})
            .Values({20, 50, 80})
            .Last(Cat(kUp, {kFree})),
        // The track's last pixels stand for values above the range end: a
        // press there takes that value (10.1), never placed by a release in
        // range.
        Scenario("PressBeyondTheRangeIsNotPlacedByAnInRangeRelease")
            .Range(0, 10)
            .Steps({Press(217), Release(113)})
            .Values({})
            .Last(Cat(kUp, {kFree})),

        // ---- releases of a new marker ----
        // The release places the press value, wherever the drag went.
        Scenario("ReleasePlacesAtPressValueAfterMoving")
            .Steps({Press(77), Drag(92), Drag(107), Release(107)})
            .Values({29.9f})
            .Cursor(C::Arrow)
            .Notes({Added(0, 29.9f)})
            .Last(Cat(kUp, {kFree, kAll, Added(0, 29.9f)})),
        // Column 9, in the channel's end left of the axis, gives -0.4.
        Scenario("ReleaseInChannelEndBelowTheRangeDestroys")
            .Steps({Press(77), Release(9)})
            .Values({})
            .Last(Cat(kUp, {kFree})),
        // Over 0 to 10 the same column gives 0.0, in range: placed.
        Scenario("ReleaseInChannelEndInRangePlaces")
            .Range(0, 10)
            .Steps({Press(113), Release(9)})
            .Values({5})
            .Notes({Added(0, 5)})
            .Last(Cat(kUp, {kFree, kAll, Added(0, 5)})),
        // Column 7 lies left of the channel.
        Scenario("ReleaseLeftOfChannelDestroysPending")
            .Range(0, 10)
            .Steps({Press(113), Release(7)})
            .Values({})
            .Last(Cat(kUp, {kFree})),
        Scenario("ReleaseBelowChannelDestroysPending")
            .Steps({Press(100), Release(100, 20)})
            .Values({})
            .Last(Cat(kUp, {kFree})),
        Scenario("ReleaseOutsideClientDestroysPending")
            .Steps({Press(100), Release(100, 46)})
            .Values({})
            .Last(Cat(kUp, {kFree})),
        Scenario("ReleaseAboveMaxDestroysPending")
            .Steps({Press(100), Release(234)})
            .Values({})
            .Last(Cat(kUp, {kFree})),
        // The press still held places, also after its capture was taken away.
        Scenario("ReleaseAfterTheCaptureWasTakenStillPlaces")
            .Steps({Press(77), LoseCapture(), Release(77)})
            .Values({29.9f})
            .Notes({Added(0, 29.9f)})
            .Last(Cat(kUp, {kAll, Added(0, 29.9f)})),
        Scenario("PressMovedOverFreeSpaceKeepsTheCapture")
            .Markers({50})
            .Steps({Press(77), Drag(88)})
            .Values({50})
            .Pending(29.9f)
            .Captured()
            .Last({kHide, kStop}),
        Scenario("EmptyPressMovedOutKeepsTheCapture")
            .Markers({20, 50, 80})
            .Steps({Press(88), Drag(98), Drag(98, 46)})
            .Values({20, 50, 80})
            .Captured()
            .Last({kHide, kStop}),

        // ---- drags ----
        // From column 122 to 131: hover rectangles (116, 2, 128, 36) and
        // (125, 2, 137, 36), 6 wider each side for the labels.
        Scenario("DragRepaintsOldAndNewAreaAtOnce")
            .Markers({50})
            .Steps({Press(122), Drag(131)})
            .Values({54.1f})
            .Grabbed(54.1f, CRect(125, 2, 137, 20))
            .Captured()
            .Tip("54.1")
            .Cursor(C::Arrow)
            .Notes({Dragged(0, 54.1f, 50)})
            .Last({kArrow, Dragged(0, 54.1f, 50),
                   Effect::Invalidate(CRect(110, 2, 143, 36), Show::Now), Retext("54.1")})
            .Order({"slider WM_MOUSEMOVE", "trackbar WM_MOUSEMOVE 50.0 tip captured"}),
        // A drag step is shown at once from the kept picture, bands and all:
        // two columns (122 to 124), past a neighbour (to 167), and back (to
        // 119). Areas: (116..128) and (118..130) give (110, 2, 136, 36);
        // (118..130) and (161..173) give (112, 2, 179, 36); (161..173) and
        // (113..125) give (107, 2, 179, 36).
        Scenario("DragStepOfTwoColumnsIsShownAtOnce")
            .Bands()
            .Markers({30, 50, 70})
            .Steps({Press(122), Drag(124)})
            .Values({30, 50.9f, 70})
            .Grabbed(50.9f, CRect(118, 2, 130, 20))
            .Captured()
            .Tip("50.9")
            .Notes({Dragged(1, 50.9f, 50)})
            .Last({kArrow, Dragged(1, 50.9f, 50),
                   Effect::Invalidate(CRect(110, 2, 136, 36), Show::Now), Retext("50.9")})
            .ShownAtOnce(),
        Scenario("DragStepPastANeighbourIsShownAtOnce")
            .Bands()
            .Markers({30, 50, 70})
            .Steps({Press(122), Drag(124), Drag(167)})
            .Values({30, 70.2f, 70})
            .Grabbed(70.2f, CRect(161, 2, 173, 20))
            .Captured()
            .Tip("70.2")
            .Notes({Dragged(1, 50.9f, 50), Dragged(1, 70.2f, 50.9f)})
            .Last({kArrow, Dragged(1, 70.2f, 50.9f),
                   Effect::Invalidate(CRect(112, 2, 179, 36), Show::Now), Retext("70.2")})
            .ShownAtOnce(),
        Scenario("DragStepBackIsShownAtOnce")
            .Bands()
            .Markers({30, 50, 70})
            .Steps({Press(122), Drag(124), Drag(167), Drag(119)})
            .Values({30, 48.7f, 70})
            .Grabbed(48.7f, CRect(113, 2, 125, 20))
            .Captured()
            .Tip("48.7")
            .Notes({Dragged(1, 50.9f, 50), Dragged(1, 70.2f, 50.9f), Dragged(1, 48.7f, 70.2f)})
            .Last({kArrow, Dragged(1, 48.7f, 70.2f),
                   Effect::Invalidate(CRect(107, 2, 179, 36), Show::Now), Retext("48.7")})
            .ShownAtOnce(),
        // 50.1 is centred on 122, the column that gives 50.1.
        Scenario("DragWithinAColumnRepaintsNothing")
            .Markers({50.1f})
            .Steps({Press(122), Drag(122)})
            .Values({50.1f})
            .Grabbed(50.1f, CRect(116, 2, 128, 20))
            .Captured()
            .Tip("50.1")
            .Last({kArrow}),
        Scenario("DragOutsideClientShowsRemovalCursor")
            .Markers({20, 50})
            .Steps({Press(122), Drag(122, 46)})
            .Values({20, 50})
            .Grabbed(50, CRect(116, 2, 128, 20))
            .Captured()
            .Cursor(C::Remove)
            .Last({kHide, Cur(Cursor::Remove)}),
        Scenario("DragBackInsideFollowsWithArrowAndTip")
            .Markers({20, 50})
            .Steps({Press(122), Drag(122, 46), Drag(131)})
            .Values({20, 54.1f})
            .Grabbed(54.1f, CRect(125, 2, 137, 20))
            .Captured()
            .Tip("54.1")
            .Cursor(C::Arrow)
            .Notes({Dragged(1, 54.1f, 50)})
            .Last({kArrow, Dragged(1, 54.1f, 50),
                   Effect::Invalidate(CRect(110, 2, 143, 36), Show::Now), Retext("54.1")}),
        // Row 2 lies above the axis: the marker stays.
        Scenario("DragAboveTheAxisLeavesMarker")
            .Markers({50})
            .Steps({Press(122), Drag(140, 2)})
            .Values({50})
            .Grabbed(50, CRect(116, 2, 128, 20))
            .Captured()
            .Tip("50.0")
            .Last({kArrow}),
        // 233 gives 99.7, the last in range; 234 (100.1) is refused, and 245
        // lies in the client right of the axis.
        Scenario("DragHeldAtRangeEnd")
            .Markers({50})
            .Steps({Press(122), Drag(232), Drag(233), Drag(234), Drag(245)})
            .Values({99.7f})
            .Grabbed(99.7f, CRect(227, 2, 239, 20))
            .Captured()
            .Tip("99.7")
            .Notes({Dragged(0, 99.2f, 50), Dragged(0, 99.7f, 99.2f)})
            .Last({kArrow}),
        // Over -5 to 5: 1 on column 133; 11 gives -5.0, 8 (-5.1) is refused,
        // and 0 lies in the client left of the axis; -5 is centred on 10.
        Scenario("DragHeldAtRangeStart")
            .Range(-5, 5)
            .Markers({1})
            .Steps({Press(133), Drag(11), Drag(8), Drag(0)})
            .Values({-5})
            .Grabbed(-5, CRect(4, 2, 16, 20))
            .Captured()
            .Tip("-5.0")
            .Notes({Dragged(0, -5, 1)})
            .Last({kArrow}),

        // ---- drops ----
        Scenario("DropReinsertsInOrderAndShowsValue")
            .Markers({20, 50})
            .Steps({Press(55), Drag(167), Release(167)})
            .Values({50, 70.2f})
            .Tip("70.2")
            .Cursor(C::Arrow)
            .Notes({Dragged(0, 70.2f, 20), Dropped(1, 70.2f, 20)})
            .Last(Cat(kUp, {kFree, kAll, Show("70.2"), Dropped(1, 70.2f, 20)})),
        // The capture goes while the marker is still grabbed where the drag
        // left it; the trackbar sees the release once it has landed.
        Scenario("DropLandsBeforeTheTrackbarSeesTheRelease")
            .Markers({50})
            .Steps({Press(122), Drag(167), Release(167)})
            .Values({70.2f})
            .Tip("70.2")
            .Notes({Dragged(0, 70.2f, 50), Dropped(0, 70.2f, 50)})
            .Last(Cat(kUp, {kFree, kAll, Show("70.2"), Dropped(0, 70.2f, 50)}))
            .Order({"slider WM_LBUTTONUP", "slider WM_CAPTURECHANGED",
                    "trackbar WM_CAPTURECHANGED 70.2", "trackbar WM_LBUTTONUP - tip"}),
        // A drop goes by x alone, also above the axis (where no drag step
        // went).
        Scenario("DropAboveTheAxisTakesValueAtX")
            .Markers({20, 50})
            .Steps({Press(122), Drag(88, 2), Release(88, 2)})
            .Values({20, 34.9f})
            .Tip("34.9")
            .Notes({Dropped(1, 34.9f, 50)})
            .Last(Cat(kUp, {kFree, kAll, Show("34.9"), Dropped(1, 34.9f, 50)})),
        Scenario("DropOutsideClientRemoves")
            .Markers({20, 50, 80})
            .Steps({Press(122), Drag(122, 46), Release(122, 46)})
            .Values({20, 80})
            .Cursor(C::Arrow)
            .Notes({Removed(1, 50, 50)})
            .Last(Cat(kUp, {kFree, kAll, Removed(1, 50, 50)})),
        // Column 234 lies in the client beyond the range: the drop keeps the
        // dragged value and puts the marker in its place.
        Scenario("OutOfRangeReleaseDropsWhereTheDragLeftIt")
            .Markers({20, 50})
            .Steps({Press(55), Drag(167), Release(234)})
            .Values({50, 70.2f})
            .Cursor(C::Arrow)
            .Notes({Dragged(0, 70.2f, 20), Dropped(1, 70.2f, 20)})
            .Last(Cat(kUp, {kFree, kAll, Dropped(1, 70.2f, 20)})),
        // Dragged beyond the end (refused), out of the control and released
        // beyond the end: no step was taken, so nothing is told.
        Scenario("DragBeyondTheEndAndOutTellsNothing")
            .Markers({20, 50, 80})
            .Steps({Press(189), Drag(234), Drag(189, 46), Release(234)})
            .Values({20, 50, 80})
            .Last(Cat(kUp, {kFree, kAll})),
        // 40.2 is centred on column 100, which gives 40.2: a click on it
        // leaves its value and tells nothing.
        Scenario("ClickOnAMarkerThatStaysTellsNothing")
            .Markers({40.2f, 80})
            .Steps({Press(100), Release(100)})
            .Values({40.2f, 80})
            .Tip("40.2")
            .Last(Cat(kUp, {kFree, kAll, Show("40.2")})),
        Scenario("DraggedAwayAndBackEndsAsADrop")
            .Markers({40.2f, 80})
            .Steps({Press(100), Drag(120), Drag(100), Release(100)})
            .Values({40.2f, 80})
            .Tip("40.2")
            .Notes({Dragged(0, 49.2f, 40.2f), Dragged(0, 40.2f, 49.2f), Dropped(0, 40.2f, 40.2f)})
            .Last(Cat(kUp, {kFree, kAll, Show("40.2"), Dropped(0, 40.2f, 40.2f)})),

        // ---- lost releases ----
        // A grab whose release was lost ends as a drop where the drag left it,
        // in value order, at the next press or at a movement with no button.
        Scenario("LostReleaseSeenAtTheNextPressDrops")
            .Markers({20, 50})
            .Steps({Press(55), Drag(167), Press(77)})
            .Values({50, 70.2f})
            .Pending(29.9f)
            .Captured()
            .EmptyTipAgain()
            .Notes({Dragged(0, 70.2f, 20), Dropped(1, 70.2f, 20)})
            .Last({kHide, kAll, Dropped(1, 70.2f, 20), Show(""), kTake}),
        // A pending marker whose release was lost (another window took the
        // capture) is never placed: the next press makes its own.
        Scenario("LeftoverPendingIsNeverPlacedByAPressOnFreeSpace")
            .Markers({80})
            .Steps({Press(77), Drag(88), LoseCapture(), Press(133), Release(133)})
            .Values({55, 80})
            .Notes({Added(0, 55)})
            .Last(Cat(kUp, {kFree, kAll, Added(0, 55)})),
        Scenario("LeftoverPendingIsNeverPlacedByAPressOnAMarker")
            .Markers({80})
            .Steps({Press(77), Drag(88), LoseCapture(), Press(189), Release(189)})
            .Values({80})
            .Tip("80.0")
            .Last(Cat(kUp, {kFree, kAll, Show("80.0")})),
        Scenario("LeftoverPendingIsNeverPlacedByAPressOffTheAxis")
            .Markers({80})
            .Steps({Press(77), Drag(88), LoseCapture(), Press(133, 46), Release(133, 46)})
            .Values({80})
            .Last(Cat(kUp, {kFree})),
        // Once a movement with no button has shown the release lost, the
        // release that comes later places nothing.
        Scenario("LostPressNeverPlacesAfterAMovementWithoutButton")
            .Steps({Press(144), LoseCapture(), Hover(167), Release(144)})
            .Values({})
            .Last(kUp),
        Scenario("MoveWithoutButtonDropsTheGrab")
            .Markers({20, 50})
            .Steps({Press(55), Drag(167), Hover(167)})
            .Values({50, 70.2f})
            .Tip("70.2")
            .Hovering(1, CRect(161, 2, 173, 36))
            .Notes({Dragged(0, 70.2f, 20), Dropped(1, 70.2f, 20)})
            .Last({kAll, Dropped(1, 70.2f, 20), kEndNative, kFree, kStart}),
        // The grab hid the marker's label: it is drawn again.
        Scenario("MoveWithoutButtonEndsTheGrab")
            .Markers({50})
            .Steps({Press(122), Hover(167)})
            .Values({50})
            .NoHover()
            .Last({kAll, kEndNative, kFree, kHide, kStop}),
        Scenario("MoveWithoutButtonDestroysPending")
            .Markers({50})
            .Steps({Press(77), Hover(167)})
            .Values({50})
            .Last({kEndNative, kFree, kHide, kStop}),
        Scenario("LaterReleaseAfterALostGrabChangesNothing")
            .Markers({50})
            .Steps({Press(122), Hover(167), Drag(172), Release(172)})
            .Values({50})
            .Last(kUp),
        Scenario("LaterReleaseAfterTheLostOnePlacesNothing")
            .Markers({50})
            .Steps({Press(77), Hover(167), Drag(172), Release(172)})
            .Values({50})
            .Last(kUp),

        // ---- hover and the tip timer ----
        Scenario("HoverOnMarkerStartsTheDelay")
            .Markers({20, 50})
            .Steps({Hover(122)})
            .Values({20, 50})
            .Hovering(1, CRect(116, 2, 128, 36))
            .Last({kStart}),
        Scenario("TipTimerShowsHoveredValueWithoutTheCapture")
            .Markers({20, 50})
            .Steps({Hover(122), Timer()})
            .Values({20, 50})
            .Tip("50.0")
            .Hovering(1, CRect(116, 2, 128, 36))
            .Last({Show("50.0"), kStop})
            .Order({"slider WM_TIMER", "trackbar WM_TIMER - tip"}),
        // (127, 35): the far corner of the hover rectangle, on the client's
        // last row; during the delay and with the tip up.
        Scenario("HoverInsideTheRectangleDuringTheDelayDoesNothing")
            .Markers({20, 50})
            .Steps({Hover(122), Hover(127, 35)})
            .Values({20, 50})
            .Hovering(1, CRect(116, 2, 128, 36))
            .Last({}),
        Scenario("HoverInsideTheRectangleDoesNothing")
            .Markers({20, 50})
            .Steps({Hover(122), Timer(), Hover(127, 35)})
            .Values({20, 50})
            .Tip("50.0")
            .Hovering(1, CRect(116, 2, 128, 36))
            .Last({}),
        // Just right of it lies free space.
        Scenario("HoverOffMarkersHidesTheTip")
            .Markers({20, 50})
            .Steps({Hover(122), Timer(), Hover(128)})
            .Values({20, 50})
            .NoHover()
            .Last({kHide, kStop}),
        Scenario("StraightToAnotherMarkerKeepsTheOldValueUntilTheTimer")
            .Markers({20, 50})
            .Steps({Hover(55), Timer(), Hover(122)})
            .Values({20, 50})
            .Tip("20.0")
            .Hovering(1, CRect(116, 2, 128, 36))
            .Last({kStart}),
        Scenario("StraightToAnotherMarkerShowsItsValueAtTheTimer")
            .Markers({20, 50})
            .Steps({Hover(55), Timer(), Hover(122), Timer()})
            .Values({20, 50})
            .Tip("50.0")
            .Last({Show("50.0"), kStop}),
        // Only the tip timer runs the hover steps.
        Scenario("ForeignTimersDoNothing")
            .Markers({50})
            .Steps({Hover(122), Timer(0), Timer(1), Timer(3)})
            .Values({50})
            .Last({}),
        Scenario("TipTimerWithNothingHoveredHides")
            .Steps({Timer()})
            .Values({})
            .Last({kHide, kStop}),
        // The trackbar's own timer during a grab and after its drop.
        Scenario("TrackbarTimerDuringAGrabChangesNothing")
            .Markers({20, 50})
            .Steps({Hover(122), Press(122), Drag(167), Timer(1)})
            .Values({20, 70.2f})
            .Grabbed(70.2f, CRect(161, 2, 173, 20))
            .Captured()
            .Tip("70.2")
            .Notes({Dragged(1, 70.2f, 50)})
            .Last({}),
        // The drop deleted the hovered marker (a new one takes its place).
        Scenario("TrackbarTimerAfterTheDropChangesNothing")
            .Markers({20, 50})
            .Steps({Hover(122), Press(122), Drag(167), Release(167), Timer(1)})
            .Values({20, 70.2f})
            .Tip("70.2")
            .NoHover()
            .Notes({Dragged(1, 70.2f, 50), Dropped(1, 70.2f, 50)})
            .Last({}),
        Scenario("TipTimerAfterTheDropDeletedTheHoveredMarker")
            .Markers({20, 50})
            .Steps({Hover(122), Press(122), Drag(167), Release(167), Timer()})
            .Values({20, 70.2f})
            .NoHover()
            .Notes({Dragged(1, 70.2f, 50), Dropped(1, 70.2f, 50)})
            .Last({kHide, kStop}),
        Scenario("TipTimerAfterARemovalDeletedTheHoveredMarker")
            .Markers({20, 50})
            .Steps({Hover(122), Press(122), Drag(167, 46), Release(167, 46), Timer()})
            .Values({20})
            .NoHover()
            .Notes({Removed(1, 50, 50)})
            .Last({kHide, kStop}),
        // After a drop the press has emptied the hover rectangle: the next
        // movement runs a full hover test, which finds the dropped marker (at
        // 59.9, on column 144) and keeps its tip; off the markers it goes.
        Scenario("DropShowsItsValueWhileThePointerRestsOnIt")
            .Markers({20})
            .Steps({Press(55), Drag(144), Release(144), Hover(144)})
            .Values({59.9f})
            .Tip("59.9")
            .Hovering(0, CRect(138, 2, 150, 36))
            .Notes({Dragged(0, 59.9f, 20), Dropped(0, 59.9f, 20)})
            .Last({kStart}),
        Scenario("DropTipGoesOffTheMarkers")
            .Markers({20})
            .Steps({Press(55), Drag(144), Release(144), Hover(144), Hover(211)})
            .Values({59.9f})
            .NoHover()
            .Notes({Dragged(0, 59.9f, 20), Dropped(0, 59.9f, 20)})
            .Last({kHide, kStop}),

        // ---- the pointer leaving ----
        // It ends the hover, the tip shown or its delay still running; no tip
        // comes up afterwards.
        Scenario("LeaveHidesTheTip")
            .Markers({50})
            .Steps({Hover(122), Timer(), Leave()})
            .Values({50})
            .NoHover()
            .Last({kStop, kHide}),
        Scenario("NoTipAfterLeavingDuringTheDelay")
            .Markers({50})
            .Steps({Hover(122), Leave(), Timer()})
            .Values({50})
            .NoHover()
            .Last({kHide, kStop}),
        // A press keeps its tip and capture; its release then finds no hover.
        Scenario("LeaveDuringAGrabKeepsThePress")
            .Markers({50})
            .Steps({Hover(122), Press(122), Leave()})
            .Values({50})
            .Grabbed(50, CRect(116, 2, 128, 20))
            .Captured()
            .Tip("50.0")
            .NoHover()
            .Last({kStop}),
        Scenario("NoTipAfterAPressThatLeft")
            .Markers({20, 50})
            .Steps({Hover(122), Press(88), Leave(), Release(88), Timer()})
            .Values({20, 34.9f, 50})
            .Notes({Added(1, 34.9f)})
            .Last({kHide, kStop}),

        // ---- right clicks ----
        Scenario("RightClickOnMarkerOpensItsValueDialog")
            .Markers({20, 50})
            .Steps({RightClickCancel(122)})
            .Values({20, 50})
            .Last({kHide, kStop, Effect::Open(Dialog::Value, 1, 50)}),
        Scenario("RightClickWithLeftHeldEndsThePressFirst")
            .Markers({50})
            .Steps({Press(122), RightClickCancel(122)})
            .Values({50})
            .Last({kHide, kStop, kAll, kEndNative, kFree, Effect::Open(Dialog::Value, 0, 50)}),
        // 100 gives 40.2, between 20 and 60: band 1.
        Scenario("RightClickBetweenMarkersChoosesTheBand")
            .Bands()
            .Markers({20, 60})
            .Steps({RightClickCancel(100)})
            .Values({20, 60})
            .Last({kHide, kStop, Effect::Open(Dialog::Color, 1, 0)}),
        Scenario("RightClickBetweenMarkersWithoutBands")
            .Markers({20, 60})
            .Steps({RightClick(100)})
            .Values({20, 60})
            .Last({kHide}),
        Scenario("RightClickOnAMarkersPointEditsNothing")
            .Markers({50})
            .Steps({RightClick(122, 22)})
            .Values({50})
            .Last({kHide}),
        Scenario("ValueDialogOkEditsTheMarker")
            .Markers({20, 50})
            .Steps({RightClickOk(122, 30)})
            .Values({20, 30})
            .Tip("30.0")
            .Notes({Edited(1, 30, 50)})
            .Last({kHide, kStop, Effect::Open(Dialog::Value, 1, 50), kAll, Show("30.0"),
                   Edited(1, 30, 50)}),
        // Typed past a neighbour: put in its place, told with its new index.
        Scenario("ValueDialogOkPastANeighbourResorts")
            .Markers({27.7f, 50.1f, 72.4f})
            .Steps({RightClickOk(122, 10)})
            .Values({10, 27.7f, 72.4f})
            .Tip("10.0")
            .Notes({Edited(0, 10, 50.1f)})
            .Last({kHide, kStop, Effect::Open(Dialog::Value, 1, 50.1f), kAll, Show("10.0"),
                   Edited(0, 10, 50.1f)}),
        Scenario("ValueDialogOkOnTheSameValueTellsNothing")
            .Markers({20, 50})
            .Steps({RightClickOk(122, 50)})
            .Values({20, 50})
            .Tip("50.0")
            .Last({kHide, kStop, Effect::Open(Dialog::Value, 1, 50), kAll, Show("50.0")}),
        // 77 gives 29.9, below 50: band 0.
        Scenario("HoverRunsAgainAfterTheChooser")
            .Bands()
            .Markers({50})
            .Steps({RightClickCancel(77), Hover(122)})
            .Values({50})
            .Hovering(0, CRect(116, 2, 128, 36))
            .Last({kStart}),
    };
}

// The rows the turned and the mirrored slider play: presses, placements,
// drags, drops, the removal outside, the hover tip and the value dialog.
inline const std::vector<const char*>& FormRows() {
    static const std::vector<const char*> rows = {
        "PressOnFreeSpaceIsPendingWithEmptyTip",
        "PressOnMarkerGrabsAndShowsValue",
        "PressOnThePointBelowTheAxisGrabsNothingButHoldsThePointer",
        "PressOnTheBodyAboveTheAxisGrabsNothing",
        "ReleasePlacesAtPressValueAfterMoving",
        "ReleaseBelowChannelDestroysPending",
        "ReleaseOutsideClientDestroysPending",
        "DragOutsideClientShowsRemovalCursor",
        "DragHeldAtRangeEnd",
        "DropReinsertsInOrderAndShowsValue",
        "DropOutsideClientRemoves",
        "HoverOnMarkerStartsTheDelay",
        "TipTimerShowsHoveredValueWithoutTheCapture",
        "RightClickOnMarkerOpensItsValueDialog",
        "ValueDialogOkEditsTheMarker",
    };
    return rows;
}

// The rows of FormRows, each named prefix + its name and changed by form.
template <class Form> std::vector<Scenario> RowsInForm(const char* pszPrefix, Form form) {
    std::vector<Scenario> rows;
    for (const Scenario& row : Scenarios()) {
        for (const char* pszRow : FormRows()) {
            if (std::string(row.name) != pszRow)
                continue;
            // The name lives as long as the program (a row holds a pointer).
            static std::vector<std::unique_ptr<std::string>> names;
            names.push_back(std::make_unique<std::string>(std::string(pszPrefix) + pszRow));
            Scenario changed = row;
            changed.name = names.back()->c_str();
            form(changed);
            rows.push_back(changed);
        }
    }
    return rows;
}

// The vertical rows, each the row of the same name above with its points
// turned onto the vertical host: Wine lays out a trackbar of 36 x 246 with
// TBS_VERT as the turned host layout, channel (5, 8, 20, 238) and thumb
// (2, 8, 25, 19) in client coordinates, so the axis runs down rows 10 to 236
// and column 12 lies on it.
inline std::vector<Scenario> VerticalScenarios() {
    static const std::vector<Scenario> rows = RowsInForm("Vertical", [](Scenario& row) {
        row.bVertical = true;
        for (Step& step : row.steps)
            step.pt = CPoint(step.pt.y, step.pt.x);
    });
    return rows;
}

// The mirrored rows: the same points on the slider laid out right to left.
inline std::vector<Scenario> MirroredScenarios() {
    static const std::vector<Scenario> rows =
        RowsInForm("Mirrored", [](Scenario& row) { row.bMirrored = true; });
    return rows;
}

} // namespace pointer
