#include "slider/marker_slider_ctrl.h"

#include "slider/marker_slider_api.h"
#include "slider/message_params.h"

#include "model/host_values.h"
#include "model/spacing.h"

#include <climits>

// The host's face of the slider: calls that take effect at once and tell the
// parent nothing, and the window class's messages, which run the same calls.

namespace {

// Applies what a host's call decides to the window, without the reports of
// a user's action: marker changes and the current marker stay untold.
class HostEffects : public interaction::EffectSink {
public:
    explicit HostEffects(CMarkerSliderCtrl& wnd) : m_Wnd(wnd) {}
    void Apply(const interaction::Effect& effect) override {
        if (effect.kind == interaction::Kind::Invalidate && m_Wnd.GetSafeHwnd()) {
            const CRect rc = m_Wnd.ClientOf(effect.rc);
            m_Wnd.InvalidateRect(effect.bWhole ? NULL : &rc, TRUE);
        }
    }

private:
    CMarkerSliderCtrl& m_Wnd;
};

} // namespace

void CMarkerSliderCtrl::ApplyHostChange() {
    // The host knows the current marker its change leaves.
    CurrentTold();
    if (m_hWnd) {
        m_bQuietLayout = true;
        RecalcLayout();
        m_bQuietLayout = false;
        Invalidate(TRUE);
        // Screen readers see the slider's value change, as for any control.
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    } else {
        // No geometry yet: the markers outside the range go now, the first
        // paint lays out.
        m_bQuietLayout = true;
        PlaceMarkers();
        m_bQuietLayout = false;
        m_bLayoutValid = false;
    }
}

BOOL CMarkerSliderCtrl::SetRange(float fMin, float fMax) {
    if (!host::RangeAccepted(fMin, fMax))
        return FALSE;
    m_fMin = fMin;
    m_fMax = fMax;
    ApplyHostChange();
    return TRUE;
}

void CMarkerSliderCtrl::GetRange(float& fMin, float& fMax) const {
    fMin = m_fMin;
    fMax = m_fMax;
}

int CMarkerSliderCtrl::SetMarkerValues(const float* pValues, int nCount) {
    if (nCount < 0 ||
        !host::TableAccepted(pValues, static_cast<std::size_t>(nCount), sizeof(float)))
        return -1;
    // In range, apart by the least distance, then the most markers.
    std::vector<float> kept = spacing::KeptApart(
        host::KeptValues(pValues, static_cast<std::size_t>(nCount), m_fMin, m_fMax, INT_MAX),
        m_fMinDistance);
    if (kept.size() > static_cast<std::size_t>(m_nMaxMarkers))
        kept.resize(static_cast<std::size_t>(m_nMaxMarkers));
    // The references to the old markers are cleared as they go; a pending
    // marker of a press is not in the list and stays with its press.
    m_Markers.RemoveAll();
    for (float v : kept)
        PlaceNew(v);
    ApplyHostChange();
    return static_cast<int>(kept.size());
}

int CMarkerSliderCtrl::SetMarkerValues(const std::vector<float>& values) {
    return SetMarkerValues(values.data(), values.size() > static_cast<std::size_t>(INT_MAX)
                                              ? INT_MAX
                                              : static_cast<int>(values.size()));
}

BOOL CMarkerSliderCtrl::SetMarkerValue(int nIndex, float fValue) {
    // Settings applied since the last paint: the move lands in this layout.
    if (m_hWnd && !m_bLayoutValid)
        ApplyHostChange();
    HostEffects out(*this);
    // The host's values are taken as given, as AddMarker and
    // SetMarkerValues take them: the snap step is the user's grid.
    if (!CMarkerInteraction::SetMarkerValue(nIndex, fValue, out, false))
        return FALSE;
    ApplyHostChange();
    return TRUE;
}

BOOL CMarkerSliderCtrl::SetCurrentMarker(int nIndex) {
    CSliderMarker* pMarker = GetMarkerAt(nIndex);
    if (!pMarker)
        return FALSE;
    CMarkerSliderModel::SetCurrentMarker(pMarker);
    CurrentTold();
    return TRUE;
}

BOOL CMarkerSliderCtrl::AddMarker(float fValue) {
    return AddMarkerIndex(fValue) >= 0 ? TRUE : FALSE;
}

BOOL CMarkerSliderCtrl::RemoveMarkerAt(int nIndex) {
    if (!RemoveMarker(GetMarkerAt(nIndex)))
        return FALSE;
    ApplyHostChange();
    return TRUE;
}

BOOL CMarkerSliderCtrl::SetMaxMarkers(int nMost) {
    if (nMost < 0)
        return FALSE;
    m_nMaxMarkers = nMost;
    return TRUE;
}

BOOL CMarkerSliderCtrl::SetMinDistance(float fDistance) {
    if (!spacing::DistanceAccepted(fDistance))
        return FALSE;
    m_fMinDistance = fDistance;
    return TRUE;
}

void CMarkerSliderCtrl::SetIntegerMode(BOOL bIntegers) {
    if (SetModeStyle(MSS_INTEGERS, bIntegers != FALSE))
        return;
    m_bIntegers = bIntegers ? TRUE : FALSE;
    ApplyHostChange();
}

void CMarkerSliderCtrl::ShowBands(BOOL bShow) {
    if (SetModeStyle(MSS_BANDS, bShow != FALSE))
        return;
    m_bShowColors = bShow ? TRUE : FALSE;
    ApplyHostChange();
}

void CMarkerSliderCtrl::EnableKeyboard(BOOL bEnable) {
    if (SetModeStyle(MSS_NOKEYBOARD, bEnable == FALSE))
        return;
    m_bKeyboard = bEnable != FALSE;
}

BOOL CMarkerSliderCtrl::SetBandColors(const COLORREF* pColors, int nCount) {
    if (nCount < 0 ||
        !host::TableAccepted(pColors, static_cast<std::size_t>(nCount), sizeof(COLORREF)))
        return FALSE;
    m_Colors.RemoveAll();
    for (int i = 0; i < nCount; ++i)
        m_Colors.Add(pColors[i]);
    ApplyHostChange();
    return TRUE;
}

std::vector<COLORREF> CMarkerSliderCtrl::GetBandColors() const {
    std::vector<COLORREF> colors;
    for (int i = 0; i < m_Colors.GetSize(); ++i)
        colors.push_back(m_Colors[i]);
    return colors;
}

// ---- the messages ---------------------------------------------------------

LRESULT CMarkerSliderCtrl::OnSetRangeMsg(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* pRange = reinterpret_cast<const float*>(lParam);
    return pRange ? SetRange(pRange[0], pRange[1]) : FALSE;
}

LRESULT CMarkerSliderCtrl::OnGetRangeMsg(WPARAM /*wParam*/, LPARAM lParam) {
    auto* pRange = reinterpret_cast<float*>(lParam);
    if (!pRange)
        return FALSE;
    GetRange(pRange[0], pRange[1]);
    return TRUE;
}

LRESULT CMarkerSliderCtrl::OnSetMarkersMsg(WPARAM wParam, LPARAM lParam) {
    // A count beyond int is no table the caller holds: refused, not cut.
    if (wParam > static_cast<WPARAM>(INT_MAX))
        return -1;
    return SetMarkerValues(reinterpret_cast<const float*>(lParam), static_cast<int>(wParam));
}

LRESULT CMarkerSliderCtrl::OnGetMarkersMsg(WPARAM wParam, LPARAM lParam) {
    const std::vector<float> values = GetMarkerValues();
    if (auto* pValues = reinterpret_cast<float*>(lParam)) {
        for (std::size_t i = 0; i < values.size() && i < wParam; ++i)
            pValues[i] = values[i];
    }
    return static_cast<LRESULT>(values.size());
}

LRESULT CMarkerSliderCtrl::OnGetMarkerCountMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return GetMarkerCount();
}

LRESULT CMarkerSliderCtrl::OnSetMaxMarkersMsg(WPARAM wParam, LPARAM /*lParam*/) {
    return wParam > static_cast<WPARAM>(INT_MAX) ? FALSE : SetMaxMarkers(static_cast<int>(wParam));
}

LRESULT CMarkerSliderCtrl::OnGetMaxMarkersMsg(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return GetMaxMarkers();
}

LRESULT CMarkerSliderCtrl::OnSetStepMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::SetFloat(lParam, [this](float fStep) { return SetStep(fStep); });
}

LRESULT CMarkerSliderCtrl::OnSetBandColorsMsg(WPARAM wParam, LPARAM lParam) {
    if (wParam > static_cast<WPARAM>(INT_MAX))
        return FALSE;
    return SetBandColors(reinterpret_cast<const COLORREF*>(lParam), static_cast<int>(wParam));
}

LRESULT CMarkerSliderCtrl::OnSetMinDistanceMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::SetFloat(lParam,
                              [this](float fDistance) { return SetMinDistance(fDistance); });
}

LRESULT CMarkerSliderCtrl::OnGetMinDistanceMsg(WPARAM /*wParam*/, LPARAM lParam) {
    return msgparam::GetFloat(lParam, GetMinDistance());
}
