#include "slider/marker_slider_api.h"
#include "slider/marker_slider_ctrl.h"

#include "model/host_values.h"

#include <atomic>
#include <mutex>
#include <vector>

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

// The style bits that hold the slider's modes.
constexpr DWORD kModeStyles = MSS_INTEGERS | MSS_BANDS | MSS_NOKEYBOARD | MSS_EXACTAXIS;

} // namespace

extern "C" MARKERSLIDERAPI BOOL WINAPI RegisterMarkerSliderClass(HINSTANCE hInstance) {
    return CMarkerSliderCtrl::RegisterWindowClass(hInstance);
}

namespace {

// The modules this code registered the class for, so that it can take the
// class away again before the code goes (UnregisterWindowClasses).
std::vector<HINSTANCE>& RegisteredFor() {
    static std::vector<HINSTANCE> list;
    return list;
}

// Threads of the process may register at once.
std::mutex& RegistrationLock() {
    static std::mutex lock;
    return lock;
}

// Whether code of a loaded module is at pfn: a class left behind by a
// module that has gone names a procedure that is no more.
bool InLoadedModule(WNDPROC pfn) {
    HMODULE hModule = NULL;
    return ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR>(pfn), &hModule) != FALSE;
}

} // namespace

BOOL CMarkerSliderCtrl::RegisterWindowClass(HINSTANCE hInstance) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!hInstance)
        hInstance = ::GetModuleHandleA(NULL);
    std::lock_guard<std::mutex> lock(RegistrationLock());

    // Every registration takes the trackbar's procedure, also when the
    // class is there already: this copy of the code may be new (a DLL
    // loaded again) while its class is not.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExW(NULL, TRACKBAR_CLASSW, &wc))
        return FALSE;
    g_pfnTrackbar.store(wc.lpfnWndProc);

    WNDCLASSEXW wcExisting = {};
    wcExisting.cbSize = sizeof wcExisting;
    if (::GetClassInfoExW(hInstance, WC_MARKERSLIDERW, &wcExisting)) {
        // Ours, or a working class of another copy of the slider in the
        // process (the static library beside the DLL): kept.
        if (wcExisting.lpfnWndProc == &ClassProc || InLoadedModule(wcExisting.lpfnWndProc))
            return TRUE;
        // Left behind by a module that is gone: replaced.
        ::UnregisterClassW(WC_MARKERSLIDERW, hInstance);
    }

    // A Unicode class: its windows keep every character of their text.
    wc.lpfnWndProc = &ClassProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = WC_MARKERSLIDERW;
    // Any module's dialogs of the process may name it. Each window keeps a
    // DC of its own, through which its steps are shown without a DC made
    // for each.
    wc.style |= CS_GLOBALCLASS | CS_OWNDC;
    if (::RegisterClassExW(&wc)) {
        RegisteredFor().push_back(hInstance);
        return TRUE;
    }
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}

void CMarkerSliderCtrl::UnregisterWindowClasses() {
    std::lock_guard<std::mutex> lock(RegistrationLock());
    for (HINSTANCE hInstance : RegisteredFor())
        ::UnregisterClassW(WC_MARKERSLIDERW, hInstance);
    RegisteredFor().clear();
}

LRESULT CALLBACK CMarkerSliderCtrl::ClassProc(HWND hWnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    const WNDPROC pfnTrackbar = g_pfnTrackbar.load();
    if (message == WM_NCCREATE || message == WM_CREATE) {
        auto* pcs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (message == WM_NCCREATE) {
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
        CREATESTRUCTW cs = *pcs;
        cs.style |= kTrackbarStyles;
        cs.hwndParent = hWnd;
        const LRESULT lResult =
            ::CallWindowProcW(pfnTrackbar, hWnd, message, wParam, reinterpret_cast<LPARAM>(&cs));
        if (message == WM_CREATE && lResult != -1)
            ::CallWindowProcW(pfnTrackbar, hWnd, TBM_SETTICFREQ, kDefaultTicFreq, 0);
        return lResult;
    }
    return ::CallWindowProcW(pfnTrackbar, hWnd, message, wParam, lParam);
}

void CMarkerSliderCtrl::BeginClassWindow(const CREATESTRUCTW& cs, bool bOwned) {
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

DWORD CMarkerSliderCtrl::ModeStyles() const {
    return (m_bIntegers ? MSS_INTEGERS : 0) | (m_bShowColors ? MSS_BANDS : 0) |
           (m_bKeyboard ? 0 : MSS_NOKEYBOARD) | (m_bExactAxis ? MSS_EXACTAXIS : 0);
}

bool CMarkerSliderCtrl::SetModeStyle(DWORD dwBit, bool bOn) {
    if (!m_bClassWindow || !m_hWnd)
        return false;
    const auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    const DWORD dwWanted = bOn ? dwStyle | dwBit : dwStyle & ~dwBit;
    if (dwWanted == dwStyle)
        return false;
    // WM_STYLECHANGED applies it; nothing of this object is touched after.
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwWanted));
    return true;
}

bool CMarkerSliderCtrl::SyncModeStyles() {
    if (!m_bClassWindow || !m_hWnd || m_bSyncingStyles)
        return true;
    const auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    const DWORD dwWanted = (dwStyle & ~kModeStyles) | ModeStyles();
    if (dwWanted == dwStyle)
        return true;
    const CLifeline::Witness life = Watch();
    m_bSyncingStyles = true;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwWanted));
    if (!life.Alive())
        return false;
    m_bSyncingStyles = false;
    return m_hWnd != NULL;
}

CMarkerSliderCtrl* CMarkerSliderCtrl::FromWindow(HWND hWnd) {
    return hWnd ? dynamic_cast<CMarkerSliderCtrl*>(CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

// ---- lifetime ---------------------------------------------------------------

LRESULT CMarkerSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    DispatchFrame frame;
    frame.pOuter = m_pDispatch;
    m_pDispatch = &frame;
    if (message == WM_CAPTURECHANGED || message == WM_NCDESTROY)
        CaptureChanged();
    const LRESULT lResult = CSliderCtrl::WindowProc(message, wParam, lParam);
    // The host deleted the object in a handler (in a notification).
    if (frame.bObjectGone)
        return lResult;
    // The outermost message tells the parent of a new current marker, in a
    // frame of its own: the parent may delete the object there.
    if (!frame.pOuter && m_hWnd && !m_bDeleteWhenDone && message != WM_DESTROY &&
        message != WM_NCDESTROY) {
        TellCurrent(message);
        if (frame.bObjectGone)
            return lResult;
    }
    m_pDispatch = frame.pOuter;
    if (!m_pDispatch && m_bDeleteWhenDone)
        delete this; // nothing of the object is touched after this
    return lResult;
}

void CMarkerSliderCtrl::PostNcDestroy() {
    if (!m_bOwnedByWindow)
        return;
    // Handlers further out may still be running on this object: the last of
    // them deletes it.
    if (m_pDispatch)
        m_bDeleteWhenDone = true;
    else
        delete this;
}

// ---- styles, size and ticks -------------------------------------------------

void CMarkerSliderCtrl::OnStyleChanging(int nStyleType, STYLESTRUCT* lpStyleStruct) {
    // No record (a program's message): nothing to answer, nothing passed on.
    if (!lpStyleStruct)
        return;
    if (m_bClassWindow && nStyleType == GWL_STYLE) {
        // The styles the slider needs stay.
        lpStyleStruct->styleNew |= kTrackbarStyles;
        // A mode this change leaves alone keeps what the slider holds now,
        // also one the owner wrote into its member since.
        lpStyleStruct->styleNew = host::StyleWithModes(
            lpStyleStruct->styleOld, lpStyleStruct->styleNew, kModeStyles, ModeStyles());
    }
    Default();
}

void CMarkerSliderCtrl::OnStyleChanged(int nStyleType, STYLESTRUCT* lpStyleStruct) {
    // No record: the trackbar would read through it.
    if (!lpStyleStruct)
        return;
    const DWORD dwOld = lpStyleStruct->styleOld;
    const DWORD dwNew = lpStyleStruct->styleNew;
    const CLifeline::Witness life = Watch();
    Default();
    if (!life.Alive() || nStyleType != GWL_STYLE)
        return;
    // A change of orientation or direction: the trackbar places its channel
    // anew for the size it has, and the slider lays out again.
    if ((dwNew ^ dwOld) & (TBS_VERT | TBS_REVERSED)) {
        CRect rcClient;
        GetClientRect(&rcClient);
        DefWindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
        if (!life.Alive() || !m_hWnd)
            return;
        m_bLayoutValid = false;
        InvalidateRect(NULL, TRUE);
    }
    // While the style takes the members' modes there is nothing to apply:
    // the layout they were written for follows.
    if (m_bClassWindow && !m_bSyncingStyles) {
        ApplyClassStyles(dwNew);
        ApplyHostChange();
    }
    // Disabled or hidden by the style, which sends no WM_ENABLE and no
    // WM_WINDOWPOSCHANGED: the same as EnableWindow and ShowWindow.
    WindowEffects out(*this);
    if ((dwNew & WS_DISABLED) && !(dwOld & WS_DISABLED))
        Disable(HoldsCapture(), out);
    else if (!(dwNew & WS_DISABLED) && (dwOld & WS_DISABLED))
        InvalidateRect(NULL, TRUE);
    if (life.Alive() && m_hWnd && !(dwNew & WS_VISIBLE) && (dwOld & WS_VISIBLE))
        Hidden(HoldsCapture(), out);
}

LRESULT CMarkerSliderCtrl::OnWindowPosChangedMsg(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
    const bool bHidden = pPos && (pPos->flags & SWP_HIDEWINDOW);
    const CLifeline::Witness life = Watch();
    const LRESULT lResult = Default();
    if (bHidden && life.Alive() && m_hWnd) {
        WindowEffects out(*this);
        Hidden(HoldsCapture(), out);
    }
    return lResult;
}

void CMarkerSliderCtrl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
    // A host's slider follows its size: laid out again at the next paint.
    if (m_bClassWindow) {
        m_bLayoutValid = false;
        Invalidate(TRUE);
    }
}

LRESULT CMarkerSliderCtrl::OnLayoutInputMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The trackbar's range, ticks and thumb length give the layout its tick
    // count, channel and thumb: a host's slider is laid out again at the
    // next paint, as for a new size.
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
