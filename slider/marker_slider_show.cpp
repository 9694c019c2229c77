#include "slider/marker_slider_ctrl.h"

#include "framework/core/exceptions.h"
#include "slider/label_bounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

using sliderdraw::CLabelBounds;
using sliderdraw::IsPlainColor;

// How the slider reaches the screen, in one place. Every picture of it
// comes from the kept picture (slider_paint_cache.h), brought up to date
// with the state and copied: by a paint, by a print (WM_PRINTCLIENT,
// WM_PRINT: PrintWindow, AnimateWindow, a host printing its dialog) and by a
// change the core says is shown at once (a drag step, a key step, a screen
// reader's set), which is copied through a client DC without a paint round.
// The stamps the picture is made of quickly (each marker shape and each
// label drawn once, then copied) and what the picture asks of the state
// are here too; marker_slider_paint.cpp draws each part.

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

// ---- the shape drawn once -----------------------------------------------

namespace {

// The system colours a marker's edges are drawn in.
constexpr int kEdgeColors[] = {COLOR_BTNFACE, COLOR_3DHILIGHT, COLOR_3DLIGHT, COLOR_3DSHADOW,
                               COLOR_3DDKSHADOW};

// The three rectangles of a marker relative to its body's top left corner.
struct ShapeGeometry {
    CRect rcBody, rcLeft, rcRight;
    bool operator==(const ShapeGeometry& o) const {
        return rcBody == o.rcBody && rcLeft == o.rcLeft && rcRight == o.rcRight;
    }
};

ShapeGeometry GeometryOf(const CSliderMarker& m) {
    const CPoint org(m.m_rcBody.left, m.m_rcBody.top);
    ShapeGeometry g{m.m_rcBody, m.m_rcLeftPoint, m.m_rcRightPoint};
    g.rcBody.OffsetRect(-org.x, -org.y);
    g.rcLeft.OffsetRect(-org.x, -org.y);
    g.rcRight.OffsetRect(-org.x, -org.y);
    return g;
}

} // namespace

bool CMarkerSliderCtrl::CShapeStamp::Stamp(CMemorySurface& target, const CRect& rcClip,
                                           const CSliderMarker& marker, UINT nFlat) {
    const ShapeGeometry g = GeometryOf(marker);
    // Sane, small shapes only: anything else is drawn by GDI.
    CRect rcBounds;
    rcBounds.UnionRect(&g.rcBody, &g.rcLeft);
    rcBounds.UnionRect(&rcBounds, &g.rcRight);
    if (g.rcBody.IsRectEmpty() || g.rcLeft.IsRectEmpty() || g.rcRight.IsRectEmpty() ||
        rcBounds.left < 0 || rcBounds.top < 0 || rcBounds.right > 256 || rcBounds.bottom > 256)
        return false;
    bool bSame = !m_surface.IsEmpty() && m_nFlat == nFlat && m_rcBody == g.rcBody &&
                 m_rcLeft == g.rcLeft && m_rcRight == g.rcRight;
    for (size_t i = 0; bSame && !m_bColorsRead && i < std::size(kEdgeColors); ++i)
        bSame = m_colors[i] == ::GetSysColor(kEdgeColors[i]);
    if (!bSame && !Render(g.rcBody, g.rcLeft, g.rcRight, rcBounds.Size(), nFlat))
        return false;
    m_bColorsRead = true;

    // Every pixel the edges drew, copied where the marker stands.
    const CPoint org(marker.m_rcBody.left, marker.m_rcBody.top);
    CRect rcOn(org.x, org.y, org.x + m_surface.Width(), org.y + m_surface.Height());
    if (!rcOn.IntersectRect(&rcOn, &rcClip))
        return true;
    const DWORD* pSrc = m_surface.Bits();
    DWORD* pDst = target.Bits();
    const int cxSrc = m_surface.Width();
    const int cxDst = target.Width();
    for (int y = rcOn.top; y < rcOn.bottom; ++y) {
        const DWORD* s = pSrc + static_cast<size_t>(y - org.y) * cxSrc - org.x;
        DWORD* d = pDst + static_cast<size_t>(y) * cxDst;
        for (int x = rcOn.left; x < rcOn.right; ++x)
            if (s[x] != m_dwKey)
                d[x] = s[x];
    }
    return true;
}

bool CMarkerSliderCtrl::CShapeStamp::Render(const CRect& rcBody, const CRect& rcLeft,
                                            const CRect& rcRight, CSize size, UINT nFlat) {
    m_surface.Release();
    for (size_t i = 0; i < std::size(kEdgeColors); ++i)
        m_colors[i] = ::GetSysColor(kEdgeColors[i]);
    // A key colour that no edge is drawn in marks the pixels left alone.
    const DWORD candidates[] = {0x00FF00FF, 0x00010203, 0x00FE01FD, 0x00123456};
    for (DWORD c : candidates) {
        m_dwKey = c;
        if (std::none_of(std::begin(m_colors), std::end(m_colors),
                         [c](COLORREF cr) { return CMemorySurface::PixelOf(cr) == c; }))
            break;
    }
    if (!m_surface.Create(size.cx, size.cy))
        return false;
    const CRect rcAll(0, 0, size.cx, size.cy);
    m_surface.FillSolidRect(&rcAll,
                            RGB((m_dwKey >> 16) & 0xFF, (m_dwKey >> 8) & 0xFF, m_dwKey & 0xFF));
    CSliderMarker shape;
    shape.m_rcBody = rcBody;
    shape.m_rcLeftPoint = rcLeft;
    shape.m_rcRightPoint = rcRight;
    {
        CDCObjectSelector selectNullPen(m_surface, NULL_PEN);
        DrawShape(m_surface, shape, nFlat);
    }
    ::GdiFlush();
    m_rcBody = rcBody;
    m_rcLeft = rcLeft;
    m_rcRight = rcRight;
    m_nFlat = nFlat;
    return true;
}

// ---- labels drawn once ------------------------------------------------------

namespace {

// At most this many texts and values are kept (enough for every label of a
// crowded slider); a text beyond them is drawn by TextOut, a value beyond
// them has its text made again at each composition.
constexpr size_t kKeptTexts = 4096;
constexpr size_t kKeptValues = 65536;
// Longer texts are drawn by TextOut.
constexpr int kLongestKeptLabel = 64;

// The smoothing the window system draws text with: kept labels hold plain
// ink, which a change of it would make wrong.
UINT TextSmoothing() {
    BOOL bSmoothing = FALSE;
    UINT nType = 0;
    if (!::SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &bSmoothing, 0))
        return ~0u;
    if (bSmoothing && !::SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &nType, 0))
        return ~0u;
    return bSmoothing ? nType + 1 : 0;
}

unsigned long long LabelKey(float v, int nDecimals) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (static_cast<unsigned long long>(nDecimals) << 32) | bits;
}

// A float's place in the order of values, -0 before +0, as an unsigned
// number.
std::uint32_t OrderOf(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

} // namespace

bool CMarkerSliderCtrl::CLabelStamps::Covers(const Label& label, float v) {
    if (!std::isfinite(v))
        return false;
    const std::uint32_t n = OrderOf(v);
    return n >= label.nLow && n <= label.nHigh;
}

bool CMarkerSliderCtrl::CLabelStamps::Begin(CDC& dc, COLORREF clr) {
    if (!IsPlainColor(clr))
        return false;
    const HGDIOBJ hFont = ::GetCurrentObject(dc, OBJ_FONT);
    const UINT nSmoothing = TextSmoothing();
    if (hFont != m_hFont || nSmoothing != m_nSmoothing) {
        Drop();
        m_hFont = hFont;
        m_nSmoothing = nSmoothing;
    }
    m_dwInk = CMemorySurface::PixelOf(clr);
    return m_bPlain && hFont != NULL;
}

const CMarkerSliderCtrl::CLabelStamps::Label* CMarkerSliderCtrl::CLabelStamps::Find(float v,
                                                                                    int nDecimals) {
    if (!m_bPlain || m_hFont == NULL)
        return nullptr;
    const unsigned long long key = LabelKey(v, nDecimals);
    const auto it = m_byValue.find(key);
    if (it != m_byValue.end())
        return it->second;
    const CString strText = scale::FormatDecimals(v, nDecimals);
    if (strText.GetLength() > kLongestKeptLabel)
        return nullptr;
    std::string text(static_cast<LPCSTR>(strText), static_cast<size_t>(strText.GetLength()));
    auto found = m_byText.find(text);
    if (found == m_byText.end()) {
        Label label;
        if (m_byText.size() >= kKeptTexts || !Render(strText, label))
            return nullptr;
        found = m_byText.emplace(std::move(text), std::move(label)).first;
    }
    if (m_byValue.size() < kKeptValues)
        m_byValue.emplace(key, &found->second);
    Label& label = found->second;
    if (std::isfinite(v)) {
        label.nLow = std::min(label.nLow, OrderOf(v));
        label.nHigh = std::max(label.nHigh, OrderOf(v));
    }
    return &label;
}

void CMarkerSliderCtrl::CLabelStamps::Draw(const Label& label, CMemorySurface& target,
                                           const CRect& rcClip, int x, int y) const {
    // Every ink pixel in the text colour, within the clip.
    DWORD* pBits = target.Bits();
    for (const Label::Run& run : label.runs) {
        const long long row = static_cast<long long>(y) + run.dy;
        if (row < rcClip.top || row >= rcClip.bottom)
            continue;
        const long long x0 = std::max<long long>(static_cast<long long>(x) + run.dx0, rcClip.left);
        const long long x1 = std::min<long long>(static_cast<long long>(x) + run.dx1, rcClip.right);
        if (x0 < x1)
            std::fill_n(pBits + static_cast<size_t>(row) * static_cast<size_t>(target.Width()) +
                            static_cast<size_t>(x0),
                        static_cast<size_t>(x1 - x0), m_dwInk);
    }
}

bool CMarkerSliderCtrl::CLabelStamps::Render(const CString& strText, Label& label) {
    TEXTMETRICA tm = {};
    SIZE size = {};
    if (m_scratch.IsEmpty() && !m_scratch.Create(64, 32))
        return false;
    const HGDIOBJ hMeasureFont = ::SelectObject(m_scratch, m_hFont);
    if (hMeasureFont == NULL)
        return false;
    const bool bMeasured = ::GetTextMetricsA(m_scratch, &tm) &&
                           ::GetTextExtentPoint32A(m_scratch, strText, strText.GetLength(), &size);
    ::SelectObject(m_scratch, hMeasureFont);
    if (!bMeasured)
        return false;
    // Room on every side for ink beyond the cell; ink that reaches the edge
    // may have been cut, and the label is left to TextOut.
    const long long nMargin = static_cast<long long>(tm.tmMaxCharWidth) + tm.tmOverhang + 2;
    const long long cxWide = size.cx + 2 * nMargin;
    const long long cyHigh = static_cast<long long>(tm.tmHeight) + 2 * nMargin;
    if (nMargin <= 2 || size.cx < 0 || cxWide > 2048 || cyHigh > 1024)
        return false;
    const int cx = static_cast<int>(cxWide);
    const int cy = static_cast<int>(cyHigh);
    // The one scratch surface grows to the largest text drawn on it.
    if ((m_scratch.Width() < cx || m_scratch.Height() < cy) &&
        !m_scratch.Create(std::max(cx, m_scratch.Width()), std::max(cy, m_scratch.Height()))) {
        m_scratch.Release();
        return false;
    }
    const CRect rcAll(0, 0, cx, cy);
    m_scratch.FillSolidRect(&rcAll, RGB(255, 255, 255));
    const int xRef = cx / 2;
    const int yRef = cy - static_cast<int>(nMargin);
    const HGDIOBJ hOldFont = ::SelectObject(m_scratch, m_hFont);
    if (hOldFont == NULL)
        return false;
    m_scratch.SetBkMode(TRANSPARENT);
    m_scratch.SetTextColor(RGB(0, 0, 0));
    m_scratch.SetTextAlign(TA_BOTTOM | TA_CENTER);
    const BOOL bDrawn = m_scratch.TextOut(xRef, yRef, strText);
    ::SelectObject(m_scratch, hOldFont);
    if (!bDrawn)
        return false;

    label.strText = strText;
    label.runs.clear();
    label.nTop = 0;
    label.nBottom = 0;
    const DWORD* pPixels = m_scratch.Pixels();
    const size_t nStride = static_cast<size_t>(m_scratch.Width());
    for (int row = 0; row < cy; ++row) {
        const DWORD* p = pPixels + static_cast<size_t>(row) * nStride;
        for (int col = 0; col < cx;) {
            if (p[col] == 0xFFFFFFu) {
                ++col;
                continue;
            }
            // Anything but the two colours: the font smooths its ink.
            if (p[col] != 0) {
                m_bPlain = false;
                return false;
            }
            int colEnd = col;
            while (colEnd < cx && p[colEnd] == 0)
                ++colEnd;
            if (row == 0 || row == cy - 1 || col == 0 || colEnd == cx)
                return false;
            if (label.runs.empty())
                label.nTop = row - yRef;
            label.nBottom = row - yRef + 1;
            label.runs.push_back({row - yRef, col - xRef, colEnd - xRef});
            col = colEnd;
        }
    }
    return true;
}

void CMarkerSliderCtrl::CLabelStamps::Drop() {
    m_byValue.clear();
    m_byText.clear();
    m_bPlain = true;
    m_hFont = NULL;
}

// ---- what the kept picture asks --------------------------------------------

const CLabelMetrics& CMarkerSliderCtrl::LabelMetrics(CDC& dc) {
    CLabelMetrics& m = m_LabelMetrics;
    const HGDIOBJ hFont = ::GetCurrentObject(dc, OBJ_FONT);
    if (m.bMeasured && m.hFont == hFont)
        return m;
    m = CLabelMetrics();
    m.hFont = hFont;
    for (int& w : m.widths)
        w = CLabelMetrics::kUnknown;
    TEXTMETRICA tm;
    if (!::GetTextMetricsA(dc, &tm))
        return m;
    m.nInkHeight = static_cast<int>(tm.tmHeight - tm.tmInternalLeading);
    // Value texts use digits, '-', '.' and the letters of "inf" and "nan":
    // only those are measured, any other character leaves nothing out.
    int nBeyond = 0;
    int nWidest = 0;
    const UINT ranges[2][2] = {{'-', '9'}, {'a', 'n'}};
    for (const auto& range : ranges) {
        ABC abc['n' - 'a' + 1];
        if (!::GetCharABCWidthsA(dc, range[0], range[1], abc))
            return m;
        for (UINT c = range[0]; c <= range[1]; ++c) {
            const ABC& w = abc[c - range[0]];
            m.widths[c] = w.abcA + static_cast<int>(w.abcB) + w.abcC;
            nBeyond = std::max({nBeyond, -w.abcA, -w.abcC});
            nWidest = std::max(nWidest, m.widths[c]);
        }
    }
    m.nHeight = static_cast<int>(tm.tmHeight);
    m.nOverhang = nBeyond + static_cast<int>(tm.tmOverhang);
    m.nWidest = nWidest;
    m.bMeasured = true;
    return m;
}

CRect CMarkerSliderCtrl::MarkerInk(const CSliderPictureKey::Marker& m, bool bLabelled) {
    CRect rc;
    rc.UnionRect(&m.rcBody, &m.rcLeftPoint);
    rc.UnionRect(&rc, &m.rcRightPoint);
    if (!bLabelled)
        return rc;
    // Measured by the composition the picture was made with; unmeasured,
    // the bounds reach over every column. Only the columns count here.
    const CLabelBounds bounds(m_LabelMetrics, m_rcChannel.bottom, m_rcClient.bottom,
                              scale::LabelRow(m_rcChannel.bottom, m_rcClient.bottom));
    const CRect rcLabel = bounds.Bounds(PaintedColumn(m.fValue), m.fValue, TextDecimals());
    rc.UnionRect(&rc, &rcLabel);
    return rc;
}
