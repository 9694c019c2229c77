#include "infotip/info_tip.h"

#include "framework/window/app.h"
#include "framework/core/exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// The tips' window class, registered for the process by the first Create
// that manages to (after a failure the next Create tries again); the class
// lives until the process ends. Empty when it cannot be registered. Each
// tip has a DC of its own (CS_OWNDC), which it draws through at once at
// every step without the window system working out a DC each time.
CString TipClassName() {
    static std::mutex s_lock;
    static CString s_strName; // guarded by s_lock
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_strName.IsEmpty()) {
        // The background brush belongs to the class once it is registered.
        CBrush brBack;
        brBack.CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        try {
            s_strName = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS |
                                                CS_BYTEALIGNCLIENT | CS_OWNDC,
                                            NULL, brBack, NULL);
        } catch (CResourceException* e) {
            e->Delete();
            return CString();
        }
        if (!s_strName.IsEmpty())
            brBack.Detach();
    }
    return s_strName;
}

} // namespace

BEGIN_MESSAGE_MAP(CInfoTip, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETTEXT()
ON_WM_GETTEXT()
ON_WM_GETTEXTLENGTH()
ON_WM_WINDOWPOSCHANGING()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_DISPLAYCHANGE, OnLimitsChanged)
ON_MESSAGE(WM_SETTINGCHANGE, OnLimitsChanged)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

// No Show has placed the tip yet: a point no caller passes for real.
CInfoTip::CInfoTip() : m_nLastX(INT_MIN), m_nLastY(INT_MIN) {
    const int nDpi = GetSystemDpi();
    m_nShadow = ::MulDiv(kShadow, nDpi, 96);
    m_nTextRoom = ::MulDiv(10, nDpi, 96);
}

CInfoTip::~CInfoTip() {
    // The window first: its last messages still find a complete object.
    DestroyWindow();
}

void CInfoTip::OnDestroy() {
    // Its timers go with the window: a tip made again starts afresh.
    m_bTitleTimer = false;
    m_bTitleLate = false;
    Default();
}

BOOL CInfoTip::Create(CWnd* pParentWnd, BOOL bShadow) {
    m_bShadow = bShadow;

    const CString strClassName = TipClassName();
    if (strClassName.IsEmpty())
        return FALSE;

    if (!CreateEx(0, strClassName, "", WS_POPUP, 0, 0, 0, 0, AfxGetSafeHwnd(pParentWnd), NULL,
                  NULL))
        return FALSE;
    CTipShadow::PrepareBrush();
    return TRUE;
}

bool CInfoTip::Show(int x, int y, const CString& strText) {
    if (m_hWnd == NULL)
        return false;
    if (strText == m_strLastText && x == m_nLastX && y == m_nLastY)
        return false;

    // Laid out for the new text first, where the tip stands; then placed,
    // sized and shown in one move, kept inside the right and bottom limits.
    CRect rcNow;
    GetWindowRect(&rcNow);
    const CSize size = LayOut(strText) ? m_Layout.size : rcNow.Size();
    SetTitle(strText);
    if (!m_bLimitsKnown) {
        m_sizeLimits =
            CSize(::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN) - 20);
        m_bLimitsKnown = true;
    }
    const CPoint pt = tiplayout::KeptInside(x, y, size, m_sizeLimits);

    // A tip that shows already where it belongs only draws its new text, in
    // its place in the z-order (drawn through its DC, it shows what is not
    // covered); any other is moved with one SetWindowPos and drawn at once,
    // so neither takes a round of paint messages of its own.
    const CRect rcNew(pt, size);
    const tiplayout::Placement place = tiplayout::Place(IsWindowVisible() != FALSE, rcNow, rcNew,
                                                        [&] { return Overlapped(rcNew); });
    if (!place.bInPlace)
        SetWindowPos(&wndTop, pt.x, pt.y, size.cx, size.cy,
                     SWP_NOACTIVATE | (place.bRaise ? 0 : SWP_NOZORDER) |
                         (place.bShow ? SWP_SHOWWINDOW : 0) | (place.bKeepSize ? SWP_NOSIZE : 0));
    DrawNow(place.bValidate);
    m_Shadow.ReadAgain();

    m_strLastText = strText;
    m_nLastX = pt.x;
    m_nLastY = pt.y;
    return !place.bInPlace;
}

void CInfoTip::SetText(const CString& strText) {
    if (m_hWnd == NULL)
        return;
    const bool bVisible = IsWindowVisible() != FALSE;
    if (bVisible && strText == m_strLastText)
        return;
    if (bVisible) {
        // A visible tip of the same size: laid out and drawn at once, with
        // no round of invalidation and paint messages.
        CRect rc;
        GetWindowRect(&rc);
        if (LayOut(strText) && m_Layout.size == rc.Size()) {
            SetTitle(strText);
            DrawNow(false);
            m_strLastText = strText;
            return;
        }
    }
    // The text handler lays out again and resizes the tip, which repaints it.
    SetWindowText(strText);
    if (!bVisible)
        ShowWindow(SW_SHOWNOACTIVATE);
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE))
        UpdateWindow();
    m_strLastText = strText;
}

void CInfoTip::SetTitle(const CString& strText) {
    m_strText = strText;
    if (m_bTitleTimer) {
        m_bTitleLate = true;
        return;
    }
    DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strText)));
    m_bTitleTimer = SetTimer(kTitleTimer, kTitleDelay) != 0;
}

int CInfoTip::OnGetText(int nMaxChars, LPSTR lpszText) {
    if (nMaxChars <= 0 || lpszText == nullptr)
        return 0;
    const int nCopied = std::min(m_strText.GetLength(), nMaxChars - 1);
    std::memcpy(lpszText, static_cast<LPCSTR>(m_strText), static_cast<size_t>(nCopied));
    lpszText[nCopied] = '\0';
    return nCopied;
}

UINT CInfoTip::OnGetTextLength() {
    return static_cast<UINT>(m_strText.GetLength());
}

bool CInfoTip::Overlapped(const CRect& rcWindow) const {
    for (HWND h = ::GetWindow(m_hWnd, GW_HWNDPREV); h != NULL; h = ::GetWindow(h, GW_HWNDPREV)) {
        CRect rc;
        CRect rcBoth;
        if (::IsWindowVisible(h) && ::GetWindowRect(h, &rc) && rcBoth.IntersectRect(&rc, &rcWindow))
            return true;
    }
    return false;
}

void CInfoTip::DrawNow(bool bValidate) {
    try {
        // The tip's own DC (CS_OWNDC): taking it costs no visible region
        // worked out anew.
        CClientDC dc(this);
        DrawTip(dc, Draw::kMayKeep);
        // All of it is drawn: nothing is left for a paint message.
        if (bValidate)
            ::RedrawWindow(m_hWnd, nullptr, NULL, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME);
    } catch (CResourceException* e) {
        e->Delete();
        InvalidateRect(NULL, TRUE);
        UpdateWindow();
    }
}

void CInfoTip::Hide() {
    if (m_hWnd != NULL) {
        // A hidden tip has nothing to hide (and a screen reader's set, for
        // one, hides whatever tip there may be at every step).
        const bool bWasVisible = IsWindowVisible() != FALSE;
        if (bWasVisible)
            ShowWindow(SW_HIDE);
        // Until the windows beneath have repainted, the screen may still show
        // the tip there, so a Show soon after uses the saved content; later
        // the screen itself is right and may have changed.
        if (bWasVisible && m_Shadow.HoldsSaved())
            SetTimer(kForgetTimer, kForgetDelay);
    }
    m_strLastText.Empty();
}

BOOL CInfoTip::OnSetText(LPCSTR lpszText) {
    // A NULL text is an empty one, as for the default procedure.
    const CString strText(lpszText);
    if (LayOut(strText)) {
        // Resized in place with a repaint. A text of the same size only asks
        // for the repaint: moving a window to where it already is costs a
        // round of window-system work. (Show places, sizes and draws the
        // tip itself.)
        CRect rc;
        GetWindowRect(&rc);
        if (m_Layout.size != rc.Size())
            MoveWindow(rc.left, rc.top, m_Layout.size.cx, m_Layout.size.cy, TRUE);
        else
            InvalidateRect(NULL, TRUE);
    }
    // The title with it, at once.
    m_strText = strText;
    m_bTitleLate = false;
    return static_cast<BOOL>(Default());
}

bool CInfoTip::LayOut(const CString& strText) {
    m_Layout.bSingleLine = true;
    m_Layout.lines.RemoveAll();
    tiplayout::Measures measures;
    measures.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    measures.cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    measures.nTextRoom = m_nTextRoom;
    measures.nShadow = m_nShadow;
    measures.bShadow = m_bShadow != FALSE;
    measures.nTextIndent = m_nTextIndent;
    measures.nMinLineHeight = m_nMinLineHeight;
    try {
        m_Body.LayOut(*this, strText, measures, m_Layout);
        return true;
    } catch (CResourceException* e) {
        // No DC: the tip keeps its size; the text is still stored.
        e->Delete();
        return false;
    }
}

BOOL CInfoTip::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CInfoTip::OnPaint() {
    m_Shadow.ReadAgain();
    m_Shadow.ForgetShown();
    try {
        CPaintDC dc(this);
        // Straight onto the window: an off-screen buffer (CMemoryDC) costs
        // more to make under the window system than the small tip costs to
        // draw, and every drag step repaints the tip. Whatever a paint finds
        // invalid, the shadow is drawn again in full.
        DrawTip(dc, Draw::kFull);
    } catch (CResourceException* e) {
        // Painting could not begin: validate, or WM_PAINT would come forever.
        e->Delete();
        ::ValidateRect(m_hWnd, NULL);
    }
}

LRESULT CInfoTip::OnPrintClient(WPARAM wParam, LPARAM) {
    const HDC hDC = reinterpret_cast<HDC>(wParam);
    if (hDC == NULL)
        return 0;
    // The picture as it paints, the shadow from what lies beneath now; what
    // is known of the screen's shadow stays as it is.
    CDCView dc(hDC);
    const int nSaved = dc.SaveDC();
    try {
        DrawTip(dc, Draw::kPrint);
    } catch (CResourceException* e) {
        e->Delete();
    }
    if (nSaved != 0)
        dc.RestoreDC(nSaved);
    return 0;
}

void CInfoTip::DrawTip(CDC& dc, Draw how) {
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcBody = rcClient;
    if (m_bShadow) {
        rcBody.right -= m_nShadow;
        rcBody.bottom -= m_nShadow;
    }
    CTipBody::Style style;
    style.nTextIndent = m_nTextIndent;
    style.nTextRoom = m_nTextRoom;
    style.nDrop = m_nShadow;
    style.pImages = &m_ImageList;
    const bool bComposed = m_Body.Draw(dc, rcClient, rcBody, m_Layout, style);
    if (how != Draw::kPrint)
        m_bComposed = bComposed;
    if (!m_bShadow)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_Shadow.DrawInto(dc, rcWindow, rcClient, rcBody, m_nShadow, bComposed, how);
}

void CInfoTip::UnderChanged() {
    if (m_hWnd != NULL && m_bShadow && IsWindowVisible())
        DrawNow(false);
}

LRESULT CInfoTip::OnNcHitTest(WPARAM, LPARAM) {
    return HTTRANSPARENT;
}

void CInfoTip::CoversChanged(HWND hWnd, const CRect& rcStale) {
    if (m_hWndStale != NULL && m_hWndStale != hWnd && ::IsWindow(m_hWndStale))
        ::InvalidateRect(m_hWndStale, &m_rcStale, FALSE);
    if (m_hWndStale != hWnd)
        m_rcStale.SetRectEmpty();
    m_hWndStale = hWnd;
    m_rcStale.UnionRect(&m_rcStale, &rcStale);
}

void CInfoTip::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    Default();
    const WINDOWPOS* pPos = lpwndpos;
    // Shown, hidden, moved or resized: the shadow on screen is no longer
    // known to be the one drawn last, and what changed beneath it is
    // repainted.
    const bool bPlaced = pPos == nullptr ||
                         (pPos->flags & (SWP_HIDEWINDOW | SWP_SHOWWINDOW)) != 0 ||
                         (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
    if (bPlaced)
        m_Shadow.ForgetShown();
    if (pPos != nullptr && bPlaced && m_hWndStale != NULL) {
        if (::IsWindow(m_hWndStale))
            ::InvalidateRect(m_hWndStale, &m_rcStale, FALSE);
        m_hWndStale = NULL;
        m_rcStale.SetRectEmpty();
    }
    if (pPos != nullptr && (pPos->flags & SWP_HIDEWINDOW) != 0)
        m_Shadow.Hidden();
    if (!m_bShadow || pPos == nullptr || (pPos->flags & SWP_HIDEWINDOW) != 0)
        return;

    // Only a tip that is or becomes visible needs what lies beneath it; a
    // hidden one is captured when it is shown.
    const bool bVisible = IsWindowVisible() != FALSE;
    if (!bVisible && (pPos->flags & SWP_SHOWWINDOW) == 0)
        return;

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcNew = rcWindow;
    if ((pPos->flags & SWP_NOMOVE) == 0)
        rcNew = CRect(pPos->x, pPos->y, pPos->x + rcWindow.Width(), pPos->y + rcWindow.Height());
    if ((pPos->flags & SWP_NOSIZE) == 0) {
        rcNew.right = rcNew.left + pPos->cx;
        rcNew.bottom = rcNew.top + pPos->cy;
    }
    // Taken again at every show, move and resize: what lies beneath may have
    // changed since the tip was last there. A visible tip that keeps its
    // place (a change of z-order) only refreshes its windows when it paints.
    if (!bVisible || rcNew != rcWindow)
        m_Shadow.SaveUnder(m_hWnd, rcNew);
}

LRESULT CInfoTip::OnLimitsChanged(WPARAM, LPARAM) {
    m_bLimitsKnown = false;
    // A change of settings may bring another font or DPI.
    m_Body.Drop();
    m_Shadow.ForgetShown();
    return Default();
}

LRESULT CInfoTip::OnSysColorChange(WPARAM, LPARAM) {
    m_Body.Drop();
    m_Shadow.ForgetShown();
    return Default();
}

void CInfoTip::OnTimer(UINT nIDEvent) {
    if (nIDEvent == kTitleTimer) {
        // The title catches up, and the next text waits for the end of
        // another moment; after a quiet moment the next one goes at once.
        if (std::exchange(m_bTitleLate, false))
            DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strText)));
        else {
            KillTimer(kTitleTimer);
            m_bTitleTimer = false;
        }
        return;
    }
    if (nIDEvent != kForgetTimer)
        return;
    KillTimer(kForgetTimer);
    // Timer messages come only when no paint of this thread is pending.
    if (!IsWindowVisible())
        m_Shadow.ForgetSaved();
}
