// The host's calls on the slider: each takes effect at once (laid out,
// repainted), is checked against the range and the marker count, returns
// whether it was done, and tells the parent nothing.
#include "tests/slider/report_recorder.h"
#include "tests/slider/slider_harness.h"

#include <functional>
#include <limits>

using slidertest::ReportRecorder;
using slidertest::SliderOnDialog;

namespace {

class HostFace : public SliderOnDialog {
protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        recorder = std::make_unique<ReportRecorder>(*slider);
    }
    void TearDown() override {
        recorder.reset();
        SliderOnDialog::TearDown();
    }

    // The marker under the centre of value v's body, by hit test: a marker
    // laid out in the current layout is found there.
    int IndexAt(float v) const {
        return GetState(*slider).core.IndexOf(slider->HitTest(OnMarker(v)));
    }

    std::unique_ptr<ReportRecorder> recorder;
};

} // namespace

TEST_F(HostFace, ARangeTakesEffectAtOnce) {
    slider->m_nMaxMarkers = 3;
    ASSERT_EQ(slider->SetMarkerValues({10.0f, 50.0f, 90.0f}), 3);
    EXPECT_TRUE(slider->SetRange(20.0f, 80.0f));
    // Before any paint: the markers outside are gone, the one left is
    // placed in the new layout.
    EXPECT_EQ(Values(), (std::vector<float>{50.0f}));
    EXPECT_TRUE(slider->m_bLayoutValid);
    EXPECT_EQ(IndexAt(50.0f), 0);
    float fMin = 0.0f, fMax = 0.0f;
    slider->GetRange(fMin, fMax);
    EXPECT_EQ(fMin, 20.0f);
    EXPECT_EQ(fMax, 80.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float fMin, fMax;
    } refused[] = {{80.0f, 20.0f}, {nan, 80.0f}, {20.0f, nan}, {20.0f, inf}, {-inf, 80.0f}};
    for (const auto& r : refused) {
        EXPECT_FALSE(slider->SetRange(r.fMin, r.fMax)) << r.fMin << " to " << r.fMax;
        slider->GetRange(fMin, fMax);
        EXPECT_EQ(fMin, 20.0f);
        EXPECT_EQ(fMax, 80.0f);
    }
    // One value is a range; the marker on it stays.
    EXPECT_TRUE(slider->SetRange(50.0f, 50.0f));
    EXPECT_EQ(Values(), (std::vector<float>{50.0f}));
    // The host made the changes: nothing is told, neither now nor at the
    // next paint.
    slider->UpdateWindow();
    EXPECT_EQ(recorder->Notes().size(), 0u) << slidertest::Describe(recorder->Notes());
}

TEST_F(HostFace, MarkerCallsAreCheckedAgainstTheRangeAndTheCount) {
    slider->m_nMaxMarkers = 3;
    // The in-range values in the order given, the first three, sorted.
    EXPECT_EQ(slider->SetMarkerValues({70.0f, -5.0f, 30.0f, 101.0f, 50.0f, 60.0f}), 3);
    EXPECT_EQ(Values(), (std::vector<float>{30.0f, 50.0f, 70.0f}));

    EXPECT_FALSE(slider->AddMarker(40.0f)) << "no room";
    EXPECT_TRUE(slider->SetMaxMarkers(4));
    EXPECT_EQ(slider->GetMaxMarkers(), 4);
    EXPECT_FALSE(slider->AddMarker(100.5f)) << "outside the range";
    EXPECT_TRUE(slider->AddMarker(40.0f));
    EXPECT_EQ(Values(), (std::vector<float>{30.0f, 40.0f, 50.0f, 70.0f}));
    EXPECT_EQ(IndexAt(40.0f), 1);

    // Set one: moved and put in value order.
    EXPECT_TRUE(slider->SetMarkerValue(0, 60.0f));
    EXPECT_EQ(Values(), (std::vector<float>{40.0f, 50.0f, 60.0f, 70.0f}));
    EXPECT_EQ(IndexAt(60.0f), 2);
    EXPECT_FALSE(slider->SetMarkerValue(4, 10.0f)) << "no such marker";
    EXPECT_FALSE(slider->SetMarkerValue(-1, 10.0f)) << "no such marker";
    EXPECT_FALSE(slider->SetMarkerValue(0, 100.5f)) << "outside the range";

    EXPECT_TRUE(slider->RemoveMarkerAt(1));
    EXPECT_FALSE(slider->RemoveMarkerAt(3));
    EXPECT_EQ(Values(), (std::vector<float>{40.0f, 60.0f, 70.0f}));

    // A lower count keeps what is there and refuses more.
    EXPECT_FALSE(slider->SetMaxMarkers(-1));
    EXPECT_TRUE(slider->SetMaxMarkers(1));
    EXPECT_EQ(Values(), (std::vector<float>{40.0f, 60.0f, 70.0f}));
    EXPECT_FALSE(slider->AddMarker(20.0f));

    EXPECT_EQ(slider->SetMarkerValues({}), 0);
    EXPECT_EQ(slider->GetMarkerCount(), 0);
    EXPECT_EQ(recorder->Notes().size(), 0u) << slidertest::Describe(recorder->Notes());
}

TEST_F(HostFace, AMarkerHeldByThePointerIsNotMovedFromCode) {
    slider->m_nMaxMarkers = 2;
    ASSERT_EQ(slider->SetMarkerValues({30.0f, 60.0f}), 2);
    Press(OnMarker(30.0f));
    EXPECT_FALSE(slider->SetMarkerValue(0, 40.0f));
    Release(OnMarker(30.0f));
    if (::GetCapture() == slider->m_hWnd)
        ::ReleaseCapture();
    EXPECT_TRUE(slider->SetMarkerValue(0, 40.0f));
}

TEST_F(HostFace, TheHostsValuesAreTakenAsGivenWhateverTheStep) {
    slider->m_nMaxMarkers = 3;
    ASSERT_TRUE(slider->SetStep(1.0f));
    EXPECT_EQ(slider->SetMarkerValues({2.5f}), 1);
    EXPECT_EQ(Values(), (std::vector<float>{2.5f}));
    EXPECT_TRUE(slider->AddMarker(6.5f));
    EXPECT_EQ(Values(), (std::vector<float>{2.5f, 6.5f}));
    EXPECT_TRUE(slider->SetMarkerValue(0, 3.5f));
    EXPECT_EQ(Values(), (std::vector<float>{3.5f, 6.5f}));
    // The user's values land on the grid: a key from 3.5 goes to 5.
    ASSERT_TRUE(slider->SetCurrentMarker(0));
    slider->SetFocus();
    slidertest::SendKey(*slider, VK_RIGHT);
    EXPECT_EQ(Values(), (std::vector<float>{5.0f, 6.5f}));
}

TEST_F(HostFace, EveryCallLaysOutAndRepaints) {
    slider->m_nMaxMarkers = 3;
    ASSERT_EQ(slider->SetMarkerValues({20.0f, 40.0f}), 2);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    const struct {
        const char* name;
        std::function<bool()> call;
    } rows[] = {
        {"range", [&] { return slider->SetRange(0.0f, 50.0f) != FALSE; }},
        {"markers",
         [&] {
             return slider->SetMarkerValues({10.0f, 30.0f}) == 2;
         }},
        {"add", [&] { return slider->AddMarker(45.0f) != FALSE; }},
        {"set one", [&] { return slider->SetMarkerValue(0, 5.0f) != FALSE; }},
        {"remove", [&] { return slider->RemoveMarkerAt(2) != FALSE; }},
        {"integers",
         [&] {
             slider->SetIntegerMode(TRUE);
             return slider->GetIntegerMode() == TRUE;
         }},
        {"bands",
         [&] {
             slider->ShowBands(TRUE);
             return slider->GetShowBands() == TRUE;
         }},
        {"band colours", [&] { return slider->SetBandColors(colors, 2) != FALSE; }},
    };
    for (const auto& row : rows) {
        slider->UpdateWindow();
        slider->m_bLayoutValid = false;
        ::ValidateRect(slider->m_hWnd, NULL);
        EXPECT_TRUE(row.call()) << row.name;
        EXPECT_TRUE(slider->m_bLayoutValid) << row.name << ": not laid out";
        EXPECT_TRUE(::GetUpdateRect(slider->m_hWnd, NULL, FALSE)) << row.name << ": not repainted";
    }
    EXPECT_EQ(slider->GetBandColors(), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255)}));
    EXPECT_FALSE(slider->SetBandColors(nullptr, 1));
    EXPECT_FALSE(slider->SetBandColors(colors, -1));
    EXPECT_EQ(recorder->Notes().size(), 0u) << slidertest::Describe(recorder->Notes());
}

TEST(HostFaceWithoutWindow, CallsBeforeTheWindowExistsHoldAtOnce) {
    CMarkerSliderCtrl slider;
    EXPECT_TRUE(slider.SetRange(0.0f, 10.0f));
    EXPECT_TRUE(slider.SetMaxMarkers(2));
    EXPECT_EQ(slider.SetMarkerValues({5.0f, 20.0f, 7.0f, 9.0f}), 2);
    EXPECT_EQ(slider.GetMarkerValues(), (std::vector<float>{5.0f, 7.0f}));
    EXPECT_TRUE(slider.SetRange(6.0f, 10.0f));
    EXPECT_EQ(slider.GetMarkerValues(), (std::vector<float>{7.0f}));
    // Laid out at the first paint of a window.
    EXPECT_FALSE(slider.m_bLayoutValid);
}
