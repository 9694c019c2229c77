// Drawing wrappers: what they own is released, selections are put back, and
// the DC operations put the expected pixels into a memory DC.
#include "framework/framework.h"

#include <gtest/gtest.h>

namespace {

// A 40 x 30 memory DC with a bitmap of the screen's format, cleared to white.
class MemoryCanvas : public ::testing::Test {
protected:
    // The bitmap is made compatible with the screen rather than with the memory DC, because a new
    // memory DC holds a 1 x 1 monochrome bitmap and would pass that format on. The screen DC is
    // needed just for these two calls and goes when the function ends.
    void SetUp() override {
        CClientDC screen(nullptr);
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 30));
        pOldBitmap = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, so the bitmap goes before the DC; it has to be
    // deselected first, as a GDI object should not be deleted while a DC still uses it.
    void TearDown() override { dc.SelectObject(pOldBitmap); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
};

TEST(GdiOwnership, WrappersReleaseWhatTheyOwn) {
    const long nObjects = CGdiObject::GetLiveCount();
    const long nDCs = CDC::GetLiveCount();
    // A bare copy of the handle outlives the wrapper, so the system can be asked about the pen
    // after the block.
    HGDIOBJ hPen = NULL;
    {
        CClientDC screen(nullptr);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 8, 8));
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        CFont font;
        LOGFONT lf = {};
        lf.lfHeight = 12;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        hPen = pen.m_hObject;
        // The four are the bitmap, pen, brush and font. Of the two DCs just the memory DC is
        // counted.
        EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects + 4);
        EXPECT_EQ(CDC::GetLiveCount(), nDCs + 1);

        // The selectors are declared after the objects and the DC, so they are undone first and in
        // reverse order: selNull puts the pen back, then selPen puts back what was there before
        // it. Declared earlier, they would restore into a DC that is already gone.
        CDCObjectSelector selBitmap(mem, &bmp);
        CDCObjectSelector selPen(mem, &pen);
        CDCObjectSelector selFont(mem, &font);
        CDCObjectSelector selBrush(mem, &brush);
        CDCObjectSelector selNull(mem, NULL_PEN);
        mem.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 0));
        // The views handed out for previous selections own nothing.
        CPen* pOld = mem.SelectObject(&pen);
        ASSERT_NE(pOld, nullptr);
        EXPECT_EQ(pOld->m_hObject, ::GetStockObject(NULL_PEN));
        EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects + 4);
    }
    EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects);
    EXPECT_EQ(CDC::GetLiveCount(), nDCs);
    EXPECT_EQ(::GetObjectType(hPen), 0u) << "the pen was deleted";
    EXPECT_NE(::GetObjectType(::GetStockObject(NULL_PEN)), 0u) << "stock objects are not";
}

TEST_F(MemoryCanvas, SelectorPutsThePreviousObjectBack) {
    HGDIOBJ hBefore = ::GetCurrentObject(dc, OBJ_PEN);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    {
        CDCObjectSelector sel(dc, &pen);
        EXPECT_TRUE(sel.Succeeded());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.m_hObject);
        dc.MoveTo(0, 5);
        dc.LineTo(10, 5);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hBefore);
    EXPECT_EQ(dc.GetPixel(0, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(9, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 255, 255)) << "LineTo leaves out its end point";

    CPen none;
    // A wrapper that holds no handle has nothing to select, and the selector reports this instead
    // of throwing.
    CDCObjectSelector empty(dc, &none);
    EXPECT_FALSE(empty.Succeeded());
}

TEST_F(MemoryCanvas, FillsAndFrames) {
    // An unusual background colour is set first so that a fill that changes it and does not put it
    // back is noticed.
    dc.SetBkColor(RGB(9, 9, 9));
    dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255)) << "right and bottom edges are outside";
    EXPECT_EQ(::GetBkColor(dc), RGB(9, 9, 9)) << "the background colour is left as it was";

    const COLORREF tl = RGB(255, 0, 0);
    const COLORREF br = RGB(0, 128, 0);
    dc.Draw3dRect(CRect(10, 10, 20, 18), tl, br);
    struct Probe {
        int x, y;
        COLORREF clr;
    };
    // The frame covers x 10 to 19 and y 10 to 17. The probes at (18, 10) and (19, 10), and at (10,
    // 16) and (10, 17), fix who owns the shared corners: both belong to the bottom-right colour.
    const Probe probes[] = {
        {10, 10, tl},
        {18, 10, tl},
        {10, 16, tl}, // top and left
        {19, 10, br},
        {19, 17, br},
        {10, 17, br}, // right and bottom
        {15, 14, RGB(255, 255, 255)},
        {20, 18, RGB(255, 255, 255)}, // inside, outside
    };
    for (const Probe& p : probes)
        EXPECT_EQ(dc.GetPixel(p.x, p.y), p.clr) << p.x << "," << p.y;

    CRect rcClip;
    EXPECT_NE(dc.GetClipBox(&rcClip), ERROR);
    EXPECT_EQ(rcClip, CRect(0, 0, 40, 30));
    dc.IntersectClipRect(0, 0, 5, 5);
    dc.GetClipBox(&rcClip);
    EXPECT_EQ(rcClip, CRect(0, 0, 5, 5));
}

TEST(GdiFailures, PaintDCWithoutAWindowThrowsResourceException) {
    CWnd noWindow;
    bool bThrown = false;
    try {
        CPaintDC dc(&noWindow);
    } catch (CResourceException* e) {
        bThrown = true;
        // The exception arrives as a pointer, so the handler that ends its journey must release it
        // through Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
