// Message maps and window attachment: handlers are reached with their
// arguments, base-class entries for what a derived map leaves out, Default()
// reaches the original procedure, and dispatch survives a handler that
// destroys its window or its object.
#include "framework/framework.h"
#include "tests/support/pump.h"
#include "tests/support/windows_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Messages from WM_APP upwards are for an application's own use, so Windows sends none of these by
// itself.
const UINT WM_BASE_ONLY = WM_APP + 1;
const UINT WM_SELF_DELETE = WM_APP + 2;
const UINT WM_DESTROY_THEN_DEFAULT = WM_APP + 3;

class CBaseWnd : public CWnd {
public:
    // Shared with the derived class, so one list shows which class's handler ran and in what
    // order.
    std::vector<std::string> m_calls;
    // Zero stands for "no message yet".
    UINT m_nFirstMessage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Runs ahead of the map lookup, so it also records messages that have no handler. Only the
        // first is kept, and everything is passed on.
        if (m_nFirstMessage == 0)
            m_nFirstMessage = message;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT nIDEvent) { m_calls.push_back("base timer " + std::to_string(nIDEvent)); }
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
        m_calls.push_back("base only");
        // Doubling the argument lets one result prove both directions: 21 goes in and 42 must come
        // out.
        return static_cast<LRESULT>(wParam) * 2;
    }
    DECLARE_MESSAGE_MAP()
};

// An ON_WM_ entry names no handler: it binds to the member with the matching fixed name, such as
// OnTimer, whose signature must fit. ON_MESSAGE names its handler and hands over the raw WPARAM
// and LPARAM.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Starts at a point the test never sends, so an unreached handler cannot pass for a reached
    // one.
    CPoint m_ptDown{1000, 1000};
    UINT m_nFlags = 0;

protected:
    // Not virtual: it only hides the base function. It wins because the derived map is searched
    // before the base map.
    void OnTimer(UINT nIDEvent) { m_calls.push_back("derived timer " + std::to_string(nIDEvent)); }
    void OnLButtonDown(UINT nFlags, CPoint point) {
        m_nFlags = nFlags;
        m_ptDown = point;
    }
    BOOL OnEraseBkgnd(CDC* pDC) {
        // Separates a DC wrapper holding a real handle from a null pointer or an empty wrapper.
        m_calls.push_back(pDC != nullptr && pDC->m_hDC != NULL ? "erase with dc" : "erase");
        return TRUE;
    }
    void OnSysCommand(UINT nID, LPARAM lParam) {
        m_calls.push_back("syscommand " + std::to_string(nID) + " " + std::to_string(lParam));
    }
    HCURSOR OnQueryDragIcon() { return ::LoadCursorA(NULL, IDC_CROSS); }
    LRESULT OnSelfDelete(WPARAM, LPARAM) {
        // Needs an object made with new. After this line no member may be touched, here or in the
        // dispatch code that called the handler, and the result must still get back to the sender.
        delete this;
        return 7;
    }
    LRESULT OnDestroyThenDefault(WPARAM, LPARAM) {
        // The object has let go of its window by the time Default() runs, so Default() has to cope
        // with a null m_hWnd.
        DestroyWindow();
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CBaseWnd here links the maps: a message without an entry below, such as WM_BASE_ONLY, is
// looked up there and then in CWnd.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_SYSCOMMAND()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_SELF_DELETE, OnSelfDelete)
ON_MESSAGE(WM_DESTROY_THEN_DEFAULT, OnDestroyThenDefault)
END_MESSAGE_MAP()

BOOL CreatePopup(CWnd& wnd) {
    // A hidden popup without owner or border, so its client area is as large as the window.
    return wnd.CreateEx(0, AfxRegisterWndClass(0), "test", WS_POPUP, 0, 0, 100, 50, NULL, NULL);
}

TEST(MessageMap, HandlersAreReachedThroughTheChain) {
    CDerivedWnd wnd;
    ASSERT_TRUE(CreatePopup(wnd));
    // Seeing a creation message means the object was attached while CreateEx was still running,
    // not after it returned.
    EXPECT_TRUE(wnd.m_nFirstMessage == WM_GETMINMAXINFO || wnd.m_nFirstMessage == WM_NCCREATE)
        << "the object sees the window's very first message, got " << wnd.m_nFirstMessage;

    wnd.SendMessage(WM_TIMER, 2);
    // CDerivedWnd has no entry for this message, so the answer comes from the base map.
    EXPECT_EQ(wnd.SendMessage(WM_BASE_ONLY, 21), 42);
    HDC hDC = ::GetDC(wnd.m_hWnd);
    EXPECT_EQ(wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC)), TRUE);
    ::ReleaseDC(wnd.m_hWnd, hDC);
    // System commands proper start at 0xF000; this smaller id, 16, must arrive unchanged together
    // with its LPARAM.
    wnd.SendMessage(WM_SYSCOMMAND, 0x0010, 77);
    EXPECT_EQ(wnd.SendMessage(WM_QUERYDRAGICON),
              reinterpret_cast<LRESULT>(::LoadCursorA(NULL, IDC_CROSS)));
    // Comparing the whole list also proves that "base timer 2" was not added: the base entry does
    // not run once the derived one has.
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"derived timer 2", "base only",
                                                     "erase with dc", "syscommand 16 77"}));

    // Points are unpacked signed: a captured pointer left of and above the window.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -7));
    // Reading the coordinate words as unsigned would give 65531 and 65529 instead.
    EXPECT_EQ(wnd.m_ptDown, CPoint(-5, -7));
    EXPECT_EQ(wnd.m_nFlags, static_cast<UINT>(MK_LBUTTON));
}

// The typed entries for keys, dialog codes, accessibility, text, placement
// and notifications: each handler gets its message's parts unpacked.
class CTypedSpy : public CWnd {
public:
    std::vector<std::string> m_calls;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        m_calls.push_back("down " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                          std::to_string(nFlags));
    }
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
        m_calls.push_back("up " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                          std::to_string(nFlags));
    }
    UINT OnGetDlgCode(const MSG* pMsg) {
        // The pointer comes from the LPARAM and is null when the message was sent without one.
        m_calls.push_back(pMsg ? "dlgcode " + std::to_string(pMsg->wParam) : "dlgcode none");
        return DLGC_WANTTAB;
    }
    LRESULT OnGetObject(DWORD dwFlags, LONG lObjId) {
        m_calls.push_back("object " + std::to_string(dwFlags) + " " + std::to_string(lObjId));
        return 9;
    }
    BOOL OnSetText(LPCTSTR lpszText) {
        // A null pointer must not reach std::string, so it gets its own entry.
        m_calls.push_back(lpszText ? std::string("text ") + lpszText : "text none");
        // The text is stored only by the default handling, which the test checks by reading it
        // back.
        return Default() != 0 ? TRUE : FALSE;
    }
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) {
        // With SWP_NOMOVE set, x and y carry no meaning, so a pure resize is not logged.
        if ((lpwndpos->flags & SWP_NOMOVE) == 0)
            m_calls.push_back("moving to " + std::to_string(lpwndpos->x) + "," +
                              std::to_string(lpwndpos->y));
    }
    LRESULT OnNotify(int idCtrl, NMHDR* pnmh) {
        m_calls.push_back("notify " + std::to_string(idCtrl) + " " + std::to_string(pnmh->code));
        return 5;
    }
    void OnEnable(BOOL bEnable) { m_calls.push_back(bEnable ? "enabled" : "disabled"); }
    void OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct) {
        // The structure belongs to the sender of the message, and what is written into it becomes
        // the style that is applied.
        if (nStyleType == GWL_STYLE)
            lpStyleStruct->styleNew |= WS_CLIPCHILDREN; // kept: the handler may change it
    }
    void OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct) {
        if (nStyleType == GWL_STYLE)
            m_calls.push_back((lpStyleStruct->styleNew & WS_CLIPCHILDREN) != 0 ? "style changed"
                                                                               : "style");
    }
    void OnSize(UINT nType, int cx, int cy) {
        m_calls.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                          std::to_string(cy));
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
        // Comparing with this works because a handle that has an object attached is turned into
        // that very object.
        m_calls.push_back("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                          (pScrollBar == this ? " from itself" : " from elsewhere"));
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
        // A window's own scroll bar sends a zero LPARAM, which must arrive as nullptr.
        m_calls.push_back("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                          (pScrollBar == nullptr ? " from its own bar" : " from a control"));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTypedSpy, CWnd)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_GETDLGCODE()
ON_WM_GETOBJECT()
ON_WM_SETTEXT()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NOTIFY()
ON_WM_ENABLE()
ON_WM_STYLECHANGING()
ON_WM_STYLECHANGED()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST(MessageMap, TypedEntriesUnpackTheirMessages) {
    CTypedSpy wnd;
    ASSERT_TRUE(CreatePopup(wnd));
    // Creating the window already sends messages this class logs, such as sizing ones.
    wnd.m_calls.clear();

    // Right arrow, repeated 3 times, scan code 0x4D, extended; then its release.
    wnd.SendMessage(WM_KEYDOWN, VK_RIGHT, 0x014D0003);
    // The low word is the repeat count and the high word becomes nFlags: 0x014D0003 gives 3 and
    // 333, 0xC14D0001 gives 1 and 49485.
    wnd.SendMessage(WM_KEYUP, VK_RIGHT, static_cast<LPARAM>(0xC14D0001u));
    // Travels by pointer in the LPARAM; the handler reads VK_DELETE, 46, out of this structure.
    MSG msg = {wnd.m_hWnd, WM_KEYDOWN, VK_DELETE, 1, 0, {0, 0}};
    EXPECT_EQ(wnd.SendMessage(WM_GETDLGCODE, VK_DELETE, reinterpret_cast<LPARAM>(&msg)),
              DLGC_WANTTAB);
    wnd.SendMessage(WM_GETDLGCODE);
    // The object id arrives as 32 bits, as a 64-bit sender passes OBJID_CLIENT.
    EXPECT_EQ(
        wnd.SendMessage(WM_GETOBJECT, 2, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT))), 9);
    EXPECT_EQ(wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed")), TRUE);
    // Both parameters are zero, so the handler gets a null text.
    wnd.SendMessage(WM_SETTEXT);
    ::SetWindowPos(wnd.m_hWnd, NULL, 12, 34, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    NMHDR hdr = {wnd.m_hWnd, 77, 123};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&hdr)), 5);

    // The object id was sent as 0xFFFFFFFC and has to read as -4, which takes a conversion to a
    // signed 32-bit value.
    EXPECT_EQ(wnd.m_calls,
              (std::vector<std::string>{"down 39 3 333", "up 39 1 49485", "dlgcode 46",
                                        "dlgcode none", "object 2 -4", "text typed", "text none",
                                        "moving to 12,34", "notify 77 123"}));
    EXPECT_EQ(testsupport::WindowText(wnd.m_hWnd), "") << "a NULL text is an empty one";

    wnd.m_calls.clear();
    // WM_ENABLE is sent only when the state changes. The window starts enabled, so disabling and
    // then enabling it gives one message each.
    wnd.EnableWindow(FALSE);
    wnd.EnableWindow(TRUE);
    ::SetWindowLongA(wnd.m_hWnd, GWL_STYLE, ::GetWindowLongA(wnd.m_hWnd, GWL_STYLE));
    ::SetWindowPos(wnd.m_hWnd, NULL, 0, 0, 120, 70, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The low word holds the scroll code and the high word the position: SB_THUMBTRACK is 5, with
    // position 40.
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40),
                    reinterpret_cast<LPARAM>(wnd.m_hWnd));
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // The style call wrote back the style it had just read, so the extra bit can only come from
    // OnStyleChanging. The resize keeps its position and so adds no "moving to" entry.
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"disabled", "enabled", "style changed",
                                                     "size 0 120x70", "hscroll 5 40 from itself",
                                                     "vscroll 1 0 from its own bar"}));
    // Read from the window itself, to show the bit was applied and not just reported.
    EXPECT_NE(::GetWindowLongA(wnd.m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN, 0);
}

// An edit control whose WM_SETTEXT passes through the object.
class CEditSpy : public CWnd {
public:
    std::vector<std::string> m_seen;
    // Chooses between handing the text to the edit control and keeping it away.
    bool m_bPassOn = true;

protected:
    LRESULT OnSetText(WPARAM, LPARAM lParam) {
        // The pointer goes straight into a std::string, so this spy must not be sent a null text.
        m_seen.push_back(reinterpret_cast<const char*>(lParam));
        // Returning TRUE without Default() reports success although the edit never saw the text.
        return m_bPassOn ? Default() : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditSpy, CWnd)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST(MessageMap, DefaultReachesTheSubclassedControlsOwnProcedure) {
    CWnd parent;
    ASSERT_TRUE(CreatePopup(parent));
    // Created through the API alone, so no object is attached until SubclassWindow.
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20,
                                   parent.m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(hEdit, nullptr);
    CEditSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(hEdit));
    // The refused temporary is destroyed at once and must leave the edit and its attachment to spy
    // untouched, which the next checks rely on.
    EXPECT_FALSE(CEditSpy().SubclassWindow(hEdit)) << "a window has one object";
    EXPECT_EQ(CWnd::FromHandle(hEdit), &spy);

    ::SetWindowTextA(hEdit, "passed on");
    EXPECT_EQ(testsupport::WindowText(hEdit), "passed on") << "Default() ran the edit's procedure";
    spy.m_bPassOn = false;
    ::SetWindowTextA(hEdit, "swallowed");
    // Still the earlier text, because the handler answered without calling Default().
    EXPECT_EQ(testsupport::WindowText(hEdit), "passed on");
    EXPECT_EQ(spy.m_seen, (std::vector<std::string>{"passed on", "swallowed"}));

    // Unlike destroying the object, this keeps the window alive and gives it back its own
    // procedure.
    EXPECT_EQ(spy.UnsubclassWindow(), hEdit);
    ::SetWindowTextA(hEdit, "after");
    EXPECT_EQ(testsupport::WindowText(hEdit), "after");
    EXPECT_EQ(spy.m_seen.size(), 2u) << "no longer routed through the object";
    // With no object attached, FromHandle makes a temporary view and repeats the same one for the
    // same handle. FromHandlePermanent finds only attached objects, hence the null below.
    CWnd* pView = CWnd::FromHandle(hEdit);
    EXPECT_NE(pView, &spy);
    EXPECT_EQ(pView, CWnd::FromHandle(hEdit)) << "one view per handle";
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
}

// Focus handlers get the other window and can run the control's own
// handling first.
class CFocusSpy : public CWnd {
public:
    // Plain handles are stored because the CWnd passed to a handler may be a temporary view that
    // does not outlast message handling.
    HWND m_hOld = NULL;
    HWND m_hNew = NULL;
    bool m_bFocusedInHandler = false;

protected:
    void OnSetFocus(CWnd* pOldWnd) {
        // Comes first so the edit has done its own focus work before the state is recorded.
        Default();
        m_bFocusedInHandler = ::GetFocus() == m_hWnd;
        // AfxGetSafeHwnd accepts a null pointer, which is what arrives when no window of this
        // thread had the focus.
        m_hOld = AfxGetSafeHwnd(pOldWnd);
    }
    void OnKillFocus(CWnd* pNewWnd) {
        Default();
        m_hNew = AfxGetSafeHwnd(pNewWnd);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFocusSpy, CWnd)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

TEST(MessageMap, FocusHandlersGetTheOtherWindow) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "focus", WS_POPUP | WS_VISIBLE, 0, 0,
                                200, 100, NULL, NULL));
    HWND hFirst = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20,
                                    parent.m_hWnd, NULL, NULL, NULL);
    HWND hSecond = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 80, 20,
                                     parent.m_hWnd, NULL, NULL, NULL);
    CFocusSpy spy;
    // Only the second edit gets an object, so the other window reaches the handlers as a view of a
    // plain control.
    ASSERT_TRUE(spy.SubclassWindow(hSecond));
    ::SetFocus(hFirst);
    // The checks below depend on this starting point, so the test stops if the focus did not move.
    ASSERT_EQ(::GetFocus(), hFirst);
    spy.SetFocus();
    EXPECT_EQ(spy.m_hOld, hFirst);
    EXPECT_TRUE(spy.m_bFocusedInHandler);
    ::SetFocus(hFirst);
    EXPECT_EQ(spy.m_hNew, hFirst);
}

// Focus changes to windows that then go leave no views behind to pile up:
// once messages are handled the count stays within twice the live ones (or
// 32), over 10,000 of them.
TEST(TemporaryViews, DoNotPileUpOverWindowsThatGo) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "views", WS_POPUP | WS_VISIBLE, 0, 0,
                                200, 100, NULL, NULL));
    CFocusSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80,
                                                     20, parent.m_hWnd, NULL, NULL, NULL)));
    spy.SetFocus();
    // WM_NULL does nothing by itself, but handling it clears out dead views, so the starting count
    // holds only live ones.
    parent.SendMessage(WM_NULL);
    const std::size_t nWindows = CWnd::GetTemporaryCount();
    std::size_t nMostWindows = 0;
    for (int i = 0; i < 10000; ++i) {
        HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 80, 20,
                                       parent.m_hWnd, NULL, NULL, NULL);
        ASSERT_NE(hEdit, nullptr) << i;
        // Moves the focus away from spy, whose OnKillFocus is given a view of the new edit too.
        CWnd::FromHandle(hEdit)->SetFocus();
        const CWnd* pOld = spy.SetFocus();
        // Must be checked before the next message is handled, since the view is only temporary.
        ASSERT_EQ(AfxGetSafeHwnd(pOld), hEdit) << "a view of the window the focus left, " << i;
        ::DestroyWindow(hEdit);

        parent.SendMessage(WM_NULL); // a message handled: the dead views go
        nMostWindows = std::max(nMostWindows, CWnd::GetTemporaryCount());
    }
    // With 10 views at the start the limit is 33, while one leaked view a round would reach
    // 10,000.
    EXPECT_LE(nMostWindows, std::max<std::size_t>(2 * nWindows, 32) + 1);
}

// The GDI and menu views of DCs, objects and menus that then go do not pile
// up either: over 10,000 rounds of a window DC, a memory DC, selections and
// FromHandle lookups, each kind stays within twice its views after the
// first round (or 32) plus what one round adds.
TEST(TemporaryViews, GdiAndMenuViewsDoNotPileUp) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "gdi views", WS_POPUP | WS_VISIBLE, 0, 0,
                                200, 100, NULL, NULL));
    struct Kind {
        const char* name;
        // Points to the static counter of one view type; each type keeps its own count, so one
        // leaking kind cannot hide behind the others.
        std::size_t (*count)();
        std::size_t nPerRound; // views one round can add
        std::size_t nFirst = 0, nMost = 0;
    };
    Kind kinds[] = {
        {"DC", &CHandleView<CDC>::GetTemporaryCount, 2},
        {"font", &CHandleView<CFont>::GetTemporaryCount, 1},
        {"object", &CHandleView<CGdiObject>::GetTemporaryCount, 1},
        {"pen", &CHandleView<CPen>::GetTemporaryCount, 2},
        {"brush", &CHandleView<CBrush>::GetTemporaryCount, 1},
        {"bitmap", &CHandleView<CBitmap>::GetTemporaryCount, 2},
        {"menu", &CHandleView<CMenu>::GetTemporaryCount, 1},
    };
    for (int i = 0; i < 10000; ++i) {
        {
            // Declared before the memory DC, so deleted after it.
            CFont font;
            LOGFONTA lf = {};
            // Heights run from 10 to 16 and the colours cycle as well, so successive rounds do not
            // ask for identical objects.
            lf.lfHeight = 10 + i % 7;
            ASSERT_TRUE(font.CreateFontIndirect(&lf)) << i;
            CPen first(PS_SOLID, 1, RGB(i % 256, 0, 0));
            CPen second(PS_SOLID, 1, RGB(0, 0, i % 256));
            CBrush brush(RGB(0, i % 256, 0));
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateBitmap(1, 1, 1, 1, nullptr)) << i;
            CMenu menu;
            ASSERT_TRUE(menu.CreatePopupMenu()) << i;

            HDC hWindowDC = ::GetDC(parent.m_hWnd);
            CDC mem;
            // Leaves a view of the window DC behind when that DC is released on the next line. The
            // memory DC does not need the window DC after its creation.
            ASSERT_TRUE(mem.CreateCompatibleDC(CDC::FromHandle(hWindowDC))) << i;
            ::ReleaseDC(parent.m_hWnd, hWindowDC);
            ASSERT_EQ(CDC::FromHandle(mem.m_hDC)->m_hDC, mem.m_hDC) << i;
            // Each selection returns the pen before it: a default pen, then first, then second.
            // Ending on BLACK_PEN leaves neither of the test's pens selected when they are
            // deleted.
            ASSERT_NE(mem.SelectObject(&first), nullptr) << i;
            ASSERT_EQ(mem.SelectObject(&second)->m_hObject, first.m_hObject) << i;
            ASSERT_EQ(mem.SelectStockObject(BLACK_PEN)->m_hObject, second.m_hObject) << i;
            ASSERT_NE(mem.SelectObject(&bitmap), nullptr) << i;
            ASSERT_EQ(CFont::FromHandle(font)->m_hObject, font.m_hObject) << i;
            ASSERT_EQ(CBrush::FromHandle(brush)->m_hObject, brush.m_hObject) << i;
            ASSERT_EQ(CBitmap::FromHandle(bitmap)->m_hObject, bitmap.m_hObject) << i;
            ASSERT_EQ(CMenu::FromHandle(menu.m_hMenu)->m_hMenu, menu.m_hMenu) << i;
        }
        // Sent after the inner block has closed, so every object of this round is already gone
        // when the views are checked.
        parent.SendMessage(WM_NULL); // a message handled: the dead views go
        for (Kind& kind : kinds) {
            const std::size_t n = kind.count();
            // The first round sets the measure, as by then each kind of view has been used once.
            if (i == 0)
                kind.nFirst = n;
            kind.nMost = std::max(kind.nMost, n);
        }
    }
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A kind with 5 views after the first round and 2 a round may reach 34: the larger of 10
        // and 32, plus 2.
        EXPECT_LE(kind.nMost, std::max<std::size_t>(2 * kind.nFirst, 32) + kind.nPerRound);
    }
}

TEST(MessageMap, WindowAndObjectLifetimes) {
    {
        CWnd wnd;
        ASSERT_TRUE(CreatePopup(wnd));
        // Copied first, because the object's own handle is null once the window is destroyed.
        HWND hWnd = wnd.m_hWnd;
        ::DestroyWindow(hWnd);
        EXPECT_EQ(wnd.m_hWnd, nullptr) << "the object lets go when its window goes";
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
    HWND hOwned = NULL;
    {
        CWnd wnd;
        ASSERT_TRUE(CreatePopup(wnd));
        hOwned = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hOwned)) << "the destructor destroys a window still owned";

    // A handler that deletes its own object (and so its window).
    auto* pWnd = new CDerivedWnd;
    ASSERT_TRUE(CreatePopup(*pWnd));
    HWND hWnd = pWnd->m_hWnd;
    // Sent through the API so that no member function of the object is still running when it is
    // deleted. The 7 proves the handler's result survives that.
    EXPECT_EQ(::SendMessageA(hWnd, WM_SELF_DELETE, 0, 0), 7);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // A handler that destroys its window and then asks for default handling.
    CDerivedWnd wnd;
    ASSERT_TRUE(CreatePopup(wnd));
    hWnd = wnd.m_hWnd;
    // Default() has no window left to act on and gives 0.
    EXPECT_EQ(::SendMessageA(hWnd, WM_DESTROY_THEN_DEFAULT, 0, 0), 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(RegisterWndClass, OneClassPerSetOfArguments) {
    LPCTSTR a = AfxRegisterWndClass(CS_HREDRAW);
    // Compares pointers, not text: equal arguments must return the very same string.
    EXPECT_EQ(AfxRegisterWndClass(CS_HREDRAW), a);
    LPCTSTR b = AfxRegisterWndClass(CS_HREDRAW, ::LoadCursorA(NULL, IDC_ARROW));
    // Both names are in use at once, so the second registration must not overwrite the first
    // name's storage.
    EXPECT_STRNE(a, b);
    WNDCLASSA wc = {};
    // Looks the class up by name, which shows it was really registered with the style and cursor
    // passed in.
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), b, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW));
    EXPECT_EQ(wc.hCursor, ::LoadCursorA(NULL, IDC_ARROW));
}

TEST(Centring, CentredAndKeptInsideTheArea) {
    struct Row {
        const char* name;
        CRect window, centerOn, area, expected;
    };
    // In the first row the left edge is (800 - 100) / 2 = 350 and the top (600 - 50) / 2 = 275.
    // Centred on (750, 550), a 200 x 200 window would span 650 to 850 and 450 to 650, so it moves
    // back by 50 each way. In the last row the window keeps its size and hangs over the right and
    // bottom edges by 100, since its left and top must stay visible.
    const Row rows[] = {
        {"centred", {0, 0, 100, 50}, {0, 0, 800, 600}, {0, 0, 800, 600}, {350, 275, 450, 325}},
        {"odd sizes truncate",
         {0, 0, 101, 51},
         {0, 0, 801, 601},
         {0, 0, 801, 601},
         {350, 275, 451, 326}},
        {"pushed in at right and bottom",
         {0, 0, 200, 200},
         {700, 500, 800, 600},
         {0, 0, 800, 600},
         {600, 400, 800, 600}},
        {"pushed in at left and top",
         {0, 0, 200, 200},
         {-50, -50, 50, 50},
         {0, 0, 800, 600},
         {0, 0, 200, 200}},
        {"larger than the area: left and top win",
         {0, 0, 900, 700},
         {0, 0, 800, 600},
         {0, 0, 800, 600},
         {0, 0, 900, 700}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AfxCenteredRect(r.window, r.centerOn, r.area), r.expected);
    }
}

} // namespace
