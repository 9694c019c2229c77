#include "slider/marker_slider_ctrl.h"

#include <utility>

// Pointer handling: each handler reads its event and lets the interaction
// core (model/interaction.h) decide; the effects are applied as they come,
// with the trackbar's own handling (Default) where it always was: after a
// press's own work but before it takes the capture, before a movement's,
// after a release's, a timer's and a leave's. The hover ends when the
// pointer leaves the slider (WM_MOUSELEAVE); it holds no capture. A disabled
// slider takes no pointer input (Windows sends it none; one sent by a
// program is dropped), nor does one under its own dialog.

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

// Whether the pointer, where the window system has it now, is on hWnd.
bool PointerOn(HWND hWnd) {
    POINT pt = {0, 0};
    return ::GetCursorPos(&pt) && ::WindowFromPoint(pt) == hWnd;
}

} // namespace

interaction::PointerEvent CMarkerSliderCtrl::ReadEvent(UINT nFlags, CPoint point) {
    interaction::PointerEvent e;
    e.point = FrameOf(point);
    e.bLeftDown = (nFlags & MK_LBUTTON) != 0;
    e.bCaptured = HoldsCapture();
    return e;
}

bool CMarkerSliderCtrl::HoldsCapture() {
    // Asked of the window system once per capture: the window that holds it
    // is told (WM_CAPTURECHANGED) whenever it loses it.
    if (m_hWnd == NULL)
        return false;
    if (m_hCaptureHeld != m_hWnd)
        m_hCaptureHeld = ::GetCapture() == m_hWnd ? m_hWnd : NULL;
    return m_hCaptureHeld == m_hWnd;
}

void CMarkerSliderCtrl::CaptureChanged() {
    m_hCaptureHeld = NULL;
    m_hCursorSet = NULL;
    // Every press gives the capture up when it ends.
    ReleaseStepDC();
}

void CMarkerSliderCtrl::ShowTipAtAnchor(const CString& strText) {
    if (!PrepareTip())
        return;
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    m_Tip.Show(pt.x + ::GetSystemMetrics(SM_CXCURSOR) / 2,
               pt.y + ::GetSystemMetrics(SM_CYCURSOR) / 2, strText);
    WatchTip();
}

bool CMarkerSliderCtrl::PrepareTip() {
    if (m_hWnd == NULL)
        return false;
    // Owned by the slider's top-level window, the tip stays above it when a
    // click brings that window to the front. The tip was made before the
    // slider's window (and the slider may move to another window), so its
    // owner is set here; a tip window that its owner took along when it was
    // destroyed is made again.
    if (m_Tip.m_hWnd == NULL && !m_Tip.Create(nullptr, TRUE))
        return false;
    // A tip on show got its owner when it came up (a key step that moves it
    // asks the window system nothing more).
    if (m_Tip.IsWindowVisible())
        return true;
    const HWND hTop = ::GetAncestor(m_hWnd, GA_ROOT);
    if (hTop != NULL && hTop != m_hWnd && ::GetWindow(m_Tip.m_hWnd, GW_OWNER) != hTop)
        ::SetWindowLongPtrA(m_Tip.m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hTop));
    return true;
}

void CMarkerSliderCtrl::WatchTip() {
    if (m_hWnd == NULL || !m_Tip.m_hWnd || !m_Tip.IsWindowVisible())
        return;
    GetWindowRect(&m_rcTipPlaced);
    if (!m_bTipWatched)
        m_bTipWatched = SetTimer(kTipWatchTimer, kTipWatchPeriod) != 0;
}

void CMarkerSliderCtrl::CheckTip() {
    if (!m_Tip.m_hWnd || !m_Tip.IsWindowVisible()) {
        KillTimer(kTipWatchTimer);
        m_bTipWatched = false;
        return;
    }
    WindowEffects out(*this);
    // The window moved the slider on the screen (its own or a parent's
    // move): the tip, placed where the slider was, would be left behind.
    CRect rcNow;
    GetWindowRect(&rcNow);
    if (rcNow != m_rcTipPlaced) {
        Moved(out);
        return;
    }
    // A press keeps its tip until its release (the drag hides it outside
    // the slider), a key's tip goes with the focus. Any other tip is the
    // pointer's: it goes once the pointer is off the slider, also when the
    // slider never saw the pointer leave (its leave comes only once the
    // window system has seen the pointer on it) or never saw it at all (a
    // drag by a program's messages).
    if (m_bPressHeld || m_bKeyTip || PointerOn(m_hWnd))
        return;
    EndLeaveWatch();
    Leave(out);
}

void CMarkerSliderCtrl::EndLeaveWatch() {
    if (LeaveTracked()) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_CANCEL | TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    m_bLeaveAsked = false;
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
        ShowChange(e.rc, e.bWhole, e.show);
        break;
    case Kind::TipShow:
        ShowTipAtAnchor(e.strText);
        break;
    case Kind::TipHide:
        m_Tip.Hide();
        break;
    case Kind::TipRetext: {
        // Shown again, after a drag out of the slider and back: as a show.
        const bool bShown = m_Tip.m_hWnd && m_Tip.IsWindowVisible();
        if (!bShown && !PrepareTip())
            break;
        m_Tip.SetText(e.strText);
        if (!bShown)
            WatchTip();
        break;
    }
    case Kind::SetCursor: {
        // While the slider holds the capture no window is asked for its
        // cursor (WM_SETCURSOR): the one set stays until the slider sets
        // another or the capture goes.
        const HCURSOR hCursor =
            e.cursor == interaction::Cursor::Remove ? m_RemoveCursor : m_hArrowCursor;
        if (hCursor != m_hCursorSet || !HoldsCapture())
            ::SetCursor(hCursor);
        m_hCursorSet = HoldsCapture() ? hCursor : NULL;
        break;
    }
    case Kind::TakeCapture:
        if (!HoldsCapture())
            SetCapture();
        break;
    case Kind::ReleaseCapture:
        if (HoldsCapture())
            ::ReleaseCapture();
        CaptureChanged();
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
    case Kind::MarkerChanging:
        break; // asked through Ask, never applied
    }
}

bool CMarkerSliderCtrl::WindowEffects::Ask(Effect& proposal) {
    return !m_Wnd.m_hWnd || m_Wnd.AskChange(proposal);
}

// Under a dialog of the slider no pointer message is the user's (its window
// is disabled): none reaches the core, nor the trackbar, whose press would
// take the pointer from the dialog.
//
// Each handler watches the slider's life across the core's event: the owner
// may destroy the window (or delete this object) in a notification, and then
// neither the trackbar nor the window is touched again.

void CMarkerSliderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!TakesPointer())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this, true);
    Press(ReadEvent(nFlags, point), out);
    // The owner may have disabled or hidden the slider in a notification of
    // the press (a drop ended by it): then the trackbar's press, which
    // takes the pointer, does not come.
    if (!life.Alive() || !TakesPointer() || !ShownOnScreen())
        return;
    const bool bCaptureWaiting = out.m_bCaptureWaiting;
    Default();
    if (life.Alive() && bCaptureWaiting && m_bPressHeld)
        ApplyEffect(Effect::Simple(Kind::TakeCapture));
}

void CMarkerSliderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (!TakesPointer() || EndIfHidden())
        return;
    const CLifeline::Witness life = Watch();
    // The trackbar moves its own position during a press (towards the
    // pointer) and repaints its thumb, which the slider's picture never
    // shows: when it moved, its old and new thumb are shown from the
    // picture instead, so that a drag step has no paint round. A movement
    // that leaves its position where it was asks nothing of the window
    // system here.
    const bool bGrabbed = m_pTrackMarker != nullptr;
    const LRESULT nPosBefore = bGrabbed ? DefWindowProc(TBM_GETPOS, 0, 0) : 0;
    CRect rcThumbBefore;
    if (bGrabbed)
        DefWindowProc(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumbBefore));
    Default();
    if (!life.Alive())
        return;
    if (bGrabbed && m_hWnd && DefWindowProc(TBM_GETPOS, 0, 0) != nPosBefore)
        ShowThumbsFromPicture(rcThumbBefore);
    WindowEffects out(*this);
    Move(ReadEvent(nFlags, point), out);
    // Asked again once the press is over (the release does): while it is
    // held the pointer's leave ends nothing.
    if (life.Alive() && !m_bPressHeld)
        TrackLeave();
}

void CMarkerSliderCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!TakesPointer() || EndIfHidden())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this);
    Release(ReadEvent(nFlags, point), out);
    if (!life.Alive())
        return;
    if (!m_bPressHeld)
        ReleaseStepDC();
    Default();
    // A tip of the drop goes when the pointer leaves.
    if (life.Alive())
        TrackLeave();
}

void CMarkerSliderCtrl::OnMouseLeave() {
    Default();
    // Only the leave this slider asked for.
    if (!m_bLeaveAsked)
        return;
    // And only one of the visit under way. The window system ends its watch
    // when it reports the leave: one that comes while the watch still runs
    // was reported late for an earlier watch (or sent by a program), and
    // the watch goes on. One that finds the pointer on the slider belongs
    // to an earlier visit too; the visit under way is watched again.
    const bool bWatchRuns = LeaveWatched();
    if (!bWatchRuns)
        m_bLeaveAsked = false;
    const bool bEarlierVisit = bWatchRuns || PointerOn(m_hWnd);
    if (bEarlierVisit && !bWatchRuns)
        TrackLeave();
    WindowEffects out(*this);
    Leave(out, bEarlierVisit);
}

void CMarkerSliderCtrl::OnTimer(UINT nIDEvent) {
    // The tip's watch is the slider's own: neither the core nor the
    // trackbar (whose auto-repeat takes any timer for its own) sees it.
    if (nIDEvent == kTipWatchTimer) {
        CheckTip();
        return;
    }
    if (!IsWindowEnabled())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this);
    // No hover tip comes up for a slider that does not show.
    if (!ShownOnScreen()) {
        Hidden(HoldsCapture(), out);
        if (life.Alive())
            Default();
        return;
    }
    // The pointer seen on the slider jumped off it, and its report of the
    // leave is still to come (or will not come: the window system had not
    // yet seen the pointer on the slider when it was asked): the hover ends
    // first, so no tip comes up where the pointer has gone.
    if (m_bLeaveAsked && m_hWnd != NULL && !PointerOn(m_hWnd)) {
        EndLeaveWatch();
        Leave(out);
    }
    Timer(nIDEvent, out);
    if (life.Alive())
        Default();
}

bool CMarkerSliderCtrl::ShownOnScreen() const {
    for (HWND h = m_hWnd; h != NULL; h = ::GetAncestor(h, GA_PARENT)) {
        const LONG_PTR nStyle = ::GetWindowLongPtrA(h, GWL_STYLE);
        if (!(nStyle & WS_VISIBLE))
            return false;
        if (!(nStyle & WS_CHILD))
            return true;
    }
    return false;
}

bool CMarkerSliderCtrl::EndIfHidden() {
    const HWND hTip = m_Tip.GetSafeHwnd();
    const bool bTipUp = hTip && (::GetWindowLongPtrA(hTip, GWL_STYLE) & WS_VISIBLE);
    if (!m_hWnd || (!m_bPressHeld && !bTipUp) || ShownOnScreen())
        return false;
    WindowEffects out(*this);
    Hidden(HoldsCapture(), out);
    return true;
}

bool CMarkerSliderCtrl::LeaveTracked() const {
    return m_bLeaveAsked && m_hWnd != NULL && LeaveWatched();
}

bool CMarkerSliderCtrl::LeaveWatched() const {
    TRACKMOUSEEVENT tme = {sizeof tme, TME_QUERY, NULL, 0};
    return ::TrackMouseEvent(&tme) && (tme.dwFlags & TME_LEAVE) != 0 && tme.hwndTrack == m_hWnd;
}

void CMarkerSliderCtrl::TrackLeave() {
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || LeaveTracked())
        return;
    // A watch left by an earlier window of the same handle is not ours.
    // (The question is the thread's own; a cancel costs a round trip.)
    TRACKMOUSEEVENT tme = {sizeof tme, TME_CANCEL | TME_LEAVE, m_hWnd, 0};
    if (LeaveWatched())
        ::TrackMouseEvent(&tme);
    m_bLeaveAsked = false;
    // Asked only while the pointer is on the slider, where it was seen.
    if (!PointerOn(m_hWnd))
        return;
    tme.dwFlags = TME_LEAVE;
    m_bLeaveAsked = ::TrackMouseEvent(&tme) != FALSE;
}
