// Windows and message dispatch.
//
// A CWnd owns at most one window (m_hWnd). Windows created with CreateEx or
// attached with SubclassWindow are "permanent": they are in the handle map,
// their window procedure is the framework's, and every message they receive
// goes through the object's message map (most derived class first, then each
// base); a message no entry handles goes to Default(), that is to the
// window's original procedure (the control's own, the dialog class's, or
// DefWindowProc). When the window is destroyed (WM_NCDESTROY) the object lets
// go of it; an object destroyed first destroys its window.
//
// FromHandle hands out a non-owning CWndView for a window the framework does
// not own, one per handle and thread. A view lives while its window does;
// once the window is gone it is dropped at the end of an outermost dispatch
// of its thread, when no message is being handled there (the table is
// looked through whenever it has doubled), together with the GDI and menu
// views of framework/core/handle.h whose handles are gone. So a pointer
// obtained from FromHandle, GetParent, GetFocus, SetCapture, GetFont, ...
// stays valid while its handle exists, and across any modal loop run inside
// a handler; the views of handles that come and go do not pile up: there
// are never more than twice those of live handles, or 32, per kind and
// thread. A pointer kept past the end of a dispatch is only as good as its
// handle: keep the handle and look the view up again.
//
// Any number of user-interface threads: the handle maps, the views and the
// message being handled (Default) are each thread's own, as a window's
// messages all reach the thread that made it. So a CWnd is used, and
// destroyed, on the thread of its window; FromHandle on another thread
// gives that thread's own view. A thread's maps and views go when it ends.
#pragma once

#include "framework/core/cstring.h"
#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "framework/window/msgmap.h"
#include "framework/core/types.h"

#include <cstddef>

class CDataExchange;
class CMenu;

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of command nID with notification nCode from this
    // object's message maps; FALSE when there is none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for a window message (nMessage != WM_COMMAND) or a
    // command (WM_COMMAND with nCode and nID), most derived map first.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = NULL;

    CWnd() = default;
    // Destroys the window if the object still owns one.
    ~CWnd() override;

    operator HWND() const { return m_hWnd; }
    // Needs an object; for a pointer that may be NULL use AfxGetSafeHwnd(pWnd).
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object for hWnd: the permanent one, or a temporary CWndView. NULL for NULL.
    static CWnd* FromHandle(HWND hWnd);
    // The temporary views held now.
    static std::size_t GetTemporaryCount();
    // The permanent object for hWnd, or NULL.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Associates an existing window with this object without taking over its
    // messages; FALSE when either already has a partner.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Takes over an existing window: its messages reach this object's message
    // map, and Default() hands them to the window's own procedure.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window its own procedure back and detaches it.
    HWND UnsubclassWindow();

    // Creates the window attached to this object from its very first message.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();

    // Hands the message being handled to the window's original procedure.
    LRESULT Default();

    // The members named as <windows.h> names its functions (SendMessage,
    // SetWindowText, ...) exist in both spellings that name turns into,
    // ...A and ...W, so that a host built with or without UNICODE calls the
    // same code and finds the same object. The W spelling of a message
    // call sends the wide message, as the host's own SendMessage would; the
    // text members take narrow (CString, ANSI) and wide text in either.
    LRESULT SendMessageA(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessageA(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }

    void SetWindowTextA(LPCSTR lpszString);
    void SetWindowTextA(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    void SetWindowTextW(LPCSTR lpszString) { SetWindowTextA(lpszString); }
    void SetWindowTextW(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    int GetWindowTextA(LPSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextA(LPWSTR lpszStringBuf, int nMaxCount) const {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowTextA(CString& rString) const;
    int GetWindowTextW(LPSTR lpszStringBuf, int nMaxCount) const {
        return GetWindowTextA(lpszStringBuf, nMaxCount);
    }
    int GetWindowTextW(LPWSTR lpszStringBuf, int nMaxCount) const {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowTextW(CString& rString) const { GetWindowTextA(rString); }
    // In chars of the spelling's text: bytes for A, UTF-16 units for W.
    int GetWindowTextLengthA() const;
    int GetWindowTextLengthW() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    int GetDlgCtrlID() const;

    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // pWndInsertAfter: &wndTop, &wndBottom, &wndTopMost, &wndNoTopMost, a
    // window, or NULL (same as &wndTop; ignored with SWP_NOZORDER).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    // Centres over pAlternateOwner, else the owner (the parent for a child
    // window), else the work area; the result is kept inside the work area.
    void CenterWindow(CWnd* pAlternateOwner = NULL);

    void InvalidateRect(LPCRECT lpRect = NULL, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = NULL);
    BOOL KillTimer(UINT_PTR nIDEvent);

    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    void SetDlgItemTextA(int nID, LPCSTR lpszString);
    void SetDlgItemTextA(int nID, LPCWSTR lpszString) {
        ::SetDlgItemTextW(m_hWnd, nID, lpszString);
    }
    void SetDlgItemTextW(int nID, LPCSTR lpszString) { SetDlgItemTextA(nID, lpszString); }
    void SetDlgItemTextW(int nID, LPCWSTR lpszString) {
        ::SetDlgItemTextW(m_hWnd, nID, lpszString);
    }
    int GetDlgItemTextA(int nID, LPSTR lpStr, int nMaxCount) const;
    int GetDlgItemTextA(int nID, CString& rString) const;
    int GetDlgItemTextW(int nID, LPSTR lpStr, int nMaxCount) const {
        return GetDlgItemTextA(nID, lpStr, nMaxCount);
    }
    int GetDlgItemTextW(int nID, LPWSTR lpStr, int nMaxCount) const {
        return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
    }
    int GetDlgItemTextW(int nID, CString& rString) const { return GetDlgItemTextA(nID, rString); }

    CMenu* GetSystemMenu(BOOL bRevert) const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    // No caption: the application's name.
    int MessageBoxA(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = MB_OK);
    int MessageBoxA(LPCWSTR lpszText, LPCWSTR lpszCaption = NULL, UINT nType = MB_OK);
    int MessageBoxW(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = MB_OK) {
        return MessageBoxA(lpszText, lpszCaption, nType);
    }
    int MessageBoxW(LPCWSTR lpszText, LPCWSTR lpszCaption = NULL, UINT nType = MB_OK) {
        return MessageBoxA(lpszText, lpszCaption, nType);
    }

    // Data exchange between the object's members and its controls (see
    // framework/ddx.h): FALSE when a value failed validation.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    // Dispatch: WindowProc offers the message to OnWndMsg and, when no
    // handler takes it, to DefWindowProc (the original procedure).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // One procedure under both spellings: a derived class overrides
    // DefWindowProcA (the W spelling is not virtual).
    virtual LRESULT DefWindowProcA(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(message, wParam, lParam);
    }
    // WM_COMMAND: the command goes to the message map (OnCmdMsg).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);
    // Called when a window is subclassed, before its messages arrive here.
    virtual void PreSubclassWindow();
    // Called after the window is gone (the object has let go of it).
    virtual void PostNcDestroy();

    // Default handlers: each hands the message to Default(). Derived
    // classes call them as CWnd::OnXxx(...) for the original behaviour.
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT nIDEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon();

    // The window's original procedure (NULL: DefWindowProc).
    WNDPROC m_pfnSuper = NULL;
    // The window was taken over with the W procedure calls, as a window of
    // a Unicode class is, so that it stays one: its messages come here and
    // go on to m_pfnSuper in their wide form (text of WM_SETTEXT and
    // WM_GETTEXT in UTF-16; a handler that reads text sees it so).
    bool m_bWideProc = false;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend class CDialog;
    friend LRESULT CALLBACK AfxCbtHook(int nCode, WPARAM wParam, LPARAM lParam);
    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Enters the window in the handle map and routes its messages here.
    void AttachSubclassed(HWND hWnd);
    // Lets go of a window that is being destroyed.
    void DetachDestroyed();
    // Gives the window pfnOriginal back (NULL: leaves it) if its procedure
    // is still ours, and forgets the original.
    void RestoreProc(WNDPROC pfnOriginal);
    // The creation of CreateEx and CDialog::Create: create() makes the window
    // while this object waits for its first message; TRUE when the window
    // made is the one attached. An object whose window failed or was
    // destroyed during creation is left without one.
    template <class F> BOOL CreateAttached(F create);
    BOOL EndCreate(HWND hWnd);
    explicit CWnd(HWND hConstant) : m_hWnd(hConstant) {} // the wndTop... constants
};

// A non-owning view of a window the framework does not own.
class CWndView final : public CWnd {
public:
    explicit CWndView(HWND hWnd) { m_hWnd = hWnd; }
    ~CWndView() override { m_hWnd = NULL; }
};

namespace afx_wnd {
// For the scope of the object, the next window the thread creates is
// attached to pWnd from its first message (a CBT hook). Nests.
class CreationHook {
public:
    explicit CreationHook(CWnd* pWnd);
    ~CreationHook();
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;
    bool Hooked() const { return m_bHooked; }

private:
    CWnd* m_pOuterWnd;
    bool m_bOuterHook;
    bool m_bHooked = false;
};
} // namespace afx_wnd

template <class F> BOOL CWnd::CreateAttached(F create) {
    if (m_hWnd != NULL)
        return FALSE;
    HWND hWnd = NULL;
    {
        afx_wnd::CreationHook hook(this);
        if (!hook.Hooked())
            return FALSE;
        hWnd = create();
    }
    return EndCreate(hWnd);
}

// The window procedure of every permanent window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window (handle) of pWnd, NULL for a NULL pointer.
inline HWND AfxGetSafeHwnd(const CWnd* pWnd) {
    return pWnd != nullptr ? pWnd->m_hWnd : NULL;
}

// Where CenterWindow puts a window of rcWindow's size: its centre on the
// centre of rcCenterOn (halves truncated), then moved inside rcArea where
// it fits (the left/top edge wins when it does not).
CRect AfxCenteredRect(const CRect& rcWindow, const CRect& rcCenterOn, const CRect& rcArea);
