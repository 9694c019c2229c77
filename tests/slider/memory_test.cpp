// What the slider holds after many actions: the program's live heap blocks
// (every operator new of the program is counted here) and the framework's
// temporary views come back to where they stood after a warm-up, over
// 10,000 hover tips shown and hidden, 1,000 value dialogs opened and closed
// and 10,000 drag steps. The process's private bytes (the system's and
// Wine's heaps as well) are printed beside them, not judged.
#include "slider/marker_slider_api.h"
#include "slider/slider_resource.h"
#include "tests/slider/slider_harness.h"
#include "tests/support/class_window.h"
#include "tests/support/dialog_answerer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

std::atomic<long long> g_nBlocks{0};
std::atomic<long long> g_nBytes{0};

// From the process heap, which says how big a block is.
void* Allocate(std::size_t n) {
    void* p = ::HeapAlloc(::GetProcessHeap(), 0, n != 0 ? n : 1);
    if (p != nullptr) {
        ++g_nBlocks;
        g_nBytes += static_cast<long long>(::HeapSize(::GetProcessHeap(), 0, p));
    }
    return p;
}

void Release(void* p) {
    if (p == nullptr)
        return;
    --g_nBlocks;
    g_nBytes -= static_cast<long long>(::HeapSize(::GetProcessHeap(), 0, p));
    ::HeapFree(::GetProcessHeap(), 0, p);
}

} // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

// The value dialog is owned by the main window.
CWinApp theApp;

namespace {

// What the program holds at one moment.
struct Held {
    long long nBlocks = 0;
    long long nBytes = 0;
    std::size_t nWndViews = 0;
    std::size_t nGdiViews = 0;
    std::size_t nDCViews = 0;
    std::size_t nMenuViews = 0;
    long nGdiObjects = 0;
    long nDCs = 0;
    SIZE_T nPrivateBytes = 0;
    SIZE_T nHeapBusy = 0;
    int nWindows = 0;
};

// The committed private memory of the process (its heaps, the system's and
// Wine's among them), summed over its regions: GetProcessMemoryInfo's
// PrivateUsage is 0 under Wine.
SIZE_T PrivateBytes() {
    SIZE_T nTotal = 0;
    MEMORY_BASIC_INFORMATION mbi = {};
    for (const char* p = nullptr; ::VirtualQuery(p, &mbi, sizeof mbi) == sizeof mbi;) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            nTotal += mbi.RegionSize;
        const char* pNext = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
        if (pNext <= p)
            break;
        p = pNext;
    }
    return nTotal;
}

// The bytes of the busy blocks of every heap of the process: ours (the
// counted blocks above) and the system's and Wine's own.
SIZE_T HeapBusyBytes() {
    HANDLE heaps[64];
    const DWORD n = ::GetProcessHeaps(64, heaps);
    SIZE_T nTotal = 0;
    for (DWORD i = 0; i < n && i < 64; ++i) {
        if (!::HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY e = {};
        while (::HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                nTotal += e.cbData;
        ::HeapUnlock(heaps[i]);
    }
    return nTotal;
}

using testsupport::ThreadWindowCount;

Held Now() {
    Held h;
    h.nBlocks = g_nBlocks.load();
    h.nBytes = g_nBytes.load();
    h.nWndViews = CWnd::GetTemporaryCount();
    h.nGdiViews =
        CHandleView<CGdiObject>::GetTemporaryCount() + CHandleView<CPen>::GetTemporaryCount() +
        CHandleView<CBrush>::GetTemporaryCount() + CHandleView<CFont>::GetTemporaryCount() +
        CHandleView<CBitmap>::GetTemporaryCount() + CHandleView<CRgn>::GetTemporaryCount();
    h.nDCViews = CHandleView<CDC>::GetTemporaryCount();
    h.nMenuViews = CHandleView<CMenu>::GetTemporaryCount();
    h.nGdiObjects = CGdiObject::GetLiveCount();
    h.nDCs = CDC::GetLiveCount();
    h.nPrivateBytes = PrivateBytes();
    h.nHeapBusy = HeapBusyBytes();
    h.nWindows = ThreadWindowCount();
    return h;
}

class Memory : public slidertest::MouseOnSlider {
protected:
    void SetUp() override {
        MouseOnSlider::SetUp();
        if (HasFatalFailure())
            return;
        theApp.m_pMainWnd = dialog.get();
        slider->m_nMaxMarkers = 3;
        AddMarkers({50.0f});
        slider->UpdateWindow();
        testsupport::PumpPending();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        MouseOnSlider::TearDown();
    }

    // Runs act nWarm times, then n times more, and checks that the program
    // holds no more than after the warm-up: the same windows, GDI objects
    // and DCs; views within the sweep's bound (32 dead ones per kind, or as
    // many as there are live); and at most kSlackBlocks heap blocks and
    // kSlackBytes bytes more, room for those views (two blocks each) and
    // little else: a byte an action more over 10,000 actions, or 8 over
    // 1,000, is more than that.
    template <class Act> void ExpectSteady(const char* what, int nWarm, int n, Act act) {
        for (int i = 0; i < nWarm; ++i)
            act(i);
        testsupport::PumpPending();
        const Held before = Now();
        for (int i = 0; i < n; ++i) {
            act(nWarm + i);
            if (i % 64 == 0)
                testsupport::PumpPending();
            if (HasFailure())
                return;
        }
        testsupport::PumpPending();
        const Held after = Now();
        std::printf("%s, %d times: heap blocks %lld -> %lld, bytes %lld -> %lld; all heaps' busy "
                    "bytes %lu -> %lu; private bytes %lu -> %lu KB; views: windows %u -> %u, GDI "
                    "%u -> %u, DCs %u -> %u\n",
                    what, n, before.nBlocks, after.nBlocks, before.nBytes, after.nBytes,
                    static_cast<unsigned long>(before.nHeapBusy),
                    static_cast<unsigned long>(after.nHeapBusy),
                    static_cast<unsigned long>(before.nPrivateBytes / 1024),
                    static_cast<unsigned long>(after.nPrivateBytes / 1024),
                    static_cast<unsigned>(before.nWndViews), static_cast<unsigned>(after.nWndViews),
                    static_cast<unsigned>(before.nGdiViews), static_cast<unsigned>(after.nGdiViews),
                    static_cast<unsigned>(before.nDCViews), static_cast<unsigned>(after.nDCViews));
        std::fflush(stdout);
        constexpr long long kSlackBlocks = 96;
        constexpr long long kSlackBytes = 8000;
        EXPECT_LE(after.nBlocks, before.nBlocks + kSlackBlocks) << what;
        EXPECT_LE(after.nBytes, before.nBytes + kSlackBytes) << what;
        EXPECT_LE(after.nWndViews, std::max<std::size_t>(32, 2 * before.nWndViews)) << what;
        EXPECT_LE(after.nGdiViews, std::max<std::size_t>(6 * 32, 2 * before.nGdiViews)) << what;
        EXPECT_LE(after.nDCViews, std::max<std::size_t>(32, 2 * before.nDCViews)) << what;
        EXPECT_LE(after.nMenuViews, std::max<std::size_t>(32, 2 * before.nMenuViews)) << what;
        EXPECT_EQ(after.nWindows, before.nWindows) << what;
        EXPECT_EQ(after.nGdiObjects, before.nGdiObjects) << what;
        EXPECT_EQ(after.nDCs, before.nDCs) << what;
    }
};

TEST_F(Memory, HoverTipsShownAndHiddenHoldNothing) {
    const CPoint ptMarker = OnMarker(50.0f);
    const CPoint ptFree = OnMarker(10.0f);
    ExpectSteady("hover tips", 100, 10000, [&](int i) {
        Move(ptMarker, false);
        Timer();
        if (!TipVisible()) {
            ADD_FAILURE() << "no tip at hover " << i;
            return;
        }
        Move(ptFree, false);
        if (TipVisible())
            ADD_FAILURE() << "the tip stayed after hover " << i;
    });
}

TEST_F(Memory, ValueDialogsOpenedAndClosedHoldNothing) {
    ExpectSteady("value dialogs", 20, 1000, [&](int i) {
        const float fFrom = i % 2 == 0 ? 50.0f : 60.0f;
        const char* text = i % 2 == 0 ? "60" : "50";
        testsupport::DialogAnswerer answer([&](HWND h) {
            testsupport::SetControlText(h, IDC_VALUE, text);
            testsupport::PressButton(h, IDOK);
        });
        slider->SendMessage(WM_RBUTTONUP, 0, PointParam(OnMarker(fFrom)));
        if (answer.Count() != 1 || Values() != std::vector<float>{i % 2 == 0 ? 60.0f : 50.0f})
            ADD_FAILURE() << "value dialog " << i << " did not move the marker";
    });
}

TEST_F(Memory, DragStepsHoldNothing) {
    // Ten steps a drag, between 50 and 60.
    ExpectSteady("drags of ten steps", 10, 1000, [&](int i) {
        const std::vector<float> values = Values();
        if (values.size() != 1) {
            ADD_FAILURE() << "before drag " << i << ": " << values.size() << " markers";
            return;
        }
        const float fTo = values[0] < 55.0f ? 60.0f : 50.0f;
        const CPoint ptFrom = OnMarker(values[0]);
        const CPoint ptTo = OnMarker(fTo);
        Press(ptFrom);
        for (int k = 1; k <= 10; ++k)
            Move(CPoint(ptFrom.x + (ptTo.x - ptFrom.x) * k / 10, ptFrom.y));
        Release(ptTo);
        if (::GetCapture() == slider->m_hWnd)
            ::ReleaseCapture();
        const std::vector<float> after = Values();
        if (after.size() != 1 || std::abs(after[0] - fTo) > 1.0f)
            ADD_FAILURE() << "drag " << i << " did not end near " << fTo;
    });
}

// A thread that makes a slider, drags on it and destroys it leaves nothing
// behind when it ends: its framework state (handle maps, views, the tip's
// brush) goes with it.
DWORD WINAPI SliderThread(LPVOID) {
    HWND hWnd = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40,
                                  NULL, NULL, ::GetModuleHandleA(NULL), nullptr);
    if (hWnd == NULL)
        return 1;
    ::UpdateWindow(hWnd);
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
    ::SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 20));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(160, 20));
    ::DestroyWindow(hWnd);
    testsupport::PumpPending();
    return 0;
}

bool RunSliderThread() {
    HANDLE hThread = ::CreateThread(nullptr, 0, &SliderThread, nullptr, 0, nullptr);
    if (hThread == NULL)
        return false;
    const bool bEnded = ::WaitForSingleObject(hThread, 30000) == WAIT_OBJECT_0;
    DWORD dwCode = 1;
    ::GetExitCodeThread(hThread, &dwCode);
    ::CloseHandle(hThread);
    return bEnded && dwCode == 0;
}

TEST(ThreadMemory, AThreadsStateGoesWithIt) {
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    ASSERT_TRUE(RunSliderThread()); // the process-wide registrations are made
    const long long nBlocks = g_nBlocks.load();
    const long long nBytes = g_nBytes.load();
    ASSERT_TRUE(RunSliderThread());
    EXPECT_EQ(g_nBlocks.load(), nBlocks);
    EXPECT_EQ(g_nBytes.load(), nBytes);
}

} // namespace
