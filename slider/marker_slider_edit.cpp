#include "slider/marker_slider_ctrl.h"

#include "framework/controls.h"
#include "model/band_colors.h"
#include "model/band_search.h"
#include "slider/marker_value_dlg.h"

#include <vector>

// Right-click editing: on a marker its value is typed in a small dialog;
// between markers, with bands shown, the band's colour is chosen.

void CMarkerSliderCtrl::StopHoverForDialog() {
    // A hover tip coming up under a modal dialog would take the pointer
    // capture from it: the dialog gets the pointer until it closes. A press
    // still held ends here, its release would go to the dialog.
    KillTimer(m_nTipTimerID);
    EndPress();
}

void CMarkerSliderCtrl::EditMarkerValue(CSliderMarker* pMarker, bool bTipAtPointer) {
    m_pEditMarker = pMarker;
    CMarkerValueDlg dlg;
    dlg.m_fValue = pMarker->m_fValue;
    dlg.m_fMin = m_fMin;
    dlg.m_fMax = m_fMax;
    StopHoverForDialog();
    m_bDialogOpen = true;
    const INT_PTR nResult = dlg.DoModal();
    m_bDialogOpen = false;
    // The dialog's loop may have run a layout that removed the marker;
    // removal clears m_pEditMarker, so it still names the marker only when
    // it is alive.
    const bool bApplied = nResult == IDOK && m_pEditMarker == pMarker;
    m_pEditMarker = nullptr;
    if (!bApplied)
        return;
    const float fOld = pMarker->m_fValue;
    pMarker->m_fValue = dlg.m_fValue;
    CalcMarkerRects(pMarker);
    InvalidateRect(NULL, TRUE);
    if (bTipAtPointer) {
        CString strText;
        FormatMarkerValue(pMarker, strText);
        ShowTipAtAnchor(strText);
    } else {
        ShowTipBeside(pMarker);
    }
    ReportMarker(MSN_MARKEREDITED, pMarker, fOld);
}

void CMarkerSliderCtrl::OnRButtonUp(UINT /*nFlags*/, CPoint point) {
    m_Tip.Hide();
    m_rcHover.SetRectEmpty();

    // Only the channel strip counts: a marker's box above it or its point
    // below it edits nothing.
    if (m_rcTrack.PtInRect(point)) {
        m_pEditMarker = HitTest(point);
        if (m_pEditMarker != nullptr) {
            EditMarkerValue(m_pEditMarker, true);
        } else if (m_bShowColors) {
            const float v = scale::BandLookupValue(point.x, GetAxis());
            const std::vector<float> values = GetMarkerValues();
            const int nValues = static_cast<int>(values.size());
            const int nBand = bands::FindBand(v, values.data(), nValues);
            if (nBand != bands::kNoBand) {
                // A band without an entry opens with the colour it shows.
                CColorDialog dlg(GetBandColor(nBand), 0, NULL);
                StopHoverForDialog();
                m_bDialogOpen = true;
                const INT_PTR nResult = dlg.DoModal();
                m_bDialogOpen = false;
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
        }
    }

    // Last of all, after any dialog has closed: the trackbar sees the release.
    Default();
}
