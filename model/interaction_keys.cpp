// The keyboard's and the screen reader's events of the interaction core:
// they work on the current marker with the same effects as the pointer.
#include "model/interaction.h"

using interaction::Change;
using interaction::Dialog;
using interaction::Effect;
using interaction::Kind;

int CMarkerInteraction::DropAt(CSliderMarker* pMarker, float fValue, bool bPaintNow,
                               EffectSink& out) {
    // Re-inserted as a new marker so that it lands in value order.
    auto* pMoved = new CSliderMarker;
    pMoved->m_fValue = fValue;
    CalcMarkerRects(pMoved);
    RemoveMarker(pMarker);
    const int nIndex = InsertMarker(pMoved);
    m_pCurrentMarker = pMoved;
    // Unlike a dragged marker, a moved one keeps its label, at both places:
    // the labels' width is the font's and a long value's outgrows the
    // marker's rectangles, so the whole control is repainted (the picture
    // is composed whole for such a change anyway).
    out.Apply(Effect::InvalidateAll());
    if (bPaintNow)
        out.Apply(Effect::Simple(Kind::PaintNow));
    return nIndex;
}

void CMarkerInteraction::Key(keys::Key key, bool bCtrl, EffectSink& out) {
    // A press owns its marker until the release; a dialog owns the slider.
    if (m_bPressHeld || m_bDialogOpen || m_pNewMarker || m_pTrackMarker)
        return;
    keys::SliderState state;
    state.values = GetMarkerValues();
    state.nCurrent = GetCurrentIndex();
    state.fMin = m_fMin;
    state.fMax = m_fMax;
    state.bIntegers = m_bIntegers;
    state.nTicStep = m_nTicStep;
    state.nMaxMarkers = m_nMaxMarkers;
    state.fStep = m_fStep;
    const keys::Command cmd = keys::DecideKey(key, bCtrl, state);
    CSliderMarker* pMarker = GetMarkerAt(cmd.nIndex);

    switch (cmd.action) {
    case keys::Action::None:
        return;
    case keys::Action::Select:
        m_pCurrentMarker = pMarker;
        out.Apply(Effect::Beside(cmd.nIndex, MarkerText(pMarker)));
        if (cmd.nIndex != state.nCurrent)
            out.Apply(Effect::Current(cmd.nIndex));
        return;
    case keys::Action::Move: {
        out.Apply(Effect::Simple(Kind::TipHide));
        const float fOld = pMarker->m_fValue;
        const int nIndex = DropAt(pMarker, cmd.fValue, true, out);
        out.Apply(Effect::Beside(nIndex, MarkerText(GetMarkerAt(nIndex))));
        out.Apply(Effect::Marker(Change::Dropped, nIndex, cmd.fValue, fOld));
        out.Apply(Effect::Current(nIndex));
        return;
    }
    case keys::Action::Remove: {
        const float fValue = pMarker->m_fValue;
        out.Apply(Effect::Simple(Kind::TipHide));
        RemoveMarker(pMarker);
        out.Apply(Effect::InvalidateAll());
        out.Apply(Effect::Marker(Change::Removed, cmd.nIndex, fValue, fValue));
        out.Apply(Effect::Current(GetCurrentIndex()));
        return;
    }
    case keys::Action::Insert: {
        out.Apply(Effect::Simple(Kind::TipHide));
        auto* pNew = new CSliderMarker;
        pNew->m_fValue = cmd.fValue;
        CalcMarkerRects(pNew);
        const int nIndex = InsertMarker(pNew);
        m_pCurrentMarker = pNew;
        out.Apply(Effect::InvalidateAll());
        out.Apply(Effect::Beside(nIndex, MarkerText(pNew)));
        out.Apply(Effect::Marker(Change::Added, nIndex, cmd.fValue, cmd.fValue));
        out.Apply(Effect::Current(nIndex));
        return;
    }
    case keys::Action::Edit: {
        // As a right click on the marker, the tip then beside it.
        out.Apply(Effect::Simple(Kind::TipHide));
        m_rcHover.SetRectEmpty();
        bool bCaptured = false;
        m_pEditMarker = pMarker;
        m_bEditByKey = true;
        PrepareDialog(bCaptured, out);
        out.Apply(Effect::Open(Dialog::Value, cmd.nIndex, pMarker->m_fValue));
        return;
    }
    }
}

CMarkerInteraction::Effects CMarkerInteraction::Key(keys::Key key, bool bCtrl) {
    interaction::EffectList out;
    Key(key, bCtrl, out);
    return out.effects;
}

bool CMarkerInteraction::SetMarkerValue(int nIndex, float fValue, EffectSink& out) {
    CSliderMarker* pMarker = GetMarkerAt(nIndex);
    if (!pMarker || !InRange(fValue) || m_bPressHeld || m_bDialogOpen || m_pNewMarker ||
        m_pTrackMarker || m_pEditMarker)
        return false;
    fValue = SnapValue(fValue);
    const float fOld = pMarker->m_fValue;
    const int nNew = DropAt(pMarker, fValue, false, out);
    out.Apply(Effect::Marker(Change::Dropped, nNew, fValue, fOld));
    return true;
}
