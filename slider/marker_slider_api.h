/* The marker slider as a window class: its name, its registration, its
 * messages, styles and notifications. Plain C, includable from C and C++;
 * nothing here needs the C++ class.
 *
 * A host registers the class once (RegisterMarkerSliderClass) and makes
 * sliders by naming WC_MARKERSLIDER in a dialog template line
 *     CONTROL "", IDC_X, "TavreloMarkerSlider", WS_TABSTOP, x, y, cx, cy
 * or in CreateWindowEx. Each window of the class owns its slider object
 * and deletes it when the window goes. The slider is built on the native
 * trackbar, which stays inside: the parent gets none of the trackbar's own
 * WM_HSCROLL or notifications, only the slider's WM_NOTIFY below.
 *
 * Changes made by these messages are applied at once (laid out and
 * repainted) and send no notification; the notifications tell of what the
 * user did. The trackbar's own TBM_ messages still reach the trackbar;
 * after those that change its ticks, channel or thumb (TBM_SETTICFREQ,
 * TBM_SETRANGE, TBM_SETRANGEMIN, TBM_SETRANGEMAX, TBM_SETTIC,
 * TBM_CLEARTICS, TBM_SETTHUMBLENGTH) the slider lays out again. At each
 * paint the slider asks its parent for its background with
 * WM_CTLCOLORSTATIC, as the trackbar does: the brush returned fills it (no
 * brush, or a hollow one: the face colour). */
#ifndef TAVRELO_MARKER_SLIDER_API_H
#define TAVRELO_MARKER_SLIDER_API_H

#include <windows.h>

/* Decoration of the exported functions; a DLL build may define it. */
#ifndef MARKERSLIDERAPI
#define MARKERSLIDERAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The window class ---------------------------------------------------- */

#define WC_MARKERSLIDERA "TavreloMarkerSlider"
#define WC_MARKERSLIDERW L"TavreloMarkerSlider"
#ifdef UNICODE
#define WC_MARKERSLIDER WC_MARKERSLIDERW
#else
#define WC_MARKERSLIDER WC_MARKERSLIDERA
#endif

/* Registers the class for hInstance (the module whose dialogs and windows
 * name it; NULL: the program's own), after initialising the common controls
 * the slider is built on. TRUE when the class is registered, also when it
 * already was; FALSE with GetLastError set when it cannot be. A Unicode
 * class: both names above make the same windows, which keep every
 * character of their text (SetWindowTextW).
 *
 * From TavreloSlider.dll, loaded at run time:
 *     HMODULE hDll = LoadLibraryW(L"TavreloSlider.dll");
 *     PFNREGISTERMARKERSLIDERCLASS pfnRegister = (PFNREGISTERMARKERSLIDERCLASS)
 *         (void (*)(void))GetProcAddress(hDll, "RegisterMarkerSliderClass");
 * Before FreeLibrary every slider is destroyed; the DLL then unregisters
 * its classes as it unloads, and a later load registers them anew. */
MARKERSLIDERAPI BOOL WINAPI RegisterMarkerSliderClass(HINSTANCE hInstance);
typedef BOOL(WINAPI* PFNREGISTERMARKERSLIDERCLASS)(HINSTANCE hInstance);

/* ---- Styles ---------------------------------------------------------------
 * Read at creation and whenever the style changes (SetWindowLong,
 * WM_STYLECHANGED). They are the one record of the slider's modes: the C++
 * calls that set a mode set its bit. Trackbar styles the slider does not
 * use are left to the trackbar. TBS_VERT lays the axis along the height
 * (min at the top); TBS_REVERSED puts max at the start of the axis (the
 * left, or the top); a window laid out right to left (WS_EX_LAYOUTRTL)
 * shows min on the right. */

#define MSS_INTEGERS 0x2000L   /* values without decimals (shown "%.0f") */
#define MSS_BANDS 0x4000L      /* colour bands between markers; a right click chooses one */
#define MSS_NOKEYBOARD 0x8000L /* keys go to the trackbar, not to the markers */
/* The track spans exactly min to max, rather than max - min + 1 units.
 * Shares its bit with the trackbar's TBS_NOTIFYBEFOREMOVE, which only
 * changes the trackbar's own notifications, which the class keeps inside. */
#define MSS_EXACTAXIS 0x0800L

/* ---- Messages ---------------------------------------------------------------
 * Clear of the trackbar's TBM_ messages, which the window also answers. */

#define MSM_FIRST (WM_USER + 0x0200)

/* MSM_SETRANGE
 *   wParam: 0.
 *   lParam: const float[2], the range's start and end.
 *   Result: TRUE when the range is taken; FALSE (nothing changed) for a NULL
 *   lParam, a value that is not finite, ends farther apart than the largest
 *   float, or a start above the end. Markers outside the new range are
 *   removed at once. */
#define MSM_SETRANGE (MSM_FIRST + 0)

/* MSM_GETRANGE
 *   wParam: 0.
 *   lParam: float[2], receives the start and the end.
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_GETRANGE (MSM_FIRST + 1)

/* MSM_SETMARKERS
 *   wParam: the number of values (0 up to INT_MAX).
 *   lParam: const float*, the values (may be NULL when wParam is 0).
 *   Result: the number of markers kept. Every marker is replaced: the
 *   values inside the range are taken in the order given, up to the most
 *   markers (MSM_SETMAXMARKERS), each one that keeps the least distance
 *   (MSM_SETMINDISTANCE) from those taken before it; the others are
 *   dropped. The markers stand
 *   in value order afterwards. No more than wParam values are read.
 *   -1, with nothing changed, for a NULL lParam with a count, a count
 *   beyond INT_MAX or a table that would run past the end of memory. */
#define MSM_SETMARKERS (MSM_FIRST + 2)

/* MSM_GETMARKERS
 *   wParam: room, the number of floats lParam can hold.
 *   lParam: float*, receives the values in list order, at most room of
 *   them; may be NULL. The list order is ascending value order, except
 *   while the user drags a marker: the dragged marker keeps the index it
 *   was grabbed at (the iItem of MSN_MARKERDRAGGED) with its value of now,
 *   and the release puts it in value order. The index of every message,
 *   call and notification is that of the list order.
 *   Result: the number of markers (more than room when it was too small). */
#define MSM_GETMARKERS (MSM_FIRST + 3)

/* MSM_GETMARKERCOUNT
 *   wParam, lParam: 0.
 *   Result: the number of markers. */
#define MSM_GETMARKERCOUNT (MSM_FIRST + 4)

/* MSM_SETMAXMARKERS
 *   wParam: n, the most markers the user may place (0 up to INT_MAX).
 *   lParam: 0.
 *   Result: TRUE; FALSE for an n beyond INT_MAX. Markers already placed
 *   stay, also beyond n; only new placements are refused. */
#define MSM_SETMAXMARKERS (MSM_FIRST + 5)

/* MSM_GETMAXMARKERS
 *   wParam, lParam: 0.
 *   Result: the most markers the user may place. */
#define MSM_GETMAXMARKERS (MSM_FIRST + 6)

/* MSM_SETBANDCOLORS
 *   wParam: the number of colours (0 up to INT_MAX).
 *   lParam: const COLORREF*, one colour per band from the low end (may be
 *   NULL when wParam is 0). Bands past the end take the last colour; with
 *   none, every band shows the window colour.
 *   Result: TRUE; FALSE, with nothing changed, for a NULL lParam with a
 *   count, a count beyond INT_MAX or a table that would run past the end
 *   of memory. */
#define MSM_SETBANDCOLORS (MSM_FIRST + 7)

/* MSM_SETSTEP
 *   wParam: 0.
 *   lParam: const float*, the snap step: placements, drags, key moves and
 *   typed values land on the start plus a whole number of steps inside the
 *   range (where the floats lie farther apart than the steps, a key moves
 *   to the next float). 0, the default, snaps nothing. Values the host
 *   sets (MSM_SETMARKERS, and the C++ calls) are taken as given.
 *   Result: TRUE when the step is taken; FALSE for a NULL lParam or a step
 *   that is negative or not finite. */
#define MSM_SETSTEP (MSM_FIRST + 8)

/* ---- Messages: single markers, queries, geometry, ticks, decimals ---------
 * As the messages above: applied at once (laid out and repainted), no
 * notification; a refusal changes nothing. An index (wParam) is one of the
 * list order; one beyond INT_MAX is no marker. While the user holds a press
 * or a dialog of the slider is open, MSM_SETMARKER is refused as
 * SetMarkerValue is; the others work as at any time. Pixels are client
 * coordinates along the value axis: x on a horizontal slider, y on a
 * vertical one (TBS_VERT). With TBS_REVERSED min's pixel lies at the far
 * end of the axis; a right-to-left window (WS_EX_LAYOUTRTL) mirrors client
 * coordinates itself, so its numbers are those of a left-to-right one. The
 * geometry is that of the slider's size of now (laid out first when a new
 * size or setting has not been painted yet). */

/* MSM_ADDMARKER
 *   wParam: 0.
 *   lParam: const float*, the value, taken as given (the snap step does not
 *   move it).
 *   Result: the new marker's index; -1 (nothing changed) for a NULL lParam,
 *   a value outside the range or with the most markers placed. */
#define MSM_ADDMARKER (MSM_FIRST + 9)

/* MSM_REMOVEMARKER
 *   wParam: the index.  lParam: 0.
 *   Result: TRUE; FALSE for no such marker. */
#define MSM_REMOVEMARKER (MSM_FIRST + 10)

/* MSM_SETMARKER
 *   wParam: the index.
 *   lParam: const float*, the new value, taken as given.
 *   Result: the marker's index after it is put in value order (it becomes
 *   the current marker); -1 for a NULL lParam, no such marker, a value
 *   outside the range, or during a press or a dialog of the slider. */
#define MSM_SETMARKER (MSM_FIRST + 11)

/* MSM_GETCURRENT
 *   wParam, lParam: 0.
 *   Result: the current marker's index (the one the keys work on), or -1
 *   when there are no markers. */
#define MSM_GETCURRENT (MSM_FIRST + 12)

/* MSM_SETCURRENT
 *   wParam: the index.  lParam: 0.
 *   Result: TRUE; FALSE for no such marker. */
#define MSM_SETCURRENT (MSM_FIRST + 13)

/* MSM_GETBANDCOLORS
 *   wParam: room, the number of colours lParam can hold.
 *   lParam: COLORREF*, receives the colours from the low band, at most room
 *   of them; may be NULL.
 *   Result: the number of colours set (more than room when too small). */
#define MSM_GETBANDCOLORS (MSM_FIRST + 14)

/* MSM_GETSTEP
 *   wParam: 0.  lParam: float*, receives the snap step (0: none).
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_GETSTEP (MSM_FIRST + 15)

/* MSM_GETMODES
 *   wParam, lParam: 0.
 *   Result: the MSS_ bits of the modes in force (MSS_INTEGERS, MSS_BANDS,
 *   MSS_NOKEYBOARD, MSS_EXACTAXIS), also on a trackbar taken over by the
 *   C++ class, whose style bits mean the trackbar's own. */
#define MSM_GETMODES (MSM_FIRST + 16)

/* MSM_HITTEST
 *   wParam: 0.
 *   lParam: MSHITTESTINFO*, pt set by the caller (client coordinates);
 *   receives iMarker, iBand and flags.
 *   Result: iMarker, the marker whose shape holds pt (the first in list
 *   order, as a press finds it) or -1; -1 for a NULL lParam. iBand is the
 *   band a right click there looks up (0 below the first marker, the count
 *   above the last) for a pt in the client area whose pixel along the axis
 *   lies from min's pixel to max's (MSM_GETAXIS), with or without
 *   MSS_BANDS; -1 elsewhere. */
#define MSM_HITTEST (MSM_FIRST + 17)

#define MSHT_MARKER 0x0001U  /* on a marker's shape (iMarker) */
#define MSHT_BAND 0x0002U    /* on the channel, where the bands are drawn (iBand) */
#define MSHT_AXIS 0x0004U    /* in the client area, its pixel along the axis min's to max's */
#define MSHT_NOWHERE 0x0008U /* none of these */

typedef struct tagMSHITTESTINFO {
    POINT pt;    /* in: client coordinates */
    int iMarker; /* out: list index, or -1 */
    int iBand;   /* out: band index, or -1 */
    UINT flags;  /* out: MSHT_ bits */
} MSHITTESTINFO, *LPMSHITTESTINFO;

/* MSM_GETMARKERRECT
 *   wParam: the index.
 *   lParam: RECT*, receives the box of the marker's shape (its body over
 *   the channel and its point below), client coordinates.
 *   Result: TRUE; FALSE for no such marker or a NULL lParam. */
#define MSM_GETMARKERRECT (MSM_FIRST + 18)

/* MSM_GETAXIS
 *   wParam: 0.
 *   lParam: int[2], receives min's pixel and max's pixel along the axis,
 *   where the scale draws their ticks (min's first also where it is the
 *   larger, with TBS_REVERSED). Without the exact axis (MSS_EXACTAXIS) max lies short of the
 *   track's end: the track spans max - min + 1.
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_GETAXIS (MSM_FIRST + 19)

/* MSM_VALUETOPIXEL
 *   wParam: 0.  lParam: const float*, a value.
 *   Result: the value's pixel along the axis, where the scale would draw its
 *   tick (any value, also outside the range; one far outside, or not
 *   finite, is kept within one axis width and 64 pixels of the axis).
 *   A NULL lParam gives the pixel of NaN, left of all others. */
#define MSM_VALUETOPIXEL (MSM_FIRST + 20)

/* MSM_PIXELTOVALUE
 *   wParam: a pixel along the axis, as an int (negative ones too).
 *   lParam: float*, receives the value a click at that pixel places:
 *   rounded to tenths, or with a snap step on its grid in the range; not
 *   limited to the range beyond the axis' ends.
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_PIXELTOVALUE (MSM_FIRST + 21)

/* MSM_SETTICSTEP
 *   wParam: 0.
 *   lParam: const float*, the tick step in value units: the scale's ticks
 *   stand at min, min + step, min + 2 step, ... below max, and max is
 *   always the last, labelled like min: over 0 to 1 a step of 0.1 draws 11
 *   ticks (the tenth multiple, a float's error above 1, is max).
 *   0, the default, keeps the ticks of TBM_SETTICFREQ.
 *   Result: TRUE; FALSE for a NULL lParam or a step below 0 or not
 *   finite. */
#define MSM_SETTICSTEP (MSM_FIRST + 22)

/* MSM_GETTICSTEP
 *   wParam: 0.  lParam: float*, receives the tick step (0: none set).
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_GETTICSTEP (MSM_FIRST + 23)

/* MSM_SETDECIMALS
 *   wParam: n, the decimals of every value text (0 to 9; 1 by default):
 *   the labels, the tip, the value dialog and the screen reader's values.
 *   Halves go away from zero, judged on the value's 17 significant digits:
 *   0.75 is "0.8" with 1 decimal and "0.75" with 2. Integer mode
 *   (MSS_INTEGERS) shows 0 decimals whatever n is, and n again when it
 *   ends. Values placed by a click stay rounded to tenths (or on the step).
 *   lParam: 0.
 *   Result: TRUE; FALSE for an n beyond 9. */
#define MSM_SETDECIMALS (MSM_FIRST + 24)

/* MSM_GETDECIMALS
 *   wParam, lParam: 0.
 *   Result: the decimals in force (0 in integer mode). */
#define MSM_GETDECIMALS (MSM_FIRST + 25)

/* WM_SETFONT
 *   wParam: HFONT, the labels' font (NULL: the slider's own again, Arial of
 *   12 pixels at 96 DPI, scaled to the system DPI). The slider draws with it
 *   as it is (no scaling) and never deletes it: it must outlive its use.
 *   lParam: TRUE to repaint at once (MAKELPARAM(TRUE, 0)), FALSE to leave
 *   the change to the next paint. A dialog sends its own font to its
 *   controls as they are made, which a slider of a template line takes.
 * WM_GETFONT
 *   Result: the font set by WM_SETFONT, or NULL when none is. */

/* ---- Spacing, the wheel and the host's say in changes ----------------------
 * Messages MSM_FIRST + 30 to + 39. */

/* MSM_SETMINDISTANCE
 *   wParam: 0.
 *   lParam: const float*, the least distance between neighbouring markers.
 *   0, the default, keeps none: markers pass each other and the list
 *   re-sorts. Above 0 each marker stays at least that far (in value units)
 *   from its neighbours, so markers never pass each other: a drag and a key
 *   move stop at the distance as at the range's ends; a placement (click,
 *   Insert key), a typed value and a screen reader's value that come nearer
 *   are refused. So are the host's: MSM_SETMARKERS drops a value nearer
 *   than that to one it kept before it (in the order given), and
 *   MSM_ADDMARKER, MSM_SETMARKER and the C++ calls AddMarker and
 *   SetMarkerValue refuse one. Markers already closer
 *   stay; they move only to values that keep the distance. With a snap step
 *   a marker stops on the last grid value that keeps the distance.
 *   Result: TRUE when taken; FALSE, with nothing changed, for a NULL lParam
 *   or a distance that is negative or not finite. */
#define MSM_SETMINDISTANCE (MSM_FIRST + 30)

/* MSM_GETMINDISTANCE
 *   wParam: 0.
 *   lParam: float*, receives the least distance.
 *   Result: TRUE; FALSE for a NULL lParam. */
#define MSM_GETMINDISTANCE (MSM_FIRST + 31)

/* WM_MOUSEWHEEL
 *   With the focus on the slider, each notch (WHEEL_DELTA, 120; parts of a
 *   notch add up until the focus goes) moves the current marker by one key
 *   step, as the Left key (forward, a positive delta) or the Right key does,
 *   the direction of the native trackbar's line up and line down, with the
 *   same notifications as those keys; without a current marker nothing
 *   moves. Without the focus the message goes on to the parent; with
 *   MSS_NOKEYBOARD to the trackbar, as the keys do. Result: 0. */

/* ---- Notifications ----------------------------------------------------------
 * WM_NOTIFY to the parent, sent with SendMessage(parent, WM_NOTIFY, idFrom,
 * &record) after the change is applied (the marker list already holds the
 * new state), for real changes only: a refused action, or one that leaves a
 * value or colour as it was, sends nothing, nor does a change made by a
 * message or call from the host. The parent may change or destroy the slider
 * in its handler. Positive codes, so they never meet the
 * common controls' own (negative) codes. */

#define MSN_FIRST 0x0A00U
#define MSN_MARKERADDED (MSN_FIRST + 0U)   /* a marker placed (click, Insert key) */
#define MSN_MARKERDRAGGED (MSN_FIRST + 1U) /* a grabbed marker moved (each accepted movement) */
/* A marker dropped at a new value and re-sorted (mouse release; also a key
 * move and a screen-reader set). */
#define MSN_MARKERDROPPED (MSN_FIRST + 2U)
#define MSN_MARKERREMOVED (MSN_FIRST + 3U)    /* a marker removed (dropped outside, Delete key) */
#define MSN_MARKEREDITED (MSN_FIRST + 4U)     /* a value typed in the value dialog (re-sorted) */
#define MSN_BANDCOLORCHANGED (MSN_FIRST + 5U) /* a band's colour chosen */

typedef struct tagNMMARKERSLIDER {
    NMHDR hdr;       /* hwndFrom: the slider; idFrom: its control id; code: MSN_* */
    int iItem;       /* index in list order after the change; MSN_MARKERREMOVED: the index it
                        had; MSN_BANDCOLORCHANGED: the band index */
    float fNewValue; /* value after the change (MSN_MARKERREMOVED: its last value) */
    float fOldValue; /* value before the gesture (MSN_MARKERADDED: equal to fNewValue;
                        MSN_MARKERDRAGGED: before this step; MSN_MARKERDROPPED and a
                        dragged marker's MSN_MARKERREMOVED: at the grab) */
    COLORREF clrNew; /* MSN_BANDCOLORCHANGED only, else 0 */
    COLORREF clrOld; /* MSN_BANDCOLORCHANGED only, else 0 */
} NMMARKERSLIDER, *LPNMMARKERSLIDER;

/* ---- The host's say in changes ----------------------------------------------
 * Notifications MSN_FIRST + 6 to + 15. */

/* The current marker (the one the keys, the wheel and screen readers work
 * on) is another one, or stands at another index: after a click or drop on
 * a marker, a placement, Ctrl+Left or Ctrl+Right, a key move, Insert,
 * Delete, a screen reader's choice or value, a removal, a re-sort; sent
 * once the message that changed it is done (after the change's own
 * notification). NMMARKERSLIDER: iItem the new current marker's index (-1
 * for none), fNewValue and fOldValue its value (0 for none). The host's own
 * messages and calls (MSM_SETMARKERS, SetCurrentMarker, ...) send none. */
#define MSN_CURRENTCHANGED (MSN_FIRST + 6U)

/* Sent before the user places (MSCA_ADD), moves (MSCA_MOVE: each drag
 * step, the drop, a key or wheel move, a typed value, a screen reader's
 * value) or removes (MSCA_REMOVE: a drop outside, Delete) a marker, with
 * an NMMARKERSLIDERCHANGING record, as the native trackbar asks its parent
 * before its thumb moves. Return non-zero to refuse: a placement or a
 * removal is not made, a drag step leaves the marker where it was, a
 * refused drop lands where the drag left it, a refused key move only shows
 * the value and a refused typed value is not stored. The handler may write
 * another value into fNewValue: it is kept within the range, put on the
 * snap step's grid (MSM_SETSTEP) and, for a move, stopped at the least
 * distance from the neighbours (MSM_SETMINDISTANCE); an addition that then
 * comes nearer than that, or a NaN, is refused. A handler that changes the
 * markers or the range itself (or destroys the slider) refuses the change:
 * the slider makes it only on the state it asked about. The host's own
 * messages and calls are not asked. */
#define MSN_MARKERCHANGING (MSN_FIRST + 7U)

#define MSCA_ADD 0U    /* a marker about to be placed (iItem -1) */
#define MSCA_MOVE 1U   /* marker iItem about to move */
#define MSCA_REMOVE 2U /* marker iItem about to be removed */

typedef struct tagNMMARKERSLIDERCHANGING {
    NMHDR hdr;       /* code: MSN_MARKERCHANGING */
    int iItem;       /* index in list order; -1 for MSCA_ADD */
    UINT uAction;    /* MSCA_ADD, MSCA_MOVE or MSCA_REMOVE */
    float fNewValue; /* in/out: the proposed value (MSCA_REMOVE: its value now) */
    float fOldValue; /* its value now (MSCA_ADD: the proposed value) */
} NMMARKERSLIDERCHANGING, *LPNMMARKERSLIDERCHANGING;

/* ---- The host's value texts ------------------------------------------------ */

/* Asks the parent for the text of a value, with an NMMARKERSLIDERTEXT record
 * whose szText holds the slider's own text (with the decimals in force): the
 * handler may write its own there ("25 %", "-3 dB"), which the slider shows
 * in the labels (drawn with the wide text calls), the tip (in the code page:
 * a character it lacks becomes its nearest or "?") and a marker's screen
 * reader value; leaving it, or not answering, keeps the slider's own. The
 * value dialog keeps numbers. The slider reads at most 64 WCHARs and ends
 * the text itself. The result is ignored. A label's text is asked once for
 * each value when the label is first drawn and kept (one answer a value:
 * iItem tells the marker asked about, -1 for a scale label) until the host
 * sends the slider a message of its own (WM_USER and above, e.g.
 * MSM_SETMARKERS) or WM_SETFONT: a host whose unit changes sets the markers
 * again; a repaint alone (InvalidateRect) keeps the answers. A handler
 * that destroys the slider or changes its markers is safe: the slider reads
 * its state again after. */
#define MSN_GETVALUETEXT (MSN_FIRST + 8U)

typedef struct tagNMMARKERSLIDERTEXT {
    NMHDR hdr;        /* code: MSN_GETVALUETEXT */
    int iItem;        /* marker index in list order, or -1 */
    float fValue;     /* the value whose text is asked */
    WCHAR szText[64]; /* in: the slider's own text; out: the host's, NUL-terminated */
} NMMARKERSLIDERTEXT, *LPNMMARKERSLIDERTEXT;

#ifdef __cplusplus
}
#endif

#endif /* TAVRELO_MARKER_SLIDER_API_H */
