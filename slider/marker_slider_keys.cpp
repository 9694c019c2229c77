#include "slider/marker_slider_ctrl.h"

#include "framework/core/ddx_parse.h"
#include "model/value_scale.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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
    bool bAlive = true;
    const CString strText = m_Wnd.HostTipText(effect, bAlive);
    if (!bAlive)
        return;
    if (m_Wnd.ShowTipBeside(effect.nIndex, strText) &&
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

// ---- the host's value texts ---------------------------------------------------

namespace {

std::wstring Widened(const CString& str) {
    std::wstring text(static_cast<size_t>(str.GetLength()), L'\0');
    const int n = ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), text.data(),
                                        static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

unsigned long long HostTextKey(float v, int nDecimals) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<unsigned long long>(bits) << 8 | static_cast<unsigned>(nDecimals & 0xFF);
}

} // namespace

bool CMarkerSliderCtrl::AskValueText(int nItem, float v, const CString& strOwn,
                                     std::wstring& text) {
    text = Widened(strOwn);
    const HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : NULL;
    if (!hParent)
        return m_hWnd != NULL;
    NMMARKERSLIDERTEXT rec = {};
    rec.hdr.hwndFrom = m_hWnd;
    rec.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    rec.hdr.code = MSN_GETVALUETEXT;
    rec.iItem = nItem;
    rec.fValue = v;
    const size_t nOwn = std::min(text.size(), std::size(rec.szText) - 1);
    std::copy_n(text.begin(), nOwn, rec.szText);
    const CLifeline::Witness life = Watch();
    ::SendMessageA(hParent, WM_NOTIFY, rec.hdr.idFrom, reinterpret_cast<LPARAM>(&rec));
    if (!life.Alive() || !m_hWnd)
        return false;
    // Not more than the record holds, whether the host ended it or not.
    rec.szText[std::size(rec.szText) - 1] = L'\0';
    text.assign(rec.szText);
    return true;
}

CString CMarkerSliderCtrl::HostTipText(const interaction::Effect& e, bool& bAlive) {
    bAlive = true;
    if (!e.bValueText)
        return e.strText;
    std::wstring text;
    bAlive = AskValueText(e.nIndex, e.fNew, e.strText, text);
    if (!bAlive)
        return CString();
    // The tip draws in the code page: what it lacks becomes its nearest
    // character (a minus sign a hyphen) or a question mark.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                              n, nullptr, nullptr);
    m_fTipValue = e.fNew;
    m_strTipValueText = CString(narrow.c_str(), static_cast<int>(narrow.size()));
    return m_strTipValueText;
}

bool CMarkerSliderCtrl::AskLabelTexts() {
    // The values labelled: the scale's, and every marker's but the dragged
    // one's (the tip shows its value). Taken first, as the host may change
    // them while it answers.
    std::vector<std::pair<int, float>> values;
    scale::PaintedScaleTicks ticks(GetAxis(), m_nTicStep, m_fTickStep);
    for (scale::ScaleTick tick; ticks.Next(tick);)
        if (tick.bLabel)
            values.emplace_back(-1, tick.fValue);
    int nIndex = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos; ++nIndex) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (pMarker != m_pTrackMarker)
            values.emplace_back(nIndex, pMarker->m_fValue);
    }
    // Not kept without end: a map far larger than the labels is asked anew.
    if (m_HostTexts.size() > 4 * values.size() + 256)
        DropHostTexts();
    const int nDecimals = TextDecimals();
    for (const auto& [nItem, v] : values) {
        const unsigned long long key = HostTextKey(v, nDecimals);
        if (m_HostTexts.count(key) != 0)
            continue;
        const CString strOwn = scale::FormatDecimals(v, nDecimals);
        std::wstring text;
        if (!AskValueText(nItem, v, strOwn, text))
            return false;
        HostText answer;
        answer.bHost = text != Widened(strOwn);
        if (answer.bHost) {
            answer.text = std::move(text);
            ++m_nHostTexts;
            m_bHostAnswered = true;
        }
        // The host may have changed the decimals meanwhile: kept under
        // those it was asked with.
        m_HostTexts[key] = std::move(answer);
    }
    return true;
}

const std::wstring* CMarkerSliderCtrl::HostLabelText(float v) const {
    const auto it = m_HostTexts.find(HostTextKey(v, TextDecimals()));
    return it != m_HostTexts.end() && it->second.bHost ? &it->second.text : nullptr;
}
