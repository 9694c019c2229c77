#include "slider/marker_slider_ctrl.h"

#include "framework/window/controls.h"
#include "slider/marker_value_dlg.h"

// Right-click editing: on a marker its value is typed in a small dialog;
// between markers, with bands shown, the band's colour is chosen. Both are
// owned by, and centred over, the slider's top-level window, which they
// disable while up, and only one is up at a time.

void CMarkerSliderCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
    // A disabled slider, or one under its own dialog (a right click from a
    // program: the user cannot reach the disabled window), opens nothing.
    if (!TakesPointer())
        return;
    const CLifeline::Witness life = Watch();
    WindowEffects out(*this);
    RightClick(ReadEvent(nFlags, point), out); // runs the dialog it opens

    // Last of all, after any dialog has closed: the trackbar sees the release.
    if (life.Alive())
        Default();
}

bool CMarkerSliderCtrl::TakesPointer() const {
    return !m_bInDialog && !IsDialogOpen() && IsWindowEnabled();
}

void CMarkerSliderCtrl::RunDialog(const interaction::Effect& open) {
    // The dialog's loop runs the owner's code: the slider may be gone when
    // it returns, and then its closing is not told.
    const CLifeline::Witness life = Watch();
    auto runModal = [&](CDialog& dlg, INT_PTR& nResult) {
        m_bInDialog = true;
        nResult = dlg.DoModal();
        if (!life.Alive())
            return false;
        m_bInDialog = false;
        return true;
    };
    INT_PTR nResult = IDCANCEL;
    if (open.dialog == interaction::Dialog::Value) {
        CMarkerValueDlg dlg(this);
        dlg.m_fValue = open.fNew;
        dlg.m_fMin = m_fMin;
        dlg.m_fMax = m_fMax;
        if (!runModal(dlg, nResult))
            return;
        WindowEffects out(*this);
        ValueDialogClosed(nResult == IDOK, dlg.m_fValue, out, IsWindowEnabled() && ShownOnScreen());
        return;
    }
    // A band without an entry opens with the colour it shows.
    CColorDialog dlg(GetBandColor(open.nIndex), 0, this);
    if (!runModal(dlg, nResult))
        return;
    WindowEffects out(*this);
    ColorDialogClosed(nResult == IDOK, dlg.GetColor(), NoTableBandColor(), out);
}
