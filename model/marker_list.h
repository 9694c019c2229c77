// The slider's markers: an ordered list that owns them, typed (no casts at
// the call sites), and the references into it that must never outlive a
// marker.
//
// CMarkerRefs holds every reference the slider keeps to a marker in the
// list; none owns (the pending new marker of a press is not in the list: the
// model owns it, model/marker_slider_model.h). A marker leaves CMarkerList
// only through Take, Remove or RemoveAll, which make the reference set
// forget it first: no reference can name a deleted marker, whoever removes
// it.
//
// The list counts its changes (Revision): every insertion and removal, and
// every change of a marker's value or rectangles the model makes in place
// (Touched). What is derived from the markers (an index, a picture) holds
// while the revision it was made at still stands. The last index looked up
// is kept that way, so that asking again for the same marker costs no walk.
#pragma once

#include "framework/core/collections.h"
#include "model/slider_marker.h"

#include <memory>

// The references the slider keeps to markers in the list; none owns.
struct CMarkerRefs {
    CSliderMarker* m_pTrackMarker = nullptr;   // grabbed and being dragged
    CSliderMarker* m_pEditMarker = nullptr;    // its value dialog is open
    CSliderMarker* m_pHoverMarker = nullptr;   // under the resting pointer
    CSliderMarker* m_pCurrentMarker = nullptr; // the one last grabbed, placed, dropped or edited
    // The markers on either side of the band whose colour chooser is open
    // (null for the end of the axis, or once removed).
    CSliderMarker* m_pBandLow = nullptr;
    CSliderMarker* m_pBandHigh = nullptr;
    // The current marker as the owner was last told of it (a drop's new
    // marker takes its place: model/marker_slider_model.h Reinsert).
    CSliderMarker* m_pCurrentTold = nullptr;

    // Clears every reference that names pMarker.
    void Forget(const CSliderMarker* pMarker);
    // Clears every reference.
    void ForgetAll();
};

class CMarkerList {
public:
    explicit CMarkerList(CMarkerRefs& refs) : m_Refs(refs) {}
    ~CMarkerList() { RemoveAll(); }
    CMarkerList(const CMarkerList&) = delete;
    CMarkerList& operator=(const CMarkerList&) = delete;

    int GetCount() const { return m_List.GetCount(); }
    bool IsEmpty() const { return m_List.IsEmpty(); }
    POSITION GetHeadPosition() const { return m_List.GetHeadPosition(); }
    CSliderMarker* GetNext(POSITION& pos) const { return Typed(m_List.GetNext(pos)); }
    CSliderMarker* GetAt(POSITION pos) const { return Typed(m_List.GetAt(pos)); }
    // The position of pMarker in the list, or NULL.
    POSITION Find(const CSliderMarker* pMarker) const;
    // The marker at a 0-based index, or NULL.
    CSliderMarker* GetMarkerAt(int nIndex) const;
    // The 0-based index of pMarker, or -1.
    int IndexOf(const CSliderMarker* pMarker) const;

    // Changes with every insertion, removal and Touched.
    unsigned Revision() const { return m_nRevision; }
    // A marker in the list changed its value or rectangles in place.
    void Touched() const { ++m_nRevision; }

    // Puts pMarker in front of the first marker whose value is >= its own
    // (at the tail if none, a NaN value included); the list owns it from now
    // on. Returns its index, or -1 for NULL.
    int Insert(CSliderMarker* pMarker);
    int Insert(std::unique_ptr<CSliderMarker> pMarker) { return Insert(pMarker.release()); }
    // If pMarker is in the list: takes it out, makes the references forget
    // it and hands it back to the caller; otherwise null and nothing changes.
    std::unique_ptr<CSliderMarker> Take(CSliderMarker* pMarker);
    // If pMarker is in the list: takes it out, makes the references forget
    // it, deletes it and returns true; otherwise false and nothing changes.
    bool Remove(CSliderMarker* pMarker);
    // Deletes every marker; the references forget them.
    void RemoveAll();

private:
    static CSliderMarker* Typed(CObject* p) { return static_cast<CSliderMarker*>(p); }

    // The last marker found, with its position and index, while
    // m_nFoundAt is the revision.
    void Remember(const CSliderMarker* pMarker, POSITION pos, int nIndex) const;
    bool Remembered(const CSliderMarker* pMarker) const {
        return pMarker != nullptr && pMarker == m_pFound && m_nFoundAt == m_nRevision;
    }

    CObList m_List; // holds CSliderMarker pointers only
    CMarkerRefs& m_Refs;
    // Counts changes, also of a const list: a marker's place is written
    // through the model's const layout functions.
    mutable unsigned m_nRevision = 0;
    mutable const CSliderMarker* m_pFound = nullptr;
    mutable POSITION m_posFound = nullptr;
    mutable int m_nFound = -1;
    mutable unsigned m_nFoundAt = 0;
};
