// The slider's frame: the layout, the markers and the pointer work in axis
// coordinates, a point's place along the value axis (x) and across it (y),
// as on a horizontal slider with min on the left; the frame maps those to
// the client's x and y for each orientation and direction. Pure.
//
// A vertical frame runs the axis down the client's height (min at the top)
// and the across coordinate along its width: the rows above a horizontal
// axis (the marker bodies) lie to its left, those below it (the points, the
// scale) to its right. A reversed frame puts max at the start of the axis,
// the left or the top: along coordinate a of a client of length n is
// client pixel n - 1 - a. A right-to-left window needs no frame of its own:
// its client coordinates are mirrored by the window system already.
#pragma once

#include "framework/core/geometry.h"

#include "model/marker_keys.h"

namespace axisframe {

struct Frame {
    bool bVertical = false;
    bool bReversed = false;
    int nLength = 0; // the client's extent along the axis (width, or height)

    // Horizontal with min on the left: axis and client coordinates agree.
    bool IsIdentity() const { return !bVertical && !bReversed; }

    // A pixel, axis -> client and back.
    CPoint ToClient(CPoint pt) const;
    CPoint ToFrame(CPoint pt) const;
    // A rectangle (right and bottom excluded), axis -> client and back.
    CRect ToClient(const CRect& rc) const;
    CRect ToFrame(const CRect& rc) const;
    // A pixel along the axis as the client's x (horizontal) or y (vertical).
    int AlongToClient(int a) const { return bReversed ? nLength - 1 - a : a; }
};

// The frame of a client of cx x cy pixels.
Frame FrameFor(bool bVertical, bool bReversed, int cx, int cy);

// The trackbar's channel in axis coordinates. A vertical trackbar reports
// its channel in client coordinates on some systems (Wine: tall and narrow)
// and with x and y swapped on others (wide and flat, as if horizontal): a
// vertical channel wider than it is tall is taken as swapped already.
CRect ChannelToFrame(const Frame& frame, const CRect& rcReported);

// The key an arrow or page key is on this frame: on a vertical slider Up
// works as Left and Down as Right (as the native trackbar, Up and Page Up
// go toward the start of the axis); on a reversed one every arrow and page
// key goes the way it points on the screen, so toward max at the start.
// Home and End keep min and max. False for Up and Down on a horizontal
// slider, which leaves them to the trackbar as before.
enum class ArrowKey { Left, Right, Up, Down, PageUp, PageDown };
bool KeyOnFrame(const Frame& frame, ArrowKey arrow, keys::Key& key);

// Where a vertical slider's scale lies across its axis (client x, which is
// the axis frame's y): the tick lines run from the channel's far edge to
// nTickEnd, two pixels of 96 DPI beyond the markers' points; the labels
// begin nLabelLeft, two pixels of 96 DPI past the ticks, their middles on
// their value's row.
struct SideScale {
    int nTickStart = 0;
    int nTickEnd = 0;
    int nLabelLeft = 0;
};
SideScale SideScaleAt(int nChannelEnd, int nThumbEnd, int nDpi);

} // namespace axisframe
