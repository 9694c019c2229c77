#include "slider/marker_value_dlg.h"

#include "framework/window/ddx.h"
#include "model/value_scale.h"

BEGIN_MESSAGE_MAP(CMarkerValueDlg, CDialog)
END_MESSAGE_MAP()

CMarkerValueDlg::CMarkerValueDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMarkerValueDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The field shows only 6 significant digits: while it still holds the
    // text it was given, the value stays exactly as it was.
    if (pDX->m_bSaveAndValidate && m_bTextShown) {
        CString strText;
        DDX_Text(pDX, IDC_VALUE, strText);
        if (strText == m_strShown)
            return;
    }
    DDX_Text(pDX, IDC_VALUE, m_fValue);
    if (!pDX->m_bSaveAndValidate && GetDlgItem(IDC_VALUE) != nullptr) {
        GetDlgItemText(IDC_VALUE, m_strShown);
        m_bTextShown = true;
    }
}

void CMarkerValueDlg::OnOK() {
    const float fPrevious = m_fValue;
    // Not a number: the exchange has shown its message and selected the text.
    if (!UpdateData(TRUE))
        return;
    if (scale::InRange(m_fValue, m_fMin, m_fMax)) {
        CDialog::OnOK();
        return;
    }
    // Out of range: refused silently, the previous value shown and selected.
    m_fValue = fPrevious;
    UpdateData(FALSE);
    CWnd* pField = GetDlgItem(IDC_VALUE);
    if (pField == nullptr)
        return;
    pField->SetFocus();
    pField->SendMessage(EM_SETSEL, 0, -1);
    pField->SendMessage(EM_SCROLLCARET);
}
