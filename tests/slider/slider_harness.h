// A marker slider on the real trackbar of the main dialog's template, with
// access to the control's protected state and a way to compose its picture
// into a memory DC.
#pragma once

#include "app/resource.h"
#include "framework/framework.h"
#include "slider/marker_slider_ctrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace slidertest {

class TestSlider : public CMarkerSliderCtrl {
public:
    using CMarkerSliderCtrl::DrawSlider;
    using CMarkerSliderCtrl::m_bFocus;
    using CMarkerSliderCtrl::m_fMax;
    using CMarkerSliderCtrl::m_fMin;
    using CMarkerSliderCtrl::m_Font;
    using CMarkerSliderCtrl::m_hArrowCursor;
    using CMarkerSliderCtrl::m_hRemoveCursor;
    using CMarkerSliderCtrl::m_Markers;
    using CMarkerSliderCtrl::m_nTicStep;
    using CMarkerSliderCtrl::m_nTipDelay;
    using CMarkerSliderCtrl::m_nTipTimerID;
    using CMarkerSliderCtrl::m_pEditMarker;
    using CMarkerSliderCtrl::m_pfnSuper;
    using CMarkerSliderCtrl::m_pHoverMarker;
    using CMarkerSliderCtrl::m_pNewMarker;
    using CMarkerSliderCtrl::m_pTrackMarker;
    using CMarkerSliderCtrl::m_rcChannel;
    using CMarkerSliderCtrl::m_rcClient;
    using CMarkerSliderCtrl::m_rcHover;
    using CMarkerSliderCtrl::m_rcThumb;
    using CMarkerSliderCtrl::m_rcTrack;
    using CMarkerSliderCtrl::m_Tip;

    // Inserts a marker with value v, placed in the current layout.
    CSliderMarker* Add(float v) {
        auto* pMarker = new CSliderMarker;
        pMarker->m_fValue = v;
        InsertMarker(pMarker);
        CalcMarkerRects(pMarker);
        return pMarker;
    }
};

// A memory DC holding a bitmap of the screen's format.
class Canvas {
public:
    Canvas(int cx, int cy) : m_dc(CClientDC(nullptr), cx, cy), m_cx(cx), m_cy(cy) {}

    CDC& DC() { return m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    CBitmapDC m_dc;
    int m_cx = 0;
    int m_cy = 0;
};

// The main dialog's template, opened modeless, with the slider attached to
// its trackbar. The slider object exists before the dialog's windows, as in
// the program.
class SliderOnDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
    }

    void SetUp() override {
        slider = std::make_unique<TestSlider>();
        dialog = std::make_unique<CDialog>(IDD_TAVRELO_DIALOG);
        ASSERT_TRUE(dialog->Create(IDD_TAVRELO_DIALOG));
        ASSERT_TRUE(slider->SubclassDlgItem(IDC_SLIDER, dialog.get()));
        dialog->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dialog->m_hWnd);
        slider->SetTicFreq(10);
        slider->SetRanges(0.0f, 100.0f);
        slider->RecalcLayout();
    }

    void TearDown() override {
        slider.reset();
        dialog.reset();
    }

    // The slider's picture composed off screen with the current layout.
    std::unique_ptr<Canvas> Compose() {
        const CRect& rc = slider->m_rcClient;
        auto canvas = std::make_unique<Canvas>(rc.Width(), rc.Height());
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        slider->DrawSlider(canvas->DC(), pen);
        return canvas;
    }

    // The column of value v on the painted scale, from the formula: S, L and
    // W as floats, the quotient in double, narrowed, then rounded half up.
    int Column(float v) const {
        const float s = (slider->m_fMax - slider->m_fMin) + 1.0f;
        const float l = static_cast<float>(slider->m_rcTrack.left);
        const float w = static_cast<float>(slider->m_rcTrack.Width());
        const double q =
            ((static_cast<double>(v) - slider->m_fMin) / static_cast<double>(s)) * w + l;
        return static_cast<int>(std::floor(static_cast<double>(static_cast<float>(q)) + 0.5));
    }

    // Tick row T and label row B of the current layout.
    int TickRow() const {
        const int g = slider->m_rcClient.bottom - slider->m_rcChannel.bottom;
        return static_cast<int>(
            std::floor(static_cast<float>(g * 0.5 + slider->m_rcChannel.bottom) + 0.5));
    }
    int LabelRow() const {
        return TickRow() + (slider->m_rcClient.bottom - slider->m_rcChannel.bottom) / 2;
    }

    std::unique_ptr<TestSlider> slider;
    std::unique_ptr<CDialog> dialog;
};

} // namespace slidertest
