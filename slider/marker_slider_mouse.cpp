#include "slider/marker_slider_ctrl.h"

#include <algorithm>

// Pointer handling: adding, dragging and removing markers with the left
// button, and the value tip of a resting pointer.
//
// Capture: every press holds the pointer until its release, so that the
// release reaches the control and the trackbar behind it (which ends its own
// auto-repeat timer there) wherever the button goes up. The hover tip takes
// the capture outside a press; a release gives up whatever the control holds.
//
// Timers: only the tip timer runs the hover steps; the trackbar's own timers
// go to its default handling alone.

void CMarkerSliderCtrl::ShowTipAtAnchor(const CString& strText) {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    m_Tip.Show(pt.x + ::GetSystemMetrics(SM_CXCURSOR) / 2,
               pt.y + ::GetSystemMetrics(SM_CYCURSOR) / 2, strText);
}

void CMarkerSliderCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    m_Tip.Hide();
    m_rcHover.SetRectEmpty();

    // A pending marker from a press whose release never arrived belongs to
    // no press any more, and neither does a grab whose release was lost.
    delete m_pNewMarker;
    m_pNewMarker = nullptr;
    m_pTrackMarker = nullptr;
    m_bPressHeld = true;

    if (m_rcTrack.PtInRect(point)) {
        m_pTrackMarker = HitTest(point);
        m_fGrabValue = m_pTrackMarker ? m_pTrackMarker->m_fValue : 0.0f;
        if (!m_pTrackMarker && GetMarkerCount() < m_nMaxMarkers) {
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = scale::PressValue(point.x, GetAxis());
            CalcMarkerRects(pMarker);
            m_pNewMarker = pMarker;
        }
        CString strText;
        FormatMarkerValue(m_pTrackMarker, strText);
        ShowTipAtAnchor(strText);
    }

    Default();

    // Movements and the release outside the control must reach it.
    if (::GetCapture() != m_hWnd)
        SetCapture();
}

void CMarkerSliderCtrl::EndPress() {
    // The trackbar's own press ends with the release it sees.
    if (m_bPressHeld && ::GetCapture() == m_hWnd)
        DefWindowProc(WM_LBUTTONUP, 0, 0);
    delete m_pNewMarker;
    m_pNewMarker = nullptr;
    m_pTrackMarker = nullptr;
    m_bPressHeld = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CMarkerSliderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    Default();

    // No left button down during a press: its release never came (the
    // button went up over another window). The press ends where it stands;
    // nothing is dragged or placed.
    if (m_bPressHeld && !(nFlags & MK_LBUTTON))
        EndPress();

    if (!m_pTrackMarker) {
        UpdateHover(point);
        return;
    }
    if (!m_rcClient.PtInRect(point)) {
        m_Tip.Hide();
        ::SetCursor(m_hRemoveCursor);
        return;
    }
    ::SetCursor(m_hArrowCursor);
    if (!m_rcTrack.PtInRect(point))
        return;

    float fValue = 0.0f;
    if (!scale::DragValue(point.x, GetAxis(), fValue))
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

    if (!::EqualRect(&rcOld, &rcNew)) {
        // The area left and entered, wide enough for the labels' overhang,
        // painted now so the marker follows the pointer.
        const CRect rcDirty(std::min(rcOld.left, rcNew.left) - kMarkerHalfWidth,
                            std::min(rcOld.top, rcNew.top),
                            std::max(rcOld.right, rcNew.right) + kMarkerHalfWidth,
                            std::max(rcOld.bottom, rcNew.bottom));
        InvalidateRect(&rcDirty, TRUE);
        UpdateWindow();
        UpdateHover(point);
    }
    if (fValue != fOld)
        ReportMarker(MSN_MARKERDRAGGED, m_pTrackMarker, fOld);
}

void CMarkerSliderCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    // A press that made a marker holds the capture until its release; a
    // release without it belongs to another press (the capture was taken
    // away, the button went up elsewhere), which never places the marker.
    const bool bPressHeld = m_bPressHeld && ::GetCapture() == m_hWnd;
    m_bPressHeld = false;
    SetFocus();
    m_Tip.Hide();
    ::SetCursor(m_hArrowCursor);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();

    float fValue = 0.0f;
    const bool bInRange = scale::ReleaseValue(point.x, GetAxis(), fValue);

    if (m_pNewMarker) {
        // The marker keeps its press value; the release only decides. A
        // press on the track's end beyond the range took a value outside it,
        // which is never placed.
        if (bPressHeld && m_rcChannel.PtInRect(point) && bInRange &&
            InRange(m_pNewMarker->m_fValue)) {
            CSliderMarker* pPlaced = m_pNewMarker;
            InsertMarker(pPlaced);
            Invalidate(TRUE);
            ReportMarker(MSN_MARKERADDED, pPlaced, pPlaced->m_fValue);
        } else {
            delete m_pNewMarker;
        }
        m_pNewMarker = nullptr;
    } else if (m_pTrackMarker) {
        if (!m_rcClient.PtInRect(point)) {
            RemoveReported(m_pTrackMarker);
            Invalidate(TRUE);
        } else if (bInRange) {
            // Re-inserted as a new marker so that it lands in value order.
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = fValue;
            CalcMarkerRects(pMarker);
            RemoveMarker(m_pTrackMarker);
            InsertMarker(pMarker);
            Invalidate(TRUE);
            CString strText;
            FormatMarkerValue(pMarker, strText);
            ShowTipAtAnchor(strText);
            ReportMarker(MSN_MARKERDROPPED, pMarker, m_fGrabValue);
        }
        // Out of range inside the control: it stays as the drag left it.
    }
    m_pTrackMarker = nullptr;

    Default();
}

void CMarkerSliderCtrl::OnTimer(UINT nIDEvent) {
    // Only the tip timer, and never under a dialog of the right click;
    // m_pHoverMarker never names a deleted marker (the model clears it).
    if (nIDEvent == m_nTipTimerID && !m_bDialogOpen) {
        if (m_pHoverMarker) {
            CString strText;
            FormatMarkerValue(m_pHoverMarker, strText);
            ShowTipAtAnchor(strText);
            // Leaving the marker must reach the control to hide the tip.
            SetCapture();
        } else {
            m_Tip.Hide();
            m_rcHover.SetRectEmpty();
        }
        KillTimer(m_nTipTimerID);
    }

    Default();
}

void CMarkerSliderCtrl::UpdateHover(CPoint point) {
    if (m_bDialogOpen)
        return;
    if (m_pTrackMarker) {
        // The tip stays where the press showed it; only its text changes,
        // painted at once.
        if (!m_Tip.GetSafeHwnd())
            return;
        CString strText;
        FormatMarkerValue(m_pTrackMarker, strText);
        m_Tip.SetWindowText(strText);
        m_Tip.ShowWindow(SW_SHOWNOACTIVATE);
        m_Tip.InvalidateRect(NULL, TRUE);
        m_Tip.UpdateWindow();
        return;
    }
    if (m_rcHover.PtInRect(point))
        return;

    m_rcHover.SetRectEmpty();
    CSliderMarker* pHit = HitTest(point);
    const CRect rcHit = pHit ? GetHoverRect(pHit) : CRect();
    CRect rcHover;
    if (rcHit.PtInRect(point)) {
        SetTimer(m_nTipTimerID, m_nTipDelay);
        rcHover = rcHit;
    } else {
        // A press keeps the capture until its release, so that a release
        // outside the control still reaches it and the trackbar.
        if (::GetCapture() == m_hWnd && !m_bPressHeld)
            ::ReleaseCapture();
        m_Tip.Hide();
        KillTimer(m_nTipTimerID);
    }
    m_rcHover = rcHover;
    m_pHoverMarker = pHit;
}

void CMarkerSliderCtrl::FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const {
    if (!pMarker)
        return;
    strText.Empty();
    strText = FormatValue(pMarker->m_fValue);
}
