/*
 * Finds windows of the running process and reads their class, text and pixels through the ANSI
 * window calls. FindTopLevelWindow passes its criteria to FindProc through a FindData on its own
 * stack, which works because EnumWindows returns only after the last callback.
 */
#include "tests/support/windows_query.h"

#include <vector>

namespace testsupport {

namespace {

struct FindData {
    const char* className;
    const char* text;
    HWND found;
};

// Returning TRUE goes on to the next window, and FALSE ends the search at the first match. With no
// match, found keeps its initial NULL. Class and text must match exactly, including case.
BOOL CALLBACK FindProc(HWND hWnd, LPARAM lParam) {
    auto* data = reinterpret_cast<FindData*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != ::GetCurrentProcessId())
        return TRUE;
    if (data->className != nullptr && ClassName(hWnd) != data->className)
        return TRUE;
    if (data->text != nullptr && WindowText(hWnd) != data->text)
        return TRUE;
    data->found = hWnd;
    return FALSE;
}

} // namespace

HWND FindTopLevelWindow(const char* className, const char* text) {
    FindData data = {className, text, NULL};
    ::EnumWindows(&FindProc, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

std::string WindowText(HWND hWnd) {
    int n = ::GetWindowTextLengthA(hWnd);
    // One more than the length leaves room for the terminator: 5 characters need 6 bytes. The
    // result is cut to the count actually copied, as the reported length can be larger.
    std::vector<char> buffer(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    int read = ::GetWindowTextA(hWnd, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(read > 0 ? read : 0));
}

std::string ClassName(HWND hWnd) {
    char name[256] = {};
    int n = ::GetClassNameA(hWnd, name, sizeof(name));
    return std::string(name, static_cast<size_t>(n > 0 ? n : 0));
}

std::string DialogMessageText(HWND hDlg) {
    // The message box keeps its text in the static control 0xFFFF.
    HWND hText = ::GetDlgItem(hDlg, 0xFFFF);
    if (hText != NULL)
        return WindowText(hText);
    // Looks at direct children only, in z-order.
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::lstrcmpiA(ClassName(h).c_str(), "Static") == 0 && !WindowText(h).empty())
            return WindowText(h);
    }
    return std::string();
}

COLORREF WindowPixel(HWND hWnd, int x, int y) {
    HDC hDC = ::GetDC(hWnd);
    // Coordinates are relative to the client area; a point outside the clipping region gives
    // CLR_INVALID.
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return clr;
}

} // namespace testsupport
