// The small dialog in which a marker's value is typed: one float field with
// OK and Cancel, no caption. OK accepts only a value inside [m_fMin, m_fMax];
// any other number brings the previous value back, selected. OK on a field
// whose text is still the one shown keeps m_fValue exactly, digits the
// field could not show included. Its template is the slider's own
// (slider/slider.rc).
#pragma once

#include "slider/slider_resource.h"
#include "framework/core/cstring.h"
#include "framework/window/dialog.h"

class CMarkerValueDlg : public CDialog {
public:
    enum { IDD = IDD_MARKER_VALUE };

    // The dialog is owned by, and centred over, the top-level window of
    // pParent (the slider passes itself), which it disables while up;
    // without a parent, the application's main window.
    explicit CMarkerValueDlg(CWnd* pParent = NULL);

    // Set by the caller before DoModal. The bounds start at 0 so that a
    // caller that forgets them reads no indeterminate value.
    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    float m_fValue = 0.0f; // exchanged with IDC_VALUE

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CString m_strShown;        // the text last written into the field
    bool m_bTextShown = false; // m_strShown holds it

    DECLARE_MESSAGE_MAP()
};
