// Static message maps. Each class with a map has one constant table of
// entries, chained to its base class's table. An entry pairs a message (or a
// command id and notification code) with a small thunk generated from the
// handler's member pointer: the thunk unpacks wParam/lParam and calls the
// handler with its exact signature, so a handler declared with a wrong
// signature does not compile. No member pointers are cast.
//
// Usage, as with the classic framework:
//   class CMyWnd : public CWnd { ... void OnPaint(); DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_GO, OnGo)
//   END_MESSAGE_MAP()
// The entries name &ThisClass::Handler, so the handler found is the one
// visible in the class whose map it is (its own, or an inherited one). Every
// system message a class handles has its typed entry here; ON_MESSAGE
// (LRESULT Handler(WPARAM, LPARAM)) is for a control's own messages (WM_USER
// and above) and for messages without one.
#pragma once

#include "framework/core/geometry.h"
#include "framework/core/types.h"

#include <type_traits>

class CCmdTarget;
class CWnd;
class CDC;

// Calls the handler for one message; returns what the window procedure
// returns for it.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message; WM_COMMAND for commands; 0 ends the table
    UINT nCode;    // notification code of a command (BN_CLICKED, or 0 for a menu command)
    UINT nID;      // command id (first of the range)
    UINT nLastID;  // command id (last of the range)
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // NULL for the root map
    const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace afx_msgmap {

// Splits a member-function pointer type into its class and function type.
template <class M> struct Member;
template <class C, class S> struct Member<S C::*> {
    using Class = C;
    using Signature = S;
};

template <auto F, class S> constexpr bool HasSignature() {
    return std::is_same_v<typename Member<decltype(F)>::Signature, S>;
}

template <auto F> auto* Target(CCmdTarget* p) {
    return static_cast<typename Member<decltype(F)>::Class*>(p);
}

// The framework's object for a window handle passed in a message (permanent,
// or a temporary non-owning one; see CWnd::FromHandle). Defined in wnd.cpp.
CWnd* WndFromHandle(HWND hWnd);

#define AFX_CHECK_HANDLER(F, S, text) static_assert(::afx_msgmap::HasSignature<F, S>(), text)

template <auto F> LRESULT Call_v(CCmdTarget* p, WPARAM, LPARAM) {
    AFX_CHECK_HANDLER(F, void(), "handler must be: void Handler()");
    (Target<F>(p)->*F)();
    return 0;
}

template <auto F> LRESULT Call_Wnd(CCmdTarget* p, WPARAM wParam, LPARAM) {
    AFX_CHECK_HANDLER(F, void(CWnd*), "handler must be: void Handler(CWnd* pWnd)");
    (Target<F>(p)->*F)(WndFromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

// The signed client coordinates packed in a mouse message's lParam.
inline CPoint PointFromLParam(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Mouse messages: the point is unpacked signed, so a captured pointer left or
// above the window gives negative coordinates.
template <auto F> LRESULT Call_Mouse(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(UINT, CPoint),
                      "handler must be: void Handler(UINT nFlags, CPoint point)");
    (Target<F>(p)->*F)(static_cast<UINT>(wParam), PointFromLParam(lParam));
    return 0;
}

template <auto F> LRESULT Call_Timer(CCmdTarget* p, WPARAM wParam, LPARAM) {
    AFX_CHECK_HANDLER(F, void(UINT), "handler must be: void OnTimer(UINT nIDEvent)");
    (Target<F>(p)->*F)(static_cast<UINT>(wParam));
    return 0;
}

// BOOL OnEraseBkgnd(CDC* pDC): defined in framework/gdi.h, which has CDC.
template <auto F> LRESULT Call_EraseBkgnd(CCmdTarget* p, WPARAM wParam, LPARAM);

template <auto F> LRESULT Call_SysCommand(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(UINT, LPARAM),
                      "handler must be: void OnSysCommand(UINT nID, LPARAM lParam)");
    (Target<F>(p)->*F)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <auto F> LRESULT Call_QueryDragIcon(CCmdTarget* p, WPARAM, LPARAM) {
    AFX_CHECK_HANDLER(F, HCURSOR(), "handler must be: HCURSOR OnQueryDragIcon()");
    return reinterpret_cast<LRESULT>((Target<F>(p)->*F)());
}

// Keys: the repeat count and the flags (scan code, extended, previous
// state, transition) split from lParam as the system packs them.
template <auto F> LRESULT Call_Key(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(UINT, UINT, UINT),
                      "handler must be: void Handler(UINT nChar, UINT nRepCnt, UINT nFlags)");
    (Target<F>(p)->*F)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// The message the dialog manager asks about comes in lParam; it may be NULL.
template <auto F> LRESULT Call_GetDlgCode(CCmdTarget* p, WPARAM, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, UINT(const MSG*), "handler must be: UINT OnGetDlgCode(const MSG* pMsg)");
    return (Target<F>(p)->*F)(reinterpret_cast<const MSG*>(lParam));
}

// The object id is a signed 32-bit value (OBJID_CLIENT is negative) in
// lParam, whatever the width of LPARAM.
template <auto F> LRESULT Call_GetObject(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, LRESULT(DWORD, LONG),
                      "handler must be: LRESULT OnGetObject(DWORD dwFlags, LONG lObjId)");
    return (Target<F>(p)->*F)(static_cast<DWORD>(wParam), static_cast<LONG>(lParam));
}

// The text may be NULL; the result is what WM_SETTEXT returns. Narrow text,
// as a window the framework took over with the A calls gets it (a window of
// a Unicode class gets its text wide: see CWnd::m_bWideProc).
template <auto F> LRESULT Call_SetText(CCmdTarget* p, WPARAM, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, BOOL(LPCSTR), "handler must be: BOOL OnSetText(LPCSTR lpszText)");
    return (Target<F>(p)->*F)(reinterpret_cast<LPCSTR>(lParam));
}

template <auto F> LRESULT Call_GetText(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, int(int, LPSTR),
                      "handler must be: int OnGetText(int nMaxChars, LPSTR lpszText)");
    return (Target<F>(p)->*F)(static_cast<int>(wParam), reinterpret_cast<LPSTR>(lParam));
}

template <auto F> LRESULT Call_GetTextLength(CCmdTarget* p, WPARAM, LPARAM) {
    AFX_CHECK_HANDLER(F, UINT(), "handler must be: UINT OnGetTextLength()");
    return static_cast<LRESULT>((Target<F>(p)->*F)());
}

template <auto F> LRESULT Call_WindowPosChanging(CCmdTarget* p, WPARAM, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(WINDOWPOS*),
                      "handler must be: void OnWindowPosChanging(WINDOWPOS* lpwndpos)");
    (Target<F>(p)->*F)(reinterpret_cast<WINDOWPOS*>(lParam));
    return 0;
}

template <auto F> LRESULT Call_Enable(CCmdTarget* p, WPARAM wParam, LPARAM) {
    AFX_CHECK_HANDLER(F, void(BOOL), "handler must be: void OnEnable(BOOL bEnable)");
    (Target<F>(p)->*F)(static_cast<BOOL>(wParam));
    return 0;
}

// GWL_STYLE or GWL_EXSTYLE, and the old and new styles (changeable while
// they are changing).
template <auto F> LRESULT Call_StyleChange(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(int, STYLESTRUCT*),
                      "handler must be: void Handler(int nStyleType, STYLESTRUCT* lpStyleStruct)");
    (Target<F>(p)->*F)(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
    return 0;
}

template <auto F> LRESULT Call_Size(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(UINT, int, int),
                      "handler must be: void OnSize(UINT nType, int cx, int cy)");
    (Target<F>(p)->*F)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// Scrolling: the request and position from wParam, the control that scrolls
// (NULL for the window's own scroll bar) from lParam.
template <auto F> LRESULT Call_Scroll(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, void(UINT, UINT, CWnd*),
                      "handler must be: void Handler(UINT nSBCode, UINT nPos, CWnd* pScrollBar)");
    (Target<F>(p)->*F)(LOWORD(wParam), HIWORD(wParam),
                       WndFromHandle(reinterpret_cast<HWND>(lParam)));
    return 0;
}

// A notification from a child: its id and its record (at least an NMHDR).
template <auto F> LRESULT Call_Notify(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, LRESULT(int, NMHDR*),
                      "handler must be: LRESULT OnNotify(int idCtrl, NMHDR* pnmh)");
    return (Target<F>(p)->*F)(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam));
}

template <auto F> LRESULT Call_Message(CCmdTarget* p, WPARAM wParam, LPARAM lParam) {
    AFX_CHECK_HANDLER(F, LRESULT(WPARAM, LPARAM),
                      "handler must be: LRESULT Handler(WPARAM wParam, LPARAM lParam)");
    return (Target<F>(p)->*F)(wParam, lParam);
}

} // namespace afx_msgmap

// In the class declaration (leaves the access at protected).
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// The table lives in a function so that ThisClass and TheBaseClass can be
// named in the entries; it is constant-initialised, with no run-time set-up.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

#define AFX_MSG_ENTRY(msg, thunk, handler)                                                         \
    {msg, 0, 0, 0, &::afx_msgmap::thunk<&ThisClass::handler>},

#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, Call_Wnd, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, Call_Wnd, OnKillFocus)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, Call_v, OnPaint)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, Call_v, OnDestroy)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, Call_Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, Call_Mouse, OnLButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, Call_Mouse, OnMouseMove)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, Call_Mouse, OnRButtonUp)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, Call_Timer, OnTimer)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, Call_EraseBkgnd, OnEraseBkgnd)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, Call_SysCommand, OnSysCommand)
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, Call_QueryDragIcon, OnQueryDragIcon)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, Call_Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, Call_Key, OnKeyUp)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, Call_GetDlgCode, OnGetDlgCode)
#define ON_WM_GETOBJECT() AFX_MSG_ENTRY(WM_GETOBJECT, Call_GetObject, OnGetObject)
#define ON_WM_SETTEXT() AFX_MSG_ENTRY(WM_SETTEXT, Call_SetText, OnSetText)
#define ON_WM_GETTEXT() AFX_MSG_ENTRY(WM_GETTEXT, Call_GetText, OnGetText)
#define ON_WM_GETTEXTLENGTH() AFX_MSG_ENTRY(WM_GETTEXTLENGTH, Call_GetTextLength, OnGetTextLength)
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, Call_WindowPosChanging, OnWindowPosChanging)
#define ON_WM_NOTIFY() AFX_MSG_ENTRY(WM_NOTIFY, Call_Notify, OnNotify)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, Call_Enable, OnEnable)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, Call_v, OnMouseLeave)
#define ON_WM_STYLECHANGING() AFX_MSG_ENTRY(WM_STYLECHANGING, Call_StyleChange, OnStyleChanging)
#define ON_WM_STYLECHANGED() AFX_MSG_ENTRY(WM_STYLECHANGED, Call_StyleChange, OnStyleChanged)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, Call_Size, OnSize)
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, Call_Scroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, Call_Scroll, OnVScroll)

// A user-defined or otherwise unmapped message: LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message, 0, 0, 0, &::afx_msgmap::Call_Message<&ThisClass::memberFxn>},

// A command (menu item, accelerator, or a button's BN_CLICKED, which is code 0).
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, id, id, &::afx_msgmap::Call_v<&ThisClass::memberFxn>},
#define ON_BN_CLICKED(id, memberFxn)                                                               \
    {WM_COMMAND, BN_CLICKED, id, id, &::afx_msgmap::Call_v<&ThisClass::memberFxn>},
