#include "tests/support/pump.h"

#include <windows.h>

#include <vector>

namespace testsupport {

void PumpPending() {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        PumpPending();
        if (pred())
            return true;
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return false;
        // Wake on any new message, or at least every 10 ms to re-check.
        DWORD wait = static_cast<DWORD>(deadline - now);
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, wait < 10 ? wait : 10, QS_ALLINPUT);
    }
}

namespace {

// The places real input has reported since the last move (the low-level
// hook sees every report, of any program's windows).
std::vector<POINT> s_reports;

LRESULT CALLBACK PointerHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && wParam == WM_MOUSEMOVE)
        s_reports.push_back(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

bool Reported(POINT pt) {
    for (const POINT& r : s_reports)
        if (r.x == pt.x && r.y == pt.y)
            return true;
    return false;
}

// Whether the desktop reports a place: only on a window, not on its bare
// background.
bool ReportedPlace(POINT pt) {
    HWND hWnd = ::WindowFromPoint(pt);
    return hWnd != NULL && hWnd != ::GetDesktopWindow();
}

// Moves the cursor to ptTo once and waits up to timeoutMs until the move is
// over. The desktop reports a move in two, the place the pointer went to
// and, before or after it, the place it came from; when that one comes last,
// the window system takes the cursor to be back there (GetCursorPos says so
// for a moment, and a later SetCursorPos to that place would change
// nothing), so it is told the place once more. Over when both reports are
// in and the cursor is at ptTo.
bool MoveOnce(POINT ptTo, int timeoutMs) {
    POINT ptFrom = {0, 0};
    ::GetCursorPos(&ptFrom);
    const bool bFromReported = (ptFrom.x != ptTo.x || ptFrom.y != ptTo.y) && ReportedPlace(ptFrom);
    s_reports.clear();
    ::SetCursorPos(ptTo.x, ptTo.y);
    return PumpUntil(
        [&] {
            if (!Reported(ptTo) || (bFromReported && !Reported(ptFrom)))
                return false;
            POINT pt = {0, 0};
            if (::GetCursorPos(&pt) && pt.x == ptTo.x && pt.y == ptTo.y)
                return true;
            ::SetCursorPos(ptTo.x, ptTo.y);
            return false;
        },
        timeoutMs);
}

} // namespace

bool MovePointerTo(int x, int y, int timeoutMs) {
    HHOOK hHook = ::SetWindowsHookExA(WH_MOUSE_LL, &PointerHook, ::GetModuleHandleA(NULL), 0);
    if (hHook == NULL)
        return false;
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    const auto remaining = [&] {
        const ULONGLONG now = ::GetTickCount64();
        return static_cast<int>(now >= deadline         ? 0
                                : deadline - now < 1000 ? deadline - now
                                                        : 1000);
    };
    const POINT ptTo = {x, y};
    bool bThere = false;
    while (!bThere && ::GetTickCount64() < deadline) {
        // A step aside first: where the cursor is there already it would not
        // move and nothing would be reported, and the window system may take
        // it to be there already when it is not.
        MoveOnce(POINT{x + 1, y + 1}, remaining());
        bThere = MoveOnce(ptTo, remaining());
    }
    ::UnhookWindowsHookEx(hHook);
    s_reports.clear();
    return bThere;
}

} // namespace testsupport
