#include "slider/marker_slider_ctrl.h"

#include "framework/core/exceptions.h"
#include "model/band_colors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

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

// Where a tick line with its label (bottom edge on the label row, centred
// on the line's column) can leave ink, from the advance widths of the label
// font and the most any glyph reaches beyond its advance. Without those
// measures the bounds are far wider than any window, so nothing is left out.
class CLabelBounds {
public:
    CLabelBounds(const CLabelMetrics& metrics, int nTop, int nTickRow, int nLabelRow)
        : m_m(metrics), m_nTop(nTop), m_nTickRow(nTickRow), m_nLabelRow(nLabelRow) {}

    // The same before the text is made: as wide as the longest text the
    // value can have, in the widest glyph a value text uses.
    CRect Bounds(int x, float v, int nDecimals) const {
        int nLength = 4; // "-inf", "-nan"
        if (std::isfinite(v)) {
            // A sign, the digits before the point (one more when rounding
            // carries, and one to spare) and, with decimals, the point and
            // the decimals.
            const double a = std::fabs(static_cast<double>(v)) + 1.0;
            int nDigits = 1;
            for (double p = 10.0; a >= p && nDigits < 40; p *= 10.0)
                ++nDigits;
            nLength = 2 + nDigits + (nDecimals > 0 ? nDecimals + 1 : 0);
        }
        return Around(x, static_cast<long long>(nLength) * m_m.nWidest);
    }

    CRect Bounds(int x, const CString& strLabel) const {
        long long width = 0;
        for (int i = 0; i < strLabel.GetLength(); ++i)
            width += m_m.widths[static_cast<unsigned char>(strLabel[i])];
        return Around(x, width);
    }

private:
    // A text nWidth wide centred on x: half the text, the overhang and a
    // column for the centring's rounding, on either side.
    CRect Around(int x, long long width) const {
        const long long half =
            std::min<long long>(width / 2 + m_m.nOverhang + 2, scale::kColumnMax);
        const int nHalf = static_cast<int>(half);
        return CRect(x - nHalf, std::min(m_nTop, m_nLabelRow - m_m.nHeight - 1), x + nHalf + 1,
                     std::max(m_nTickRow, m_nLabelRow + 1));
    }

    const CLabelMetrics& m_m;
    int m_nTop;
    int m_nTickRow;
    int m_nLabelRow;
};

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

// A plain RGB colour (no palette index), which GDI writes as it is.
bool IsPlainColor(COLORREF cr) {
    return (cr & 0xFF000000) == 0;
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
        for (const auto& [nColumn, fValue] : labels) {
            const CString strLabel = FormatValue(fValue);
            const std::pair<int, CString> label(nColumn, strLabel);
            if (std::find(drawn.begin(), drawn.end(), label) != drawn.end())
                continue;
            drawn.push_back(label);
            const int a = m_Frame.AlongToClient(nColumn);
            if (m_Frame.bVertical) {
                const int nTop = nCell < CLabelMetrics::kUnknown
                                     ? std::clamp(a - nCell / 2, 0, std::max(0, cy - nCell))
                                     : a;
                shown.TextOut(bMirrored ? cx - side.nLabelLeft : side.nLabelLeft, nTop, strLabel);
            } else {
                shown.TextOut(bMirrored ? cx - a : a, nLabelRow, strLabel);
            }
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
