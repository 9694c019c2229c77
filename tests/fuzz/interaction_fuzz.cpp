// Fuzz target: the interaction core driven by any event stream. Four bytes
// make one event (what, x, y, flags): presses, movements with and without
// the button, releases, timers, right clicks and the dialogs they open,
// keys, screen-reader values, the pointer leaving, capture taken away,
// range and count changes with the layout they cause (range ends up to the
// float limits, infinities and tiny spans included). The effects go to a
// host that applies them as a window would and, driven by the input's last
// bytes, re-enters the core where a window calls out (each notification,
// the trackbar's own press and release and its capture change, and the
// loop of a dialog the slider opens): it applies a range and lays out,
// removes markers, resets, destroys the window and deletes the core, deletes
// the core with its window still there (a host's own object), disables or
// hides the slider, lowers the most markers, or runs a modal dialog of its
// own (timers and a layout reach the slider).
//
// Checked as each effect arrives: a change names the marker it changed with
// the value it has now, a tip's text is the value text of a marker it
// concerns, a current-marker change names the current marker. After every
// event: at most one of pending and grabbed; no reference names a marker
// outside the list (ASan reports any use of a deleted one or of a deleted
// core, and a leak at the end); the list in value order outside a drag;
// every marker's rectangles, the pending one's too, those of its value in
// the current layout; a placement within the count of its press; and, when
// the host did not re-enter, the change effects played on the list before
// the event give the list after it, each old value the one before the
// gesture. Nothing shows a tip, takes the pointer or takes pointer input
// while a dialog is open, and a release leaves no capture. A placement keeps
// within the most markers of its release, a value dialog's OK (which checks
// the range it was opened with) leaves every marker in the range of now,
// and a band's new colour names a band there is; once the owner disabled or
// hid the slider, the event under way shows no tip and takes no pointer.
#include "model/interaction.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using interaction::Change;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "interaction_fuzz: %s\n", what);
    std::abort();
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class FuzzCore : public CMarkerInteraction {
public:
    FuzzCore() {
        m_fMin = 0.0f;
        m_fMax = 100.0f;
        m_rcTrack = CRect(10, 5, 212, 20);
        m_rcChannel = CRect(8, 5, 214, 20);
        m_rcThumb = CRect(8, 8, 19, 30);
        m_rcClient = CRect(0, 0, 222, 40);
        m_nMaxMarkers = 3;
    }

    // The layout the next paint runs; its removals go to pRemovals.
    bool SetRange(float fMin, float fMax) {
        m_fMin = fMin;
        m_fMax = fMax;
        return PlaceMarkers();
    }
    bool DialogOpen() const { return m_bDialogOpen; }
    float Min() const { return m_fMin; }
    float Max() const { return m_fMax; }
    float GrabValue() const { return m_fGrabValue; }
    float EditValue() const { return m_fEditValue; }
    bool Grabbing() const { return m_pTrackMarker != nullptr; }
    int GrabIndex() const { return IndexOf(m_pTrackMarker); }
    int EditIndex() const { return IndexOf(m_pEditMarker); }
    bool HasText(const CString& strText) const {
        for (float v : GetMarkerValues())
            if (FormatValue(v) == strText)
                return true;
        return false;
    }
    void CheckRetext(const CString& strText) const {
        if (!m_pTrackMarker || FormatValue(m_pTrackMarker->m_fValue) != strText)
            Fail("a tip's new text is not the grabbed marker's");
    }

    // The layout's removals, told as the window tells them.
    interaction::EffectSink* pRemovals = nullptr;

    void Check() const {
        if (m_pNewMarker && m_pTrackMarker)
            Fail("both a pending and a grabbed marker");
        if (m_pNewMarker && m_Markers.Find(m_pNewMarker.get()))
            Fail("the pending marker is in the list");
        for (const CSliderMarker* p :
             {m_pTrackMarker, m_pEditMarker, m_pHoverMarker, m_pCurrentMarker})
            if (p && !m_Markers.Find(p))
                Fail("a reference names a marker outside the list");
        if (m_pEditMarker && !m_bDialogOpen)
            Fail("an edited marker without its dialog");
        const std::vector<float> values = GetMarkerValues();
        if (!m_pTrackMarker)
            for (size_t i = 1; i < values.size(); ++i)
                if (!(values[i - 1] <= values[i]))
                    Fail("the list out of value order outside a drag");
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;)
            CheckRects(m_Markers.GetNext(pos));
        if (m_pNewMarker)
            CheckRects(m_pNewMarker.get());
    }
    void CheckAllInRange() const {
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;)
            if (!InRange(m_Markers.GetNext(pos)->m_fValue))
                Fail("a marker outside the range after a drop");
    }

protected:
    void LayoutRemoved(int nIndex, float fValue, float fOld) override {
        if (pRemovals)
            pRemovals->Apply(Effect::Marker(Change::Removed, nIndex, fValue, fOld));
    }

private:
    void CheckRects(const CSliderMarker* p) const {
        CSliderMarker placed;
        placed.m_fValue = p->m_fValue;
        CalcMarkerRects(&placed);
        if (!SameRect(placed.m_rcBody, p->m_rcBody) ||
            !SameRect(placed.m_rcLeftPoint, p->m_rcLeftPoint) ||
            !SameRect(placed.m_rcRightPoint, p->m_rcRightPoint))
            Fail("a marker's rectangles are not those of its value in the current layout");
    }
};

const float kInf = std::numeric_limits<float>::infinity();
const float kEnds[] = {0.0f, 1.0f,  10.0f,   100.0f,   -50.0f, 7.5f,    0.3f,  1000.0f,
                       kInf, -kInf, 3.4e38f, -3.4e38f, 1e-30f, -1e-30f, 1e30f, 0.0001f};
constexpr int kEndCount = sizeof kEnds / sizeof kEnds[0];

// The window and its owner: the effects applied, the capture followed, and
// the owner's code run where a window calls out.
class Host : public interaction::EffectSink {
public:
    Host(FuzzCore*& pCore, const uint8_t* data, size_t size)
        : m_pCore(pCore), m_data(data), m_nNext(size) {}

    bool bCaptured = false;
    bool bReentered = false; // the owner's code changed the core this event
    bool bDestroyed = false; // the window went and the core with it
    Effects effects;         // of the current event, the layout's removals too
    float fOpenMin = 0.0f;   // the range when the last dialog opened
    float fOpenMax = 0.0f;
    // Where in effects the owner's disabling or hiding ended (or none).
    size_t nWithdrawnAt = static_cast<size_t>(-1);
    // The owner disabled or hid the slider since the last dialog opened.
    bool bWithdrawnUnderDialog = false;

    void Apply(const Effect& effect) override {
        effects.push_back(effect);
        CheckAtArrival(effect);
        if (effect.kind == Kind::OpenDialog) {
            fOpenMin = m_pCore->Min();
            fOpenMax = m_pCore->Max();
            bWithdrawnUnderDialog = false;
        }
        if (effect.kind == Kind::TakeCapture)
            bCaptured = true;
        if (effect.kind == Kind::ReleaseCapture || effect.kind == Kind::EndNativePress)
            bCaptured = false;
        const bool bCallsOut =
            effect.kind == Kind::MarkerChanged || effect.kind == Kind::CurrentChanged ||
            effect.kind == Kind::BandChanged || effect.kind == Kind::EndNativePress ||
            effect.kind == Kind::TakeCapture || effect.kind == Kind::ReleaseCapture ||
            (effect.kind == Kind::Invalidate && effect.show == interaction::Show::Now) ||
            effect.kind == Kind::OpenDialog;
        if (bCallsOut && m_nDepth == 0)
            React();
    }

private:
    uint8_t NextByte() {
        if (m_nNext == 0)
            return 0;
        return m_data[--m_nNext];
    }

    void CheckAtArrival(const Effect& e) const {
        const FuzzCore& core = *m_pCore;
        switch (e.kind) {
        case Kind::MarkerChanged:
            if (e.change == Change::Removed) {
                // A layout tells its removals after it has placed the rest:
                // an owner that changed the list meanwhile hears them as the
                // layout left it.
                if (!bReentered && (e.nIndex < 0 || e.nIndex > core.GetMarkerCount()))
                    Fail("a removal names no place in the list");
            } else {
                const CSliderMarker* p = core.GetMarkerAt(e.nIndex);
                if (!p || p->m_fValue != e.fNew)
                    Fail("a change names no marker of its new value");
            }
            break;
        case Kind::TipBeside: {
            const CSliderMarker* p = core.GetMarkerAt(e.nIndex);
            if (!p || core.FormatValue(p->m_fValue) != e.strText)
                Fail("a tip beside a marker shows another value");
            break;
        }
        case Kind::TipShow:
            if (!e.strText.IsEmpty() && !core.HasText(e.strText))
                Fail("a tip shows the value of no marker");
            break;
        case Kind::TipRetext:
            core.CheckRetext(e.strText);
            break;
        case Kind::CurrentChanged:
            if (e.nIndex != core.GetCurrentIndex())
                Fail("a current-marker change names another marker");
            break;
        case Kind::BandChanged:
            if (e.nIndex < 0 || e.nIndex > core.GetMarkerCount())
                Fail("a new colour for a band there is not");
            break;
        default:
            break;
        }
    }

    // The owner's code in a notification or the trackbar's own processing.
    void React() {
        const uint8_t b = NextByte();
        const int what = b % 20;
        if (what < 9 || bDestroyed)
            return;
        ++m_nDepth;
        bReentered = true;
        FuzzCore& core = *m_pCore;
        switch (what) {
        case 9:
        case 10:
            core.pRemovals = this;
            core.SetRange(kEnds[(b >> 4) % kEndCount], kEnds[NextByte() % kEndCount]);
            core.pRemovals = nullptr;
            break;
        case 11:
            core.RemoveMarker(core.GetMarkerAt((b >> 4) % 4));
            break;
        case 12:
            core.ResetMarkers();
            break;
        case 13: {
            // The window destroyed, and the object with it (a window class
            // that deletes its object at WM_NCDESTROY).
            bDestroyed = true;
            core.WindowGone(bCaptured, *this);
            bCaptured = false;
            delete m_pCore;
            m_pCore = new FuzzCore;
            break;
        }
        case 14:
        case 15:
            // A modal dialog of the owner: its loop lets the slider's timers
            // and paints (a layout) through.
            core.Timer(2, *this);
            core.pRemovals = this;
            core.SetRange(core.Min(), core.Max());
            core.pRemovals = nullptr;
            break;
        case 16:
            // The host deletes its own object; the window goes with it.
            bDestroyed = true;
            bCaptured = false;
            delete m_pCore;
            m_pCore = new FuzzCore;
            break;
        case 17:
            // Disabled (EnableWindow, or WS_DISABLED by the style).
            core.Disable(bCaptured, *this);
            nWithdrawnAt = effects.size();
            bWithdrawnUnderDialog = true;
            break;
        case 18:
            // Hidden, or a window it lies in hidden.
            core.Hidden(bCaptured, *this);
            nWithdrawnAt = effects.size();
            bWithdrawnUnderDialog = true;
            break;
        case 19:
            // The most markers lowered, as a timer of the host would.
            core.m_nMaxMarkers = (b >> 4) % 3;
            break;
        }
        --m_nDepth;
    }

    FuzzCore*& m_pCore;
    const uint8_t* m_data;
    size_t m_nNext;
    int m_nDepth = 0;
};

// The change effects of one event played on the list before it must give
// the list after it. nFrom: where a dropped or edited marker was.
void CheckChanges(const std::vector<float>& before, const std::vector<float>& after,
                  const Effects& fx, int nFrom, float fBeforeGesture, bool bPointerGesture) {
    std::vector<float> list = before;
    for (const Effect& e : fx) {
        if (e.kind != Kind::MarkerChanged)
            continue;
        const auto at = [&](int i) { return list.begin() + i; };
        const int n = static_cast<int>(list.size());
        switch (e.change) {
        case Change::Added:
            if (e.nIndex < 0 || e.nIndex > n || e.fNew != e.fOld)
                Fail("an addition at no place, or with two values");
            list.insert(at(e.nIndex), e.fNew);
            break;
        case Change::Removed:
            if (e.nIndex < 0 || e.nIndex >= n || list[static_cast<size_t>(e.nIndex)] != e.fNew)
                Fail("a removal names a marker that was not there");
            list.erase(at(e.nIndex));
            break;
        case Change::Dragged:
            if (e.nIndex < 0 || e.nIndex >= n || list[static_cast<size_t>(e.nIndex)] != e.fOld)
                Fail("a drag step's old value is not the marker's");
            list[static_cast<size_t>(e.nIndex)] = e.fNew;
            break;
        case Change::Dropped:
        case Change::Edited: {
            if (nFrom < 0 || nFrom >= n)
                Fail("a drop or an edit of no marker");
            const float fWas = list[static_cast<size_t>(nFrom)];
            const float fOld = bPointerGesture ? fBeforeGesture : fWas;
            if (e.fOld != fOld)
                Fail("a drop's or an edit's old value is not the one before the gesture");
            list.erase(at(nFrom));
            if (e.nIndex < 0 || e.nIndex > n - 1)
                Fail("a drop or an edit lands at no place");
            list.insert(at(e.nIndex), e.fNew);
            nFrom = -1;
            break;
        }
        }
    }
    if (list != after)
        Fail("the change effects do not give the list after the event");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* pCore = new FuzzCore;
    Host host(pCore, data, size);
    int nCountAtPress = 0;
    int nMaxAtPress = 0;
    bool bPointerOut = false; // the pointer left the control and has not come back
    for (size_t i = 0; i + 4 <= size; i += 4) {
        FuzzCore& core = *pCore;
        const uint8_t what = data[i] % 15;
        interaction::PointerEvent e;
        e.point =
            CPoint(static_cast<int>(data[i + 1]) - 20, static_cast<int>(data[i + 2] % 64) - 12);
        const uint8_t flags = data[i + 3];
        if (flags & 0x80)
            host.bCaptured = false; // another window took the pointer
        e.bCaptured = host.bCaptured;
        e.bLeftDown = (flags & 1) != 0;

        const bool bDialog = core.DialogOpen();
        const int nCountAtKey = core.GetMarkerCount();
        const int nMaxAtKey = core.m_nMaxMarkers;
        const std::vector<float> before = core.GetMarkerValues();
        const bool bGrabbing = core.Grabbing();
        bool bEarlierLeave = false;
        const float fGrab = core.GrabValue();
        int nFrom = core.GrabIndex();
        bool bPointer = true;
        host.effects.clear();
        host.nWithdrawnAt = static_cast<size_t>(-1);
        host.bReentered = false;
        host.bDestroyed = false;
        switch (what) {
        case 0:
        case 1:
            if (!bDialog) {
                nCountAtPress = core.GetMarkerCount();
                nMaxAtPress = core.m_nMaxMarkers;
            }
            core.Press(e, host);
            break;
        case 2:
        case 3:
        case 4:
            core.Move(e, host);
            break;
        case 5:
        case 6:
            core.Release(e, host);
            break;
        case 7:
            core.Timer(flags % 4, host);
            break;
        case 8:
            core.RightClick(e, host);
            break;
        case 9:
            if (!bDialog)
                continue;
            nFrom = core.EditIndex();
            bPointer = false;
            if (flags & 2) {
                core.ColorDialogClosed((flags & 4) != 0, data[i + 1] * 0x010101u, 0xFFFFFFu, host);
            } else { // the dialog accepts only values in the range it opened with
                const double fMin = host.fOpenMin;
                const double fMax = host.fOpenMax;
                const float v = static_cast<float>(fMin + (fMax - fMin) * (data[i + 1] / 255.0));
                const bool bAccepted = v >= host.fOpenMin && v <= host.fOpenMax;
                // A slider withdrawn while the dialog was up shows no tip
                // of the new value.
                const bool bAvailable = !host.bWithdrawnUnderDialog;
                core.ValueDialogClosed((flags & 4) != 0 && bAccepted, v, host, bAvailable);
                if (!bAvailable)
                    host.nWithdrawnAt = 0;
            }
            break;
        case 10: {
            // The owner hears of each removal and may destroy the slider.
            const CLifeline::Witness life = core.Watch();
            core.pRemovals = &host;
            core.SetRange(kEnds[data[i + 1] % kEndCount], kEnds[data[i + 2] % kEndCount]);
            if (life.Alive())
                core.pRemovals = nullptr;
            break;
        }
        case 11:
            core.m_nMaxMarkers = data[i + 1] % 6;
            core.m_bShowColors = (flags & 2) ? TRUE : FALSE;
            core.m_bIntegers = (flags & 4) ? TRUE : FALSE;
            break;
        case 12:
            // A key; the dialog's own loop keeps keys from the slider.
            if (bDialog)
                continue;
            nFrom = core.GetCurrentIndex();
            bPointer = false;
            core.Key(static_cast<keys::Key>(data[i + 1] % 9), (flags & 8) != 0, host,
                     host.bCaptured);
            break;
        case 13: {
            // A screen reader's value, in the range or not.
            const double fMin = core.Min();
            const double fMax = core.Max();
            const float v =
                static_cast<float>(fMin - 10.0 + (fMax - fMin + 20.0) * (data[i + 2] / 255.0));
            nFrom = static_cast<int>(data[i + 1] % 8) - 1;
            bPointer = false;
            core.SetMarkerValue(nFrom, v, host);
            break;
        }
        case 14:
            // A leave of the visit under way, or one reported late for an
            // earlier visit, which ends nothing.
            bEarlierLeave = (flags & 8) != 0;
            core.Leave(host, bEarlierLeave);
            break;
        }
        // From here on only pCore: the host may have replaced the core.
        const Effects& fx = host.effects;
        if (bDialog && (what == 0 || what == 1 || what == 5 || what == 6 || what == 8) &&
            !fx.empty())
            Fail("pointer input taken under a dialog");

        // A key places at once, under the count of that moment; a release
        // places what its press made, under the count of the press.
        const int nCountBefore = what == 12 ? nCountAtKey : nCountAtPress;
        const int nMaxBefore = what == 12 ? nMaxAtKey : nMaxAtPress;
        bool bDropped = false;
        for (const Effect& effect : fx) {
            if (!host.bReentered && pCore->DialogOpen() && bDialog &&
                (effect.kind == Kind::TipShow || effect.kind == Kind::TakeCapture ||
                 effect.kind == Kind::StartTimer))
                Fail("a hover step under a dialog");
            if (effect.kind == Kind::MarkerChanged && effect.change == Change::Added) {
                if (!host.bReentered && (pCore->GetMarkerCount() > nMaxBefore ||
                                         pCore->GetMarkerCount() > nCountBefore + 1))
                    Fail("more markers than the count allows");
                if (!host.bReentered && pCore->GetMarkerCount() > pCore->m_nMaxMarkers)
                    Fail("more markers than the most of the release");
                bDropped = true;
            }
            if (effect.kind == Kind::MarkerChanged &&
                (effect.change == Change::Dropped || effect.change == Change::Edited))
                bDropped = true;
        }
        if ((what == 5 || what == 6) && !bDialog && !host.bReentered && host.bCaptured)
            Fail("the capture held after a release");
        // Disabled or hidden in the owner's code: the event under way shows
        // no tip and takes no pointer after that.
        for (size_t n = host.nWithdrawnAt; n < fx.size(); ++n) {
            const Kind kind = fx[n].kind;
            if (kind == Kind::TipShow || kind == Kind::TipBeside || kind == Kind::TipRetext ||
                kind == Kind::TakeCapture || kind == Kind::StartTimer)
                Fail("a tip or the pointer taken once the slider is disabled or hidden");
        }
        // Once the pointer has left, no hover step brings a tip up or takes
        // the pointer, until it comes back.
        if ((what == 14 && !bGrabbing && !bEarlierLeave) || (what == 7 && bPointerOut)) {
            for (const Effect& effect : fx)
                if (!host.bReentered &&
                    (effect.kind == Kind::TipShow || effect.kind == Kind::TakeCapture ||
                     effect.kind == Kind::StartTimer))
                    Fail("a hover step after the pointer left");
        }
        if (what == 14 && !bEarlierLeave)
            bPointerOut = true;
        else if (what <= 6 || what == 8)
            bPointerOut = false;
        if (!host.bReentered) {
            const bool bPointerDrop = bPointer && bGrabbing;
            CheckChanges(before, pCore->GetMarkerValues(), fx, nFrom, fGrab, bPointerDrop);
        }
        pCore->Check();
        if (bDropped && !host.bReentered)
            pCore->CheckAllInRange();
    }
    delete pCore;
    return 0;
}
