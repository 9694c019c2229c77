/*
 * Wraps GDI handles and device contexts: nearly every method passes the wrapper's handle to the
 * Win32 function of the same name and returns its result. Newly made handles go through Attach,
 * while handles found in a DC come back as temporary views. Painting and window DCs are held as
 * views too, because they must be given back to the system rather than deleted. The off-screen
 * classes build on this: a surface pairs a memory DC with a pixel bitmap, and CMemoryDC draws into
 * one and copies the result to its target on destruction. Where objects are selected for a scope,
 * the previous object is kept and selected again before anything is deleted.
 */
#include "framework/window/gdi.h"

#include "framework/window/wnd.h"

#include <exception>
#include <utility>

namespace {
// Selects pObject into hDC; returns the object of its kind selected before,
// as a temporary view, or NULL for NULL.
template <class T> T* SelectTyped(HDC hDC, T* pObject) {
    // A null wrapper leaves the DC's current selection untouched.
    if (pObject == nullptr)
        return nullptr;
    return CHandleView<T>::Temporary(::SelectObject(hDC, pObject->m_hObject));
}
} // namespace

// ---- CGdiObject -----------------------------------------------------------

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject() {
    return ::UnrealizeObject(m_hObject);
}

int CGdiObject::GetObjectA(int nCount, LPVOID lpObject) const {
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return CHandleView<CGdiObject>::Temporary(hObject);
}

// ---- pens, brushes, fonts, bitmaps, regions -------------------------------

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* CPen::FromHandle(HPEN hPen) {
    return CHandleView<CPen>::Temporary(hPen);
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // Without a DC there is no format to copy, so this refuses instead of falling back to the
    // screen. A memory DC that still has its initial bitmap would give a monochrome one.
    if (pDC == nullptr || pDC->m_hDC == NULL)
        return FALSE;
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return CHandleView<CBitmap>::Temporary(hBitmap);
}

CBrush::CBrush(COLORREF crColor) {
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    if (pBitmap == nullptr || pBitmap->m_hObject == NULL)
        return FALSE;
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return CHandleView<CBrush>::Temporary(hBrush);
}

BOOL CFont::CreateFontIndirectA(const LOGFONTA* lpLogFont) {
    return Attach(::CreateFontIndirectA(lpLogFont));
}

CFont* CFont::FromHandle(HFONT hFont) {
    return CHandleView<CFont>::Temporary(hFont);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateRectRgnIndirect(lpRect));
}

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return CHandleView<CRgn>::Temporary(hRgn);
}

// ---- CDC ------------------------------------------------------------------

CDC* CDC::FromHandle(HDC hDC) {
    return CHandleView<CDC>::Temporary(hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : NULL));
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC) {
    // A negative number counts back from the latest save, so -1 restores the most recent SaveDC; a
    // positive one is a value SaveDC returned. States saved after the restored one are discarded.
    return ::RestoreDC(m_hDC, nSavedDC);
}

CPen* CDC::SelectObject(CPen* pPen) {
    return SelectTyped(m_hDC, pPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return SelectTyped(m_hDC, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont) {
    return SelectTyped(m_hDC, pFont);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return SelectTyped(m_hDC, pBitmap);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    // An unknown index stops here, before the DC is changed.
    if (hObject == NULL)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, hObject));
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    // A null region removes the clip altogether. GDI selects a copy, so the caller keeps pRgn and
    // may delete it afterwards.
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : NULL);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    // The clip can only shrink this way; widening it again takes SelectClipRgn or RestoreDC.
    return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    // An opaque ExtTextOut fills without a brush; the background colour is
    // left as it was found.
    COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    // Right and bottom are exclusive: x = 10 and cx = 5 give 10 to 15, which fills pixels 10 to
    // 14.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(pBrush->m_hObject) : NULL);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// The second colour owns the top-right and bottom-left corners. At (0, 0) with cx = 10 and cy = 5,
// the top line covers x 0 to 8 and the left line y 0 to 3, then the right line takes all of column
// 9 and the bottom line all of row 4.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // One-pixel frame: top and left in the first colour, bottom and right in
    // the second.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// With BF_ADJUST in nFlags, lpRect is shrunk to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

// The frame is drawn by XOR, so drawing the same rectangle a second time erases it.
void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon) {
    return ::DrawIcon(m_hDC, point.x, point.y, hIcon);
}

CPoint CDC::MoveTo(int x, int y) {
    // Stays (0, 0) as the returned position if the call fails.
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::TextOutA(int x, int y, LPCSTR lpszString, int nCount) {
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOutA(int x, int y, const CString& str) {
    return ::TextOutA(m_hDC, x, y, str, str.GetLength());
}

int CDC::DrawTextA(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawTextA(const CString& str, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    // A failed measurement is reported as an empty size.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetricsA(TEXTMETRICA* lpMetrics) const {
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

UINT CDC::SetTextAlign(UINT nFlags) {
    return ::SetTextAlign(m_hDC, nFlags);
}

int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}

CPoint CDC::SetBrushOrg(int x, int y) {
    POINT old = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    // A null source is meant for raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : NULL, xSrc,
                    ySrc, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}

// ---- paint and client DCs -------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : NULL) {
    HDC hDC = m_hWnd != NULL ? ::BeginPaint(m_hWnd, &m_ps) : NULL;
    // Throwing from the constructor means the destructor does not run, so EndPaint is never called
    // without a matching BeginPaint.
    if (hDC == NULL)
        AfxThrowResourceException();
    InitView(hDC);
}

CPaintDC::~CPaintDC() {
    // The wrapper lets go of the DC first, since the handle is no longer valid once EndPaint has
    // run.
    ReleaseView();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : NULL) {
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == NULL)
        AfxThrowResourceException();
    InitView(hDC);
}

CClientDC::~CClientDC() {
    // Read before ReleaseView gives the handle up, because ReleaseDC still needs it.
    HDC hDC = m_hDC;
    ReleaseView();
    ::ReleaseDC(m_hWnd, hDC);
}

// ---- off-screen DCs ------------------------------------------------------

CMemorySurface::~CMemorySurface() {
    // This has to happen in the destructor body: m_bitmap is destroyed before the CDC base, so it
    // would otherwise be deleted while still selected into the DC.
    Release();
}

BOOL CMemorySurface::Create(int cx, int cy) {
    // Starting from empty means that each failure below leaves an empty surface, not the previous
    // picture.
    Release();
    if (cx <= 0 || cy <= 0 || !CreateCompatibleDC(nullptr))
        return FALSE;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    // A negative height puts row 0 first in memory. At 32 bits a row has no padding, so pixel (x,
    // y) is at index y * cx + x: with cx = 100, pixel (3, 2) is at 203.
    bmi.bmiHeader.biHeight = -cy; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // The pixel memory belongs to the bitmap and goes away when the bitmap is deleted.
    HBITMAP hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    // Attach is tried last, so in this branch m_bitmap has not taken the bitmap over and it must
    // be deleted directly.
    if (hBitmap == NULL || pBits == nullptr || !m_bitmap.Attach(hBitmap)) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        Release();
        return FALSE;
    }
    const HGDIOBJ hOld = ::SelectObject(m_hDC, m_bitmap);
    if (hOld == NULL || hOld == HGDI_ERROR) {
        Release();
        return FALSE;
    }
    // The fields are filled in only after every step has succeeded, so a non-null m_pBits, which
    // IsValid tests, implies a complete surface.
    m_hOldBitmap = hOld;
    m_pBits = static_cast<DWORD*>(pBits);
    m_cx = cx;
    m_cy = cy;
    return TRUE;
}

void CMemorySurface::Release() {
    // GDI does not delete a bitmap that is selected into a DC, so the DC's first bitmap goes back
    // before the deletions. The saved handle is NULL when Create failed before selecting, or when
    // the surface is already empty.
    if (m_hOldBitmap != NULL)
        ::SelectObject(m_hDC, m_hOldBitmap);
    m_hOldBitmap = NULL;
    m_bitmap.DeleteObject();
    DeleteDC();
    m_pBits = nullptr;
    m_cx = m_cy = 0;
}

void CMemorySurface::Swap(CMemorySurface& other) {
    // Both sides are detached before either is attached, so no handle has two owners at once. The
    // bitmaps stay selected throughout; each DC's saved first bitmap must therefore move along
    // with it. Pixel pointers obtained earlier stay valid but now belong to the other surface.
    const HDC hMine = Detach();
    const HDC hOther = other.Detach();
    Attach(hOther);
    other.Attach(hMine);
    const HGDIOBJ hMineBitmap = m_bitmap.Detach();
    const HGDIOBJ hOtherBitmap = other.m_bitmap.Detach();
    m_bitmap.Attach(hOtherBitmap);
    other.m_bitmap.Attach(hMineBitmap);
    std::swap(m_hOldBitmap, other.m_hOldBitmap);
    std::swap(m_pBits, other.m_pBits);
    std::swap(m_cx, other.m_cx);
    std::swap(m_cy, other.m_cy);
}

// The pointer is good until the surface is released or created anew. Further GDI drawing calls for
// another flush before the pixels are accessed again.
DWORD* CMemorySurface::Pixels() {
    ::GdiFlush();
    return m_pBits;
}

const DWORD* CMemorySurface::Pixels() const {
    ::GdiFlush();
    return m_pBits;
}

namespace {
CRect ClipBoxOf(const CDC& dc) {
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    return rcClip;
}
} // namespace

CClippedSurface::CClippedSurface(CMemorySurface& surface, const CRect& rc) : m_surface(surface) {
    const CRect rcSurface(0, 0, surface.Width(), surface.Height());
    // Keeps the rectangle within the pixels, so code drawing by Clip() stays in bounds. On a 100 x
    // 50 surface, (80, 40)-(120, 60) becomes (80, 40)-(100, 50); a rectangle wholly outside
    // becomes empty.
    if (!m_rc.IntersectRect(&rc, &rcSurface))
        m_rc.SetRectEmpty();
}

CClippedSurface::~CClippedSurface() {
    // This drops the DC's whole clip rather than restoring an earlier one, so two clipped users of
    // one surface must not overlap in time.
    if (m_bClipped)
        ::SelectClipRgn(m_surface, NULL);
}

CDC& CClippedSurface::Gdi() {
    // The clip is set once and kept for later calls. With an empty rectangle GDI draws nothing.
    if (!m_bClipped) {
        m_bClipped = true;
        m_surface.IntersectClipRect(&m_rc);
    }
    return m_surface;
}

CMemoryDC::CMemoryDC(CDC& dcTarget, const CRect& rcBuffer)
    : CMemoryDC(dcTarget, rcBuffer, ClipBoxOf(dcTarget)) {}

// The exception count is recorded at the start so that the destructor can tell whether a new
// exception is ending the scope. The buffer does not receive the target's existing picture, so the
// drawing must cover all of rcCopy.
CMemoryDC::CMemoryDC(CDC& dcTarget, const CRect& rcBuffer, const CRect& rcCopy)
    : m_dcTarget(dcTarget), m_buffer(rcBuffer.Width(), rcBuffer.Height()), m_rcCopy(rcCopy),
      m_nUncaught(std::uncaught_exceptions()) {
    // The origin shift below lets callers keep the target's coordinates: with rcBuffer.left = 100,
    // x = 120 lands on buffer column 20.
    if (!IsOffScreen())
        return;
    ::SetViewportOrgEx(m_buffer, -rcBuffer.left, -rcBuffer.top, NULL);
    // The rectangle is in logical coordinates, so the origin has to be shifted first or the clip
    // would fall in the wrong place.
    m_buffer.IntersectClipRect(&m_rcCopy);
}

CMemoryDC::~CMemoryDC() {
    // Comparing counts, rather than testing for any exception, still copies when the whole paint
    // runs during unwinding: 1 at the start and 1 now is a normal end, 0 then 1 is not. Source and
    // target positions are equal because of the shifted origin.
    if (IsOffScreen() && std::uncaught_exceptions() == m_nUncaught)
        m_dcTarget.BitBlt(m_rcCopy.left, m_rcCopy.top, m_rcCopy.Width(), m_rcCopy.Height(),
                          &m_buffer, m_rcCopy.left, m_rcCopy.top, SRCCOPY);
}

// ---- selector -------------------------------------------------------------

CDCObjectSelector::CDCObjectSelector(CDC& dc, HGDIOBJ hObject) : m_hDC(dc.m_hDC) {
    if (m_hDC != NULL && hObject != NULL)
        m_hOld = ::SelectObject(m_hDC, hObject);
    // SelectObject reports failure as NULL or, for regions, HGDI_ERROR; folding both into NULL
    // leaves one test for Succeeded and the destructor.
    if (m_hOld == HGDI_ERROR)
        m_hOld = NULL;
}

CDCObjectSelector::CDCObjectSelector(CDC& dc, int nStockObject)
    : CDCObjectSelector(dc, ::GetStockObject(nStockObject)) {}

CDCObjectSelector::~CDCObjectSelector() {
    // Selectors on the same DC must end in reverse order, as local variables do. The selected
    // object and the DC must outlive the selector.
    if (m_hOld != NULL)
        ::SelectObject(m_hDC, m_hOld);
}

int GetSystemDpi() {
    const HDC hdc = ::GetDC(NULL);
    if (hdc == NULL)
        return 96;
    // The vertical value is used; 96, the standard density at 100% scaling, stands in if the query
    // yields nothing positive.
    const int nDpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(NULL, hdc);
    return nDpi > 0 ? nDpi : 96;
}
