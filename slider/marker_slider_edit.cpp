#include "slider/marker_slider_ctrl.h"

// Right-click editing of a marker's value or a band's colour. Until it is
// wired in, the handler only passes its message to the trackbar.

void CMarkerSliderCtrl::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}
