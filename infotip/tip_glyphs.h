// CTipGlyphs: what a tip keeps of its font so that a line of text costs a
// few copies instead of a text layout and a glyph rendering at every change.
//
// For one font it keeps the text metrics and the advance of every printable
// character (space to tilde, without the ampersand, which DrawText takes as
// a prefix); for one pair of colours it keeps each such character rendered
// once by DrawText on the background colour, a cell as wide as its advance
// and as high as the font's line. A character whose ink leaves its cell
// (it would overlap a neighbour or be cut by the cell), or after which
// DrawText does not put the next character at its measured advance (the
// glyphs drawn may be hinted to other widths than those measured), is
// never composed, nor is a pair of characters the font kerns, so that what
// Compose copies is exactly what DrawText draws; anything else is for
// DrawText to draw.
#pragma once

#include "framework/core/cstring.h"
#include "framework/window/gdi.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CTipGlyphs {
public:
    // Keeps the metrics and advances of hFont, measured in dc (which gets
    // the font selected for the call), unless they are kept for it already.
    // False when the font cannot be measured (or could not the last time,
    // since the last Drop); nothing is kept then.
    bool PrepareFont(CDC& dc, HFONT hFont);
    bool HasFont(HFONT hFont) const { return m_hFont != NULL && m_hFont == hFont; }
    // The kept metrics (valid once PrepareFont succeeded).
    const TEXTMETRICA& Metrics() const { return m_tm; }
    // tmHeight + tmExternalLeading: the height of a line box.
    int LineBoxHeight() const { return m_nLineBox; }

    // The width GetTextExtent gives for str, from the kept advances; none
    // when a character has no kept advance.
    std::optional<int> Width(LPCSTR psz, int nCount) const;

    // Renders the characters of psz not rendered yet for these colours
    // (forgetting those of other colours) and says whether all of psz can
    // be composed: every character has a cell that holds its ink, and no
    // two neighbours are a kerning pair.
    bool PrepareText(LPCSTR psz, int nCount, COLORREF clrBack, COLORREF clrText);

    // Copies the cells of psz, prepared for composing, into the 32-bit
    // pixels of a surface cx x cy, the line box's top left at (x, y); the
    // caller keeps the cells inside the surface.
    void Compose(DWORD* pPixels, int cx, int cy, int x, int y, LPCSTR psz, int nCount) const;

    // Forgets everything (the font, its colours).
    void Drop();
    // Forgets the rendered cells only (the colours changed).
    void DropCells();

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kLast = 0x7E;
    static constexpr int kCount = kLast - kFirst + 1;
    // Drawn after a character to see where the next one goes: ink from top
    // to bottom in one column.
    static constexpr char kFollower = '|';
    enum class Cell : std::uint8_t { Unknown, Ready, Unusable };

    static int IndexOf(char ch) { return static_cast<unsigned char>(ch) - kFirst; }
    static bool InRange(char ch) {
        const int c = static_cast<unsigned char>(ch);
        return c >= kFirst && c <= kLast && ch != '&';
    }
    bool Render(int nIndex);

    HFONT m_hFont = NULL;
    // The font PrepareFont failed for last, until Drop.
    HFONT m_hFontRefused = NULL;
    TEXTMETRICA m_tm = {};
    int m_nLineBox = 0;
    // Advance of each character; -1 when it has none that can be trusted.
    std::array<int, kCount> m_advance{};
    // Pairs the font kerns, first character * kCount + second.
    std::vector<bool> m_kerned;

    COLORREF m_clrBack = CLR_INVALID;
    COLORREF m_clrText = CLR_INVALID;
    std::array<Cell, kCount> m_state{};
    // Each cell's pixels, row after row, m_advance wide and m_nLineBox high.
    std::array<std::vector<DWORD>, kCount> m_cells;
    // Where a character is rendered with room around it to see its ink.
    CMemorySurface m_scratch;
    int m_nPad = 0;
};
