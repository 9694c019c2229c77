// Bad input through the main dialog's fields and "Update Slider": every row
// gives the dialog's rule or a sound answer, without a crash, a hang or an
// unbounded allocation; a refused marker count is reported once; markers
// are kept or removed by the range that results; painting ends.
#include "tests/robustness/stream_runner.h"

#include <cmath>
#include <limits>
#include <string>

using robustness::StreamRunner;

namespace {

struct BadInputRow {
    const char* name;
    std::string strMin;
    std::string strMax;
    std::string strMarkers;
    float fMin; // the range the slider must get
    float fMax;
    bool bRefused;   // "Please enter an integer." shown, the count kept
    int nMaxMarkers; // the limit the slider ends with
    int nColors;     // band colours the table ends with
};

} // namespace

TEST(BadInput, ThroughTheDialog) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::string huge(10000, '7');
    const BadInputRow rows[] = {
        {"empty_bounds", "", "", "3", 0.0f, 0.0f, false, 3, 4},
        {"letters", "abc", "xyz", "3", 0.0f, 0.0f, false, 3, 4},
        // The C library of the target reads no number from "inf" or "nan".
        {"infinity_words", "inf", "-inf", "3", 0.0f, 0.0f, false, 3, 4},
        {"nan_word", "nan", "100", "3", 0.0f, 100.0f, false, 3, 4},
        {"beyond_float", "-1e39", "1e39", "3", -inf, inf, false, 3, 4},
        {"float_limits", "-3.4e38", "3.4e38", "3", -3.4e38f, 3.4e38f, false, 3, 4},
        {"tiny_width", "0", "1e-30", "3", 0.0f, 1e-30f, false, 3, 4},
        {"ten_thousand_digits", huge, "100", "3", 100.0f, inf, false, 3, 4},
        {"count_zero", "0", "100", "0", 0.0f, 100.0f, false, 0, 1},
        {"count_negative", "0", "100", "-5", 0.0f, 100.0f, false, -5, 0},
        {"count_eight", "0", "100", "8", 0.0f, 100.0f, false, 8, 9},
        {"count_thousand", "0", "100", "1000", 0.0f, 100.0f, false, 1000, 1001},
        {"count_thousand_comma", "0", "100", "1,000", 0.0f, 100.0f, true, 3, 4},
        {"count_int_max", "0", "100", "2147483647", 0.0f, 100.0f, false, 2147483647, 32768},
        {"count_past_int", "0", "100", "2147483648", 0.0f, 100.0f, true, 3, 4},
        {"count_trailing_letters", "0", "100", "12abc", 0.0f, 100.0f, true, 3, 4},
        {"count_empty", "0", "100", "", 0.0f, 100.0f, true, 3, 4},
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
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_MIN, row.strMin.c_str());
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_MAX, row.strMax.c_str());
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_NUM_MARKERS, row.strMarkers.c_str());
        ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDC_UPDATE_SLIDER), BM_CLICK, 0, 0);

        const auto& texts = runner.Answerer().Texts();
        if (row.bRefused) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], "Please enter an integer.");
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_NUM_MARKERS));
        } else {
            EXPECT_TRUE(texts.empty()) << "no message for this row";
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
        runner.Close();
    }
}
