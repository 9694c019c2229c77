#include "model/interaction.h"

#include "model/band_colors.h"
#include "model/band_search.h"
#include "model/spacing.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace interaction {

Effect Effect::Invalidate(const CRect& rc, Show show) {
    Effect e;
    e.kind = Kind::Invalidate;
    e.rc = rc;
    e.show = show;
    return e;
}

Effect Effect::InvalidateAll(Show show) {
    Effect e;
    e.kind = Kind::Invalidate;
    e.bWhole = true;
    e.show = show;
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

Effect Effect::Band(int nBand, COLORREF clrNew, COLORREF clrOld) {
    Effect e;
    e.kind = Kind::BandChanged;
    e.nIndex = nBand;
    e.clrNew = clrNew;
    e.clrOld = clrOld;
    return e;
}

Effect Effect::Changing(Change change, int nIndex, float fNew, float fOld) {
    Effect e = Marker(change, nIndex, fNew, fOld);
    e.kind = Kind::MarkerChanging;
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
    case Kind::BandChanged:
        return "BandChanged";
    case Kind::MarkerChanging:
        return "MarkerChanging";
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
        return a.bWhole == b.bWhole && (a.bWhole || a.rc == b.rc) && a.show == b.show;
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
    case Kind::MarkerChanging:
        return a.change == b.change && a.nIndex == b.nIndex && SameValue(a.fNew, b.fNew) &&
               SameValue(a.fOld, b.fOld);
    case Kind::TipBeside:
        return a.nIndex == b.nIndex && a.strText == b.strText;
    case Kind::CurrentChanged:
        return a.nIndex == b.nIndex;
    case Kind::BandChanged:
        return a.nIndex == b.nIndex && a.clrNew == b.clrNew && a.clrOld == b.clrOld;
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
        *os << (e.show == Show::Now ? " now" : e.show == Show::AtOnce ? " at once" : "");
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
    case Kind::MarkerChanging:
        *os << "(" << ChangeName(e.change) << ", " << e.nIndex << ", " << e.fNew << " from "
            << e.fOld << ")";
        break;
    case Kind::TipBeside:
        *os << "(" << e.nIndex << ", \"" << static_cast<const char*>(e.strText) << "\")";
        break;
    case Kind::CurrentChanged:
        *os << "(" << e.nIndex << ")";
        break;
    case Kind::BandChanged:
        *os << "(" << e.nIndex << ", " << std::hex << e.clrNew << " from " << e.clrOld << std::dec
            << ")";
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
using interaction::Show;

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

bool CMarkerInteraction::TakeCurrentChange(int& nIndex) {
    nIndex = GetCurrentIndex();
    CSliderMarker* pCurrent = GetMarkerAt(nIndex);
    if (nIndex == m_nCurrentTold && pCurrent == m_pCurrentTold)
        return false;
    m_nCurrentTold = nIndex;
    m_pCurrentTold = pCurrent;
    return true;
}

void CMarkerInteraction::CurrentTold() {
    m_nCurrentTold = GetCurrentIndex();
    m_pCurrentTold = GetMarkerAt(m_nCurrentTold);
}

CMarkerInteraction::Answer CMarkerInteraction::Consent(Emitter& out, Change change, int nIndex,
                                                       float& fValue, float fOld) {
    // What the answer is checked against: the list and the range of now.
    const unsigned nRevision = m_Markers.Revision();
    const float fMin = m_fMin;
    const float fMax = m_fMax;
    Effect proposal = Effect::Changing(change, nIndex, fValue, fOld);
    const bool bAllowed = out.Ask(proposal);
    if (!out.On())
        return Answer::Stop;
    if (m_Markers.Revision() != nRevision || m_fMin != fMin || m_fMax != fMax)
        return Answer::Changed;
    if (!bAllowed)
        return Answer::No;
    if (change == Change::Removed || proposal.fNew == fValue)
        return Answer::Yes;
    // The owner's value, kept inside the range and on the grid as the
    // user's values are, and apart from the neighbours.
    double v = proposal.fNew;
    if (std::isnan(v))
        return Answer::No;
    v = std::clamp(v, static_cast<double>(m_fMin), static_cast<double>(m_fMax));
    float f = SnapValue(v);
    if (change == Change::Added) {
        if (!spacing::Fits(GetMarkerValues(), -1, f, m_fMinDistance))
            return Answer::No;
    } else if (!spacing::Clamp(GetMarkerValues(), nIndex, m_fMinDistance, m_fMin, m_fMax, m_fStep,
                               f)) {
        return Answer::No;
    }
    fValue = f;
    return Answer::Yes;
}

bool CMarkerInteraction::Emitter::Go(const Effect& effect) {
    if (!On())
        return false;
    m_Out.Apply(effect);
    return On();
}

float CMarkerInteraction::ValueBeforeGesture(const CSliderMarker* pMarker) const {
    if (pMarker && pMarker == m_pTrackMarker)
        return m_fGrabValue;
    if (pMarker && pMarker == m_pEditMarker)
        return m_fEditValue;
    return CMarkerSliderModel::ValueBeforeGesture(pMarker);
}

void CMarkerInteraction::Press(const PointerEvent& e, EffectSink& sink) {
    // Under a dialog of the slider the pointer is refused, as keys are.
    if (m_bDialogOpen)
        return;
    ++m_nPress;
    Emitter out(*this, sink);
    // A pending marker from a press whose release never arrived belongs to
    // no press any more; a grab whose release was lost ends as a drop.
    m_pNewMarker.reset();
    m_bPressHeld = true;
    m_bKeyTip = false;
    m_rcHover.SetRectEmpty();
    if (!out.Go(Effect::Simple(Kind::TipHide)) || !FinishGrab(out))
        return;

    if (m_rcTrack.PtInRect(e.point)) {
        m_pTrackMarker = HitTest(e.point);
        m_bDragged = false;
        if (m_pTrackMarker) {
            m_pCurrentMarker = m_pTrackMarker;
            m_fGrabValue = m_pTrackMarker->m_fValue;
            // Found now, so that the drag's steps find its index without a
            // walk while the list stays as it is.
            m_Markers.Find(m_pTrackMarker);
        } else if (GetMarkerCount() < m_nMaxMarkers) {
            m_pNewMarker = NewMarker(scale::PressValue(e.point.x, GetAxis()));
        }
        m_bKeyTip = false;
        if (!out.Go(Effect::Tip(Kind::TipShow, MarkerText(m_pTrackMarker))))
            return;
    }
    // Movements and the release outside the control must reach it.
    out.Go(Effect::Simple(Kind::TakeCapture));
}

void CMarkerInteraction::Move(const PointerEvent& e, EffectSink& sink) {
    if (m_bDialogOpen)
        return;
    Emitter out(*this, sink);
    bool bCaptured = e.bCaptured;
    if (m_bPressHeld && !e.bLeftDown && !EndPress(bCaptured, out))
        return;

    if (!m_pTrackMarker) {
        UpdateHover(e.point, bCaptured, out);
        return;
    }
    if (!m_rcClient.PtInRect(e.point)) {
        if (out.Go(Effect::Simple(Kind::TipHide)))
            out.Go(Effect::SetCursor(Cursor::Remove));
        return;
    }
    if (!out.Go(Effect::SetCursor(Cursor::Arrow)) || !m_pTrackMarker ||
        !m_rcTrack.PtInRect(e.point))
        return;

    float fValue = 0.0f;
    if (!scale::DragValue(e.point.x, GetAxis(), fValue))
        return;
    // Kept from the neighbours as from the range's ends: the marker stops.
    if (m_fMinDistance > 0.0f &&
        !spacing::Clamp(GetMarkerValues(), m_Markers.IndexOf(m_pTrackMarker), m_fMinDistance,
                        m_fMin, m_fMax, m_fStep, fValue))
        return;

    // Each step is put to the owner first; a refused one leaves the marker.
    if (fValue != m_pTrackMarker->m_fValue &&
        Consent(out, Change::Dragged, m_Markers.IndexOf(m_pTrackMarker), fValue,
                m_pTrackMarker->m_fValue) != Answer::Yes)
        return;
    if (!m_pTrackMarker)
        return;

    const CRect rcOld = GetHoverRect(m_pTrackMarker);
    CSliderMarker moved;
    moved.m_fValue = fValue;
    SetRects(moved);
    const CRect rcNew = GetHoverRect(&moved);

    // Moved in place: the list keeps its order until the drop.
    const float fOld = m_pTrackMarker->m_fValue;
    m_pTrackMarker->m_fValue = fValue;
    m_pTrackMarker->m_rcBody = moved.m_rcBody;
    m_pTrackMarker->m_rcRightPoint = moved.m_rcRightPoint;
    m_pTrackMarker->m_rcLeftPoint = moved.m_rcLeftPoint;

    // Told before the paint, which may run a layout that removes it.
    if (fValue != fOld) {
        m_bDragged = true;
        if (!out.Go(
                Effect::Marker(Change::Dragged, m_Markers.IndexOf(m_pTrackMarker), fValue, fOld)))
            return;
    }
    if (!rcOld.EqualRect(&rcNew)) {
        // The area left and entered, wide enough for the labels' overhang,
        // shown now so the marker follows the pointer.
        if (!out.Go(Effect::Invalidate(StepArea(rcOld, rcNew), Show::Now)) || !m_pTrackMarker)
            return;
        UpdateHover(e.point, bCaptured, out);
    }
}

void CMarkerInteraction::Release(const PointerEvent& e, EffectSink& sink) {
    if (m_bDialogOpen)
        return;
    Emitter out(*this, sink);
    // The press still held places its pending marker, also when the
    // capture was taken away meanwhile; a press ended before (its release
    // lost) never does.
    const bool bPressHeld = m_bPressHeld;
    m_bPressHeld = false;
    if (!out.Go(Effect::Simple(Kind::TakeFocus)) || !out.Go(Effect::Simple(Kind::TipHide)) ||
        !out.Go(Effect::SetCursor(Cursor::Arrow)))
        return;
    if (e.bCaptured && !out.Go(Effect::Simple(Kind::ReleaseCapture)))
        return;

    // Decided on the state as those calls left it.
    float fValue = 0.0f;
    const bool bInRange = scale::ReleaseValue(e.point.x, GetAxis(), fValue);
    std::unique_ptr<CSliderMarker> pPending = std::move(m_pNewMarker);
    // The grab stays in m_pTrackMarker while the owner is asked about its
    // drop, so that a removal there clears it.
    CSliderMarker* pGrab = m_pTrackMarker;
    const bool bDragged = m_bDragged;
    m_bDragged = false;
    if (pPending)
        m_pTrackMarker = nullptr;

    if (pPending) {
        // The marker keeps its press value; the release only decides. A
        // press on the track's end beyond the range took a value outside it,
        // which is never placed: the list holds values of the range only.
        // The owner may have lowered the most markers since the press.
        if (bPressHeld && m_rcChannel.PtInRect(e.point) && bInRange &&
            InRange(pPending->m_fValue) && GetMarkerCount() < m_nMaxMarkers &&
            spacing::Fits(GetMarkerValues(), -1, pPending->m_fValue, m_fMinDistance)) {
            float v = pPending->m_fValue;
            if (Consent(out, Change::Added, -1, v, v) != Answer::Yes ||
                GetMarkerCount() >= m_nMaxMarkers)
                return;
            pPending->m_fValue = v;
            SetRects(*pPending);
            CSliderMarker* pMarker = pPending.get();
            const int nIndex = m_Markers.Insert(std::move(pPending));
            m_pCurrentMarker = pMarker;
            if (out.Go(Effect::InvalidateAll()))
                out.Go(Effect::Marker(Change::Added, nIndex, v, v));
        }
    } else if (pGrab) {
        const float fGrab = m_fGrabValue;
        float fDragged = pGrab->m_fValue;
        bool bDropIn = bInRange;
        if (!m_rcClient.PtInRect(e.point)) {
            const int nOldIndex = m_Markers.IndexOf(pGrab);
            float fLast = fDragged;
            const Answer answer = Consent(out, Change::Removed, nOldIndex, fLast, fGrab);
            if (answer == Answer::Stop || !(pGrab = m_pTrackMarker))
                return;
            if (answer == Answer::Yes) {
                m_pTrackMarker = nullptr;
                RemoveMarker(pGrab);
                if (out.Go(Effect::InvalidateAll()))
                    out.Go(Effect::Marker(Change::Removed, nOldIndex, fDragged, fGrab));
                return;
            }
            // Kept: dropped where the drag left it.
            fDragged = pGrab->m_fValue;
            bDropIn = false;
        }
        // In range it lands at the release's value; out of range inside the
        // control where the drag left it. Either way in value order.
        float fDrop = bDropIn ? fValue : fDragged;
        if (bDropIn && !spacing::Clamp(GetMarkerValues(), m_Markers.IndexOf(pGrab), m_fMinDistance,
                                       m_fMin, m_fMax, m_fStep, fDrop))
            fDrop = fDragged;
        if (fDrop != fDragged) {
            const Answer answer =
                Consent(out, Change::Dropped, m_Markers.IndexOf(pGrab), fDrop, fDragged);
            if (answer == Answer::Stop || !(pGrab = m_pTrackMarker))
                return;
            if (answer != Answer::Yes)
                fDrop = pGrab->m_fValue;
        }
        m_pTrackMarker = nullptr;
        const bool bMoved = fDrop != fGrab || bDragged;
        const int nIndex = bMoved ? Reinsert(pGrab, fDrop) : m_Markers.IndexOf(pGrab);
        CSliderMarker* pDropped = GetMarkerAt(nIndex);
        m_pCurrentMarker = pDropped;
        if (!out.Go(Effect::InvalidateAll()))
            return;
        m_bKeyTip = m_bKeyTip && !bInRange;
        if (bInRange && !out.Go(Effect::Tip(Kind::TipShow, FormatValue(fDrop))))
            return;
        if (bMoved)
            out.Go(Effect::Marker(Change::Dropped, nIndex, fDrop, fGrab));
    }
}

void CMarkerInteraction::Timer(unsigned nIDEvent, EffectSink& out) {
    // Only the tip timer, and never under a dialog of the right click;
    // m_pHoverMarker never names a deleted marker (the list clears it).
    if (nIDEvent != m_nTipTimerID || m_bDialogOpen)
        return;
    Emitter guarded(*this, out);
    if (m_pHoverMarker) {
        m_bKeyTip = false;
        // No capture: leaving the control is reported by the window (Leave),
        // so a press elsewhere always reaches the window under the pointer.
        guarded.Go(Effect::Tip(Kind::TipShow, MarkerText(m_pHoverMarker)));
    } else {
        m_rcHover.SetRectEmpty();
        guarded.Go(Effect::Simple(Kind::TipHide));
    }
    guarded.Go(Effect::StopTimer(nIDEvent));
}

int CMarkerInteraction::OpenBandNow() const {
    if (m_nEditBand < 0)
        return -1;
    int nBand = 0;
    if (m_nEditBand > 0) {
        if (!m_pBandLow)
            return -1;
        nBand = m_Markers.IndexOf(m_pBandLow) + 1;
    }
    // Still between the same two: its high neighbour next, or still the last.
    const bool bHighThere = m_bBandHasHigh ? m_pBandHigh && m_Markers.IndexOf(m_pBandHigh) == nBand
                                           : nBand == GetMarkerCount();
    return bHighThere ? nBand : -1;
}

int CMarkerInteraction::BandAt(CPoint point) const {
    if (!m_bShowColors)
        return bands::kNoBand;
    const float v = scale::BandLookupValue(point.x, GetAxis());
    const std::vector<float> values = GetMarkerValues();
    return bands::FindBand(v, values.data(), static_cast<int>(values.size()));
}

void CMarkerInteraction::RightClick(const PointerEvent& e, EffectSink& sink) {
    if (m_bDialogOpen)
        return;
    Emitter out(*this, sink);
    bool bCaptured = e.bCaptured;
    m_rcHover.SetRectEmpty();
    if (!out.Go(Effect::Simple(Kind::TipHide)))
        return;

    // Only the value axis counts: a marker's box above it or its point
    // below it edits nothing.
    if (!m_rcTrack.PtInRect(e.point))
        return;
    if (!HitTest(e.point) && BandAt(e.point) == bands::kNoBand)
        return;
    // Ending a press held tells the trackbar and the owner, who may change
    // anything: what lies under the point is looked up again after.
    if (!PrepareDialog(bCaptured, out))
        return;
    m_pEditMarker = HitTest(e.point);
    if (m_pEditMarker) {
        m_fEditValue = m_pEditMarker->m_fValue;
        out.Go(Effect::Open(Dialog::Value, m_Markers.IndexOf(m_pEditMarker), m_fEditValue));
        return;
    }
    m_nEditBand = BandAt(e.point);
    if (m_nEditBand != bands::kNoBand) {
        // The band is known by its neighbours: while the chooser is up the
        // owner may change the markers, and with them the bands.
        m_pBandLow = GetMarkerAt(m_nEditBand - 1);
        m_pBandHigh = GetMarkerAt(m_nEditBand);
        m_bBandHasHigh = m_pBandHigh != nullptr;
        out.Go(Effect::Open(Dialog::Color, m_nEditBand, 0.0f));
        return;
    }
    m_bDialogOpen = false; // nothing left to edit
}

void CMarkerInteraction::ValueDialogClosed(bool bOk, float fValue, EffectSink& sink,
                                           bool bAvailable) {
    Emitter out(*this, sink);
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
    // The range may have changed while the dialog was up: a value outside
    // the range of now is refused, as the dialog refuses one.
    if (!InRange(fValue) ||
        !spacing::Fits(GetMarkerValues(), m_Markers.IndexOf(pMarker), fValue, m_fMinDistance))
        return;
    // A new value is put to the owner first, then in its place in the
    // list, as a drop.
    if (fValue != pMarker->m_fValue) {
        const float fOld = pMarker->m_fValue;
        m_pEditMarker = pMarker; // cleared, should the owner remove it
        const Answer answer =
            Consent(out, Change::Edited, m_Markers.IndexOf(pMarker), fValue, fOld);
        if (answer == Answer::Stop)
            return;
        pMarker = m_pEditMarker;
        m_pEditMarker = nullptr;
        if (answer != Answer::Yes || !pMarker)
            return;
    }
    const bool bChanged = fValue != pMarker->m_fValue;
    const int nIndex = bChanged ? Reinsert(pMarker, fValue, true) : m_Markers.IndexOf(pMarker);
    m_pCurrentMarker = GetMarkerAt(nIndex);
    if (!out.Go(Effect::InvalidateAll()))
        return;
    // A key's edit shows the value beside the marker, not at the pointer; a
    // slider disabled or hidden meanwhile shows no tip.
    const CString strText = FormatValue(fValue);
    m_bKeyTip = bByKey && bAvailable;
    if (bAvailable &&
        !out.Go(bByKey ? Effect::Beside(nIndex, strText) : Effect::Tip(Kind::TipShow, strText)))
        return;
    if (bChanged)
        out.Go(Effect::Marker(Change::Edited, nIndex, fValue, m_fEditValue));
}

void CMarkerInteraction::ColorDialogClosed(bool bOk, COLORREF clrChosen, COLORREF clrNoTable,
                                           EffectSink& sink) {
    Emitter out(*this, sink);
    m_bDialogOpen = false;
    m_pEditMarker = nullptr;
    const int nBand = OpenBandNow();
    m_nEditBand = -1;
    m_pBandLow = m_pBandHigh = nullptr;
    // A band no longer between the same neighbours is gone.
    if (!bOk || nBand < 0)
        return;
    // A band without an entry showed clrNoTable; the table grows to hold it.
    band_colors::Grow(m_Colors, GetMarkerCount() + 1, clrNoTable);
    if (nBand >= m_Colors.GetSize() || m_Colors[nBand] == clrChosen)
        return;
    const COLORREF clrOld = m_Colors[nBand];
    m_Colors[nBand] = clrChosen;
    if (out.Go(Effect::InvalidateAll()))
        out.Go(Effect::Band(nBand, clrChosen, clrOld));
}

bool CMarkerInteraction::WindowGone(bool bCaptured, EffectSink& sink) {
    // Every event still running stops handing out effects.
    m_Life.End();
    ++m_nPress;
    m_pNewMarker.reset();
    if (m_pTrackMarker && (m_pTrackMarker->m_fValue != m_fGrabValue || m_bDragged))
        Reinsert(m_pTrackMarker, m_pTrackMarker->m_fValue);
    m_pTrackMarker = nullptr;
    m_bPressHeld = false;
    m_bDragged = false;
    m_bDialogOpen = false;
    m_pEditMarker = nullptr;
    m_bEditByKey = false;
    m_nEditBand = -1;
    m_pBandLow = m_pBandHigh = nullptr;
    m_pHoverMarker = nullptr;
    m_rcHover.SetRectEmpty();

    Emitter out(*this, sink);
    const unsigned nTimer = m_nTipTimerID;
    return out.Go(Effect::Simple(Kind::TipHide)) && out.Go(Effect::StopTimer(nTimer)) &&
           (!bCaptured || out.Go(Effect::Simple(Kind::ReleaseCapture)));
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
    // Stored before the effects, which may call out.
    const bool bOnMarker = rcHit.PtInRect(point);
    m_rcHover = bOnMarker ? rcHit : CRect();
    m_pHoverMarker = pHit;
    if (bOnMarker) {
        out.Apply(Effect::StartTimer(m_nTipTimerID, m_nTipDelay));
    } else {
        // The hover holds no capture; a press keeps its own until the release.
        const unsigned nTimer = m_nTipTimerID;
        out.Apply(Effect::Simple(Kind::TipHide));
        out.Apply(Effect::StopTimer(nTimer));
    }
}

void CMarkerInteraction::Leave(EffectSink& sink, bool bEarlierVisit) {
    // Only a leave of the visit under way ends its hover.
    if (bEarlierVisit)
        return;
    // No hover tip comes up for a pointer that is elsewhere. A press keeps
    // its tip (the drag hides it outside the control) until its release.
    Emitter out(*this, sink);
    m_pHoverMarker = nullptr;
    m_rcHover.SetRectEmpty();
    const bool bPressHeld = m_bPressHeld;
    if (out.Go(Effect::StopTimer(m_nTipTimerID)) && !bPressHeld && !m_bKeyTip)
        out.Go(Effect::Simple(Kind::TipHide));
}

void CMarkerInteraction::Moved(EffectSink& sink) {
    Emitter out(*this, sink);
    m_rcHover.SetRectEmpty();
    out.Go(Effect::Simple(Kind::TipHide));
}

void CMarkerInteraction::Disable(bool bCaptured, EffectSink& sink) {
    // An event under way (the owner disabled the slider in its notification)
    // hands out nothing more: no tip, capture or grab after this.
    ++m_nPress;
    Emitter out(*this, sink);
    if (Withdraw(bCaptured, out))
        out.Go(Effect::InvalidateAll());
}

void CMarkerInteraction::Hidden(bool bCaptured, EffectSink& sink) {
    ++m_nPress;
    Emitter out(*this, sink);
    Withdraw(bCaptured, out);
}

bool CMarkerInteraction::Withdraw(bool& bCaptured, Emitter& out) {
    m_rcHover.SetRectEmpty();
    m_pHoverMarker = nullptr;
    return out.Go(Effect::Simple(Kind::TipHide)) && out.Go(Effect::StopTimer(m_nTipTimerID)) &&
           EndPress(bCaptured, out);
}

bool CMarkerInteraction::FinishGrab(Emitter& out) {
    CSliderMarker* pGrab = m_pTrackMarker;
    m_pTrackMarker = nullptr;
    const bool bDragged = m_bDragged;
    m_bDragged = false;
    if (!pGrab)
        return true;
    const float fValue = pGrab->m_fValue;
    const float fGrab = m_fGrabValue;
    // Never moved: in its place, nothing to tell; its label, which the
    // grab hid, comes back.
    if (fValue == fGrab && !bDragged)
        return out.Go(Effect::InvalidateAll());
    const int nIndex = Reinsert(pGrab, fValue);
    m_pCurrentMarker = GetMarkerAt(nIndex);
    return out.Go(Effect::InvalidateAll()) &&
           out.Go(Effect::Marker(Change::Dropped, nIndex, fValue, fGrab));
}

bool CMarkerInteraction::EndPress(bool& bCaptured, Emitter& out) {
    const bool bHeld = m_bPressHeld;
    m_bPressHeld = false;
    m_pNewMarker.reset();
    if (!FinishGrab(out))
        return false;
    if (bHeld && bCaptured && !out.Go(Effect::Simple(Kind::EndNativePress)))
        return false;
    if (bCaptured) {
        bCaptured = false;
        if (!out.Go(Effect::Simple(Kind::ReleaseCapture)))
            return false;
    }
    return true;
}

bool CMarkerInteraction::PrepareDialog(bool& bCaptured, Emitter& out) {
    // A hover tip coming up under a modal dialog would take the pointer
    // from it, and a press still held would never see its release. From
    // here on the dialog owns the slider.
    m_bDialogOpen = true;
    if (!out.Go(Effect::StopTimer(m_nTipTimerID)) || !EndPress(bCaptured, out))
        return false;
    return true;
}
