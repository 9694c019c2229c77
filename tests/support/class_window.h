// Helpers for tests that work a window of the slider's class through its
// messages only, on any thread: a point as a pointer message's lParam, a
// point on the channel, the markers, and the thread's top-level windows.
#pragma once

#include "slider/marker_slider_api.h"

#include <cstddef>
#include <vector>

namespace testsupport {

// (x, y) packed as a pointer message carries it, negative coordinates too.
inline LPARAM PointParam(POINT pt) {
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(pt.y)) << 16) |
                               static_cast<WORD>(pt.x));
}

// A point in the middle row of a trackbar's channel, at fraction f of it.
inline POINT InChannel(HWND hWnd, double f) {
    RECT rc = {};
    ::SendMessageA(hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return {rc.left + static_cast<LONG>((rc.right - rc.left) * f), (rc.top + rc.bottom) / 2};
}

// The slider's marker values (MSM_GETMARKERS), at most nRoom of them.
inline std::vector<float> Markers(HWND hWnd, std::size_t nRoom = 16) {
    std::vector<float> values(nRoom, -1.0f);
    const LRESULT n = ::SendMessageA(hWnd, MSM_GETMARKERS, values.size(),
                                     reinterpret_cast<LPARAM>(values.data()));
    values.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return values;
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// The top-level windows of this thread (the sliders' tips and dialogs among
// them).
inline int ThreadWindowCount() {
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace testsupport
