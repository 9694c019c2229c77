// The keyboard's and the screen reader's events of the interaction core:
// they work on the current marker with the same effects as the pointer.
#include "model/interaction.h"

#include "model/spacing.h"

using interaction::Change;
using interaction::Dialog;
using interaction::Effect;
using interaction::Kind;
using interaction::Show;

void CMarkerInteraction::Key(keys::Key key, bool bCtrl, EffectSink& sink, bool bCaptured) {
    // A press owns its marker until the release; a dialog owns the slider.
    if (m_bPressHeld || m_bDialogOpen || m_pNewMarker || m_pTrackMarker)
        return;
    Emitter out(*this, sink);
    keys::SliderState state;
    state.values = GetMarkerValues();
    state.nCurrent = GetCurrentIndex();
    state.fMin = m_fMin;
    state.fMax = m_fMax;
    state.bIntegers = m_bIntegers;
    state.nTicStep = m_nTicStep;
    state.nMaxMarkers = m_nMaxMarkers;
    state.fStep = m_fStep;
    state.fMinDistance = m_fMinDistance;
    keys::Command cmd = keys::DecideKey(key, bCtrl, state);
    CSliderMarker* pMarker = GetMarkerAt(cmd.nIndex);

    // Each change is made before its effects go out; what comes after a
    // call out (the owner's notification, the paint) is read again.
    switch (cmd.action) {
    case keys::Action::None:
        return;
    case keys::Action::Select:
        m_pCurrentMarker = pMarker;
        m_bKeyTip = true;
        if (out.Go(Effect::Beside(cmd.nIndex, MarkerText(pMarker))) && cmd.nIndex != state.nCurrent)
            out.Go(Effect::Current(GetCurrentIndex()));
        return;
    case keys::Action::Move: {
        // Put to the owner first: refused, the key only shows the value.
        const float fOld = pMarker->m_fValue;
        float fValue = cmd.fValue;
        const Answer answer = Consent(out, Change::Dropped, cmd.nIndex, fValue, fOld);
        if (answer == Answer::Stop || answer == Answer::Changed)
            return;
        pMarker = GetMarkerAt(cmd.nIndex); // the list is as it was
        if (answer == Answer::No || fValue == fOld) {
            m_pCurrentMarker = pMarker;
            m_bKeyTip = true;
            out.Go(Effect::Beside(cmd.nIndex, MarkerText(pMarker)));
            return;
        }
        cmd.fValue = fValue;
        // Unlike a dragged marker, a moved one keeps its label, at both
        // places: the labels' width is the font's and a long value's
        // outgrows the marker's rectangles, so the whole control is
        // repainted at once. Told before the paint, which may lay out.
        const int nIndex = Reinsert(pMarker, cmd.fValue);
        m_pCurrentMarker = GetMarkerAt(nIndex);
        if (!out.Go(Effect::Simple(Kind::TipHide)) ||
            !out.Go(Effect::Marker(Change::Dropped, nIndex, cmd.fValue, fOld)) ||
            !out.Go(Effect::InvalidateAll(Show::Now)))
            return;
        const int nNow = GetCurrentIndex();
        m_bKeyTip = true;
        if (nNow >= 0 && !out.Go(Effect::Beside(nNow, MarkerText(GetMarkerAt(nNow)))))
            return;
        out.Go(Effect::Current(GetCurrentIndex()));
        return;
    }
    case keys::Action::Remove: {
        float fValue = pMarker->m_fValue;
        if (Consent(out, Change::Removed, cmd.nIndex, fValue, fValue) != Answer::Yes)
            return;
        pMarker = GetMarkerAt(cmd.nIndex);
        fValue = pMarker->m_fValue;
        RemoveMarker(pMarker);
        if (out.Go(Effect::Simple(Kind::TipHide)) && out.Go(Effect::InvalidateAll(Show::AtOnce)) &&
            out.Go(Effect::Marker(Change::Removed, cmd.nIndex, fValue, fValue)))
            out.Go(Effect::Current(GetCurrentIndex()));
        return;
    }
    case keys::Action::Insert: {
        if (Consent(out, Change::Added, -1, cmd.fValue, cmd.fValue) != Answer::Yes ||
            GetMarkerCount() >= m_nMaxMarkers)
            return;
        m_pCurrentMarker = PlaceNew(cmd.fValue);
        const int nIndex = GetCurrentIndex();
        if (out.Go(Effect::Simple(Kind::TipHide)) && out.Go(Effect::InvalidateAll(Show::AtOnce)) &&
            out.Go(Effect::Beside(nIndex, FormatValue(cmd.fValue))) &&
            out.Go(Effect::Marker(Change::Added, nIndex, cmd.fValue, cmd.fValue)))
            out.Go(Effect::Current(GetCurrentIndex()));
        return;
    }
    case keys::Action::Edit: {
        // As a right click on the marker (a hover's capture given up), the
        // tip then beside it.
        m_rcHover.SetRectEmpty();
        m_bEditByKey = true;
        if (!out.Go(Effect::Simple(Kind::TipHide)) || !PrepareDialog(bCaptured, out))
            return;
        m_pEditMarker = GetCurrentMarker();
        if (!m_pEditMarker) {
            m_bDialogOpen = false;
            m_bEditByKey = false;
            return;
        }
        m_fEditValue = m_pEditMarker->m_fValue;
        out.Go(Effect::Open(Dialog::Value, GetCurrentIndex(), m_fEditValue));
        return;
    }
    }
}

bool CMarkerInteraction::SetMarkerValue(int nIndex, float fValue, EffectSink& sink, bool bSnap) {
    CSliderMarker* pMarker = GetMarkerAt(nIndex);
    if (!pMarker || !InRange(fValue) || m_bPressHeld || m_bDialogOpen || m_pNewMarker ||
        m_pTrackMarker || m_pEditMarker)
        return false;
    if (bSnap)
        fValue = SnapValue(fValue);
    if (!spacing::Fits(GetMarkerValues(), nIndex, fValue, m_fMinDistance))
        return false;
    Emitter out(*this, sink);
    // Moved as a drop, when the value is new, and made current: the focus
    // event follows it, and a tip from before goes.
    const float fOld = pMarker->m_fValue;
    // A user's value (the screen reader's) is put to the owner first.
    if (bSnap && fValue != fOld) {
        const Answer answer = Consent(out, Change::Dropped, nIndex, fValue, fOld);
        if (answer == Answer::Stop)
            return true;
        if (answer != Answer::Yes)
            return false;
        pMarker = GetMarkerAt(nIndex);
    }
    const bool bChanged = fValue != fOld;
    const int nNew = bChanged ? Reinsert(pMarker, fValue) : nIndex;
    m_pCurrentMarker = GetMarkerAt(nNew);
    if (!out.Go(Effect::Simple(Kind::TipHide)))
        return true;
    // A reader's value is shown at once, as a key step is; the host's by
    // the next paint, as its other calls are.
    if (bChanged && (!out.Go(Effect::InvalidateAll(bSnap ? Show::AtOnce : Show::AtPaint)) ||
                     !out.Go(Effect::Marker(Change::Dropped, nNew, fValue, fOld))))
        return true;
    out.Go(Effect::Current(GetCurrentIndex()));
    return true;
}
