// The picture the slider keeps between paints: after every kind of change
// (markers, range, modes, colours, focus, a drag step by step, the layout)
// and after an expose, each of its pixels is the one a full composition of
// the state gives.
#include "tests/slider/slider_harness.h"
#include "tests/support/picture_check.h"

#include <functional>
#include <string>
#include <vector>

using slidertest::MouseOnSlider;
using slidertest::TestSlider;

namespace {

class KeptPicture : public MouseOnSlider {
protected:
    // The kept picture after the next paint set against a full composition.
    std::string Mismatch() {
        slider->UpdateWindow();
        const CRect& rc = slider->GetState().m_rcClient;
        return testsupport::PictureMismatch(
            slider->KeptPicture(),
            [this](CDC& dc) {
                CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
                slider->DrawSlider(dc, pen);
            },
            rc.Width(), rc.Height());
    }

    void SetColors(int nSeed) {
        slider->m_Colors.RemoveAll();
        for (int i = 0; i < 12; ++i)
            slider->m_Colors.Add(RGB(30 * ((i + nSeed) % 8), 255 - 20 * i, 40 * (nSeed % 6)));
    }
};

struct Change {
    const char* name;
    std::function<void()> apply;
};

} // namespace

TEST_F(KeptPicture, EveryChangeGivesTheFullComposition) {
    AddMarkers({10.0f, 30.0f, 50.0f, 70.0f, 90.0f});
    slider->m_bShowColors = TRUE;
    SetColors(0);
    slider->Invalidate();
    ASSERT_EQ(Mismatch(), "") << "the first paint";

    TestSlider& s = *slider;
    const auto repaint = [&s] { s.Invalidate(); };
    const int y = TrackRow();
    const int x50 = MarkerColumn(50.0f);
    const Change changes[] = {
        {"an expose: nothing changed", repaint},
        {"a marker added", [&] { s.Add(40.0f); }},
        {"a marker removed", [&] { s.RemoveMarker(s.GetState().core.GetMarkerAt(0)); }},
        {"a marker's value edited past its neighbour",
         [&] {
             CSliderMarker* p = s.GetState().core.GetMarkerAt(1);
             p->m_fValue = 62.5f;
             s.CalcMarkerRects(p);
         }},
        {"the range", [&] { s.SetRanges(-20.0f, 180.0f); }},
        {"integer mode", [&] { s.m_bIntegers = TRUE; }},
        {"bands off", [&] { s.m_bShowColors = FALSE; }},
        {"bands on", [&] { s.m_bShowColors = TRUE; }},
        {"a band colour", [&] { s.m_Colors.SetAt(2, RGB(0, 0, 255)); }},
        {"fewer colours than bands", [&] { s.m_Colors.SetSize(2); }},
        {"the whole colour table", [&] { SetColors(3); }},
        {"focus", [&] { s.SetFocus(); }},
        {"focus lost", [&] { ::SetFocus(NULL); }},
        {"the range back", [&] { s.SetRanges(0.0f, 100.0f); }},
        {"a press on a marker", [&] { Press(OnMarker(50.0f)); }},
        {"a drag step", [&] { Move(CPoint(x50 + 2, y)); }},
        {"a second drag step", [&] { Move(CPoint(x50 + 4, y)); }},
        {"a step back", [&] { Move(CPoint(x50 + 1, y)); }},
        {"a long step past two neighbours", [&] { Move(CPoint(x50 + 60, y)); }},
        {"a long step back past them", [&] { Move(CPoint(x50 - 70, y)); }},
        {"dragged below the client", [&] { Move(BelowClient(x50)); }},
        {"dragged back in", [&] { Move(CPoint(x50 + 10, y)); }},
        {"an expose during the drag", repaint},
        {"a marker added during the drag", [&] { s.Add(95.0f); }},
        {"a step after it", [&] { Move(CPoint(x50 + 12, y)); }},
        {"the release", [&] { Release(CPoint(x50 + 12, y)); }},
        {"a drag that removes the marker",
         [&] {
             Press(OnMarker(30.0f));
             Move(CPoint(MarkerColumn(30.0f) + 3, y));
             Release(BelowClient(MarkerColumn(30.0f)));
         }},
        {"the layout: a narrower window",
         [&] {
             CRect rc;
             s.GetWindowRect(&rc);
             s.SetWindowPos(nullptr, 0, 0, rc.Width() - 50, rc.Height() + 6,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             s.m_bLayoutValid = false;
         }},
        {"every marker gone", [&] { s.ResetMarkers(); }},
    };
    for (const Change& change : changes) {
        change.apply();
        slider->Invalidate(); // what is on screen is not what is checked
        EXPECT_EQ(Mismatch(), "") << "after " << change.name;
    }
}

// Many markers on few columns: drag steps through a crowd, where every step
// meets other markers' shapes, lines and labels.
TEST_F(KeptPicture, DragThroughACrowd) {
    std::vector<float> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(static_cast<float>(i) / 3.0f);
    AddMarkers(values);
    slider->m_bShowColors = TRUE;
    SetColors(1);
    slider->m_Colors.SetSize(301);
    for (int i = 0; i < 301; ++i)
        slider->m_Colors.SetAt(i, RGB(i % 256, (7 * i) % 256, (13 * i) % 256));
    slider->Invalidate();
    ASSERT_EQ(Mismatch(), "");
    const int y = TrackRow();
    const int x = MarkerColumn(values[150]);
    Press(CPoint(x, y));
    ASSERT_NE(slider->GetState().m_pTrackMarker, nullptr);
    for (int dx : {1, 2, 3, 5, 8, 13, -4, -30, 25}) {
        Move(CPoint(x + dx, y));
        EXPECT_EQ(Mismatch(), "") << "after a step to " << dx;
    }
    Release(CPoint(x + 25, y));
    EXPECT_EQ(Mismatch(), "") << "after the release";
}
