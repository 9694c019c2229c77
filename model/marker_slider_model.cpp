#include "model/marker_slider_model.h"

#include "model/marker_keys.h"

#include <memory>
#include <utility>
#include <vector>

CMarkerSliderModel::CMarkerSliderModel() {
    m_Colors.InsertAt(0, 0xFFFFFFu);
}

CMarkerSliderModel::~CMarkerSliderModel() {
    ResetMarkers();
}

int CMarkerSliderModel::InsertMarker(CSliderMarker* pMarker) {
    if (pMarker && pMarker == m_pNewMarker.get())
        return m_Markers.Insert(std::move(m_pNewMarker));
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

bool CMarkerSliderModel::PlaceMarkers() {
    // The next position is taken before a marker is handled; removing it
    // clears every reference to it, so none is used afterwards.
    // The removals are told after the walk, which an owner reacting to
    // them must not disturb. A grabbed marker is told with its value at the
    // grab, the value before the gesture.
    struct Removal {
        int nIndex;
        float fValue;
        float fOld;
    };
    std::vector<Removal> removed;
    int nIndex = 0;
    for (POSITION pos = m_Markers.GetHeadPosition(); pos;) {
        CSliderMarker* pMarker = m_Markers.GetNext(pos);
        if (pMarker->m_fValue > m_fMax || !(pMarker->m_fValue >= m_fMin)) {
            removed.push_back({nIndex, pMarker->m_fValue, ValueBeforeGesture(pMarker)});
            RemoveMarker(pMarker);
        } else {
            CalcMarkerRects(pMarker);
            ++nIndex;
        }
    }
    // A pending marker is drawn and placed by its release where its value
    // lies now.
    CalcMarkerRects(m_pNewMarker.get());
    const CLifeline::Witness life = Watch();
    for (const auto& gone : removed) {
        LayoutRemoved(gone.nIndex, gone.fValue, gone.fOld);
        if (!life.Alive())
            return false;
    }
    return true;
}

int CMarkerSliderModel::Reinsert(CSliderMarker* pMarker, float fValue, bool bSameMarker) {
    const bool bTold = pMarker && pMarker == m_pCurrentTold;
    std::unique_ptr<CSliderMarker> pTaken = m_Markers.Take(pMarker);
    if (!pTaken)
        return -1;
    // A drop makes a new marker in its place; an edit moves the marker itself.
    int nIndex = -1;
    if (!bSameMarker) {
        nIndex = m_Markers.Insert(NewMarker(fValue));
    } else {
        pTaken->m_fValue = fValue;
        CalcMarkerRects(pTaken.get());
        nIndex = m_Markers.Insert(std::move(pTaken));
    }
    // The same marker to the owner, wherever it went.
    if (bTold)
        m_pCurrentTold = GetMarkerAt(nIndex);
    return nIndex;
}

std::unique_ptr<CSliderMarker> CMarkerSliderModel::NewMarker(float fValue) const {
    auto pMarker = std::make_unique<CSliderMarker>();
    pMarker->m_fValue = fValue;
    CalcMarkerRects(pMarker.get());
    return pMarker;
}

CSliderMarker* CMarkerSliderModel::PlaceNew(float fValue) {
    std::unique_ptr<CSliderMarker> pMarker = NewMarker(fValue);
    CSliderMarker* pPlaced = pMarker.get();
    m_Markers.Insert(std::move(pMarker));
    return pPlaced;
}

void CMarkerSliderModel::ResetMarkers() {
    m_pNewMarker.reset();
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
    m_Markers.Touched();
    SetRects(*pMarker);
}

void CMarkerSliderModel::SetRects(CSliderMarker& marker) const {
    // The column is kept beside the axis (far inside the int range, so a
    // marker's half width cannot overflow it); the body keeps its width even
    // for a non-finite value.
    const int mid = MarkerColumn(marker.m_fValue);
    const int left = mid - m_nMarkerHalfWidth;
    const int right = mid + m_nMarkerHalfWidth;
    marker.m_rcBody = CRect(left, m_rcThumb.top, right, m_rcChannel.bottom);
    marker.m_rcRightPoint = CRect(mid, m_rcChannel.bottom, right, m_rcThumb.bottom);
    marker.m_rcLeftPoint = CRect(left, m_rcChannel.bottom, mid, m_rcThumb.bottom);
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

void CMarkerSliderModel::RepaintArea(const CRect& /*rc*/) {}

void CMarkerSliderModel::LayoutRemoved(int /*nIndex*/, float /*fValue*/, float /*fOld*/) {}

float CMarkerSliderModel::ValueBeforeGesture(const CSliderMarker* pMarker) const {
    return pMarker->m_fValue;
}
