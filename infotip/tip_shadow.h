// CTipShadow: the tip's offset shadow, made from what lies beneath it.
//
// The screen beneath every place the tip has stood since it was last
// forgotten is saved when it is shown, moves or changes size (this
// thread's windows read from their own pixels, the screen only where they
// leave some of the place uncovered); a draw reads this thread's windows
// beneath again, as they stand then, and darkens every other pixel of the
// strips at the right and bottom with a checkerboard in the text colour.
// No DC of another window is kept: each read takes one and gives it back.
#pragma once

#include "framework/window/gdi.h"

#include <vector>

class CTipShadow {
public:
    // How a draw goes: onto the screen, where a shadow made from what it
    // was made from last time is left as it stands (kMayKeep) or drawn in
    // full (kFull); or into another DC, which leaves what is known of the
    // screen as it is (kPrint).
    enum class Draw { kMayKeep, kFull, kPrint };

    // Saves the screen beneath the tip hTip at its new place rcNew (screen
    // coordinates) and notes this thread's windows, for the draws there.
    void SaveUnder(HWND hTip, const CRect& rcNew);
    // Draws the shadow of the tip at rcWindow (screen coordinates) into dc,
    // the tip's client area rcClient with its body at rcBody (top left at
    // 0, 0), nShadow wide. bComposed: the body was composed, which leaves
    // the DC's text colour and mode as they were.
    void DrawInto(CDC& dc, const CRect& rcWindow, const CRect& rcClient, const CRect& rcBody,
                  int nShadow, bool bComposed, Draw how);

    // The windows beneath are read again at the next draw (they are read
    // when the tip is placed, for the draw that follows).
    void ReadAgain() { m_bUnderFresh = false; }
    // The next draw on the screen draws the shadow in full.
    void ForgetShown() { m_shown.rcWindow.SetRectEmpty(); }
    // The tip hid: nothing is read beneath it until it shows again.
    void Hidden() { m_windowsUnder.clear(); }
    // Whether screen content is saved (for a Show soon after a hide).
    bool HoldsSaved() const { return !m_rcUnder.IsRectEmpty(); }
    // Forgets the saved content (the screen beneath is right again).
    void ForgetSaved();
    // Whether the last draw on the screen drew the shadow: false when it
    // left the one on screen as it stood.
    bool Drawn() const { return m_bDrawn; }

    // Makes the thread's checkerboard brush on its first need.
    static void PrepareBrush();

private:
    // Whether the saved screen content covers rc (screen coordinates).
    bool HasScreenUnder(const CRect& rc) const;
    // Copies the saved screen beneath the shadow's strips of the tip at
    // rcWindow (the bottom strip, then the right one, row by row) into
    // pixels; false when m_Surface does not hold them.
    bool ReadSource(const CRect& rcWindow, int nRight, int nBottom, std::vector<DWORD>& pixels);
    // Draws the part within rc (screen coordinates) of the windows, bottom
    // first, into dcUnder, whose origin lies at ptOrigin on the screen.
    static void DrawWindowsUnder(CDC& dcUnder, CPoint ptOrigin, const std::vector<HWND>& windows,
                                 const CRect& rc);

    // m_Surface holds what the screen shows beneath every place of the tip
    // since it was last forgotten (m_rgnPlaces, screen coordinates;
    // m_rcUnder their bounds, empty when nothing is saved), without the tip.
    CMemorySurface m_Surface;
    CRect m_rcUnder;
    CRgn m_rgnPlaces;
    // The windows beneath were read into m_Surface just now, while the tip
    // was being placed: the draw that follows need not read them again.
    bool m_bUnderFresh = false;
    // This thread's visible windows other than the tip when it was last
    // placed, bottom first: what a draw in place reads the pixels beneath
    // from, without asking the window system for its windows each time.
    std::vector<HWND> m_windowsUnder;

    // What a shadow on the screen was drawn from: the tip's place (empty:
    // nothing known), the colour and brush of its pattern, its width, and
    // the saved screen beneath its strips (ReadSource).
    struct Source {
        CRect rcWindow;
        COLORREF clrText = CLR_INVALID;
        HBRUSH hBrush = NULL;
        int nShadow = 0;
        std::vector<DWORD> pixels;
        bool SameAs(const Source& other) const;
    };
    // The shadow on screen, and the one a draw would make now (kept for its
    // storage).
    Source m_shown;
    Source m_now;
    bool m_bDrawn = false;
};
