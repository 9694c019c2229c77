// The main dialog: the marker slider with its inputs (range, marker count,
// integer and colour switches) and seven read-only fields for the marker
// values.
#pragma once

#include "app/resource.h"
#include "framework/core/cstring.h"
#include "framework/window/dialog.h"
#include "model/band_colors.h"
#include "slider/marker_slider_ctrl.h"

class CTavreloDlg : public CDialog {
public:
    enum { IDD = IDD_TAVRELO_DIALOG };

    explicit CTavreloDlg(CWnd* pParent = NULL);

    // The default band colours, one per interval counted from the low end.
    COLORREF m_Palette[band_colors::kPaletteSize];
    CMarkerSliderCtrl m_Slider;
    BOOL m_bIntegers;
    BOOL m_bColors;
    CString m_strMin;
    CString m_strMax;
    CString m_strOut[7];
    int m_nMarkers;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    // "Update Slider": applies range, tick frequency, modes, marker count
    // and band colours to the slider; a range the slider refuses is
    // reported and nothing is applied.
    void OnUpdateSlider();
    // A range the slider refused: the message box, then the focus on the
    // field nField with all of its text selected.
    void ReportRefusedRange(int nField);
    // "Update": shows the first seven marker values.
    void OnUpdateOutputs();

    HICON m_hIcon;

    DECLARE_MESSAGE_MAP()
};
