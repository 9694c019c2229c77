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
// as a list, made from the sink form by one template (Collect).
// CMarkerSliderCtrl reads the event from its window message, calls the
// event function and applies the effects; other inputs (keys, an
// accessibility client) come in as further events with the same effects.
//
// Calls out: applying an effect may run the owner's code (a notification,
// the trackbar's own release, a modal dialog, a paint that lays out), which
// may change the range, remove markers, start another press, destroy the
// window or delete this object. So the core decides and stores its state
// before it hands out an effect, reads its state again after one, keeps no
// marker pointer across one, and hands out nothing more once the window is
// gone (CLifeline) or another press has begun meanwhile.
//
// Order: outside a drag the list is always in value order. A marker whose
// value changes (a drop, a key, a screen reader, the value dialog) is put
// back in its place (Reinsert); a grab that ends without its release, or
// with a release out of range inside the control, ends as a drop at the
// value the drag left it. Change effects are handed out for real changes
// only, their old value the one before the gesture.
//
// Capture: every press holds the pointer until its release, so the release
// reaches the control and the native trackbar behind it wherever the button
// goes up; a release gives up whatever the control holds. The hover never
// holds it: the window reports the pointer leaving the control (Leave), so
// a press outside the control always reaches the window under the pointer.
// Timers: only the tip timer runs the hover steps. While a dialog of a right
// click is open no hover step runs, no pointer input is taken, and a press
// still held ends before the dialog opens. A movement with no left button down during a press means
// its release was lost: the press ends, nothing is dragged or placed.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/geometry.h"
#include "model/marker_keys.h"
#include "model/marker_slider_model.h"

#include <functional>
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

// How a repaint reaches the screen, decided with the change: a step that the
// pointer or a key drives is seen before the event goes on, a screen
// reader's set as soon as it can be, anything else by the window system's
// next paint.
enum class Show {
    AtPaint, // invalidated: the next paint shows it
    AtOnce,  // shown at once from the slider's kept picture where the window
             // allows; otherwise invalidated, as AtPaint
    Now,     // shown before the event goes on: at once as AtOnce, otherwise
             // invalidated and painted now
};

enum class Kind {
    Invalidate,     // rc, background erased (bWhole: the whole client), shown as show says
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
    BandChanged,    // band nIndex took colour clrNew (was clrOld)
    // Asked of the owner before a change is made (EffectSink::Ask): change
    // Added (nIndex -1), Dragged (a drag step), Dropped (a drop, key or
    // screen reader), Edited (the value dialog) or Removed of marker
    // nIndex, to fNew (proposed; the answer may change it) from fOld.
    MarkerChanging,
};

struct Effect {
    Kind kind = Kind::TipHide;
    CRect rc;
    bool bWhole = false;
    Show show = Show::AtPaint;
    CString strText;
    Cursor cursor = Cursor::Arrow;
    unsigned nTimer = 0;
    unsigned nDelay = 0;
    Dialog dialog = Dialog::Value;
    Change change = Change::Added;
    int nIndex = -1;
    float fNew = 0.0f;
    float fOld = 0.0f;
    COLORREF clrNew = 0;
    COLORREF clrOld = 0;

    static Effect Invalidate(const CRect& rc, Show show = Show::AtPaint);
    static Effect InvalidateAll(Show show = Show::AtPaint);
    static Effect Simple(Kind kind); // TipHide, captures, EndNativePress, TakeFocus
    static Effect Tip(Kind kind, const CString& strText); // TipShow, TipRetext
    static Effect SetCursor(Cursor cursor);
    static Effect StartTimer(unsigned nTimer, unsigned nDelay);
    static Effect StopTimer(unsigned nTimer);
    static Effect Open(Dialog dialog, int nIndex, float fValue);
    static Effect Marker(Change change, int nIndex, float fNew, float fOld);
    static Effect Beside(int nIndex, const CString& strText);
    static Effect Current(int nIndex);
    static Effect Band(int nBand, COLORREF clrNew, COLORREF clrOld);
    static Effect Changing(Change change, int nIndex, float fNew, float fOld);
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
    // A proposed change (kind MarkerChanging) put to the owner before it is
    // made: false refuses it; the owner may change proposal.fNew. By
    // default every change is allowed as proposed.
    virtual bool Ask(Effect& /*proposal*/) { return true; }
};

// A sink that keeps the effects as a list, in the order they came. With an
// answer, the proposals are kept too, and answered by it.
class EffectList : public EffectSink {
public:
    void Apply(const Effect& effect) override { effects.push_back(effect); }
    bool Ask(Effect& proposal) override {
        if (!answer)
            return true;
        effects.push_back(proposal);
        return answer(proposal);
    }
    Effects effects;
    std::function<bool(Effect&)> answer;
};

} // namespace interaction

class CMarkerInteraction : public CMarkerSliderModel {
public:
    using Effects = interaction::Effects;
    using EffectSink = interaction::EffectSink;
    using PointerEvent = interaction::PointerEvent;

    // Each event in two forms: effects to a sink as they are decided, or
    // returned as a list (the same decisions, collected).

    // Left press: hides the tip, ends a grab whose release was lost as a
    // drop, grabs the marker under a point of the value axis or creates a
    // pending one there (room permitting), shows the grabbed value (or an
    // empty text) and takes the capture. Refused under a dialog, as are
    // the movement's drag, the release and the right click.
    void Press(const PointerEvent& e, EffectSink& out);
    Effects Press(const PointerEvent& e) {
        return Collect([&](EffectSink& out) { Press(e, out); });
    }
    // Movement, after the trackbar's own handling: drags the grabbed marker
    // along the axis within the range, or runs the hover test.
    void Move(const PointerEvent& e, EffectSink& out);
    Effects Move(const PointerEvent& e) {
        return Collect([&](EffectSink& out) { Move(e, out); });
    }
    // Left release: places the pending marker of the press still held (in
    // the channel, at an in-range value, while the slider holds fewer than
    // the most markers of now), or drops the grabbed one in its
    // place (beyond the range where the drag left it) or removes it
    // outside the control; gives up the capture.
    void Release(const PointerEvent& e, EffectSink& out);
    Effects Release(const PointerEvent& e) {
        return Collect([&](EffectSink& out) { Release(e, out); });
    }
    // A timer message; only the tip timer does anything.
    void Timer(unsigned nIDEvent, EffectSink& out);
    Effects Timer(unsigned nIDEvent) {
        return Collect([&](EffectSink& out) { Timer(nIDEvent, out); });
    }
    // The pointer has left the control: the hover ends (no tip comes up
    // later). Outside a press the tip is hidden too; a press keeps its tip
    // and capture until its release, and a key's tip stays with the focus.
    // bEarlierVisit: the window reported a leave late, for an earlier visit
    // of the pointer (it is on the control now, or the watch of the visit
    // under way still runs): it ends nothing.
    void Leave(EffectSink& out, bool bEarlierVisit = false);
    Effects Leave(bool bEarlierVisit = false) {
        return Collect([&](EffectSink& out) { Leave(out, bEarlierVisit); });
    }
    // The slider moved on the screen: a tip placed beside the pointer or a
    // marker where it was goes, and the next movement runs a full hover test.
    void Moved(EffectSink& out);
    Effects Moved() {
        return Collect([&](EffectSink& out) { Moved(out); });
    }
    // Right release: which dialog to open for which marker or band (the last
    // effect then), after ending a press still held.
    void RightClick(const PointerEvent& e, EffectSink& out);
    Effects RightClick(const PointerEvent& e) {
        return Collect([&](EffectSink& out) { RightClick(e, out); });
    }
    // The value dialog closed: on OK the edited marker (if it still exists)
    // takes fValue and its place in value order, when fValue lies in the
    // range of now and keeps the least distance from the other markers. bAvailable: the slider is
    // enabled and shown now (the owner may have disabled or hidden it while the dialog was up);
    // only then does a tip of the new value come up.
    void ValueDialogClosed(bool bOk, float fValue, EffectSink& out, bool bAvailable = true);
    Effects ValueDialogClosed(bool bOk, float fValue, bool bAvailable = true) {
        return Collect([&](EffectSink& out) { ValueDialogClosed(bOk, fValue, out, bAvailable); });
    }
    // The colour chooser closed: on OK the band it was opened for takes
    // clrChosen when that differs from its colour (the table grown first
    // with clrNoTable, the colour of a band without an entry). A band no
    // longer between the same two markers (one went, or another lies
    // between now) is gone: nothing is applied.
    void ColorDialogClosed(bool bOk, COLORREF clrChosen, COLORREF clrNoTable, EffectSink& out);
    Effects ColorDialogClosed(bool bOk = false, COLORREF clrChosen = 0, COLORREF clrNoTable = 0) {
        return Collect(
            [&](EffectSink& out) { ColorDialogClosed(bOk, clrChosen, clrNoTable, out); });
    }
    // The window is being destroyed: a press ends (a grab silently put in
    // its place), a dialog's state ends, the tip hides, the timer stops, the
    // capture goes; effects of any event still running are not handed out.
    // False when the object went away meanwhile.
    bool WindowGone(bool bCaptured, EffectSink& out);
    // A dialog of a right click or F2 is up.
    bool IsDialogOpen() const { return m_bDialogOpen; }

    // A key of the keyboard operation (model/marker_keys.h decides what it
    // does) on the current marker: a move is dropped as a release drops
    // (re-sorted) and the whole control painted at once; the tip shows the
    // value beside the marker. Nothing while a press or a dialog is held.
    // bCaptured: the control holds the pointer (F2 gives up a hover's).
    void Key(keys::Key key, bool bCtrl, EffectSink& out, bool bCaptured = false);
    Effects Key(keys::Key key, bool bCtrl, bool bCaptured = false) {
        return Collect([&](EffectSink& out) { Key(key, bCtrl, out, bCaptured); });
    }
    // A screen reader sets marker nIndex to fValue: moved as a drop (the
    // whole control repainted, shown at once), made current, a tip from
    // before hidden. False, with no effect, when there is no such marker,
    // fValue is out of range or nearer than the least distance to another
    // marker, or the marker belongs to a press or a dialog. The value lands
    // on the snap grid as the user's values do; with bSnap false (the
    // host's own value) it is taken as given and shown by the next paint.
    bool SetMarkerValue(int nIndex, float fValue, EffectSink& out, bool bSnap = true);

    // The control was disabled: a press still held ends (a pending marker
    // is destroyed, a grabbed one is dropped where it was dragged), the tip
    // goes, no hover delay runs on and the capture is given up; an event
    // still running (the owner disabled it in a notification) hands out
    // nothing more.
    void Disable(bool bCaptured, EffectSink& out);
    // The control, or a window it lies in, was hidden: as Disable, without
    // the repaint (nothing of it shows).
    void Hidden(bool bCaptured, EffectSink& out);

    // The current marker as the owner was last told of it: true when the
    // current marker is another one (a drop's is the same, re-sorted) or
    // stands at another index (-1 for none) than the owner heard, with
    // nIndex the index of now, which counts as told from here on.
    // CurrentTold takes the marker of now as told without telling (the
    // owner's own change).
    bool TakeCurrentChange(int& nIndex);
    void CurrentTold();

    // The tip text of a marker: its value text in the current mode. A null
    // marker leaves strText unchanged.
    void FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const;

    // Written by the owner.
    BOOL m_bShowColors = FALSE; // draw the colour bands; right clicks choose them
    int m_nMaxMarkers = 1;      // the most markers the user can place
    // The least distance between neighbours (model/spacing.h): placements,
    // drags, keys, typed and read-in values keep it; 0 keeps none.
    float m_fMinDistance = 0.0f;

protected:
    CRect m_rcHover;             // the cursor keeps the current hover inside it
    unsigned m_nTipTimerID = 2;  // id of the hover timer
    unsigned m_nTipDelay = 1000; // hover delay, milliseconds
    bool m_bPressHeld = false;   // a left press waits for its release
    bool m_bDialogOpen = false;  // a dialog of the right click is up
    float m_fGrabValue = 0.0f;   // the grabbed marker's value at the press
    bool m_bDragged = false;     // the grabbed marker was dragged to a new value
    bool m_bEditByKey = false;   // the value dialog was opened by a key
    float m_fEditValue = 0.0f;   // the edited marker's value when its dialog opened
    int m_nEditBand = -1;        // the band whose colour chooser is open, as it was opened
    bool m_bBandHasHigh = false; // that band had a marker above it (m_pBandHigh)
    unsigned m_nPress = 0;       // counts presses: a call out may start another
    bool m_bKeyTip = false;      // the tip on show is a key's, beside its marker
    int m_nCurrentTold = -1;     // the current marker's index the owner last heard

    // A grabbed or edited marker's value before its gesture.
    float ValueBeforeGesture(const CSliderMarker* pMarker) const override;

private:
    // The list form of an event: runs it (event(sink)) and returns the
    // effects it handed out, in order.
    template <class Event> static Effects Collect(Event event) {
        interaction::EffectList out;
        event(out);
        return out.effects;
    }

    // The sink of one event: hands each effect on while the object and its
    // window live and no other press has begun; Go says whether to go on.
    class Emitter : public EffectSink {
    public:
        Emitter(const CMarkerInteraction& core, EffectSink& out)
            : m_Life(core.Watch()), m_Core(core), m_nPress(core.m_nPress), m_Out(out) {}
        void Apply(const interaction::Effect& effect) override { Go(effect); }
        bool Ask(interaction::Effect& proposal) override { return On() && m_Out.Ask(proposal); }
        bool Go(const interaction::Effect& effect);
        bool On() const { return m_Life.Alive() && m_Core.m_nPress == m_nPress; }

    private:
        CLifeline::Witness m_Life;
        const CMarkerInteraction& m_Core;
        unsigned m_nPress;
        EffectSink& m_Out;
    };

    // What the owner answers to a proposed change (Consent).
    enum class Answer {
        Yes,     // allowed; the value to apply is the answer's, made fit
        No,      // refused, or the answer's value does not fit
        Changed, // the owner changed the markers or the range: nothing applied
        Stop,    // the object or its window went, or another press began
    };
    // Puts a change to the owner (Kind::MarkerChanging) and reads its
    // answer: the value taken within the range, on the snap grid, and (a
    // move of marker nIndex) stopped at the neighbours' least distance, or
    // (an addition) refused where it comes nearer than that.
    Answer Consent(Emitter& out, interaction::Change change, int nIndex, float& fValue, float fOld);

    // The hover test of a movement; while a marker is grabbed it refreshes
    // the tip text instead. It takes no capture (bCaptured stays as it is).
    void UpdateHover(CPoint point, bool& bCaptured, EffectSink& out);
    // Ends a grab as a drop where the drag left it (told when it moved).
    bool FinishGrab(Emitter& out);
    // Ends a press whose release will not come: a pending marker is
    // destroyed, a grab ends as a drop, the trackbar's press ends, the
    // capture is given up. False: stop, the world went away.
    bool EndPress(bool& bCaptured, Emitter& out);
    // Before a dialog opens: no hover delay runs on, no press is held.
    bool PrepareDialog(bool& bCaptured, Emitter& out);
    // The band of the open colour chooser where it lies now (between the
    // same neighbours), or -1 when it is gone.
    int OpenBandNow() const;
    // Disable's and Hidden's part: no hover, no tip, no press. False: stop.
    bool Withdraw(bool& bCaptured, Emitter& out);
    // The band a right click at point chooses, or bands::kNoBand.
    int BandAt(CPoint point) const;
    // The tip text of a marker.
    CString MarkerText(const CSliderMarker* pMarker) const;
    // The area a drag step repaints: the hover rectangles it left and
    // entered and all between, wider by the labels' overhang.
    CRect StepArea(const CRect& rcOld, const CRect& rcNew) const;
};
