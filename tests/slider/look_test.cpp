// The slider's look and its host settings on a real window: disabled it is
// drawn in the disabled colours and takes no input, and enabled again it is
// as before; the exact axis and the snap step reach every mapping.
//
// Sizes: the host's trackbar gives client (0, 0, 246, 36), channel
// (8, 5, 238, 20), thumb rows 2 to 25, so the value axis is L = 10, W = 226.
#include "tests/slider/slider_harness.h"
#include "tests/support/picture_check.h"
#include "tests/support/windows_query.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using slidertest::MouseOnSlider;

namespace {

class Look : public MouseOnSlider {
protected:
    void SetUp() override {
        MouseOnSlider::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(GetState(*slider).m_rcTrack, CRect(10, 5, 236, 20)) << "the host's value axis";
        ASSERT_EQ(GetState(*slider).m_rcClient, CRect(0, 0, 246, 36)) << "the host's client";
    }

    // Pixels equal to clr in rows [top, bottom) of a picture.
    static int Count(const slidertest::Canvas& canvas, COLORREF clr, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                n += canvas.At(x, y) == clr ? 1 : 0;
        return n;
    }

    // The kept picture after the next paint set against a full composition.
    std::string KeptMismatch() {
        slider->UpdateWindow();
        return testsupport::PictureMismatch(
            slider->KeptPicture(),
            [this](CDC& dc) {
                CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
                slider->DrawSlider(dc, pen);
            },
            GetState(*slider).m_rcClient.Width(), GetState(*slider).m_rcClient.Height());
    }

    void Click(CPoint pt) {
        Press(pt);
        Release(pt);
    }
    void Key(WPARAM vk) { slider->SendMessage(WM_KEYDOWN, vk, 0); }
};

} // namespace

TEST_F(Look, ADisabledSliderIsDrawnInTheDisabledColours) {
    // Wine's colours: face f5f5f5, text black, lines 6a6a6a, grey text and
    // shadow a6a6a6, light e3e3e3.
    ASSERT_EQ(::GetSysColor(COLOR_BTNFACE), RGB(245, 245, 245));
    ASSERT_EQ(::GetSysColor(COLOR_GRAYTEXT), RGB(166, 166, 166));
    AddMarkers({20.0f, 50.0f, 80.0f});
    slider->m_bShowColors = TRUE;
    slider->m_Colors.RemoveAll();
    for (COLORREF c : {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200), RGB(100, 100, 0)})
        slider->m_Colors.Add(c);
    slider->Invalidate();
    const auto enabled = Compose();

    slider->EnableWindow(FALSE);
    const auto disabled = Compose();
    const int y = TrackRow();
    const int below = GetState(*slider).m_rcChannel.bottom;
    const int x20 = MarkerColumn(20.0f);
    const struct {
        const char* name;
        CPoint pt;
        COLORREF enabled, disabled;
    } probes[] = {
        // (200, 10, 10) halfway to (245, 245, 245), rounded down.
        {"band", CPoint(Column(10.0f), y), RGB(200, 10, 10), RGB(222, 127, 127)},
        {"shape's left edge", CPoint(x20 - 6, y), ::GetSysColor(COLOR_3DLIGHT),
         ::GetSysColor(COLOR_3DSHADOW)},
        // Below the marker's point, which covers the top of its line, and
        // above its label.
        {"marker line", CPoint(x20, GetState(*slider).m_rcThumb.bottom),
         ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_GRAYTEXT)},
        {"scale tick", CPoint(Column(30.0f), below + 1), ::GetSysColor(COLOR_3DDKSHADOW),
         ::GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(enabled->At(p.pt.x, p.pt.y), p.enabled) << p.name;
        EXPECT_EQ(disabled->At(p.pt.x, p.pt.y), p.disabled) << p.name;
    }
    // The labels: black ink enabled, none of it disabled, grey instead.
    const int rows = GetState(*slider).m_rcClient.bottom;
    EXPECT_GT(Count(*enabled, RGB(0, 0, 0), below, rows), 0);
    EXPECT_EQ(Count(*disabled, RGB(0, 0, 0), 0, rows), 0);
    EXPECT_GT(Count(*disabled, RGB(166, 166, 166), TickRow(), rows), 0);

    // The window shows it, and the kept picture follows the state both ways.
    EXPECT_EQ(KeptMismatch(), "") << "disabled";
    EXPECT_EQ(testsupport::WindowPixel(slider->m_hWnd, x20 - 6, y), ::GetSysColor(COLOR_3DSHADOW));
    slider->EnableWindow(TRUE);
    EXPECT_EQ(KeptMismatch(), "") << "enabled again";
    EXPECT_EQ(testsupport::WindowPixel(slider->m_hWnd, x20 - 6, y), ::GetSysColor(COLOR_3DLIGHT));
    const auto again = Compose();
    for (int py = 0; py < rows; ++py)
        for (int px = 0; px < again->Width(); ++px)
            ASSERT_EQ(again->At(px, py), enabled->At(px, py)) << "at " << px << ", " << py;
}

TEST_F(Look, ADisabledSliderTakesNoPointerOrKeyInput) {
    slider->m_nMaxMarkers = 3;
    AddMarkers({50.0f});
    slider->SetFocus();
    slider->EnableWindow(FALSE);
    const int y = TrackRow();

    Click(CPoint(MarkerColumn(20.0f), y));
    Key(VK_RIGHT);
    Key(VK_INSERT);
    Press(OnMarker(50.0f));
    Move(CPoint(MarkerColumn(70.0f), y));
    Release(CPoint(MarkerColumn(70.0f), y));
    Move(OnMarker(50.0f), false);
    Timer();
    EXPECT_EQ(Values(), std::vector<float>({50.0f}));
    EXPECT_FALSE(TipVisible());
    EXPECT_FALSE(Captured());

    slider->EnableWindow(TRUE);
    const int x = MarkerColumn(20.0f);
    Click(CPoint(x, y));
    EXPECT_EQ(Values(),
              std::vector<float>({scale::PressValue(x, GetState(*slider).core.GetAxis()), 50.0f}))
        << "enabled again";
}

TEST_F(Look, DisablingEndsADrag) {
    AddMarkers({20.0f, 50.0f});
    const int y = TrackRow();
    Press(OnMarker(50.0f));
    Move(CPoint(MarkerColumn(60.0f), y));
    ASSERT_TRUE(Captured());
    ASSERT_TRUE(TipVisible());

    slider->EnableWindow(FALSE);
    EXPECT_FALSE(Captured());
    EXPECT_FALSE(TipVisible());
    EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);
    // The marker stays where it was dragged; the later release does nothing.
    Release(CPoint(MarkerColumn(80.0f), y));
    slider->EnableWindow(TRUE);
    Release(CPoint(MarkerColumn(80.0f), y));
    // 60 lies on column 144 of the host's axis, which gives 59.9.
    EXPECT_EQ(Values(), std::vector<float>({20.0f, 59.9f}));
}

// On L = 10, W = 226 the classic axis spans 101 units for 0 to 100, so its
// last column 235 gives 100.6, above max; the exact axis puts 100 there.
TEST_F(Look, TheExactAxisSpansMinToMaxForEveryMapping) {
    slider->m_nMaxMarkers = 3;
    slider->m_bShowColors = TRUE;
    slider->m_Colors.SetAt(0, RGB(200, 10, 10));
    const int y = TrackRow();
    Click(CPoint(235, y));
    EXPECT_TRUE(Values().empty()) << "classic: the last column is above max";
    // The classic max column is 10 + 100 / 101 * 226 = 233.8, so 234: the
    // band and the scale end there.
    auto classic = Compose();
    EXPECT_EQ(classic->At(234, y), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(classic->At(234, GetState(*slider).m_rcChannel.bottom + 1),
              ::GetSysColor(COLOR_3DDKSHADOW));

    slider->SetExactAxis(TRUE);
    EXPECT_TRUE(slider->m_bLayoutValid) << "laid out at once";
    EXPECT_TRUE(slider->GetExactAxis());
    auto exact = Compose();
    EXPECT_EQ(exact->At(234, y), RGB(200, 10, 10)) << "the band reaches max";
    EXPECT_EQ(exact->At(235, GetState(*slider).m_rcChannel.bottom + 1),
              ::GetSysColor(COLOR_3DDKSHADOW))
        << "the max tick on the last column";

    Click(CPoint(235, y));
    // Column 123 is 113 / 225 * 100 = 50.2 on the exact axis.
    Click(CPoint(123, y));
    EXPECT_EQ(Values(), std::vector<float>({50.2f, 100.0f}));
    // A drag to the first column is min.
    Press(OnMarker(50.2f));
    Move(CPoint(10, y));
    Release(CPoint(10, y));
    EXPECT_EQ(Values(), std::vector<float>({0.0f, 100.0f}));
}

// Column 123 is 113 / 226 * 101 = 50.5 on the classic axis: one decimal
// stores 50.5; a whole step stores 51, which integer mode shows as it is.
TEST_F(Look, ASnapStepPlacesMovesAndTypesOnWholeSteps) {
    slider->m_nMaxMarkers = 3;
    slider->m_bIntegers = TRUE;
    const int y = TrackRow();
    Click(CPoint(123, y));
    EXPECT_EQ(Values(), std::vector<float>({50.5f})) << "no step";
    slider->ResetMarkers();

    EXPECT_TRUE(slider->SetStep(1.0f));
    Click(CPoint(123, y));
    EXPECT_EQ(Values(), std::vector<float>({51.0f}));

    EXPECT_TRUE(slider->SetStep(5.0f));
    slider->SetFocus();
    Key(VK_RIGHT); // from 50, the step nearest 51
    EXPECT_EQ(Values(), std::vector<float>({55.0f}));
    Key(VK_END);
    EXPECT_EQ(Values(), std::vector<float>({100.0f}));

    const float refused[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float f : refused) {
        EXPECT_FALSE(slider->SetStep(f)) << f;
        EXPECT_EQ(slider->GetStep(), 5.0f) << f;
    }
    EXPECT_TRUE(slider->SetStep(0.0f));
    Click(CPoint(123, y));
    EXPECT_EQ(Values(), std::vector<float>({50.5f, 100.0f})) << "0 snaps nothing";
}
