#include "slider/marker_slider_ctrl.h"

#include "framework/controls.h"
#include "slider/marker_value_dlg.h"

// Right-click editing: on a marker its value is typed in a small dialog;
// between markers, with bands shown, the band's colour is chosen.

namespace {

// Makes room in the colour table for nBands bands. The new entries take
// clrFill, the colour those bands were painted in while they had no entry,
// so growing the table changes no band on screen.
void GrowColorTable(CUIntArray& colors, int nBands, COLORREF clrFill) {
    const int nOld = colors.GetSize();
    if (nBands <= nOld)
        return;
    colors.SetSize(nBands);
    for (int i = nOld; i < nBands; ++i)
        colors[i] = clrFill;
}

} // namespace

void CMarkerSliderCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
    const Effects fx = RightClick(ReadEvent(nFlags, point));
    ApplyEffects(fx, 0, fx.size()); // runs the dialog it opens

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
        const Effects fx = ValueDialogClosed(nResult == IDOK, dlg.m_fValue);
        ApplyEffects(fx, 0, fx.size());
        return;
    }
    const int nBand = open.nIndex;
    const int nValues = GetMarkerCount();
    // A band without an entry opens with the colour it shows.
    CColorDialog dlg(GetBandColor(nBand), 0, NULL);
    const INT_PTR nResult = dlg.DoModal();
    const Effects fx = ColorDialogClosed();
    ApplyEffects(fx, 0, fx.size());
    if (nResult == IDOK) {
        GrowColorTable(m_Colors, nValues + 1, GetBandColor(nValues + 1));
        if (nBand < m_Colors.GetSize()) {
            m_Colors[nBand] = dlg.GetColor();
            InvalidateRect(NULL, TRUE);
        }
    }
}
