// The marker slider: a native trackbar (msctls_trackbar32) whose window this
// object takes over. It keeps value markers over a floating-point range,
// takes only its geometry from the trackbar (RecalcLayout), paints its whole
// client area itself (OnPaint) and turns mouse input into marker operations.
//
// The marker list, the range and the layout rectangles live in the model
// base (model/marker_slider_model.h); this class fills the layout from the
// trackbar, draws, and owns the window-side resources: the label font, the
// removal cursor and the value tip.
//
// Beyond the mouse, the slider can be worked from the keyboard while it has
// the focus (marker_slider_keys.cpp), answers screen readers with an
// accessible object (marker_slider_access.cpp), and tells its parent of every
// marker change with WM_NOTIFY (slider/marker_slider_notify.h). The
// accessible object needs COM on the slider's thread (OleInitialize).
#pragma once

#include "framework/controls.h"
#include "framework/cstring.h"
#include "framework/gdi.h"
#include "framework/geometry.h"
#include "infotip/info_tip.h"
#include "model/marker_keys.h"
#include "model/marker_slider_model.h"
#include "slider/marker_slider_notify.h"

class CMarkerSliderAccessible;

class CMarkerSliderCtrl : public CSliderCtrl, public CMarkerSliderModel {
public:
    CMarkerSliderCtrl();
    // Destroys the tip window, deletes every marker (a pending one too) and
    // the removal cursor.
    ~CMarkerSliderCtrl() override;

    // Stores the range as given (neither ordered nor checked) and marks the
    // layout stale; the caller invalidates the control. Always true.
    bool SetRanges(float fMin, float fMax);
    float GetMinRange() const { return m_fMin; }
    float GetMaxRange() const { return m_fMax; }

    // Reads client, channel and thumb rectangles and the tick count from the
    // trackbar, derives the value axis and the scale step, removes markers
    // outside the range and places the others. Run by OnPaint while the
    // layout is stale.
    void RecalcLayout();

    // The tip text of a marker: its value text in the current mode. A null
    // marker leaves strText unchanged.
    void FormatMarkerValue(const CSliderMarker* pMarker, CString& strText) const;

    // Keyboard operation (on by default): the arrow, page, Home, End,
    // Delete, Insert and F2 keys work the markers while the slider has the
    // focus. Off, every key goes to the trackbar as before.
    void EnableKeyboard(BOOL bEnable) { m_bKeyboard = bEnable != FALSE; }
    BOOL IsKeyboardEnabled() const { return m_bKeyboard ? TRUE : FALSE; }

    // The name screen readers give the slider; the window text until set.
    void SetAccessibleName(const CString& strName);
    CString GetAccessibleName() const;

    // Written by the owner (m_bIntegers and m_Colors are in the model).
    BOOL m_bShowColors = FALSE; // draw the colour bands
    int m_nMaxMarkers = 1;      // the most markers the user can place
    bool m_bLayoutValid = false;

protected:
    // The removed marker's area is repainted with the background erased.
    void RepaintArea(const CRect& rc) override;

    // Message handlers (the table is in marker_slider_ctrl.cpp).
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT nIDEvent);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    // Every change of a marker or a band is told here, after it is applied:
    // the parent gets WM_NOTIFY with an NMMARKERSLIDER record, screen
    // readers the matching win events. Placing, dropping and editing a
    // marker make it the current one.
    void Report(UINT nCode, int nItem, float fNew, float fOld, COLORREF clrNew = 0,
                COLORREF clrOld = 0);
    // The same for a marker in the list, its index and value taken now.
    void ReportMarker(UINT nCode, const CSliderMarker* pMarker, float fOld);
    // Removes a marker of the list and reports it with the index it had.
    void RemoveReported(CSliderMarker* pMarker);

    // Opens the value dialog for pMarker, as a right click on it does; on OK
    // stores the value, repaints, shows the tip (at the pointer, or beside
    // the marker for the keyboard) and reports the edit.
    void EditMarkerValue(CSliderMarker* pMarker, bool bTipAtPointer);

    // Moves pMarker to fValue as a drop does (a new marker re-inserted in
    // value order, the current one), repainting either the area between the
    // old and the new place at once (as a drag step) or the whole control;
    // reports the drop.
    void MoveMarker(CSliderMarker* pMarker, float fValue, bool bPaintNow);

    // One key of the keyboard operation, already known to be the slider's.
    void OnMarkerKey(keys::Key key, bool bCtrl);
    // The value tip beside a marker rather than at the pointer.
    void ShowTipBeside(const CSliderMarker* pMarker);

    // For the accessible object: the value text of the whole control, a
    // marker's screen rectangle, and a marker set from a text.
    CString GetAccessibleValue() const;
    // Lets clients still holding the accessible object find it disconnected.
    void ReleaseAccessible();
    CRect GetMarkerScreenRect(const CSliderMarker* pMarker) const;
    bool SetMarkerText(int nIndex, const char* pszText);

    // The hover test of a movement; while a marker is grabbed it refreshes
    // the tip text instead.
    void UpdateHover(CPoint point);

    // Before a right click opens a modal dialog: stops the hover timer,
    // ends a press still held (EndPress) and gives up the capture.
    void StopHoverForDialog();

    // Ends a press whose release will not come: the trackbar sees a release,
    // a pending marker is destroyed, a grab ends where the marker stands,
    // and the capture is given up.
    void EndPress();

    // Shows strText in the value tip at the tip anchor: the pointer's screen
    // position plus half a cursor's width and height, taken now.
    void ShowTipAtAnchor(const CString& strText);

    // Composes the whole picture into pDC (client coordinates) with the
    // current layout; OnPaint runs it on an off-screen bitmap, or on the
    // paint DC when no bitmap can be made. Every object it selects is put
    // back before it returns.
    void DrawSlider(CDC& dc, CPen& linePen);

    // The colour of band nIndex: its entry in m_Colors; past the end of the
    // table the last entry, and the window colour when the table is empty
    // (model/band_colors.h).
    COLORREF GetBandColor(int nIndex) const;
    // What a band shows while the table is empty: the channel's own colour.
    static COLORREF NoTableBandColor();

    CRect m_rcHover;            // the cursor keeps the current hover inside it
    UINT m_nTipTimerID = 2;     // id of the hover timer
    UINT m_nTipDelay = 1000;    // hover delay, milliseconds
    HCURSOR m_hRemoveCursor;    // owned; shown while a marker is dragged outside
    HCURSOR m_hArrowCursor;     // the shared system arrow, never destroyed
    CInfoTip m_Tip;             // the value tip, an unowned pop-up
    bool m_bFocus = false;      // painting draws the focus frame
    CFont m_Font;               // the label font, "Arial" 12
    bool m_bPressHeld = false;  // a left press waits for its release
    bool m_bDialogOpen = false; // a dialog of the right click is up

    bool m_bKeyboard = true;   // keyboard operation on
    float m_fGrabValue = 0.0f; // the grabbed marker's value at the press
    CPoint m_ptKeyTip{-1, -1}; // where a key showed the tip (screen)
    CString m_strAccName;      // the accessible name, when set
    bool m_bAccNameSet = false;
    CMarkerSliderAccessible* m_pAccessible = nullptr; // one reference held
    friend class CMarkerSliderAccessible;

    // Tests read the protected state through this; the program never
    // defines it.
    friend struct MarkerSliderProbe;

    DECLARE_MESSAGE_MAP()
};
