/*
 * Carries the settings from the dialog's fields to the marker slider, and the slider's marker
 * values back to the output fields. OnInitDialog gives the members and the slider the same range
 * and marker count, then writes the members to the controls. From then on the two buttons drive
 * the exchange. OnUpdateSlider applies ticks, modes, count and colours only once SetRanges has
 * accepted the range; OnUpdateOutputs reads the slider alone, not the input fields.
 */
#include "app/tavrelo_dlg.h"

#include "app/about_dlg.h"
#include "framework/window/app.h"
#include "framework/window/controls.h"
#include "framework/window/ddx.h"
#include "app/dialog_rules.h"
#include "model/value_scale.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

namespace {

const COLORREF s_defaultPalette[band_colors::kPaletteSize] = {
    RGB(255, 0, 0),     // red
    RGB(0, 255, 0),     // green
    RGB(0, 0, 255),     // blue
    RGB(255, 100, 0),   // orange
    RGB(0, 255, 100),   // spring green
    RGB(100, 0, 255),   // violet
    RGB(255, 255, 0),   // yellow
    RGB(255, 255, 255), // white
};

// Must equal the length of m_strOut, and IDC_OUT1 to IDC_OUT7 must stay consecutive, because
// fields are addressed as IDC_OUT1 + k.
constexpr int kOutputCount = 7;

} // namespace

CTavreloDlg::CTavreloDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_bIntegers(FALSE), m_bColors(FALSE), m_nMarkers(0) {
    // LoadIcon returns a shared icon, so m_hIcon is not destroyed here.
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

BEGIN_MESSAGE_MAP(CTavreloDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_UPDATE_SLIDER, OnUpdateSlider)
ON_BN_CLICKED(IDC_UPDATE, OnUpdateOutputs)
END_MESSAGE_MAP()

void CTavreloDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER, m_Slider);
    DDX_Check(pDX, IDC_INTEGERS, m_bIntegers);
    DDX_Check(pDX, IDC_COLORS, m_bColors);
    DDX_Text(pDX, IDC_MIN, m_strMin);
    DDX_Text(pDX, IDC_MAX, m_strMax);
    for (int k = 0; k < kOutputCount; ++k)
        DDX_Text(pDX, IDC_OUT1 + k, m_strOut[k]);
    // Exchanged last, so that a count that fails validation finds the other fields already read.
    DDX_Text(pDX, IDC_NUM_MARKERS, m_nMarkers);
}

BOOL CTavreloDlg::OnInitDialog() {
    // Must come first: its data exchange attaches m_Slider to the control, and the slider calls
    // below need that window.
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != nullptr) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    for (int i = 0; i < band_colors::kPaletteSize; ++i)
        m_Palette[i] = s_defaultPalette[i];

    m_nMarkers = 3;
    m_strMin = scale::FormatValue(0.0f, FALSE);
    m_strMax = scale::FormatValue(100.0f, FALSE);
    m_Slider.SetRanges(0.0f, 100.0f);
    // The same answer as TickFrequency(0, 100): width 100 is a whole multiple of 10.
    m_Slider.SendMessage(TBM_SETTICFREQ, 10, 0);
    m_bIntegers = FALSE;
    m_bColors = FALSE;
    m_Slider.m_nMaxMarkers = m_nMarkers;
    m_Slider.EnableKeyboard(TRUE);
    m_Slider.SetAccessibleName("Markers");

    UpdateData(FALSE);
    return TRUE;
}

void CTavreloDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system uses the low four bits of nID itself, so they are masked off: 0x0013 still
    // matches 0x0010.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Only the minimised dialog needs painting of its own: its icon, centred.
void CTavreloDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    // Constructed even for the icon alone, since beginning the paint validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // The + 1 rounds an odd remainder up: client width 37 and icon width 32 give (5 + 1) / 2 = 3.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// The icon shown while the minimised dialog is dragged.
HCURSOR CTavreloDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CTavreloDlg::OnUpdateSlider() {
    // A marker count that fails validation has been reported; the other
    // fields are still applied, with the previous count.
    UpdateData(TRUE);

    // Kept apart from lo, which the swap below may change, so that a refusal can be traced to the
    // Min field as typed. Text without a number reads as 0.
    const float fMinRead = dialog_rules::NarrowToFloat(std::atof(m_strMin));
    float lo = fMinRead;
    float hi = dialog_rules::NarrowToFloat(std::atof(m_strMax));
    // Typing 100 and 0 gives the range 0 to 100, while the fields keep the order typed. A NaN
    // bound compares false and goes to SetRanges unswapped.
    if (hi < lo) {
        const float t = lo;
        lo = hi;
        hi = t;
    }
    // A range the slider cannot map is reported as the data exchange
    // reports a field it cannot read, and nothing is applied.
    if (!m_Slider.SetRanges(lo, hi)) {
        ReportRefusedRange(dialog_rules::FieldToCorrect(fMinRead) == dialog_rules::RangeField::Min
                               ? IDC_MIN
                               : IDC_MAX);
        return;
    }
    m_Slider.SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(dialog_rules::TickFrequency(lo, hi)),
                         0);

    m_Slider.m_bIntegers = m_bIntegers;
    m_Slider.m_bShowColors = m_bColors;
    m_Slider.m_nMaxMarkers = m_nMarkers;
    band_colors::Build(m_Palette, m_nMarkers, m_Slider.m_Colors);

    // The settings above are assigned straight to members, so the layout is marked stale and the
    // repaint requested by hand.
    m_Slider.m_bLayoutValid = false;
    m_Slider.InvalidateRect(NULL, TRUE);
}

void CTavreloDlg::ReportRefusedRange(int nField) {
    ::MessageBoxA(m_hWnd, dialog_rules::kRangeRefusedText, AfxGetAppName(),
                  MB_OK | MB_ICONEXCLAMATION);
    // The window may have gone while the message box was up.
    if (!::IsWindow(m_hWnd))
        return;
    // With the whole text selected, the next character typed replaces the refused bound.
    HWND hField = ::GetDlgItem(m_hWnd, nField);
    ::SetFocus(hField);
    ::SendMessageA(hField, EM_SETSEL, 0, -1);
}

void CTavreloDlg::OnUpdateOutputs() {
    const std::vector<float> values = m_Slider.GetMarkerValues();
    for (int k = 0; k < kOutputCount; ++k) {
        // Stays empty when there is no k-th marker, which clears an older value: three markers
        // blank the last four fields. The slider's m_bIntegers decides the format, so a box ticked
        // but not yet applied has no effect.
        CString text;
        if (static_cast<std::size_t>(k) < values.size())
            text = scale::FormatValue(values[static_cast<std::size_t>(k)], m_Slider.m_bIntegers);
        SetDlgItemText(IDC_OUT1 + k, text);
    }
}
