#include "slider/marker_slider_ctrl.h"

#include "framework/core/exceptions.h"

#include <climits>
#include <utility>

// How the slider reaches the screen, in one place. Every picture of it
// comes from the kept picture (slider_paint_cache.h), brought up to date
// with the state and copied: by a paint, by a print (WM_PRINTCLIENT,
// WM_PRINT: PrintWindow, AnimateWindow, a host printing its dialog) and by a
// change the core says is shown at once (a drag step, a key step, a screen
// reader's set), which is copied through a client DC without a paint round.

// ---- the one drawing into a DC ---------------------------------------------

void CMarkerSliderCtrl::CopyPicture(CDC& dc, const CMemorySurface& picture, const CRect& rc) {
    dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), const_cast<CMemorySurface*>(&picture),
              rc.left, rc.top, SRCCOPY);
}

bool CMarkerSliderCtrl::DrawInto(CDC& dc, const CRect& rcDraw, const CRect& rcOnScreen) {
    if (!m_bLayoutValid) {
        // The owner hears of the markers the layout removes and may
        // destroy the slider then: nothing more is drawn.
        const CLifeline::Witness life = Watch();
        RecalcLayout();
        if (!life.Alive())
            return false;
    }
    // The background as the parent gives it now, asked once a drawing:
    // the steps shown at once keep the last answer.
    if (!AskBackground(dc))
        return false;
    // The host's texts of the labels drawn, asked before the composition.
    if (!AskLabelTexts())
        return false;
    // A vertical or mirrored slider is drawn whole in its axis frame and
    // turned onto the client; no picture is kept for it.
    if (!PaintsAsComposed()) {
        PaintFramed(dc);
        return true;
    }
    CRect rc;
    if (!rc.IntersectRect(&rcDraw, &m_rcClient))
        return true;
    CRect rcChanged;
    if (const CMemorySurface* pPicture = m_PaintCache.Update(*this, &rcChanged)) {
        CopyPicture(dc, *pPicture, rc);
        // A change no one asked to repaint (the grabbed marker's label
        // going at a press) reaches the screen beyond what dc shows too.
        CRgn rgnRest;
        CRgn rgnShown;
        if (!rcChanged.IsRectEmpty() && rgnRest.CreateRectRgnIndirect(&rcChanged) &&
            rgnShown.CreateRectRgnIndirect(&rcOnScreen) &&
            ::CombineRgn(rgnRest, rgnRest, rgnShown, RGN_DIFF) > NULLREGION)
            ::InvalidateRgn(m_hWnd, rgnRest, FALSE);
        return true;
    }
    // No picture can be kept: composed for this drawing alone, off screen,
    // and only rc copied to dc (the composition passes over what lies
    // wholly outside dc's clip box); without a buffer the same picture goes
    // straight onto dc. Declared before the pen so that it is released
    // after it.
    CMemoryDC memDC(dc, m_rcClient, rc);
    CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    DrawSlider(memDC.GetDC(), linePen);
    return true;
}

void CMarkerSliderCtrl::OnPaint() {
    // A paint that cannot begin, or a pen that cannot be made, ends the
    // handler with nothing drawn; the exception never leaves the message.
    CRect rcPainted;
    try {
        // Modes the owner wrote directly for this layout enter the style
        // first; the owner may destroy the slider on the style change.
        if (!m_bLayoutValid && !SyncModeStyles())
            return;
        CPaintDC dc(this);
        // Only the clip box reaches the screen.
        CRect rcClip;
        dc.GetClipBox(&rcClip);
        if (!DrawInto(dc, rcClip, rcClip))
            return;
        rcPainted = rcClip;
    } catch (CResourceException* e) {
        e->Delete();
        // A paint that never began leaves the area invalid; validate it so
        // that the failure does not come back as an endless stream of paints.
        ::ValidateRect(m_hWnd, nullptr);
    }
    // Once the paint has ended: the tip's shadow shows what it drew.
    ShowUnderTip(rcPainted);
}

LRESULT CMarkerSliderCtrl::OnPrintClientMsg(WPARAM wParam, LPARAM /*lParam*/) {
    // As the trackbar answers it: the client drawn into the DC given,
    // whatever the flags, the markers and all, as the screen shows it.
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    if (!hdc || ::GetObjectType(hdc) == 0)
        return 0;
    try {
        if (!m_bLayoutValid && !SyncModeStyles())
            return 0;
        CDCView dc(hdc);
        // What the DC can take of the client (a DC with no clip box: all).
        CRect rc;
        if (dc.GetClipBox(&rc) == ERROR)
            rc.SetRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
        // The caller's DC is left as it came.
        const int nSaved = dc.SaveDC();
        DrawInto(dc, rc, CRect());
        dc.RestoreDC(nSaved);
    } catch (CResourceException* e) {
        e->Delete();
    }
    return 0;
}

LRESULT CMarkerSliderCtrl::OnPrintMsg(WPARAM wParam, LPARAM lParam) {
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    if (!hdc || ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible()))
        return 0;
    // The frame as the window system draws it (Wine draws none), but not
    // the client: the trackbar's answer would draw the trackbar itself.
    if (lParam & PRF_NONCLIENT)
        ::DefWindowProcW(m_hWnd, WM_PRINT, wParam,
                         lParam & ~static_cast<LPARAM>(PRF_CLIENT | PRF_ERASEBKGND));
    if (!(lParam & PRF_CLIENT))
        return 0;
    // The client where it lies in the window when the frame is printed
    // too, else at the DC's origin (PrintWindow's PW_CLIENTONLY), told by
    // WM_PRINTCLIENT as the window system tells it; the slider covers
    // every pixel of it, so nothing is erased first.
    CPoint ptClient(0, 0);
    if (lParam & PRF_NONCLIENT) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        // Mapped as a rectangle, the client's left edge is its left edge
        // on screen also in a window laid out right to left, where the
        // client's origin is its right edge.
        CRect rcClient;
        GetClientRect(&rcClient);
        ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<POINT*>(&rcClient), 2);
        ptClient = CPoint(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top);
    }
    POINT ptOrg = {0, 0};
    ::OffsetViewportOrgEx(hdc, ptClient.x, ptClient.y, &ptOrg);
    ::SendMessageW(m_hWnd, WM_PRINTCLIENT, wParam, lParam & ~static_cast<LPARAM>(PRF_NONCLIENT));
    ::SetViewportOrgEx(hdc, ptOrg.x, ptOrg.y, nullptr);
    return 0;
}

void CMarkerSliderCtrl::ShowUnderTip(const CRect& rcPainted) {
    // Only the slider's own tip over what was painted; the pixels beneath
    // the rest of the tip have not changed.
    if (rcPainted.IsRectEmpty() || m_hWnd == NULL || !m_Tip.m_hWnd || !m_Tip.IsWindowVisible())
        return;
    CRect rcTip;
    m_Tip.GetWindowRect(&rcTip);
    ScreenToClient(&rcTip);
    CRect rcBoth;
    if (rcBoth.IntersectRect(&rcTip, &rcPainted))
        m_Tip.UnderChanged();
}

BOOL CMarkerSliderCtrl::OnEraseBkgnd(CDC* /*pDC*/) {
    // The drawing covers the whole client: erasing first would only show
    // the background for a moment and cost a fill on the screen.
    return TRUE;
}

void CMarkerSliderCtrl::DropKeptPicture() {
    m_PaintCache.Drop();
}

// ---- a change shown as the core says ----------------------------------------

void CMarkerSliderCtrl::ShowChange(const CRect& rc, bool bWhole, interaction::Show show) {
    using interaction::Show;
    // A step's area (and a screen reader's set) is shown at once from the
    // kept picture, without a paint round, where the window allows; a
    // whole change copies all of the client.
    if (show != Show::AtPaint && ShowAtOnce(bWhole ? m_rcClient : rc, bWhole))
        return;
    // rc lies in the axis frame: the client's part of it.
    const CRect rcClient = ClientOf(rc);
    InvalidateRect(bWhole ? NULL : &rcClient, TRUE);
    if (show == Show::Now)
        UpdateWindow();
}

void CMarkerSliderCtrl::ShowThumbsFromPicture(const CRect& rcThumbBefore) {
    CRect rcThumbAfter;
    DefWindowProc(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumbAfter));
    CRect rcThumbs;
    rcThumbs.UnionRect(&rcThumbBefore, &rcThumbAfter);
    // The trackbar's repaint reaches a little beyond its thumb.
    rcThumbs.InflateRect(2, 2);
    rcThumbs.IntersectRect(&rcThumbs, ClientOf(m_rcClient));
    // The trackbar asked for its thumb to be repainted: what is copied is
    // left to repaint no more.
    m_bRepaintWaiting = true;
    if (!ShowAtOnce(rcThumbs, true))
        InvalidateRect(&rcThumbs, FALSE);
}

bool CMarkerSliderCtrl::ShowAtOnce(const CRect& rcAsked, bool bShowAsked) {
    if (!m_hWnd || !m_bLayoutValid || !IsWindowVisible() || !PaintsAsComposed())
        return false;
    // The DC of a change outside a press goes with it; a press keeps its
    // DC until it ends (ReleaseStepDC).
    struct StepEnd {
        CMarkerSliderCtrl& wnd;
        ~StepEnd() {
            if (!wnd.m_bPressHeld)
                wnd.ReleaseStepDC();
        }
    } stepEnd{*this};
    try {
        CRect rcChanged;
        const CMemorySurface* pPicture = m_PaintCache.Update(*this, &rcChanged);
        if (pPicture == nullptr)
            return false;
        if (bShowAsked)
            rcChanged.UnionRect(&rcChanged, &rcAsked);
        if (rcChanged.IsRectEmpty())
            return true;
        CClientDC& dc = StepDC();
        CRgn rgnHidden;
        if (!HiddenPart(dc, rcChanged, rgnHidden)) {
            // Unknown: the window system repaints all of it, from the
            // picture now kept.
            CRect rc;
            rc.UnionRect(&rcAsked, &rcChanged);
            InvalidateRect(&rc, TRUE);
            return false;
        }
        // GDI shows what is seen; the window system repaints the rest when
        // it comes into view (and a window saving what lies beneath it
        // learns that it changed).
        CopyPicture(dc, *pPicture, rcChanged);
        // What the slider or its trackbar asked to be repainted there is
        // shown now (a removed marker's area, the thumb), as a paint would
        // have shown it. A drag step and a key step that moves a marker ask
        // for no repaint of their own, and validate nothing (a round trip
        // each step); anything else pending there is painted from the
        // picture in turn, to the same pixels.
        if (bShowAsked && std::exchange(m_bRepaintWaiting, false))
            ::ValidateRect(m_hWnd, &rcChanged);
        if (rgnHidden.GetSafeHandle() == NULL)
            return true;
        // Beneath the slider's own tip: repainted when the tip leaves it.
        // Beneath anything else: invalidated, and painted as before.
        CRect rcHidden;
        ::GetRgnBox(rgnHidden, &rcHidden);
        CRect rcTip;
        if (m_Tip.m_hWnd && m_Tip.IsWindowVisible()) {
            m_Tip.GetWindowRect(&rcTip);
            ScreenToClient(&rcTip);
        }
        CRect rcBoth;
        if (rcBoth.IntersectRect(&rcHidden, &rcTip) && rcBoth == rcHidden) {
            m_Tip.CoversChanged(m_hWnd, rcHidden);
            return true;
        }
        ::InvalidateRgn(m_hWnd, rgnHidden, FALSE);
        return false;
    } catch (CResourceException* e) {
        // No pen or no DC: the next paint composes and shows everything.
        e->Delete();
        m_PaintCache.Drop();
        InvalidateRect(NULL, TRUE);
        return false;
    }
}

CClientDC& CMarkerSliderCtrl::StepDC() {
    if (!m_StepDC)
        m_StepDC.emplace(this);
    return *m_StepDC;
}

void CMarkerSliderCtrl::ReleaseStepDC() {
    m_StepDC.reset();
}

bool CMarkerSliderCtrl::HiddenPart(CDC& dc, const CRect& rc, CRgn& rgnHidden) const {
    // The DC's visible region (screen coordinates) against rc on the screen.
    CRgn rgnVisible;
    CRgn rgnWanted;
    CRect rcScreen(rc);
    ClientToScreen(&rcScreen);
    if (!rgnVisible.CreateRectRgn(0, 0, 0, 0) || !rgnWanted.CreateRectRgnIndirect(&rcScreen))
        return false;
    if (::GetRandomRgn(dc, rgnVisible, SYSRGN) != 1)
        return false;
    const int nKind = ::CombineRgn(rgnWanted, rgnWanted, rgnVisible, RGN_DIFF);
    if (nKind == ERROR)
        return false;
    if (nKind == NULLREGION)
        return true;
    CRect rcOrigin(0, 0, 0, 0);
    ClientToScreen(&rcOrigin);
    ::OffsetRgn(rgnWanted, -rcOrigin.left, -rcOrigin.top);
    rgnHidden.Attach(rgnWanted.Detach());
    return true;
}
