// Thin wrappers of system controls and common dialogs.
#pragma once

#include "framework/dialog.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

#include <commctrl.h>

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

// A menu. Owns its HMENU (DestroyMenu) unless it is a FromHandle view.
class CMenu {
public:
    HMENU m_hMenu = NULL;

    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // A temporary non-owning view, shared per handle until the process ends.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

protected:
    void InitView(HMENU hMenu) {
        m_hMenu = hMenu;
        m_bView = true;
    }
    void ReleaseView() {
        m_hMenu = NULL;
        m_bView = false;
    }

private:
    bool m_bView = false;
};

class CMenuView final : public CMenu {
public:
    explicit CMenuView(HMENU hMenu) { InitView(hMenu); }
    ~CMenuView() override { ReleaseView(); }
};

// The system colour chooser. A non-zero initial colour is preselected
// (CC_RGBINIT); the custom colours live in the object.
class CColorDialog : public CDialog {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    // IDOK or IDCANCEL (also when the chooser could not be shown).
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;

private:
    COLORREF m_clrCustom[16];
};

// An image list. Owns its HIMAGELIST (ImageList_Destroy).
class CImageList {
public:
    HIMAGELIST m_hImageList = NULL;

    CImageList() = default;
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    int GetImageCount() const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};
