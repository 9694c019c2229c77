#include "slider/marker_slider_ctrl.h"

#include "slider/marker_slider_api.h"
#include "slider/message_params.h"

#include "model/host_query.h"
#include "model/host_values.h"
#include "model/spacing.h"

#include <algorithm>
#include <climits>
#include <limits>

// The host's face beyond the whole-list calls: single markers, the current
// marker, what the slider holds, the geometry a host draws beside, the tick
// step, the decimals of the value texts and the label font; and the window
// class's messages for them.

static_assert(MSHT_MARKER == hostquery::kOnMarker && MSHT_BAND == hostquery::kOnBand &&
                  MSHT_AXIS == hostquery::kOnAxis && MSHT_NOWHERE == hostquery::kNowhere,
              "the hit test's flags are the model's");

namespace {

// A list index from a message's wParam; -1 (no marker) beyond int.
int IndexParam(WPARAM wParam) {
    return wParam > static_cast<WPARAM>(INT_MAX) ? -1 : static_cast<int>(wParam);
}

} // namespace

int CMarkerSliderCtrl::AddMarkerIndex(float fValue) {
    if (!host::CanAdd(fValue, m_fMin, m_fMax, GetMarkerCount(), m_nMaxMarkers) ||
        !spacing::Fits(GetMarkerValues(), -1, fValue, m_fMinDistance))
        return -1;
    const int nIndex = IndexOf(PlaceNew(fValue));
    // The layout removes nothing inside the range: the index stands.
    ApplyHostChange();
    return nIndex;
}

void CMarkerSliderCtrl::LayOutIfStale() {
    if (!m_hWnd || m_bLayoutValid)
        return;
    // As a host's change lays out: a marker the layout removes is not told.
    m_bQuietLayout = true;
    RecalcLayout();
    m_bQuietLayout = false;
    Invalidate(TRUE);
}

int CMarkerSliderCtrl::HitTest(MSHITTESTINFO* pInfo) {
    if (!pInfo)
        return -1;
    LayOutIfStale();
    hostquery::HitLayout layout;
    layout.rcClient = m_rcClient;
    layout.rcChannel = m_rcChannel;
    layout.axis = GetAxis();
    layout.values = GetMarkerValues();
    // The layout and the markers are kept in the axis frame.
    const CPoint pt = FrameOf(CPoint(pInfo->pt));
    const hostquery::Hit hit = hostquery::HitTestAt(pt, IndexOf(HitTest(pt)), layout);
    pInfo->iMarker = hit.nMarker;
    pInfo->iBand = hit.nBand;
    pInfo->flags = hit.flags;
    return hit.nMarker;
}

BOOL CMarkerSliderCtrl::GetMarkerRect(int nIndex, RECT* pRect) {
    LayOutIfStale();
    const CSliderMarker* pMarker = GetMarkerAt(nIndex);
    if (!pMarker || !pRect)
        return FALSE;
    *pRect = ClientOf(hostquery::ShapeBounds(*pMarker));
    return TRUE;
}

void CMarkerSliderCtrl::GetAxis(int& nFirst, int& nLast) {
    LayOutIfStale();
    const scale::AxisPixels ends = scale::AxisEnds(GetAxis());
    nFirst = m_Frame.AlongToClient(ends.nFirst);
    nLast = m_Frame.AlongToClient(ends.nLast);
}

int CMarkerSliderCtrl::ValueToAxisPixel(float fValue) {
    LayOutIfStale();
    return m_Frame.AlongToClient(scale::AxisPixelOf(fValue, GetAxis()));
}

float CMarkerSliderCtrl::AxisPixelToValue(int nPixel) {
    LayOutIfStale();
    // Far beyond any window a pixel is as good as the limit, which the
    // frame's mapping takes without overflow.
    const int nClient = std::clamp(nPixel, scale::kColumnMin, scale::kColumnMax);
    return scale::AxisPixelValue(m_Frame.AlongToClient(nClient), GetAxis());
}

BOOL CMarkerSliderCtrl::SetTickStep(float fStep) {
    if (!scale::TickStepAccepted(fStep))
        return FALSE;
    m_fTickStep = fStep;
    ApplyHostChange();
    return TRUE;
}

BOOL CMarkerSliderCtrl::SetDecimals(int nDecimals) {
    if (!scale::DecimalsAccepted(nDecimals))
        return FALSE;
    m_nDecimals = nDecimals;
    ApplyHostChange();
    return TRUE;
}

void CMarkerSliderCtrl::SetLabelFont(HFONT hFont, BOOL bRedraw) {
    m_hHostFont = hFont;
    m_pHostFontView.reset();
    // The labels are measured again, and the kept picture composed again,
    // for a new font handle at the next paint.
    if (bRedraw && m_hWnd)
        Invalidate(TRUE);
}

CFont& CMarkerSliderCtrl::LabelFont() const {
    if (!m_hHostFont)
        return const_cast<CFont&>(m_Font);
    if (!m_pHostFontView)
        m_pHostFontView = std::make_unique<CGdiObjectView<CFont>>(m_hHostFont);
    return *m_pHostFontView;
}

// ---- the messages ---------------------------------------------------------

LRESULT CMarkerSliderCtrl::OnAddMarkerMsg(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* pValue = reinterpret_cast<const float*>(lParam);
    return pValue ? AddMarkerIndex(*pValue) : -1;
}

LRESULT CMarkerSliderCtrl::OnRemoveMarkerMsg(WPARAM wParam, LPARAM /*lParam*/) {
    return RemoveMarkerAt(IndexParam(wParam));
}

LRESULT CMarkerSliderCtrl::OnSetMarkerMsg(WPARAM wParam, LPARAM lParam) {
    const auto* pValue = reinterpret_cast<const float*>(lParam);
    if (!pValue || !SetMarkerValue(IndexParam(wParam), *pValue))
        return -1;
    // The moved marker is the current one.
    return GetCurrentIndex();
}

LRESULT CMarkerSliderCtrl::OnGetCurrentMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return GetCurrentMarker();
}

LRESULT CMarkerSliderCtrl::OnSetCurrentMsg(WPARAM wParam, LPARAM /*lParam*/) {
    return SetCurrentMarker(IndexParam(wParam));
}

LRESULT CMarkerSliderCtrl::OnGetBandColorsMsg(WPARAM wParam, LPARAM lParam) {
    const int nCount = static_cast<int>(m_Colors.GetSize());
    if (auto* pColors = reinterpret_cast<COLORREF*>(lParam)) {
        for (int i = 0; i < nCount && static_cast<WPARAM>(i) < wParam; ++i)
            pColors[i] = m_Colors[i];
    }
    return nCount;
}

LRESULT CMarkerSliderCtrl::OnGetStepMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::GetFloat(lParam, GetStep());
}

LRESULT CMarkerSliderCtrl::OnGetModesMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return static_cast<LRESULT>(GetModes());
}

LRESULT CMarkerSliderCtrl::OnHitTestMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return HitTest(reinterpret_cast<MSHITTESTINFO*>(lParam));
}

LRESULT CMarkerSliderCtrl::OnGetMarkerRectMsg(WPARAM wParam, LPARAM lParam) {
    return GetMarkerRect(IndexParam(wParam), reinterpret_cast<RECT*>(lParam));
}

LRESULT CMarkerSliderCtrl::OnGetAxisMsg(WPARAM /*wParam*/, LPARAM lParam) {
    auto* pEnds = reinterpret_cast<int*>(lParam);
    if (!pEnds)
        return FALSE;
    GetAxis(pEnds[0], pEnds[1]);
    return TRUE;
}

LRESULT CMarkerSliderCtrl::OnValueToPixelMsg(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* pValue = reinterpret_cast<const float*>(lParam);
    return ValueToAxisPixel(pValue ? *pValue : std::numeric_limits<float>::quiet_NaN());
}

LRESULT CMarkerSliderCtrl::OnPixelToValueMsg(WPARAM wParam, LPARAM lParam) {
    // The pixel as the int the caller passed, negative ones too.
    return msgparam::GetFloat(
        lParam, AxisPixelToValue(static_cast<int>(static_cast<LONG>(static_cast<DWORD>(wParam)))));
}

LRESULT CMarkerSliderCtrl::OnSetTickStepMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::SetFloat(lParam, [this](float fStep) { return SetTickStep(fStep); });
}

LRESULT CMarkerSliderCtrl::OnGetTickStepMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::GetFloat(lParam, GetTickStep());
}

LRESULT CMarkerSliderCtrl::OnSetDecimalsMsg(WPARAM wParam, LPARAM /*lParam*/) {
    return wParam > static_cast<WPARAM>(scale::kMaxDecimals)
               ? FALSE
               : SetDecimals(static_cast<int>(wParam));
}

LRESULT CMarkerSliderCtrl::OnGetDecimalsMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return GetDecimals();
}

LRESULT CMarkerSliderCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam) {
    SetLabelFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
    return 0;
}

LRESULT CMarkerSliderCtrl::OnGetFontMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return reinterpret_cast<LRESULT>(GetLabelFont());
}
