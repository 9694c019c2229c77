#include "framework/window/wnd.h"

#include "framework/window/app.h"
#include "framework/window/controls.h"
#include "framework/window/ddx.h"
#include "framework/core/per_thread.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// The message being handled, per nested dispatch (Default() uses it).
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the framework keeps of a user-interface thread, each thread its own
// (a window's messages are all handled on the thread that made it). Lives
// until the thread ends, and for the thread that ends the process until
// exit: objects with static storage (the wndTop constants, an application's
// globals) may still look their windows up then.
struct ThreadState {
    // Permanent objects: windows created or subclassed by the framework on
    // this thread.
    std::map<HWND, CWnd*> permanent;
    // Non-owning views handed out by FromHandle on this thread; each kept
    // while its window exists (DropDeadViews). A handle value that is
    // reused later simply names the new window.
    std::map<HWND, std::unique_ptr<CWndView>> temporary;
    afx_handle::CSweepPacer sweep;
    // The innermost message being handled, or nullptr between messages.
    const CurrentMessage* pCurrent = nullptr;
    // The object waiting for its window in CreateEx, and the hook (of this
    // thread) that gives it.
    CWnd* pWndInit = nullptr;
    HHOOK hCbtHook = NULL;
};

ThreadState& State() {
    return AfxPerThread<ThreadState>();
}

std::map<HWND, CWnd*>& PermanentMap() {
    return State().permanent;
}

std::map<HWND, std::unique_ptr<CWndView>>& TemporaryMap() {
    return State().temporary;
}

// Drops the views of windows that are gone, and the temporary GDI and menu
// views whose handles are; called only when no message is being handled on
// the thread, so no handler holds one of them. Each table is looked through
// only once it has doubled since the last time (CSweepPacer), so that a
// message costs no more than a comparison.
void DropDeadViews() {
    ThreadState& state = State();
    state.sweep.Sweep(state.temporary, [](HWND h) { return ::IsWindow(h) != FALSE; });
    DropDeadTemporaries();
}

} // namespace

// These objects hold special values for SetWindowPos, not real windows. They are not in the
// permanent map, so their destructors destroy nothing.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd* afx_msgmap::WndFromHandle(HWND hWnd) {
    return CWnd::FromHandle(hWnd);
}

// ---- CCmdTarget -----------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The null pfn ends the entry scan in FindMessageEntry, and the null base getter in the map
    // below ends its walk up the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    // Maps are tried from the object's own class towards CCmdTarget and the first match wins, so a
    // derived entry hides a base entry for the same message.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->pfn != nullptr; ++p) {
            if (p->nMessage != nMessage)
                continue;
            // Messages other than WM_COMMAND match on their number alone; the code and ID
            // arguments are ignored.
            if (nMessage != WM_COMMAND)
                return p;
            // The ID range is inclusive at both ends: an entry with nID 100 and nLastID 105 takes
            // 100 to 105, provided the notification code is equal too.
            if (p->nCode == nCode && p->nID <= nID && nID <= p->nLastID)
                return p;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (pEntry == nullptr)
        return FALSE;
    // Command handlers get zeros for both message parameters, so they cannot read the control's
    // handle from them.
    pEntry->pfn(this, 0, 0);
    return TRUE;
}

// ---- CWnd: handle maps and attachment -------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Only the object named in the permanent map destroys its window. A CWndView clears m_hWnd in
    // its own destructor first, so dropping a view leaves the window alone.
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) {
        // Messages of the destruction reach this object as a plain CWnd.
        HWND hWnd = m_hWnd;
        ::DestroyWindow(hWnd);
        if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) {
            // Not subclassed (Attach), or the window refused: let go anyway.
            PermanentMap().erase(m_hWnd);
            m_hWnd = NULL;
        }
    }
}

// A NULL handle simply finds nothing, because Attach and SubclassWindow refuse NULL as a key.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == NULL)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto& temp = TemporaryMap();
    // Indexing creates an empty slot for an unknown handle, which is filled just below. Repeated
    // calls return the same view until it is swept.
    auto& slot = temp[hWnd];
    if (!slot)
        slot = std::make_unique<CWndView>(hWnd);
    return slot.get();
}

// Views of windows already gone are counted too until a sweep removes them.
std::size_t CWnd::GetTemporaryCount() {
    return TemporaryMap().size();
}

// Keeps the pairing one to one: an object holds one window at most, and a handle has one permanent
// object at most. The window procedure is left as it is.
BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == NULL || m_hWnd != NULL || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    PermanentMap()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    // The entry is erased only if it names this object, so a view or a constant cannot remove
    // another object's binding. The window procedure is not restored here; UnsubclassWindow does
    // that before calling this.
    if (hWnd != NULL && FromHandlePermanent(hWnd) == this)
        PermanentMap().erase(hWnd);
    m_hWnd = NULL;
    return hWnd;
}

void CWnd::AttachSubclassed(HWND hWnd) {
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    // A Unicode window taken over with the A call would turn ANSI and lose
    // every character outside the code page.
    m_bWideProc = ::IsWindowUnicode(hWnd) != FALSE;
    const LONG_PTR pfnOurs = reinterpret_cast<LONG_PTR>(&AfxWndProc);
    LONG_PTR old = m_bWideProc ? ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, pfnOurs)
                               : ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, pfnOurs);
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(old);
    // A class whose procedure is already ours has DefWindowProc behind it.
    m_pfnSuper = pfnOld == &AfxWndProc ? NULL : pfnOld;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (hWnd == NULL || m_hWnd != NULL || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    // A temporary view of this window stays valid but is no longer returned.
    AttachSubclassed(hWnd);
    // Runs with m_hWnd already set, so an override can work on the window. Windows attached by
    // AfxCbtHook during creation do not get this call.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr || pParent->m_hWnd == NULL)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != NULL ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd == NULL)
        return NULL;
    WNDPROC pfnOriginal =
        m_pfnSuper != NULL ? m_pfnSuper : (m_bWideProc ? &::DefWindowProcW : &::DefWindowProcA);
    RestoreProc(pfnOriginal);
    return Detach();
}

void CWnd::RestoreProc(WNDPROC pfnOriginal) {
    // Read and put back with the calls it was taken with, which hand over
    // the procedure itself rather than a translating stand-in.
    const auto get = m_bWideProc ? &::GetWindowLongPtrW : &::GetWindowLongPtrA;
    const auto set = m_bWideProc ? &::SetWindowLongPtrW : &::SetWindowLongPtrA;
    if (pfnOriginal != NULL && reinterpret_cast<WNDPROC>(get(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        set(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOriginal));
    m_pfnSuper = NULL;
    m_bWideProc = false;
}

void CWnd::DetachDestroyed() {
    RestoreProc(m_pfnSuper);
    Detach();
}

void CWnd::PreSubclassWindow() {}
// An override may delete the object, since AfxWndProc does not touch it after this call.
void CWnd::PostNcDestroy() {}

// ---- creation -------------------------------------------------------------

LRESULT CALLBACK AfxCbtHook(int nCode, WPARAM wParam, LPARAM lParam) {
    // The hook is the thread's own: it runs for the thread's windows only.
    ThreadState& state = State();
    if (nCode == HCBT_CREATEWND && state.pWndInit != nullptr) {
        CWnd* pWnd = state.pWndInit;
        state.pWndInit = nullptr;
        pWnd->AttachSubclassed(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(state.hCbtHook, nCode, wParam, lParam);
}

afx_wnd::CreationHook::CreationHook(CWnd* pWnd)
    : m_pOuterWnd(State().pWndInit), m_bOuterHook(State().hCbtHook != NULL) {
    ThreadState& state = State();
    if (state.hCbtHook == NULL)
        state.hCbtHook = ::SetWindowsHookExA(WH_CBT, &AfxCbtHook, NULL, ::GetCurrentThreadId());
    m_bHooked = state.hCbtHook != NULL;
    if (m_bHooked)
        state.pWndInit = pWnd;
}

afx_wnd::CreationHook::~CreationHook() {
    // Creation may nest (a window that opens a dialog while it is created):
    // the outer request is restored, and only the outermost unhooks.
    ThreadState& state = State();
    state.pWndInit = m_pOuterWnd;
    if (!m_bOuterHook && state.hCbtHook != NULL) {
        ::UnhookWindowsHookEx(state.hCbtHook);
        state.hCbtHook = NULL;
    }
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    // The lambda runs inside CreateAttached while the hook is active and before this call returns,
    // so capturing the parameters by reference is enough.
    return CreateAttached([&] {
        return ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                 nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    });
}

BOOL CWnd::EndCreate(HWND hWnd) {
    if (hWnd == NULL) {
        // Attached and destroyed again during creation, or never attached.
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    // Success needs the returned window to be the very one the hook attached; a handle alone is
    // not enough.
    return m_hWnd == hWnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == NULL)
        return FALSE;
    // Handle and ownership are read beforehand because PostNcDestroy may delete the object inside
    // ::DestroyWindow. Afterwards the object's address is only compared with the map entry until
    // that proves it is still bound.
    HWND hWnd = m_hWnd;
    bool bPermanent = FromHandlePermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A subclassed window let go of its object on WM_NCDESTROY (which may have
    // deleted the object); an attached one has to be detached here.
    if (bResult && bPermanent && FromHandlePermanent(hWnd) == this)
        Detach();
    return bResult;
}

// ---- dispatch -------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::IsWindowUnicode(hWnd) ? ::DefWindowProcW(hWnd, message, wParam, lParam)
                                       : ::DefWindowProcA(hWnd, message, wParam, lParam);

    const CurrentMessage current = {hWnd, message, wParam, lParam};
    ThreadState& state = State();
    const CurrentMessage* pOuter = state.pCurrent;
    state.pCurrent = &current;
    // The handler may destroy the window or delete the object: pWnd is not
    // used after WindowProc unless the map still says it is alive.
    LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        if (CWnd* pStill = CWnd::FromHandlePermanent(hWnd)) {
            pStill->DetachDestroyed();
            pStill->PostNcDestroy();
        }
    }
    state.pCurrent = pOuter;
    if (pOuter == nullptr)
        DropDeadViews();
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    // The message map goes first; an unhandled message takes its result from the original
    // procedure.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_COMMAND is matched by ID and notification code through OnCommand, and a handled command
    // reports 0 to the sender.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = pEntry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the ID and the high word the notification code: wParam 0x00050064 gives ID
    // 100 and code 5. A menu choice has code 0.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::DefWindowProcA(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_bWideProc)
        return m_pfnSuper != NULL ? ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam)
                                  : ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Outside a dispatch, or after the window is gone, there is nothing to pass on.
    const CurrentMessage* pCurrent = State().pCurrent;
    if (pCurrent == nullptr || m_hWnd == NULL)
        return 0;
    return DefWindowProc(pCurrent->message, pCurrent->wParam, pCurrent->lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // The same DoDataExchange serves both directions; the flag carried by dx tells which one. Only
    // CUserException turns into FALSE, and other exceptions pass on to the caller.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The user has been told; the exchange stops here.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- default handlers -----------------------------------------------------

void CWnd::OnSetFocus(CWnd*) {
    // The typed arguments are unused in this and the following handlers, since Default() passes on
    // the raw message. Outside a dispatch they do nothing, and those with a result return zero.
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnTimer(UINT) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

// ---- operations -----------------------------------------------------------

LRESULT CWnd::SendMessageA(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessageA(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowTextA(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowTextA(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowTextA(CString& rString) const {
    // The length may change between the two calls; the buffer is sized once
    // and the text read into it bounded by that size.
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    std::vector<char> buffer(static_cast<size_t>(nLength < 0 ? 0 : nLength) + 1, '\0');
    int nRead = ::GetWindowTextA(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    rString = CString(buffer.data(), nRead < 0 ? 0 : nRead);
}

int CWnd::GetWindowTextLengthA() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    // A NULL handle asks the control to use the system font. The control is given the handle, not
    // a copy of the font, so the font must outlive its use there.
    HFONT hFont = pFont != nullptr ? static_cast<HFONT>(pFont->m_hObject) : NULL;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    // Turns edges into a size: left 10, top 20, right 110, bottom 70 become position 10, 20 with
    // width 100 and height 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // The wndTop constants carry their special value in m_hWnd, so they and real windows are read
    // the same way.
    HWND hWndInsertAfter = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : HWND_TOP;
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

// A RECT has the layout of two POINTs, so both corners are mapped in one call. With a count of 2
// the system treats them as a rectangle and keeps left and right in order for mirrored windows.
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<LPPOINT>(lpRect), 2);
}

CRect AfxCenteredRect(const CRect& rcWindow, const CRect& rcCenterOn, const CRect& rcArea) {
    const int nWidth = rcWindow.Width();
    const int nHeight = rcWindow.Height();
    // A 300 by 200 window centred on (0, 0, 400, 300) gets x = 200 - 150 = 50 and y = 150 - 100 =
    // 50.
    int x = (rcCenterOn.left + rcCenterOn.right) / 2 - nWidth / 2;
    int y = (rcCenterOn.top + rcCenterOn.bottom) / 2 - nHeight / 2;
    // The right edge is corrected before the left so that the left wins: a width of 300 in an area
    // from 0 to 200 first gives x = -100, then 0. The vertical checks follow the same order.
    if (x + nWidth > rcArea.right)
        x = rcArea.right - nWidth;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + nHeight > rcArea.bottom)
        y = rcArea.bottom - nHeight;
    if (y < rcArea.top)
        y = rcArea.top;
    return CRect(x, y, x + nWidth, y + nHeight);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    const bool bChild = (GetStyle() & WS_CHILD) != 0;
    // An explicit window comes first, then the parent for a child or the owner for a top-level
    // window. The result may be NULL, and both branches below handle that.
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                      : bChild                   ? ::GetParent(m_hWnd)
                                                 : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcArea;
    CRect rcCenter;
    // A child is positioned in its parent's client coordinates, so the area and the centre
    // rectangle are both expressed in them. rcWindow stays in screen coordinates, because only its
    // size is used.
    if (bChild) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (hWndCenter != NULL && hWndCenter != hWndParent) {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        } else {
            rcCenter = rcArea;
        }
        CRect rc = AfxCenteredRect(rcWindow, rcCenter, rcArea);
        ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // A hidden or minimised owner is no place to centre on.
    if (hWndCenter != NULL && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
        hWndCenter = NULL;
    MONITORINFO mi = {};
    // GetMonitorInfoA requires the structure size to be set before the call.
    mi.cbSize = sizeof(mi);
    // The monitor of the window centred on decides the work area, so a dialog opens on its owner's
    // screen; without one, the window's own nearest monitor is used.
    HMONITOR hMonitor =
        ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfoA(hMonitor, &mi))
        rcArea = mi.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    if (hWndCenter != NULL)
        ::GetWindowRect(hWndCenter, &rcCenter);
    else
        rcCenter = rcArea;
    CRect rc = AfxCenteredRect(rcWindow, rcCenter, rcArea);
    ::SetWindowPos(m_hWnd, NULL, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, NULL, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    // Without a callback the timer arrives as WM_TIMER and so reaches the message map.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

CWnd* CWnd::SetCapture() {
    // The result is the window that had the capture before, or NULL if there was none.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::SetDlgItemTextA(int nID, LPCSTR lpszString) {
    ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemTextA(int nID, LPSTR lpStr, int nMaxCount) const {
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemTextA(int nID, CString& rString) const {
    rString.Empty();
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem == NULL)
        return 0;
    FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // With bRevert TRUE the system resets the menu to its default and returns a NULL handle, so
    // there is no menu to modify from that call.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // WM_SETICON returns the icon previously set for that size, which is passed back to the
    // caller.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

int CWnd::MessageBoxA(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(),
                         nType);
}

int CWnd::MessageBoxA(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
    if (lpszCaption != nullptr)
        return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
    // The application's name is narrow, in the program's code page.
    LPCSTR pszName = AfxGetAppName();
    const int n = ::MultiByteToWideChar(CP_ACP, 0, pszName, -1, nullptr, 0);
    std::vector<wchar_t> caption(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, pszName, -1, caption.data(), n);
    return ::MessageBoxW(m_hWnd, lpszText, caption.data(), nType);
}
