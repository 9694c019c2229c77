// The label bounds and colour rule the slider's drawing and its stamps
// share; included by the slider's sources only.
#ifndef TAVRELO_SLIDER_LABEL_BOUNDS_H
#define TAVRELO_SLIDER_LABEL_BOUNDS_H

#include "slider/marker_slider_ctrl.h"

#include <algorithm>
#include <cmath>

namespace sliderdraw {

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

    // A text of that measured width (the host's own text).
    CRect BoundsOfWidth(int x, long long width) const { return Around(x, width); }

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

// A plain RGB colour (no palette index), which GDI writes as it is.
inline bool IsPlainColor(COLORREF cr) {
    return (cr & 0xFF000000) == 0;
}

} // namespace sliderdraw

#endif // TAVRELO_SLIDER_LABEL_BOUNDS_H
