#include "slider/marker_slider_ctrl.h"

#include <algorithm>

// Pointer handling: each handler reads its event, lets the interaction core
// (model/interaction.h) decide, and applies the effects, with the trackbar's
// own handling (Default) where it always was: after a press's own work but
// before it takes the capture, before a movement's, after a release's and a
// timer's.

using interaction::Effect;
using interaction::Kind;

interaction::PointerEvent CMarkerSliderCtrl::ReadEvent(UINT nFlags, CPoint point) const {
    interaction::PointerEvent e;
    e.point = point;
    e.bLeftDown = (nFlags & MK_LBUTTON) != 0;
    e.bCaptured = m_hWnd != NULL && ::GetCapture() == m_hWnd;
    return e;
}

void CMarkerSliderCtrl::ShowTipAtAnchor(const CString& strText) {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    m_Tip.Show(pt.x + ::GetSystemMetrics(SM_CXCURSOR) / 2,
               pt.y + ::GetSystemMetrics(SM_CYCURSOR) / 2, strText);
}

void CMarkerSliderCtrl::ApplyEffects(const Effects& fx, size_t nFirst, size_t nLast) {
    for (size_t i = nFirst; i < nLast && i < fx.size(); ++i) {
        const Effect& e = fx[i];
        switch (e.kind) {
        case Kind::Invalidate:
            InvalidateRect(e.bWhole ? NULL : &e.rc, TRUE);
            break;
        case Kind::PaintNow:
            UpdateWindow();
            break;
        case Kind::TipShow:
            ShowTipAtAnchor(e.strText);
            break;
        case Kind::TipHide:
            m_Tip.Hide();
            break;
        case Kind::TipRetext:
            if (m_Tip.GetSafeHwnd()) {
                m_Tip.SetWindowText(e.strText);
                m_Tip.ShowWindow(SW_SHOWNOACTIVATE);
                m_Tip.InvalidateRect(NULL, TRUE);
                m_Tip.UpdateWindow();
            }
            break;
        case Kind::SetCursor:
            ::SetCursor(e.cursor == interaction::Cursor::Remove ? m_hRemoveCursor : m_hArrowCursor);
            break;
        case Kind::TakeCapture:
            if (::GetCapture() != m_hWnd)
                SetCapture();
            break;
        case Kind::ReleaseCapture:
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            break;
        case Kind::EndNativePress:
            DefWindowProc(WM_LBUTTONUP, 0, 0);
            break;
        case Kind::StartTimer:
            SetTimer(e.nTimer, e.nDelay);
            break;
        case Kind::StopTimer:
            KillTimer(e.nTimer);
            break;
        case Kind::TakeFocus:
            SetFocus();
            break;
        case Kind::OpenDialog:
            RunDialog(e);
            break;
        case Kind::MarkerChanged:
            break; // nothing outside the control listens yet
        }
    }
}

void CMarkerSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    const Effects fx = Press(ReadEvent(nFlags, point));
    // The capture is taken after the trackbar's own press handling.
    const size_t nCapture = static_cast<size_t>(
        std::find_if(fx.begin(), fx.end(),
                     [](const Effect& e) { return e.kind == Kind::TakeCapture; }) -
        fx.begin());
    ApplyEffects(fx, 0, nCapture);
    Default();
    ApplyEffects(fx, nCapture, fx.size());
}

void CMarkerSliderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    Default();
    const Effects fx = Move(ReadEvent(nFlags, point));
    ApplyEffects(fx, 0, fx.size());
}

void CMarkerSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    const Effects fx = Release(ReadEvent(nFlags, point));
    ApplyEffects(fx, 0, fx.size());
    Default();
}

void CMarkerSliderCtrl::OnTimer(UINT nIDEvent) {
    const Effects fx = Timer(nIDEvent);
    ApplyEffects(fx, 0, fx.size());
    Default();
}
