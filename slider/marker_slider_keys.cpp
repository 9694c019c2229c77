#include "slider/marker_slider_ctrl.h"

#include "framework/core/ddx_parse.h"

// What the slider does beyond the mouse: the keys of its keyboard operation,
// and the one place through which every marker change is told to the parent
// (WM_NOTIFY) and to screen readers (win events).

namespace {

// The slider's keys; false for every other key. The arrow and page keys
// are taken as the frame says (Up and Down on a vertical slider only).
bool KeyFromVirtualKey(WPARAM vk, const axisframe::Frame& frame, keys::Key& key) {
    static const struct {
        WPARAM vk;
        axisframe::ArrowKey arrow;
    } kArrows[] = {
        {VK_LEFT, axisframe::ArrowKey::Left},    {VK_RIGHT, axisframe::ArrowKey::Right},
        {VK_UP, axisframe::ArrowKey::Up},        {VK_DOWN, axisframe::ArrowKey::Down},
        {VK_PRIOR, axisframe::ArrowKey::PageUp}, {VK_NEXT, axisframe::ArrowKey::PageDown},
    };
    for (const auto& k : kArrows) {
        if (k.vk == vk)
            return axisframe::KeyOnFrame(frame, k.arrow, key);
    }
    static const struct {
        WPARAM vk;
        keys::Key key;
    } kKeys[] = {
        {VK_HOME, keys::Key::Home},     {VK_END, keys::Key::End}, {VK_DELETE, keys::Key::Delete},
        {VK_INSERT, keys::Key::Insert}, {VK_F2, keys::Key::F2},
    };
    for (const auto& k : kKeys) {
        if (k.vk == vk) {
            key = k.key;
            return true;
        }
    }
    return false;
}

// The child id of the marker at a list index in the accessible tree.
LONG ChildId(int nIndex) {
    return nIndex >= 0 ? static_cast<LONG>(nIndex) + 1 : CHILDID_SELF;
}

} // namespace

// ---- reports ------------------------------------------------------------

void CMarkerSliderCtrl::Report(UINT nCode, int nItem, float fNew, float fOld, COLORREF clrNew,
                               COLORREF clrOld) {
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

    NMMARKERSLIDER rec = {};
    rec.iItem = nItem;
    rec.fNewValue = fNew;
    rec.fOldValue = fOld;
    rec.clrNew = clrNew;
    rec.clrOld = clrOld;
    NotifyParent(rec.hdr, nCode);
}

LRESULT CMarkerSliderCtrl::NotifyParent(NMHDR& hdr, UINT nCode) {
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return 0;
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = nCode;
    return ::SendMessageA(hParent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void CMarkerSliderCtrl::ReportCurrent(int nIndex) {
    // A screen reader follows the focus onto the keyboard's current marker.
    if (m_bFocus && m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, ChildId(nIndex));
}

bool CMarkerSliderCtrl::AskChange(interaction::Effect& proposal) {
    if (!::GetParent(m_hWnd))
        return true;
    NMMARKERSLIDERCHANGING rec = {};
    rec.iItem = proposal.nIndex;
    rec.uAction = proposal.change == interaction::Change::Added     ? MSCA_ADD
                  : proposal.change == interaction::Change::Removed ? MSCA_REMOVE
                                                                    : MSCA_MOVE;
    rec.fNewValue = proposal.fNew;
    rec.fOldValue = proposal.fOld;
    const LRESULT lRefused = NotifyParent(rec.hdr, MSN_MARKERCHANGING);
    proposal.fNew = rec.fNewValue;
    return lRefused == 0;
}

void CMarkerSliderCtrl::TellCurrent(UINT message) {
    // The host's own messages tell it nothing.
    if (message >= WM_USER && message < 0x8000) {
        CurrentTold();
        return;
    }
    int nIndex = -1;
    if (!TakeCurrentChange(nIndex) || !m_hWnd)
        return;
    NMMARKERSLIDER rec = {};
    rec.iItem = nIndex;
    if (const CSliderMarker* pMarker = GetMarkerAt(nIndex))
        rec.fNewValue = rec.fOldValue = pMarker->m_fValue;
    NotifyParent(rec.hdr, MSN_CURRENTCHANGED);
}

void CMarkerSliderCtrl::LayoutRemoved(int nIndex, float fValue, float fOld) {
    // What a host's own change removes is not told back to it.
    if (!m_bQuietLayout)
        Report(MSN_MARKERREMOVED, nIndex, fValue, fOld);
}

// ---- the keyboard's tip and the screen reader's value --------------------

bool CMarkerSliderCtrl::ShowTipBeside(int nIndex, const CString& strText) {
    const CSliderMarker* pMarker = GetMarkerAt(nIndex);
    if (!pMarker || !PrepareTip())
        return false;
    // Right of the marker's point, where the pointer's tip would be (below
    // it on a vertical slider, past the end of a reversed one's body).
    const CRect rcShape = ClientOf(
        CRect(pMarker->m_rcBody.left, m_rcThumb.top, pMarker->m_rcBody.right, m_rcThumb.bottom));
    CPoint pt(rcShape.right, rcShape.bottom);
    ClientToScreen(&pt);
    const bool bPlaced = m_Tip.Show(pt.x, pt.y, strText);
    // Where it came up (the tip keeps itself on the screen).
    CRect rcTip;
    m_Tip.GetWindowRect(&rcTip);
    m_ptKeyTip = rcTip.TopLeft();
    WatchTip();
    return bPlaced;
}

bool CMarkerSliderCtrl::SetMarkerText(int nIndex, const char* pszText) {
    float fValue = 0.0f;
    // Read as the value dialog reads its field.
    if (!pszText || !ParseDdxFloat(pszText, fValue) || !IsWindowEnabled())
        return false;
    WindowEffects out(*this);
    const CLifeline::Witness life = Watch();
    if (!SetMarkerValue(nIndex, fValue, out))
        return false;
    // A screen reader's call comes outside the window's messages.
    if (life.Alive() && m_hWnd)
        TellCurrent(WM_NULL);
    return true;
}

// ---- keyboard -----------------------------------------------------------

void CMarkerSliderCtrl::KeyEffects::Apply(const interaction::Effect& effect) {
    using interaction::Kind;
    // The hide waits over the owner's notification and the repaint; a tip
    // beside the marker then moves the tip or only retexts it (hiding it
    // would unmap and map its window again and expose what lies beneath),
    // anything else hides it first.
    if (effect.kind == Kind::TipHide) {
        m_bHideHeld = true;
        return;
    }
    if (m_bHideHeld && effect.kind != Kind::MarkerChanged && effect.kind != Kind::Invalidate) {
        m_bHideHeld = false;
        if (effect.kind != Kind::TipBeside)
            WindowEffects::Apply(interaction::Effect::Simple(Kind::TipHide));
    }
    if (effect.kind != Kind::TipBeside) {
        WindowEffects::Apply(effect);
        return;
    }
    // A tip that the window system placed (moved, sized, shown) shows what
    // it uncovered at once, as a step does; one that drew its text where it
    // stood uncovered nothing (and asking the window system would cost as
    // much as the rest of the step).
    if (!m_Wnd.m_hWnd)
        return;
    if (m_Wnd.ShowTipBeside(effect.nIndex, effect.strText) &&
        ::GetUpdateRect(m_Wnd.m_hWnd, nullptr, FALSE))
        m_Wnd.UpdateWindow();
}

void CMarkerSliderCtrl::KeyEffects::Finish() {
    if (m_bHideHeld) {
        m_bHideHeld = false;
        m_Wnd.m_Tip.Hide();
    }
}

UINT CMarkerSliderCtrl::OnGetDlgCode(const MSG* pMsg) {
    UINT code = static_cast<UINT>(Default());
    if (!m_bKeyboard)
        return code;
    // Only the slider's own keys: the other arrows, Tab, Enter and Esc stay
    // with the dialog manager.
    code &= ~static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS);
    keys::Key key;
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        KeyFromVirtualKey(pMsg->wParam, m_Frame, key))
        code |= DLGC_WANTMESSAGE;
    return code;
}

void CMarkerSliderCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    keys::Key key;
    if (!m_bKeyboard || !KeyFromVirtualKey(nChar, m_Frame, key)) {
        Default();
        return;
    }
    // Disabled or hidden, the slider takes no key.
    if (!IsWindowEnabled() || !ShownOnScreen())
        return;
    // Settings applied since the last paint: lay out first (the owner hears
    // of removed markers then, and may destroy, disable or hide the slider).
    if (!m_bLayoutValid) {
        const CLifeline::Witness life = Watch();
        Invalidate(TRUE);
        UpdateWindow();
        if (!life.Alive() || !IsWindowEnabled() || !ShownOnScreen())
            return;
    }
    // Asked only of the keys they change: Ctrl turns Left and Right into a
    // choice of marker, and the capture matters to F2 alone (from the cache
    // the pointer keeps). Each costs a round trip to the window system.
    const bool bCtrl =
        (key == keys::Key::Left || key == keys::Key::Right) && ::GetKeyState(VK_CONTROL) < 0;
    const bool bCaptured = key == keys::Key::F2 && HoldsCapture();
    const CLifeline::Witness life = Watch();
    KeyEffects out(*this);
    Key(key, bCtrl, out, bCaptured);
    if (life.Alive())
        out.Finish();
}

void CMarkerSliderCtrl::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    // The trackbar would end a scroll of its own that never began.
    keys::Key key;
    if (!m_bKeyboard || !KeyFromVirtualKey(nChar, m_Frame, key))
        Default();
}

LRESULT CMarkerSliderCtrl::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam) {
    // Without the keyboard operation the wheel is the trackbar's, as the keys
    // are; without the focus it is not the slider's: on to the parent.
    if (!m_bKeyboard)
        return Default();
    if (!m_bFocus)
        return ::DefWindowProcW(m_hWnd, WM_MOUSEWHEEL, wParam, lParam);
    if (!IsWindowEnabled() || !ShownOnScreen())
        return 0;
    const int nNotches = keys::WheelNotches(m_nWheelRemainder, static_cast<short>(HIWORD(wParam)));
    if (nNotches == 0)
        return 0;
    if (!m_bLayoutValid) {
        const CLifeline::Witness life = Watch();
        Invalidate(TRUE);
        UpdateWindow();
        if (!life.Alive() || !IsWindowEnabled() || !ShownOnScreen())
            return 0;
    }
    // Each notch a key move, with its notifications; the owner may destroy,
    // disable or hide the slider in any of them.
    const keys::Key key = keys::WheelKey(nNotches);
    const int nCount = nNotches > 0 ? nNotches : -nNotches;
    const CLifeline::Witness life = Watch();
    for (int i = 0; i < nCount; ++i) {
        KeyEffects out(*this);
        Key(key, false, out);
        if (!life.Alive())
            return 0;
        out.Finish();
        if (!IsWindowEnabled() || !ShownOnScreen() || !m_bFocus)
            break;
    }
    return 0;
}
