// Control wrappers and the application object: each wrapper reaches its
// control, and the entry point runs the one application object.
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Refuses to start and returns 3 on exit, a value that neither a plain success nor a FALSE would
// give, so the entry point's result can be traced to ExitInstance.
class CTestApp : public CWinApp {
public:
    int m_nInits = 0;
    BOOL InitInstance() override {
        ++m_nInits;
        return FALSE;
    }
    int ExitInstance() override { return 3; }
};

// The object must exist before the entry point is called, which finds the application through
// AfxGetApp; at namespace scope it is built before the tests run.
CTestApp theApp;

TEST(Application, EntryPointRunsTheApplicationObject) {
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_STREQ(AfxGetAppName(), "framework_controls_tests");
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(NULL));
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(NULL), SW_SHOW), 3)
        << "InitInstance FALSE: no message loop, ExitInstance's result";
    EXPECT_EQ(theApp.m_nInits, 1);
}

class ControlHost : public ::testing::Test {
protected:
    void SetUp() override {
        // WS_SYSMENU, which needs WS_CAPTION, gives the window the system menu that one of the
        // tests extends.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host",
                                  WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 400, 200,
                                  NULL, NULL));
    }
    // As a fixture member the host outlives the controls a test body declares, so children go
    // before their parent.
    CWnd host;
};

TEST_F(ControlHost, SliderMembersReachTheTrackbar) {
    CSliderCtrl slider;
    ASSERT_TRUE(
        slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(5, 5, 293, 45), &host, 1000));
    slider.SetRange(0, 100);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);
    struct Row {
        int freq;
        UINT tics;
    };
    // Both ends of the range carry a tick. A frequency of 10 gives 0, 10, ... 100, which is 11; a
    // frequency of 3 gives 0, 3, ... 99, which is 34, plus the one at 100.
    for (const Row& r : {Row{10, 11}, Row{5, 21}, Row{3, 35}}) {
        slider.SetTicFreq(r.freq);
        EXPECT_EQ(slider.GetNumTics(), r.tics) << "frequency " << r.freq;
    }
    slider.SetPos(40);
    EXPECT_EQ(slider.GetPos(), 40);
    CRect rcClient;
    CRect rcChannel;
    CRect rcThumb;
    slider.GetClientRect(&rcClient);
    slider.GetChannelRect(&rcChannel);
    slider.GetThumbRect(&rcThumb);
    EXPECT_FALSE(rcChannel.IsRectEmpty());
    EXPECT_FALSE(rcThumb.IsRectEmpty());
    CRect rcBoth;
    // Intersecting with the client area leaves the channel unchanged exactly when the channel lies
    // wholly inside it.
    EXPECT_TRUE(rcBoth.IntersectRect(&rcClient, &rcChannel));
    EXPECT_EQ(rcBoth, rcChannel) << "the channel lies in the client area";
}

TEST_F(ControlHost, SystemMenuViewAppendsWithoutOwning) {
    // FALSE asks for the window's own copy of the system menu, so the items appended below do not
    // reach other windows.
    CMenu* pMenu = host.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(CMenu::FromHandle(pMenu->GetSafeHmenu()), pMenu);
    const UINT nBefore = pMenu->GetMenuItemCount();
    EXPECT_TRUE(pMenu->AppendMenu(MF_SEPARATOR));
    // The system uses the low four bits of a system command's identifier for itself, so an added
    // item needs an identifier with those bits zero, such as 0x0010.
    EXPECT_TRUE(pMenu->AppendMenu(MF_STRING, 0x0010, "&About..."));
    EXPECT_EQ(pMenu->GetMenuItemCount(), nBefore + 2);
    CString text;
    pMenu->GetMenuString(0x0010, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&About...");

    const long nMenus = CMenu::GetLiveCount();
    HMENU hOwned = NULL;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        hOwned = menu.GetSafeHmenu();
        EXPECT_EQ(CMenu::GetLiveCount(), nMenus + 1) << "views are not counted, owners are";
    }
    EXPECT_EQ(CMenu::GetLiveCount(), nMenus);
    EXPECT_FALSE(::IsMenu(hOwned)) << "an owning CMenu destroys its menu";
    EXPECT_TRUE(::IsMenu(pMenu->GetSafeHmenu())) << "a view does not";
}

TEST(ImageList, DrawsAnImageAtAPoint) {
    CClientDC screen(nullptr);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(&screen));
    CBitmap image;
    ASSERT_TRUE(image.CreateCompatibleBitmap(&screen, 4, 4));
    {
        // The block ends the selection before the image list reads the bitmap, since a bitmap can
        // be selected into just one DC at a time.
        CDCObjectSelector sel(source, &image);
        source.FillSolidRect(0, 0, 4, 4, RGB(200, 0, 0));
    }
    const long nLists = CImageList::GetLiveCount();
    {
        CImageList gone;
        ASSERT_TRUE(gone.Create(4, 4, ILC_COLOR24, 1, 1));
        EXPECT_EQ(CImageList::GetLiveCount(), nLists + 1);
    }
    EXPECT_EQ(CImageList::GetLiveCount(), nLists);
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24, 1, 1));
    // Add returns the index of the new image, and Draw below uses that index 0.
    EXPECT_EQ(list.Add(&image, nullptr), 0);
    EXPECT_EQ(list.GetImageCount(), 1);

    CMemorySurface canvas(12, 12);
    ASSERT_TRUE(canvas.IsValid());
    canvas.FillSolidRect(0, 0, 12, 12, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&canvas, 0, CPoint(4, 4), ILD_NORMAL));
    // A 4 x 4 image drawn at (4, 4) covers 4 to 7 both ways, so (7, 7) is its last pixel while (3,
    // 3) and (8, 8) keep the background.
    EXPECT_EQ(canvas.GetPixel(4, 4), RGB(200, 0, 0));
    EXPECT_EQ(canvas.GetPixel(7, 7), RGB(200, 0, 0));
    EXPECT_EQ(canvas.GetPixel(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(canvas.GetPixel(8, 8), RGB(255, 255, 255));
}

} // namespace
