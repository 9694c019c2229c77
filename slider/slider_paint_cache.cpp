#include "slider/slider_paint_cache.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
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

// Copies the pixels of src in rc that are not the transparent key onto dst.
void CopyOpaque(CMemorySurface& dst, const CMemorySurface& src, const CRect& rc,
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

void CopyAll(CMemorySurface& dst, const CMemorySurface& src, const CRect& rc) {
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
    if (!SameButMarkers(o) || markers.size() != o.markers.size())
        return false;
    // Compared as bytes, the floats by their bits as SameMarker does: a
    // drag step with many markers compares them all.
    static_assert(std::is_trivially_copyable_v<Marker> &&
                      sizeof(Marker) == sizeof(float) + 3 * sizeof(RECT),
                  "a marker's entry is its bytes");
    const auto same = [&](size_t nFirst, size_t nEnd) {
        return nEnd <= nFirst || std::memcmp(&markers[nFirst], &o.markers[nFirst],
                                             (nEnd - nFirst) * sizeof(Marker)) == 0;
    };
    const size_t n = markers.size();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= n)
        return same(0, n);
    return same(0, static_cast<size_t>(nIndex)) && same(static_cast<size_t>(nIndex) + 1, n);
}

bool CSliderPictureKey::operator==(const CSliderPictureKey& o) const {
    return SameButMarker(o, -1);
}

bool CSliderPictureKey::SameInputs(const CSliderPictureKey& o) const {
    return rcClient == o.rcClient && rcChannel == o.rcChannel && rcTrack == o.rcTrack &&
           rcThumb == o.rcThumb && SameFloat(fMin, o.fMin) && SameFloat(fMax, o.fMax) &&
           nTicStep == o.nTicStep && bIntegers == o.bIntegers && nDecimals == o.nDecimals &&
           SameFloat(fTickStep, o.fTickStep) && bShowColors == o.bShowColors &&
           bFocus == o.bFocus && bEnabled == o.bEnabled && hFont == o.hFont &&
           nBackStyle == o.nBackStyle && clrBack == o.clrBack && hBackBrush == o.hBackBrush &&
           backHatch == o.backHatch && sysColors == o.sysColors && bandColors == o.bandColors;
}

bool CSliderPictureKey::SameButMarkers(const CSliderPictureKey& o) const {
    return SameInputs(o) && nTracked == o.nTracked;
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

// Which path a change takes, in the order the paths are tried: the first
// whose test holds brings the picture up to date. The first reads only what
// a drag step may have changed (m_step); the others the whole key
// (m_current), read once before them.
const CSliderPaintCache::Path CSliderPaintCache::kPaths[] = {
    // Only the dragged marker moved, found without a walk over the markers.
    {false, &CSliderPaintCache::IsStepRead, &CSliderPaintCache::TakeStepRead},
    // Nothing changed (an expose).
    {true, &CSliderPaintCache::IsExpose, &CSliderPaintCache::TakeExpose},
    // Only the dragged marker moved, found by one comparison of the markers.
    {true, &CSliderPaintCache::IsDragStep, &CSliderPaintCache::TakeDragStep},
    // The picture went (or changed otherwise) while the drag layers hold.
    {true, &CSliderPaintCache::IsOnLayers, &CSliderPaintCache::TakeOnLayers},
    // Markers moved, added or removed, none dragged.
    {true, &CSliderPaintCache::IsMarkerChange, &CSliderPaintCache::TakeMarkerChange},
    // Anything else: the whole picture, with the layers for a drag.
    {true, &CSliderPaintCache::IsAnyChange, &CSliderPaintCache::TakeWhole},
};

const CMemorySurface* CSliderPaintCache::Update(CSliderPicture& source, CRect* pChanged) {
    CRect rcNone;
    CRect& rcChanged = pChanged ? *pChanged : rcNone;
    rcChanged.SetRectEmpty();
    bool bKeyRead = false;
    for (const Path& path : kPaths) {
        if (path.bWholeKey && !bKeyRead) {
            source.GetPictureKey(m_current);
            if (!EnsureSurfaces(m_current.rcClient.Width(), m_current.rcClient.Height()))
                return nullptr;
            bKeyRead = true;
        }
        if ((this->*path.takes)(source, rcChanged)) {
            (this->*path.take)(source, rcChanged);
            return &m_picture;
        }
    }
    return &m_picture; // the last path takes every change
}

CRect CSliderPaintCache::AllOfPicture() const {
    return CRect(0, 0, m_picture.Width(), m_picture.Height());
}

CRect CSliderPaintCache::DragStepArea(const CSliderPictureKey::Marker& was,
                                      const CSliderPictureKey::Marker& now) const {
    const CRect rcAll = AllOfPicture();
    CRect rc;
    rc.UnionRect(MarkerColumns(was, rcAll.bottom), MarkerColumns(now, rcAll.bottom));
    rc.IntersectRect(&rc, &rcAll);
    return rc;
}

bool CSliderPaintCache::IsStepRead(CSliderPicture& source, CRect& /*rcChanged*/) {
    if (!m_bPictureValid || !m_bLayersValid)
        return false;
    source.GetStepKey(m_step);
    const CSliderPictureKey& inputs = m_step.inputs;
    const int t = m_key.nTracked;
    return t >= 0 && m_step.nMarkers == m_key.markers.size() &&
           static_cast<size_t>(t) < m_key.markers.size() && inputs.nRevision == m_key.nRevision &&
           inputs.SameButMarkers(m_key);
}

void CSliderPaintCache::TakeStepRead(CSliderPicture& source, CRect& rcChanged) {
    CSliderPictureKey::Marker& m = m_key.markers[static_cast<size_t>(m_key.nTracked)];
    if (SameMarker(m, m_step.tracked))
        return; // an expose
    const CRect rc = DragStepArea(m, m_step.tracked);
    m_bPictureValid = false;
    m = m_step.tracked;
    if (!rc.IsRectEmpty())
        ComposeFromLayers(source, m_key, rc);
    m_bPictureValid = true;
    rcChanged = rc;
}

bool CSliderPaintCache::IsExpose(CSliderPicture& /*source*/, CRect& /*rcChanged*/) {
    return m_bPictureValid && m_current == m_key;
}

void CSliderPaintCache::TakeExpose(CSliderPicture& /*source*/, CRect& /*rcChanged*/) {}

// While the layers hold, the picture is composed from them: its key differs
// from theirs at most in the dragged marker. So a key that differs from the
// picture's only there is a drag step, found with one comparison of the
// markers.
bool CSliderPaintCache::IsDragStep(CSliderPicture& /*source*/, CRect& /*rcChanged*/) {
    const int t = m_current.nTracked;
    return t >= 0 && m_bLayersValid && m_bPictureValid && m_current.SameButMarker(m_key, t);
}

void CSliderPaintCache::TakeDragStep(CSliderPicture& source, CRect& rcChanged) {
    // Only the columns between the dragged marker's old and new place
    // change, the bands' edges at it included.
    const size_t t = static_cast<size_t>(m_current.nTracked);
    ComposeOnLayers(source, DragStepArea(m_key.markers[t], m_current.markers[t]), rcChanged);
}

bool CSliderPaintCache::IsOnLayers(CSliderPicture& /*source*/, CRect& /*rcChanged*/) {
    const int t = m_current.nTracked;
    return t >= 0 && m_bLayersValid && m_current.SameButMarker(m_layerKey, t);
}

void CSliderPaintCache::TakeOnLayers(CSliderPicture& source, CRect& rcChanged) {
    ComposeOnLayers(source, AllOfPicture(), rcChanged);
}

void CSliderPaintCache::ComposeOnLayers(CSliderPicture& source, const CRect& rc, CRect& rcChanged) {
    m_bPictureValid = false;
    if (!rc.IsRectEmpty())
        ComposeFromLayers(source, m_current, rc);
    std::swap(m_key, m_current);
    m_bPictureValid = true;
    rcChanged = rc;
}

bool CSliderPaintCache::IsMarkerChange(CSliderPicture& source, CRect& rcChanged) {
    if (m_current.nTracked >= 0 || !m_bPictureValid)
        return false;
    CRect rc = MovedMarkersArea(source, m_current);
    const CRect rcAll = AllOfPicture();
    rc.IntersectRect(&rc, &rcAll);
    rcChanged = rc;
    return !rc.IsRectEmpty();
}

void CSliderPaintCache::TakeMarkerChange(CSliderPicture& source, CRect& rcChanged) {
    // Only the columns between the markers' old and new places change.
    CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    m_bPictureValid = false;
    m_bLayersValid = false;
    ComposeClipped(source, m_current, rcChanged, linePen);
    std::swap(m_key, m_current);
    m_bPictureValid = true;
}

bool CSliderPaintCache::IsAnyChange(CSliderPicture& /*source*/, CRect& rcChanged) {
    rcChanged.SetRectEmpty();
    return true;
}

void CSliderPaintCache::TakeWhole(CSliderPicture& source, CRect& rcChanged) {
    CPen linePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
    const CSliderPictureKey& key = m_current;
    const CRect rcAll = AllOfPicture();
    const int t = key.nTracked;
    m_bPictureValid = false;
    m_bLayersValid = false;
    rcChanged = rcAll;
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
        source.DrawBackground(m_picture);
        source.DrawScale(m_picture, linePen, LabelDrawing::Kept);
        source.DrawBands(m_picture);
        source.DrawShapes(m_picture, 0, static_cast<int>(key.markers.size()));
    }
    std::swap(m_key, m_current);
    m_bPictureValid = true;
}

CRect CSliderPaintCache::MovedMarkersArea(CSliderPicture& source,
                                          const CSliderPictureKey& key) const {
    const std::vector<CSliderPictureKey::Marker>& was = m_key.markers;
    const std::vector<CSliderPictureKey::Marker>& now = key.markers;
    if (key.nTracked >= 0 || !key.SameButMarkers(m_key))
        return CRect();
    // The markers that differ: all from the first difference to the last,
    // in either list. Every band between two of them, and every band whose
    // edge is one of them, changes only within their columns.
    size_t nFirst = 0;
    while (nFirst < was.size() && nFirst < now.size() && SameMarker(was[nFirst], now[nFirst]))
        ++nFirst;
    size_t nSame = 0;
    while (nSame < was.size() - nFirst && nSame < now.size() - nFirst &&
           SameMarker(was[was.size() - 1 - nSame], now[now.size() - 1 - nSame]))
        ++nSame;
    CRect rc;
    const auto add = [&](const CSliderPictureKey::Marker& m) {
        const CRect rcInk = source.MarkerInk(m, true);
        if (rc.IsRectEmpty())
            rc = rcInk;
        else
            rc.UnionRect(&rc, &rcInk);
    };
    for (size_t i = nFirst; i < was.size() - nSame; ++i)
        add(was[i]);
    for (size_t i = nFirst; i < now.size() - nSame; ++i)
        add(now[i]);
    if (rc.IsRectEmpty())
        return CRect();
    // The whole height: the ink rectangles say which columns change.
    rc.top = key.rcClient.top;
    rc.bottom = key.rcClient.bottom;
    // With another count, every band after them in the list changes its
    // colour, and a list out of value order has them anywhere.
    if (key.bShowColors && was.size() != now.size()) {
        rc.left = key.rcClient.left;
        rc.right = key.rcClient.right;
    }
    return rc;
}

bool CSliderPaintCache::KeepBackground(CSliderPicture& source, const CSliderPictureKey& key) {
    const int cx = m_picture.Width();
    const int cy = m_picture.Height();
    const bool bSized = !m_back.IsEmpty() && m_back.Width() == cx && m_back.Height() == cy;
    if (bSized && m_bBackValid && key.SameInputs(m_backKey))
        return true;
    m_bBackValid = false;
    if (!bSized && !m_back.Create(cx, cy)) {
        m_back.Release();
        return false;
    }
    source.DrawBackground(m_back);
    m_backKey = key;
    m_bBackValid = true;
    return true;
}

void CSliderPaintCache::ComposeClipped(CSliderPicture& source, const CSliderPictureKey& key,
                                       const CRect& rc, CPen& linePen) {
    CDC& dc = m_picture;
    // The background's pixels do not depend on the clip: copied, they are
    // those it would draw here.
    const bool bBack = KeepBackground(source, key);
    if (bBack)
        CopyAll(m_picture, m_back, rc);
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rc);
    if (!bBack)
        source.DrawBackground(dc);
    source.DrawScale(dc, linePen, LabelDrawing::Kept);
    source.DrawBands(dc);
    source.DrawShapes(dc, 0, static_cast<int>(key.markers.size()));
    dc.RestoreDC(nSaved);
}

void CSliderPaintCache::BuildLayers(CSliderPicture& source, const CSliderPictureKey& key,
                                    CPen& linePen) {
    // A key colour no edge of a marker is drawn in.
    const DWORD candidates[] = {0x00FF00FF, 0x00010203, 0x00FE01FD, 0x00123456};
    for (DWORD c : candidates) {
        m_dwTransparent = c;
        if (std::none_of(key.sysColors.begin(), key.sysColors.end(),
                         [c](COLORREF cr) { return CMemorySurface::PixelOf(cr) == c; }))
            break;
    }
    const COLORREF crTransparent =
        RGB((m_dwTransparent >> 16) & 0xFF, (m_dwTransparent >> 8) & 0xFF, m_dwTransparent & 0xFF);
    const CRect rcAll(0, 0, m_base.Width(), m_base.Height());
    const int t = key.nTracked;
    // The same background as the clipped compositions copy.
    if (KeepBackground(source, key))
        CopyAll(m_base, m_back, rcAll);
    else
        source.DrawBackground(m_base);
    source.DrawScale(m_base, linePen, LabelDrawing::Kept);
    m_under.FillSolidRect(&rcAll, crTransparent);
    source.DrawShapes(m_under, 0, t);
    m_over.FillSolidRect(&rcAll, crTransparent);
    source.DrawShapes(m_over, t + 1, static_cast<int>(key.markers.size()));
    source.GetBandEdges(key, m_edges);
    m_bEdgesInOrder = bands::EdgesInOrder(m_edges, t);
}

void CSliderPaintCache::ComposeFromLayers(CSliderPicture& source, const CSliderPictureKey& key,
                                          const CRect& rc) {
    CopyAll(m_picture, m_base, rc);
    // On the picture's pixels: GDI is asked for nothing unless a part
    // cannot be drawn there.
    CClippedSurface target(m_picture, rc);
    // Only the bands that reach into rc, found from the layers' edges; a
    // list out of order (but for the dragged marker) has them anywhere.
    if (m_bEdgesInOrder && m_edges.ends.size() == key.markers.size()) {
        source.DrawBandRuns(target, key,
                            bands::BandsMeeting(m_edges, key.nTracked, rc.left, rc.right));
    } else {
        source.DrawBands(target.Gdi());
    }
    CopyOpaque(m_picture, m_under, rc, m_dwTransparent);
    source.DrawMarkerShape(target, key.markers[static_cast<size_t>(key.nTracked)]);
    CopyOpaque(m_picture, m_over, rc, m_dwTransparent);
}
