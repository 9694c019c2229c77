// Which colour band a value between markers falls in. Pure function of the
// marker values in list order.
#pragma once

namespace bands {

// Returned when no band encloses the value.
constexpr int kNoBand = -1;

// The band of value v among n marker values in list order (n + 1 bands:
// band 0 below the first marker, band n above the last):
//   n <= 0 (or no values): band 0;
//   v <= values[0]: band 0; v >= values[n - 1]: band n;
//   otherwise the first i from 0 to n - 2 with values[i] <= v <= values[i + 1]
//   gives band i + 1; when no pair encloses v (a list out of value order,
//   or v NaN), kNoBand.
// The result is always kNoBand or in [0, n]; only values[0 .. n - 1] are
// read. The caller still checks the band against its colour table.
int FindBand(float v, const float* values, int n);

} // namespace bands
