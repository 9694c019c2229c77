/*
 * Opens dialogs from template resources and carries them through to their result. DoModal and
 * Create both load the template, decide on centring and pass the object to AfxDlgProc, which on
 * WM_INITDIALOG centres the window and runs OnInitDialog. OK and Cancel end in EndDialog, which
 * relies on m_bModal to choose how to close. The modal flag and the centring flag must therefore
 * be set before the window is created, as messages arrive during creation.
 */
#include "framework/window/dialog.h"

#include "framework/window/app.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate) {
    SetParentWnd(pParentWnd);
}

void CDialog::SetParentWnd(CWnd* pParentWnd) {
    // Just one of the two members is filled, and a null parent clears both. A parent object may
    // get its window after this call, because its handle is read only on opening.
    if (dynamic_cast<CWndView*>(pParentWnd) != nullptr) {
        m_pParentWnd = nullptr;
        m_hWndParent = pParentWnd->m_hWnd;
    } else {
        m_pParentWnd = pParentWnd;
        m_hWndParent = NULL;
    }
}

HWND CDialog::GetParentHwnd() const {
    return m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : m_hWndParent;
}

CDialog::~CDialog() {
    // The window goes only if it is still mapped to this object. Derived parts are already
    // destroyed here, so their overrides no longer run for the closing messages.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

namespace {

WORD ReadWord(const unsigned char* p) {
    WORD w;
    // Copied bytewise because the template pointer carries no promise of alignment.
    std::memcpy(&w, p, sizeof(w));
    return w;
}

DWORD ReadDword(const unsigned char* p) {
    DWORD d;
    std::memcpy(&d, p, sizeof(d));
    return d;
}

} // namespace

bool CDialog::TemplateWantsCentring(const void* pTemplate, size_t nSize) {
    if (pTemplate == nullptr)
        return false;
    const auto* p = static_cast<const unsigned char*>(pTemplate);
    // Extended form: dlgVer 1, signature 0xFFFF, helpID, exStyle, style,
    // cDlgItems, x, y. Standard form: style, exStyle, cdit, x, y.
    DWORD dwStyle;
    short x;
    short y;
    if (nSize >= 4 && ReadWord(p) == 1 && ReadWord(p + 2) == 0xFFFF) {
        // The last field read is y, two bytes at offset 20, hence 22; in the standard form it is
        // at 12, hence 14.
        if (nSize < 22)
            return false;
        dwStyle = ReadDword(p + 12);
        // Template coordinates are signed: the word 0xFFFB is -5.
        x = static_cast<short>(ReadWord(p + 18));
        y = static_cast<short>(ReadWord(p + 20));
    } else {
        if (nSize < 14)
            return false;
        dwStyle = ReadDword(p);
        x = static_cast<short>(ReadWord(p + 10));
        y = static_cast<short>(ReadWord(p + 12));
    }
    // With any of these styles the dialog manager or the template's author has settled the place,
    // so (0, 0) is then left alone.
    return x == 0 && y == 0 && (dwStyle & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0;
}

const void* CDialog::LoadTemplate(UINT nIDTemplate, size_t* pSize) const {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDTemplate), RT_DIALOG);
    if (hResource == NULL)
        return nullptr;
    HGLOBAL hGlobal = ::LoadResource(hInst, hResource);
    if (hGlobal == NULL)
        return nullptr;
    *pSize = ::SizeofResource(hInst, hResource);
    // Resource memory belongs to the module: it needs no freeing and stays valid while the module
    // is loaded.
    return ::LockResource(hGlobal);
}

HWND CDialog::OwnerForModal() const {
    return ModalOwner(GetParentHwnd(), this);
}

HWND CDialog::ModalOwner(HWND hWndParent, const CWnd* pDialog) {
    HWND hWndOwner = hWndParent;
    if (hWndOwner == NULL) {
        CWnd* pMainWnd = AfxGetMainWnd();
        // The dialog may itself be the main window, as RunMainDialog sets it up, and it cannot be
        // its own owner.
        if (pMainWnd != nullptr && pMainWnd != pDialog)
            hWndOwner = pMainWnd->m_hWnd;
    }
    if (hWndOwner == NULL || !::IsWindow(hWndOwner))
        return NULL;
    // Only a top-level window can own a dialog.
    return ::GetAncestor(hWndOwner, GA_ROOT);
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != NULL)
        return -1;
    size_t nSize = 0;
    const void* pTemplate = LoadTemplate(m_nIDTemplate, &nSize);
    if (pTemplate == nullptr)
        return -1;
    m_bAutoCenter = TemplateWantsCentring(pTemplate, nSize);
    HWND hWndOwner = OwnerForModal();
    INT_PTR nResult = -1;
    // Set before the call because OnInitDialog may already call EndDialog, which for a modal
    // dialog must not destroy the window directly.
    m_bModal = true;
    {
        afx_wnd::CreationHook hook(this);
        // AfxDlgProc initialises only a window already mapped to its object, so without the hook
        // no dialog is opened and the result stays -1.
        if (hook.Hooked())
            nResult = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(),
                                                static_cast<LPCDLGTEMPLATEA>(pTemplate), hWndOwner,
                                                &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    }
    m_bModal = false;
    // A dialog that failed half-way may have left its window attached.
    if (m_hWnd != NULL && !::IsWindow(m_hWnd))
        Detach();
    m_nModalResult = static_cast<int>(nResult);
    return nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd != NULL)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    // A null parent here keeps the one given to the constructor.
    if (pParentWnd != nullptr)
        SetParentWnd(pParentWnd);
    size_t nSize = 0;
    const void* pTemplate = LoadTemplate(nIDTemplate, &nSize);
    if (pTemplate == nullptr)
        return FALSE;
    m_bAutoCenter = TemplateWantsCentring(pTemplate, nSize);
    m_bModal = false;
    m_nModalResult = 0;
    return CreateAttached([&] {
        return ::CreateDialogIndirectParamA(
            AfxGetInstanceHandle(), static_cast<LPCDLGTEMPLATEA>(pTemplate), GetParentHwnd(),
            &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    });
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    // Without a matching object there is nothing to initialise; TRUE leaves the focus to the
    // dialog manager.
    if (pDlg == nullptr || CWnd::FromHandlePermanent(hWnd) != pDlg)
        return TRUE;
    pDlg->HandleInitDialog();
    // The dialog object may have gone (a dialog that ends itself at once).
    return CWnd::FromHandlePermanent(hWnd) == pDlg ? pDlg->m_nInitResult : FALSE;
}

void CDialog::HandleInitDialog() {
    // Centring comes first so that an OnInitDialog override can still move the window.
    if (m_bAutoCenter)
        CenterWindow();
    m_nInitResult = OnInitDialog();
}

void CDialog::EndDialog(int nResult) {
    // Stored first, since destroying a modeless window may run code that asks for the result.
    m_nModalResult = nResult;
    if (m_hWnd == NULL)
        return;
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        DestroyWindow();
}

BOOL CDialog::OnInitDialog() {
    // This first exchange also binds the DDX_Control members, so an override should call the base
    // before using them.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed validation leaves the dialog open for the user to correct the field.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    // No exchange takes place, so the members keep the values they had.
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    // Commands the dialog does not handle go on to the application (Help).
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->OnCmdMsg(nID, nCode) : FALSE;
}
