// Paint, drag-step and key-step costs of the marker slider under the window
// system (a step shows itself without a paint round, so the paint messages
// each step costs are counted and printed too, in steps apart from the timed
// ones), set against peers: the native trackbar's own paint of a window of
// the same size and styles, straight to the screen ("native"); the same
// trackbar drawn into a memory DC of its client size and then copied, the
// path the slider's paint takes ("memory DC"); a bare copy of the client
// area (the floor of a paint); the native trackbar's own drag and key steps,
// with their repaint; and a step's floor, a message to a window that does
// nothing and the pump after it. Every figure comes from one run, with the
// process's CPU time per sample beside its wall time, and is printed as a
// ratio to the peers, so the targets hold on a noisy machine. A target's two
// figures are taken alternately, sample by sample, so that swings of the
// machine's load reach both alike. bench/README.md has the method, the
// targets and the latest figures.
//
//   slider_bench.exe [--quick] [--profile] [--trace] [--trace-keys]
//     --quick: fewer samples, for a smoke run
//     --profile: also the parts of a step, what the window system charges
//                for its calls, and the drawing primitives
//     --trace: only four drag steps, each between two look-ups of a global
//              atom named STEP and PUMP, so that a trace of the window
//              system's requests (wineserver -d) can be cut into steps
//     --trace-keys: the same with four key steps
#include "app/resource.h"
#include "framework/framework.h"
#include "model/band_colors.h"
#include "slider/marker_slider_ctrl.h"
#include "tests/support/slider_state.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The slider with the state a drag step needs to be set up and checked.
class BenchSlider : public CMarkerSliderCtrl {
public:
    using CMarkerSliderCtrl::SetMarkerText;

    // n markers spread evenly over the range, inserted from the top down so
    // that each insertion stops at the head of the list.
    void SetMarkers(int n) {
        ResetMarkers();
        const float fMin = GetMinRange();
        const double fSpan = static_cast<double>(GetMaxRange()) - static_cast<double>(fMin);
        for (int i = n - 1; i >= 0; --i) {
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue =
                static_cast<float>(fMin + fSpan * (i + 0.5) / static_cast<double>(n));
            InsertMarker(pMarker);
        }
        static const COLORREF palette[band_colors::kPaletteSize] = {
            0x0000FF, 0x00FF00, 0xFF0000, 0x0064FF, 0x64FF00, 0xFF0064, 0x00FFFF, 0xFFFFFF};
        band_colors::Build(palette, n, m_Colors);
        RecalcLayout();
    }

    CSliderMarker* Marker(int nIndex) const { return GetState(*this).core.GetMarkerAt(nIndex); }

    // The slider's own part of an expose, without the window system's
    // invalidation and paint round: the kept picture brought up to date (it
    // is) and the client copied from it, as OnPaint does.
    void ExposeOwnPart() {
        HDC hdc = ::GetDC(m_hWnd);
        if (const CMemorySurface* pPicture = m_PaintCache.Update(*this))
            ::BitBlt(hdc, 0, 0, GetState(*this).m_rcClient.Width(),
                     GetState(*this).m_rcClient.Height(), *const_cast<CMemorySurface*>(pPicture), 0,
                     0, SRCCOPY);
        ::ReleaseDC(m_hWnd, hdc);
    }
};

double s_fTicksPerMicrosecond = 1.0;

double NowMicroseconds() {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / s_fTicksPerMicrosecond;
}

void PumpPending() {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// User and kernel time of the whole process so far, in microseconds. The
// system counts it in coarse ticks, so a figure takes it over all its
// samples together.
double ProcessCpuMicroseconds() {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0.0;
    const auto count = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    return (count(kernel) + count(user)) / 10.0; // 100 ns units
}

struct Stats {
    double fMedian = 0.0;
    double fP10 = 0.0;
    double fP90 = 0.0;
    double fCpu = 0.0; // mean CPU time of the process per sample
    int nSamples = 0;
};

// Samples of fn, each timed alone: a few warm-up runs, then as many as fit
// in the time budget, between nMin and nMax.
struct Budget {
    int nMin = 11;
    int nMax = 301;
    double fMicroseconds = 2.0e6;
};
Budget s_budget;

Stats Summarize(std::vector<double> samples, double fCpu) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
    };
    Stats s;
    s.fMedian = at(0.5);
    s.fP10 = at(0.1);
    s.fP90 = at(0.9);
    s.fCpu = fCpu / static_cast<double>(samples.size());
    s.nSamples = static_cast<int>(samples.size());
    return s;
}

Stats Measure(const std::function<void()>& fn) {
    for (int i = 0; i < 3; ++i)
        fn();
    std::vector<double> samples;
    const double fCpuStart = ProcessCpuMicroseconds();
    const double fStart = NowMicroseconds();
    while (static_cast<int>(samples.size()) < s_budget.nMax &&
           (static_cast<int>(samples.size()) < s_budget.nMin ||
            NowMicroseconds() - fStart < s_budget.fMicroseconds)) {
        const double t0 = NowMicroseconds();
        fn();
        samples.push_back(NowMicroseconds() - t0);
    }
    return Summarize(std::move(samples), ProcessCpuMicroseconds() - fCpuStart);
}

// One side of an alternating measurement: the work timed, and what must be
// done untimed before each sample of it (nothing, when empty).
struct Side {
    std::function<void()> prepare;
    std::function<void()> fn;
};

// Two figures taken alternately, a sample of a, a sample of b, and so on,
// within the budget of both: a swing of the machine's load reaches both
// alike, so the ratio of their medians holds while the figures swing. The
// CPU time is the process's over both, split by their wall times.
std::pair<Stats, Stats> MeasureAlternately(const Side& a, const Side& b) {
    const auto sample = [](const Side& side) {
        if (side.prepare)
            side.prepare();
        const double t0 = NowMicroseconds();
        side.fn();
        return NowMicroseconds() - t0;
    };
    for (int i = 0; i < 3; ++i) {
        sample(a);
        sample(b);
    }
    std::vector<double> samplesA;
    std::vector<double> samplesB;
    double fWallA = 0.0;
    double fWallB = 0.0;
    const double fCpuStart = ProcessCpuMicroseconds();
    const double fStart = NowMicroseconds();
    while (static_cast<int>(samplesA.size()) < s_budget.nMax &&
           (static_cast<int>(samplesA.size()) < s_budget.nMin ||
            NowMicroseconds() - fStart < 2.0 * s_budget.fMicroseconds)) {
        samplesA.push_back(sample(a));
        samplesB.push_back(sample(b));
        fWallA += samplesA.back();
        fWallB += samplesB.back();
    }
    const double fCpu = ProcessCpuMicroseconds() - fCpuStart;
    const double fShareA = fWallA + fWallB > 0.0 ? fWallA / (fWallA + fWallB) : 0.5;
    return {Summarize(std::move(samplesA), fCpu * fShareA),
            Summarize(std::move(samplesB), fCpu * (1.0 - fShareA))};
}

struct Row {
    std::string strName;
    Stats stats;
};

// One full paint: the whole client invalidated with erase, painted at once.
void FullPaint(HWND hWnd) {
    ::InvalidateRect(hWnd, NULL, TRUE);
    ::UpdateWindow(hWnd);
}

// The native trackbar painted through a memory DC: its window procedure is
// replaced by one that begins the paint, has the trackbar draw its client
// into a memory DC of the client size (WM_PAINT with the DC in wParam) and
// copies the clip box to the screen. The DC and its bitmap are made once,
// as the slider keeps its own.
class MemoryDCPeer {
public:
    explicit MemoryDCPeer(HWND hWnd) : m_hWnd(hWnd) {
        CRect rc;
        ::GetClientRect(hWnd, &rc);
        CClientDC dc(CWnd::FromHandle(hWnd));
        m_memDC.CreateCompatibleDC(&dc);
        m_bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        m_hOldBitmap = ::SelectObject(m_memDC, m_bitmap);
        s_pPeer = this;
        m_pfnNative = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WndProc)));
    }
    ~MemoryDCPeer() {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnNative));
        ::SelectObject(m_memDC, m_hOldBitmap);
        s_pPeer = nullptr;
    }
    MemoryDCPeer(const MemoryDCPeer&) = delete;
    MemoryDCPeer& operator=(const MemoryDCPeer&) = delete;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
        MemoryDCPeer& self = *s_pPeer;
        if (nMsg == WM_ERASEBKGND)
            return 1; // the copy covers the whole client
        if (nMsg != WM_PAINT)
            return ::CallWindowProcA(self.m_pfnNative, hWnd, nMsg, wParam, lParam);
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        ::CallWindowProcA(self.m_pfnNative, hWnd, WM_PAINT,
                          reinterpret_cast<WPARAM>(self.m_memDC.GetSafeHdc()), 0);
        const RECT& rc = ps.rcPaint;
        ::BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, self.m_memDC,
                 rc.left, rc.top, SRCCOPY);
        ::EndPaint(hWnd, &ps);
        return 0;
    }

    static MemoryDCPeer* s_pPeer;
    HWND m_hWnd;
    WNDPROC m_pfnNative = nullptr;
    CDC m_memDC;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = NULL;
};
MemoryDCPeer* MemoryDCPeer::s_pPeer = nullptr;

// A window procedure whose paint only begins and ends.
LRESULT CALLBACK EmptyPaintProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == WM_ERASEBKGND)
        return 1;
    if (nMsg != WM_PAINT)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    PAINTSTRUCT ps;
    ::BeginPaint(hWnd, &ps);
    ::EndPaint(hWnd, &ps);
    return 0;
}

// Counts the paint messages (WM_PAINT, WM_NCPAINT) of three windows while
// it is there. The hook it takes makes every message sent on the thread a
// round trip to the window system (about 2 us without it, 250 us with it on
// a loaded machine), so it counts in a pass of its own, never while a figure
// is timed.
class PaintCounter {
public:
    PaintCounter(HWND hSlider, HWND hTip, HWND hDialog) {
        s_hWnds[0] = hSlider;
        s_hWnds[1] = hTip;
        s_hWnds[2] = hDialog;
        for (int& n : s_counts)
            n = 0;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, NULL, ::GetCurrentThreadId());
    }
    ~PaintCounter() {
        if (m_hHook)
            ::UnhookWindowsHookEx(m_hHook);
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    // The paint messages per step of nSteps steps of a slider on hDialog,
    // printed. Counted apart from the timed steps: the hook costs every
    // message a round trip to the window system.
    static void Count(const char* name, const BenchSlider& slider, HWND hDialog,
                      const std::function<void()>& step, int nSteps = 20) {
        PaintCounter counter(slider.m_hWnd, GetState(slider).m_Tip.m_hWnd, hDialog);
        for (int i = 0; i < nSteps; ++i)
            step();
        std::printf("%s: paint messages per step: slider %.2f, tip %.2f, dialog %.2f\n", name,
                    s_counts[0] / static_cast<double>(nSteps),
                    s_counts[1] / static_cast<double>(nSteps),
                    s_counts[2] / static_cast<double>(nSteps));
    }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam) {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && (pMsg->message == WM_PAINT || pMsg->message == WM_NCPAINT))
            for (int i = 0; i < 3; ++i)
                if (pMsg->hwnd == s_hWnds[i])
                    ++s_counts[i];
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static inline HWND s_hWnds[3] = {};
    static inline int s_counts[3] = {};
    HHOOK m_hHook = NULL;
};

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(x)),
                                        static_cast<WORD>(static_cast<SHORT>(y))));
}

// Where the pointer rests while a slider's marker is pressed: the tip
// stands at the tip anchor beside it, over no window and not under the
// pointer. The slider with 10,000 markers takes its press at the second
// place, so that the two tips stand apart.
const POINT kPointer = {700, 500};
const POINT kBigPointer = {700, 540};

// Messages other than the pointer's, dispatched; the pointer's (the window
// system's reports of where the pointer is and that no button is down)
// taken off the queue undelivered: the bench's presses are sent, not made
// with the button, and such a report ends them. Returns whether one came.
bool PumpDroppingPointer() {
    bool bPointer = false;
    MSG msg;
    for (;;) {
        if (::PeekMessageA(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            bPointer = true;
        } else if (::PeekMessageA(&msg, NULL, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
                   ::PeekMessageA(&msg, NULL, WM_MOUSELAST + 1, 0xFFFFFFFFu, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            return bPointer;
        }
    }
}

// Waits, dropping the pointer's reports, until none has come for 100 ms
// (at most a second).
void SettlePointer() {
    int nQuiet = 0;
    for (int i = 0; i < 100 && nQuiet < 10; ++i) {
        ::Sleep(10);
        nQuiet = PumpDroppingPointer() ? 0 : nQuiet + 1;
    }
}

void MovePointer(POINT pt) {
    ::SetCursorPos(pt.x, pt.y);
    SettlePointer();
}

// A drag on a slider: its middle marker pressed with the pointer at
// ptPointer, then steps that move it to and fro by two columns, each one's
// handler through to the window and whatever it leaves pending pumped.
class DragSteps {
public:
    DragSteps(BenchSlider& slider, POINT ptPointer) : m_Slider(slider) {
        MovePointer(ptPointer);
        const int n = slider.GetMarkerCount();
        const CSliderMarker* pMarker = slider.Marker(n / 2);
        m_x0 = pMarker->m_rcLeftPoint.right;
        m_y = (GetState(slider).m_rcTrack.top + GetState(slider).m_rcTrack.bottom) / 2;
        ::SendMessageA(slider.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(m_x0, m_y));
        // The capture taken has the window system report the pointer, with
        // no button down.
        SettlePointer();
        if (!Grabbed())
            std::fprintf(stderr, "slider_bench: the press grabbed no marker (%d markers)\n", n);
    }
    ~DragSteps() { Release(); }
    DragSteps(const DragSteps&) = delete;
    DragSteps& operator=(const DragSteps&) = delete;

    bool Grabbed() const { return GetState(m_Slider).m_pTrackMarker != nullptr; }

    // The movement alone.
    void Move() {
        m_bRight = !m_bRight;
        ::SendMessageA(m_Slider.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON,
                       Point(m_bRight ? m_x0 + 2 : m_x0, m_y));
    }
    std::function<void()> Step() {
        return [this] {
            Move();
            PumpPending();
        };
    }
    // Untimed, before each step sampled beside another figure: the capture
    // back on this slider when another took it, and one step, so that the
    // one timed finds the window system as the step before it in a drag
    // leaves it (the other figure's work in between, a paint of another
    // window, has the window system's DCs and state on that window, which
    // no drag has between its steps).
    std::function<void()> Prepare() {
        return [this] {
            if (::GetCapture() != m_Slider.m_hWnd) {
                ::SetCapture(m_Slider.m_hWnd);
                PumpDroppingPointer();
            }
            Move();
            PumpPending();
        };
    }
    // A step with its preparation, for the untimed steps.
    std::function<void()> PreparedStep() {
        return [this] {
            Prepare()();
            Step()();
        };
    }
    void Release() {
        if (!m_bPressed)
            return;
        m_bPressed = false;
        if (!Grabbed())
            std::fprintf(stderr, "slider_bench: the drag ended before its release\n");
        ::SendMessageA(m_Slider.m_hWnd, WM_LBUTTONUP, 0, Point(m_x0, m_y));
        SettlePointer();
    }

private:
    BenchSlider& m_Slider;
    int m_x0 = 0;
    int m_y = 0;
    bool m_bRight = false;
    bool m_bPressed = true;
};

// Four drag steps, each between look-ups of the global atoms STEP and PUMP,
// which a trace of the window system's requests shows by name.
int TraceDragSteps(BenchSlider& slider) {
    slider.m_bShowColors = TRUE;
    slider.SetMarkers(7);
    FullPaint(slider.m_hWnd);
    DragSteps drag(slider, kPointer);
    for (int i = 0; i < 8; ++i)
        drag.Step()();
    for (int i = 0; i < 4; ++i) {
        ::GlobalFindAtomA("STEP");
        drag.Move();
        ::GlobalFindAtomA("PUMP");
        PumpPending();
    }
    ::GlobalFindAtomA("END");
    const bool bGrabbed = drag.Grabbed();
    std::printf("trace: the marker %s grabbed to the end\n", bGrabbed ? "stayed" : "was not");
    return bGrabbed ? 0 : 1;
}

// A key pressed on the slider, as the dialog's message loop hands it over.
void SendKey(HWND hWnd, WPARAM vk, bool bCtrl) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bCtrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageA(hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

// Key steps on a slider: Right and Left in turn on its middle marker, made
// current by the host's call, each through to the window and the tip, with
// whatever it leaves pending pumped.
class KeySteps {
public:
    explicit KeySteps(BenchSlider& slider) : m_Slider(slider) {
        slider.SetCurrentMarker(slider.GetMarkerCount() / 2);
        Step()();
        Step()();
    }
    std::function<void()> Step() {
        return [this] {
            m_bRight = !m_bRight;
            const WPARAM vk = m_bRight ? VK_RIGHT : VK_LEFT;
            ::SendMessageA(m_Slider.m_hWnd, WM_KEYDOWN, vk, 1);
            ::SendMessageA(m_Slider.m_hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
            PumpPending();
        };
    }

private:
    BenchSlider& m_Slider;
    bool m_bRight = false;
};

// A screen reader's set on a slider: its current marker (the middle one to
// begin with) set to 50.0 and 50.1 in turn, as through the accessible
// object, and the pump. Its index is read untimed before each sample.
class ReaderSets {
public:
    explicit ReaderSets(BenchSlider& slider) : m_Slider(slider) {
        slider.SetCurrentMarker(slider.GetMarkerCount() / 2);
        EditState(slider).m_Tip.Hide();
    }
    Side Sample() {
        return {[this] { m_nIndex = GetState(m_Slider).core.GetCurrentIndex(); },
                [this] {
                    m_bTenth = !m_bTenth;
                    m_Slider.SetMarkerText(m_nIndex, m_bTenth ? "50.1" : "50.0");
                    PumpPending();
                }};
    }
    std::function<void()> PreparedStep() {
        return [this] {
            const Side side = Sample();
            side.prepare();
            side.fn();
        };
    }

private:
    BenchSlider& m_Slider;
    int m_nIndex = 0;
    bool m_bTenth = false;
};

// The native trackbar's own steps, each with the repaint it makes: a drag
// of its thumb (a press in the thumb's middle, then moves to and fro by two
// columns, the capture put back untimed when another window took it) and
// Right and Left in turn.
class NativeSteps {
public:
    explicit NativeSteps(HWND hWnd) : m_hWnd(hWnd) {}
    ~NativeSteps() { Release(); }
    NativeSteps(const NativeSteps&) = delete;
    NativeSteps& operator=(const NativeSteps&) = delete;

    bool Press() {
        ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, 50);
        PumpPending();
        CRect rcThumb;
        ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
        m_x0 = (rcThumb.left + rcThumb.right) / 2;
        m_y = (rcThumb.top + rcThumb.bottom) / 2;
        ::SendMessageA(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(m_x0, m_y));
        SettlePointer();
        m_bPressed = ::GetCapture() == m_hWnd;
        return m_bPressed;
    }
    Side Drag() {
        return {[this] {
                    if (::GetCapture() != m_hWnd) {
                        ::SetCapture(m_hWnd);
                        PumpDroppingPointer();
                    }
                },
                [this] {
                    m_bRight = !m_bRight;
                    ::SendMessageA(m_hWnd, WM_MOUSEMOVE, MK_LBUTTON,
                                   Point(m_bRight ? m_x0 + 2 : m_x0, m_y));
                    PumpPending();
                }};
    }
    void Release() {
        if (!m_bPressed)
            return;
        m_bPressed = false;
        ::SendMessageA(m_hWnd, WM_LBUTTONUP, 0, Point(m_x0, m_y));
        SettlePointer();
    }
    std::function<void()> Key() {
        return [this] {
            m_bRight = !m_bRight;
            const WPARAM vk = m_bRight ? VK_RIGHT : VK_LEFT;
            ::SendMessageA(m_hWnd, WM_KEYDOWN, vk, 1);
            ::SendMessageA(m_hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
            PumpPending();
        };
    }

private:
    HWND m_hWnd;
    int m_x0 = 0;
    int m_y = 0;
    bool m_bRight = false;
    bool m_bPressed = false;
};

// Four key steps on the current marker, Right and Left in turn, each
// between look-ups of the global atoms STEP and PUMP, as TraceDragSteps.
int TraceKeySteps(BenchSlider& slider) {
    slider.m_bShowColors = TRUE;
    slider.SetMarkers(7);
    FullPaint(slider.m_hWnd);
    slider.SetFocus();
    for (int i = 0; i < 3; ++i)
        SendKey(slider.m_hWnd, VK_RIGHT, true);
    PumpPending();
    for (int i = 0; i < 8; ++i) {
        SendKey(slider.m_hWnd, i % 2 ? VK_LEFT : VK_RIGHT, false);
        PumpPending();
    }
    for (int i = 0; i < 4; ++i) {
        const WPARAM vk = i % 2 ? VK_LEFT : VK_RIGHT;
        ::GlobalFindAtomA("STEP");
        ::SendMessageA(slider.m_hWnd, WM_KEYDOWN, vk, 1);
        ::SendMessageA(slider.m_hWnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
        ::GlobalFindAtomA("PUMP");
        PumpPending();
    }
    ::GlobalFindAtomA("END");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bool bQuick = false;
    bool bProfile = false;
    bool bTrace = false;
    bool bTraceKeys = false;
    for (int i = 1; i < argc; ++i) {
        bQuick = bQuick || std::strcmp(argv[i], "--quick") == 0;
        bProfile = bProfile || std::strcmp(argv[i], "--profile") == 0;
        bTrace = bTrace || std::strcmp(argv[i], "--trace") == 0;
        bTraceKeys = bTraceKeys || std::strcmp(argv[i], "--trace-keys") == 0;
    }
    if (bQuick) {
        s_budget.nMin = 3;
        s_budget.nMax = 21;
        s_budget.fMicroseconds = 2.0e5;
    }
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    s_fTicksPerMicrosecond = static_cast<double>(freq.QuadPart) / 1.0e6;

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);

    // The slider on the main dialog's own template, and a second copy of
    // that dialog whose trackbar stays native: same size, same styles. They
    // stand side by side, and the pointer (where the tip follows it) away
    // from both, so that nothing covers either control. Below them two more
    // copies with sliders: one paints while a step of the first is sampled
    // beside it, the other holds 10,000 markers for a drag beside the first
    // one's; each keeps its state between the samples so.
    auto slider = std::make_unique<BenchSlider>();
    auto paintSlider = std::make_unique<BenchSlider>();
    auto bigSlider = std::make_unique<BenchSlider>();
    CDialog sliderDlg(IDD_TAVRELO_DIALOG);
    CDialog peerDlg(IDD_TAVRELO_DIALOG);
    CDialog paintDlg(IDD_TAVRELO_DIALOG);
    CDialog bigDlg(IDD_TAVRELO_DIALOG);
    if (!sliderDlg.Create(IDD_TAVRELO_DIALOG) || !peerDlg.Create(IDD_TAVRELO_DIALOG) ||
        !paintDlg.Create(IDD_TAVRELO_DIALOG) || !bigDlg.Create(IDD_TAVRELO_DIALOG) ||
        !slider->SubclassDlgItem(IDC_SLIDER, &sliderDlg) ||
        !paintSlider->SubclassDlgItem(IDC_SLIDER, &paintDlg) ||
        !bigSlider->SubclassDlgItem(IDC_SLIDER, &bigDlg)) {
        std::fprintf(stderr, "slider_bench: cannot open the dialogs\n");
        return 2;
    }
    ::SetWindowPos(sliderDlg.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetWindowPos(peerDlg.m_hWnd, HWND_TOP, 400, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetWindowPos(paintDlg.m_hWnd, HWND_TOP, 0, 250, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetWindowPos(bigDlg.m_hWnd, HWND_TOP, 400, 250, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    MovePointer(kPointer);
    HWND hPeer = ::GetDlgItem(peerDlg.m_hWnd, IDC_SLIDER);
    for (BenchSlider* p : {slider.get(), paintSlider.get(), bigSlider.get()}) {
        p->SetTicFreq(10);
        p->SetRanges(0.0f, 100.0f);
        p->RecalcLayout();
    }
    ::SendMessageA(hPeer, TBM_SETTICFREQ, 10, 0);
    PumpPending();
    HWND hSlider = slider->m_hWnd;
    const CRect rcClient(GetState(*slider).m_rcClient);

    if (bTrace)
        return TraceDragSteps(*slider);
    if (bTraceKeys)
        return TraceKeySteps(*slider);

    std::vector<Row> rows;
    const auto add = [&](const std::string& name, const std::function<void()>& fn) {
        rows.push_back({name, Measure(fn)});
        std::fprintf(stderr, "  measured %s\n", name.c_str());
        return rows.back().stats.fMedian;
    };
    // Two figures sampled alternately; the ratio of their medians is what a
    // target judges.
    const auto addAlternately = [&](const std::string& nameA, const Side& a,
                                    const std::string& nameB, const Side& b) {
        const std::pair<Stats, Stats> both = MeasureAlternately(a, b);
        rows.push_back({nameA, both.first});
        rows.push_back({nameB, both.second});
        std::fprintf(stderr, "  measured %s / %s\n", nameA.c_str(), nameB.c_str());
        return both.first.fMedian / both.second.fMedian;
    };

    // The peers and the floor.
    const double fPeer = add("native trackbar paint", [&] { FullPaint(hPeer); });
    double fMemPeer = 0.0;
    {
        MemoryDCPeer memoryPeer(hPeer);
        fMemPeer = add("memory DC: native drawn and copied", [&] { FullPaint(hPeer); });
    }
    FullPaint(hPeer);
    double fFloor = 0.0;
    {
        CMemorySurface memDC(rcClient.Width(), rcClient.Height());
        memDC.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
        fFloor = add("floor: BitBlt of the client", [&] {
            HDC hdc = ::GetDC(hSlider);
            ::BitBlt(hdc, 0, 0, rcClient.Width(), rcClient.Height(), memDC, 0, 0, SRCCOPY);
            ::ReleaseDC(hSlider, hdc);
        });
    }

    // Full paints of the slider, after a round of them untimed: the first
    // paints of a run come out slower than the same paints later.
    const int counts[] = {0, 7, 100, 1000, 10000};
    for (int nBands = 0; nBands < 2; ++nBands) {
        slider->m_bShowColors = nBands;
        for (int n : {0, 7, 100}) {
            slider->SetMarkers(n);
            for (int i = 0; i < 100; ++i) {
                slider->DropKeptPicture();
                FullPaint(hSlider);
            }
        }
    }
    double fPaint[2][5] = {};
    for (int nBands = 0; nBands < 2; ++nBands) {
        slider->m_bShowColors = nBands;
        for (int i = 0; i < 5; ++i) {
            slider->SetMarkers(counts[i]);
            PumpPending();
            char name[64];
            std::snprintf(name, sizeof name, "paint, %d markers, bands %s", counts[i],
                          nBands ? "on" : "off");
            // The kept picture dropped: the paint composes everything, as
            // after a change of range, modes or markers.
            fPaint[nBands][i] = add(name, [&] {
                slider->DropKeptPicture();
                FullPaint(hSlider);
            });
        }
    }
    // A repaint with nothing changed since the last paint, as when the
    // window system exposes the control again.
    slider->SetMarkers(7);
    FullPaint(hSlider);
    add("expose, 7 markers", [&] { FullPaint(hSlider); });
    const double fExposeOwn =
        add("expose, 7 markers, slider's part", [&] { slider->ExposeOwnPart(); });
    // What every window pays for an expose before it draws anything: the
    // peer's window with a paint that only begins and ends.
    const WNDPROC pfnNative = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hPeer, GWLP_WNDPROC));
    const auto emptyRounds = [&](bool bOn) {
        ::SetWindowLongPtrA(hPeer, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(bOn ? &EmptyPaintProc : pfnNative));
        PumpPending();
    };
    emptyRounds(true);
    add("window system: empty paint round", [&] { FullPaint(hPeer); });
    emptyRounds(false);

    // Steps, with the bands on: each one's handler through to the window,
    // and whatever paint it leaves pending (none, when it shows itself).
    // The paints set against them come from the second slider, with 7
    // markers and the bands on.
    for (BenchSlider* p : {slider.get(), paintSlider.get(), bigSlider.get()})
        p->m_bShowColors = TRUE;
    paintSlider->SetMarkers(7);
    FullPaint(paintSlider->m_hWnd);
    const Side paintSide{nullptr, [&] {
                             paintSlider->DropKeptPicture();
                             FullPaint(paintSlider->m_hWnd);
                         }};
    const Side emptyRoundSide{nullptr, [&] { FullPaint(hPeer); }};

    // Drag steps: the middle marker grabbed, then moved to and fro by two
    // columns. The slider with 10,000 markers takes its press with the
    // pointer further left, so that its tip stands clear of the first's.
    slider->SetMarkers(7);
    bigSlider->SetMarkers(10000);
    PumpPending();
    DragSteps big(*bigSlider, kBigPointer);
    DragSteps drag7(*slider, kPointer);
    if (!drag7.Grabbed() || !big.Grabbed())
        return 2;
    addAlternately("drag step, 7 markers", {drag7.Prepare(), drag7.Step()},
                   "paint, 7 markers, bands on, beside the drag", paintSide);
    addAlternately("drag step, 7 markers, beside the empty round", {drag7.Prepare(), drag7.Step()},
                   "window system: empty paint round, beside", [&] {
                       emptyRounds(true);
                       return emptyRoundSide;
                   }());
    emptyRounds(false);
    const double fDragBig =
        addAlternately("drag step, 10000 markers", {big.Prepare(), big.Step()},
                       "drag step, 7 markers, beside the 10000", {drag7.Prepare(), drag7.Step()});
    // The paint messages the steps cost, counted apart from the timed ones
    // (a hook on every message costs a round trip of its own).
    PaintCounter::Count("drag step, 7 markers", *slider, sliderDlg.m_hWnd, drag7.PreparedStep());
    PaintCounter::Count("drag step, 10000 markers", *bigSlider, bigDlg.m_hWnd, big.PreparedStep());
    big.Release();
    double fDrag100 = -1.0;
    {
        bigSlider->SetMarkers(100);
        PumpPending();
        DragSteps drag100(*bigSlider, kBigPointer);
        if (!drag100.Grabbed())
            return 2;
        fDrag100 =
            addAlternately("drag step, 100 markers", {drag100.Prepare(), drag100.Step()},
                           "drag step, 7 markers, beside the 100", {drag7.Prepare(), drag7.Step()});
    }
    // What any step pays before it draws anything: a mouse message sent to
    // a window that ignores it, and the pump after it.
    emptyRounds(true);
    const double fDragFloor =
        addAlternately("drag step, 7 markers, beside the floor", {drag7.Prepare(), drag7.Step()},
                       "a step's floor: message and pump",
                       {nullptr, [&] {
                            ::SendMessageA(hPeer, WM_MOUSEMOVE, MK_LBUTTON, Point(5, 5));
                            PumpPending();
                        }});
    emptyRounds(false);
    // The native trackbar's own drag step, its repaint with it.
    double fDragNative = -1.0;
    {
        NativeSteps native(hPeer);
        if (!native.Press())
            return 2;
        fDragNative = addAlternately("drag step, 7 markers, beside the native",
                                     {drag7.Prepare(), drag7.Step()}, "native trackbar drag step",
                                     native.Drag());
    }
    drag7.Release();

    // A drag with 1,000 markers, against the peers.
    slider->SetMarkers(1000);
    PumpPending();
    double fDrag1000 = -1.0;
    {
        DragSteps drag1000(*slider, kPointer);
        if (!drag1000.Grabbed())
            return 2;
        fDrag1000 = add("drag step, 1000 markers", drag1000.Step());
        PaintCounter::Count("drag step, 1000 markers", *slider, sliderDlg.m_hWnd,
                            drag1000.PreparedStep());
        drag1000.Release();
    }

    // Key steps: Right and Left in turn on the current marker (the middle
    // one, chosen by Ctrl+Right), the tip beside it, with its new text in
    // place (50.0 and 50.1 share a column at 96 DPI). The keyboard state
    // (Ctrl up) is set once: the dialog's loop sets none for a key.
    double fKeyNative = -1.0;
    double fKeyBig[2] = {-1.0, -1.0};
    double fReaderBig[2] = {-1.0, -1.0};
    {
        slider->SetMarkers(7);
        PumpPending();
        slider->SetFocus();
        for (int i = 0; i < 3; ++i)
            SendKey(hSlider, VK_RIGHT, true);
        SendKey(hSlider, VK_LEFT, false);
        SendKey(hSlider, VK_RIGHT, false);
        PumpPending();
        const auto keyStep = [&](WPARAM vk) {
            ::SendMessageA(hSlider, WM_KEYDOWN, vk, 1);
            ::SendMessageA(hSlider, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
            PumpPending();
        };
        bool bRight = false;
        const auto step = [&] {
            bRight = !bRight;
            keyStep(bRight ? VK_RIGHT : VK_LEFT);
        };
        addAlternately("key step, 7 markers", {nullptr, step},
                       "paint, 7 markers, bands on, beside the keys", paintSide);
        PaintCounter::Count("key step, 7 markers", *slider, sliderDlg.m_hWnd, step);
        {
            NativeSteps native(hPeer);
            fKeyNative = addAlternately("key step, 7 markers, beside the native", {nullptr, step},
                                        "native trackbar key step", {nullptr, native.Key()});
        }
        // The same steps with 100 and 10,000 markers, on the fourth slider,
        // beside the one with 7; then a screen reader's set, the same way.
        for (int i = 0; i < 2; ++i) {
            const int n = i == 0 ? 100 : 10000;
            bigSlider->SetMarkers(n);
            PumpPending();
            KeySteps keysBig(*bigSlider);
            char name[64];
            char beside[64];
            std::snprintf(name, sizeof name, "key step, %d markers", n);
            std::snprintf(beside, sizeof beside, "key step, 7 markers, beside the %d", n);
            fKeyBig[i] = addAlternately(name, {nullptr, keysBig.Step()}, beside, {nullptr, step});
            PaintCounter::Count(name, *bigSlider, bigDlg.m_hWnd, keysBig.Step());
            EditState(*bigSlider).m_Tip.Hide();
        }
        EditState(*slider).m_Tip.Hide();
        PumpPending();
        {
            ReaderSets reader7(*slider);
            for (int i = 0; i < 2; ++i) {
                const int n = i == 0 ? 100 : 10000;
                bigSlider->SetMarkers(n);
                PumpPending();
                ReaderSets readerBig(*bigSlider);
                char name[64];
                char beside[64];
                std::snprintf(name, sizeof name, "screen reader's set, %d markers", n);
                std::snprintf(beside, sizeof beside, "screen reader's set, 7, beside the %d", n);
                fReaderBig[i] = addAlternately(name, readerBig.Sample(), beside, reader7.Sample());
                PaintCounter::Count(name, *bigSlider, bigDlg.m_hWnd, readerBig.PreparedStep());
            }
            PaintCounter::Count("screen reader's set, 7 markers", *slider, sliderDlg.m_hWnd,
                                reader7.PreparedStep());
        }
        slider->SetMarkers(7);
        slider->SetCurrentMarker(3);
        PumpPending();
        if (bProfile) {
            // A step that takes the tip along: Page Down and Up in turn move
            // the marker by ten columns.
            bool bDown = false;
            const auto moveStep = [&] {
                bDown = !bDown;
                keyStep(bDown ? VK_NEXT : VK_PRIOR);
            };
            add("part: key step, the tip moving", moveStep);
            PaintCounter::Count("part: key step, the tip moving", *slider, sliderDlg.m_hWnd,
                                moveStep);
            // A screen reader setting the middle marker, 50.0 and 50.1 in
            // turn, as its value is set through the accessible object.
            EditState(*slider).m_Tip.Hide();
            bool bTenth = false;
            const auto readerStep = [&] {
                bTenth = !bTenth;
                slider->SetMarkerText(3, bTenth ? "50.1" : "50.0");
                PumpPending();
            };
            add("part: screen reader's set", readerStep);
            PaintCounter::Count("part: screen reader's set", *slider, sliderDlg.m_hWnd, readerStep);
        }
        EditState(*slider).m_Tip.Hide();
        PumpPending();
    }

    // A paint after a change the kept picture cannot serve: the range's
    // end moved by one and back in turn (the markers stay inside), laid out
    // and painted, beside the native trackbar's full paint.
    double fRangePaint[3] = {-1.0, -1.0, -1.0};
    {
        EditState(*bigSlider).m_Tip.Hide();
        const int rangeCounts[] = {7, 100, 10000};
        for (int i = 0; i < 3; ++i) {
            bigSlider->SetMarkers(rangeCounts[i]);
            FullPaint(bigSlider->m_hWnd);
            bool bWider = false;
            const Side change{nullptr, [&] {
                                  bWider = !bWider;
                                  bigSlider->SetRange(0.0f, bWider ? 101.0f : 100.0f);
                                  ::UpdateWindow(bigSlider->m_hWnd);
                              }};
            char name[64];
            char beside[64];
            std::snprintf(name, sizeof name, "paint after a range change, %d markers",
                          rangeCounts[i]);
            std::snprintf(beside, sizeof beside, "native trackbar paint, beside the %d",
                          rangeCounts[i]);
            fRangePaint[i] =
                addAlternately(name, change, beside, {nullptr, [&] { FullPaint(hPeer); }});
        }
        bigSlider->SetRange(0.0f, 100.0f);
        PumpPending();
    }

    if (bProfile) {
        // A drag step with 7 markers in its two halves, alternately: the
        // handler, then the pump that gets its pixels to the screen.
        slider->SetMarkers(7);
        PumpPending();
        {
            DragSteps drag(*slider, kPointer);
            addAlternately("part: drag step, 7, the handler", {nullptr, [&] { drag.Move(); }},
                           "part: drag step, 7, the pump after it", {nullptr, PumpPending});
        }
        // What the window system charges for calls a step used to make.
        add("part: GetCapture", [] { ::GetCapture(); });
        add("part: GetCursorPos", [] {
            POINT pt;
            ::GetCursorPos(&pt);
        });
        add("part: SetCursor, the cursor already set",
            [] { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); });
        add("part: GetUpdateRect, nothing pending",
            [&] { ::GetUpdateRect(hSlider, nullptr, FALSE); });
        add("part: ValidateRect", [&] { ::ValidateRect(hSlider, nullptr); });
        add("part: TrackMouseEvent, cancel", [&] {
            TRACKMOUSEEVENT tme = {sizeof tme, TME_CANCEL | TME_LEAVE, hSlider, 0};
            ::TrackMouseEvent(&tme);
        });
        add("part: GetDC of two windows in turn", [&] {
            ::ReleaseDC(hSlider, ::GetDC(hSlider));
            ::ReleaseDC(hPeer, ::GetDC(hPeer));
        });
        CMemorySurface memDCForParts(rcClient.Width(), rcClient.Height());
        bool bOddText = false;
        // The parts of a drag step with 1,000 markers, each alone.
        slider->SetMarkers(1000);
        PumpPending();
        const CSliderMarker* pMarker = slider->Marker(500);
        const int x0 = pMarker->m_rcLeftPoint.right;
        const int y = (GetState(*slider).m_rcTrack.top + GetState(*slider).m_rcTrack.bottom) / 2;
        const CRect rcDirty(x0 - 6 - 6, 0, x0 + 2 + 6 + 6, rcClient.bottom);
        // The paint of a drag step alone: the grabbed marker moved to and
        // fro by two columns, its area painted from the drag layers.
        CSliderMarker* pGrabbed = slider->Marker(500);
        const float fGrabbed = pGrabbed->m_fValue;
        EditState(*slider).m_pTrackMarker = pGrabbed;
        bool bMoved = false;
        add("part: a drag step's paint, 1000", [&] {
            bMoved = !bMoved;
            pGrabbed->m_fValue = bMoved ? fGrabbed + 0.9f : fGrabbed;
            slider->CalcMarkerRects(pGrabbed);
            ::InvalidateRect(hSlider, &rcDirty, FALSE);
            ::UpdateWindow(hSlider);
        });
        pGrabbed->m_fValue = fGrabbed;
        slider->CalcMarkerRects(pGrabbed);
        EditState(*slider).m_pTrackMarker = nullptr;
        // What a step may pay the window system for besides its drawing.
        add("part: pump, nothing pending", [&] { PumpPending(); });
        add("part: UpdateWindow, nothing pending", [&] { ::UpdateWindow(hSlider); });
        add("part: client DC, 30 columns copied", [&] {
            CClientDC dc(slider.get());
            dc.BitBlt(100, 0, 30, rcClient.Height(), &memDCForParts, 100, 0, SRCCOPY);
        });
        // The tip's text refreshed and painted, as every drag step does.
        EditState(*slider).m_Tip.Show(700, 500, "50.0");
        add("part: tip window text", [&] {
            bOddText = !bOddText;
            ::SetWindowTextA(EditState(*slider).m_Tip.m_hWnd, bOddText ? "50.3" : "50.0");
        });
        add("part: tip moved", [&] {
            bOddText = !bOddText;
            EditState(*slider).m_Tip.Show(bOddText ? 700 : 701, 500, "50.0");
        });
        bool bOdd = false;
        add("part: tip refresh", [&] {
            bOdd = !bOdd;
            EditState(*slider).m_Tip.SetText(bOdd ? "50.3" : "50.0");
        });
        // What a tip move leaves to the window system alone: a same-size
        // pop-up of the tip's class styles moved by one pixel, with nothing
        // of its own done on the way.
        {
            CRect rcTip;
            EditState(*slider).m_Tip.GetWindowRect(&rcTip);
            WNDCLASSA wc = {};
            wc.style = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_BYTEALIGNCLIENT;
            wc.lpfnWndProc = &EmptyPaintProc;
            wc.hInstance = ::GetModuleHandleA(NULL);
            wc.lpszClassName = "SliderBenchPopup";
            ::RegisterClassA(&wc);
            HWND hPopup =
                ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 700, 500, rcTip.Width(),
                                  rcTip.Height(), NULL, NULL, wc.hInstance, NULL);
            ::SetWindowPos(hPopup, HWND_TOP, 700, 500, 0, 0,
                           SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            PumpPending();
            bool bOddPlace = false;
            add("part: bare pop-up moved", [&] {
                bOddPlace = !bOddPlace;
                ::SetWindowPos(hPopup, HWND_TOP, bOddPlace ? 701 : 700, 500, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE);
            });
            ::DestroyWindow(hPopup);
            PumpPending();
        }
        EditState(*slider).m_Tip.Hide();
        // What the trackbar's own handling of a movement during a press
        // leaves to repaint.
        ::SendMessageA(hPeer, WM_LBUTTONDOWN, MK_LBUTTON, Point(x0, y));
        for (int i = 0; i < 4; ++i) {
            ::ValidateRect(hPeer, NULL);
            ::SendMessageA(hPeer, WM_MOUSEMOVE, MK_LBUTTON, Point(x0 + 2 * (i % 2), y));
            CRect rcUpdate;
            ::GetUpdateRect(hPeer, &rcUpdate, FALSE);
            std::printf("trackbar move %d leaves (%ld, %ld, %ld, %ld) to repaint\n", i,
                        rcUpdate.left, rcUpdate.top, rcUpdate.right, rcUpdate.bottom);
        }
        add("part: trackbar's own move handling", [&] {
            ::SendMessageA(hPeer, WM_MOUSEMOVE, MK_LBUTTON, Point(x0, y));
            ::ValidateRect(hPeer, NULL);
        });
        ::SendMessageA(hPeer, WM_LBUTTONUP, 0, Point(x0, y));
        // The primitives of the composition, 100 calls each into a memory DC.
        CMemorySurface memDC(rcClient.Width(), rcClient.Height());
        LOGFONTA lf = {};
        lf.lfHeight = 12;
        std::strcpy(lf.lfFaceName, "Arial");
        CFont font;
        font.CreateFontIndirect(&lf);
        CDCObjectSelector selectFont(memDC, &font);
        memDC.SetBkMode(TRANSPARENT);
        add("prim: 100 x TextOut \"50.0\"", [&] {
            for (int i = 0; i < 100; ++i)
                memDC.TextOut(100 + i % 50, 40, "50.0", 4);
        });
        add("prim: 100 x 3 DrawEdge (a marker)", [&] {
            for (int i = 0; i < 100; ++i) {
                CRect rcBody(100 + i % 50, 2, 112 + i % 50, 20);
                CRect rcLeft(100 + i % 50, 20, 106 + i % 50, 25);
                CRect rcRight(106 + i % 50, 20, 112 + i % 50, 25);
                memDC.DrawEdge(&rcBody, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
                memDC.DrawEdge(&rcLeft, EDGE_RAISED, BF_DIAGONAL_ENDTOPLEFT | BF_MIDDLE);
                memDC.DrawEdge(&rcRight, EDGE_RAISED, BF_DIAGONAL_ENDBOTTOMLEFT | BF_MIDDLE);
            }
        });
        add("prim: 100 x MoveTo/LineTo", [&] {
            for (int i = 0; i < 100; ++i) {
                memDC.MoveTo(100 + i % 50, 20);
                memDC.LineTo(100 + i % 50, 30);
            }
        });
        add("prim: 100 x FillSolidRect", [&] {
            for (int i = 0; i < 100; ++i) {
                CRect rc(100 + i % 50, 7, 140 + i % 50, 18);
                memDC.FillSolidRect(&rc, RGB(255, 0, 0));
            }
        });
        add("prim: 1000 x value text", [&] {
            for (int i = 0; i < 1000; ++i)
                (void)slider->FormatValue(static_cast<float>(i) * 0.1f);
        });
        add("prim: off-screen DC and bitmap",
            [&] { CMemorySurface dc(rcClient.Width(), rcClient.Height()); });
    }

    std::printf("%-44s %7s %9s %9s %9s %9s %8s %8s %8s\n", "figure", "samples", "median us",
                "p10 us", "p90 us", "cpu us", "x native", "x memDC", "x floor");
    for (const Row& row : rows)
        std::printf("%-44s %7d %9.1f %9.1f %9.1f %9.1f %8.2f %8.2f %8.1f\n", row.strName.c_str(),
                    row.stats.nSamples, row.stats.fMedian, row.stats.fP10, row.stats.fP90,
                    row.stats.fCpu, row.stats.fMedian / fPeer, row.stats.fMedian / fMemPeer,
                    row.stats.fMedian / fFloor);

    struct Target {
        const char* name;
        double fRatio;
        double fLimit;
    };
    // Each a ratio of two figures sampled alternately, or of two figures
    // of one run.
    const Target targets[] = {
        {"drag step, 7 markers / step's floor", fDragFloor, 1.5},
        {"drag step, 7 markers / native drag step", fDragNative, 0.1},
        {"key step, 7 markers / native key step", fKeyNative, 0.15},
        {"drag step, 100 / 7 markers", fDrag100, 1.5},
        {"drag step, 10000 / 7 markers", fDragBig, 1.5},
        {"key step, 100 / 7 markers", fKeyBig[0], 1.5},
        {"key step, 10000 / 7 markers", fKeyBig[1], 1.5},
        {"screen reader's set, 100 / 7 markers", fReaderBig[0], 1.5},
        {"screen reader's set, 10000 / 7 markers", fReaderBig[1], 1.5},
        {"paint, 7 markers, bands on / native", fPaint[1][1] / fPeer, 1.0},
        {"paint, 7 markers, bands on / memory DC", fPaint[1][1] / fMemPeer, 1.0},
        {"paint, 100 markers / native", fPaint[0][2] / fPeer, 1.0},
        {"paint, 100 markers / memory DC", fPaint[0][2] / fMemPeer, 1.0},
        {"paint, 100 markers, bands on / native", fPaint[1][2] / fPeer, 1.0},
        {"paint, 100 markers, bands on / memory DC", fPaint[1][2] / fMemPeer, 1.0},
        {"range change paint, 100 / native paint", fRangePaint[1], 0.6},
        {"range change paint, 10000 / native paint", fRangePaint[2], 5.0},
        {"drag step, 1000 markers / native", fDrag1000 / fPeer, 2.0},
        {"drag step, 1000 markers / memory DC", fDrag1000 / fMemPeer, 2.0},
        {"expose, 7 markers, slider's part / floor", fExposeOwn / fFloor, 5.0},
        {"paint, 10000 / 1000 markers", fPaint[0][4] / fPaint[0][3], 12.0},
        {"paint, 10000 / 1000 markers, bands on", fPaint[1][4] / fPaint[1][3], 12.0},
    };
    std::printf("\n%-44s %8s %8s\n", "target", "ratio", "limit");
    int nMissed = 0;
    for (const Target& t : targets) {
        const bool bPass = t.fRatio >= 0.0 && t.fRatio <= t.fLimit;
        nMissed += bPass ? 0 : 1;
        std::printf("%-44s %8.2f %8.2f  %s\n", t.name, t.fRatio, t.fLimit, bPass ? "PASS" : "MISS");
    }

    slider.reset();
    paintSlider.reset();
    bigSlider.reset();
    bigDlg.DestroyWindow();
    paintDlg.DestroyWindow();
    peerDlg.DestroyWindow();
    sliderDlg.DestroyWindow();
    return nMissed == 0 ? 0 : 1;
}
