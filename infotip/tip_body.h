// CTipBody: the tip's body (its background inside a frame, light at the top
// and left, dark at the right and bottom) and its lines of text, with what
// it keeps of its font to measure and draw them fast.
//
// A single line of plain text is composed from kept renderings (the body
// for its size and colours, each character once in the font and colours),
// with DrawText's pixels; any other text DrawText draws.
#pragma once

#include "framework/window/controls.h"
#include "framework/window/gdi.h"
#include "infotip/tip_glyphs.h"
#include "infotip/tip_layout.h"

class CWnd;

class CTipBody {
public:
    // What the lines are drawn with besides the layout.
    struct Style {
        int nTextIndent = 0;
        // The room beside the text, and a separator's drop.
        int nTextRoom = 10;
        int nDrop = 5;
        // Image lines draw from it when it holds a list.
        const CImageList* pImages = nullptr;
    };

    // Lays strText out in the tip's font, measured from the kept measures
    // where they serve, otherwise in a memory DC of the body's own (the
    // window's DC when none can be made). measures.nFontHeight is the
    // body's to fill. Throws CResourceException* when there is no DC, with
    // layout unfinished.
    void LayOut(CWnd& wnd, const CString& strText, tiplayout::Measures measures,
                tiplayout::Layout& layout);

    // Draws the body in rcBody and the lines of layout (those above the
    // bottom of rcClient) into dc; true when it composed them.
    bool Draw(CDC& dc, const CRect& rcClient, const CRect& rcBody, const tiplayout::Layout& layout,
              const Style& style);

    // SetComposing(false) has DrawText draw every text.
    void SetComposing(bool bComposing) { m_bComposing = bComposing; }
    // Forgets the kept renderings and the font's measures (another font,
    // DPI or colours may come).
    void Drop();

private:
    // Draws the body and its one line by copies from what is kept; false,
    // with nothing drawn, when the text is not for composing.
    bool DrawComposed(CDC& dc, const CRect& rcBody, const tiplayout::Layout& layout,
                      const Style& style, COLORREF clrBack, COLORREF clrText);

    // Measures the text without a window DC, made at its first need.
    CMemorySurface m_Measuring;
    // The font's measures and glyphs; the body at its size in the colours
    // of m_clrBody, with the last composed text.
    CTipGlyphs m_Glyphs;
    CMemorySurface m_Body;
    COLORREF m_clrBody[3] = {CLR_INVALID, CLR_INVALID, CLR_INVALID};
    bool m_bComposing = true;
};
