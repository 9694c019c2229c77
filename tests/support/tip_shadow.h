// The shadow of a painted info tip set against what lies beneath it.
#pragma once

#include "tests/support/windows_query.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// Empty when every pixel of the tip hTip's shadow strips and its two open
// corners (nShadow pixels wide) shows what beneath(x, y) gives at that
// screen point: the corners and the pixels with x + y even (client
// coordinates of the tip) as they are, the others ANDed with the text
// colour. Otherwise how many differ and the first few.
inline std::string ShadowMismatch(HWND hTip, const std::function<COLORREF(int, int)>& beneath,
                                  int nShadow = 5) {
    RECT rc;
    ::GetWindowRect(hTip, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int r = w - nShadow, b = h - nShadow;
    const COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    int nWrong = 0;
    std::string first;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x < r && y < b)
                continue; // body
            const bool bCorner = (x >= r && y < nShadow) || (y >= b && x < nShadow);
            const COLORREF clrBack = beneath(rc.left + x, rc.top + y);
            const COLORREF clrWant = !bCorner && (x + y) % 2 == 1 ? clrBack & clrText : clrBack;
            const COLORREF clrGot = WindowPixel(hTip, x, y);
            if (clrGot != clrWant && nWrong++ < 3) {
                char text[96];
                std::snprintf(text, sizeof text, " (%d, %d) is %06lX, expected %06lX;", x, y,
                              static_cast<unsigned long>(clrGot),
                              static_cast<unsigned long>(clrWant));
                first += text;
            }
        }
    }
    return nWrong == 0 ? std::string() : std::to_string(nWrong) + " shadow pixels wrong:" + first;
}

} // namespace testsupport
