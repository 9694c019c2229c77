#include "model/band_search.h"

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

} // namespace bands
