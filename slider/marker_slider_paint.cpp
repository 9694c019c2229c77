#include "slider/marker_slider_ctrl.h"

#include "framework/exceptions.h"

namespace {

// Draws a tick line from the channel bottom down to the row above T.
void DrawTick(CDC& dc, int x, int nTop, int nTickRow) {
    dc.MoveTo(x, nTop);
    dc.LineTo(x, nTickRow);
}

} // namespace

void CMarkerSliderCtrl::OnPaint() {
    // A paint that cannot begin, or a pen that cannot be made, ends the
    // handler with nothing drawn; the exception never leaves the message.
    try {
        CPaintDC dc(this);
        if (!m_bLayoutValid)
            RecalcLayout();

        // Declared before the pen so that they are released after it.
        CDC memDC;
        CBitmap bitmap;
        CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));

        if (memDC.CreateCompatibleDC(&dc) &&
            bitmap.CreateCompatibleBitmap(&dc, m_rcClient.Width(), m_rcClient.Height())) {
            CDCObjectSelector selectBitmap(memDC, &bitmap);
            if (selectBitmap.Succeeded()) {
                DrawSlider(memDC, linePen);
                CRect rcClip;
                dc.GetClipBox(&rcClip);
                dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &memDC,
                          rcClip.left, rcClip.top, SRCCOPY);
                return;
            }
        }
        // No off-screen buffer: the same picture straight onto the screen.
        DrawSlider(dc, linePen);
    } catch (CResourceException* e) {
        e->Delete();
    }
}

void CMarkerSliderCtrl::DrawSlider(CDC& dc, CPen& linePen) {
    CDCObjectSelector selectNullPen(dc, NULL_PEN);

    dc.FillSolidRect(&m_rcClient, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(&m_rcChannel, ::GetSysColor(COLOR_WINDOW));
    CRect rcEdge(m_rcChannel);
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
    if (m_bFocus)
        dc.DrawFocusRect(&m_rcClient);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CDCObjectSelector selectFont(dc, &m_Font);

    const int nTickTop = m_rcChannel.bottom;
    const int nTickRow = scale::TickRow(m_rcChannel.bottom, m_rcClient.bottom);
    const int nLabelRow = scale::LabelRow(m_rcChannel.bottom, m_rcClient.bottom);
    {
        CDCObjectSelector selectLinePen(dc, &linePen);
        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);

        // The scale: its ticks are bounded and always show both ends.
        for (const scale::ScaleTick& tick :
             scale::ScaleTicks(m_fMin, m_fMax, m_nTicStep, m_rcTrack.Width())) {
            const int x = ValueToColumn(scale::ColumnUse::Painting, tick.fValue);
            DrawTick(dc, x, nTickTop, nTickRow);
            if (tick.bLabel)
                dc.TextOut(x, nLabelRow, FormatValue(tick.fValue));
        }

        // A line and a label under every marker but the dragged one, whose
        // value the tip shows.
        for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
            const auto* pMarker = static_cast<const CSliderMarker*>(m_Markers.GetNext(pos));
            if (pMarker == m_pTrackMarker)
                continue;
            const int x = ValueToColumn(scale::ColumnUse::Painting, pMarker->m_fValue);
            DrawTick(dc, x, nTickTop, nTickRow);
            dc.TextOut(x, nLabelRow, FormatValue(pMarker->m_fValue));
        }
    }

    if (m_bShowColors) {
        // Bands run between neighbours in list order. Each is kept inside the
        // channel's interior, and one whose right edge is not right of its
        // left edge (a list out of value order) is skipped.
        CRect rcStrip(m_rcChannel);
        rcStrip.InflateRect(-2, -2);
        CRect rcBand(rcStrip);
        rcBand.left = ValueToColumn(scale::ColumnUse::Painting, m_fMin);
        const auto fillBand = [&](int nIndex) {
            CRect rcDraw;
            if (rcBand.right > rcBand.left && rcDraw.IntersectRect(&rcBand, &rcStrip))
                dc.FillSolidRect(&rcDraw, GetBandColor(nIndex));
        };
        int nBand = 0;
        for (POSITION pos = m_Markers.GetHeadPosition(); pos; ++nBand) {
            const auto* pMarker = static_cast<const CSliderMarker*>(m_Markers.GetNext(pos));
            const double fColumn = static_cast<double>(pMarker->m_rcLeftPoint.left) +
                                   static_cast<double>(kMarkerHalfWidth);
            rcBand.right = scale::ColumnToInt(RoundTo(static_cast<float>(fColumn), 0));
            fillBand(nBand);
            rcBand.left = pMarker->m_rcLeftPoint.right;
        }
        rcBand.right = scale::ScaleEndColumn(GetAxis());
        fillBand(nBand);
    }

    // The marker shapes: a raised box over the channel narrowing to a point.
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        auto* pMarker = static_cast<CSliderMarker*>(m_Markers.GetNext(pos));
        CRect rcBody(pMarker->m_rcBody);
        CRect rcLeft(pMarker->m_rcLeftPoint);
        CRect rcRight(pMarker->m_rcRightPoint);
        dc.DrawEdge(&rcBody, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
        dc.DrawEdge(&rcLeft, EDGE_RAISED, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE);
        dc.DrawEdge(&rcRight, EDGE_RAISED, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE);
    }
}
