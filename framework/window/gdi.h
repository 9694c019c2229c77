// GDI wrappers, on the owner/view idiom of framework/handle.h. Ownership is
// in the type:
// - CPen, CBrush, CFont, CBitmap, CRgn (CGdiObject) own their handle and
//   delete it in their destructor; a non-owning view of a foreign handle is a
//   CGdiObjectView<T> (CHandleView<T>), which FromHandle and
//   CDC::SelectObject hand out; such a temporary view lives while its
//   object does, and is dropped between messages once the object is gone.
// - CDC owns a DC it created (CreateCompatibleDC) or was given (Attach) and
//   deletes it; CPaintDC ends painting, CClientDC releases its window DC;
//   CDCView wraps a DC that belongs to someone else.
// - CMemorySurface is the one off-screen surface: a memory DC with a 32-bit
//   DIB section selected for its lifetime and its pixels at hand. The
//   slider's kept picture and layers, the tip's saved screen and CMemoryDC
//   are made of it; CMemoryDC double-buffers a paint with one and copies the
//   clip box (or a given rectangle) back to the target when it ends, drawing
//   straight onto the target when no buffer can be made.
// - CDCObjectSelector selects an object for a scope and puts the previous
//   one back on every path.
// Owning wrappers are counted per kind while they hold a handle
// (CGdiObject::GetLiveCount, CDC::GetLiveCount), so tests can show that a
// paint leaks none.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/exceptions.h"
#include "framework/core/geometry.h"
#include "framework/core/handle.h"
#include "framework/window/msgmap.h"
#include "framework/core/types.h"

class CWnd;
class CDC;

namespace afx_handle {
// Whether a GDI object or a DC still exists: it has a type.
inline BOOL IsGdiObject(HGDIOBJ h) {
    return ::GetObjectType(h) != 0;
}
inline BOOL IsDC(HDC h) {
    return ::GetObjectType(h) != 0;
}
struct GdiObjectFields {
    HGDIOBJ m_hObject = NULL;
};
using GdiObjectTraits =
    CHandleTraits<GdiObjectFields, &GdiObjectFields::m_hObject, &::DeleteObject, &IsGdiObject>;
struct DCFields {
    HDC m_hDC = NULL;
};
using DCTraits = CHandleTraits<DCFields, &DCFields::m_hDC, &::DeleteDC, &IsDC>;
} // namespace afx_handle

class CGdiObject : public CHandleT<afx_handle::GdiObjectTraits> {
public:
    // Deletes the owned handle (a view only forgets it).
    BOOL DeleteObject() { return DestroyHandle(); }

    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    // Both spellings of the <windows.h> name (see CWnd::SendMessageA): the
    // W one fills the wide form of a font's LOGFONT.
    int GetObjectA(int nCount, LPVOID lpObject) const;
    int GetObjectW(int nCount, LPVOID lpObject) const {
        return ::GetObjectW(m_hObject, nCount, lpObject);
    }

    // A temporary non-owning view, shared by every caller asking for the
    // same handle; it lives while the object does (framework/core/handle.h).
    // NULL for NULL.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
};

// A non-owning view of a GDI handle as wrapper type T.
template <class T> using CGdiObjectView = CHandleView<T>;

class CPen : public CGdiObject {
public:
    CPen() = default;
    // Throws CResourceException* when the pen cannot be created.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN hPen);
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Throws CResourceException* when the brush cannot be created.
    explicit CBrush(COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirectA(const LOGFONTA* lpLogFont);
    BOOL CreateFontIndirectA(const LOGFONTW* lpLogFont) { return CreateFontIndirectW(lpLogFont); }
    BOOL CreateFontIndirectW(const LOGFONTA* lpLogFont) { return CreateFontIndirectA(lpLogFont); }
    BOOL CreateFontIndirectW(const LOGFONTW* lpLogFont) {
        return Attach(::CreateFontIndirectW(lpLogFont));
    }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN hRgn);
};

class CDC : public CHandleT<afx_handle::DCTraits> {
public:
    HDC GetSafeHdc() const { return m_hDC; }

    // A temporary non-owning view (CDCView), shared per handle while the DC
    // exists. NULL for NULL.
    static CDC* FromHandle(HDC hDC);

    // A memory DC compatible with pDC (the screen for NULL), owned by this
    // object (Attach takes ownership of any DC to be deleted with DeleteDC).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC() { return DestroyHandle(); }

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // Each returns the object selected before as a temporary view, or NULL
    // when the selection failed.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectStockObject(int nIndex);

    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int GetClipBox(LPRECT lpRect) const;

    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to, not including, the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }

    // The <windows.h> names in both spellings (see CWnd::SendMessageA),
    // each for narrow and wide text.
    BOOL TextOutA(int x, int y, LPCSTR lpszString, int nCount);
    BOOL TextOutA(int x, int y, const CString& str);
    BOOL TextOutA(int x, int y, LPCWSTR lpszString, int nCount) {
        return ::TextOutW(m_hDC, x, y, lpszString, nCount);
    }
    BOOL TextOutW(int x, int y, LPCSTR lpszString, int nCount) {
        return TextOutA(x, y, lpszString, nCount);
    }
    BOOL TextOutW(int x, int y, const CString& str) { return TextOutA(x, y, str); }
    BOOL TextOutW(int x, int y, LPCWSTR lpszString, int nCount) {
        return ::TextOutW(m_hDC, x, y, lpszString, nCount);
    }
    int DrawTextA(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawTextA(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawTextA(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawTextW(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return DrawTextA(lpszString, nCount, lpRect, nFormat);
    }
    int DrawTextW(const CString& str, LPRECT lpRect, UINT nFormat) {
        return DrawTextA(str, lpRect, nFormat);
    }
    int DrawTextW(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetricsA(TEXTMETRICA* lpMetrics) const;
    BOOL GetTextMetricsA(TEXTMETRICW* lpMetrics) const { return GetTextMetricsW(lpMetrics); }
    BOOL GetTextMetricsW(TEXTMETRICA* lpMetrics) const { return GetTextMetricsA(lpMetrics); }
    BOOL GetTextMetricsW(TEXTMETRICW* lpMetrics) const {
        return ::GetTextMetricsW(m_hDC, lpMetrics);
    }

    UINT SetTextAlign(UINT nFlags);
    int SetBkMode(int nBkMode);
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF SetTextColor(COLORREF crColor);
    CPoint SetBrushOrg(int x, int y);

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);

    // GetLiveCount: the DCs currently owned by CDC objects (memory DCs,
    // attached DCs).
};

// A DC that belongs to someone else (a message's wParam, FromHandle).
using CDCView = CHandleView<CDC>;

// BeginPaint in the constructor, EndPaint in the destructor. Throws
// CResourceException* when painting cannot begin.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// GetDC in the constructor (the whole screen for NULL), ReleaseDC in the
// destructor. Throws CResourceException* when there is no DC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// An off-screen surface: a memory DC with a top-down 32-bit DIB section of
// cx x cy selected into it for its lifetime (the DC's first bitmap is put
// back before either is deleted), and the pixels at hand, 0x00RRGGBB row
// after row, as GDI draws them. IsValid() is FALSE, and the surface empty,
// when the DC or the bitmap could not be made.
class CMemorySurface : public CDC {
public:
    CMemorySurface() = default;
    CMemorySurface(int cx, int cy) { Create(cx, cy); }
    ~CMemorySurface() override;

    // Makes the surface anew at cx x cy; FALSE (and empty) on failure.
    BOOL Create(int cx, int cy);
    // Releases the bitmap and the DC; the surface is empty.
    void Release();
    // Exchanges everything the two surfaces hold.
    void Swap(CMemorySurface& other);

    BOOL IsValid() const { return m_pBits != nullptr; }
    bool IsEmpty() const { return m_pBits == nullptr; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // The pixels once GDI has finished drawing into them (GdiFlush).
    DWORD* Pixels();
    const DWORD* Pixels() const;
    // The same without the flush, for code that has already flushed.
    DWORD* Bits() { return m_pBits; }

    // The pixel value GDI writes on the surface for a colour.
    static DWORD PixelOf(COLORREF cr) {
        return (static_cast<DWORD>(GetRValue(cr)) << 16) |
               (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
    }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = NULL;
    DWORD* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

// Drawing on a surface within a rectangle: straight onto its pixels where the
// drawing can go there, and by GDI, clipped to the rectangle, where it
// cannot. The surface's DC holds no clip of its own; the one GDI draws with
// is set at its first use only (a step that draws on pixels alone asks GDI
// nothing) and taken off again when this goes.
class CClippedSurface {
public:
    CClippedSurface(CMemorySurface& surface, const CRect& rc);
    ~CClippedSurface();
    CClippedSurface(const CClippedSurface&) = delete;
    CClippedSurface& operator=(const CClippedSurface&) = delete;

    CMemorySurface& Surface() { return m_surface; }
    // The rectangle, within the surface.
    const CRect& Clip() const { return m_rc; }
    // The surface's DC, clipped to the rectangle.
    CDC& Gdi();

private:
    CMemorySurface& m_surface;
    CRect m_rc;
    bool m_bClipped = false;
};

// Double buffering for a paint: drawing goes to an off-screen buffer that
// covers rcBuffer of the target DC, in the target's own coordinates, and is
// clipped to what is copied back (the target's clip box, or rcCopy). When
// the helper goes out of scope that part is copied to the target and the
// buffer's old bitmap put back; a drawing ended by an exception is not
// copied. When no buffer can be made, GetDC() is the target itself, so the
// same drawing goes straight onto it.
class CMemoryDC {
public:
    CMemoryDC(CDC& dcTarget, const CRect& rcBuffer);
    CMemoryDC(CDC& dcTarget, const CRect& rcBuffer, const CRect& rcCopy);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Where to draw: the buffer, or the target when there is none.
    CDC& GetDC() { return IsOffScreen() ? static_cast<CDC&>(m_buffer) : m_dcTarget; }
    BOOL IsOffScreen() const { return m_buffer.IsValid(); }
    // The buffer, for drawing on its pixels; nullptr when there is none.
    CMemorySurface* GetSurface() { return IsOffScreen() ? &m_buffer : nullptr; }

private:
    CDC& m_dcTarget;
    CMemorySurface m_buffer;
    CRect m_rcCopy;
    int m_nUncaught;
};

// Selects an object into a DC for the lifetime of the selector and puts the
// previously selected object back when it ends:
//   CDCObjectSelector sel(dc, &pen);
class CDCObjectSelector {
public:
    CDCObjectSelector(CDC& dc, CPen* pPen) : CDCObjectSelector(dc, HandleOf(pPen)) {}
    CDCObjectSelector(CDC& dc, CBrush* pBrush) : CDCObjectSelector(dc, HandleOf(pBrush)) {}
    CDCObjectSelector(CDC& dc, CFont* pFont) : CDCObjectSelector(dc, HandleOf(pFont)) {}
    CDCObjectSelector(CDC& dc, CBitmap* pBitmap) : CDCObjectSelector(dc, HandleOf(pBitmap)) {}
    // A stock object (GetStockObject index).
    CDCObjectSelector(CDC& dc, int nStockObject);
    ~CDCObjectSelector();
    CDCObjectSelector(const CDCObjectSelector&) = delete;
    CDCObjectSelector& operator=(const CDCObjectSelector&) = delete;

    // FALSE when nothing was selected (no DC, no object, or GDI refused).
    BOOL Succeeded() const { return m_hOld != NULL; }

private:
    CDCObjectSelector(CDC& dc, HGDIOBJ hObject);
    static HGDIOBJ HandleOf(const CGdiObject* p) { return p != nullptr ? p->m_hObject : NULL; }
    HDC m_hDC;
    HGDIOBJ m_hOld = NULL;
};

// The system DPI (the screen's logical pixels per inch), 96 when the
// screen cannot be asked. Fixed for the life of the process.
int GetSystemDpi();

namespace afx_msgmap {
template <auto F> LRESULT Call_EraseBkgnd(CCmdTarget* p, WPARAM wParam, LPARAM) {
    AFX_CHECK_HANDLER(F, BOOL(CDC*), "handler must be: BOOL OnEraseBkgnd(CDC* pDC)");
    CDCView dc(reinterpret_cast<HDC>(wParam));
    return (Target<F>(p)->*F)(&dc);
}
} // namespace afx_msgmap
