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
// WM_PRINTCLIENT (and so WM_PRINT and PrintWindow) draws the picture it
// paints. Its parts: tip_layout.h, tip_body.h and tip_shadow.h.
#pragma once

#include "framework/core/collections.h"
#include "framework/window/controls.h"
#include "framework/core/cstring.h"
#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "framework/window/wnd.h"
#include "infotip/tip_body.h"
#include "infotip/tip_layout.h"
#include "infotip/tip_shadow.h"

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
    // The text is the tip's window text at once, and its title as SetText
    // says.
    bool Show(int x, int y, const CString& strText);
    // Replaces the text where the tip stands and paints it at once, showing
    // the tip without activating it when it is hidden; it becomes the last
    // text. Does nothing when the tip shows strText already. A text of the
    // same size on a visible tip is drawn by the tip itself, with no round
    // of invalidation and paint messages. Its window text answers the new
    // text at once; the window's title, which a reader in another process
    // reads from the window system, takes it at once too unless it took
    // another less than a moment ago (kTitleDelay): then at the end of that
    // moment, so that the steps of a drag make one round trip for the title
    // in a moment, not one each.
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
    const CStringList& GetLines() const { return m_Layout.lines; }
    int GetLineHeight() const { return m_Layout.nLineHeight; }
    BOOL IsSingleLine() const { return m_Layout.bSingleLine ? TRUE : FALSE; }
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
    // draw every text. TextComposed: whether the last drawing on the screen
    // composed (a print is none).
    void SetTextComposing(bool bComposing) { m_Body.SetComposing(bComposing); }
    bool TextComposed() const { return m_bComposed; }
    // Whether the last drawing drew the shadow: false without one, and when
    // a draw in place left the one on screen as it stood, since nothing it
    // is made from had changed.
    bool ShadowDrawn() const { return m_bShadow && m_Shadow.Drawn(); }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetText(LPCSTR lpszText);
    // The window text is the tip's own, also while its title follows.
    int OnGetText(int nMaxChars, LPSTR lpszText);
    UINT OnGetTextLength();
    // Takes the screen content beneath the tip again whenever it becomes
    // visible, moves or changes size, for the shadow.
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    // Forgets that content once the screen beneath a hidden tip has had time
    // to be repainted; brings the title up to the text.
    void OnTimer(UINT nIDEvent);
    // The title's timer goes with the window.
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
    // How DrawTip goes: see CTipShadow::Draw.
    using Draw = CTipShadow::Draw;

    // Lays strText out (lines, line height, alignment, the tip's size);
    // false when nothing could be measured (the layout is then empty).
    bool LayOut(const CString& strText);
    // Draws the body, its text and the shadow into dc.
    void DrawTip(CDC& dc, Draw how);
    // Draws the whole tip now through its own DC; with bValidate nothing of
    // it is left for a paint message (after a move, a resize or a show).
    void DrawNow(bool bValidate);
    // Whether a visible window above the tip in the z-order overlaps
    // rcWindow (screen coordinates).
    bool Overlapped(const CRect& rcWindow) const;
    // The text the tip shows from now on: its window text, and its title
    // at once or at the end of the moment of the last one (kTitleTimer).
    void SetTitle(const CString& strText);
    // WM_PRINTCLIENT: the picture it paints, drawn into the DC in wParam.
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    tiplayout::Layout m_Layout;
    // The area beneath, in m_hWndStale's client coordinates, to repaint when
    // the tip leaves it (CoversChanged).
    HWND m_hWndStale = NULL;
    CRect m_rcStale;
    CString m_strLastText;
    // The text the tip shows. m_bTitleTimer: a title was set less than
    // kTitleDelay ago; m_bTitleLate: the title is behind m_strText.
    CString m_strText;
    bool m_bTitleTimer = false;
    bool m_bTitleLate = false;
    int m_nLastX;
    int m_nLastY;
    // Show's right and bottom limits (SM_CXFULLSCREEN, SM_CYFULLSCREEN less
    // 20), kept: the window system works them out from the work area at
    // every call, which costs as much as the rest of a Show in place.
    CSize m_sizeLimits;
    bool m_bLimitsKnown = false;
    CImageList m_ImageList;
    int m_nTextIndent = 0;
    int m_nMinLineHeight = 0;
    BOOL m_bShadow = FALSE;
    // Sizes of 96 DPI at the system DPI: the shadow (and a separator's
    // drop), and the room beside the text.
    int m_nShadow = kShadow;
    int m_nTextRoom = 10;

    CTipBody m_Body;
    bool m_bComposed = false;
    CTipShadow m_Shadow;

    static constexpr UINT kForgetTimer = 1;
    static constexpr UINT kForgetDelay = 500; // ms
    static constexpr UINT kTitleTimer = 2;
    static constexpr UINT kTitleDelay = 250; // ms
};
