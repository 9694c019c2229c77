/*
 * Wraps the system trackbar, menus, the colour chooser and image lists in objects that hold little
 * state of their own. Trackbar calls become window messages, so position and range live in the
 * control; menu and image-list calls pass the held handle to the system. The colour chooser
 * instead fills one structure in its constructor, and DoModal completes it with owner and hook,
 * runs the dialog and leaves the chosen colour in that structure. The hook places the window while
 * it opens.
 */
#include "framework/window/controls.h"

#include "framework/window/app.h"

// ---- CSliderCtrl ----------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // CreateEx takes a width and height, not corners: a rect of (10, 20, 110, 50) gives a control
    // 100 wide and 30 high. The window class exists only once the common controls are initialised,
    // which AfxWinMain does before InitInstance.
    return CreateEx(0, TRACKBAR_CLASSA, "", dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, AfxGetSafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

void CSliderCtrl::SetPos(int nPos) {
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // The first message never redraws, so a change of both ends repaints at most once, with the
    // second.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, bRedraw, nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}

BOOL CSliderCtrl::SetTicFreq(int nFreq) {
    return static_cast<BOOL>(SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)));
}

UINT CSliderCtrl::GetNumTics() const {
    return static_cast<UINT>(SendMessage(TBM_GETNUMTICS));
}

void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::SetSelection(int nMin, int nMax) {
    SendMessage(TBM_SETSELSTART, FALSE, nMin);
    SendMessage(TBM_SETSELEND, FALSE, nMax);
}

void CSliderCtrl::ClearSel(BOOL bRedraw) {
    SendMessage(TBM_CLEARSEL, bRedraw);
}

int CSliderCtrl::SetLineSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize));
}

int CSliderCtrl::SetPageSize(int nSize) {
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize));
}

// ---- CMenu ----------------------------------------------------------------

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return CMenuView::Temporary(hMenu);
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

// With MF_POPUP in nFlags, nIDNewItem carries a submenu's handle rather than a command ID, hence
// its pointer-sized type.
BOOL CMenu::AppendMenuA(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

// An item that opens a submenu has no ID; the system's -1 then arrives as 0xFFFFFFFF.
UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuStringA(UINT nIDItem, CString& rString, UINT nFlags) const {
    // Without a buffer the call returns just the text's length; 0 covers a missing item as well as
    // an empty text.
    int nLength = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    LPSTR p = rString.GetBuffer(nLength);
    // The limit counts the terminating null, which nLength does not: "Open" has length 4 and is
    // read with 5.
    int nRead = ::GetMenuStringA(m_hMenu, nIDItem, p, nLength + 1, nFlags);
    rString.ReleaseBuffer(nRead < 0 ? 0 : nRead);
    return rString.GetLength();
}

// ---- CColorDialog ---------------------------------------------------------

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_cc() {
    for (COLORREF& clr : m_clrCustom)
        clr = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof(m_cc);
    // The chooser reads and writes the custom colours through this pointer, so edits to them last
    // from one DoModal to the next, as long as the object lives.
    m_cc.lpCustColors = m_clrCustom;
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

namespace {

// Centres the chooser over its owner (the work area without one) as it opens.
UINT_PTR CALLBACK CenteringHook(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return 0;
    // For WM_INITDIALOG the system passes the structure given to ChooseColorA, here m_cc with the
    // owner set by DoModal.
    const auto* pcc = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    HWND hWndOwner = pcc != nullptr ? pcc->hwndOwner : NULL;
    // A hidden or minimised owner has no useful place on screen, so the chooser is centred as if
    // it had none.
    if (hWndOwner != NULL && (!::IsWindowVisible(hWndOwner) || ::IsIconic(hWndOwner)))
        hWndOwner = NULL;
    CRect rcArea;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoA(
            ::MonitorFromWindow(hWndOwner != NULL ? hWndOwner : hDlg, MONITOR_DEFAULTTONEAREST),
            &mi))
        rcArea = mi.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    CRect rcCenter = rcArea;
    if (hWndOwner != NULL)
        ::GetWindowRect(hWndOwner, &rcCenter);
    CRect rcWindow;
    ::GetWindowRect(hDlg, &rcWindow);
    const CRect rc = AfxCenteredRect(rcWindow, rcCenter, rcArea);
    ::SetWindowPos(hDlg, NULL, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0; // the chooser's own initialisation goes on
}

} // namespace

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = ModalOwner(GetParentHwnd(), this);
    m_cc.hInstance = NULL;
    // On a second DoModal the flag is already set, so the hook stored earlier, the caller's or
    // this one, stays in use.
    if ((m_cc.Flags & CC_ENABLEHOOK) == 0) {
        m_cc.Flags |= CC_ENABLEHOOK;
        m_cc.lpfnHook = &CenteringHook;
    }
    const INT_PTR nResult = ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
    m_nModalResult = static_cast<int>(nResult);
    return nResult;
}

// ---- CImageList -----------------------------------------------------------

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

// The system copies the images, so the caller keeps ownership of both bitmaps. The result is the
// index of the first new image, or -1 on failure.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Add(m_hImageList,
                           pbmImage != nullptr ? static_cast<HBITMAP>(pbmImage->m_hObject) : NULL,
                           pbmMask != nullptr ? static_cast<HBITMAP>(pbmMask->m_hObject) : NULL);
}

int CImageList::Add(HICON hIcon) {
    return ::ImageList_AddIcon(m_hImageList, hIcon);
}

int CImageList::GetImageCount() const {
    return ::ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    if (pDC == nullptr || m_hImageList == NULL)
        return FALSE;
    return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
