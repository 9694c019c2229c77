/*
 * Combines the marker the caller already found with tests of the client area, axis and channel to
 * say what lies under a point; a marker's box is the union of its three rectangles.
 */
#include "model/host_query.h"

#include "model/band_search.h"

#include <algorithm>

namespace hostquery {

Hit HitTestAt(CPoint pt, int nMarker, const HitLayout& layout) {
    Hit hit;
    hit.flags = 0;
    const bool bInClient = layout.rcClient.PtInRect(pt) != FALSE;
    if (nMarker >= 0) {
        hit.nMarker = nMarker;
        hit.flags |= kOnMarker;
    }
    if (bInClient) {
        const scale::AxisPixels ends = scale::AxisEnds(layout.axis);
        const int p = AlongAxis(pt);
        // Taking min and max makes the test hold whichever end has the larger pixel.
        if (p >= std::min(ends.nFirst, ends.nLast) && p <= std::max(ends.nFirst, ends.nLast)) {
            hit.flags |= kOnAxis;
            const float v = scale::BandLookupValue(p, layout.axis);
            hit.nBand =
                bands::FindBand(v, layout.values.data(), static_cast<int>(layout.values.size()));
        }
        // kNoBand is negative, so a point that no band encloses keeps kOnAxis without gaining
        // kOnBand.
        if (hit.nBand >= 0 && layout.rcChannel.PtInRect(pt))
            hit.flags |= kOnBand;
    }
    if (hit.flags == 0)
        hit.flags = kNowhere;
    return hit;
}

CRect ShapeBounds(const CSliderMarker& marker) {
    CRect rc(marker.m_rcBody);
    rc.UnionRect(&rc, &marker.m_rcLeftPoint);
    rc.UnionRect(&rc, &marker.m_rcRightPoint);
    return rc;
}

} // namespace hostquery
