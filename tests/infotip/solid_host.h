// A solid, visible pop-up of one colour: what the user works in, and what
// lies beneath a tip, in the tip's tests.
#pragma once

#include "framework/window/wnd.h"

class CSolidHost : public CWnd {
public:
    explicit CSolidHost(COLORREF clr = RGB(0, 160, 255)) : m_clr(clr) {}
    BOOL Create(int x, int y, int cx, int cy);
    // The colour its background is erased in.
    COLORREF m_clr;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
