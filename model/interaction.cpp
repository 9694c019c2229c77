#include "model/interaction.h"

#include "model/band_search.h"

#include <algorithm>
#include <cmath>

namespace interaction {

Effect Effect::Invalidate(const CRect& rc) {
    Effect e;
    e.kind = Kind::Invalidate;
    e.rc = rc;
    return e;
}

Effect Effect::InvalidateAll() {
    Effect e;
    e.kind = Kind::Invalidate;
    e.bWhole = true;
    return e;
}

Effect Effect::Simple(Kind kind) {
    Effect e;
    e.kind = kind;
    return e;
}

Effect Effect::Tip(Kind kind, const CString& strText) {
    Effect e;
    e.kind = kind;
    e.strText = strText;
    return e;
}

Effect Effect::SetCursor(Cursor cursor) {
    Effect e;
    e.kind = Kind::SetCursor;
    e.cursor = cursor;
    return e;
}

Effect Effect::StartTimer(unsigned nTimer, unsigned nDelay) {
    Effect e;
    e.kind = Kind::StartTimer;
    e.nTimer = nTimer;
    e.nDelay = nDelay;
    return e;
}

Effect Effect::StopTimer(unsigned nTimer) {
    Effect e;
    e.kind = Kind::StopTimer;
    e.nTimer = nTimer;
    return e;
}

Effect Effect::Open(Dialog dialog, int nIndex, float fValue) {
    Effect e;
    e.kind = Kind::OpenDialog;
    e.dialog = dialog;
    e.nIndex = nIndex;
    e.fNew = fValue;
    return e;
}

Effect Effect::Marker(Change change, int nIndex, float fNew, float fOld) {
    Effect e;
    e.kind = Kind::MarkerChanged;
    e.change = change;
    e.nIndex = nIndex;
    e.fNew = fNew;
    e.fOld = fOld;
    return e;
}

Effect Effect::Beside(int nIndex, const CString& strText) {
    Effect e;
    e.kind = Kind::TipBeside;
    e.nIndex = nIndex;
    e.strText = strText;
    return e;
}

Effect Effect::Current(int nIndex) {
    Effect e;
    e.kind = Kind::CurrentChanged;
    e.nIndex = nIndex;
    return e;
}

namespace {

bool SameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Invalidate:
        return "Invalidate";
    case Kind::PaintNow:
        return "PaintNow";
    case Kind::TipShow:
        return "TipShow";
    case Kind::TipHide:
        return "TipHide";
    case Kind::TipRetext:
        return "TipRetext";
    case Kind::SetCursor:
        return "SetCursor";
    case Kind::TakeCapture:
        return "TakeCapture";
    case Kind::ReleaseCapture:
        return "ReleaseCapture";
    case Kind::EndNativePress:
        return "EndNativePress";
    case Kind::StartTimer:
        return "StartTimer";
    case Kind::StopTimer:
        return "StopTimer";
    case Kind::TakeFocus:
        return "TakeFocus";
    case Kind::OpenDialog:
        return "OpenDialog";
    case Kind::MarkerChanged:
        return "MarkerChanged";
    case Kind::TipBeside:
        return "TipBeside";
    case Kind::CurrentChanged:
        return "CurrentChanged";
    }
    return "?";
}

const char* ChangeName(Change change) {
    switch (change) {
    case Change::Added:
        return "Added";
    case Change::Dragged:
        return "Dragged";
    case Change::Dropped:
        return "Dropped";
    case Change::Removed:
        return "Removed";
    case Change::Edited:
        return "Edited";
    }
    return "?";
}

} // namespace

bool operator==(const Effect& a, const Effect& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Kind::Invalidate:
        return a.bWhole == b.bWhole && (a.bWhole || a.rc == b.rc);
    case Kind::TipShow:
    case Kind::TipRetext:
        return a.strText == b.strText;
    case Kind::SetCursor:
        return a.cursor == b.cursor;
    case Kind::StartTimer:
        return a.nTimer == b.nTimer && a.nDelay == b.nDelay;
    case Kind::StopTimer:
        return a.nTimer == b.nTimer;
    case Kind::OpenDialog:
        return a.dialog == b.dialog && a.nIndex == b.nIndex &&
               (a.dialog == Dialog::Color || SameValue(a.fNew, b.fNew));
    case Kind::MarkerChanged:
        return a.change == b.change && a.nIndex == b.nIndex && SameValue(a.fNew, b.fNew) &&
               SameValue(a.fOld, b.fOld);
    case Kind::TipBeside:
        return a.nIndex == b.nIndex && a.strText == b.strText;
    case Kind::CurrentChanged:
        return a.nIndex == b.nIndex;
    default:
        return true;
    }
}

void PrintTo(const Effect& e, std::ostream* os) {
    *os << KindName(e.kind);
    switch (e.kind) {
    case Kind::Invalidate:
        if (e.bWhole)
            *os << "(all)";
        else
            *os << "(" << e.rc.left << ", " << e.rc.top << ", " << e.rc.right << ", " << e.rc.bottom
                << ")";
        break;
    case Kind::TipShow:
    case Kind::TipRetext:
        *os << "(\"" << static_cast<const char*>(e.strText) << "\")";
        break;
    case Kind::SetCursor:
        *os << (e.cursor == Cursor::Arrow ? "(arrow)" : "(remove)");
        break;
    case Kind::StartTimer:
        *os << "(" << e.nTimer << ", " << e.nDelay << ")";
        break;
    case Kind::StopTimer:
        *os << "(" << e.nTimer << ")";
        break;
    case Kind::OpenDialog:
        *os << (e.dialog == Dialog::Value ? "(value, marker " : "(colour, band ") << e.nIndex;
        if (e.dialog == Dialog::Value)
            *os << ", " << e.fNew;
        *os << ")";
        break;
    case Kind::MarkerChanged:
        *os << "(" << ChangeName(e.change) << ", " << e.nIndex << ", " << e.fNew << " from "
            << e.fOld << ")";
        break;
    case Kind::TipBeside:
        *os << "(" << e.nIndex << ", \"" << static_cast<const char*>(e.strText) << "\")";
        break;
    case Kind::CurrentChanged:
        *os << "(" << e.nIndex << ")";
        break;
    default:
        break;
    }
}

} // namespace interaction

using interaction::Change;
using interaction::Cursor;
using interaction::Dialog;
using interaction::Effect;
using interaction::Kind;

CRect CMarkerInteraction::StepArea(const CRect& rcOld, const CRect& rcNew) const {
    return CRect(std::min(rcOld.left, rcNew.left) - m_nMarkerHalfWidth,
                 std::min(rcOld.top, rcNew.top),
                 std::max(rcOld.right, rcNew.right) + m_nMarkerHalfWidth,
                 std::max(rcOld.bottom, rcNew.bottom));
}

CString CMarkerInteraction::MarkerText(const CSliderMarker* pMarker) const {
    CString strText;
    FormatMarkerValue(pMarker, strText);
    return strText;
}

void CMarkerInteraction::FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const {
    if (!pMarker)
        return;
    strText.Empty();
    strText = FormatValue(pMarker->m_fValue);
}

void CMarkerInteraction::Press(const PointerEvent& e, EffectSink& out) {
    out.Apply(Effect::Simple(Kind::TipHide));
    m_rcHover.SetRectEmpty();

    // A pending marker from a press whose release never arrived belongs to
    // no press any more, and neither does a grab whose release was lost.
    delete m_pNewMarker;
    m_pNewMarker = nullptr;
    m_pTrackMarker = nullptr;
    m_bPressHeld = true;

    if (m_rcTrack.PtInRect(e.point)) {
        m_pTrackMarker = HitTest(e.point);
        if (m_pTrackMarker) {
            m_pCurrentMarker = m_pTrackMarker;
            m_fGrabValue = m_pTrackMarker->m_fValue;
        } else if (GetMarkerCount() < m_nMaxMarkers) {
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = scale::PressValue(e.point.x, GetAxis());
            CalcMarkerRects(pMarker);
            m_pNewMarker = pMarker;
        }
        out.Apply(Effect::Tip(Kind::TipShow, MarkerText(m_pTrackMarker)));
    }
    // Movements and the release outside the control must reach it.
    out.Apply(Effect::Simple(Kind::TakeCapture));
}

void CMarkerInteraction::Move(const PointerEvent& e, EffectSink& out) {
    bool bCaptured = e.bCaptured;
    if (m_bPressHeld && !e.bLeftDown)
        EndPress(bCaptured, out);

    if (!m_pTrackMarker) {
        UpdateHover(e.point, bCaptured, out);
        return;
    }
    if (!m_rcClient.PtInRect(e.point)) {
        out.Apply(Effect::Simple(Kind::TipHide));
        out.Apply(Effect::SetCursor(Cursor::Remove));
        return;
    }
    out.Apply(Effect::SetCursor(Cursor::Arrow));
    if (!m_rcTrack.PtInRect(e.point))
        return;

    float fValue = 0.0f;
    if (!scale::DragValue(e.point.x, GetAxis(), fValue))
        return;

    const CRect rcOld = GetHoverRect(m_pTrackMarker);
    CSliderMarker moved;
    moved.m_fValue = fValue;
    CalcMarkerRects(&moved);
    const CRect rcNew = GetHoverRect(&moved);

    // Moved in place: the list keeps its order until the release.
    const float fOld = m_pTrackMarker->m_fValue;
    m_pTrackMarker->m_fValue = fValue;
    m_pTrackMarker->m_rcBody = moved.m_rcBody;
    m_pTrackMarker->m_rcRightPoint = moved.m_rcRightPoint;
    m_pTrackMarker->m_rcLeftPoint = moved.m_rcLeftPoint;

    // Told before the paint, which may run a layout that removes it.
    if (fValue != fOld)
        out.Apply(Effect::Marker(Change::Dragged, m_Markers.IndexOf(m_pTrackMarker), fValue, fOld));
    if (!rcOld.EqualRect(&rcNew)) {
        // The area left and entered, wide enough for the labels' overhang,
        // painted now so the marker follows the pointer.
        out.Apply(Effect::Invalidate(StepArea(rcOld, rcNew)));
        out.Apply(Effect::Simple(Kind::PaintNow));
        UpdateHover(e.point, bCaptured, out);
    }
}

void CMarkerInteraction::Release(const PointerEvent& e, EffectSink& out) {
    // A press holds the capture until its release; a release without it
    // belongs to another press (the capture was taken away, the button went
    // up elsewhere), which never places the pending marker.
    const bool bPressHeld = m_bPressHeld && e.bCaptured;
    m_bPressHeld = false;
    out.Apply(Effect::Simple(Kind::TakeFocus));
    out.Apply(Effect::Simple(Kind::TipHide));
    out.Apply(Effect::SetCursor(Cursor::Arrow));
    if (e.bCaptured)
        out.Apply(Effect::Simple(Kind::ReleaseCapture));

    float fValue = 0.0f;
    const bool bInRange = scale::ReleaseValue(e.point.x, GetAxis(), fValue);

    if (m_pNewMarker) {
        // The marker keeps its press value; the release only decides. A
        // press on the track's end beyond the range took a value outside it,
        // which is never placed.
        CSliderMarker* pMarker = m_pNewMarker;
        if (bPressHeld && m_rcChannel.PtInRect(e.point) && bInRange && InRange(pMarker->m_fValue)) {
            const int nIndex = InsertMarker(pMarker);
            m_pCurrentMarker = pMarker;
            out.Apply(Effect::InvalidateAll());
            out.Apply(Effect::Marker(Change::Added, nIndex, pMarker->m_fValue, pMarker->m_fValue));
        } else {
            delete pMarker;
        }
        m_pNewMarker = nullptr;
    } else if (m_pTrackMarker) {
        const int nOldIndex = m_Markers.IndexOf(m_pTrackMarker);
        const float fDragged = m_pTrackMarker->m_fValue;
        if (!m_rcClient.PtInRect(e.point)) {
            RemoveMarker(m_pTrackMarker);
            out.Apply(Effect::InvalidateAll());
            out.Apply(Effect::Marker(Change::Removed, nOldIndex, fDragged, m_fGrabValue));
        } else if (bInRange) {
            // Re-inserted as a new marker so that it lands in value order.
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = fValue;
            CalcMarkerRects(pMarker);
            RemoveMarker(m_pTrackMarker);
            const int nIndex = InsertMarker(pMarker);
            m_pCurrentMarker = pMarker;
            out.Apply(Effect::InvalidateAll());
            out.Apply(Effect::Tip(Kind::TipShow, MarkerText(pMarker)));
            out.Apply(Effect::Marker(Change::Dropped, nIndex, fValue, m_fGrabValue));
        }
        // Out of range inside the control: it stays as the drag left it.
    }
    m_pTrackMarker = nullptr;
}

void CMarkerInteraction::Timer(unsigned nIDEvent, EffectSink& out) {
    // Only the tip timer, and never under a dialog of the right click;
    // m_pHoverMarker never names a deleted marker (the list clears it).
    if (nIDEvent != m_nTipTimerID || m_bDialogOpen)
        return;
    if (m_pHoverMarker) {
        // No capture: leaving the control is reported by the window (Leave),
        // so a press elsewhere always reaches the window under the pointer.
        out.Apply(Effect::Tip(Kind::TipShow, MarkerText(m_pHoverMarker)));
    } else {
        out.Apply(Effect::Simple(Kind::TipHide));
        m_rcHover.SetRectEmpty();
    }
    out.Apply(Effect::StopTimer(m_nTipTimerID));
}

void CMarkerInteraction::RightClick(const PointerEvent& e, EffectSink& out) {
    bool bCaptured = e.bCaptured;
    out.Apply(Effect::Simple(Kind::TipHide));
    m_rcHover.SetRectEmpty();

    // Only the value axis counts: a marker's box above it or its point
    // below it edits nothing.
    if (!m_rcTrack.PtInRect(e.point))
        return;
    m_pEditMarker = HitTest(e.point);
    if (m_pEditMarker) {
        PrepareDialog(bCaptured, out);
        out.Apply(
            Effect::Open(Dialog::Value, m_Markers.IndexOf(m_pEditMarker), m_pEditMarker->m_fValue));
    } else if (m_bShowColors) {
        const float v = scale::BandLookupValue(e.point.x, GetAxis());
        const std::vector<float> values = GetMarkerValues();
        const int nBand = bands::FindBand(v, values.data(), static_cast<int>(values.size()));
        if (nBand != bands::kNoBand) {
            PrepareDialog(bCaptured, out);
            out.Apply(Effect::Open(Dialog::Color, nBand, 0.0f));
        }
    }
}

void CMarkerInteraction::ValueDialogClosed(bool bOk, float fValue, EffectSink& out) {
    m_bDialogOpen = false;
    // The dialog's loop may have run a layout that removed the marker;
    // removal clears m_pEditMarker, so it names the marker only when alive.
    CSliderMarker* pMarker = m_pEditMarker;
    m_pEditMarker = nullptr;
    const bool bByKey = m_bEditByKey;
    m_bEditByKey = false;
    if (!bOk || !pMarker)
        return;
    fValue = SnapValue(fValue);
    const float fOld = pMarker->m_fValue;
    pMarker->m_fValue = fValue;
    CalcMarkerRects(pMarker);
    m_pCurrentMarker = pMarker;
    out.Apply(Effect::InvalidateAll());
    const int nIndex = m_Markers.IndexOf(pMarker);
    // A key's edit shows the value beside the marker, not at the pointer.
    out.Apply(bByKey ? Effect::Beside(nIndex, MarkerText(pMarker))
                     : Effect::Tip(Kind::TipShow, MarkerText(pMarker)));
    out.Apply(Effect::Marker(Change::Edited, nIndex, fValue, fOld));
}

void CMarkerInteraction::ColorDialogClosed(EffectSink& /*out*/) {
    m_bDialogOpen = false;
    m_pEditMarker = nullptr;
}

void CMarkerInteraction::UpdateHover(CPoint point, bool& /*bCaptured*/, EffectSink& out) {
    if (m_bDialogOpen)
        return;
    if (m_pTrackMarker) {
        // The tip stays where the press showed it; only its text changes.
        out.Apply(Effect::Tip(Kind::TipRetext, MarkerText(m_pTrackMarker)));
        return;
    }
    if (m_rcHover.PtInRect(point))
        return;

    m_rcHover.SetRectEmpty();
    CSliderMarker* pHit = HitTest(point);
    const CRect rcHit = GetHoverRect(pHit);
    CRect rcHover;
    if (rcHit.PtInRect(point)) {
        out.Apply(Effect::StartTimer(m_nTipTimerID, m_nTipDelay));
        rcHover = rcHit;
    } else {
        // The hover holds no capture; a press keeps its own until the release.
        out.Apply(Effect::Simple(Kind::TipHide));
        out.Apply(Effect::StopTimer(m_nTipTimerID));
    }
    m_rcHover = rcHover;
    m_pHoverMarker = pHit;
}

void CMarkerInteraction::Leave(EffectSink& out) {
    // No hover tip comes up for a pointer that is elsewhere. A press keeps
    // its tip (the drag hides it outside the control) until its release.
    out.Apply(Effect::StopTimer(m_nTipTimerID));
    m_pHoverMarker = nullptr;
    m_rcHover.SetRectEmpty();
    if (!m_bPressHeld)
        out.Apply(Effect::Simple(Kind::TipHide));
}

void CMarkerInteraction::Disable(bool bCaptured, EffectSink& out) {
    out.Apply(Effect::Simple(Kind::TipHide));
    out.Apply(Effect::StopTimer(m_nTipTimerID));
    m_rcHover.SetRectEmpty();
    m_pHoverMarker = nullptr;
    EndPress(bCaptured, out);
    out.Apply(Effect::InvalidateAll());
}

void CMarkerInteraction::EndPress(bool& bCaptured, EffectSink& out) {
    if (m_bPressHeld && bCaptured)
        out.Apply(Effect::Simple(Kind::EndNativePress));
    delete m_pNewMarker;
    m_pNewMarker = nullptr;
    m_pTrackMarker = nullptr;
    m_bPressHeld = false;
    if (bCaptured) {
        out.Apply(Effect::Simple(Kind::ReleaseCapture));
        bCaptured = false;
    }
}

void CMarkerInteraction::PrepareDialog(bool& bCaptured, EffectSink& out) {
    // A hover tip coming up under a modal dialog would take the pointer
    // from it, and a press still held would never see its release.
    out.Apply(Effect::StopTimer(m_nTipTimerID));
    EndPress(bCaptured, out);
    m_bDialogOpen = true;
}

CMarkerInteraction::Effects CMarkerInteraction::Press(const PointerEvent& e) {
    interaction::EffectList out;
    Press(e, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::Move(const PointerEvent& e) {
    interaction::EffectList out;
    Move(e, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::Release(const PointerEvent& e) {
    interaction::EffectList out;
    Release(e, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::Timer(unsigned nIDEvent) {
    interaction::EffectList out;
    Timer(nIDEvent, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::Leave() {
    interaction::EffectList out;
    Leave(out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::RightClick(const PointerEvent& e) {
    interaction::EffectList out;
    RightClick(e, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::ValueDialogClosed(bool bOk, float fValue) {
    interaction::EffectList out;
    ValueDialogClosed(bOk, fValue, out);
    return out.effects;
}

CMarkerInteraction::Effects CMarkerInteraction::ColorDialogClosed() {
    interaction::EffectList out;
    ColorDialogClosed(out);
    return out.effects;
}
