// tavrelo::MarkerSlider: a header-only C++ face over the marker slider's
// window class (slider/marker_slider_api.h), for programs of any class
// library and any C++ compiler (C++11 or later).
//
// It holds the window's handle and nothing else: each member sends the
// window one message (or reads or changes its style) and returns the
// answer, so a wrapper over a window made elsewhere (a dialog template,
// CreateWindowEx) works as well as one over a window it made, and any
// number of wrappers may name one window. Copying one copies the handle;
// none destroys its window when it goes (Destroy does, when asked).
//
// It needs nothing but <windows.h> and the C header, and calls only the
// wide Win32 functions, so UNICODE changes nothing in it. The class comes
// from TavreloSlider.dll (its import library, or GetProcAddress) or from the
// static library: register it once with RegisterMarkerSliderClass, then
//
//     tavrelo::MarkerSlider slider;
//     slider.Create(hParent, rc, L"Levels", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, IDC_LEVELS);
//     slider.SetRange(-50.0f, 50.0f);
//     slider.SetMarkerValues({-20.0f, 20.0f});
//
// or, for a slider of a dialog template: tavrelo::MarkerSlider slider =
// GetDlgItem(hDlg, IDC_LEVELS). Results are those of the messages, as
// bool where the message answers TRUE or FALSE; a wrapper without a window
// gets 0 from every message (false, 0, an empty list).
#ifndef TAVRELO_MARKER_SLIDER_HPP
#define TAVRELO_MARKER_SLIDER_HPP

#include "slider/marker_slider_api.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrelo {

class MarkerSlider {
public:
    HWND m_hWnd;

    MarkerSlider(HWND hWnd = NULL) noexcept : m_hWnd(hWnd) {}
    MarkerSlider& operator=(HWND hWnd) noexcept {
        m_hWnd = hWnd;
        return *this;
    }
    operator HWND() const noexcept { return m_hWnd; }

    // ---- The window --------------------------------------------------------

    void Attach(HWND hWnd) noexcept { m_hWnd = hWnd; }
    HWND Detach() noexcept {
        HWND hWnd = m_hWnd;
        m_hWnd = NULL;
        return hWnd;
    }
    bool IsWindow() const noexcept { return m_hWnd != NULL && ::IsWindow(m_hWnd) != FALSE; }
    static const wchar_t* GetWndClassName() noexcept { return WC_MARKERSLIDERW; }

    // Makes a window of the class (CreateWindowExW) and attaches it; NULL,
    // with GetLastError set, when it cannot be made. The window text is the
    // name screen readers give the slider.
    HWND Create(HWND hWndParent, const RECT& rc, const wchar_t* pszName = L"",
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP, DWORD dwExStyle = 0,
                UINT nID = 0) noexcept {
        m_hWnd = ::CreateWindowExW(dwExStyle, WC_MARKERSLIDERW, pszName ? pszName : L"", dwStyle,
                                   rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                   hWndParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                                   ::GetModuleHandleW(NULL), NULL);
        return m_hWnd;
    }
    // Destroys the window and detaches it.
    bool Destroy() noexcept {
        const bool bDone = ::DestroyWindow(m_hWnd) != FALSE;
        if (bDone)
            m_hWnd = NULL;
        return bDone;
    }

    // Any message (a trackbar's TBM_SETTICFREQ, say), sent to the window.
    LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept {
        return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
    }

    // ---- Range, markers, most markers ----------------------------------------

    // MSM_SETRANGE: false, with nothing changed, for a start above the end or
    // a range the axis cannot map. Markers outside the new range go at once.
    bool SetRange(float fMin, float fMax) noexcept {
        const float range[2] = {fMin, fMax};
        return Send(MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range)) != FALSE;
    }
    // MSM_GETRANGE.
    bool GetRange(float& fMin, float& fMax) const noexcept {
        float range[2] = {0.0f, 0.0f};
        if (Send(MSM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)) == FALSE)
            return false;
        fMin = range[0];
        fMax = range[1];
        return true;
    }

    // MSM_SETMARKERS: replaces every marker; the number kept, or -1 (nothing
    // changed) for a NULL table with a count or a negative count.
    int SetMarkerValues(const float* pValues, int nCount) noexcept {
        if (nCount < 0)
            return -1;
        return static_cast<int>(
            Send(MSM_SETMARKERS, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(pValues)));
    }
    int SetMarkerValues(const std::vector<float>& values) noexcept {
        return static_cast<int>(
            Send(MSM_SETMARKERS, values.size(), reinterpret_cast<LPARAM>(values.data())));
    }
    // MSM_GETMARKERS: at most nRoom values into pValues, in list order; the
    // number of markers (more than nRoom when the room was too small).
    int GetMarkers(float* pValues, int nRoom) const noexcept {
        return static_cast<int>(Send(MSM_GETMARKERS, nRoom > 0 ? static_cast<WPARAM>(nRoom) : 0,
                                     reinterpret_cast<LPARAM>(pValues)));
    }
    std::vector<float> GetMarkerValues() const {
        std::vector<float> values;
        for (;;) {
            const int nCount = GetMarkers(values.data(), static_cast<int>(values.size()));
            if (nCount <= static_cast<int>(values.size())) {
                values.resize(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
                return values;
            }
            values.resize(static_cast<std::size_t>(nCount));
        }
    }
    // MSM_GETMARKERCOUNT.
    int GetMarkerCount() const noexcept { return static_cast<int>(Send(MSM_GETMARKERCOUNT)); }

    // MSM_SETMAXMARKERS: the most markers the user may place; false for a
    // negative count.
    bool SetMaxMarkers(int nMost) noexcept {
        return nMost >= 0 && Send(MSM_SETMAXMARKERS, static_cast<WPARAM>(nMost)) != FALSE;
    }
    // MSM_GETMAXMARKERS.
    int GetMaxMarkers() const noexcept { return static_cast<int>(Send(MSM_GETMAXMARKERS)); }

    // ---- Bands, step ---------------------------------------------------------

    // MSM_SETBANDCOLORS: one colour per band from the low end; false, with
    // nothing changed, for a NULL table with a count or a negative count.
    bool SetBandColors(const COLORREF* pColors, int nCount) noexcept {
        return nCount >= 0 && Send(MSM_SETBANDCOLORS, static_cast<WPARAM>(nCount),
                                   reinterpret_cast<LPARAM>(pColors)) != FALSE;
    }
    bool SetBandColors(const std::vector<COLORREF>& colors) noexcept {
        return Send(MSM_SETBANDCOLORS, colors.size(), reinterpret_cast<LPARAM>(colors.data())) !=
               FALSE;
    }

    // MSM_SETSTEP: the snap step (0: none); false for a negative step or one
    // that is not finite.
    bool SetStep(float fStep) noexcept {
        return Send(MSM_SETSTEP, 0, reinterpret_cast<LPARAM>(&fStep)) != FALSE;
    }

    // ---- Modes (the MSS_ style bits) -------------------------------------------

    void SetIntegerMode(bool bIntegers) noexcept { SetStyleBit(MSS_INTEGERS, bIntegers); }
    bool GetIntegerMode() const noexcept { return HasStyleBit(MSS_INTEGERS); }
    void ShowBands(bool bShow) noexcept { SetStyleBit(MSS_BANDS, bShow); }
    bool GetShowBands() const noexcept { return HasStyleBit(MSS_BANDS); }
    void EnableKeyboard(bool bEnable) noexcept { SetStyleBit(MSS_NOKEYBOARD, !bEnable); }
    bool IsKeyboardEnabled() const noexcept { return IsWindow() && !HasStyleBit(MSS_NOKEYBOARD); }
    void SetExactAxis(bool bExact) noexcept { SetStyleBit(MSS_EXACTAXIS, bExact); }
    bool GetExactAxis() const noexcept { return HasStyleBit(MSS_EXACTAXIS); }

    // ---- The name screen readers give it (the window text) -----------------------

    bool SetAccessibleName(const wchar_t* pszName) noexcept {
        return ::SetWindowTextW(m_hWnd, pszName ? pszName : L"") != FALSE;
    }
    std::wstring GetAccessibleName() const {
        const int nLength = ::GetWindowTextLengthW(m_hWnd);
        if (nLength <= 0)
            return std::wstring();
        std::vector<wchar_t> text(static_cast<std::size_t>(nLength) + 1, L'\0');
        const int nRead = ::GetWindowTextW(m_hWnd, text.data(), nLength + 1);
        return std::wstring(text.data(), nRead > 0 ? static_cast<std::size_t>(nRead) : 0);
    }

private:
    bool HasStyleBit(DWORD dwBit) const noexcept {
        return (static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)) & dwBit) != 0;
    }
    // The window reads its styles again on the change (WM_STYLECHANGED).
    void SetStyleBit(DWORD dwBit, bool bOn) noexcept {
        if (!IsWindow())
            return;
        const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
        const LONG_PTR changed =
            bOn ? (style | static_cast<LONG_PTR>(dwBit)) : (style & ~static_cast<LONG_PTR>(dwBit));
        if (changed != style)
            ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, changed);
    }
};

} // namespace tavrelo

#endif // TAVRELO_MARKER_SLIDER_HPP
