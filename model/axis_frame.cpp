/*
 * Maps points and rectangles between axis and client coordinates in at most two steps: x and y
 * swap for a vertical frame, and the along coordinate is mirrored for a reversed one. The channel
 * conversion builds on the same mapping.
 */
#include "model/axis_frame.h"

#include "model/value_scale.h"

#include <algorithm>

namespace axisframe {

CPoint Frame::ToClient(CPoint pt) const {
    const int a = AlongToClient(pt.x);
    return bVertical ? CPoint(pt.y, a) : CPoint(a, pt.y);
}

// Mirroring is its own inverse, so AlongToClient serves this direction too: with nLength 100, 10
// becomes 89 and 89 becomes 10.
CPoint Frame::ToFrame(CPoint pt) const {
    const int a = bVertical ? pt.y : pt.x;
    const int c = bVertical ? pt.x : pt.y;
    return CPoint(AlongToClient(a), c);
}

CRect Frame::ToClient(const CRect& rc) const {
    // Edges mirror as nLength - edge, without the 1 taken off for pixels, and trade places so that
    // left stays below right: with nLength 100, 10 to 20 becomes 80 to 90.
    const int a0 = bReversed ? nLength - rc.right : rc.left;
    const int a1 = bReversed ? nLength - rc.left : rc.right;
    return bVertical ? CRect(rc.top, a0, rc.bottom, a1) : CRect(a0, rc.top, a1, rc.bottom);
}

CRect Frame::ToFrame(const CRect& rc) const {
    const CRect along = bVertical ? CRect(rc.top, rc.left, rc.bottom, rc.right) : rc;
    if (!bReversed)
        return along;
    return CRect(nLength - along.right, along.top, nLength - along.left, along.bottom);
}

Frame FrameFor(bool bVertical, bool bReversed, int cx, int cy) {
    Frame frame;
    frame.bVertical = bVertical;
    frame.bReversed = bReversed;
    frame.nLength = bVertical ? cy : cx;
    return frame;
}

CRect ChannelToFrame(const Frame& frame, const CRect& rcReported) {
    if (frame.bVertical && rcReported.Width() > rcReported.Height()) {
        // x and y must not be swapped a second time, so only the reversal is undone; nLength stays
        // the client's height.
        Frame reversal = frame;
        reversal.bVertical = false;
        return reversal.ToFrame(rcReported);
    }
    return frame.ToFrame(rcReported);
}

bool KeyOnFrame(const Frame& frame, ArrowKey arrow, keys::Key& key) {
    if (!frame.bVertical && (arrow == ArrowKey::Up || arrow == ArrowKey::Down))
        return false;
    const bool bStart =
        arrow == ArrowKey::Left || arrow == ArrowKey::Up || arrow == ArrowKey::PageUp;
    const bool bPage = arrow == ArrowKey::PageUp || arrow == ArrowKey::PageDown;
    // Toward the start of the axis: toward min, or toward max when reversed.
    const bool bDown = bStart != frame.bReversed;
    // Up on a reversed vertical frame has bStart true and bDown false, so it gives Right.
    if (bPage)
        key = bDown ? keys::Key::PageUp : keys::Key::PageDown;
    else
        key = bDown ? keys::Key::Left : keys::Key::Right;
    return true;
}

SideScale SideScaleAt(int nChannelEnd, int nThumbEnd, int nDpi) {
    SideScale side;
    side.nTickStart = nChannelEnd;
    side.nTickEnd = std::max(nChannelEnd, nThumbEnd) + scale::ScaleToDpi(2, nDpi);
    side.nLabelLeft = side.nTickEnd + scale::ScaleToDpi(2, nDpi);
    return side;
}

} // namespace axisframe
