// Thin wrappers of system controls and common dialogs, and the menu,
// image-list and cursor handles (owner/view types of framework/core/handle.h).
#pragma once

#include "framework/window/dialog.h"
#include "framework/window/gdi.h"
#include "framework/window/wnd.h"

#include <commctrl.h>
#include <commdlg.h>

// The native trackbar (msctls_trackbar32). Each member sends one message.
class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetPos() const;
    void SetPos(int nPos);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& nMin, int& nMax) const;
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    BOOL SetTicFreq(int nFreq);
    UINT GetNumTics() const;
    void GetChannelRect(LPRECT lprc) const;
    void GetThumbRect(LPRECT lprc) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(BOOL bRedraw = FALSE);
    int SetLineSize(int nSize);
    int SetPageSize(int nSize);
};

namespace afx_handle {
struct MenuFields {
    HMENU m_hMenu = NULL;
};
using MenuTraits = CHandleTraits<MenuFields, &MenuFields::m_hMenu, &::DestroyMenu, &::IsMenu>;
struct ImageListFields {
    HIMAGELIST m_hImageList = NULL;
};
using ImageListTraits =
    CHandleTraits<ImageListFields, &ImageListFields::m_hImageList, &::ImageList_Destroy>;
struct CursorFields {
    HCURSOR m_hCursor = NULL;
};
using CursorTraits = CHandleTraits<CursorFields, &CursorFields::m_hCursor, &::DestroyCursor>;
} // namespace afx_handle

// A cursor loaded from a module's resources. Owns its HCURSOR
// (DestroyCursor); a shared system cursor is not one to own.
class CCursor : public CHandleT<afx_handle::CursorTraits> {
public:
    // FALSE when the resource is missing or a cursor is held already.
    BOOL LoadCursorA(HINSTANCE hInstance, UINT nIDResource) {
        return Attach(::LoadCursorA(hInstance, MAKEINTRESOURCEA(nIDResource)));
    }
    BOOL LoadCursorW(HINSTANCE hInstance, UINT nIDResource) {
        return LoadCursorA(hInstance, nIDResource);
    }
};

// A menu. Owns its HMENU (DestroyMenu); a CMenuView (FromHandle) does not.
class CMenu : public CHandleT<afx_handle::MenuTraits> {
public:
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // A temporary non-owning view, shared per handle while the menu exists.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreatePopupMenu();
    BOOL DestroyMenu() { return DestroyHandle(); }

    // Both spellings of the <windows.h> names (see CWnd::SendMessageA).
    BOOL AppendMenuA(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL);
    BOOL AppendMenuA(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = NULL) {
        return AppendMenuA(nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuStringA(UINT nIDItem, CString& rString, UINT nFlags) const;
    int GetMenuStringW(UINT nIDItem, CString& rString, UINT nFlags) const {
        return GetMenuStringA(nIDItem, rString, nFlags);
    }
};

using CMenuView = CHandleView<CMenu>;

// The system colour chooser. A non-zero initial colour is preselected
// (CC_RGBINIT); the custom colours live in the object. Owned by, and centred
// over, its parent's top-level window (or the main window), as a dialog is;
// a hook of the caller's own (CC_ENABLEHOOK) leaves the place to it.
class CColorDialog : public CDialog {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    // IDOK or IDCANCEL (also when the chooser could not be shown).
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORA m_cc;

private:
    COLORREF m_clrCustom[16];
};

// An image list. Owns its HIMAGELIST (ImageList_Destroy).
class CImageList : public CHandleT<afx_handle::ImageListTraits> {
public:
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList() { return DestroyHandle(); }

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    int GetImageCount() const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};
