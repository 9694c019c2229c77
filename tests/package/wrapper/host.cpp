// A host that knows the slider only by the wrapper (see CMakeLists.txt): the
// class registered from TavreloSlider.dll through its import library, a
// slider made and worked by the wrapper's members, each answer checked.
#include "slider/marker_slider.hpp"

#include <cstdio>
#include <vector>

namespace {

int g_nFailures = 0;

// A failed check is printed and counted, and the run goes on, so later checks still report and
// main can return the number of failures.
void Check(bool bOk, const char* pszWhat) {
    if (!bOk) {
        std::printf("FAIL: %s\n", pszWhat);
        ++g_nFailures;
    }
}

} // namespace

int main() {
    Check(RegisterMarkerSliderClass(NULL) != FALSE, "the class is registered");
    // GetModuleHandleW finds a module that is already loaded and loads nothing itself, so a
    // non-null answer shows the DLL came in with this program.
    Check(::GetModuleHandleW(L"TavreloSlider.dll") != NULL, "the class comes from the DLL");
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(NULL);
    // A class brush may be given as a system colour index plus one; the added one keeps index 0
    // from reading as no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TavreloWrapperHost";
    Check(::RegisterClassExW(&wc) != 0, "the host's class is registered");
    HWND hParent = ::CreateWindowExW(0, L"TavreloWrapperHost", L"Wrapper host",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 120, NULL,
                                     NULL, ::GetModuleHandleW(NULL), NULL);
    Check(hParent != NULL, "the host's window is made");

    tavrelo::MarkerSlider slider;
    const RECT rc = {10, 10, 262, 52};
    Check(slider.Create(hParent, rc, L"Pegel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 7) != NULL,
          "Create");
    Check(::GetDlgCtrlID(slider) == 7, "Create gives the control id");
    Check(slider.SetRange(-10.0f, 10.0f), "SetRange");
    Check(!slider.SetRange(10.0f, -10.0f), "SetRange refuses a start above the end");
    float fMin = 0.0f, fMax = 0.0f;
    // The refused call just before must have changed nothing, so the range is still -10 to 10.
    Check(slider.GetRange(fMin, fMax) && fMin == -10.0f && fMax == 10.0f, "GetRange");
    Check(slider.SetMaxMarkers(3) && slider.GetMaxMarkers() == 3, "SetMaxMarkers, GetMaxMarkers");
    std::vector<float> values;
    values.push_back(5.0f);
    values.push_back(-5.0f);
    values.push_back(20.0f); // outside the range: dropped
    Check(slider.SetMarkerValues(values) == 2, "SetMarkerValues keeps the values in the range");
    Check(slider.GetMarkerCount() == 2, "GetMarkerCount");
    const std::vector<float> kept = slider.GetMarkerValues();
    // The values went in as 5, -5 and come back in ascending order as -5, 5.
    Check(kept.size() == 2 && kept[0] == -5.0f && kept[1] == 5.0f, "GetMarkerValues");
    // The 99 marks the place that must stay untouched: with room for one value the call still
    // answers the full count, 2, and writes only one[0].
    float one[2] = {0.0f, 99.0f};
    Check(slider.GetMarkers(one, 1) == 2 && one[0] == -5.0f && one[1] == 99.0f,
          "GetMarkers into too little room");
    // 0 lands between -5 and 5, hence index 1.
    Check(slider.AddMarker(0.0f) == 1 && slider.GetMarkerCount() == 3, "AddMarker");
    // Order matters here: after index 1 is removed, -5 and 5 are left at indexes 0 and 1, so index
    // 2 is refused.
    Check(slider.RemoveMarkerAt(1) && !slider.RemoveMarkerAt(2) && slider.GetMarkerCount() == 2,
          "RemoveMarkerAt");
    // The marker set becomes the current one.
    Check(slider.SetMarkerValue(0, 7.0f) == 1 && slider.GetCurrentMarker() == 1,
          "SetMarkerValue, GetCurrentMarker");
    Check(slider.SetCurrentMarker(0) && slider.GetCurrentMarker() == 0, "SetCurrentMarker");
    const COLORREF colors[2] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    // The second call, a count of 2 with no table, must be refused and leave the two colours just
    // set, which the next check reads back.
    Check(slider.SetBandColors(colors, 2) && !slider.SetBandColors(NULL, 2), "SetBandColors");
    const std::vector<COLORREF> bands = slider.GetBandColors();
    Check(bands.size() == 2 && bands[0] == RGB(255, 0, 0) && bands[1] == RGB(0, 0, 255),
          "GetBandColors");
    Check(slider.SetStep(0.5f) && !slider.SetStep(-1.0f) && slider.GetStep() == 0.5f,
          "SetStep, GetStep");
    int nMinPixel = 0, nMaxPixel = 0;
    Check(slider.GetAxis(nMinPixel, nMaxPixel) && nMinPixel < nMaxPixel &&
              slider.ValueToAxisPixel(-10.0f) == nMinPixel,
          "GetAxis, ValueToAxisPixel");
    slider.ShowBands(true);
    Check(slider.GetShowBands(), "ShowBands, GetShowBands");
    slider.SetIntegerMode(true);
    Check(slider.GetIntegerMode(), "SetIntegerMode, GetIntegerMode");
    Check(slider.SetAccessibleName(L"Pegel \u2603") &&
              slider.GetAccessibleName() == L"Pegel \u2603",
          "SetAccessibleName, GetAccessibleName");

    // The handle is copied first because Destroy clears m_hWnd, and IsWindow needs the old value
    // to show that the window is gone.
    HWND hSlider = slider;
    Check(slider.Destroy() && !::IsWindow(hSlider) && slider.m_hWnd == NULL, "Destroy");
    ::DestroyWindow(hParent);
    // The standard's year is cut out of __cplusplus: 201703 / 100 is 2017, and 2017 % 100 is 17.
    std::printf("%s, C++%ld: %d failure(s)\n",
#ifdef UNICODE
                "UNICODE",
#else
                "ANSI",
#endif
                static_cast<long>(__cplusplus / 100 % 100), g_nFailures);
    // The failure count is the exit code, so zero means success.
    return g_nFailures;
}
