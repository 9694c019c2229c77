#include "slider/marker_slider_ctrl.h"

#include "framework/window/controls.h"
#include "model/band_colors.h"
#include "slider/marker_value_dlg.h"

// Right-click editing: on a marker its value is typed in a small dialog;
// between markers, with bands shown, the band's colour is chosen. Both are
// owned by, and centred over, the slider's top-level window, which they
// disable while up, and only one is up at a time.

void CMarkerSliderCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
    // A disabled slider, or one under its own dialog (a right click from a
    // program: the user cannot reach the disabled window), opens nothing.
    if (m_bInDialog || !IsWindowEnabled())
        return;
    WindowEffects out(*this);
    RightClick(ReadEvent(nFlags, point), out); // runs the dialog it opens

    // Last of all, after any dialog has closed: the trackbar sees the release.
    Default();
}

void CMarkerSliderCtrl::RunDialog(const interaction::Effect& open) {
    if (open.dialog == interaction::Dialog::Value) {
        CMarkerValueDlg dlg(this);
        dlg.m_fValue = open.fNew;
        dlg.m_fMin = m_fMin;
        dlg.m_fMax = m_fMax;
        m_bInDialog = true;
        const INT_PTR nResult = dlg.DoModal();
        m_bInDialog = false;
        WindowEffects out(*this);
        ValueDialogClosed(nResult == IDOK, dlg.m_fValue, out);
        return;
    }
    const int nBand = open.nIndex;
    const int nValues = GetMarkerCount();
    // A band without an entry opens with the colour it shows.
    CColorDialog dlg(GetBandColor(nBand), 0, this);
    m_bInDialog = true;
    const INT_PTR nResult = dlg.DoModal();
    m_bInDialog = false;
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
