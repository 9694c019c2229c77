// The wrapper in a unit compiled with UNICODE (see wrapper_test.cpp): the
// same members, the generic names of <windows.h> wide, and the window the
// same as from the plain unit.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include "slider/marker_slider.hpp"

#include "tests/slider/wrapper_probe.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <type_traits>
#include <vector>

static_assert(std::is_same<TCHAR, wchar_t>::value, "this unit is the one with UNICODE");

TEST(WrapperUnicode, WorksTheSameWindowAsThePlainUnit) {
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    HWND hParent = wrapperprobe::MakeParent();
    ASSERT_NE(hParent, nullptr);
    tavrelo::MarkerSlider slider;
    const RECT rc = {10, 10, 262, 52};
    ASSERT_NE(slider.Create(hParent, rc, L"\u05D0 Pegel", WS_CHILD | WS_VISIBLE, 0, 9), nullptr);
    EXPECT_EQ(std::wcscmp(WC_MARKERSLIDER, slider.GetWndClassName()), 0); // wide here
    TCHAR szClass[64] = {};
    ::GetClassName(slider, szClass, 64);
    EXPECT_STREQ(szClass, WC_MARKERSLIDER);
    EXPECT_EQ(slider.GetAccessibleName(), L"\u05D0 Pegel");

    EXPECT_TRUE(slider.SetRange(0.0f, 10.0f));
    EXPECT_TRUE(slider.SetMaxMarkers(2));
    EXPECT_EQ(slider.SetMarkerValues({7.5f, 2.5f}), 2);
    float values[2] = {};
    EXPECT_EQ(::SendMessage(slider, MSM_GETMARKERS, 2, reinterpret_cast<LPARAM>(values)), 2);
    EXPECT_EQ(values[0], 2.5f);
    EXPECT_EQ(values[1], 7.5f);
    slider.ShowBands(true);
    EXPECT_EQ(::GetWindowLongPtr(slider, GWL_STYLE) & MSS_BANDS, MSS_BANDS);
    EXPECT_TRUE(wrapperprobe::ObjectMode(slider, MSS_BANDS));
    ::DestroyWindow(hParent);
}
