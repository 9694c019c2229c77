// A C++ host with the variant's settings (see CMakeLists.txt): the slider's
// object has the layout the library made, and the face calls, the inline
// ones among them and those named as <windows.h> names its functions
// (SendMessage, SetWindowText, DefWindowProc, ...), link and work on a
// real window. Prints each failure; the exit code is their number.
#include "layout.h"

#include <commctrl.h>
#include <tchar.h>

#include <cstdio>
#include <vector>

namespace {

// A tag with internal linkage makes Layout<HostUnit> this unit's own function; with a tag shared
// by both units the linker could keep one copy, and the comparison would then measure one view
// against itself.
struct HostUnit {};

int g_nFailures = 0;

// A failure is only counted and the run goes on, so one early failure, such as a window not made,
// can bring on later ones.
void Check(bool bOk, const char* pszWhat) {
    if (!bOk) {
        std::printf("FAIL: %s\n", pszWhat);
        ++g_nFailures;
    }
}

// A host's own class over the slider, calling the protected face.
class CHostSlider : public CMarkerSliderCtrl {
public:
    // Goes straight to the default processing, past the slider's own message handling, so the
    // answer is the position the trackbar itself holds.
    LRESULT TrackbarPos() { return DefWindowProc(TBM_GETPOS, 0, 0); }
};

std::vector<float> Markers(const CMarkerSliderCtrl& slider) {
    return slider.GetMarkerValues();
}

// Both messages are sent, not posted, so the key has been handled on return. The key-up value has
// bits 30 and 31 set (key was down, now released) and a repeat count of 1.
void Key(CMarkerSliderCtrl& slider, UINT vk) {
    slider.SendMessage(WM_KEYDOWN, vk, 1);
    slider.SendMessage(WM_KEYUP, vk, 0xC0000001);
}

// Takes what is queued and returns once the queue is empty, where GetMessage would wait for more.
void Pump() {
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace

int main() {
    Check(RegisterMarkerSliderClass(NULL) != FALSE, "the class is registered");
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from
    // a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = _T("TavreloAbiHost");
    Check(::RegisterClassEx(&wc) != 0, "the host's class is registered");
    HWND hParent =
        ::CreateWindowEx(0, _T("TavreloAbiHost"), _T("ABI host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         100, 100, 320, 120, NULL, NULL, ::GetModuleHandle(NULL), NULL);
    Check(hParent != NULL, "the host's window is made");

    auto* pSlider = new CHostSlider;
    CHostSlider& slider = *pSlider;
    const std::vector<LayoutEntry> host = SliderLayout::Layout<HostUnit>(slider);
    const std::vector<LayoutEntry> library = ReferenceLayout(slider);
    Check(host.size() == library.size(), "both units measure the same entries");
    // Entries are paired by position. Stopping at the shorter list keeps the reads in bounds when
    // the sizes differ, which the check above has already counted.
    for (std::size_t i = 0; i < host.size() && i < library.size(); ++i) {
        if (host[i].value != library[i].value) {
            std::printf("FAIL: %s is %ld here, %ld in the library\n", host[i].name.c_str(),
                        static_cast<long>(host[i].value), static_cast<long>(library[i].value));
            ++g_nFailures;
        }
    }

    // For a child window the menu argument carries the control's id, here 7.
    Check(slider.CreateEx(0, WC_MARKERSLIDERA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 252,
                          42, hParent, reinterpret_cast<HMENU>(7)) != FALSE,
          "the slider is made");
    Check(slider.SetRange(0.0f, 100.0f) != FALSE, "SetRange");
    Check(slider.SetMaxMarkers(5) != FALSE && slider.GetMaxMarkers() == 5, "SetMaxMarkers");
    const float values[2] = {20.0f, 50.0f};
    Check(slider.SetMarkerValues(values, 2) == 2, "SetMarkerValues");
    Check(slider.SetCurrentMarker(0) != FALSE, "SetCurrentMarker");
    Check(slider.GetMinRange() == 0.0f && slider.GetMaxRange() == 100.0f,
          "GetMinRange, GetMaxRange");
    ::SetForegroundWindow(hParent);
    slider.SetFocus();
    // Messages queued by showing and activating the windows are handled before the focus is
    // tested.
    Pump();
    Check(::GetFocus() == slider.m_hWnd, "the slider has the focus");

    // Off: the keys go to the trackbar, and the switch stays off.
    slider.EnableKeyboard(FALSE);
    Check(slider.IsKeyboardEnabled() == FALSE, "IsKeyboardEnabled after EnableKeyboard(FALSE)");
    Key(slider, VK_RIGHT);
    Key(slider, VK_HOME);
    Check(Markers(slider) == std::vector<float>({20.0f, 50.0f}), "no key moves a marker while off");
    Check(slider.IsKeyboardEnabled() == FALSE, "IsKeyboardEnabled stays off after keys");
    // On: Right moves the current marker.
    slider.EnableKeyboard(TRUE);
    Check(slider.IsKeyboardEnabled() == TRUE, "IsKeyboardEnabled after EnableKeyboard(TRUE)");
    Key(slider, VK_RIGHT);
    const std::vector<float> moved = Markers(slider);
    // Only a rise above 20 is asked for, so the check does not depend on the size of a key step.
    Check(moved.size() == 2 && moved[0] > 20.0f && moved[1] == 50.0f, "Right moves the marker");

    // The members named as <windows.h> names its functions.
    slider.SendMessage(TBM_SETTICFREQ, 10, 0); // the reference's own line
    Check(slider.SendMessage(MSM_GETMARKERCOUNT) == 2, "SendMessage reaches the slider");
    // WM_NULL does nothing when handled, so this tests the queueing alone.
    Check(slider.PostMessage(WM_NULL) != FALSE, "PostMessage");
    slider.SendMessage(TBM_SETPOS, TRUE, 40);
    Check(slider.TrackbarPos() == 40, "DefWindowProc reaches the trackbar");
    slider.SetWindowText(_T("Pegel"));
    CString strText;
    slider.GetWindowText(strText);
    Check(strText == "Pegel" && slider.GetWindowTextLength() == 5, "SetWindowText, GetWindowText");
    TCHAR szText[16] = {};
    // The size 16 counts the terminating null, the returned 5 does not.
    Check(slider.GetWindowText(szText, 16) == 5 && szText[0] == _T('P'),
          "GetWindowText into the host's own buffer");
    Check(::IsWindowUnicode(slider.m_hWnd) != FALSE, "the slider's window is Unicode");

    // The rest of the face, inline getters among them.
    slider.SetIntegerMode(TRUE);
    Check(slider.GetIntegerMode() == TRUE, "SetIntegerMode, GetIntegerMode");
    slider.ShowBands(TRUE);
    Check(slider.GetShowBands() == TRUE, "ShowBands, GetShowBands");
    slider.SetExactAxis(TRUE);
    Check(slider.GetExactAxis() == TRUE, "SetExactAxis, GetExactAxis");
    Check(slider.SetStep(0.5f) && slider.GetStep() == 0.5f, "SetStep, GetStep");
    // Relies on integer mode having been switched on above; with one decimal the text would be
    // "2.0".
    Check(slider.FormatValue(2.0f) == "2", "FormatValue in integer mode");
    // The flag is cleared by hand, and UpdateWindow paints before it returns, so finding it true
    // again shows that the paint did the layout.
    slider.m_bLayoutValid = false;
    slider.Invalidate();
    slider.UpdateWindow();
    Check(slider.m_bLayoutValid, "a paint lays out (m_bLayoutValid)");
    slider.SetAccessibleName(L"Pegel \u2603");
    Check(slider.GetAccessibleNameW() == L"Pegel \u2603", "SetAccessibleName with wide text");

    // The window goes first, while the C++ object still exists to receive its last messages; the
    // object is deleted after that.
    slider.DestroyWindow();
    delete pSlider;
    ::DestroyWindow(hParent);
    std::printf("%s: %d failure(s)\n",
#ifdef UNICODE
                "UNICODE"
#else
                "ANSI"
#endif
                ,
                g_nFailures);
    return g_nFailures;
}
