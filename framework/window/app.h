// The application object and the program's start.
//
// A program defines exactly one global object of a class derived from
// CWinApp. The entry point (in the fw_winmain library, so that test programs
// can have their own main) constructs nothing itself: it initialises the
// common controls, runs the application object's InitInstance and, when that
// returns TRUE, a message loop (Run) until WM_QUIT; then ExitInstance. A
// program that is one modal dialog runs it from InitInstance with
// RunMainDialog, which also starts COM for it.
#pragma once

#include "framework/core/cstring.h"
#include "framework/window/wnd.h"

// The framework's Help command.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// COM (OLE) on this thread for the object's lifetime, when it can be
// started: objects handed to other processes, such as the accessible object
// a screen reader asks a control for, need it. A program runs without it too.
class COleScope {
public:
    COleScope();
    ~COleScope();
    COleScope(const COleScope&) = delete;
    COleScope& operator=(const COleScope&) = delete;

    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted;
};

class CWinApp : public CCmdTarget {
public:
    // lpszAppName NULL: the name is the program file's name without extension.
    explicit CWinApp(LPCSTR lpszAppName = NULL);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    // Both spellings of the <windows.h> names (see CWnd::SendMessageA).
    HICON LoadIconA(UINT nIDResource) const;
    HICON LoadIconW(UINT nIDResource) const { return LoadIconA(nIDResource); }
    HCURSOR LoadCursorA(UINT nIDResource) const;
    HCURSOR LoadCursorW(UINT nIDResource) const { return LoadCursorA(nIDResource); }

    // The Help command: there is no help file; nothing happens.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = NULL;

protected:
    // Kept for the program's sake; the controls look the same without it.
    BOOL Enable3dControlsStatic() { return TRUE; }

    // Runs a TDialog, made here, modally as the main window with COM started
    // around it. The dialog and everything it holds are gone, before COM,
    // when this returns; no main window is left behind. Returns DoModal's
    // result.
    template <class TDialog> INT_PTR RunMainDialog() {
        COleScope ole;
        TDialog dlg;
        m_pMainWnd = &dlg;
        const INT_PTR nResult = dlg.DoModal();
        m_pMainWnd = nullptr;
        return nResult;
    }

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
};

// The one application object (NULL when the program has none, e.g. a test).
CWinApp* AfxGetApp();
// The application's main window (NULL without an application or main window).
CWnd* AfxGetMainWnd();
// The application's name: the program file's name without extension when
// there is no application object.
LPCSTR AfxGetAppName();
// The module this code is linked into, from which its resources come and
// for which its window classes are registered: the program file, or the
// slider's DLL when the framework is linked into that.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
// Hosting of embedded controls is not supported; nothing depends on it.
inline void AfxEnableControlContainer() {}

// Registers (once per distinct set of arguments) a window class with the
// given style, cursor, background brush and icon whose procedure is
// DefWindowProc, and returns its name; the name stays valid until the
// process ends. Throws CResourceException* when registration fails.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0,
                           HICON hIcon = 0);
// Unregisters every class AfxRegisterWndClass registered, with the
// background brushes given to it, for a module that is about to unload (a
// DLL's detach); a class that still has windows stays. The names handed out
// before are no longer valid.
void AfxUnregisterWndClasses();

// The body of the program's entry point (see above).
int AfxWinMain(HINSTANCE hInstance, int nCmdShow);
