#include "tests/support/pump.h"

#include <windows.h>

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

// The pointer position the low-level hook waits for, and whether real input
// has reported it since the last move.
POINT s_ptWanted = {0, 0};
bool s_bReported = false;

LRESULT CALLBACK PointerHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && wParam == WM_MOUSEMOVE) {
        const auto* pInfo = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        if (pInfo->pt.x == s_ptWanted.x && pInfo->pt.y == s_ptWanted.y)
            s_bReported = true;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

} // namespace

bool MovePointerTo(int x, int y, int timeoutMs) {
    HHOOK hHook = ::SetWindowsHookExA(WH_MOUSE_LL, &PointerHook, ::GetModuleHandleA(NULL), 0);
    if (hHook == NULL)
        return false;
    s_ptWanted = {x, y};
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    bool bThere = false;
    while (!bThere && ::GetTickCount64() < deadline) {
        s_bReported = false;
        // A step aside first where the cursor is there already: it would
        // not move, and nothing would be reported.
        POINT ptNow = {0, 0};
        if (::GetCursorPos(&ptNow) && ptNow.x == x && ptNow.y == y)
            ::SetCursorPos(x + 1, y);
        ::SetCursorPos(x, y);
        // A move the window system refused is tried again.
        const ULONGLONG now = ::GetTickCount64();
        const int nTry = static_cast<int>(deadline - now < 1000 ? deadline - now : 1000);
        bThere = PumpUntil(
            [&] {
                POINT pt = {0, 0};
                return s_bReported && ::GetCursorPos(&pt) && pt.x == x && pt.y == y;
            },
            nTry);
    }
    ::UnhookWindowsHookEx(hHook);
    return bThere;
}

} // namespace testsupport
