// The marker list of the slider and the geometry it works on, without a
// window: CMarkerSliderCtrl derives from this (and from CSliderCtrl) and
// fills the layout members from the native control.
//
// Ownership: m_Markers owns its markers; a pending new marker (not yet in
// the list) is owned by m_pNewMarker until the list takes it. The marker
// references (the CMarkerRefs base) never own and never name a deleted
// marker: the list clears every reference to a marker it removes
// (model/marker_list.h).
//
// Calls out: the model's owner may run any code where the model calls out
// (LayoutRemoved, and the effects of model/interaction.h): change the range,
// remove markers, destroy the window or delete this object. A CLifeline
// witness taken before such a call says afterwards whether anything may
// still be done; the object itself is not touched to find out.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/geometry.h"
#include "model/marker_list.h"
#include "model/value_scale.h"

#include <memory>
#include <vector>

// Whether the model and its window are still there to go on with after a
// call out. A witness shares a flag with the lifeline; the flag goes down
// when the lifeline ends (the window is gone) or is destroyed (the object
// is gone), and only the witness, never the object, is read after the call.
class CLifeline {
public:
    class Witness {
    public:
        explicit Witness(std::shared_ptr<const bool> pAlive) : m_pAlive(std::move(pAlive)) {}
        bool Alive() const { return *m_pAlive; }

    private:
        std::shared_ptr<const bool> m_pAlive;
    };

    CLifeline() : m_pAlive(std::make_shared<bool>(true)) {}
    ~CLifeline() { *m_pAlive = false; }
    CLifeline(const CLifeline&) = delete;
    CLifeline& operator=(const CLifeline&) = delete;

    Witness Watch() const { return Witness(m_pAlive); }
    // The witnesses taken so far see the end; later ones a new life (a new
    // window attached to the same object).
    void End() {
        *m_pAlive = false;
        m_pAlive = std::make_shared<bool>(true);
    }

private:
    std::shared_ptr<bool> m_pAlive;
};

class CMarkerSliderModel : protected CMarkerRefs {
public:
    // Half the width of a marker's body, in pixels, at 96 DPI; the window
    // scales it to the system DPI in m_nMarkerHalfWidth.
    static constexpr int kMarkerHalfWidth = 6;

    CMarkerSliderModel();
    virtual ~CMarkerSliderModel();
    CMarkerSliderModel(const CMarkerSliderModel&) = delete;
    CMarkerSliderModel& operator=(const CMarkerSliderModel&) = delete;

    // Inserts m in front of the first marker whose value is >= its own (at the
    // tail if none, a NaN value included) and returns its 0-based index. The
    // list takes ownership. If m is the pending new marker it stops being
    // pending (m_pNewMarker is cleared).
    int InsertMarker(CSliderMarker* pMarker);
    // If pMarker is in the list: takes it out, clears every reference naming
    // it, deletes it, asks for its area to be repainted and returns true.
    // Otherwise (a foreign marker, the pending new marker, NULL) returns false
    // and does nothing.
    bool RemoveMarker(CSliderMarker* pMarker);
    // The markers' part of a layout: removes (RemoveMarker) every marker
    // whose value is above m_fMax or not at least m_fMin (NaN included) and
    // gives the others and a pending new marker their rectangles; then
    // tells each removal (LayoutRemoved). False when the object or its
    // window went away during a report: nothing more may be done.
    bool PlaceMarkers();
    // The one way a marker in the list changes its value: taken out (the
    // references forget it), given fValue and its rectangles and put back in
    // value order. As a drop does, a new marker takes its place; with
    // bSameMarker (an edit) the marker itself moves. Returns its index, -1
    // when pMarker is not in the list.
    int Reinsert(CSliderMarker* pMarker, float fValue, bool bSameMarker = false);
    // A new marker with fValue and its rectangles, not in the list.
    std::unique_ptr<CSliderMarker> NewMarker(float fValue) const;
    // A new marker with fValue and its rectangles, inserted in value order.
    // Returns it.
    CSliderMarker* PlaceNew(float fValue);
    // Deletes every marker and a pending new marker, clears the marker
    // references and empties m_Colors. No repaint.
    void ResetMarkers();
    // The first marker in list order one of whose rectangles (right point,
    // left point, body) contains point, or NULL.
    CSliderMarker* HitTest(CPoint point) const;
    // Sets the marker's rectangles from its value and the current layout;
    // a change of the list's markers (the marker may be one of them).
    void CalcMarkerRects(CSliderMarker* pMarker) const;
    // Body columns from the body's top down to the client bottom.
    CRect GetHoverRect(const CSliderMarker* pMarker) const;
    // Writes every marker's value in list order; returns the count. The
    // caller gives room for GetMarkerCount() floats.
    int GetMarkers(float* pValues) const;
    // Every marker's value in list order, through GetMarkers.
    std::vector<float> GetMarkerValues() const;
    int GetMarkerCount() const { return m_Markers.GetCount(); }
    // The marker at a 0-based list index, or NULL.
    CSliderMarker* GetMarkerAt(int nIndex) const { return m_Markers.GetMarkerAt(nIndex); }
    // The 0-based list index of pMarker, or -1 when it is not in the list.
    int IndexOf(const CSliderMarker* pMarker) const { return m_Markers.IndexOf(pMarker); }

    // The current marker of the keyboard and the accessible tree: the last
    // one placed, dropped, edited or chosen by key, and the first in the
    // list once that one is gone (NULL for an empty list).
    CSliderMarker* GetCurrentMarker() const { return GetMarkerAt(GetCurrentIndex()); }
    int GetCurrentIndex() const;
    void SetCurrentMarker(CSliderMarker* pMarker) { m_pCurrentMarker = pMarker; }

    static double RoundTo(float x, short d) { return scale::RoundTo(x, d); }

    // A witness of this object's and its window's life (CLifeline).
    CLifeline::Witness Watch() const { return m_Life.Watch(); }

    // The value axis of the current range and layout (m_fMin, m_fMax, m_rcTrack).
    scale::ValueAxis GetAxis() const;
    // The column where v is painted, and that of a marker of value v
    // (scale::PaintedColumn, scale::MarkerColumn), on this axis.
    int PaintedColumn(float v) const { return scale::PaintedColumn(v, GetAxis()); }
    int MarkerColumn(float v) const { return scale::MarkerColumn(v, GetAxis()); }
    bool InRange(double v) const { return scale::InRange(v, m_fMin, m_fMax); }
    // Value text of v in the current mode (m_bIntegers) with the decimals
    // set (m_nDecimals; none in integer mode).
    CString FormatValue(float v) const { return scale::FormatDecimals(v, TextDecimals()); }
    int TextDecimals() const { return scale::TextDecimals(m_bIntegers, m_nDecimals); }

    // Written by the owner.
    CUIntArray m_Colors;
    BOOL m_bIntegers = FALSE;

    // The axis spans exactly min to max (not max - min + 1 units); and the
    // snap step of placed, dragged, keyed, typed and read-in values (0 snaps
    // nothing). Both take effect at the next layout.
    bool m_bExactAxis = false;
    float m_fStep = 0.0f;
    // The decimals of every value text outside integer mode (labels, tip,
    // value dialog, screen reader), and the scale's tick step in value units
    // (0: the ticks of the trackbar's frequency). Both at the next paint.
    int m_nDecimals = 1;
    float m_fTickStep = 0.0f;
    // v on the snap grid inside the range (v itself, narrowed, without a step).
    float SnapValue(double v) const { return scale::SnapInRange(v, m_fMin, m_fMax, m_fStep); }

protected:
    // Called by RemoveMarker with the removed marker's area; the window
    // invalidates it with erase.
    virtual void RepaintArea(const CRect& rc);
    // Called by PlaceMarkers, once it has placed the rest, for each marker
    // it removed, with the index the marker had at its removal, its value
    // and its value before the gesture (ValueBeforeGesture); the window
    // tells its owner.
    virtual void LayoutRemoved(int nIndex, float fValue, float fOld);
    // The value a marker had before the gesture now changing it (a drag,
    // a dialog); its value when none is.
    virtual float ValueBeforeGesture(const CSliderMarker* pMarker) const;
    // CalcMarkerRects without counting a change of the list: for a marker
    // that is not in it, or for the drag's own move of the grabbed marker.
    void SetRects(CSliderMarker& marker) const;

    CMarkerList m_Markers{*this}; // clears the references to what it removes
    // Created by a press, placed by its release: never in the list.
    std::unique_ptr<CSliderMarker> m_pNewMarker;
    CLifeline m_Life; // ended when the window goes

    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    CRect m_rcTrack;
    CRect m_rcChannel;
    CRect m_rcClient;
    CRect m_rcThumb;
    int m_nTicStep = 0;
    int m_nMarkerHalfWidth = kMarkerHalfWidth; // at the system DPI
};
