#include "slider/marker_slider_ctrl.h"

#include "framework/core/exceptions.h"
#include "slider/label_bounds.h"
#include "model/band_colors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

using sliderdraw::CLabelBounds;
using sliderdraw::IsPlainColor;

namespace {

// How the lines are drawn: one pixel wide with the DC's pen, or wider as
// a fill of nWidth columns from x - (nWidth - 1) / 2.
struct LineStyle {
    int nWidth = 1;
    COLORREF clr = 0;
};

// Draws a tick line from the channel bottom down to the row above T.
void DrawTick(CDC& dc, const LineStyle& line, int x, int nTop, int nTickRow) {
    if (line.nWidth <= 1) {
        dc.MoveTo(x, nTop);
        dc.LineTo(x, nTickRow);
    } else if (nTickRow > nTop) {
        dc.FillSolidRect(x - (line.nWidth - 1) / 2, nTop, line.nWidth, nTickRow - nTop, line.clr);
    }
}

// The pixels of a surface dc draws on, when drawing there may go straight to
// them: nothing but a plain rectangle clips it (rcClipBox, of that kind of
// region) and its origin is the surface's. pClip then receives that
// rectangle within the surface.
CMemorySurface* PixelTarget(CDC& dc, int nClipKind, const CRect& rcClipBox, CRect* pClip) {
    auto* pSurface = dynamic_cast<CMemorySurface*>(&dc);
    if (pSurface == nullptr || pSurface->IsEmpty())
        return nullptr;
    POINT org = {0, 0};
    if (!::GetViewportOrgEx(dc, &org) || org.x != 0 || org.y != 0 || !::GetWindowOrgEx(dc, &org) ||
        org.x != 0 || org.y != 0 || ::GetGraphicsMode(dc) != GM_COMPATIBLE ||
        ::GetMapMode(dc) != MM_TEXT)
        return nullptr;
    if (nClipKind != SIMPLEREGION)
        return nullptr;
    const CRect rcSurface(0, 0, pSurface->Width(), pSurface->Height());
    pClip->IntersectRect(&rcClipBox, &rcSurface);
    return pSurface;
}

void FillPixels(CMemorySurface& surface, const CRect& rc, COLORREF cr) {
    DWORD* pBits = surface.Bits();
    const DWORD dw = CMemorySurface::PixelOf(cr);
    for (int y = rc.top; y < rc.bottom; ++y)
        std::fill_n(pBits + static_cast<size_t>(y) * surface.Width() + rc.left, rc.Width(), dw);
}

bool SameShape(const CSliderMarker& a, const CSliderMarker& b) {
    return ::EqualRect(&a.m_rcBody, &b.m_rcBody) &&
           ::EqualRect(&a.m_rcLeftPoint, &b.m_rcLeftPoint) &&
           ::EqualRect(&a.m_rcRightPoint, &b.m_rcRightPoint);
}

bool Meets(const CRect& rc, const CRect& rcClip) {
    CRect rcCommon;
    return rcCommon.IntersectRect(&rc, &rcClip) != FALSE;
}

bool MeetsShape(const CSliderMarker& marker, const CRect& rcClip) {
    return Meets(marker.m_rcBody, rcClip) || Meets(marker.m_rcLeftPoint, rcClip) ||
           Meets(marker.m_rcRightPoint, rcClip);
}

// Where a part of the drawing goes on dc: its clip box, and the surface's
// pixels within it when drawing may go straight to them (GDI's queue
// flushed first, so that the two never cross).
struct DrawTarget {
    explicit DrawTarget(CDC& dc) {
        const int nClipKind = dc.GetClipBox(&rcClip);
        pPixels = PixelTarget(dc, nClipKind, rcClip, &rcPixels);
        if (pPixels != nullptr)
            ::GdiFlush();
    }
    // A surface within a rectangle: its pixels there, with no question to
    // the DC.
    explicit DrawTarget(CClippedSurface& target)
        : rcClip(target.Clip()), rcPixels(target.Clip()), pPixels(&target.Surface()) {
        ::GdiFlush();
    }
    CRect rcClip;
    CRect rcPixels;
    CMemorySurface* pPixels = nullptr;
};

// The column where the band before a marker ends: the marker's column, a
// whole number, which the rounding keeps as it is wherever a float holds it
// exactly (so most markers take no rounding).
int BandEndAt(const RECT& rcLeftPoint, int nHalfWidth) {
    const long long nColumn = static_cast<long long>(rcLeftPoint.left) + nHalfWidth;
    constexpr long long kExactFloat = 1LL << 24;
    if (nColumn >= -kExactFloat && nColumn <= kExactFloat)
        return static_cast<int>(nColumn);
    return scale::ColumnToInt(scale::RoundTo(static_cast<float>(nColumn), 0));
}

// Fills bands one at a time as the composition does: each kept inside the
// channel's interior and passed over when it has no width (a list out of
// value order) or lies beside the clip box; disabled, washed out towards the
// face colour; on a surface's own pixels a run of one value per row, the
// value GDI's fill would write.
template <class ColorOf> class CBandFill {
public:
    CBandFill(CDC& dc, const CRect& rcChannel, bool bEnabled, ColorOf colorOf)
        : CBandFill(&dc, nullptr, DrawTarget(dc), rcChannel, bEnabled, colorOf) {}
    CBandFill(CClippedSurface& target, const CRect& rcChannel, bool bEnabled, ColorOf colorOf)
        : CBandFill(nullptr, &target, DrawTarget(target), rcChannel, bEnabled, colorOf) {}

    // Band nIndex from column nLeft to nRight.
    void Fill(int nIndex, int nLeft, int nRight) const {
        // Most bands of many lie beside the clip box.
        const CRect& rcClip = m_target.rcClip;
        if (nRight <= rcClip.left || nLeft >= rcClip.right || nRight <= nLeft)
            return;
        const CRect rcBand(nLeft, m_rcStrip.top, nRight, m_rcStrip.bottom);
        CRect rcDraw;
        if (!(rcDraw.IntersectRect(&rcBand, &m_rcStrip) && Meets(rcDraw, rcClip)))
            return;
        const COLORREF cr =
            m_bEnabled ? m_colorOf(nIndex) : band_colors::Disabled(m_colorOf(nIndex), m_clrFace);
        CRect rcFill;
        if (m_target.pPixels == nullptr || !IsPlainColor(cr))
            (m_pClipped ? m_pClipped->Gdi() : *m_pDC).FillSolidRect(&rcDraw, cr);
        else if (rcFill.IntersectRect(&rcDraw, &m_target.rcPixels))
            FillPixels(*m_target.pPixels, rcFill, cr);
    }

private:
    // GDI draws through pDC, or through pClipped's clip once it is needed.
    CBandFill(CDC* pDC, CClippedSurface* pClipped, const DrawTarget& target, const CRect& rcChannel,
              bool bEnabled, ColorOf colorOf)
        : m_pDC(pDC), m_pClipped(pClipped), m_target(target), m_rcStrip(rcChannel),
          m_bEnabled(bEnabled), m_colorOf(colorOf), m_clrFace(::GetSysColor(COLOR_BTNFACE)) {
        m_rcStrip.InflateRect(-2, -2);
    }

    CDC* m_pDC;
    CClippedSurface* m_pClipped;
    DrawTarget m_target;
    CRect m_rcStrip;
    bool m_bEnabled;
    ColorOf m_colorOf;
    COLORREF m_clrFace;
};

} // namespace

bool CMarkerSliderCtrl::PaintsAsComposed() const {
    return m_Frame.IsIdentity() && !Mirrored();
}

bool CMarkerSliderCtrl::Mirrored() const {
    return m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void CMarkerSliderCtrl::PaintFramed(CDC& dc) {
    CRect rcShown;
    GetClientRect(&rcShown);
    const int cx = rcShown.Width();
    const int cy = rcShown.Height();
    const int fx = m_rcClient.Width();
    const int fy = m_rcClient.Height();
    if (cx <= 0 || cy <= 0 || fx <= 0 || fy <= 0 || m_rcClient.left != 0 || m_rcClient.top != 0)
        return;
    CMemorySurface framed(fx, fy);
    CMemorySurface shown(cx, cy);
    if (!framed.IsValid() || !shown.IsValid())
        return;

    // The picture in the axis frame, its labels left out.
    std::vector<std::pair<int, float>> labels;
    struct Collecting {
        std::vector<std::pair<int, float>>*& pLabels;
        ~Collecting() { pLabels = nullptr; }
    } collecting{m_pFramedLabels};
    m_pFramedLabels = &labels;
    {
        CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        DrawSlider(framed, linePen);
    }
    m_pFramedLabels = nullptr;

    // Turned onto the client, pixel by pixel; laid out right to left, the
    // client's columns are mirrored too, as the window system would mirror
    // the picture, so that the labels can be drawn upright afterwards.
    const bool bMirrored = Mirrored();
    const DWORD* pFrom = framed.Pixels();
    DWORD* pTo = shown.Pixels();
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const CPoint pt = m_Frame.ToFrame(CPoint(bMirrored ? cx - 1 - x : x, y));
            pTo[static_cast<std::size_t>(y) * cx + x] =
                pt.x >= 0 && pt.x < fx && pt.y >= 0 && pt.y < fy
                    ? pFrom[static_cast<std::size_t>(pt.y) * fx + pt.x]
                    : 0;
        }
    }

    // The labels, upright: beside a vertical axis, their left edges past
    // the ticks and their middles on their values' rows (kept within the
    // client's height); under a horizontal one as on any slider.
    {
        CDCObjectSelector selectFont(shown, &m_Font);
        shown.SetBkMode(TRANSPARENT);
        shown.SetTextColor(::GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const int nCell = LabelMetrics(shown).nHeight;
        const axisframe::SideScale side =
            axisframe::SideScaleAt(m_rcChannel.bottom, m_rcThumb.bottom, m_Metrics.nDpi);
        const int nLabelRow = scale::LabelRow(m_rcChannel.bottom, m_rcClient.bottom);
        const UINT nSide = bMirrored ? TA_RIGHT : TA_LEFT;
        shown.SetTextAlign(m_Frame.bVertical ? nSide | TA_TOP : TA_BOTTOM | TA_CENTER);
        std::vector<std::pair<int, CString>> drawn;
        std::vector<std::pair<int, std::wstring>> drawnHost;
        for (const auto& [nColumn, fValue] : labels) {
            const std::wstring* pHost = HostLabelText(fValue);
            const CString strLabel = pHost ? CString() : FormatValue(fValue);
            if (pHost) {
                const std::pair<int, std::wstring> label(nColumn, *pHost);
                if (std::find(drawnHost.begin(), drawnHost.end(), label) != drawnHost.end())
                    continue;
                drawnHost.push_back(label);
            } else {
                const std::pair<int, CString> label(nColumn, strLabel);
                if (std::find(drawn.begin(), drawn.end(), label) != drawn.end())
                    continue;
                drawn.push_back(label);
            }
            const int a = m_Frame.AlongToClient(nColumn);
            int x = bMirrored ? cx - a : a;
            int y = nLabelRow;
            if (m_Frame.bVertical) {
                x = bMirrored ? cx - side.nLabelLeft : side.nLabelLeft;
                y = nCell < CLabelMetrics::kUnknown
                        ? std::clamp(a - nCell / 2, 0, std::max(0, cy - nCell))
                        : a;
            }
            if (pHost)
                ::TextOutW(shown.GetSafeHdc(), x, y, pHost->c_str(),
                           static_cast<int>(pHost->size()));
            else
                shown.TextOut(x, y, strLabel);
        }
    }
    ::GdiFlush();
    // Mirrored already: copied as it is, not mirrored again by the DC.
    const DWORD dwLayout = bMirrored ? ::SetLayout(dc.GetSafeHdc(), 0) : 0;
    dc.BitBlt(0, 0, cx, cy, &shown, 0, 0, SRCCOPY);
    if (bMirrored && dwLayout != GDI_ERROR)
        ::SetLayout(dc.GetSafeHdc(), dwLayout);
}

void CMarkerSliderCtrl::GetPictureInputs(CSliderPictureKey& key) const {
    key.rcClient = m_rcClient;
    key.rcChannel = m_rcChannel;
    key.rcTrack = m_rcTrack;
    key.rcThumb = m_rcThumb;
    key.fMin = m_fMin;
    key.fMax = m_fMax;
    key.nTicStep = m_nTicStep;
    key.bIntegers = m_bIntegers;
    key.nDecimals = TextDecimals();
    key.nHostTexts = m_nHostTexts;
    key.fTickStep = m_fTickStep;
    key.bShowColors = m_bShowColors;
    key.bFocus = m_bFocus;
    key.bEnabled = IsWindowEnabled() != FALSE;
    key.hFont = LabelFont().GetSafeHandle();
    const bool bSolid = m_lbBack.lbStyle == BS_SOLID;
    key.nBackStyle = m_lbBack.lbStyle;
    key.clrBack = m_lbBack.lbColor;
    key.hBackBrush = bSolid ? NULL : m_hBackBrush;
    key.backHatch = bSolid ? 0 : m_lbBack.lbHatch;
    key.sysColors.clear();
    for (int nColor : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNTEXT, COLOR_3DDKSHADOW,
                       COLOR_3DHILIGHT, COLOR_3DLIGHT, COLOR_3DSHADOW, COLOR_GRAYTEXT})
        key.sysColors.push_back(::GetSysColor(nColor));
    key.bandColors.clear();
    if (m_bShowColors && m_Colors.GetSize() > 0)
        key.bandColors.assign(m_Colors.GetData(), m_Colors.GetData() + m_Colors.GetSize());
    key.markers.clear();
    key.nTracked = -1;
    key.nRevision = m_Markers.Revision();
}

namespace {

CSliderPictureKey::Marker EntryOf(const CSliderMarker& m) {
    return {m.m_fValue, m.m_rcBody, m.m_rcLeftPoint, m.m_rcRightPoint};
}

} // namespace

void CMarkerSliderCtrl::GetPictureKey(CSliderPictureKey& key) const {
    GetPictureInputs(key);
    key.markers.reserve(static_cast<size_t>(m_Markers.GetCount()));
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (pMarker == m_pTrackMarker)
            key.nTracked = static_cast<int>(key.markers.size());
        key.markers.push_back(EntryOf(*pMarker));
    }
}

void CMarkerSliderCtrl::GetStepKey(CSliderStepKey& step) const {
    GetPictureInputs(step.inputs);
    step.nMarkers = static_cast<size_t>(m_Markers.GetCount());
    // Found at the press, and found again only once the list changed.
    if (m_pTrackMarker)
        step.inputs.nTracked = m_Markers.IndexOf(m_pTrackMarker);
    if (step.inputs.nTracked >= 0)
        step.tracked = EntryOf(*m_pTrackMarker);
}

void CMarkerSliderCtrl::DrawSlider(CDC& dc, CPen& linePen) {
    DrawBackground(dc);
    DrawScale(dc, linePen, LabelDrawing::Text);
    DrawBands(dc);
    DrawShapes(dc, 0, GetMarkerCount());
}

bool CMarkerSliderCtrl::AskBackground(CDC& dc) {
    // As the native trackbar asks: the parent may colour the DC and returns
    // the brush of the background.
    HBRUSH hBrush = NULL;
    if (const HWND hParent = ::GetParent(m_hWnd)) {
        const CLifeline::Witness life = Watch();
        const int nSaved = dc.SaveDC();
        hBrush = reinterpret_cast<HBRUSH>(::SendMessageA(hParent, WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                         reinterpret_cast<LPARAM>(m_hWnd)));
        if (!life.Alive())
            return false;
        dc.RestoreDC(nSaved);
        if (!m_hWnd)
            return false;
    }
    // No brush, or a hollow one (nothing the composition can show through):
    // the face colour, as before.
    LOGBRUSH lb = {BS_NULL, 0, 0};
    if (!hBrush || ::GetObjectType(hBrush) != OBJ_BRUSH ||
        ::GetObjectA(hBrush, sizeof lb, &lb) != sizeof lb || lb.lbStyle == BS_NULL)
        lb = {BS_NULL, 0, 0};
    m_lbBack = lb;
    m_hBackBrush = lb.lbStyle == BS_NULL ? NULL : hBrush;
    return true;
}

void CMarkerSliderCtrl::FillBackground(CDC& dc) const {
    if (m_lbBack.lbStyle == BS_SOLID)
        dc.FillSolidRect(&m_rcClient, m_lbBack.lbColor);
    else if (m_hBackBrush && ::GetObjectType(m_hBackBrush) == OBJ_BRUSH)
        ::FillRect(dc.GetSafeHdc(), &m_rcClient, m_hBackBrush);
    else
        dc.FillSolidRect(&m_rcClient, ::GetSysColor(COLOR_BTNFACE));
}

void CMarkerSliderCtrl::DrawBackground(CDC& dc) {
    CDCObjectSelector selectNullPen(dc, NULL_PEN);
    FillBackground(dc);
    dc.FillSolidRect(&m_rcChannel, ::GetSysColor(COLOR_WINDOW));
    CRect rcEdge(m_rcChannel);
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
    if (m_bFocus)
        dc.DrawFocusRect(&m_rcClient);
}

void CMarkerSliderCtrl::DrawScale(CDC& dc, CPen& linePen, LabelDrawing labels) {
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CDCObjectSelector selectNullPen(dc, NULL_PEN);

    // Disabled, the scale, the lines and the labels are grey.
    const bool bEnabled = IsWindowEnabled() != FALSE;
    dc.SetBkMode(TRANSPARENT);
    const COLORREF clrText = ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    dc.SetTextColor(clrText);
    CDCObjectSelector selectFont(dc, &LabelFont());
    LineStyle line;
    line.nWidth = m_Metrics.nLineWidth;
    line.clr = ::GetSysColor(bEnabled ? COLOR_3DDKSHADOW : COLOR_GRAYTEXT);
    CPen disabledPen;
    CPen* pLinePen = &linePen;
    if (!bEnabled && disabledPen.CreatePen(PS_SOLID, 1, line.clr))
        pLinePen = &disabledPen;

    const int nTickTop = m_rcChannel.bottom;
    const int nLabelRow = scale::LabelRow(m_rcChannel.bottom, m_rcClient.bottom);
    // The highest row a label's ink reaches: below its internal leading.
    const CLabelMetrics& metrics = LabelMetrics(dc);
    const int nLabelTop =
        metrics.nInkHeight != CLabelMetrics::kUnknown ? nLabelRow - metrics.nInkHeight : nLabelRow;
    // Beside a vertical axis the ticks end just past the markers' points,
    // and the labels (drawn by PaintFramed) follow them.
    const int nTickRow =
        m_Frame.bVertical
            ? axisframe::SideScaleAt(m_rcChannel.bottom, m_rcThumb.bottom, m_Metrics.nDpi).nTickEnd
            : scale::TickRowAt(m_rcChannel.bottom, m_rcClient.bottom, nLabelTop, m_Metrics);
    const CLabelBounds labelBounds(metrics, nTickTop, nTickRow, nLabelRow);
    // Kept renderings go onto a surface's own pixels.
    std::optional<DrawTarget> pixels;
    if (labels == LabelDrawing::Kept)
        pixels.emplace(dc);
    const bool bStamps = pixels && pixels->pPixels != nullptr && m_LabelStamps.Begin(dc, clrText);
    // Ticks go onto those pixels too while they are what GDI would write: a
    // plain colour copied, by a fill or a solid pen one pixel wide.
    bool bPixelTicks =
        bStamps && nTickRow >= nTickTop && IsPlainColor(line.clr) && ::GetROP2(dc) == R2_COPYPEN;
    if (bPixelTicks && line.nWidth <= 1) {
        LOGPEN lp = {};
        bPixelTicks = pLinePen->GetSafeHandle() != NULL &&
                      ::GetObjectA(pLinePen->GetSafeHandle(), sizeof lp, &lp) == sizeof lp &&
                      lp.lopnStyle == PS_SOLID && lp.lopnWidth.x <= 1 && lp.lopnColor == line.clr;
    }
    // GDI's queue is flushed before the pixels are written after GDI drew.
    bool bGdiDrew = false;
    const auto flushGdi = [&] {
        if (std::exchange(bGdiDrew, false))
            ::GdiFlush();
    };
    const auto drawTick = [&](int x) {
        if (!bPixelTicks) {
            DrawTick(dc, line, x, nTickTop, nTickRow);
            bGdiDrew = true;
            return;
        }
        const int nWidth = std::max(line.nWidth, 1);
        const long long left = static_cast<long long>(x) - (nWidth - 1) / 2;
        CRect rcTick(static_cast<int>(std::clamp<long long>(left, INT_MIN / 2, INT_MAX / 2)),
                     nTickTop, 0, nTickRow);
        rcTick.right = static_cast<int>(std::clamp<long long>(
            static_cast<long long>(rcTick.left) + nWidth, INT_MIN / 2, INT_MAX / 2));
        CRect rcFill;
        if (rcFill.IntersectRect(&rcTick, &pixels->rcPixels)) {
            flushGdi();
            FillPixels(*pixels->pPixels, rcFill, line.clr);
        }
    };
    // Many markers on one column share a text: a tick and label the same as
    // the last ones looked at are passed over, since either they were drawn
    // and nothing has been drawn since (drawn again they change nothing) or
    // they lay beside the clip box. A tick the same as the last one drawn
    // is passed over too while the labels drawn since keep clear of its rows.
    int xSeen = 0;
    const CLabelStamps::Label* pSeen = nullptr; // null once anything else was drawn
    int xTick = 0;
    bool bTickStands = false; // the last tick drawn, at xTick, is as it was drawn
    const auto clearOfTicks = [&](const CLabelStamps::Label& label) {
        return label.nTop >= label.nBottom ||
               static_cast<long long>(nLabelRow) + label.nTop >= nTickRow ||
               static_cast<long long>(nLabelRow) + label.nBottom <= nTickTop;
    };
    const auto drawnByGdi = [&] {
        pSeen = nullptr;
        bTickStands = false;
        bGdiDrew = true;
    };
    {
        CDCObjectSelector selectLinePen(dc, pLinePen);
        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);

        // A tick line with the value's label under it. The text is made only
        // when the widest text the value can have reaches the clip box.
        const auto drawLabelledTick = [&](int x, float v) {
            // Composed in the axis frame: the tick now, the label once the
            // picture is turned onto the client.
            if (m_pFramedLabels) {
                drawnByGdi();
                DrawTick(dc, line, x, nTickTop, nTickRow);
                m_pFramedLabels->emplace_back(x, v);
                return;
            }
            // The host's own text, in the W calls (any character).
            if (const std::wstring* pHost = HostLabelText(v)) {
                SIZE size = {};
                const int nLength = static_cast<int>(pHost->size());
                ::GetTextExtentPoint32W(dc.GetSafeHdc(), pHost->c_str(), nLength, &size);
                if (!Meets(labelBounds.BoundsOfWidth(x, size.cx), rcClip))
                    return;
                pSeen = nullptr;
                drawnByGdi();
                DrawTick(dc, line, x, nTickTop, nTickRow);
                ::TextOutW(dc.GetSafeHdc(), x, nLabelRow, pHost->c_str(), nLength);
                return;
            }
            if (pSeen != nullptr && x == xSeen && CLabelStamps::Covers(*pSeen, v))
                return;
            if (!Meets(labelBounds.Bounds(x, v, TextDecimals()), rcClip))
                return;
            if (const CLabelStamps::Label* pLabel =
                    bStamps ? m_LabelStamps.Find(v, TextDecimals()) : nullptr) {
                const bool bSame = pLabel == pSeen && x == xSeen;
                xSeen = x;
                pSeen = pLabel;
                if (bSame || !Meets(labelBounds.Bounds(x, pLabel->strText), rcClip))
                    return;
                if (!(bTickStands && x == xTick))
                    drawTick(x);
                xTick = x;
                bTickStands = clearOfTicks(*pLabel);
                flushGdi();
                m_LabelStamps.Draw(*pLabel, *pixels->pPixels, pixels->rcPixels, x, nLabelRow);
                return;
            }
            const CString strLabel = FormatValue(v);
            if (!Meets(labelBounds.Bounds(x, strLabel), rcClip))
                return;
            drawnByGdi();
            DrawTick(dc, line, x, nTickTop, nTickRow);
            dc.TextOut(x, nLabelRow, strLabel);
        };

        // The scale: every tick up to max, and both ends shown.
        scale::PaintedScaleTicks ticks(GetAxis(), m_nTicStep, m_fTickStep);
        for (scale::ScaleTick tick; ticks.Next(tick);) {
            const int x = tick.nColumn;
            if (tick.bLabel) {
                drawLabelledTick(x, tick.fValue);
            } else if (Meets(CRect(x - line.nWidth / 2, nTickTop, x + line.nWidth, nTickRow),
                             rcClip)) {
                drawnByGdi();
                DrawTick(dc, line, x, nTickTop, nTickRow);
            }
        }

        // A line and a label under every marker but the dragged one, whose
        // value the tip shows.
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
            const CSliderMarker* pMarker = m_Markers.GetNext(pos);
            if (pMarker != m_pTrackMarker)
                drawLabelledTick(PaintedColumn(pMarker->m_fValue), pMarker->m_fValue);
        }
    }
}

void CMarkerSliderCtrl::DrawBands(CDC& dc) {
    if (!m_bShowColors)
        return;
    // Bands run between neighbours in list order.
    const auto colorOf = [this](int nIndex) { return GetBandColor(nIndex); };
    const CBandFill<decltype(colorOf)> fill(dc, m_rcChannel, IsWindowEnabled() != FALSE, colorOf);
    int nLeft = PaintedColumn(m_fMin);
    int nBand = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos; ++nBand) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        fill.Fill(nBand, nLeft, BandEndAt(pMarker->m_rcLeftPoint, m_nMarkerHalfWidth));
        nLeft = pMarker->m_rcLeftPoint.right;
    }
    fill.Fill(nBand, nLeft, scale::ScaleEndColumn(GetAxis()));
}

void CMarkerSliderCtrl::DrawBandRuns(CClippedSurface& target, const CSliderPictureKey& key,
                                     const std::vector<bands::BandRun>& runs) {
    if (!m_bShowColors || runs.empty())
        return;
    const auto colorOf = [this](int nIndex) { return GetBandColor(nIndex); };
    const CBandFill<decltype(colorOf)> fill(target, m_rcChannel, IsWindowEnabled() != FALSE,
                                            colorOf);
    const int n = static_cast<int>(key.markers.size());
    for (const bands::BandRun& run : runs)
        for (int i = std::max(run.nFirst, 0); i < run.nEnd && i <= n; ++i) {
            const int nLeft = i == 0 ? PaintedColumn(m_fMin)
                                     : key.markers[static_cast<size_t>(i - 1)].rcLeftPoint.right;
            const int nRight = i == n ? scale::ScaleEndColumn(GetAxis())
                                      : BandEndAt(key.markers[static_cast<size_t>(i)].rcLeftPoint,
                                                  m_nMarkerHalfWidth);
            fill.Fill(i, nLeft, nRight);
        }
}

void CMarkerSliderCtrl::GetBandEdges(const CSliderPictureKey& key, bands::BandEdges& edges) const {
    edges.ends.clear();
    edges.begins.clear();
    for (const CSliderPictureKey::Marker& m : key.markers) {
        edges.ends.push_back(BandEndAt(m.rcLeftPoint, m_nMarkerHalfWidth));
        edges.begins.push_back(m.rcLeftPoint.right);
    }
}

void CMarkerSliderCtrl::DrawShapes(CDC& dc, int nFirst, int nEnd) {
    CDCObjectSelector selectNullPen(dc, NULL_PEN);
    // The marker shapes: a raised box over the channel narrowing to a point;
    // flat, in the shadow colour, while the slider is disabled.
    const UINT nFlat = IsWindowEnabled() ? 0 : BF_FLAT;
    // On a surface's own pixels every shape of the usual geometry is a copy
    // of one drawn once (m_ShapeStamp): the same edges, moved.
    const DrawTarget target(dc);
    m_ShapeStamp.Begin();
    // A marker with the same rectangles as the next one drawn is painted
    // over by it, pixel for pixel, and is passed over.
    int nIndex = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos && nIndex < nEnd; ++nIndex) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (nIndex < nFirst)
            continue;
        if (pos && nIndex + 1 < nEnd && SameShape(*pMarker, *m_Markers.GetAt(pos)))
            continue;
        if (!StampShape(target.rcClip, target.pPixels, target.rcPixels, *pMarker, nFlat))
            DrawShape(dc, *pMarker, nFlat);
    }
}

void CMarkerSliderCtrl::DrawMarkerShape(CClippedSurface& target,
                                        const CSliderPictureKey::Marker& m) {
    CSliderMarker marker;
    marker.m_fValue = m.fValue;
    marker.m_rcBody = m.rcBody;
    marker.m_rcLeftPoint = m.rcLeftPoint;
    marker.m_rcRightPoint = m.rcRightPoint;
    const UINT nFlat = IsWindowEnabled() ? 0 : BF_FLAT;
    const DrawTarget pixels(target);
    m_ShapeStamp.Begin();
    if (StampShape(pixels.rcClip, pixels.pPixels, pixels.rcPixels, marker, nFlat))
        return;
    CDC& dc = target.Gdi();
    CDCObjectSelector selectNullPen(dc, NULL_PEN);
    DrawShape(dc, marker, nFlat);
}

bool CMarkerSliderCtrl::StampShape(const CRect& rcClip, CMemorySurface* pPixels,
                                   const CRect& rcPixels, const CSliderMarker& marker, UINT nFlat) {
    return !MeetsShape(marker, rcClip) ||
           (pPixels != nullptr && m_ShapeStamp.Stamp(*pPixels, rcPixels, marker, nFlat));
}

void CMarkerSliderCtrl::DrawShape(CDC& dc, const CSliderMarker& marker, UINT nFlat) {
    CRect rcBody(marker.m_rcBody);
    CRect rcLeft(marker.m_rcLeftPoint);
    CRect rcRight(marker.m_rcRightPoint);
    dc.DrawEdge(&rcBody, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE | nFlat);
    dc.DrawEdge(&rcLeft, EDGE_RAISED, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE | nFlat);
    dc.DrawEdge(&rcRight, EDGE_RAISED, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE | nFlat);
}
