// A host with neither a dialog nor an application object: its own WinMain,
// an ordinary top-level window placed away from the desktop's centre, the
// slider made in it with CreateWindowEx from the window class (the static
// library's registration initialises the common controls; this program
// does not), and two read-only fields: the marker values and the newest
// notification, "added #0 = 12" and the like.
#include "slider/marker_slider_api.h"

#include <ole2.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSliderId = 100;
constexpr int kValuesId = 101;
constexpr int kLastId = 102;
const char kTitle[] = "Window host";

HWND g_hSlider = nullptr;

void ShowValues(HWND hWnd) {
    float values[8] = {};
    const int n = static_cast<int>(
        ::SendMessageA(g_hSlider, MSM_GETMARKERS, 8, reinterpret_cast<LPARAM>(values)));
    std::string text;
    for (int i = 0; i < n && i < 8; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.0f", i > 0 ? ", " : "",
                      static_cast<double>(values[i]));
        text += number;
    }
    ::SetDlgItemTextA(hWnd, kValuesId, text.c_str());
}

void ShowNotification(HWND hWnd, const NMMARKERSLIDER& record) {
    const char* name = "other";
    switch (record.hdr.code) {
    case MSN_MARKERADDED:
        name = "added";
        break;
    case MSN_MARKERDRAGGED:
        name = "dragged";
        break;
    case MSN_MARKERDROPPED:
        name = "dropped";
        break;
    case MSN_MARKERREMOVED:
        name = "removed";
        break;
    case MSN_MARKEREDITED:
        name = "edited";
        break;
    default:
        break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s #%d = %.0f", name, record.iItem,
                  static_cast<double>(record.fNewValue));
    ::SetDlgItemTextA(hWnd, kLastId, text);
    ShowValues(hWnd);
}

HWND MakeChild(HWND hParent, const char* cls, DWORD style, DWORD exStyle, int id, int x, int y,
               int cx, int cy) {
    return ::CreateWindowExA(exStyle, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        g_hSlider = MakeChild(hWnd, WC_MARKERSLIDERA, WS_TABSTOP | MSS_INTEGERS,
                              WS_EX_DLGMODALFRAME, kSliderId, 10, 10, 300, 42);
        if (g_hSlider == nullptr)
            return -1;
        const float range[2] = {0.0f, 50.0f};
        ::SendMessageA(g_hSlider, MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range));
        ::SendMessageA(g_hSlider, MSM_SETMAXMARKERS, 3, 0);
        MakeChild(hWnd, "Edit", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 0, kValuesId, 10, 62, 300,
                  22);
        MakeChild(hWnd, "Edit", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 0, kLastId, 10, 90, 300,
                  22);
        return 0;
    }
    case WM_NOTIFY: {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // The changes only: the ask before one (allowed: 0) and the new
        // current marker are not shown.
        if (pHeader->hwndFrom == g_hSlider && pHeader->code >= MSN_FIRST &&
            pHeader->code <= MSN_BANDCOLORCHANGED)
            ShowNotification(hWnd, *reinterpret_cast<const NMMARKERSLIDER*>(lParam));
        return 0;
    }
    case WM_SETFOCUS:
        // The focus the window gets back (after the value dialog, say) goes
        // on to its slider, as a dialog would do for its control.
        ::SetFocus(g_hSlider);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCmd) {
    const HRESULT hrOle = ::OleInitialize(nullptr);
    if (!RegisterMarkerSliderClass(hInstance))
        return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TavreloWindowHost";
    if (!::RegisterClassA(&wc))
        return 1;
    // Off the desktop's centre, so that a dialog centred over this window
    // and one centred on the desktop are told apart.
    HWND hWnd = ::CreateWindowExA(0, wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW, 420, 300, 340,
                                  160, nullptr, nullptr, hInstance, nullptr);
    if (hWnd == nullptr)
        return 1;
    ::ShowWindow(hWnd, nShowCmd);
    ::UpdateWindow(hWnd);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
    return static_cast<int>(msg.wParam);
}
