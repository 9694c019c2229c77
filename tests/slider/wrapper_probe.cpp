/*
 * Looks past the window messages for the wrapper tests: each reader turns a slider handle into its
 * C++ object through FromWindow and asks that object directly. The pointer is used unchecked, so
 * the handle must belong to a live slider.
 */
#include "tests/slider/wrapper_probe.h"

#include "slider/marker_slider_ctrl.h"

namespace wrapperprobe {

HWND MakeParent() {
    static const wchar_t kClass[] = L"TavreloWrapperHost";
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(NULL);
    // A class brush may be a system colour index plus one; the offset keeps index 0 apart from a
    // NULL brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    ::RegisterClassExW(&wc); // a second time fails harmlessly
    HWND hWnd = ::CreateWindowExW(0, kClass, L"Wrapper host", WS_OVERLAPPEDWINDOW, 100, 100, 320,
                                  120, NULL, NULL, ::GetModuleHandleW(NULL), NULL);
    if (hWnd)
        ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    return hWnd;
}

std::vector<COLORREF> BandColors(HWND hSlider) {
    return CMarkerSliderCtrl::FromWindow(hSlider)->GetBandColors();
}

float Step(HWND hSlider) {
    return CMarkerSliderCtrl::FromWindow(hSlider)->GetStep();
}

bool ObjectMode(HWND hSlider, DWORD dwBit) {
    const CMarkerSliderCtrl* pSlider = CMarkerSliderCtrl::FromWindow(hSlider);
    switch (dwBit) {
    case MSS_INTEGERS:
        return pSlider->GetIntegerMode() != FALSE;
    case MSS_BANDS:
        return pSlider->GetShowBands() != FALSE;
    case MSS_NOKEYBOARD:
        // The bit says "off", so the answer is inverted: an enabled keyboard gives false here.
        return pSlider->IsKeyboardEnabled() == FALSE;
    case MSS_EXACTAXIS:
        return pSlider->GetExactAxis() != FALSE;
    default:
        return false;
    }
}

} // namespace wrapperprobe
