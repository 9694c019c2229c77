#include "slider/marker_slider_ctrl.h"

#include "framework/window/controls.h"
#include "model/band_colors.h"
#include "slider/marker_value_dlg.h"

// Right-click editing: on a marker its value is typed in a small dialog;
// between markers, with bands shown, the band's colour is chosen.

void CMarkerSliderCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
    if (!IsWindowEnabled())
        return;
    WindowEffects out(*this);
    RightClick(ReadEvent(nFlags, point), out); // runs the dialog it opens

    // Last of all, after any dialog has closed: the trackbar sees the release.
    Default();
}

void CMarkerSliderCtrl::RunDialog(const interaction::Effect& open) {
    if (open.dialog == interaction::Dialog::Value) {
        CMarkerValueDlg dlg;
        dlg.m_fValue = open.fNew;
        dlg.m_fMin = m_fMin;
        dlg.m_fMax = m_fMax;
        const INT_PTR nResult = dlg.DoModal();
        WindowEffects out(*this);
        ValueDialogClosed(nResult == IDOK, dlg.m_fValue, out);
        return;
    }
    const int nBand = open.nIndex;
    const int nValues = GetMarkerCount();
    // A band without an entry opens with the colour it shows.
    CColorDialog dlg(GetBandColor(nBand), 0, NULL);
    const INT_PTR nResult = dlg.DoModal();
    WindowEffects out(*this);
    ColorDialogClosed(out);
    if (nResult == IDOK) {
        band_colors::Grow(m_Colors, nValues + 1, NoTableBandColor());
        if (nBand < m_Colors.GetSize()) {
            const COLORREF clrOld = m_Colors[nBand];
            m_Colors[nBand] = dlg.GetColor();
            InvalidateRect(NULL, TRUE);
            Report(MSN_BANDCOLORCHANGED, nBand, 0.0f, 0.0f, m_Colors[nBand], clrOld);
        }
    }
}
