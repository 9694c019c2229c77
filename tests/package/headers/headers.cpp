// Every installed header in one unit, compiled with the host's settings of
// the variant (see CMakeLists.txt), and a use of the names that follow
// UNICODE.
#include "all_headers.inc"

#include <tchar.h>

HWND MakeSlider(HWND hParent) {
    // The generic names: wide with UNICODE, narrow without.
    const TCHAR* pszClass = WC_MARKERSLIDER;
    return ::CreateWindowEx(0, pszClass, _T(""), WS_CHILD | MSS_BANDS, 0, 0, 200, 30, hParent,
                            nullptr, nullptr, nullptr);
}
