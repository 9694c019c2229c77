// The marker slider: a native trackbar (msctls_trackbar32) whose window this
// object takes over, either one a host placed (SubclassDlgItem, DDX_Control)
// or a window of the slider's own class (slider/marker_slider_api.h), which
// makes and owns its object. It keeps value markers over a floating-point range,
// takes only its geometry from the trackbar (RecalcLayout), paints its whole
// client area itself (OnPaint) and turns mouse input into marker operations.
//
// The marker list, the range, the layout rectangles and the pointer state
// live in the interaction core, a private base (model/interaction.h over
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
#include "model/axis_frame.h"
#include "model/interaction.h"
#include "slider/marker_slider_notify.h"
#include "slider/slider_paint_cache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CMarkerSliderAccessible;

// What the labels' bounds are measured from: the label font's advance
// widths of the characters a value text uses, its height and the most any
// of those glyphs reaches beyond its advance.
struct CLabelMetrics {
    static constexpr int kUnknown = 1 << 16;
    HGDIOBJ hFont = NULL;
    bool bMeasured = false;
    int nHeight = kUnknown;
    int nOverhang = kUnknown;
    int nWidest = kUnknown;
    int nInkHeight = kUnknown; // the cell's height below its internal leading
    int widths[256] = {};
};

// The interaction core is a private base: what a host and the program's
// dialog use is named below, the rest stays inside.
class CMarkerSliderCtrl : public CSliderCtrl, private CMarkerInteraction, protected CSliderPicture {
public:
    CMarkerSliderCtrl();
    // Destroys the tip window, deletes every marker (a pending one too) and
    // the removal cursor.
    ~CMarkerSliderCtrl() override;

    // ---- The owner's settings: written directly, used at the next paint --
    // The program's dialog writes these five members itself; they stay
    // public under these names and types, a contract with that program.
    // Writing one changes nothing on the screen: the owner then clears
    // m_bLayoutValid and invalidates the slider, and the next paint lays it
    // out with them (RecalcLayout, which sets m_bLayoutValid again).
    // SetRanges is of this kind too. The host's face further down is not:
    // each of its calls acts at once.
    using CMarkerInteraction::m_bShowColors; // the colour bands; right clicks choose them
    using CMarkerInteraction::m_nMaxMarkers; // the most markers the user places
    using CMarkerSliderModel::m_bIntegers;   // values without decimals ("%.0f")
    using CMarkerSliderModel::m_Colors;      // one colour per band from the low end
    bool m_bLayoutValid = false;             // the layout is up to date

    // Only stores the range, as given (not ordered), and clears
    // m_bLayoutValid: nothing is laid out, removed or repainted until the
    // next paint, and the caller invalidates the control. (SetRange, of the
    // host's face, acts at once.) A range that cannot be mapped onto the
    // axis (scale::CanMapRange: an infinite or NaN end, ends more than the
    // largest float apart, max = min - 1) is refused: false, and the range
    // and layout stay as they were.
    bool SetRanges(float fMin, float fMax);

    // The marker list (model/marker_slider_model.h): insertion in value
    // order, removal, clearing, hit testing, a marker's rectangles and hover
    // area, and the values in list order.
    using CMarkerSliderModel::CalcMarkerRects;
    using CMarkerSliderModel::GetHoverRect;
    using CMarkerSliderModel::GetMarkerCount;
    using CMarkerSliderModel::GetMarkers;
    using CMarkerSliderModel::GetMarkerValues;
    using CMarkerSliderModel::HitTest;
    using CMarkerSliderModel::InsertMarker;
    using CMarkerSliderModel::RemoveMarker;
    using CMarkerSliderModel::ResetMarkers;
    // The text of a value in the slider's mode: with the decimals set
    // (SetDecimals; "%.1f" by default), or "%.0f" in integer mode.
    using CMarkerSliderModel::FormatValue;

    // The layout, the markers' rectangles and the core's points are kept in
    // the axis frame (model/axis_frame.h), which is the client's own on a
    // horizontal slider with min on the left. These map a rectangle and a
    // point of the frame to client coordinates, and a client point to the
    // frame; the frame is the last layout's.
    CRect ClientOf(const CRect& rcFrame) const { return m_Frame.ToClient(rcFrame); }
    CPoint ClientOf(CPoint ptFrame) const { return m_Frame.ToClient(ptFrame); }
    CPoint FrameOf(CPoint ptClient) const { return m_Frame.ToFrame(ptClient); }
    const axisframe::Frame& GetFrame() const { return m_Frame; }

    // The range, as SetRanges or SetRange set it.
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
    void EnableKeyboard(BOOL bEnable);
    BOOL IsKeyboardEnabled() const { return m_bKeyboard ? TRUE : FALSE; }

    // The exact axis (off by default): the track spans exactly the range,
    // min on its first column and max on its last, for every mapping; off,
    // it spans max - min + 1 units and max lies short of its right end.
    // Laid out and repainted at once.
    void SetExactAxis(BOOL bExact);
    BOOL GetExactAxis() const { return m_bExactAxis ? TRUE : FALSE; }
    // The snap step (0, the default, snaps nothing): markers placed, dragged,
    // moved by keys, typed or set by a screen reader land on min plus a
    // whole number of steps. False, with the step unchanged, for a step
    // below 0 or not finite. Markers already placed stay where they are,
    // and values from the host's calls are taken as given.
    bool SetStep(float fStep);
    float GetStep() const { return m_fStep; }

    // The name screen readers give the slider; the window text until set.
    // Kept wide, as screen readers are told it: a CString name is taken in
    // the program's code page, and GetAccessibleName gives it back in that
    // code page (a character the page lacks as '?').
    void SetAccessibleName(const CString& strName);
    void SetAccessibleName(const wchar_t* pszName); // NULL: an empty name
    CString GetAccessibleName() const;
    std::wstring GetAccessibleNameW() const;

    // ---- The host's face ----------------------------------------------
    // Each call takes effect at once: the slider is laid out again and
    // repainted (laid out at its first paint while it has no window yet).
    // A change made here sends no notification to the parent; the
    // notifications tell of what the user did. The window class's
    // messages (slider/marker_slider_api.h) run these same calls.

    // Sets the range from fMin to fMax and applies it at once: laid out,
    // markers outside it removed, repainted (SetRanges only stores it).
    // FALSE, with nothing changed, for a range SetRanges refuses or a start
    // above the end.
    BOOL SetRange(float fMin, float fMax);
    void GetRange(float& fMin, float& fMax) const;
    // Replaces every marker: the values inside the range, in the order
    // given, up to the most markers; returns how many were kept. -1, with
    // nothing changed, for a negative count or a NULL table with a count.
    int SetMarkerValues(const float* pValues, int nCount);
    int SetMarkerValues(const std::vector<float>& values);
    // Moves marker nIndex (list order) to fValue and puts it in value order.
    // FALSE for no such marker, a value outside the range or nearer than
    // the least distance (SetMinDistance) to another marker, or while the
    // user holds a press or a dialog of the slider is open. Like every
    // value a host's call brings (AddMarker, SetMarkerValues), fValue is
    // taken as given: the snap step does not move it.
    BOOL SetMarkerValue(int nIndex, float fValue);
    // Makes marker nIndex (list order) the current one, the one the keys
    // work on and screen readers find focused; FALSE for no such marker.
    BOOL SetCurrentMarker(int nIndex);
    // Adds a marker at fValue in value order; FALSE when the value is
    // outside the range or nearer than the least distance to a marker, or
    // the slider holds the most markers already.
    BOOL AddMarker(float fValue);
    // Removes marker nIndex (list order); FALSE for no such marker.
    BOOL RemoveMarkerAt(int nIndex);
    // The most markers (0 or more) the user and AddMarker may place;
    // markers beyond a lowered count stay. FALSE for a negative count.
    BOOL SetMaxMarkers(int nMost);
    int GetMaxMarkers() const { return m_nMaxMarkers; }
    // The least distance between neighbouring markers (0, the default, keeps
    // none: markers pass each other and re-sort). Above 0, every gesture
    // keeps each marker at least that far from its neighbours (a drag or a
    // key stops at it, a placement or typed value that comes nearer is
    // refused), and so do AddMarker, SetMarkerValue (refused) and
    // SetMarkerValues (a value nearer than that to one kept before it is
    // dropped). Markers already closer stay where they are. FALSE, with
    // nothing changed, for a distance below 0 or not finite.
    BOOL SetMinDistance(float fDistance);
    float GetMinDistance() const { return m_fMinDistance; }
    // Values without decimals ("%.0f") or with one.
    void SetIntegerMode(BOOL bIntegers);
    BOOL GetIntegerMode() const { return m_bIntegers ? TRUE : FALSE; }
    // The colour bands between markers; a right click chooses a band's colour.
    void ShowBands(BOOL bShow);
    BOOL GetShowBands() const { return m_bShowColors ? TRUE : FALSE; }
    // One colour per band from the low end; bands past the end take the
    // last, and with none every band shows the window colour. FALSE for a
    // NULL table with a count, or a negative count.
    BOOL SetBandColors(const COLORREF* pColors, int nCount);
    std::vector<COLORREF> GetBandColors() const;

    // The current marker (list order), or -1 when there is none.
    int GetCurrentMarker() const { return GetCurrentIndex(); }
    // The MSS_ bits of the modes in force (also on a trackbar taken over,
    // whose style does not hold them).
    DWORD GetModes() const { return ModeStyles(); }
    // The geometry below is that of the slider's size and settings of now:
    // a layout still to come (a new window, a new size) is made first.
    // What lies under pInfo->pt (client coordinates): fills iMarker, iBand
    // and flags (MSHITTESTINFO) and returns iMarker; -1 for a NULL pInfo.
    int HitTest(MSHITTESTINFO* pInfo);
    // The box of marker nIndex's shape (client coordinates); FALSE for no
    // such marker or a NULL pRect.
    BOOL GetMarkerRect(int nIndex, RECT* pRect);
    // The value axis in pixels along it (client x on a horizontal slider):
    // min's pixel and max's, as the scale draws their ticks.
    void GetAxis(int& nFirst, int& nLast);
    // The pixel along the axis of a value, as the scale draws its tick; and
    // the value of a pixel: the value a click there places (tenths, or on
    // the snap grid), not limited to the range.
    int ValueToAxisPixel(float fValue);
    float AxisPixelToValue(int nPixel);
    // The scale's ticks every fStep value units from min, max always the
    // last (0, the default: the ticks of TBM_SETTICFREQ). FALSE, with
    // nothing changed, for a step below 0 or not finite.
    BOOL SetTickStep(float fStep);
    float GetTickStep() const { return m_fTickStep; }
    // The decimals (0 to 9, default 1) of every value text: labels, tip,
    // value dialog and screen reader; integer mode keeps 0 whatever is set.
    // GetDecimals gives those in force. FALSE, nothing changed, beyond 0 to 9.
    BOOL SetDecimals(int nDecimals);
    int GetDecimals() const { return TextDecimals(); }
    // The label font: the host's (WM_SETFONT; never deleted by the slider),
    // or NULL when none is set and the slider's own is used.
    void SetLabelFont(HFONT hFont, BOOL bRedraw);
    HFONT GetLabelFont() const { return m_hHostFont; }

    // The slider of a window of the class (or any window a CMarkerSliderCtrl
    // has taken over), or NULL.
    static CMarkerSliderCtrl* FromWindow(HWND hWnd);
    // Registers the window class (RegisterMarkerSliderClass).
    static BOOL RegisterWindowClass(HINSTANCE hInstance);
    // Takes back every registration RegisterWindowClass made, for a module
    // that is about to unload (the DLL); a class with windows left stays.
    static void UnregisterWindowClasses();

protected:
    // Keeps track of the messages being handled, so that an object the
    // window owns is deleted only once the outermost of them has returned,
    // and an object the host deletes in a handler is not touched after it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // An object made by the window class goes with its window.
    void PostNcDestroy() override;

    // The removed marker's area is repainted with the background erased.
    void RepaintArea(const CRect& rc) override;
    // A marker the layout removed is reported as removed.
    void LayoutRemoved(int nIndex, float fValue, float fOld) override;

    // Message handlers (the table is in marker_slider_ctrl.cpp).
    // Disabled, the slider ends a press, hides its tip and takes no input;
    // either way it is painted again in the colours of its state.
    void OnEnable(BOOL bEnable);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnTimer(UINT nIDEvent);
    void OnRButtonUp(UINT nFlags, CPoint point);
    UINT OnGetDlgCode(const MSG* pMsg);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // With the focus, each wheel notch (deltas add up to 120) moves the
    // current marker by one Left (forward) or Right key step.
    LRESULT OnMouseWheelMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(DWORD dwFlags, LONG lObjId);
    // WM_PRINTCLIENT: the client drawn into the DC given, as on the screen;
    // WM_PRINT: the frame by the window system, then the client where it
    // lies in the window, by WM_PRINTCLIENT.
    LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintMsg(WPARAM wParam, LPARAM lParam);

    // The window class: its messages, styles and the trackbar's own
    // notifications, which a window of the class keeps to itself.
    LRESULT OnSetRangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMarkersMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMarkersMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMarkerCountMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMaxMarkersMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMaxMarkersMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBandColorsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStepMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMinDistanceMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinDistanceMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddMarkerMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveMarkerMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMarkerMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurrentMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBandColorsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetStepMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetModesMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTestMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMarkerRectMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAxisMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnValueToPixelMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPixelToValueMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTickStepMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTickStepMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDecimalsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDecimalsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    // A marker at fValue placed as AddMarker places it; its index, or -1.
    int AddMarkerIndex(float fValue);
    // A window whose layout is stale is laid out now, untold, for a host's
    // question about its geometry.
    void LayOutIfStale();
    // The font the labels are drawn in: the host's, else the slider's own.
    CFont& LabelFont() const;
    using CMarkerSliderModel::GetAxis;
    void OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct);
    void OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct);
    // Hidden (ShowWindow, SetWindowPos): a press ends and the tip goes.
    LRESULT OnWindowPosChangedMsg(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    // TBM_SETTICFREQ, TBM_SETRANGE(MIN, MAX), TBM_SETTIC, TBM_CLEARTICS and
    // TBM_SETTHUMBLENGTH, which change what the layout reads.
    LRESULT OnLayoutInputMsg(WPARAM wParam, LPARAM lParam);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnScrollFromSelf(CWnd* pScrollBar);
    LRESULT OnNotify(int idCtrl, NMHDR* pnmh);

    // A window of the class is being created (WM_NCCREATE): its styles are
    // read, and an object made by the class starts with its defaults.
    void BeginClassWindow(const CREATESTRUCTW& cs, bool bOwned);
    // The slider's own styles (MSS_*) applied.
    void ApplyClassStyles(DWORD dwStyle);
    // A window of the class keeps its modes (integers, bands, keyboard,
    // exact axis) in its MSS_ style bits, the one record of them; any other
    // slider in its members. The modes as style bits:
    DWORD ModeStyles() const;
    // A call's mode set as the window's style bit dwBit, which the style
    // change applies: true when that was done; false when the caller sets
    // the member itself (no window of the class, or the bit already so).
    bool SetModeStyle(DWORD dwBit, bool bOn);
    // Modes the owner wrote directly into the members enter the style bits
    // (before the layout they were written for); false when the window
    // went meanwhile.
    bool SyncModeStyles();
    // A host's change applied: laid out at once without telling the parent
    // of the markers the layout removes, repainted.
    void ApplyHostChange();
    // The screen reader's set and its choice of the current marker, beside
    // the host's.
    using CMarkerInteraction::SetMarkerValue;
    using CMarkerSliderModel::SetCurrentMarker;

    // The window procedure of the class, between the slider and the trackbar.
    static LRESULT CALLBACK ClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // A record whose first member is hdr sent to the parent as WM_NOTIFY
    // with code, its header filled for this slider; 0 without a parent.
    LRESULT NotifyParent(NMHDR& hdr, UINT nCode);

    // Every change of a marker or a band is told here, after it is applied:
    // the parent gets WM_NOTIFY with an NMMARKERSLIDER record, screen
    // readers the matching win events.
    void Report(UINT nCode, int nItem, float fNew, float fOld, COLORREF clrNew = 0,
                COLORREF clrOld = 0);
    // The keyboard made marker nIndex (or none, -1) current.
    void ReportCurrent(int nIndex);
    // A proposed change put to the parent (MSN_MARKERCHANGING): false when
    // it refuses; proposal.fNew takes the value it leaves in the record.
    bool AskChange(interaction::Effect& proposal);
    // The parent hears of a current marker other than the one it last heard
    // of (MSN_CURRENTCHANGED), after a message of the user's; after a
    // message of the host's (the MSM_ and TBM_ ranges) that marker is taken
    // as known. Run as the outermost message ends.
    void TellCurrent(UINT message);
    // rcPainted (client coordinates) was painted again: a tip over it shows
    // that in its shadow.
    void ShowUnderTip(const CRect& rcPainted);
    // The value tip beside marker nIndex rather than at the pointer.
    bool ShowTipBeside(int nIndex, const CString& strText);

    // For the accessible object: the value text of the whole control, a
    // marker's screen rectangle, and a marker set from a text.
    CString GetAccessibleValue() const;
    CRect GetMarkerScreenRect(const CSliderMarker* pMarker) const;
    bool SetMarkerText(int nIndex, const char* pszText);
    // Lets clients still holding the accessible object find it disconnected.
    void ReleaseAccessible();

    // The event of a pointer message: position, left button, capture.
    interaction::PointerEvent ReadEvent(UINT nFlags, CPoint point);
    // Whether this window holds the pointer capture; asked of the window
    // system only until it is known, forgotten at WM_CAPTURECHANGED.
    bool HoldsCapture();
    // The capture went (or changes): what was known of it, and of the
    // cursor set while it was held, is forgotten.
    void CaptureChanged();
    // The thread's leave watch is on this window (whoever asked for it).
    bool LeaveWatched() const;
    // Leave detection: WM_MOUSELEAVE is asked for while the pointer is on
    // the slider (not again while asked: that reports a leave at once), and
    // the hover holds no capture. LeaveTracked: this slider asked, and the
    // window system still watches for the pointer leaving it (so the
    // pointer was seen on it); what another window of the same handle
    // asked for is not this slider's.
    void TrackLeave();
    bool LeaveTracked() const;
    // This slider's leave watch ends (it asks again when it sees the pointer).
    void EndLeaveWatch();
    // Before the tip shows: its window exists, owned by the slider's
    // top-level window. False when there is no tip to show.
    bool PrepareTip();
    // While the tip shows, a timer looks after it: the tip goes when the
    // slider moves on the screen, and (a press's and a key's tip aside) when
    // the pointer is off the slider. WatchTip after every placement.
    void WatchTip();
    void CheckTip();
    // Applies one effect of the core to the window.
    void ApplyEffect(const interaction::Effect& effect);
    // Runs the dialog an effect opens, and applies what its closing does.
    void RunDialog(const interaction::Effect& open);
    // Pointer messages are the user's only while the slider is enabled and
    // no dialog of its own is up (its window is disabled then).
    bool TakesPointer() const;
    // The window and every window it lies in are visible (read from their
    // styles, without a round trip to the window system).
    bool ShownOnScreen() const;
    // A window the slider lies in was hidden, which the slider is not told
    // of: a press still held ends and a tip on show goes. True when that
    // happened (the event that found it is not taken).
    bool EndIfHidden();

    // The core's effects applied to the window as they are decided. A press
    // takes the capture only after the trackbar's own press handling: with
    // bHoldCapture the capture effect waits in m_bCaptureWaiting.
    class WindowEffects : public interaction::EffectSink {
    public:
        explicit WindowEffects(CMarkerSliderCtrl& wnd, bool bHoldCapture = false)
            : m_Wnd(wnd), m_bHoldCapture(bHoldCapture) {}
        void Apply(const interaction::Effect& effect) override;
        bool Ask(interaction::Effect& proposal) override;
        bool m_bCaptureWaiting = false;

    private:
        CMarkerSliderCtrl& m_Wnd;
        bool m_bHoldCapture;
    };

    // The effects of a key: a tip hidden and shown again beside the marker
    // in one event is moved instead, without hiding it in between.
    class KeyEffects : public WindowEffects {
    public:
        explicit KeyEffects(CMarkerSliderCtrl& wnd) : WindowEffects(wnd), m_Wnd(wnd) {}
        void Apply(const interaction::Effect& effect) override;
        // Hides the tip when a hide is still held; run at the event's end.
        void Finish();

    private:
        CMarkerSliderCtrl& m_Wnd;
        bool m_bHideHeld = false;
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
    void GetStepKey(CSliderStepKey& step) const override;
    void DrawBackground(CDC& dc) override;
    void DrawScale(CDC& dc, CPen& linePen, LabelDrawing labels) override;
    void DrawBands(CDC& dc) override;
    void DrawBandRuns(CClippedSurface& target, const CSliderPictureKey& key,
                      const std::vector<bands::BandRun>& runs) override;
    void GetBandEdges(const CSliderPictureKey& key, bands::BandEdges& edges) const override;
    void DrawShapes(CDC& dc, int nFirst, int nEnd) override;
    void DrawMarkerShape(CClippedSurface& target, const CSliderPictureKey::Marker& m) override;
    CRect MarkerInk(const CSliderPictureKey::Marker& m, bool bLabelled) override;
    // Every input of the picture but the markers.
    void GetPictureInputs(CSliderPictureKey& key) const;
    // Asks the parent for the background (WM_CTLCOLORSTATIC with dc, the
    // paint DC, whose state is put back) and keeps its answer; false when
    // the slider or its window went meanwhile.
    bool AskBackground(CDC& dc);

    // The host's value texts (MSN_GETVALUETEXT). AskValueText gives the
    // parent's text of value v (marker nItem in list order, or -1), the
    // slider's own strOwn when it leaves it; false when the slider went
    // during the ask (nothing of it is touched then). The labels' texts are
    // asked before a composition, once a value, and kept until the host
    // sends the slider a message (DropHostTexts).
    bool AskValueText(int nItem, float v, const CString& strOwn, std::wstring& text);
    bool AskLabelTexts();
    const std::wstring* HostLabelText(float v) const; // null: the slider's own
    CString HostTipText(const interaction::Effect& e, bool& bAlive);
    void DropHostTexts() {
        m_nHostTexts += m_bHostAnswered ? 1U : 0U;
        m_bHostAnswered = false;
        m_HostTexts.clear();
    }
    struct HostText {
        bool bHost = false; // the parent's own text (not the slider's)
        std::wstring text;
    };
    std::map<unsigned long long, HostText> m_HostTexts;
    unsigned m_nHostTexts = 0; // a new answer changes it (the picture's key)
    bool m_bHostAnswered = false;
    // The value of the tip's last value text, and that text (the host's).
    float m_fTipValue = 0.0f;
    CString m_strTipValueText;
    // The client filled as the parent's last answer says: its solid colour,
    // its brush while that is still one, else the face colour.
    void FillBackground(CDC& dc) const;
    // One marker's shape, by GDI (nFlat: BF_FLAT while disabled, or 0).
    static void DrawShape(CDC& dc, const CSliderMarker& marker, UINT nFlat);
    // One marker's shape where it meets rcClip, copied onto pPixels (the
    // DC's surface within rcPixels, or null) when it can be; false when it
    // is left for GDI to draw (DrawShape).
    bool StampShape(const CRect& rcClip, CMemorySurface* pPixels, const CRect& rcPixels,
                    const CSliderMarker& marker, UINT nFlat);
    // The label font's measures, taken from dc (the font selected) once per
    // font.
    const CLabelMetrics& LabelMetrics(CDC& dc);

    // How the slider reaches the screen (marker_slider_show.cpp). The one
    // drawing into a DC: the layout made when it is stale, the parent asked
    // for the background, the kept picture brought up to date and rcDraw
    // (within the client) copied from it to dc, or the whole composed for
    // this drawing alone when no picture can be kept. rcOnScreen: the part
    // that dc shows on the screen (a paint's clip box; empty for a print),
    // beyond which a change of the picture is invalidated. False when the
    // slider went meanwhile.
    bool DrawInto(CDC& dc, const CRect& rcDraw, const CRect& rcOnScreen);
    // rc of the picture copied to the same place on dc.
    static void CopyPicture(CDC& dc, const CMemorySurface& picture, const CRect& rc);
    // The entry of every change: rc (bWhole: the whole client) shown as the
    // core says, at once from the picture, or by the next paint, or by a
    // paint now when it cannot be shown at once.
    void ShowChange(const CRect& rc, bool bWhole, interaction::Show show);
    // A change shown at once: the kept picture brought up to date and what
    // changed copied to the window through a client DC, with no paint
    // message; a part another window covers is left invalid for the window
    // system to paint in turn. False when the change is to be painted as
    // before: nothing done when the window has no picture to show now (no
    // window, hidden, layout stale, no surface), the area (rcAsked with it)
    // invalidated when the window's visible region cannot be read.
    // With bShowAsked rcAsked is copied too (a whole change, the trackbar's
    // thumb), and nothing of the copied area is left to repaint when a
    // repaint of the slider's own may be waiting (m_bRepaintWaiting).
    // Anything else pending there is left to a paint, from the same
    // picture: a validation costs a round trip at every key step.
    bool ShowAtOnce(const CRect& rcAsked, bool bShowAsked);
    // The trackbar moved its position during a movement: its old and new
    // thumb (rcThumbBefore, and where it is now) shown from the picture.
    void ShowThumbsFromPicture(const CRect& rcThumbBefore);
    // The part of rc (client coordinates) that dc, a client DC, does not
    // show on the screen: rgnHidden stays empty when all of it is seen.
    // False when the DC's visible region cannot be read.
    bool HiddenPart(CDC& dc, const CRect& rc, CRgn& rgnHidden) const;
    // The client DC a change shown at once is copied through: taken at a
    // press's first step and kept until the press ends (a DC taken anew
    // costs the window system's visible region again at every step), taken
    // and released with the change otherwise. A window of the class has a
    // DC of its own (CS_OWNDC), which GetDC hands out without making one; a
    // trackbar taken over shares the window system's DCs.
    CClientDC& StepDC();
    // The press ended (the capture went, the window is going): its DC too.
    void ReleaseStepDC();

    // A marker's shape drawn once by GDI, on a key colour, and copied onto
    // a surface's pixels for every marker of the same geometry; drawn again
    // when the geometry or an edge colour changes.
    class CShapeStamp {
    public:
        // A composition begins: the edge colours are read again at its
        // first Stamp, and only then (they are the same for all its shapes).
        void Begin() { m_bColorsRead = false; }
        // False when the marker's shape cannot be copied (an unusual
        // geometry, no surface); it is then drawn by GDI.
        bool Stamp(CMemorySurface& target, const CRect& rcClip, const CSliderMarker& marker,
                   UINT nFlat);

    private:
        bool Render(const CRect& rcBody, const CRect& rcLeft, const CRect& rcRight, CSize size,
                    UINT nFlat);
        CMemorySurface m_surface;
        CRect m_rcBody, m_rcLeft, m_rcRight; // relative to the body's top left
        COLORREF m_colors[5] = {};
        UINT m_nFlat = 0;
        DWORD m_dwKey = 0;
        bool m_bColorsRead = false; // m_colors are this composition's
    };

    // Labels drawn once by TextOut and copied onto a surface's pixels where
    // the same value's label is drawn again: for every composition of the
    // kept picture, which draws the same labels step after step and picture
    // after picture. Only while the font writes plain ink (no smoothing), so
    // that every pixel a label draws is the text colour, wherever it stands
    // and whatever lies beneath. Every text is drawn on one scratch surface
    // kept for it: a label new to the stamps costs a TextOut, never a DC or
    // a bitmap.
    class CLabelStamps {
    public:
        // The ink of one value's label, as TextOut(x, y) with TA_BOTTOM |
        // TA_CENTER and a transparent background draws it.
        struct Label {
            // One row's run of ink, relative to the text's reference point.
            struct Run {
                int dy, dx0, dx1;
            };
            CString strText;
            std::vector<Run> runs;
            int nTop = 0;    // the first row with ink, relative to the reference
            int nBottom = 0; // one past the last (nTop when there is no ink)
            // The lowest and highest finite value found to have this text,
            // as places in the order of values (-0 before +0): every value
            // between them has it too, since a value's text never goes back
            // as the value grows (and texts of different decimals share no
            // finite text).
            std::uint32_t nLow = ~0u;
            std::uint32_t nHigh = 0;
        };
        // Whether v is known to have label's text without asking for it.
        static bool Covers(const Label& label, float v);
        // Whether labels can be stamped on dc (the label font selected) in
        // clr: checked once per composition, since a change of font or
        // of the system's text smoothing makes the kept renderings wrong.
        bool Begin(CDC& dc, COLORREF clr);
        // The label of value v with nDecimals decimals, rendered when it is
        // new (with the font Begin found); null when it cannot be kept.
        const Label* Find(float v, int nDecimals);
        // The label's ink copied onto target within rcClip in the colour
        // Begin was given, with the reference point at (x, y); GDI's queue
        // for target is flushed by the caller.
        void Draw(const Label& label, CMemorySurface& target, const CRect& rcClip, int x,
                  int y) const;
        void Drop();

    private:
        bool Render(const CString& strText, Label& label);

        HGDIOBJ m_hFont = NULL; // the font the labels were drawn in
        UINT m_nSmoothing = 0;  // the text smoothing they were drawn with
        bool m_bPlain = true;   // that font writes plain ink
        DWORD m_dwInk = 0;      // the pixel Draw writes
        CMemorySurface m_scratch;
        // The renderings by text, and the one of each value (its bits and
        // the mode) met so far, up to a bound each; emptied for another font
        // or smoothing.
        std::unordered_map<std::string, Label> m_byText;
        std::unordered_map<unsigned long long, const Label*> m_byValue;
    };

    // Whether the picture is composed as it is shown: a horizontal slider,
    // min on the left, in a window laid out left to right. Any other is
    // composed in the axis frame without its labels, then turned onto the
    // client and labelled there (PaintFramed).
    bool PaintsAsComposed() const;
    // Laid out right to left (WS_EX_LAYOUTRTL, which a child takes from an
    // RTL parent): the window system mirrors its client coordinates, so
    // the core's axis runs as on any slider, min at the client's logical
    // left, which the screen shows on the right.
    bool Mirrored() const;
    // The whole picture of a slider that is not painted as composed, onto dc.
    void PaintFramed(CDC& dc);

    // The colour of band nIndex: its entry in m_Colors; past the end of the
    // table the last entry, and the window colour when the table is empty
    // (model/band_colors.h).
    COLORREF GetBandColor(int nIndex) const;
    // What a band shows while the table is empty: the channel's own colour.
    static COLORREF NoTableBandColor();

    CCursor m_RemoveCursor;       // shown while a marker is dragged outside
    HCURSOR m_hArrowCursor;       // the shared system arrow, never destroyed
    CInfoTip m_Tip;               // the value tip, a pop-up of the slider's top-level window
    bool m_bFocus = false;        // painting draws the focus frame
    scale::LookMetrics m_Metrics; // the drawing's sizes at the system DPI
    CFont m_Font;                 // the label font, "Arial" 12 at 96 DPI
    HFONT m_hHostFont = NULL;     // the host's label font (WM_SETFONT), not owned
    // A view of the host's font, made again for each font set.
    mutable std::unique_ptr<CGdiObjectView<CFont>> m_pHostFontView;
    CSliderPaintCache m_PaintCache; // the picture kept between paints
    // The parent's background at the last paint: the brush's record, and
    // the handle of one that is not solid (the parent's, never deleted
    // here). BS_NULL: none, the face colour.
    LOGBRUSH m_lbBack = {BS_NULL, 0, 0};
    HBRUSH m_hBackBrush = NULL;
    CLabelMetrics m_LabelMetrics; // of m_Font, measured by the first paint
    CShapeStamp m_ShapeStamp;
    CLabelStamps m_LabelStamps;
    std::optional<CClientDC> m_StepDC; // held only while a press lasts (StepDC)
    // A repaint that the slider (a removed marker's area) or its trackbar
    // (its thumb) asked of the window system may be waiting: a change shown
    // at once validates what it copied.
    bool m_bRepaintWaiting = false;

    // The axis frame of the last layout; and while PaintFramed composes,
    // the labels DrawScale leaves out, each its column along the axis and
    // its value.
    axisframe::Frame m_Frame;
    std::vector<std::pair<int, float>>* m_pFramedLabels = nullptr;

    bool m_bLeaveAsked = false;  // WM_MOUSELEAVE asked for and not come yet
    HWND m_hCaptureHeld = NULL;  // this window, while it is known to hold the capture
    HCURSOR m_hCursorSet = NULL; // the cursor set while the capture is held
    bool m_bInDialog = false;    // a dialog of the slider runs its loop
    bool m_bKeyboard = true;     // keyboard operation on
    int m_nWheelRemainder = 0;   // wheel delta short of a notch, until the focus goes
    CPoint m_ptKeyTip{-1, -1};   // where a key showed the tip (screen)
    std::wstring m_strAccName;   // the accessible name, when set
    bool m_bAccNameSet = false;
    CMarkerSliderAccessible* m_pAccessible = nullptr; // one reference held

    // The tip's watch (WatchTip): where the slider was on the screen when the
    // tip was placed, and whether its timer runs.
    CRect m_rcTipPlaced;
    bool m_bTipWatched = false;
    static constexpr UINT kTipWatchTimer = 3;    // beside the trackbar's 1 and the hover's 2
    static constexpr UINT kTipWatchPeriod = 100; // ms

    bool m_bClassWindow = false;    // a window of the class: styles, no trackbar notifications
    bool m_bOwnedByWindow = false;  // made by the class; deleted when its window goes
    bool m_bDeleteWhenDone = false; // the window went while a message was being handled
    // One per message being handled, on the stack of WindowProc, innermost
    // first: the destructor marks them all, so that none touches the object
    // after a handler in which the host deleted it.
    struct DispatchFrame {
        DispatchFrame* pOuter = nullptr;
        bool bObjectGone = false;
    };
    DispatchFrame* m_pDispatch = nullptr;
    bool m_bQuietLayout = false;   // a host's change lays out: removals are not told
    bool m_bSyncingStyles = false; // the style takes the members' modes: nothing to apply
    friend class CMarkerSliderAccessible;

    DECLARE_MESSAGE_MAP()
};
