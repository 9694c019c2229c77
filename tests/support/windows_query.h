// Finding windows of this process and reading what they show.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// The first top-level window of this process whose class name and text
// match (NULL matches anything); NULL when there is none.
HWND FindTopLevelWindow(const char* className, const char* text = nullptr);

std::string WindowText(HWND hWnd);
std::string ClassName(HWND hWnd);

// The message of a message box (its static text), or for another dialog the
// text of its first non-empty static control.
std::string DialogMessageText(HWND hDlg);

// A pixel of a window's client area as it is on screen (after UpdateWindow).
COLORREF WindowPixel(HWND hWnd, int x, int y);

} // namespace testsupport
