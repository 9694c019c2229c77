#include "tests/support/slider_state.h"

namespace {

// The slider as its base Base: a cast of the C form, the one conversion that
// reaches a private base (the interaction core is one).
template <class Base> Base& BaseOf(const CMarkerSliderCtrl& slider) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    return const_cast<Base&>((const Base&)slider);
#pragma GCC diagnostic pop
}

// Member pm of the slider, read from the base that declares it.
template <class T, class Base> T& Of(const CMarkerSliderCtrl& slider, T Base::*pm) {
    return BaseOf<Base>(slider).*pm;
}

// The members are named through a class derived from the slider's core and
// one derived from the slider: each may name its bases' protected members.
struct Core : CMarkerInteraction {
    template <bool b> static CMarkerSliderStateT<b> View(const CMarkerSliderCtrl& s);
};

struct Window : CMarkerSliderCtrl {
    static const CMemorySurface* Kept(CMarkerSliderCtrl& slider) {
        return (slider.*(&Window::m_PaintCache)).Update(BaseOf<CSliderPicture>(slider));
    }
    static void ComposeInto(CMarkerSliderCtrl& slider, CDC& dc, CPen& pen) {
        (slider.*(&Window::DrawSlider))(dc, pen);
    }
    static bool SetText(CMarkerSliderCtrl& slider, int nIndex, const char* pszText) {
        return (slider.*(&Window::SetMarkerText))(nIndex, pszText);
    }
    static auto Tip() { return &Window::m_Tip; }
    static auto Font() { return &Window::m_Font; }
    static auto Focus() { return &Window::m_bFocus; }
    static auto RemoveCursor() { return &Window::m_RemoveCursor; }
    static auto ArrowCursor() { return &Window::m_hArrowCursor; }
};

template <bool b> CMarkerSliderStateT<b> Core::View(const CMarkerSliderCtrl& s) {
    return {BaseOf<CMarkerInteraction>(s), Of(s, &Core::m_Markers),
            Of(s, &Core::m_fMin),          Of(s, &Core::m_fMax),
            Of(s, &Core::m_rcTrack),       Of(s, &Core::m_rcChannel),
            Of(s, &Core::m_rcClient),      Of(s, &Core::m_rcThumb),
            Of(s, &Core::m_nTicStep),      Of(s, &Core::m_pNewMarker),
            Of(s, &Core::m_pTrackMarker),  Of(s, &Core::m_pEditMarker),
            Of(s, &Core::m_pHoverMarker),  Of(s, &Core::m_pCurrentMarker),
            Of(s, &Core::m_rcHover),       Of(s, &Core::m_nTipTimerID),
            Of(s, &Core::m_nTipDelay),     Of(s, Window::Tip()),
            Of(s, Window::Font()),         Of(s, Window::Focus()),
            Of(s, Window::RemoveCursor()), Of(s, Window::ArrowCursor())};
}

} // namespace

CMarkerSliderState GetState(const CMarkerSliderCtrl& slider) {
    return Core::View<true>(slider);
}

CMarkerSliderStateT<false> EditState(CMarkerSliderCtrl& slider) {
    return Core::View<false>(slider);
}

namespace slider_state {

const CMemorySurface* KeptPicture(CMarkerSliderCtrl& slider) {
    return Window::Kept(slider);
}

void Compose(CMarkerSliderCtrl& slider, CDC& dc, CPen& linePen) {
    Window::ComposeInto(slider, dc, linePen);
}

bool SetMarkerText(CMarkerSliderCtrl& slider, int nIndex, const char* pszText) {
    return Window::SetText(slider, nIndex, pszText);
}

} // namespace slider_state
