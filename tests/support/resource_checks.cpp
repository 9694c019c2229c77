/*
 * Reads compiled dialog templates and icons back so that tests can compare them with expected
 * values. LoadDialog gets the resource bytes from FindBlob, ParseDialog walks them with a Reader
 * into a DialogTemplate, and ExpectItems compares its controls field by field. Fields must be read
 * in exactly the order they are stored, since each read starts where the last one ended.
 * ImageCanvas and IconInfo stand apart from this and release their GDI objects when they go.
 */
#include "tests/support/resource_checks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

namespace {

// A read position over bytes the reader does not own. The first read past the end clears m_ok and
// nothing sets it again; from then on the reads give 0, so a caller may read a whole run of fields
// and check ok() once afterwards.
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
        // A failed word() gives 0 and clears m_ok, so a string without a terminator ends the loop
        // too.
        for (WORD c = word(); m_ok && c != 0; c = word())
            s += c < 0x80 ? static_cast<char>(c) : '?';
        return s;
    }
    // An empty field, an ordinal ("#N") or a string.
    std::string textOrOrdinal() {
        // Only looks ahead: a string's first character must still be there for text(). An empty
        // field is a single zero word, which text() takes as an empty string.
        WORD first = peek();
        if (first == 0xFFFF) {
            word();
            return "#" + std::to_string(word());
        }
        return text();
    }
    // Rounds the offset from the start of the template up to a multiple of 4: 30 becomes 32, and
    // 32 stays.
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

// Turns "#130", which is 0x82, into "Static" (index 2); other ordinals and real class names come
// back unchanged.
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

} // namespace

bool ParseDialog(const BYTE* data, size_t size, DialogTemplate& dlg) {
    Reader r(data, size);
    WORD version = r.word();
    WORD signature = r.word();
    dlg.extended = version == 1 && signature == 0xFFFF;
    if (dlg.extended) {
        r.dword(); // help id
        dlg.exStyle = r.dword();
        dlg.style = r.dword();
    } else {
        // The two words already read are the low and high halves of a classic template's style, so
        // they are joined here.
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
    // The count comes from the data, so ok() ends the loop early on a truncated template. The item
    // that ran out is still appended; items is complete only when the result is true.
    for (WORD i = 0; i < count && r.ok(); ++i) {
        TemplateItem item;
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
        // A classic id has 16 bits and is sign-extended, so 0xFFFF becomes -1, just as 0xFFFFFFFF
        // does in an extended template.
        item.id = dlg.extended ? static_cast<int>(r.dword()) : static_cast<short>(r.word());
        item.cls = ClassName(r.textOrOrdinal());
        item.text = r.textOrOrdinal();
        r.skip(r.word()); // creation data
        dlg.items.push_back(item);
    }
    return r.ok();
}

Blob FindBlob(int id, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    // The bytes belong to the loaded module, so the caller must not free them.
    return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

DialogTemplate LoadDialog(int id) {
    DialogTemplate dlg;
    Blob blob = FindBlob(id, MAKEINTRESOURCEA(5)); // RT_DIALOG
    // An ASSERT needs a function returning void, so the test goes on here with an empty template.
    EXPECT_NE(blob.data, nullptr) << "template " << id;
    if (blob.data) {
        EXPECT_TRUE(ParseDialog(blob.data, blob.size, dlg)) << "template " << id;
    }
    return dlg;
}

void ExpectItems(const DialogTemplate& dlg, const std::vector<TemplateItem>& expected) {
    // Leaves this function on a mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(dlg.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TemplateItem& want = expected[i];
        const TemplateItem& got = dlg.items[i];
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

ImageCanvas::ImageCanvas(HICON icon, int size) : m_dc(CreateCompatibleDC(nullptr)) {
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
    // DI_NORMAL applies mask and image together, so transparent pixels keep kBackground.
    DrawIconEx(m_dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
}

ImageCanvas::~ImageCanvas() {
    // A bitmap must be out of its DC before it can be deleted.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

IconInfo::IconInfo(HICON icon) {
    if (!GetIconInfo(icon, &info))
        return;
    // GetIconInfo hands out copies of the bitmaps, which the destructor deletes. A monochrome icon
    // has no colour bitmap, and its mask is twice as high, holding both halves.
    GetObject(info.hbmMask, sizeof mask, &mask);
    hasColour = info.hbmColor != nullptr;
}

IconInfo::~IconInfo() {
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
}

} // namespace testsupport
