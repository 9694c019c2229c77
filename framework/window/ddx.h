// Dialog data exchange: DoDataExchange moves values between members and
// controls, towards the controls (m_bSaveAndValidate FALSE) or from them
// with validation (TRUE). A value that fails validation is reported to the
// user by the DDX function, the focus goes back to its control (with the
// text selected for an edit field) and Fail() ends the exchange; UpdateData
// then returns FALSE.
#pragma once

#include "framework/core/cstring.h"
#include "framework/core/ddx_parse.h"
#include "framework/window/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control nIDC of the dialog (NULL when there is none), remembered as
    // the one that Fail() gives the focus to.
    HWND PrepareCtrl(int nIDC);
    // Likewise, for an edit field: Fail() also selects all its text.
    HWND PrepareEditCtrl(int nIDC);
    // Focus to the last prepared control, then throws CUserException*.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = NULL;
    BOOL m_bEditLastControl = FALSE;
};

// Binds rControl to control nIDC (subclassing it) on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A check box: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The whole text, either way.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Written "%d"; read with ParseDdxInt, "Please enter an integer." on failure.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Written "%.*g" with 6 significant digits; read with ParseDdxFloat,
// "Please enter a number." on failure.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
