// Drawing wrappers: what they own is released, selections are put back, and
// the DC operations put the expected pixels into a memory DC.
#include "framework/framework.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 128, 0);

// A 40 x 30 off-screen surface, cleared to white.
class MemoryCanvas : public ::testing::Test {
protected:
    // Each test gets a new fixture, so the pixels, clip and selections one test leaves behind
    // never reach the next. A failed ASSERT here keeps the test body from running on a surface
    // that could not be made.
    void SetUp() override {
        ASSERT_TRUE(dc.IsValid());
        dc.FillSolidRect(0, 0, 40, 30, kWhite);
    }

    struct Probe {
        int x, y;
        COLORREF clr;
    };
    // Uses EXPECT, so one wrong pixel does not hide the others, and the coordinates in the message
    // tell which probe failed.
    void ExpectPixels(std::initializer_list<Probe> probes) {
        for (const Probe& p : probes)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.clr) << p.x << "," << p.y;
    }

    CMemorySurface dc{40, 30};
};

TEST(GdiOwnership, WrappersReleaseWhatTheyOwn) {
    // Counts are compared with these starting values, not with zero, because other wrappers may be
    // alive in the same process.
    const long nObjects = CGdiObject::GetLiveCount();
    const long nDCs = CDC::GetLiveCount();
    // Declared outside the block so the raw handle can still be examined once the CPen that owned
    // it is gone.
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
        // The four are the bitmap, pen, brush and font. Of the two DC wrappers alive here only mem
        // is counted; the client DC is not.
        EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects + 4);
        EXPECT_EQ(CDC::GetLiveCount(), nDCs + 1);

        // Declaration order matters: locals are destroyed in reverse, so the selectors put the old
        // objects back before the bitmap, pen, font and brush are deleted. GDI does not delete a
        // pen that is still selected into a DC, and the counts below would then not mean what they
        // say.
        CDCObjectSelector selBitmap(mem, &bmp);
        CDCObjectSelector selPen(mem, &pen);
        CDCObjectSelector selFont(mem, &font);
        CDCObjectSelector selBrush(mem, &brush);
        // Selected on top of selPen, so the stock pen is what the direct SelectObject below gets
        // back. On the way out this selector restores pen, and selPen then restores the pen the DC
        // began with.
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
    // GetObjectType returns 0 for a handle that names no GDI object.
    EXPECT_EQ(::GetObjectType(hPen), 0u) << "the pen was deleted";
    EXPECT_NE(::GetObjectType(::GetStockObject(NULL_PEN)), 0u) << "stock objects are not";
}

TEST_F(MemoryCanvas, SelectorPutsThePreviousObjectBack) {
    // Asks GDI itself for the current pen, so the check does not depend on what the wrappers
    // remember.
    HGDIOBJ hBefore = ::GetCurrentObject(dc, OBJ_PEN);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    {
        CDCObjectSelector sel(dc, &pen);
        EXPECT_TRUE(sel.Succeeded());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.m_hObject);
        // Colours x = 0 to 9 of row 5.
        dc.MoveTo(0, 5);
        dc.LineTo(10, 5);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hBefore);
    EXPECT_EQ(dc.GetPixel(0, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(9, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(10, 5), kWhite) << "LineTo leaves out its end point";

    // A pen without a handle gives the selector nothing to select, which it reports through
    // Succeeded().
    CPen none;
    CDCObjectSelector empty(dc, &none);
    EXPECT_FALSE(empty.Succeeded());
}

TEST_F(MemoryCanvas, FillsAndFrames) {
    // An unusual colour set beforehand shows whether the fill, which may use the background colour
    // to paint, restores it.
    dc.SetBkColor(RGB(9, 9, 9));
    dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(6, 6), kWhite) << "right and bottom edges are outside";
    EXPECT_EQ(::GetBkColor(dc), RGB(9, 9, 9)) << "the background colour is left as it was";

    const COLORREF tl = RGB(255, 0, 0);
    const COLORREF br = RGB(0, 128, 0);
    // The right column is x = 19 and the bottom row y = 17. The two shared corners, (19, 10) and
    // (10, 17), take the bottom-right colour, so the top line ends at x = 18 and the left line at
    // y = 16.
    dc.Draw3dRect(CRect(10, 10, 20, 18), tl, br);
    ExpectPixels({
        {10, 10, tl},
        {18, 10, tl},
        {10, 16, tl}, // top and left
        {19, 10, br},
        {19, 17, br},
        {10, 17, br}, // right and bottom
        {15, 14, kWhite},
        {20, 18, kWhite}, // inside, outside
    });

    CRect rcClip;
    EXPECT_NE(dc.GetClipBox(&rcClip), ERROR);
    EXPECT_EQ(rcClip, CRect(0, 0, 40, 30));
    // Clipping can only shrink this way: the full 40 x 30 box meets 5 x 5 and leaves 5 x 5.
    dc.IntersectClipRect(0, 0, 5, 5);
    dc.GetClipBox(&rcClip);
    EXPECT_EQ(rcClip, CRect(0, 0, 5, 5));
}

TEST_F(MemoryCanvas, MemoryDCCopiesBackOnlyItsRectWhenItEnds) {
    const long nObjects = CGdiObject::GetLiveCount();
    const long nDCs = CDC::GetLiveCount();
    {
        // The second argument is the area the buffer stands for, the third the part that is copied
        // back: x from 5 to 14 and y from 5 to 9.
        CMemoryDC mem(dc, CRect(0, 0, 40, 30), CRect(5, 5, 15, 10));
        ASSERT_TRUE(mem.IsOffScreen());
        EXPECT_NE(&mem.GetDC(), &dc);
        // The buffer costs one bitmap and one DC while it lives.
        EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects + 1);
        EXPECT_EQ(CDC::GetLiveCount(), nDCs + 1);
        CRect rcClip;
        mem.GetDC().GetClipBox(&rcClip);
        EXPECT_EQ(rcClip, CRect(5, 5, 15, 10)) << "drawing is clipped to what is copied back";
        mem.GetDC().FillSolidRect(0, 0, 40, 30, kRed);
        EXPECT_EQ(dc.GetPixel(5, 5), kWhite) << "nothing reaches the target before the end";
    }
    ExpectPixels({{5, 5, kRed}, {14, 9, kRed}, {4, 5, kWhite}, {15, 9, kWhite}, {5, 10, kWhite}});
    EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects) << "the buffer's bitmap is deleted";
    EXPECT_EQ(CDC::GetLiveCount(), nDCs);
}

TEST_F(MemoryCanvas, MemoryDCDrawsInTargetCoordinatesWithinTheClipBox) {
    // Set before the buffer is made, because with no third argument the buffer takes its clip from
    // the target: (20, 10, 40, 30) meets (25, 15, 40, 30) and leaves the latter.
    dc.IntersectClipRect(25, 15, 40, 30);
    {
        // A 20 x 20 buffer over the target's lower right: the drawing uses
        // the target's coordinates, and the target's clip box comes back.
        CMemoryDC mem(dc, CRect(20, 10, 40, 30));
        ASSERT_TRUE(mem.IsOffScreen());
        CRect rcClip;
        mem.GetDC().GetClipBox(&rcClip);
        EXPECT_EQ(rcClip, CRect(25, 15, 40, 30));
        mem.GetDC().FillSolidRect(CRect(20, 10, 40, 30), kGreen);
        mem.GetDC().FillSolidRect(CRect(30, 20, 40, 30), kRed);
    }
    // (24, 15) and (25, 14) lie inside the buffer and were filled green there, but they are
    // outside the clip box and stay white on the target.
    ExpectPixels({{30, 20, kRed},
                  {39, 29, kRed},
                  {25, 15, kGreen},
                  {29, 20, kGreen},
                  {24, 15, kWhite},
                  {25, 14, kWhite}});
}

TEST_F(MemoryCanvas, MemoryDCEndedByAnExceptionCopiesNothing) {
    try {
        CMemoryDC mem(dc, CRect(0, 0, 40, 30));
        mem.GetDC().FillSolidRect(0, 0, 40, 30, kRed);
        // The buffer's destructor runs during unwinding and must tell this from a normal end of
        // scope, where the red would be copied.
        throw 1;
    } catch (int) {
    }
    ExpectPixels({{0, 0, kWhite}, {20, 15, kWhite}});
}

TEST_F(MemoryCanvas, MemoryDCWithoutABufferDrawsOnTheTarget) {
    const long nObjects = CGdiObject::GetLiveCount();
    {
        // No bitmap of this size can be made.
        CMemoryDC mem(dc, CRect(0, 0, 200000, 200000));
        EXPECT_FALSE(mem.IsOffScreen());
        EXPECT_EQ(&mem.GetDC(), &dc);
        mem.GetDC().FillSolidRect(0, 0, 10, 10, kRed);
        EXPECT_EQ(dc.GetPixel(9, 9), kRed) << "straight onto the target";
    }
    // The end of the scope must not copy anything over what was drawn directly.
    ExpectPixels({{9, 9, kRed}, {10, 10, kWhite}});
    EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects);
}

// The surface's pixels are what GDI drew, row after row from the top, as
// 0x00RRGGBB; Swap exchanges pictures and sizes; what it holds is released,
// also when it cannot be made.
TEST_F(MemoryCanvas, SurfacePixelsSwapAndRelease) {
    dc.FillSolidRect(3, 2, 1, 1, kRed);
    dc.FillSolidRect(39, 29, 1, 1, kGreen);
    // A pixel's index is y * width + x, so (3, 2) is 83 and (39, 29) is 1199, the last of 1200. A
    // COLORREF keeps red in its low byte, while these values keep it in bits 16 to 23, so kRed
    // reads as 0xFF0000.
    const DWORD* pPixels = dc.Pixels();
    EXPECT_EQ(pPixels[2 * 40 + 3], 0xFF0000u);
    EXPECT_EQ(pPixels[29 * 40 + 39], 0x008000u);
    EXPECT_EQ(pPixels[0], 0xFFFFFFu);

    const long nObjects = CGdiObject::GetLiveCount();
    const long nDCs = CDC::GetLiveCount();
    {
        CMemorySurface other(5, 4);
        ASSERT_TRUE(other.IsValid());
        other.FillSolidRect(0, 0, 5, 4, kGreen);
        other.Swap(dc);
        EXPECT_EQ(CSize(dc.Width(), dc.Height()), CSize(5, 4));
        EXPECT_EQ(CSize(other.Width(), other.Height()), CSize(40, 30));
        EXPECT_EQ(dc.GetPixel(4, 3), kGreen);
        EXPECT_EQ(other.GetPixel(3, 2), kRed);
        // Swapped back so that dc has its own picture again before other is destroyed; otherwise
        // other would take the 40 x 30 picture with it.
        other.Swap(dc);
        // Its failed construction lies between the two counts, so a DC or bitmap left over from it
        // would show below.
        CMemorySurface tooLarge(200000, 200000);
        EXPECT_FALSE(tooLarge.IsValid());
        EXPECT_EQ(tooLarge.Pixels(), nullptr);
    }
    EXPECT_EQ(dc.GetPixel(3, 2), kRed);
    EXPECT_EQ(CGdiObject::GetLiveCount(), nObjects);
    EXPECT_EQ(CDC::GetLiveCount(), nDCs);
}

// GDI draws within the rectangle (kept inside the surface), and only
// there, while the clipped surface lives; after it the DC has no clip.
TEST_F(MemoryCanvas, ClippedSurfaceClipsGdiUntilItGoes) {
    {
        CClippedSurface target(dc, CRect(30, 20, 60, 50));
        // The requested 30 x 30 rectangle reaches past the surface and is cut to its lower right
        // 10 x 10 pixels.
        EXPECT_EQ(target.Clip(), CRect(30, 20, 40, 30));
        EXPECT_EQ(&target.Surface(), &dc);
        target.Gdi().FillSolidRect(0, 0, 40, 30, kRed);
    }
    ExpectPixels({{30, 20, kRed}, {39, 29, kRed}, {29, 20, kWhite}, {30, 19, kWhite}});
    CRect rcClip;
    EXPECT_EQ(dc.GetClipBox(&rcClip), SIMPLEREGION);
    EXPECT_EQ(rcClip, CRect(0, 0, 40, 30));
    {
        // Starts at x = 50, beyond the 40 pixel width, so nothing remains of it.
        CClippedSurface outside(dc, CRect(50, 0, 60, 10));
        EXPECT_TRUE(outside.Clip().IsRectEmpty());
    }
}

TEST(GdiFailures, PaintDCWithoutAWindowThrowsResourceException) {
    CWnd noWindow;
    bool bThrown = false;
    try {
        CPaintDC dc(&noWindow);
    } catch (CResourceException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
