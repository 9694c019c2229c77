// The resources linked into this program from app/tavrelo.rc: the dialog
// templates as the dialog manager will read them, the icon as generated from
// its pixel maps, the About string and the version block; and the control
// identifiers of the program beside those of the slider it links.
#include "app/resource.h"
#include "slider/slider_resource.h"
#include "tests/support/resource_checks.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// Checks what applies to a dialog as a whole. The main dialog uses the extended template format
// and the About box the older one, whose headers are laid out differently, so the format itself is
// part of the expectation.
TEST(DialogTemplates, HeadersHaveTheirStylesSizesAndFont) {
    struct Row {
        int id;
        bool extended;
        DWORD style, exStyle;
        short cx, cy;
        const char* caption;
    };
    // Sizes are in dialog units, not pixels. WS_EX_APPWINDOW gives the main dialog its taskbar
    // button; the About box has no extended style.
    const Row rows[] = {
        {IDD_TAVRELO_DIALOG, true,
         DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
         WS_EX_APPWINDOW, 182, 205, "Tavrelo"},
        {IDD_ABOUTBOX, false, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
         235, 55, "About Tavrelo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + std::to_string(row.id));
        DialogTemplate dlg = LoadDialog(row.id);
        EXPECT_EQ(dlg.extended, row.extended);
        // A failed comparison prints the styles in decimal; the added hex form lets the differing
        // bit be found.
        EXPECT_EQ(dlg.style, row.style) << std::hex << "got 0x" << dlg.style;
        EXPECT_EQ(dlg.exStyle, row.exStyle) << std::hex << "got 0x" << dlg.exStyle;
        EXPECT_EQ(dlg.x, 0);
        EXPECT_EQ(dlg.y, 0);
        EXPECT_EQ(dlg.cx, row.cx);
        EXPECT_EQ(dlg.cy, row.cy);
        EXPECT_EQ(dlg.caption, row.caption);
        // Dialog units are derived from the font, so another face or point size would resize the
        // dialog and its controls although every number in the template stayed the same.
        EXPECT_EQ(dlg.pointSize, 8);
        EXPECT_EQ(dlg.face, "MS Sans Serif");
    }
}

// The dialog manager tabs through controls in template order, so a row's position matters as much
// as its numbers. The marker count field is the last row although it sits among the inputs at the
// top, so it is reached after the buttons. Each row gives identifier, class, text, position, size,
// style and extended style.
TEST(DialogTemplates, MainDialogControlsInTabOrder) {
    ExpectItems(
        LoadDialog(IDD_TAVRELO_DIALOG),
        {
            {IDC_STATIC, "Button", "Inputs", 5, 5, 170, 80, kGroupBox, 0},
            {IDC_STATIC, "Static", "Min. :", 12, 26, 16, 8, kLabel, 0},
            {IDC_MIN, "Edit", "", 33, 20, 42, 14, kEdit, 0},
            {IDC_STATIC, "Static", "Max. :", 12, 46, 18, 8, kLabel, 0},
            {IDC_MAX, "Edit", "", 33, 40, 42, 14, kEdit, 0},
            {IDC_INTEGERS, "Button", "Integers", 105, 25, 40, 10, kCheck, 0},
            {IDC_COLORS, "Button", "Colors", 105, 40, 36, 10, kCheck, 0},
            {IDC_UPDATE_SLIDER, "Button", "Update Slider", 100, 60, 50, 14, kButton, 0},
            {IDC_SLIDER, "msctls_trackbar32", "Slider1", 7, 95, 168, 28,
             kChild | WS_TABSTOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE, WS_EX_DLGMODALFRAME},
            {IDC_STATIC, "Button", "Output", 5, 130, 170, 50, kGroupBox, 0},
            {IDC_STATIC, "Static", "1:", 15, 145, 8, 8, kLabel, 0},
            {IDC_OUT1, "Edit", "", 25, 140, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "2:", 15, 165, 8, 8, kLabel, 0},
            {IDC_OUT2, "Edit", "", 25, 160, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "3:", 55, 145, 8, 8, kLabel, 0},
            {IDC_OUT3, "Edit", "", 65, 140, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "4:", 55, 165, 8, 8, kLabel, 0},
            {IDC_OUT4, "Edit", "", 65, 160, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "5:", 95, 145, 8, 8, kLabel, 0},
            {IDC_OUT5, "Edit", "", 105, 140, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "6:", 95, 165, 8, 8, kLabel, 0},
            {IDC_OUT6, "Edit", "", 105, 160, 20, 14, kOutput, 0},
            {IDC_STATIC, "Static", "7:", 135, 145, 8, 8, kLabel, 0},
            {IDC_OUT7, "Edit", "", 145, 140, 20, 14, kOutput, 0},
            {IDOK, "Button", "OK", 39, 185, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
            {IDCANCEL, "Button", "Cancel", 93, 185, 50, 14, kButton, 0},
            {IDC_UPDATE, "Button", "Update", 140, 160, 28, 14, kButton, 0},
            {IDC_STATIC, "Static", "# Markers:", 13, 66, 35, 8, kLabel, 0},
            {IDC_NUM_MARKERS, "Edit", "", 50, 60, 25, 14, kEdit, 0},
        });
}

// A static control with SS_ICON takes its title as the identifier of an icon resource, written
// here as "#" and the number. The version line has SS_NOPREFIX, which would show an ampersand as
// it is instead of underlining the next letter.
TEST(DialogTemplates, AboutBoxControls) {
    ExpectItems(
        LoadDialog(IDD_ABOUTBOX),
        {
            {IDC_STATIC, "Static", "#" + std::to_string(IDR_MAINFRAME), 11, 17, 20, 20,
             kChild | SS_ICON, 0},
            {IDC_STATIC, "Static", "Tavrelo Version 1.0", 40, 10, 119, 8, kLabel | SS_NOPREFIX, 0},
            {IDC_STATIC, "Static", "A marker slider demonstration", 40, 25, 119, 8, kLabel, 0},
            {IDOK, "Button", "OK", 178, 7, 50, 14,
             kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        });
}

TEST(DialogTemplates, ParserRefusesTruncatedTemplate) {
    // 5 is the resource type number of dialogs, RT_DIALOG.
    Blob blob = FindBlob(IDD_TAVRELO_DIALOG, MAKEINTRESOURCEA(5));
    ASSERT_NE(blob.data, nullptr);
    DialogTemplate dlg;
    // Two cuts, one near the end of the data and one within the header: ten bytes stop halfway
    // through the extended style, after version, signature and help identifier. The parser has to
    // check its limit throughout, not just once at the start.
    EXPECT_FALSE(ParseDialog(blob.data, blob.size - 4, dlg));
    EXPECT_FALSE(ParseDialog(blob.data, 10, dlg));
}

// The program's dialogs and the slider's value dialog live in one program: the
// slider's control identifiers stay inside its own block, the program's
// outside it, so no identifier means two controls.
TEST(DialogTemplates, SliderAndProgramControlIdsDoNotCollide) {
    const auto inSliderBlock = [](int id) {
        return id >= IDC_SLIDER_FIRST && id <= IDC_SLIDER_LAST;
    };
    // These identifiers recur in dialogs by convention: IDOK and IDCANCEL carry the standard
    // answers, and IDC_STATIC marks controls that are not addressed one by one. Counting them
    // would report collisions that do no harm.
    const auto common = [](int id) { return id == IDOK || id == IDCANCEL || id == IDC_STATIC; };
    std::set<int> programIds;
    for (int dialogId : {IDD_TAVRELO_DIALOG, IDD_ABOUTBOX}) {
        for (const TemplateItem& item : LoadDialog(dialogId).items) {
            if (common(item.id))
                continue;
            EXPECT_FALSE(inSliderBlock(item.id)) << "program control " << item.id;
            programIds.insert(item.id);
        }
    }
    int nSliderIds = 0;
    // The program's identifiers must all be collected before this loop, which looks each slider
    // identifier up among them.
    for (const TemplateItem& item : LoadDialog(IDD_MARKER_VALUE).items) {
        if (common(item.id))
            continue;
        ++nSliderIds;
        EXPECT_TRUE(inSliderBlock(item.id)) << "slider control " << item.id;
        EXPECT_EQ(programIds.count(item.id), 0u) << "slider control " << item.id;
    }
    // The two counts keep the loops from passing on templates that hold nothing to check. A
    // control added to the value dialog must be counted here.
    EXPECT_EQ(nSliderIds, 1) << "the value field";
    // The 15 are the slider, seven outputs, three input fields, two check boxes and two update
    // buttons; the About box adds none. As a set drops duplicates, two program controls sharing an
    // identifier would also make this fail.
    EXPECT_EQ(programIds.size(), 15u) << "the main dialog's fields, boxes and buttons";
}

// --- Icon ------------------------------------------------------------------------

TEST(Images, IconHasBothSizesWithTheirPixels) {
    // The clear colour is the canvas background, expected wherever the icon is transparent.
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0),
                   lime = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0),
                   gray = RGB(128, 128, 128), clear = ImageCanvas::kBackground;
    struct Row {
        int size;
        std::vector<Probe> probes;
    };
    // Probes on neighbouring pixels fix an edge exactly: in the large image (4, 10) is black and
    // (5, 10) red, so a shift by one column fails. The small image has coordinates of its own.
    const Row rows[] = {
        {32,
         {{0, 0, clear},
          {31, 31, clear},
          {1, 0, gray},
          {2, 2, white},
          {4, 10, black},
          {5, 10, red},
          {15, 10, lime},
          {24, 10, blue},
          {10, 18, yellow},
          {10, 10, black}}},
        {16,
         {{0, 0, clear},
          {15, 15, clear},
          {1, 0, gray},
          {1, 1, white},
          {2, 3, black},
          {3, 3, red},
          {10, 3, blue},
          {6, 10, yellow}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("icon " + std::to_string(row.size));
        // LoadImage scales the nearest image when the requested size is absent, so a successful
        // load does not prove that both sizes exist; the pixel probes have to show it.
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr),
                                                   MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
                                                   row.size, row.size, 0));
        ASSERT_NE(icon, nullptr);
        {
            // The inner block ends the lifetime of both helpers before the icon they were built
            // from is destroyed.
            IconInfo info(icon);
            EXPECT_TRUE(info.info.fIcon);
            EXPECT_TRUE(info.hasColour);
            EXPECT_EQ(info.mask.bmWidth, row.size);
            ImageCanvas canvas(icon, row.size);
            for (const Probe& p : row.probes)
                EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
        }
        // The icon was loaded without LR_SHARED, so it belongs to the caller and must be
        // destroyed.
        DestroyIcon(icon);
    }
}

// --- Strings, version, manifest -------------------------------------------------

TEST(Strings, AboutMenuText) {
    char text[64] = {};
    // LoadString returns the number of characters copied, and 0 when the string does not exist.
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text), 0);
    EXPECT_STREQ(text, "&About Tavrelo...");
}

// Reads the version resource of the running test executable afresh for each test. SetUp must
// succeed before Query has a block to search; its fatal assertions keep the test body from running
// otherwise.
class VersionBlock : public ::testing::Test {
protected:
    void SetUp() override {
        char path[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeA(path, &handle);
        ASSERT_GT(size, 0u);
        m_block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, m_block.data()));
    }

    // The value at sub-block `key`, or nullptr.
    const void* Query(const std::string& key, UINT* length = nullptr) {
        void* value = nullptr;
        UINT size = 0;
        // A sub-block that does not exist gives nullptr, which callers must check before reading.
        if (!VerQueryValueA(m_block.data(), key.c_str(), &value, &size))
            return nullptr;
        // The unit depends on the value: bytes for binary data such as the translation table,
        // characters for texts.
        if (length)
            *length = size;
        return value;
    }

    // Query returns pointers into this buffer, so it must not be resized while a result is in use.
    std::vector<BYTE> m_block;
};

TEST_F(VersionBlock, FixedPartAndTranslation) {
    // The root path "\" selects the fixed, binary part of the block.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each half packs two 16-bit numbers: 0x00010000 is 1 and 0, 0x00000001 is 0 and 1, together
    // 1.0.0.1. The version texts in the next test must change along with them.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

    UINT length = 0;
    const auto* translation =
        static_cast<const WORD*>(Query("\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // Four bytes are exactly one pair of language and code page, so both reads below stay inside
    // the value.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    // US English and the Unicode code page. Written as hex digits the pair forms the key 040904B0,
    // under which the texts are looked up below.
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04B0);
}

TEST_F(VersionBlock, Texts) {
    const struct {
        const char* name;
        const char* value;
    } rows[] = {
        {"CompanyName", ""},
        {"FileDescription", "Tavrelo MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Tavrelo"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Tavrelo.EXE"},
        {"ProductName", "Tavrelo Application"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& row : rows) {
        const char* value =
            static_cast<const char*>(Query(std::string("\\StringFileInfo\\040904B0\\") + row.name));
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_STREQ(value, row.value) << row.name;
    }
}

TEST(Manifest, AsksForNoCommonControlsVersion) {
    // The manifest declares DPI awareness (which the end-to-end package test
    // reads as the loader does) and names no version of the common controls,
    // so that the controls keep the classic look.
    const auto blob = FindBlob(1, MAKEINTRESOURCEA(24));
    ASSERT_NE(blob.data, nullptr);
    // Resource data carries no terminating zero, so the length has to be given.
    const std::string text(reinterpret_cast<const char*>(blob.data), blob.size);
    // Only the start of the tag is searched, so its attributes may change freely.
    EXPECT_NE(text.find("<dpiAware"), std::string::npos) << text;
    EXPECT_EQ(text.find("Common-Controls"), std::string::npos) << text;
    EXPECT_EQ(text.find("<dependency"), std::string::npos) << text;
}

} // namespace
