// Checks of compiled resources as the system reads them: a bounds-checked
// reader of classic and extended dialog templates, and a canvas that draws an
// icon or cursor over a known background, so that row order, nibble order,
// palette and mask of generated images are checked as the system shows them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

struct TemplateItem {
    int id = 0;
    std::string cls;  // ordinal classes as their names ("Button", ...)
    std::string text; // an ordinal text as "#N"
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0, exStyle = 0;
};

struct DialogTemplate {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    int pointSize = 0;
    std::string face;
    std::vector<TemplateItem> items;
};

// Parses a template; returns false when it is truncated or malformed.
bool ParseDialog(const BYTE* data, size_t size, DialogTemplate& dlg);

struct Blob {
    const BYTE* data = nullptr;
    size_t size = 0;
};

// A resource of this program's module; empty when there is none.
Blob FindBlob(int id, LPCSTR type);

// Template id of this program's module, parsed; a missing or malformed
// template fails the current test.
DialogTemplate LoadDialog(int id);

// The template's controls, in template order, are exactly these.
void ExpectItems(const DialogTemplate& dlg, const std::vector<TemplateItem>& expected);

// Styles of the controls, as the scripts write them.
const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kGroupBox = kChild | BS_GROUPBOX;
const DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
const DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
const DWORD kOutput = kEdit | ES_READONLY;
const DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// An icon or cursor drawn over kBackground into a 32-bit memory DC.
class ImageCanvas {
public:
    static constexpr COLORREF kBackground = RGB(1, 2, 3);

    ImageCanvas(HICON icon, int size);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// GetIconInfo with its bitmaps released again.
struct IconInfo {
    ICONINFO info = {};
    BITMAP mask = {};
    bool hasColour = false;
    explicit IconInfo(HICON icon);
    ~IconInfo();
    IconInfo(const IconInfo&) = delete;
    IconInfo& operator=(const IconInfo&) = delete;
};

struct Probe {
    int x, y;
    COLORREF colour;
};

} // namespace testsupport
