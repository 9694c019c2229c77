#include "app/tavrelo_app.h"

#include "app/tavrelo_dlg.h"

#include <ole2.h>

BEGIN_MESSAGE_MAP(CTavreloApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No name of its own: the framework takes the program file's name.
CTavreloApp::CTavreloApp() = default;

CTavreloApp theApp;

BOOL CTavreloApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    // COM for the slider's accessible object, which screen readers reach
    // through it; the program runs without it too.
    const HRESULT hrOle = ::OleInitialize(nullptr);
    {
        CTavreloDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        // The dialog object ends here; leave no pointer to it behind.
        m_pMainWnd = nullptr;
    }
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
    return FALSE;
}
