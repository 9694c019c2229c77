// The colours of the slider's bands. With n markers in list order there are
// n + 1 bands, band 0 below the first marker and band n above the last; band
// i is drawn in entry i of a colour table. The table is built from a palette
// of eight, grows when a band without an entry is given a colour, and
// answers for the bands it holds no entry for.
#pragma once

#include "framework/core/collections.h"
#include "framework/core/types.h"

namespace band_colors {

// Number of entries in a palette.
constexpr int kPaletteSize = 8;

// Most colours a table is built with: one per band of the most markers the
// slider can hold apart. Each marker is placed by a press on free axis space,
// one pixel column at least, and a window is at most 32767 pixels wide, so no
// more than 32767 markers (32768 bands) can be placed.
constexpr int kMaxColors = 32768;

// Number of entries Build makes for a marker count: one per band, so one
// more than the count, capped at kMaxColors; none for a negative count.
int ColorCount(int nMarkers);

// Empties colors and fills it with ColorCount(nMarkers) entries, entry i
// being palette[i % kPaletteSize]: the palette in order for up to seven
// markers, repeated from its start for more.
void Build(const COLORREF (&palette)[kPaletteSize], int nMarkers, CUIntArray& colors);

// The colour band nBand is drawn in: its entry; past the end of the table
// the last entry; clrNoTable when the table is empty. A negative band takes
// entry 0.
COLORREF ColorOf(const CUIntArray& colors, int nBand, COLORREF clrNoTable);

// Makes room for nBands bands. The new entries take the colour those bands
// were drawn in without one (ColorOf), so growing the table changes no band
// on screen. A table that already holds nBands entries is left as it is.
void Grow(CUIntArray& colors, int nBands, COLORREF clrNoTable);

// A band's colour on a disabled slider: halfway to the face colour, each
// channel rounded down.
COLORREF Disabled(COLORREF clrBand, COLORREF clrFace);

} // namespace band_colors
