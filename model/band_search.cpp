#include "model/band_search.h"

#include <algorithm>

namespace bands {

int FindBand(float v, const float* values, int n) {
    if (n <= 0 || values == nullptr)
        return 0;
    if (v <= values[0])
        return 0;
    if (v >= values[n - 1])
        return n;
    for (int i = 0; i + 1 < n; ++i) {
        if (values[i] <= v && v <= values[i + 1])
            return i + 1;
    }
    return kNoBand;
}

bool EdgesInOrder(const BandEdges& edges, int nSkip) {
    const int n = static_cast<int>(std::min(edges.ends.size(), edges.begins.size()));
    int nPrev = -1;
    for (int i = 0; i < n; ++i) {
        if (i == nSkip)
            continue;
        if (nPrev >= 0 &&
            (edges.ends[i] < edges.ends[nPrev] || edges.begins[i] < edges.begins[nPrev]))
            return false;
        nPrev = i;
    }
    return true;
}

std::vector<BandRun> BandsMeeting(const BandEdges& edges, int nTracked, int nLeft, int nRight) {
    const int n = static_cast<int>(std::min(edges.ends.size(), edges.begins.size()));
    std::vector<BandRun> runs;
    const auto add = [&runs](int nFirst, int nEnd) {
        if (nFirst < nEnd)
            runs.push_back({nFirst, nEnd});
    };
    add(0, 1);
    add(n, n + 1);
    const bool bTracked = nTracked >= 0 && nTracked < n;
    if (bTracked)
        add(nTracked, nTracked + 2);
    // Band j (1 to n - 1) between two markers in order: it reaches into the
    // columns when it ends right of nLeft and begins left of nRight. Over
    // each stretch that does not touch the tracked marker both edges rise,
    // so the bands that do are a run, found by two searches.
    const auto stretch = [&](int lo, int hi) {
        lo = std::max(lo, 1);
        hi = std::min(hi, n);
        if (lo >= hi)
            return;
        // The first j from lo at which pred stops holding (it holds up to
        // some j and no further).
        const auto firstFailing = [lo, hi](auto pred) {
            int a = lo;
            int b = hi;
            while (a < b) {
                const int m = a + (b - a) / 2;
                if (pred(static_cast<size_t>(m)))
                    a = m + 1;
                else
                    b = m;
            }
            return a;
        };
        const int nFirst = firstFailing([&](size_t j) { return edges.ends[j] <= nLeft; });
        const int nEnd = firstFailing([&](size_t j) { return edges.begins[j - 1] < nRight; });
        add(nFirst, nEnd);
    };
    if (bTracked) {
        stretch(1, nTracked);
        stretch(nTracked + 2, n);
    } else {
        stretch(1, n);
    }
    std::sort(runs.begin(), runs.end(),
              [](const BandRun& x, const BandRun& y) { return x.nFirst < y.nFirst; });
    std::vector<BandRun> merged;
    for (const BandRun& r : runs) {
        if (!merged.empty() && r.nFirst <= merged.back().nEnd)
            merged.back().nEnd = std::max(merged.back().nEnd, r.nEnd);
        else
            merged.push_back(r);
    }
    return merged;
}

} // namespace bands
