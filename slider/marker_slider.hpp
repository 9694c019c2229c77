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

    // ---- Single markers, the current marker, the settings read back ----------

    // MSM_ADDMARKER: the new marker's index in list order, or -1 (outside
    // the range, the most markers placed).
    int AddMarker(float fValue) noexcept {
        if (!IsWindow())
            return -1;
        return static_cast<int>(Send(MSM_ADDMARKER, 0, reinterpret_cast<LPARAM>(&fValue)));
    }
    // MSM_REMOVEMARKER: false for no such marker.
    bool RemoveMarkerAt(int nIndex) noexcept {
        return nIndex >= 0 && Send(MSM_REMOVEMARKER, static_cast<WPARAM>(nIndex)) != FALSE;
    }
    // MSM_SETMARKER: the marker's new index in list order (now the current
    // marker), or -1 (no such marker, outside the range, during a press or
    // a dialog of the slider).
    int SetMarkerValue(int nIndex, float fValue) noexcept {
        if (nIndex < 0 || !IsWindow())
            return -1;
        return static_cast<int>(
            Send(MSM_SETMARKER, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&fValue)));
    }
    // MSM_GETCURRENT: the current marker's index, or -1.
    int GetCurrentMarker() const noexcept {
        return IsWindow() ? static_cast<int>(Send(MSM_GETCURRENT)) : -1;
    }
    // MSM_SETCURRENT: false for no such marker.
    bool SetCurrentMarker(int nIndex) noexcept {
        return nIndex >= 0 && Send(MSM_SETCURRENT, static_cast<WPARAM>(nIndex)) != FALSE;
    }
    // MSM_GETBANDCOLORS: every colour set, from the low band.
    std::vector<COLORREF> GetBandColors() const {
        std::vector<COLORREF> colors;
        for (;;) {
            const LRESULT n = Send(MSM_GETBANDCOLORS, colors.size(),
                                   reinterpret_cast<LPARAM>(colors.empty() ? NULL : colors.data()));
            if (n <= 0) {
                colors.clear();
                return colors;
            }
            if (static_cast<std::size_t>(n) <= colors.size()) {
                colors.resize(static_cast<std::size_t>(n));
                return colors;
            }
            colors.resize(static_cast<std::size_t>(n));
        }
    }
    // MSM_GETSTEP: the snap step (0: none).
    float GetStep() const noexcept {
        float fStep = 0.0f;
        return Send(MSM_GETSTEP, 0, reinterpret_cast<LPARAM>(&fStep)) ? fStep : 0.0f;
    }
    // MSM_GETMODES: the MSS_ bits of the modes in force.
    DWORD GetModes() const noexcept { return static_cast<DWORD>(Send(MSM_GETMODES)); }

    // ---- Geometry: client coordinates, pixels along the value axis ----------------

    // MSM_HITTEST: fills info (pt set by the caller) and returns the marker
    // under it, or -1.
    int HitTest(MSHITTESTINFO& info) const noexcept {
        info.iMarker = -1;
        info.iBand = -1;
        info.flags = MSHT_NOWHERE;
        return IsWindow() ? static_cast<int>(Send(MSM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)))
                          : -1;
    }
    // MSM_GETMARKERRECT: the box of the marker's shape; false for no such marker.
    bool GetMarkerRect(int nIndex, RECT& rc) const noexcept {
        return nIndex >= 0 && Send(MSM_GETMARKERRECT, static_cast<WPARAM>(nIndex),
                                   reinterpret_cast<LPARAM>(&rc)) != FALSE;
    }
    // MSM_GETAXIS: min's pixel and max's.
    bool GetAxis(int& nFirst, int& nLast) const noexcept {
        int ends[2] = {0, 0};
        if (Send(MSM_GETAXIS, 0, reinterpret_cast<LPARAM>(ends)) == FALSE)
            return false;
        nFirst = ends[0];
        nLast = ends[1];
        return true;
    }
    // MSM_VALUETOPIXEL: the value's pixel along the axis.
    int ValueToAxisPixel(float fValue) const noexcept {
        return static_cast<int>(Send(MSM_VALUETOPIXEL, 0, reinterpret_cast<LPARAM>(&fValue)));
    }
    // MSM_PIXELTOVALUE: the value a click at that pixel places.
    float AxisPixelToValue(int nPixel) const noexcept {
        float fValue = 0.0f;
        Send(MSM_PIXELTOVALUE, static_cast<WPARAM>(static_cast<UINT>(nPixel)),
             reinterpret_cast<LPARAM>(&fValue));
        return fValue;
    }

    // ---- The scale's ticks, the value texts, the label font ------------------------

    // MSM_SETTICSTEP: ticks every fStep value units (0: TBM_SETTICFREQ's);
    // false for a negative step or one that is not finite.
    bool SetTickStep(float fStep) noexcept {
        return Send(MSM_SETTICSTEP, 0, reinterpret_cast<LPARAM>(&fStep)) != FALSE;
    }
    // MSM_GETTICSTEP.
    float GetTickStep() const noexcept {
        float fStep = 0.0f;
        return Send(MSM_GETTICSTEP, 0, reinterpret_cast<LPARAM>(&fStep)) ? fStep : 0.0f;
    }
    // MSM_SETDECIMALS: 0 to 9 decimals of every value text; false beyond.
    bool SetDecimals(int nDecimals) noexcept {
        return nDecimals >= 0 && Send(MSM_SETDECIMALS, static_cast<WPARAM>(nDecimals)) != FALSE;
    }
    // MSM_GETDECIMALS: those in force (0 in integer mode).
    int GetDecimals() const noexcept { return static_cast<int>(Send(MSM_GETDECIMALS)); }
    // WM_SETFONT: the labels' font (NULL: the slider's own), repainted at
    // once with bRedraw; the slider never deletes it.
    void SetFont(HFONT hFont, bool bRedraw = true) noexcept {
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw ? TRUE : FALSE, 0));
    }
    // WM_GETFONT: the font set, or NULL.
    HFONT GetFont() const noexcept { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

    // ---- The least distance between neighbours --------------------------------

    // MSM_SETMINDISTANCE: 0 keeps none; false for a negative distance or one
    // that is not finite.
    bool SetMinDistance(float fDistance) noexcept {
        return Send(MSM_SETMINDISTANCE, 0, reinterpret_cast<LPARAM>(&fDistance)) != FALSE;
    }
    // MSM_GETMINDISTANCE: 0 when it cannot be read.
    float GetMinDistance() const noexcept {
        float fDistance = 0.0f;
        return Send(MSM_GETMINDISTANCE, 0, reinterpret_cast<LPARAM>(&fDistance)) ? fDistance : 0.0f;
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

// A handler of MSN_GETVALUETEXT writes its text into the record with this:
// cut to what the record holds and NUL-terminated (NULL leaves the slider's).
inline void SetValueText(NMMARKERSLIDERTEXT& rec, const wchar_t* pszText) noexcept {
    if (!pszText)
        return;
    const std::size_t nRoom = sizeof rec.szText / sizeof rec.szText[0];
    std::size_t n = 0;
    for (; n + 1 < nRoom && pszText[n] != L'\0'; ++n)
        rec.szText[n] = pszText[n];
    rec.szText[n] = L'\0';
}

} // namespace tavrelo

#endif // TAVRELO_MARKER_SLIDER_HPP
