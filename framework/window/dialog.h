// Dialog boxes from dialog template resources, modal (DoModal) or modeless
// (Create). The dialog window's messages go through the object's message
// map like any permanent window; commands IDOK and IDCANCEL go to the
// virtual OnOK and OnCancel, other BN_CLICKED commands through the map.
//
// A template placed at (0, 0) without DS_ABSALIGN, DS_CENTER or
// DS_CENTERMOUSE is centred when it opens: over its owner, or over the work
// area when it has none. A modal dialog is owned by the top-level window of
// its parent (a control's dialog by the window the control is on), or
// without a parent by the application's main window when that has a window;
// the owner is disabled while the dialog is up.
#pragma once

#include "framework/window/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    // A modeless dialog still open is destroyed with the object.
    ~CDialog() override;

    // Runs the dialog modally: IDOK, IDCANCEL (or the EndDialog value), or -1
    // when the template cannot be loaded or the dialog not created.
    virtual INT_PTR DoModal();
    // Opens the dialog modeless from template nIDTemplate; FALSE on failure.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);

    // Modal: ends the dialog's loop with nResult. Modeless: remembers nResult
    // and destroys the window.
    void EndDialog(int nResult);
    // The value given to the last EndDialog (0 before the first).
    int GetResult() const { return m_nModalResult; }

    // Runs UpdateData(FALSE); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), and EndDialog(IDOK) only when that succeeds.
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

    // TRUE when the template asks for the framework's centring (see above).
    // The template bytes are parsed with their size, standard or extended form.
    static bool TemplateWantsCentring(const void* pTemplate, size_t nSize);

protected:
    BOOL OnCmdMsg(UINT nID, int nCode) override;

    UINT m_nIDHelp;
    UINT m_nIDTemplate;
    // The parent: an object of the caller's, read when the dialog opens, or
    // the handle of a temporary view (FromHandle), which would not outlive
    // its window while the dialog object may.
    CWnd* m_pParentWnd = nullptr;
    HWND m_hWndParent = NULL;
    void SetParentWnd(CWnd* pParentWnd);
    HWND GetParentHwnd() const;

    DECLARE_MESSAGE_MAP()

    int m_nModalResult = 0;

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Finds the template in the resources; NULL when there is none.
    const void* LoadTemplate(UINT nIDTemplate, size_t* pSize) const;
    HWND OwnerForModal() const;

protected:
    // The owner of a modal dialog or common dialog of parent hWndParent, as
    // above; NULL when there is none.
    static HWND ModalOwner(HWND hWndParent, const CWnd* pDialog);
    void HandleInitDialog();

    BOOL m_nInitResult = TRUE;
    bool m_bModal = false;
    bool m_bAutoCenter = false;
};

// The dialog procedure of framework dialogs: WM_INITDIALOG runs the
// centring and OnInitDialog; everything else is left to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
