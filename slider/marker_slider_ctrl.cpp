#include "slider/marker_slider_ctrl.h"

#include "slider/marker_slider_api.h"

#include "slider/slider_resource.h"
#include "framework/window/app.h"
#include "model/band_colors.h"
#include "model/value_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

BEGIN_MESSAGE_MAP(CMarkerSliderCtrl, CSliderCtrl)
ON_WM_ENABLE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_TIMER()
ON_WM_RBUTTONUP()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMsg)
ON_WM_GETOBJECT()
ON_MESSAGE(MSM_SETRANGE, OnSetRangeMsg)
ON_MESSAGE(MSM_GETRANGE, OnGetRangeMsg)
ON_MESSAGE(MSM_SETMARKERS, OnSetMarkersMsg)
ON_MESSAGE(MSM_GETMARKERS, OnGetMarkersMsg)
ON_MESSAGE(MSM_GETMARKERCOUNT, OnGetMarkerCountMsg)
ON_MESSAGE(MSM_SETMAXMARKERS, OnSetMaxMarkersMsg)
ON_MESSAGE(MSM_GETMAXMARKERS, OnGetMaxMarkersMsg)
ON_MESSAGE(MSM_SETBANDCOLORS, OnSetBandColorsMsg)
ON_MESSAGE(MSM_SETSTEP, OnSetStepMsg)
ON_MESSAGE(MSM_SETMINDISTANCE, OnSetMinDistanceMsg)
ON_MESSAGE(MSM_GETMINDISTANCE, OnGetMinDistanceMsg)
ON_MESSAGE(MSM_ADDMARKER, OnAddMarkerMsg)
ON_MESSAGE(MSM_REMOVEMARKER, OnRemoveMarkerMsg)
ON_MESSAGE(MSM_SETMARKER, OnSetMarkerMsg)
ON_MESSAGE(MSM_GETCURRENT, OnGetCurrentMsg)
ON_MESSAGE(MSM_SETCURRENT, OnSetCurrentMsg)
ON_MESSAGE(MSM_GETBANDCOLORS, OnGetBandColorsMsg)
ON_MESSAGE(MSM_GETSTEP, OnGetStepMsg)
ON_MESSAGE(MSM_GETMODES, OnGetModesMsg)
ON_MESSAGE(MSM_HITTEST, OnHitTestMsg)
ON_MESSAGE(MSM_GETMARKERRECT, OnGetMarkerRectMsg)
ON_MESSAGE(MSM_GETAXIS, OnGetAxisMsg)
ON_MESSAGE(MSM_VALUETOPIXEL, OnValueToPixelMsg)
ON_MESSAGE(MSM_PIXELTOVALUE, OnPixelToValueMsg)
ON_MESSAGE(MSM_SETTICSTEP, OnSetTickStepMsg)
ON_MESSAGE(MSM_GETTICSTEP, OnGetTickStepMsg)
ON_MESSAGE(MSM_SETDECIMALS, OnSetDecimalsMsg)
ON_MESSAGE(MSM_GETDECIMALS, OnGetDecimalsMsg)
ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
ON_WM_STYLECHANGING()
ON_WM_STYLECHANGED()
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChangedMsg)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
ON_MESSAGE(WM_PRINT, OnPrintMsg)
ON_WM_SIZE()
ON_MESSAGE(TBM_SETTICFREQ, OnLayoutInputMsg)
ON_MESSAGE(TBM_SETRANGE, OnLayoutInputMsg)
ON_MESSAGE(TBM_SETRANGEMIN, OnLayoutInputMsg)
ON_MESSAGE(TBM_SETRANGEMAX, OnLayoutInputMsg)
ON_MESSAGE(TBM_SETTIC, OnLayoutInputMsg)
ON_MESSAGE(TBM_CLEARTICS, OnLayoutInputMsg)
ON_MESSAGE(TBM_SETTHUMBLENGTH, OnLayoutInputMsg)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_NOTIFY()
END_MESSAGE_MAP()

// The model base has made the colour table with its one white entry and
// cleared the marker references; integer mode starts off there too.
CMarkerSliderCtrl::CMarkerSliderCtrl()
    : m_hArrowCursor(::LoadCursorA(NULL, IDC_ARROW)),
      m_Metrics(scale::MetricsForDpi(GetSystemDpi())) {
    m_RemoveCursor.LoadCursor(AfxGetResourceHandle(), IDC_REMOVE_CURSOR);
    // The sizes of 96 DPI scaled to the system's; a marker no wider than
    // any window keeps the model's columns far from overflowing.
    m_nMarkerHalfWidth = std::clamp(m_Metrics.nMarkerHalfWidth, 1, 4096);
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = m_Metrics.nLabelHeight;
    std::strcpy(lf.lfFaceName, "Arial");
    m_Font.CreateFontIndirect(&lf); // a missing font leaves the DC's own

    // The slider has no window yet, so the tip is an unowned pop-up.
    m_Tip.Create(this, TRUE);
    m_Tip.Hide();
}

CMarkerSliderCtrl::~CMarkerSliderCtrl() {
    // Deleted in one of its own handlers: those running learn of it.
    for (DispatchFrame* pFrame = m_pDispatch; pFrame; pFrame = pFrame->pOuter)
        pFrame->bObjectGone = true;
    ReleaseAccessible();
    m_Tip.DestroyWindow();
    ResetMarkers();
}

bool CMarkerSliderCtrl::SetRanges(float fMin, float fMax) {
    if (!scale::CanMapRange(fMin, fMax))
        return false;
    m_fMin = fMin;
    m_fMax = fMax;
    m_bLayoutValid = false;
    return true;
}

void CMarkerSliderCtrl::SetExactAxis(BOOL bExact) {
    if (SetModeStyle(MSS_EXACTAXIS, bExact != FALSE))
        return;
    m_bExactAxis = bExact != FALSE;
    m_bLayoutValid = false;
    if (GetSafeHwnd()) {
        RecalcLayout();
        InvalidateRect(NULL, TRUE);
    }
}

bool CMarkerSliderCtrl::SetStep(float fStep) {
    if (!(fStep >= 0.0f) || !std::isfinite(fStep))
        return false;
    m_fStep = fStep;
    return true;
}

void CMarkerSliderCtrl::RecalcLayout() {
    // The layout is kept in the axis frame (model/axis_frame.h).
    CRect rcClient;
    GetClientRect(&rcClient);
    const DWORD dwStyle = GetStyle();
    m_Frame = axisframe::FrameFor((dwStyle & TBS_VERT) != 0, (dwStyle & TBS_REVERSED) != 0,
                                  rcClient.Width(), rcClient.Height());
    m_rcClient = m_Frame.ToFrame(rcClient);
    CRect rcReported;
    GetChannelRect(&rcReported);
    m_rcChannel = axisframe::ChannelToFrame(m_Frame, rcReported);
    GetThumbRect(&rcReported);
    m_rcThumb = m_Frame.ToFrame(rcReported);
    // A count beyond int (never from a real trackbar) gives no intervals.
    const UINT nTics = GetNumTics();
    m_nTicStep =
        scale::ScaleStep(m_fMin, m_fMax, nTics > 0x7FFFFFFFu ? 0 : static_cast<int>(nTics));
    m_rcTrack = m_rcChannel;
    m_rcTrack.InflateRect(-2, 0);

    // Valid before the removals are told: an owner that applies new
    // settings in its handler marks the layout stale again, and the slider
    // may be gone when PlaceMarkers returns.
    m_bLayoutValid = true;
    if (!PlaceMarkers())
        return;
    // A tip on show for a marker the layout (or the host's change it lays
    // out) removed goes with it.
    if (m_Tip.GetSafeHwnd() && m_Tip.IsWindowVisible()) {
        CString strTip;
        m_Tip.GetWindowText(strTip);
        bool bShown = strTip.IsEmpty();
        for (float v : GetMarkerValues())
            bShown = bShown || FormatValue(v) == strTip ||
                     (v == m_fTipValue && strTip == m_strTipValueText);
        if (!bShown)
            m_Tip.Hide();
    }
}

void CMarkerSliderCtrl::RepaintArea(const CRect& rc) {
    // Without a window InvalidateRect would address every window.
    if (GetSafeHwnd()) {
        const CRect rcClient = ClientOf(rc);
        InvalidateRect(&rcClient, TRUE);
        m_bRepaintWaiting = true;
    }
}

void CMarkerSliderCtrl::OnDestroy() {
    Default();
    // The modes stay with the object; a window it is given later (CreateEx
    // again) takes its own creation styles for them.
    m_bClassWindow = false;
    // Nothing of a press, a hover or a dialog outlives the window, and no
    // event still running applies anything to it.
    WindowEffects out(*this);
    WindowGone(::GetCapture() == m_hWnd, out);
    // The window's timers go with it.
    m_bTipWatched = false;
}

void CMarkerSliderCtrl::OnEnable(BOOL bEnable) {
    Default();
    if (!bEnable) {
        WindowEffects out(*this);
        Disable(::GetCapture() == m_hWnd, out);
    } else {
        InvalidateRect(NULL, TRUE);
    }
}

void CMarkerSliderCtrl::OnSetFocus(CWnd* /*pOldWnd*/) {
    Default();
    m_bFocus = true;
}

void CMarkerSliderCtrl::OnKillFocus(CWnd* /*pNewWnd*/) {
    Default();
    m_bFocus = false;
    m_nWheelRemainder = 0;
    // A tip that a key showed goes with the focus; one the pointer showed
    // (elsewhere) stays.
    if (m_Tip.GetSafeHwnd() && m_Tip.IsWindowVisible()) {
        CRect rcTip;
        m_Tip.GetWindowRect(&rcTip);
        if (rcTip.TopLeft() == m_ptKeyTip)
            m_Tip.Hide();
    }
}

COLORREF CMarkerSliderCtrl::GetBandColor(int nIndex) const {
    return band_colors::ColorOf(m_Colors, nIndex, NoTableBandColor());
}

COLORREF CMarkerSliderCtrl::NoTableBandColor() {
    return ::GetSysColor(COLOR_WINDOW);
}
