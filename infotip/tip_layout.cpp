/*
 * Turns a text and its font measures into lines and a window size, and works out positions for the
 * tip and a composed line. Everything comes in as arguments, widths through a callback, so nothing
 * here depends on a window or DC. Sums that could leave int's range are made in 64 bits.
 */
#include "infotip/tip_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tiplayout {

int ClampToInt(long long n) {
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

CString MeasuredPart(const CString& strLine) {
    return !strLine.IsEmpty() && strLine[0] == kImage ? strLine.Mid(3) : strLine;
}

void LayOut(const CString& strText, const Measures& m,
            const std::function<int(const CString&)>& width, Layout& layout) {
    layout.lines.RemoveAll();
    layout.bSingleLine = true;
    layout.nLineHeight = std::max(ClampToInt(m.nFontHeight), m.nMinLineHeight);

    // In 64 bits: no text, indent or minimum line height can overflow it.
    long long nHeight = 6LL * m.cyBorder;
    const long long nSeparators =
        static_cast<long long>(m.nShadow) *
        std::count(static_cast<LPCSTR>(strText), static_cast<LPCSTR>(strText) + strText.GetLength(),
                   kSeparator);
    long long nMaxWidth = 0;
    int nStart = 0;
    for (;;) {
        const int nEnd = strText.Find(kLineFeed, nStart);
        CString strLine = nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
        if (nEnd >= 0)
            layout.bSingleLine = false;
        // A text ending in LF also gets here: "ab" and LF give the two lines "ab" and " ", each
        // adding a line height.
        if (strLine.IsEmpty())
            strLine = " ";
        layout.lines.AddTail(strLine);
        nMaxWidth = std::max(nMaxWidth,
                             static_cast<long long>(m.nTextIndent) + width(MeasuredPart(strLine)));
        nHeight += layout.nLineHeight;
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }

    long long nWidth = 6LL * m.cxBorder + nMaxWidth + m.nTextRoom;
    nHeight += nSeparators;
    if (m.bShadow) {
        nWidth += m.nShadow;
        nHeight += m.nShadow;
    }
    layout.size = CSize(ClampToInt(nWidth), ClampToInt(nHeight));
}

long ImageNumber(const CString& strLine) {
    // Read as decimal, so "07" after the BEL gives 7.
    return std::atol(strLine.Mid(1, 2));
}

CPoint KeptInside(int x, int y, CSize size, CSize limits) {
    // With a limit of 1024, a tip 50 wide at x 1000 moves to 974. One larger than the limit gets a
    // negative corner.
    if (static_cast<long long>(x) + size.cx > limits.cx)
        x = limits.cx - size.cx;
    if (static_cast<long long>(y) + size.cy > limits.cy)
        y = limits.cy - size.cy;
    return CPoint(x, y);
}

std::optional<CPoint> ComposedLineAt(const CRect& rcBody, int nTextIndent, int nTextRoom,
                                     int cyBorder, int nWidth, int nBoxHeight) {
    const long long xBox = static_cast<long long>(nTextIndent) + nTextRoom / 2;
    const long long y = 3LL * cyBorder;
    // With indent 0, room 10, right edge 100 and width 40, the box starts at 5 and the text at (5
    // + 100 - 40) / 2 = 32.
    const long long xText = (xBox + rcBody.right - nWidth) / 2;
    if (rcBody.left != 0 || rcBody.top != 0 || xText < xBox || xText < 1 ||
        xText + nWidth > rcBody.right - 1 || y < 1 || y + nBoxHeight > rcBody.bottom - 1)
        return std::nullopt;
    return CPoint(static_cast<int>(xText), static_cast<int>(y));
}

} // namespace tiplayout
