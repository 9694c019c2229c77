// What a host asks of the slider's geometry: what lies under a point, and
// the box of a marker's shape. Pure functions of the layout.
#pragma once

#include "framework/core/geometry.h"
#include "model/slider_marker.h"
#include "model/value_scale.h"

#include <vector>

namespace hostquery {

// What lies under a point (the flags are those of MSHT_ in the C header).
constexpr unsigned kOnMarker = 0x1; // on a marker's shape
constexpr unsigned kOnBand = 0x2;   // on the channel, where the bands are drawn
constexpr unsigned kOnAxis = 0x4;   // its pixel along the axis lies from min's to max's
constexpr unsigned kNowhere = 0x8;  // none of these (outside the client area among them)

struct Hit {
    int nMarker = -1; // the marker hit (list index), or -1
    int nBand = -1;   // the band at the point's pixel, or -1
    unsigned flags = kNowhere;
};

// The layout a hit test reads, in the axis frame, as the point.
struct HitLayout {
    CRect rcClient;
    CRect rcChannel;
    scale::ValueAxis axis;
    std::vector<float> values; // the markers' values in list order
};

// The pixel of pt along the axis: its x in the axis frame
// (model/axis_frame.h), where the layout and the markers are kept.
inline int AlongAxis(CPoint pt) {
    return pt.x;
}

// The point pt with nMarker the marker whose shape holds it (the first in
// list order, as a press finds it; -1 for none): the band is the one a
// right click there looks up (0 below the first marker, n above the last),
// for a point in the client area whose pixel along the axis lies from
// min's pixel to max's, whether or not the bands are shown; -1 elsewhere.
Hit HitTestAt(CPoint pt, int nMarker, const HitLayout& layout);

// The box of a marker's shape: its body and its point.
CRect ShapeBounds(const CSliderMarker& marker);

} // namespace hostquery
