/*
 * Sizes and fills a colour table from the palette, then answers lookups by clamping the band
 * index, a rule Grow reuses to pick its fill colour.
 */
#include "model/band_colors.h"

namespace band_colors {

int ColorCount(int nMarkers) {
    if (nMarkers < 0)
        return 0;
    // Compared before adding one, so even INT_MAX cannot overflow.
    if (nMarkers >= kMaxColors - 1)
        return kMaxColors;
    return nMarkers + 1;
}

void Build(const COLORREF (&palette)[kPaletteSize], int nMarkers, CUIntArray& colors) {
    colors.RemoveAll();
    const int n = ColorCount(nMarkers);
    colors.SetSize(n);
    for (int i = 0; i < n; ++i)
        colors[i] = palette[i % kPaletteSize];
}

COLORREF ColorOf(const CUIntArray& colors, int nBand, COLORREF clrNoTable) {
    const int nCount = colors.GetSize();
    if (nCount <= 0)
        return clrNoTable;
    return colors[nBand < 0 ? 0 : (nBand < nCount ? nBand : nCount - 1)];
}

void Grow(CUIntArray& colors, int nBands, COLORREF clrNoTable) {
    const int nOld = colors.GetSize();
    if (nBands <= nOld)
        return;
    // Read before SetSize: nOld is still past the end, so ColorOf gives the last entry or
    // clrNoTable, not a new entry.
    const COLORREF clrFill = ColorOf(colors, nOld, clrNoTable);
    colors.SetSize(nBands);
    for (int i = nOld; i < nBands; ++i)
        colors[i] = clrFill;
}

COLORREF Disabled(COLORREF clrBand, COLORREF clrFace) {
    COLORREF clr = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned a = (clrBand >> shift) & 0xFFu;
        const unsigned b = (clrFace >> shift) & 0xFFu;
        // Channels are averaged apart so no carry crosses over: 255 and 192 give 223.
        clr |= static_cast<COLORREF>((a + b) / 2) << shift;
    }
    return clr;
}

} // namespace band_colors
