#include "infotip/tip_shadow.h"

#include "framework/core/exceptions.h"
#include "framework/core/per_thread.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Destination AND pattern.
constexpr DWORD kRopAndPattern = 0x00A000C9;

// The shadow's checkerboard brush, one for each thread's tips (a GDI object
// is selected into one thread's DCs at a time); made by the thread's first
// tip and released when the thread ends. Members in this order: the brush
// goes before the bitmap it is made from.
struct CTipDither {
    CBitmap bmp;
    CBrush brush;
};

// A window's DC over the whole window, for one read: given back when this
// goes (the window system keeps nothing of another window's for the tip).
class CWindowPixels {
public:
    explicit CWindowPixels(HWND hWnd) : m_hWnd(hWnd), m_hDC(::GetWindowDC(hWnd)) {}
    ~CWindowPixels() {
        if (m_hDC != NULL)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    CWindowPixels(const CWindowPixels&) = delete;
    CWindowPixels& operator=(const CWindowPixels&) = delete;
    HDC DC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// The visible top-level windows of this thread other than hExcept that
// meet rc (screen coordinates), from the bottom of the z-order to the top.
struct CWindowSearch {
    HWND hExcept;
    CRect rc;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindowMeeting(HWND hWnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<CWindowSearch*>(lParam);
    CRect rcWindow;
    CRect rcCommon;
    if (hWnd != search.hExcept && ::IsWindowVisible(hWnd) && !::IsIconic(hWnd) &&
        ::GetWindowRect(hWnd, &rcWindow) && rcCommon.IntersectRect(&rcWindow, &search.rc))
        search.found.push_back(hWnd);
    return TRUE;
}

// Every place on the screen.
const CRect kEverywhere(INT_MIN, INT_MIN, INT_MAX, INT_MAX);

std::vector<HWND> ThreadWindowsMeeting(HWND hExcept, const CRect& rc) {
    CWindowSearch search{hExcept, rc, {}};
    // Listed from the top of the z-order down.
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteWindowMeeting,
                        reinterpret_cast<LPARAM>(&search));
    std::reverse(search.found.begin(), search.found.end());
    return search.found;
}

// Whether rc lies wholly inside rgn.
bool RegionHolds(HRGN rgn, const CRect& rc) {
    CRgn rgnRest;
    return rgn != NULL && rgnRest.CreateRectRgnIndirect(&rc) &&
           ::CombineRgn(rgnRest, rgnRest, rgn, RGN_DIFF) == NULLREGION;
}

// Whether the windows together cover rc.
bool WindowsCover(const std::vector<HWND>& windows, const CRect& rc) {
    CRgn rgnWindows;
    if (!rgnWindows.CreateRectRgn(0, 0, 0, 0))
        return false;
    for (HWND hWnd : windows) {
        CRect rcWindow;
        CRgn rgnWindow;
        if (::GetWindowRect(hWnd, &rcWindow) && rgnWindow.CreateRectRgnIndirect(&rcWindow))
            ::CombineRgn(rgnWindows, rgnWindows, rgnWindow, RGN_OR);
    }
    return RegionHolds(rgnWindows, rc);
}

} // namespace

void CTipShadow::PrepareBrush() {
    CTipDither& dither = AfxPerThread<CTipDither>();
    if (dither.bmp.GetSafeHandle() == NULL) {
        // A checkerboard; monochrome rows are padded to 16 bits.
        static const BYTE kDither[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                         0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
        dither.bmp.CreateBitmap(8, 8, 1, 1, kDither);
    }
    if (dither.brush.GetSafeHandle() == NULL && dither.bmp.GetSafeHandle() != NULL)
        dither.brush.CreatePatternBrush(&dither.bmp);
}

void CTipShadow::DrawInto(CDC& dc, const CRect& rcWindow, const CRect& rcClient,
                          const CRect& rcBody, int nShadow, bool bComposed, Draw how) {
    const bool bScreen = how != Draw::kPrint;
    if (bScreen)
        m_bDrawn = false;
    const int nRight = rcBody.right;
    const int nBottom = rcBody.bottom;
    const COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);

    const bool bUnder = HasScreenUnder(rcWindow);
    if (bUnder && !m_bUnderFresh) {
        // What this thread's windows beneath show now, also when they
        // changed while the tip stayed up (just read, when the tip has just
        // been placed). They are the windows found when the tip was placed:
        // one shown since then comes above the tip, where it covers what it
        // meets of it.
        DrawWindowsUnder(m_Surface, m_rcUnder.TopLeft(), m_windowsUnder, rcWindow);
    }
    // Drawn from the saved screen, with a body that stays inside its frame,
    // the shadow is the same as the one on screen when what it is made from
    // is: then it is left as it stands.
    CBrush& brDither = AfxPerThread<CTipDither>().brush;
    const HBRUSH hBrush = static_cast<HBRUSH>(brDither.GetSafeHandle());
    const bool bKeepable = how == Draw::kMayKeep && bUnder && bComposed &&
                           rcWindow.Size() == rcClient.Size() &&
                           ReadSource(rcWindow, nRight, nBottom, m_now.pixels);
    if (bKeepable) {
        m_now.rcWindow = rcWindow;
        m_now.clrText = clrText;
        m_now.hBrush = hBrush;
        m_now.nShadow = nShadow;
        if (m_now.SameAs(m_shown))
            return;
    }
    if (bScreen) {
        ForgetShown();
        m_bDrawn = true;
    }
    if (bComposed) {
        // The shadow's pattern takes the text colour where it darkens (the
        // DrawText route has set it already).
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(clrText);
    }

    // The strips and the two open corners start as the screen beneath the
    // tip, which the pattern then darkens every other pixel of.
    if (bUnder) {
        const int dx = rcWindow.left - m_rcUnder.left;
        const int dy = rcWindow.top - m_rcUnder.top;
        dc.BitBlt(0, nBottom, rcClient.right, rcClient.bottom - nBottom, &m_Surface, dx,
                  dy + nBottom, SRCCOPY);
        dc.BitBlt(nRight, 0, rcClient.right - nRight, nBottom, &m_Surface, dx + nRight, dy,
                  SRCCOPY);
    }

    dc.SetBkColor(RGB(255, 255, 255));
    brDither.UnrealizeObject();
    CDCObjectSelector brush(dc, &brDither);
    if (brush.Succeeded()) {
        dc.PatBlt(nShadow, nBottom, nRight, nShadow, kRopAndPattern);
        dc.PatBlt(nRight, nShadow, nShadow, nBottom, kRopAndPattern);
        if (bKeepable)
            std::swap(m_shown, m_now);
    }
}

bool CTipShadow::Source::SameAs(const Source& other) const {
    return !rcWindow.IsRectEmpty() && rcWindow == other.rcWindow && clrText == other.clrText &&
           hBrush == other.hBrush && nShadow == other.nShadow && pixels == other.pixels;
}

bool CTipShadow::ReadSource(const CRect& rcWindow, int nRight, int nBottom,
                            std::vector<DWORD>& pixels) {
    const int dx = rcWindow.left - m_rcUnder.left;
    const int dy = rcWindow.top - m_rcUnder.top;
    const int cx = rcWindow.Width();
    const int cy = rcWindow.Height();
    if (dx < 0 || dy < 0 || nRight < 0 || nRight > cx || nBottom < 0 || nBottom > cy ||
        static_cast<long long>(dx) + cx > m_Surface.Width() ||
        static_cast<long long>(dy) + cy > m_Surface.Height())
        return false;
    const DWORD* pSurface = m_Surface.Pixels();
    const size_t nStride = static_cast<size_t>(m_Surface.Width());
    const auto row = [&](int y, int x) {
        return pSurface + static_cast<size_t>(dy + y) * nStride + static_cast<size_t>(dx + x);
    };
    pixels.clear();
    for (int y = nBottom; y < cy; ++y)
        pixels.insert(pixels.end(), row(y, 0), row(y, cx));
    for (int y = 0; y < nBottom; ++y)
        pixels.insert(pixels.end(), row(y, nRight), row(y, cx));
    return true;
}

void CTipShadow::ForgetSaved() {
    m_Surface.Release();
    m_rcUnder.SetRectEmpty();
    m_rgnPlaces.DeleteObject();
    m_windowsUnder.clear();
}

bool CTipShadow::HasScreenUnder(const CRect& rc) const {
    return m_Surface.IsValid() && !m_rcUnder.IsRectEmpty() && !rc.IsRectEmpty() &&
           RegionHolds(m_rgnPlaces, rc);
}

void CTipShadow::SaveUnder(HWND hTip, const CRect& rcNew) {
    if (rcNew.IsRectEmpty())
        return;
    // The saved content grows to cover every place the tip has been since it
    // was last forgotten: there the screen may still show the tip, or parts
    // of it the window system has not yet repainted, so the content saved
    // before stands in for the screen. This thread's windows are read from
    // their own pixels, and the screen (a round trip to the window system)
    // only where they leave some of the new place uncovered.
    const bool bSaved = !m_rcUnder.IsRectEmpty() && m_Surface.IsValid();
    CRect rcBounds = rcNew;
    if (bSaved)
        rcBounds.UnionRect(&rcNew, &m_rcUnder);
    // All of them, bottom first, not only those that meet the new place:
    // the tip's later draws read them again as they stand then.
    std::vector<HWND> windows = ThreadWindowsMeeting(hTip, kEverywhere);
    try {
        CMemorySurface surface(rcBounds.Width(), rcBounds.Height());
        CRgn rgnPlaces;
        if (!surface.IsValid() || !rgnPlaces.CreateRectRgnIndirect(&rcNew))
            return;
        if (!WindowsCover(windows, rcNew)) {
            CClientDC dcScreen(nullptr);
            surface.BitBlt(rcNew.left - rcBounds.left, rcNew.top - rcBounds.top, rcNew.Width(),
                           rcNew.Height(), &dcScreen, rcNew.left, rcNew.top, SRCCOPY);
        }
        if (bSaved) {
            // Only the places themselves: the rest of the old bounds holds nothing.
            ::OffsetRgn(m_rgnPlaces, -rcBounds.left, -rcBounds.top);
            ::SelectClipRgn(surface, m_rgnPlaces);
            surface.BitBlt(m_rcUnder.left - rcBounds.left, m_rcUnder.top - rcBounds.top,
                           m_rcUnder.Width(), m_rcUnder.Height(), &m_Surface, 0, 0, SRCCOPY);
            ::SelectClipRgn(surface, NULL);
            ::OffsetRgn(m_rgnPlaces, rcBounds.left, rcBounds.top);
            ::CombineRgn(rgnPlaces, rgnPlaces, m_rgnPlaces, RGN_OR);
        }
        DrawWindowsUnder(surface, rcBounds.TopLeft(), windows, rcNew);
        m_Surface.Swap(surface);
        m_rgnPlaces.DeleteObject();
        m_rgnPlaces.Attach(rgnPlaces.Detach());
        m_rcUnder = rcBounds;
        m_windowsUnder = std::move(windows);
        m_bUnderFresh = true;
    } catch (CResourceException* e) {
        e->Delete();
    }
}

void CTipShadow::DrawWindowsUnder(CDC& dcUnder, CPoint ptOrigin, const std::vector<HWND>& windows,
                                  const CRect& rc) {
    // The window system keeps each window's own pixels, whatever lies over
    // it (this tip among them): read from there, they are up to date and
    // hold nothing of the tip.
    for (HWND hWnd : windows) {
        CRect rcWindow;
        CRect rcCommon;
        if (!::IsWindowVisible(hWnd) || ::IsIconic(hWnd) || !::GetWindowRect(hWnd, &rcWindow) ||
            !rcCommon.IntersectRect(&rcWindow, &rc))
            continue;
        const CWindowPixels pixels(hWnd);
        if (pixels.DC() == NULL)
            continue;
        ::BitBlt(dcUnder.GetSafeHdc(), rcCommon.left - ptOrigin.x, rcCommon.top - ptOrigin.y,
                 rcCommon.Width(), rcCommon.Height(), pixels.DC(), rcCommon.left - rcWindow.left,
                 rcCommon.top - rcWindow.top, SRCCOPY);
    }
}
