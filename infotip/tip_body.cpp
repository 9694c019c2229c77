/*
 * Measures the tip's text and paints its body, working from kept glyph measures and renderings
 * where they serve and through GDI otherwise. LayOut prepares the font's measures and passes
 * tiplayout::LayOut a callback for line widths. Draw first tries DrawComposed, which builds a
 * single plain line in m_Body and copies it out; failing that, it draws frame, rules, images and
 * text straight into the target. LayOut has to run first, because Draw composes only when the
 * font's measures are already kept.
 */
#include "infotip/tip_body.h"

#include "framework/core/exceptions.h"
#include "framework/window/wnd.h"

#include <algorithm>
#include <optional>

using tiplayout::ClampToInt;

namespace {

HFONT TipFont() {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void DrawFrame(CDC& dc, const CRect& rcBody, COLORREF clrBack, COLORREF clrLight,
               COLORREF clrDark) {
    dc.FillSolidRect(&rcBody, clrBack);
    dc.Draw3dRect(&rcBody, clrLight, clrDark);
}

} // namespace

void CTipBody::LayOut(CWnd& wnd, const CString& strText, tiplayout::Measures measures,
                      tiplayout::Layout& layout) {
    // A memory DC measures as the screen does; without one, the window's.
    // It is needed only for what the kept measures of the font cannot
    // give: their first time, or a character outside them.
    std::optional<CClientDC> windowDC;
    CDC* pDC = nullptr;
    const auto measuringDC = [&]() -> CDC& {
        if (pDC == nullptr) {
            if (!m_Measuring.IsValid() && !m_Measuring.Create(1, 1))
                windowDC.emplace(&wnd);
            pDC = windowDC ? &*windowDC : static_cast<CDC*>(&m_Measuring);
        }
        return *pDC;
    };
    const HFONT hFont = TipFont();
    // PrepareFont can refuse the font, so HasFont is asked again below; when it still says no,
    // metrics and widths both come from a DC with the font selected.
    if (!m_Glyphs.HasFont(hFont))
        m_Glyphs.PrepareFont(measuringDC(), hFont);
    const bool bKept = m_Glyphs.HasFont(hFont);
    // Declared after windowDC so that it is destroyed first, while the DC it selected the font
    // into still exists.
    std::optional<CDCObjectSelector> font;
    const auto fontDC = [&]() -> CDC& {
        CDC& dc = measuringDC();
        if (!font)
            font.emplace(dc, DEFAULT_GUI_FONT);
        return dc;
    };
    TEXTMETRIC tm = {};
    if (bKept)
        tm = m_Glyphs.Metrics();
    else
        fontDC().GetTextMetrics(&tm);
    measures.nFontHeight = static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading;
    tiplayout::LayOut(
        strText, measures,
        [&](const CString& s) {
            std::optional<int> nWidth;
            if (bKept)
                nWidth = m_Glyphs.Width(s, s.GetLength());
            return nWidth ? *nWidth : fontDC().GetTextExtent(s).cx;
        },
        layout);
}

bool CTipBody::Draw(CDC& dc, const CRect& rcClient, const CRect& rcBody,
                    const tiplayout::Layout& layout, const Style& style) {
    const COLORREF clrBack = ::GetSysColor(COLOR_INFOBK);
    const COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    // DrawComposed touches dc only in its last step, so after a false the drawing below starts
    // from an untouched target.
    if (DrawComposed(dc, rcBody, layout, style, clrBack, clrText))
        return true;

    DrawFrame(dc, rcBody, clrBack, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DDKSHADOW));
    CDCObjectSelector font(dc, DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    const long long nTextHeight = static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading;

    const int x = ClampToInt(static_cast<long long>(style.nTextIndent) + style.nTextRoom / 2);
    long long y = 3LL * ::GetSystemMetrics(SM_CYBORDER);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | (layout.bSingleLine ? DT_CENTER : 0);
    const int nRight = rcBody.right;
    const HIMAGELIST hImages = style.pImages != nullptr ? style.pImages->GetSafeHandle() : NULL;

    // Lines below the client area would not show; stopping there also
    // keeps y far from overflowing.
    POSITION pos = layout.lines.GetHeadPosition();
    while (pos != nullptr && y < rcClient.bottom) {
        CString strLine = layout.lines.GetNext(pos);
        int yLine = static_cast<int>(y);
        // A separator moves both positions: yLine places this line's text and image below the
        // rules, y carries the drop on to the lines after it. With y 3, a drop of 5 and a line
        // height of 16, the rules lie at 3 and 4, the text starts at 8 and the next line at 24.
        if (!strLine.IsEmpty() && strLine[0] == tiplayout::kSeparator) {
            {
                CDCObjectSelector pen(dc, WHITE_PEN);
                dc.MoveTo(x, yLine);
                dc.LineTo(ClampToInt(static_cast<long long>(nRight) - x), yLine);
            }
            {
                CDCObjectSelector pen(dc, BLACK_PEN);
                dc.MoveTo(x, yLine + 1);
                dc.LineTo(nRight - style.nTextRoom / 2, yLine + 1);
            }
            // With the CR gone, a BEL that followed it is now the first character, where the image
            // test looks.
            strLine = strLine.Mid(1);
            y += style.nDrop;
            yLine += style.nDrop;
        }
        if (!strLine.IsEmpty() && strLine[0] == tiplayout::kImage && hImages != NULL) {
            const long nImage = tiplayout::ImageNumber(strLine);
            // A number outside the list draws no image, but the three characters are still removed
            // from the text.
            if (nImage >= 0 && nImage < style.pImages->GetImageCount())
                ::ImageList_Draw(hImages, static_cast<int>(nImage), dc, 3, yLine, ILD_NORMAL);
            strLine = strLine.Mid(3);
        }
        // The box is as high as the font's line, not nLineHeight, so a larger minimum line height
        // adds its room below the text.
        CRect rcText(x, yLine, nRight, ClampToInt(y + nTextHeight));
        dc.DrawText(strLine, &rcText, nFormat);
        y += layout.nLineHeight;
    }
    return false;
}

bool CTipBody::DrawComposed(CDC& dc, const CRect& rcBody, const tiplayout::Layout& layout,
                            const Style& style, COLORREF clrBack, COLORREF clrText) {
    // One line, neither a separator nor an image, in the font as measured.
    if (!m_bComposing || !layout.bSingleLine || layout.lines.GetCount() != 1 ||
        !m_Glyphs.HasFont(TipFont()))
        return false;
    const CString& strLine = layout.lines.GetHead();
    const int nLength = strLine.GetLength();
    const std::optional<int> nWidth = m_Glyphs.Width(strLine, nLength);
    // Width is asked first, so a text with a character that has no kept advance is turned down
    // before any cell is rendered.
    if (!nWidth || !m_Glyphs.PrepareText(strLine, nLength, clrBack, clrText))
        return false;
    const std::optional<CPoint> ptText = tiplayout::ComposedLineAt(
        rcBody, style.nTextIndent, style.nTextRoom, ::GetSystemMetrics(SM_CYBORDER), *nWidth,
        m_Glyphs.LineBoxHeight());
    if (!ptText)
        return false;

    const COLORREF clrLight = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
    const int cx = rcBody.Width();
    const int cy = rcBody.Height();
    if (m_Body.Width() != cx || m_Body.Height() != cy || m_clrBody[0] != clrBack ||
        m_clrBody[1] != clrLight || m_clrBody[2] != clrDark) {
        // The key is invalidated before Create, so that if Create fails the next call builds the
        // body again instead of matching old colours.
        m_clrBody[0] = CLR_INVALID;
        if (!m_Body.Create(cx, cy))
            return false;
        DrawFrame(m_Body, rcBody, clrBack, clrLight, clrDark);
        m_clrBody[0] = clrBack;
        m_clrBody[1] = clrLight;
        m_clrBody[2] = clrDark;
    }

    // The rows of the line are background inside the frame but for the
    // text composed last: background again, then the new text.
    DWORD* pPixels = m_Body.Pixels();
    const DWORD back = CMemorySurface::PixelOf(clrBack);
    // ComposedLineAt has kept these rows off the top and bottom frame, and the fill leaves out the
    // first and last column: with cx 100 it writes columns 1 to 98.
    for (int row = ptText->y; row < ptText->y + m_Glyphs.LineBoxHeight(); ++row)
        std::fill_n(pPixels + static_cast<size_t>(row) * static_cast<size_t>(cx) + 1, cx - 2, back);
    m_Glyphs.Compose(pPixels, cx, cy, ptText->x, ptText->y, strLine, nLength);
    dc.BitBlt(0, 0, cx, cy, &m_Body, 0, 0, SRCCOPY);
    return true;
}

// Until the next LayOut prepares the font again, Draw finds no kept font and uses DrawText.
void CTipBody::Drop() {
    m_Glyphs.Drop();
    m_Body.Release();
    m_clrBody[0] = CLR_INVALID;
}
