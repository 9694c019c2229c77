#include "slider/marker_slider_ctrl.h"

// Pointer handling: each handler reads its event and lets the interaction
// core (model/interaction.h) decide; the effects are applied as they come,
// with the trackbar's own handling (Default) where it always was: after a
// press's own work but before it takes the capture, before a movement's,
// after a release's and a timer's. A disabled slider takes no pointer input
// (Windows sends it none; one sent by a program is dropped).

using interaction::Effect;
using interaction::Kind;

namespace {

// The owner's notification code of a marker change.
UINT ChangeCode(interaction::Change change) {
    switch (change) {
    case interaction::Change::Added:
        return MSN_MARKERADDED;
    case interaction::Change::Dragged:
        return MSN_MARKERDRAGGED;
    case interaction::Change::Dropped:
        return MSN_MARKERDROPPED;
    case interaction::Change::Removed:
        return MSN_MARKERREMOVED;
    case interaction::Change::Edited:
        return MSN_MARKEREDITED;
    }
    return MSN_MARKERDROPPED;
}

} // namespace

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

void CMarkerSliderCtrl::WindowEffects::Apply(const Effect& effect) {
    // The core hands out nothing once the window is gone; a window never
    // attached has nothing to apply to either (a null window would be the
    // whole screen).
    if (!m_Wnd.m_hWnd)
        return;
    if (m_bHoldCapture && effect.kind == Kind::TakeCapture)
        m_bCaptureWaiting = true;
    else
        m_Wnd.ApplyEffect(effect);
}

void CMarkerSliderCtrl::ApplyEffect(const Effect& e) {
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
        m_Tip.SetText(e.strText);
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
        Report(ChangeCode(e.change), e.nIndex, e.fNew, e.fOld);
        break;
    case Kind::TipBeside:
        ShowTipBeside(e.nIndex, e.strText);
        break;
    case Kind::CurrentChanged:
        ReportCurrent(e.nIndex);
        break;
    case Kind::BandChanged:
        Report(MSN_BANDCOLORCHANGED, e.nIndex, 0.0f, 0.0f, e.clrNew, e.clrOld);
        break;
    }
}

// Each handler watches the slider's life across the core's event: the owner
// may destroy the window (or delete this object) in a notification, and then
// neither the trackbar nor the window is touched again.

void CMarkerSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!IsWindowEnabled())
        return;
    // Under a dialog of the slider the press goes nowhere.
    if (IsDialogOpen())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this, true);
    Press(ReadEvent(nFlags, point), out);
    if (!life.Alive())
        return;
    const bool bCaptureWaiting = out.m_bCaptureWaiting;
    Default();
    if (life.Alive() && bCaptureWaiting && m_bPressHeld)
        ApplyEffect(Effect::Simple(Kind::TakeCapture));
}

void CMarkerSliderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (!IsWindowEnabled())
        return;
    const CLifeline::Witness life = Watch();
    Default();
    if (!life.Alive())
        return;
    WindowEffects out(*this);
    Move(ReadEvent(nFlags, point), out);
}

void CMarkerSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!IsWindowEnabled())
        return;
    if (IsDialogOpen())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this);
    Release(ReadEvent(nFlags, point), out);
    if (life.Alive())
        Default();
}

void CMarkerSliderCtrl::OnTimer(UINT nIDEvent) {
    if (!IsWindowEnabled())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this);
    Timer(nIDEvent, out);
    if (life.Alive())
        Default();
}
