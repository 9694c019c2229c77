#include "app/tavrelo_app.h"

#include "app/tavrelo_dlg.h"

BEGIN_MESSAGE_MAP(CTavreloApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No name of its own: the framework takes the program file's name.
CTavreloApp::CTavreloApp() = default;

CTavreloApp theApp;

BOOL CTavreloApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    // With COM for the slider's accessible object.
    RunMainDialog<CTavreloDlg>();
    return FALSE;
}
