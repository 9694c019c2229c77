/* The marker slider from C: a program with its own WinMain that registers
 * the slider's window class from TavreloSlider.dll, names the class in its
 * dialog template, sets the range, the most markers, the markers and the
 * band colours by messages, switches the bands by the window style, and
 * shows every notification the slider sends. */
#include "slider/marker_slider_api.h"

#include "resource.h"

#include <ole2.h>
#include <stdio.h>
#include <string.h>

#define LOG_LINES 8
#define LOG_LINE_SIZE 64

static const float s_range[2] = {-10.0f, 10.0f};
static const float s_markers[3] = {-5.0f, 0.0f, 5.0f};
static const COLORREF s_bands[5] = {RGB(170, 200, 255), RGB(170, 235, 170), RGB(255, 235, 140),
                                    RGB(255, 190, 150), RGB(220, 180, 240)};

/* What the dialog has been told: the slider's notifications, and anything
 * else that reached the parent from the slider (the trackbar inside it
 * should send nothing of its own). */
static unsigned s_nNotifications;
static unsigned s_nOthers;
static char s_log[LOG_LINES][LOG_LINE_SIZE];
static int s_nLogLines;

static void SetNumber(HWND hDlg, int nID, unsigned n) {
    char text[16];
    snprintf(text, sizeof text, "%u", n);
    SetDlgItemTextA(hDlg, nID, text);
}

/* The markers' values, from the slider itself. */
static void ShowMarkers(HWND hDlg) {
    HWND hSlider = GetDlgItem(hDlg, IDC_SLIDER);
    float values[16];
    char text[16 * 12] = "";
    int nCount = (int)SendMessageA(hSlider, MSM_GETMARKERS, 16, (LPARAM)values);
    int i;
    if (nCount > 16)
        nCount = 16;
    for (i = 0; i < nCount; ++i) {
        size_t nUsed = strlen(text);
        snprintf(text + nUsed, sizeof text - nUsed, "%s%.1f", i > 0 ? ", " : "", values[i]);
    }
    SetDlgItemTextA(hDlg, IDC_VALUES, text);
}

/* The last LOG_LINES lines, newest last. */
static void AddLogLine(HWND hDlg, const char* pszLine) {
    char text[LOG_LINES * (LOG_LINE_SIZE + 2)] = "";
    int i;
    if (s_nLogLines == LOG_LINES) {
        memmove(s_log[0], s_log[1], sizeof s_log[0] * (LOG_LINES - 1));
        --s_nLogLines;
    }
    snprintf(s_log[s_nLogLines++], LOG_LINE_SIZE, "%s", pszLine);
    for (i = 0; i < s_nLogLines; ++i) {
        strcat(text, s_log[i]);
        if (i + 1 < s_nLogLines)
            strcat(text, "\r\n");
    }
    SetDlgItemTextA(hDlg, IDC_LOG, text);
    SendDlgItemMessageA(hDlg, IDC_LOG, EM_LINESCROLL, 0, LOG_LINES);
}

/* The notifications' names, and whether they carry a value from before. */
static const struct {
    UINT code;
    const char* pszName;
    BOOL bFrom;
} s_names[] = {
    {MSN_MARKERADDED, "added", FALSE},    {MSN_MARKERDRAGGED, "dragged", TRUE},
    {MSN_MARKERDROPPED, "dropped", TRUE}, {MSN_MARKERREMOVED, "removed", FALSE},
    {MSN_MARKEREDITED, "edited", TRUE},
};

static void OnSliderNotify(HWND hDlg, const NMMARKERSLIDER* pNotify) {
    char line[LOG_LINE_SIZE];
    size_t i;
    /* The ask before a change (every change allowed: the dialog's result is
     * 0), the new current marker and the ask for a value's text (the
     * slider's own text kept) are the slider's too; the list shows the
     * changes only. */
    if (pNotify->hdr.code == MSN_MARKERCHANGING || pNotify->hdr.code == MSN_CURRENTCHANGED ||
        pNotify->hdr.code == MSN_GETVALUETEXT)
        return;
    snprintf(line, sizeof line, "WM_NOTIFY code %d", (int)pNotify->hdr.code);
    for (i = 0; i < sizeof s_names / sizeof s_names[0]; ++i) {
        if (s_names[i].code != pNotify->hdr.code)
            continue;
        if (s_names[i].bFrom)
            snprintf(line, sizeof line, "%s #%d = %.1f from %.1f", s_names[i].pszName,
                     pNotify->iItem, pNotify->fNewValue, pNotify->fOldValue);
        else
            snprintf(line, sizeof line, "%s #%d = %.1f", s_names[i].pszName, pNotify->iItem,
                     pNotify->fNewValue);
    }
    if (pNotify->hdr.code == MSN_BANDCOLORCHANGED)
        snprintf(line, sizeof line, "band #%d colour %06lX from %06lX", pNotify->iItem,
                 (unsigned long)pNotify->clrNew, (unsigned long)pNotify->clrOld);
    if (pNotify->hdr.code >= MSN_FIRST && pNotify->hdr.code <= MSN_BANDCOLORCHANGED)
        SetNumber(hDlg, IDC_COUNT, ++s_nNotifications);
    else
        SetNumber(hDlg, IDC_OTHERS, ++s_nOthers); /* nothing else should come */
    AddLogLine(hDlg, line);
    ShowMarkers(hDlg);
}

/* The markers as the program starts with them. Set by a message, which
 * sends no notification. */
static void ResetMarkers(HWND hDlg) {
    SendDlgItemMessageA(hDlg, IDC_SLIDER, MSM_SETMARKERS, 3, (LPARAM)s_markers);
    ShowMarkers(hDlg);
}

/* The bands follow the check box, through the slider's style. */
static void ApplyBands(HWND hDlg) {
    HWND hSlider = GetDlgItem(hDlg, IDC_SLIDER);
    LONG_PTR style = GetWindowLongPtrA(hSlider, GWL_STYLE);
    if (IsDlgButtonChecked(hDlg, IDC_BANDS) == BST_CHECKED)
        style |= MSS_BANDS;
    else
        style &= ~(LONG_PTR)MSS_BANDS;
    SetWindowLongPtrA(hSlider, GWL_STYLE, style);
}

static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        HWND hSlider = GetDlgItem(hDlg, IDC_SLIDER);
        SendMessageA(hSlider, MSM_SETRANGE, 0, (LPARAM)s_range);
        SendMessageA(hSlider, MSM_SETMAXMARKERS, 4, 0);
        SendMessageA(hSlider, MSM_SETBANDCOLORS, 5, (LPARAM)s_bands);
        ResetMarkers(hDlg);
        SetNumber(hDlg, IDC_COUNT, 0);
        SetNumber(hDlg, IDC_OTHERS, 0);
        return TRUE;
    }
    case WM_NOTIFY: {
        const NMHDR* pHeader = (const NMHDR*)lParam;
        if (pHeader->idFrom == IDC_SLIDER)
            OnSliderNotify(hDlg, (const NMMARKERSLIDER*)pHeader);
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        /* The slider's trackbar keeps its scroll messages to itself. */
        SetNumber(hDlg, IDC_OTHERS, ++s_nOthers);
        AddLogLine(hDlg, uMsg == WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL");
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_BANDS:
            ApplyBands(hDlg);
            return TRUE;
        case IDC_RESET:
            ResetMarkers(hDlg);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            EndDialog(hDlg, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd) {
    INT_PTR nResult;
    /* Screen readers reach the slider through COM on this thread. */
    const HRESULT hrOle = OleInitialize(NULL);
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nShowCmd;
    if (!RegisterMarkerSliderClass(hInstance)) {
        MessageBoxA(NULL, "The marker slider's window class could not be registered.",
                    "Slider from C", MB_OK | MB_ICONERROR);
        return 1;
    }
    nResult = DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_C_DIALOG), NULL, DialogProc, 0);
    if (SUCCEEDED(hrOle))
        OleUninitialize();
    return nResult == -1 ? 1 : 0;
}
