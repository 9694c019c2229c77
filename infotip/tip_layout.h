// The tip's layout decisions, pure: its lines and size from its text and
// the measures of its font, where it goes on the screen and how a Show
// places it, and where a composed line lies in its body. No window is
// asked anything here; the window side measures and applies.
#pragma once

#include "framework/core/collections.h"
#include "framework/core/cstring.h"
#include "framework/core/geometry.h"

#include <functional>
#include <optional>

namespace tiplayout {

// The text format (see info_tip.h).
constexpr char kLineFeed = '\n';
constexpr char kSeparator = '\r';
constexpr char kImage = '\a';

// n clamped into int's range.
int ClampToInt(long long n);

// The measures a layout is made from, in pixels.
struct Measures {
    // The font's tmHeight + tmExternalLeading.
    long long nFontHeight = 0;
    // SM_CXBORDER and SM_CYBORDER.
    int cxBorder = 1;
    int cyBorder = 1;
    // The room beside the text, and the shadow's width (which is also a
    // separator's drop); nShadow counts in the size only with bShadow.
    int nTextRoom = 10;
    int nShadow = 5;
    bool bShadow = false;
    // The owner's settings.
    int nTextIndent = 0;
    int nMinLineHeight = 0;
};

struct Layout {
    // The lines as drawn: split at each LF, an empty one as one space.
    CStringList lines;
    int nLineHeight = 0;
    // No LF in the text: drawn centred.
    bool bSingleLine = true;
    // The tip's window size: 6 borders, the widest line with the indent and
    // the room beside it, and the shadow across; 6 borders, a line height
    // for each line, a shadow width for each CR anywhere and the shadow
    // down. Each sum in 64 bits, then clamped into int.
    CSize size;
};

// The part of a line whose width counts: without a leading BEL and the two
// characters after it.
CString MeasuredPart(const CString& strLine);

// Lays strText out into layout, with width(s) the pixel width of s in the
// tip's font (what it throws goes to the caller, with layout unfinished).
void LayOut(const CString& strText, const Measures& measures,
            const std::function<int(const CString&)>& width, Layout& layout);

// The number of the image a line starting with BEL names: its next two
// characters read as atol reads them (a sign, digits; 0 when none).
long ImageNumber(const CString& strLine);

// The top-left corner (x, y) of a tip of size, moved back left and up when
// the tip would reach past the right or bottom limit.
CPoint KeptInside(int x, int y, CSize size, CSize limits);

// How Show places the tip.
struct Placement {
    // Visible where it goes already, with the same size: only drawn, in its
    // place in the z-order.
    bool bInPlace = false;
    // Brought to the top (it is shown, or moves under a visible window
    // above it).
    bool bRaise = false;
    // SetWindowPos with SWP_SHOWWINDOW (it was hidden).
    bool bShow = false;
    // SetWindowPos with SWP_NOSIZE (visible and keeps its size).
    bool bKeepSize = false;
    // Nothing of it left for a paint message after the draw: a raise
    // uncovers parts of it and a new size asks for a repaint, which the
    // draw makes needless. A tip only moved carries its pixels along.
    bool bValidate = false;
};

// bVisible: the tip shows now at rcNow; rcNew: where it goes.
// overlapped(): whether a visible window above it lies over rcNew; asked
// only for a visible tip that moves or changes its size.
template <class Overlapped>
Placement Place(bool bVisible, const CRect& rcNow, const CRect& rcNew, Overlapped&& overlapped) {
    Placement p;
    p.bInPlace = bVisible && rcNow == rcNew;
    if (p.bInPlace)
        return p;
    const bool bSameSize = rcNow.Size() == rcNew.Size();
    p.bRaise = !bVisible || overlapped();
    p.bShow = !bVisible;
    p.bKeepSize = bVisible && bSameSize;
    p.bValidate = p.bRaise || !bSameSize;
    return p;
}

// Where a single composed line of nWidth pixels (its box nBoxHeight high)
// lies in a body at rcBody: where DrawText puts it, centred across its box
// (from nTextIndent + nTextRoom / 2 to the body's right) at 3 cyBorder
// down. None when it would not lie wholly inside the frame and its box.
std::optional<CPoint> ComposedLineAt(const CRect& rcBody, int nTextIndent, int nTextRoom,
                                     int cyBorder, int nWidth, int nBoxHeight);

} // namespace tiplayout
