// Dialogs: modal runs answered by the test, the framework's centring, OK
// closing only after a successful exchange, command routing.
#include "framework/framework.h"
#include "tests/framework/window/test_resources.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pump.h"
#include "tests/support/windows_query.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdlib>
#include <string>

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
CTestApp theApp;

// Whether COM is started on this thread (asked by starting it once more).
bool OleStarted() {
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
MainDialogSeen g_seen;

class CMainProbeDlg : public CDialog {
public:
    CMainProbeDlg() : CDialog(IDD_TEST_PLACED) {}
    ~CMainProbeDlg() override { g_seen.bOleInDestructor = OleStarted(); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        g_seen.bMainWindowInInit = AfxGetMainWnd() == this;
        g_seen.bOleInInit = OleStarted();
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
    EXPECT_LE(std::abs(rc.CenterPoint().x - on.CenterPoint().x), 1) << rc.left << "," << rc.top;
    EXPECT_LE(std::abs(rc.CenterPoint().y - on.CenterPoint().y), 1) << rc.left << "," << rc.top;
}

TEST(DialogModal, OkReadsTheFieldsCancelDoesNot) {
    CValuesDlg dlg;
    std::string shown;
    {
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
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    DialogAnswerer answer([&](HWND h) {
        SetControlText(h, IDC_INT, "99");
        PressButton(h, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nValue, 17);
}

TEST(DialogModal, OkClosesOnlyAfterASuccessfulExchange) {
    CValuesDlg dlg;
    bool bOpenAfterFailure = false;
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
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(hOwner, mainWnd.m_hWnd);
    ExpectCentredOn(rcDlg, WindowRect(mainWnd.m_hWnd));
}

TEST(DialogModeless, CentringFollowsTheTemplate) {
    {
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
    EXPECT_EQ(dlg.m_nInits, 1);
    PressButton(dlg.m_hWnd, IDC_GO);
    EXPECT_EQ(dlg.m_nGoClicks, 1) << "BN_CLICKED through the message map";

    SetControlText(dlg.m_hWnd, IDC_INT, "41");
    PressButton(dlg.m_hWnd, IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "EndDialog destroys a modeless dialog";
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 41);

    ASSERT_TRUE(dlg.Create(IDD_TEST_VALUES)) << "the object can open its dialog again";
    ::SendMessageA(dlg.m_hWnd, WM_CLOSE, 0, 0); // the dialog manager posts IDCANCEL
    EXPECT_TRUE(testsupport::PumpUntil([&] { return dlg.m_hWnd == NULL; }));
    EXPECT_EQ(dlg.GetResult(), IDCANCEL) << "closing is Cancel";
}

TEST(DialogModal, MissingTemplateGivesMinusOne) {
    CValuesDlg dlg(4321);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4321));
}

TEST(ColorDialog, StartsWithTheInitialColourAndReturnsTheChoice) {
    CColorDialog dlg(RGB(10, 20, 30));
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
    ASSERT_FALSE(OleStarted());
    EXPECT_EQ(theApp.RunMainDialog<CMainProbeDlg>(), IDOK + 40);
    EXPECT_TRUE(g_seen.bMainWindowInInit);
    EXPECT_TRUE(g_seen.bOleInInit);
    EXPECT_TRUE(g_seen.bOleInDestructor) << "the dialog goes before COM";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(OleStarted());
}

} // namespace
