// The marker slider: a native trackbar (msctls_trackbar32) whose window this
// object takes over. It keeps value markers over a floating-point range,
// takes only its geometry from the trackbar (RecalcLayout), paints its whole
// client area itself (OnPaint) and turns mouse input into marker operations.
//
// The marker list, the range, the layout rectangles and the pointer state
// live in the interaction core base (model/interaction.h over
// model/marker_slider_model.h), which decides what pointer input does; this
// class fills the layout from the trackbar, draws, turns window messages
// into core events and applies the effects, and owns the window-side
// resources: the label font, the removal cursor and the value tip.
//
// Beyond the mouse, the slider can be worked from the keyboard while it has
// the focus (marker_slider_keys.cpp), answers screen readers with an
// accessible object (marker_slider_access.cpp), and tells its parent of every
// marker change with WM_NOTIFY (slider/marker_slider_notify.h). The
// accessible object needs COM on the slider's thread (OleInitialize).
#pragma once

#include "framework/window/controls.h"
#include "framework/core/cstring.h"
#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "infotip/info_tip.h"
#include "model/interaction.h"
#include "slider/marker_slider_notify.h"
#include "slider/slider_paint_cache.h"

class CMarkerSliderAccessible;

class CMarkerSliderCtrl : public CSliderCtrl, public CMarkerInteraction, protected CSliderPicture {
public:
    CMarkerSliderCtrl();
    // Destroys the tip window, deletes every marker (a pending one too) and
    // the removal cursor.
    ~CMarkerSliderCtrl() override;

    // Stores the range as given (not ordered) and marks the layout stale;
    // the caller invalidates the control. A range that cannot be mapped
    // onto the axis (scale::CanMapRange: an infinite or NaN end, ends more
    // than the largest float apart, max = min - 1) is refused: false, and
    // the range and layout stay as they were.
    bool SetRanges(float fMin, float fMax);
    float GetMinRange() const { return m_fMin; }
    float GetMaxRange() const { return m_fMax; }

    // Reads client, channel and thumb rectangles and the tick count from the
    // trackbar, derives the value axis and the scale step, removes markers
    // outside the range and places the others. Run by OnPaint while the
    // layout is stale.
    void RecalcLayout();

    // Forgets the picture kept between paints, so that the next paint
    // composes everything anew. Never needed for a change of the slider's
    // state, which the kept picture follows by itself.
    void DropKeptPicture();

    // Keyboard operation (on by default): the arrow, page, Home, End,
    // Delete, Insert and F2 keys work the markers while the slider has the
    // focus. Off, every key goes to the trackbar as before.
    void EnableKeyboard(BOOL bEnable) { m_bKeyboard = bEnable != FALSE; }
    BOOL IsKeyboardEnabled() const { return m_bKeyboard ? TRUE : FALSE; }

    // The name screen readers give the slider; the window text until set.
    void SetAccessibleName(const CString& strName);
    CString GetAccessibleName() const;

    // Written by the owner (m_bIntegers and m_Colors are in the model,
    // m_bShowColors and m_nMaxMarkers in the core).
    bool m_bLayoutValid = false;

protected:
    // The removed marker's area is repainted with the background erased.
    void RepaintArea(const CRect& rc) override;
    // A marker the layout removed is reported as removed.
    void LayoutRemoved(int nIndex, float fValue, float fOld) override;

    // Message handlers (the table is in marker_slider_ctrl.cpp).
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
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
    // readers the matching win events.
    void Report(UINT nCode, int nItem, float fNew, float fOld, COLORREF clrNew = 0,
                COLORREF clrOld = 0);
    // The keyboard made marker nIndex (or none, -1) current.
    void ReportCurrent(int nIndex);
    // The value tip beside marker nIndex rather than at the pointer.
    void ShowTipBeside(int nIndex, const CString& strText);

    // For the accessible object: the value text of the whole control, a
    // marker's screen rectangle, and a marker set from a text.
    CString GetAccessibleValue() const;
    CRect GetMarkerScreenRect(const CSliderMarker* pMarker) const;
    bool SetMarkerText(int nIndex, const char* pszText);
    // Lets clients still holding the accessible object find it disconnected.
    void ReleaseAccessible();

    // The event of a pointer message: position, left button, capture.
    interaction::PointerEvent ReadEvent(UINT nFlags, CPoint point) const;
    // Applies one effect of the core to the window.
    void ApplyEffect(const interaction::Effect& effect);
    // Runs the dialog an effect opens, and applies what its closing does.
    void RunDialog(const interaction::Effect& open);

    // The core's effects applied to the window as they are decided. A press
    // takes the capture only after the trackbar's own press handling: with
    // bHoldCapture the capture effect waits in m_bCaptureWaiting.
    class WindowEffects : public interaction::EffectSink {
    public:
        explicit WindowEffects(CMarkerSliderCtrl& wnd, bool bHoldCapture = false)
            : m_Wnd(wnd), m_bHoldCapture(bHoldCapture) {}
        void Apply(const interaction::Effect& effect) override;
        bool m_bCaptureWaiting = false;

    private:
        CMarkerSliderCtrl& m_Wnd;
        bool m_bHoldCapture;
    };

    // Shows strText in the value tip at the tip anchor: the pointer's screen
    // position plus half a cursor's width and height, taken now.
    void ShowTipAtAnchor(const CString& strText);

    // Composes the whole picture into pDC (client coordinates) with the
    // current layout; OnPaint runs it on an off-screen bitmap, or on the
    // paint DC when no bitmap can be made. Every object it selects is put
    // back before it returns.
    void DrawSlider(CDC& dc, CPen& linePen);

    // The parts of DrawSlider, in its order, for the kept picture.
    void GetPictureKey(CSliderPictureKey& key) const override;
    void DrawBase(CDC& dc, CPen& linePen) override;
    void DrawBands(CDC& dc) override;
    void DrawShapes(CDC& dc, int nFirst, int nEnd) override;

    // The colour of band nIndex: its entry in m_Colors; past the end of the
    // table the last entry, and the window colour when the table is empty
    // (model/band_colors.h).
    COLORREF GetBandColor(int nIndex) const;
    // What a band shows while the table is empty: the channel's own colour.
    static COLORREF NoTableBandColor();

    HCURSOR m_hRemoveCursor;        // owned; shown while a marker is dragged outside
    HCURSOR m_hArrowCursor;         // the shared system arrow, never destroyed
    CInfoTip m_Tip;                 // the value tip, an unowned pop-up
    bool m_bFocus = false;          // painting draws the focus frame
    CFont m_Font;                   // the label font, "Arial" 12
    CSliderPaintCache m_PaintCache; // the picture kept between paints

    bool m_bKeyboard = true;   // keyboard operation on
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
