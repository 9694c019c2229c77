// Two sliders: a small program that takes the marker slider from the Tavrelo
// package. Beside each slider a read-only field shows its marker values in
// list order, kept up to date from the slider's notifications: every marker
// added, dragged, dropped, removed or edited rewrites the field at once.
#include "resource.h"

#include "framework/window/app.h"
#include "framework/window/ddx.h"
#include "framework/window/dialog.h"
#include "slider/marker_slider_ctrl.h"
#include "slider/marker_slider_notify.h"

#include <commctrl.h>

namespace {

// The narrow slider's band colours, one per interval from its low end
// (three markers, four bands).
const COLORREF s_bandColors[] = {
    RGB(170, 200, 255), // light blue
    RGB(170, 235, 170), // light green
    RGB(255, 235, 140), // light yellow
    RGB(255, 180, 170), // light red
};

} // namespace

class CTwoSlidersDlg : public CDialog {
public:
    enum { IDD = IDD_TWO_SLIDERS };

    CTwoSlidersDlg() : CDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // WM_NOTIFY from either slider (the trackbar's own codes pass by).
    LRESULT OnNotify(int idCtrl, NMHDR* pHdr);
    // Writes the slider's marker values, in list order and in its value
    // format, separated by ", ", into the field nFieldID.
    void ShowValues(const CMarkerSliderCtrl& slider, int nFieldID);

    CMarkerSliderCtrl m_Wide;   // 0 to 100, one decimal, up to 5 markers
    CMarkerSliderCtrl m_Narrow; // -50 to 50, integers, bands, up to 3 markers

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTwoSlidersDlg, CDialog)
ON_WM_NOTIFY()
END_MESSAGE_MAP()

void CTwoSlidersDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER_WIDE, m_Wide);
    DDX_Control(pDX, IDC_SLIDER_NARROW, m_Narrow);
}

BOOL CTwoSlidersDlg::OnInitDialog() {
    CDialog::OnInitDialog(); // binds both sliders to their trackbars

    m_Wide.SetRanges(0.0f, 100.0f);
    m_Wide.SendMessage(TBM_SETTICFREQ, 10, 0);
    m_Wide.m_nMaxMarkers = 5;
    m_Wide.EnableKeyboard(TRUE);
    m_Wide.SetAccessibleName("Values from 0 to 100");

    m_Narrow.SetRanges(-50.0f, 50.0f);
    m_Narrow.SendMessage(TBM_SETTICFREQ, 10, 0);
    m_Narrow.m_nMaxMarkers = 3;
    m_Narrow.m_bIntegers = TRUE;
    m_Narrow.m_bShowColors = TRUE;
    m_Narrow.m_Colors.RemoveAll();
    for (COLORREF color : s_bandColors)
        m_Narrow.m_Colors.Add(color);
    m_Narrow.EnableKeyboard(TRUE);
    m_Narrow.SetAccessibleName("Whole values from -50 to 50");

    // Settings changed after the first layout: lay out and paint again.
    for (CMarkerSliderCtrl* pSlider : {&m_Wide, &m_Narrow}) {
        pSlider->m_bLayoutValid = false;
        pSlider->Invalidate();
    }
    return TRUE;
}

LRESULT CTwoSlidersDlg::OnNotify(int /*idCtrl*/, NMHDR* pHdr) {
    switch (pHdr->code) {
    case MSN_MARKERADDED:
    case MSN_MARKERDRAGGED:
    case MSN_MARKERDROPPED:
    case MSN_MARKERREMOVED:
    case MSN_MARKEREDITED:
        break;
    default: // a band colour, or one of the trackbar's own codes
        return 0;
    }
    if (pHdr->idFrom == IDC_SLIDER_WIDE)
        ShowValues(m_Wide, IDC_VALUES_WIDE);
    else if (pHdr->idFrom == IDC_SLIDER_NARROW)
        ShowValues(m_Narrow, IDC_VALUES_NARROW);
    return 0;
}

void CTwoSlidersDlg::ShowValues(const CMarkerSliderCtrl& slider, int nFieldID) {
    CString strValues;
    for (float value : slider.GetMarkerValues()) {
        if (!strValues.IsEmpty())
            strValues += ", ";
        strValues += slider.FormatValue(value);
    }
    SetDlgItemText(nFieldID, strValues);
}

// The application: runs the dialog and ends when it closes.
class CTwoSlidersApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // With COM for the sliders' accessible objects.
        RunMainDialog<CTwoSlidersDlg>();
        return FALSE;
    }
};

CTwoSlidersApp theApp;
