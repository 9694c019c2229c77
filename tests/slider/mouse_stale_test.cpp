// No marker is used after its deletion, and none leaks: the hover timer
// after the hovered marker was dropped or removed by a layout, and a pending
// new marker whose release never arrived. Run with the heap checked.
#include "tests/slider/reentering_host.h"
#include "tests/slider/slider_harness.h"

#include <cstdlib>
#include <cstring>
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
// A block held back from the heap when it is freed: filled with a pattern
// and kept, so that a write into it after its deletion, or a second
// deletion, shows.
void* g_pHeld = nullptr;
std::size_t g_nHeldSize = 0;
int g_nHeldFrees = 0;
constexpr unsigned char kFreedByte = 0xA5;

void Hold(void* p, std::size_t nSize) {
    g_pHeld = p;
    g_nHeldSize = nSize;
    g_nHeldFrees = 0;
}

// Whether the held block is untouched since its deletion; it goes back to
// the heap.
bool HeldUntouched() {
    const auto* pBytes = static_cast<const unsigned char*>(g_pHeld);
    bool bUntouched = true;
    for (std::size_t i = 0; i < g_nHeldSize && pBytes; ++i)
        bUntouched = bUntouched && pBytes[i] == kFreedByte;
    void* p = g_pHeld;
    g_pHeld = nullptr;
    if (g_nHeldFrees > 0)
        std::free(p);
    return bUntouched;
}
} // namespace

namespace {
void FreeBlock(void* p) noexcept {
    if (p && p == g_pWatched)
        g_bWatchedFreed = true;
    if (p && p == g_pHeld) {
        if (g_nHeldFrees++ == 0)
            std::memset(p, kFreedByte, g_nHeldSize);
        return;
    }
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
        ASSERT_NE(GetState(*slider).m_pNewMarker, nullptr);
        Watch(GetState(*slider).m_pNewMarker.get());
        // Moving over free space keeps the capture of a press that made a
        // marker; only another window taking it loses the release.
        Move(CPoint(88, 12));
        EXPECT_TRUE(Captured());
        ::ReleaseCapture();

        Press(pt);
        EXPECT_TRUE(g_bWatchedFreed) << "the leftover is deleted";
        Release(pt);
        EXPECT_EQ(GetState(*slider).m_pNewMarker, nullptr);
    }
}

// A movement with no button down shows the release lost: the pending marker
// goes then, and a later release places nothing (a pointer scenario).
TEST_F(Stale, MoveWithoutButtonDestroysALeftoverPending) {
    Press(CPoint(144, 12));
    ASSERT_NE(GetState(*slider).m_pNewMarker, nullptr);
    Watch(GetState(*slider).m_pNewMarker.get());
    ::ReleaseCapture();
    Move(CPoint(167, 12), false);
    EXPECT_TRUE(g_bWatchedFreed);
    EXPECT_EQ(GetState(*slider).m_pNewMarker, nullptr);
}

TEST_F(Stale, DestroyingTheSliderDeletesAPendingMarker) {
    Press(OnMarker(30));
    ASSERT_NE(GetState(*slider).m_pNewMarker, nullptr);
    Watch(GetState(*slider).m_pNewMarker.get());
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
        ASSERT_EQ(GetState(*slider).m_pHoverMarker, GetState(*slider).core.GetMarkerAt(1));
        Watch(GetState(*slider).m_pHoverMarker);

        Press(CPoint(122, 12));
        Move(drop);
        Release(drop);
        ASSERT_TRUE(g_bWatchedFreed);
        EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);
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
    Watch(GetState(*slider).m_pHoverMarker);

    // What "Update Slider" does to the slider, then the paint it causes.
    slider->SetRanges(0.0f, 50.0f);
    slider->m_bLayoutValid = false;
    slider->Invalidate(TRUE);
    slider->UpdateWindow();
    ASSERT_TRUE(g_bWatchedFreed) << "the layout removed the marker";
    EXPECT_EQ(GetState(*slider).m_pHoverMarker, nullptr);

    Timer();
    EXPECT_FALSE(TipVisible());
    // The next movement runs a full hover test and frees the pointer.
    Move(CPoint(GetState(*slider).m_rcTrack.right - 1, TrackRow()), false);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(Values(), std::vector<float>{20});
}

// Any paint while a marker is grabbed may run a layout that removes it.
TEST_F(Stale, GrabbedMarkerRemovedByALayoutDuringTheDrag) {
    AddMarkers({20, 80});
    Press(OnMarker(80));
    Watch(GetState(*slider).m_pTrackMarker);
    slider->SetRanges(0.0f, 50.0f);
    slider->Invalidate(TRUE);
    slider->UpdateWindow();
    ASSERT_TRUE(g_bWatchedFreed);
    EXPECT_EQ(GetState(*slider).m_pTrackMarker, nullptr);

    const CPoint pt(MarkerColumn(30), TrackRow());
    Move(pt);
    Timer(1); // the trackbar's own timer
    Release(pt);
    EXPECT_EQ(Values(), std::vector<float>{20});
    EXPECT_FALSE(TipVisible());
}

} // namespace

// ---- the host deletes its slider in a notification ---------------------------

// The host's own object (attached with SubclassDlgItem) deleted by the host
// in a notification of the gesture under way: nothing of it is written or
// deleted again afterwards, its window is gone and holds no capture, and
// what the host sends on to the window is answered by nobody.
TEST_F(Stale, TheHostDeletesItsSliderInANotification) {
    struct Row {
        const char* name;
        UINT nCode;
    };
    for (const Row& row : {Row{"a drag step", MSN_MARKERDRAGGED}, Row{"a drop", MSN_MARKERDROPPED},
                           Row{"a placement", MSN_MARKERADDED}}) {
        SCOPED_TRACE(row.name);
        if (!slider) { // a fresh host for the next row
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        slider->m_nMaxMarkers = 3;
        AddMarkers({50});
        const HWND hSlider = slider->m_hWnd;
        const CPoint ptGrab = OnMarker(50), ptTo = OnMarker(75), ptFree = OnMarker(20);
        const auto send = [hSlider](UINT message, WPARAM wParam, CPoint pt) {
            ::SendMessageA(hSlider, message, wParam, PointParam(pt));
        };
        Hold(slider.get(), sizeof(slidertest::TestSlider));
        {
            slidertest::ReenteringHost host(dialog->m_hWnd, [&](UINT message, WPARAM, LPARAM lp) {
                if (slider && slidertest::NotifyCode(message, lp) == row.nCode)
                    delete slider.release();
            });
            const CPoint ptAt = row.nCode == MSN_MARKERADDED ? ptFree : ptGrab;
            send(WM_LBUTTONDOWN, MK_LBUTTON, ptAt);
            send(WM_MOUSEMOVE, MK_LBUTTON, row.nCode == MSN_MARKERADDED ? ptAt : ptTo);
            send(WM_LBUTTONUP, 0, row.nCode == MSN_MARKERADDED ? ptAt : ptTo);
        }
        EXPECT_EQ(slider, nullptr) << "the notification came";
        EXPECT_EQ(g_nHeldFrees, 1) << "deleted once";
        EXPECT_TRUE(HeldUntouched()) << "written after its deletion";
        EXPECT_FALSE(::IsWindow(hSlider));
        EXPECT_EQ(::GetCapture(), static_cast<HWND>(NULL));
    }
}
