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
 *   markers (MSM_SETMAXMARKERS); the others are dropped. The markers stand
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

#ifdef __cplusplus
}
#endif

#endif /* TAVRELO_MARKER_SLIDER_API_H */
