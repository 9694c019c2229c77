// The header-only wrapper (slider/marker_slider.hpp) against a window of the
// class: each member sends its message to the real window, which the test
// reads back by the raw messages (or sets by them for a getter), with the
// refusals the messages give. This unit is compiled without UNICODE,
// wrapper_unicode_test.cpp with it; neither includes the C++ class.
#include "slider/marker_slider.hpp"

#include "tests/slider/wrapper_probe.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#ifdef UNICODE
#error "this unit is the one without UNICODE"
#endif

namespace {

using tavrelo::MarkerSlider;

// The wrapper is the handle, nothing more, and copies as one.
static_assert(sizeof(MarkerSlider) == sizeof(HWND), "a MarkerSlider is its handle");
// Trivially copyable also means a trivial destructor: a wrapper going out of scope leaves its
// window alive, so several wrappers can name one window.
static_assert(std::is_trivially_copyable<MarkerSlider>::value, "a MarkerSlider copies as a handle");

// Each test gets its own host window and slider, with control ID 7, so no mode, marker or range
// carries over from one test to the next.
class Wrapper : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before every test, so registering has to report success again once the class
        // exists.
        ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
        m_hParent = wrapperprobe::MakeParent();
        ASSERT_NE(m_hParent, nullptr);
        // Edges, not a size: 262 - 10 gives a width of 252 and 52 - 10 a height of 42. The pixel
        // numbers in the geometry test depend on both.
        const RECT rc = {10, 10, 262, 52};
        ASSERT_NE(
            m_slider.Create(m_hParent, rc, L"Pegel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 7),
            nullptr);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, so the handle may still be NULL. Destroying the
        // host takes the child slider with it, if a test has not destroyed that already.
        if (m_hParent)
            ::DestroyWindow(m_hParent);
    }

    // Goes around the wrapper, so a mistake in one of its members cannot hide itself. Messages
    // that fill a buffer use the same pointer parameter, hence the const_cast; the caller must
    // pass writable memory for those.
    LRESULT Raw(UINT message, WPARAM wParam = 0, const void* p = nullptr) const {
        return ::SendMessageA(m_slider.m_hWnd, message, wParam,
                              reinterpret_cast<LPARAM>(const_cast<void*>(p)));
    }
    std::vector<float> RawMarkers() const {
        // The reply is the number of markers held, which can exceed the room given. Above 16,
        // resize would pad the result with zeros, so a test that sets more markers needs a larger
        // buffer here.
        std::vector<float> values(16, -1.0f);
        const LRESULT n = Raw(MSM_GETMARKERS, values.size(), values.data());
        values.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return values;
    }
    DWORD Style() const {
        return static_cast<DWORD>(::GetWindowLongPtrA(m_slider.m_hWnd, GWL_STYLE));
    }

    HWND m_hParent = NULL;
    MarkerSlider m_slider;
};

} // namespace

TEST_F(Wrapper, CreateMakesAWindowOfTheClassThatAnyWrapperOfItsHandleWorks) {
    char szClass[64] = {};
    ::GetClassNameA(m_slider, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, WC_MARKERSLIDERA);
    EXPECT_STREQ(WC_MARKERSLIDER, "TavreloMarkerSlider"); // the narrow name in this unit
    EXPECT_EQ(std::wcscmp(MarkerSlider::GetWndClassName(), L"TavreloMarkerSlider"), 0);
    EXPECT_EQ(::GetParent(m_slider), m_hParent);
    EXPECT_EQ(::GetDlgCtrlID(m_slider), 7);
    EXPECT_EQ(::GetWindowLongPtrA(m_slider, GWL_STYLE) & WS_TABSTOP, WS_TABSTOP);
    // GetWindowRect answers in screen coordinates. Mapping the two corners from NULL (the screen)
    // to the host gives client coordinates, which can be compared with the rectangle passed to
    // Create.
    RECT rc = {};
    ::GetWindowRect(m_slider, &rc);
    ::MapWindowPoints(NULL, m_hParent, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.right, 262);
    EXPECT_EQ(rc.bottom, 52);
    EXPECT_EQ(m_slider.GetAccessibleName(), L"Pegel");

    // A second wrapper of the same handle sees what the first set.
    MarkerSlider other = ::GetDlgItem(m_hParent, 7);
    EXPECT_TRUE(other.IsWindow());
    EXPECT_TRUE(m_slider.SetMaxMarkers(2));
    EXPECT_EQ(m_slider.SetMarkerValues({25.0f, 75.0f}), 2);
    EXPECT_EQ(other.GetMarkerCount(), 2);

    // Detach lets go of the window without destroying it; Destroy destroys.
    MarkerSlider third;
    // Detach hands over the handle and clears its own copy, so from here third and m_slider name
    // the same window.
    third.Attach(other.Detach());
    EXPECT_EQ(other.m_hWnd, nullptr);
    EXPECT_EQ(third.m_hWnd, m_slider.m_hWnd);
    EXPECT_TRUE(::IsWindow(m_slider));
    EXPECT_TRUE(third.Destroy());
    EXPECT_EQ(third.m_hWnd, nullptr);
    // Destroy cleared only third's handle. m_slider still holds the old value, so its IsWindow
    // must ask the system rather than compare with NULL.
    EXPECT_FALSE(m_slider.IsWindow());

    // A window that cannot be made: a child without a parent.
    MarkerSlider orphan;
    const RECT rcOrphan = {0, 0, 100, 30};
    EXPECT_EQ(orphan.Create(NULL, rcOrphan, L"", WS_CHILD), nullptr);
    EXPECT_EQ(orphan.m_hWnd, nullptr);
}

TEST_F(Wrapper, RangeMarkersAndMostMarkersGoThroughTheirMessages) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(m_slider.SetRange(-10.0f, 90.0f));
    float range[2] = {};
    EXPECT_TRUE(Raw(MSM_GETRANGE, 0, range));
    EXPECT_EQ(range[0], -10.0f);
    EXPECT_EQ(range[1], 90.0f);
    // Refused as the message refuses them: the range stays.
    const float refused[][2] = {{50.0f, 10.0f}, {nan, 10.0f}, {-FLT_MAX, FLT_MAX}};
    // A reversed range, a NaN end, and a range whose width, FLT_MAX - (-FLT_MAX), overflows a
    // float to infinity.
    for (const auto& r : refused) {
        EXPECT_FALSE(m_slider.SetRange(r[0], r[1])) << r[0] << " to " << r[1];
        // Preset to values other than the expected ones, so a getter that returns true without
        // writing is caught.
        float fMin = 1.0f, fMax = 2.0f;
        EXPECT_TRUE(m_slider.GetRange(fMin, fMax));
        EXPECT_EQ(fMin, -10.0f);
        EXPECT_EQ(fMax, 90.0f);
    }

    EXPECT_TRUE(m_slider.SetMaxMarkers(3));
    EXPECT_EQ(Raw(MSM_GETMAXMARKERS), 3);
    EXPECT_FALSE(m_slider.SetMaxMarkers(-1));
    EXPECT_EQ(m_slider.GetMaxMarkers(), 3);
    // The other direction: the raw message sets and the wrapper reads.
    EXPECT_TRUE(Raw(MSM_SETMAXMARKERS, 5));
    EXPECT_EQ(m_slider.GetMaxMarkers(), 5);

    // Kept: the values inside the range, in value order.
    EXPECT_EQ(m_slider.SetMarkerValues({30.0f, 10.0f, 200.0f, 50.0f}), 3);
    // 200 lies above the maximum of 90 and is dropped, so the call answers 3 kept, not 4 passed.
    EXPECT_EQ(RawMarkers(), (std::vector<float>{10.0f, 30.0f, 50.0f}));
    const float table[] = {40.0f, -5.0f};
    // A new list replaces the old one instead of adding to it. -5 is valid because the range
    // starts at -10.
    EXPECT_EQ(m_slider.SetMarkerValues(table, 2), 2);
    EXPECT_EQ(RawMarkers(), (std::vector<float>{-5.0f, 40.0f}));
    // A null pointer with a count, or a negative count, is an error (-1) and leaves the markers
    // alone. Null with a count of 0, further down, is valid and clears them.
    EXPECT_EQ(m_slider.SetMarkerValues(nullptr, 2), -1);
    EXPECT_EQ(m_slider.SetMarkerValues(table, -1), -1);
    EXPECT_EQ(RawMarkers(), (std::vector<float>{-5.0f, 40.0f}));

    const float set[] = {60.0f, 20.0f, 80.0f, 0.0f};
    ASSERT_EQ(Raw(MSM_SETMARKERS, 4, set), 4);
    EXPECT_EQ(m_slider.GetMarkerCount(), 4);
    EXPECT_EQ(m_slider.GetMarkerValues(), (std::vector<float>{0.0f, 20.0f, 60.0f, 80.0f}));
    // Too little room: as many as fit, and the count.
    float two[3] = {-1.0f, -1.0f, -1.0f};
    // The answer is the full count of 4 although only two values are written. The third element is
    // a guard that must keep its -1.
    EXPECT_EQ(m_slider.GetMarkers(two, 2), 4);
    EXPECT_EQ(two[0], 0.0f);
    EXPECT_EQ(two[1], 20.0f);
    EXPECT_EQ(two[2], -1.0f);
    EXPECT_EQ(m_slider.GetMarkers(two, -3), 4);
    EXPECT_EQ(two[0], 0.0f); // a negative room writes nothing

    EXPECT_EQ(m_slider.SetMarkerValues(nullptr, 0), 0);
    EXPECT_TRUE(m_slider.GetMarkerValues().empty());
    EXPECT_EQ(Raw(MSM_GETMARKERCOUNT), 0);
}

TEST_F(Wrapper, BandColoursAndTheStepGoThroughTheirMessages) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<COLORREF> colors = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
    EXPECT_TRUE(m_slider.SetBandColors(colors));
    EXPECT_EQ(wrapperprobe::BandColors(m_slider), colors);
    // The count governs, not the array behind it: with 1, only the first of the three colours is
    // taken and the earlier list is gone.
    EXPECT_TRUE(m_slider.SetBandColors(colors.data(), 1));
    EXPECT_EQ(wrapperprobe::BandColors(m_slider), (std::vector<COLORREF>{RGB(255, 0, 0)}));
    EXPECT_FALSE(m_slider.SetBandColors(nullptr, 2));
    EXPECT_FALSE(m_slider.SetBandColors(colors.data(), -1));
    EXPECT_EQ(wrapperprobe::BandColors(m_slider).size(), 1u);
    // An empty list is a valid request that clears the colours, unlike the null pointer with a
    // count of 2 refused above.
    EXPECT_TRUE(m_slider.SetBandColors(std::vector<COLORREF>()));
    EXPECT_TRUE(wrapperprobe::BandColors(m_slider).empty());

    EXPECT_TRUE(m_slider.SetStep(2.5f));
    EXPECT_EQ(wrapperprobe::Step(m_slider), 2.5f);
    const float refused[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), inf};
    for (float f : refused)
        EXPECT_FALSE(m_slider.SetStep(f)) << f;
    EXPECT_EQ(wrapperprobe::Step(m_slider), 2.5f);
    // Zero is a legal step, so the refusals begin below it.
    EXPECT_TRUE(m_slider.SetStep(0.0f));
    EXPECT_EQ(wrapperprobe::Step(m_slider), 0.0f);
}

TEST_F(Wrapper, TheLeastDistanceGoesThroughItsMessages) {
    EXPECT_EQ(m_slider.GetMinDistance(), 0.0f);
    EXPECT_TRUE(m_slider.SetMinDistance(10.0f));
    EXPECT_EQ(m_slider.GetMinDistance(), 10.0f);
    EXPECT_FALSE(m_slider.SetMinDistance(-1.0f));
    EXPECT_FALSE(m_slider.SetMinDistance(std::numeric_limits<float>::quiet_NaN()));
    // Neither refusal disturbed the 10, which the marker check below still relies on.
    EXPECT_EQ(m_slider.GetMinDistance(), 10.0f);
    // 25 comes 5 from 20: dropped.
    EXPECT_TRUE(m_slider.SetMaxMarkers(3));
    // The limit of 3 leaves room for all the values, so the distance alone decides: 50 stands 30
    // from 20 and stays, which makes 2.
    EXPECT_EQ(m_slider.SetMarkerValues({20.0f, 25.0f, 50.0f}), 2);
}

TEST_F(Wrapper, EachModeIsItsStyleBitAndTheSliderTakesIt) {
    // One row per mode, so a new mode needs only a new row here and a case in ObjectMode. From
    // C++17 on, noexcept is part of the pointer type, so the table also fails to compile if a
    // setter or getter loses it.
    struct Mode {
        const char* name;
        void (MarkerSlider::*set)(bool) noexcept;
        bool (MarkerSlider::*get)() const noexcept;
        DWORD bit;
        bool bBitMeansOn; // MSS_NOKEYBOARD is the keyboard off
    };
    const Mode modes[] = {
        {"integers", &MarkerSlider::SetIntegerMode, &MarkerSlider::GetIntegerMode, MSS_INTEGERS,
         true},
        {"bands", &MarkerSlider::ShowBands, &MarkerSlider::GetShowBands, MSS_BANDS, true},
        {"keyboard", &MarkerSlider::EnableKeyboard, &MarkerSlider::IsKeyboardEnabled,
         MSS_NOKEYBOARD, false},
        {"exact axis", &MarkerSlider::SetExactAxis, &MarkerSlider::GetExactAxis, MSS_EXACTAXIS,
         true},
    };
    // The styles given to Create. A setter must change its own bit within the style word and carry
    // these over.
    const DWORD dwOthers = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Two rounds, so each mode is switched both on and off from the opposite state.
        for (bool bOn : {true, false, true, false}) {
            (m_slider.*mode.set)(bOn);
            // For the keyboard row bBitMeansOn is false: with bOn true the comparison gives false,
            // so the bit must be clear, and ObjectMode must answer false as well.
            EXPECT_EQ((Style() & mode.bit) != 0, bOn == mode.bBitMeansOn);
            EXPECT_EQ(Style() & dwOthers, dwOthers);
            EXPECT_EQ((m_slider.*mode.get)(), bOn);
            EXPECT_EQ(wrapperprobe::ObjectMode(m_slider, mode.bit), bOn == mode.bBitMeansOn);
        }
    }
    // A mode set by the style directly is what the getter says.
    ::SetWindowLongPtrA(m_slider, GWL_STYLE, static_cast<LONG_PTR>(Style() | MSS_INTEGERS));
    // The loop left integer mode off, so this true comes from the style word just written.
    EXPECT_TRUE(m_slider.GetIntegerMode());
}

TEST_F(Wrapper, TheAccessibleNameKeepsEveryCharacter) {
    // Code page 1252 has neither the snowman nor the Hebrew letter, so a trip through narrow text
    // there would alter the name, even though this unit is built narrow.
    EXPECT_TRUE(m_slider.SetAccessibleName(L"Pegel \u2603 \u05D0"));
    wchar_t szText[32] = {};
    ::GetWindowTextW(m_slider, szText, 32);
    EXPECT_STREQ(szText, L"Pegel \u2603 \u05D0");
    ::SetWindowTextW(m_slider, L"\u00C4nderung");
    EXPECT_EQ(m_slider.GetAccessibleName(), L"\u00C4nderung");
    // Null is accepted and empties the name; it is not refused.
    EXPECT_TRUE(m_slider.SetAccessibleName(nullptr));
    EXPECT_EQ(m_slider.GetAccessibleName(), L"");
}

TEST(WrapperWithoutWindow, AnswersNothingAndTouchesNothing) {
    MarkerSlider none;
    EXPECT_FALSE(none.IsWindow());
    EXPECT_FALSE(none.SetRange(0.0f, 1.0f));
    // Values the getter would not produce by clearing its outputs, so the checks below show that a
    // failed call leaves them as they were.
    float fMin = 3.0f, fMax = 4.0f;
    EXPECT_FALSE(none.GetRange(fMin, fMax));
    EXPECT_EQ(fMin, 3.0f);
    EXPECT_EQ(fMax, 4.0f);
    EXPECT_EQ(none.GetMarkerCount(), 0);
    EXPECT_TRUE(none.GetMarkerValues().empty());
    EXPECT_FALSE(none.SetMaxMarkers(2));
    EXPECT_FALSE(none.SetStep(1.0f));
    EXPECT_FALSE(none.SetMinDistance(1.0f));
    EXPECT_EQ(none.GetMinDistance(), 0.0f);
    none.SetIntegerMode(true);
    EXPECT_FALSE(none.GetIntegerMode());
    // The mode is stored as a "keyboard off" bit, so a style of 0 would read as enabled. Having no
    // window therefore needs its own answer, false.
    EXPECT_FALSE(none.IsKeyboardEnabled());
    EXPECT_EQ(none.GetAccessibleName(), L"");
    EXPECT_FALSE(none.Destroy());
}

TEST_F(Wrapper, SingleMarkersGeometryTicksDecimalsAndFontGoThroughTheirMessages) {
    EXPECT_TRUE(m_slider.SetMaxMarkers(3));
    EXPECT_EQ(m_slider.AddMarker(50.0f), 0);
    // The answer is the index in value order: 20 goes in below 50, takes index 0 and moves 50 to
    // index 1.
    EXPECT_EQ(m_slider.AddMarker(20.0f), 0);
    EXPECT_EQ(m_slider.AddMarker(120.0f), -1);
    // Index 0 is the 20. Moved to 70 it passes the 50, so the answer is its new index, 1, and
    // callers must not go on using the old one.
    EXPECT_EQ(m_slider.SetMarkerValue(0, 70.0f), 1);
    EXPECT_EQ(m_slider.SetMarkerValue(-1, 70.0f), -1);
    EXPECT_EQ(RawMarkers(), (std::vector<float>{50.0f, 70.0f}));
    // Index 1 is now the 70, so the marker just moved is the current one.
    EXPECT_EQ(m_slider.GetCurrentMarker(), 1);
    EXPECT_TRUE(m_slider.SetCurrentMarker(0));
    EXPECT_EQ(Raw(MSM_GETCURRENT), 0);
    EXPECT_FALSE(m_slider.SetCurrentMarker(-1));
    EXPECT_TRUE(m_slider.RemoveMarkerAt(1));
    EXPECT_FALSE(m_slider.RemoveMarkerAt(-1));
    EXPECT_EQ(RawMarkers(), (std::vector<float>{50.0f}));

    const COLORREF colors[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    EXPECT_TRUE(m_slider.SetBandColors(colors, 2));
    EXPECT_EQ(m_slider.GetBandColors(), (std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));
    // The pixel conversion below depends on this step, so the two belong together.
    EXPECT_TRUE(m_slider.SetStep(0.5f));
    EXPECT_EQ(m_slider.GetStep(), 0.5f);
    m_slider.ShowBands(true);
    // The window also has WS_ styles such as WS_CHILD; GetModes leaves them out and answers the
    // slider's own bits alone.
    EXPECT_EQ(m_slider.GetModes(), static_cast<DWORD>(MSS_BANDS));

    // The slider of 252 x 42: min at column 10, max at 240, 50 at 125.
    int nFirst = 0, nLast = 0;
    EXPECT_TRUE(m_slider.GetAxis(nFirst, nLast));
    EXPECT_EQ(nFirst, 10);
    EXPECT_EQ(nLast, 240);
    // The axis spans 240 - 10 = 230 pixels, and 50 is half of the range: 10 + 115 = 125.
    EXPECT_EQ(m_slider.ValueToAxisPixel(50.0f), 125);
    EXPECT_EQ(m_slider.AxisPixelToValue(125), 50.0f); // 50.06 on the step's grid
    RECT rc = {};
    EXPECT_TRUE(m_slider.GetMarkerRect(0, rc));
    // The remaining marker, 50, has its centre at 125, and its rectangle reaches 6 pixels to
    // either side: 119 to 131.
    EXPECT_EQ(rc.left, 119);
    EXPECT_EQ(rc.right, 131);
    EXPECT_FALSE(m_slider.GetMarkerRect(-1, rc));
    // The point goes in and the details come back in the same struct, while the marker index is
    // the return value. One point can hit marker, band and axis at once, so the flags are
    // combined.
    MSHITTESTINFO info = {{125, 12}, 0, 0, 0};
    EXPECT_EQ(m_slider.HitTest(info), 0);
    EXPECT_EQ(info.iBand, 1);
    EXPECT_EQ(info.flags, MSHT_MARKER | MSHT_BAND | MSHT_AXIS);

    EXPECT_TRUE(m_slider.SetTickStep(12.5f));
    EXPECT_EQ(m_slider.GetTickStep(), 12.5f);
    EXPECT_FALSE(m_slider.SetTickStep(-1.0f));
    EXPECT_TRUE(m_slider.SetDecimals(3));
    EXPECT_EQ(m_slider.GetDecimals(), 3);
    EXPECT_FALSE(m_slider.SetDecimals(-1));
    EXPECT_FALSE(m_slider.SetDecimals(10));

    // A stock font belongs to the system, so the test has nothing to delete.
    const HFONT hFont = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(m_slider.GetFont(), nullptr);
    m_slider.SetFont(hFont);
    EXPECT_EQ(reinterpret_cast<HFONT>(Raw(WM_GETFONT)), hFont);
    EXPECT_EQ(m_slider.GetFont(), hFont);
    // A NULL font is valid and brings back the state of a fresh slider, where GetFont answers
    // null.
    m_slider.SetFont(NULL, false);
    EXPECT_EQ(m_slider.GetFont(), nullptr);

    // Without a window: nothing, and -1 where an index is the answer.
    MarkerSlider none;
    // 0 is a real marker index, so it could not stand for "no marker".
    EXPECT_EQ(none.GetCurrentMarker(), -1);
    EXPECT_EQ(none.AddMarker(50.0f), -1);
    EXPECT_EQ(none.SetMarkerValue(0, 50.0f), -1);
    EXPECT_EQ(none.HitTest(info), -1);
    EXPECT_TRUE(none.GetBandColors().empty());
    EXPECT_FALSE(none.GetAxis(nFirst, nLast));
}
