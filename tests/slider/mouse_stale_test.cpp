// No marker is used after its deletion, and none leaks: the hover timer
// after the hovered marker was dropped or removed by a layout, and a pending
// new marker whose release never arrived. Run with the heap checked.
#include "tests/slider/slider_harness.h"

#include <cstdlib>
#include <new>

using slidertest::MouseOnSlider;

// ---- watching one block ------------------------------------------------------

namespace {
const void* g_pWatched = nullptr;
bool g_bWatchedFreed = false;

void Watch(const void* p) {
    g_pWatched = p;
    g_bWatchedFreed = false;
}
} // namespace

namespace {
void FreeBlock(void* p) noexcept {
    if (p && p == g_pWatched)
        g_bWatchedFreed = true;
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    FreeBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    FreeBlock(p);
}

namespace {

using Stale = MouseOnSlider;

// ---- a pending marker whose release was lost ----------------------------------

// The leftover is deleted by the next press wherever it lands; the values
// each press leaves are pointer scenarios (mouse_test.cpp).
TEST_F(Stale, LeftoverPendingIsDestroyedByTheNextPress) {
    slider->m_nMaxMarkers = 3;
    for (const CPoint pt : {CPoint(133, 12), CPoint(189, 12), CPoint(133, 46)}) {
        SCOPED_TRACE(pt.x * 100 + pt.y);
        slider->ResetMarkers();
        AddMarkers({80}); // on column 189
        Press(CPoint(77, 12));
        ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
        Watch(slider->GetState().m_pNewMarker.get());
        // Moving over free space keeps the capture of a press that made a
        // marker; only another window taking it loses the release.
        Move(CPoint(88, 12));
        EXPECT_TRUE(Captured());
        ::ReleaseCapture();

        Press(pt);
        EXPECT_TRUE(g_bWatchedFreed) << "the leftover is deleted";
        Release(pt);
        EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
    }
}

// A movement with no button down shows the release lost: the pending marker
// goes then, and a later release places nothing (a pointer scenario).
TEST_F(Stale, MoveWithoutButtonDestroysALeftoverPending) {
    Press(CPoint(144, 12));
    ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
    Watch(slider->GetState().m_pNewMarker.get());
    ::ReleaseCapture();
    Move(CPoint(167, 12), false);
    EXPECT_TRUE(g_bWatchedFreed);
    EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
}

TEST_F(Stale, DestroyingTheSliderDeletesAPendingMarker) {
    Press(OnMarker(30));
    ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
    Watch(slider->GetState().m_pNewMarker.get());
    slider.reset();
    EXPECT_TRUE(g_bWatchedFreed);
}

// ---- the hover timer after its marker was deleted ---------------------------

// The hovered marker deleted by a drop inside (a new one takes its place)
// and by one outside; what the timer then shows is a pointer scenario.
TEST_F(Stale, HoverTimerAfterADropDeletedTheHoveredMarker) {
    for (const CPoint drop : {CPoint(167, 12), CPoint(167, 46)}) {
        SCOPED_TRACE(drop.y);
        slider->ResetMarkers();
        AddMarkers({20, 50}); // 50 on column 122
        Move(CPoint(122, 12), false);
        ASSERT_EQ(slider->GetState().m_pHoverMarker, slider->GetState().core.GetMarkerAt(1));
        Watch(slider->GetState().m_pHoverMarker);

        Press(CPoint(122, 12));
        Move(drop);
        Release(drop);
        ASSERT_TRUE(g_bWatchedFreed);
        EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr);
        Timer();
        EXPECT_FALSE(TipVisible());
    }
}

TEST_F(Stale, HoverTimerAfterTheLayoutRemovedTheHoveredMarker) {
    AddMarkers({20, 80});
    Move(OnMarker(80), false);
    Timer(); // shown, captured
    ASSERT_EQ(TipText(), "80.0");
    Move(OnMarker(80), false); // a fresh delay, as resting on it would give
    Watch(slider->GetState().m_pHoverMarker);

    // What "Update Slider" does to the slider, then the paint it causes.
    slider->SetRanges(0.0f, 50.0f);
    slider->m_bLayoutValid = false;
    slider->Invalidate(TRUE);
    slider->UpdateWindow();
    ASSERT_TRUE(g_bWatchedFreed) << "the layout removed the marker";
    EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr);

    Timer();
    EXPECT_FALSE(TipVisible());
    // The next movement runs a full hover test and frees the pointer.
    Move(CPoint(slider->GetState().m_rcTrack.right - 1, TrackRow()), false);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(Values(), std::vector<float>{20});
}

// Any paint while a marker is grabbed may run a layout that removes it.
TEST_F(Stale, GrabbedMarkerRemovedByALayoutDuringTheDrag) {
    AddMarkers({20, 80});
    Press(OnMarker(80));
    Watch(slider->GetState().m_pTrackMarker);
    slider->SetRanges(0.0f, 50.0f);
    slider->Invalidate(TRUE);
    slider->UpdateWindow();
    ASSERT_TRUE(g_bWatchedFreed);
    EXPECT_EQ(slider->GetState().m_pTrackMarker, nullptr);

    const CPoint pt(MarkerColumn(30), TrackRow());
    Move(pt);
    Timer(1); // the trackbar's own timer
    Release(pt);
    EXPECT_EQ(Values(), std::vector<float>{20});
    EXPECT_FALSE(TipVisible());
}

} // namespace
