// No marker is used after its deletion, and none leaks: the hover timer
// after the hovered marker was dropped or removed by a layout, and a pending
// new marker whose release never arrived. Run with the heap checked.
#include "tests/slider/slider_harness.h"

#include <cstdlib>
#include <functional>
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

TEST_F(Stale, LeftoverPendingIsDestroyedByTheNextPressAndNeverPlaced) {
    struct Row {
        const char* name;
        std::function<CPoint(const Stale&)> nextPress;
        std::function<std::vector<float>(const Stale&)> values; // after its release
    };
    const std::vector<Row> rows = {
        {"free space", [](const Stale& t) { return t.OnMarker(55); },
         // 55 lies on column 133, which gives 55.0; 80 on 189, which gives 80.0.
         [](const Stale&) {
             return std::vector<float>{55.0f, 80};
         }},
        {"a marker", [](const Stale& t) { return t.OnMarker(80); },
         [](const Stale&) { return std::vector<float>{80.0f}; }},
        {"outside the track", [](const Stale& t) { return t.BelowClient(t.MarkerColumn(55)); },
         [](const Stale&) { return std::vector<float>{80}; }},
    };
    slider->m_nMaxMarkers = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        slider->ResetMarkers();
        AddMarkers({80});
        Press(OnMarker(30));
        ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
        Watch(slider->GetState().m_pNewMarker.get());
        // Moving over free space keeps the capture of a press that made a
        // marker; only another window taking it loses the release.
        Move(OnMarker(35));
        EXPECT_TRUE(Captured());
        ::ReleaseCapture();

        const CPoint pt = row.nextPress(*this);
        Press(pt);
        EXPECT_TRUE(g_bWatchedFreed) << "the leftover is deleted";
        Release(pt);
        EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
        EXPECT_EQ(Values(), row.values(*this)) << "the leftover is never placed";
    }
}

// The capture taken away during the press: the press's release over the
// channel still places its marker. Once a movement with no button down has
// shown that the release was lost, a later one never places the leftover.
TEST_F(Stale, ReleaseAfterTheCaptureWasTakenPlacesOnlyForThePressHeld) {
    slider->m_nMaxMarkers = 3;
    Press(OnMarker(30));
    ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
    const float fPressed = slider->GetState().m_pNewMarker->m_fValue;
    ::ReleaseCapture();
    Release(OnMarker(30));
    EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
    EXPECT_EQ(Values(), std::vector<float>{fPressed});

    Press(OnMarker(60));
    ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
    Watch(slider->GetState().m_pNewMarker.get());
    ::ReleaseCapture();
    Move(OnMarker(70), false);
    Release(OnMarker(60));
    EXPECT_TRUE(g_bWatchedFreed);
    EXPECT_EQ(slider->GetState().m_pNewMarker, nullptr);
    EXPECT_EQ(Values(), std::vector<float>{fPressed});
}

TEST_F(Stale, DestroyingTheSliderDeletesAPendingMarker) {
    Press(OnMarker(30));
    ASSERT_NE(slider->GetState().m_pNewMarker, nullptr);
    Watch(slider->GetState().m_pNewMarker.get());
    slider.reset();
    EXPECT_TRUE(g_bWatchedFreed);
}

// ---- the hover timer after its marker was deleted ---------------------------

TEST_F(Stale, HoverTimerAfterADropDeletedTheHoveredMarker) {
    struct Row {
        const char* name;
        bool bInside; // dropped inside at an in-range value, else outside
    };
    for (const Row& row : {Row{"moved", true}, Row{"removed", false}}) {
        SCOPED_TRACE(row.name);
        slider->ResetMarkers();
        AddMarkers({20, 50});
        Move(OnMarker(50), false);
        ASSERT_EQ(slider->GetState().m_pHoverMarker, slider->GetState().core.GetMarkerAt(1));
        Watch(slider->GetState().m_pHoverMarker);

        const int x = MarkerColumn(70);
        const CPoint drop = row.bInside ? CPoint(x, TrackRow()) : BelowClient(x);
        Press(OnMarker(50));
        Move(drop);
        Release(drop);
        ASSERT_TRUE(g_bWatchedFreed);
        EXPECT_EQ(slider->GetState().m_pHoverMarker, nullptr);

        Timer();
        EXPECT_FALSE(TipVisible()) << "nothing hovered: the timer hides the tip";
        EXPECT_FALSE(Captured());
        // 70 lies on column 167, which gives 70.2.
        EXPECT_EQ(Values(), row.bInside ? (std::vector<float>{20, 70.2f}) : std::vector<float>{20});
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
