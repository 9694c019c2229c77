// Fuzz target: the interaction core driven by any event stream. Four bytes
// make one event (what, x, y, flags): presses, movements with and without
// the button, releases, timers, right clicks and the dialogs they open,
// capture taken away, range and count changes with the layout they cause.
// The capture follows the effects as a window would apply them. After
// every event: at most one of pending and grabbed; no reference names a
// marker outside the list (ASan reports any use of a deleted one, and a
// leak at the end); a placement keeps within the count of its press; a drop
// and a placement land in the range; nothing shows a tip or takes the
// pointer while a dialog is open, and a release leaves no capture.
#include "model/interaction.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using interaction::Change;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "interaction_fuzz: %s\n", what);
    std::abort();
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

    void SetRange(float fMin, float fMax) {
        m_fMin = fMin;
        m_fMax = fMax;
        PlaceMarkers(); // the layout the next paint runs
    }
    bool DialogOpen() const { return m_bDialogOpen; }
    float Min() const { return m_fMin; }
    float Max() const { return m_fMax; }

    void Check() const {
        if (m_pNewMarker && m_pTrackMarker)
            Fail("both a pending and a grabbed marker");
        if (m_pNewMarker && m_Markers.Find(m_pNewMarker))
            Fail("the pending marker is in the list");
        for (const CSliderMarker* p :
             {m_pTrackMarker, m_pEditMarker, m_pHoverMarker, m_pCurrentMarker})
            if (p && !m_Markers.Find(p))
                Fail("a reference names a marker outside the list");
        if (m_pEditMarker && !m_bDialogOpen)
            Fail("an edited marker without its dialog");
    }
    void CheckAllInRange() const {
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;)
            if (!InRange(m_Markers.GetNext(pos)->m_fValue))
                Fail("a marker outside the range after a drop");
    }
};

const float kEnds[] = {0.0f, 1.0f, 10.0f, 100.0f, -50.0f, 7.5f, 0.3f, 1000.0f};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzCore core;
    bool bCaptured = false;
    int nCountAtPress = 0;
    int nMaxAtPress = 0;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const uint8_t what = data[i] % 14;
        interaction::PointerEvent e;
        e.point =
            CPoint(static_cast<int>(data[i + 1]) - 20, static_cast<int>(data[i + 2] % 64) - 12);
        const uint8_t flags = data[i + 3];
        if (flags & 0x80)
            bCaptured = false; // another window took the pointer
        e.bCaptured = bCaptured;
        e.bLeftDown = (flags & 1) != 0;

        // A modal dialog lets only timers, paints and sent movements through
        // to the control until it closes.
        const bool bDialog = core.DialogOpen();
        const int nCountAtKey = core.GetMarkerCount();
        const int nMaxAtKey = core.m_nMaxMarkers;
        Effects fx;
        switch (what) {
        case 0:
        case 1:
            if (bDialog)
                continue;
            nCountAtPress = core.GetMarkerCount();
            nMaxAtPress = core.m_nMaxMarkers;
            fx = core.Press(e);
            break;
        case 2:
        case 3:
        case 4:
            fx = core.Move(e);
            break;
        case 5:
        case 6:
            if (bDialog)
                continue;
            fx = core.Release(e);
            break;
        case 7:
            fx = core.Timer(flags % 4);
            break;
        case 8:
            if (bDialog)
                continue;
            fx = core.RightClick(e);
            break;
        case 9:
            if (!bDialog)
                continue;
            if (flags & 2)
                fx = core.ColorDialogClosed();
            else // the dialog accepts only values in the range
                fx = core.ValueDialogClosed(
                    (flags & 4) != 0, static_cast<float>(core.Min() + (core.Max() - core.Min()) *
                                                                          (data[i + 1] / 255.0)));
            break;
        case 10:
            core.SetRange(kEnds[data[i + 1] % 8], kEnds[data[i + 2] % 8]);
            break;
        case 11:
            core.m_nMaxMarkers = data[i + 1] % 6;
            core.m_bShowColors = (flags & 2) ? TRUE : FALSE;
            core.m_bIntegers = (flags & 4) ? TRUE : FALSE;
            break;
        case 12:
            // A key; the dialog's own loop keeps keys from the slider.
            if (bDialog)
                continue;
            fx = core.Key(static_cast<keys::Key>(data[i + 1] % 9), (flags & 8) != 0);
            break;
        case 13: {
            // A screen reader's value, in the range or not.
            interaction::EffectList out;
            const float v = static_cast<float>(
                core.Min() - 10.0 + (core.Max() - core.Min() + 20.0) * (data[i + 2] / 255.0));
            core.SetMarkerValue(static_cast<int>(data[i + 1] % 8) - 1, v, out);
            fx = out.effects;
            break;
        }
        }

        // A key places at once, under the count of that moment; a release
        // places what its press made, under the count of the press.
        const int nCountBefore = what == 12 ? nCountAtKey : nCountAtPress;
        const int nMaxBefore = what == 12 ? nMaxAtKey : nMaxAtPress;
        bool bDropped = false;
        for (const Effect& effect : fx) {
            if (core.DialogOpen() && bDialog &&
                (effect.kind == Kind::TipShow || effect.kind == Kind::TakeCapture ||
                 effect.kind == Kind::StartTimer))
                Fail("a hover step under a dialog");
            if (effect.kind == Kind::TakeCapture)
                bCaptured = true;
            if (effect.kind == Kind::ReleaseCapture || effect.kind == Kind::EndNativePress)
                bCaptured = false;
            if (effect.kind == Kind::MarkerChanged && effect.change == Change::Added) {
                if (core.GetMarkerCount() > nMaxBefore || core.GetMarkerCount() > nCountBefore + 1)
                    Fail("more markers than the count allows");
                bDropped = true;
            }
            if (effect.kind == Kind::MarkerChanged && effect.change == Change::Dropped)
                bDropped = true;
            if (effect.kind == Kind::MarkerChanged &&
                (effect.nIndex < 0 || effect.nIndex > core.GetMarkerCount()))
                Fail("a change names no marker");
        }
        if ((what == 5 || what == 6) && bCaptured)
            Fail("the capture held after a release");
        core.Check();
        if (bDropped)
            core.CheckAllInRange();
    }
    return 0;
}
