#include "model/marker_slider_model.h"

#include "model/marker_keys.h"

#include <utility>
#include <vector>

CMarkerSliderModel::CMarkerSliderModel() {
    m_Colors.InsertAt(0, 0xFFFFFFu);
}

CMarkerSliderModel::~CMarkerSliderModel() {
    ResetMarkers();
}

int CMarkerSliderModel::InsertMarker(CSliderMarker* pMarker) {
    if (pMarker && pMarker == m_pNewMarker)
        m_pNewMarker = nullptr;
    return m_Markers.Insert(pMarker);
}

bool CMarkerSliderModel::RemoveMarker(CSliderMarker* pMarker) {
    if (!pMarker || !m_Markers.Find(pMarker))
        return false;
    CRect area;
    area.UnionRect(&pMarker->m_rcBody, &pMarker->m_rcRightPoint);
    const CRect upper(area);
    area.UnionRect(&upper, &pMarker->m_rcLeftPoint);

    m_Markers.Remove(pMarker);
    RepaintArea(area);
    return true;
}

void CMarkerSliderModel::PlaceMarkers() {
    // The next position is taken before a marker is handled; removing it
    // clears every reference to it, so none is used afterwards.
    // The removals are told after the walk, which an owner reacting to
    // them must not disturb.
    std::vector<std::pair<int, float>> removed;
    int nIndex = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (pMarker->m_fValue > m_fMax || !(pMarker->m_fValue >= m_fMin)) {
            removed.emplace_back(nIndex, pMarker->m_fValue);
            RemoveMarker(pMarker);
        } else {
            CalcMarkerRects(pMarker);
            ++nIndex;
        }
    }
    for (const auto& gone : removed)
        LayoutRemoved(gone.first, gone.second);
}

void CMarkerSliderModel::ResetMarkers() {
    // A pending new marker is owned but not in the list.
    if (m_pNewMarker && !m_Markers.Find(m_pNewMarker))
        delete m_pNewMarker;
    m_Markers.RemoveAll();
    ForgetAll();
    m_Colors.RemoveAll();
}

CSliderMarker* CMarkerSliderModel::HitTest(CPoint point) const {
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        CSliderMarker* marker = m_Markers.GetNext(pos);
        if (CRect(marker->m_rcRightPoint).PtInRect(point) ||
            CRect(marker->m_rcLeftPoint).PtInRect(point) || CRect(marker->m_rcBody).PtInRect(point))
            return marker;
    }
    return nullptr;
}

void CMarkerSliderModel::CalcMarkerRects(CSliderMarker* pMarker) const {
    if (!pMarker)
        return;
    // The column is kept beside the axis (far inside the int range, so a
    // marker's half width cannot overflow it); the body keeps its width even
    // for a non-finite value.
    const int mid = ValueToColumn(scale::SpanForm::Double, pMarker->m_fValue);
    const int left = mid - m_nMarkerHalfWidth;
    const int right = mid + m_nMarkerHalfWidth;
    pMarker->m_rcBody = CRect(left, m_rcThumb.top, right, m_rcChannel.bottom);
    pMarker->m_rcRightPoint = CRect(mid, m_rcChannel.bottom, right, m_rcThumb.bottom);
    pMarker->m_rcLeftPoint = CRect(left, m_rcChannel.bottom, mid, m_rcThumb.bottom);
}

CRect CMarkerSliderModel::GetHoverRect(const CSliderMarker* pMarker) const {
    if (!pMarker)
        return CRect();
    return CRect(pMarker->m_rcBody.left, pMarker->m_rcBody.top, pMarker->m_rcBody.right,
                 m_rcClient.bottom);
}

int CMarkerSliderModel::GetMarkers(float* pValues) const {
    if (!pValues)
        return 0;
    int count = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;)
        pValues[count++] = m_Markers.GetNext(pos)->m_fValue;
    return count;
}

std::vector<float> CMarkerSliderModel::GetMarkerValues() const {
    std::vector<float> values(static_cast<std::size_t>(GetMarkerCount()));
    if (!values.empty())
        values.resize(static_cast<std::size_t>(GetMarkers(values.data())));
    return values;
}

int CMarkerSliderModel::GetCurrentIndex() const {
    return keys::CurrentIndex(IndexOf(m_pCurrentMarker), GetMarkerCount());
}

scale::ValueAxis CMarkerSliderModel::GetAxis() const {
    scale::ValueAxis axis;
    axis.fMin = m_fMin;
    axis.fMax = m_fMax;
    axis.nLeft = m_rcTrack.left;
    axis.nWidth = m_rcTrack.Width();
    axis.bExact = m_bExactAxis;
    axis.fStep = m_fStep;
    return axis;
}

double CMarkerSliderModel::ValueToPixel(scale::SpanForm span, float v) const {
    return scale::ValueToPixel(span, v, GetAxis());
}

int CMarkerSliderModel::ValueToColumn(scale::SpanForm span, float v) const {
    return scale::ValueToColumn(span, v, GetAxis());
}

double CMarkerSliderModel::PixelToValue(scale::SpanForm span, int x) const {
    return scale::PixelToValue(span, x, GetAxis());
}

void CMarkerSliderModel::RepaintArea(const CRect& /*rc*/) {}

void CMarkerSliderModel::LayoutRemoved(int /*nIndex*/, float /*fValue*/) {}
