// The marker slider on a real trackbar under Wine: construction and
// destruction, the layout it reads from the trackbar, the picture it
// composes, and painting that stays bounded and leak-free.
#include "tests/slider/slider_harness.h"
#include "tests/support/cpu_time.h"
#include "tests/support/pump.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using slidertest::Canvas;
using slidertest::SliderOnDialog;
using slidertest::TestSlider;

namespace {

// Counts its live instances, to show that whoever owns a marker deletes it.
struct CountedMarker : CSliderMarker {
    static int s_nAlive;
    explicit CountedMarker(float v) {
        m_fValue = v;
        ++s_nAlive;
    }
    ~CountedMarker() override { --s_nAlive; }
};
int CountedMarker::s_nAlive = 0;

// The bounding box of the pixels inside rcArea that differ from clrBack;
// empty if none.
CRect InkBox(const Canvas& canvas, const CRect& rcArea, COLORREF clrBack) {
    CRect box;
    const int right = std::min(canvas.Width(), static_cast<int>(rcArea.right));
    const int bottom = std::min(canvas.Height(), static_cast<int>(rcArea.bottom));
    for (int y = std::max(0, static_cast<int>(rcArea.top)); y < bottom; ++y)
        for (int x = std::max(0, static_cast<int>(rcArea.left)); x < right; ++x)
            if (canvas.At(x, y) != clrBack) {
                const CRect px(x, y, x + 1, y + 1);
                const CRect prev(box);
                box.UnionRect(&prev, &px);
            }
    return box;
}

} // namespace

// ---- object --------------------------------------------------------------

TEST(SliderObject, TheRemovalCursorIsOwnedAndReleased) {
    const long nBefore = CCursor::GetLiveCount();
    HCURSOR hCursor = NULL;
    {
        TestSlider slider;
        hCursor = GetState(slider).m_RemoveCursor.GetSafeHandle();
        ASSERT_NE(hCursor, nullptr);
        EXPECT_EQ(CCursor::GetLiveCount(), nBefore + 1);
    }
    EXPECT_EQ(CCursor::GetLiveCount(), nBefore) << "the slider's destructor releases it";
}

TEST(SliderObject, ConstructionDefaults) {
    TestSlider slider;
    EXPECT_EQ(slider.GetMarkerCount(), 0);
    EXPECT_EQ(slider.m_nMaxMarkers, 1);
    ASSERT_EQ(slider.m_Colors.GetSize(), 1);
    EXPECT_EQ(slider.m_Colors[0], 0xFFFFFFu);
    EXPECT_FALSE(slider.m_bIntegers);
    EXPECT_FALSE(slider.m_bShowColors);
    EXPECT_FALSE(GetState(slider).m_bFocus);
    EXPECT_FALSE(slider.m_bLayoutValid);
    EXPECT_EQ(GetState(slider).m_nTipTimerID, 2u);
    EXPECT_EQ(GetState(slider).m_nTipDelay, 1000u);
    EXPECT_TRUE(GetState(slider).m_rcHover.IsRectNull());
    EXPECT_EQ(GetState(slider).m_pNewMarker, nullptr);
    EXPECT_EQ(GetState(slider).m_pTrackMarker, nullptr);
    EXPECT_EQ(GetState(slider).m_pEditMarker, nullptr);
    EXPECT_EQ(GetState(slider).m_pHoverMarker, nullptr);
    EXPECT_EQ(GetState(slider).m_hArrowCursor, ::LoadCursorA(NULL, IDC_ARROW));
    EXPECT_NE(GetState(slider).m_RemoveCursor.GetSafeHandle(), nullptr)
        << "cursor 133 comes from the program's resources";
    EXPECT_EQ(slider.m_hWnd, nullptr) << "the trackbar is attached later";

    LOGFONTA lf = {};
    ASSERT_NE(::GetObjectA(GetState(slider).m_Font.m_hObject, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, 12);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    ASSERT_NE(GetState(slider).m_Tip.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindowVisible(GetState(slider).m_Tip.m_hWnd));
    EXPECT_EQ(::GetWindow(GetState(slider).m_Tip.m_hWnd, GW_OWNER), nullptr)
        << "the tip is unowned";
}

TEST(SliderObject, DestructionReleasesTipAndEveryMarker) {
    HWND hTip = NULL;
    {
        TestSlider slider;
        hTip = GetState(slider).m_Tip.m_hWnd;
        slider.InsertMarker(new CountedMarker(10.0f));
        slider.InsertMarker(new CountedMarker(20.0f));
        EditState(slider).m_pNewMarker.reset(new CountedMarker(30.0f)); // pending, not in the list
        EXPECT_EQ(CountedMarker::s_nAlive, 3);
    }
    EXPECT_EQ(CountedMarker::s_nAlive, 0);
    EXPECT_FALSE(::IsWindow(hTip));
}

// ---- layout --------------------------------------------------------------

TEST_F(SliderOnDialog, LayoutComesFromTheTrackbar) {
    CRect rc;
    ::GetClientRect(slider->m_hWnd, &rc);
    EXPECT_EQ(GetState(*slider).m_rcClient, rc);
    ::SendMessageA(slider->m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(GetState(*slider).m_rcChannel, rc);
    const CRect rcChannel(rc);
    ::SendMessageA(slider->m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(GetState(*slider).m_rcThumb, rc);
    EXPECT_EQ(GetState(*slider).m_rcTrack,
              CRect(rcChannel.left + 2, rcChannel.top, rcChannel.right - 2, rcChannel.bottom));
    EXPECT_TRUE(slider->m_bLayoutValid);

    // The step divides the range 0 to 100 into N - 1 intervals, N from the
    // trackbar: 100 / 10 + 0.5, 100 / 15 + 0.5 = 7.17 and 100 / 100 + 0.5,
    // each truncated.
    const struct {
        int nFreq;
        LRESULT nTics;
        int nStep;
    } rows[] = {{10, 11, 10}, {7, 16, 7}, {1, 101, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE("frequency " + std::to_string(row.nFreq));
        slider->SetTicFreq(row.nFreq);
        slider->RecalcLayout();
        ASSERT_EQ(::SendMessageA(slider->m_hWnd, TBM_GETNUMTICS, 0, 0), row.nTics);
        EXPECT_EQ(GetState(*slider).m_nTicStep, row.nStep);
    }
}

TEST_F(SliderOnDialog, SetRangesDefersTheLayout) {
    slider->Add(50.0f);
    EXPECT_TRUE(slider->SetRanges(5.0f, 1.0f));
    EXPECT_FALSE(slider->m_bLayoutValid);
    EXPECT_EQ(slider->GetMinRange(), 5.0f) << "stored as given, not ordered";
    EXPECT_EQ(slider->GetMaxRange(), 1.0f);
    EXPECT_EQ(slider->GetMarkerCount(), 1) << "no marker goes before the next layout";

    slider->UpdateWindow();
    slider->Invalidate();
    slider->UpdateWindow();
    EXPECT_TRUE(slider->m_bLayoutValid) << "the paint ran the layout";
    EXPECT_EQ(slider->GetMarkerCount(), 0) << "5 to 1 holds no value";
}

// A range that cannot be mapped onto the axis is refused: false, and the
// range, the layout and the markers stay as they were.
TEST_F(SliderOnDialog, SetRangesRefusesARangeItCannotMap) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    slider->Add(50.0f);
    slider->UpdateWindow();
    ASSERT_TRUE(slider->m_bLayoutValid);
    const struct {
        const char* name;
        float fMin, fMax;
    } refused[] = {
        {"infinite max", 0.0f, inf}, {"infinite min", -inf, 100.0f},
        {"NaN end", nan, 100.0f},    {"more than the largest float apart", -3.4e38f, 3.4e38f},
        {"S = 0", 5.0f, 4.0f},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(slider->SetRanges(r.fMin, r.fMax));
        EXPECT_EQ(slider->GetMinRange(), 0.0f);
        EXPECT_EQ(slider->GetMaxRange(), 100.0f);
        EXPECT_TRUE(slider->m_bLayoutValid);
    }
    slider->Invalidate();
    slider->UpdateWindow();
    EXPECT_EQ(Values(), std::vector<float>{50.0f});

    // The widest ranges a float holds are taken.
    EXPECT_TRUE(slider->SetRanges(0.0f, 3.4e38f));
    EXPECT_EQ(slider->GetMaxRange(), 3.4e38f);
    EXPECT_TRUE(slider->SetRanges(0.0f, 1e-30f));
    EXPECT_EQ(slider->GetMaxRange(), 1e-30f);
}

TEST_F(SliderOnDialog, LayoutRemovesMarkersOutsideTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float v : {20.0f, 19.9f, 50.0f, 80.0f, 80.1f, nan})
        slider->Add(v);
    CSliderMarker* pAbove = GetState(*slider).core.GetMarkerAt(4);
    ASSERT_EQ(pAbove->m_fValue, 80.1f);
    const CRect rcAbove(pAbove->m_rcBody);
    EditState(*slider).m_pHoverMarker = pAbove;
    EditState(*slider).m_pTrackMarker = GetState(*slider).core.GetMarkerAt(5); // the NaN one

    slider->UpdateWindow();
    ::ValidateRect(slider->m_hWnd, NULL);
    slider->SetRanges(20.0f, 80.0f);
    slider->RecalcLayout();

    std::vector<float> values(static_cast<size_t>(slider->GetMarkerCount()));
    slider->GetMarkers(values.data());
    EXPECT_EQ(values, (std::vector<float>{20.0f, 50.0f, 80.0f})) << "the ends stay";
    EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);
    EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);

    // The removed marker's area waits to be repainted; the rest does not.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(slider->m_hWnd, hRgn, FALSE);
    EXPECT_TRUE(::PtInRegion(hRgn, rcAbove.CenterPoint().x, rcAbove.CenterPoint().y));
    EXPECT_FALSE(::PtInRegion(hRgn, GetState(*slider).m_rcClient.left + 1,
                              GetState(*slider).m_rcClient.top + 1));
    ::DeleteObject(hRgn);

    // The markers that stay are placed in the new layout.
    CSliderMarker* pMid = GetState(*slider).core.GetMarkerAt(1);
    const CRect rcBefore(pMid->m_rcBody);
    slider->CalcMarkerRects(pMid);
    EXPECT_EQ(CRect(pMid->m_rcBody), rcBefore);
}

// ---- picture -------------------------------------------------------------

TEST_F(SliderOnDialog, BackgroundChannelAndScale) {
    const auto canvas = Compose();
    const CRect& ch = GetState(*slider).m_rcChannel;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);

    EXPECT_EQ(canvas->At(1, 1), face);
    EXPECT_EQ(canvas->At(GetState(*slider).m_rcClient.right - 2, ch.top - 1), face);
    EXPECT_EQ(canvas->At(ch.left + 3, ch.top + 3), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas->At(ch.right - 4, ch.bottom - 4), ::GetSysColor(COLOR_WINDOW));
    // A sunken edge: shadow over dark shadow at the top left, highlight
    // over light at the bottom right.
    EXPECT_EQ(canvas->At(ch.left + 5, ch.top), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas->At(ch.left + 5, ch.top + 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas->At(ch.left + 5, ch.bottom - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas->At(ch.left + 5, ch.bottom - 2), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas->At(ch.left, ch.top + 5), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas->At(ch.right - 1, ch.top + 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));

    // Tick lines: exactly the columns of 0, 10, ..., 100, one pixel wide,
    // from the channel bottom down to the row above T.
    std::vector<int> expected;
    for (int v = 0; v <= 100; v += 10)
        expected.push_back(Column(static_cast<float>(v)));
    std::vector<int> found;
    for (int x = 0; x < canvas->Width(); ++x)
        if (canvas->At(x, ch.bottom + 1) == line)
            found.push_back(x);
    EXPECT_EQ(found, expected);
    const int t = TickRow();
    // The end labels reach up into the rows of their lines; the inner ticks
    // have none.
    for (size_t i = 1; i + 1 < expected.size(); ++i)
        for (int y = ch.bottom; y < t; ++y)
            ASSERT_EQ(canvas->At(expected[i], y), line) << expected[i] << ", " << y;
    EXPECT_EQ(canvas->At(expected[5], t), face) << "the line ends above T";
}

// A valid step draws every tick up to max, more ticks than columns too:
// 0 to 299 in ones puts a line on every column from that of 0 to that of 299.
TEST_F(SliderOnDialog, EveryTickOfAValidStepIsDrawn) {
    slider->SetRanges(0.0f, 299.0f);
    slider->RecalcLayout();
    EditState(*slider).m_nTicStep = 1;
    const auto canvas = Compose();
    const int y = GetState(*slider).m_rcChannel.bottom + 1;
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    for (int x = Column(0.0f); x <= Column(299.0f); ++x)
        ASSERT_EQ(canvas->At(x, y), line) << "column " << x;
    EXPECT_NE(canvas->At(Column(299.0f) + 1, y), line);
}

TEST_F(SliderOnDialog, LabelsCentredOnTheirColumnsAboveB) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        float fMax;
        BOOL bIntegers;
        const char* minText;
        const char* maxText; // nullptr: no label at the right end
        float fMarker;       // a marker there with this label, or none when 0
        const char* markerText;
    };
    const Case cases[] = {
        {"one decimal", 100.0f, FALSE, "0.0", "100.0", 42.5f, "42.5"},
        {"integers: a half goes away from zero", 100.0f, TRUE, "0", "100", 42.5f, "43"},
        {"integers below the half", 100.0f, TRUE, "0", "100", 61.4f, "61"},
        {"max missed by the step", 95.0f, FALSE, "0.0", nullptr, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->ResetMarkers();
        slider->SetRanges(0.0f, c.fMax);
        slider->m_bIntegers = c.bIntegers;
        slider->RecalcLayout();
        ASSERT_EQ(GetState(*slider).m_nTicStep, 10);
        if (c.markerText)
            slider->Add(c.fMarker);
        const auto canvas = Compose();

        CDCObjectSelector font(canvas->DC(), &EditState(*slider).m_Font);
        TEXTMETRICA tm;
        ::GetTextMetricsA(canvas->DC(), &tm);
        const int b = LabelRow();
        ASSERT_EQ(b, GetState(*slider).m_rcClient.bottom);
        // Only labels reach the rows from T down to B.
        const auto check = [&](float v, const char* text) {
            const int x = Column(v);
            const CSize ext = canvas->DC().GetTextExtent(text, static_cast<int>(std::strlen(text)));
            const CRect ink = InkBox(*canvas, CRect(x - 40, TickRow(), x + 40, b), face);
            ASSERT_FALSE(ink.IsRectEmpty()) << text;
            const int cellLeft = x - ext.cx / 2;
            EXPECT_GE(ink.left, cellLeft) << text;
            EXPECT_LE(ink.right, cellLeft + ext.cx) << text;
            EXPECT_LE(std::abs(ink.left + ink.right - 2 * x), 3) << text << " centred on " << x;
            EXPECT_EQ(ink.bottom, b - tm.tmDescent) << text << ": digits stand on the baseline";
        };
        check(0.0f, c.minText);
        if (c.maxText)
            check(c.fMax, c.maxText);
        else
            EXPECT_TRUE(InkBox(*canvas, CRect(Column(10.0f), TickRow(), canvas->Width(), b), face)
                            .IsRectEmpty())
                << "no label but the first";
        if (!c.markerText)
            continue;
        // The marker's label is exactly its text centred on its column with
        // its bottom on B: below T, where no line reaches, the same pixels
        // as that text drawn alone.
        check(c.fMarker, c.markerText);
        const int x = Column(c.fMarker);
        Canvas alone(canvas->Width(), canvas->Height());
        alone.DC().FillSolidRect(&GetState(*slider).m_rcClient, face);
        {
            CDCObjectSelector aloneFont(alone.DC(), &EditState(*slider).m_Font);
            alone.DC().SetBkMode(TRANSPARENT);
            alone.DC().SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            alone.DC().SetTextAlign(TA_BOTTOM | TA_CENTER);
            alone.DC().TextOut(x, b, c.markerText);
        }
        for (int y = TickRow(); y < b; ++y)
            for (int px = x - 30; px < x + 30; ++px)
                ASSERT_EQ(canvas->At(px, y), alone.At(px, y)) << px << ", " << y;
    }
}

TEST_F(SliderOnDialog, BandsBetweenMarkersEndAtTheColumnOfMax) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* name;
        std::vector<COLORREF> colors;
        std::vector<COLORREF> bands; // what bands 0, 1 and 2 show
    };
    const Case cases[] = {
        {"a colour per band", {red, green, blue}, {red, green, blue}},
        {"short table: the last entry", {red, green}, {red, green, green}},
        {"empty table: the window colour", {}, {window, window, window}},
    };
    slider->Add(30.0f);
    slider->Add(60.0f);
    slider->m_bShowColors = TRUE;
    const CRect& ch = GetState(*slider).m_rcChannel;
    const int top = ch.top + 2, bottom = ch.bottom - 2;
    const int x30 = Column(30.0f), x60 = Column(60.0f), xMax = Column(100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->m_Colors.RemoveAll();
        for (COLORREF clr : c.colors)
            slider->m_Colors.Add(clr);
        const auto canvas = Compose();
        for (int y : {top, bottom - 1}) {
            EXPECT_EQ(canvas->At(Column(0.0f), y), c.bands[0]);
            EXPECT_EQ(canvas->At(x30 - 7, y), c.bands[0]);
            EXPECT_EQ(canvas->At(x30 + 7, y), c.bands[1]);
            EXPECT_EQ(canvas->At(x60 - 7, y), c.bands[1]);
            EXPECT_EQ(canvas->At(x60 + 7, y), c.bands[2]);
            EXPECT_EQ(canvas->At(xMax - 1, y), c.bands[2]);
            EXPECT_EQ(canvas->At(xMax, y), window) << "the last band ends at the column of max";
        }
        EXPECT_NE(canvas->At(x30 + 7, top - 1), c.bands[1]) << "rows of the edge are left alone";
        EXPECT_NE(canvas->At(x30 + 7, bottom), c.bands[1]);
        // The shapes come after the bands: a marker's box covers the ends of
        // the bands on either side of it.
        for (int x : {x30 - 3, x30, x30 + 3, x60 - 3, x60 + 3})
            EXPECT_EQ(canvas->At(x, top), ::GetSysColor(COLOR_BTNFACE)) << "column " << x;
    }

    // Without markers one band covers the axis up to the column of max.
    slider->ResetMarkers();
    slider->m_Colors.Add(red);
    slider->m_bShowColors = TRUE;
    const auto canvas = Compose();
    EXPECT_EQ(canvas->At(Column(0.0f), top), red);
    EXPECT_EQ(canvas->At(xMax - 1, top), red);
    EXPECT_EQ(canvas->At(xMax, top), window);
}

TEST_F(SliderOnDialog, BandsOfAListOutOfOrderStayInTheStrip) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    // A marker edited past its neighbour keeps its place in the list: 70, 60.
    CSliderMarker* pMoved = slider->Add(20.0f);
    slider->Add(60.0f);
    pMoved->m_fValue = 70.0f;
    slider->CalcMarkerRects(pMoved);
    for (COLORREF clr : {red, green, blue})
        slider->m_Colors.Add(clr);
    slider->m_Colors.RemoveAt(0); // the initial white

    const auto plain = Compose();
    slider->m_bShowColors = TRUE;
    const auto banded = Compose();
    CRect strip(GetState(*slider).m_rcChannel);
    strip.InflateRect(-2, -2);
    int nGreen = 0;
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x) {
            if (!strip.PtInRect(CPoint(x, y))) {
                ASSERT_EQ(banded->At(x, y), plain->At(x, y)) << x << ", " << y;
            }
            nGreen += banded->At(x, y) == green;
        }
    EXPECT_EQ(nGreen, 0) << "the inverted band between 70 and 60 is not drawn";
    EXPECT_EQ(banded->At(Column(65.0f), strip.top), blue) << "the band after 60 runs on";
}

TEST_F(SliderOnDialog, MarkerIsARaisedPentagon) {
    const auto before = Compose();
    CSliderMarker* pMarker = slider->Add(55.0f);
    EditState(*slider).m_pTrackMarker = pMarker; // no line and no label in the way
    const auto after = Compose();
    const int p = Column(55.0f);
    ASSERT_EQ(pMarker->m_rcLeftPoint.right, p);
    const CRect& thumb = GetState(*slider).m_rcThumb;
    const CRect& ch = GetState(*slider).m_rcChannel;

    // The box: raised edges left, top and right, the face inside, no bottom edge.
    const int y = (thumb.top + ch.bottom) / 2;
    EXPECT_EQ(after->At(p - 6, y), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(after->At(p - 5, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(after->At(p + 5, y), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(after->At(p + 4, y), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(after->At(p, thumb.top), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(after->At(p, ch.top + 4), ::GetSysColor(COLOR_BTNFACE)) << "covers the channel";
    EXPECT_EQ(after->At(p, ch.bottom - 1), ::GetSysColor(COLOR_BTNFACE)) << "no bottom edge";

    // What changed lies inside the marker's rectangles, and below the channel
    // it narrows row by row to a point at the thumb's bottom.
    CRect rcAll;
    rcAll.UnionRect(&pMarker->m_rcBody, &pMarker->m_rcLeftPoint);
    rcAll.UnionRect(&rcAll, &pMarker->m_rcRightPoint);
    int prevLeft = p - 6, prevRight = p + 6;
    for (int row = 0; row < after->Height(); ++row) {
        int left = INT_MAX, right = INT_MIN;
        for (int x = 0; x < after->Width(); ++x)
            if (after->At(x, row) != before->At(x, row)) {
                ASSERT_TRUE(rcAll.PtInRect(CPoint(x, row))) << x << ", " << row;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        if (row < ch.bottom || row >= thumb.bottom)
            continue;
        ASSERT_LT(left, right) << "row " << row;
        EXPECT_GE(left, prevLeft) << "row " << row;
        EXPECT_LE(right, prevRight) << "row " << row;
        prevLeft = left;
        prevRight = right;
    }
    EXPECT_LE(prevRight - prevLeft, 3) << "a point at the bottom";
    EXPECT_LE(prevLeft, p);
    EXPECT_GE(prevRight, p);
}

// On the dialog's axis (L 10, W 226) over 0.2 to 3.6 a press at column 64
// stores 1.3: its line is drawn on column 67, where its point is, and not on
// column 66.
TEST_F(SliderOnDialog, MarkerLineOnTheColumnOfItsPoint) {
    ASSERT_EQ(GetState(*slider).m_rcTrack.left, 10) << "the dialog's axis in this prefix";
    ASSERT_EQ(GetState(*slider).m_rcTrack.Width(), 226);
    slider->SetRanges(0.2f, 3.6f);
    slider->RecalcLayout();
    const CRect& ch = GetState(*slider).m_rcChannel;
    slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(64, ch.top + 4));
    slider->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(64, ch.top + 4));
    ASSERT_EQ(slider->GetMarkerCount(), 1);
    const CSliderMarker* pMarker = GetState(*slider).core.GetMarkerAt(0);
    EXPECT_EQ(pMarker->m_fValue, 1.3f);
    EXPECT_EQ(pMarker->m_rcLeftPoint.right, 67);
    const auto canvas = Compose();
    const int y = GetState(*slider).m_rcThumb.bottom; // below the point, above T
    EXPECT_EQ(canvas->At(67, y), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas->At(66, y), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(SliderOnDialog, DraggedMarkerHasNoLineAndNoLabel) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CSliderMarker* pMarker = slider->Add(55.0f);
    const int p = Column(55.0f);
    const CRect rcLabel(p - 15, TickRow(), p + 15, LabelRow());
    const int yLine = GetState(*slider).m_rcThumb.bottom; // below the point, above T

    const auto still = Compose();
    EXPECT_EQ(still->At(p, yLine), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_FALSE(InkBox(*still, rcLabel, face).IsRectEmpty());

    EditState(*slider).m_pTrackMarker = pMarker;
    const auto dragged = Compose();
    EXPECT_EQ(dragged->At(p, yLine), face);
    EXPECT_TRUE(InkBox(*dragged, rcLabel, face).IsRectEmpty());
    EXPECT_EQ(dragged->At(p - 6, GetState(*slider).m_rcThumb.top + 4), ::GetSysColor(COLOR_3DLIGHT))
        << "its shape is still drawn";
}

TEST_F(SliderOnDialog, FocusFrameOnlyWithFocus) {
    const auto plain = Compose();
    EditState(*slider).m_bFocus = true;
    const auto focused = Compose();
    CRect inner(GetState(*slider).m_rcClient);
    inner.InflateRect(-1, -1);
    int nEdge = 0;
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x) {
            if (focused->At(x, y) == plain->At(x, y))
                continue;
            ASSERT_FALSE(inner.PtInRect(CPoint(x, y)))
                << "only the client edge: " << x << ", " << y;
            ++nEdge;
        }
    // A dotted frame: about every other pixel of the four edges.
    const int perimeter = 2 * (plain->Width() + plain->Height());
    EXPECT_GT(nEdge, perimeter / 4);
    EXPECT_LT(nEdge, perimeter);
}

// ---- painting ------------------------------------------------------------

// What OnPaint puts on the screen is the composition, copied for the clip
// box only.
TEST_F(SliderOnDialog, PaintShowsTheCompositionInTheClipBox) {
    slider->Add(30.0f);
    slider->Add(72.5f);
    slider->m_bShowColors = TRUE;
    slider->m_Colors.Add(RGB(255, 0, 0));
    slider->Invalidate();
    slider->UpdateWindow();
    const auto expected = Compose();
    const CRect& rc = GetState(*slider).m_rcClient;
    const auto readBack = [&] {
        auto shot = std::make_unique<Canvas>(rc.Width(), rc.Height());
        CClientDC wnd(slider.get());
        shot->DC().BitBlt(0, 0, rc.Width(), rc.Height(), &wnd, 0, 0, SRCCOPY);
        return shot;
    };
    {
        const auto shot = readBack();
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                ASSERT_EQ(shot->At(x, y), expected->At(x, y)) << x << ", " << y;
    }

    const COLORREF magenta = RGB(255, 0, 255);
    {
        CClientDC wnd(slider.get());
        wnd.FillSolidRect(&rc, magenta);
    }
    const CRect rcPart(100, 3, 140, 30);
    slider->InvalidateRect(&rcPart, TRUE);
    slider->UpdateWindow();
    const auto shot = readBack();
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            ASSERT_EQ(shot->At(x, y), rcPart.PtInRect(CPoint(x, y)) ? expected->At(x, y) : magenta)
                << x << ", " << y;
}

// A paint of part of the control leaves out what lies wholly outside that
// part; the pixels it shows there must still be those of the whole
// composition, labels that reach in from far away included.
TEST_F(SliderOnDialog, PartialPaintsShowTheFullComposition) {
    struct MarkerSet {
        const char* name;
        float fMin;
        float fMax;
        std::vector<float> values;
        int nTracked; // index of the dragged marker, or -1
        BOOL bColors;
    };
    std::vector<float> dense;
    for (int i = 0; i < 300; ++i)
        dense.push_back(static_cast<float>(i) / 3.0f);
    const MarkerSet sets[] = {
        {"overlapping_labels",
         0.0f,
         100.0f,
         {0.0f, 1.5f, 3.0f, 48.0f, 50.0f, 51.0f, 99.5f, 100.0f},
         4,
         TRUE},
        {"dense", 0.0f, 100.0f, dense, 150, TRUE},
        // Labels some 40 characters wide: each one crosses the whole axis.
        {"long_labels", -1.5e38f, 1.5e38f, {-1.4e38f, 1.0e37f, 1.2e38f}, -1, FALSE},
    };
    slider->RecalcLayout();
    const CRect& rc = GetState(*slider).m_rcClient;
    const int w = rc.right, h = rc.bottom, yLabels = GetState(*slider).m_rcChannel.bottom + 8;
    const CRect rects[] = {
        {w / 3, 3, w / 3 + 40, h - 6}, // across the channel and the labels
        {0, 0, 6, h},                  // the left edge, under the min label
        {w - 18, 0, w, h},             // the right edge
        {w / 2, 0, w / 2 + 1, h},      // one column
        {40, yLabels, w - 40, h},      // the label rows only
        {60, 0, 90, 12},               // above the channel's bottom: bodies only
        {-20, -5, 30, 10},             // partly outside the client
    };
    const COLORREF magenta = RGB(255, 0, 255);
    for (const MarkerSet& set : sets) {
        slider->ResetMarkers();
        slider->SetRanges(set.fMin, set.fMax);
        slider->RecalcLayout();
        for (float v : set.values)
            slider->Add(v);
        EditState(*slider).m_pTrackMarker =
            set.nTracked >= 0 ? GetState(*slider).core.GetMarkerAt(set.nTracked) : nullptr;
        slider->m_bShowColors = set.bColors;
        slider->m_Colors.RemoveAll();
        for (int i = 0; i <= static_cast<int>(set.values.size()); ++i)
            slider->m_Colors.Add(RGB(40 * (i % 6), 255 - 30 * (i % 8), 90));
        const auto expected = Compose();
        for (const CRect& rcPart : rects) {
            slider->UpdateWindow(); // nothing else pending
            {
                CClientDC wnd(slider.get());
                wnd.FillSolidRect(&rc, magenta);
            }
            slider->InvalidateRect(&rcPart, TRUE);
            slider->UpdateWindow();
            Canvas shot(rc.Width(), rc.Height());
            {
                CClientDC wnd(slider.get());
                shot.DC().BitBlt(0, 0, rc.Width(), rc.Height(), &wnd, 0, 0, SRCCOPY);
            }
            CRect rcShown;
            rcShown.IntersectRect(&rcPart, &rc);
            int nDiffering = 0;
            CPoint first;
            for (int y = rcShown.top; y < rcShown.bottom; ++y)
                for (int x = rcShown.left; x < rcShown.right; ++x)
                    if (shot.At(x, y) != expected->At(x, y) && nDiffering++ == 0)
                        first = CPoint(x, y);
            EXPECT_EQ(nDiffering, 0) << set.name << ", rectangle " << rcPart.left << ","
                                     << rcPart.top << "," << rcPart.right << "," << rcPart.bottom
                                     << ": first at " << first.x << "," << first.y;
            if (rcShown.right < rc.right) {
                EXPECT_EQ(shot.At(rcShown.right, rcShown.top), magenta)
                    << set.name << ": only the invalidated part is painted";
            }
        }
    }
    EditState(*slider).m_pTrackMarker = nullptr;
}

TEST_F(SliderOnDialog, DegenerateRangesPaintInBoundedTime) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fMin, fMax;
        int nFreq;
        bool bEnds; // both ends have a tick (finite ranges)
    };
    const Case cases[] = {
        {"0 to 5, 101 ticks: step 0", 0.0f, 5.0f, 1, true},
        {"1e8 to 1e8 + 1 (one float)", 1e8f, 1e8f + 1.0f, 10, true},
        {"1e8 to 1e8 + 32: the step is lost in v", 1e8f, 1e8f + 32.0f, 10, true},
        {"min = max", 7.0f, 7.0f, 10, true},
        {"0 to 3e38", 0.0f, 3e38f, 10, true},
        {"-3e38 to 3e38", -3e38f, 3e38f, 1, true},
        {"0 to infinity", 0.0f, inf, 10, false},
        {"-infinity to infinity", -inf, inf, 10, false},
        {"NaN to 1", nan, 1.0f, 10, false},
        {"NaN to NaN", nan, nan, 10, false},
    };
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->SetTicFreq(c.nFreq);
        // Written directly: SetRanges refuses the ranges it cannot map, and
        // the paint must end for those too.
        EditState(*slider).m_fMin = c.fMin;
        EditState(*slider).m_fMax = c.fMax;
        slider->m_bLayoutValid = false;
        // A dragged marker on the range's start: drawn, without a line.
        EditState(*slider).m_pTrackMarker = slider->Add(c.fMin);
        slider->Invalidate();
        // The paint's own processor time: waiting for a processor on a
        // loaded machine is no work of the paint.
        const double fStartMs = testsupport::ThreadCpuMs();
        slider->UpdateWindow();
        const double fMs = testsupport::ThreadCpuMs() - fStartMs;
        EXPECT_TRUE(slider->m_bLayoutValid) << "the paint returned having laid out";
        EXPECT_LT(fMs, 250.0) << "a few ms are expected";
        if (c.bEnds) {
            const auto canvas = Compose();
            const int y = GetState(*slider).m_rcThumb.bottom; // below the marker's point
            EXPECT_EQ(canvas->At(Column(c.fMin), y), line) << "the tick of min";
            EXPECT_EQ(canvas->At(Column(c.fMax), y), line) << "the tick of max";
        }
        slider->ResetMarkers();
    }
}

TEST_F(SliderOnDialog, PaintsHoldNoGdiObjects) {
    slider->Add(25.0f);
    EditState(*slider).m_pTrackMarker = slider->Add(50.0f);
    slider->m_bShowColors = TRUE;
    EditState(*slider).m_bFocus = true;
    slider->Invalidate();
    slider->UpdateWindow(); // the first paint lays out
    const long nObjects = CGdiObject::GetLiveCount();
    const long nDCs = CDC::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        slider->Invalidate();
        slider->UpdateWindow();
    }
    EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects);
    EXPECT_EQ(CDC::GetLiveCount(), nDCs);
    EXPECT_NE(::GetObjectType(GetState(*slider).m_Font.m_hObject), 0u) << "the label font lives on";
}
