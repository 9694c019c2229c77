// Sliders on two user-interface threads at once: each thread has its own
// top-level window and message pump, and round after round makes a slider
// of the window class (by CreateWindowEx, or as a C++ object by CreateEx),
// clicks on it with posted messages, drags its marker with sent ones (the
// tip shows) and destroys it. Each thread's messages, current message,
// window objects and views are its own; run with the heap checked.
#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/support/class_window.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const char kHostClass[] = "TavreloThreadsTestHost";

using testsupport::InChannel;
using testsupport::Markers;
using testsupport::PointParam;
using testsupport::PumpPending;

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    return testsupport::PumpUntil(pred, timeoutMs);
}

struct Worker {
    int nIndex = 0;
    int nRounds = 0;
    int nDone = 0;
    std::string strError; // the first check that failed, with its round
};

// One round on hWndSlider: a posted click at 30 % places a marker there, a
// sent drag takes it to 70 % in ten steps, the release drops it there.
bool WorkSlider(HWND hWndSlider, std::string& strError) {
    char where[96];
    // This thread's object for the window, and a view of its parent.
    CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(hWndSlider);
    CWnd* pParent = CWnd::FromHandle(::GetParent(hWndSlider));
    if (pSlider == nullptr || CWnd::FromHandle(hWndSlider) != pSlider || pParent == nullptr ||
        pParent->m_hWnd != ::GetParent(hWndSlider)) {
        strError = "another window's object or view";
        return false;
    }
    const float range[2] = {0.0f, 100.0f};
    ::SendMessageA(hWndSlider, MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range));
    ::SendMessageA(hWndSlider, MSM_SETMAXMARKERS, 3, 0);
    // Laid out by its first paint.
    ::UpdateWindow(hWndSlider);
    const POINT ptFrom = InChannel(hWndSlider, 0.3);
    ::PostMessageA(hWndSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptFrom));
    ::PostMessageA(hWndSlider, WM_LBUTTONUP, 0, PointParam(ptFrom));
    if (!PumpUntil([&] { return Markers(hWndSlider).size() == 1; }, 5000)) {
        std::snprintf(where, sizeof where, "the click placed %u markers",
                      static_cast<unsigned>(Markers(hWndSlider).size()));
        strError = where;
        return false;
    }
    const POINT ptTo = InChannel(hWndSlider, 0.7);
    ::SendMessageA(hWndSlider, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ptFrom));
    for (int i = 1; i <= 10; ++i) {
        const POINT pt = {ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y};
        ::SendMessageA(hWndSlider, WM_MOUSEMOVE, MK_LBUTTON, PointParam(pt));
    }
    ::SendMessageA(hWndSlider, WM_LBUTTONUP, 0, PointParam(ptTo));
    if (::GetCapture() == hWndSlider)
        ::ReleaseCapture();
    const std::vector<float> after = Markers(hWndSlider);
    if (after.size() != 1 || after[0] < 60.0f || after[0] > 80.0f) {
        std::snprintf(where, sizeof where, "after the drag: %u markers, first %.1f",
                      static_cast<unsigned>(after.size()), after.empty() ? -1.0 : after[0]);
        strError = where;
        return false;
    }
    PumpPending();
    return true;
}

DWORD WINAPI WorkerMain(LPVOID pParam) {
    auto& w = *static_cast<Worker*>(pParam);
    HWND hWndHost =
        ::CreateWindowExA(0, kHostClass, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, w.nIndex * 400,
                          0, 380, 120, NULL, NULL, ::GetModuleHandleA(NULL), nullptr);
    if (hWndHost == NULL) {
        w.strError = "no host window";
        return 1;
    }
    for (int i = 0; i < w.nRounds && w.strError.empty(); ++i) {
        std::string strError;
        if (i % 2 == 0) {
            // A window of the class: the class makes its object.
            HWND hWnd = ::CreateWindowExA(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 10,
                                          340, 40, hWndHost, reinterpret_cast<HMENU>(100),
                                          ::GetModuleHandleA(NULL), nullptr);
            if (hWnd == NULL)
                strError = "CreateWindowEx failed";
            else if (WorkSlider(hWnd, strError))
                ::DestroyWindow(hWnd);
        } else {
            // The host's own object, made from the window's first message.
            auto pSlider = std::make_unique<CMarkerSliderCtrl>();
            if (!pSlider->CreateEx(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE, 10, 10, 340, 40,
                                   hWndHost, reinterpret_cast<HMENU>(101)))
                strError = "CreateEx failed";
            else if (WorkSlider(pSlider->GetSafeHwnd(), strError))
                pSlider->DestroyWindow();
        }
        if (!strError.empty()) {
            char round[32];
            std::snprintf(round, sizeof round, " (round %d)", i);
            w.strError = strError + round;
        }
        PumpPending();
        ++w.nDone;
    }
    ::DestroyWindow(hWndHost);
    PumpPending();
    return 0;
}

// A fault on either thread ends the run at once, with its address, rather
// than waiting for a debugger.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* pInfo) {
    std::fprintf(stderr, "FAIL: exception %08lx at %p on thread %lu\n",
                 static_cast<unsigned long>(pInfo->ExceptionRecord->ExceptionCode),
                 pInfo->ExceptionRecord->ExceptionAddress,
                 static_cast<unsigned long>(::GetCurrentThreadId()));
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

TEST(SliderThreads, TwoThreadsMakeWorkAndDestroySlidersAtOnce) {
    ::SetUnhandledExceptionFilter(&ReportFault);
    ASSERT_TRUE(RegisterMarkerSliderClass(NULL));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    ASSERT_NE(::RegisterClassA(&wc), 0);

    constexpr int kRounds = 300;
    Worker workers[2];
    HANDLE threads[2] = {};
    for (int i = 0; i < 2; ++i) {
        workers[i].nIndex = i;
        workers[i].nRounds = kRounds;
        threads[i] = ::CreateThread(nullptr, 0, &WorkerMain, &workers[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    // Bounded: a thread that hangs fails the run rather than the suite's timeout.
    const DWORD dwWait = ::WaitForMultipleObjects(2, threads, TRUE, 180000);
    if (dwWait == WAIT_TIMEOUT) {
        std::fprintf(stderr, "FAIL: the threads did not finish (%d and %d rounds done)\n",
                     workers[0].nDone, workers[1].nDone);
        std::fflush(stderr);
        ::ExitProcess(3);
    }
    for (HANDLE h : threads)
        ::CloseHandle(h);
    for (const Worker& w : workers) {
        SCOPED_TRACE(w.nIndex);
        EXPECT_EQ(w.strError, "");
        EXPECT_EQ(w.nDone, kRounds);
    }
    ::UnregisterClassA(kHostClass, ::GetModuleHandleA(NULL));
}

} // namespace
