#include "slider/marker_slider_ctrl.h"

void CMarkerSliderCtrl::OnPaint() {
    CPaintDC dc(this);
}

void CMarkerSliderCtrl::DrawSlider(CDC& /*dc*/, CPen& /*linePen*/) {}
