// The layout of the worked examples, given to a model class for a test: the
// value axis from column 10, 202 wide, range 0 to 100; channel (8, 5, 214,
// 20), thumb rows 8 to 30, client (0, 0, 222, 40).
#pragma once

#include "framework/core/geometry.h"

template <class Model> class WorkedLayout : public Model {
public:
    WorkedLayout() {
        this->m_fMin = 0.0f;
        this->m_fMax = 100.0f;
        this->m_rcTrack = CRect(10, 5, 212, 20);
        this->m_rcChannel = CRect(8, 5, 214, 20);
        this->m_rcThumb = CRect(8, 8, 19, 30);
        this->m_rcClient = CRect(0, 0, 222, 40);
    }
};
