/*
 * Moves dialog values between members and controls, one function per kind of value. Each first
 * prepares its control through CDataExchange, which notes it as the place to return to on failure,
 * and then reads or writes by m_bSaveAndValidate. Numbers share ExchangeNumber, where a refused
 * text leads to a message and then to Fail, whose exception ends the whole exchange.
 */
#include "framework/window/ddx.h"

#include "framework/window/app.h"

#include <cfloat>
#include <cstdlib>

namespace {

// The control's whole text, however long.
CString ControlText(HWND hWndCtrl) {
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    return text;
}

void ShowParseError(CDataExchange* pDX, LPCSTR lpszText) {
    ::MessageBoxA(AfxGetSafeHwnd(pDX->m_pDlgWnd), lpszText, AfxGetAppName(),
                  MB_OK | MB_ICONEXCLAMATION);
}

// A number in an edit field: read with parse (a text it refuses is told
// with pszError and fails the exchange) or written as format gives it.
template <class T, class Format>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, bool (*parse)(const char*, T&),
                    LPCTSTR pszError, Format format) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a local so that a refused text leaves the member as it was.
        T read = T();
        if (!parse(ControlText(hWndCtrl), read)) {
            // The message has to come first, since Fail throws and does not return.
            ShowParseError(pDX, pszError);
            pDX->Fail();
        }
        value = read;
    } else {
        ::SetWindowTextA(hWndCtrl, format(value));
    }
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(AfxGetSafeHwnd(m_pDlgWnd), nIDC);
    // Stored even when NULL, so that Fail cannot send the focus to a control prepared earlier.
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears this flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Thrown in either direction. Fields exchanged before the failing one keep their new values;
    // those after it are not reached.
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Exchanges run repeatedly over a dialog's life, and a control already bound must not be
    // subclassed again.
    if (rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl != NULL)
        rControl.SubclassWindow(hWndCtrl);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeNumber(pDX, nIDC, value, &ParseDdxInt, "Please enter an integer.", [](int n) {
        CString text;
        text.Format("%d", n);
        return text;
    });
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    ExchangeNumber(pDX, nIDC, value, &ParseDdxFloat, "Please enter a number.", [](float f) {
        CString text;
        // Six digits hide the float's rounding: 0.1f is 0.10000000149 as a double but prints as
        // "0.1". Larger values lose digits: 1234567 prints as "1.23457e+06".
        text.Format("%.*g", FLT_DIG, static_cast<double>(f));
        return text;
    });
}
