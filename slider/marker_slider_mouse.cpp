#include "slider/marker_slider_ctrl.h"

// Pointer handling: adding, dragging and removing markers, and the hover tip.
// Until the marker operations are wired in, each handler only passes its
// message to the trackbar.

void CMarkerSliderCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}

void CMarkerSliderCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}

void CMarkerSliderCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}

void CMarkerSliderCtrl::OnTimer(UINT /*nIDEvent*/) {
    Default();
}

void CMarkerSliderCtrl::UpdateHover(CPoint /*point*/) {}

void CMarkerSliderCtrl::FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const {
    if (!pMarker)
        return;
    strText.Empty();
    strText = FormatValue(pMarker->m_fValue);
}
