#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"

#include <atomic>

// The slider's window class. A window of the class is a trackbar inside: the
// class procedure passes every message on to the trackbar's own procedure,
// except that the trackbar is created with the window itself as the window
// it tells of its scrolling, so that its WM_HSCROLL and notifications come
// back here and go no further. The CMarkerSliderCtrl of a window is the
// host's (made with CreateEx) or, for a dialog template or a plain
// CreateWindowEx, one the class makes at WM_NCCREATE and deletes when the
// window goes.

namespace {

// The trackbar's class procedure, taken when the class is registered (by
// any thread; every registration stores the same procedure).
std::atomic<WNDPROC> g_pfnTrackbar{nullptr};

// The trackbar's styles the slider needs: ticks by frequency, for its scale,
// and the channel of a selection range, tall enough for the bands.
constexpr DWORD kTrackbarStyles = TBS_AUTOTICKS | TBS_ENABLESELRANGE;

// The ticks of a new window: 11 on the trackbar's own 0 to 100.
constexpr WPARAM kDefaultTicFreq = 10;

} // namespace

extern "C" MARKERSLIDERAPI BOOL WINAPI RegisterMarkerSliderClass(HINSTANCE hInstance) {
    return CMarkerSliderCtrl::RegisterWindowClass(hInstance);
}

BOOL CMarkerSliderCtrl::RegisterWindowClass(HINSTANCE hInstance) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!hInstance)
        hInstance = ::GetModuleHandleA(NULL);

    WNDCLASSEXA wcExisting = {};
    wcExisting.cbSize = sizeof wcExisting;
    if (::GetClassInfoExA(hInstance, WC_MARKERSLIDERA, &wcExisting) &&
        wcExisting.lpfnWndProc == &ClassProc)
        return TRUE;

    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExA(NULL, TRACKBAR_CLASSA, &wc))
        return FALSE;
    g_pfnTrackbar.store(wc.lpfnWndProc);
    wc.lpfnWndProc = &ClassProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = WC_MARKERSLIDERA;
    // Any module's dialogs of the process may name it.
    wc.style |= CS_GLOBALCLASS;
    if (::RegisterClassExA(&wc))
        return TRUE;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

LRESULT CALLBACK CMarkerSliderCtrl::ClassProc(HWND hWnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    const WNDPROC pfnTrackbar = g_pfnTrackbar.load();
    if (message == WM_NCCREATE || message == WM_CREATE) {
        auto* pcs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        if (message == WM_NCCREATE) {
            // The slider is horizontal only: a vertical one fails to be made.
            if (pcs->style & TBS_VERT) {
                ::SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            bool bOwned = false;
            auto* pCtrl = dynamic_cast<CMarkerSliderCtrl*>(CWnd::FromHandlePermanent(hWnd));
            if (!pCtrl && !CWnd::FromHandlePermanent(hWnd)) {
                pCtrl = new CMarkerSliderCtrl;
                bOwned = true;
                if (!pCtrl->SubclassWindow(hWnd)) {
                    delete pCtrl;
                    return FALSE;
                }
            }
            if (!pCtrl)
                return FALSE; // another framework object holds a window of the class
            // The window has the styles too; the slider takes the change
            // for its own only from now on.
            ::SetWindowLongPtrA(hWnd, GWL_STYLE,
                                static_cast<LONG_PTR>(pcs->style | kTrackbarStyles));
            pCtrl->BeginClassWindow(*pcs, bOwned);
        }
        // The trackbar takes its styles and the window it reports to from
        // the creation record.
        CREATESTRUCTA cs = *pcs;
        cs.style |= kTrackbarStyles;
        cs.hwndParent = hWnd;
        const LRESULT lResult =
            ::CallWindowProcA(pfnTrackbar, hWnd, message, wParam, reinterpret_cast<LPARAM>(&cs));
        if (message == WM_CREATE && lResult != -1)
            ::CallWindowProcA(pfnTrackbar, hWnd, TBM_SETTICFREQ, kDefaultTicFreq, 0);
        return lResult;
    }
    return ::CallWindowProcA(pfnTrackbar, hWnd, message, wParam, lParam);
}

void CMarkerSliderCtrl::BeginClassWindow(const CREATESTRUCTA& cs, bool bOwned) {
    m_bClassWindow = true;
    m_bOwnedByWindow = bOwned;
    if (bOwned) {
        // A slider nobody has set up yet shows the trackbar's own range.
        m_fMin = 0.0f;
        m_fMax = 100.0f;
    }
    ApplyClassStyles(static_cast<DWORD>(cs.style));
}

void CMarkerSliderCtrl::ApplyClassStyles(DWORD dwStyle) {
    // Set here rather than by SetExactAxis, which lays out: at creation the
    // trackbar has no geometry yet.
    m_bExactAxis = (dwStyle & MSS_EXACTAXIS) != 0;
    m_bIntegers = (dwStyle & MSS_INTEGERS) ? TRUE : FALSE;
    m_bShowColors = (dwStyle & MSS_BANDS) ? TRUE : FALSE;
    m_bKeyboard = (dwStyle & MSS_NOKEYBOARD) == 0;
    m_bLayoutValid = false;
}

CMarkerSliderCtrl* CMarkerSliderCtrl::FromWindow(HWND hWnd) {
    return hWnd ? dynamic_cast<CMarkerSliderCtrl*>(CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

// ---- lifetime ---------------------------------------------------------------

LRESULT CMarkerSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ++m_nDispatchDepth;
    if (message == WM_CAPTURECHANGED || message == WM_NCDESTROY)
        CaptureChanged();
    if (message == WM_NCDESTROY)
        m_StepDC.reset();
    const LRESULT lResult = CSliderCtrl::WindowProc(message, wParam, lParam);
    if (--m_nDispatchDepth == 0 && m_bDeleteWhenDone)
        delete this; // nothing of the object is touched after this
    return lResult;
}

void CMarkerSliderCtrl::PostNcDestroy() {
    if (!m_bOwnedByWindow)
        return;
    // Handlers further out may still be running on this object: the last of
    // them deletes it.
    if (m_nDispatchDepth > 0)
        m_bDeleteWhenDone = true;
    else
        delete this;
}

// ---- styles, size and ticks -------------------------------------------------

void CMarkerSliderCtrl::OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct) {
    if (m_bClassWindow && nStyleType == GWL_STYLE) {
        // The styles the slider needs stay; vertical is not taken.
        lpStyleStruct->styleNew =
            (lpStyleStruct->styleNew | kTrackbarStyles) & ~static_cast<DWORD>(TBS_VERT);
    }
    Default();
}

void CMarkerSliderCtrl::OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct) {
    Default();
    if (m_bClassWindow && nStyleType == GWL_STYLE) {
        ApplyClassStyles(lpStyleStruct->styleNew);
        ApplyHostChange();
    }
}

void CMarkerSliderCtrl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
    // A host's slider follows its size: laid out again at the next paint.
    if (m_bClassWindow) {
        m_bLayoutValid = false;
        Invalidate(TRUE);
    }
}

LRESULT CMarkerSliderCtrl::OnSetTicFreq(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const LRESULT lResult = Default();
    if (m_bClassWindow) {
        m_bLayoutValid = false;
        Invalidate(TRUE);
    }
    return lResult;
}

// ---- the trackbar's own reports -------------------------------------------

void CMarkerSliderCtrl::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CWnd* pScrollBar) {
    OnScrollFromSelf(pScrollBar);
}

void CMarkerSliderCtrl::OnVScroll(UINT /*nSBCode*/, UINT /*nPos*/, CWnd* pScrollBar) {
    OnScrollFromSelf(pScrollBar);
}

void CMarkerSliderCtrl::OnScrollFromSelf(CWnd* pScrollBar) {
    if (pScrollBar != this)
        Default();
}

LRESULT CMarkerSliderCtrl::OnNotify(int /*idCtrl*/, NMHDR* pnmh) {
    if (pnmh && pnmh->hwndFrom == m_hWnd)
        return 0;
    return Default();
}
