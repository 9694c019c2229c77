// The one harness of the slider tests: a marker slider on a real trackbar of
// the main dialog's styles and size (the host template, slider_host.rc), with
// its state read through the tests' view (tests/support/slider_state.h: GetState, and EditState
// to set one up) where its public calls and messages do not show it, a way to compose its
// picture into a memory DC, and pointer input sent to its window. The points a test acts at come
// from the model's own mappings and the control's geometry; the values it expects are literal
// worked numbers in the test, never a second copy of a formula here.
#pragma once

#include "framework/framework.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/slider/slider_host.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"
#include "tests/support/slider_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace slidertest {

class TestSlider : public CMarkerSliderCtrl {
public:
    // A test reaches the slider's window procedure and its picture through
    // these (its state through GetState and EditState).
    using CMarkerSliderCtrl::DrawSlider;
    using CMarkerSliderCtrl::LeaveTracked;
    using CMarkerSliderCtrl::m_bLeaveAsked;
    using CMarkerSliderCtrl::m_pfnSuper;
    using CMarkerSliderCtrl::SetMarkerText;

    // The kept picture brought up to date, as the next paint would.
    const CMemorySurface* KeptPicture() { return m_PaintCache.Update(*this); }

    // Inserts a marker with value v, placed in the current layout.
    CSliderMarker* Add(float v) {
        auto* pMarker = new CSliderMarker;
        pMarker->m_fValue = v;
        InsertMarker(pMarker);
        CalcMarkerRects(pMarker);
        return pMarker;
    }
};

// Stands between the slider and the trackbar's own procedure while it lives
// and notes every message the trackbar is given, as "trackbar", in the
// current message recorder, with what state() finds at that moment: so a
// sequence shows whether a handler did its work before or after the
// trackbar's processing. One witness at a time; it goes before the slider.
class TrackbarWitness {
public:
    TrackbarWitness(TestSlider& slider, std::function<std::string()> state)
        : m_slider(slider), m_state(std::move(state)), m_pfnTrackbar(slider.m_pfnSuper) {
        s_pCurrent = this;
        slider.m_pfnSuper = &Proc;
    }
    ~TrackbarWitness() {
        m_slider.m_pfnSuper = m_pfnTrackbar;
        s_pCurrent = nullptr;
    }
    TrackbarWitness(const TrackbarWitness&) = delete;
    TrackbarWitness& operator=(const TrackbarWitness&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        TrackbarWitness* self = s_pCurrent;
        if (testsupport::MessageRecorder* rec = testsupport::MessageRecorder::Current())
            rec->Note("trackbar", message, self->m_state());
        return ::CallWindowProcA(self->m_pfnTrackbar, hWnd, message, wParam, lParam);
    }

    TestSlider& m_slider;
    std::function<std::string()> m_state;
    WNDPROC m_pfnTrackbar;
    inline static TrackbarWitness* s_pCurrent = nullptr;
};

// An off-screen surface to draw on and read back.
class Canvas {
public:
    Canvas(int cx, int cy) : m_dc(cx, cy), m_cx(cx), m_cy(cy) {}

    CDC& DC() { return m_dc; }
    const CMemorySurface& Surface() const { return m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    CMemorySurface m_dc;
    int m_cx = 0;
    int m_cy = 0;
};

// The host template, opened modeless, with the slider attached to its
// trackbar. The slider object exists before the dialog's windows, as in the
// program.
class SliderOnDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
    }

    void SetUp() override {
        slider = std::make_unique<TestSlider>();
        dialog = std::make_unique<CDialog>(IDD_SLIDER_HOST);
        ASSERT_TRUE(dialog->Create(IDD_SLIDER_HOST));
        ASSERT_TRUE(slider->SubclassDlgItem(IDC_HOST_SLIDER, dialog.get()));
        dialog->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dialog->m_hWnd);
        // The pointer events of the host's appearing (where the pointer was
        // left by an earlier program) are taken now, not in a test's loop.
        testsupport::PumpPending();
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
        const CRect& rc = GetState(*slider).m_rcClient;
        auto canvas = std::make_unique<Canvas>(rc.Width(), rc.Height());
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        slider->DrawSlider(canvas->DC(), pen);
        return canvas;
    }

    // Empty when the slider's client area on the screen shows, pixel for
    // pixel, a full composition of its state, but for what the tip covers;
    // else how many pixels differ and where the first lies.
    std::string ScreenMismatch() {
        const CRect& rc = GetState(*slider).m_rcClient;
        CMemorySurface shown(rc.Width(), rc.Height());
        if (!shown.IsValid())
            return "no surface for the screen's pixels";
        {
            CClientDC dc(slider.get());
            shown.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
        }
        CRect rcTip;
        if (TipVisible()) {
            GetState(*slider).m_Tip.GetWindowRect(&rcTip);
            slider->ScreenToClient(&rcTip);
        }
        const auto composed = Compose();
        const DWORD* pShown = shown.Pixels();
        const DWORD* pComposed = composed->Surface().Pixels();
        int nDiffering = 0;
        CPoint ptFirst;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x) {
                const size_t i = static_cast<size_t>(y) * rc.Width() + x;
                if (pShown[i] != pComposed[i] && !rcTip.PtInRect(CPoint(x, y)) && nDiffering++ == 0)
                    ptFirst = CPoint(x, y);
            }
        if (nDiffering == 0)
            return std::string();
        return std::to_string(nDiffering) + " pixels on the screen differ from a full paint, the " +
               "first at (" + std::to_string(ptFirst.x) + ", " + std::to_string(ptFirst.y) + ")";
    }

    // The column of value v on the painted scale (ticks, labels, band ends).
    int Column(float v) const { return GetState(*slider).core.PaintedColumn(v); }
    // Tick row T and label row B of the current layout.
    int TickRow() const {
        return scale::TickRow(GetState(*slider).m_rcChannel.bottom,
                              GetState(*slider).m_rcClient.bottom);
    }
    int LabelRow() const {
        return scale::LabelRow(GetState(*slider).m_rcChannel.bottom,
                               GetState(*slider).m_rcClient.bottom);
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
    int TrackRow() const {
        return (GetState(*slider).m_rcTrack.top + GetState(*slider).m_rcTrack.bottom) / 2;
    }
    int AboveChannelRow() const { return GetState(*slider).m_rcThumb.top; }
    int BelowChannelRow() const { return GetState(*slider).m_rcChannel.bottom; }
    // The column a marker of value v is centred on.
    int MarkerColumn(float v) const { return GetState(*slider).core.MarkerColumn(v); }
    CPoint OnMarker(float v) const { return CPoint(MarkerColumn(v), TrackRow()); }
    CPoint BelowClient(int x) const { return CPoint(x, GetState(*slider).m_rcClient.bottom + 10); }

    bool TipVisible() const { return ::IsWindowVisible(GetState(*slider).m_Tip.m_hWnd) != FALSE; }
    std::string TipText() const {
        CString text;
        GetState(*slider).m_Tip.GetWindowText(text);
        return std::string(static_cast<LPCTSTR>(text));
    }
    CPoint TipPos() const {
        CRect rc;
        GetState(*slider).m_Tip.GetWindowRect(&rc);
        return rc.TopLeft();
    }
    // Where a value tip belongs for the pointer at ptScreen: half a cursor
    // beside it, 16 pixels right and down for the 32-pixel cursor here; and
    // for the pointer where it is now.
    static CPoint AnchorAt(CPoint ptScreen) {
        EXPECT_EQ(::GetSystemMetrics(SM_CXCURSOR), 32) << "the worked offset is for 32 pixels";
        EXPECT_EQ(::GetSystemMetrics(SM_CYCURSOR), 32) << "the worked offset is for 32 pixels";
        return CPoint(ptScreen.x + 16, ptScreen.y + 16);
    }
    CPoint Anchor() const {
        POINT pt;
        ::GetCursorPos(&pt);
        return AnchorAt(pt);
    }
    bool Captured() const { return ::GetCapture() == slider->m_hWnd; }

protected:
    std::unique_ptr<TestSlider> slider;
    std::unique_ptr<CDialog> dialog;
};

// The slider with the real pointer parked away from it, so that only the
// messages a test sends reach it; the capture is released afterwards.
class MouseOnSlider : public SliderOnDialog {
public:
    const TestSlider& S() const { return *slider; }

protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        // The real pointer rests away from the dialog and the tips, so that
        CRect rcDialog;
        dialog->GetWindowRect(&rcDialog);
        m_ptParked = CPoint(rcDialog.left > 120 ? 40 : 700, 40);
        // The desktop reports, late, where the X pointer was when a move
        // starts, and it reports the pointer only over a window: so it is
        // moved onto a small window of its own there first, and once the
        // report of that place is in, no earlier one (of where an earlier
        // program left it) is left to take the cursor away. With that window
        // gone, its later moves report no place of it.
        {
            ParkingWindow parking(m_ptParked);
            ASSERT_TRUE(testsupport::MovePointerTo(m_ptParked.x, m_ptParked.y))
                << "the pointer did not come to rest at its parking place";
        }
        // A pointer that the host appeared under was seen on the slider: its
        // leave is reported once the window system next looks.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !slider->LeaveTracked(); }))
            << "the slider still watches for the pointer leaving it";
        ::SetCursor(NULL);
    }

    void TearDown() override {
        if (::GetCapture())
            ::ReleaseCapture();
        SliderOnDialog::TearDown();
    }

public:
    CPoint m_ptParked;

private:
    // A plain 9 x 9 pixel window centred on a point, never activated.
    class ParkingWindow {
    public:
        explicit ParkingWindow(CPoint pt)
            : m_hWnd(::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP,
                                       pt.x - 4, pt.y - 4, 9, 9, NULL, NULL, NULL, NULL)) {
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        }
        ~ParkingWindow() {
            if (m_hWnd)
                ::DestroyWindow(m_hWnd);
        }
        ParkingWindow(const ParkingWindow&) = delete;
        ParkingWindow& operator=(const ParkingWindow&) = delete;

    private:
        HWND m_hWnd;
    };
};

} // namespace slidertest
