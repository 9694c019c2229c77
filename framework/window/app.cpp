#include "framework/window/app.h"

#include <commctrl.h>
#include <ole2.h>

#include <map>
#include <mutex>
#include <tuple>

// The linker's symbol at the start of the module this code is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

CWinApp* g_pApp = nullptr;

// A module's handle is its load address, so inside a DLL this gives the DLL, where
// GetModuleHandle(NULL) would give the program file.
HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The program file's name without directory and extension.
CString ModuleBaseName() {
    char path[MAX_PATH + 1] = {};
    DWORD n = ::GetModuleFileNameA(NULL, path, MAX_PATH);
    CString name(path, static_cast<int>(n));
    // For "C:\a\my.app.exe" nSlash is 4, the name becomes "my.app.exe", its last dot is at 6 and
    // "my.app" remains.
    int nSlash = name.ReverseFind('\\');
    if (name.ReverseFind('/') > nSlash)
        nSlash = name.ReverseFind('/');
    name = name.Mid(nSlash + 1);
    int nDot = name.ReverseFind('.');
    if (nDot > 0)
        name = name.Left(nDot);
    return name;
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) {
    m_strAppName = lpszAppName != nullptr ? CString(lpszAppName) : ModuleBaseName();
    m_pszAppName = m_strAppName;
    m_hInstance = ::GetModuleHandleA(NULL);
    // The program has one application object.
    if (g_pApp == nullptr)
        g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

// SUCCEEDED also accepts S_FALSE (already initialised on this thread), which needs its own
// OleUninitialize as well.
COleScope::COleScope() : m_bStarted(SUCCEEDED(::OleInitialize(nullptr))) {}

COleScope::~COleScope() {
    if (m_bStarted)
        ::OleUninitialize();
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG msg;
    BOOL bRet;
    while ((bRet = ::GetMessageA(&msg, NULL, 0, 0)) != 0) {
        // GetMessage returns -1 on an error, which a plain non-zero test would take for a message
        // and dispatch.
        if (bRet == -1)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIconA(UINT nIDResource) const {
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadCursorA(UINT nIDResource) const {
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName() {
    if (g_pApp != nullptr)
        return g_pApp->m_pszAppName;
    static const CString s_strName = ModuleBaseName();
    return s_strName;
}

HINSTANCE AfxGetResourceHandle() {
    return ThisModule();
}

HINSTANCE AfxGetInstanceHandle() {
    return ThisModule();
}

namespace {
// The classes AfxRegisterWndClass registered, one per distinct set of
// arguments; the names live in the map until the process ends or the
// module unloads (AfxUnregisterWndClasses).
using WndClassKey = std::tuple<UINT, HCURSOR, HBRUSH, HICON>;
std::map<WndClassKey, CString>& RegisteredClasses() {
    static std::map<WndClassKey, CString> map;
    return map;
}
// Guards RegisteredClasses: threads of the process register at once.
std::mutex& RegisteredClassesLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // For every thread of the process: a name handed out stays where it is.
    std::lock_guard<std::mutex> lock(RegisteredClassesLock());
    auto& s_classes = RegisteredClasses();
    auto key = std::make_tuple(nClassStyle, hCursor, hbrBackground, hIcon);
    auto it = s_classes.find(key);
    if (it != s_classes.end())
        return it->second;

    HINSTANCE hInst = AfxGetInstanceHandle();
    CString name;
    name.Format("FwWnd:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                static_cast<void*>(hIcon));
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInst, name, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        if (::RegisterClassA(&wc) == 0)
            AfxThrowResourceException();
    }
    return s_classes.emplace(key, name).first->second;
}

void AfxUnregisterWndClasses() {
    std::lock_guard<std::mutex> lock(RegisteredClassesLock());
    HINSTANCE hInst = AfxGetInstanceHandle();
    for (const auto& [key, name] : RegisteredClasses()) {
        if (!::UnregisterClassA(name, hInst))
            continue; // windows of it are left: the class and its brush stay
        // A brush given as the background belongs to the class; a system
        // colour index (COLOR_x + 1) is no object.
        HBRUSH hbr = std::get<2>(key);
        if (reinterpret_cast<UINT_PTR>(hbr) > COLOR_MENUBAR + 1 &&
            ::GetObjectType(hbr) == OBJ_BRUSH)
            ::DeleteObject(hbr);
    }
    RegisteredClasses().clear();
}

int AfxWinMain(HINSTANCE hInstance, int) {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;
    // FALSE skips the message loop but not ExitInstance; a program that ran its dialog inside
    // InitInstance leaves this way.
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
