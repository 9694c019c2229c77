/*
 * Keeps the markers in ascending value order and finds them by walking the list from its head. A
 * successful search leaves its position and index in a one-entry cache stamped with the revision.
 * Insertion and removal raise the revision, so a cached position is not used after the list has
 * changed.
 */
#include "model/marker_list.h"

void CMarkerRefs::Forget(const CSliderMarker* pMarker) {
    for (CSliderMarker** ppRef : {&m_pTrackMarker, &m_pEditMarker, &m_pHoverMarker,
                                  &m_pCurrentMarker, &m_pBandLow, &m_pBandHigh, &m_pCurrentTold})
        if (*ppRef == pMarker)
            *ppRef = nullptr;
}

void CMarkerRefs::ForgetAll() {
    *this = CMarkerRefs();
}

void CMarkerList::Remember(const CSliderMarker* pMarker, POSITION pos, int nIndex) const {
    m_pFound = pMarker;
    m_posFound = pos;
    m_nFound = nIndex;
    m_nFoundAt = m_nRevision;
}

POSITION CMarkerList::Find(const CSliderMarker* pMarker) const {
    if (Remembered(pMarker))
        return m_posFound;
    int nIndex = 0;
    for (POSITION pos = m_List.GetHeadPosition(); pos; ++nIndex) {
        // GetNext moves pos on, so the position of the marker being compared is kept first.
        const POSITION at = pos;
        if (m_List.GetNext(pos) == pMarker) {
            Remember(pMarker, at, nIndex);
            return at;
        }
    }
    return nullptr;
}

CSliderMarker* CMarkerList::GetMarkerAt(int nIndex) const {
    const POSITION pos = m_List.FindIndex(nIndex);
    return pos ? GetAt(pos) : nullptr;
}

int CMarkerList::IndexOf(const CSliderMarker* pMarker) const {
    // m_nFound belongs to pMarker here, because a successful Find has just confirmed or written
    // it.
    return Find(pMarker) ? m_nFound : -1;
}

int CMarkerList::Insert(CSliderMarker* pMarker) {
    if (!pMarker)
        return -1;
    Touched();
    int nIndex = 0;
    for (POSITION pos = m_List.GetHeadPosition(); pos; ++nIndex) {
        const POSITION at = pos;
        // Equal values go in front: 5 put into 3, 5, 8 gets index 1, ahead of the older 5.
        if (GetNext(pos)->m_fValue >= pMarker->m_fValue) {
            m_List.InsertBefore(at, pMarker);
            return nIndex;
        }
    }
    m_List.AddTail(pMarker);
    return m_List.GetCount() - 1;
}

std::unique_ptr<CSliderMarker> CMarkerList::Take(CSliderMarker* pMarker) {
    const POSITION pos = pMarker ? Find(pMarker) : nullptr;
    if (!pos)
        return nullptr;
    Touched();
    m_List.RemoveAt(pos);
    m_Refs.Forget(pMarker);
    return std::unique_ptr<CSliderMarker>(pMarker);
}

bool CMarkerList::Remove(CSliderMarker* pMarker) {
    // The temporary returned by Take deletes the marker once the comparison is done.
    return Take(pMarker) != nullptr;
}

void CMarkerList::RemoveAll() {
    Touched();
    while (!m_List.IsEmpty()) {
        CSliderMarker* pMarker = Typed(m_List.RemoveHead());
        m_Refs.Forget(pMarker);
        delete pMarker;
    }
}
