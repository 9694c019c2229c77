// The About box, opened from the main dialog's system menu.
#pragma once

#include "app/resource.h"
#include "framework/window/dialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
