// The main dialog's arithmetic, apart from any window: the trackbar tick
// frequency chosen for a range and the band colour table built from the
// dialog's palette.
#pragma once

#include "framework/collections.h"
#include "framework/types.h"

namespace dialog_rules {

// A range bound as the dialog stores it: the number atof reads from text,
// narrowed to float. A number beyond the float range becomes an infinity of
// its sign (as the hardware rounds it) instead of an undefined conversion;
// NaN stays NaN.
float NarrowToFloat(double value);

// Tick frequency for the range lo..hi: w is hi - lo (in double, exact for two
// floats) truncated towards zero; f is the first of 10, 7, 5, 4, 3, 2 of which
// w is a whole multiple without being d itself, else 1. So w = 0 gives 10.
// The rule is applied to the whole-number width itself, never converted to
// int, so any finite width has its answer; a width that is not finite (an
// infinite or NaN bound) gives 10, the frequency of the start-up range.
int TickFrequency(float fLo, float fHi);

// Number of palette entries in the dialog.
constexpr int kPaletteSize = 8;

// Most colours the table is ever given: one per band of the most markers the
// slider can hold apart. Each marker is placed by a press on free axis space,
// one pixel column at least, and a window is at most 32767 pixels wide, so no
// more than 32767 markers (32768 bands) can be placed.
constexpr int kMaxBandColors = 32768;

// Number of band colours for a marker count: one more than the count, with a
// negative count taken as 0 (one colour for the single band) and the total
// capped at kMaxBandColors.
int BandColorCount(int nMarkers);

// Empties colors and fills it with BandColorCount(nMarkers) entries, entry i
// being palette[i % kPaletteSize]: the palette in order for up to seven
// markers, repeated from its start for more.
void BuildBandColors(const COLORREF (&palette)[kPaletteSize], int nMarkers, CUIntArray& colors);

} // namespace dialog_rules
