// The slider and its tip at the system DPI the process runs at: 96 in the
// project's prefix, 144 and 192 in prefixes of their own (at_dpi.sh). The
// label font grows as the dialog's text does, the shapes, lines and the
// tip's margins scale, and at every DPI but 96 no line reaches a label.
#include "tests/slider/slider_harness.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using slidertest::SliderOnDialog;

namespace {

// What each DPI gives, worked from the sizes of 96 DPI (12-pixel labels,
// 6-pixel half markers, 1-pixel lines; the tip's 10 pixels of room beside
// its text and 5 of shadow, and its 6 border widths of 1).
struct AtDpi {
    int nDpi;
    int nLabelHeight;
    int nHalfWidth;
    int nLineWidth;
    int nTipRoomX; // tip width less its text's width
    int nTipRoomY; // tip height less its line height
};

const AtDpi kTable[] = {
    {96, 12, 6, 1, 6 + 10 + 5, 6 + 5},
    {144, 18, 9, 2, 6 + 15 + 8, 6 + 8},
    {192, 24, 12, 2, 6 + 20 + 10, 6 + 10},
};

class AtSystemDpi : public SliderOnDialog {
protected:
    void SetUp() override {
        SliderOnDialog::SetUp();
        if (HasFatalFailure())
            return;
        CClientDC screen(nullptr);
        const int nDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        // The entry that runs the program says which DPI it set up.
        if (const char* pszWanted = std::getenv("TAVRELO_TEST_DPI")) {
            ASSERT_EQ(nDpi, std::atoi(pszWanted)) << "the prefix's LogPixels";
        }
        for (const AtDpi& row : kTable)
            if (row.nDpi == nDpi)
                m_pRow = &row;
        ASSERT_NE(m_pRow, nullptr) << "no expectations for " << nDpi << " DPI";
    }

    static int HeightOf(CFont* pFont) {
        CClientDC screen(nullptr);
        CDCObjectSelector select(screen, pFont);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(screen, &tm);
        return static_cast<int>(tm.tmHeight);
    }

    const AtDpi* m_pRow = nullptr;
};

} // namespace

// The label font asks for its cell height; the face may realise it a pixel
// smaller, as it does the dialog's.
TEST_F(AtSystemDpi, LabelsGrowAsTheDialogText) {
    LOGFONTA lf = {};
    ASSERT_NE(::GetObjectA(GetState(*slider).m_Font.GetSafeHandle(), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, m_pRow->nLabelHeight);
    const int nLabel = HeightOf(&EditState(*slider).m_Font);
    const int nDialog = HeightOf(dialog->GetFont());
    EXPECT_LE(std::abs(nLabel - nDialog), 1) << "labels " << nLabel << ", dialog text " << nDialog;
}

TEST_F(AtSystemDpi, ShapesAndLinesScale) {
    AddMarkers({50.0f});
    const auto picture = Compose();
    const CSliderMarker* pMarker = GetState(*slider).core.GetMarkerAt(0);
    const int x = MarkerColumn(50.0f);
    EXPECT_EQ(pMarker->m_rcBody.right - pMarker->m_rcBody.left, 2 * m_pRow->nHalfWidth);
    const int y = TrackRow();
    const int h = m_pRow->nHalfWidth;
    EXPECT_EQ(picture->At(x - h, y), ::GetSysColor(COLOR_3DLIGHT)) << "the shape's left edge";
    EXPECT_EQ(picture->At(x - h - 1, y), ::GetSysColor(COLOR_WINDOW)) << "left of the shape";

    // A scale tick without a label, one row below the channel.
    const int xTick = Column(30.0f);
    const int yTick = GetState(*slider).m_rcChannel.bottom + 1;
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    int nWidth = 0;
    for (int px = xTick - 4; px <= xTick + 4; ++px)
        nWidth += picture->At(px, yTick) == line ? 1 : 0;
    EXPECT_EQ(nWidth, m_pRow->nLineWidth);
    EXPECT_EQ(picture->At(xTick, yTick), line);
}

// Between the end of every labelled line and its label's ink lies a row
// with nothing but the face colour across the label. At 96 DPI the lines
// keep their classic length: on the host, rows 20 to 27.
TEST_F(AtSystemDpi, NoLineReachesALabel) {
    AddMarkers({20.0f, 50.5f, 80.0f});
    const auto picture = Compose();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    const int top = GetState(*slider).m_rcChannel.bottom;
    const int bottom = GetState(*slider).m_rcClient.bottom;
    if (m_pRow->nDpi == 96) {
        ASSERT_EQ(top, 20);
        ASSERT_EQ(bottom, 36);
        EXPECT_EQ(picture->At(Column(30.0f), 27), line);
        EXPECT_EQ(picture->At(Column(30.0f), 28), face);
        return;
    }
    CClientDC screen(nullptr);
    CDCObjectSelector select(screen, &EditState(*slider).m_Font);
    struct Label {
        float v;
        const char* text;
    };
    const Label labels[] = {
        {0.0f, "0.0"}, {20.0f, "20.0"}, {50.5f, "50.5"}, {80.0f, "80.0"}, {100.0f, "100.0"}};
    for (const Label& label : labels) {
        const int x = Column(label.v);
        const int half = screen.GetTextExtent(label.text).cx / 2 + 1;
        const int left = std::max(0, x - half);
        const int right = std::min(picture->Width() - 1, x + half);
        const auto clearRow = [&](int y) {
            for (int px = left; px <= right; ++px)
                if (picture->At(px, y) != face)
                    return false;
            return true;
        };
        int clear = -1;
        for (int y = top + 1; y < bottom && clear < 0; ++y)
            if (clearRow(y))
                clear = y;
        ASSERT_GT(clear, top) << label.text << ": no clear row under the line";
        EXPECT_EQ(picture->At(x, clear - 1), line) << label.text << ": the line ends there";
        bool bInk = false;
        for (int y = clear + 1; y < bottom; ++y)
            bInk = bInk || !clearRow(y);
        EXPECT_TRUE(bInk) << label.text << ": the label lies below the clear row";
    }
}

TEST_F(AtSystemDpi, TheTipsMarginsScale) {
    const CString text("50.0");
    EditState(*slider).m_Tip.Show(300, 300, text);
    CRect rcTip;
    GetState(*slider).m_Tip.GetWindowRect(&rcTip);
    CClientDC screen(nullptr);
    CDCObjectSelector select(screen, DEFAULT_GUI_FONT);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(screen, &tm);
    EXPECT_EQ(rcTip.Width() - screen.GetTextExtent(text).cx, m_pRow->nTipRoomX);
    EXPECT_EQ(rcTip.Height() - static_cast<int>(tm.tmHeight + tm.tmExternalLeading),
              m_pRow->nTipRoomY);
    EditState(*slider).m_Tip.Hide();
}

// A vertical slider at this DPI: the host's trackbar turned. A marker's body
// spans its two half widths down the axis, and beside every labelled tick
// the label's ink begins at least the scaled gap of 2 pixels of 96 DPI (2,
// 3, 4) past the tick's end.
TEST_F(AtSystemDpi, AVerticalSliderScalesBesideItsAxis) {
    CRect rcWindow;
    slider->GetWindowRect(&rcWindow);
    ::SetWindowLongPtrA(slider->m_hWnd, GWL_STYLE,
                        ::GetWindowLongPtrA(slider->m_hWnd, GWL_STYLE) | TBS_VERT);
    ::SetWindowPos(slider->m_hWnd, NULL, 0, 0, rcWindow.Height() + 40, rcWindow.Width(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    AddMarkers({50.0f});
    slider->Invalidate();
    slider->UpdateWindow();
    const CSliderMarker* pMarker = GetState(*slider).core.GetMarkerAt(0);
    const CRect rcBody = slider->ClientOf(CRect(pMarker->m_rcBody));
    EXPECT_EQ(rcBody.Height(), 2 * m_pRow->nHalfWidth);
    const int nGap = m_pRow->nDpi == 96 ? 2 : m_pRow->nDpi == 144 ? 3 : 4;

    CRect rcClient;
    slider->GetClientRect(&rcClient);
    CClientDC dc(slider.get());
    const COLORREF line = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    // Past the markers' points (which cover a marker's own tick).
    const int nPointsEnd = slider->ClientOf(GetState(*slider).m_rcThumb).right;
    // The rows of min (the axis's first) and of the marker.
    for (const int y : {GetState(*slider).m_rcTrack.left, rcBody.CenterPoint().y}) {
        EXPECT_EQ(dc.GetPixel(nPointsEnd, y), line) << y << ": a tick";
        int nTickEnd = nPointsEnd;
        while (nTickEnd < rcClient.right && dc.GetPixel(nTickEnd, y) == line)
            ++nTickEnd;
        int nInk = rcClient.right;
        for (int x = nTickEnd; x < rcClient.right && nInk == rcClient.right; ++x)
            for (int dy = -m_pRow->nLabelHeight / 2; dy <= m_pRow->nLabelHeight / 2; ++dy)
                if (dc.GetPixel(x, y + dy) == ink)
                    nInk = std::min(nInk, x);
        EXPECT_LT(nInk, rcClient.right) << y << ": a label";
        EXPECT_GE(nInk - nTickEnd, nGap) << y;
    }
}
