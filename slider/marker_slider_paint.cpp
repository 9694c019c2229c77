#include "slider/marker_slider_ctrl.h"

#include "framework/core/exceptions.h"
#include "model/band_colors.h"

#include <algorithm>
#include <cmath>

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
// on the line's column) can leave ink, from the advance widths of the DC's
// font and the most any glyph reaches beyond its advance. Without those
// measures the bounds are far wider than any window, so nothing is left out.
class CLabelBounds {
public:
    CLabelBounds(CDC& dc, int nTop, int nTickRow, int nLabelRow)
        : m_nTop(nTop), m_nTickRow(nTickRow), m_nLabelRow(nLabelRow) {
        for (INT& w : m_widths)
            w = kUnknown;
        TEXTMETRICA tm;
        if (!::GetTextMetricsA(dc, &tm))
            return;
        m_nHeight = static_cast<int>(tm.tmHeight);
        // Value texts use digits, '-', '.' and the letters of "inf" and
        // "nan": only those are measured, any other character leaves
        // nothing out.
        int nBeyond = 0;
        int nWidest = 0;
        const UINT ranges[2][2] = {{'-', '9'}, {'a', 'n'}};
        for (const auto& range : ranges) {
            ABC abc['n' - 'a' + 1];
            if (!::GetCharABCWidthsA(dc, range[0], range[1], abc))
                return;
            for (UINT c = range[0]; c <= range[1]; ++c) {
                const ABC& m = abc[c - range[0]];
                m_widths[c] = m.abcA + static_cast<int>(m.abcB) + m.abcC;
                nBeyond = std::max({nBeyond, -m.abcA, -m.abcC});
                nWidest = std::max(nWidest, static_cast<int>(m_widths[c]));
            }
        }
        m_nOverhang = nBeyond + static_cast<int>(tm.tmOverhang);
        m_nWidest = nWidest;
    }

    // The same before the text is made: as wide as the longest text the
    // value can have, in the widest glyph a value text uses.
    CRect Bounds(int x, float v, BOOL bIntegers) const {
        int nLength = 4; // "-inf", "-nan"
        if (std::isfinite(v)) {
            // A sign, the digits before the point (one more when rounding
            // carries, and one to spare) and, with decimals, the point and
            // one digit.
            const double a = std::fabs(static_cast<double>(v)) + 1.0;
            int nDigits = 1;
            for (double p = 10.0; a >= p && nDigits < 40; p *= 10.0)
                ++nDigits;
            nLength = 2 + nDigits + (bIntegers ? 0 : 2);
        }
        return Around(x, static_cast<long long>(nLength) * m_nWidest);
    }

    CRect Bounds(int x, const CString& strLabel) const {
        long long width = 0;
        for (int i = 0; i < strLabel.GetLength(); ++i)
            width += m_widths[static_cast<unsigned char>(strLabel[i])];
        return Around(x, width);
    }

private:
    // A text nWidth wide centred on x: half the text, the overhang and a
    // column for the centring's rounding, on either side.
    CRect Around(int x, long long width) const {
        const long long half = std::min<long long>(width / 2 + m_nOverhang + 2, scale::kColumnMax);
        const int nHalf = static_cast<int>(half);
        return CRect(x - nHalf, std::min(m_nTop, m_nLabelRow - m_nHeight - 1), x + nHalf + 1,
                     std::max(m_nTickRow, m_nLabelRow + 1));
    }

    static constexpr int kUnknown = 1 << 16;
    int m_nTop;
    int m_nTickRow;
    int m_nLabelRow;
    int m_nHeight = kUnknown;
    int m_nOverhang = kUnknown;
    int m_nWidest = kUnknown; // the widest glyph of a value text
    INT m_widths[256];
};

bool SameShape(const CSliderMarker& a, const CSliderMarker& b) {
    return ::EqualRect(&a.m_rcBody, &b.m_rcBody) &&
           ::EqualRect(&a.m_rcLeftPoint, &b.m_rcLeftPoint) &&
           ::EqualRect(&a.m_rcRightPoint, &b.m_rcRightPoint);
}

bool Meets(const CRect& rc, const CRect& rcClip) {
    CRect rcCommon;
    return rcCommon.IntersectRect(&rc, &rcClip) != FALSE;
}

} // namespace

void CMarkerSliderCtrl::OnPaint() {
    // A paint that cannot begin, or a pen that cannot be made, ends the
    // handler with nothing drawn; the exception never leaves the message.
    try {
        CPaintDC dc(this);
        if (!m_bLayoutValid) {
            // The owner hears of the markers the layout removes and may
            // destroy the slider then: nothing more is drawn.
            const CLifeline::Witness life = Watch();
            RecalcLayout();
            if (!life.Alive())
                return;
        }

        // Only the clip box reaches the screen.
        CRect rcClip;
        dc.GetClipBox(&rcClip);
        if (const CPictureSurface* pPicture = m_PaintCache.Update(*this)) {
            dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(),
                      &const_cast<CPictureSurface*>(pPicture)->DC(), rcClip.left, rcClip.top,
                      SRCCOPY);
            return;
        }

        // No picture can be kept: composed for this paint alone, off screen,
        // clipped to the clip box, and only that copied to the screen (the
        // composition passes over what lies wholly outside it); without a
        // buffer the same picture goes straight onto the screen.
        // Declared before the pen so that it is released after it.
        CMemoryDC memDC(dc, m_rcClient);
        CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        DrawSlider(memDC.GetDC(), linePen);
    } catch (CResourceException* e) {
        e->Delete();
        // A paint that never began leaves the area invalid; validate it so
        // that the failure does not come back as an endless stream of paints.
        ::ValidateRect(m_hWnd, nullptr);
    }
}

BOOL CMarkerSliderCtrl::OnEraseBkgnd(CDC* /*pDC*/) {
    // The paint covers the whole client: erasing first would only show the
    // background for a moment and cost a fill on the screen.
    return TRUE;
}

void CMarkerSliderCtrl::DropKeptPicture() {
    m_PaintCache.Drop();
}

void CMarkerSliderCtrl::GetPictureKey(CSliderPictureKey& key) const {
    key.rcClient = m_rcClient;
    key.rcChannel = m_rcChannel;
    key.rcTrack = m_rcTrack;
    key.rcThumb = m_rcThumb;
    key.fMin = m_fMin;
    key.fMax = m_fMax;
    key.nTicStep = m_nTicStep;
    key.bIntegers = m_bIntegers;
    key.bShowColors = m_bShowColors;
    key.bFocus = m_bFocus;
    key.bEnabled = IsWindowEnabled() != FALSE;
    key.hFont = m_Font.GetSafeHandle();
    key.sysColors.clear();
    for (int nColor : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNTEXT, COLOR_3DDKSHADOW,
                       COLOR_3DHILIGHT, COLOR_3DLIGHT, COLOR_3DSHADOW, COLOR_GRAYTEXT})
        key.sysColors.push_back(::GetSysColor(nColor));
    key.bandColors.clear();
    if (m_bShowColors) {
        key.bandColors.reserve(static_cast<size_t>(m_Colors.GetSize()));
        for (int i = 0; i < m_Colors.GetSize(); ++i)
            key.bandColors.push_back(m_Colors[i]);
    }
    key.markers.clear();
    key.nTracked = -1;
    key.markers.reserve(static_cast<size_t>(m_Markers.GetCount()));
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (pMarker == m_pTrackMarker)
            key.nTracked = static_cast<int>(key.markers.size());
        key.markers.push_back({pMarker->m_fValue, pMarker->m_rcBody, pMarker->m_rcLeftPoint,
                               pMarker->m_rcRightPoint});
    }
}

void CMarkerSliderCtrl::DrawSlider(CDC& dc, CPen& linePen) {
    DrawBase(dc, linePen);
    DrawBands(dc);
    DrawShapes(dc, 0, GetMarkerCount());
}

// Drawing that lies wholly outside the DC's clip box is left out; what lies
// inside comes out exactly as in a full composition.
void CMarkerSliderCtrl::DrawBase(CDC& dc, CPen& linePen) {
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CDCObjectSelector selectNullPen(dc, NULL_PEN);

    dc.FillSolidRect(&m_rcClient, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(&m_rcChannel, ::GetSysColor(COLOR_WINDOW));
    CRect rcEdge(m_rcChannel);
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
    if (m_bFocus)
        dc.DrawFocusRect(&m_rcClient);

    // Disabled, the scale, the lines and the labels are grey.
    const bool bEnabled = IsWindowEnabled() != FALSE;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CDCObjectSelector selectFont(dc, &m_Font);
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
    TEXTMETRICA tm = {};
    const int nLabelTop = ::GetTextMetricsA(dc, &tm)
                              ? nLabelRow - static_cast<int>(tm.tmHeight - tm.tmInternalLeading)
                              : nLabelRow;
    const int nTickRow =
        scale::TickRowAt(m_rcChannel.bottom, m_rcClient.bottom, nLabelTop, m_Metrics);
    const CLabelBounds labelBounds(dc, nTickTop, nTickRow, nLabelRow);
    {
        CDCObjectSelector selectLinePen(dc, pLinePen);
        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);

        // A tick line with the value's label under it. The text is made only
        // when the widest text the value can have reaches the clip box.
        const auto drawLabelledTick = [&](int x, float v) {
            if (!Meets(labelBounds.Bounds(x, v, m_bIntegers), rcClip))
                return;
            const CString strLabel = FormatValue(v);
            if (!Meets(labelBounds.Bounds(x, strLabel), rcClip))
                return;
            DrawTick(dc, line, x, nTickTop, nTickRow);
            dc.TextOut(x, nLabelRow, strLabel);
        };

        // The scale: every tick up to max, and both ends shown.
        scale::PaintedScaleTicks ticks(GetAxis(), m_nTicStep);
        for (scale::ScaleTick tick; ticks.Next(tick);) {
            const int x = tick.nColumn;
            if (tick.bLabel)
                drawLabelledTick(x, tick.fValue);
            else if (Meets(CRect(x - line.nWidth / 2, nTickTop, x + line.nWidth, nTickRow), rcClip))
                DrawTick(dc, line, x, nTickTop, nTickRow);
        }

        // A line and a label under every marker but the dragged one, whose
        // value the tip shows.
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
            const CSliderMarker* pMarker = m_Markers.GetNext(pos);
            if (pMarker != m_pTrackMarker)
                drawLabelledTick(ValueToColumn(scale::ColumnUse::Painting, pMarker->m_fValue),
                                 pMarker->m_fValue);
        }
    }
}

void CMarkerSliderCtrl::DrawBands(CDC& dc) {
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    if (m_bShowColors) {
        // Bands run between neighbours in list order. Each is kept inside the
        // channel's interior, and one whose right edge is not right of its
        // left edge (a list out of value order) is skipped.
        CRect rcStrip(m_rcChannel);
        rcStrip.InflateRect(-2, -2);
        CRect rcBand(rcStrip);
        rcBand.left = ValueToColumn(scale::ColumnUse::Painting, m_fMin);
        // Disabled, each band is washed out towards the face colour.
        const bool bEnabled = IsWindowEnabled() != FALSE;
        const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
        const auto fillBand = [&](int nIndex) {
            CRect rcDraw;
            if (rcBand.right > rcBand.left && rcDraw.IntersectRect(&rcBand, &rcStrip) &&
                Meets(rcDraw, rcClip))
                dc.FillSolidRect(&rcDraw,
                                 bEnabled ? GetBandColor(nIndex)
                                          : band_colors::Disabled(GetBandColor(nIndex), clrFace));
        };
        int nBand = 0;
        for (POSITION pos = m_Markers.GetHeadPosition(); pos; ++nBand) {
            const CSliderMarker* pMarker = m_Markers.GetNext(pos);
            const double fColumn = static_cast<double>(pMarker->m_rcLeftPoint.left) +
                                   static_cast<double>(m_nMarkerHalfWidth);
            rcBand.right = scale::ColumnToInt(RoundTo(static_cast<float>(fColumn), 0));
            fillBand(nBand);
            rcBand.left = pMarker->m_rcLeftPoint.right;
        }
        rcBand.right = scale::ScaleEndColumn(GetAxis());
        fillBand(nBand);
    }
}

void CMarkerSliderCtrl::DrawShapes(CDC& dc, int nFirst, int nEnd) {
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CDCObjectSelector selectNullPen(dc, NULL_PEN);
    // The marker shapes: a raised box over the channel narrowing to a point;
    // flat, in the shadow colour, while the slider is disabled.
    const UINT nFlat = IsWindowEnabled() ? 0 : BF_FLAT;
    // A marker with the same rectangles as the next one drawn is painted
    // over by it, pixel for pixel, and is passed over.
    int nIndex = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos && nIndex < nEnd; ++nIndex) {
        const CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (nIndex < nFirst)
            continue;
        if (pos && nIndex + 1 < nEnd && SameShape(*pMarker, *m_Markers.GetAt(pos)))
            continue;
        CRect rcBody(pMarker->m_rcBody);
        CRect rcLeft(pMarker->m_rcLeftPoint);
        CRect rcRight(pMarker->m_rcRightPoint);
        if (!Meets(rcBody, rcClip) && !Meets(rcLeft, rcClip) && !Meets(rcRight, rcClip))
            continue;
        dc.DrawEdge(&rcBody, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE | nFlat);
        dc.DrawEdge(&rcLeft, EDGE_RAISED, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE | nFlat);
        dc.DrawEdge(&rcRight, EDGE_RAISED, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE | nFlat);
    }
}
