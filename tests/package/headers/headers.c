/* The C header as a C host includes it, with the host's settings of the
 * variant (see CMakeLists.txt), and a use of each kind of name it gives. */
#include "slider/marker_slider_api.h"

#include <tchar.h>

HWND MakeSliderC(HWND hParent);
float FirstMarker(HWND hSlider, const NMHDR* pHeader);

HWND MakeSliderC(HWND hParent) {
    const float range[2] = {0.0f, 1.0f};
    HWND hSlider;
    if (!RegisterMarkerSliderClass(NULL))
        return NULL;
    hSlider = CreateWindowEx(0, WC_MARKERSLIDER, _T(""), WS_CHILD | MSS_INTEGERS, 0, 0, 200, 30,
                             hParent, NULL, NULL, NULL);
    SendMessage(hSlider, MSM_SETRANGE, 0, (LPARAM)range);
    return hSlider;
}

float FirstMarker(HWND hSlider, const NMHDR* pHeader) {
    float value = 0.0f;
    if (pHeader->code == MSN_MARKERADDED)
        return ((const NMMARKERSLIDER*)pHeader)->fNewValue;
    SendMessage(hSlider, MSM_GETMARKERS, 1, (LPARAM)&value);
    return value;
}
