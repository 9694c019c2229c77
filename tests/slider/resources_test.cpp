// The slider's own resources, linked into this program only through the
// slider library (no resource script of the program): the value dialog's
// template, the removal cursor as generated from its pixel map, and the
// host template on which the other slider tests place the control.
#include "slider/slider_resource.h"
#include "tests/slider/slider_host.h"
#include "tests/support/resource_checks.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

TEST(DialogTemplates, ValueDialogHasNoCaptionAndTheProgramFont) {
    const DialogTemplate dlg = LoadDialog(IDD_MARKER_VALUE);
    EXPECT_FALSE(dlg.extended);
    EXPECT_EQ(dlg.style, static_cast<DWORD>(WS_POPUP | DS_MODALFRAME | DS_SETFONT))
        << std::hex << "got 0x" << dlg.style;
    EXPECT_EQ(dlg.exStyle, 0u);
    EXPECT_EQ(dlg.x, 0);
    EXPECT_EQ(dlg.y, 0);
    EXPECT_EQ(dlg.cx, 72);
    EXPECT_EQ(dlg.cy, 38);
    EXPECT_EQ(dlg.caption, "");
    EXPECT_EQ(dlg.pointSize, 8);
    EXPECT_EQ(dlg.face, "MS Sans Serif");
}

TEST(DialogTemplates, ValueDialogHasPlainButtons) {
    ExpectItems(LoadDialog(IDD_MARKER_VALUE),
                {
                    {IDC_VALUE, "Edit", "", 7, 12, 27, 14, kEdit, 0},
                    {IDOK, "Button", "OK", 39, 7, 26, 11, kButton, 0},
                    {IDCANCEL, "Button", "Cancel", 39, 20, 26, 11, kButton, 0},
                });
}

// The slider tests' host trackbar has the styles, size and font of the one
// on the program's main dialog (tests/app checks that one), so the control
// gets the same geometry from it.
TEST(DialogTemplates, HostTrackbarIsTheMainDialogsTrackbar) {
    const DialogTemplate dlg = LoadDialog(IDD_SLIDER_HOST);
    EXPECT_TRUE(dlg.extended);
    EXPECT_EQ(dlg.pointSize, 8);
    EXPECT_EQ(dlg.face, "MS Sans Serif");
    ASSERT_EQ(dlg.items.size(), 2u);
    const TemplateItem& tb = dlg.items[1];
    EXPECT_EQ(tb.id, IDC_HOST_SLIDER);
    EXPECT_STRCASEEQ(tb.cls.c_str(), "msctls_trackbar32");
    EXPECT_EQ(tb.cx, 168);
    EXPECT_EQ(tb.cy, 28);
    EXPECT_EQ(tb.style, kChild | WS_TABSTOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE);
    EXPECT_EQ(tb.exStyle, static_cast<DWORD>(WS_EX_DLGMODALFRAME));
}

TEST(Images, RemoveCursorIsMonochromeWithHotSpotAtItsTip) {
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_REMOVE_CURSOR));
    ASSERT_NE(cursor, nullptr);
    {
        IconInfo info(cursor);
        EXPECT_FALSE(info.info.fIcon);
        EXPECT_EQ(info.info.xHotspot, 0u);
        EXPECT_EQ(info.info.yHotspot, 0u);
        EXPECT_EQ(info.mask.bmWidth, 32);
        // A monochrome cursor keeps its AND and XOR masks in one bitmap of
        // twice the height; one with colour has a mask of its own size.
        EXPECT_EQ(info.mask.bmHeight, info.hasColour ? 32 : 64);
        EXPECT_EQ(info.mask.bmBitsPixel, 1);

        ImageCanvas canvas(cursor, 32);
        const Probe probes[] = {
            {0, 0, RGB(0, 0, 0)},              // the arrow's tip is the hot spot
            {1, 2, RGB(255, 255, 255)},        // inside the arrow
            {31, 0, ImageCanvas::kBackground}, // clear beside it
            {0, 31, ImageCanvas::kBackground}, // and below it
            {20, 20, RGB(255, 255, 255)},      // the bin's lid
            {19, 24, RGB(0, 0, 0)},            // a stripe of the bin
        };
        for (const Probe& p : probes)
            EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    }
    DestroyCursor(cursor);
}

} // namespace
