// Which colour band a value between markers falls in. Pure function of the
// marker values in list order.
#pragma once

#include <vector>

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

// Where the bands stand along the columns, for n markers in list order:
// the band before marker i ends at ends[i], the one after it begins at
// begins[i]; band i (0 to n) runs from begins[i - 1] to ends[i], band 0 from
// the scale's start, band n to its end.
struct BandEdges {
    std::vector<int> ends;
    std::vector<int> begins;
};

// Band indices nFirst to nEnd - 1.
struct BandRun {
    int nFirst = 0;
    int nEnd = 0;
    bool operator==(const BandRun& o) const { return nFirst == o.nFirst && nEnd == o.nEnd; }
};

// Whether the edges of every marker but nSkip never fall in list order
// (nSkip outside the list: of every marker). Then the bands that do not
// touch marker nSkip follow each other along the columns.
bool EdgesInOrder(const BandEdges& edges, int nSkip);

// The bands that may leave ink in columns nLeft to nRight - 1 while marker
// nTracked moves and every other marker's edges are in order (EdgesInOrder):
// the two beside marker nTracked, wherever it went, the first and the last
// band, and every other band that reaches into those columns. In index
// order (the order they are drawn in), as runs that neither overlap nor
// touch. A band left out leaves no ink there; one named may leave none.
std::vector<BandRun> BandsMeeting(const BandEdges& edges, int nTracked, int nLeft, int nRight);

} // namespace bands
