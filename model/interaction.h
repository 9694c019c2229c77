// The interaction core of the marker slider: what a press, a movement, a
// release, a timer message or a right click does, decided without a window.
//
// CMarkerInteraction is the slider's state (the marker list, range and
// layout of CMarkerSliderModel, plus the pointer state below). Each event
// function changes that state and hands out an ordered list of effects: what
// the window must do, in that order (repaint, tip, cursor, capture, timer,
// focus, a dialog to open) and which marker changed how. The effects go to
// a sink as they are decided, so a window that applies them at once sees
// the state each one was decided in (the trackbar's capture change still
// finds the marker grabbed); each event also has a form that returns them
// as a list. CMarkerSliderCtrl reads the event from its window message,
// calls the event function and applies the effects; other inputs (keys, an
// accessibility client) come in as further events with the same effects.
//
// Capture: every press holds the pointer until its release, so the release
// reaches the control and the native trackbar behind it wherever the button
// goes up; a release gives up whatever the control holds. The hover never
// holds it: the window reports the pointer leaving the control (Leave), so
// a press outside the control always reaches the window under the pointer.
// Timers: only the tip timer runs the hover steps. While a dialog of a right
// click is open no hover step runs, and a press still held ends before the
// dialog opens. A movement with no left button down during a press means its
// release was lost: the press ends, nothing is dragged or placed.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/geometry.h"
#include "model/marker_keys.h"
#include "model/marker_slider_model.h"

#include <ostream>
#include <vector>

namespace interaction {

// A pointer event as the window reads it.
struct PointerEvent {
    CPoint point;           // client coordinates of the control
    bool bLeftDown = true;  // the left button is down (movements look at it)
    bool bCaptured = false; // the control holds the pointer capture now
};

enum class Cursor { Arrow, Remove };
enum class Dialog { Value, Color };
enum class Change { Added, Dragged, Dropped, Removed, Edited };

enum class Kind {
    Invalidate,     // rc with the background erased; bWhole: the whole client area
    PaintNow,       // paint what is pending before going on
    TipShow,        // strText in the tip at the tip anchor (cursor + half a cursor), taken now
    TipHide,        //
    TipRetext,      // strText into the tip, shown without activation and painted now; not moved
    SetCursor,      // cursor
    TakeCapture,    // unless the control holds it already
    ReleaseCapture, // only while the control holds it
    EndNativePress, // the trackbar's own press ends: it sees a release
    StartTimer,     // nTimer with nDelay ms (a running one starts its delay again)
    StopTimer,      // nTimer
    TakeFocus,      //
    OpenDialog,     // Value: for marker nIndex, fNew its value; Color: for band nIndex
    MarkerChanged,  // change of marker nIndex (after it), from fOld to fNew
    TipBeside,      // strText in the tip beside marker nIndex (right of its point)
    CurrentChanged, // the keyboard made marker nIndex current (-1: none left)
};

struct Effect {
    Kind kind = Kind::TipHide;
    CRect rc;
    bool bWhole = false;
    CString strText;
    Cursor cursor = Cursor::Arrow;
    unsigned nTimer = 0;
    unsigned nDelay = 0;
    Dialog dialog = Dialog::Value;
    Change change = Change::Added;
    int nIndex = -1;
    float fNew = 0.0f;
    float fOld = 0.0f;

    static Effect Invalidate(const CRect& rc);
    static Effect InvalidateAll();
    static Effect Simple(Kind kind); // PaintNow, TipHide, captures, EndNativePress, TakeFocus
    static Effect Tip(Kind kind, const CString& strText); // TipShow, TipRetext
    static Effect SetCursor(Cursor cursor);
    static Effect StartTimer(unsigned nTimer, unsigned nDelay);
    static Effect StopTimer(unsigned nTimer);
    static Effect Open(Dialog dialog, int nIndex, float fValue);
    static Effect Marker(Change change, int nIndex, float fNew, float fOld);
    static Effect Beside(int nIndex, const CString& strText);
    static Effect Current(int nIndex);
};

// Field by field on what the kind uses; NaN values equal each other.
bool operator==(const Effect& a, const Effect& b);
inline bool operator!=(const Effect& a, const Effect& b) {
    return !(a == b);
}
void PrintTo(const Effect& effect, std::ostream* os);

using Effects = std::vector<Effect>;

// Receives the effects of an event in order, as the core decides them.
class EffectSink {
public:
    virtual ~EffectSink() = default;
    virtual void Apply(const Effect& effect) = 0;
};

// A sink that keeps the effects as a list, in the order they came.
class EffectList : public EffectSink {
public:
    void Apply(const Effect& effect) override { effects.push_back(effect); }
    Effects effects;
};

} // namespace interaction

class CMarkerInteraction : public CMarkerSliderModel {
public:
    using Effects = interaction::Effects;
    using EffectSink = interaction::EffectSink;
    using PointerEvent = interaction::PointerEvent;

    // Each event in two forms: effects to a sink as they are decided, or
    // returned as a list (the same decisions, collected).

    // Left press: hides the tip, grabs the marker under a point of the
    // value axis or creates a pending one there (room permitting), shows
    // the grabbed value (or an empty text) and takes the capture.
    void Press(const PointerEvent& e, EffectSink& out);
    Effects Press(const PointerEvent& e);
    // Movement, after the trackbar's own handling: drags the grabbed marker
    // along the axis within the range, or runs the hover test.
    void Move(const PointerEvent& e, EffectSink& out);
    Effects Move(const PointerEvent& e);
    // Left release: places the pending marker, or drops or removes the
    // grabbed one; gives up the capture.
    void Release(const PointerEvent& e, EffectSink& out);
    Effects Release(const PointerEvent& e);
    // A timer message; only the tip timer does anything.
    void Timer(unsigned nIDEvent, EffectSink& out);
    Effects Timer(unsigned nIDEvent);
    // The pointer has left the control: the hover ends (no tip comes up
    // later). Outside a press the tip is hidden too; a press keeps its tip
    // and capture until its release.
    void Leave(EffectSink& out);
    Effects Leave();
    // Right release: which dialog to open for which marker or band (the last
    // effect then), after ending a press still held.
    void RightClick(const PointerEvent& e, EffectSink& out);
    Effects RightClick(const PointerEvent& e);
    // The value dialog closed: on OK the edited marker (if it still exists)
    // takes fValue.
    void ValueDialogClosed(bool bOk, float fValue, EffectSink& out);
    Effects ValueDialogClosed(bool bOk, float fValue);
    // The colour chooser closed; the caller stores a chosen colour.
    void ColorDialogClosed(EffectSink& out);
    Effects ColorDialogClosed();

    // A key of the keyboard operation (model/marker_keys.h decides what it
    // does) on the current marker: a move is dropped as a release drops
    // (re-sorted) and painted at once as a drag step is; the tip shows the
    // value beside the marker. Nothing while a press or a dialog is held.
    void Key(keys::Key key, bool bCtrl, EffectSink& out);
    Effects Key(keys::Key key, bool bCtrl);
    // A screen reader sets marker nIndex to fValue: moved as a drop (the
    // whole control repainted). False, with no effect, when there is no
    // such marker, fValue is out of range, or the marker belongs to a press
    // or a dialog.
    bool SetMarkerValue(int nIndex, float fValue, EffectSink& out);

    // The control was disabled: a press still held ends (a pending marker
    // is destroyed, a grabbed one stays where it was dragged), the tip goes,
    // no hover delay runs on and the capture is given up.
    void Disable(bool bCaptured, EffectSink& out);

    // The tip text of a marker: its value text in the current mode. A null
    // marker leaves strText unchanged.
    void FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const;

    // Written by the owner.
    BOOL m_bShowColors = FALSE; // draw the colour bands; right clicks choose them
    int m_nMaxMarkers = 1;      // the most markers the user can place

protected:
    CRect m_rcHover;             // the cursor keeps the current hover inside it
    unsigned m_nTipTimerID = 2;  // id of the hover timer
    unsigned m_nTipDelay = 1000; // hover delay, milliseconds
    bool m_bPressHeld = false;   // a left press waits for its release
    bool m_bDialogOpen = false;  // a dialog of the right click is up
    float m_fGrabValue = 0.0f;   // the grabbed marker's value at the press
    bool m_bEditByKey = false;   // the value dialog was opened by a key

private:
    // The hover test of a movement; while a marker is grabbed it refreshes
    // the tip text instead. It takes no capture (bCaptured stays as it is).
    void UpdateHover(CPoint point, bool& bCaptured, EffectSink& out);
    // Ends a press whose release will not come: the trackbar's press ends,
    // a pending marker is destroyed, a grab ends where the marker stands,
    // the capture is given up.
    void EndPress(bool& bCaptured, EffectSink& out);
    // Before a dialog opens: no hover delay runs on, no press is held.
    void PrepareDialog(bool& bCaptured, EffectSink& out);
    // The tip text of a marker.
    CString MarkerText(const CSliderMarker* pMarker) const;
    // The area a drag step repaints: the hover rectangles it left and
    // entered and all between, wider by the labels' overhang.
    CRect StepArea(const CRect& rcOld, const CRect& rcNew) const;
    // Moves pMarker to fValue as a drop does and repaints the whole
    // control, with bPaintNow at once. Returns the moved marker's index.
    int DropAt(CSliderMarker* pMarker, float fValue, bool bPaintNow, EffectSink& out);
};
