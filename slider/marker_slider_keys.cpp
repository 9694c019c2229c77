#include "slider/marker_slider_ctrl.h"

#include "framework/ddx_parse.h"

#include <algorithm>

// What the slider does beyond the mouse: the keys of its keyboard operation,
// and the one place through which every marker change is told to the parent
// (WM_NOTIFY) and to screen readers (win events).

namespace {

// The slider's keys; false for every other key.
bool KeyFromVirtualKey(WPARAM vk, keys::Key& key) {
    switch (vk) {
    case VK_LEFT:
        key = keys::Key::Left;
        return true;
    case VK_RIGHT:
        key = keys::Key::Right;
        return true;
    case VK_PRIOR:
        key = keys::Key::PageUp;
        return true;
    case VK_NEXT:
        key = keys::Key::PageDown;
        return true;
    case VK_HOME:
        key = keys::Key::Home;
        return true;
    case VK_END:
        key = keys::Key::End;
        return true;
    case VK_DELETE:
        key = keys::Key::Delete;
        return true;
    case VK_INSERT:
        key = keys::Key::Insert;
        return true;
    case VK_F2:
        key = keys::Key::F2;
        return true;
    default:
        return false;
    }
}

// The child id of the marker at a list index in the accessible tree.
LONG ChildId(int nIndex) {
    return nIndex >= 0 ? static_cast<LONG>(nIndex) + 1 : CHILDID_SELF;
}

} // namespace

// ---- reports ------------------------------------------------------------

void CMarkerSliderCtrl::Report(UINT nCode, int nItem, float fNew, float fOld, COLORREF clrNew,
                               COLORREF clrOld) {
    if (nCode == MSN_MARKERADDED || nCode == MSN_MARKERDROPPED || nCode == MSN_MARKEREDITED)
        SetCurrentMarker(GetMarkerAt(nItem));
    if (!m_hWnd)
        return;

    switch (nCode) {
    case MSN_MARKERADDED:
        ::NotifyWinEvent(EVENT_OBJECT_CREATE, m_hWnd, OBJID_CLIENT, ChildId(nItem));
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
        break;
    case MSN_MARKERREMOVED:
        ::NotifyWinEvent(EVENT_OBJECT_DESTROY, m_hWnd, OBJID_CLIENT, ChildId(nItem));
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
        break;
    case MSN_MARKERDRAGGED:
    case MSN_MARKERDROPPED:
    case MSN_MARKEREDITED:
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, ChildId(nItem));
        break;
    default:
        break; // bands are not in the accessible tree
    }

    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return;
    NMMARKERSLIDER rec = {};
    rec.hdr.hwndFrom = m_hWnd;
    rec.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    rec.hdr.code = nCode;
    rec.iItem = nItem;
    rec.fNewValue = fNew;
    rec.fOldValue = fOld;
    rec.clrNew = clrNew;
    rec.clrOld = clrOld;
    ::SendMessageA(hParent, WM_NOTIFY, rec.hdr.idFrom, reinterpret_cast<LPARAM>(&rec));
}

void CMarkerSliderCtrl::ReportMarker(UINT nCode, const CSliderMarker* pMarker, float fOld) {
    const int nIndex = IndexOf(pMarker);
    if (nIndex >= 0)
        Report(nCode, nIndex, pMarker->m_fValue, fOld);
}

void CMarkerSliderCtrl::RemoveReported(CSliderMarker* pMarker) {
    const int nIndex = IndexOf(pMarker);
    if (nIndex < 0)
        return;
    const float fValue = pMarker->m_fValue;
    RemoveMarker(pMarker);
    Report(MSN_MARKERREMOVED, nIndex, fValue, fValue);
}

// ---- marker operations of the keyboard and the screen reader --------------

void CMarkerSliderCtrl::MoveMarker(CSliderMarker* pMarker, float fValue, bool bPaintNow) {
    const float fOld = pMarker->m_fValue;
    const CRect rcOld = GetHoverRect(pMarker);
    auto* pMoved = new CSliderMarker;
    pMoved->m_fValue = fValue;
    CalcMarkerRects(pMoved);
    const CRect rcNew = GetHoverRect(pMoved);
    RemoveMarker(pMarker);
    InsertMarker(pMoved);
    if (bPaintNow) {
        // As a drag step: the area between the two places, labels included.
        const CRect rcDirty(std::min(rcOld.left, rcNew.left) - kMarkerHalfWidth,
                            std::min(rcOld.top, rcNew.top),
                            std::max(rcOld.right, rcNew.right) + kMarkerHalfWidth,
                            std::max(rcOld.bottom, rcNew.bottom));
        InvalidateRect(&rcDirty, TRUE);
        UpdateWindow();
    } else {
        Invalidate(TRUE);
    }
    ReportMarker(MSN_MARKERDROPPED, pMoved, fOld);
}

void CMarkerSliderCtrl::ShowTipBeside(const CSliderMarker* pMarker) {
    if (!pMarker)
        return;
    // Right of the marker's point, where the pointer's tip would be.
    CPoint pt(pMarker->m_rcBody.right, m_rcThumb.bottom);
    ClientToScreen(&pt);
    CString strText;
    FormatMarkerValue(pMarker, strText);
    m_Tip.Show(pt.x, pt.y, strText);
    // Where it came up (the tip keeps itself on the screen).
    CRect rcTip;
    m_Tip.GetWindowRect(&rcTip);
    m_ptKeyTip = rcTip.TopLeft();
}

bool CMarkerSliderCtrl::SetMarkerText(int nIndex, const char* pszText) {
    CSliderMarker* pMarker = GetMarkerAt(nIndex);
    float fValue = 0.0f;
    // Read as the value dialog reads its field, and in the range.
    if (!pMarker || !pszText || !ParseDdxFloat(pszText, fValue) || !InRange(fValue))
        return false;
    // A marker being dragged or edited belongs to the pointer or the dialog.
    if (pMarker == m_pTrackMarker || pMarker == m_pEditMarker || m_pNewMarker)
        return false;
    MoveMarker(pMarker, fValue, false);
    return true;
}

// ---- keyboard -----------------------------------------------------------

LRESULT CMarkerSliderCtrl::OnGetDlgCode(WPARAM /*wParam*/, LPARAM lParam) {
    LRESULT code = Default();
    if (!m_bKeyboard)
        return code;
    // Only the slider's own keys: the other arrows, Tab, Enter and Esc stay
    // with the dialog manager.
    code &= ~static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS);
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    keys::Key key;
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        KeyFromVirtualKey(pMsg->wParam, key))
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT CMarkerSliderCtrl::OnKeyDown(WPARAM wParam, LPARAM /*lParam*/) {
    keys::Key key;
    if (!m_bKeyboard || !KeyFromVirtualKey(wParam, key))
        return Default();
    OnMarkerKey(key, ::GetKeyState(VK_CONTROL) < 0);
    return 0;
}

LRESULT CMarkerSliderCtrl::OnKeyUp(WPARAM wParam, LPARAM /*lParam*/) {
    // The trackbar would end a scroll of its own that never began.
    keys::Key key;
    if (!m_bKeyboard || !KeyFromVirtualKey(wParam, key))
        return Default();
    return 0;
}

void CMarkerSliderCtrl::OnMarkerKey(keys::Key key, bool bCtrl) {
    // A press in progress owns its marker until the release.
    if (m_pTrackMarker || m_pNewMarker)
        return;
    // Settings applied since the last paint: lay out first.
    if (!m_bLayoutValid) {
        Invalidate(TRUE);
        UpdateWindow();
    }

    keys::SliderState state;
    state.values = GetMarkerValues();
    state.nCurrent = GetCurrentIndex();
    state.fMin = m_fMin;
    state.fMax = m_fMax;
    state.bIntegers = m_bIntegers;
    state.nTicStep = m_nTicStep;
    state.nMaxMarkers = m_nMaxMarkers;
    const int nBefore = state.nCurrent;
    const keys::Command cmd = keys::DecideKey(key, bCtrl, state);
    CSliderMarker* pMarker = GetMarkerAt(cmd.nIndex);

    bool bFocusMoves = true;
    switch (cmd.action) {
    case keys::Action::None:
        return;
    case keys::Action::Select:
        SetCurrentMarker(pMarker);
        ShowTipBeside(pMarker);
        bFocusMoves = cmd.nIndex != nBefore;
        break;
    case keys::Action::Move:
        m_Tip.Hide();
        MoveMarker(pMarker, cmd.fValue, true);
        ShowTipBeside(GetCurrentMarker());
        break;
    case keys::Action::Remove:
        m_Tip.Hide();
        RemoveReported(pMarker);
        Invalidate(TRUE);
        break;
    case keys::Action::Insert: {
        m_Tip.Hide();
        auto* pNew = new CSliderMarker;
        pNew->m_fValue = cmd.fValue;
        CalcMarkerRects(pNew);
        InsertMarker(pNew);
        Invalidate(TRUE);
        ShowTipBeside(pNew);
        ReportMarker(MSN_MARKERADDED, pNew, pNew->m_fValue);
        break;
    }
    case keys::Action::Edit:
        m_Tip.Hide();
        EditMarkerValue(pMarker, false);
        bFocusMoves = false;
        break;
    }
    if (bFocusMoves && m_bFocus && m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, ChildId(GetCurrentIndex()));
}
