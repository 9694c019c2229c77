// Levels: three vertical level sliders, max at the top, made and worked
// through the header-only wrapper over the slider's window class, with the
// class taken from TavreloSlider.dll. Each slider marks a span of levels in
// dB with two markers kept at least 6 dB apart; the line under it shows the
// span in dB. The wheel moves the current marker of the focused slider. The third
// slider stands in a group laid out right to left, as in a host whose
// language reads so. "Copy picture" puts the sliders, as each prints
// itself, on the clipboard.
#include "resource.h"

#include "slider/marker_slider.hpp"

#include <commctrl.h>
#include <ole2.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

const float kLevelRange[2] = {-48.0f, 12.0f}; // dB
const float kLeastDistance = 6.0f;            // dB between the two markers of a span

struct Channel {
    int nSliderID;
    int nTextID;
    float fFloor; // the span to begin with, dB
    float fCeiling;
    DWORD dwExStyle;
    RECT rcDialogUnits; // where the slider goes, in dialog units
};

const Channel kChannels[] = {
    {IDC_LEVEL_LOW, IDC_TEXT_LOW, -30.0f, -6.0f, 0, {8, 20, 84, 152}},
    {IDC_LEVEL_MID, IDC_TEXT_MID, -24.0f, 0.0f, 0, {90, 20, 166, 152}},
    // In the group laid out right to left: the slider mirrored with it.
    {IDC_LEVEL_HIGH, IDC_TEXT_HIGH, -18.0f, 6.0f, WS_EX_LAYOUTRTL, {174, 20, 250, 152}},
};

// Below the span, the span, above it.
const COLORREF kBands[] = {RGB(200, 200, 200), RGB(150, 220, 150), RGB(250, 160, 140)};

// A level in the host's unit: whole dB, halves away from zero, a sign on
// levels above 0 ("-3 dB", "0 dB", "+6 dB").
std::wstring LevelText(float fValue) {
    const long nLevel = std::lround(fValue);
    wchar_t szText[32];
    std::swprintf(szText, 32, nLevel > 0 ? L"+%ld dB" : L"%ld dB", nLevel);
    return szText;
}

// The line under a slider: its span, from the slider itself.
void ShowSpan(HWND hDlg, const Channel& channel) {
    const tavrelo::MarkerSlider slider = ::GetDlgItem(hDlg, channel.nSliderID);
    const std::vector<float> values = slider.GetMarkerValues();
    std::wstring text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? L" to " : L"") + LevelText(values[i]);
    ::SetDlgItemTextW(hDlg, channel.nTextID, text.c_str());
}

const Channel* ChannelOf(UINT_PTR nID) {
    for (const Channel& channel : kChannels)
        if (static_cast<UINT_PTR>(channel.nSliderID) == nID)
            return &channel;
    return nullptr;
}

bool MakeSliders(HWND hDlg) {
    for (const Channel& channel : kChannels) {
        const int nNameID = channel.nSliderID - IDC_LEVEL_LOW + IDC_NAME_LOW;
        RECT rc = channel.rcDialogUnits;
        ::MapDialogRect(hDlg, &rc);
        tavrelo::MarkerSlider slider;
        // TBS_VERT | TBS_REVERSED: the axis along the height, max at the top.
        if (!slider.Create(hDlg, rc, L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_REVERSED |
                               MSS_INTEGERS | MSS_BANDS,
                           channel.dwExStyle, static_cast<UINT>(channel.nSliderID)))
            return false;
        // In the tab order after its column's name, which is also the name
        // screen readers give it.
        ::SetWindowPos(slider, ::GetDlgItem(hDlg, nNameID), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        wchar_t szName[32] = {};
        ::GetDlgItemTextW(hDlg, nNameID, szName, 32);
        slider.SetAccessibleName(szName);
        slider.SetFont(reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0)));

        slider.SetRange(kLevelRange[0], kLevelRange[1]);
        slider.SetStep(1.0f);
        slider.Send(TBM_SETTICFREQ, 10); // a tick every 6 dB
        slider.SetMinDistance(kLeastDistance);
        slider.SetMaxMarkers(2);
        slider.SetBandColors(kBands, 3);
        slider.SetMarkerValues({channel.fFloor, channel.fCeiling});
        slider.SetCurrentMarker(1); // the keys and the wheel work on the ceiling
        ShowSpan(hDlg, channel);
    }
    return true;
}

// The sliders, each as it prints itself (PrintWindow), where they stand in
// the dialog's client area, on the face colour; as a bitmap on the clipboard.
void CopyPicture(HWND hDlg) {
    RECT rcClient;
    ::GetClientRect(hDlg, &rcClient);
    HDC hScreen = ::GetDC(hDlg);
    HDC hPicture = ::CreateCompatibleDC(hScreen);
    HDC hPart = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcClient.right, rcClient.bottom);
    if (hPicture && hPart && hBitmap) {
        HGDIOBJ hOld = ::SelectObject(hPicture, hBitmap);
        ::FillRect(hPicture, &rcClient, ::GetSysColorBrush(COLOR_BTNFACE));
        for (const Channel& channel : kChannels) {
            HWND hSlider = ::GetDlgItem(hDlg, channel.nSliderID);
            RECT rc;
            ::GetWindowRect(hSlider, &rc);
            ::MapWindowPoints(NULL, hDlg, reinterpret_cast<POINT*>(&rc), 2);
            if (rc.left > rc.right) // mirrored: left and right trade places
                std::swap(rc.left, rc.right);
            HBITMAP hPartBitmap =
                ::CreateCompatibleBitmap(hScreen, rc.right - rc.left, rc.bottom - rc.top);
            if (!hPartBitmap)
                continue;
            HGDIOBJ hOldPart = ::SelectObject(hPart, hPartBitmap);
            ::PrintWindow(hSlider, hPart, 0);
            ::BitBlt(hPicture, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hPart, 0, 0,
                     SRCCOPY);
            ::SelectObject(hPart, hOldPart);
            ::DeleteObject(hPartBitmap);
        }
        ::SelectObject(hPicture, hOld);
        if (::OpenClipboard(hDlg)) {
            ::EmptyClipboard();
            if (::SetClipboardData(CF_BITMAP, hBitmap))
                hBitmap = NULL; // the clipboard's now
            ::CloseClipboard();
        }
    }
    if (hBitmap)
        ::DeleteObject(hBitmap);
    if (hPart)
        ::DeleteDC(hPart);
    if (hPicture)
        ::DeleteDC(hPicture);
    ::ReleaseDC(hDlg, hScreen);
}

// A notification of a slider; the result goes back through DWLP_MSGRESULT.
// The slider asks for every value's text (labels, tip, screen readers):
// the level in dB.
LRESULT OnSliderNotify(HWND hDlg, const Channel& channel, NMHDR* pHeader) {
    if (pHeader->code == MSN_GETVALUETEXT) {
        auto* pText = reinterpret_cast<NMMARKERSLIDERTEXT*>(pHeader);
        tavrelo::SetValueText(*pText, LevelText(pText->fValue).c_str());
    } else if (pHeader->code >= MSN_MARKERADDED && pHeader->code <= MSN_MARKEREDITED) {
        ShowSpan(hDlg, channel);
    }
    return 0;
}

INT_PTR CALLBACK DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        if (!MakeSliders(hDlg)) {
            ::MessageBoxW(hDlg, L"The level sliders could not be made.", L"Levels",
                          MB_OK | MB_ICONERROR);
            ::EndDialog(hDlg, -1);
        }
        return TRUE;
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        const Channel* pChannel = ChannelOf(pHeader->idFrom);
        if (!pChannel)
            return FALSE;
        ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, OnSliderNotify(hDlg, *pChannel, pHeader));
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_COPY:
            CopyPicture(hDlg);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            ::EndDialog(hDlg, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    // Screen readers reach the sliders through COM on this thread.
    const HRESULT hrOle = ::OleInitialize(NULL);
    if (!RegisterMarkerSliderClass(hInstance)) {
        ::MessageBoxW(NULL, L"The marker slider's window class could not be registered.", L"Levels",
                      MB_OK | MB_ICONERROR);
        return 1;
    }
    const INT_PTR nResult =
        ::DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_LEVELS), NULL, &DialogProc, 0);
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
    return nResult == -1 ? 1 : 0;
}
