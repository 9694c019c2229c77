/*
 * Fills a pop-up's client area with m_clr on WM_ERASEBKGND, so a changed colour shows only from
 * the next erase.
 */
#include "tests/infotip/solid_host.h"

#include "framework/window/app.h"

BEGIN_MESSAGE_MAP(CSolidHost, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSolidHost::Create(int x, int y, int cx, int cy) {
    return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, x, y, cx, cy, NULL,
                    NULL);
}

BOOL CSolidHost::OnEraseBkgnd(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clr);
    // Nonzero tells Windows the background is already erased.
    return TRUE;
}
