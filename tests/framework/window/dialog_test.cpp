// Dialogs: modal runs answered by the test, the framework's centring, OK
// closing only after a successful exchange, command routing.
#include "framework/framework.h"
#include "tests/framework/window/test_resources.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pump.h"
#include "tests/support/windows_query.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using testsupport::DialogAnswerer;
using testsupport::PressButton;
using testsupport::SetControlText;

namespace {

// The program's application object: a modal dialog without a parent is
// owned by its main window.
class CTestApp : public CWinApp {
public:
    using CWinApp::RunMainDialog;
};
// It lives as long as the test program, so a test that points m_pMainWnd at a local window has to
// clear it again before that window goes.
CTestApp theApp;

// Whether COM is started on this thread (asked by starting it once more).
bool OleStarted() {
    // OleInitialize returns S_OK when it is the first on the thread and S_FALSE when COM was
    // already started. Both count as a start and need a matching OleUninitialize, so asking leaves
    // the thread as it was. A failed call needs none, and the answer is then false.
    const HRESULT hr = ::OleInitialize(nullptr);
    if (SUCCEEDED(hr))
        ::OleUninitialize();
    return hr == S_FALSE;
}

// What a main dialog sees of the application and of COM while it runs and
// as it goes.
struct MainDialogSeen {
    bool bMainWindowInInit = false;
    bool bOleInInit = false;
    bool bOleInDestructor = false;
};
// The dialog object is gone by the time RunMainDialog returns, so what it saw, in its destructor
// too, is kept outside it.
MainDialogSeen g_seen;

class CMainProbeDlg : public CDialog {
public:
    CMainProbeDlg() : CDialog(IDD_TEST_PLACED) {}
    ~CMainProbeDlg() override { g_seen.bOleInDestructor = OleStarted(); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        g_seen.bMainWindowInInit = AfxGetMainWnd() == this;
        g_seen.bOleInInit = OleStarted();
        // Ends the dialog while it is still being initialised, so no button has to be pressed.
        // IDOK + 40 is 41, which can't be mistaken for the result of OK or Cancel.
        EndDialog(IDOK + 40);
        return TRUE;
    }
};

class CValuesDlg : public CDialog {
public:
    explicit CValuesDlg(UINT nID = IDD_TEST_VALUES, CWnd* pParent = NULL) : CDialog(nID, pParent) {}
    int m_nValue = 3;
    int m_nGoClicks = 0;
    int m_nInits = 0;

    BOOL OnInitDialog() override {
        ++m_nInits;
        return CDialog::OnInitDialog();
    }

protected:
    // Just the values template takes part in the exchange. The other templates are opened for
    // their position, and the guard keeps the exchange from depending on a field there.
    void DoDataExchange(CDataExchange* pDX) override {
        if (m_nIDTemplate == IDD_TEST_VALUES)
            DDX_Text(pDX, IDC_INT, m_nValue);
    }
    void OnGo() { ++m_nGoClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CValuesDlg, CDialog)
ON_BN_CLICKED(IDC_GO, OnGo)
END_MESSAGE_MAP()

CRect WorkArea() {
    // The work area leaves out the taskbar. The rectangle is passed as a plain pointer, through
    // its conversion to LPRECT.
    CRect rc;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

CRect WindowRect(HWND hWnd) {
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// Centres agree to the pixel (halves truncate).
void ExpectCentredOn(const CRect& rc, const CRect& on) {
    // One pixel of slack is needed for odd sizes: a window 201 wide placed at 149 over a span of 0
    // to 500 reaches 350, and its centre is 249 rather than 250.
    EXPECT_LE(std::abs(rc.CenterPoint().x - on.CenterPoint().x), 1) << rc.left << "," << rc.top;
    EXPECT_LE(std::abs(rc.CenterPoint().y - on.CenterPoint().y), 1) << rc.left << "," << rc.top;
}

TEST(DialogModal, OkReadsTheFieldsCancelDoesNot) {
    CValuesDlg dlg;
    std::string shown;
    {
        // DoModal does not return until the dialog is closed, so the answer must be set up first.
        // The inner block ends this answerer before the next one is made for the second run.
        DialogAnswerer answer([&](HWND h) {
            shown = testsupport::WindowText(::GetDlgItem(h, IDC_INT));
            SetControlText(h, IDC_INT, "17");
            PressButton(h, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(shown, "3") << "OnInitDialog wrote the member into the field";
    EXPECT_EQ(dlg.m_nValue, 17);
    // The object outlives its window and drops the handle, which lets the same object run its
    // dialog again below.
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    DialogAnswerer answer([&](HWND h) {
        SetControlText(h, IDC_INT, "99");
        PressButton(h, IDCANCEL);
    });
    // Cancel skips the exchange, so the typed 99 is lost and the member keeps 17 from the first
    // run.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nValue, 17);
}

TEST(DialogModal, OkClosesOnlyAfterASuccessfulExchange) {
    CValuesDlg dlg;
    bool bOpenAfterFailure = false;
    // The callback is entered again from within itself. Pressing OK with "12abc" opens the message
    // box before PressButton returns; the inner call recognises the box by its text and closes it,
    // and the outer call then goes on, looks at the dialog, types " 8 " and presses OK once more.
    DialogAnswerer answer([&](HWND h) {
        if (testsupport::DialogMessageText(h) == "Please enter an integer.") {
            PressButton(h, IDOK); // the message box
            return;
        }
        SetControlText(h, IDC_INT, "12abc");
        PressButton(h, IDOK); // runs the message box to its end
        bOpenAfterFailure = ::IsWindow(h) && ::IsWindowVisible(h);
        SetControlText(h, IDC_INT, " 8 ");
        PressButton(h, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfterFailure);
    EXPECT_EQ(answer.Count(), 2) << "the dialog and one message box";
    EXPECT_EQ(dlg.m_nValue, 8);
}

TEST(DialogModal, EnterInAnEditFieldPressesTheDefaultButton) {
    CValuesDlg dlg;
    // The key messages are posted, not sent, because it is the dialog's message loop that turns
    // Enter into a press of the default button; sent straight to the edit field they would bypass
    // it. They are handled once the callback has returned.
    DialogAnswerer answer([&](HWND h) {
        HWND hEdit = ::GetDlgItem(h, IDC_INT);
        SetControlText(h, IDC_INT, "5");
        ::SetFocus(hEdit);
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC0000001);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 5);
}

TEST(DialogModal, OwnedByTheMainWindowAndCentredOverIt) {
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), "main",
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 30, 500, 400, NULL, NULL));
    // The dialog is built without a parent, so this is where its owner has to come from.
    theApp.m_pMainWnd = &mainWnd;
    HWND hOwner = NULL;
    CRect rcDlg;
    CValuesDlg dlg;
    DialogAnswerer answer([&](HWND h) {
        hOwner = ::GetWindow(h, GW_OWNER);
        rcDlg = WindowRect(h);
        PressButton(h, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The main window is a local of this test; a pointer left behind would dangle in the tests
    // that follow.
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(hOwner, mainWnd.m_hWnd);
    ExpectCentredOn(rcDlg, WindowRect(mainWnd.m_hWnd));
}

// A window whose handler runs what the test gives it.
const UINT WM_RUN = WM_APP + 7;
// Lets a test run its own code inside a message handler, which matters because temporary views are
// kept until the outermost handler returns.
class CRunnerWnd : public CWnd {
public:
    std::function<void()> m_run;

protected:
    LRESULT OnRun(WPARAM, LPARAM) {
        // m_run has to be set before the message is sent, since calling an empty std::function
        // throws.
        m_run();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRunnerWnd, CWnd)
ON_MESSAGE(WM_RUN, OnRun)
END_MESSAGE_MAP()

// The views of each kind held now: windows, fonts, menus, DCs.
struct ViewCounts {
    // The member initialisers do the counting, so merely constructing a ViewCounts takes a
    // snapshot of all four tables at that moment.
    std::size_t nWindows = CWnd::GetTemporaryCount();
    std::size_t nFonts = CHandleView<CFont>::GetTemporaryCount();
    std::size_t nMenus = CHandleView<CMenu>::GetTemporaryCount();
    std::size_t nDCs = CHandleView<CDC>::GetTemporaryCount();
};

// A handler holds temporary views over a modal dialog of its own, whose loop
// handles messages of framework windows while the views' handles go, with
// 100 more dead views of each kind, enough for every table to be looked
// through: each view stays what it was until the handler returns, and the
// dead ones (older ones too) go once it has.
TEST(TemporaryViews, HeldAcrossANestedModalLoopStayValid) {
    CRunnerWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 40, 30, 300,
                              200, NULL, NULL));
    // These windows are made directly through the system and belong to no framework object, so
    // FromHandle has to create a temporary view for them.
    const auto makeWindow = [] {
        return ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    };
    LOGFONTA lf = {};
    lf.lfHeight = 11;
    HWND hWnd = makeWindow();
    CFont font;
    CMenu menu;
    CDC dc;
    ASSERT_TRUE(font.CreateFontIndirect(&lf) && menu.CreatePopupMenu() &&
                dc.CreateCompatibleDC(NULL));
    // The handle values are copied out because the owners let go of theirs when the callback
    // destroys the objects, and the lookups afterwards still need the old values.
    const HFONT hFont = font;
    const HMENU hMenu = menu.m_hMenu;
    const HDC hDC = dc.m_hDC;
    const ViewCounts before;

    bool bSameInLoop = false, bSameAfterLoop = false, bHandlesKept = false;
    host.m_run = [&] {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        CFont* pFont = CFont::FromHandle(hFont);
        CMenu* pMenu = CMenu::FromHandle(hMenu);
        CDC* pDC = CDC::FromHandle(hDC);
        ViewCounts held;
        // The snapshot is taken before the lookups: FromHandle makes a new view when none is
        // found, which would hide that one had been dropped. The pointers are compared as well,
        // since equal counts alone could mean that a view had been replaced.
        const auto same = [&] {
            const ViewCounts now;
            return now.nWindows == held.nWindows && now.nFonts == held.nFonts &&
                   now.nMenus == held.nMenus && now.nDCs == held.nDCs &&
                   CWnd::FromHandle(hWnd) == pWnd && CFont::FromHandle(hFont) == pFont &&
                   CMenu::FromHandle(hMenu) == pMenu && CDC::FromHandle(hDC) == pDC;
        };
        CValuesDlg dlg(IDD_TEST_VALUES, &host);
        DialogAnswerer answer([&](HWND h) {
            ::DestroyWindow(hWnd);
            font.DeleteObject();
            menu.DestroyMenu();
            dc.DeleteDC();
            for (int i = 0; i < 100; ++i) {
                HWND hGone = makeWindow();
                // The view is made while the window exists and the window is destroyed right
                // after, which leaves a view of a handle that is gone. The font, menu and DC below
                // reach the same state when their owners go at the end of each round.
                CWnd::FromHandle(hGone);
                ::DestroyWindow(hGone);
                CFont f;
                CMenu m;
                CDC d;
                if (f.CreateFontIndirect(&lf) && m.CreatePopupMenu() &&
                    d.CreateCompatibleDC(NULL)) {
                    CFont::FromHandle(f);
                    CMenu::FromHandle(m.m_hMenu);
                    CDC::FromHandle(d.m_hDC);
                }
            }
            // Counted after all the dead views have been made, so any drop from here on means that
            // views went too early.
            held = ViewCounts();
            ::SendMessageA(h, WM_NULL, 0, 0); // the dialog's own window
            // Messages now reach the framework by three routes: sent to the dialog, sent to the
            // host, and pumped from the queue. None of them may clear views while the host's
            // handler is still running.
            host.SendMessage(WM_NULL);
            // The condition is never true, so this pumps until its limit of 50 runs out.
            testsupport::PumpUntil([] { return false; }, 50);
            bSameInLoop = same();
            PressButton(h, IDCANCEL);
        });
        dlg.DoModal();
        bSameAfterLoop = same();
        // Reads through the pointers taken before the loop: the view objects must still exist and
        // hold their old handle values, although the window, font, menu and DC are destroyed.
        bHandlesKept = pWnd->m_hWnd == hWnd && pFont->m_hObject == hFont &&
                       pMenu->m_hMenu == hMenu && pDC->m_hDC == hDC;
    };
    host.SendMessage(WM_RUN);
    EXPECT_TRUE(bSameInLoop);
    EXPECT_TRUE(bSameAfterLoop);
    EXPECT_TRUE(bHandlesKept);
    // The counts may end lower than before, because dead views left by earlier tests can go in the
    // same pass; they may not end higher.
    const ViewCounts after;
    EXPECT_LE(after.nWindows, before.nWindows);
    EXPECT_LE(after.nFonts, before.nFonts);
    EXPECT_LE(after.nMenus, before.nMenus);
    EXPECT_LE(after.nDCs, before.nDCs);
}

// A dialog given a temporary view of its parent keeps the parent's handle:
// once that window has gone and its view has been dropped, with views of
// live windows made since, the dialog opens without an owner, as for any
// parent that is gone (not owned by the main window, nor by another).
TEST(DialogModal, ParentGivenAsAViewOutlivesTheView) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    const auto makeWindow = [] {
        return ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL,
                                 NULL, NULL);
    };
    HWND hParent = makeWindow();
    // The argument is a temporary view, so the dialog can't rely on that pointer later; the window
    // behind it is destroyed in the next step.
    CValuesDlg dlg(IDD_TEST_VALUES, CWnd::FromHandle(hParent));
    ::DestroyWindow(hParent);
    for (int i = 0; i < 100; ++i) {
        HWND hGone = makeWindow();
        CWnd::FromHandle(hGone);
        ::DestroyWindow(hGone);
    }
    host.SendMessage(WM_NULL); // a message handled: the dead views go
    // New views may be given the memory of the dropped ones. Their windows are kept alive so that
    // a dialog still following the old pointer would open with one of them as its owner and fail
    // the test.
    std::vector<HWND> live;
    for (int i = 0; i < 100; ++i) {
        live.push_back(makeWindow());
        CWnd::FromHandle(live.back());
    }
    // Setting a main window shows that a parent that is gone is not treated like a missing one,
    // which would fall back to this window.
    theApp.m_pMainWnd = &host;
    // A value that is neither null nor a real window, so the null expected at the end must have
    // come from the callback.
    HWND hOwner = reinterpret_cast<HWND>(1);
    DialogAnswerer answer([&](HWND h) {
        hOwner = ::GetWindow(h, GW_OWNER);
        PressButton(h, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(hOwner, nullptr);
    for (HWND h : live)
        ::DestroyWindow(h);
}

TEST(DialogModeless, CentringFollowsTheTemplate) {
    {
        // Each case has its own block, so one dialog is gone before the next is opened.
        CValuesDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES));
        ExpectCentredOn(WindowRect(dlg.m_hWnd), WorkArea());
    }
    {
        CValuesDlg dlg(IDD_TEST_PLACED);
        ASSERT_TRUE(dlg.Create(IDD_TEST_PLACED));
        CRect rc = WindowRect(dlg.m_hWnd);
        EXPECT_LT(rc.left, 100) << "a template away from (0, 0) stays where it is";
        EXPECT_LT(rc.top, 100);
    }
    {
        CValuesDlg dlg(IDD_TEST_ABSALIGN);
        ASSERT_TRUE(dlg.Create(IDD_TEST_ABSALIGN));
        CRect rc = WindowRect(dlg.m_hWnd);
        EXPECT_EQ(rc.TopLeft(), CPoint(0, 0)) << "DS_ABSALIGN keeps the screen origin";
    }
}

TEST(DialogModeless, CommandsAndEndDialog) {
    CValuesDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES));
    // Initialisation happens inside Create, so it has run once by the time the call returns.
    EXPECT_EQ(dlg.m_nInits, 1);
    PressButton(dlg.m_hWnd, IDC_GO);
    EXPECT_EQ(dlg.m_nGoClicks, 1) << "BN_CLICKED through the message map";

    SetControlText(dlg.m_hWnd, IDC_INT, "41");
    PressButton(dlg.m_hWnd, IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "EndDialog destroys a modeless dialog";
    // No DoModal call is there to return the value, so a modeless dialog keeps it for GetResult,
    // still readable after its window has gone.
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 41);

    ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES)) << "the object can open its dialog again";
    ::SendMessageA(dlg.m_hWnd, WM_CLOSE, 0, 0); // the dialog manager posts IDCANCEL
    // The Cancel is still in the queue when SendMessage returns, so messages have to be handled
    // before the window can go.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return dlg.m_hWnd == NULL; }));
    EXPECT_EQ(dlg.GetResult(), IDCANCEL) << "closing is Cancel";
}

TEST(DialogModal, MissingTemplateGivesMinusOne) {
    CValuesDlg dlg(4321);
    // No dialog can be made from this identifier. The modal run reports that as -1, distinct from
    // IDOK and IDCANCEL, and the modeless one as FALSE.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4321));
}

TEST(ColorDialog, StartsWithTheInitialColourAndReturnsTheChoice) {
    CColorDialog dlg(RGB(10, 20, 30));
    // The flag tells the system dialog to start from the given colour; without it OK could not be
    // expected to return RGB(10, 20, 30) unchanged.
    EXPECT_NE(dlg.m_cc.Flags & CC_RGBINIT, 0u);
    EXPECT_EQ(CColorDialog().m_cc.Flags & CC_RGBINIT, 0u) << "black is not preselected";
    DialogAnswerer answer([&](HWND h) { PressButton(h, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));

    DialogAnswerer cancel([&](HWND h) { PressButton(h, IDCANCEL); });
    CColorDialog other(RGB(1, 2, 3));
    EXPECT_EQ(other.DoModal(), IDCANCEL);
}

TEST(DialogModal, MainDialogRunsWithComAndLeavesNoMainWindow) {
    // The findings below mean something just if COM is not yet running on this thread; otherwise
    // they would be true whatever RunMainDialog did.
    ASSERT_FALSE(OleStarted());
    EXPECT_EQ(theApp.RunMainDialog<CMainProbeDlg>(), IDOK + 40);
    EXPECT_TRUE(g_seen.bMainWindowInInit);
    EXPECT_TRUE(g_seen.bOleInInit);
    EXPECT_TRUE(g_seen.bOleInDestructor) << "the dialog goes before COM";
    // The dialog was the main window while it ran, so the application must let go of it afterwards
    // rather than keep a pointer to a destroyed object.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(OleStarted());
}

} // namespace
