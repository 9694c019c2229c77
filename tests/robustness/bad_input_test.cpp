// Bad input through the main dialog's fields and "Update Slider": every row
// gives the dialog's rule or a sound answer, without a crash, a hang or an
// unbounded allocation; a refused marker count or range is reported once; a
// refused range leaves the slider as it was; markers are kept or removed by
// the range that results; painting ends. After every row the slider is
// worked with the pointer and the keys, and its tip and its accessible tree
// stay on the control.
#include "tests/robustness/stream_runner.h"
#include "tests/support/pump.h"

#include <oleacc.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using robustness::StreamRunner;

namespace {

const char kCountRefused[] = "Please enter an integer.";
const char kRangeRefused[] =
    "Please enter bounds between -3.4e38 and 3.4e38, at most 3.4e38 apart.";

struct BadInputRow {
    const char* name;
    std::string strMin;
    std::string strMax;
    std::string strMarkers;
    float fMin; // the range the slider must get
    float fMax;
    std::vector<std::string> messages; // the message boxes shown, in order
    int nFocus;                        // the field focused after them (0: none shown)
    int nMaxMarkers;                   // the limit the slider ends with
    int nColors;                       // band colours the table ends with
};

std::string Rect(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " +
           std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

void SendKey(HWND hWnd, UINT vk) {
    ::SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageA(hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

// What a screen reader and the tip show must lie on the control: the value
// names the marker count, every child is inside the slider's window, and a
// visible tip starts beside a marker, within the slider's columns.
std::string CheckShownOnTheControl(CMarkerSliderCtrl& slider) {
    RECT rcSlider;
    ::GetWindowRect(slider.m_hWnd, &rcSlider);
    const CInfoTip& tip = MarkerSliderProbe::Tip(slider);
    if (::IsWindowVisible(tip.m_hWnd)) {
        RECT rcTip;
        ::GetWindowRect(tip.m_hWnd, &rcTip);
        if (rcTip.left < rcSlider.left ||
            rcTip.left > rcSlider.right + ::GetSystemMetrics(SM_CXCURSOR) ||
            rcTip.top < rcSlider.top ||
            rcTip.top > rcSlider.bottom + ::GetSystemMetrics(SM_CYCURSOR))
            return "the tip is at " + Rect(rcTip) + ", away from the slider at " + Rect(rcSlider);
    }

    IAccessible* pAcc = nullptr;
    if (::AccessibleObjectFromWindow(slider.m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                     IID_IAccessible, reinterpret_cast<void**>(&pAcc)) != S_OK ||
        !pAcc)
        return "no accessible object";
    std::string what;
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    long nChildren = -1;
    const int nMarkers = slider.GetMarkerCount();
    const std::wstring prefix =
        std::to_wstring(nMarkers) + (nMarkers == 1 ? L" marker, " : L" markers, ");
    if (pAcc->get_accValue(self, &value) != S_OK || !value ||
        std::wstring(value).rfind(prefix, 0) != 0)
        what = "the accessible value does not name the marker count";
    else if (pAcc->get_accChildCount(&nChildren) != S_OK || nChildren != nMarkers)
        what = "the accessible object has " + std::to_string(nChildren) + " children";
    ::SysFreeString(value);
    for (long id = 1; what.empty() && id <= nChildren; ++id) {
        VARIANT child;
        ::VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        long l = 0, t = 0, w = 0, h = 0;
        if (pAcc->accLocation(&l, &t, &w, &h, child) != S_OK)
            what = "child " + std::to_string(id) + " has no location";
        else if (l < rcSlider.left || t < rcSlider.top || l + w > rcSlider.right ||
                 t + h > rcSlider.bottom || w <= 0 || h <= 0)
            what = "child " + std::to_string(id) + " is at " + std::to_string(l) + ", " +
                   std::to_string(t) + " size " + std::to_string(w) + " x " + std::to_string(h) +
                   ", outside the slider at " + Rect(rcSlider);
    }
    pAcc->Release();
    return what;
}

} // namespace

TEST(BadInput, ThroughTheDialog) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    const std::string huge(10000, '7');
    const std::vector<std::string> none;
    const std::vector<std::string> count = {kCountRefused};
    const std::vector<std::string> range = {kRangeRefused};
    // A refused range keeps the start-up slider: 0 to 100, room for three
    // markers, the one white band colour.
    const BadInputRow rows[] = {
        {"empty_bounds", "", "", "3", 0.0f, 0.0f, none, 0, 3, 4},
        {"letters", "abc", "xyz", "3", 0.0f, 0.0f, none, 0, 3, 4},
        // The C library of the target reads no number from "inf" or "nan".
        {"infinity_words", "inf", "-inf", "3", 0.0f, 0.0f, none, 0, 3, 4},
        {"nan_word", "nan", "100", "3", 0.0f, 100.0f, none, 0, 3, 4},
        {"both_beyond_float", "-1e39", "1e39", "3", 0.0f, 100.0f, range, IDC_MIN, 3, 1},
        {"max_beyond_float", "0", "1e39", "3", 0.0f, 100.0f, range, IDC_MAX, 3, 1},
        {"min_beyond_float", "-1e39", "0", "3", 0.0f, 100.0f, range, IDC_MIN, 3, 1},
        {"beyond_float_swapped", "1e39", "0", "3", 0.0f, 100.0f, range, IDC_MIN, 3, 1},
        {"float_limits_too_far_apart", "-3.4e38", "3.4e38", "3", 0.0f, 100.0f, range, IDC_MAX, 3,
         1},
        {"up_to_the_float_limit", "0", "3.4e38", "3", 0.0f, 3.4e38f, none, 0, 3, 4},
        {"down_to_the_float_limit", "-3.4e38", "0", "3", -3.4e38f, 0.0f, none, 0, 3, 4},
        {"at_the_float_limit", "3.4e38", "3.4e38", "3", 3.4e38f, 3.4e38f, none, 0, 3, 4},
        {"tiny_width", "0", "1e-30", "3", 0.0f, 1e-30f, none, 0, 3, 4},
        {"tiny_bounds", "1e-30", "2e-30", "3", 1e-30f, 2e-30f, none, 0, 3, 4},
        {"ten_thousand_digits", huge, "100", "3", 0.0f, 100.0f, range, IDC_MIN, 3, 1},
        {"ten_thousand_digits_max", "0", huge, "1000", 0.0f, 100.0f, range, IDC_MAX, 3, 1},
        {"ten_thousand_digits_negative", "-" + huge, "0", "3", 0.0f, 100.0f, range, IDC_MIN, 3, 1},
        {"count_and_range_refused",
         "0",
         "1e39",
         "x",
         0.0f,
         100.0f,
         {kCountRefused, kRangeRefused},
         IDC_MAX,
         3,
         1},
        {"count_zero", "0", "100", "0", 0.0f, 100.0f, none, 0, 0, 1},
        {"count_negative", "0", "100", "-5", 0.0f, 100.0f, none, 0, -5, 0},
        {"count_eight", "0", "100", "8", 0.0f, 100.0f, none, 0, 8, 9},
        {"count_thousand", "0", "100", "1000", 0.0f, 100.0f, none, 0, 1000, 1001},
        {"count_thousand_comma", "0", "100", "1,000", 0.0f, 100.0f, count, IDC_NUM_MARKERS, 3, 4},
        {"count_int_max", "0", "100", "2147483647", 0.0f, 100.0f, none, 0, 2147483647, 32768},
        {"count_past_int", "0", "100", "2147483648", 0.0f, 100.0f, count, IDC_NUM_MARKERS, 3, 4},
        {"count_trailing_letters", "0", "100", "12abc", 0.0f, 100.0f, count, IDC_NUM_MARKERS, 3, 4},
        {"count_empty", "0", "100", "", 0.0f, 100.0f, count, IDC_NUM_MARKERS, 3, 4},
    };
    const float values[] = {0.0f, 10.0f, 50.0f, 99.5f, 100.0f};
    for (const BadInputRow& row : rows) {
        SCOPED_TRACE(row.name);
        StreamRunner runner;
        ASSERT_TRUE(runner.Open());
        CTavreloDlg& dlg = runner.Dialog();
        CMarkerSliderCtrl& slider = dlg.m_Slider;
        for (float v : values) {
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = v;
            slider.InsertMarker(pMarker);
        }
        slider.m_bLayoutValid = false; // placed by the next layout, as a host asks
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_MIN, row.strMin.c_str());
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_MAX, row.strMax.c_str());
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_NUM_MARKERS, row.strMarkers.c_str());
        ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDC_UPDATE_SLIDER), BM_CLICK, 0, 0);

        EXPECT_EQ(runner.Answerer().Texts(), row.messages);
        if (row.nFocus != 0) {
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, row.nFocus));
        }
        const float fMin = MarkerSliderProbe::Min(slider);
        const float fMax = MarkerSliderProbe::Max(slider);
        EXPECT_EQ(fMin, row.fMin);
        EXPECT_EQ(fMax, row.fMax);
        EXPECT_EQ(slider.m_nMaxMarkers, row.nMaxMarkers);
        EXPECT_EQ(slider.m_Colors.GetSize(), row.nColors);

        // The next paint lays out, ends in bounded time and keeps exactly
        // the markers inside the new range.
        ASSERT_TRUE(robustness::PaintWithin(slider, 2.0));
        EXPECT_EQ(robustness::CheckInvariants(slider, true), "");
        const std::vector<float> kept = slider.GetMarkerValues();
        std::vector<float> expected;
        for (float v : values)
            if (v >= row.fMin && v <= row.fMax)
                expected.push_back(v);
        EXPECT_EQ(kept, expected);

        // The slider worked after the row: a click on the middle of the
        // channel, then the keys, each followed by a paint.
        // The real pointer is there too, where a tip of the click shows.
        const CRect rcChannel = MarkerSliderProbe::Channel(slider);
        POINT pt = {(rcChannel.left + rcChannel.right) / 2, (rcChannel.top + rcChannel.bottom) / 2};
        const LPARAM middle = MAKELPARAM(pt.x, pt.y);
        ::ClientToScreen(slider.m_hWnd, &pt);
        ASSERT_TRUE(testsupport::MovePointerTo(pt.x, pt.y));
        ::SetFocus(slider.m_hWnd);
        ::SendMessageA(slider.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        ::SendMessageA(slider.m_hWnd, WM_LBUTTONUP, 0, middle);
        EXPECT_EQ(CheckShownOnTheControl(slider), "") << "after the click";
        for (UINT vk : {VK_RIGHT, VK_HOME, VK_END, VK_INSERT}) {
            SendKey(slider.m_hWnd, vk);
            ASSERT_TRUE(robustness::PaintWithin(slider, 2.0)) << "key " << vk;
            EXPECT_EQ(robustness::CheckInvariants(slider, true), "") << "key " << vk;
            EXPECT_EQ(CheckShownOnTheControl(slider), "") << "key " << vk;
        }
        EXPECT_TRUE(::IsWindow(slider.m_hWnd));
        runner.Close();
    }
    ::OleUninitialize();
}
