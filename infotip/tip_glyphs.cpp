/*
 * Measures one font, renders its characters into small pixel blocks and builds a line of text by
 * copying those blocks. PrepareFont has to succeed first, since it fills the advances and the
 * kerning table that the rest reads. PrepareText then vets a run and renders what is lacking for
 * the given colours, and Compose comes last, copying without asking whether the run was prepared.
 * The kept state has two layers: a new font drops all of it, new colours drop only the cells.
 */
#include "infotip/tip_glyphs.h"

#include <algorithm>
#include <cstring>

// Fonts are told apart by handle value alone, and the handle is only borrowed. m_hFont is set
// last, so after a failure on a new font it stays NULL and Width and PrepareText refuse every run.
bool CTipGlyphs::PrepareFont(CDC& dc, HFONT hFont) {
    if (HasFont(hFont))
        return true;
    // A font that could not be measured is not measured again at every text.
    if (hFont == NULL || hFont == m_hFontRefused)
        return false;
    Drop();
    // Set after Drop, which clears it, and before the first test that can fail, so that every
    // early return below leaves the font marked as refused.
    m_hFontRefused = hFont;
    CDCObjectSelector font(dc, CFont::FromHandle(hFont));
    TEXTMETRIC tm = {};
    if (!font.Succeeded() || !dc.GetTextMetrics(&tm))
        return false;
    const long long nLineBox = static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading;
    if (nLineBox <= 0 || nLineBox > 1000)
        return false;

    // Each character's advance is its own extent; together they must give
    // the extent of all of them, or none is trusted.
    char all[kCount];
    long long nSum = 0;
    for (int i = 0; i < kCount; ++i) {
        all[i] = static_cast<char>(kFirst + i);
        m_advance[static_cast<size_t>(i)] = dc.GetTextExtent(&all[i], 1).cx;
        nSum += m_advance[static_cast<size_t>(i)];
    }
    if (dc.GetTextExtent(all, kCount).cx != nSum)
        return false;

    // One flag per ordered pair, row by first character: 'A' (index 33) before 'V' (index 54) is
    // entry 33 * 95 + 54 = 3189.
    m_kerned.assign(static_cast<size_t>(kCount) * kCount, false);
    const DWORD nPairs = ::GetKerningPairsA(dc.GetSafeHdc(), 0, nullptr);
    if (nPairs > 0) {
        std::vector<KERNINGPAIR> pairs(nPairs);
        const DWORD nGot = ::GetKerningPairsA(dc.GetSafeHdc(), nPairs, pairs.data());
        for (DWORD i = 0; i < nGot && i < nPairs; ++i) {
            const KERNINGPAIR& pair = pairs[i];
            if (pair.iKernAmount != 0 && pair.wFirst >= kFirst && pair.wFirst <= kLast &&
                pair.wSecond >= kFirst && pair.wSecond <= kLast)
                m_kerned[static_cast<size_t>(pair.wFirst - kFirst) * kCount +
                         static_cast<size_t>(pair.wSecond - kFirst)] = true;
        }
    }

    m_tm = tm;
    m_nLineBox = static_cast<int>(nLineBox);
    // Room on either side of a rendered character: no glyph's ink reaches
    // further than a character and a line's height from its cell.
    m_nPad = std::max(1, std::max<int>(tm.tmMaxCharWidth, m_nLineBox));
    m_hFont = hFont;
    m_hFontRefused = NULL;
    return true;
}

// An ampersand is measured here like any other character, though PrepareText refuses it. An empty
// run gives 0, which is not the same as no value.
std::optional<int> CTipGlyphs::Width(LPCSTR psz, int nCount) const {
    if (m_hFont == NULL)
        return std::nullopt;
    long long nWidth = 0;
    for (int i = 0; i < nCount; ++i) {
        const int c = static_cast<unsigned char>(psz[i]);
        if (c < kFirst || c > kLast)
            return std::nullopt;
        if (i > 0 && m_kerned[static_cast<size_t>(IndexOf(psz[i - 1])) * kCount +
                              static_cast<size_t>(IndexOf(psz[i]))])
            return std::nullopt;
        nWidth += m_advance[static_cast<size_t>(IndexOf(psz[i]))];
    }
    if (nWidth > 0x7FFFFFFF)
        return std::nullopt;
    return static_cast<int>(nWidth);
}

bool CTipGlyphs::PrepareText(LPCSTR psz, int nCount, COLORREF clrBack, COLORREF clrText) {
    // Width is called for its checks on range and kerning; the number itself is not used.
    if (m_hFont == NULL || !Width(psz, nCount))
        return false;
    if (clrBack != m_clrBack || clrText != m_clrText) {
        // DropCells resets both colours to CLR_INVALID, so the new pair must be stored after it.
        DropCells();
        m_clrBack = clrBack;
        m_clrText = clrText;
    }
    for (int i = 0; i < nCount; ++i) {
        if (!InRange(psz[i]))
            return false;
        const int nIndex = IndexOf(psz[i]);
        Cell& state = m_state[static_cast<size_t>(nIndex)];
        // Each character is tried once per font and colour pair: a failure is kept as Unusable and
        // not rendered again. Cells made before a later character fails stay for other runs.
        if (state == Cell::Unknown)
            state = Render(nIndex) ? Cell::Ready : Cell::Unusable;
        if (state != Cell::Ready)
            return false;
    }
    return true;
}

bool CTipGlyphs::Render(int nIndex) {
    const int nAdvance = m_advance[static_cast<size_t>(nIndex)];
    if (nAdvance <= 0)
        return false;
    // Room for a follower after the character, whose place shows where
    // DrawText puts the next character: not always at the advance that
    // measuring gives.
    const int cx = nAdvance + 3 * m_nPad;
    const int cy = m_nLineBox;
    // The surface is remade only for a wider character or another height, so it may be wider than
    // cx; rows must be stepped by cxScratch.
    if (m_scratch.Width() < cx || m_scratch.Height() != cy) {
        if (!m_scratch.Create(std::max(cx, m_scratch.Width()), cy))
            return false;
    }
    const int cxScratch = m_scratch.Width();
    const size_t nPixels = static_cast<size_t>(cxScratch) * static_cast<size_t>(cy);
    const char text[2] = {static_cast<char>(kFirst + nIndex), kFollower};
    CDCObjectSelector font(m_scratch, CFont::FromHandle(m_hFont));
    if (!font.Succeeded())
        return false;
    m_scratch.SetBkMode(TRANSPARENT);
    m_scratch.SetTextColor(m_clrText);
    // As the tip draws a line, but where nothing cuts the ink.
    const auto draw = [&](int x, LPCSTR psz, int nCount) {
        RECT rc = {x, 0, cxScratch, cy};
        m_scratch.DrawText(psz, nCount, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    };

    // The character and its follower drawn in one, then each on its own at
    // the measured advance: the same pixels, or the character is not kept.
    m_scratch.FillSolidRect(0, 0, cxScratch, cy, m_clrBack);
    draw(m_nPad, text, 2);
    // A copy, because the next fill and draws overwrite the same surface.
    const std::vector<DWORD> together(m_scratch.Pixels(), m_scratch.Pixels() + nPixels);
    m_scratch.FillSolidRect(0, 0, cxScratch, cy, m_clrBack);
    draw(m_nPad + nAdvance, &text[1], 1);
    draw(m_nPad, text, 1);
    const DWORD* pPixels = m_scratch.Pixels();
    if (!std::equal(together.begin(), together.end(), pPixels))
        return false;

    // Drawn again without the follower, whose ink would otherwise count as ink outside the cell.
    m_scratch.FillSolidRect(0, 0, cxScratch, cy, m_clrBack);
    draw(m_nPad, text, 1);
    pPixels = m_scratch.Pixels();
    const DWORD back = CMemorySurface::PixelOf(m_clrBack);
    std::vector<DWORD> cell(static_cast<size_t>(nAdvance) * static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        const DWORD* pRow = pPixels + static_cast<size_t>(y) * static_cast<size_t>(cxScratch);
        for (int x = 0; x < cxScratch; ++x)
            if ((x < m_nPad || x >= m_nPad + nAdvance) && pRow[x] != back)
                return false; // ink outside the cell
        std::memcpy(&cell[static_cast<size_t>(y) * static_cast<size_t>(nAdvance)], pRow + m_nPad,
                    static_cast<size_t>(nAdvance) * sizeof(DWORD));
    }
    // Stored only once every test has passed, so a character that failed leaves its cell empty.
    m_cells[static_cast<size_t>(nIndex)] = std::move(cell);
    return true;
}

// cx is also the row length of pPixels. Cells carry their background, so they replace what was
// there. IndexOf does not check its range, so psz must have passed PrepareText with the current
// font and colours.
void CTipGlyphs::Compose(DWORD* pPixels, int cx, int cy, int x, int y, LPCSTR psz,
                         int nCount) const {
    const int nBox = m_nLineBox;
    if (y < 0 || y + nBox > cy)
        return;
    for (int i = 0; i < nCount; ++i) {
        const size_t nIndex = static_cast<size_t>(IndexOf(psz[i]));
        const int nAdvance = m_advance[nIndex];
        const std::vector<DWORD>& cell = m_cells[nIndex];
        // A cell that would cross the left or right edge is left out whole, not cut, yet x still
        // moves on: at x = 16 with cx = 20, an advance of 6 copies nothing.
        if (x >= 0 && x + nAdvance <= cx && !cell.empty()) {
            for (int row = 0; row < nBox; ++row)
                std::memcpy(pPixels + static_cast<size_t>(y + row) * static_cast<size_t>(cx) +
                                static_cast<size_t>(x),
                            &cell[static_cast<size_t>(row) * static_cast<size_t>(nAdvance)],
                            static_cast<size_t>(nAdvance) * sizeof(DWORD));
        }
        x += nAdvance;
    }
}

// Also forgets the refused font, so PrepareFont will measure it again.
void CTipGlyphs::Drop() {
    DropCells();
    m_hFont = NULL;
    m_hFontRefused = NULL;
    m_tm = TEXTMETRIC{};
    m_nLineBox = 0;
    m_advance.fill(-1);
    m_kerned.clear();
    m_scratch.Release();
    m_nPad = 0;
}

void CTipGlyphs::DropCells() {
    // State and pixels are reset together, since Compose copies any cell that is not empty without
    // looking at its state.
    m_state.fill(Cell::Unknown);
    for (std::vector<DWORD>& cell : m_cells)
        cell.clear();
    m_clrBack = CLR_INVALID;
    m_clrText = CLR_INVALID;
}
