// CInfoTip: a borderless pop-up that shows one or more lines of text near a
// screen point in the tooltip colours, with an optional offset shadow. It is
// never activated and never takes the focus.
//
// Text format (8-bit, ANSI code page):
//   LF          ends a line; a text with an LF is drawn left-aligned, one
//               without is drawn centred. Empty lines show as one space.
//   CR first    a separator: white over black rule, text 5 pixels lower.
//               Every CR anywhere in the text adds 5 pixels of height.
//   BEL nn      (first, after a leading CR) draws image nn of the image list
//               at the line's left; without an image list the line is drawn
//               as it stands. The width never counts those three characters.
//
// The tip sizes itself from its text (on every WM_SETTEXT, keeping its top
// left corner); its user only chooses where that corner goes with Show.
#pragma once

#include "framework/core/collections.h"
#include "framework/window/controls.h"
#include "framework/core/cstring.h"
#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "framework/window/wnd.h"
#include "infotip/tip_glyphs.h"

#include <optional>
#include <vector>

class CInfoTip : public CWnd {
public:
    CInfoTip();
    // Destroys the window if it still exists; m_ImageList releases its list.
    ~CInfoTip() override;

    // Registers the tip class on first need and creates the hidden pop-up,
    // owned by pParentWnd's window when it has one. FALSE when registration
    // or creation failed (a later Create tries again).
    BOOL Create(CWnd* pParentWnd, BOOL bShadow);

    // Shows strText with the tip's top-left corner at the screen point (x, y),
    // moved back when it would cross the right or bottom screen limit, without
    // activating it. Does nothing when text and point equal the last ones.
    // True when the window was placed (shown, moved, sized or raised), so
    // that what it uncovered may need a repaint; false when it drew its text
    // where it stood (keeping its place in the z-order) or did nothing.
    // The text is the tip's window text at once; the window's title follows
    // a moment later, as for SetText.
    bool Show(int x, int y, const CString& strText);
    // Replaces the text where the tip stands and paints it at once, showing
    // the tip without activating it when it is hidden; it becomes the last
    // text. Does nothing when the tip shows strText already. A text of the
    // same size on a visible tip is kept and drawn by the tip itself (its
    // window text answers from it); the window's title follows a moment
    // later, so that a step of a drag makes no round trip for it.
    void SetText(const CString& strText);
    // Hides the tip and forgets the last text, so the next Show does its work.
    void Hide();

    // A window beneath the visible tip was painted again: the shadow, made
    // from what lies beneath, is drawn again from what is there now.
    void UnderChanged();

    // What the tip covers of hWnd changed in rcStale (hWnd's client
    // coordinates) without being drawn there: the tip has that area repainted
    // once it hides, moves or changes its size.
    void CoversChanged(HWND hWnd, const CRect& rcStale);

    // Settings for the owner; they take effect at the next text change.
    // The images drawn for image lines (no image list: none are drawn).
    CImageList& GetImageList() { return m_ImageList; }
    void SetTextIndent(int nTextIndent) { m_nTextIndent = nTextIndent; }
    int GetTextIndent() const { return m_nTextIndent; }
    void SetMinLineHeight(int nMinLineHeight) { m_nMinLineHeight = nMinLineHeight; }
    int GetMinLineHeight() const { return m_nMinLineHeight; }

    // The current layout and the remembered Show arguments.
    const CStringList& GetLines() const { return m_Lines; }
    int GetLineHeight() const { return m_nLineHeight; }
    BOOL IsSingleLine() const { return m_bSingleLine; }
    BOOL HasShadow() const { return m_bShadow; }
    const CString& GetLastText() const { return m_strLastText; }
    // INT_MIN for both before the first Show.
    CPoint GetLastPos() const { return CPoint(m_nLastX, m_nLastY); }

    // Width of the offset shadow at the right and bottom, in pixels at
    // 96 DPI; the tip's margins, shadow and separators scale with the
    // system DPI (its font, the default GUI font, does by itself).
    static constexpr int kShadow = 5;
    // The shadow's width at the system DPI.
    int GetShadow() const { return m_nShadow; }

    // A single line of plain text is drawn from kept renderings (the body
    // for its size and colours, each character once in the font and
    // colours), with DrawText's pixels; SetTextComposing(false) has DrawText
    // draw every text. TextComposed: whether the last drawing composed.
    void SetTextComposing(bool bComposing) { m_bComposing = bComposing; }
    bool TextComposed() const { return m_bComposed; }
    // Whether the last drawing drew the shadow: false without one, and when
    // a draw in place left the one on screen as it stood, since nothing it
    // is made from had changed.
    bool ShadowDrawn() const { return m_bShadowDrawn; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetText(LPCSTR lpszText);
    // The window text is the tip's own, also while its title lags behind.
    int OnGetText(int nMaxChars, LPSTR lpszText);
    UINT OnGetTextLength();
    // Takes the screen content beneath the tip again whenever it becomes
    // visible, moves or changes size, for the shadow.
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    // Forgets that content once the screen beneath a hidden tip has had time
    // to be repainted.
    void OnTimer(UINT nIDEvent);
    // Releases the DC kept for drawing while the window is still there.
    void OnDestroy();
    // Transparent to the pointer: a tip under it never keeps the pointer
    // from the window beneath (the slider it belongs to sees it leave).
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    // The screen limits are asked for again at the next Show after a
    // change of the display or of the work area.
    LRESULT OnLimitsChanged(WPARAM wParam, LPARAM lParam);
    // The kept renderings go with the colours they were made in.
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // A window beneath the tip, with its DC over the whole window once a
    // draw has needed it, kept while the tip shows: a DC taken anew costs
    // the window system's visible region at every draw. The DC goes back
    // when this goes, unless its window has gone (the window system took
    // the DC back then, and may have handed it to another window since).
    class CWindowUnder {
    public:
        explicit CWindowUnder(HWND hWnd) : m_hWnd(hWnd) {}
        ~CWindowUnder();
        CWindowUnder(CWindowUnder&& other) noexcept;
        CWindowUnder(const CWindowUnder&) = delete;
        CWindowUnder& operator=(const CWindowUnder&) = delete;
        CWindowUnder& operator=(CWindowUnder&&) = delete;
        HWND Window() const { return m_hWnd; }
        // The DC, taken at the first need; NULL when there is none or the
        // window has gone.
        HDC DC();

    private:
        HWND m_hWnd;
        HDC m_hDC = NULL;
    };

    // Splits and measures strText into the layout (lines, line height,
    // alignment) and gives the tip's size for it; false when nothing could
    // be measured (the layout is then empty).
    bool LayOut(const CString& strText, CSize& size);
    // Draws the body, its text and the shadow. With bMayKeepShadow (a draw
    // through m_ShownDC) a shadow made from what it was made from last time
    // is left as it is on screen.
    void DrawTip(CDC& dc, const CRect& rcClient, bool bMayKeepShadow);
    // Copies the saved screen beneath the shadow's strips of the tip at
    // rcWindow (the bottom strip, then the right one, row by row) into
    // pixels; false when m_Surface does not hold them.
    bool ReadShadowSource(const CRect& rcWindow, int nRight, int nBottom,
                          std::vector<DWORD>& pixels);
    // The next draw draws the shadow in full.
    void ForgetShadow();
    // Draws the body and its one line of text in rcBody by copies from what
    // is kept; false, with nothing drawn, when the text is not for composing.
    bool DrawComposed(CDC& dc, const CRect& rcBody, COLORREF clrBack, COLORREF clrText);
    // Forgets the kept renderings and the font's measures.
    void DropRenderings();
    // Draws the whole tip now through a client DC; with bValidate nothing
    // of it is left for a paint message (after a move, a resize or a show).
    void DrawNow(bool bValidate);
    // Whether a visible window above the tip in the z-order overlaps
    // rcWindow (screen coordinates).
    bool Overlapped(const CRect& rcWindow) const;
    // Makes m_Surface when it is not there yet; false when it cannot be made.
    bool MemoryDC();
    // Whether the saved screen content covers rc (screen coordinates).
    bool HasScreenUnder(const CRect& rc) const;
    void SaveScreenUnder(const CRect& rcNew);
    // Draws the part within rc (screen coordinates) of the windows, bottom
    // first, into dcUnder, whose origin lies at ptOrigin on the screen.
    static void DrawWindowsUnder(CDC& dcUnder, CPoint ptOrigin, std::vector<CWindowUnder>& windows,
                                 const CRect& rc);
    // The text the tip shows from now on: its window text answers from it,
    // and the window's title follows a moment later (kTitleTimer), so that
    // a step makes no round trip for it.
    void KeepText(const CString& strText);

    CStringList m_Lines;
    // The area beneath, in m_hWndStale's client coordinates, to repaint when
    // the tip leaves it (CoversChanged).
    HWND m_hWndStale = NULL;
    CRect m_rcStale;
    // An off-screen surface of the tip's own, made at its first need and
    // kept: its DC measures the text without a window DC or a new DC each
    // time, and its pixels hold the saved screen (m_rcUnder) for the shadow.
    CMemorySurface m_Surface;
    // The client DC the tip draws through at once, from its first drawing
    // after a show until it hides or goes.
    std::optional<CClientDC> m_ShownDC;
    CString m_strLastText;
    // The text the tip shows; the window's title is pushed to it later while
    // m_bTitleLate (kTitleTimer).
    CString m_strText;
    bool m_bTitleLate = false;
    int m_nLastX;
    int m_nLastY;
    // Show's right and bottom limits (SM_CXFULLSCREEN, SM_CYFULLSCREEN less
    // 20), kept: the window system works them out from the work area at
    // every call, which costs as much as the rest of a Show in place.
    CSize m_sizeLimits;
    bool m_bLimitsKnown = false;
    CImageList m_ImageList;
    int m_nLineHeight = 0;
    int m_nTextIndent = 0;
    int m_nMinLineHeight = 0;
    BOOL m_bShadow = FALSE;
    BOOL m_bSingleLine = TRUE;
    // Sizes of 96 DPI at the system DPI: the shadow (and a separator's
    // drop), and the room beside the text.
    int m_nShadow = kShadow;
    int m_nTextRoom = 10;

    // Where m_Surface holds what the screen shows beneath every place of
    // the tip since it was last forgotten (m_rgnPlaces, screen coordinates;
    // m_rcUnder their bounds, empty when nothing is saved), without the tip
    // itself; drawn into the shadow.
    CRect m_rcUnder;
    CRgn m_rgnPlaces;
    // The windows beneath were read into m_Surface just now, while the tip
    // was being placed: the draw that follows need not read them again.
    bool m_bUnderFresh = false;
    // This thread's visible windows other than the tip when it was last
    // placed, bottom first: what a draw in place reads the pixels beneath
    // from, without asking the window system for its windows each time.
    // Their DCs go when the tip hides, moves or goes.
    std::vector<CWindowUnder> m_windowsUnder;
    // The font's measures and glyphs; the body (background and frame) at
    // its size in the colours of m_clrBody, with the last composed text.
    CTipGlyphs m_Glyphs;
    CMemorySurface m_Body;
    COLORREF m_clrBody[3] = {CLR_INVALID, CLR_INVALID, CLR_INVALID};
    bool m_bComposing = true;
    bool m_bComposed = false;

    // What a shadow was drawn from through m_ShownDC: the tip's place (empty:
    // nothing known), the DC, the colour and brush of its pattern, its width,
    // and the saved screen beneath its strips (ReadShadowSource).
    struct CShadowSource {
        CRect rcWindow;
        HDC hDC = NULL;
        COLORREF clrText = CLR_INVALID;
        HBRUSH hBrush = NULL;
        int nShadow = 0;
        std::vector<DWORD> pixels;
        bool SameAs(const CShadowSource& other) const;
    };
    // The shadow on screen, and the one a draw would make now (kept for its
    // storage).
    CShadowSource m_shadowShown;
    CShadowSource m_shadowNow;
    bool m_bShadowDrawn = false;

    static constexpr UINT kForgetTimer = 1;
    static constexpr UINT kForgetDelay = 500; // ms
    static constexpr UINT kTitleTimer = 2;
    static constexpr UINT kTitleDelay = 250; // ms
};
