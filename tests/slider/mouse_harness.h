// Pointer input for the slider on the real trackbar: presses, movements,
// releases and timer messages sent to its window, points taken from its
// layout and the model's mappings, and the state of its value tip.
#pragma once

#include "tests/slider/slider_harness.h"
#include "tests/support/pump.h"

#include <ostream>
#include <string>
#include <vector>

// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace slidertest {

class MouseOnSlider : public SliderOnDialog {
public:
    const TestSlider& S() const { return *slider; }

protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        // The real pointer rests away from the dialog and the tips, so that
        // only the messages a test sends reach the slider.
        CRect rcDialog;
        dialog->GetWindowRect(&rcDialog);
        m_ptParked = CPoint(rcDialog.left > 120 ? 40 : 700, 40);
        ::SetCursorPos(m_ptParked.x, m_ptParked.y);
        testsupport::PumpPending();
        ::SetCursor(NULL);
    }

    void TearDown() override {
        if (::GetCapture())
            ::ReleaseCapture();
        SliderOnDialog::TearDown();
    }

public:
    static LPARAM PointParam(CPoint pt) {
        const auto x = static_cast<DWORD>(static_cast<WORD>(pt.x));
        const auto y = static_cast<DWORD>(static_cast<WORD>(pt.y));
        return static_cast<LPARAM>((y << 16) | x);
    }
    void Press(CPoint pt) { slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt)); }
    void Move(CPoint pt, bool bButton = true) {
        slider->SendMessage(WM_MOUSEMOVE, bButton ? MK_LBUTTON : 0, PointParam(pt));
    }
    void Release(CPoint pt) { slider->SendMessage(WM_LBUTTONUP, 0, PointParam(pt)); }
    void Timer(UINT nID = 2) { slider->SendMessage(WM_TIMER, nID, 0); }

    // Markers with these values, placed in the current layout.
    void AddMarkers(const std::vector<float>& values) {
        for (float v : values)
            slider->Add(v);
    }
    std::vector<float> Values() const { return slider->GetMarkerValues(); }

    // Rows: the middle of the value axis, a row of the body above the
    // channel, the first row of the point below it.
    int TrackRow() const { return (slider->m_rcTrack.top + slider->m_rcTrack.bottom) / 2; }
    int AboveChannelRow() const { return slider->m_rcThumb.top; }
    int BelowChannelRow() const { return slider->m_rcChannel.bottom; }
    // The column a marker of value v is centred on.
    int MarkerColumn(float v) const {
        return slider->ValueToColumn(scale::ColumnUse::MarkerRects, v);
    }
    CPoint OnMarker(float v) const { return CPoint(MarkerColumn(v), TrackRow()); }
    CPoint BelowClient(int x) const { return CPoint(x, slider->m_rcClient.bottom + 10); }

    // The first column of the track (from the left) whose release value
    // lies above the range end.
    int FirstColumnAboveMax() const {
        for (int x = slider->m_rcTrack.left; x < slider->m_rcTrack.right; ++x) {
            float v = 0.0f;
            if (!scale::ReleaseValue(x, slider->GetAxis(), v) && v > slider->m_fMax)
                return x;
        }
        ADD_FAILURE() << "every column of the track is in range";
        return slider->m_rcTrack.right - 1;
    }
    float DragValueAt(int x) const {
        float v = -1.0f;
        EXPECT_TRUE(scale::DragValue(x, slider->GetAxis(), v)) << "column " << x;
        return v;
    }
    float ReleaseValueAt(int x) const {
        float v = -1.0f;
        EXPECT_TRUE(scale::ReleaseValue(x, slider->GetAxis(), v)) << "column " << x;
        return v;
    }

    bool TipVisible() const { return ::IsWindowVisible(slider->m_Tip.m_hWnd) != FALSE; }
    std::string TipText() const {
        CString text;
        slider->m_Tip.GetWindowText(text);
        return std::string(static_cast<LPCTSTR>(text));
    }
    CPoint TipPos() const {
        CRect rc;
        slider->m_Tip.GetWindowRect(&rc);
        return rc.TopLeft();
    }
    // Where a value tip shown now belongs: half a cursor beside the pointer.
    CPoint Anchor() const {
        POINT pt;
        ::GetCursorPos(&pt);
        return CPoint(pt.x + ::GetSystemMetrics(SM_CXCURSOR) / 2,
                      pt.y + ::GetSystemMetrics(SM_CYCURSOR) / 2);
    }
    bool Captured() const { return ::GetCapture() == slider->m_hWnd; }

    CPoint m_ptParked;
};

} // namespace slidertest
