// The resources linked into this program from app/tavrelo.rc: the dialog
// templates as the dialog manager will read them, the icon and cursor images as
// generated from their pixel maps, the About string and the version block.
#include "app/resource.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// --- A bounds-checked reader of classic and extended dialog templates --------

struct Item {
    int id = 0;
    std::string cls;  // ordinal classes as their names ("Button", ...)
    std::string text; // an ordinal text as "#N"
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0, exStyle = 0;
};

struct Dialog {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    int pointSize = 0;
    std::string face;
    std::vector<Item> items;
};

class Reader {
public:
    Reader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }

    WORD word() {
        WORD w = 0;
        take(&w, sizeof w);
        return w;
    }
    DWORD dword() {
        DWORD d = 0;
        take(&d, sizeof d);
        return d;
    }
    short coord() { return static_cast<short>(word()); }
    BYTE byte() {
        BYTE b = 0;
        take(&b, sizeof b);
        return b;
    }
    // A null-terminated UTF-16 string; the template texts here are ASCII.
    std::string text() {
        std::string s;
        for (WORD c = word(); m_ok && c != 0; c = word())
            s += c < 0x80 ? static_cast<char>(c) : '?';
        return s;
    }
    // An empty field, an ordinal ("#N") or a string.
    std::string textOrOrdinal() {
        WORD first = peek();
        if (first == 0xFFFF) {
            word();
            return "#" + std::to_string(word());
        }
        return text();
    }
    void alignDword() {
        m_pos = (m_pos + 3) & ~size_t{3};
        if (m_pos > m_size)
            m_ok = false;
    }
    void skip(size_t n) {
        if (n > m_size - m_pos)
            m_ok = false;
        else
            m_pos += n;
    }

private:
    WORD peek() {
        WORD w = 0;
        if (m_ok && m_size - m_pos >= sizeof w)
            std::memcpy(&w, m_data + m_pos, sizeof w);
        return w;
    }
    void take(void* out, size_t n) {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
    }

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

std::string ClassName(const std::string& cls) {
    static const char* const kNames[] = {"Button",  "Edit",      "Static",
                                         "ListBox", "ScrollBar", "ComboBox"};
    if (cls.size() > 1 && cls[0] == '#') {
        unsigned long ordinal = std::stoul(cls.substr(1));
        if (ordinal >= 0x80 && ordinal <= 0x85)
            return kNames[ordinal - 0x80];
    }
    return cls;
}

// Parses a template; returns false when it is truncated or malformed.
bool ParseDialog(const BYTE* data, size_t size, Dialog& dlg) {
    Reader r(data, size);
    WORD version = r.word();
    WORD signature = r.word();
    dlg.extended = version == 1 && signature == 0xFFFF;
    if (dlg.extended) {
        r.dword(); // help id
        dlg.exStyle = r.dword();
        dlg.style = r.dword();
    } else {
        dlg.style = MAKELONG(version, signature);
        dlg.exStyle = r.dword();
    }
    WORD count = r.word();
    dlg.x = r.coord();
    dlg.y = r.coord();
    dlg.cx = r.coord();
    dlg.cy = r.coord();
    r.textOrOrdinal(); // menu
    r.textOrOrdinal(); // window class
    dlg.caption = r.text();
    if (dlg.style & (DS_SETFONT | DS_SHELLFONT)) {
        dlg.pointSize = r.word();
        if (dlg.extended) {
            r.word(); // weight
            r.byte(); // italic
            r.byte(); // character set
        }
        dlg.face = r.text();
    }
    for (WORD i = 0; i < count && r.ok(); ++i) {
        Item item;
        r.alignDword();
        if (dlg.extended) {
            r.dword(); // help id
            item.exStyle = r.dword();
            item.style = r.dword();
        } else {
            item.style = r.dword();
            item.exStyle = r.dword();
        }
        item.x = r.coord();
        item.y = r.coord();
        item.cx = r.coord();
        item.cy = r.coord();
        item.id = dlg.extended ? static_cast<int>(r.dword()) : static_cast<short>(r.word());
        item.cls = ClassName(r.textOrOrdinal());
        item.text = r.textOrOrdinal();
        r.skip(r.word()); // creation data
        dlg.items.push_back(item);
    }
    return r.ok();
}

struct Blob {
    const BYTE* data = nullptr;
    size_t size = 0;
};

Blob FindBlob(int id, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

Dialog LoadDialog(int id) {
    Dialog dlg;
    Blob blob = FindBlob(id, MAKEINTRESOURCEA(5)); // RT_DIALOG
    EXPECT_NE(blob.data, nullptr) << "template " << id;
    if (blob.data) {
        EXPECT_TRUE(ParseDialog(blob.data, blob.size, dlg)) << "template " << id;
    }
    return dlg;
}

// --- Dialog templates ---------------------------------------------------------

const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kGroupBox = kChild | BS_GROUPBOX;
const DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
const DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
const DWORD kOutput = kEdit | ES_READONLY;
const DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

void ExpectItems(const Dialog& dlg, const std::vector<Item>& expected) {
    ASSERT_EQ(dlg.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Item& want = expected[i];
        const Item& got = dlg.items[i];
        SCOPED_TRACE("item " + std::to_string(i + 1) + " (" + want.cls + " \"" + want.text + "\")");
        EXPECT_EQ(got.id, want.id);
        EXPECT_STRCASEEQ(got.cls.c_str(), want.cls.c_str());
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(got.style, want.style) << std::hex << "got 0x" << got.style;
        EXPECT_EQ(got.exStyle, want.exStyle) << std::hex << "got 0x" << got.exStyle;
    }
}

TEST(DialogTemplates, HeadersHaveTheirStylesSizesAndFont) {
    struct Row {
        int id;
        bool extended;
        DWORD style, exStyle;
        short cx, cy;
        const char* caption;
    };
    const Row rows[] = {
        {IDD_TAVRELO_DIALOG, true,
         DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
         WS_EX_APPWINDOW, 182, 205, "Tavrelo"},
        {IDD_ABOUTBOX, false, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
         235, 55, "About Tavrelo"},
        {IDD_MARKER_VALUE, false, WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 72, 38, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + std::to_string(row.id));
        Dialog dlg = LoadDialog(row.id);
        EXPECT_EQ(dlg.extended, row.extended);
        EXPECT_EQ(dlg.style, row.style) << std::hex << "got 0x" << dlg.style;
        EXPECT_EQ(dlg.exStyle, row.exStyle) << std::hex << "got 0x" << dlg.exStyle;
        EXPECT_EQ(dlg.x, 0);
        EXPECT_EQ(dlg.y, 0);
        EXPECT_EQ(dlg.cx, row.cx);
        EXPECT_EQ(dlg.cy, row.cy);
        EXPECT_EQ(dlg.caption, row.caption);
        EXPECT_EQ(dlg.pointSize, 8);
        EXPECT_EQ(dlg.face, "MS Sans Serif");
    }
}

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

TEST(DialogTemplates, ValueDialogHasPlainButtons) {
    ExpectItems(LoadDialog(IDD_MARKER_VALUE),
                {
                    {IDC_VALUE, "Edit", "", 7, 12, 27, 14, kEdit, 0},
                    {IDOK, "Button", "OK", 39, 7, 26, 11, kButton, 0},
                    {IDCANCEL, "Button", "Cancel", 39, 20, 26, 11, kButton, 0},
                });
}

TEST(DialogTemplates, ParserRefusesTruncatedTemplate) {
    Blob blob = FindBlob(IDD_TAVRELO_DIALOG, MAKEINTRESOURCEA(5));
    ASSERT_NE(blob.data, nullptr);
    Dialog dlg;
    EXPECT_FALSE(ParseDialog(blob.data, blob.size - 4, dlg));
    EXPECT_FALSE(ParseDialog(blob.data, 10, dlg));
}

// --- Icon and cursor ------------------------------------------------------------

// Draws an icon or cursor over a known background into a memory DC and reads
// its pixels back, so that row order, nibble order, palette and mask of the
// generated images are checked as the system shows them.
class Canvas {
public:
    static constexpr COLORREF kBackground = RGB(1, 2, 3);

    Canvas(HICON icon, int size) : m_dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size;
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        HBRUSH brush = CreateSolidBrush(kBackground);
        RECT all = {0, 0, size, size};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(m_dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    }
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

struct IconInfo {
    ICONINFO info = {};
    BITMAP mask = {};
    bool hasColour = false;
    explicit IconInfo(HICON icon) {
        if (!GetIconInfo(icon, &info))
            return;
        GetObject(info.hbmMask, sizeof mask, &mask);
        hasColour = info.hbmColor != nullptr;
    }
    ~IconInfo() {
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    IconInfo(const IconInfo&) = delete;
    IconInfo& operator=(const IconInfo&) = delete;
};

struct Probe {
    int x, y;
    COLORREF colour;
};

TEST(Images, IconHasBothSizesWithTheirPixels) {
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0),
                   lime = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0),
                   gray = RGB(128, 128, 128), clear = Canvas::kBackground;
    struct Row {
        int size;
        std::vector<Probe> probes;
    };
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
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr),
                                                   MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
                                                   row.size, row.size, 0));
        ASSERT_NE(icon, nullptr);
        {
            IconInfo info(icon);
            EXPECT_TRUE(info.info.fIcon);
            EXPECT_TRUE(info.hasColour);
            EXPECT_EQ(info.mask.bmWidth, row.size);
            Canvas canvas(icon, row.size);
            for (const Probe& p : row.probes)
                EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
        }
        DestroyIcon(icon);
    }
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

        Canvas canvas(cursor, 32);
        const Probe probes[] = {
            {0, 0, RGB(0, 0, 0)},         // the arrow's tip is the hot spot
            {1, 2, RGB(255, 255, 255)},   // inside the arrow
            {31, 0, Canvas::kBackground}, // clear beside it
            {0, 31, Canvas::kBackground}, // and below it
            {20, 20, RGB(255, 255, 255)}, // the bin's lid
            {19, 24, RGB(0, 0, 0)},       // a stripe of the bin
        };
        for (const Probe& p : probes)
            EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    }
    DestroyCursor(cursor);
}

// --- Strings, version, manifest -------------------------------------------------

TEST(Strings, AboutMenuText) {
    char text[64] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text), 0);
    EXPECT_STREQ(text, "&About Tavrelo...");
}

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
        if (!VerQueryValueA(m_block.data(), key.c_str(), &value, &size))
            return nullptr;
        if (length)
            *length = size;
        return value;
    }

    std::vector<BYTE> m_block;
};

TEST_F(VersionBlock, FixedPartAndTranslation) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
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
    ASSERT_EQ(length, 2 * sizeof(WORD));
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

TEST(Manifest, NoneIsLinkedIn) {
    // Without a manifest the controls keep the classic look.
    EXPECT_EQ(FindBlob(1, MAKEINTRESOURCEA(24)).data, nullptr);
}

} // namespace
