#include "slider/slider_paint_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Floats compared by their bits: a NaN value is the same input as itself.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameMarker(const CSliderPictureKey::Marker& a, const CSliderPictureKey::Marker& b) {
    return SameFloat(a.fValue, b.fValue) && a.rcBody == b.rcBody &&
           a.rcLeftPoint == b.rcLeftPoint && a.rcRightPoint == b.rcRightPoint;
}

// The columns a marker's rectangles span, over the whole height.
CRect MarkerColumns(const CSliderPictureKey::Marker& m, int cy) {
    return CRect(std::min({m.rcBody.left, m.rcLeftPoint.left, m.rcRightPoint.left}), 0,
                 std::max({m.rcBody.right, m.rcLeftPoint.right, m.rcRightPoint.right}), cy);
}

DWORD PixelOf(COLORREF cr) {
    return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) |
           GetBValue(cr);
}

// Copies the pixels of src in rc that are not the transparent key onto dst.
void CopyOpaque(CPictureSurface& dst, const CPictureSurface& src, const CRect& rc,
                DWORD dwTransparent) {
    DWORD* pDst = dst.Pixels();
    const DWORD* pSrc = src.Pixels();
    const int cx = dst.Width();
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* d = pDst + static_cast<size_t>(y) * cx;
        const DWORD* s = pSrc + static_cast<size_t>(y) * cx;
        for (int x = rc.left; x < rc.right; ++x)
            if (s[x] != dwTransparent)
                d[x] = s[x];
    }
}

void CopyAll(CPictureSurface& dst, const CPictureSurface& src, const CRect& rc) {
    DWORD* pDst = dst.Pixels();
    const DWORD* pSrc = src.Pixels();
    const int cx = dst.Width();
    for (int y = rc.top; y < rc.bottom; ++y)
        std::memcpy(pDst + static_cast<size_t>(y) * cx + rc.left,
                    pSrc + static_cast<size_t>(y) * cx + rc.left,
                    static_cast<size_t>(rc.Width()) * sizeof(DWORD));
}

} // namespace

bool CSliderPictureKey::SameButMarker(const CSliderPictureKey& o, int nIndex) const {
    if (!(rcClient == o.rcClient && rcChannel == o.rcChannel && rcTrack == o.rcTrack &&
          rcThumb == o.rcThumb && SameFloat(fMin, o.fMin) && SameFloat(fMax, o.fMax) &&
          nTicStep == o.nTicStep && bIntegers == o.bIntegers && bShowColors == o.bShowColors &&
          bFocus == o.bFocus && bEnabled == o.bEnabled && hFont == o.hFont &&
          sysColors == o.sysColors && bandColors == o.bandColors && nTracked == o.nTracked &&
          markers.size() == o.markers.size()))
        return false;
    for (size_t i = 0; i < markers.size(); ++i)
        if (static_cast<int>(i) != nIndex && !SameMarker(markers[i], o.markers[i]))
            return false;
    return true;
}

bool CSliderPictureKey::operator==(const CSliderPictureKey& o) const {
    return SameButMarker(o, -1);
}

CPictureSurface::~CPictureSurface() {
    Release();
}

BOOL CPictureSurface::Create(int cx, int cy) {
    Release();
    if (cx <= 0 || cy <= 0 || !m_dc.CreateCompatibleDC(nullptr))
        return FALSE;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hBitmap == NULL || !m_bitmap.Attach(hBitmap)) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        Release();
        return FALSE;
    }
    m_hOldBitmap = ::SelectObject(m_dc, m_bitmap);
    if (m_hOldBitmap == NULL) {
        Release();
        return FALSE;
    }
    m_pBits = static_cast<DWORD*>(pBits);
    m_cx = cx;
    m_cy = cy;
    return TRUE;
}

void CPictureSurface::Release() {
    if (m_hOldBitmap != NULL)
        ::SelectObject(m_dc, m_hOldBitmap);
    m_hOldBitmap = NULL;
    m_bitmap.DeleteObject();
    m_dc.DeleteDC();
    m_pBits = nullptr;
    m_cx = m_cy = 0;
}

DWORD* CPictureSurface::Pixels() {
    ::GdiFlush();
    return m_pBits;
}

const DWORD* CPictureSurface::Pixels() const {
    ::GdiFlush();
    return m_pBits;
}

void CSliderPaintCache::Drop() {
    m_bPictureValid = false;
    m_bLayersValid = false;
}

bool CSliderPaintCache::EnsureSurfaces(int cx, int cy) {
    if (!m_picture.IsEmpty() && m_picture.Width() == cx && m_picture.Height() == cy)
        return true;
    Drop();
    m_base.Release();
    m_under.Release();
    m_over.Release();
    return m_picture.Create(cx, cy) != FALSE;
}

const CPictureSurface* CSliderPaintCache::Update(CSliderPicture& source) {
    source.GetPictureKey(m_current);
    CSliderPictureKey& key = m_current;
    if (!EnsureSurfaces(key.rcClient.Width(), key.rcClient.Height()))
        return nullptr;
    if (m_bPictureValid && key == m_key)
        return &m_picture;

    const CRect rcAll(0, 0, m_picture.Width(), m_picture.Height());
    const int t = key.nTracked;
    // A drag step: only the columns between the dragged marker's old and
    // new place change, the bands' edges at it included.
    if (t >= 0 && m_bLayersValid && key.SameButMarker(m_layerKey, t)) {
        CRect rc = rcAll;
        if (m_bPictureValid && key.SameButMarker(m_key, t)) {
            rc.UnionRect(MarkerColumns(m_key.markers[t], rcAll.bottom),
                         MarkerColumns(key.markers[t], rcAll.bottom));
            rc.IntersectRect(&rc, &rcAll);
        }
        m_bPictureValid = false;
        if (!rc.IsRectEmpty())
            ComposeFromLayers(source, key, rc);
        std::swap(m_key, key);
        m_bPictureValid = true;
        return &m_picture;
    }

    m_bPictureValid = false;
    m_bLayersValid = false;
    CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    if (t >= 0 &&
        (m_base.IsEmpty() || m_base.Width() != rcAll.right || m_base.Height() != rcAll.bottom)) {
        if (!m_base.Create(rcAll.right, rcAll.bottom) ||
            !m_under.Create(rcAll.right, rcAll.bottom) ||
            !m_over.Create(rcAll.right, rcAll.bottom)) {
            m_base.Release();
            m_under.Release();
            m_over.Release();
        }
    }
    if (t >= 0 && !m_base.IsEmpty()) {
        BuildLayers(source, key, linePen);
        m_layerKey = key;
        m_bLayersValid = true;
        ComposeFromLayers(source, key, rcAll);
    } else {
        CDC& dc = m_picture.DC();
        source.DrawBase(dc, linePen);
        source.DrawBands(dc);
        source.DrawShapes(dc, 0, static_cast<int>(key.markers.size()));
    }
    std::swap(m_key, key);
    m_bPictureValid = true;
    return &m_picture;
}

void CSliderPaintCache::BuildLayers(CSliderPicture& source, const CSliderPictureKey& key,
                                    CPen& linePen) {
    // A key colour no edge of a marker is drawn in.
    const DWORD candidates[] = {0x00FF00FF, 0x00010203, 0x00FE01FD, 0x00123456};
    for (DWORD c : candidates) {
        m_dwTransparent = c;
        if (std::none_of(key.sysColors.begin(), key.sysColors.end(),
                         [c](COLORREF cr) { return PixelOf(cr) == c; }))
            break;
    }
    const COLORREF crTransparent =
        RGB((m_dwTransparent >> 16) & 0xFF, (m_dwTransparent >> 8) & 0xFF, m_dwTransparent & 0xFF);
    const CRect rcAll(0, 0, m_base.Width(), m_base.Height());
    const int t = key.nTracked;
    source.DrawBase(m_base.DC(), linePen);
    m_under.DC().FillSolidRect(&rcAll, crTransparent);
    source.DrawShapes(m_under.DC(), 0, t);
    m_over.DC().FillSolidRect(&rcAll, crTransparent);
    source.DrawShapes(m_over.DC(), t + 1, static_cast<int>(key.markers.size()));
}

void CSliderPaintCache::ComposeFromLayers(CSliderPicture& source, const CSliderPictureKey& key,
                                          const CRect& rc) {
    CDC& dc = m_picture.DC();
    CopyAll(m_picture, m_base, rc);
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rc);
    source.DrawBands(dc);
    CopyOpaque(m_picture, m_under, rc, m_dwTransparent);
    source.DrawShapes(dc, key.nTracked, key.nTracked + 1);
    CopyOpaque(m_picture, m_over, rc, m_dwTransparent);
    dc.RestoreDC(nSaved);
}
