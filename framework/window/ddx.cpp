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

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(AfxGetSafeHwnd(m_pDlgWnd), nIDC);
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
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
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate) {
        int nRead = 0;
        if (!ParseDdxInt(ControlText(hWndCtrl), nRead)) {
            ShowParseError(pDX, "Please enter an integer.");
            pDX->Fail();
        }
        value = nRead;
    } else {
        CString text;
        text.Format("%d", value);
        ::SetWindowTextA(hWndCtrl, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == NULL)
        return;
    if (pDX->m_bSaveAndValidate) {
        float fRead = 0.0f;
        if (!ParseDdxFloat(ControlText(hWndCtrl), fRead)) {
            ShowParseError(pDX, "Please enter a number.");
            pDX->Fail();
        }
        value = fRead;
    } else {
        CString text;
        text.Format("%.*g", FLT_DIG, static_cast<double>(value));
        ::SetWindowTextA(hWndCtrl, text);
    }
}
