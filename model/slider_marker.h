// One marker on the slider: its value and the three rectangles it is drawn
// and hit-tested with (client coordinates of the slider).
#pragma once

#include "framework/core/collections.h"
#include "framework/core/types.h"

class CSliderMarker : public CObject {
public:
    CSliderMarker() = default;
    ~CSliderMarker() override = default;

    float m_fValue = -1.0f;
    RECT m_rcBody = {0, 0, 0, 0};       // the box over the channel
    RECT m_rcRightPoint = {0, 0, 0, 0}; // right half of the point below
    RECT m_rcLeftPoint = {0, 0, 0, 0};  // left half of the point below
};
