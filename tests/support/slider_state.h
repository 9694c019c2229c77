// The tests' view of everything a marker slider holds, live (each member
// reads the slider's current value): the interaction core's marker list,
// range, layout and pointer state, and the window side's tip, font, cursors
// and focus. GetState hands out the read-only form; EditState the writable
// one, for a test that sets a state up directly. The slider's own header
// has no part in this: the view reaches the members as a class derived from
// the one that declares them may, so that a host's copy of the header holds
// no test hook.
#pragma once

#include "slider/marker_slider_ctrl.h"

#include <memory>
#include <type_traits>

template <bool bReadOnly> struct CMarkerSliderStateT {
    template <class T> using Ref = std::conditional_t<bReadOnly, const T&, T&>;
    Ref<CMarkerInteraction> core; // the core's own operations (GetAxis, HitTest, ...)
    Ref<CMarkerList> m_Markers;
    Ref<float> m_fMin;
    Ref<float> m_fMax;
    Ref<CRect> m_rcTrack;
    Ref<CRect> m_rcChannel;
    Ref<CRect> m_rcClient;
    Ref<CRect> m_rcThumb;
    Ref<int> m_nTicStep;
    Ref<std::unique_ptr<CSliderMarker>> m_pNewMarker;
    Ref<CSliderMarker*> m_pTrackMarker;
    Ref<CSliderMarker*> m_pEditMarker;
    Ref<CSliderMarker*> m_pHoverMarker;
    Ref<CSliderMarker*> m_pCurrentMarker;
    Ref<CRect> m_rcHover;
    Ref<unsigned> m_nTipTimerID;
    Ref<unsigned> m_nTipDelay;
    Ref<CInfoTip> m_Tip;
    Ref<CFont> m_Font;
    Ref<bool> m_bFocus;
    Ref<CCursor> m_RemoveCursor;
    Ref<HCURSOR> m_hArrowCursor;
};
using CMarkerSliderState = CMarkerSliderStateT<true>;

CMarkerSliderState GetState(const CMarkerSliderCtrl& slider);
CMarkerSliderStateT<false> EditState(CMarkerSliderCtrl& slider);

// The window side's inner steps, for tests that check them alone.
namespace slider_state {
// The kept picture brought up to date, as the next paint would.
const CMemorySurface* KeptPicture(CMarkerSliderCtrl& slider);
// The whole picture composed into dc (client coordinates), as a paint does.
void Compose(CMarkerSliderCtrl& slider, CDC& dc, CPen& linePen);
// A screen reader's set of marker nIndex to the text.
bool SetMarkerText(CMarkerSliderCtrl& slider, int nIndex, const char* pszText);
} // namespace slider_state
