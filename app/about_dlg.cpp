/*
 * Brings only its dialog template to CDialog: no fields exchanged, no messages handled.
 */
#include "app/about_dlg.h"

#include "framework/window/ddx.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
